// Skill casts: an actor begins to cast a skill on an actor or a cell. The
// caster shows its casting pose, the cast bar and the casting effects, the
// target gets its mark (a cell gets the ground scope), and the player or a
// party member casting gets a chat notice. Also the player's recovery
// notices, which show the HP or SP regained over the player.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "actor/CRenderObject.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "data/CSkillInfo.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CGroundScope.h"
#include "effect/CMorEffect.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "resource/C3dAttr.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// Reads skill cast packets in three layouts and brings them all to ShowSkillCast, which announces
// the cast, sets the caster's motion and bar, and launches effects. It works in a fixed order:
// chat notice, special instant skills, common motion, effects, the skill's own pose, and last
// ShowCastTarget for the target or the ground cell. Effects go either through CEffectMgr, where a
// clip can be stretched to the cast time, or through the actor itself. OnRecoveryNotice stands
// apart: it adds the regained HP or SP to the status and shows the number over the player.
constexpr PacketHandlerEntry kSkillCastPacketHandlers[] = {
    {0x0B1A, &CGameMode::OnSkillCast},       {0x013E, &CGameMode::OnSkillCastNotice},
    {0x07FB, &CGameMode::OnSkillCastNotice}, {0x013D, &CGameMode::OnRecoveryNotice},
    {0x0A27, &CGameMode::OnRecoveryNotice},
};

// 2 bytes of packet id, two actor ids of 4, cell 2 + 2, skill 2, property 4, cast time 4, quiet 1
// and a last value of 4 make 29.
constexpr size_t kSkillCastLength = 29;
constexpr size_t kCastNoticeLength = 24;
// The same fields as the 24-byte notice, with the quiet byte added at the end.
constexpr size_t kCastNoticeQuietLength = 25;
constexpr uint16_t kCastNoticeQuietPacket = 0x07FB;
constexpr size_t kRecoveryLength = 6;
// The amount takes 4 bytes instead of 2; the status type stays at 2.
constexpr size_t kRecoveryLongLength = 8;
constexpr uint16_t kRecoveryLongPacket = 0x0A27;

// Game mode and actor messages of a cast.
constexpr int32_t kCastModeMsgSkillVisual = 86;
constexpr int32_t kCastActorMsgMarkTarget = 81;
constexpr int32_t kCastActorMsgCastBar = 82;
constexpr int32_t kCastActorMsgSlotEffect = 85;
constexpr int32_t kCastActorMsgTimedEffect = 86;
constexpr int32_t kCastActorMsgStopTimedEffect = 87;
constexpr int32_t kCastActorMsgNumber = 88;
constexpr int32_t kCastActorMsgEffectParam = 143;
constexpr int32_t kCastTargetMark = 60;

// The casting effect and motion of a cast.
struct CastMotion {
    int32_t effectId = 16;
    int32_t motion = 8;
};

// Chat notice of a cast.
constexpr uint32_t kCastNoticeColour = 0x00FFFF;
constexpr int32_t kCastNoticeKindPlayer = 15;
constexpr int32_t kCastNoticeKindParty = 16;
constexpr int32_t kMsgStrCasterName = 1612;
constexpr int32_t kSkillCastMsgStrUnknownName = 1604;
constexpr int32_t kMsgStrCastTarget = 1624;
constexpr int32_t kMsgStrCastSkill = 1625;
constexpr size_t kCastNoticeMaxPiece = 255;

// The skills that cast without the casting effects and the cast bar.
bool IsSilentCastSkill(int32_t skillId) { return skillId == 62 || skillId == 57; }

// The casting effect and motion of a skill. No skill has its own entry:
// every cast shows the common casting effect and motion.
CastMotion CastMotionOf(int32_t /*skillId*/, int32_t /*property*/, int32_t /*job*/) { return CastMotion{}; }

// Only the value 1 selects the reduced effects; any other setting shows the full ones.
bool IsCastReducedEffects() { return GetClientState().m_minEffect == 1; }

