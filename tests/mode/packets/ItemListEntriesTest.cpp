/*
 * Writes item entries byte by byte for each format, decodes them and compares every field of the
 * resulting record. ItemEntryBytes places values at offsets, ItemEntryCases pairs those bytes with
 * an ItemEntryExpect, and one loop checks all the rows. Separate tests cover the option slots of
 * the 67-byte entry, lists that end inside an entry, and the check that finds bad entries. That
 * last test changes the global item descriptions and clears them when it is done.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "mode/packets/ItemListEntries.h"

namespace {

// Entry bytes written at the offsets of the layout tables, little-endian.
class ItemEntryBytes {
public:
    // Starts from zeros, so whatever a case does not write is expected to decode as zero.
    explicit ItemEntryBytes(size_t size) : m_bytes(size, 0) {}
    // Keeps the low byte only, which lets At16 and At32 pass shifted values without masking them.
    // An offset beyond the entry throws from at() instead of writing past the end.
    ItemEntryBytes& At8(size_t offset, uint32_t value) {
        m_bytes.at(offset) = static_cast<uint8_t>(value);
        return *this;
    }
    ItemEntryBytes& At16(size_t offset, uint32_t value) {
        return At8(offset, value).At8(offset + 1, value >> 8);
    }
    // Two 16-bit halves, low half first: 1201 is 0x04B1 and becomes b1 04 00 00.
    ItemEntryBytes& At32(size_t offset, uint32_t value) {
        return At16(offset, value).At16(offset + 2, value >> 16);
    }
    // The four card ids 4001 to 4004 from `offset`.
    ItemEntryBytes& Cards(size_t offset) {
        // Each id takes four bytes, so the cards fill 16 bytes from the offset. Four different ids
        // reveal swapped slots.
        for (uint32_t n = 0; n < 4; ++n) At32(offset + n * 4, 4001 + n);
        return *this;
    }
    // Returns a reference into the object. The rows call it on a temporary, which is fine because
    // the vector is copied into the row within the same expression.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// What a decoded entry holds; the values the cases write are chosen apart,
// so a field read from a wrong offset or with a wrong width shows.
struct ItemEntryExpect {
    // Every member defaults to zero, so a row names just the fields it sets, and the test still
    // checks that the others stayed zero.
    int32_t type = 0;
    int32_t index = 0;
    int32_t wearMask = 0;  // where it can be worn
    int32_t location = 0;  // where it is worn
    int32_t count = 0;
    bool cards = false;  // 4001 to 4004, else none
    uint8_t identified = 0;
    uint8_t damaged = 0;
    int32_t refine = 0;
    int16_t nameKind = 0;
    int32_t expire = 0;
    int16_t viewId = 0;
    uint8_t favorite = 0;
};

// The size is written out separately from the bytes, so it can be held against both the byte
// vector and ItemEntrySize.
struct ItemEntryCase {
    const char* name;
    ItemEntryFormat format;
    size_t size;
    std::vector<uint8_t> bytes;
    ItemEntryExpect expect;
};

constexpr uint32_t kEntryItemId = 1201;
// Must stay below 2^31: the rows use it in braces to initialize a signed 32-bit field, and a
// constant that did not fit would not compile.
constexpr uint32_t kEntryExpire = 1600000000;

// Every entry starts with index 291 and item id 1201.
ItemEntryBytes EntryHead(size_t size, uint32_t type) {
    // Index in bytes 0 and 1, item id in 2 to 5, type in 6. From byte 7 on the formats differ, so
    // the cases write the rest. 291 is 0x0123, two different bytes, which shows a swapped or
    // one-byte read.
    ItemEntryBytes bytes(size);
    bytes.At16(0, 291).At32(2, kEntryItemId).At8(6, type);
    return bytes;
}

// One row or more for each format under test. Equipment rows write no count, yet expect 1, because
// those entries describe a single item. To add a format, write its bytes at literal offsets rather
// than taking them from the decoder, or the row would prove nothing.
std::vector<ItemEntryCase> ItemEntryCases() {
    // Some formats pack their marks into a last byte. In the flagged and normal formats bit 0 is
    // identified and bit 1 favourite; in equipment 37 and 41 bit 1 is damaged and bit 2 favourite.
    // So 0x03 in "normal 34" means identified and favourite, while 0x05 in "equipment 41" means
    // the same there. Counts are signed 16-bit values, hence 0xFFFE gives -2 in the last row, but
    // a location of 0x8000 must stay positive.
    return {
        {"simple",
         ItemEntryFormat::Simple12,
         12,
         EntryHead(12, 3).At8(7, 1).At16(8, 515).At16(10, 0x8000).Bytes(),
         {.type = 3, .index = 291, .location = 0x8000, .count = 515, .identified = 1}},
        {"carded",
         ItemEntryFormat::Carded28,
         28,
         EntryHead(28, 2).At8(7, 0).At16(8, 7).At16(10, 0).Cards(12).Bytes(),
         {.type = 2, .index = 291, .count = 7, .cards = true}},
        {"expiring",
         ItemEntryFormat::Expiring32,
         32,
         EntryHead(32, 2).At8(7, 1).At16(8, 7).Cards(12).At32(28, kEntryExpire).Bytes(),
         {.type = 2, .index = 291, .count = 7, .cards = true, .identified = 1, .expire = kEntryExpire}},
        {"flagged, favourite",
         ItemEntryFormat::Flagged32,
         32,
         EntryHead(32, 10)
             .At16(7, 250)
             .At16(9, 0x8000)
             .Cards(11)
             .At32(27, kEntryExpire)
             .At8(31, 0x02)
             .Bytes(),
         {.type = 10,
          .index = 291,
          .location = 0x8000,
          .count = 250,
          .cards = true,
          .expire = kEntryExpire,
          .favorite = 1}},
        {"flagged, identified",
         ItemEntryFormat::Flagged32,
         32,
         EntryHead(32, 0).At16(7, 3).At8(31, 0x01).Bytes(),
         {.type = 0, .index = 291, .count = 3, .identified = 1}},
        {"equipment 30",
         ItemEntryFormat::Equip30,
         30,
         EntryHead(30, 4).At8(7, 1).At16(8, 0x0122).At16(10, 0x0002).At8(12, 1).At8(13, 9).Cards(14).Bytes(),
         {.type = 4,
          .index = 291,
          .wearMask = 0x0122,
          .location = 2,
          .count = 1,
          .cards = true,
          .identified = 1,
          .damaged = 1,
          .refine = 9}},
        {"equipment 34",
         ItemEntryFormat::Equip34,
         34,
         EntryHead(34, 5)
             .At8(7, 1)
             .At16(8, 0x0010)
             .At16(10, 0)
             .At8(13, 4)
             .Cards(14)
             .At32(30, kEntryExpire)
             .Bytes(),
         {.type = 5,
          .index = 291,
          .wearMask = 0x0010,
          .count = 1,
          .cards = true,
          .identified = 1,
          .refine = 4,
          .expire = kEntryExpire}},
        {"equipment 38",
         ItemEntryFormat::Equip38,
         38,
         EntryHead(38, 5)
             .At8(7, 1)
             .At16(8, 0x0300)
             .At16(10, 0x0300)
             .At8(13, 7)
             .Cards(14)
             .At32(30, kEntryExpire)
             .At16(34, 2)
             .At16(36, 1911)
             .Bytes(),
         {.type = 5,
          .index = 291,
          .wearMask = 0x0300,
          .location = 0x0300,
          .count = 1,
          .cards = true,
          .identified = 1,
          .refine = 7,
          .nameKind = 2,
          .expire = kEntryExpire,
          .viewId = 1911}},
        {"equipment 37",
         ItemEntryFormat::Equip37,
         37,
         EntryHead(37, 4)
             .At16(7, 0x0022)
             .At16(9, 0x0020)
             .At8(11, 10)
             .Cards(12)
             .At32(28, kEntryExpire)
             .At16(32, 1)
             .At16(34, 1911)
             .At8(36, 0x07)
             .Bytes(),
         {.type = 4,
          .index = 291,
          .wearMask = 0x0022,
          .location = 0x0020,
          .count = 1,
          .cards = true,
          .identified = 1,
          .damaged = 1,
          .refine = 10,
          .nameKind = 1,
          .expire = kEntryExpire,
          .viewId = 1911,
          .favorite = 1}},
        {"equipment 41, 32-bit locations",
         ItemEntryFormat::Equip41,
         41,
         EntryHead(41, 4)
             .At32(7, 0x00012002)
             .At32(11, 0x00010000)
             .At8(15, 3)
             .Cards(16)
             .At32(32, kEntryExpire)
             .At16(36, 2)
             .At16(38, 1911)
             .At8(40, 0x05)
             .Bytes(),
         {.type = 4,
          .index = 291,
          .wearMask = 0x00012002,
          .location = 0x00010000,
          .count = 1,
          .cards = true,
          .identified = 1,
          .refine = 3,
          .nameKind = 2,
          .expire = kEntryExpire,
          .viewId = 1911,
          .favorite = 1}},
        {"equipment 67",
         ItemEntryFormat::Equip67,
         67,
         EntryHead(67, 5)
             .At32(7, 0x0010)
             .At32(11, 0x0010)
             .At8(15, 5)
             .Cards(16)
             .At32(32, kEntryExpire)
             .At16(38, 1911)
             .At8(40, 0xEE)  // the byte that is not read
             .At8(66, 0x02)
             .Bytes(),
         {.type = 5,
          .index = 291,
          .wearMask = 0x0010,
          .location = 0x0010,
          .count = 1,
          .cards = true,
          .damaged = 1,
          .refine = 5,
          .expire = kEntryExpire,
          .viewId = 1911}},
        {"normal 34",
         ItemEntryFormat::Normal34,
         34,
         EntryHead(34, 10)
             .At16(7, 0xFFFE)
             .At32(9, 0x00008000)
             .Cards(13)
             .At32(29, kEntryExpire)
             .At8(33, 0x03)
             .Bytes(),
         {.type = 10,
          .index = 291,
          .location = 0x8000,
          .count = -2,
          .cards = true,
          .identified = 1,
          .expire = kEntryExpire,
          .favorite = 1}},
    };
}

TEST(ItemListEntriesTest, EachFormatFillsTheRecordFromItsOffsets) {
    for (const ItemEntryCase& row : ItemEntryCases()) {
        SCOPED_TRACE(row.name);
        // The decoder gets a bare pointer and no length. Both size checks therefore stop the test
        // before it could read past a row's bytes.
        ASSERT_EQ(ItemEntrySize(row.format), row.size);
        ASSERT_EQ(row.bytes.size(), row.size);
        const ITEM_RECORD record = DecodeItemEntry(row.format, row.bytes.data());
        const ItemEntryExpect& want = row.expect;
        // The record keeps the item id as text, not as a number.
        EXPECT_EQ(record.m_idText, "1201");
        EXPECT_EQ(record.m_type, want.type);
        EXPECT_EQ(record.m_index, want.index);
        EXPECT_EQ(record.m_wearMask, want.wearMask);
        EXPECT_EQ(record.m_location, want.location);
        EXPECT_EQ(record.m_count, want.count);
        for (int32_t n = 0; n < 4; ++n)
            EXPECT_EQ(record.m_cards[n], want.cards ? 4001 + n : 0) << "card " << n;
        EXPECT_EQ(record.m_identified, want.identified);
        EXPECT_EQ(record.m_damaged, want.damaged);
        EXPECT_EQ(record.m_refine, want.refine);
        EXPECT_EQ(record.m_nameKind, want.nameKind);
        EXPECT_EQ(record.m_expire, want.expire);
        EXPECT_EQ(record.m_viewId, want.viewId);
        // The favourite mark ends up in m_flag.
        EXPECT_EQ(record.m_flag, want.favorite);
        // Nothing the entries do not carry.
        EXPECT_EQ(record.m_price, 0);
        EXPECT_EQ(record.m_nameText, "");
        EXPECT_EQ(record.m_hasIndex, 0);
        EXPECT_EQ(record.m_optionCount, 0);
    }
}

TEST(ItemListEntriesTest, TheLongEquipmentEntryKeepsItsRandomOptions) {
    // Option ids 5, 0, 7, 0, 0: the two that are set, in slot order.
    ItemEntryBytes bytes = EntryHead(67, 4);
    // The gap at slot 1 separates skipping empty slots from stopping at the first one: stopping
    // would lose id 7.
    const uint32_t ids[5] = {5, 0, 7, 0, 0};
    for (size_t n = 0; n < 5; ++n) {
        // Five slots of five bytes start at 41, 46, 51, 56 and 61. The last ends at byte 65, just
        // before the mark byte at 66.
        const size_t at = 41 + n * 5;
        // Id, value and parameter take 2, 2 and 1 bytes. Empty slots also get a value and a
        // parameter, so it is the id that decides whether a slot counts.
        bytes.At16(at, ids[n]).At16(at + 2, 100 + n).At8(at + 4, 10 + n);
    }
    const ITEM_RECORD record = DecodeItemEntry(ItemEntryFormat::Equip67, bytes.Bytes().data());
    ASSERT_EQ(record.m_optionCount, 2);
    EXPECT_EQ(record.m_options[0].m_id, 5);
    EXPECT_EQ(record.m_options[0].m_value, 100);
    EXPECT_EQ(record.m_options[0].m_param, 10);
    EXPECT_EQ(record.m_options[1].m_id, 7);
    // 102 and 12 belong to slot 2, which proves that value and parameter moved to position 1
    // together with their id.
    EXPECT_EQ(record.m_options[1].m_value, 102);
    EXPECT_EQ(record.m_options[1].m_param, 12);
    // The position after the last kept option must be left empty.
    EXPECT_EQ(record.m_options[2].m_id, 0);
}

TEST(ItemListEntriesTest, AListTakesItsWholeEntriesOnly) {
    // A 4-byte header, two 12-byte entries and 5 bytes of a third.
    std::vector<uint8_t> packet(4 + 12 * 2 + 5, 0);
    // Only the low byte of each index is written, as the rest of the packet is zero.
    packet[4] = 2;       // first index
    packet[4 + 12] = 3;  // second index
    packet[4 + 24] = 4;  // the partial entry's index
    // The last two arguments are the packet's size and the offset of the first entry. Of the 33
    // bytes, 29 follow the header, which makes two entries of 12 with 5 left over.
    const auto records =
        DecodeItemEntries(ItemEntryFormat::Simple12, packet.data(), static_cast<int32_t>(packet.size()), 4);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_index, 2);
    EXPECT_EQ(records[1].m_index, 3);

    // A packet that ends with its header gives an empty list.
    EXPECT_TRUE(DecodeItemEntries(ItemEntryFormat::Simple12, packet.data(), 4, 4).empty());
    // Here the first entry would start at 28 in a packet of 20 bytes. The space left is -8, which
    // has to count as no entries and not wrap to a huge number.
    EXPECT_TRUE(DecodeItemEntries(ItemEntryFormat::Flagged32, packet.data(), 20, 28).empty());
}

TEST(ItemListEntriesTest, EntriesWithABadIndexCountOrItemIdAreFound) {
    // The check depends on which item ids are known, so the table is emptied first and then given
    // 1201 alone. This makes 1202 unknown whatever ran before.
    ClearItemDescs();
    SetItemDesc(1201, ITEM_DESC());
    struct FaultCase {
        const char* name;
        int32_t index;
        int32_t count;
        int32_t itemId;
        bool refused;
    };
    // Each row after the first changes a single field of the good one, so a refusal can be traced
    // to that field. A count of 0 is accepted, since it stands for removal; only negative counts
    // are refused.
    const FaultCase cases[] = {
        {"good", 2, 1, 1201, false},
        {"count 0 (removes the entry)", 2, 0, 1201, false},
        {"index 0", 0, 1, 1201, true},
        {"negative index", -1, 1, 1201, true},
        {"negative count", 2, -3, 1201, true},
        {"item id 0", 2, 1, 0, true},
        {"item id beyond 31 bits", 2, 1, static_cast<int32_t>(0x80000001u), true},
        {"unknown item id", 2, 1, 1202, true},
    };
    for (const FaultCase& row : cases) {
        ITEM_RECORD record;
        record.m_index = row.index;
        record.m_count = row.count;
        // 0x80000001 arrives here as a negative number, because the row stores the id as a signed
        // 32-bit value.
        record.SetItemId(row.itemId);
        EXPECT_EQ(FindItemEntryFault(record).has_value(), row.refused) << row.name;
    }
    ClearItemDescs();
}

}  // namespace
