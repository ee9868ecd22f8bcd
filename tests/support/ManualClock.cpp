/*
 * Simulates a machine's clocks from one nanosecond count that Sleep and the Advance methods move
 * and the other methods convert on each call. The start tick shifts both the millisecond tick and
 * the counter, but not the calendar time.
 */
#include "support/ManualClock.h"

#include <cmath>

namespace testkit {

namespace {
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
}  // namespace

ManualClock::ManualClock(int64_t counterFrequency, uint32_t startTick, int64_t startUnixTime)
    : m_counterFrequency(counterFrequency), m_startTick(startTick), m_startUnixTime(startUnixTime) {}

uint32_t ManualClock::TimeGetTime() {
    // Wraps at 32 bits: a start of 0xFFFFFFF0 reads 16 after 32 ms.
    return m_startTick + static_cast<uint32_t>(m_nanoseconds / kNanosecondsPerMillisecond);
}

bool ManualClock::QueryPerformanceFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = m_counterFrequency;
    return m_counterFrequency != 0;
}

bool ManualClock::QueryPerformanceCounter(int64_t& ticks) {
    if (m_counterFrequency == 0) {
        ticks = 0;
        return false;
    }
    // The counter runs from the same start as the tick. Split to keep the
    // product inside 64 bits for long runs.
    const int64_t sinceStart = static_cast<int64_t>(m_startTick) * kNanosecondsPerMillisecond + m_nanoseconds;
    // At 10 MHz, 1.5 s splits into 1 s and 500,000,000 ns, giving 10,000,000 + 5,000,000 ticks.
    // The rest stays below one second, which bounds its product.
    const int64_t seconds = sinceStart / kNanosecondsPerSecond;
    const int64_t rest = sinceStart % kNanosecondsPerSecond;
    ticks = seconds * m_counterFrequency + rest * m_counterFrequency / kNanosecondsPerSecond;
    return true;
}

void ManualClock::Sleep(uint32_t milliseconds) {
    m_sleeps.push_back(milliseconds);
    m_nanoseconds += static_cast<int64_t>(milliseconds) * kNanosecondsPerMillisecond;
}

int64_t ManualClock::UnixTime() { return m_startUnixTime + m_nanoseconds / kNanosecondsPerSecond; }

void ManualClock::AdvanceNanoseconds(int64_t nanoseconds) { m_nanoseconds += nanoseconds; }

void ManualClock::AdvanceMilliseconds(double milliseconds) {
    // Each call rounds to a whole nanosecond, so 16.6666667 ms adds 16,666,667.
    m_nanoseconds += std::llround(milliseconds * static_cast<double>(kNanosecondsPerMillisecond));
}

}  // namespace testkit
