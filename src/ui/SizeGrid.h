#pragma once

#include <algorithm>
#include <cstdint>

// A window size that a resize grip asks for, held to [minimum, maximum] and
// rounded down onto the steps above the minimum: minimum, minimum + step, ...
inline int32_t SnapSizeToGrid(int32_t size, int32_t minimum, int32_t maximum, int32_t step) {
    const int32_t clamped = std::clamp(size, minimum, maximum);
    return minimum + (clamped - minimum) / step * step;
}
