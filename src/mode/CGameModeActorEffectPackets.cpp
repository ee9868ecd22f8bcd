// Short packets that attach effects to one actor or take them off, change
// an actor's look, remove objects from the world or put the player into
// skill targeting. A few only hand their fields on: the status packets to
// ChangeStatus, the number packet to ShowActorEffectValue and the state
// packet to ApplyActorState.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CEmitterEffect.h"
#include "effect/CMorEffect.h"
#include "effect/CRichsCoinEffect.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"

namespace {

// Lengths count from the two-byte packet id at offset 0, so the first field sits at offset 2. A
// fixed length ends where the last field read ends: OnActorLock reads 32 bits at offset 10, hence
// 14. A handler that reads a further field must raise its length with it.
constexpr int32_t kActorLockLength = 14;
constexpr int32_t kActorEffectIdLength = 10;  // 0x0B0D, 0x01F3, 0x019B
constexpr int32_t kActorIdLength = 6;         // 0x01EA, 0x0A8A
constexpr int32_t kStatusStartLength = 24;
constexpr int32_t kStatusChange3Length = 25;
// Bytes before the first value: packet id at 0, claimed length at 2, actor id at 4, on flag at 8.
// The values therefore start at the odd offset 9.
constexpr int32_t kStatusValuesHeader = 9;
constexpr int32_t kStatusValuesMinimum = 12;
constexpr int32_t kActorTwoValuesLength = 10;  // 0x08D2, 0x0440, 0x08CF
constexpr int32_t kActorEffectNumberLength = 14;
constexpr int32_t kActorStateLength = 18;
constexpr int32_t kActorTextHeader = 8;
constexpr int32_t kActorCountLength = 8;  // 0x01E1, 0x01D0
constexpr int32_t kObjectsRemoveHeader = 4;
constexpr int32_t kIdOnlyPacketLength = 2;

// The binding of two actors: the first holds a pose, both are shaded.
constexpr int32_t kLockAction = 96;
constexpr int32_t kLockFrame = 4;
// Unlocking passes 1 in this argument's place with the same action and frame, so the long hold
// ends through a second SetActionInfo call.
constexpr int32_t kLockDuration = 99999999;
constexpr int32_t kLockShade = 64;
constexpr int32_t kUnlockShade = 255;
constexpr int32_t kKeepAlpha = -1;
constexpr int32_t kLockAuxKey = 3;

constexpr int32_t kActorTextMsg = 7;
constexpr int32_t kActorMsgTwoValues = 144;
constexpr int32_t kPlayerMsg149 = 149;
constexpr int32_t kModeMsgForgetId = 13;

// Includes the closing zero, so at most 255 bytes of text are passed on.
constexpr int32_t kActorTextBufferSize = 256;

constexpr int32_t kEffect347 = 347;
constexpr int32_t kCountEffect = 228;
// The message that hands a new count effect its count, as the first value of a vector.
constexpr int32_t kEffectMsgCountVector = 14;
constexpr int32_t kStatusValuesType = 895;

// The smoke fountain that effect 1021 starts with.
constexpr int32_t kSmokeEffect = 1021;
constexpr int32_t kHomunEffect = 568;

// The count effects of the display jobs.
constexpr int32_t kCountEffectA = 504;
constexpr int32_t kCountEffectB = 629;
constexpr int32_t kCountEffectC = 1135;
constexpr int32_t kCountEffectD = 1225;

// Effects of the kinds of 0x019B; -1 launches none.
constexpr std::array<int32_t, 10> kKindEffects = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582};
// Index of the -1 entry above. OnActorEffectKind handles this kind before it reads the table, so
// -1 doesn't reach LaunchEffect; moving that entry means changing this constant too.
constexpr uint32_t kKindFlagOnly = 4;

// The targeting pseudo skills of the id-only packets.
struct TargetingSkill {
    // Compared with the id of the received packet. A new targeting packet needs a row here and one
    // in the handler list; with only the latter, OnTargetingMode finds no match and does nothing.
    uint16_t packetId;
    int32_t skillId;
    int32_t level;
};
constexpr TargetingSkill kTargetingSkills[] = {
    {0x019E, 10000, 5},
    {0x01E4, 20000, 5},
    {0x01F8, 20001, 5},
    {0x08B4, 40000, 1},
};
constexpr int32_t kTargetingCursor = 2;