// A message-table text filled in with the values; empty when its
// conversions do not fit them. At most kCastNoticeMaxPiece bytes.
std::string CastNoticeText(int32_t id, std::initializer_list<FormatArg> args) {
    // A table text whose conversions do not match the arguments leaves its piece out, and the rest
    // of the notice is still shown. The limit of 255 bytes holds for one piece, not for the whole
    // line.
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    if (text.size() > kCastNoticeMaxPiece) text.resize(kCastNoticeMaxPiece);
    return text;
}

// Effect `effectId` of the manager for the actor at its position; with a
// cast time, the clip lasts that long.
CEffect* LaunchCastEffect(const CGameActor& actor, int32_t effectId, int32_t clipDuration = -1) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return nullptr;
    CEffect* effect = effects->LaunchEffect(actor.m_id, effectId, actor.m_pos.x, actor.m_pos.y, actor.m_pos.z,
                                            0, -1, false);
    // The default of -1 leaves the clip its own length. A cast time of 0 is not the same as
    // leaving it out: it is set as a duration of 0.
    if (effect != nullptr && clipDuration >= 0) effect->SetStrDuration(static_cast<float>(clipDuration));
    return effect;
}

// Effect `effectId` of the manager at a world point, owned by nobody, whose
// clip lasts `clipDuration` ms.
void LaunchCastEffectAt(const C3dVector& point, int32_t effectId, int32_t clipDuration) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    CEffect* effect =
        effects->LaunchEffect(CEffectMgr::kNoOwner, effectId, point.x, point.y, point.z, 0, -1, false);
    if (effect != nullptr) effect->SetStrDuration(static_cast<float>(clipDuration));
}

// Goes through the actor instead of the manager and returns a CMorEffect, the kind that callers
// hand on to SkillEffectLaunch::AimAt.
CMorEffect* LaunchOwnCastEffect(CGameActor& actor, int32_t effectId) {
    return actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Only x and z count, so a difference in height does not change the direction.
void TurnCasterToward(CGameActor& actor, const C3dVector& point) { actor.SetDirFromPos(point.x, point.z); }

// Skill 2261: the effects by the caster's angle on screen.
void LaunchRollingCastEffects(const CGameActor& caster, float angle) {
    // Holds for the angles that no test below takes: from 270 upwards, and exactly 0, since the
    // first range begins above 0.
    int32_t base = 1351;
    if (angle > 0.0f && angle < 90.0f) {
        base = 1349;
    } else if (angle >= 90.0f && angle < 180.0f) {
        base = 1347;
    } else if (angle >= 180.0f && angle < 270.0f) {
        base = 1353;
    }
    // The reduced set has one effect for the direction and two common ones, the full set a pair
    // for the direction and two common ones. An angle of 100 gives 1347, 1348, 1384 and 1385, or
    // reduced 1486, 1492 and 1493.
    if (IsCastReducedEffects()) {
        const int32_t reduced = base == 1349 ? 1487 : base == 1347 ? 1486 : base == 1353 ? 1489 : 1488;
        for (const int32_t effectId : {reduced, 1492, 1493}) LaunchCastEffect(caster, effectId);
    } else {
        for (const int32_t effectId : {base, base + 1, 1384, 1385}) LaunchCastEffect(caster, effectId);
    }
}

// The casting effects of the skills that have some, each lasting the cast
// time, in the order they start; 0 ends a list.
struct CastEffectRow {
    // Both arrays have two places; a skill with a single effect fills the second with 0, which the
    // launching loop skips.
    int32_t skillId;
    std::array<int32_t, 2> effects;
    std::array<int32_t, 2> reducedEffects;
};

// A skill listed here never reaches the switch in LaunchCastEffects, so it must not have a case
// there as well. Skill 2213 starts 1415 and 1421, or 1536 and 1539 when reduced; skill 2317 drops
// its second effect when reduced.
constexpr CastEffectRow kTimedCastEffects[] = {
    {2006, {1626, 0}, {1626, 0}},       {2038, {1629, 1630}, {1629, 1630}},
    {2052, {1559, 0}, {1559, 0}},       {2202, {1587, 1588}, {1587, 1588}},
    {2204, {1446, 0}, {1543, 0}},       {2212, {1552, 0}, {1552, 0}},
    {2213, {1415, 1421}, {1536, 1539}}, {2217, {1277, 1261}, {1440, 1431}},
    {2236, {1649, 0}, {1649, 0}},       {2317, {1687, 1688}, {1687, 0}},
    {2321, {1425, 1426}, {1425, 1426}}, {737, {1425, 1426}, {1425, 1426}},
    {2343, {1573, 0}, {1573, 0}},       {2413, {1581, 1582}, {1581, 1582}},
    {2429, {1642, 1643}, {1642, 1643}}, {2454, {1563, 1564}, {1564, 0}},
    {2477, {1422, 1423}, {1499, 1500}}, {2482, {1620, 1621}, {1620, 0}},
    {2492, {1641, 0}, {1641, 0}},       {2517, {1578, 1579}, {1578, 1579}},
};

// Null means that the skill has no row, which sends LaunchCastEffects on to its switch.
const CastEffectRow* FindTimedCastEffects(int32_t skillId) {
    for (const CastEffectRow& row : kTimedCastEffects)
        if (row.skillId == skillId) return &row;
    return nullptr;
}

void LogRefusedCastPacket(const char* what, int32_t length) {
    std::fprintf(stderr, "skill cast packet refused: %s (%d bytes)\n", what, length);
}

}  // namespace

