#include "actor/CGameObject.h"

bool CGameObject::OnProcess() { return true; }

intptr_t CGameObject::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/,
                              intptr_t /*value2*/, intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

void CGameObject::Render(const C3dMatrix& /*viewMatrix*/) {}
