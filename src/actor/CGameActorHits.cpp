/*
 * Takes the hit messages of an actor and turns them into sound, effects, floating numbers, a miss
 * sprite and a flinch. HandleHitMessage casts value1 to the record a message carries. Queue
 * messages store a copy in m_hitQueue under the id it is to be delivered with, and delivery
 * messages go to ShowHit, which splits into a miss path and a damage path. Both paths post
 * kMsgNumber or kMsgMiss back through SendMsg, which ends in ShowNumber or OnMissSprite. The
 * sprites made there are tracked in m_ownedObjects, and m_diePending holds a death back until the
 * queue has drained.
 */
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "actor/HitRecord.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "framework/CSoundMgr.h"
#include "world/ActorGameModeLink.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// ---- Message ids ----
constexpr int32_t kMsgAct = 11;
constexpr int32_t kMsgSkillAct = 37;
constexpr int32_t kMsgGroundSkill = 38;
constexpr int32_t kMsgNumber = 88;
constexpr int32_t kMsgMiss = 89;
constexpr int32_t kMsgMultiHit = 111;
constexpr int32_t kMsgTotalHit = 129;
constexpr int32_t kMsgPlainTotalHit = 132;

// Messages to the objects an actor makes.
constexpr int32_t kObjMsgOwner = 22;
constexpr int32_t kObjMsgOwnerGone = 24;
constexpr int32_t kObjMsgAttach = 50;
constexpr int32_t kObjMsgGlyph = 64;

// A hit with this damage is not treated as negative, so it still plays its sound, launches effects
// and can cause a flinch, but OnDamageNumber drops the number itself. A running total sent for the
// same hit is another value and is still drawn.
constexpr int32_t kUnshownDamage = -29999;
constexpr int32_t kScatteredBurst = 1567;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF1E90FF;
constexpr uint32_t kNegativeColour = 114;

// This size kind also marks a number as a running total: ShowNumber then removes the previous
// total, zooms the digits and lists them in m_totalNumbers.
constexpr int32_t kTotalSizeKind = 22;
constexpr float kTotalZoom = 0.5f;

constexpr int32_t kStateDead = 3;
constexpr int32_t kStateFlinch = 4;

// Without a random source the result is 0, so callers fall back to a fixed outcome, such as no
// scatter for a burst.
int32_t Random() {
    platform::RandomSource* random = platform::GetServices().random;
    return random != nullptr ? random->Rand() : 0;
}

// NPC-range and monster display jobs get the monster look of numbers and misses.
bool IsMonsterLike(int32_t job) { return (job >= 45 && job <= 999) || IsMonsterJob(job); }

// The player for the player's account id, else the world actor with the id.
CGameActor* FindHitActor(int32_t id) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    if (id == GetClientState().m_aid && world->GetPlayer() != nullptr) return world->GetPlayer();
    return world->GetActor(static_cast<uint32_t>(id));
}

// The weapon class of a weapon value: item ids (above 1000) go through the item table.
int32_t WeaponClassOf(int32_t weapon) {
    return weapon > 1000 ? GetClientState().GetItemClassNum(weapon) : weapon;
}

}  // namespace

// ---- The glyphs of a number ----

std::vector<int32_t> MakeNumberGlyphs(int32_t value, bool abbreviate) {
    // Glyphs come out lowest digit first, with the suffix glyph, if any, in front of them.
    // Abbreviated, 1234567 is divided by 1000 to 1234 and gives {10, 4, 3, 2, 1}; 250000000 is
    // divided to 250 and gives {11, 0, 5, 2}.
    constexpr int32_t kThousandsGlyph = 10;
    constexpr int32_t kMillionsGlyph = 11;
    // A negative value counts as 0.
    int64_t number = std::max(value, 0);
    int32_t suffix = -1;
    if (abbreviate) {
        // From this threshold on the text is fixed at 99999 with the millions glyph, whatever the
        // value.
        if (number >= 2100000000) {
            number = 99999;
            suffix = kMillionsGlyph;
        } else if (number >= 100000000) {
            number /= 1000000;
            suffix = kMillionsGlyph;
        } else if (number >= 1000000) {
            number /= 1000;
            suffix = kThousandsGlyph;
        }
    } else {
        // Unabbreviated numbers stop at six digits, so 1500000 shows as 999999.
        number = std::min<int64_t>(number, 999999);
    }
    std::vector<int32_t> glyphs;
    if (suffix != -1) glyphs.push_back(suffix);
    // The body runs before the test so that 0 still yields one glyph.
    do {
        glyphs.push_back(static_cast<int32_t>(number % 10));
        number /= 10;
    } while (number != 0);
    return glyphs;
}

