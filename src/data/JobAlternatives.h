#pragma once

#include <cstdint>

// One id for the alternative ids of a job (its other classes and mounts);
// every other id stands for itself.
int32_t NormalizeJobId(int32_t job);