PacketHandlerList SkillCastPacketHandlers() { return kSkillCastPacketHandlers; }

// ---- Packets ----

void CGameMode::OnSkillCast(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillCastLength);
    if (!reader) {
        LogRefusedCastPacket("0x0B1A too short", length);
        return CountDroppedPacket();
    }
    // The reads down to the last value must keep this order, as each one moves the reader on. The
    // ids become signed to match the actor ids used everywhere else here.
    const auto casterId = static_cast<int32_t>(reader->U32());
    const auto targetId = static_cast<int32_t>(reader->U32());
    const uint16_t x = reader->U16();
    const uint16_t y = reader->U16();
    const uint16_t skillId = reader->U16();
    const auto property = static_cast<int32_t>(reader->U32());
    const uint32_t castTime = reader->U32();
    const uint8_t quiet = reader->U8();
    const int32_t value = reader->I32();
    ShowSkillCast(casterId, targetId, x, y, skillId, property, castTime, quiet, value);
}

void CGameMode::OnSkillCastNotice(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < 2) return CountDroppedPacket();
    // The id is taken from the raw bytes, low byte first, because the length to demand depends on
    // it: FB 07 is 0x07FB and asks for 25 bytes, while 0x013E asks for 24.
    const bool withQuiet = static_cast<uint16_t>(packet[0] | (packet[1] << 8)) == kCastNoticeQuietPacket;
    auto reader =
        PacketFieldReader::Of(packet, length, withQuiet ? kCastNoticeQuietLength : kCastNoticeLength);
    if (!reader) {
        LogRefusedCastPacket("cast notice too short", length);
        return CountDroppedPacket();
    }
    const auto casterId = static_cast<int32_t>(reader->U32());
    const auto targetId = static_cast<int32_t>(reader->U32());
    const uint16_t x = reader->U16();
    const uint16_t y = reader->U16();
    const uint16_t skillId = reader->U16();
    const auto property = static_cast<int32_t>(reader->U32());
    const uint32_t castTime = reader->U32();
    // The short layout has no quiet byte. The 0 used instead lets the notice through, since
    // ShowCastNotice holds back only on 1.
    const uint8_t quiet = withQuiet ? reader->U8() : 0;
    ShowSkillCast(casterId, targetId, x, y, skillId, property, castTime, quiet, 0);
}

