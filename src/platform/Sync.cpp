/*
 * Blocks and wakes threads on semaphores, events and thread-end signals through one shared mutex
 * and one condition variable. Each object's Wait goes through WaitForOne to WaitForAny, which
 * tests and acquires objects via their Locked methods while holding that mutex. A state change
 * that can signal an object is made under the mutex and then announced to all waiters, which scan
 * their own lists again.
 */
#include "platform/Sync.h"

#include <chrono>
#include <condition_variable>
#include <new>

namespace platform {

namespace {

// Every waitable object keeps its state under this one lock and announces changes
// through this one condition, so a wait can cover any mix of objects.
std::mutex& StateMutex() {
    // Built on first use, so the lock is ready even for an object used during static
    // initialisation.
    static std::mutex stateMutex;
    return stateMutex;
}

std::condition_variable& StateChanged() {
    static std::condition_variable stateChanged;
    return stateChanged;
}

// Wakes every waiting thread; called after a change that may signal an object.
void WakeWaiters() { StateChanged().notify_all(); }

}  // namespace

void CriticalSection::Enter() { m_mutex.lock(); }

void CriticalSection::Leave() { m_mutex.unlock(); }

bool CriticalSection::TryEnter() { return m_mutex.try_lock(); }

std::optional<std::size_t> WaitForAny(std::span<Waitable* const> objects, uint32_t timeoutMs) {
    if (objects.empty()) return std::nullopt;

    // Fixed once, so wake-ups meant for other objects do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

    std::unique_lock<std::mutex> lock(StateMutex());
    for (;;) {
        for (std::size_t index = 0; index < objects.size(); ++index) {
            // Test and acquire happen under one hold of the lock, so no other thread can take the
            // object in between.
            if (objects[index]->IsSignalledLocked()) {
                objects[index]->AcquireLocked();
                return index;
            }
        }
        if (timeoutMs == kInfinite) {
            StateChanged().wait(lock);
        } else {
            // Checked only after a scan, so a time-out of 0 polls the objects once and returns
            // without sleeping.
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            StateChanged().wait_until(lock, deadline);
        }
    }
}

bool WaitForOne(Waitable& object, uint32_t timeoutMs) {
    Waitable* const objects[] = {&object};
    return WaitForAny(objects, timeoutMs).has_value();
}

std::unique_ptr<Semaphore> Semaphore::Create(int32_t initialCount, int32_t maximumCount) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) return nullptr;
    // The nothrow form turns an allocation failure into a null pointer instead of an exception.
    return std::unique_ptr<Semaphore>(new (std::nothrow) Semaphore(initialCount, maximumCount));
}

Semaphore::Semaphore(int32_t initialCount, int32_t maximumCount)
    : m_count(initialCount), m_maximumCount(maximumCount) {}

bool Semaphore::Release(int32_t releaseCount) {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        // Comparing with the room left avoids overflowing the sum: with maximum 5 and count 3,
        // releasing 2 passes and 3 fails.
        if (releaseCount <= 0 || releaseCount > m_maximumCount - m_count) return false;
        m_count += releaseCount;
    }
    WakeWaiters();
    return true;
}

bool Semaphore::Wait(uint32_t timeoutMs) { return WaitForOne(*this, timeoutMs); }

int32_t Semaphore::GetCount() const {
    std::lock_guard<std::mutex> lock(StateMutex());
    return m_count;
}

bool Semaphore::IsSignalledLocked() const { return m_count > 0; }

// Runs only after IsSignalledLocked returned true under the same lock, so the count cannot drop
// below 0.
void Semaphore::AcquireLocked() { --m_count; }

Event::Event(bool manualReset, bool initiallySet) : m_manualReset(manualReset), m_set(initiallySet) {}

void Event::Set() {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        m_set = true;
    }
    WakeWaiters();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(StateMutex());
    m_set = false;
}

bool Event::Wait(uint32_t timeoutMs) { return WaitForOne(*this, timeoutMs); }

bool Event::IsSet() const {
    std::lock_guard<std::mutex> lock(StateMutex());
    return m_set;
}

bool Event::IsSignalledLocked() const { return m_set; }

void Event::AcquireLocked() {
    // The first waiter to get the lock clears the flag; the others woken with it find it unset and
    // wait on.
    if (!m_manualReset) m_set = false;
}

void ThreadEndedSignal::MarkEnded() {
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        m_ended = true;
    }
    WakeWaiters();
}

bool ThreadEndedSignal::HasEnded() const {
    std::lock_guard<std::mutex> lock(StateMutex());
    return m_ended;
}

bool ThreadEndedSignal::IsSignalledLocked() const { return m_ended; }

void ThreadEndedSignal::AcquireLocked() {}

}  // namespace platform
