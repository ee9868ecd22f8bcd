/*
 * Works out how far a cooldown has run from its stored start, offset and total.
 */
#include "data/CCooltimer.h"

#include <algorithm>

CCooltimer::CCooltimer(int32_t slot, int32_t x, int32_t y, int32_t total, uint32_t start, int32_t elapsed,
                       int32_t kind)
    : m_slotPosition(slot),
      m_x(x),
      m_y(y),
      m_total(total),
      m_start(start),
      m_elapsed(elapsed),
      m_kind(kind) {}

float CCooltimer::GetElapsedFraction(uint32_t now) const {
    if (m_total <= 0) return 1.0f;
    // The clock wraps: the difference is read as a signed span.
    const int64_t sinceStart = static_cast<int32_t>(now - m_start);
    // With total 1000, start 5000 and elapsed 200, a call at 5300 gives 300 + 200 = 500, so 0.5.
    const int64_t gone = std::max<int64_t>(sinceStart, 0) + m_elapsed;
    const double fraction = static_cast<double>(gone) / static_cast<double>(m_total);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}