void CGameMode::OnRecoveryNotice(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < 2) return CountDroppedPacket();
    const bool wide = static_cast<uint16_t>(packet[0] | (packet[1] << 8)) == kRecoveryLongPacket;
    auto reader = PacketFieldReader::Of(packet, length, wide ? kRecoveryLongLength : kRecoveryLength);
    if (!reader) {
        LogRefusedCastPacket("recovery notice too short", length);
        return CountDroppedPacket();
    }
    const int32_t type = reader->I16();
    // Both forms are signed, so a 16-bit amount of FF FF counts as -1 and not as 65535.
    const int32_t amount = wide ? reader->I32() : reader->I16();

    uint32_t colour = 0;
    int32_t effectId = 0;
    if (type == CClientState::kStatusHp) {
        colour = 0xFF00FF00;
        effectId = 331;
    } else if (type == CClientState::kStatusSp) {
        colour = 0xFF0000FF;
        effectId = 332;
    } else {
        // Any other status type ends here, before the status or the display is touched.
        return;
    }
    CClientState& state = GetClientState();
    const int32_t current = state.GetStatusValue(type);
    // The sum wraps as the 32-bit status value does.
    const auto regained =
        static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(amount));
    // An amount of 0 skips the update and the window refresh, but the number and the effect below
    // are still shown.
    if (regained != current) {
        state.SetStatusValue(type, regained);
        state.RefreshBasicInfoWnd();
    }
    // The status is already updated at this point, so a missing world or player costs only the
    // display.
    CPlayer* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    if (player == nullptr) return;
    player->SendMsg(nullptr, kCastActorMsgNumber, amount, static_cast<intptr_t>(colour), 114, 0);
    player->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// ---- The cast display ----

