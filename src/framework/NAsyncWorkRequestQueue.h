#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "framework/NAsyncWorkPtr.h"
#include "platform/Sync.h"

// The works waiting for a worker, oldest first, with the keys of the works now
// running. Its semaphore counts posted and re-posted works plus deferred
// wake-ups given back; each worker wake-up takes one count. Every operation
// holds the queue's lock for its own body only.
class NAsyncWorkRequestQueue {
public:
    // The semaphore's largest count.
    static constexpr int32_t kMaxCount = 0x7FFFFFFF;
    // How many pending works one wake-up looks at before giving up.
    static constexpr uint32_t kMaxCandidates = 40;

    NAsyncWorkRequestQueue();
    virtual ~NAsyncWorkRequestQueue();

    NAsyncWorkRequestQueue(const NAsyncWorkRequestQueue&) = delete;
    NAsyncWorkRequestQueue& operator=(const NAsyncWorkRequestQueue&) = delete;

    // False when the semaphore could not be created.
    bool IsOk() const { return m_ok; }
    platform::Semaphore* GetSemaphore() const { return m_semaphore.get(); }

    // Appends a work and wakes one worker. An empty handle is ignored.
    void PushBack(NAsyncWorkPtr work);
    // Puts a work back before the oldest pending one and wakes one worker.
    void PushFront(NAsyncWorkPtr work);
    // The oldest of the first kMaxCandidates pending works whose key is not busy;
    // its key becomes busy. Empty when nothing is pending or every candidate is
    // blocked; in the latter case one deferred wake-up is noted.
    NAsyncWorkPtr PopRunnable();
    // Frees one busy entry of the key and gives back one deferred wake-up.
    void ReleaseKey(const NAsyncWorkKey& key);

    uint32_t GetPendingCount();
    uint32_t GetDeferredWakeUps();

private:
    void Wake();
    bool IsBusy(const NAsyncWorkKey& key) const;

    std::list<NAsyncWorkPtr> m_pending;
    uint32_t m_pendingCount = 0;
    std::list<NAsyncWorkKey> m_busyKeys;
    uint32_t m_deferredWakeUps = 0;
    std::unique_ptr<platform::Semaphore> m_semaphore;
    platform::CriticalSection m_criticalSection;
    bool m_ok = false;
};