// Either of the two effect state bits is enough to count as hidden.
bool IsActorHidden(const CGameActor& actor) {
    return TestEffectStateBit1(actor.m_effectState) || TestEffectStateBit2(actor.m_effectState);
}

void RemoveActorEffect(CGameActor& actor, int32_t effectId) {
    actor.SendMsg(nullptr, CGameMode::kActorMsgRemoveEffect, effectId, 0, 0, 0);
}

// The count (as the first float of the vector) to a new effect.
void SendCount(CMorEffect* effect, int32_t count) {
    // The launch may give no effect, and LaunchCountEffect passes its result on unchecked, so null
    // has to be accepted here.
    if (effect == nullptr) return;
    // The message carries a pointer to this local vector, which is valid only until the function
    // returns. The receiver has to read the count during SendMsg and not keep the pointer.
    C3dVector vector{static_cast<float>(count), 0.0f, 0.0f};
    effect->SendMsg(nullptr, kEffectMsgCountVector, reinterpret_cast<intptr_t>(&vector), 0, 0, 0);
}

void LaunchCountEffect(CGameActor& actor, int32_t effectId, int32_t count) {
    SendCount(actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f), count);
}

// The count effect of the first form by display job.
int32_t FirstFormCountEffect(int32_t displayJob) {
    // Job 4038 gives 504, jobs 24, 4215, 4228 and 4229 give 629, and other jobs give 228.
    // OnActorCount doesn't use this mapping: SecondFormGroup sends 4215 and 4229 to 1135 instead,
    // so a change for one form doesn't carry over to the other.
    if (displayJob == 4038) return kCountEffectA;
    if (displayJob == 24 || displayJob == 4215 || displayJob == 4228 || displayJob == 4229)
        return kCountEffectB;
    return kCountEffect;
}

// The groups of the second form.
enum class CountGroup { A, B, C, D, E };

// The group decides more than the effect id. A, B and E show an effect launched on the actor
// itself, while C and D go through the effect manager, with their own ways of removing it and
// setting the count.
CountGroup SecondFormGroup(int32_t displayJob) {
    if (displayJob == 4038) return CountGroup::A;
    if (displayJob == 24 || displayJob == 4228) return CountGroup::B;
    if (displayJob == 4215 || displayJob == 4229) return CountGroup::C;
    if (displayJob == 4240 || displayJob == 4242) return CountGroup::D;
    return CountGroup::E;
}

int32_t GroupEffect(CountGroup group) {
    switch (group) {
        case CountGroup::A:
            return kCountEffectA;
        case CountGroup::B:
            return kCountEffectB;
        case CountGroup::C:
            return kCountEffectC;
        case CountGroup::D:
            return kCountEffectD;
        // Group E, the jobs without a special display, ends here and gets 228.
        default:
            return kCountEffect;
    }
}

// Works on the manager's effects, found by owner id and effect id. Effects held by the actor
// itself are taken off with RemoveActorEffect instead. Without a manager nothing happens.
void RemoveManagedEffect(int32_t ownerId, int32_t effectId) {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->RemoveOwnerEffect(ownerId, effectId);
}

// Takes the old count display off; `hidden` also removes group D's.
void RemoveCountDisplay(CGameActor& actor, int32_t actorId, CountGroup group, bool hidden) {
    switch (group) {
        case CountGroup::C:
            RemoveManagedEffect(actorId, kCountEffectC);
            break;
        case CountGroup::D:
            // A visible actor keeps this effect, because OnActorCount looks it up again and gives
            // it the new count rather than launching another. Removing it here in both cases would
            // defeat that reuse.
            if (hidden) RemoveManagedEffect(actorId, kCountEffectD);
            break;
        default:
            // Groups A, B and E were launched on the actor, so they are removed by a message to
            // the actor and not through the manager.
            RemoveActorEffect(actor, GroupEffect(group));
            break;
    }
}