namespace {

// The chat notice of a cast by the player or an online party member.
void ShowCastNotice(CGameMode& mode, int32_t casterId, CGameActor* target, int32_t targetId, int32_t skillId,
                    uint8_t quiet) {
    CClientState& state = GetClientState();
    if (quiet == 1) return;
    const bool byPlayer = casterId == state.m_aid;
    // Casts by anyone outside the party give no line at all.
    if (!byPlayer && !state.IsPartyMember(casterId, true)) return;
    std::string notice;
    // The player's own line has no name in front; a party member's line starts with the caster, or
    // with text 1604 when the name is not known.
    if (!byPlayer) {
        std::string casterName = mode.GetActorName(casterId);
        if (casterName.empty()) casterName = MsgStr(kSkillCastMsgStrUnknownName);
        notice += CastNoticeText(kMsgStrCasterName, {casterName.c_str()});
    }
    if (target != nullptr) {
        std::string targetName = mode.GetActorName(targetId);
        // Cuts the name at the first '#', so "Guard#2" becomes "Guard". Without a '#', find gives
        // npos and substr keeps the whole name.
        targetName = targetName.substr(0, targetName.find('#'));
        if (targetName.empty())
            targetName = mode.GetNameCards().GetCard(static_cast<uint32_t>(targetId)).name;
        // The last of three sources: the actor's name, then its name card, then the text for an
        // unknown name.
        if (targetName.empty()) targetName = MsgStr(kSkillCastMsgStrUnknownName);
        notice += CastNoticeText(kMsgStrCastTarget, {targetName.c_str()});
    }
    const std::string skillName = GetSkillNameById(skillId);
    notice += CastNoticeText(kMsgStrCastSkill, {skillName.c_str()});
    // Each piece can come back empty, so the line may have nothing left to print.
    if (!notice.empty())
        chatout::Line(notice, kCastNoticeColour, byPlayer ? kCastNoticeKindPlayer : kCastNoticeKindParty);
}

// The casting effects of the caster: the common one of its motion, then
// those of the skill.
void LaunchCastEffects(CGameMode& mode, CGameActor& caster, int32_t x, int32_t y, int32_t skillId,
                       uint32_t castTime, int32_t effectId) {
    // Skills 57 and 62 leave here, before the common effect; SetCastMotion gives them a held frame
    // instead.
    if (IsSilentCastSkill(skillId)) return;
    const auto duration = static_cast<int32_t>(castTime);
    CEffectMgr* effects = CEffectMgr::GetInstance();
    // An effect that the manager has registered is launched there. Any other goes to the actor as
    // a message with the time in units of 16 ms, so a cast of 1600 ms sends 100.
    if (effects != nullptr && effects->IsRegistered(effectId)) {
        LaunchCastEffect(caster, effectId);
    } else {
        caster.SendMsg(nullptr, kCastActorMsgSlotEffect, effectId, static_cast<intptr_t>(castTime / 16), 0,
                       0);
    }

    const bool reduced = IsCastReducedEffects();
    if (const CastEffectRow* row = FindTimedCastEffects(skillId)) {
        for (const int32_t id : reduced ? row->reducedEffects : row->effects)
            if (id != 0) LaunchCastEffect(caster, id, duration);
        // A skill with a row is finished here; the switch is for those whose effects need another
        // launch, place or length.
        return;
    }
    switch (skillId) {
        case 2032:
            LaunchOwnCastEffect(caster, 768);
            break;
        case 2206:
            LaunchOwnCastEffect(caster, 803);
            break;
        case 2302:
            LaunchOwnCastEffect(caster, 16);
            break;
        case 2214:
            // Only the second effect is stretched to the cast time; the first keeps its own
            // length.
            LaunchCastEffect(caster, 1635);
            LaunchCastEffect(caster, 1636, duration);
            break;
        case 2261: {
            float angle = caster.m_rotation + mode.GetCameraRotation();
            // One subtraction is enough while both angles are below 360: 300 + 100 gives 400, then
            // 40, which selects the pair from 1349.
            if (angle >= 360.0f) angle -= 360.0f;
            LaunchRollingCastEffects(caster, angle);
            break;
        }
        case 2447:
        case 2449:
        case 736: {
            // CellToWorld fills only x and z. The height comes from the terrain, so that the
            // effect lies on the ground of the cell.
            C3dVector cell;
            mode.CellToWorld(x, y, cell.x, cell.z);
            const C3dAttr* attr = mode.m_world != nullptr ? mode.m_world->GetAttr() : nullptr;
            if (attr != nullptr) cell.y = attr->GetHeight(cell.x, cell.z);
            // Skills 2449 and 736 share one pair, 1290 or reduced 1456; skill 2447 has 1284 or
            // reduced 1452.
            const int32_t id = skillId == 2447 ? (reduced ? 1452 : 1284) : (reduced ? 1456 : 1290);
            LaunchCastEffectAt(cell, id, duration);
            break;
        }
        case 2464:
            if (CSoundMgr* sound = CSoundMgr::GetInstance())
                sound->PlayWave("_heal_effect.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
            SkillEffectLaunch::AimAt(LaunchOwnCastEffect(caster, 216), caster.m_pos);
            break;
        default:
            break;
    }
}

// The casting pose some skills hold.
void SetCastMotion(CGameActor& caster, int32_t skillId, uint32_t castTime) {
    switch (skillId) {
        case 57:
        case 62:
            caster.m_holdFrame = 1;
            // An absolute time on the GetObjectTime clock: the frame is held until the cast is due
            // to end.
            caster.m_holdFrameUntil = GetObjectTime() + castTime;
            break;
        case 261:
        case 1015:
            caster.SetActionInfo(96, 0, 0, 96, 0, 0, 0, 0);
            break;
        case 268:
            // Here the cast time goes into the action, with 1000 added: a cast of 2000 passes
            // 3000.
            caster.SetActionInfo(96, 0, 0, 96, 0, 1, static_cast<int32_t>(castTime) + 1000, 0);
            break;
        case 401:
            caster.SetActionInfo(96, 0, 0, 96, 0, 0, 0, 0);
            LaunchOwnCastEffect(caster, 402);
            break;
        case 2217:
            for (const int32_t effectId : {735, 737, 736, 738})
                caster.SendMsg(nullptr, kCastActorMsgEffectParam, effectId, 1, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

// Needs a caster that can be found and does nothing without one. The target may be null, as it is
// for a cell or an actor that is not present, and each step that uses it tests for that.
void CGameMode::ShowSkillCast(int32_t casterId, int32_t targetId, uint16_t x, uint16_t y, uint16_t skillId,
                              int32_t property, uint32_t castTime, uint8_t quiet, int32_t /*value*/) {
    CGameActor* caster = FindActorOrPlayer(casterId);
    if (caster == nullptr) return;
    CGameActor* target = FindActorOrPlayer(targetId);
    // Stands before the early returns below, so that instant casts are announced as well.
    ShowCastNotice(*this, casterId, target, targetId, skillId, quiet);

    if (skillId == 2564 && castTime == 0) {
        CEffectMgr* effects = CEffectMgr::GetInstance();
        if (effects == nullptr) return;
        // An effect 1140 that already runs on the caster is started over, so repeated casts do not
        // pile up copies of it.
        if (CEffect* running = effects->FindEffect(caster->m_id, 1140)) {
            running->Init();
        } else {
            LaunchCastEffect(*caster, 1140);
        }
        return;
    }
    // The caster is left out as its own target because its own position gives no direction to turn
    // to. With a cast time the skill goes on below; without one it ends at the next test.
    if (skillId == 73 && target != nullptr && target != caster) {
        TurnCasterToward(*caster, target->m_pos);
        SendMsg(kCastModeMsgSkillVisual, 73, reinterpret_cast<intptr_t>(caster), 0, 0);
    }
    // Instant casts show no casting motion, bar or target mark, except for skills 271 and 5203,
    // which go on with a time of 0.
    if (castTime == 0 && skillId != 271 && skillId != 5203) return;

    CClientState& state = GetClientState();
    const int32_t displayJob = caster->GetDisplayJob();
    const CastMotion motion = CastMotionOf(skillId, property, displayJob);
    // The common motion is set first, so that the monster action and the skill's own pose further
    // down come after it and are not replaced by it.
    caster->ChangeState(motion.motion, 1);
    if (!IsSilentCastSkill(skillId))
        caster->SendMsg(nullptr, kCastActorMsgCastBar, static_cast<intptr_t>(castTime), 0, 0, 0);
    LaunchCastEffects(*this, *caster, x, y, skillId, castTime, motion.effectId);

    if (!IsSilentCastSkill(skillId)) {
        if (!state.IsMonsterActor(caster)) {
            // Only skills 334 and 335 pass the target on to the visual; the others send 0.
            const int32_t shownTarget = skillId == 334 || skillId == 335 ? targetId : 0;
            SendMsg(kCastModeMsgSkillVisual, skillId, reinterpret_cast<intptr_t>(caster), shownTarget, 0);
        } else {
            // The -1 stays when the lookup supplies no action, and the monster then keeps the
            // common motion set above.
            int32_t action = -1;
            int32_t loopType = 0;
            state.GetMonsterSkillInfo(state.GetJobName(displayJob, -1), skillId, &action, &loopType);
            if (action != -1) {
                // Actions count from 1 and lie eight apart, so action 3 starts at 16. Only loop
                // type 0 passes 1 as the last argument.
                caster->SetAction((action - 1) * 8, 1, loopType == 0 ? 1 : 0);
                // The division is done in whole numbers before the cast to float, so a cast time
                // of 1000 gives 3.0.
                if (skillId == 193) caster->SetMotionSpeed(static_cast<float>(castTime / 300));
            }
        }
    }
    SetCastMotion(*caster, skillId, castTime);
    ShowCastTarget(*caster, target, targetId, skillId, x, y, castTime);
}

// Target id 0 means a cast on the cell x, y, which gets a ground scope. Any other id means an
// actor, which gets the timed mark and, for some skills, effects of its own.
void CGameMode::ShowCastTarget(CGameActor& caster, CGameActor* target, int32_t targetId, int32_t skillId,
                               int32_t x, int32_t y, uint32_t castTime) {
    if (targetId == 0) {
        C3dVector cell;
        CellToWorld(x, y, cell.x, cell.z);
        TurnCasterToward(caster, cell);
        // Tested before the scope is created, since the scope is handed to the world; the caster
        // has already turned by then.
        if (m_world == nullptr) return;
        auto* scope = new CGroundScope();
        // Caster, cell, end time and skill are all set before AddObject, so the world never holds
        // a half-prepared scope.
        scope->SendMsg(nullptr, CGroundScope::kMsgCaster, caster.m_id, 0, 0, 0);
        scope->SendMsg(nullptr, CGroundScope::kMsgCell, x, y, 0, 0);
        scope->SendMsg(nullptr, CGroundScope::kMsgEndTime, static_cast<intptr_t>(GetObjectTime() + castTime),
                       0, 0, 0);
        scope->SendMsg(nullptr, CGroundScope::kMsgSkill, skillId, 0, 0, 0);
        m_world->AddObject(scope);
        return;
    }
    // An id whose actor cannot be found, or the caster itself, needs neither a turn nor a mark.
    if (target == nullptr || target == &caster) return;

    // Counts mercenaries and objects of type 9. The message for them goes to the caster and
    // carries the target's id, unlike the timed mark below, which goes to the target.
    const bool companionTarget =
        GetClientState().IsMercenaryJob(target->GetDisplayJob()) || target->m_objectType == 9;
    // The world keeps no targeting values of its own: they count as 0, so
    // the Shift-target skills leave the mark out.
    if (companionTarget && !IsShiftTargetSkill(skillId))
        caster.SendMsg(nullptr, kCastActorMsgMarkTarget, targetId, 0, 0, 0);
    TurnCasterToward(caster, target->m_pos);
    // The mark counts in units of 16 ms: a cast of 800 ms gives 50.
    const auto markTime = static_cast<intptr_t>(castTime / 16);
    target->SendMsg(nullptr, kCastActorMsgTimedEffect, kCastTargetMark, markTime, 0, 0);

    switch (skillId) {
        case 490:
            GetSkillEffectLaunch().LaunchEffectOnObject(539, &caster, target, -1);
            break;
        case 2259:
            SkillEffectLaunch::AimAt(LaunchOwnCastEffect(*target, 787), target->m_pos);
            break;
        case 2204:
            // The stop has to come first: it ends the common mark just started, and sent after the
            // next message it would reach effect 1448 instead.
            target->SendMsg(nullptr, kCastActorMsgStopTimedEffect, 0, 0, 0, 0);
            target->SendMsg(nullptr, kCastActorMsgTimedEffect, 1448, markTime, 0, 0);
            break;
        case 2202: {
            // Larger targets keep the effect longer: a zoom of 1.0 and a cast time of 1000 give
            // 150 + 200 + 1000 = 1350, and a zoom of 2.0 gives 1500.
            const int32_t duration =
                static_cast<int32_t>(target->m_zoom * 150.0f + 200.0f) + static_cast<int32_t>(castTime);
            LaunchCastEffect(*target, 1589, duration);
            LaunchCastEffect(*target, 1590, duration);
            break;
        }
        case 2214:
            // Effect 1637 takes the place of the common mark and keeps its own length, while 1651
            // for skill 2236 lasts for the cast time.
            target->SendMsg(nullptr, kCastActorMsgStopTimedEffect, 0, 0, 0, 0);
            LaunchCastEffect(*target, 1637);
            break;
        case 2236:
            target->SendMsg(nullptr, kCastActorMsgStopTimedEffect, 0, 0, 0, 0);
            LaunchCastEffect(*target, 1651, static_cast<int32_t>(castTime));
            break;
        default:
            break;
    }
}
