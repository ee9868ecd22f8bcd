/*
 * Finds the code of an effect by its id and runs it. A table with one slot per id is filled from
 * the case rows, so a lookup is a range check and one index.
 */
#include "effect/CMorEffect.h"
#include "effect/script/HighRangeDispatch.h"
#include "effect/script/HighRangeRows.h"

HighRangeDispatch::HighRangeDispatch(const std::vector<EffectCaseRow>& rows) {
    for (const EffectCaseRow& row : rows) {
        for (int32_t effectId : row.ids) {
            const size_t index = IndexOf(effectId);
            // The first row with code for an id keeps it; ids outside the range are passed over.
            if (index < kCaseCount && m_cases[index] == nullptr) m_cases[index] = row.run;
        }
    }
}

size_t HighRangeDispatch::IndexOf(int32_t effectId) {
    // Taken as unsigned, an id below the first one lands far above the range.
    const uint32_t offset = static_cast<uint32_t>(effectId) - static_cast<uint32_t>(kFirstId);
    return offset < kCaseCount ? static_cast<size_t>(offset) : kCaseCount;
}

HighRangeDispatch::CaseCode HighRangeDispatch::Find(int32_t effectId) const {
    const size_t index = IndexOf(effectId);
    return index < kCaseCount ? m_cases[index] : nullptr;
}

bool HighRangeDispatch::Run(CMorEffect& effect) const {
    const CaseCode code = Find(effect.m_effectId);
    return code != nullptr ? code(effect) : true;
}

bool CMorEffect::ProcessHighRange() {
    // Built on the first call, then shared by every effect.
    static const HighRangeDispatch dispatch(HighRangeCaseRows());
    return dispatch.Run(*this);
}