// Null means either that there is no manager or that its launch gave nothing. OnActorEffect takes
// null as the sign to launch on the actor instead, so callers must test the result.
CEffect* LaunchManagedEffect(int32_t ownerId, int32_t effectId, const C3dVector& position) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return nullptr;
    return effects->LaunchEffect(ownerId, effectId, position.x, position.y, position.z, 0, -1, false);
}

// The smoke fountain under effect 1021, tuned in the emitter's field order.
void LaunchSmokeFountain(const C3dVector& position) {
    // The cast gives null both for a failed launch and for an effect of another type, so the one
    // check below covers both. The fountain is launched with kNoOwner and is not tied to the
    // actor's id.
    auto* emitter = dynamic_cast<CEmitterEffect*>(
        LaunchManagedEffect(CEffectMgr::kNoOwner, CEmitterEffect::kEffectId, position));
    if (emitter == nullptr) return;
    emitter->m_velocityMin = {-2.0f, 2.0f, -2.0f};
    emitter->m_velocityMax = {0.0f, -1.0f, 0.0f};
    emitter->m_acceleration = {0.0f, -7.5f, 0.0f};
    emitter->m_spawnSpread = {-1.0f, 2.0f, -1.0f};
    emitter->m_sizeRange = {30.0f, 30.0f};
    emitter->m_lifeRange = {5.0f, 10.0f};
    emitter->m_spawnRate = {20.0f, 100.0f};
    emitter->m_color = {255, 255, 100, 100};
    emitter->m_srcBlend = 5;
    emitter->m_destBlend = 2;
    emitter->SetParticleSpeed(3.0f);
    emitter->SetParticleCount(30);
    emitter->StoreTextureName("smoke2.bmp");
    emitter->m_finishFrame = 1250;
}

// The lighter effects of the reduced-effect mode.
int32_t ReducedEffectId(int32_t effectId) {
    // Swaps ids only while m_minEffect is exactly 1: 90 becomes 1162, 92 becomes 1163 and 95
    // becomes 1161. Other ids pass through unchanged.
    if (GetClientState().m_minEffect != 1) return effectId;
    switch (effectId) {
        case 90:
            return 1162;
        case 92:
            return 1163;
        case 95:
            return 1161;
        default:
            return effectId;
    }
}

}  // namespace

// ---- Forwarding packets ----

void CGameMode::OnStatusStart(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusStartLength);
    if (!view) return;
    // The packet has no on flag, so 1 is passed and this handler can only start a status. The
    // status type is the signed 16-bit field at 6, and the four values follow from offset 8.
    ChangeStatus(view->S32(2), 1, view->S16(6), view->U32(8), view->S32(12), view->S32(16), view->S32(20), 0);
}

void CGameMode::OnStatusChange3(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusChange3Length);
    // Here the type at 2 comes before the actor id at 4, unlike in OnStatusStart. The one-byte on
    // flag at 8 pushes the 32-bit values to the odd offsets 9, 13, 17 and 21.
    if (!view) return;
    ChangeStatus(view->S32(4), view->U8(8), view->S16(2), view->U32(9), view->S32(13), view->S32(17),
                 view->S32(21), 0);
}

void CGameMode::OnStatusValues(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusValuesMinimum);
    if (!view) return;
    // Takes the smaller of the length the packet claims and the length received, so the loop stays
    // within both. A claim of 100 with 13 bytes received gives 13, and so two values, at offsets 9
    // and 11.
    const int32_t whole = std::min<int32_t>(view->U16(2), length);
    const int32_t actorId = view->S32(4);
    const uint8_t on = view->U8(8);
    // Each 16-bit value becomes its own ChangeStatus call with type 895 and the same on flag. A
    // last odd byte is skipped: with 12 bytes the value at 9 is read, but 11 + 2 exceeds 12. A
    // claimed length below 11 gives no calls.
    for (int32_t offset = kStatusValuesHeader; offset + 2 <= whole; offset += 2)
        ChangeStatus(actorId, on, kStatusValuesType, 0, view->U16(offset), 0, 0, 0);
}

