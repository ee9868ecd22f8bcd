/*
 * Checks the names, name colours and table lookups that an ITEM_RECORD derives from its own fields
 * together with shared tables. The fixture fills three of them: the messages that supply the name
 * pieces, the item tables with names and card words, and the player name dictionary that turns a
 * signer id into a name. Records are then built by two helpers and compared with the expected text
 * or colour. Names also depend on the language type, which is set anew for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/CPlayerNameDictionary.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedLanguageSettings.h"

namespace {

// The low half is 3 and the high half 4, so an id put together with its halves swapped would not
// find the name.
constexpr int32_t kSignerId = 3 + (4 << 16);

// Items 1201 (a knife with three card slots), 501, 2634 and 9100 and cards
// 4001 (prefix "Lucky"), 4002 (postfix "Mighty") and 4003 (no words); the
// name-piece messages read as short marks.
class ItemRecordNameTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        const std::map<int32_t, std::string> messages = {
            {446, "Double"}, {447, "Triple"},   {448, "Quadruple"}, {450, "<k0>"},   {451, "<k3>"},
            {452, "<k1>"},   {453, "<k4>"},     {454, "<k2>"},      {459, "<L5>"},   {460, "<L10>"},
            {461, "<L15>"},  {581, "<nobody>"}, {756, "<gift %%>"}, {2976, "<k0b>"},
        };
        // A message id is the position of its text in the file, so each gap needs a filler "-" to
        // keep later texts in place. The loop must reach the highest id in the map, 2976.
        std::string table;
        for (int32_t id = 0; id <= 2976; ++id) {
            const auto found = messages.find(id);
            table += (found != messages.end() ? found->second : "-") + "#";
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();

        WriteDataFile("ItemMoveInfoV5.txt", "// no entries\r\n");
        // 4002 and 4003 get no name here, and only 1201 gets an unidentified one below. That is
        // why an unidentified 501 has nothing to show but a blank.
        WriteDataFile("EventIdNum2ItemDisplayNameTable.txt",
                      "1201#Knife#501#Red_Potion#2634#Ring#9100#Gift_Box#4001#Lucky_Card#");
        WriteDataFile("EventNum2ItemDisplayNameTable.txt", "1201#Dagger#");
        WriteDataFile("EventIdNum2ItemResNameTable.txt", "1201#knife#");
        WriteDataFile("EventNum2ItemResNameTable.txt", "1201#dagger#");
        WriteDataFile("CardItemNameTable.txt", "4001#4002#4003#");
        WriteDataFile("CardPrefixNameTable.txt", "4001#Lucky#4002#Mighty#");
        WriteDataFile("CardPostfixNameTable.txt", "4002#");
        LoadItemTables();
        // None of the tables written here gives a slot count, so it is set in the loaded entry,
        // after LoadItemTables.
        GetItemDescForUpdate(1201).slotCount = 3;

        ASSERT_TRUE(CPlayerNameDictionary::CreateInstance());
        CPlayerNameDictionary::GetInstance()->SetName(kSignerId, "Kim");
    }
    // The dictionary, the item table and the messages are all shared beyond this fixture. The
    // messages are reset by loading an empty file, which has to be written first.
    void TearDown() override {
        CPlayerNameDictionary::DestroyInstance();
        ClearItemDescs();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Makes an identified item; cards go into the slots from 0 upwards, and slots without a value
    // keep their default.
    static ITEM_RECORD Item(int32_t itemId, int32_t type, std::vector<int32_t> cards = {},
                            int32_t refine = 0) {
        ITEM_RECORD item;
        item.SetItemId(itemId);
        item.m_type = type;
        item.m_identified = 1;
        item.m_refine = refine;
        for (size_t slot = 0; slot < cards.size(); ++slot)
            item.SetCard(static_cast<int32_t>(slot), cards[slot]);
        return item;
    }
    // A signed item uses its four card slots for other data: a mark (254 or 255 in the cases),
    // kind and level, and the two halves of the signer id. The kind is the low byte and the level
    // the next one, so 1 | 10 << 8 is 2561 and means kind 1, level 10. The id 262147 is split into
    // 3 and 4.
    static ITEM_RECORD Signed(int32_t itemId, int32_t type, int32_t first, int32_t kindAndLevel,
                              int32_t signer, int32_t refine = 0) {
        return Item(itemId, type, {first, kindAndLevel, signer & 0xFFFF, signer >> 16}, refine);
    }
};

// The parts of an ordinary name are refine, prefix words, item name, postfix words and slot count.
// Equal cards are counted wherever they sit: 4001, 4002, 4003, 4001 gives "Double Lucky" in front
// and "Mighty" behind. A card without words adds nothing.
TEST_F(ItemRecordNameTest, DisplayNamesByKindCardsAndSignature) {
    ITEM_RECORD unidentified = Item(1201, 4, {4001, 4001}, 7);
    unidentified.m_identified = 0;
    ITEM_RECORD unnamed = Item(501, 2);
    unnamed.m_identified = 0;

    struct Case {
        const char* what;
        ITEM_RECORD item;
        int languageType;
        std::string expected;
    };
    // Signed names leave out the slot count, and a kind or level without a message leaves out its
    // mark. For 9100, a 1 in slot 3 brings the gift prefix and drops the refine, and the message's
    // "%%" comes out as one '%'.
    const Case cases[] = {
        {"unidentified: its own name only", unidentified, 0, "Dagger"},
        {"unidentified without a name", unnamed, 0, " "},
        {"plain slotted item", Item(1201, 4, {}, 0), 0, "Knife [3]"},
        {"refine and a doubled prefix card", Item(1201, 4, {4001, 4001}, 7), 0, "+7 Double Lucky Knife [3]"},
        {"a tripled postfix card", Item(1201, 5, {4002, 4002, 4002}), 0, "Knife Mighty Triple [3]"},
        {"prefix, postfix and a card without words", Item(1201, 4, {4001, 4002, 4003, 4001}), 0,
         "Double Lucky Knife Mighty [3]"},
        {"all four the same", Item(1201, 4, {4001, 4001, 4001, 4001}), 0, "Quadruple Lucky Knife [3]"},
        {"refine is not shown on other kinds", Item(501, 2, {4001}, 4), 0, "Red Potion"},
        {"slotted item without slot count", Item(501, 4), 0, "Red Potion"},
        {"signed weapon", Signed(1201, 4, 255, 1 | 10 << 8, kSignerId), 0, "<L10>Kim<k1>Knife"},
        {"signed weapon, type 12", Signed(1201, 4, 255, 1 | 10 << 8, kSignerId), 12, "Knife<k1><L10>Kim"},
        {"signed weapon, type 14", Signed(1201, 4, 255, 1 | 10 << 8, kSignerId), 14, "<L10>Knife<k1>Kim"},
        {"signed, unknown level and kind", Signed(1201, 4, 254, 7 | 3 << 8, kSignerId, 2), 0, "+2 KimKnife"},
        {"signed without kind and level", Signed(501, 0, 254, 0, kSignerId, 5), 0, "+5 Kim<k0>Red Potion"},
        {"signed without kind and level, type 12", Signed(501, 0, 254, 0, kSignerId), 12,
         "Red Potion<k0>Kim"},
        {"kind 0 of item 2634", Signed(2634, 4, 254, 0, kSignerId), 0, "Kim<k0b>Ring"},
        {"a signer not known yet", Signed(1201, 4, 255, 4 | 15 << 8, 99), 0, "<L15><nobody><k4>Knife"},
        {"special range with its prefix", Item(9100, 4, {0, 0, 0, 1}, 9), 0, "<gift %>Gift Box"},
        {"special range without it", Item(9100, 4, {0, 0, 0, 0}, 9), 0, "+9 Gift Box"},
        {"special range: only slot 0 holds a card", Item(9100, 4, {0, 4001}), 0, "Gift Box"},
    };
    for (const Case& c : cases) {
        // The settings last for one pass of the loop, so a language type does not carry over into
        // the next case.
        testkit::ScopedLanguageSettings language(0, c.languageType, false);
        EXPECT_EQ(c.item.GetDisplayName(), c.expected) << c.what;
    }
}

// The colour depends on how many cards sit beyond the item's slot count: one, two, three and four
// have a colour each, and none gives 0. With two slots, cards in slots 0 and 1 do not count, while
// those in slots 2 and 3 do. 501 has no slots, so each of its cards counts.
TEST_F(ItemRecordNameTest, NameColourCountsCardsBeyondTheItemsOwnSlots) {
    // No table of the fixture lists 1202; its two slots come from this line alone.
    GetItemDescForUpdate(1202).slotCount = 2;
    struct Case {
        ITEM_RECORD item;
        uint32_t expected;
    };
    const Case cases[] = {
        {Item(1202, 4, {0, 0, 4001, 4003}), 0x00BFFF},
        {Item(1202, 4, {4001, 4001}), 0},
        {Item(1202, 4, {0, 0, 4001}), 0xADFF2F},
        {Item(1202, 4), 0},
        {Item(501, 4, {4001, 4002, 4003, 4001}), 0x9400D3},
        {Item(501, 4, {4001, 4002, 4003}), 0xFFA500},
        {Item(501, 4, {0, 1201, 4002}), 0xADFF2F},  // 1201 is no card
        {Item(501, 2, {0, 4001}), 0},               // other kinds look at slot 0 only
        {Item(501, 2, {4001, 4001}), 0x00BFFF},
    };
    // For type 2, an empty slot 0 means colour 0 whatever follows, but once it is filled the other
    // slots count too.
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.GetNameColor(), c.expected)
            << c.item.m_idText << " " << c.item.m_cards[0] << " " << c.item.m_cards[1];
    }
}

TEST_F(ItemRecordNameTest, TableLookupsFollowTheIdentifiedState) {
    ITEM_RECORD knife = Item(1201, 4);
    std::string name;
    // The return value is the length of the copied name, here the five letters of "Knife".
    EXPECT_EQ(knife.CopyName(name), 5);
    EXPECT_EQ(name, "Knife");
    // Gives the unidentified name although the record is marked identified; GetResName below does
    // follow the mark.
    EXPECT_EQ(knife.CopyUnidentifiedName(name), 6);
    EXPECT_EQ(name, "Dagger");
    EXPECT_EQ(knife.GetResName(), "knife");
    knife.m_identified = 0;
    EXPECT_EQ(knife.GetResName(), "dagger");
    EXPECT_EQ(knife.GetSlotCount(), 3);

    const ITEM_RECORD unknown = Item(8888, 4);
    EXPECT_EQ(unknown.CopyName(name), 12);
    EXPECT_EQ(name, "Unknown Item");
    EXPECT_EQ(unknown.GetDescLines(), (std::vector<std::string>{"Unknown Item"}));

    // This removes the default entry as well, so even "Unknown Item" is gone and one blank of
    // length 1 remains.
    ClearItemDescs();  // before the tables are loaded the names are blank
    EXPECT_EQ(unknown.CopyName(name), 1);
    EXPECT_EQ(name, " ");
}

}  // namespace
