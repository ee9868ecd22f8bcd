#pragma once

#include <cstdint>
#include <span>

// Indexes first to last (both included) of an action delay row hold one value.
struct ActionDelayRun {
    int32_t first;
    int32_t last;
    float value;
};

// One value list of the action delay table and the act files whose rows hold exactly that list.
struct ActionDelayList {
    int32_t length;
    std::span<const ActionDelayRun> runs;
    std::span<const char* const> keys;  // code page 949 act-file names
};

// Every value list of the compiled-in action delay table.
std::span<const ActionDelayList> ActionDelayLists();
