#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero of a double (a Lua number, a computed width or
// fraction); values beyond the int32 range are
// clamped and NaN gives 0, so that no conversion is undefined.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
