#pragma once

#include <cstdint>

// A task of the time scheduler. Times are whole seconds of the C run-time
// clock. Stand-in: the base class of the scheduled tasks; the mode subsystem
// adds the scheduler's list and its run loop.
class CSchedule {
public:
    static constexpr int32_t kOnce = 0;
    static constexpr int32_t kRepeating = 1;
    static constexpr int32_t kRandomRepeating = 2;

    // Takes the next id of the process-wide counter.
    CSchedule(int64_t startTime, int32_t interval, int32_t kind)
        : m_id(++s_lastId), m_startTime(startTime), m_interval(interval), m_kind(kind) {}
    virtual ~CSchedule() = default;

    CSchedule(const CSchedule&) = delete;
    CSchedule& operator=(const CSchedule&) = delete;

    // The repeating kinds start over at `now`; a task run once ends.
    virtual void Run(int64_t now) {
        if (m_kind == kOnce) {
            m_alive = false;
        } else {
            m_startTime = now;
        }
    }

    int32_t m_id = 0;
    int64_t m_startTime = 0;
    int32_t m_interval = 0;
    int32_t m_kind = kOnce;
    bool m_alive = true;
    bool m_paused = false;
    int32_t m_tag = 0;

private:
    inline static int32_t s_lastId = 0;
};

// The time scheduler of the game modes. Stand-in: the login and game modes add the scheduled jobs.
class CTimeScheduler {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CTimeScheduler();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CTimeScheduler* GetInstance() { return s_instance; }

private:
    inline static CTimeScheduler* s_instance = nullptr;
};
