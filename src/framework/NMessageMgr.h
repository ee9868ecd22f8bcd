#pragma once

#include <cstdint>
#include <map>

#include "framework/NInter.h"
#include "platform/Sync.h"

// The process-wide registry of message receivers by object id. The receivers are
// not owned. Lock order: Post holds the manager's lock while the receiver takes
// its own queue's lock; nothing takes them the other way round.
class NMessageMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();

    NMessageMgr();
    virtual ~NMessageMgr();

    NMessageMgr(const NMessageMgr&) = delete;
    NMessageMgr& operator=(const NMessageMgr&) = delete;

    bool IsOk() const { return m_ok; }

    // False, keeping the first receiver, when the id is registered already.
    bool Register(uint32_t objectId, NInter* receiver);
    // Removes the id only when it maps to this receiver.
    void Unregister(uint32_t objectId, NInter* receiver);
    // Hands the message to the id's receiver; false when the id is not registered.
    bool Post(uint32_t objectId, uint32_t messageId, uint32_t param1, uint32_t param2);

private:
    platform::CriticalSection m_criticalSection;
    bool m_ok = false;
    std::map<uint32_t, NInter*> m_receivers;

    static NMessageMgr* s_instance;
    friend NMessageMgr* InstanceNMessageMgr();
};

// The one manager; empty before CreateInstance and after DestroyInstance.
NMessageMgr* InstanceNMessageMgr();
