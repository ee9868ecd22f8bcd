#include "effect/CEffectMaker.h"

bool CEffectMaker::OnProcess() { return true; }

intptr_t CEffectMaker::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                               intptr_t /*value3*/, intptr_t /*value4*/) {
    if (message != kMsgSetup || value1 == 0) return 0;
    m_effect = *reinterpret_cast<const RSW_EFFECT*>(value1);
    m_setUp = true;
    return 0;
}
