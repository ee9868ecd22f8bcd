/*
 * Steps a key sequence and manages two single objects, of which the manager creates and destroys
 * the generator along with itself. The Instance functions give null until creation has succeeded
 * and again after destruction.
 */
#include "framework/CPacketKeyGen.h"

#include <new>

CPacketKeyGen* CPacketKeyGen::s_instance = nullptr;
CReassemblyPacketMgr* CReassemblyPacketMgr::s_instance = nullptr;

int32_t CPacketKeyGen::NextKey(int32_t kind) {
    if (kind != kStep) {
        m_addend = 0;
        m_state = 0;
        m_multiplier = 0;
        return 0;
    }
    m_state = m_state * m_multiplier + m_addend;  // unsigned: wraps modulo 2^32
    // Takes bits 16 to 30 of the state, so 0x92345678 would give 0x1234 and the result is never
    // negative.
    return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
}

bool CPacketKeyGen::CreateInstance() {
    // A second call reports false but leaves the existing object in place.
    if (s_instance != nullptr) return false;
    CPacketKeyGen* keyGen = new (std::nothrow) CPacketKeyGen();
    if (keyGen == nullptr) return false;
    if (!keyGen->m_created) {
        delete keyGen;
        return false;
    }
    s_instance = keyGen;
    return true;
}

void CPacketKeyGen::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CPacketKeyGen* InstanceCPacketKeyGen() { return CPacketKeyGen::s_instance; }

bool CReassemblyPacketMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    CReassemblyPacketMgr* manager = new (std::nothrow) CReassemblyPacketMgr();
    if (manager == nullptr) return false;
    // Also false when a generator already exists; the rollback below then destroys that one too.
    manager->m_keyGenCreated = CPacketKeyGen::CreateInstance();
    s_instance = manager;
    if (manager->m_keyGenCreated) return true;

    CPacketKeyGen::DestroyInstance();
    delete manager;
    s_instance = nullptr;
    return false;
}

void CReassemblyPacketMgr::DestroyInstance() {
    if (s_instance == nullptr) return;
    CPacketKeyGen::DestroyInstance();
    delete s_instance;
    s_instance = nullptr;
}

CReassemblyPacketMgr* InstanceCReassemblyPacketMgr() { return CReassemblyPacketMgr::s_instance; }
