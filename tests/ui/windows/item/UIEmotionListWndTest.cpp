/*
 * Opens the emotion list through the window manager with a small Lua script as its data source,
 * then checks paging, mouse hits, texts, performed emotions and drawing. The script's count
 * decides how many icons and pages there are, so tests that change it do so before the window
 * opens. Thirty icons fill a page, and a mouse move sets the hovered emotion before a click or
 * double click is sent. A click carries the script's text to the chat input or to the shortcut
 * window's focused line; a double click calls back into the script, which records the index.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "platform/MemorySettingsStore.h"
#include "script/CLuaBridge.h"
#include "support/InterfaceBitmaps.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIEmotionListWnd.h"
#include "ui/windows/item/UIEmotionWnd.h"

namespace {

// The data scripts' side of the emotion list. Emotion 2's action and
// emotion 4's text raise errors, emotion 3's action is negative; the
// performed emotions are kept in order.
constexpr const char* kEmotionListScript = R"(
EmotionListTestCount = 31
EmotionListTestPerformed = {}
function GetEmotionOrderListSize() return EmotionListTestCount end
function GetEmotionActionByWndIdx(i)
    if i == 2 then error("no action") end
    if i == 3 then return -1 end
    return i + 100
end
function GetEmotionMsg(i)
    if i == 4 then error("no text") end
    return "/e" .. i
end
function ReqEmotionByIndex(i) EmotionListTestPerformed[#EmotionListTestPerformed + 1] = i end
function EmotionListTestPerformedList() return table.concat(EmotionListTestPerformed, ",") end
)";

// Icons and page buttons that the current page does not show keep existing and are parked at this
// value in both x and y.
constexpr int32_t kEmotionListOffScreen = -100;

// The emotion list made by the window manager at its placement record,
// with the emotion scripts in a real script state and an in-memory registry
// for the shortcut window.
class EmotionListWndTest : public uitest::DialogTest {
protected:
    // The script is loaded and the client state pointed at it before a test can open the list.
    // Both placement records fit the 800 x 600 screen: the list, for instance, ends at 200 + 246 =
    // 446 and 200 + 330 = 530.
    EmotionListWndTest() {
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
            WriteInterfaceBitmap(std::string("btn_view") + suffix, kButtonWidth, kButtonHeight, 0x808080);
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kEmotionListScript), 0);
        // The client state holds only the address of this fixture's bridge, so it must be cleared
        // before the bridge is destroyed.
        GetClientState().m_luaState = &m_bridge;
        g_windowMgr.GetWindowLayout().emotionListWnd.SetRect({200, 200, 246, 330});
        g_windowMgr.GetWindowLayout().emotionWnd.SetRect({200, 150, 375, 280});
    }
    // The windows go while the script state still exists. The pointer is cleared here because the
    // members, the bridge among them, are destroyed after this body.
    ~EmotionListWndTest() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_luaState = nullptr;
    }

    // The text is pasted into Lua as an expression, so "'many'" sets a string instead of a number.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void SetEmotionCount(const std::string& count) {
        const std::string chunk = "EmotionListTestCount = " + count;
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), chunk.c_str()), 0);
    }
    // Gives the performed indexes in call order, joined by commas, such as "29,30", and an empty
    // string when none was performed. The script's text is copied into a std::string before it is
    // handed back.
    std::string Performed() {
        const char* list = nullptr;
        EXPECT_TRUE(m_bridge.CallFunc("EmotionListTestPerformedList", ">s", &list));
        return list != nullptr ? list : "";
    }
    // ASSERT needs a function returning void, so this one only records the failure; each caller
    // asserts the pointer again before using it.
    static UIEmotionListWnd* OpenList() {
        auto* list = dynamic_cast<UIEmotionListWnd*>(g_windowMgr.MakeWindow(UIEmotionListWnd::kWindowId));
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Null when the chat window could not be made, so callers assert it. Tests that expect text to
    // arrive in the chat call this before they click.
    static UIEditCtrl* ChatInput() {
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
        return chat != nullptr ? chat->GetInput(0) : nullptr;
    }
    // The mouse comes to rest on the point, then clicks there.
    void PointAndClick(int32_t x, int32_t y) {
        // The move gets a frame of its own, so the hover is settled before the button goes down.
        Frame({Move(x, y)});
        Click(x, y);
    }
    // Points the mouse at window-local (x, y), as the icons pass it on.
    static void HoverAt(UIEmotionListWnd& list, int32_t x, int32_t y) { list.OnMouseMove(x, y); }
    // For the list this is a screen position; for its icons and buttons it is relative to the
    // list, so the first icon reads (11, 28) while the list stands at (200, 200).
    static std::pair<int32_t, int32_t> At(const UIWindow& window) { return {window.m_x, window.m_y}; }
    // The screen point in the middle of icon cell `cell` of the page.
    static std::pair<int32_t, int32_t> CellCentre(const UIEmotionListWnd& list, int32_t cell) {
        // Cell 7 is column 2, row 1: 11 + 94 + 20 = 125 and 28 + 47 + 20 = 95 inside the list,
        // which is (325, 295) on the screen for a list at (200, 200).
        return {list.m_x + 11 + 47 * (cell % 5) + 20, list.m_y + 28 + 47 * (cell / 5) + 20};
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Declared before the service that keeps its address, so it is built first and destroyed last.
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};
    CLuaBridge m_bridge;
};

// Five icons a row from (11, 28), 47 apart, six rows: x goes on while the
// next icon's right edge stays inside the 246 wide window (x + 87 < 246).
const std::vector<std::pair<int32_t, int32_t>>& EmotionListPagePositions() {
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid.
    static const std::vector<std::pair<int32_t, int32_t>> positions = [] {
        // After 152 comes another icon because 152 + 87 = 239 is below 246; after 199 the sum is
        // 286 and the row ends.
        const int32_t columns[] = {11, 58, 105, 152, 199};
        const int32_t rows[] = {28, 75, 122, 169, 216, 263};
        std::vector<std::pair<int32_t, int32_t>> cells;
        // Rows are the outer loop, so a position's index is row * 5 + column, the order of the
        // list's icons: index 7 is (105, 75).
        for (int32_t row : rows) {
            for (int32_t column : columns) cells.emplace_back(column, row);
        }
        return cells;
    }();
    return positions;
}

TEST_F(EmotionListWndTest, ThirtyOneEmotionsFillPageOneAndPutTheLastAloneOnPageTwo) {
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_width, 246);
    EXPECT_EQ(list->m_height, 330);
    EXPECT_EQ(At(*list), std::make_pair(200, 200));
    // An ASSERT, because the icons are indexed up to 30 further down.
    ASSERT_EQ(list->m_emotionCount, 31);
    EXPECT_EQ(list->m_pageCount, 2);
    ASSERT_EQ(list->m_icons.size(), 31u);

    const auto& positions = EmotionListPagePositions();
    const std::pair<int32_t, int32_t> offScreen{kEmotionListOffScreen, kEmotionListOffScreen};
    for (size_t i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(*list->m_icons[i]), positions[i]);
        EXPECT_EQ(list->m_icons[i]->m_width, 40);
        EXPECT_EQ(list->m_icons[i]->m_height, 40);
        EXPECT_EQ(list->m_icons[i]->m_id, 268);
        EXPECT_EQ(list->m_icons[i]->m_sprName, "이팩트\\emotion.spr");
        EXPECT_EQ(list->m_icons[i]->m_actName, "이팩트\\emotion.act");
    }
    // The 31st icon already exists while page 1 is shown; it is only parked.
    EXPECT_EQ(At(*list->m_icons[30]), offScreen);
    // Page 1 of 2: only the next button, right of the centred page text, 22 above the bottom.
    EXPECT_EQ(At(*list->m_prevButton), offScreen);
    // "1 / 2" measures 5 x 6 = 30 pixels: centred in 246 it spans 108 .. 138.
    EXPECT_EQ(At(*list->m_nextButton), std::make_pair(138 + 10, 330 - 22));
    EXPECT_EQ(list->m_nextButton->m_caption, Msg(1054));
    EXPECT_EQ(list->m_prevButton->m_caption, Msg(1053));

    // Changing the page moves icons instead of making new ones: icon 30 takes the first cell and
    // the thirty before it are parked.
    list->SendMsg(nullptr, UIEmotionListWnd::kMsgPageButton, UIEmotionListWnd::kNextButtonId);
    EXPECT_EQ(list->m_page, 2);
    EXPECT_EQ(At(*list->m_icons[30]), std::make_pair(11, 28));
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(At(*list->m_icons[i]), offScreen) << i;
    EXPECT_EQ(At(*list->m_nextButton), offScreen);
    // Its right edge is 10 pixels left of the page text.
    EXPECT_EQ(list->m_prevButton->m_x + list->m_prevButton->m_width, 108 - 10);
    EXPECT_EQ(list->m_prevButton->m_y, 330 - 22);
}

TEST_F(EmotionListWndTest, PageButtonsStayWithinThePagesAndOtherIdsAreIgnored) {
    // 61 emotions need three pages: 30, 30 and 1. That gives a middle page from which both
    // directions work.
    SetEmotionCount("61");
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_pageCount, 3);
    struct Step {
        int32_t buttonId;
        int32_t pageAfter;
    };
    // 301 goes back and 302 goes on. The first step is held at page 1, the third 302 in a row is
    // held at page 3, 999 changes nothing, and the last 301 is held at page 1 again.
    const Step steps[] = {{301, 1}, {302, 2}, {302, 3}, {302, 3}, {999, 3}, {301, 2}, {301, 1}, {301, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.buttonId);
        EXPECT_EQ(list->SendMsg(nullptr, UIEmotionListWnd::kMsgPageButton, step.buttonId), 0);
        EXPECT_EQ(list->m_page, step.pageAfter);
    }

    // The next button's own click, through the window manager.
    ClickChild(*list, UIEmotionListWnd::kNextButtonId);
    // The steps above ended on page 1, so one real click must arrive at page 2.
    EXPECT_EQ(list->m_page, 2);
    EXPECT_EQ(At(*list->m_icons[30]), std::make_pair(11, 28));
}

TEST_F(EmotionListWndTest, AClickOnAnIconPutsItsTextIntoTheChatInput) {
    UIEditCtrl* input = ChatInput();
    ASSERT_NE(input, nullptr);
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // On page 1 the cell number is the emotion's index, so cell 7 gives "/e7".
    const auto [x, y] = CellCentre(*list, 7);
    PointAndClick(x, y);
    EXPECT_EQ(std::string(input->GetText()), "/e7");

    // On page 2 the first cell is emotion 30.
    list->SendMsg(nullptr, UIEmotionListWnd::kMsgPageButton, UIEmotionListWnd::kNextButtonId);
    // Each page adds 30 to the cell: page 2, cell 0 is (2 - 1) * 30 + 0 = 30.
    const auto [x2, y2] = CellCentre(*list, 0);
    PointAndClick(x2, y2);
    EXPECT_EQ(std::string(input->GetText()), "/e30");
    // The second cell of page 2 is no emotion: the text stays.
    HoverAt(*list, 11 + 47 + 20, 28 + 20);
    // Page 2, cell 1 would be emotion 31, but 31 emotions end at index 30, so the hover is -1.
    EXPECT_EQ(list->m_hover, -1);
    list->OnLBtnDown(11 + 47 + 20, 28 + 20);
    EXPECT_EQ(std::string(input->GetText()), "/e30");
}

TEST_F(EmotionListWndTest, WithTheShortcutWindowOpenAClickFillsItsFocusedLineOrNothing) {
    UIEditCtrl* input = ChatInput();
    ASSERT_NE(input, nullptr);
    // A marker text: if it is still there at the end, no click reached the chat.
    input->SetText("typed");
    auto* shortcuts = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(UIEmotionWnd::kWindowId));
    ASSERT_NE(shortcuts, nullptr);
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);

    // The focus picks which of the shortcut lines receives the text; here it is the fifth.
    g_windowMgr.SetFocusEdit(shortcuts->m_lines[4]);
    HoverAt(*list, 11 + 47 * 1 + 5, 28 + 47 * 1 + 5);  // cell 6
    list->OnLBtnDown(11 + 47 * 1 + 5, 28 + 47 * 1 + 5);
    EXPECT_EQ(std::string(shortcuts->m_lines[4]->GetText()), "/e6");
    EXPECT_EQ(std::string(input->GetText()), "typed");

    // The chat input has the focus, no shortcut line: the text goes nowhere.
    g_windowMgr.SetFocusEdit(input);
    // All lines are copied before the click, since "/e0" must turn up in none of them.
    std::vector<std::string> before;
    for (UIEditCtrl2* line : shortcuts->m_lines) before.emplace_back(line->GetText());
    HoverAt(*list, 11 + 5, 28 + 5);
    list->OnLBtnDown(11 + 5, 28 + 5);
    for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(shortcuts->m_lines[k]->GetText(), before[k]) << k;
    EXPECT_EQ(std::string(input->GetText()), "typed");
}

TEST_F(EmotionListWndTest, TheCellsBelowTheGridTakeTheNextPagesEmotionsButDrawNoOutline) {
    // 33 emotions end at index 32, so the row below page 1's grid has emotions in its columns 0 to
    // 2 and none in column 3.
    SetEmotionCount("33");
    UIEditCtrl* input = ChatInput();
    ASSERT_NE(input, nullptr);
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // y 302 maps to row (302 - 20) / 47 = 6: cells 30 to 34.
    HoverAt(*list, 11 + 47 * 2 + 5, 305);
    // y 305 gives row (305 - 20) / 47 = 6 and x 110 lies in column 2, so the index is 6 * 5 + 2 =
    // 32.
    EXPECT_EQ(list->m_hover, 32);
    list->OnLBtnDown(11 + 47 * 2 + 5, 305);
    EXPECT_EQ(std::string(input->GetText()), "/e32");
    HoverAt(*list, 11 + 47 * 3 + 5, 305);
    // Column 3 would be 33, one past the last index.
    EXPECT_EQ(list->m_hover, -1);

    // No outline for cell 32: the drawing equals the one without a hover.
    list->m_hover = -1;
    Draw(*list);
    // Copied now, because the next Draw paints over the same back buffer.
    const testkit::RgbaImage plain = BackBufferImage(*list);
    HoverAt(*list, 11 + 47 * 2 + 5, 305);
    ASSERT_EQ(list->m_hover, 32);
    Draw(*list);
    EXPECT_EQ(BackBufferImage(*list).pixels, plain.pixels);
}

TEST_F(EmotionListWndTest, ADoubleClickPerformsTheHoveredEmotionOfThePage) {
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Column 4, row 5 is 5 * 5 + 4 = 29, the last cell of the page.
    HoverAt(*list, 11 + 47 * 4 + 5, 28 + 47 * 5 + 5);  // cell 29
    list->OnLBtnDblClk(11 + 47 * 4 + 5, 28 + 47 * 5 + 5);
    list->SendMsg(nullptr, UIEmotionListWnd::kMsgPageButton, UIEmotionListWnd::kNextButtonId);
    HoverAt(*list, 11 + 5, 28 + 5);  // cell 0 of page 2
    list->OnLBtnDblClk(11 + 5, 28 + 5);
    HoverAt(*list, 11 + 47 + 5, 28 + 5);  // no emotion there
    list->OnLBtnDblClk(11 + 47 + 5, 28 + 5);
    // The third double click, over an empty cell, adds nothing. The order shows that each index
    // was worked out for the page open at that moment.
    EXPECT_EQ(Performed(), "29,30");
}

TEST_F(EmotionListWndTest, FailingScriptCallsKeepTheDefaultActionAndGiveAnEmptyText) {
    UIEditCtrl* input = ChatInput();
    ASSERT_NE(input, nullptr);
    // Some text must be there first, or the emptied input at the end would prove nothing.
    input->SetText("typed");
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // A newly made button supplies the default action, so the test does not depend on its actual
    // value.
    const UISpriteButton defaultIcon;
    // The script answers index + 100, and emotion 30 on the hidden second page gets its action as
    // well.
    EXPECT_EQ(list->m_icons[0]->m_action, 100);
    EXPECT_EQ(list->m_icons[1]->m_action, 101);
    EXPECT_EQ(list->m_icons[2]->m_action, defaultIcon.m_action);  // the call raised an error
    EXPECT_EQ(list->m_icons[3]->m_action, defaultIcon.m_action);  // negative
    EXPECT_EQ(list->m_icons[30]->m_action, 130);

    HoverAt(*list, 11 + 47 * 4 + 5, 28 + 5);  // cell 4: its text raises an error
    list->OnLBtnDown(11 + 47 * 4 + 5, 28 + 5);
    // A failed text call still counts as a click on an emotion and empties the input, unlike a
    // click on an empty cell, which leaves the text alone.
    EXPECT_EQ(std::string(input->GetText()), "");
}

// The count comes from a script, so it is limited at both ends: below zero becomes 0, and
// 2000000000 stops at the maximum. Twenty pages of 30 hold exactly the 600 that is still taken
// whole.
TEST_F(EmotionListWndTest, EmotionCountsFromTheScriptAreKeptWithinTheList) {
    const struct {
        const char* script;
        int32_t count;
        int32_t pages;
    } cases[] = {
        {"0", 0, 0},
        {"-5", 0, 0},
        {"30", 30, 1},
        {"600", 600, 20},
        {"2000000000", UIEmotionListWnd::kMaxEmotionCount, 20},
        {"'many'", 0, 0},  // not a number: the call fails
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.script);
        // Set before the list opens, so that the new window is filled from this case's count.
        SetEmotionCount(entry.script);
        UIEmotionListWnd* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_emotionCount, entry.count);
        EXPECT_EQ(list->m_pageCount, entry.pages);
        EXPECT_EQ(list->m_icons.size(), static_cast<size_t>(entry.count));
        // With no emotions this point is over no icon, and hovering, double clicking and drawing
        // must still run through.
        HoverAt(*list, 11 + 5, 28 + 5);
        list->OnLBtnDblClk(11 + 5, 28 + 5);
        Draw(*list);
        // The next round makes a window with the same id, so this one is deleted and a frame
        // passes first.
        g_windowMgr.DeleteWindow(UIEmotionListWnd::kWindowId);
        NextFrame();
    }

    // Without a script state the list is empty.
    GetClientState().m_luaState = nullptr;
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_emotionCount, 0);
    // There is no script to ask for a text or an action here, so both kinds of click must come to
    // nothing.
    HoverAt(*list, 11 + 5, 28 + 5);
    list->OnLBtnDown(11 + 5, 28 + 5);
    list->OnLBtnDblClk(11 + 5, 28 + 5);
}

TEST_F(EmotionListWndTest, ItDrawsTheTitleThePageTextAndAnOutlineAroundTheHoveredIcon) {
    // A light panel and the outline's colour chip (14, 6).
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {14, 6, 0xFF506070}}));
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Throws away the texts recorded so far, so the next call returns only what this Draw wrote.
    TakeTextDraws();
    Draw(*list);
    const std::vector<std::string> draws = TakeTextDraws();
    bool titleDrawn = false;
    bool pageTextDrawn = false;
    // "1 / 2" is 5 characters of 6 pixels: centred in 246 at x 108, y 310, black.
    for (const std::string& draw : draws) {
        // rfind with position 0 is a test for a prefix: the title may stand anywhere, as its place
        // and colour follow the "@".
        titleDrawn = titleDrawn || draw.rfind(Msg(542) + "@", 0) == 0;
        // The whole entry must match: (246 - 30) / 2 = 108.
        pageTextDrawn = pageTextDrawn || draw == "1 / 2@108,310#000000";
    }
    EXPECT_TRUE(titleDrawn);
    EXPECT_TRUE(pageTextDrawn) << ::testing::PrintToString(draws);
    const testkit::RgbaImage plain = BackBufferImage(*list);

    // Cell 8 is column 3, row 1: the outline's box is 40 x 40 at (152, 75).
    HoverAt(*list, 11 + 47 * 3 + 30, 28 + 47 + 30);
    // The point (182, 105) lies in column 3, row 1, so the index is 1 * 5 + 3 = 8.
    ASSERT_EQ(list->m_hover, 8);
    Draw(*list);
    const testkit::RgbaImage hovered = BackBufferImage(*list);
    // Comparing the two pictures pixel by pixel leaves just what the hover added: where it drew
    // and in which colours.
    std::set<std::pair<int32_t, int32_t>> changed;
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < list->m_height; ++y) {
        for (int32_t x = 0; x < list->m_width; ++x) {
            // The pixels are stored row by row, so the index is y * width + x.
            const auto at = static_cast<size_t>(y * list->m_width + x);
            if (hovered.pixels[at] == plain.pixels[at]) continue;
            changed.emplace(x, y);
            colours.insert(hovered.pixels[at]);
        }
    }
    const int32_t left = 152;
    const int32_t top = 75;
    for (const auto& [x, y] : changed) {
        EXPECT_TRUE(x >= left && x < left + 40 && y >= top && y < top + 40) << x << "," << y;
        // Only the one-pixel frame: nothing strictly inside it.
        EXPECT_FALSE(x > left + 1 && x < left + 38 && y > top + 1 && y < top + 38) << x << "," << y;
    }
    // The middle of each side must have changed: (172, 75), (172, 114), (152, 95) and (191, 95).
    // Without this, a hover that drew nothing would pass the loop above.
    for (const std::pair<int32_t, int32_t>& edge :
         {std::make_pair(left + 20, top), std::make_pair(left + 20, top + 39), std::make_pair(left, top + 20),
          std::make_pair(left + 39, top + 20)})
        EXPECT_EQ(changed.count(edge), 1u) << edge.first << "," << edge.second;
    // The cut corners stay as they were.
    EXPECT_EQ(changed.count({left, top}), 0u);
    // An ASSERT, because reading the first element of an empty set is undefined.
    ASSERT_EQ(colours.size(), 1u);
    // The colour must be the one written into the chip file at (14, 6); the mask drops the alpha
    // byte.
    EXPECT_EQ(*colours.begin() & 0xFFFFFF, 0x506070u);
}

TEST_F(EmotionListWndTest, TheShortcutWindowsViewButtonMakesTheListThroughTheFactory) {
    auto* shortcuts = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(UIEmotionWnd::kWindowId));
    ASSERT_NE(shortcuts, nullptr);
    ClickChild(*shortcuts, UIEmotionWnd::kViewButtonId);
    // Looked up, not made, so the list can only come from the button's click.
    auto* list = dynamic_cast<UIEmotionListWnd*>(g_windowMgr.GetWindow(UIEmotionListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_emotionCount, 31);
    EXPECT_EQ(At(*list), std::make_pair(200, 200));
    // The list keeps the address of the layout's own record, not of a copy.
    EXPECT_EQ(list->m_placement, &g_windowMgr.GetWindowLayout().emotionListWnd);

    // Its close button closes it; the next list starts again at page 1.
    list->SendMsg(nullptr, UIEmotionListWnd::kMsgPageButton, UIEmotionListWnd::kNextButtonId);
    // Moved away from (200, 200) so that the record checked after closing shows a changed place.
    list->Move(230, 210);
    list->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    // A frame passes before the check that the list is gone. The old pointer is not used again; it
    // is looked up anew after the next click.
    NextFrame();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEmotionListWnd::kWindowId));
    EXPECT_EQ(g_windowMgr.GetWindowLayout().emotionListWnd.x, 230);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().emotionListWnd.y, 210);
    ClickChild(*shortcuts, UIEmotionWnd::kViewButtonId);
    list = dynamic_cast<UIEmotionListWnd*>(g_windowMgr.GetWindow(UIEmotionListWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    // The place outlives the window through the layout record; the page does not.
    EXPECT_EQ(list->m_page, 1);
    EXPECT_EQ(At(*list), std::make_pair(230, 210));
}

}  // namespace
