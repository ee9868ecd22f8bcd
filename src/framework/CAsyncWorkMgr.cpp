/*
 * Creates, hands out and destroys the single work manager, which keeps its pools until its workers
 * and queues have been released.
 */
#include "framework/CAsyncWorkMgr.h"

#include <new>

CAsyncWorkMgr* CAsyncWorkMgr::s_instance = nullptr;

bool CAsyncWorkMgr::CreateInstance(uint32_t workerCount, std::unique_ptr<NRecycleObjectPoolMgr> pools) {
    if (s_instance != nullptr) return false;
    // Checked before the move on the next line, which leaves pools empty. Null pools are accepted.
    const bool poolsOk = pools == nullptr || pools->IsOk();
    s_instance = new (std::nothrow) CAsyncWorkMgr(workerCount, std::move(pools));
    if (s_instance == nullptr) return false;
    if (!s_instance->IsOk() || !poolsOk) {
        // Destroying also clears s_instance, so a later CreateInstance can try again.
        DestroyInstance();
        return false;
    }
    return true;
}

void CAsyncWorkMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CAsyncWorkMgr* InstanceCAsyncWorkMgr() { return CAsyncWorkMgr::s_instance; }

CAsyncWorkMgr::CAsyncWorkMgr(uint32_t workerCount, std::unique_ptr<NRecycleObjectPoolMgr> pools)
    : NAsyncWorkMgr(workerCount), m_poolMgr(std::move(pools)) {}

CAsyncWorkMgr::~CAsyncWorkMgr() {
    // The works still queued go back to the pools, so the pools go last.
    ReleaseWorkersAndQueues();
}
