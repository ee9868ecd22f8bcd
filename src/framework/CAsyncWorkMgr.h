#pragma once

#include <cstdint>

#include "framework/NAsyncWorkMgr.h"

// The client's one asynchronous work manager, made in the start-up chain of
// singletons (after NMessageMgr) and started right after.
class CAsyncWorkMgr : public NAsyncWorkMgr {
public:
    // False when the manager exists already or could not be made completely.
    static bool CreateInstance(uint32_t workerCount);
    // Deletes the manager when it exists: its workers are stopped and waited for,
    // and every queued work goes back to its pool.
    static void DestroyInstance();

private:
    explicit CAsyncWorkMgr(uint32_t workerCount);

    static CAsyncWorkMgr* s_instance;
    friend CAsyncWorkMgr* InstanceCAsyncWorkMgr();
};

// The one manager; empty before CreateInstance and after DestroyInstance.
CAsyncWorkMgr* InstanceCAsyncWorkMgr();
