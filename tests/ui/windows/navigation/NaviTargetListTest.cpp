/*
 * Checks how the navigation manager fills its target list from words and from bytes, and how it
 * turns that list back into bytes. The helpers build the expected byte form by hand, so the writer
 * and the reader are each tested against a fixed layout before the last but one test joins them.
 * Each test gets a fresh manager and two maps, changes m_targetList directly or through a call,
 * and then reads the list back. Targets point at map records, while the bytes carry map names, so
 * loading depends on the maps having been built first.
 */
#include <gtest/gtest.h>

#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using navitest::NaviWorldBuilder;
using Bytes = std::vector<uint8_t>;

void AppendText(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Writes four bytes, lowest first: 150 becomes 96 00 00 00 in hex, and -1 becomes four FF bytes.
void AppendInt(Bytes& bytes, int32_t value) {
    // The cast to unsigned comes before the shift, so a negative value is shifted as a plain bit
    // pattern.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

// One entry of the byte list: kind, the map name in 20 zero-filled bytes,
// x, y, the text's length and the text.
void AppendEntry(Bytes& bytes, int32_t kind, const std::string& mapName, int32_t x, int32_t y,
                 const std::string& text) {
    AppendInt(bytes, kind);
    AppendText(bytes, mapName);
    // The name may have at most 20 bytes, because the subtraction is unsigned and would wrap to a
    // huge count. "meadow" gets 14 zeros, and a 20-byte name gets none.
    bytes.insert(bytes.end(), 20 - mapName.size(), 0);
    AppendInt(bytes, x);
    AppendInt(bytes, y);
    AppendInt(bytes, static_cast<int32_t>(text.size()));
    AppendText(bytes, text);
}

class NaviTargetListTest : public ::testing::Test {
protected:
    NaviTargetListTest() {
        m_meadow = m_world.Map("meadow");
        m_grove = m_world.Map("grove");
    }

    CNaviMgr m_navi;
    // m_world is built from m_navi, so m_navi has to be declared before it.
    NaviWorldBuilder m_world{m_navi};
    NAVI_MAP_RECORD* m_meadow = nullptr;
    NAVI_MAP_RECORD* m_grove = nullptr;
};

TEST_F(NaviTargetListTest, NaviDataLinesBecomeCellTargets) {
    // The words after the cell are joined with a blank before each one, which is why the expected
    // text starts with a blank.
    EXPECT_TRUE(m_navi.ParseNaviDataLines({"meadow", "150/180", "two", "words"}));
    ASSERT_EQ(m_navi.m_targetList.size(), 1u);
    const NAVI_TARGET& target = m_navi.m_targetList[0];
    EXPECT_EQ(target.kind, kNaviTargetCell);
    EXPECT_EQ(target.map, m_meadow);
    EXPECT_EQ(target.x, 150);
    EXPECT_EQ(target.y, 180);
    EXPECT_EQ(target.text, " two words");

    // Each row breaks one thing: y is too large, the map is unknown, the cell is absent, x is
    // negative, or the slash is absent. A refused line must also leave the list at its one entry.
    const std::vector<std::vector<std::string>> refused = {
        {"meadow", "150/600", "far"}, {"nowhere", "1/1"}, {"meadow"}, {"meadow", "-1/5"}, {"meadow", "15"}};
    for (const auto& words : refused) EXPECT_FALSE(m_navi.ParseNaviDataLines(words)) << words[0];
    EXPECT_EQ(m_navi.m_targetList.size(), 1u);
}

TEST_F(NaviTargetListTest, SerializesEntriesWithATargetByteForByte) {
    m_navi.m_targetList.push_back({kNaviTargetCell, m_meadow, nullptr, 150, 180, " two words"});
    // This entry has no target, so it is left out of both the entries and the count: the list
    // holds three, the bytes say 2.
    m_navi.m_targetList.push_back({});
    m_navi.m_targetList.push_back({kNaviTargetMap, m_grove, nullptr, -1, -1, "grove"});

    Bytes expected;
    AppendInt(expected, 2);
    AppendEntry(expected, 0, "meadow", 150, 180, " two words");
    AppendEntry(expected, 1, "grove", -1, -1, "grove");
    // The count takes 4 bytes, and each entry takes 4 + 20 + 4 + 4 + 4 = 36 plus its text, here 10
    // and 5.
    ASSERT_EQ(expected.size(), 4u + 36u + 10u + 36u + 5u);
    EXPECT_EQ(m_navi.SerializeTargetList(), expected);

    m_navi.m_targetList.clear();
    EXPECT_TRUE(m_navi.SerializeTargetList().empty());
}

TEST_F(NaviTargetListTest, LoadingBytesSkipsUnknownMapsAndStopsAtTheEnd) {
    Bytes bytes;
    AppendInt(bytes, 2);
    AppendEntry(bytes, 0, "lost_map", 1, 2, "gone");
    AppendEntry(bytes, 0, "grove", 3, 4, " spring");
    // Loading replaces the list, so this entry must be gone afterwards.
    m_navi.m_targetList.push_back({kNaviTargetMap, m_meadow, nullptr, -1, -1, "old"});

    EXPECT_TRUE(m_navi.LoadTargetListBytes(bytes));

    ASSERT_EQ(m_navi.m_targetList.size(), 1u);
    EXPECT_EQ(m_navi.m_targetList[0].map, m_grove);
    EXPECT_EQ(m_navi.m_targetList[0].x, 3);
    EXPECT_EQ(m_navi.m_targetList[0].text, " spring");

    // A count and text lengths that run past the bytes: the entries read
    // before the cut stay, nothing is read beyond it.
    Bytes cut;
    AppendInt(cut, 1000);
    AppendEntry(cut, 1, "meadow", -1, -1, "meadow");
    AppendEntry(cut, 0, "grove", 1, 1, "long text");
    // The last text still claims 9 bytes but has 5 left, so its entry is dropped and the one
    // before it stays.
    cut.resize(cut.size() - 4);
    EXPECT_TRUE(m_navi.LoadTargetListBytes(cut));
    ASSERT_EQ(m_navi.m_targetList.size(), 1u);
    EXPECT_EQ(m_navi.m_targetList[0].map, m_meadow);

    Bytes hugeText;
    AppendInt(hugeText, 1);
    AppendEntry(hugeText, 0, "grove", 1, 1, "");
    // With an empty text the last four bytes are the text length. Setting the lowest to FF and the
    // highest to 7F gives 0x7F0000FF, a huge but still positive length.
    hugeText[hugeText.size() - 4] = 0xFF;
    hugeText[hugeText.size() - 1] = 0x7F;
    EXPECT_TRUE(m_navi.LoadTargetListBytes(hugeText));
    EXPECT_TRUE(m_navi.m_targetList.empty());
    // Without even a count the load fails, unlike the cut inputs above, which return true.
    EXPECT_FALSE(m_navi.LoadTargetListBytes({}));
}

TEST_F(NaviTargetListTest, RoundTripThroughBytes) {
    // Twenty letters fill the name field with no zero after them, so the reader has to stop at the
    // field's width.
    const std::string twentyBytes = "abcdefghijklmnopqrst";
    NAVI_MAP_RECORD* longName = m_world.Map(twentyBytes);
    m_navi.m_targetList.push_back({kNaviTargetCell, longName, nullptr, 7, 8, " x"});
    m_navi.m_targetList.push_back({kNaviTargetCell, m_meadow, nullptr, 0, 500, ""});

    const Bytes bytes = m_navi.SerializeTargetList();
    m_navi.m_targetList.clear();
    ASSERT_TRUE(m_navi.LoadTargetListBytes(bytes));

    ASSERT_EQ(m_navi.m_targetList.size(), 2u);
    EXPECT_EQ(m_navi.m_targetList[0].map, longName);
    EXPECT_EQ(m_navi.m_targetList[0].text, " x");
    EXPECT_EQ(m_navi.m_targetList[1].map, m_meadow);
    EXPECT_EQ(m_navi.m_targetList[1].y, 500);
}

TEST_F(NaviTargetListTest, MapNamesAndWeightsForTheWorldMap) {
    CNavi_Object* npc = m_world.Npc(m_grove, "Guard", 1, 1);
    CNavi_Object* monster = m_world.Monster(m_meadow, "Rabbit", 10, "RABBIT", (30 << 16) | 1029);
    m_navi.m_targetList.push_back({kNaviTargetMap, m_meadow, nullptr, -1, -1, "meadow"});
    // The NPC and monster targets carry no map of their own, so their map name has to come from
    // the object.
    m_navi.m_targetList.push_back({kNaviTargetNpc, nullptr, npc, 1, 1, "Guard"});
    m_navi.m_targetList.push_back({kNaviTargetMonster, nullptr, monster, 10, 0, "Rabbit"});

    EXPECT_EQ(m_navi.GetTargetListMapName(0).name, "meadow");
    EXPECT_EQ(m_navi.GetTargetListMapName(0).weight, 0);
    EXPECT_EQ(m_navi.GetTargetListMapName(1).name, "grove");
    EXPECT_EQ(m_navi.GetTargetListMapName(1).weight, 10000);
    EXPECT_EQ(m_navi.GetTargetListMapName(2).name, "meadow");
    // 30 is the part of the monster's packed value above bit 16, not its level, which is 10.
    EXPECT_EQ(m_navi.GetTargetListMapName(2).weight, 30);
    // An index one past the end and a negative one both give an empty name.
    EXPECT_EQ(m_navi.GetTargetListMapName(3).name, "");
    EXPECT_EQ(m_navi.GetTargetListMapName(-1).name, "");
}

}  // namespace
