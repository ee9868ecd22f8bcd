#pragma once

#include <cstdint>
#include <span>

// A run of job identifiers, firstJob to lastJob inclusive, that share one text.
struct JobTextRow {
    int32_t firstJob;
    int32_t lastJob;
    const char* text;
};

// The built-in display names of the player jobs, in the order they are
// written into the job name table (a later row for the same job wins).
std::span<const JobTextRow> GetPlayerJobNameRows();
// The built-in sprite names of the homunculus and mercenary classes
// 6001-6052; they are written after the script has named the other classes.
std::span<const JobTextRow> GetCompanionJobNameRows();
