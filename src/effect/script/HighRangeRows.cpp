#include "effect/script/HighRangeRows.h"

// Placeholder table, replaced as the rows are written.

const std::vector<EffectCaseRow>& HighRangeCaseRows() {
    static const std::vector<EffectCaseRow> rows;
    return rows;
}
