#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/script/EffectCaseRow.h"

class CMorEffect;

// The table of cases of the effect ids 491 to 1709: one entry per id, built
// once from a list of case rows. An id without a row, and any id outside the
// range, runs the default, which does nothing and lets the effect run out
// its duration.
class HighRangeDispatch {
public:
    static constexpr int32_t kFirstId = 491;
    static constexpr int32_t kLastId = 1709;
    static constexpr size_t kCaseCount = static_cast<size_t>(kLastId - kFirstId + 1);

    using CaseCode = bool (*)(CMorEffect& effect);

    // Each id of each row gets the row's code. A row id outside the range is
    // skipped; an id that two rows name keeps the first row's code.
    explicit HighRangeDispatch(const std::vector<EffectCaseRow>& rows);

    // The code of `effectId`'s case; null for the default.
    CaseCode Find(int32_t effectId) const;
    // Runs the case of the effect's id: false when the case ends the effect.
    bool Run(CMorEffect& effect) const;

private:
    // The table index of `effectId`, or kCaseCount outside the range.
    static size_t IndexOf(int32_t effectId);

    std::array<CaseCode, kCaseCount> m_cases{};
};
