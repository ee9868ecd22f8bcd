#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/NAsyncWorkPtr.h"

class NAsyncWorkRequestQueue;
class NAsyncWorkResponseQueue;
class NAsyncWorkThread;

// Runs slow jobs on a fixed set of worker threads and hands each finished job
// back to the main thread. The main thread posts prepared works with
// PostRequest and collects finished ones with ProcessResponses, which runs each
// work's OnComplete and gives the work back to its pool.
//
// Shut-down never frees anything a worker can still touch: Stop and the
// destructor wait until every worker thread has ended (a worker held up in a
// long Process past NThread's 3000 ms is reported and still waited for), and
// only then are the workers and the queues deleted. The pools that the queued
// works go back to must outlive the queues.
class NAsyncWorkMgr {
public:
    // The finished works handled per call by the modes' frame update and by each
    // pass of the shut-down drain.
    static constexpr uint32_t kResponsesPerPass = 1000;
    // The shut-down drain: at most this many passes, with this sleep after each.
    static constexpr uint32_t kDrainPasses = 30;
    static constexpr uint32_t kDrainSleepMs = 100;

    // Creates the queues and the workers (not started); IsOk tells whether all
    // of them were made.
    explicit NAsyncWorkMgr(uint32_t workerCount);
    virtual ~NAsyncWorkMgr();

    NAsyncWorkMgr(const NAsyncWorkMgr&) = delete;
    NAsyncWorkMgr& operator=(const NAsyncWorkMgr&) = delete;

    bool IsOk() const { return m_ok; }
    uint32_t GetWorkerCount() const { return m_workerCount; }

    // Starts the workers in order; the first that fails ends the call with false
    // and leaves the later ones unstarted.
    bool Start();
    // Stops every worker and waits until each has ended.
    void Stop();

    // Queues the handle's work for a worker; the handle is left empty. An empty
    // handle is ignored.
    void PostRequest(NAsyncWorkPtr work);
    // Completes up to `maximumCount` finished works on the calling thread, in the
    // order in which they finished, and gives them back to their pools.
    virtual void ProcessResponses(uint32_t maximumCount);
    // The bounded wait of shut-down: up to kDrainPasses passes of
    // ProcessResponses(kResponsesPerPass); leaves as soon as `stillPending`
    // answers false after a pass, otherwise sleeps kDrainSleepMs on the
    // platform clock.
    void DrainResponses(const std::function<bool()>& stillPending);

    // How many works wait for a worker and how many wait to be completed.
    uint32_t GetPendingRequestCount() const;
    uint32_t GetFinishedCount() const;
    // True while a posted work has not been completed yet: it waits for a
    // worker, runs on one or waits for ProcessResponses.
    bool HasUncompletedWork() const { return m_uncompletedCount.load() > 0; }

protected:
    // Stops and deletes the workers, then the request queue (pending works go
    // back to their pools without running), then the response queue (finished
    // works go back without completing). The destructor does this; a derived
    // manager that owns the pools calls it first in its own destructor, so
    // that the pools are still there when the works come back.
    void ReleaseWorkersAndQueues();

private:
    bool Init(uint32_t workerCount);

    bool m_ok = false;
    uint32_t m_workerCount = 0;
    std::unique_ptr<NAsyncWorkRequestQueue> m_requestQueue;
    std::unique_ptr<NAsyncWorkResponseQueue> m_responseQueue;
    std::vector<std::unique_ptr<NAsyncWorkThread>> m_workers;
    // Works posted and not yet completed by ProcessResponses.
    std::atomic<uint32_t> m_uncompletedCount{0};
};
