#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"

namespace {

size_t DispatchedIdCount(const PacketDispatchTable& table) {
    return PacketDispatchTable::kEntryCount - table.CountOfKind(PacketEntryKind::Default);
}

TEST(PacketDispatchTableTest, TheListsGiveTheDispatchedIgnoredAndEchoIdCounts) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
    EXPECT_EQ(PacketDispatchTable::kEntryCount, 2812u);
    EXPECT_EQ(DispatchedIdCount(table), 758u);
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Ignored), 40u);
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Echo), 84u);
    EXPECT_EQ(
        table.CountOfKind(PacketEntryKind::Handler) + table.CountOfKind(PacketEntryKind::HandlerNotWritten),
        634u);
}

struct DispatchKindCase {
    uint16_t id;
    PacketEntryKind kind;
};

TEST(PacketDispatchTableTest, EntriesNamedInTheIdListsHaveTheirKind) {
    const PacketDispatchTable& table = PacketDispatchTable::GetInstance();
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
    EXPECT_EQ(table.CountOfKind(PacketEntryKind::Handler), 1u);
    EXPECT_EQ(DispatchedIdCount(table), 758u);
}

}  // namespace
