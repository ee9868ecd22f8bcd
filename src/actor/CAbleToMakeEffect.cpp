/*
 * Lets a game object launch effects, track them and end them. LaunchEffect creates an effect,
 * hands it to the live world and lists it here; the list and the two slots hold plain pointers
 * that this code never deletes. Messages keep both sides in step: the owner tells an effect that
 * it is gone, and a leaving effect makes the owner drop its pointers. End and query requests go to
 * the effect manager instead of the list when the manager has the id registered.
 */
#include "actor/CAbleToMakeEffect.h"

#include <algorithm>

#include "3dlib/C3dMath.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/CRollingCutterMorEffect.h"
#include "script/CLuaBridge.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The force-render answer of the data scripts; false when the call fails.
bool IsForceRenderEffect(int32_t effectId) {
    // Preset because the call is skipped when there is no script state.
    bool forceRender = false;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua != nullptr) lua->CallFunc("IsForceRenderEffect", "d>b", effectId, &forceRender);
    return forceRender;
}

// The server id of a message's sender, 0 for senders that are not drawn objects.
int32_t SenderId(const CGameObject* sender) {
    // A null sender also gives 0, since dynamic_cast of null yields null.
    const auto* object = dynamic_cast<const CRenderObject*>(sender);
    return object != nullptr ? object->m_id : 0;
}

// True when the effect manager answers for effects of this id from this sender.
bool ManagerHandles(const CGameObject* sender, int32_t effectId) {
    // With no manager or a null sender the answer is false, and the callers fall back to the
    // owner's own list.
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    return manager != nullptr && sender != nullptr && manager->IsRegistered(effectId);
}

void SendOwnerGone(CMorEffect* effect, CGameObject* owner) {
    effect->SendMsg(owner, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
}

}  // namespace

// The derived parts of the owner are already destroyed at this point, so an effect told of it here
// must not rely on them.
CAbleToMakeEffect::~CAbleToMakeEffect() { ReleaseEffects(); }

void CAbleToMakeEffect::ReleaseEffects() {
    // The list is emptied first, so that an effect that leaves at once finds
    // nothing to unlist.
    std::list<CMorEffect*> effects;
    effects.swap(m_effectList);
    m_slotEffectA = nullptr;
    m_slotEffectB = nullptr;
    for (CMorEffect* effect : effects) {
        if (effect != nullptr) SendOwnerGone(effect, this);
    }
}

// ---- Launching ----

void CAbleToMakeEffect::RememberLaunch(int32_t effectId) {
    // The ranges overlap with the target one place to the right, so the copy has to run from the
    // back. Launching 7 onto 5, 3, 2 gives 7, 5, 3, and the oldest id drops out.
    std::copy_backward(s_recentEffectIds.begin(), s_recentEffectIds.end() - 1, s_recentEffectIds.end());
    s_recentEffectIds[0] = effectId;
}

CMorEffect* CAbleToMakeEffect::LaunchEffect(int32_t effectId, float dx, float dy, float dz, float angle) {
    if (effectId == kRememberedEffect) {
        // This id skips the range check, and the flag stays set even when the launch fails further
        // down.
        m_effect127Launched = 1;
    } else if (effectId < 0 || effectId > kMaxEffectId) {
        return nullptr;
    }
    // Recorded before the remaining checks, so the history also holds ids that then return null
    // for want of a character or a live world.
    RememberLaunch(effectId);
    if (effectId == kCharacterOnlyEffect && m_isCharacter == 0) return nullptr;
    CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;

    CMorEffect* effect = effectId == kRollingCutterEffect ? new CRollingCutterMorEffect() : new CMorEffect();
    effect->SetForceRender(IsForceRenderEffect(effectId));
    // The fraction of the angle is dropped, then dx and dz are turned about the vertical axis
    // while dy stays as it is. An offset of (0, 5, 10) at 90.7 uses 90 degrees and becomes (-10,
    // 5, 0).
    const int32_t degrees = static_cast<int32_t>(angle);
    const float sine = SinDeg(degrees);
    const float cosine = CosDeg(degrees);
    const C3dVector offset{dx * cosine - dz * sine, dy, dz * cosine + dx * sine};
    effect->Init(this, effectId, offset);
    world->AddObject(effect);
    m_effectList.push_back(effect);
    return effect;
}

// Asks this object's list only, never the manager, and passes over null entries without removing
// them.
bool CAbleToMakeEffect::HasEffect(int32_t effectId) const {
    return std::any_of(m_effectList.begin(), m_effectList.end(), [effectId](const CMorEffect* effect) {
        return effect != nullptr && effect->GetEffectId() == effectId;
    });
}

size_t CAbleToMakeEffect::CountEffects(int32_t effectId) const {
    return static_cast<size_t>(
        std::count_if(m_effectList.begin(), m_effectList.end(), [effectId](const CMorEffect* effect) {
            return effect != nullptr && effect->GetEffectId() == effectId;
        }));
}

bool CAbleToMakeEffect::OwnsEffectObject(const CGameObject* effect) const {
    return std::find(m_effectList.begin(), m_effectList.end(), effect) != m_effectList.end();
}

// ---- Messages ----

