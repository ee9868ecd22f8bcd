/*
 * Hands out read-only spans over job tables included with internal linkage here.
 */
#include "app/JobNameTable.h"

namespace {

#include "app/JobNameTable.inc"

}  // namespace

std::span<const JobTextRow> GetPlayerJobNameRows() { return kPlayerJobNameRows; }
std::span<const JobTextRow> GetCompanionJobNameRows() { return kCompanionJobNameRows; }
