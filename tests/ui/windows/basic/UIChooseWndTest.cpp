/*
 * Drives a numbered choice menu and a list of warp destinations through the messages that fill
 * them, then answers by button, key or mouse. Most answers are taken by a recording mode, whose
 * log is compared with the expected calls; the last test runs in the real game mode and compares
 * the packets sent. Windows are made through g_windowMgr under fixed ids, so the loops clear the
 * manager between cases. The item and map tables are global as well, and the fixture's destructor
 * puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NpcTalkTestSupport.h"
#include "data/CMapInfoMgr.h"
#include "data/ItemDesc.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/basic/UIChooseWarpWnd.h"
#include "ui/windows/basic/UIChooseWnd.h"
#include "ui/windows/basic/UISayDialogWnd.h"

namespace {

using npctalktest::Block;
using npctalktest::Join;
using uitest::ModeCallLog;
using windowtest::M;

// 4242 is 0x1092, which the packet test at the end expects as the bytes 92 10 00 00. A change here
// has to be made there too.
constexpr int32_t kChooseNpc = 4242;
// Used as a single uint8_t in the expected warp packet, so a value above 255 would not compile in
// that braced list.
constexpr int32_t kChooseSkill = 27;
// The test texts spell this id out as "^nItemID^501"; the two must stay equal.
constexpr int32_t kChooseItem = 501;
// The list box stands at (12, 26); its rows are 16 pixels high.
constexpr int32_t kChooseListX = 12;
constexpr int32_t kChooseListY = 26;
// Row r covers y from 26 + 16 r to 41 + 16 r, so two rows end just above y 58.
constexpr int32_t kChooseRowHeight = 16;

class UIChooseWndTest : public npctalktest::NpcTalkTest {
protected:
    // The item marker in a menu line is shown as this name; without it the expected "Red Potion"
    // rows would not match.
    UIChooseWndTest() { GetItemDescForUpdate(kChooseItem).identifiedDisplayName = "Red Potion"; }
    ~UIChooseWndTest() override {
        // The item table outlives the fixture, so the changed record is overwritten with a default
        // one to keep the name out of later tests.
        GetItemDescForUpdate(kChooseItem) = ITEM_DESC();
        CMapInfoMgr::DestroyInstance();
    }

    // The menu as the handler makes it: each piece of the server's text,
    // then the NPC id.
    static UIChooseWnd* OpenMenu(const std::vector<std::string>& lines) {
        // The cast gives null both when no window was made and when it is of another class;
        // callers assert on the result before using it.
        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.MakeWindow(UIChooseWnd::kWindowId));
        if (menu == nullptr) return nullptr;
        for (const std::string& line : lines) {
            // The text travels as a pointer inside an integer argument. It stays valid during the
            // call because `lines` belongs to the caller.
            menu->SendMsg(nullptr, UIChooseWnd::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()));
        }
        menu->SendMsg(nullptr, UIChooseWnd::kMsgSetNpc, kChooseNpc);
        return menu;
    }
    static UIChooseWarpWnd* OpenWarp(const std::vector<std::string>& entries) {
        auto* warp = dynamic_cast<UIChooseWarpWnd*>(g_windowMgr.MakeWindow(UIChooseWarpWnd::kWindowId));
        if (warp == nullptr) return nullptr;
        // The skill goes in before the entries here, whereas the menu gets its NPC id after the
        // lines.
        warp->SendMsg(nullptr, UIChooseWarpWnd::kMsgSetSkill, kChooseSkill);
        for (const std::string& entry : entries) {
            warp->SendMsg(nullptr, UIChooseWarpWnd::kMsgAddEntry, reinterpret_cast<intptr_t>(entry.c_str()));
        }
        return warp;
    }
    // A click on row `row` of a choice window's list.
    void ClickRow(UIWindow& window, int32_t row) {
        // Aims at the middle of the row: row 1 gives y = 26 + 16 + 8 = 50. Row 3 gives 82, which
        // is below the rows of a two-line list but still inside the list box.
        ClickAt(window, kChooseListX + 20, kChooseListY + row * kChooseRowHeight + kChooseRowHeight / 2);
    }
    static UIButton* Button(UIWindow& window, int32_t id) {
        const std::vector<UIButton*> buttons = Buttons(window, id);
        return buttons.empty() ? nullptr : buttons.front();
    }
};

// `pickedRow` counts the shown rows from 0, while `choice` counts the offered lines from 1. With
// "A", a hidden line and "C", row 1 is "C" and the choice is 3.
struct ChooseMenuCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> shown;
    int32_t pickedRow;
    // The choice handed to the mode (numbered from 1, hidden lines counted).
    int32_t choice;
};

TEST_F(UIChooseWndTest, LinesAreNumberedInServerOrderWithHiddenLinesCounted) {
    // The hiding mark stands behind other text here, so the line must be hidden wherever the mark
    // occurs, not just at the start.
    const std::string hidden = "Boots " + M(UIChooseWnd::kMsgStrHiddenLine);
    // The item marker is the opposite: it counts at the start of a line and stays plain text after
    // "Buy ". Item 0 gives an empty row that still takes a number, so "Leave" below it is row 1
    // and choice 2.
    const std::vector<ChooseMenuCase> cases = {
        {"PickFirst", {"A", "B", "C"}, {"A", "B", "C"}, 0, 1},
        {"HiddenMiddle", {"A", hidden, "C"}, {"A", "C"}, 1, 3},
        {"HiddenFirst", {hidden, "Go", "Stay"}, {"Go", "Stay"}, 0, 2},
        {"ItemLine", {"^nItemID^501", "Leave"}, {"Red Potion", "Leave"}, 0, 1},
        {"ItemZero", {"^nItemID^0", "Leave"}, {"", "Leave"}, 1, 2},
        {"MarkerNotAtStart", {"Buy ^nItemID^501"}, {"Buy ^nItemID^501"}, 0, 1},
    };
    for (const ChooseMenuCase& c : cases) {
        ModeCallLog log;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIChooseWnd* menu = OpenMenu(c.lines);
            // A failed ASSERT leaves the lambda but not the test, so the comparison of the log
            // below still runs for that case.
            ASSERT_NE(menu, nullptr) << c.name;
            EXPECT_EQ(menu->m_listBox->m_items, c.shown) << c.name;
            menu->m_listBox->SendMsg(nullptr, UIListBox::kMsgSelectRow, c.pickedRow);
            Wait(1000);
            Press(*menu, UIChooseWnd::kOkId);
            // Looked up by id, because `menu` may no longer point to a live window once OK has
            // closed it.
            EXPECT_EQ(g_windowMgr.GetWindow(UIChooseWnd::kWindowId), nullptr) << c.name;
        });
        const std::vector<std::vector<intptr_t>> expected = {
            {UIChooseWnd::kModeMsgChoice, c.choice, kChooseNpc}};
        EXPECT_EQ(Requests(log), expected) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// Cancel answers -1 and ends the NPC deal; the mode's handling of the end
// closes the menu, not the menu itself.
TEST_F(UIChooseWndTest, CancelAnswersMinusOneThenEndsTheDealAndOkOnAnEmptyMenuDoesTheSame) {
    // The first pass presses Cancel on a menu with one line, the second presses OK on a menu
    // without lines.
    for (const bool empty : {false, true}) {
        ModeCallLog log;
        bool open = false;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIChooseWnd* menu = OpenMenu(empty ? std::vector<std::string>{} : std::vector<std::string>{"A"});
            ASSERT_NE(menu, nullptr);
            Wait(1000);
            Press(*menu, empty ? UIChooseWnd::kOkId : UIChooseWnd::kCancelId);
            // Noted inside the run, while the recording mode is current. That mode just logs the
            // end request, so the menu is expected to be still open.
            open = g_windowMgr.GetWindow(UIChooseWnd::kWindowId) != nullptr;
        });
        // The order counts: the answer -1 with the NPC id has to come before the request that ends
        // the deal.
        const std::vector<std::vector<intptr_t>> expected = {{UIChooseWnd::kModeMsgChoice, -1, kChooseNpc},
                                                             {UIChooseWnd::kModeMsgEndNpc, 0, 0}};
        EXPECT_EQ(Requests(log), expected) << empty;
        EXPECT_TRUE(open) << empty;
        g_windowMgr.RemoveAllWindows();
    }
}

// A menu whose lines are all hidden differs from an empty one: OK on the empty menu answers -1 and
// ends the deal, while here nothing is sent.
TEST_F(UIChooseWndTest, OkWithoutASelectableLineDoesNothing) {
    const std::string hidden = M(UIChooseWnd::kMsgStrHiddenLine);
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        // Every line hidden: lines were offered, none can be picked.
        UIChooseWnd* menu = OpenMenu({hidden, "x" + hidden});
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->m_listBox->m_items.empty());
        Wait(1000);
        Press(*menu, UIChooseWnd::kOkId);
        g_windowMgr.RemoveAllWindows();

        // A click below the last row leaves nothing selected.
        menu = OpenMenu({"A", "B"});
        ASSERT_NE(menu, nullptr);
        ClickRow(*menu, 3);
        // A fresh menu has row 0 selected, so -1 shows that the click took that selection away.
        EXPECT_EQ(menu->m_listBox->m_selected, -1);
        Wait(1000);
        Press(*menu, UIChooseWnd::kOkId);
        EXPECT_NE(g_windowMgr.GetWindow(UIChooseWnd::kWindowId), nullptr);
    });
    // Checks the whole log of both halves, so no mode call of any kind may have been made.
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UIChooseWndTest, KeysMoveTheSelectionAndEnterPicksEscapeDoesNothing) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIChooseWnd* menu = OpenMenu({"A", "B", "C"});
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_listBox->m_selected, 0);
        // From row 0 the three presses give 1, 2 and 2: the selection stops at the end and does
        // not wrap to the first line.
        PressKey(platform::VK_DOWN);
        PressKey(platform::VK_DOWN);
        PressKey(platform::VK_DOWN);  // stays on the last line
        EXPECT_EQ(menu->m_listBox->m_selected, 2);
        PressKey(platform::VK_UP);
        EXPECT_EQ(menu->m_listBox->m_selected, 1);
        // Had Escape closed the menu or answered it, the Enter below would find no menu or the log
        // would hold a further entry.
        menu->SendMsg(nullptr, kWndMsgEscape);
        Wait(1000);
        PressKey(platform::VK_RETURN);
        EXPECT_EQ(g_windowMgr.GetWindow(UIChooseWnd::kWindowId), nullptr);
    });
    // Row 1 is selected when Enter comes, which makes choice 2.
    const std::vector<std::vector<intptr_t>> expected = {{UIChooseWnd::kModeMsgChoice, 2, kChooseNpc}};
    EXPECT_EQ(Requests(log), expected);
}

TEST_F(UIChooseWndTest, TheMouseSelectsARowAndOkOrADoubleClickPicksIt) {
    for (const bool doubleClick : {false, true}) {
        ModeCallLog log;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIChooseWnd* menu = OpenMenu({"A", "B", "C"});
            ASSERT_NE(menu, nullptr);
            Wait(1000);
            if (doubleClick) {
                // y is 26 + 32 + 3 = 61, inside the third row (58 to 73). The double click selects
                // and answers in one go, so the choice is 3 without OK.
                DoubleClickAt(*menu, kChooseListX + 20, kChooseListY + 2 * kChooseRowHeight + 3);
            } else {
                ClickRow(*menu, 1);
                EXPECT_EQ(menu->m_listBox->m_selected, 1);
                UIButton* ok = Button(*menu, UIChooseWnd::kOkId);
                ASSERT_NE(ok, nullptr);
                ClickOn(*ok);
            }
            NextFrame();
            EXPECT_EQ(g_windowMgr.GetWindow(UIChooseWnd::kWindowId), nullptr);
        });
        const std::vector<std::vector<intptr_t>> expected = {
            {UIChooseWnd::kModeMsgChoice, doubleClick ? 3 : 2, kChooseNpc}};
        EXPECT_EQ(Requests(log), expected) << doubleClick;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIChooseWndTest, TheMenuIsRefusedWhileTheMailComposerIsOpen) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIChooseWnd* menu = OpenMenu({"A"});
        ASSERT_NE(menu, nullptr);
        // Takes away the chat lines gathered so far, so that the later call returns just the
        // refusals.
        TakeChatLines();
        ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kQuoroComposeWnd), nullptr);
        // The menu was opened before the composer, so the refusal applies to messages reaching an
        // existing menu: this line is not added, and the OK below is not answered.
        menu->SendMsg(nullptr, UIChooseWnd::kMsgAddLine, reinterpret_cast<intptr_t>("B"));
        Wait(1000);
        Press(*menu, UIChooseWnd::kOkId);
        EXPECT_EQ(menu->m_listBox->m_items, std::vector<std::string>{"A"});
        // std::to_string writes the number in decimal, so the expected line ends in "#6619135". It
        // is expected twice, once for the added line and once for OK.
        const std::string refusal = M(2730) + "#" + std::to_string(0x64FFFF);
        EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{refusal, refusal}));
    });
    EXPECT_TRUE(log.calls.empty());
}

// A saved placement is x, y, width and height. The first case matches the menu's 280 x 120 and is
// kept; the second has height 180. The third ends at 481 + 120 = 601, one pixel below a 600 pixel
// screen, and both fall back to (200, 300).
TEST_F(UIChooseWndTest, APlacementOfAnotherSizeOrOffTheScreenIsReset) {
    const struct {
        PlacementRect saved;
        int32_t x;
        int32_t y;
    } cases[] = {
        {{30, 40, 280, 120}, 30, 40},
        {{30, 40, 280, 180}, 200, 300},
        {{30, 600 - 119, 280, 120}, 200, 300},
    };
    for (const auto& c : cases) {
        // The placement has to be stored before the menu is made, because the position is checked
        // right after opening.
        g_windowMgr.GetWindowLayout().chooseWnd.SetRect(c.saved);
        UIChooseWnd* menu = OpenMenu({"A"});
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_x, c.x);
        EXPECT_EQ(menu->m_y, c.y);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIChooseWndTest, SaveDataHoldsTheShownLinesAndRestoringTakesTheConversationButton) {
    UIChooseWnd* menu = OpenMenu({"A", "^nItemID^501", M(UIChooseWnd::kMsgStrHiddenLine)});
    ASSERT_NE(menu, nullptr);
    const std::vector<uint8_t> saved = menu->GetSaveData();
    // The saved lines are the shown ones: the item marker is already replaced by its name, and the
    // hidden line leaves no block, so its place in the numbering is not kept.
    EXPECT_EQ(saved,
              Join({Block(21900, ""), Block(21903, "A"), Block(21903, "Red Potion"), Block(21901, "")}));
    g_windowMgr.RemoveAllWindows();

    auto* say = dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(UISayDialogWnd::kWindowId));
    ASSERT_NE(say, nullptr);
    // Gives the dialog its Next button, which the restore below must remove; without this step the
    // last check would prove nothing.
    say->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    UIChooseWnd* restored = OpenMenu({});
    ASSERT_NE(restored, nullptr);
    std::vector<uint8_t> damaged = saved;
    // An empty block takes six bytes, so this goes in just before the end block. The first two
    // bytes are 0x558F, the line block 21903, and the other four a length of 0x7FFFFFFF. Restoring
    // must not follow that length and must keep the two lines already read.
    damaged.insert(damaged.end() - 6, {0x8F, 0x55, 0xFF, 0xFF, 0xFF, 0x7F});  // a block past the end
    restored->SendMsg(nullptr, UIChooseWnd::kMsgRestore, reinterpret_cast<intptr_t>(damaged.data()),
                      static_cast<intptr_t>(damaged.size()));
    EXPECT_EQ(restored->m_listBox->m_items, (std::vector<std::string>{"A", "Red Potion"}));
    // These numbers count from 0 although the answered choice counts from 1. Nothing was hidden in
    // the saved data, so row and number agree.
    EXPECT_EQ(restored->m_lineNumbers, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(Buttons(*say, UISayDialogWnd::kNextButtonId).empty());
}

// The menu drawn: the grey list with the first line selected, OK and Cancel
// at the bottom right.
TEST_F(UIChooseWndTest, DrawsTheGreyListAndTheTwoButtons) {
    UIChooseWnd* menu = OpenMenu({"Yes", "No"});
    ASSERT_NE(menu, nullptr);
    // Drawing for the texts also fills the pixels that are read below.
    const std::vector<std::string> draws = DrawnTexts(*menu);
    EXPECT_TRUE(HasText(draws, "Yes"));
    EXPECT_TRUE(HasText(draws, "No"));
    // Below the two rows the list is 240, 240, 240 up to (12 + 256, 26 + 65).
    EXPECT_EQ(Pixel(*menu, kChooseListX, kChooseListY + 40) & 0xFFFFFF, 0xF0F0F0u);
    // y 90 is the last grey line and y 91, checked next, is already outside, so the two checks fix
    // the lower edge exactly.
    EXPECT_EQ(Pixel(*menu, kChooseListX + 240, kChooseListY + 64) & 0xFFFFFF, 0xF0F0F0u);
    EXPECT_NE(Pixel(*menu, kChooseListX + 10, kChooseListY + 65) & 0xFFFFFF, 0xF0F0F0u);
    // OK at (280 - 92, 120 - 24), Cancel at (280 - 46, 120 - 24), both 40 wide.
    EXPECT_EQ(Pixel(*menu, 188, 96) & 0xFFFFFF, npctalktest::kOkColour);
    // The opposite corner of OK: 188 + 39 and 96 + 19, so the button is 40 x 20. Cancel starts at
    // 234, after a gap of 6 pixels.
    EXPECT_EQ(Pixel(*menu, 227, 115) & 0xFFFFFF, npctalktest::kOkColour);
    EXPECT_EQ(Pixel(*menu, 234, 96) & 0xFFFFFF, npctalktest::kCancelColour);
    EXPECT_EQ(Pixel(*menu, 273, 115) & 0xFFFFFF, npctalktest::kCancelColour);
}

// ---- The destination list ----

TEST_F(UIChooseWndTest, DestinationsShowDisplayNamesAndAnswerWhatWasReceived) {
    ASSERT_TRUE(CMapInfoMgr::CreateInstance());
    // The name is filed under the .rsw ending while the entry arrives as .gat, so finding
    // "Capital" needs the ending to be exchanged.
    CMapInfoMgr::GetInstance()->SetDisplayName("lowmarsh.rsw", "Capital", false);
    // The last case keeps the first destination selected and presses Cancel, to show that the
    // selection does not matter then. Choosing the "cancel" row with OK gives the same answer.
    const struct {
        int32_t pickedRow;
        int32_t button;
        const char* answer;
    } cases[] = {{0, UIChooseWarpWnd::kOkId, "lowmarsh.gat"},
                 {1, UIChooseWarpWnd::kOkId, "Random"},
                 {2, UIChooseWarpWnd::kOkId, "cancel"},
                 {0, UIChooseWarpWnd::kCancelId, "cancel"}};
    for (const auto& c : cases) {
        ModeCallLog log;
        // Marks the argument of this message as a text, so that the log can offer it as `text`
        // after the window has closed.
        log.describe = [](int message, int32_t&) {
            return message == UIChooseWarpWnd::kModeMsgWarpChoice ? ModeCallLog::Pointee::kText
                                                                  : ModeCallLog::Pointee::kNone;
        };
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIChooseWarpWnd* warp = OpenWarp({"lowmarsh.gat", "Random", "cancel"});
            ASSERT_NE(warp, nullptr);
            // The list shows translated or display names, but the answer must be the entry as
            // received: "Capital" is answered as "lowmarsh.gat".
            EXPECT_EQ(warp->m_listBox->m_items,
                      (std::vector<std::string>{"Capital", M(UIChooseWarpWnd::kMsgStrRandom),
                                                M(UIChooseWarpWnd::kMsgStrCancel)}));
            warp->m_listBox->SendMsg(nullptr, UIListBox::kMsgSelectRow, c.pickedRow);
            Press(*warp, c.button);
            EXPECT_EQ(g_windowMgr.GetWindow(UIChooseWarpWnd::kWindowId), nullptr);
        });
        // An ASSERT, because the checks below index the first call and would read past an empty
        // log.
        ASSERT_EQ(log.calls.size(), 1u);
        EXPECT_EQ(log.calls[0].message, UIChooseWarpWnd::kModeMsgWarpChoice);
        EXPECT_EQ(log.calls[0].text, c.answer);
        EXPECT_EQ(log.calls[0].a2, kChooseSkill);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIChooseWndTest, DestinationOkWithoutASelectionDoesNothingAndEscapeNeither) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIChooseWarpWnd* warp = OpenWarp({"Random", "cancel"});
        ASSERT_NE(warp, nullptr);
        ClickRow(*warp, 3);
        EXPECT_EQ(warp->m_listBox->m_selected, -1);
        Press(*warp, UIChooseWarpWnd::kOkId);
        // Escape is not a Cancel here: it sends no "cancel" and leaves the window open.
        warp->SendMsg(nullptr, kWndMsgEscape);
        EXPECT_NE(g_windowMgr.GetWindow(UIChooseWarpWnd::kWindowId), nullptr);
    });
    EXPECT_TRUE(log.calls.empty());
}

// The end block of restored save data adds one more "cancel" line.
TEST_F(UIChooseWndTest, RestoredDestinationsGainACancelLineAtTheEndBlock) {
    UIChooseWarpWnd* warp = OpenWarp({"Random", "cancel"});
    ASSERT_NE(warp, nullptr);
    const std::vector<uint8_t> saved = warp->GetSaveData();
    // The blocks hold the entries as received, not the shown names, unlike the menu's save data.
    EXPECT_EQ(saved,
              Join({Block(21950, ""), Block(21953, "Random"), Block(21953, "cancel"), Block(21951, "")}));
    g_windowMgr.RemoveAllWindows();
    UIChooseWarpWnd* restored = OpenWarp({});
    ASSERT_NE(restored, nullptr);
    restored->SendMsg(nullptr, UIChooseWarpWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                      static_cast<intptr_t>(saved.size()));
    EXPECT_EQ(restored->m_entries, (std::vector<std::string>{"Random", "cancel", "cancel"}));
    EXPECT_EQ(restored->m_listBox->m_items.size(), 3u);
    // Without its end block the walk adds no "cancel".
    g_windowMgr.RemoveAllWindows();
    UIChooseWarpWnd* cut = OpenWarp({});
    ASSERT_NE(cut, nullptr);
    // Cutting six bytes removes exactly the empty end block; the two entry blocks stay whole and
    // are still restored.
    cut->SendMsg(nullptr, UIChooseWarpWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                 static_cast<intptr_t>(saved.size() - 6));
    EXPECT_EQ(cut->m_entries, (std::vector<std::string>{"Random", "cancel"}));
}

TEST_F(UIChooseWndTest, TheDestinationListShowsItsPromptAboveTheList) {
    UIChooseWarpWnd* warp = OpenWarp({"Random"});
    ASSERT_NE(warp, nullptr);
    // Relies on the prompt being the window's first child; the cast gives null if another control
    // is put before it.
    const auto* prompt = dynamic_cast<const UIStaticText*>(warp->GetChildren().front());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetText(), M(UIChooseWarpWnd::kMsgStrPrompt));
    EXPECT_EQ(prompt->m_x, 12);
    EXPECT_EQ(prompt->m_y, 9);
    EXPECT_EQ(prompt->m_width, 280 - 30);
    const std::vector<std::string> draws = DrawnTexts(*warp);
    EXPECT_TRUE(HasText(draws, M(UIChooseWarpWnd::kMsgStrPrompt)));
    EXPECT_TRUE(HasText(draws, M(UIChooseWarpWnd::kMsgStrRandom)));
}

// Through the real game mode: the menu answer and the chosen destination
// reach the server.
TEST_F(UIChooseWndTest, AnswersReachTheServerThroughTheGameMode) {
    RunInGameMode([&] {
        UIChooseWnd* menu = OpenMenu({"A", "B"});
        ASSERT_NE(menu, nullptr);
        menu->m_listBox->SendMsg(nullptr, UIListBox::kMsgSelectRow, 1);
        Press(*menu, UIChooseWnd::kOkId);
        UIChooseWarpWnd* warp = OpenWarp({"Random", "cancel"});
        ASSERT_NE(warp, nullptr);
        // No row is picked here, so the answer "Random" also shows that the first destination is
        // selected from the start.
        Press(*warp, UIChooseWarpWnd::kOkId);
    });
    std::vector<uint8_t> warpPacket = {0x1B, 0x01, kChooseSkill, 0x00, 'R', 'a', 'n', 'd', 'o', 'm'};
    // The skill takes two bytes, low byte first, and the name a field of 16 bytes. The 4 + 6 bytes
    // written above are filled up with zeros to 20.
    warpPacket.resize(4 + 16, 0);
    const std::vector<std::vector<uint8_t>> expected = {
        {0xB8, 0x00, 0x92, 0x10, 0x00, 0x00, 0x02},
        warpPacket,
    };
    EXPECT_EQ(m_server.SentPackets(), expected);
}

}  // namespace
