#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace platform {

// A time-out that never passes.
inline constexpr uint32_t kInfinite = 0xFFFFFFFF;

// A lock that the thread holding it may take again; each Enter needs its Leave.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();
    // Takes the lock when that is possible without waiting.
    bool TryEnter();

private:
    std::recursive_mutex m_mutex;
};

class Waitable;

// Waits until one of `objects` is signalled and acquires it (a semaphore's count
// goes down by one, an auto-reset event is reset). When several are signalled the
// one with the lowest index wins. Returns that index, or nothing when `timeoutMs`
// milliseconds pass first (kInfinite waits for ever) or when the list is empty.
std::optional<std::size_t> WaitForAny(std::span<Waitable* const> objects, uint32_t timeoutMs);

// The same for one object: true when it was signalled and acquired in time.
bool WaitForOne(Waitable& object, uint32_t timeoutMs);

// An object that threads can wait for. Every waitable object of the process keeps
// its state under one shared lock and wakes waiters through one shared condition,
// so a thread can wait for any mix of them at once.
class Waitable {
public:
    virtual ~Waitable() = default;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;

protected:
    Waitable() = default;

private:
    friend std::optional<std::size_t> WaitForAny(std::span<Waitable* const> objects, uint32_t timeoutMs);

    // Both are called with the shared state lock held.
    virtual bool IsSignalledLocked() const = 0;
    // Takes what the wait consumes from a signalled object.
    virtual void AcquireLocked() = 0;
};

// A counting semaphore: signalled while its count is above 0; each wait takes one.
class Semaphore final : public Waitable {
public:
    // Needs 0 <= initialCount <= maximumCount and maximumCount > 0; returns nothing
    // when the counts are wrong or memory runs out.
    static std::unique_ptr<Semaphore> Create(int32_t initialCount, int32_t maximumCount);

    // Adds `releaseCount` (above 0) to the count. Fails, changing nothing, when the
    // count would pass the maximum.
    bool Release(int32_t releaseCount = 1);
    bool Wait(uint32_t timeoutMs);

    int32_t GetCount() const;

private:
    Semaphore(int32_t initialCount, int32_t maximumCount);

    bool IsSignalledLocked() const override;
    void AcquireLocked() override;

    int32_t m_count;
    const int32_t m_maximumCount;
};

// An event. A manual-reset event stays signalled until Reset and releases every
// waiter; an auto-reset event releases one waiter and resets itself.
class Event final : public Waitable {
public:
    Event(bool manualReset, bool initiallySet);

    void Set();
    void Reset();
    bool Wait(uint32_t timeoutMs);

    bool IsSet() const;

private:
    bool IsSignalledLocked() const override;
    void AcquireLocked() override;

    const bool m_manualReset;
    bool m_set;
};

// Signalled for good once the thread it belongs to has ended; waiting does not
// consume it.
class ThreadEndedSignal final : public Waitable {
public:
    ThreadEndedSignal() = default;

    void MarkEnded();
    bool HasEnded() const;

private:
    bool IsSignalledLocked() const override;
    void AcquireLocked() override;

    bool m_ended = false;
};

}  // namespace platform
