// Owner tints and after-images: effects that colour their owner and leave
// copies of it (after-images, illusions) in the world.

#include <cmath>
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "actor/CBlurPC.h"
#include "actor/CGameActor.h"
#include "actor/CHalluNPC.h"
#include "actor/CHalluPC.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The frame at which these effects start their frame count again, so that
// an effect of duration 9999 never ends by itself.
constexpr int32_t kOwnerTintWrapFrame = 9998;
// Markers in the red level: a pale red glow, or a pale yellow glow.
constexpr float kOwnerTintPaleRedMarker = -1.0f;
constexpr float kOwnerTintPaleYellowMarker = -2.0f;
// Owner action states during which no after-image is left.
constexpr int32_t kOwnerTintStillStates[] = {0, 6, 10, 11, 13};

struct OwnerTintColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Whether the owner carries a status colour: its saved colour keeps a non-zero alpha.
bool OwnerHasStatusColor(const CAbleToMakeEffect& owner) { return (owner.m_savedColor >> 24) != 0; }

// Per channel: (the status colour's channel + the effect's level) truncated and halved.
OwnerTintColor BlendedOwnerTint(const CAbleToMakeEffect& owner, const C3dVector& levels) {
    const auto channel = [](uint32_t color, int32_t shift, float level) {
        return static_cast<int32_t>(static_cast<float>((color >> shift) & 0xFF) + level) >> 1;
    };
    const uint32_t status = owner.m_overrideColor;
    return {channel(status, 16, levels.x), channel(status, 8, levels.y), channel(status, 0, levels.z)};
}

OwnerTintColor LevelOwnerTint(const C3dVector& levels) {
    return {static_cast<int32_t>(levels.x), static_cast<int32_t>(levels.y), static_cast<int32_t>(levels.z)};
}

void TintObject(CRenderObject& object, const OwnerTintColor& color) {
    object.SetARGB(-1, color.red, color.green, color.blue);
}

// Appends a made copy to the world's object list; a copy nobody can hold is dropped.
CRenderObject* AddOwnerCopy(CRenderObject* copy) {
    CWorld* world = LiveWorld();
    if (world == nullptr) {
        delete copy;
        return nullptr;
    }
    world->AddObject(copy);
    return copy;
}

// A copy of the player-character owner of `Copy`'s class in the world; null
// for an owner that is not a player character or without a world.
template <typename Copy>
CRenderObject* MakePcCopy(CAbleToMakeEffect& owner) {
    auto* source = dynamic_cast<CPc*>(&owner);
    if (source == nullptr) return nullptr;
    return AddOwnerCopy(new Copy(*source));
}

// A copy for the illusion of any actor: a player copy for a player job, else an NPC copy.
CRenderObject* MakeActorCopy(CAbleToMakeEffect& owner) {
    auto* actor = dynamic_cast<CGameActor*>(&owner);
    if (actor == nullptr) return nullptr;
    if (GetClientState().IsPcJob(actor->GetDisplayJob())) {
        if (CRenderObject* copy = MakePcCopy<CHalluPC>(owner)) return copy;
    }
    return AddOwnerCopy(new CHalluNPC(*actor));
}

// Message 0 to a copy: it takes alpha 180 with this red, green and blue.
void SendCopyColor(CMorEffect& effect, CRenderObject* copy, const OwnerTintColor& color) {
    if (copy == nullptr) return;
    copy->SendMsg(&effect, 0, color.red, color.green, color.blue, 0);
}

void TintCopy(CRenderObject* copy, const OwnerTintColor& color) {
    if (copy != nullptr) TintObject(*copy, color);
}

bool OwnerIsStill(const CAbleToMakeEffect& owner) {
    for (int32_t state : kOwnerTintStillStates) {
        if (owner.m_state == state) return true;
    }
    return false;
}

}  // namespace

