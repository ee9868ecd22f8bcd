#include "framework/NMessageMgr.h"

#include <new>

#include "framework/NSyncObject.h"

NMessageMgr* NMessageMgr::s_instance = nullptr;

bool NMessageMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) NMessageMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_ok) {
        DestroyInstance();
        return false;
    }
    return true;
}

void NMessageMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

NMessageMgr* InstanceNMessageMgr() { return NMessageMgr::s_instance; }

NMessageMgr::NMessageMgr() : m_ok(true) {}

NMessageMgr::~NMessageMgr() = default;

bool NMessageMgr::Register(uint32_t objectId, NInter* receiver) {
    NSyncObject lock(&m_criticalSection);
    return m_receivers.emplace(objectId, receiver).second;
}

void NMessageMgr::Unregister(uint32_t objectId, NInter* receiver) {
    NSyncObject lock(&m_criticalSection);
    const auto entry = m_receivers.find(objectId);
    if (entry != m_receivers.end() && entry->second == receiver) m_receivers.erase(entry);
}

bool NMessageMgr::Post(uint32_t objectId, uint32_t messageId, uint32_t param1, uint32_t param2) {
    NSyncObject lock(&m_criticalSection);
    const auto entry = m_receivers.find(objectId);
    if (entry == m_receivers.end()) return false;
    entry->second->PostMsg(messageId, param1, param2);
    return true;
}
