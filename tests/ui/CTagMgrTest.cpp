/*
 * Checks the tags carried in chat text: item links, message references and navigation links are
 * built, parsed and turned into display text, with base-62 numbers underneath the two link kinds.
 * The fixture writes and loads a small message table and item tables without entries, so each test
 * adds the item descriptions and held items it needs. Messages, item descriptions, client state,
 * pending chat lines and language settings are shared by the process, and the fixture puts them
 * back or empties them. The link and text functions are called without creating the manager
 * instance.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

using Texts = std::vector<std::string>;

// The texts of the message table the tests use; every other id reads "-".
const std::map<int32_t, std::string> kMessages = {
    {10, "%s gave %d zido"},
    {11, "no conversions"},
    {12, "twelve"},
    {13, "<MSG>13</MSG>"},
    {14, "100%% of %s"},
    {15, "rate %.2f, %x and %s"},
    {16, "[%-6s|%5d]"},
    {17, "%999999999s"},
    {18, "%n%s"},
    {CTagMgr::kMsgNotHeldItemLink, "not held"},
};

// Supplies known messages and item descriptions through the normal loading functions. Tests that
// read an item link need a description for its item first.
class CTagMgrTest : public testkit::ClientFolderTest {
protected:
    // The settings are copied before they are changed, so the destructor can restore them. Code
    // page 949 is the Korean double-byte one, which the test that cuts a long name depends on.
    CTagMgrTest() : m_saved(GetLanguageSettings()) {
        GetLanguageSettings().codePage = 949;
        GetLanguageSettings().current = nullptr;
        GetLanguageSettings().layoutCodePage = false;
        // Covers ids 0 to 3808, which makes 3809 the first id outside the table, as the message
        // tests expect. The keys of kMessages are used as indexes without a check and must stay
        // below this size.
        std::vector<std::string> texts(3809, "-");
        for (const auto& [id, text] : kMessages) texts[static_cast<size_t>(id)] = text;
        std::string table;
        // Each entry ends with "#", so a test message cannot contain that character without
        // shifting the ids after it.
        for (const std::string& text : texts) table += text + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        // Loaded tables answer "Unknown Item" for ids they lack.
        WriteDataFile("ItemMoveInfoV5.txt", "// none\r\n");
        LoadItemTables();
        // Discards lines left over from before the test, since a later test counts exactly one
        // line per refused text.
        g_windowMgr.TakePendingChatLines();
    }
    // The message table is reloaded from an empty file so that the test messages do not carry
    // over. The language settings are restored last, which keeps the reload under the settings the
    // table was written for.
    ~CTagMgrTest() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        ResetClientStateForTests();
        ClearItemDescs();
        g_windowMgr.TakePendingChatLines();
        GetLanguageSettings() = m_saved;
    }

    // A second call for the same id replaces the earlier description; tests use this to change a
    // slot count or a name.
    static void AddItemDesc(int32_t itemId, const char* name, int32_t slotCount = 0) {
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        desc.slotCount = slotCount;
        SetItemDesc(itemId, desc);
    }

    // An identified sword of a slotted kind at location 2.
    static ITEM_RECORD Sword() {
        // In a link body this record begins "000021jn": five digits of location, "1" for the
        // slotted kind, then the id, 19 * 62 + 23 = 1201, as "jn".
        ITEM_RECORD record;
        record.SetItemId(1201);
        record.m_type = 4;
        record.m_location = 2;
        return record;
    }

private:
    LanguageSettings m_saved;
};

// A second CreateInstance reports false while the first manager exists, and destroying it makes
// GetInstance return null again.
TEST_F(CTagMgrTest, CreateInstanceMakesOneReadyManager) {
    ASSERT_TRUE(CTagMgr::CreateInstance());
    ASSERT_NE(CTagMgr::GetInstance(), nullptr);
    EXPECT_TRUE(CTagMgr::GetInstance()->IsReady());
    EXPECT_FALSE(CTagMgr::CreateInstance());
    CTagMgr::DestroyInstance();
    EXPECT_EQ(CTagMgr::GetInstance(), nullptr);
}

// The digits run 0-9, a-z, A-Z, and shorter results are padded to two places, so 5 is "05". For
// 999 the split is 16 * 62 + 7, giving "g7"; 3844 is 62 * 62 and is the first value to need three
// digits.
TEST_F(CTagMgrTest, Base62RoundTrip) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "00"},    {5, "05"},     {61, "0Z"},
        {62, "10"},   {999, "g7"},   {1000, "g8"},
        {3843, "ZZ"}, {3844, "100"}, {2147483647, "2lkCB1"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CTagMgr::EncodeBase62(value), text) << value;
        EXPECT_EQ(CTagMgr::DecodeBase62(text), value) << text;
    }
    // A negative value is written as its 32-bit pattern and reads back.
    for (const int32_t value : {-1, -5, -32768, INT32_MIN}) {
        EXPECT_EQ(CTagMgr::DecodeBase62(CTagMgr::EncodeBase62(value)), value) << value;
    }
}

TEST_F(CTagMgrTest, DecodeBase62Reading) {
    EXPECT_EQ(CTagMgr::DecodeBase62("0"), 0);
    EXPECT_EQ(CTagMgr::DecodeBase62(""), 0);
    // A character outside the alphabet counts 0 and keeps its place.
    EXPECT_EQ(CTagMgr::DecodeBase62("#1"), 1);
    // The unknown character still takes the units place, which leaves 1 * 62 + 0.
    EXPECT_EQ(CTagMgr::DecodeBase62("1#"), 62);
    EXPECT_EQ(CTagMgr::DecodeBase62("\xB0\xA1"), 0);
    // Long fields wrap in 32 bits instead of failing.
    EXPECT_EQ(CTagMgr::DecodeBase62("100000000"), 1148125440);  // 62^8 mod 2^32
}

// An option is written as id, param, value, while SetOption takes slot, id, value, param:
// "+01,00-1C" is id 1, param 0 and value 1 * 62 + 38 = 100. The refine field "%07" appears only
// when the refine is not zero. Card 4001 becomes "12x", and an empty slot is written as "00" so
// that later cards keep their position.
TEST_F(CTagMgrTest, BuildItemLinkBodyWritesTheFieldsInOrder) {
    ITEM_RECORD sword = Sword();
    EXPECT_EQ(CTagMgr::BuildItemLinkBody(sword), "000021jn&00)00)00)00)00");

    sword.m_refine = 7;
    sword.SetCard(0, 4001);
    sword.m_optionCount = 1;
    sword.SetOption(0, 1, 100, 0);
    EXPECT_EQ(CTagMgr::BuildItemLinkBody(sword), "000021jn%07&00)12x)00)00)00+01,00-1C");

    // Without cards, the item table's slot count decides the card fields.
    ITEM_RECORD plain;
    plain.SetItemId(501);
    plain.m_extraValue = 3;
    AddItemDesc(501, "Red Potion", 2);
    EXPECT_EQ(CTagMgr::BuildItemLinkBody(plain), "00000085&03)00)00");
    // Nine slots still give four card fields, the number a record has room for.
    AddItemDesc(501, "Red Potion", 9);
    EXPECT_EQ(CTagMgr::BuildItemLinkBody(plain), "00000085&03)00)00)00)00");
}

// The location has a fixed width of five digits and no separator behind it. A sixth digit would
// push the kind digit and the item id out of place, so 62^5 = 916132832 is written as "00000", and
// the id still reads back as 1201.
TEST_F(CTagMgrTest, LocationMaskTooWideForFiveDigitsIsWrittenAsNone) {
    ITEM_RECORD sword = Sword();
    sword.m_location = 916132831;  // ZZZZZ, the widest mask that fits
    EXPECT_EQ(CTagMgr::BuildItemLinkBody(sword).substr(0, 6), "ZZZZZ1");
    sword.m_location = 916132832;  // 100000
    const std::string body = CTagMgr::BuildItemLinkBody(sword);
    EXPECT_EQ(body, "000001jn&00)00)00)00)00");
    AddItemDesc(1201, "Sword");
    ITEM_RECORD read;
    ASSERT_TRUE(CTagMgr::ReadItemLinkBody(body, read));
    EXPECT_EQ(ItemIdOf(read), 1201);
}

TEST_F(CTagMgrTest, ItemLinkBodyRoundTripsCardsAndOptions) {
    AddItemDesc(1201, "Sword");
    ITEM_RECORD sword = Sword();
    sword.m_refine = 10;
    sword.m_extraValue = 70000;
    // Every slot gets a different card, so a mix-up of positions would show.
    for (int32_t slot = 0; slot < 4; ++slot) sword.SetCard(slot, 4001 + slot);
    sword.m_optionCount = 5;
    sword.SetOption(0, 1, 100, 0);
    sword.SetOption(1, -3, -5, 200);
    // The ends of the 16-bit range, with a param of 255; negative ids and values have to survive
    // being written as 32-bit patterns.
    sword.SetOption(2, 32767, -32768, 255);
    sword.SetOption(3, 7, 0, 1);
    sword.SetOption(4, 9, 9, 9);
    const std::string body = CTagMgr::BuildItemLinkBody(sword);
    ASSERT_LE(body.size(), CTagMgr::kMaxItemLinkBody);

    ITEM_RECORD read;
    ASSERT_TRUE(CTagMgr::ReadItemLinkBody(body, read));
    EXPECT_EQ(ItemIdOf(read), 1201);
    EXPECT_EQ(read.m_location, 2);
    EXPECT_EQ(read.m_type, 4);
    EXPECT_EQ(read.m_refine, 10);
    EXPECT_EQ(read.m_extraValue, 70000);
    EXPECT_EQ(read.m_identified, 1);
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(read.m_cards[slot], 4001 + slot);
    // Stops the test here on a wrong count, because the loop below compares five options.
    ASSERT_EQ(read.m_optionCount, 5);
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(read.m_options[n].m_id, sword.m_options[n].m_id) << n;
        EXPECT_EQ(read.m_options[n].m_value, sword.m_options[n].m_value) << n;
        EXPECT_EQ(read.m_options[n].m_param, sword.m_options[n].m_param) << n;
    }
}

struct BodyCase {
    const char* name;
    std::string body;
    // When this is false the parse must refuse the body, and the three numbers after it are not
    // compared.
    bool read;
    // -1 stands for a body that holds no item id.
    int32_t itemId;
    size_t cards;
    size_t options;
};

// Bodies of up to 255 characters are accepted and 256 are refused. Within that limit at most four
// cards and five options are kept, however many are written. Five characters are enough to parse,
// as the location alone, but leave the id at -1.
TEST_F(CTagMgrTest, ParseItemLinkBodyStaysWithinTheFormatsBounds) {
    std::string manyCards = "000021jn&00";
    for (int i = 0; i < 200; ++i) manyCards += ")12x";
    std::string manyOptions = "000021jn&00)00";
    for (int i = 0; i < 80; ++i) manyOptions += "+01,00-1C";
    // A card after an option starts a second group and is dropped, so ")01)02+01)03" keeps two
    // cards. Numbers behind unused separators are skipped. Double-byte characters inside the id
    // are left out entirely, giving "jn" = 1201, whereas DecodeBase62 would count each such byte
    // as a zero digit.
    const std::vector<BodyCase> cases = {
        {"Complete", "000021jn%07&00)12x)00)00)00+01,00-1C", true, 1201, 4, 1},
        {"TooShort", "0000", false, 0, 0, 0},
        {"LocationOnly", "00002", true, -1, 0, 0},
        {"TooManyCards", manyCards.substr(0, 255), true, 1201, 4, 0},
        {"TooManyOptions", manyOptions.substr(0, 255), true, 1201, 1, 5},
        {"OverTheLimit", manyCards.substr(0, 256), false, 0, 0, 0},
        {"NoCardField", "000021jn&00+01,00-1C", true, 1201, 0, 1},
        {"SecondCardGroupIgnored", "000021jn)01)02+01)03", true, 1201, 2, 1},
        {"UnusedSeparatorsIgnored", "000021jn(05!07*08/09$0a)01", true, 1201, 1, 0},
        {"OnlySeparators", "000021!#$%&'()*+,-/", true, -1, 0, 0},
        {"HugeNumbers", "000021" + std::string(200, 'Z') + ")" + std::string(40, 'z'), true,
         CTagMgr::DecodeBase62(std::string(200, 'Z')), 1, 0},
        {"DoubleByteBytesAreNoDigits", "000021j\xB0\xA1n", true, CTagMgr::DecodeBase62("jn"), 0, 0},
    };
    for (const BodyCase& c : cases) {
        ItemLinkFields fields;
        EXPECT_EQ(CTagMgr::ParseItemLinkBody(c.body, fields), c.read) << c.name;
        if (!c.read) continue;
        EXPECT_EQ(fields.itemId, c.itemId) << c.name;
        EXPECT_EQ(fields.cards.size(), c.cards) << c.name;
        EXPECT_EQ(fields.options.size(), c.options) << c.name;
    }
}

TEST_F(CTagMgrTest, ReadItemLinkBodyNeedsTheItemInTheTable) {
    ITEM_RECORD read;
    // A marker value: a failed read must leave the caller's record as it was.
    read.m_count = 9;
    EXPECT_FALSE(CTagMgr::ReadItemLinkBody("000021jn&00)00", read));
    EXPECT_EQ(read.m_count, 9);  // untouched
    // The refusal looks for the unknown-item text anywhere in the name and ignores case, so a
    // table entry like this counts as missing too.
    AddItemDesc(1201, "Old UNKNOWN ITEM");
    EXPECT_FALSE(CTagMgr::ReadItemLinkBody("000021jn&00)00", read));
    AddItemDesc(1201, "Sword");
    EXPECT_TRUE(CTagMgr::ReadItemLinkBody("000021jn&00)00", read));
    // A body without any number names no item.
    EXPECT_FALSE(CTagMgr::ReadItemLinkBody("000021", read));
}

TEST_F(CTagMgrTest, NextItemLinkWalksTheLinks) {
    const std::string text = "a<ITEML>x<ITEML>000021jn</ITEML>b</ITEML><ITEML>0000005x</ITEML>";
    // Each call moves this view past the link it returned, while the position is counted from the
    // start of the whole text.
    std::string_view rest = text;
    std::string body;
    size_t position = 99;
    ASSERT_TRUE(CTagMgr::NextItemLink(rest, body, position, text));
    EXPECT_EQ(body, "000021jn");  // the second opening tag wins
    // One character, a 7-character tag and one more character come before the second opening tag:
    // 1 + 7 + 1 = 9.
    EXPECT_EQ(position, 9U);
    // A stray closing tag still counts as a result, with an empty body, so the caller can refuse
    // it; false means that no further link was found.
    ASSERT_TRUE(CTagMgr::NextItemLink(rest, body, position, text));
    EXPECT_EQ(body, "");  // a closing tag without an opening one
    ASSERT_TRUE(CTagMgr::NextItemLink(rest, body, position, text));
    EXPECT_EQ(body, "0000005x");
    EXPECT_EQ(position, text.find("<ITEML>0000005x"));
    EXPECT_FALSE(CTagMgr::NextItemLink(rest, body, position, text));
}

// The return value is true when a link is refused. Items in the inventory, worn as equipment or in
// the cart all count as held.
TEST_F(CTagMgrTest, ValidateItemLinksStopsAtTheFirstItemNotHeld) {
    ITEM_RECORD held;
    held.m_index = 3;
    held.SetItemId(1201);
    GetClientState().AddItem(held, false);
    ITEM_RECORD worn;
    worn.SetItemId(2301);
    GetClientState().SetEquipItem(0, worn);
    ITEM_RECORD carted;
    carted.m_index = 5;
    carted.SetItemId(909);
    GetClientState().m_merchantItemList.push_back(carted);

    // The second and third bodies stop after the item id, so the check needs no card or extra
    // fields.
    const std::string heldLinks = "<ITEML>000021jn&00)00)00)00)00</ITEML> and <ITEML>00000" +
                                  std::string("1") + CTagMgr::EncodeBase62(2301) + "</ITEML><ITEML>000000" +
                                  CTagMgr::EncodeBase62(909) + "</ITEML>";
    EXPECT_FALSE(CTagMgr::ValidateItemLinks(heldLinks));
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());

    const std::vector<std::string> refused = {
        heldLinks + "<ITEML>000000" + CTagMgr::EncodeBase62(501) + "</ITEML><ITEML>0000001</ITEML>",
        "<ITEML>000000</ITEML>",            // no item id
        "</ITEML><ITEML>000021jn</ITEML>",  // closing tag first
    };
    for (const std::string& text : refused) {
        EXPECT_TRUE(CTagMgr::ValidateItemLinks(text)) << text;
        const auto lines = g_windowMgr.TakePendingChatLines();
        // The first text holds two links to items not held, yet one line appears, because checking
        // ends at the first. In the last text the stray closing tag is refused before the held
        // sword is reached.
        ASSERT_EQ(lines.size(), 1U) << text;  // shown once
        EXPECT_EQ(lines[0].text, "not held");
        EXPECT_EQ(lines[0].colour, 255U);
    }
    // None of these holds both an <ITEML> and an </ITEML> tag, and such text passes without being
    // refused.
    for (const char* text : {"plain", "</ITEML>", "<ITEM>1</ITEM>", "<ITEML>0000008L"}) {
        EXPECT_FALSE(CTagMgr::ValidateItemLinks(text)) << text;
    }
}

// Each argument after the id fills one conversion in a pass over the text so far. Surplus
// arguments are dropped, and conversions without one stay as written. MsgStr(12) is replaced by
// message 12, and "7x" reads as 7 for %d. An id that is not a number reads as 0, whose text is
// "-", and one that is too large is held at 2147483647.
TEST_F(CTagMgrTest, ExpandMessageRefsTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no refs", "no refs"},
        {"<MSG>12</MSG>", "twelve"},
        {"a <MSG> 12</MSG> b", "a twelve b"},
        {"<MSG>10,Bob,5</MSG>!", "Bob gave 5 zido!"},
        {"<MSG>10,MsgStr(12),7x</MSG>", "twelve gave 7 zido"},
        {"<MSG>10,a,1,extra,more</MSG>", "a gave 1 zido"},
        {"<MSG>11,a,b</MSG>", "no conversions"},
        {"<MSG>10,only</MSG>", "only gave %d zido"},
        {"<MSG>12</MSG><MSG>10,a,1</MSG>", "twelvea gave 1 zido"},
        // A later reference without its closing tag: the input unchanged.
        {"<MSG>12</MSG> <MSG>10,a", "<MSG>12</MSG> <MSG>10,a"},
        {"<MSG>12", "<MSG>12"},
        // Ids outside the table.
        {"<MSG>3809</MSG>", "NO MSG : 3809"},
        {"<MSG>-3</MSG>", "NO MSG : -3"},
        {"<MSG>99999999999</MSG>", "NO MSG : 2147483647"},
        {"<MSG>x</MSG>", "-"},
        // "%%" before the conversion becomes "%" in the pass that formats it.
        {"<MSG>14,x</MSG>", "100% of %s"},
        // Only s, d and f are filled; other conversions stay as they are.
        {"<MSG>15,2.5,9,z</MSG>", "rate 2.50, %x and %s"},
        {"<MSG>16,ab,42</MSG>", "[ab    |   42]"},
        {"<MSG>17,a</MSG>", "%999999999s"},
        {"<MSG>18,a</MSG>", "%n%s"},
        // A reference that expands into itself ends.
        {"<MSG>13</MSG>", "<MSG>13</MSG>"},
        // Conversions in argument text are looked at by the next pass like
        // any other text, and are filled only as s, d or f.
        {"<MSG>10,%s%n%999999d,%d</MSG>", "%d%n%999999d gave %d zido"},
    };
    // In the last case the first pass puts "%s%n%999999d" in front of " gave %d zido". The second
    // then finds that inserted %s first and fills it with the argument "%d", so the message's own
    // %d remains.
    for (const auto& [text, expected] : cases) EXPECT_EQ(CTagMgr::ExpandMessageRefs(text), expected) << text;
}

// Empty entries at the front and in the middle are kept, but a trailing comma adds none: ",a"
// gives two entries and "a," gives one.
TEST_F(CTagMgrTest, SplitCommaListTable) {
    const std::vector<std::pair<std::string, Texts>> cases = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {",a", {"", "a"}}, {"", {}},
        {"abc", {"abc"}},
    };
    for (const auto& [text, expected] : cases) {
        Texts list;
        SplitCommaList(text, list);
        EXPECT_EQ(list, expected) << text;
    }
}

// The coordinates are the last four characters, two base-62 digits each, with no separator after
// the name: 72 is "1a" and 61 is "0Z". Two digits reach 3843 at most, so anything wider, like a
// negative value, becomes 1000, written "g8".
TEST_F(CTagMgrTest, NavigationLinksRoundTripAndDisplay) {
    const std::string link = CTagMgr::BuildNaviLink("Harbor", 72, 61);
    EXPECT_EQ(link, "<NAVIL>Harbor1a0Z</NAVIL>");
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    CTagMgr::ParseNaviLink(link, name, x, y);
    EXPECT_EQ(name, "Harbor");
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 61);
    // Unknown and too wide coordinates are written as 1000.
    EXPECT_EQ(CTagMgr::BuildNaviLink("Town", -1, 3844), "<NAVIL>Towng8g8</NAVIL>");
    EXPECT_EQ(CTagMgr::BuildNaviLink("Town", 0, 3843), "<NAVIL>Town00ZZ</NAVIL>");

    // Coordinates of 1000 are not shown, which leaves the name alone. Just the first link of a
    // text is converted, an unclosed link gives an empty result, and a body too short for
    // coordinates shows an empty name at 0,0.
    const std::vector<std::pair<std::string, std::string>> display = {
        {"go <NAVIL>Harbor1a0Z</NAVIL> now", "go <Harbor 72,61> now"},
        {"<NAVIL>Towng8g8</NAVIL>", "<Town>"},
        {"<NAVIL>Town0001</NAVIL>", "<Town 0,1>"},
        {"<NAVIL>a0001</NAVIL><NAVIL>b0202</NAVIL>", "<a 0,1><NAVIL>b0202</NAVIL>"},
        {"plain", "plain"},
        {"open <NAVIL>a0101", ""},
        {"<NAVIL>ab</NAVIL>", "< 0,0>"},
    };
    for (const auto& [text, expected] : display)
        EXPECT_EQ(CTagMgr::NaviLinkToDisplay(text), expected) << text;
    EXPECT_EQ(CTagMgr::NaviDisplayText("<NAVIL>Harbor1a0Z</NAVIL>", false), "Harbor 72,61");
    // "h0" is 17 * 62 = 1054 and "g9" is 1001, so values above 1000 are hidden as well. Passing
    // false leaves out the angle brackets.
    EXPECT_EQ(CTagMgr::NaviDisplayText("<NAVIL>Townh0g9</NAVIL>", false), "Town");
}

// The name is 100 syllables of two bytes each. It is the name that gets shortened, never the
// coordinates, and half a syllable must not remain.
TEST_F(CTagMgrTest, NaviDisplayTextCutsALongNameOnACharacterBoundary) {
    std::string korean;
    for (int i = 0; i < 100; ++i) korean += "\xB0\xA1";
    const std::string shown = CTagMgr::NaviDisplayText(CTagMgr::BuildNaviLink(korean, 1, 2), true);
    EXPECT_LE(shown.size(), CTagMgr::kNaviDisplayMax);
    EXPECT_EQ(shown.substr(shown.size() - 5), " 1,2>");
    EXPECT_EQ((shown.size() - 6) % 2, 0U);  // "<", whole syllables, " 1,2>"
}

// An unclosed link is returned from its opening tag to the end of the text, and text without a
// link comes back whole. StripNrTag removes one tag, at the start only, and reports whether it
// did.
TEST_F(CTagMgrTest, ExtractNaviLinkAndStripNrTag) {
    EXPECT_EQ(CTagMgr::ExtractNaviLink("a <NAVIL>x0101</NAVIL> b"), "<NAVIL>x0101</NAVIL>");
    EXPECT_EQ(CTagMgr::ExtractNaviLink("a <NAVIL>x01"), "<NAVIL>x01");
    EXPECT_EQ(CTagMgr::ExtractNaviLink("plain"), "plain");

    EXPECT_EQ(CTagMgr::StripNrTag("<NR>Bob"), std::make_pair(true, std::string("Bob")));
    EXPECT_EQ(CTagMgr::StripNrTag("<NR><NR>x"), std::make_pair(true, std::string("<NR>x")));
    EXPECT_EQ(CTagMgr::StripNrTag("Bob<NR"), std::make_pair(false, std::string("Bob<NR")));
}

// Either half of a pair is enough, anywhere in the text, but the match is case-sensitive and
// message references do not count as links.
TEST_F(CTagMgrTest, HasLinkTagKnowsTheFourTags) {
    for (const char* text : {"<NAVIL>", "a</NAVIL>", "<ITEML>b", "</ITEML>"}) {
        EXPECT_TRUE(CTagMgr::HasLinkTag(text)) << text;
    }
    for (const char* text : {"", "<ITEM>", "<NAVI>", "<MSG>", "<iteml>"}) {
        EXPECT_FALSE(CTagMgr::HasLinkTag(text)) << text;
    }
}

}  // namespace
