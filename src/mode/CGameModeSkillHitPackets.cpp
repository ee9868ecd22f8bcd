// Skill hits: one actor's skill struck another. The attacker gets the hit
// (its motion, and through the actor code the damage on the target), the
// game mode shows the skill's visual, and some skills add effects of their
// own on the attacker, the target or around it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CSkill.h"
#include "effect/EffectLookups.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"

namespace {

constexpr PacketHandlerEntry kSkillHitPacketHandlers[] = {
    {0x0114, &CGameMode::OnSkillHit},
    {0x0115, &CGameMode::OnSkillHitAtCell},
    {0x01DE, &CGameMode::OnSkillHit2},
};

// Least length the handler accepts. The fields it reads take 29 bytes, two for the skill id, five
// times four, three times two and one for the action, so the minimum is two more than that. The
// cell of 0x0115 adds four bytes (35), and the 32-bit damage of 0x01DE adds two (33). A change to
// the reads must change these as well.
constexpr size_t kSkillHitLength = 31;
constexpr size_t kSkillHitAtCellLength = 35;
constexpr size_t kSkillHit2Length = 33;

constexpr int32_t kActorMsgSkillHit = 37;
constexpr int32_t kHitModeMsgSkillVisual = 86;
// The skill whose hit on the player is not shown at all.
constexpr int32_t kSkillIgnoredOnPlayer = 2242;
constexpr int32_t kHitAttackingState = 7;
constexpr int32_t kHitCastingPoseState = 2;

constexpr const char* kBlastWave = "effect\\폭염룡.wav";

// The three layouts share the fields up to the target delay.
struct SkillHitFields {
    SKILL_ACT_INFO info;
    // Kept outside the info record because it picks the receiver of the hit; the record passed on
    // carries the target's id but not this one.
    int32_t attackerId = 0;
};

// The calls must stay in wire order, since each read takes up where the last one ended. The caller
// then reads the tail of its own layout from the same reader.
SkillHitFields ReadSkillHitHead(PacketFieldReader& reader) {
    SkillHitFields fields;
    fields.info.skillId = reader.U16();
    fields.attackerId = static_cast<int32_t>(reader.U32());
    fields.info.targetId = static_cast<int32_t>(reader.U32());
    // Read even though its name says it is unused: without this read, both motion times would be
    // taken four bytes too early.
    fields.info.unused = static_cast<int32_t>(reader.U32());
    fields.info.attackMotion = static_cast<int32_t>(reader.U32());
    fields.info.damageMotion = static_cast<int32_t>(reader.U32());
    // -1 marks a hit without a cell. OnSkillHitAtCell overwrites both values; the other two
    // handlers leave them as they are.
    fields.info.hitX = -1;
    fields.info.hitY = -1;
    return fields;
}

void LogShortSkillHit(const char* packetName, int32_t length) {
    std::fprintf(stderr, "skill hit packet %s of %d bytes refused: too short\n", packetName, length);
}

// Tested anew on each call, so a change of the setting shows with the next hit. The reduced
// variants launch other effect ids, not fewer hits.
bool IsHitReducedEffects() { return GetClientState().m_minEffect == 1; }

// Without a sound manager the wave is skipped silently. The three coordinates are passed as zero,
// so the place of the hit plays no part in the call.
void PlaySkillHitWave(const char* waveName) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(waveName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// An effect of the manager for the actor, without a position; `delay` ms
// of start delay unless it is negative.
CEffect* LaunchHitEffectFor(const CGameActor& actor, int32_t effectId, int32_t delay = -1) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return nullptr;
    CEffect* effect = effects->LaunchEffect(actor.m_id, effectId, 0.0f, 0.0f, 0.0f, 0, -1, false);
    // The default of -1 leaves the effect's start delay untouched, while 0 is a real value and is
    // set. The returned effect may be null, so it has to be checked before use.
    if (effect != nullptr && delay >= 0) effect->SetStrDelay(delay);
    return effect;
}

// An effect of the manager at a world point, owned by nobody.
void LaunchAtHitPoint(int32_t effectId, const C3dVector& point, int32_t delay = -1) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    CEffect* effect =
        effects->LaunchEffect(CEffectMgr::kNoOwner, effectId, point.x, point.y, point.z, 0, -1, false);
    if (effect != nullptr && delay >= 0) effect->SetStrDelay(delay);
}

