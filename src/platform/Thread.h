#pragma once

#include <semaphore.h>
#include <signal.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/Sync.h"

namespace platform {

// What Thread::Suspend and Thread::Resume return when they fail, like the Win32 calls.
inline constexpr uint32_t kThreadCallFailed = 0xFFFFFFFF;

// An operating-system thread that runs one function. Besides starting and joining,
// it can be suspended and resumed from another thread the way Win32 threads can:
// a suspended thread runs none of its own code until it is resumed, and any lock
// it holds stays taken until then.
//
// Suspension works through two real-time signals. The suspend signal's handler
// reports that the thread has stopped and then sleeps in sigsuspend until the
// resume signal arrives; it uses only async-signal-safe calls.
class Thread {
public:
    using Function = std::function<uint32_t()>;

    // Runs `function` on a new thread and returns once the thread runs and knows its
    // id. Returns nothing when the thread cannot be created.
    static std::unique_ptr<Thread> Start(Function function);

    // Joins the thread (see Join), so that no running thread outlives the object.
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The kernel's id of the thread.
    uint32_t GetId() const { return m_id; }

    // Signalled once the function has returned.
    ThreadEndedSignal& Ended() { return m_ended; }
    // The function's result; 0 until it has returned.
    uint32_t GetExitCode();

    // Waits until the thread has ended. A suspended thread is resumed first, since
    // it could never end otherwise. Does nothing once the thread was joined.
    void Join();

    // Stops the thread and returns its previous suspend count; each Suspend needs a
    // Resume. Returns only when the thread has actually stopped. Fails with
    // kThreadCallFailed when the function has returned already, when the signal
    // cannot be sent, or when a thread tries to suspend itself.
    uint32_t Suspend();
    // Lowers the suspend count and lets the thread run again when it reaches 0.
    // Returns the previous count (0: the thread was not suspended).
    uint32_t Resume();

    // Names the thread for debuggers and system tools; the name is cut to the
    // 15 bytes that Linux keeps.
    bool SetName(std::string_view name);

private:
    explicit Thread(Function function);

    void Main();
    static void OnSuspendSignal(int signalNumber, siginfo_t* info, void* context);

    Function m_function;
    std::thread m_thread;
    uint32_t m_id = 0;
    Event m_started{true, false};
    ThreadEndedSignal m_ended;

    // Guards the fields below; Suspend and Resume hold it until the thread has
    // answered, so the thread cannot finish in between.
    std::mutex m_controlMutex;
    bool m_finished = false;
    uint32_t m_exitCode = 0;
    uint32_t m_suspendCount = 0;

    // Shared with the signal handler, which may use only these.
    sem_t m_stoppedAnswer;
    sem_t m_resumedAnswer;
    std::atomic<int> m_resumeRequested{0};
};

}  // namespace platform
