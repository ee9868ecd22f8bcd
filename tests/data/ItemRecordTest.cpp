/*
 * Checks ITEM_RECORD by itself, with no item tables or files. The first part writes a record as a
 * list of replay records and reads such lists back, including damaged ones built by hand. Each
 * replay record is a 16-bit id, a 32-bit payload size and the payload, with 281 opening an item
 * and 282 closing it. The later tests fill records from packet entries, shop entries and random
 * options, and check the order of name texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "platform/ByteStream.h"

namespace {

// The values are picked to show mistakes in the round trip: a negative sale price for the sign,
// and a last card with four different bytes for the byte order.
ITEM_RECORD MakeSword() {
    ITEM_RECORD item;
    item.m_type = 5;
    item.m_index = 12;
    item.m_wearMask = 2;
    item.m_location = 0x22;
    item.m_count = 1;
    item.m_price = 1500;
    item.m_salePrice = -7;
    item.m_cards[0] = 4001;
    item.m_cards[3] = 0x01020304;
    item.m_idText = "1201";
    item.m_nameText = "Knife";
    item.m_identified = 1;
    item.m_damaged = 1;
    item.m_refine = 7;
    item.m_nameKind = 2;
    item.m_expire = 1700000000;
    item.m_viewId = 3;
    return item;
}

// The record ids of a list in order, with their payload lengths.
std::vector<std::pair<uint16_t, uint32_t>> RecordHeaders(const std::vector<uint8_t>& bytes) {
    std::vector<std::pair<uint16_t, uint32_t>> headers;
    platform::ByteReader reader(bytes.data(), bytes.size());
    while (!reader.AtEnd()) {
        const uint16_t id = reader.U16().value();
        const uint32_t size = reader.U32().value();
        // Payloads are stepped over by their stated size, so a wrong size in one record would
        // spoil the headers after it or fail here.
        EXPECT_TRUE(reader.Skip(size));
        headers.emplace_back(id, size);
    }
    return headers;
}

// Takes any id and payload length, so that a test can build lists that WriteReplayRecords would
// not produce.
void AppendRecord(std::vector<uint8_t>& bytes, uint16_t id, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(static_cast<uint32_t>(payload.size()));
    for (uint8_t b : payload) writer.U8(b);
    bytes.insert(bytes.end(), writer.Bytes().begin(), writer.Bytes().end());
}

TEST(ItemRecordTest, ReplayRecordsComeInTheirFixedOrderAndWidths) {
    // 285 stands before 284; the order is fixed but not ascending. Record 290 holds four cards of
    // 4 bytes, and 292 has 5 bytes for "Knife", with no end byte.
    const std::vector<std::pair<uint16_t, uint32_t>> expected = {
        {281, 0}, {283, 4}, {285, 4}, {284, 4}, {286, 4}, {287, 4}, {288, 4}, {289, 4}, {290, 16},
        {291, 4}, {292, 5}, {293, 1}, {294, 1}, {295, 4}, {296, 2}, {297, 4}, {298, 4}, {282, 0},
    };
    EXPECT_EQ(RecordHeaders(MakeSword().WriteReplayRecords()), expected);
}

// The result of reading is the number of bytes used. For the sword that is 18 headers of 6 bytes
// and 69 bytes of payload, 177 in all.
TEST(ItemRecordTest, ReplayRecordsReadBackEveryFieldTheyCarry) {
    const ITEM_RECORD sword = MakeSword();
    const std::vector<uint8_t> bytes = sword.WriteReplayRecords();
    ITEM_RECORD copy;
    copy.m_flag = 9;  // not carried: kept
    EXPECT_EQ(copy.ReadReplayRecords(bytes), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(copy.m_type, 5);
    EXPECT_EQ(copy.m_index, 12);
    EXPECT_EQ(copy.m_wearMask, 2);
    EXPECT_EQ(copy.m_location, 0x22);
    EXPECT_EQ(copy.m_count, 1);
    EXPECT_EQ(copy.m_price, 1500);
    EXPECT_EQ(copy.m_salePrice, -7);
    EXPECT_EQ(copy.m_cards[0], 4001);
    EXPECT_EQ(copy.m_cards[3], 0x01020304);
    EXPECT_EQ(copy.m_idText, "1201");
    EXPECT_EQ(copy.m_nameText, "Knife");
    EXPECT_EQ(copy.m_identified, 1);
    EXPECT_EQ(copy.m_damaged, 1);
    EXPECT_EQ(copy.m_refine, 7);
    EXPECT_EQ(copy.m_nameKind, 2);
    EXPECT_EQ(copy.m_expire, 1700000000);
    EXPECT_EQ(copy.m_viewId, 3);
    EXPECT_EQ(copy.m_flag, 9);
}

// Two items stand back to back. Since the result is the length of the first, a caller can go on
// reading the next item from that offset.
TEST(ItemRecordTest, ReadingStopsAfterTheEndMarkerOfTheFirstItem) {
    std::vector<uint8_t> bytes = MakeSword().WriteReplayRecords();
    const size_t first = bytes.size();
    ITEM_RECORD other;
    other.m_idText = "501";
    const std::vector<uint8_t> second = other.WriteReplayRecords();
    bytes.insert(bytes.end(), second.begin(), second.end());
    ITEM_RECORD copy;
    EXPECT_EQ(copy.ReadReplayRecords(bytes), static_cast<int32_t>(first));
    EXPECT_EQ(copy.m_idText, "1201");
}

TEST(ItemRecordTest, DamagedListsAreRefusedOrReadAsFarAsTheyGo) {
    ITEM_RECORD item = MakeSword();
    EXPECT_EQ(item.ReadReplayRecords({}), -1);
    // A list that does not start with its begin marker changes nothing.
    std::vector<uint8_t> noBegin;
    // Record 283 carries the type. Its 9 must not be taken over, because the begin marker is
    // checked before any field is written.
    AppendRecord(noBegin, 283, {9, 0, 0, 0});
    EXPECT_EQ(item.ReadReplayRecords(noBegin), -1);
    EXPECT_EQ(item.m_type, 5);

    // Unknown records are skipped; a missing end marker reads to the last whole record.
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, 281, {});
    // An unknown id is passed over with the help of its size, so the record behind it is still
    // found.
    AppendRecord(bytes, 999, {1, 2, 3});
    AppendRecord(bytes, 287, {40, 0, 0, 0});
    const size_t whole = bytes.size();
    // The bytes 0x1F, 0x01 are 287 with the low byte first. The header promises 50 bytes but only
    // one follows, so the record is ignored and the count stays 40. The result covers the whole
    // records only: 6 + 9 + 10 = 25 bytes.
    bytes.insert(bytes.end(), {0x1F, 0x01, 50, 0, 0, 0, 1});  // record 287 cut short
    EXPECT_EQ(item.ReadReplayRecords(bytes), static_cast<int32_t>(whole));
    EXPECT_EQ(item.m_count, 40);
}

TEST(ItemRecordTest, PayloadsAreCutToTheirFieldsAndLongNamesTo259Bytes) {
    ITEM_RECORD item;
    // All four bytes are filled beforehand, so a byte that the payload failed to replace would
    // show in the result.
    item.m_refine = 0x7F7F7F7F;
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, 281, {});
    AppendRecord(bytes, 295, {1, 2, 3, 4, 5, 6});  // wider than the field
    AppendRecord(bytes, 293, {1, 1});
    AppendRecord(bytes, 292, std::vector<uint8_t>(300, 'x'));
    AppendRecord(bytes, 297, {0x10});  // narrower: the upper bytes stay
    AppendRecord(bytes, 282, {});
    // Set before reading: the one-byte payload replaces only the lowest byte, which turns
    // 0x7F000000 into 0x7F000010.
    item.m_expire = 0x7F000000;
    // The result counts payloads at their full size, also where only a part was stored: 6 + 12 + 8
    // + 306 + 7 + 6 = 345 bytes.
    EXPECT_EQ(item.ReadReplayRecords(bytes), static_cast<int32_t>(bytes.size()));
    // The first four bytes, low byte first, make the value; the 5 and 6 are dropped and do not run
    // into a neighbouring field.
    EXPECT_EQ(item.m_refine, 0x04030201);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_nameText, std::string(259, 'x'));
    EXPECT_EQ(item.m_expire, 0x7F000010);
}

}  // namespace

namespace {

TEST(ItemRecordTest, PacketEntriesFillIndexPricesTypeAndId) {
    struct Case {
        int32_t index;
        uint8_t hasIndex;
    };
    // An index of 0 is a real index and sets m_hasIndex; -1 stands for none and clears it.
    for (const Case c : {Case{-1, 0}, Case{7, 1}, Case{0, 1}}) {
        ITEM_PACKET_ENTRY entry;
        entry.m_index = c.index;
        entry.m_itemId = 501;
        entry.m_type = 2;
        entry.m_identified = 1;
        entry.m_price = 50;
        entry.m_salePrice = 40;
        ITEM_RECORD item;
        item.m_count = 3;  // not part of the entry: kept
        item.SetFromPacketEntry(entry);
        EXPECT_EQ(item.m_index, c.index);
        EXPECT_EQ(item.m_hasIndex, c.hasIndex);
        EXPECT_EQ(item.m_idText, "501");
        EXPECT_EQ(item.m_type, 2);
        EXPECT_EQ(item.m_identified, 1);
        EXPECT_EQ(item.m_price, 50);
        EXPECT_EQ(item.m_salePrice, 40);
        EXPECT_EQ(item.m_count, 3);
    }
}

// A count outside 0 to 5 is not cut down to five but treated as no options: both 6 and -1 leave
// the record with a count of 0.
TEST(ItemRecordTest, ShopEntriesCopyAtMostFiveOptions) {
    for (const int32_t optionCount : {0, 2, 5, 6, -1}) {
        ShopListEntry entry;
        entry.m_type = 4;
        entry.m_index = 9;
        entry.m_count = 2;
        entry.m_price = 100;
        entry.m_salePrice = 90;
        entry.m_cards[3] = 4001;
        entry.m_idText = "1201";
        entry.m_identified = 1;
        entry.m_refine = 4;
        entry.m_hasIndex = 1;
        entry.m_optionCount = optionCount;
        // The ids run from 1 to 5, so a copied option can be told from an empty one, whose id is
        // 0.
        for (int16_t n = 0; n < 5; ++n) entry.m_options[n] = ITEM_RANDOM_OPTION{static_cast<int16_t>(n + 1), 10, 1};

        ITEM_RECORD item;
        item.SetFromShopEntry(entry);
        const int32_t copied = optionCount >= 0 && optionCount <= 5 ? optionCount : 0;
        EXPECT_EQ(item.m_optionCount, copied);
        // Slots past the copied count must be empty: for a count of 2 the ids are 1, 2, 0, 0, 0.
        for (int32_t n = 0; n < 5; ++n) EXPECT_EQ(item.m_options[n].m_id, n < copied ? n + 1 : 0) << optionCount;
        EXPECT_EQ(item.m_cards[3], 4001);
        EXPECT_EQ(item.m_idText, "1201");
        EXPECT_EQ(item.m_salePrice, 90);
        EXPECT_EQ(item.m_refine, 4);
        EXPECT_EQ(item.m_hasIndex, 1);
    }
}

// Bytes compare as unsigned values: 0xB0 is 176 and sorts behind 'a' with 97, where a signed char
// would be negative and come first. Equal texts are not less than each other, as a sort needs it.
TEST(ItemRecordTest, NameTextOrderIsByteWiseWithTheShorterFirst) {
    struct Case {
        const char* left;
        const char* right;
        bool less;
    };
    const Case cases[] = {
        {"ab", "abc", true}, {"abc", "ab", false}, {"a", "\xB0\xA1", true}, {"\xB0\xA1", "a", false}, {"x", "x", false},
    };
    for (const Case& c : cases) {
        ITEM_RECORD left;
        ITEM_RECORD right;
        // SetNameText answers whether the text is empty, so it is false for the texts of the cases
        // and true for "" below.
        EXPECT_FALSE(left.SetNameText(c.left));
        right.SetNameText(c.right);
        EXPECT_EQ(left.NameTextLess(right), c.less) << c.left << " " << c.right;
    }
    ITEM_RECORD empty;
    EXPECT_TRUE(empty.SetNameText(""));
}

}  // namespace

namespace {

// An id of 0 marks an unused slot. Used ones move up without changing their order, so 5, 0, 8, 0,
// 0 becomes 5, 8 with a count of 2.
TEST(ItemRecordTest, RandomOptionsKeepEveryUsedSlotInOrder) {
    struct Case {
        std::vector<int16_t> ids;
        std::vector<int16_t> kept;
    };
    const Case cases[] = {
        {{5, 0, 8, 0, 0}, {5, 8}},
        {{0, 0, 0, 0, 9}, {9}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {{0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        ITEM_RANDOM_OPTION entries[ITEM_RECORD::kOptionCount];
        for (size_t n = 0; n < c.ids.size(); ++n) {
            // The value is ten times the id, so the check below also shows that a value moved
            // together with its id.
            entries[n] = ITEM_RANDOM_OPTION{c.ids[n], static_cast<int16_t>(c.ids[n] * 10), static_cast<uint8_t>(n)};
        }
        ITEM_RECORD item;
        // Fills all slots first, so that an old option left behind the new ones would be seen as
        // 77.
        for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n) item.SetOption(n, 77, 77, 77);  // older options
        item.SetRandomOptions(entries);
        ASSERT_EQ(item.m_optionCount, static_cast<int32_t>(c.kept.size()));
        for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n) {
            // Beyond the count both id and value have to be 0, which covers the slots that held
            // older options.
            const int16_t id = n < item.m_optionCount ? c.kept[static_cast<size_t>(n)] : 0;
            EXPECT_EQ(item.m_options[n].m_id, id);
            EXPECT_EQ(item.m_options[n].m_value, id * 10);
        }
    }
}

}  // namespace