// Goes through the actor's own LaunchEffect rather than the manager, and takes no delay. Skills
// that need a delayed start use LaunchHitEffectFor instead.
void LaunchOwnHitEffect(CGameActor& actor, int32_t effectId) {
    actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Without a manager the answer is false; that does no harm in LaunchSlash, as the launch that
// follows then does nothing either.
bool ActorRunsEffect(const CGameActor& actor, int32_t effectId) {
    const CEffectMgr* effects = CEffectMgr::GetInstance();
    return effects != nullptr && effects->HasEffect(actor.m_id, effectId);
}

// The point `radius` from `centre` on the ground plane, turned `degrees`
// from the x axis about the vertical axis.
C3dVector HitPointAround(const C3dVector& centre, float radius, float degrees) {
    // The cosine and sine take radians. The height of the centre is kept: radius 10 at 90 degrees
    // moves the point by 10 along z and, but for rounding, not along x.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y, centre.z + radius * std::sin(radians)};
}

// The effects of the slash skills 731, 2008 and 5004 by the attacker's
// angle on screen: the base effect of each quarter, the reduced-effects
// offset from the base, and the target's effects.
struct SlashEffects {
    int32_t baseFirstQuarter;   // 0 < angle < 90
    int32_t baseSecondQuarter;  // 90 <= angle < 180
    int32_t baseThirdQuarter;   // 180 <= angle < 270
    int32_t baseOther;          // the rest, 0 among them
    int32_t reducedOffset;
    int32_t reducedTargetEffect;
    int32_t targetEffects[2];
};
// The reduced attacker effect is base plus offset, so the four bases share one offset: 1381
// becomes 1522 and 1380 becomes 1521. For the dark slash, 1389 becomes 1528.
constexpr SlashEffects kDragonSlash{1381, 1380, 1383, 1382, 141, 1520, {1378, 1379}};
constexpr SlashEffects kDarkSlash{1389, 1388, 1391, 1390, 139, 1526, {1386, 1387}};

// The bounds leave no gap: exactly 90 falls in the second quarter, exactly 180 in the third. An
// angle of 0, a negative one and those from 270 up all end in baseOther.
int32_t SlashBaseOfAngle(const SlashEffects& slash, float angle) {
    if (angle > 0.0f && angle < 90.0f) return slash.baseFirstQuarter;
    if (angle >= 90.0f && angle < 180.0f) return slash.baseSecondQuarter;
    if (angle >= 180.0f && angle < 270.0f) return slash.baseThirdQuarter;
    return slash.baseOther;
}

void LaunchSlash(const SlashEffects& slash, float angle, const CGameActor& attacker,
                 const CGameActor& target) {
    const int32_t base = SlashBaseOfAngle(slash, angle);
    if (IsHitReducedEffects()) {
        // One skill can hit several targets, each with its own call. The slash on the attacker is
        // not started again while the same id still runs, but the target's effects and the wave
        // come with every hit. Since the id depends on the angle, a slash of another quarter does
        // not hold this one back.
        if (!ActorRunsEffect(attacker, base + slash.reducedOffset))
            LaunchHitEffectFor(attacker, base + slash.reducedOffset, 200);
        LaunchHitEffectFor(target, slash.reducedTargetEffect, 350);
    } else {
        if (!ActorRunsEffect(attacker, base)) LaunchHitEffectFor(attacker, base, 200);
        for (const int32_t effectId : slash.targetEffects) LaunchHitEffectFor(target, effectId, 350);
    }
    PlaySkillHitWave(kBlastWave);
}

// Skill 2204: three bursts around the target.
void LaunchBurstsAround(const CGameActor& target) {
    // Drawn once for all three bursts, giving a step of 80 to 120 degrees in tens. A draw of 2
    // gives 100, so the bursts stand at 0, 100 and 200 degrees.
    const int32_t step = (EffectRandom() % 5 + 8) * 10;
    const int32_t reducedOffset = IsHitReducedEffects() ? 97 : 0;
    for (int32_t wave = 0; wave < 3; ++wave) {
        // Drawn anew for each burst, from 5 to 14 units, so the three do not lie on one circle.
        const float radius = static_cast<float>(EffectRandom() % 10 + 5);
        const C3dVector point = HitPointAround(target.m_pos, radius, static_cast<float>(wave * step));
        // Picks one of three neighbouring ids, 1443 to 1445, or 1540 to 1542 with reduced effects.
        LaunchAtHitPoint(1443 + EffectRandom() % 3 + reducedOffset, point);
    }
}

// Skill 2261: four strikes near the target, then two on it.
void LaunchStrikesNear(const CGameActor& target) {
    const bool reduced = IsHitReducedEffects();
    const int32_t first = reduced ? 1490 : 1355;
    const int32_t second = reduced ? 1491 : 1356;
    for (const int32_t delay : {90, 180, 270, 360}) {
        // Each offset is 0, 5 or 10 units. The signs are applied further down, so the corner test
        // can work on plain sizes.
        int32_t dx = EffectRandom() % 3 * 5;
        int32_t dz = EffectRandom() % 3 * 5;
        const int32_t quarter = EffectRandom() % 4;
        // The far corner, 10 on both axes, is not allowed: a coin toss pulls one axis back to 5,
        // so a strike lands at most 10 by 5 from the target.
        if (dx == 10 && dz == 10) {
            if (EffectRandom() % 2 == 0) {
                dx = 5;
            } else {
                dz = 5;
            }
        }
        // The quarter sets the signs: 0 turns x, 1 turns z, 2 turns both and 3 neither. Offsets 10
        // and 5 with quarter 1 thus give +10 on x and -5 on z.
        if (quarter == 0 || quarter == 2) dx = -dx;
        if (quarter == 1 || quarter == 2) dz = -dz;
        const C3dVector point{target.m_pos.x + static_cast<float>(dx), target.m_pos.y,
                              target.m_pos.z + static_cast<float>(dz)};
        // Both effects of a strike share point and delay, so they appear as one. The delays of 90
        // to 360 ms spread the four strikes over time.
        LaunchAtHitPoint(first, point, delay);
        LaunchAtHitPoint(second, point, delay);
    }
    // The closing pair belongs to the target and gets no delay from here, unlike the four strikes
    // before it.
    LaunchHitEffectFor(target, first);
    LaunchHitEffectFor(target, second);
    PlaySkillHitWave(kBlastWave);
}

// The attacker actor gets the hit; without one, a ground skill unit of the
// attacker's id gets it.
void DeliverSkillHit(const CWorld* world, CGameActor* attacker, int32_t attackerId,
                     const SKILL_ACT_INFO& info) {
    // The message carries the address of the caller's local record, so it is valid just for the
    // length of the SendMsg call. A receiver that needs the data later has to copy it.
    const auto record = reinterpret_cast<intptr_t>(&info);
    if (attacker != nullptr) {
        attacker->SendMsg(nullptr, kActorMsgSkillHit, record, 0, 0, 0);
        return;
    }
    // Reached when no actor has the id. If no skill unit has it either, the hit is dropped without
    // a message, and the handler goes on with its remaining steps.
    CSkill* unit = world != nullptr ? world->GetSkillByID(static_cast<uint32_t>(attackerId)) : nullptr;
    if (unit != nullptr) unit->SendMsg(nullptr, CSkill::kMsgSkillAct, record, 0, 0, 0);
}

}  // namespace

