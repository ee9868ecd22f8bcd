#pragma once

#include <cstdint>

// The length in frames of a numbered skill effect, as the effects' length
// table gives it. Ids the table does not list have kDefaultEffectLength,
// longer than any effect runs.
inline constexpr int32_t kDefaultEffectLength = 9999;
int32_t GetEffectLength(int32_t effectId);
