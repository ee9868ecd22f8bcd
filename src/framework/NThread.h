#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Thread.h"

// A thread owned by an object. The derived class supplies Run, the thread's body,
// and RequestStop, which makes Run return soon. The owner starts and stops it;
// a derived class whose owner does not stop it must call Stop in its own
// destructor, because RequestStop belongs to the derived class.
class NThread {
public:
    enum State : int32_t {
        kStateNone = 0,
        kStateRunning = 1,
        kStateSuspended = 2,
        kStateEnded = 3,
    };

    // How long Stop waits before it reports a thread that has not ended.
    static constexpr uint32_t kStopWaitMs = 3000;

    explicit NThread(const char* name);
    virtual ~NThread();

    NThread(const NThread&) = delete;
    NThread& operator=(const NThread&) = delete;

    // Starts Run on a new thread. False when a thread exists already, when the state
    // is not none, or when the thread cannot be created.
    bool Start();
    // Asks the thread to stop and waits until it has ended; afterwards the state is
    // none and the thread can be started again.
    void Stop();
    // Suspend works only on a running thread, Resume only on a suspended one.
    void Suspend();
    void Resume();

    virtual uint32_t Run() = 0;
    virtual void RequestStop() = 0;

    uint32_t GetThreadId() const { return m_threadId; }
    State GetState() const { return m_state.load(); }
    bool HasThread() const { return m_thread != nullptr; }

protected:
    // The new thread's body: runs Run, marks the thread ended and returns Run's
    // result as the thread's exit code.
    static uint32_t ThreadEntry(NThread* thread);
    // Names the thread for debuggers.
    static void SetThreadName(platform::Thread& thread, const char* name);

private:
    void ReleaseThread();

    uint32_t m_threadId = 0;
    // Written by the owner's thread and once by the thread itself (ended).
    std::atomic<State> m_state{kStateNone};
    std::unique_ptr<platform::Thread> m_thread;
    std::string m_name;
};
