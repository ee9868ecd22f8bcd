/*
 * Checks what the navigation window shows for a selected target: the info lines, the picture and
 * the mark on it. A test puts one target in the list and selects it, and the manager then rebuilds
 * these three from the target's kind, map and object. Route steps and grouped rows are selected
 * through calls of their own but end in the same state. Clearing the selection, or selecting a row
 * that does not exist, has to empty what the earlier selection left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/windows/navigation/NaviWindowTestSupport.h"

namespace {

class NaviTargetPictureTest : public navitest::NaviWindowTest {
protected:
    // The info lines as "style x,y text #colour/#second".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const NAVI_INFO_LINE& line : m_navi.m_infoLines) {
            // Two six-digit colours with their signs, the slash and the closing zero need 16
            // bytes. A colour with a high byte set would print eight digits and still fit.
            char colours[32];
            std::snprintf(colours, sizeof colours, "#%06X/#%06X", line.colour, line.secondColour);
            lines.push_back(std::to_string(line.style) + " " + std::to_string(line.x) + "," +
                            std::to_string(line.y) + " " + line.text + " " + colours);
        }
        return lines;
    }
    void Select(int32_t kind, NAVI_MAP_RECORD* map, CNavi_Object* object, int32_t x = -1, int32_t y = -1) {
        // The whole list is replaced, so index 0 is the new target whatever the test selected
        // before.
        m_navi.m_targetList = {NAVI_TARGET{kind, map, object, x, y, ""}};
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(m_navi.SelectTargetListEntry(0));
    }
    // The tests compare pictures by pointer, which relies on the same name giving the same bitmap
    // object.
    static const CBitmapRes* Bitmap(const char* name) { return LoadUIBitmap(name); }
};

TEST_F(NaviTargetPictureTest, InfoLinesOfEachKind) {
    Select(kNaviTargetMap, m_grove, nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 141,46 [Old Grove] #DCDCDC/#CB6B54"}));

    // The target's own cell is -1, -1, so the shown ( 6 5 ) comes from the NPC object. For a cell
    // target, below, it comes from the target itself.
    Select(kNaviTargetNpc, nullptr, m_merchant);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"2 141,46 [Merchant] #DCDCDC/#CB6B54",
                                                 "2 142,149 ( 6 5 ) #DCDCDC/#CB6B54"}));

    Select(kNaviTargetCell, m_meadow, nullptr, 7, 9);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 141,46 [meadow] #DCDCDC/#CB6B54",
                                                 "1 142,149 ( 7 9 ) #DCDCDC/#CB6B54"}));

    // Element byte 23: element 3 (message 2265) of level 1; race 7 (2282);
    // size 2 (2274); a boss.
    auto* boss = new CNavi_Object(kNaviBossMonsterType, 0, "Oak King", "", 40, 23 << 16 | 2 << 8 | 7, m_grove);
    m_grove->AddMonster(boss);
    Select(kNaviTargetMonster, nullptr, boss);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2 141,46 [Oak King] #DCDCDC/#CB6B54", "2 142,77 Lv. 40 #DCDCDC/#CB6B54",
                           "2 142,93 m2265 #DCDCDC/#CB6B54", "2 142,109 m2282 #DCDCDC/#CB6B54",
                           "2 142,125 m2274 #DCDCDC/#CB6B54", "2 142,149 m2230 #C8C8C8/#0000FF"}));
}

TEST_F(NaviTargetPictureTest, MonsterTraitsOutsideTheTablesTakeTheLastEntries) {
    // Element byte 40: 40 mod 10 = 0, neutral (2272) of level 2; race 12 is
    // formless (2285); size 5 is small (2275).
    auto* slime = new CNavi_Object(kNaviMonsterType, 0, "Slime", "", 2, 40 << 16 | 5 << 8 | 12, m_grove);
    m_grove->AddMonster(slime);
    Select(kNaviTargetMonster, nullptr, slime);
    // An ordinary monster has five lines: name, level, element, race and size. The sixth, with its
    // own colours, belongs to the boss.
    ASSERT_EQ(m_navi.m_infoLines.size(), 5u);
    EXPECT_EQ(m_navi.m_infoLines[2].text, "m2272");
    EXPECT_EQ(m_navi.m_infoLines[3].text, "m2285");
    EXPECT_EQ(m_navi.m_infoLines[4].text, "m2275");
}

// "[" and 22 more characters wrap into lines of 11, 11 and 1, "]" after the
// last; Korean characters count one each.
TEST_F(NaviTargetPictureTest, InfoTextWrapsAtElevenCharacters) {
    // Clearing first leaves just the lines of the next call to compare.
    m_navi.ClearInfoLines();
    // The return value is the number of lines, and each line sits 14 pixels below the one before:
    // 46, 60, 74. The closing "]" does not count towards the wrap, so "v]" stays together.
    EXPECT_EQ(m_navi.WrapInfoText(1, 141, 46, "abcdefghijklmnopqrstuv"), 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 141,46 [abcdefghij #DCDCDC/#CB6B54",
                                                 "1 141,60 klmnopqrstu #DCDCDC/#CB6B54",
                                                 "1 141,74 v] #DCDCDC/#CB6B54"}));
    m_navi.ClearInfoLines();
    // A Korean character takes several bytes, so counting bytes would break the line too early and
    // could cut a character in two.
    EXPECT_EQ(m_navi.WrapInfoText(2, 0, 0, "숲의 상인입니다 여기"), 2);  // 12 characters with "["
    EXPECT_EQ(m_navi.m_infoLines[0].text, "[숲의 상인입니다 여");
    EXPECT_EQ(m_navi.m_infoLines[1].text, "기]");
}

TEST_F(NaviTargetPictureTest, PicturesByMapType) {
    WriteInterfaceBitmap("map/grove.bmp", 64, 64, 0xFF00FF00);
    WriteInterfaceBitmap("navigation_interface/Interior.bmp", 8, 8, 0xFF111111);
    WriteInterfaceBitmap("navigation_interface/NoImage.bmp", 8, 8, 0xFF222222);
    // A u8 literal has char8_t elements in C++20, hence the cast to the char pointer the helper
    // takes.
    WriteInterfaceBitmap(reinterpret_cast<const char*>(u8"collection/불의주문서.bmp"), 8, 8, 0xFF333333);
    // The hall has no bitmap of its own either, but its type 5002 leads to the interior picture
    // and not to NoImage.
    NAVI_MAP_RECORD* hall = m_world.Map("hall", 5002);

    Select(kNaviTargetMap, m_grove, nullptr);
    EXPECT_EQ(m_navi.GetPicture(), Bitmap("유저인터페이스\\map\\grove.bmp"));
    EXPECT_EQ(m_navi.m_pictureKind, 1);
    Select(kNaviTargetMap, m_meadow, nullptr);  // no meadow bitmap
    EXPECT_EQ(m_navi.GetPicture(), Bitmap("유저인터페이스\\navigation_interface\\NoImage.bmp"));
    Select(kNaviTargetMap, hall, nullptr);
    EXPECT_EQ(m_navi.GetPicture(), Bitmap("유저인터페이스\\navigation_interface\\Interior.bmp"));

    // A scroll step shows the scroll picture.
    CNavi_Link* scroll = m_world.Scroll("fire scroll", m_grove);
    m_navi.m_guide = NAVI_TARGET{kNaviTargetNpc, nullptr, m_merchant, -1, -1, ""};
    // SelectRouteStep takes its index into m_route, so the target list plays no part in this step.
    m_navi.m_route = {scroll};
    EXPECT_TRUE(m_navi.SelectRouteStep(0));
    EXPECT_EQ(m_navi.GetPicture(), Bitmap("유저인터페이스\\collection\\불의주문서.bmp"));

    m_navi.ClearSelectedTarget();
    EXPECT_EQ(m_navi.GetPicture(), nullptr);
    EXPECT_TRUE(m_navi.m_infoLines.empty());
}

// The mark on the 126-pixel picture: a map of 100 x 100 cells is scaled by
// 1.26, so the merchant's (6, 5) is projected as ProjectToPicture says.
TEST_F(NaviTargetPictureTest, TheMarkFollowsTheSelectedNpc) {
    WriteInterfaceBitmap("map/grove.bmp", 64, 64, 0xFF00FF00);
    Select(kNaviTargetNpc, nullptr, m_merchant);
    const NaviCell expected = CNaviMgr::ProjectToPicture(m_grove, 6, 5, 126);
    EXPECT_EQ(m_navi.m_pictureMarkX, expected.x);
    EXPECT_EQ(m_navi.m_pictureMarkY, expected.y);
    // Since -1 stands for no mark, this rules out that the two comparisons above agree merely
    // because nothing was projected.
    EXPECT_GE(expected.x, 0);
    // Selecting a map after the NPC must take the mark away, not leave the old position.
    Select(kNaviTargetMap, m_grove, nullptr);
    EXPECT_EQ(m_navi.m_pictureMarkX, -1);
}

TEST_F(NaviTargetPictureTest, GroupedSelectionFallsBackToNothing) {
    m_navi.m_targetList = {NAVI_TARGET{kNaviTargetNpc, nullptr, m_merchant, -1, -1, ""}};
    // A group holds indexes into m_targetList. m_groupIndex picks the group, m_rowIndex the place
    // in it, and the value found there, 0, picks the merchant.
    m_navi.m_targetGroups = {{0}};
    m_navi.m_groupIndex = 0;
    m_navi.m_rowIndex = 0;
    EXPECT_TRUE(m_navi.SelectGroupedEntry());
    EXPECT_EQ(m_navi.GetSelectedKind(), kNaviTargetNpc);
    EXPECT_EQ(m_navi.GetTargetMapName(), "grove");
    // Row 1 is past the end of the one-row group. The earlier selection must not survive the
    // failed call.
    m_navi.m_rowIndex = 1;
    EXPECT_FALSE(m_navi.SelectGroupedEntry());
    EXPECT_EQ(m_navi.GetSelectedKind(), kNaviTargetNone);
    EXPECT_EQ(m_navi.GetTargetMapName(), "");
    EXPECT_TRUE(m_navi.m_infoLines.empty());
}

}  // namespace
