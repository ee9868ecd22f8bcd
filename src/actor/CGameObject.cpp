#include "actor/CGameObject.h"

#include "actor/CameraAngles.h"

CGameObjectIDGenerator& GetGameObjectIDGenerator() {
    static CGameObjectIDGenerator generator;
    return generator;
}

CGameObject::CGameObject() : m_serial(GetGameObjectIDGenerator().NextSerial()) {}

bool CGameObject::OnProcess() { return true; }

intptr_t CGameObject::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/,
                              intptr_t /*value2*/, intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

void CGameObject::Render(const C3dMatrix& /*viewMatrix*/) {}

int32_t CGameObject::GetDirIndex(float angle) { return GetScreenDirIndex(angle, false); }
