/*
 * Checks the on-screen quest tracker: which quests it draws and where, how their summaries are
 * cut, and what a right click and its menu do. The tests fill the ongoing-quest list through
 * AddShown or AddOngoing, open the tracker and compare recorded text draws with exact text, place
 * and colour. Clicks go by the same vertical layout as the drawing, but the row they store counts
 * hidden quests too, and a later menu answer acts on that stored row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../feature1/QuestWindowTestSupport.h"
#include "ui/WindowPlacement.h"
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"
#include "ui/windows/guild/UIQuestDisplay.h"

namespace {

using questwindowtest::QuestWindowTest;

constexpr const char* kGold = "00D6E1";
constexpr const char* kWhite = "FFFFFF";

class UIQuestDisplayTest : public QuestWindowTest {
protected:
    static UIQuestDisplay* OpenDisplay() {
        g_windowMgr.MakeWindow(UIQuestDisplay::kWindowId);
        return dynamic_cast<UIQuestDisplay*>(g_windowMgr.GetWindow(UIQuestDisplay::kWindowId));
    }
    // A shown quest: active, known to the scripts, with a description line.
    static QuestInfoEntry& AddShown(uint32_t id, int8_t hunts = 0) {
        QuestInfoEntry& quest = AddOngoing(id, 1);
        quest.inScript = 1;
        quest.descriptions = {"line"};
        quest.huntCount = hunts;
        for (int8_t index = 0; index < hunts; ++index)
            quest.hunts[static_cast<size_t>(index)] = Hunt(("M" + std::to_string(index)).c_str(), 0, 0, 1, 3);
        return quest;
    }
};

TEST_F(UIQuestDisplayTest, TheFactoryMakesTheTrackerShownFromItsPlacementRecord) {
    UIQuestDisplay* display = OpenDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->m_x, 800 - 320);
    EXPECT_EQ(display->m_y, 150);
    EXPECT_EQ(display->m_layer, 5);
    EXPECT_EQ(display->m_placement, &g_windowMgr.GetWindowLayout().questDisplay);
    // The record takes over the hidden state when SaveInfo runs, not the place alone.
    display->SetShow(0);
    display->SaveInfo();
    EXPECT_EQ(g_windowMgr.GetWindowLayout().questDisplay.questDisplay, 0);
}

TEST_F(UIQuestDisplayTest, OnlyTheFirstFiveShownQuestsAreDrawnInIdOrder) {
    for (uint32_t id = 1; id <= 6; ++id) AddShown(id);
    // Id 0 sorts before the others: if an inactive quest took a block, Q1 would move down from y 0
    // to 40.
    AddOngoing(0, 0).inScript = 1;  // inactive
    AddOngoing(7, 1);               // unknown to the scripts
    const std::vector<std::string> draws = DrawnTexts(*OpenDisplay());
    for (uint32_t id = 1; id <= 5; ++id)
        EXPECT_TRUE(Has(draws, At("Q" + std::to_string(id), 0, 40 * static_cast<int32_t>(id - 1), kGold))) << id;
    EXPECT_FALSE(HasText(draws, "Q6"));
    EXPECT_FALSE(HasText(draws, "Q0"));
    EXPECT_FALSE(HasText(draws, "Q7"));
    EXPECT_TRUE(Has(draws, At("S1", 0, 15, kWhite)));
}

TEST_F(UIQuestDisplayTest, BlocksFollowTheirObjectiveCounts) {
    AddShown(1, 2);
    QuestInfoEntry& second = AddShown(2, 1);
    // With nothing required, the objective is drawn as its bare name, without the counts.
    second.hunts[0].requiredCount = 0;
    AddShown(3, 3).huntCount = 4;  // a count beyond three draws no objectives
    const std::vector<std::string> draws = DrawnTexts(*OpenDisplay());
    // Two objectives stand 28 and 41 pixels below their title, each over a black shadow one pixel
    // right and down. Quest 1 takes 80 pixels, so Q2 starts at 80; with one objective it takes 50,
    // so Q3 starts at 130.
    EXPECT_TRUE(Has(draws, At("M0 ( 1 / 3 )", 10, 28, kWhite)));
    EXPECT_TRUE(Has(draws, At("M0 ( 1 / 3 )", 11, 29, "000000")));
    EXPECT_TRUE(Has(draws, At("M1 ( 1 / 3 )", 10, 41, kWhite)));
    EXPECT_TRUE(Has(draws, At("Q2", 0, 80, kGold)));
    EXPECT_TRUE(Has(draws, At("M0", 10, 108, kWhite)));
    EXPECT_TRUE(Has(draws, At("M0", 11, 109, "000000")));
    EXPECT_TRUE(Has(draws, At("Q3", 0, 130, kGold)));
    EXPECT_FALSE(Has(draws, At("M0 ( 1 / 3 )", 10, 158, kWhite)));
}

TEST_F(UIQuestDisplayTest, SummariesAreCutAfterThirtyBytesAndNeedADescription) {
    AddShown(1).summary = std::string(30, 'a');
    // The colour code is dropped before counting: of the 31 letters 30 stay and "..." follows.
    // Exactly 30, as in the first quest, stay uncut.
    AddShown(2).summary = "^ff0000" + std::string(31, 'b');
    QuestInfoEntry& third = AddShown(3);
    third.descriptions.clear();
    EXPECT_EQ(UIQuestDisplay::SummaryText(Quests().GetQuestInfo(1)), std::string(30, 'a'));
    EXPECT_EQ(UIQuestDisplay::SummaryText(Quests().GetQuestInfo(2)), std::string(30, 'b') + "...");
    EXPECT_EQ(UIQuestDisplay::SummaryText(third), "");
    EXPECT_EQ(UIQuestDisplay::SummaryText(AddShown(4)), "S4");
}

TEST_F(UIQuestDisplayTest, ARightClickHitsOnlyTheTitlesTopElevenRowsAndCountsEveryEntry) {
    AddOngoing(1, 0);  // not shown, still counted
    AddShown(2, 2);
    AddShown(3);
    UIQuestDisplay* display = OpenDisplay();
    // Quest 2 with two objectives covers y 0 to 79, so quest 3's title starts at 80 and answers
    // down to 90; 91 misses. Its row is 2 because the hidden quest 1 holds row 0.
    display->OnRBtnUp(5, 90);
    EXPECT_EQ(display->m_hoveredRow, 2);
    ASSERT_EQ(display->m_menuEntries.size(), 2u);
    EXPECT_EQ(display->m_menuEntries[0].text, "m1622");
    EXPECT_EQ(display->m_menuEntries[0].command, UIQuestDisplay::kCommandShowDetails);
    EXPECT_EQ(display->m_menuEntries[1].command, UIQuestDisplay::kCommandToggleActive);
    EXPECT_NE(g_windowMgr.GetWindow(18), nullptr);

    display->OnRBtnUp(5, 91);
    EXPECT_EQ(display->m_hoveredRow, -1);
    display->OnRBtnUp(5, 0);
    EXPECT_EQ(display->m_hoveredRow, 1);
}

TEST_F(UIQuestDisplayTest, TheMenuAnswersToggleTheActiveStateOrShowTheDetails) {
    AddShown(5);
    AddShown(9);
    UIQuestDisplay* display = OpenDisplay();
    // Quest 9 is the second block, its title at y 40, so this click stores row 1 for the menu
    // answers below.
    display->OnRBtnUp(5, 45);
    ASSERT_EQ(display->m_hoveredRow, 1);
    display->SendMsg(nullptr, UIQuestDisplay::kMsgMenuChoice, 1);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // Packet 0x02B6, low byte first, then the quest id 9 in four bytes and a last byte 0: the
    // quest was active, so toggling asks for inactive.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xB6, 0x02, 9, 0, 0, 0, 0}));

    display->SendMsg(nullptr, UIQuestDisplay::kMsgMenuChoice, 0);
    auto* detail =
        dynamic_cast<UIRenewDetailQuestInfoWnd*>(g_windowMgr.GetWindow(UIRenewDetailQuestInfoWnd::kWindowId));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_questId, 9u);

    // The list can change while the menu is open. With the quest of the stored row gone, the
    // answer is ignored and the packet count stays 1.
    Quests().EraseOngoingQuest(9);
    display->SendMsg(nullptr, UIQuestDisplay::kMsgMenuChoice, 1);
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

TEST_F(UIQuestDisplayTest, AnEmptyListDrawsNothingAndARightClickOpensNoMenu) {
    UIQuestDisplay* display = OpenDisplay();
    EXPECT_TRUE(DrawnTexts(*display).empty());
    display->OnRBtnUp(5, 5);
    EXPECT_EQ(display->m_hoveredRow, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(18), nullptr);
}

}  // namespace