void CGameMode::OnActorEffectNumber(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorEffectNumberLength);
    if (!view) return;
    const int32_t value = view->S32(10);
    // The last argument repeats the sign of the value: -5 is passed with -1, while 0 and 5 are
    // passed with 0. That equals the upper half of the number sign-extended to 64 bits.
    ShowActorEffectValue(view->S32(2), view->S32(6), value, value < 0 ? -1 : 0);
}

void CGameMode::OnActorState(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorStateLength);
    if (!view) return;
    ApplyActorState(view->S32(2), view->U32(6), view->S32(10), view->U32(14));
}

// ---- Effect packets ----

void CGameMode::OnActorLock(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorLockLength);
    if (!view) return;
    CGameActor* first = FindActorOrPlayer(view->S32(2));
    CGameActor* second = FindActorOrPlayer(view->S32(6));
    // Locking needs both actors and changes neither if one is missing. Unlocking below treats each
    // actor by itself, so one that can no longer be found doesn't leave the other shaded and held.
    if (view->U32(10) != 0) {
        if (first == nullptr || second == nullptr) return;
        first->SetActionInfo(kLockAction, kLockFrame, kLockFrame, kLockAction, kLockFrame, 1, kLockDuration,
                             0);
        first->m_colorLocked = 1;
        first->SetARGB(kKeepAlpha, kLockShade, kLockShade, kLockShade);
        first->SetAuxValue(kLockAuxKey, 1, 0);
        second->SetAuxValue(kLockAuxKey, 1, 0);
        // The second actor gets no new pose; it is held through this flag in whatever action it
        // has. Only the first goes through SetActionInfo.
        second->m_holdFrame = 1;
        second->m_colorLocked = 1;
        second->SetARGB(kKeepAlpha, kLockShade, kLockShade, kLockShade);
        return;
    }
    // Undoes what locking set on the first actor: the long duration, the colour lock, the shade
    // and the aux value under key 3. Anything added to the lock branch needs its counterpart here.
    if (first != nullptr) {
        first->SetActionInfo(kLockAction, kLockFrame, kLockFrame, kLockAction, kLockFrame, 1, 1, 0);
        first->m_colorLocked = 0;
        first->SetARGB(kKeepAlpha, kUnlockShade, kUnlockShade, kUnlockShade);
        first->SetAuxValue(kLockAuxKey, 0, 0);
    }
    // The second actor's hold is released by its flag alone, since locking gave it no action to
    // replace.
    if (second != nullptr) {
        second->m_holdFrame = 0;
        second->m_colorLocked = 0;
        second->SetARGB(kKeepAlpha, kUnlockShade, kUnlockShade, kUnlockShade);
        second->SetAuxValue(kLockAuxKey, 0, 0);
    }
}

void CGameMode::OnRemoveActorEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorEffectIdLength);
    if (!view) return;
    const int32_t actorId = view->S32(2);
    const int32_t effectId = view->S32(6);
    // An effect can sit on the actor or in the manager, depending on how OnActorEffect managed to
    // launch it, so both places are cleared. The count is taken once, before the loop, which
    // bounds the number of messages even if HasEffect stays true.
    if (CGameActor* actor = FindActorOrPlayer(actorId)) {
        // Each message takes one effect off; never more than the actor holds.
        for (size_t left = actor->CountEffects(effectId); left > 0 && actor->HasEffect(effectId); --left)
            RemoveActorEffect(*actor, effectId);
    }
    // Runs even when the actor wasn't found, so managed effects are still removed by their owner
    // id. The loop below searches anew after each removal and ends only once FindEffect gives
    // null, so it relies on RemoveEffect taking the effect out of that search at once.
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    while (const CEffect* effect = effects->FindEffect(actorId, effectId)) effects->RemoveEffect(effect);
}