void CMorEffect::TintAfterimages() {
    if (m_owner == nullptr) return;
    CAbleToMakeEffect& owner = *m_owner;
    if (OwnerHasStatusColor(owner)) {
        const OwnerTintColor blended = BlendedOwnerTint(owner, m_pos);
        TintObject(owner, blended);
        if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
        if (m_stateCnt % 5 == 0) TintCopy(MakePcCopy<CBlurPC>(owner), blended);
        return;
    }
    TintObject(owner, LevelOwnerTint(m_pos));
    if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
    if (m_pos.x == kOwnerTintPaleRedMarker) {
        const bool flash = EffectRandom() % 14 == 0;
        TintObject(owner, flash ? OwnerTintColor{250, 250, 250} : OwnerTintColor{250, 200, 200});
        return;
    }
    if (m_pos.x == kOwnerTintPaleYellowMarker) {
        TintObject(owner, {250, 250, 200});
        return;
    }
    const bool copyNow = m_duration == 30 || (m_stateCnt % 5 == 0 && !OwnerIsStill(owner));
    if (copyNow) SendCopyColor(*this, MakePcCopy<CBlurPC>(owner), LevelOwnerTint(m_pos));
}

void CMorEffect::HalluImage() {
    if (m_owner == nullptr) return;
    CAbleToMakeEffect& owner = *m_owner;
    if (OwnerHasStatusColor(owner)) {
        const OwnerTintColor blended = BlendedOwnerTint(owner, m_pos);
        TintObject(owner, blended);
        if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
        if (m_stateCnt == 0) TintCopy(MakePcCopy<CHalluPC>(owner), blended);
        return;
    }
    TintObject(owner, LevelOwnerTint(m_pos));
    if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
    if (m_stateCnt == 0) SendCopyColor(*this, MakePcCopy<CHalluPC>(owner), LevelOwnerTint(m_pos));
}

void CMorEffect::HalluImage2() {
    if (m_owner == nullptr) return;
    CAbleToMakeEffect& owner = *m_owner;
    if (OwnerHasStatusColor(owner)) {
        const OwnerTintColor blended = BlendedOwnerTint(owner, m_pos);
        TintObject(owner, blended);
        if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
        if (m_stateCnt % 5 == 0) TintCopy(MakePcCopy<CHalluPC2>(owner), blended);
        return;
    }
    if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
    if (m_duration == 30 || m_stateCnt % 5 == 0) MakePcCopy<CHalluPC2>(owner);
}

void CMorEffect::HalluImageNpc() {
    if (m_owner == nullptr) return;
    CAbleToMakeEffect& owner = *m_owner;
    if (OwnerHasStatusColor(owner)) {
        const OwnerTintColor blended = BlendedOwnerTint(owner, m_pos);
        TintObject(owner, blended);
        if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
        if (m_stateCnt % 20 == 0) TintCopy(MakeActorCopy(owner), blended);
        return;
    }
    TintObject(owner, LevelOwnerTint(m_pos));
    if (m_stateCnt == kOwnerTintWrapFrame) m_stateCnt = 0;
    if (m_duration == 41 || m_stateCnt % 20 == 0) {
        SendCopyColor(*this, MakeActorCopy(owner), LevelOwnerTint(m_pos));
    }
}

void CMorEffect::AfterimageChase() {
    if (m_owner == nullptr) return;
    CAbleToMakeEffect& owner = *m_owner;
    const C3dVector toOwner = owner.m_pos - m_param;
    const float length = std::sqrt(toOwner.x * toOwner.x + toOwner.y * toOwner.y + toOwner.z * toOwner.z);
    TintObject(owner, {200, 200, 0});
    if (m_stateCnt % 5 != 0) return;
    CRenderObject* copy = MakePcCopy<CHalluPC>(owner);
    if (copy != nullptr) {
        copy->m_pos = m_param;
        SendCopyColor(*this, copy, {200, 200, 0});
    }
    // A chase point on the owner stays there: there is no way to go.
    if (length <= 0.0f) return;
    const float step = length / 2.0f;
    const C3dVector unit{toOwner.x / length, toOwner.y / length, toOwner.z / length};
    m_param = m_param + C3dVector{unit.x * step, unit.y * step, unit.z * step};
}
