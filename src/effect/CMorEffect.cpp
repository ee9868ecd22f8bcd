#include "effect/CMorEffect.h"

#include <new>

#include "3dlib/CWorld.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/EffectLengthTable.h"
#include "effect/prim/CEffectPrim.h"
#include "mode/CGameMode.h"

namespace {

// The three floats a message value points to.
C3dVector MorEffectParamVector(intptr_t value) {
    const auto* floats = reinterpret_cast<const float*>(value);
    return C3dVector{floats[0], floats[1], floats[2]};
}

}  // namespace

CMorEffect::~CMorEffect() {
    ReleasePrims();
    CAbleToMakeEffect* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr) owner->SendMsg(this, kMsgLeaving, 0, 0, 0, 0);
}

void CMorEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_owner = owner;
    m_effectId = effectId;
    m_duration = GetEffectLength(effectId);
    m_offset = offset;
    m_param = offset;
    if (owner != nullptr) m_pos = owner->m_pos;
}

CEffectPrim* CMorEffect::LaunchPrim(int32_t primId, float x, float y, float z) {
    CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world == nullptr) return nullptr;
    auto* prim = new (std::nothrow) CEffectPrim();
    if (prim == nullptr) return nullptr;
    prim->Init(this, primId, x, y, z);
    m_primList.push_back(prim);
    world->AddObject(prim);
    return prim;
}

void CMorEffect::ReleasePrims() {
    // The list is emptied first: a primitive told here no longer answers.
    std::list<CEffectPrim*> prims;
    prims.swap(m_primList);
    for (CEffectPrim* prim : prims) prim->OnOwnerMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
}

bool CMorEffect::OnProcess() { return !m_ended; }

intptr_t CMorEffect::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t /*value3*/, intptr_t /*value4*/) {
    if (message == kMsgSetParams) {
        if (value1 != 0) m_param = MorEffectParamVector(value1);
        if (value2 != 0) m_param2 = MorEffectParamVector(value2);
    }
    if (message == kMsgSetValue) m_value = value1;
    if (message == kMsgSetShowValues) {
        m_showValue1 = value1;
        m_showValue2 = value2;
    }
    if (message == kMsgPrimGone) {
        if (value1 != 0) {
            ReleasePrims();
        } else {
            m_primList.remove_if([sender](const CEffectPrim* prim) { return prim == sender; });
        }
    }
    if (message == kMsgOwnerGone) {
        m_owner = nullptr;
        m_ended = true;
    }
    return 0;
}
