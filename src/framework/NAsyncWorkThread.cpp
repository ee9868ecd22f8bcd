#include "framework/NAsyncWorkThread.h"

#include <array>
#include <optional>
#include <utility>

#include "framework/NAsyncWorkRequestQueue.h"
#include "framework/NAsyncWorkResponseQueue.h"
#include "framework/NMessageMgr.h"

namespace {
// The order of the wait: a stop message wins over a waiting work.
constexpr size_t kMessageSignal = 0;
constexpr size_t kRequestSignal = 1;
}  // namespace

NAsyncWorkThread::NAsyncWorkThread(NAsyncWorkRequestQueue* requestQueue,
                                   NAsyncWorkResponseQueue* responseQueue)
    : NThread("AsyncWorkThread"), m_requestQueue(requestQueue), m_responseQueue(responseQueue) {
    NMessageMgr* const messageMgr = InstanceNMessageMgr();
    const bool registered = messageMgr != nullptr && messageMgr->Register(GetObjectId(), this);
    m_ok = registered && m_messageQueue.IsOk() && m_requestQueue != nullptr && m_responseQueue != nullptr &&
           m_requestQueue->GetSemaphore() != nullptr;
}

NAsyncWorkThread::~NAsyncWorkThread() {
    // The thread must be gone before the queue it waits on; Stop waits for it.
    Stop();
    NMessageMgr* const messageMgr = InstanceNMessageMgr();
    if (messageMgr != nullptr) messageMgr->Unregister(GetObjectId(), this);
}

void NAsyncWorkThread::PostMsg(uint32_t messageId, uint32_t param1, uint32_t param2) {
    m_messageQueue.Push(messageId, param1, param2);
}

void NAsyncWorkThread::RequestStop() { m_messageQueue.Push(NMSG_STOP_THREAD, 0, 0); }

uint32_t NAsyncWorkThread::Run() {
    // Without both semaphores there is nothing to wait on.
    if (!m_ok) return 0;
    const std::array<platform::Waitable*, 2> signals{m_messageQueue.GetSemaphore(),
                                                     m_requestQueue->GetSemaphore()};
    for (;;) {
        const std::optional<size_t> signalled = platform::WaitForAny(signals, platform::kInfinite);
        if (!signalled) continue;
        if (*signalled == kMessageSignal) {
            NMessage message;
            if (m_messageQueue.Pop(message) && message.messageId == NMSG_STOP_THREAD) return 0;
        } else if (*signalled == kRequestSignal) {
            RunOneWork();
        }
    }
}

void NAsyncWorkThread::RunOneWork() {
    NAsyncWorkPtr work = m_requestQueue->PopRunnable();
    if (work.Get() == nullptr) return;
    const NAsyncWorkKey key = work.Get()->runKey;
    if (work.Get()->Process()) {
        m_requestQueue->PushFront(std::move(work));
    } else {
        m_responseQueue->Push(std::move(work));
    }
    m_requestQueue->ReleaseKey(key);
}
