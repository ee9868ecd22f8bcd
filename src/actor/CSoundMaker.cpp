#include "actor/CSoundMaker.h"

bool CSoundMaker::OnProcess() { return true; }

intptr_t CSoundMaker::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                              intptr_t /*value3*/, intptr_t /*value4*/) {
    if (message != kMsgSetup || value1 == 0) return 0;
    m_sound = *reinterpret_cast<const RSW_SOUND*>(value1);
    m_setUp = true;
    return 0;
}
