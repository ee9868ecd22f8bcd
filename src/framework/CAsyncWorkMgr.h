#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/NAsyncWorkMgr.h"
#include "framework/NAsyncWorkPtr.h"
#include "framework/NRecycleObjectPoolMgr.h"

// The client's one asynchronous work manager, made in the start-up chain of
// singletons (after NMessageMgr) and started right after. It owns the recycle
// pools of the web works: a work class names its pool (kPoolName) and is
// queued with Queue, which takes an object from that pool, sets it up on the
// calling (main) thread and posts it for a worker.
class CAsyncWorkMgr : public NAsyncWorkMgr {
public:
    // False when the manager exists already or could not be made completely
    // (its workers, its queues or the given pools).
    static bool CreateInstance(uint32_t workerCount, std::unique_ptr<NRecycleObjectPoolMgr> pools = nullptr);
    // Deletes the manager when it exists: its workers are stopped and waited for,
    // every queued work goes back to its pool, and then the pools go.
    static void DestroyInstance();

    ~CAsyncWorkMgr() override;

    // Takes a Work from its pool, calls its Setup with the arguments and posts
    // it. Nothing is queued (and nothing reported) when the pool gives no object.
    template <typename Work, typename... Args>
    void Queue(Args&&... args) {
        NAsyncWorkPtr handle(m_poolMgr.get(), Work::kPoolName);
        auto* const work = dynamic_cast<Work*>(handle.Get());
        if (work == nullptr) return;
        work->Setup(std::forward<Args>(args)...);
        PostRequest(std::move(handle));
    }

    NRecycleObjectPoolMgr* GetPoolMgr() const { return m_poolMgr.get(); }

private:
    CAsyncWorkMgr(uint32_t workerCount, std::unique_ptr<NRecycleObjectPoolMgr> pools);

    std::unique_ptr<NRecycleObjectPoolMgr> m_poolMgr;

    static CAsyncWorkMgr* s_instance;
    friend CAsyncWorkMgr* InstanceCAsyncWorkMgr();
};

// The one manager; empty before CreateInstance and after DestroyInstance.
CAsyncWorkMgr* InstanceCAsyncWorkMgr();
