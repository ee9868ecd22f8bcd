#include "framework/NAsyncWorkRequestQueue.h"

#include <algorithm>
#include <utility>

#include "framework/NSyncObject.h"

NAsyncWorkRequestQueue::NAsyncWorkRequestQueue() : m_semaphore(platform::Semaphore::Create(0, kMaxCount)) {
    m_ok = m_semaphore != nullptr;
}

// Pending works go back to their pools as the list is freed; busy keys are dropped.
NAsyncWorkRequestQueue::~NAsyncWorkRequestQueue() = default;

void NAsyncWorkRequestQueue::PushBack(NAsyncWorkPtr work) {
    // A worker could do nothing with an empty handle but trip over it.
    if (work.Get() == nullptr) return;
    NSyncObject lock(&m_criticalSection);
    m_pending.push_back(std::move(work));
    ++m_pendingCount;
    Wake();
}

void NAsyncWorkRequestQueue::PushFront(NAsyncWorkPtr work) {
    if (work.Get() == nullptr) return;
    NSyncObject lock(&m_criticalSection);
    m_pending.push_front(std::move(work));
    ++m_pendingCount;
    Wake();
}

NAsyncWorkPtr NAsyncWorkRequestQueue::PopRunnable() {
    NSyncObject lock(&m_criticalSection);
    if (m_pendingCount == 0) return NAsyncWorkPtr();

    uint32_t candidateNumber = 0;
    for (auto candidate = m_pending.begin(); candidate != m_pending.end(); ++candidate) {
        if (++candidateNumber > kMaxCandidates) break;
        const NAsyncWorkKey key = candidate->Get()->runKey;
        if (IsBusy(key)) continue;

        m_busyKeys.push_back(key);
        NAsyncWorkPtr taken = std::move(*candidate);
        m_pending.erase(candidate);
        --m_pendingCount;
        return taken;
    }
    // Every candidate is blocked: the next ReleaseKey wakes a worker again.
    ++m_deferredWakeUps;
    return NAsyncWorkPtr();
}

void NAsyncWorkRequestQueue::ReleaseKey(const NAsyncWorkKey& key) {
    NSyncObject lock(&m_criticalSection);
    const auto busy = std::find(m_busyKeys.begin(), m_busyKeys.end(), key);
    if (busy != m_busyKeys.end()) m_busyKeys.erase(busy);
    if (m_deferredWakeUps > 0) {
        --m_deferredWakeUps;
        Wake();
    }
}

uint32_t NAsyncWorkRequestQueue::GetPendingCount() {
    NSyncObject lock(&m_criticalSection);
    return m_pendingCount;
}

uint32_t NAsyncWorkRequestQueue::GetDeferredWakeUps() {
    NSyncObject lock(&m_criticalSection);
    return m_deferredWakeUps;
}

void NAsyncWorkRequestQueue::Wake() {
    if (m_semaphore != nullptr) m_semaphore->Release(1);
}

bool NAsyncWorkRequestQueue::IsBusy(const NAsyncWorkKey& key) const {
    return std::find(m_busyKeys.begin(), m_busyKeys.end(), key) != m_busyKeys.end();
}