PacketHandlerList SkillHitPacketHandlers() { return kSkillHitPacketHandlers; }

// ---- The three packets ----

void CGameMode::OnSkillHit(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillHitLength);
    // The length is checked before any field is read, so a short packet is logged and counted but
    // changes nothing in the game.
    if (!reader) {
        LogShortSkillHit("0x0114", length);
        return CountDroppedPacket();
    }
    SkillHitFields fields = ReadSkillHitHead(*reader);
    SKILL_ACT_INFO& info = fields.info;
    info.damage = reader->I16();
    info.level = reader->I16();
    info.count = reader->I16();
    info.action = reader->U8();

    CGameActor* attacker = FindActorOrPlayer(fields.attackerId);
    // Delivered before the steps below, so that for a monster the motion from the skill action
    // table is the last one set here.
    DeliverSkillHit(m_world, attacker, fields.attackerId, info);
    if (GetClientState().IsMonsterActor(attacker)) {
        ApplyMonsterSkillAction(attacker, info.skillId);
    } else {
        SendMsg(kHitModeMsgSkillVisual, info.skillId, reinterpret_cast<intptr_t>(attacker), info.level, 0);
    }
}

void CGameMode::OnSkillHitAtCell(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillHitAtCellLength);
    if (!reader) {
        LogShortSkillHit("0x0115", length);
        return CountDroppedPacket();
    }
    SkillHitFields fields = ReadSkillHitHead(*reader);
    SKILL_ACT_INFO& info = fields.info;
    // The cell lies between the shared head and the damage in this layout, so these two reads must
    // come before the rest.
    info.hitX = reader->I16();
    info.hitY = reader->I16();
    info.damage = reader->I16();
    info.level = reader->I16();
    info.count = reader->I16();
    info.action = reader->U8();

    CGameActor* attacker = FindActorOrPlayer(fields.attackerId);
    DeliverSkillHit(m_world, attacker, fields.attackerId, info);
    // The monster skill action table is not applied for this packet: a
    // monster's motion comes with its other hit packets.
    if (!GetClientState().IsMonsterActor(attacker))
        SendMsg(kHitModeMsgSkillVisual, info.skillId, reinterpret_cast<intptr_t>(attacker), info.level, 0);
}

