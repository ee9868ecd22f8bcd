#include "data/MotionCountTable.h"

namespace {
#include "data/MotionCountTable.inc"
}  // namespace

std::span<const MotionCountList> MotionCountLists() { return kMotionCountLists; }

std::vector<int32_t> MotionCountRow(const MotionCountList& list) {
    std::vector<int32_t> row(static_cast<size_t>(list.length), 0);
    for (const MotionCountRun& run : list.runs) {
        for (int32_t index = run.first; index <= run.last; ++index)
            row[static_cast<size_t>(index)] = run.count;
    }
    return row;
}