void CGameMode::OnActorEffect347(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorIdLength);
    if (!view) return;
    // With effects switched off the packet is dropped; nothing is stored to show the effect later.
    if (GetClientState().m_isEffectOn == 0) return;
    const int32_t actorId = view->S32(2);
    CGameActor* actor = FindActorOrPlayer(actorId);
    // Id 0 gets no effect, even if the lookup gives an actor for it.
    if (actor != nullptr && actorId != 0) actor->LaunchEffect(kEffect347, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CGameMode::OnActorMessage144(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorTwoValuesLength);
    if (!view) return;
    if (CGameActor* actor = FindActorOrPlayer(view->S32(2)))
        actor->SendMsg(nullptr, kActorMsgTwoValues, view->S16(6), view->S16(8), 0, 0);
}

void CGameMode::OnActorCountEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorTwoValuesLength);
    if (!view) return;
    if (GetClientState().m_isEffectOn == 0) return;
    CGameActor* actor = FindActorOrPlayer(view->S32(2));
    if (actor == nullptr) return;
    const int32_t count = view->S16(6);
    const uint16_t mode = view->U16(8);
    if (IsActorHidden(*actor)) RemoveActorEffect(*actor, kCountEffect);
    // Mode 0 replaces the effect, so the new count shows at once. Mode 1 launches only if the
    // actor has none: if 3 is on display, a packet with mode 1 and count 5 leaves 3 there. Other
    // modes launch nothing.
    if (mode == 0) {
        RemoveActorEffect(*actor, kCountEffect);
        LaunchCountEffect(*actor, kCountEffect, count);
    } else if (mode == 1 && !actor->HasEffect(kCountEffect)) {
        LaunchCountEffect(*actor, kCountEffect, count);
    }
}

void CGameMode::OnActorEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorEffectIdLength);
    if (!view) return;
    const int32_t actorId = view->S32(2);
    const int32_t effectId = view->S32(6);
    CGameActor* actor = FindActorOrPlayer(actorId);
    if (actor == nullptr) return;
    // The fountain comes in addition to effect 1021 itself, which is still launched below.
    if (effectId == kSmokeEffect) LaunchSmokeFountain(actor->m_pos);
    // The manager is tried first, with the id that may have been swapped for a lighter one. Only
    // when it gives nothing is the effect launched on the actor, under the id from the packet.
    if (LaunchManagedEffect(actorId, ReducedEffectId(effectId), actor->m_pos) == nullptr)
        actor->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // Tests the id from the packet, whichever of the two launches above succeeded. The actor's
    // count of this effect goes up and its state effects are removed.
    if (effectId == kHomunEffect && GetClientState().IsHomunJob(actor->GetDisplayJob())) {
        ++actor->m_effect568Count;
        actor->RemoveStateEffects();
    }
}

void CGameMode::OnActorEffectKind(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorEffectIdLength);
    if (!view || m_world == nullptr) return;
    CGameActor* actor = m_world->GetActor(view->U32(2));
    if (actor == nullptr) return;
    const uint32_t kind = view->U32(6);
    // The kind is read as unsigned, so a negative number turns into a huge one and is rejected
    // here as well. Kinds 0 to 9 remain, which makes the index below valid.
    if (kind >= kKindEffects.size()) return;
    // Sets a flag in the client state and launches nothing. This must stay ahead of the table
    // lookup, whose entry for this kind is -1.
    if (kind == kKindFlagOnly) {
        GetClientState().m_actorEffectFlag = 1;
        return;
    }
    actor->LaunchEffect(kKindEffects[kind], 0.0f, 0.0f, 0.0f, 0.0f);
}

void CGameMode::OnActorText(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorTextHeader);
    // A packet of just the header has no text, so no message is sent, not even an empty one.
    if (!view || length == kActorTextHeader) return;
    CGameActor* actor = FindActorOrPlayer(view->S32(4));
    if (actor == nullptr) return;
    // Filled with zeros, and the copy below leaves at least the last byte untouched, so the text
    // is terminated even if the packet's bytes aren't.
    std::array<char, kActorTextBufferSize> text{};
    // A 20-byte packet gives 12 bytes of text; one of 400 bytes is cut to 255.
    const int32_t size = std::min(length - kActorTextHeader, kActorTextBufferSize - 1);
    std::copy_n(view->Bytes(kActorTextHeader, size), size, text.begin());
    // The pointer leads to the local buffer, so the receiver must use or copy the text before
    // SendMsg returns.
    actor->SendMsg(nullptr, kActorTextMsg, reinterpret_cast<intptr_t>(text.data()), 0, 0, 0);
}