void CGameMode::OnSkillHit2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillHit2Length);
    if (!reader) {
        LogShortSkillHit("0x01DE", length);
        return CountDroppedPacket();
    }
    SkillHitFields fields = ReadSkillHitHead(*reader);
    SKILL_ACT_INFO& info = fields.info;
    // Damage is 32 bits wide here, against 16 signed bits in the other two packets, which end at
    // 32767.
    info.damage = reader->I32();
    info.level = reader->I16();
    info.count = reader->I16();
    info.action = reader->U8();

    // Leaves before the delivery, so the attacker gets no hit message and no effect or visual
    // follows. The other two handlers have no such test.
    if (info.skillId == kSkillIgnoredOnPlayer && info.targetId == GetClientState().m_aid) return;
    CGameActor* attacker = FindActorOrPlayer(fields.attackerId);
    DeliverSkillHit(m_world, attacker, fields.attackerId, info);
    CGameActor* target = FindActorOrPlayer(info.targetId);
    // The pair effects take references and so need both actors. The target effects below accept a
    // null attacker, as when the hit comes from a ground skill unit.
    if (target != nullptr && attacker != nullptr) PlaySkillHitPairEffects(*attacker, *target, info.skillId);
    // Stands apart from the pair effects because it does not depend on the target: the attacker
    // changes state even if the target is not found.
    if (attacker != nullptr && info.skillId == 2203) attacker->ChangeState(kHitAttackingState, 1);
    if (target != nullptr) PlaySkillHitTargetEffects(attacker, *target, info.skillId, info.level);

    // A null attacker takes the else branch, where ApplyMonsterSkillAction returns at once; such a
    // hit sends no skill visual.
    if (attacker != nullptr && !GetClientState().IsMonsterActor(attacker)) {
        SendMsg(kHitModeMsgSkillVisual, info.skillId, reinterpret_cast<intptr_t>(attacker), info.level, 0);
    } else {
        ApplyMonsterSkillAction(attacker, info.skillId);
    }
}

// ---- Shared steps ----

void CGameMode::ApplyMonsterSkillAction(CGameActor* attacker, int32_t skillId) {
    // The player's own actor is left out, so the table never overrides its motion.
    if (attacker == nullptr || m_world == nullptr || attacker == m_world->GetPlayer()) return;
    CClientState& state = GetClientState();
    const char* jobName = state.GetJobName(attacker->GetDisplayJob(), -1);
    int32_t action = -1;
    int32_t loopType = 0;
    state.GetMonsterSkillInfo(jobName, skillId, &action, &loopType);
    // -1 is the value set before the lookup; if it is still there, the attacker keeps its present
    // motion.
    if (action == -1) return;
    // Table actions count from 1 and each spans eight entries: action 1 gives 0 and action 3 gives
    // 16. A loop type of 0 is passed on as 1, any other as 0.
    attacker->SetAction(action * 8 - 8, 1, loopType == 0 ? 1 : 0);
}

