#include "effect/CMorEffect.h"

#include "actor/CAbleToMakeEffect.h"
#include "effect/EffectLengthTable.h"

CMorEffect::~CMorEffect() {
    CAbleToMakeEffect* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr) owner->SendMsg(this, kMsgLeaving, 0, 0, 0, 0);
}

void CMorEffect::Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset) {
    m_owner = owner;
    m_effectId = effectId;
    m_length = GetEffectLength(effectId);
    m_offset = offset;
}

bool CMorEffect::OnProcess() { return !m_ended; }

intptr_t CMorEffect::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t /*value3*/, intptr_t /*value4*/) {
    if (message == kMsgSetValue) m_value = value1;
    if (message == kMsgSetShowValues) {
        m_showValue1 = value1;
        m_showValue2 = value2;
    }
    if (message == kMsgOwnerGone) {
        m_owner = nullptr;
        m_ended = true;
    }
    return 0;
}