// ---- Messages ----

bool CGameActor::HandleHitMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3) {
    // A known message with a null record is consumed without effect and still returns true, so
    // SendMsg does not pass it on to the base class.
    switch (message) {
        case kMsgAct:
            if (value1 != 0) OnAct(*reinterpret_cast<const ACTSTRUCT*>(value1));
            return true;
        case kMsgSkillAct:
            if (value1 != 0) OnSkillAct(*reinterpret_cast<const SKILL_ACT_INFO*>(value1));
            return true;
        case kMsgGroundSkill:
            if (value1 != 0) OnGroundSkill(*reinterpret_cast<const GROUND_SKILL_INFO*>(value1));
            return true;
        case kMsgQueueHit:
        case kMsgQueueTotalHit:
        case kMsgQueuePlainTotalHit:
            if (value1 != 0) {
                // The queue message decides which id the stored hit gets when it carries a running
                // total, and through that id which numbers ShowHitNumber draws.
                const int32_t delivery = message == kMsgQueueHit        ? kMsgMultiHit
                                         : message == kMsgQueueTotalHit ? kMsgTotalHit
                                                                        : kMsgPlainTotalHit;
                QueueHit(*reinterpret_cast<HIT_RECORD*>(value1), static_cast<int32_t>(value2), delivery);
            }
            return true;
        case kMsgHit:
        case kMsgHitNoFlinch:
        case kMsgCriticalHit:
        case kMsgBlocked:
        case kMsgMultiHit:
        case kMsgTotalHit:
        case kMsgPlainTotalHit:
        case kMsgDoubleHit:
            if (value1 != 0) ShowHit(message, *reinterpret_cast<const HIT_RECORD*>(value1));
            return true;
        case kMsgSkillHit:
        case kMsgSkillHitNoFlinch:
            if (value1 != 0) {
                const auto& record = *reinterpret_cast<const HIT_RECORD*>(value1);
                // Set before ShowHit, because PlayHitSound, called from there, decides through
                // m_useFixedColor whether a fixed colour applies at all.
                m_fixedColor = record.secondEffect == 198   ? 0xFF042BA4
                               : record.secondEffect == 184 ? 0xFF505050
                                                            : 0xFFFF0000;
                ShowHit(message, record);
            }
            return true;
        case kMsgNumber:
            OnDamageNumber(static_cast<int32_t>(value1), static_cast<uint32_t>(value2),
                           static_cast<int32_t>(value3));
            return true;
        case kMsgMiss:
            OnMissSprite(static_cast<uint32_t>(value1));
            return true;
        default:
            return false;
    }
}

// The caller's record is changed before the copy is taken: the attack code
// sends the following hits of a sequence with the same record.
void CGameActor::QueueHit(HIT_RECORD& record, int32_t runningTotal, int32_t totalMessage) {
    // A total of 0 leaves both message and total of the record as they are. A double hit keeps its
    // own id when it would only become a multi hit, since ShowHitNumber gives it an extra sprite
    // and a yellow number; the two total messages do replace it.
    if (runningTotal != 0) {
        if (totalMessage != kMsgMultiHit || record.message != kMsgDoubleHit) record.message = totalMessage;
        record.total = runningTotal;
    }
    m_hitQueue.push_back(record);
}

// ---- Showing a hit ----

