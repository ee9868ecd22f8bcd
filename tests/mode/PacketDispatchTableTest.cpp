/*
 * Pins down which packet ids the game's dispatch table takes and what it does with them: call a
 * handler, echo, ignore, or fall to the default. The shared table is checked by its totals,
 * against a file of expected rows, by chosen ids at the edges, and against the handler lists it
 * should contain. The last test builds a table from its own short list to show that a list cannot
 * make the table take further ids.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "support/ExpectedRows.h"

namespace {

// Counts whatever is not Default, so an id that is taken but has no handler still counts as
// dispatched.
size_t DispatchedIdCount(const PacketDispatchTable& table) {
    return PacketDispatchTable::kEntryCount - table.CountOfKind(PacketEntryKind::Default);
}

TEST(PacketDispatchTableTest, TheListsGiveTheDispatchedIgnoredAndEchoIdCounts) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    // The range runs from 0x0073 to 0x0B6E, both included: 2926 - 115 + 1 = 2812 entries.
    EXPECT_EQ(PacketDispatchTable::kEntryCount, 2812u);
    // The three kinds below add up to this total, 40 + 84 + 634 = 758, which leaves 2812 - 758 =
    // 2054 ids on the default.
    EXPECT_EQ(DispatchedIdCount(table), 758u);
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Ignored), 40u);
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Echo), 84u);
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Handler), 634u);
}

// Every dispatched id reaches a handler of the game mode: none is taken and
// dropped for want of one.
TEST(PacketDispatchTableTest, NoDispatchedIdIsLeftWithoutItsHandler) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::HandlerNotWritten), 0u);
    // The count above tells only how many ids lack a handler; this loop names them in the failure
    // text.
    for (uint32_t id = PacketDispatchTable::kFirstId; id <= PacketDispatchTable::kLastId; ++id)
        EXPECT_NE(table.Find(static_cast<uint16_t>(id)).kind, PacketEntryKind::HandlerNotWritten)
            << std::hex << "id 0x" << id;
}

// Every row of tests/expected/packet_dispatch.tsv: the game's table takes
// exactly those ids, each in its kind, and every other id takes the default.
TEST(PacketDispatchTableTest, EveryIdHasTheKindOfItsRow) {
    const std::map<std::string, PacketEntryKind> kinds = {
        {"handler", PacketEntryKind::Handler},
        {"echo", PacketEntryKind::Echo},
        {"ignored", PacketEntryKind::Ignored},
    };
    std::map<uint32_t, PacketEntryKind> expected;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("packet_dispatch.tsv")) {
        ASSERT_EQ(row.size(), 2u);
        // An unknown word ends the test here, before kinds.at would throw on it.
        ASSERT_EQ(kinds.count(row[1]), 1u) << row[1];
        expected[static_cast<uint32_t>(testkit::ParseNumber(row[0]))] = kinds.at(row[1]);
    }
    // The map merges repeated ids, so this size also proves that the rows name 758 different ids.
    ASSERT_EQ(expected.size(), 758u);
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    // Covers every 16-bit id, also those outside the table's range. The counter is wider than the
    // id because a 16-bit one would wrap from 0xFFFF to 0 and never end the loop.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const auto want = expected.find(id);
        const PacketDispatchEntry& entry = table.Find(static_cast<uint16_t>(id));
        const PacketEntryKind kind = want == expected.end() ? PacketEntryKind::Default : want->second;
        EXPECT_EQ(entry.kind, kind) << std::hex << "id 0x" << id;
        // A handler pointer goes with the Handler kind alone; echoed, ignored and default ids must
        // have none.
        EXPECT_EQ(entry.handler != nullptr, kind == PacketEntryKind::Handler) << std::hex << "id 0x" << id;
    }
}

struct DispatchKindCase {
    uint16_t id;
    PacketEntryKind kind;
};

TEST(PacketDispatchTableTest, EntriesNamedInTheIdListsHaveTheirKind) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    // Some rows sit at edges: 0x0072 and 0x0B6F lie just outside the range, and 0x0883 is echoed
    // while 0x0884 is not taken. 0x8073 is 0x0073 with the top bit set, so a lookup that dropped
    // that bit would fail here.
    const std::vector<DispatchKindCase> cases = {
        {0x0073, PacketEntryKind::Handler}, {0x007F, PacketEntryKind::Handler},
        {0x0A78, PacketEntryKind::Handler}, {0x0AC7, PacketEntryKind::Handler},
        {0x0075, PacketEntryKind::Ignored}, {0x0B63, PacketEntryKind::Ignored},
        {0x085A, PacketEntryKind::Echo},    {0x0883, PacketEntryKind::Echo},
        {0x0917, PacketEntryKind::Echo},    {0x0940, PacketEntryKind::Echo},
        {0x0884, PacketEntryKind::Default}, {0x0074, PacketEntryKind::Default},
        {0x0072, PacketEntryKind::Default}, {0x0B6F, PacketEntryKind::Default},
        {0x8073, PacketEntryKind::Default}, {0xFFFF, PacketEntryKind::Default},
        {0x0000, PacketEntryKind::Default},
    };
    for (const DispatchKindCase& row : cases)
        EXPECT_EQ(table.Find(row.id).kind, row.kind) << std::hex << row.id;
    // The last id of the range is dispatched.
    EXPECT_NE(table.Find(0x0B6E).kind, PacketEntryKind::Default);
}

TEST(PacketDispatchTableTest, EveryHandlerOfTheGameModeIsReachedThroughTheTable) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    for (const PacketHandlerList list : {TimePacketHandlers(), ZonePacketHandlers()}) {
        for (const PacketHandlerEntry& entry : list) {
            // Find gives one entry per id, so if the lists named an id twice with different
            // handlers, the comparison below would fail for one of them.
            const PacketDispatchEntry& found = table.Find(entry.id);
            EXPECT_EQ(found.kind, PacketEntryKind::Handler) << std::hex << entry.id;
            EXPECT_TRUE(found.handler == entry.handler) << std::hex << entry.id;
        }
    }
}

TEST(PacketDispatchTableTest, AHandlerForAnIdTheDispatchDoesNotTakeIsLeftOut) {
    // 0x0074 and 0x0884 take the default; 0x0075 is ignored and 0x085A echoed.
    const std::array<PacketHandlerEntry, 5> entries = {{{0x0074, &CGameMode::OnServerTick},
                                                        {0x0884, &CGameMode::OnServerTick},
                                                        {0x0075, &CGameMode::OnServerTick},
                                                        {0x085A, &CGameMode::OnServerTick},
                                                        {0x0086, &CGameMode::OnServerTick}}};
    const std::array<PacketHandlerList, 1> lists = {entries};
    const PacketDispatchTable table(lists);
    EXPECT_EQ(table.Find(0x0074).kind, PacketEntryKind::Default);
    EXPECT_EQ(table.Find(0x0884).kind, PacketEntryKind::Default);
    EXPECT_EQ(table.Find(0x0075).kind, PacketEntryKind::Ignored);
    EXPECT_EQ(table.Find(0x085A).kind, PacketEntryKind::Echo);
    EXPECT_EQ(table.Find(0x0086).kind, PacketEntryKind::Handler);
    // Only 0x0086 was accepted out of the five rows.
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Handler), 1u);
    // Still 758 with a single handler: which ids are dispatched does not depend on the lists
    // handed in.
    EXPECT_EQ(DispatchedIdCount(table), 758u);
}

}  // namespace
