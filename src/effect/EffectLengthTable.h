#pragma once

#include <cstdint>

// The length in frames of a numbered skill effect, as the effects' duration
// table gives it. Ids outside the table (negative, or past its last entry)
// have kDefaultEffectLength.
inline constexpr int32_t kDefaultEffectLength = 9999;
int32_t GetEffectLength(int32_t effectId);
