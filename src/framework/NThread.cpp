#include "framework/NThread.h"

#include <cstdio>

NThread::NThread(const char* name) : m_name(name) {}

NThread::~NThread() {
    // Never leaves a thread running over a freed object: when the owner did not
    // stop it, this waits until it has ended.
    ReleaseThread();
}

bool NThread::Start() {
    if (m_thread != nullptr || m_state.load() != kStateNone) return false;

    // Running is set before the new thread can run, so that its own "ended" mark
    // is never overwritten.
    m_state.store(kStateRunning);
    m_thread = platform::Thread::Start([this] { return ThreadEntry(this); });
    if (m_thread == nullptr) {
        m_state.store(kStateNone);
        return false;
    }
    m_threadId = m_thread->GetId();
    SetThreadName(*m_thread, m_name.c_str());
    return true;
}

void NThread::Stop() {
    const State state = m_state.load();
    if (state == kStateSuspended) {
        if (m_thread->Resume() != platform::kThreadCallFailed) m_state.store(kStateRunning);
    }
    if (state == kStateSuspended || state == kStateRunning) {
        RequestStop();
        // A thread that has not ended in time is reported and then waited for, so
        // that nothing it uses is freed while it still runs.
        if (!platform::WaitForOne(m_thread->Ended(), kStopWaitMs)) {
            std::fprintf(stderr, "NThread::Stop: thread \"%s\" did not end within %u ms; waiting for it\n",
                         m_name.c_str(), kStopWaitMs);
        }
    }
    ReleaseThread();
    m_state.store(kStateNone);
}

void NThread::Suspend() {
    if (m_state.load() != kStateRunning) return;
    if (m_thread->Suspend() != platform::kThreadCallFailed) m_state.store(kStateSuspended);
}

void NThread::Resume() {
    if (m_state.load() != kStateSuspended) return;
    if (m_thread->Resume() != platform::kThreadCallFailed) m_state.store(kStateRunning);
}

uint32_t NThread::ThreadEntry(NThread* thread) {
    const uint32_t exitCode = thread->Run();
    thread->m_state.store(kStateEnded);
    return exitCode;
}

void NThread::SetThreadName(platform::Thread& thread, const char* name) { thread.SetName(name); }

void NThread::ReleaseThread() {
    if (m_thread == nullptr) return;
    m_thread->Join();
    m_thread.reset();
}
