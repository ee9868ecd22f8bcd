#include "data/MotionCountTable.h"

namespace {
#include "data/MotionCountTable.inc"
}  // namespace

std::span<const MotionCountList> MotionCountLists() { return kMotionCountLists; }
