#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "effect/prim/PrimKindTable.h"
#include "support/ExpectedRows.h"

namespace {

// Checks one column of the kinds: a kind marked "none" has no entry; kinds
// that name the same kind share one entry, and kinds that name different
// kinds have different entries.
template <typename Entry>
void ExpectSharing(const std::vector<std::string>& groupOfKind, Entry (PrimKindTable::*get)(int32_t) const,
                   const char* column) {
    const PrimKindTable& table = GetPrimKindTable();
    std::map<std::string, Entry> entryOfGroup;
    std::map<Entry, std::string> groupOfEntry;
    for (int32_t kind = 0; kind < PrimKindTable::kKindCount; ++kind) {
        SCOPED_TRACE(std::string(column) + " of kind " + std::to_string(kind));
        const std::string& group = groupOfKind[static_cast<size_t>(kind)];
        const Entry entry = (table.*get)(kind);
        if (group == "none") {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        const auto [sharedEntry, firstOfGroup] = entryOfGroup.emplace(group, entry);
        EXPECT_EQ(sharedEntry->second, entry) << "not shared with kind " << group;
        const auto [sharedGroup, firstOfEntry] = groupOfEntry.emplace(entry, group);
        EXPECT_EQ(sharedGroup->second, group) << "shared with kind " << sharedGroup->second;
    }
}

// Every row of tests/expected/primitive_kinds.tsv, in the table the program runs.
TEST(PrimKindTableTest, EveryKindHasTheStepAndDrawingOfItsRow) {
    std::vector<std::string> steps;
    std::vector<std::string> drawings;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("primitive_kinds.tsv")) {
        ASSERT_EQ(row.size(), 3u);
        ASSERT_EQ(testkit::ParseNumber(row[0]), static_cast<int64_t>(steps.size()));
        steps.push_back(row[1]);
        drawings.push_back(row[2]);
    }
    ASSERT_EQ(steps.size(), static_cast<size_t>(PrimKindTable::kKindCount));
    ExpectSharing(steps, &PrimKindTable::GetStep, "step");
    ExpectSharing(drawings, &PrimKindTable::GetDrawing, "drawing");
    EXPECT_EQ(GetPrimKindTable().GetStep(PrimKindTable::kKindCount), nullptr);
    EXPECT_EQ(GetPrimKindTable().GetDrawing(-1), nullptr);
}

}  // namespace
