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

// The ids of each row of an expected-rows file of effect cases.
std::vector<std::vector<int32_t>> ExpectedCaseIds(const char* fileName) {
    std::vector<std::vector<int32_t>> rows;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows(fileName)) {
        EXPECT_EQ(row.size(), 3u);
        rows.push_back(testkit::ExpandIdList(row[0]));
    }
    return rows;
}

// The case a table gives an id: the index of its row in the table, or
// kNoCase for an id that runs the default.
constexpr int64_t kNoCase = -1;

// The row of the table that holds each id.
std::map<int32_t, int64_t> RowOfIdIn(const std::vector<EffectCaseRow>& table) {
    std::map<int32_t, int64_t> rowOfId;
    for (size_t index = 0; index < table.size(); ++index) {
        for (const int32_t id : table[index].ids) rowOfId.emplace(id, static_cast<int64_t>(index));
    }
    return rowOfId;
}

// The ids of one expected row share one case of the table, the expected rows
// have different cases, and every id from `firstId` to `lastId` outside the
// rows has none.
void ExpectRowsShareTheirCase(const std::vector<std::vector<int32_t>>& rows, int32_t firstId, int32_t lastId,
                              const std::function<int64_t(int32_t)>& caseOf) {
    std::map<int32_t, size_t> rowOfId;
    std::map<int64_t, size_t> rowOfCase;
    for (size_t index = 0; index < rows.size(); ++index) {
        const std::vector<int32_t>& ids = rows[index];
        ASSERT_FALSE(ids.empty());
        const int64_t shared = caseOf(ids.front());
        for (const int32_t id : ids) {
            SCOPED_TRACE("effect " + std::to_string(id));
            EXPECT_TRUE(rowOfId.emplace(id, index).second) << "in two rows";
            ASSERT_NE(caseOf(id), kNoCase);
            EXPECT_EQ(caseOf(id), shared) << "does not share the case of effect " << ids.front();
        }
        const auto [taken, first] = rowOfCase.emplace(shared, index);
        EXPECT_TRUE(first) << "effect " << ids.front() << " runs the case of effect "
                           << rows[taken->second].front();
    }
    for (int32_t id = firstId; id <= lastId; ++id) {
        if (rowOfId.count(id) == 0) {
            EXPECT_EQ(caseOf(id), kNoCase) << "effect " << id;
        }
    }
}

// Every row of tests/expected/mid_range_cases.tsv.
TEST(EffectCaseRowsTest, EveryMidRangeRowRunsOneCaseOfItsOwn) {
    const std::vector<std::vector<int32_t>> rows = ExpectedCaseIds("mid_range_cases.tsv");
    ASSERT_EQ(rows.size(), 73u);
    const std::map<int32_t, int64_t> rowOfId = RowOfIdIn(MidRangeCaseRows());
    ExpectRowsShareTheirCase(rows, 290, 380, [&](int32_t id) {
        const auto found = rowOfId.find(id);
        return found == rowOfId.end() ? kNoCase : found->second;
    });
}

// Every row of tests/expected/high_range_cases.tsv: the table's rows, and the
// dispatch the effects run has a case for exactly the ids of the rows.
TEST(EffectCaseRowsTest, EveryHighRangeRowRunsOneCaseOfItsOwn) {
    const std::vector<std::vector<int32_t>> rows = ExpectedCaseIds("high_range_cases.tsv");
    ASSERT_EQ(rows.size(), 511u);
    const std::map<int32_t, int64_t> rowOfId = RowOfIdIn(HighRangeCaseRows());
    const HighRangeDispatch dispatch(HighRangeCaseRows());
    ExpectRowsShareTheirCase(rows, HighRangeDispatch::kFirstId - 10, HighRangeDispatch::kLastId + 10,
                             [&](int32_t id) {
                                 const auto found = rowOfId.find(id);
                                 const int64_t row = found == rowOfId.end() ? kNoCase : found->second;
                                 EXPECT_EQ(dispatch.Find(id) != nullptr, row != kNoCase) << "effect " << id;
                                 return row;
                             });
}

}  // namespace
