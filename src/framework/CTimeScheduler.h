#pragma once

#include <cstdint>
#include <list>
#include <memory>

// A task of the time scheduler. Times are whole seconds of the calendar
// clock (platform::Clock::UnixTime).
class CSchedule {
public:
    static constexpr int32_t kOnce = 0;
    static constexpr int32_t kRepeating = 1;
    static constexpr int32_t kRandomRepeating = 2;

    // Takes the next id of the process-wide counter, so ids rise with every
    // schedule made. `interval` is also the base of the random intervals of
    // kind 2.
    CSchedule(int64_t startTime, int32_t interval, int32_t kind);
    virtual ~CSchedule() = default;

    CSchedule(const CSchedule&) = delete;
    CSchedule& operator=(const CSchedule&) = delete;

    // Called by the scheduler once the task is due. Kinds 1 and 2 start over
    // at `now` (kind 2 with a new interval of 1 to twice the base interval
    // seconds); a task of kind 0 ends. Tasks that override Run keep their
    // own books.
    virtual void Run(int64_t now);

    int32_t m_id = 0;
    int64_t m_startTime = 0;
    int32_t m_interval = 0;
    int32_t m_kind = kOnce;
    bool m_alive = true;
    bool m_paused = false;
    int32_t m_tag = 0;

private:
    int32_t m_baseInterval = 0;
};

// The time scheduler of the login and game modes: each mode's frame calls
// Run once, which deletes the ended tasks and runs the due ones.
class CTimeScheduler {
public:
    // False when the scheduler exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    // Null before CreateInstance.
    static CTimeScheduler* GetInstance() { return s_instance; }

    // Takes the task, stamps its start time with now and appends it; answers
    // the task (null when none was given).
    CSchedule* AddSchedule(std::unique_ptr<CSchedule> schedule);
    // The live or ended task with that id still held, or null.
    CSchedule* FindSchedule(int32_t id) const;

    // Deletes every task whose alive flag is clear, then runs with now every
    // other task that is alive, not paused, has a positive interval and whose
    // start time plus interval lies before now. Tasks added while it runs
    // wait for a later pass.
    void Run();

    size_t GetScheduleCount() const { return m_schedules.size(); }

private:
    CTimeScheduler() = default;

    std::list<std::unique_ptr<CSchedule>> m_schedules;
    inline static CTimeScheduler* s_instance = nullptr;
};