intptr_t CAbleToMakeEffect::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                                    intptr_t /*value3*/, intptr_t /*value4*/) {
    switch (message) {
        case kMsgEffectLeaving:
            OnEffectLeaving(sender);
            break;
        case kMsgOwnerGone:
            ReleaseEffects();
            break;
        case kMsgStopSlotA:
            StopSlotEffect(m_slotEffectA);
            break;
        case kMsgStartSlotA:
            StartSlotEffect(m_slotEffectA, static_cast<int32_t>(value1), value2, true);
            break;
        case kMsgStartSlotB:
            StartSlotEffect(m_slotEffectB, static_cast<int32_t>(value1), value2, false);
            break;
        case kMsgStopSlotB:
            StopSlotEffect(m_slotEffectB);
            break;
        case kMsgEndEffect: {
            const auto effectId = static_cast<int32_t>(value1);
            // The manager is asked under the sender's id, while the fallback works on the list of
            // the object that receives the message.
            if (ManagerHandles(sender, effectId)) {
                CEffectMgr::GetInstance()->RemoveOwnerEffect(SenderId(sender), effectId);
            } else {
                EndFirstEffect(effectId);
            }
            break;
        }
        case kMsgQueryEffect: {
            // value1 is the address of an id that serves as both input and output: 50 becomes -1
            // when effect 50 is found and stays 50 when it is not.
            auto* effectId = reinterpret_cast<int32_t*>(value1);
            if (effectId == nullptr) break;
            const bool found = ManagerHandles(sender, *effectId)
                                   ? CEffectMgr::GetInstance()->HasEffect(SenderId(sender), *effectId)
                                   : FindListedEffect(*effectId);
            if (found) *effectId = -1;
            break;
        }
        case kMsgEffectParam:
            SendToEffects(static_cast<int32_t>(value1), value2);
            break;
        default:
            break;
    }
    return 0;
}

// Compares addresses only, so a message from an effect that is already unlisted changes nothing.
// The slots are cleared too, or they would keep pointing at an effect that has left.
void CAbleToMakeEffect::OnEffectLeaving(const CGameObject* effect) {
    if (effect == nullptr) return;
    const auto entry = std::find(m_effectList.begin(), m_effectList.end(), effect);
    if (entry != m_effectList.end()) m_effectList.erase(entry);
    if (m_slotEffectA == effect) m_slotEffectA = nullptr;
    if (m_slotEffectB == effect) m_slotEffectB = nullptr;
}

// The effect is unlisted before it is told, so a leaving message sent in reply finds no entry to
// erase. A slot whose effect is no longer listed is just cleared, with no message sent.
void CAbleToMakeEffect::StopSlotEffect(CMorEffect*& slot) {
    if (slot == nullptr) return;
    const auto entry = std::find(m_effectList.begin(), m_effectList.end(), slot);
    if (entry != m_effectList.end()) {
        CMorEffect* effect = *entry;
        m_effectList.erase(entry);
        SendOwnerGone(effect, this);
    }
    slot = nullptr;
}

// An empty slot gets a new effect. An occupied one is relaunched only with `replace` and a
// positive id; otherwise the running effect stays and just receives the new value, as in slot B.
// When the launch fails the slot is null and no value is sent.
void CAbleToMakeEffect::StartSlotEffect(CMorEffect*& slot, int32_t effectId, intptr_t value, bool replace) {
    if (slot == nullptr) {
        slot = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        if (slot == nullptr) return;
    } else if (replace && effectId > 0) {
        // Every listed effect of the id ends, then a fresh one takes the slot.
        SendMsg(this, kMsgEndEffect, effectId, 0, 0, 0);
        slot = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (slot != nullptr) slot->SendMsg(this, kMsgEffectValue, value, 0, 0, 0);
}

// Ends at most one effect per call, the earliest launched of that id because launches append to
// the list. The slots are cleared before the message goes out, so neither still names the effect
// while it reacts. Null entries met on the way are removed.
void CAbleToMakeEffect::EndFirstEffect(int32_t effectId) {
    for (auto entry = m_effectList.begin(); entry != m_effectList.end();) {
        if (*entry == nullptr) {
            entry = m_effectList.erase(entry);
            continue;
        }
        if ((*entry)->GetEffectId() == effectId) {
            CMorEffect* effect = *entry;
            m_effectList.erase(entry);
            if (m_slotEffectA == effect) m_slotEffectA = nullptr;
            if (m_slotEffectB == effect) m_slotEffectB = nullptr;
            SendOwnerGone(effect, this);
            return;
        }
        ++entry;
    }
}

// Unlike HasEffect this removes the null entries it passes, up to the first match.
bool CAbleToMakeEffect::FindListedEffect(int32_t effectId) {
    for (auto entry = m_effectList.begin(); entry != m_effectList.end();) {
        if (*entry == nullptr) {
            entry = m_effectList.erase(entry);
            continue;
        }
        if ((*entry)->GetEffectId() == effectId) return true;
        ++entry;
    }
    return false;
}

// Reaches all listed effects of the id, not just the first. The iterator is used again after the
// message, so an effect must not leave this list while handling it.
void CAbleToMakeEffect::SendToEffects(int32_t effectId, intptr_t value) {
    for (auto entry = m_effectList.begin(); entry != m_effectList.end();) {
        if (*entry == nullptr) {
            entry = m_effectList.erase(entry);
            continue;
        }
        if ((*entry)->GetEffectId() == effectId) {
            (*entry)->SendMsg(this, kMsgEffectParam, effectId, value, 0, 0);
        }
        ++entry;
    }
}
