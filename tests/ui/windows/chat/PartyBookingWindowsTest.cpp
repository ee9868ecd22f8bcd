/*
 * Drives the party booking windows, which search, register, show the own booking and give help,
 * through the window manager and compares the packets, message boxes, stored bookings and drawing
 * that result. The windows share one CSeekPartyData in the client state. Tests fill it by hand
 * where a server answer would, then send control messages or mouse events to a window. Regions,
 * maps and the help text come from a small Lua script that must run before the region data is
 * loaded. Message 6 with a control id stands for a button press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <lua.hpp>

#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include <map>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "script/CLuaBridge.h"
#include "support/TestPacketWriter.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/chat/UIPartyBookingHelpWnd.h"
#include "ui/windows/chat/UISeekPartyListWnd.h"
#include "ui/windows/chat/UISeekPartyMBWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"

namespace partybookingwndtest {

using windowtest::M;
using Bytes = std::vector<uint8_t>;
using Pkt = testkit::TestPacketWriter;

// Four regions of the data scripts with five maps each, and the help text.
constexpr const char* kBookingScript = R"(
regions = { 'Anywhere', 'North', 'South', 'East' }
function queryRegionInfo(id) return id, regions[id] end
function queryMapInfo(id, n)
  if regions[id] == nil or n > 5 then return 0, 0, nil, 0, 0, 0 end
  return 0, 0, regions[id] .. ' map ' .. n, 10, 20, 30
end
function GetPartyBookingHelp(n) return 'Book a party here.' end
)";

// Marks an unused job slot in a registration. It has the same bits as the job -1 that
// SearchRequest casts to 16 bits.
constexpr uint16_t kNoJob = 0xFFFF;

// Gives each test fresh booking data, a running script and a level cap of 99. Much of this lives
// in the shared client state and not in the fixture, so the destructor has to undo what would
// otherwise reach the next test.
class PartyBookingWindowsTest : public itemwndtest::ItemWindowTest {
protected:
    PartyBookingWindowsTest() {
        // The table must be on disk before LoadMsgStringTable reads it. Messages 2601 and 1769 get
        // a number format so that the boxes show which value was filled in, such as "cap 99".
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{2601, "cap %d"}, {1769, "jobs %d"}}));
        LoadMsgStringTable();
        CClientState& state = GetClientState();
        state.m_luaState = &m_lua;
        m_lua.Init();
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), kBookingScript), 0);
        state.m_seekPartyData = CSeekPartyData();
        // Needs the script already run, since its query functions supply the names: four regions
        // with five maps each, such as "North map 2".
        state.m_seekPartyData.LoadRegionsAndMaps();
        state.m_maxBaseLevel = 99;
        state.m_maxBaseLevel3rd = 99;
        state.m_charName = "Alder";
    }
    ~PartyBookingWindowsTest() override {
        // The windows go first, while the bridge and the booking data they work with are still in
        // place. The bridge pointer must then be cleared, because m_lua is destroyed with the
        // fixture while the client state lives on.
        g_windowMgr.RemoveAllWindows();
        CClientState& state = GetClientState();
        state.m_luaState = nullptr;
        state.m_seekPartyData = CSeekPartyData();
    }

    static CSeekPartyData& Bookings() { return GetClientState().m_seekPartyData; }
    template <typename Window>
    static Window* Open() {
        // The result is null both when the manager makes no window and when it returns another
        // type, so callers test it before use. For some windows a second call closes the open one
        // or is refused, and null is then the expected answer.
        return dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
    }
    // Collects the boxes that are still open, in window list order. Boxes are not closed between
    // steps, so a test that provokes several refusals finds their texts in the order they came up.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }
    // Builds the expected search packet: level, map code, job, the booking id to continue from and
    // a constant 10. Level 0, map 0 and job -1 are the values for criteria left open; continuation
    // 0 starts a new search.
    static Bytes SearchRequest(int16_t level, uint16_t mapCode, int16_t job, uint32_t continuation) {
        return Pkt(0x0804)
            .U16(static_cast<uint16_t>(level))
            .U16(mapCode)
            .U16(static_cast<uint16_t>(job))
            .U32(continuation)
            .U16(10)
            .Bytes();
    }
    // `count` rows in the result list, keys 1 to count.
    static void FillResults(int32_t count) {
        // Writes straight into the shared list, so an open window isn't told and its scroll bar
        // must be updated afterwards. Keys are overwritten, not cleared: 12 rows after 7 give 12,
        // not 19.
        for (int32_t key = 1; key <= count; ++key) {
            SeekPartyRow row;
            row.characterNameAgain = "Owner" + std::to_string(key);
            Bookings().m_list[key] = row;
        }
    }

    CLuaBridge m_lua;
    testkit::ScriptedRandom m_random{2};
    // Keeps a pointer to m_random, so it must be declared after it: members are destroyed in
    // reverse order, and the service is gone before the generator it points to.
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};
};

// ---- The search window ----

TEST_F(PartyBookingWindowsTest, AFirstFindSearchesEverythingAndARepeatedFindSendsNothing) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
    EXPECT_EQ(PacketsWithId(0x0804), std::vector<Bytes>{SearchRequest(0, 0, -1, 0)});
    EXPECT_EQ(list->GetTitleText()->GetText(), M(1765));
}

// Region item k is script region k + 1; a job is the category's first code
// plus the job item.
TEST_F(PartyBookingWindowsTest, TheCriteriaMakeTheMapAndJobCodes) {
    const struct {
        int32_t region;
        int32_t map;
        int32_t category;
        int32_t job;
        const char* level;
        Bytes expected;
    } cases[] = {
        {0, 3, 0, 0, "", SearchRequest(0, 0, -1, 0)},
        {3, 2, 3, 4, "00045", SearchRequest(45, 0x0302, 15, 0)},
        {1, 0, 8, 0, "99", SearchRequest(99, 0x0100, 56, 0)},
        {2, 4, 1, 3, "1", SearchRequest(1, 0x0204, 4, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case starts with a new window and an empty packet record. Otherwise choices from
        // the previous case would carry over and its request would be counted again.
        g_windowMgr.RemoveAllWindows();
        m_server.Peer().writes.clear();
        UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
        ASSERT_NE(list, nullptr);
        list->SendMsg(list->GetRegionCombo(), UIComboBoxDefWnd::kMsgChoice, c.region);
        list->SendMsg(list->GetMapCombo(), UIComboBoxDefWnd::kMsgChoice, c.map);
        list->SendMsg(list->GetCategoryCombo(), UIComboBoxDefWnd::kMsgChoice, c.category);
        list->SendMsg(list->GetJobCombo(), UIComboBoxDefWnd::kMsgChoice, c.job);
        list->GetLevelField()->SetText(c.level);
        list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
        EXPECT_EQ(PacketsWithId(0x0804), std::vector<Bytes>{c.expected});
        EXPECT_TRUE(BoxTexts().empty());
    }
}

TEST_F(PartyBookingWindowsTest, AMapRegionFillsTheMapComboAndTheTitleNamesTheCriteria) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    // The map combo is filled as soon as the window opens, from the first region. Choosing another
    // region refills it and starts again at that region's first map.
    EXPECT_EQ(list->GetMapCombo()->GetSelectedText(), "Anywhere map 1");
    list->SendMsg(list->GetRegionCombo(), UIComboBoxDefWnd::kMsgChoice, 2);
    list->GetRegionCombo()->SelectItem(2);
    EXPECT_EQ(list->GetMapCombo()->GetSelectedText(), "South map 1");
    list->SendMsg(list->GetCategoryCombo(), UIComboBoxDefWnd::kMsgChoice, 2);
    list->GetLevelField()->SetText("7");
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
    // "South" appears twice because the title joins the region name and the map name, and the
    // script's map names already begin with the region.
    EXPECT_EQ(list->GetTitleText()->GetText(), M(1765) + " Level: 7 Map: South South map 1 Job: " + M(1629));
}

TEST_F(PartyBookingWindowsTest, ABadLevelIsRefusedWithItsBox) {
    const struct {
        const char* level;
        std::string box;
    } cases[] = {{"4a", M(1770)}, {"-1", M(1770)}, {"100", "cap 99"}};
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> boxes;
    for (const auto& c : cases) {
        list->GetLevelField()->SetText(c.level);
        list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
        boxes.push_back(c.box);
    }
    EXPECT_EQ(BoxTexts(), boxes);
    EXPECT_TRUE(PacketsWithId(0x0804).empty());
}

// Next page goes on from the last booking while the server has more, and
// shows the queued bookings otherwise.
TEST_F(PartyBookingWindowsTest, NextPageContinuesFromTheLastBookingOrShowsTheQueue) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kFindId);
    // Stands in for a server answer that says more bookings follow after id 77. The next request
    // repeats the criteria of the last search and changes just the continuation.
    Bookings().m_more = true;
    Bookings().m_lastId = 77;
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kNextPageId);
    EXPECT_EQ(PacketsWithId(0x0804),
              (std::vector<Bytes>{SearchRequest(0, 0, -1, 0), SearchRequest(0, 0, -1, 77)}));

    Bookings().m_more = false;
    // With nothing more on the server, the page comes from m_pending: row 90 appears in m_list,
    // and the packet count stays at 2.
    Bookings().m_pending[90] = SeekPartyRow();
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kNextPageId);
    EXPECT_EQ(PacketsWithId(0x0804).size(), 2u);
    EXPECT_EQ(Bookings().m_list.count(90), 1u);
}

TEST_F(PartyBookingWindowsTest, SevenResultsScrollByTheWheelAndByPages) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    FillResults(7);
    list->UpdateScrollBar();
    const UIScrollBar& bar = *list->GetScrollBar();
    // Five rows fit, so the last top row for seven results is 7 - 5 = 2.
    EXPECT_EQ(bar.m_maximum, 2);
    EXPECT_EQ(bar.m_visible, 5);
    EXPECT_EQ(bar.m_total, 7);
    EXPECT_TRUE(list->IsScrollable());
    list->OnWheel(-120);
    EXPECT_EQ(list->GetScrollRow(), 2) << "three rows, held at the last page";
    // The scroll messages return the distance really moved, not the one asked for. From row 2 a
    // page up can go back by just 2.
    EXPECT_EQ(list->SendMsg(nullptr, UIScrollBar::kMsgPageUp), -2);
    EXPECT_EQ(list->GetScrollRow(), 0);

    FillResults(12);
    list->UpdateScrollBar();
    // A page is four rows although five are visible, so the last row of one page stays in view as
    // the first of the next. With 12 results the top row may go up to 7, so the step isn't cut
    // short.
    EXPECT_EQ(list->SendMsg(nullptr, UIScrollBar::kMsgPageDown), 4);
    EXPECT_EQ(list->GetScrollRow(), 4);
}

TEST_F(PartyBookingWindowsTest, ClicksSelectRowsBelowTheHeaderOnly) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    FillResults(3);
    // Rows are 40 pixels high: y 125 falls in row 0, 165 in row 1 and 205 in row 2. With three
    // results, y 245 would be row 3 and so hits nothing, and x 10 lies left of the list.
    list->OnLBtnDown(100, 165);
    EXPECT_EQ(list->GetSelectedResult(), 1);
    EXPECT_EQ(list->HitTestRow(100, 205), 2);
    EXPECT_EQ(list->HitTestRow(100, 245), -1) << "the list ends first";
    EXPECT_EQ(list->HitTestRow(10, 165), -1);
    const int32_t x = list->m_x;
    list->OnLBtnDown(100, 119);
    EXPECT_EQ(list->GetSelectedResult(), 1) << "above the list the press drags the window";
    EXPECT_EQ(list->m_x, x);
    // The press above the list began a drag of the window, so the mouse capture is given back
    // before the test ends.
    g_windowMgr.ReleaseCapture();
}

// A double click on the pseudo-row asks for the next page and removes the
// row; one on the own booking opens nothing.
TEST_F(PartyBookingWindowsTest, DoubleClicksActOnTheRow) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    SeekPartyRow own;
    // The same name as m_charName in the fixture, which is what makes this row the player's own
    // booking.
    own.characterNameAgain = "Alder";
    Bookings().m_list[5] = own;
    SeekPartyRow more;
    more.more = 1;
    Bookings().m_list[6] = more;
    Bookings().m_more = true;
    Bookings().m_lastId = 5;

    // A whisper window would add to the list of windows, so an unchanged count shows that none was
    // opened.
    const size_t windows = g_windowMgr.GetWindowList().size();
    list->OnLBtnDblClk(100, 125);
    EXPECT_EQ(list->GetSelectedResult(), 0);
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), windows) << "no whisper to oneself";
    list->OnLBtnDblClk(100, 165);
    EXPECT_EQ(PacketsWithId(0x0804), std::vector<Bytes>{SearchRequest(0, 0, -1, 5)})
        << "the criteria shown, from the last booking on";
    EXPECT_EQ(Bookings().m_list.count(6), 0u);
}

TEST_F(PartyBookingWindowsTest, ClosingKeepsTheAlarmChoice) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    // The press ticks the box, but the choice reaches m_alarm when the window closes. The stored
    // value outlives the window and sets the box of the next one.
    list->GetAlarmBox()->OnLBtnDown(1, 1);
    list->SendMsg(nullptr, 6, kCloseButtonId);
    EXPECT_EQ(Bookings().m_alarm, 1);
    EXPECT_EQ(g_windowMgr.GetWindow(UISeekPartyListWnd::kWindowId), nullptr);
    list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetAlarmBox()->m_state, 1);
}

TEST_F(PartyBookingWindowsTest, TheListDrawsItsRowsAndTheSelection) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    SeekPartyRow row;
    row.timeText = " 10 : 05 ";
    row.characterName = "Corwin";
    row.levelText = "50~65";
    row.locationText = "North map 2";
    row.jobText = "Knight";
    Bookings().m_list[3] = row;
    Bookings().m_list[4] = row;
    list->OnLBtnDown(100, 165);
    // Throws away the text drawn so far, so that the next call returns what this Draw produced.
    TakeTextDraws();
    Draw(*list);
    const std::vector<std::string> draws = TakeTextDraws();
    // Each entry is text@x,y#colour. A booking takes two lines, at y 127 and 149 for the first
    // row. The second row repeats them 40 pixels lower, so its name is at 167.
    for (const char* expected : {"Corwin@76,127#000000", "50~65@215,127#000000", "North map 2@280,127#000000",
                                 "Knight@22,149#000000", "Corwin@76,167#000000"}) {
        EXPECT_NE(std::find(draws.begin(), draws.end(), expected), draws.end())
            << expected << " in " << ::testing::PrintToString(draws);
    }
    EXPECT_TRUE(SameColour(Pixel(*list, 300, 145), 0xFFFFFF)) << "an unselected row is white";
    EXPECT_TRUE(SameColour(Pixel(*list, 300, 185), 0x739CEF)) << "the selected row (115, 156, 239)";
    EXPECT_TRUE(SameColour(Pixel(*list, 20, 124), 0xCECECE)) << "the row frame";
}

// ---- The registration window ----

TEST_F(PartyBookingWindowsTest, RegistrationSendsTheJobsInCategoryOrder) {
    UISeekPartyMBWnd* form = Open<UISeekPartyMBWnd>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(std::string(form->GetLevelField()->GetText()), M(1949));
    // The boxes are ticked out of order on purpose: the packet must list the codes as 5, 6, 7, 43,
    // 44. It has six job slots, so with five jobs the last one is filled with kNoJob.
    for (int16_t code : {44, 43, 7, 5, 6}) form->GetJobBox(code)->m_state = 1;
    // The region is left at its first item, which gives 1 in the high byte of 0x0104. This differs
    // from the search window, where item 0 means no particular region and item 1 gives 1.
    form->SendMsg(form->GetMapCombo(), UIComboBoxDefWnd::kMsgChoice, 4);
    form->GetLevelField()->SetText("99");
    form->SendMsg(nullptr, 6, UISeekPartyMBWnd::kOkId);
    const Bytes expected =
        Pkt(0x0802).U16(99).U16(0x0104).U16(5).U16(6).U16(7).U16(43).U16(44).U16(kNoJob).Bytes();
    EXPECT_EQ(PacketsWithId(0x0802), std::vector<Bytes>{expected});
    EXPECT_EQ(Bookings().m_ownLevel, 99);
    EXPECT_NE(g_windowMgr.GetWindow(UISeekPartyMBWnd::kWindowId), nullptr) << "open until the answer";
}

TEST_F(PartyBookingWindowsTest, RegistrationRefusalsSendNothing) {
    UISeekPartyMBWnd* form = Open<UISeekPartyMBWnd>();
    ASSERT_NE(form, nullptr);
    form->GetLevelField()->SetText("50");
    form->SendMsg(nullptr, 6, UISeekPartyMBWnd::kOkId);
    // Seven jobs are one more than the packet can hold. Without box 17 six remain, which pass the
    // job check and let the next tries reach the level check.
    for (int16_t code = 11; code < 18; ++code) form->GetJobBox(code)->m_state = 1;
    form->SendMsg(nullptr, 6, UISeekPartyMBWnd::kOkId);
    form->GetJobBox(17)->m_state = 0;
    for (const char* level : {"5x", "0", "100"}) {
        form->GetLevelField()->SetText(level);
        form->SendMsg(nullptr, 6, UISeekPartyMBWnd::kOkId);
    }
    // In order: no job ticked, seven jobs, a level that isn't a number, then 0 and 100. Zero gets
    // the cap box too, so the level has to lie in 1..99 here, while a search may leave it empty.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{M(1768), "jobs 7", M(1770), "cap 99", "cap 99"}));
    EXPECT_TRUE(PacketsWithId(0x0802).empty());
}

TEST_F(PartyBookingWindowsTest, SwitchingTheCategoryHidesTheOtherBoxesWithTheirChecks) {
    UISeekPartyMBWnd* form = Open<UISeekPartyMBWnd>();
    ASSERT_NE(form, nullptr);
    UICheckBox* first = form->GetJobBox(1);
    UICheckBox* fifth = form->GetJobBox(5);
    EXPECT_EQ(first->m_isShown, 1);
    EXPECT_EQ(fifth->m_isShown, 0);
    EXPECT_EQ(fifth->m_disabled, 1);
    first->OnLBtnDown(1, 1);
    // Item 1 of this combo shows the jobs from code 5 on. In the search window item 1 starts at
    // code 1, because item 0 there stands for any job.
    form->SendMsg(form->GetCategoryCombo(), UIComboBoxDefWnd::kMsgChoice, 1);
    EXPECT_EQ(first->m_isShown, 0);
    EXPECT_EQ(first->m_disabled, 1);
    EXPECT_EQ(first->m_state, 1) << "the check stays";
    EXPECT_EQ(fifth->m_isShown, 1);
    EXPECT_EQ(fifth->m_disabled, 0);
    // Code 23 is 12 places after the category's first code 11. With eight boxes to a column, 12 =
    // 8 + 4 puts it in row 4 of the second column, at y 99 + 100 = 199. Boxes of hidden categories
    // have their places too.
    EXPECT_EQ(form->GetJobBox(23)->m_y, 99 + 25 * 4) << "the thirteenth job of category 3, second column";
    EXPECT_EQ(form->GetJobBox(23)->m_x, 180);
}

TEST_F(PartyBookingWindowsTest, TheRegistrationWindowDoesNotOpenOverTheOwnBooking) {
    // While the own booking window is open, the registration window is refused. Once it is gone
    // the same call opens the form, and the next call closes it again, so null has two causes
    // here.
    ASSERT_NE(Open<UISeekPartyWnd>(), nullptr);
    EXPECT_EQ(Open<UISeekPartyMBWnd>(), nullptr);
    g_windowMgr.DeleteWindow(UISeekPartyWnd::kWindowId);
    ASSERT_NE(Open<UISeekPartyMBWnd>(), nullptr);
    EXPECT_EQ(Open<UISeekPartyMBWnd>(), nullptr) << "a second call closes it";
    EXPECT_EQ(g_windowMgr.GetWindow(UISeekPartyMBWnd::kWindowId), nullptr);
}

// ---- The own booking window ----

TEST_F(PartyBookingWindowsTest, TheCaptionShowsTheBookedRange) {
    const struct {
        int16_t level;
        const char* caption;
    } cases[] = {{90, " - 90~99"}, {50, " - 50~65"}};
    // The range goes from the booked level to 15 above it, cut at the level cap: 50 gives 65,
    // while 90 would give 105 and stops at 99.
    for (const auto& c : cases) {
        Bookings().m_ownLevel = c.level;
        EXPECT_EQ(UISeekPartyWnd::MakeCaption(), M(1754) + c.caption);
    }
}

TEST_F(PartyBookingWindowsTest, TheTimerReadsHoursMinutesAndSecondsEachModuloSixty) {
    EXPECT_EQ(UISeekPartyWnd::FormatElapsed((3 * 3600 + 25 * 60 + 7) * 1000u), "03:25:07");
    // The hours wrap as well: 61 hours read as 61 - 60 = 1, not as 61.
    EXPECT_EQ(UISeekPartyWnd::FormatElapsed(61 * 3600 * 1000u), "01:00:00");
    EXPECT_EQ(UISeekPartyWnd::PictureName(2, 17),
              "유저인터페이스\\basic_interface\\seekparty\\type_02\\seekparty_달기린_02_17.bmp");
}

// The timer goes on from the registration, one second per step.
TEST_F(PartyBookingWindowsTest, TheOwnBookingCountsFromTheRegistration) {
    // Places the registration five seconds in the past, so the window must open at 5000 and not at
    // 0.
    Bookings().m_registrationTime = m_clock.TimeGetTime() - 5000;
    UISeekPartyWnd* own = Open<UISeekPartyWnd>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetElapsed(), 5000u);
    own->OnProcess();
    EXPECT_EQ(own->GetElapsed(), 6000u) << "the first step comes at once";
    EXPECT_EQ(own->GetFrame(), 2);
    // A step needs more than 1000 ms since the last one, so exactly 1000 does nothing and 1001
    // counts. Each step adds a full 1000 to the elapsed time, whatever the real gap was.
    m_clock.AdvanceMilliseconds(1000);
    own->OnProcess();
    EXPECT_EQ(own->GetElapsed(), 6000u) << "not before more than a second";
    m_clock.AdvanceMilliseconds(1);
    own->OnProcess();
    EXPECT_EQ(own->GetElapsed(), 7000u);
}

TEST_F(PartyBookingWindowsTest, CancelAsksForTheWithdrawalAndMinimisingMovesTheButtons) {
    UISeekPartyWnd* own = Open<UISeekPartyWnd>();
    ASSERT_NE(own, nullptr);
    own->SendMsg(nullptr, 6, kCloseButtonId);
    // The withdrawal carries nothing but its packet id. The window stays open because sending the
    // request doesn't yet end the booking.
    EXPECT_EQ(PacketsWithId(0x0806), std::vector<Bytes>{Pkt(0x0806).Bytes()});
    EXPECT_NE(g_windowMgr.GetWindow(UISeekPartyWnd::kWindowId), nullptr) << "until the server answers";
    own->SendMsg(nullptr, 6, kMiniButtonId);
    EXPECT_EQ(own->m_height, 44);
    // The buttons keep their distance of 24 from the bottom edge: 44 - 24 = 20 when minimised, 199
    // - 24 = 175 at full height.
    EXPECT_EQ(own->GetCancelButton()->m_y, 20);
    EXPECT_EQ(own->GetRewriteButton()->m_y, 20);
    EXPECT_EQ(own->GetCancelButton()->m_x, 152 - 46);
    own->SendMsg(nullptr, 6, kMiniButtonId);
    EXPECT_EQ(own->m_height, 199);
    EXPECT_EQ(own->GetRewriteButton()->m_y, 199 - 24);
}

TEST_F(PartyBookingWindowsTest, WantedJobsStopAtTheFirstEmptySlot) {
    UISeekPartyWnd* own = Open<UISeekPartyWnd>();
    ASSERT_NE(own, nullptr);
    // Job 7 is kept, and the -1 after it ends the list, so 9 and 10 are not stored although they
    // are valid entries.
    own->SetWantedJobs({7, -1, 9, 10, -1, -1});
    EXPECT_EQ(Bookings().m_wantedJobs, (std::map<int16_t, uint8_t>{{7, 1}}));
}

// ---- The help window ----

TEST_F(PartyBookingWindowsTest, TheHelpWindowShowsTheScriptTextAndOpensOnce) {
    auto* help = Open<UIPartyBookingHelpWnd>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_width, 320);
    EXPECT_EQ(help->m_height, 199);
    EXPECT_GT(help->GetViewer()->GetTextLength(), 0);
    // A second request is refused but leaves the first window open, unlike the registration
    // window, which a second call closes.
    EXPECT_EQ(Open<UIPartyBookingHelpWnd>(), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UIPartyBookingHelpWnd::kWindowId), help);
    help->SendMsg(nullptr, 6, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIPartyBookingHelpWnd::kWindowId), nullptr);
}

TEST_F(PartyBookingWindowsTest, TheSearchWindowsHelpButtonOpensTheHelp) {
    UISeekPartyListWnd* list = Open<UISeekPartyListWnd>();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 6, UISeekPartyListWnd::kHelpId);
    // Looks the window up with GetWindow and not with Open, which would make the window itself and
    // hide a button that does nothing.
    EXPECT_NE(dynamic_cast<UIPartyBookingHelpWnd*>(g_windowMgr.GetWindow(UIPartyBookingHelpWnd::kWindowId)),
              nullptr);
}

}  // namespace partybookingwndtest