void CGameMode::OnActorCount2(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorCountLength);
    if (!view) return;
    if (GetClientState().m_isEffectOn == 0) return;
    const int32_t actorId = view->S32(2);
    CGameActor* actor = FindActorOrPlayer(actorId);
    if (actor == nullptr) return;
    const int32_t effectId = FirstFormCountEffect(actor->GetDisplayJob());
    // A hidden actor loses the display and gets no new one until a later packet arrives while it
    // is visible.
    if (IsActorHidden(*actor)) {
        RemoveActorEffect(*actor, effectId);
        return;
    }
    // An effect already on the actor stays as it is, and the new count isn't sent to it.
    // OnActorCount, by contrast, takes the old display off or updates it.
    if (!actor->HasEffect(effectId) && actorId != 0) LaunchCountEffect(*actor, effectId, view->S16(6));
}

void CGameMode::OnActorCount(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorCountLength);
    if (!view) return;
    const int32_t actorId = view->S32(2);
    CGameActor* actor = FindActorOrPlayer(actorId);
    if (actor == nullptr) return;
    const CountGroup group = SecondFormGroup(actor->GetDisplayJob());
    // Comes before the checks for id 0 and hiding, so the old display goes even when no new one
    // follows. Group D is left alone at this point, because its effect may be reused below.
    RemoveCountDisplay(*actor, actorId, group, false);
    if (actorId == 0) return;
    if (IsActorHidden(*actor)) {
        // The second call matters for group D, whose effect the first call kept. With `hidden` set
        // it is removed now.
        RemoveCountDisplay(*actor, actorId, group, true);
        return;
    }
    const int32_t count = view->S16(6);
    CEffectMgr* effects = CEffectMgr::GetInstance();
    CEffect* counter = nullptr;
    switch (group) {
        case CountGroup::C:
            counter = LaunchManagedEffect(actorId, kCountEffectC, actor->m_pos);
            // The count is set only if the manager really returned the coin effect; the cast gives
            // null for a failed launch or another type.
            if (auto* coins = dynamic_cast<CRichsCoinEffect*>(counter)) coins->SetCoinCount(count);
            break;
        case CountGroup::D:
            // Looks for the effect left from an earlier packet and launches a new one only if
            // there is none. Going from count 3 to 4 therefore changes m_param on the same effect
            // and runs Init on it again.
            counter = effects != nullptr ? effects->FindEffect(actorId, kCountEffectD) : nullptr;
            if (counter == nullptr) counter = LaunchManagedEffect(actorId, kCountEffectD, C3dVector{});
            if (counter != nullptr) counter->m_param = count;
            break;
        default:
            // LaunchCountEffect hands over the count by message, so these groups return here and
            // skip the Init call below.
            LaunchCountEffect(*actor, GroupEffect(group), count);
            return;
    }
    // Has to follow the switch: the count is stored in the effect first, so Init runs with the new
    // number already in place. Still null if the launch failed.
    if (counter != nullptr) counter->Init();
}

void CGameMode::OnActorCountedEffect(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorTwoValuesLength);
    if (!view) return;
    if (CGameActor* actor = FindActorOrPlayer(view->S32(2)))
        actor->SetCountedEffect(view->S16(6), view->S16(8));
}

// ---- Removal and other packets ----

void CGameMode::OnActorRemove(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kActorIdLength);
    if (!view || m_world == nullptr) return;
    const uint32_t id = view->U32(2);
    // The mode is told to forget the id only if the world really removed an actor. The cast
    // through int32_t keeps the sign, so id 0xFFFFFFFF arrives as -1 also where intptr_t has 64
    // bits.
    if (m_world->RemoveActor(id)) SendMsg(kModeMsgForgetId, static_cast<intptr_t>(static_cast<int32_t>(id)));
}