void CGameMode::PlaySkillHitPairEffects(CGameActor& attacker, CGameActor& target, int32_t skillId) {
    const bool reduced = IsHitReducedEffects();
    const CGameActor* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    // The delay grows with the attack speed factor: 1.0 gives 200 ms and 0.5 gives 150 ms, with
    // fractions cut off. It is used for skills 737, 2321 and 2413.
    const int32_t motionDelay = static_cast<int32_t>(attacker.m_attackSpeedFactor * 100.0f + 100.0f);
    switch (skillId) {
        case 662:
        case 768:
            // An attacker who hits itself with these skills shows no effect.
            if (&target != &attacker) LaunchOwnHitEffect(target, 372);
            break;
        case 708:
            LaunchOwnHitEffect(target, 92);
            attacker.ChangeState(kHitAttackingState, 1);
            break;
        case 737:
        case 2321:
            LaunchHitEffectFor(target, 1427, motionDelay);
            break;
        case 2413:
            LaunchHitEffectFor(target, 1583, motionDelay);
            break;
        case 749:
            // Shown for the player's actor alone, on whichever side of the hit it stands. Without
            // a world, player is null and neither test holds.
            if (&attacker == player) LaunchOwnHitEffect(attacker, 1121);
            if (&target == player) LaunchOwnHitEffect(target, 1121);
            break;
        case 2003:
            attacker.ChangeState(kHitCastingPoseState, 1);
            LaunchOwnHitEffect(target, 183);
            break;
        case 2213:
            LaunchHitEffectFor(target, reduced ? 1534 : 1413);
            LaunchHitEffectFor(target, reduced ? 1535 : 1414);
            attacker.ChangeState(kHitAttackingState, 1);
            break;
        case 2454:
            LaunchHitEffectFor(target, 1561);
            LaunchHitEffectFor(target, 1562);
            break;
        case 2477:
            if (reduced) {
                // The attacker's part starts at 200 ms and the target's at 400 ms, in both
                // variants, so the blow is seen before its impact.
                LaunchHitEffectFor(attacker, 1498, 200);
                LaunchHitEffectFor(target, 1496, 400);
                LaunchHitEffectFor(target, 1497, 400);
            } else {
                LaunchHitEffectFor(attacker, 1360, 200);
                LaunchHitEffectFor(attacker, 1361, 200);
                LaunchHitEffectFor(target, 1358, 400);
                LaunchHitEffectFor(target, 1359, 400);
            }
            break;
        default:
            break;
    }
}

void CGameMode::PlaySkillHitTargetEffects(CGameActor* attacker, CGameActor& target, int32_t skillId,
                                          int32_t level) {
    const bool reduced = IsHitReducedEffects();
    switch (skillId) {
        case 141:
            // The level is read as a signed 16-bit value, so 0xFFFF on the wire arrives here as
            // -1. Other levels show nothing.
            if (level == -1) LaunchOwnHitEffect(target, 129);
            break;
        case 731:
        case 2008:
            // The quarter is chosen by the attacker's view angle, so without an attacker the whole
            // slash is left out, the target's effects and the wave included.
            if (attacker != nullptr) LaunchSlash(kDragonSlash, ViewAngleOf(*attacker), *attacker, target);
            break;
        case 5004:
            if (attacker != nullptr) LaunchSlash(kDarkSlash, ViewAngleOf(*attacker), *attacker, target);
            break;
        case 2005:
            // Compares addresses, so a null attacker also passes and the effect is shown; just a
            // hit on oneself is left out.
            if (&target != attacker) LaunchHitEffectFor(target, 1693);
            break;
        case 2204:
            LaunchBurstsAround(target);
            break;
        case 2238:
            PlaySkillHitWave("effect\\hunter_shockwavetrap.wav");
            LaunchOwnHitEffect(target, 146);
            break;
        case 2239:
            LaunchOwnHitEffect(target, 585);
            PlaySkillHitWave("effect\\hunter_landmine.wav");
            break;
        case 2253:
            LaunchOwnHitEffect(target, 583);
            PlaySkillHitWave(kBlastWave);
            break;
        case 2254:
            LaunchOwnHitEffect(target, 135);
            PlaySkillHitWave("effect\\ef_frostdiver.wav");
            break;
        case 2259:
            LaunchOwnHitEffect(target, 583);
            LaunchOwnHitEffect(target, 49);
            PlaySkillHitWave(kBlastWave);
            break;
        case 2261:
            LaunchStrikesNear(target);
            break;
        case 2304:
            LaunchHitEffectFor(target, reduced ? 1463 : 1312);
            LaunchHitEffectFor(target, reduced ? 1464 : 1313);
            break;
        case 2329:
            LaunchHitEffectFor(target, 1572, 100);
            break;
        case 2481:
            PlaySkillHitWave(kBlastWave);
            LaunchOwnHitEffect(target, 901);
            break;
        case 2490:
            LaunchHitEffectFor(target, 1361);
            PlaySkillHitWave("spore_attack.wav");
            break;
        case 2517:
            LaunchHitEffectFor(target, 1580);
            break;
        default:
            break;
    }
}