void CGameActor::ShowHit(int32_t message, const HIT_RECORD& record) {
    const CClientState& state = GetClientState();
    // The slide target starts as the present position, so a record with -1 in either hit
    // coordinate moves the actor nowhere.
    m_slideTargetX = m_pos.x;
    m_slideTargetZ = m_pos.z;
    if (record.hitX != -1 && record.hitY != -1 && GetLiveScene() != nullptr)
        GetLiveScene()->CellToWorld(record.hitX, record.hitY, m_slideTargetX, m_slideTargetZ);

    CGameActor* attacker = FindHitActor(record.attackerId);
    const int64_t weapons = attacker != nullptr ? attacker->GetWeaponPair() : -1;

    int32_t damage = message == kMsgBlocked ? 0 : record.damage;
    // Negative damage is shown by its absolute value in its own colour and size and causes no
    // flinch: -50 becomes 50 with negative set.
    const bool negative = damage < 0 && damage != kUnshownDamage;
    if (negative) damage = -damage;

    if (damage == 0) {
        ShowMiss(message, attacker);
    } else {
        // Only hits by the player's own account update m_lastPlayerDamage; a hit by anyone else
        // resets the counter that OnMissSprite raises.
        if (record.attackerId != state.m_aid) {
            m_msgEffectCount = 0;
        } else {
            m_lastPlayerDamage = damage;
        }
        m_lastHitTime = GetObjectTime();
        PlayHitSound(message, record, attacker, weapons);
        LaunchHitEffect(record.firstEffect, attacker, false);
        // This id launches nothing and turns the actor by a quarter instead. From 300 degrees the
        // sum is 390, which wraps to 30.
        if (record.secondEffect == kTurnEffect) {
            m_rotation += 90.0f;
            if (m_rotation > 360.0f) m_rotation -= 360.0f;
        } else {
            LaunchHitEffect(record.secondEffect, attacker, true);
        }
        ShowHitNumber(message, record, damage, negative);
        if (!negative) ReactToHit(message, record);
    }
    // Checked after misses as well as hits. The limit is one rather than zero, so a last record
    // that is still in the queue does not hold the death back.
    if (m_diePending != 0 && m_hitQueue.size() <= 1) SendMsg(nullptr, kMsgDie, 0, 0, 0, 0);
}

void CGameActor::PlayHitSound(int32_t message, const HIT_RECORD& record, const CGameActor* attacker,
                              int64_t weapons) {
    // Besides the sound, this sets m_useFixedColor: off for a silent hit, on for the rest, even
    // when no wave is found.
    if (record.secondEffect == kSilentHit) {
        m_useFixedColor = 0;
        return;
    }
    m_useFixedColor = 1;
    CClientState& state = GetClientState();
    const char* wave = nullptr;
    // The first match wins: a skill hit ignores job and weapon, a victim with a PC job sounds by
    // its own job, and other victims sound by the attacker's weapon.
    if (message == kMsgSkillHit || message == kMsgSkillHitNoFlinch) {
        wave = state.GetWeaponHitWaveName(-1);
    } else if (state.IsPcJob(GetDisplayJob())) {
        wave = state.GetHitWaveName(GetDisplayJob());
    } else if (attacker != nullptr &&
               IsOneOf(attacker->GetDisplayJob(), {12, 4013, 4035, 4059, 4065, 4101})) {
        wave = state.GetWeaponHitWaveName(WeaponClassOf(static_cast<int32_t>(weapons & 0xFFFFFFFF)));
    } else {
        // The low 32 bits of the pair are the weapon used here. Without an attacker the pair is
        // -1, so low is -1 too and the wave is the one skill hits use.
        const auto low = static_cast<int32_t>(weapons & 0xFFFFFFFF);
        wave = state.GetWeaponHitWaveName(weapons > 1000 ? state.GetItemClassNum(low) : low);
    }
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (wave == nullptr || sound == nullptr) return;
    // The sound is placed relative to the player, and its height is passed as 0 so that only
    // ground distance counts.
    C3dVector playerPos;
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetPlayer() != nullptr) playerPos = world->GetPlayer()->m_pos;
    sound->PlayWave(wave, m_pos.x - playerPos.x, 0.0f, m_pos.z - playerPos.z, kSoundFar, kSoundNear, 1.0f);
}

