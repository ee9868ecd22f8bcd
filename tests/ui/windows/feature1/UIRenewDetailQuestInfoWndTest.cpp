/*
 * Checks how quest texts are built and where the quest detail window puts them. The first tests
 * call the label helpers directly with hand-made hunts. The rest register a quest with the
 * manager, open the window, call ShowQuest, and then read the child positions, drawn texts or
 * surface pixels. The order matters: quest data, message table and bitmaps must be in place before
 * ShowQuest, because the layout takes its texts and heights from them. ShowQuest's second argument
 * picks between the ongoing pane (false) and the recommended pane (true), which are shown in turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../NumberedMessageTable.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CTextureCache.h"
#include "QuestWindowTestSupport.h"
#include "data/ItemDesc.h"
#include "support/InterfaceBitmaps.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/windows/feature1/QuestWindowAids.h"
#include "ui/windows/feature1/UIOngoingQuestScrollWnd.h"
#include "ui/windows/feature1/UIRecommededQuestScrollWnd.h"
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"

namespace {

using questwindowtest::QuestWindowTest;

// One row of the label table: a hunt's level bounds and the exact text expected for them. The
// monster name is fixed in the test body, so a row varies nothing but the bounds.
struct LabelCase {
    int16_t minLevel;
    int16_t maxLevel;
    const char* label;
};

// The quest fixture is not itself parameterised, so the parameter interface is mixed in beside it;
// TEST_P needs both.
class HuntLabelTest : public QuestWindowTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(HuntLabelTest, TheLevelRangeChoosesTheLabelsForm) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(questwnd::HuntLabel(Hunt("Slime", c.minLevel, c.maxLevel, 0, 0)), c.label);
}

// A bound of 0 is open: 3 and 0 give "Lv.3▲", 0 and 50 give "Lv.50▼", and 3 and 50 give the range.
// With both at 0 the bare name remains. A bound of -1 drops the whole suffix even when the other
// bound is set, so -1 and 50 give "Slime", not "Slime Lv.50▼".
INSTANTIATE_TEST_SUITE_P(Ranges, HuntLabelTest,
                         testing::Values(LabelCase{3, 0, "Slime Lv.3▲"}, LabelCase{0, 50, "Slime Lv.50▼"},
                                         LabelCase{3, 50, "Slime Lv.3~Lv.50"}, LabelCase{-1, 50, "Slime"},
                                         LabelCase{3, -1, "Slime"}, LabelCase{0, 0, "Slime"}));

TEST_F(QuestWindowTest, AHuntLineShowsItsCountOrTheDoneTextOrNothing) {
    // Hunt's last two arguments are the current count and the goal. Below the goal the line shows
    // both numbers, and at 3 of 3 message 2030 replaces them. A goal of 0 means nothing to count,
    // so a current count of 2 leaves no trace in the line.
    EXPECT_EQ(questwnd::HuntLine("Slime", Hunt("Slime", 0, 0, 1, 3)), "Slime ( 1 / 3 )");
    EXPECT_EQ(questwnd::HuntLine("Slime", Hunt("Slime", 0, 0, 3, 3)), "Slime ( m2030 )");
    EXPECT_EQ(questwnd::HuntLine("Slime", Hunt("Slime", 0, 0, 2, 0)), "Slime");
}

TEST_F(QuestWindowTest, TheAnyMonsterObjectiveIsLabelledByItsConditions) {
    QuestHunt hunt = Hunt("ignored", 5, 9, 0, 0);
    // With this id the hunt's own name is passed over: the label has to equal the condition text
    // for flags 1 and levels 5 to 9, and "ignored" must not appear in it.
    hunt.monsterId = QuestHunt::kAnyMonster;
    hunt.conditionFlags = 1;
    EXPECT_EQ(questwnd::HuntLabel(hunt), CRenewQuestMgr::MakeConditionText(1, 5, 9));
}

// Interface bitmaps of known heights: the separator 2 pixels, the reward
// frame 30.
class UIRenewDetailQuestInfoWndTest : public QuestWindowTest {
protected:
    static constexpr int32_t kRewardItem = 4001;

    // The message table has to be written before it is loaded. Entry 182 gets a real format
    // because the reward count is printed through it, which turns an amount of 2 into "2 ea".
    UIRenewDetailQuestInfoWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{182, "%d ea"}}));
        LoadMsgStringTable();
        WriteInterfaceBitmap("renew_questui/img_line.bmp", 300, 2, 0xFF808080);
        WriteInterfaceBitmap("renew_questui/img_questIocn.bmp", 36, 30, 0xFF808080);
        GetItemDescForUpdate(kRewardItem).identifiedDisplayName = "Jelly";
    }
    // The item description lives in a table that outlasts the fixture, so it is reset here;
    // otherwise "Jelly" would stay visible to later tests in the same process.
    ~UIRenewDetailQuestInfoWndTest() override { GetItemDescForUpdate(kRewardItem) = ITEM_DESC(); }

    static UIRenewDetailQuestInfoWnd* OpenDetail() { return Open<UIRenewDetailQuestInfoWnd>(); }

    // A quest with two hunts, a date, two texts and a reward.
    static QuestInfoEntry& AddSlimeQuest(uint32_t id) {
        QuestInfoEntry& quest = AddOngoing(id, 1);
        quest.huntCount = 2;
        quest.hunts[0] = Hunt("Slime", 0, 0, 1, 3);
        quest.hunts[1] = Hunt("Bat", 3, 0, 0, 0);
        quest.endYear = 2026;
        quest.endMonth = 12;
        quest.endDay = 17;
        quest.endHour = 9;
        quest.endMinute = 5;
        quest.infoText1 = "Meadow";
        quest.infoText2 = "Guide";
        // The entry with item id 0 comes first on purpose of the layout check: Jelly is expected
        // at 209, just 5 pixels below the heading at 204, which leaves no room for a row above it.
        quest.rewards = {{0, 9}, {kRewardItem, 2}};
        return quest;
    }
    // The unscrolled place of the pane child that shows `text`.
    static std::string PlaceOf(const UIScrollWnd& pane, const std::string& text) {
        // Takes the first static text whose content matches exactly. Other kinds of children are
        // skipped by the cast, and a missing text yields "none", so a failed comparison shows the
        // absence instead of crashing.
        for (const auto& [child, place] : pane.m_childPositions) {
            const auto* label = dynamic_cast<const UIStaticText*>(child);
            if (label != nullptr && label->GetText() == text)
                return std::to_string(place.x) + "," + std::to_string(place.y);
        }
        return "none";
    }
};

TEST_F(UIRenewDetailQuestInfoWndTest, AnOngoingQuestIsLaidOutSectionBySectionBelowAnEmptyDescription) {
    AddSlimeQuest(30);
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    ASSERT_NE(detail, nullptr);
    // With no quest book open, the 342 x 412 window is centred on the 800 x 600 screen, at 229,94.
    EXPECT_EQ(detail->m_x, (800 - 342) / 2);
    EXPECT_EQ(detail->m_y, (600 - 412) / 2);
    detail->ShowQuest(30, false);
    UIOngoingQuestScrollWnd& pane = *detail->m_ongoingPane;
    EXPECT_EQ(pane.m_isShown, 1);
    EXPECT_EQ(detail->m_recommendedPane->m_isShown, 0);

    // The empty description keeps 18 pixels: the separator at 66, the hunt
    // heading at 76, the hunts from 98 on, 17 apart.
    EXPECT_EQ(PlaceOf(pane, "m3402"), "24,76");
    EXPECT_EQ(PlaceOf(pane, "Slime ( 1 / 3 )"), "32,98");
    // The second hunt has a goal of 0, so it shows its label without a count. Its row ends at 115
    // + 17 = 132, and the next heading follows 10 pixels lower at 142, the same step as from the
    // first separator at 66 to the heading at 76.
    EXPECT_EQ(PlaceOf(pane, "Bat Lv.3▲"), "32,115");
    EXPECT_EQ(PlaceOf(pane, "m3403"), "24,142");
    EXPECT_EQ(PlaceOf(pane, "Meadow"), "109,164");
    EXPECT_EQ(PlaceOf(pane, "Guide"), "109,184");
    EXPECT_EQ(PlaceOf(pane, "m3406"), "32,204");
    EXPECT_EQ(PlaceOf(pane, "Jelly"), "154,209");
    EXPECT_EQ(PlaceOf(pane, "2 ea"), "154,224");
    for (const auto& [child, place] : pane.m_childPositions) {
        if (auto* viewer = dynamic_cast<UITagTextViewer*>(child)) {
            EXPECT_EQ(viewer->m_width, 290);
            EXPECT_EQ(viewer->m_height, 18);
        }
    }
    // Month, day, hour and minute are padded to two digits: hour 9 and minute 5 become "09:05".
    EXPECT_EQ(detail->m_dateText, "m2195 [2026/12/17 09:05]");
    EXPECT_TRUE(Has(DrawnTexts(*detail), At("m2195 [2026/12/17 09:05]", 12, 393, "161BD2")));
}

TEST_F(UIRenewDetailQuestInfoWndTest, AQuestEndingIn1970ShowsNoDate) {
    // The other date fields keep their values, so the year alone suppresses the date text.
    AddSlimeQuest(30).endYear = 1970;
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    detail->ShowQuest(30, false);
    EXPECT_EQ(detail->m_dateText, "");
}

TEST_F(UIRenewDetailQuestInfoWndTest, TheNpcPictureStandsBesideTheTextsWithoutPushingThemDown) {
    AddSlimeQuest(30).npcSpriteName = "guide";
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    detail->ShowQuest(30, false);
    UIOngoingQuestScrollWnd& pane = *detail->m_ongoingPane;
    bool found = false;
    for (const auto& [child, place] : pane.m_childPositions) {
        // The picture is recognised by its size, 75 x 145. It stands at x 237, which leaves 30
        // pixels to the right edge, and its top is level with the heading at 142. That heading has
        // the same place as in the layout without a picture.
        if (child->m_width != 75 || child->m_height != 145) continue;
        found = true;
        EXPECT_EQ(place.x, 342 - 75 - 30);
        EXPECT_EQ(place.y, 142);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(PlaceOf(pane, "m3403"), "24,142");
}

TEST_F(UIRenewDetailQuestInfoWndTest, MessageTwentyThreeRewritesTheHuntLinesFromTheManager) {
    AddSlimeQuest(30);
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    detail->ShowQuest(30, false);
    // The count changes in the manager after the pane was filled, so the pane's text is stale
    // until the refresh message makes it read the entry again.
    Quests().QuestEntryFor(30).hunts[0].currentCount = 3;
    detail->SendMsg(nullptr, UIRenewDetailQuestInfoWnd::kMsgRefresh);
    ASSERT_EQ(detail->m_ongoingPane->m_huntTexts.size(), 2u);
    EXPECT_EQ(detail->m_ongoingPane->m_huntTexts[0]->GetText(), "Slime ( m2030 )");
    // The label's width follows its new text: "Slime ( m2030 )" has 15 characters of 6 pixels,
    // plus 4, which makes 94.
    EXPECT_EQ(detail->m_ongoingPane->m_huntTexts[0]->m_width, 15 * 6 + 4);
}

TEST_F(UIRenewDetailQuestInfoWndTest, AnUnknownOngoingQuestOnlyShowsTheErrorBox) {
    AddSlimeQuest(30);
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    detail->ShowQuest(30, false);
    detail->ShowQuest(77, false);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Not found Quest Info = 77");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    // The window takes over the requested id even though the look-up failed, while the pane goes
    // on holding quest 30. The two ids can therefore differ after an error. An id of 0 is ignored
    // and leaves 77 in place.
    EXPECT_EQ(detail->m_questId, 77u);
    EXPECT_EQ(detail->m_ongoingPane->m_questId, 30u);
    detail->ShowQuest(0, true);
    EXPECT_EQ(detail->m_questId, 77u);
}

TEST_F(UIRenewDetailQuestInfoWndTest, ARecommendedQuestFillsThreeViewersAndNamesItsBanner) {
    RecommendedQuestEntry& quest = AddRecommended(12, 1);
    quest.imageName = "banner.bmp";
    quest.lines[0] = {"first"};
    // Slot 1 stays empty, yet it still gets its viewer, with no texts. The comparison below also
    // fixes the order of the viewers among the pane's children.
    quest.lines[2] = {"third", "fourth"};
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    detail->ShowQuest(12, true);
    EXPECT_EQ(detail->m_recommended, 1);
    EXPECT_EQ(detail->m_ongoingPane->m_isShown, 0);
    EXPECT_EQ(detail->m_recommendedPane->m_isShown, 1);
    EXPECT_EQ(detail->m_banner, "유저인터페이스\\renew_questui\\banner.bmp");
    std::vector<std::vector<std::string>> texts;
    for (UIWindow* child : detail->m_recommendedPane->GetChildren()) {
        if (auto* viewer = dynamic_cast<UITagTextViewer*>(child)) texts.push_back(viewer->m_texts);
    }
    EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{"first"}, {}, {"third", "fourth"}}));
    // The title is centred by its text width: three characters of 6 pixels make 18, so it starts
    // at x 162.
    EXPECT_TRUE(Has(DrawnTexts(*detail), At("R12", (342 - 18) / 2, 39, "55321D")));
}

// Over a recommended quest the two decor pictures are stretched from their
// own size into (9, 70, 324 x 138) and (9, 283, 208 x 92), half transparent
// over the white back; an ongoing quest shows none.
TEST_F(UIRenewDetailQuestInfoWndTest, ARecommendedQuestLaysTheTwoDecorPicturesHalfTransparentOverItsBack) {
    // An earlier test may have left the names' empty stand-ins in the cache.
    CTextureCache::GetInstance().DeleteAllTextures();
    WriteInterfaceBitmap("renew_questui/bg_quest01.bmp", 8, 4, 0xFFFF0000);
    WriteInterfaceBitmap("renew_questui/bg_quest02.bmp", 8, 4, 0xFF0000FF);
    AddRecommended(12, 1);
    AddSlimeQuest(7);
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    // Pixels are stored row by row. The mask drops the top byte so that colours compare by red,
    // green and blue alone. The surface is fetched on each call, so the lambda also serves after
    // the second Draw.
    const auto pixel = [detail](int32_t x, int32_t y) {
        const CDCBitmap* surface = detail->GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)] &
               0xFFFFFF;
    };
    struct Probe {
        int32_t x, y;
        const char* look;
    };
    // Half of pure red over white leaves red full and blue near 127; the blue picture gives the
    // mirror image. The range from 0x60 to 0xA0 leaves room for rounding, while an opaque or
    // missing picture falls outside it.
    const auto lookOf = [](uint32_t rgb) -> std::string {
        const uint32_t red = rgb >> 16 & 0xFF;
        const uint32_t blue = rgb & 0xFF;
        if (rgb == 0xFFFFFF) return "white";
        // Texels of five bits a channel: full red reads 0xF8 to 0xFF.
        if (red >= 0xF0 && blue > 0x60 && blue < 0xA0) return "pale red";
        if (blue >= 0xF0 && red > 0x60 && red < 0xA0) return "pale blue";
        return "other";
    };
    detail->ShowQuest(12, true);
    Draw(*detail);
    // The probes sit on the last pixels inside each rectangle and the first ones outside. The
    // upper one spans x 9 to 332 and y 70 to 207, so 332,207 is tinted while 333 and 208 are
    // white. The lower one ends at 216,374 in the same way.
    for (const Probe& probe : {Probe{9, 70, "pale red"}, Probe{332, 207, "pale red"}, Probe{8, 100, "white"},
                               Probe{333, 100, "white"}, Probe{100, 208, "white"}, Probe{9, 283, "pale blue"},
                               Probe{216, 374, "pale blue"}, Probe{217, 300, "white"}, Probe{100, 375, "white"}}) {
        EXPECT_EQ(lookOf(pixel(probe.x, probe.y)), probe.look)
            << probe.x << "," << probe.y << ": " << std::hex << pixel(probe.x, probe.y);
    }
    detail->ShowQuest(7, false);
    Draw(*detail);
    // Both points lay inside a decor picture during the previous draw, so white here proves that
    // the redraw covers the old picture as well as leaving the new one out.
    EXPECT_EQ(lookOf(pixel(100, 100)), "white");
    EXPECT_EQ(lookOf(pixel(100, 300)), "white");
}

TEST_F(UIRenewDetailQuestInfoWndTest, TheDetailWindowStandsBesideAnOpenQuestBook) {
    UIWindow* book = g_windowMgr.MakeWindow(321);
    ASSERT_NE(book, nullptr);
    UIRenewDetailQuestInfoWnd* detail = OpenDetail();
    // An open book replaces the centring: the detail window goes 381 pixels right of the book's
    // left edge, at the same height.
    EXPECT_EQ(detail->m_x, book->m_x + 381);
    EXPECT_EQ(detail->m_y, book->m_y);
    Press(*detail, kCloseButtonId);
    // The window is looked up by id after input processing; the old pointer must not be used from
    // here on, since the window is gone from the manager.
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(UIRenewDetailQuestInfoWnd::kWindowId), nullptr);
}

}  // namespace
