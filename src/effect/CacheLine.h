#pragma once

#include <cstddef>

// The size of a cache line on the targets the client runs on: the unit that
// the effects' layouts and prefetches are made for.
inline constexpr std::size_t kCacheLineSize = 64;
