#include "framework/NAsyncWorkMgr.h"

#include <new>
#include <utility>

#include "framework/NAsyncWorkRequestQueue.h"
#include "framework/NAsyncWorkResponseQueue.h"
#include "framework/NAsyncWorkThread.h"
#include "platform/Clock.h"
#include "platform/Services.h"

NAsyncWorkMgr::NAsyncWorkMgr(uint32_t workerCount) : m_workerCount(workerCount) { m_ok = Init(workerCount); }

NAsyncWorkMgr::~NAsyncWorkMgr() { ReleaseWorkersAndQueues(); }

bool NAsyncWorkMgr::Init(uint32_t workerCount) {
    m_requestQueue.reset(new (std::nothrow) NAsyncWorkRequestQueue());
    if (m_requestQueue == nullptr || !m_requestQueue->IsOk()) {
        m_requestQueue.reset();
        return false;
    }
    m_responseQueue.reset(new (std::nothrow) NAsyncWorkResponseQueue());
    if (m_responseQueue == nullptr || !m_responseQueue->IsOk()) {
        m_responseQueue.reset();
        return false;
    }
    for (uint32_t number = 1; number <= workerCount; ++number) {
        std::unique_ptr<NAsyncWorkThread> worker(
            new (std::nothrow) NAsyncWorkThread(m_requestQueue.get(), m_responseQueue.get()));
        if (worker == nullptr || !worker->IsOk()) return false;
        m_workers.push_back(std::move(worker));
    }
    return true;
}

bool NAsyncWorkMgr::Start() {
    for (const std::unique_ptr<NAsyncWorkThread>& worker : m_workers) {
        if (!worker->Start()) return false;
    }
    return true;
}

void NAsyncWorkMgr::Stop() {
    for (const std::unique_ptr<NAsyncWorkThread>& worker : m_workers) worker->Stop();
}

void NAsyncWorkMgr::PostRequest(NAsyncWorkPtr work) {
    if (m_requestQueue == nullptr || work.Get() == nullptr) return;
    ++m_uncompletedCount;
    m_requestQueue->PushBack(std::move(work));
}

void NAsyncWorkMgr::ProcessResponses(uint32_t maximumCount) {
    if (m_responseQueue == nullptr) return;
    for (uint32_t handled = 0; handled < maximumCount; ++handled) {
        NAsyncWorkPtr work;
        if (!m_responseQueue->Pop(work)) return;
        if (work.Get() == nullptr) continue;
        work.Get()->OnComplete();
        --m_uncompletedCount;
    }
}

void NAsyncWorkMgr::DrainResponses(const std::function<bool()>& stillPending) {
    for (uint32_t pass = 0; pass < kDrainPasses; ++pass) {
        ProcessResponses(kResponsesPerPass);
        if (!stillPending()) return;
        platform::GetClock().Sleep(kDrainSleepMs);
    }
}

uint32_t NAsyncWorkMgr::GetPendingRequestCount() const {
    return m_requestQueue != nullptr ? m_requestQueue->GetPendingCount() : 0;
}

uint32_t NAsyncWorkMgr::GetFinishedCount() const {
    return m_responseQueue != nullptr ? m_responseQueue->GetCount() : 0;
}

void NAsyncWorkMgr::ReleaseWorkersAndQueues() {
    // Every worker has ended before anything it uses is freed.
    Stop();
    m_workers.clear();
    m_requestQueue.reset();
    m_responseQueue.reset();
}
