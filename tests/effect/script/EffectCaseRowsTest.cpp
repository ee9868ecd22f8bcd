#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "effect/script/EffectCaseRow.h"
#include "effect/script/HighRangeDispatch.h"
#include "effect/script/HighRangeRows.h"
#include "effect/script/MidRangeRows.h"
#include "support/ExpectedRows.h"

namespace {

using CaseCode = bool (*)(CMorEffect&);

// The ids of each row of an expected-rows file of effect cases.
std::vector<std::vector<int32_t>> ExpectedCaseIds(const char* fileName) {
    std::vector<std::vector<int32_t>> rows;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows(fileName)) {
        EXPECT_EQ(row.size(), 3u);
        rows.push_back(testkit::ExpandIdList(row[0]));
    }
    return rows;
}

// The ids of one row run one code, the rows run different codes, and every
// id from `firstId` to `lastId` outside the rows has none.
void ExpectRowsShareTheirCode(const std::vector<std::vector<int32_t>>& rows, int32_t firstId, int32_t lastId,
                              const std::function<CaseCode(int32_t)>& codeOf) {
    std::map<int32_t, size_t> rowOfId;
    std::map<CaseCode, size_t> rowOfCode;
    for (size_t index = 0; index < rows.size(); ++index) {
        const std::vector<int32_t>& ids = rows[index];
        ASSERT_FALSE(ids.empty());
        const CaseCode code = codeOf(ids.front());
        for (const int32_t id : ids) {
            SCOPED_TRACE("effect " + std::to_string(id));
            EXPECT_TRUE(rowOfId.emplace(id, index).second) << "in two rows";
            ASSERT_NE(codeOf(id), nullptr);
            EXPECT_EQ(codeOf(id), code) << "does not share the code of effect " << ids.front();
        }
        const auto [shared, first] = rowOfCode.emplace(code, index);
        EXPECT_TRUE(first) << "effect " << ids.front() << " runs the code of effect "
                           << rows[shared->second].front();
    }
    for (int32_t id = firstId; id <= lastId; ++id) {
        if (rowOfId.count(id) == 0) {
            EXPECT_EQ(codeOf(id), nullptr) << "effect " << id;
        }
    }
}

// Every row of tests/expected/mid_range_cases.tsv.
TEST(EffectCaseRowsTest, EveryMidRangeRowRunsOneCaseOfItsOwn) {
    const std::vector<std::vector<int32_t>> rows = ExpectedCaseIds("mid_range_cases.tsv");
    ASSERT_EQ(rows.size(), 73u);
    std::map<int32_t, CaseCode> codeOfId;
    for (const EffectCaseRow& row : MidRangeCaseRows()) {
        for (const int32_t id : row.ids) codeOfId.emplace(id, row.run);
    }
    ExpectRowsShareTheirCode(rows, 290, 380, [&](int32_t id) {
        const auto found = codeOfId.find(id);
        return found == codeOfId.end() ? CaseCode{nullptr} : found->second;
    });
}

// Every row of tests/expected/high_range_cases.tsv, through the dispatch
// the effects run; the ids without a row run the default.
TEST(EffectCaseRowsTest, EveryHighRangeRowRunsOneCaseOfItsOwn) {
    const std::vector<std::vector<int32_t>> rows = ExpectedCaseIds("high_range_cases.tsv");
    ASSERT_EQ(rows.size(), 511u);
    const HighRangeDispatch dispatch(HighRangeCaseRows());
    ExpectRowsShareTheirCode(rows, HighRangeDispatch::kFirstId - 10, HighRangeDispatch::kLastId + 10,
                             [&](int32_t id) { return dispatch.Find(id); });
}

}  // namespace
