/*
 * Pins the memory layout of the records that entry messages pass by pointer. Sizes and offsets are
 * written as multiples of a 32-bit integer, so a field added or moved ahead of a checked one stops
 * the build. The one runtime case looks at what a record holds in fields that were not filled in.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "actor/ActorRecords.h"

namespace {

// The records keep the field order the handlers and the actor code agree on.
static_assert(sizeof(STAND_ENTRY_INFO) == 31 * sizeof(int32_t));
static_assert(offsetof(STAND_ENTRY_INFO, dir) == 5 * sizeof(int32_t));
static_assert(offsetof(STAND_ENTRY_INFO, standState) == 13 * sizeof(int32_t));
static_assert(offsetof(STAND_ENTRY_INFO, costume) == 30 * sizeof(int32_t));
static_assert(sizeof(MOVE_ENTRY_INFO) == 32 * sizeof(int32_t));
static_assert(offsetof(MOVE_ENTRY_INFO, moveStartTime) == 3 * sizeof(int32_t));
static_assert(offsetof(MOVE_ENTRY_INFO, speed) == 10 * sizeof(int32_t));
static_assert(offsetof(MOVE_ENTRY_INFO, costume) == 31 * sizeof(int32_t));
static_assert(sizeof(MOVE_INFO) == 7 * sizeof(int32_t));
static_assert(offsetof(SKILL_ACT_INFO, level) == 5 * sizeof(int32_t));
static_assert(sizeof(SKILL_ACT_INFO) == 11 * sizeof(int32_t));
static_assert(offsetof(GROUND_SKILL_INFO, level) == 4 * sizeof(int32_t));
static_assert(sizeof(AI_COMMAND) == 6 * sizeof(int32_t));

TEST(ActorRecordsTest, AStandRecordFromAnOlderPacketReachesTheActorWithCostumeZero) {
    // The empty braces give zero to members without a default of their own, so costume and charId
    // can be read without being set.
    STAND_ENTRY_INFO record{};
    record.id = 1234;
    record.job = 7;
    record.robe = 3;
    EXPECT_EQ(record.costume, 0);
    EXPECT_EQ(record.charId, 0);
    MOVE_ENTRY_INFO move{};
    EXPECT_EQ(move.costume, 0);
}

}  // namespace
