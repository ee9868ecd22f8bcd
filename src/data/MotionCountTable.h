#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Indexes first to last (both included) of a motion-count row hold one count.
struct MotionCountRun {
    int32_t first;
    int32_t last;
    int32_t count;
};

// One count list of the motion-count table and the act files whose rows hold exactly that list.
struct MotionCountList {
    int32_t length;
    std::span<const MotionCountRun> runs;
    std::span<const char* const> keys;  // code page 949 act-file names
};

// Every count list of the compiled-in motion-count table.
std::span<const MotionCountList> MotionCountLists();

// The counts of `list` by index: each run's count at the indexes it covers, 0 elsewhere.
std::vector<int32_t> MotionCountRow(const MotionCountList& list);