void CGameActor::LaunchHitEffect(int32_t effectId, const CGameActor* attacker, bool second) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    // The burst is launched without an owner, so it takes absolute coordinates, whereas the owned
    // effects below pass zero offsets.
    if (effectId == kScatteredBurst) {
        if (manager == nullptr) return;
        // Offsets run from 0 to 9, and two bits of signs pick their directions. With dx 4, dy 7
        // and signs 1, a position of x 100, y 20 becomes x 96, y 27.
        const auto dx = static_cast<float>(Random() % 10);
        const auto dy = static_cast<float>(Random() % 10);
        const int32_t signs = Random() % 4;
        const float x = (signs & 1) != 0 ? m_pos.x - dx : m_pos.x + dx;
        const float y = (signs & 2) != 0 ? m_pos.y - dy : m_pos.y + dy;
        CEffect* effect = manager->LaunchEffect(CEffectMgr::kNoOwner, effectId, x, y, m_pos.z, 0, -1, 0);
        if (effect != nullptr) effect->SetStrRotation(Random() % 360);
        return;
    }
    if (manager != nullptr && manager->LaunchEffect(m_id, effectId, 0.0f, 0.0f, 0.0f, 0, -1, 0) != nullptr)
        return;
    // Reached when there is no manager or it launched nothing for this id; the actor then launches
    // the effect itself.
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    if (effect == nullptr) return;
    effect->SendMsg(this, kObjMsgParams, 1, 0, 0, 0);
    if (second && attacker != nullptr && (effectId == 216 || effectId == 217))
        effect->SendMsg(this, kObjMsgFollowTarget, reinterpret_cast<intptr_t>(&attacker->m_pos), 0, 0, 0);
}

void CGameActor::ShowHitNumber(int32_t message, const HIT_RECORD& record, int32_t damage, bool negative) {
    // The order of the branches sets priority: negative damage beats a critical hit, a critical
    // hit beats the monster look, and the remaining jobs get red.
    int32_t value = damage;
    uint32_t colour = kWhite;
    int32_t sizeKind = 14;
    if (negative) {
        colour = kNegativeColour;
        sizeKind = 0;
    } else if (message == kMsgCriticalHit) {
        SendMsg(this, kMsgOneShotKind12, 0, 0, 0, 0);
        colour = kYellow;
        sizeKind = 16;
    } else if (IsMonsterLike(GetDisplayJob())) {
        switch (message) {
            case kMsgTotalHit:
                SendMsg(this, kMsgOneShotKind22, 0, 0, 0, 0);
                value = record.total;
                sizeKind = kTotalSizeKind;
                break;
            case kMsgPlainTotalHit:
                value = record.total;
                sizeKind = kTotalSizeKind;
                break;
            case kMsgMultiHit:
                // Two numbers appear: this hit alone here, and the running total through the
                // common call at the end. For a third hit of 100 these are 100 and a yellow 300.
                SendMsg(this, kMsgNumber, damage, record.blue != 0 ? kBlue : kWhite, 21, 0);
                value = record.total;
                colour = kYellow;
                sizeKind = kTotalSizeKind;
                break;
            case kMsgDoubleHit:
                SendMsg(this, kMsgOneShotKind12, 0, 0, 0, 0);
                SendMsg(this, kMsgNumber, damage, kYellow, 16, 0);
                value = record.total;
                colour = kYellow;
                sizeKind = kTotalSizeKind;
                break;
            default:
                break;
        }
    } else {
        colour = kRed;
    }
    // Placed after the branches so that blue wins over their colours; a single-hit number sent
    // earlier has its own test.
    if (record.blue != 0) colour = kBlue;
    SendMsg(this, kMsgNumber, value, colour, sizeKind, 0);
}

void CGameActor::ReactToHit(int32_t message, const HIT_RECORD& record) {
    if (message == kMsgHitNoFlinch || message == kMsgSkillHitNoFlinch || m_state == kStateDead) return;
    const bool character = GetClientState().IsPcJob(GetDisplayJob());
    // An attacking actor with a PC job finishes its motion instead of flinching.
    if (character && m_state == kStateAttack) return;
    ChangeState(kStateFlinch, 1);
    // A factor above 1 becomes a hold count; otherwise it is a speed. With factor 0.5 and
    // m_motionSpeed 4 after the state change, a PC job gets 2 and other jobs get 0.5.
    if (record.motionFactor > 1.0f) {
        m_holdCycles = record.motionFactor;
    } else {
        SetMotionSpeed(character ? m_motionSpeed * record.motionFactor : record.motionFactor);
    }
}

void CGameActor::ShowMiss(int32_t message, const CGameActor* attacker) {
    // Handled first because a block needs no attacker, while the colour of a miss depends on the
    // attacker's job.
    if (message == kMsgBlocked) {
        SendMsg(this, kMsgOneShotKind13, 0, 0, 0, 0);
        return;
    }
    if (attacker == nullptr) return;
    if (!IsMonsterLike(attacker->GetDisplayJob())) {
        SendMsg(this, kMsgMiss, kRed, 0, 0, 0);
        return;
    }
    const CClientState& state = GetClientState();
    // While the player has either status, a monster's miss shows effect 336 in place of the miss
    // sprite.
    if (m_id == state.m_aid && (state.HasStatus(19) || state.HasStatus(104))) {
        SendMsg(this, kMsgEffect336, 0, 0, 0, 0);
    } else {
        SendMsg(this, kMsgMiss, kWhite, 0, 0, 0);
    }
}

