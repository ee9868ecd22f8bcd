/*
 * Answers lookups in the constant tables that the included .inc file supplies, using binary
 * searches over spans that view the rows without copying them. The searches rely on the sort order
 * of the rows; a row out of place can make existing keys impossible to find.
 */
#include "app/SkillEffectTables.h"

#include <algorithm>
#include <utility>

namespace {

using enum SkillAttackVariant;
using enum TargetStepKind;
using enum TargetMark;

#include "app/SkillEffectTables.inc"

template <typename Row>
const Row* FindBySkillId(std::span<const Row> rows, int32_t skillId) {
    // Gives the first row whose id is not below `skillId`, which may be a higher one: with ids 5
    // and 9, looking for 7 lands on 9, hence the equality test below.
    const auto found = std::lower_bound(rows.begin(), rows.end(), skillId,
                                        [](const Row& row, int32_t id) { return row.skillId < id; });
    if (found == rows.end() || found->skillId != skillId) return nullptr;
    return &*found;
}

}  // namespace

std::span<const SkillAttackEffectRow> GetSkillAttackEffectRows() { return kSkillAttackEffectRows; }
std::span<const SkillUseEffectRow> GetSkillUseEffectRows() { return kSkillUseEffectRows; }
std::span<const SkillTargetStep> GetSkillTargetSteps() { return kSkillTargetSteps; }
std::span<const int32_t> GetSkillTargetEffectKeys() { return kSkillTargetEffectKeys; }
std::span<const SkillValueEntry> GetSkillValueBEntries() { return kSkillValueBEntries; }
std::span<const SkillValueEntry> GetSkillValueAEntries() { return kSkillValueAEntries; }
std::span<const StatusIconRow> GetStatusIconRows() { return kStatusIconRows; }

const SkillAttackEffectRow* FindSkillAttackEffectRow(int32_t skillId) {
    return FindBySkillId(GetSkillAttackEffectRows(), skillId);
}

const SkillUseEffectRow* FindSkillUseEffectRow(int32_t skillId) {
    return FindBySkillId(GetSkillUseEffectRows(), skillId);
}

// Finds the first step of the skill, then walks to the end of its run. Steps of one skill must
// stay adjacent, or the later ones are missed.
std::span<const SkillTargetStep> FindSkillTargetSteps(int32_t skillId) {
    const std::span<const SkillTargetStep> steps = GetSkillTargetSteps();
    const auto bySkill = [](const SkillTargetStep& step, int32_t id) { return step.skillId < id; };
    const auto first = std::lower_bound(steps.begin(), steps.end(), skillId, bySkill);
    auto last = first;
    while (last != steps.end() && last->skillId == skillId) ++last;
    // For an unknown skill both ends are equal, so the span is empty.
    return {first, last};
}

const StatusIconRow* FindStatusIconRow(int32_t iconType, int32_t statusId) {
    const std::span<const StatusIconRow> rows = GetStatusIconRows();
    // Compares the type first and the status id only on a tie, so (2, 9) comes before (3, 1).
    const auto before = [](const StatusIconRow& row, const std::pair<int32_t, int32_t>& key) {
        return row.iconType < key.first || (row.iconType == key.first && row.statusId < key.second);
    };
    const auto found = std::lower_bound(rows.begin(), rows.end(), std::pair{iconType, statusId}, before);
    if (found == rows.end() || found->iconType != iconType || found->statusId != statusId) return nullptr;
    return &*found;
}
