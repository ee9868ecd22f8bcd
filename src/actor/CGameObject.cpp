/*
 * Takes object storage from the large-page arena and returns it there, numbers each new object,
 * and gives the base defaults: stay in the world, answer messages with 0, draw nothing.
 */
#include "actor/CGameObject.h"

#include "actor/CameraAngles.h"
#include "platform/LargePageArena.h"

// Built on the first call, so even objects constructed during static initialisation find it ready.
CGameObjectIDGenerator& GetGameObjectIDGenerator() {
    static CGameObjectIDGenerator generator;
    return generator;
}

void* CGameObject::operator new(size_t size) {
    void* memory = platform::LargePageArena::Instance().Take(size);
    // A throwing new may not return null; the nothrow form hands the null on.
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void* CGameObject::operator new(size_t size, const std::nothrow_t&) noexcept {
    return platform::LargePageArena::Instance().Take(size);
}

void CGameObject::operator delete(void* memory, size_t size) noexcept {
    platform::LargePageArena::Instance().Give(memory, size);
}

CGameObject::CGameObject() : m_serial(GetGameObjectIDGenerator().NextSerial()) {}

bool CGameObject::OnProcess() { return true; }

intptr_t CGameObject::SendMsg(CGameObject* /*sender*/, int32_t /*message*/, intptr_t /*value1*/,
                              intptr_t /*value2*/, intptr_t /*value3*/, intptr_t /*value4*/) {
    return 0;
}

void CGameObject::Render(const C3dMatrix& /*viewMatrix*/) {}

int32_t CGameObject::GetDirIndex(float angle) { return GetScreenDirIndex(angle, false); }