// ---- Numbers and the miss sprite ----

void CGameActor::OnDamageNumber(int32_t value, uint32_t colour, int32_t sizeKind) {
    const CClientState& state = GetClientState();
    if ((state.IsMapProperty8() != 0 || state.IsMapProperty19() != 0) && !state.CheckAidRight(7)) return;
    if (value == kUnshownDamage) return;
    // Under these statuses the player sees an invented number from 10000 to 32000 over their own
    // actor, in the real colour and size.
    if (m_id == state.m_aid && (state.HasStatus(34) || state.HasStatus(347)))
        value = 10000 + Random() % 22001;
    ShowNumber(value, colour, sizeKind);
}

void CGameActor::OnMissSprite(uint32_t colour) {
    if (GetClientState().m_bMakeMissEffect == 0 || GetLiveScene() == nullptr) return;
    CGameObject* sprite = MakeLiveMsgEffect(m_pos, colour, m_id);
    if (sprite == nullptr) return;
    m_ownedObjects.push_back(sprite);
    sprite->SendMsg(this, kObjMsgAttach, 0, 0, 0, 0);
    ++m_msgEffectCount;
}

void CGameActor::ShowNumber(int32_t value, uint32_t colour, int32_t sizeKind) {
    const std::vector<int32_t> glyphs = MakeNumberGlyphs(value, GetClientState().m_abbreviateNumbers != 0);
    // Old total digits go before new ones are made, since the new ones are added to the same list.
    if (sizeKind == kTotalSizeKind) RemoveTotalNumbers();
    if (GetLiveScene() == nullptr) return;
    const auto count = static_cast<int32_t>(glyphs.size());
    for (int32_t i = 0; i < count; ++i) {
        CGameObject* digit = MakeLiveNumberEffect(colour);
        if (digit == nullptr) continue;
        // Digits are spread symmetrically by index: three glyphs get offsets 8, 0 and -8, two get
        // 4 and -4, and a single one gets 0. The first glyph, the lowest digit or the suffix, has
        // the largest offset.
        digit->SendMsg(nullptr, kObjMsgOwner, m_id, sizeKind, 0, 0);
        digit->SendMsg(nullptr, kObjMsgGlyph, reinterpret_cast<intptr_t>(&m_pos),
                       glyphs[static_cast<size_t>(i)], 4 * (count - 2 * i) - 4, 0);
        digit->SendMsg(this, kObjMsgAttach, 0, 0, 0, 0);
        if (auto* drawn = dynamic_cast<CRenderObject*>(digit)) {
            drawn->m_groundLit = 0;
            if (sizeKind == kTotalSizeKind) drawn->m_zoom = kTotalZoom;
        }
        AddToLiveWorld(digit);
        m_ownedObjects.push_back(digit);
        if (sizeKind == kTotalSizeKind) m_totalNumbers.push_back(digit);
    }
}

// A newer running total replaces the digits of the previous one.
void CGameActor::RemoveTotalNumbers() {
    // The swap leaves m_totalNumbers empty, so the digits ShowNumber makes next start a fresh
    // list.
    std::vector<CGameObject*> numbers;
    numbers.swap(m_totalNumbers);
    for (CGameObject* number : numbers) {
        const auto owned = std::find(m_ownedObjects.begin(), m_ownedObjects.end(), number);
        // A digit no longer owned has already left. Its pointer is compared but not followed until
        // it is found in the owned list.
        if (owned == m_ownedObjects.end()) continue;
        // The digit loses its slot, learns that its owner is gone and leaves the owned list before
        // the world removes it, so the actor keeps no pointer to a removed object.
        ClearAttachedEffect(number);
        number->SendMsg(this, kObjMsgOwnerGone, 0, 0, 0, 0);
        m_ownedObjects.erase(owned);
        CWorld* world = LiveWorld();
        if (world != nullptr) world->RemoveObject(number);
    }
}
