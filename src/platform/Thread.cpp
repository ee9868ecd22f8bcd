#include "platform/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

namespace platform {

namespace {

// Linux keeps thread names of up to 15 bytes plus the terminating zero.
constexpr std::size_t kMaxThreadNameBytes = 15;

// The signal numbers and the mask a suspended thread sleeps with, fixed once when
// the handlers are installed, so the handler reads plain values.
int g_suspendSignal = 0;
int g_resumeSignal = 0;
sigset_t g_suspendedMask;

void OnResumeSignal(int) {
    // Only wakes the sigsuspend of a suspended thread.
}

// Waits for a semaphore posted by a signal handler, riding out interruptions.
void WaitForAnswer(sem_t* answer) {
    while (sem_wait(answer) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::unique_ptr<Thread> Thread::Start(Function function) {
    static std::once_flag installOnce;
    static bool installed = false;
    std::call_once(installOnce, [] {
        g_suspendSignal = SIGRTMIN + 4;
        g_resumeSignal = SIGRTMIN + 5;
        // A suspended thread reacts to nothing but the resume signal.
        sigfillset(&g_suspendedMask);
        sigdelset(&g_suspendedMask, g_resumeSignal);

        struct sigaction suspendAction {};
        suspendAction.sa_sigaction = &Thread::OnSuspendSignal;
        suspendAction.sa_flags = SA_SIGINFO | SA_RESTART;
        // The resume signal stays pending until the handler sleeps in sigsuspend.
        sigemptyset(&suspendAction.sa_mask);
        sigaddset(&suspendAction.sa_mask, g_resumeSignal);

        struct sigaction resumeAction {};
        resumeAction.sa_handler = &OnResumeSignal;
        resumeAction.sa_flags = SA_RESTART;
        sigemptyset(&resumeAction.sa_mask);

        installed = sigaction(g_suspendSignal, &suspendAction, nullptr) == 0 &&
                    sigaction(g_resumeSignal, &resumeAction, nullptr) == 0;
    });
    if (!installed) return nullptr;

    std::unique_ptr<Thread> thread(new (std::nothrow) Thread(std::move(function)));
    if (!thread) return nullptr;
    try {
        thread->m_thread = std::thread(&Thread::Main, thread.get());
    } catch (const std::system_error&) {
        return nullptr;
    }
    thread->m_started.Wait(kInfinite);
    return thread;
}

Thread::Thread(Function function) : m_function(std::move(function)) {
    sem_init(&m_stoppedAnswer, 0, 0);
    sem_init(&m_resumedAnswer, 0, 0);
}

Thread::~Thread() {
    Join();
    sem_destroy(&m_stoppedAnswer);
    sem_destroy(&m_resumedAnswer);
}

void Thread::Main() {
    m_id = static_cast<uint32_t>(gettid());
    // The thread may have inherited a mask that blocks the suspend signal.
    sigset_t suspendOnly;
    sigemptyset(&suspendOnly);
    sigaddset(&suspendOnly, g_suspendSignal);
    pthread_sigmask(SIG_UNBLOCK, &suspendOnly, nullptr);
    m_started.Set();

    const uint32_t exitCode = m_function();
    {
        std::lock_guard<std::mutex> lock(m_controlMutex);
        m_finished = true;
        m_exitCode = exitCode;
    }
    m_ended.MarkEnded();
}

void Thread::OnSuspendSignal(int, siginfo_t* info, void*) {
    // Only Suspend's own queued signal, which carries the thread object, counts.
    if (info->si_code != SI_QUEUE || info->si_pid != getpid() || info->si_value.sival_ptr == nullptr) return;
    const int savedErrno = errno;
    Thread* thread = static_cast<Thread*>(info->si_value.sival_ptr);
    sem_post(&thread->m_stoppedAnswer);
    while (thread->m_resumeRequested.load() == 0) {
        sigsuspend(&g_suspendedMask);
    }
    sem_post(&thread->m_resumedAnswer);
    errno = savedErrno;
}

uint32_t Thread::GetExitCode() {
    std::lock_guard<std::mutex> lock(m_controlMutex);
    return m_exitCode;
}

void Thread::Join() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_controlMutex);
        if (m_suspendCount > 1) m_suspendCount = 1;
    }
    Resume();
    m_thread.join();
}

uint32_t Thread::Suspend() {
    // The caller waits for the thread's answer, which a thread cannot give itself.
    if (!m_thread.joinable() || std::this_thread::get_id() == m_thread.get_id()) return kThreadCallFailed;

    std::lock_guard<std::mutex> lock(m_controlMutex);
    if (m_finished) return kThreadCallFailed;
    if (m_suspendCount > 0) return m_suspendCount++;

    m_resumeRequested.store(0);
    sigval value{};
    value.sival_ptr = this;
    if (pthread_sigqueue(m_thread.native_handle(), g_suspendSignal, value) != 0) return kThreadCallFailed;
    WaitForAnswer(&m_stoppedAnswer);
    m_suspendCount = 1;
    return 0;
}

uint32_t Thread::Resume() {
    std::lock_guard<std::mutex> lock(m_controlMutex);
    const uint32_t previousCount = m_suspendCount;
    if (previousCount == 0) return 0;
    if (previousCount == 1) {
        m_resumeRequested.store(1);
        if (pthread_kill(m_thread.native_handle(), g_resumeSignal) != 0) return kThreadCallFailed;
        WaitForAnswer(&m_resumedAnswer);
    }
    m_suspendCount = previousCount - 1;
    return previousCount;
}

bool Thread::SetName(std::string_view name) {
    if (!m_thread.joinable()) return false;
    const std::string shortName(name.substr(0, kMaxThreadNameBytes));
    return pthread_setname_np(m_thread.native_handle(), shortName.c_str()) == 0;
}

}  // namespace platform