void CGameMode::OnObjectsRemove(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kObjectsRemoveHeader);
    if (!view || m_world == nullptr) return;
    // Bounds the list by both the claimed and the received length. An incomplete id at the end is
    // ignored: 13 bytes hold the ids at 4 and 8, and the odd last byte is left.
    const int32_t whole = std::min<int32_t>(view->U16(2), length);
    for (int32_t offset = kObjectsRemoveHeader; offset + 4 <= whole; offset += 4) {
        const uint32_t id = view->U32(offset);
        // The packet doesn't say what kind of object an id names, so actor, item and skill are
        // tried in turn and the first removal that succeeds ends the search. The follow-up
        // differs: an actor's id is forgotten by the mode, an item's is dropped from the ground
        // items, and a skill needs neither.
        if (m_world->RemoveActor(id)) {
            SendMsg(kModeMsgForgetId, static_cast<intptr_t>(static_cast<int32_t>(id)));
        } else if (m_world->RemoveItem(id)) {
            RemoveGroundItemId(static_cast<int32_t>(id));
        } else {
            m_world->RemoveSkill(id);
        }
    }
}

void CGameMode::OnPlayerMessage149(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyPacketLength);
    if (!view || m_world == nullptr) return;
    if (CGameActor* player = m_world->GetPlayer()) player->SendMsg(nullptr, kPlayerMsg149, 0, 0, 0, 0);
}

void CGameMode::OnTargetingMode(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kIdOnlyPacketLength);
    if (!view) return;
    // Four packet ids share this handler, and the packet has no fields, so its own id picks the
    // row. For example, 0x01F8 selects skill 20001 at level 5. Without a match the targeting state
    // stays unchanged.
    for (const TargetingSkill& skill : kTargetingSkills) {
        if (skill.packetId != view->Id()) continue;
        // These four members describe one targeting state and are set together, so nothing from an
        // earlier targeting, such as the cell flag, carries over.
        m_skillCursorMode = kTargetingCursor;
        m_targetingSkillId = skill.skillId;
        m_targetingSkillLevel = skill.level;
        m_targetingSkillOnCell = false;
        return;
    }
}

// ---- The handler list ----

namespace {

// Pairs each packet id with the handler that knows its layout. Equal layouts don't make handlers
// interchangeable: 0x01E1 and 0x01D0 have the same fields, but the first keeps an existing count
// display and the second renews it. OnTargetingMode appears once for each row of kTargetingSkills.
constexpr PacketHandlerEntry kActorEffectPacketHandlers[] = {
    {0x01D1, &CGameMode::OnActorLock},        {0x0B0D, &CGameMode::OnRemoveActorEffect},
    {0x01EA, &CGameMode::OnActorEffect347},   {0x08FF, &CGameMode::OnStatusStart},
    {0x043F, &CGameMode::OnStatusChange3},    {0x0A3B, &CGameMode::OnStatusValues},
    {0x08D2, &CGameMode::OnActorMessage144},  {0x0440, &CGameMode::OnActorCountEffect},
    {0x01F3, &CGameMode::OnActorEffect},      {0x0284, &CGameMode::OnActorEffectNumber},
    {0x019B, &CGameMode::OnActorEffectKind},  {0x028A, &CGameMode::OnActorState},
    {0x08B3, &CGameMode::OnActorText},        {0x01E1, &CGameMode::OnActorCount2},
    {0x01D0, &CGameMode::OnActorCount},       {0x08CF, &CGameMode::OnActorCountedEffect},
    {0x0A8A, &CGameMode::OnActorRemove},      {0x0B30, &CGameMode::OnObjectsRemove},
    {0x0AB8, &CGameMode::OnPlayerMessage149}, {0x019E, &CGameMode::OnTargetingMode},
    {0x01E4, &CGameMode::OnTargetingMode},    {0x01F8, &CGameMode::OnTargetingMode},
    {0x08B4, &CGameMode::OnTargetingMode},
};

}  // namespace

// The array has static storage, so its entries stay valid after this call returns.
PacketHandlerList ActorEffectPacketHandlers() { return kActorEffectPacketHandlers; }
