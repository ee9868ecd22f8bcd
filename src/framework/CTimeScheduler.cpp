#include "framework/CTimeScheduler.h"

#include <iterator>

#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

namespace {

int32_t g_lastScheduleId = 0;

int64_t NowInSeconds() { return platform::GetClock().UnixTime(); }

}  // namespace

CSchedule::CSchedule(int64_t startTime, int32_t interval, int32_t kind)
    : m_id(++g_lastScheduleId),
      m_startTime(startTime),
      m_interval(interval),
      m_kind(kind),
      m_baseInterval(interval) {}

void CSchedule::Run(int64_t now) {
    if (m_kind == kOnce) {
        m_alive = false;
        return;
    }
    m_startTime = now;
    if (m_kind == kRandomRepeating && m_baseInterval > 0) {
        const int64_t range = 2 * static_cast<int64_t>(m_baseInterval);
        m_interval = static_cast<int32_t>(platform::GetRandom().Rand() % range + 1);
    }
}

bool CTimeScheduler::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CTimeScheduler();
    return true;
}

void CTimeScheduler::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CSchedule* CTimeScheduler::AddSchedule(std::unique_ptr<CSchedule> schedule) {
    if (schedule == nullptr) return nullptr;
    schedule->m_startTime = NowInSeconds();
    m_schedules.push_back(std::move(schedule));
    return m_schedules.back().get();
}

CSchedule* CTimeScheduler::FindSchedule(int32_t id) const {
    for (const std::unique_ptr<CSchedule>& schedule : m_schedules) {
        if (schedule->m_id == id) return schedule.get();
    }
    return nullptr;
}

void CTimeScheduler::Run() {
    m_schedules.remove_if([](const std::unique_ptr<CSchedule>& schedule) { return !schedule->m_alive; });
    const int64_t now = NowInSeconds();
    // A task may add tasks while it runs: the list keeps its places, and the
    // pass stops at the last task that was there when it began.
    const auto end = m_schedules.end();
    auto last = m_schedules.empty() ? end : std::prev(end);
    for (auto it = m_schedules.begin(); it != end; ++it) {
        CSchedule& schedule = **it;
        if (schedule.m_alive && !schedule.m_paused && schedule.m_interval > 0 &&
            schedule.m_startTime + schedule.m_interval < now) {
            schedule.Run(now);
        }
        if (it == last) break;
    }
}
