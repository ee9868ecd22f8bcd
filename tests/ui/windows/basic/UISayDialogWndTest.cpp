/*
 * Drives a conversation window by messages and checks its lines, buttons, saved bytes, pixels and
 * the requests it sends. Tests of requests run inside ModeCallLog::Run and compare the log
 * afterwards; the last test uses the real game mode and compares the bytes that reach the server.
 * Order and clock matter: a click on "next" removes a button, marks the old text for replacement
 * and starts a guard time that drops early clicks. Tests that loop over cases remove all windows
 * after each case, so that the next one starts with a new window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "NpcTalkTestSupport.h"
#include "mode/packets/GameRequestPackets.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/windows/basic/UIChooseWnd.h"
#include "ui/windows/basic/UISayDialogWnd.h"

namespace {

using npctalktest::Block;
using npctalktest::Join;
using uitest::ModeCallLog;

constexpr int32_t kSayNpc = 77;
// The close button carries this id too, so the tests find and press either kind with it. What a
// press sends depends on which of the two was shown.
constexpr int32_t kSayNext = UISayDialogWnd::kNextButtonId;
// The "next" face is 40 wide: it stands 4 pixels in from the right edge,
// 24 pixels above the bottom of the 280 x 180 window.
constexpr int32_t kSayFirstButtonX = 280 - 4 - npctalktest::kNextWidth;
constexpr int32_t kSayButtonY = 180 - 24;

class UISayDialogWndTest : public npctalktest::NpcTalkTest {
protected:
    static UISayDialogWnd* OpenSay() {
        return dynamic_cast<UISayDialogWnd*>(g_windowMgr.MakeWindow(UISayDialogWnd::kWindowId));
    }
    // The text travels as a pointer in the first value and the NPC's id in the second. Each line
    // names its NPC again, and the window's later requests carry that id.
    static void Say(UIWindow& window, const char* text, int32_t npcId = kSayNpc) {
        window.SendMsg(nullptr, UISayDialogWnd::kMsgAddText, reinterpret_cast<intptr_t>(text), npcId);
    }
    // Gives the lines as they are stored: colour codes are still in them and wrapping has not
    // split them, unlike the runs that DrawnTexts returns.
    static std::vector<std::string> Lines(const UISayDialogWnd& window) {
        return window.m_textViewer->m_texts;
    }
};

// One conversation as the packet handlers drive it: a line, "next", the
// player's click, the next line replacing the old text, one more line added
// below it, "close" and Enter.
TEST_F(UISayDialogWndTest, ConversationScriptPagesButtonsAndRequests) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        Say(*window, "Welcome, traveller.");
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        EXPECT_EQ(Lines(*window), std::vector<std::string>{"Welcome, traveller."});
        std::vector<UIButton*> next = Buttons(*window, kSayNext);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0]->m_x, kSayFirstButtonX);
        EXPECT_EQ(next[0]->m_y, kSayButtonY);
        EXPECT_EQ(next[0]->m_width, npctalktest::kNextWidth);
        EXPECT_EQ(window->m_defPushId, kSayNext);

        // The click takes the button out of the window, so the pointer in next is not used after
        // this.
        ClickOn(*next[0]);
        EXPECT_TRUE(Buttons(*window, kSayNext).empty());
        EXPECT_EQ(window->m_defPushId, kNoWindowId);
        // The click only marks the text as old. The next line that arrives wipes it and uses up
        // the mark, which is why "Page two." replaces the text and "Still page two." is added
        // below it.
        EXPECT_EQ(window->m_clearPending, 1);
        NextFrame();

        Say(*window, "Page two.");
        EXPECT_EQ(Lines(*window), std::vector<std::string>{"Page two."});
        Say(*window, "Still page two.");
        EXPECT_EQ(Lines(*window), (std::vector<std::string>{"Page two.", "Still page two."}));

        // The click has already removed the only button, so this message finds none. The close
        // button must still get the rightmost place.
        window->SendMsg(nullptr, UISayDialogWnd::kMsgRemoveButton);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowClose);
        std::vector<UIButton*> close = Buttons(*window, kSayNext);
        ASSERT_EQ(close.size(), 1u);
        EXPECT_EQ(close[0]->m_width, npctalktest::kCloseWidth);
        EXPECT_EQ(close[0]->m_x, 280 - 4 - npctalktest::kCloseWidth);
        // The default for Enter is an id of its own here, not the id of the close button. The
        // request sent by Enter therefore ends in 186, where that of "next" ends in kSayNext.
        EXPECT_EQ(window->m_defPushId, UISayDialogWnd::kCloseEnterId);
        // Takes the clock well past the 300 ms guard that the click on "next" started.
        Wait(1000);
        PressKey(platform::VK_RETURN);
    });
    // Each row is the request message, the NPC's id and the id that was pressed.
    const std::vector<std::vector<intptr_t>> expected = {{UISayDialogWnd::kModeMsgNext, kSayNpc, kSayNext},
                                                         {UISayDialogWnd::kModeMsgClose, kSayNpc, 186}};
    EXPECT_EQ(Requests(log), expected);
}

TEST_F(UISayDialogWndTest, TwoNextRequestsLineUpAndTheClickRemovesTheOldestOnly) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        std::vector<UIButton*> buttons = Buttons(*window, kSayNext);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->m_x, kSayFirstButtonX);
        // Buttons line up from right to left with 4 pixels between them. With a face 40 wide the
        // first stands at 280 - 4 - 40 = 236 and the second at 236 - 4 - 40 = 192.
        EXPECT_EQ(buttons[1]->m_x, kSayFirstButtonX - 4 - npctalktest::kNextWidth);
        UIButton* second = buttons[1];
        // The click on the second (left) button takes the first one away.
        ClickOn(*second);
        buttons = Buttons(*window, kSayNext);
        ASSERT_EQ(buttons.size(), 1u);
        // Removal goes by age and not by which button was hit: the clicked one is still there and
        // the older one on its right is gone.
        EXPECT_EQ(buttons[0], second);
        NextFrame();
        // The window's own list is compared after a frame has passed; it must hold the same single
        // button that the search by id found.
        EXPECT_EQ(window->m_buttons, std::vector<UIBitmapButton*>{dynamic_cast<UIBitmapButton*>(second)});
    });
    EXPECT_EQ(log.Messages(), std::vector<int>{UISayDialogWnd::kModeMsgNext});
}

// Clicks on "next" and the menu's OK share one 300 ms guard.
TEST_F(UISayDialogWndTest, ClicksCloserThan300MillisecondsToTheLastAcceptedOneAreDropped) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        Press(*window, kSayNext);  // accepted
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        // The guard counts from the last accepted press, at 0 ms. The press at 299 is dropped and
        // must not start the time again, or the one at 300 would be dropped too.
        Wait(299);
        Press(*window, kSayNext);  // dropped: the button stays
        EXPECT_EQ(Buttons(*window, kSayNext).size(), 1u);
        Wait(1);
        Press(*window, kSayNext);  // 300 ms after the first: accepted
        EXPECT_TRUE(Buttons(*window, kSayNext).empty());

        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.MakeWindow(UIChooseWnd::kWindowId));
        ASSERT_NE(menu, nullptr);
        menu->SendMsg(nullptr, UIChooseWnd::kMsgAddLine, reinterpret_cast<intptr_t>("Yes"));
        // The clock now stands at 400 ms, only 100 after the press accepted at 300. The menu is a
        // different window and has had no click yet, so only a shared guard can drop its OK.
        Wait(100);
        Press(*menu, UIChooseWnd::kOkId);  // dropped
        EXPECT_NE(g_windowMgr.GetWindow(UIChooseWnd::kWindowId), nullptr);
    });
    // Four presses leave two requests; the dropped ones send nothing at all.
    EXPECT_EQ(log.Messages(), (std::vector<int>{UISayDialogWnd::kModeMsgNext, UISayDialogWnd::kModeMsgNext}));
}

TEST_F(UISayDialogWndTest, EscapeDoesNothingAndEnterClicksTheDefaultButton) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        Say(*window, "Hello.");
        // There is no Wait between this Enter and the later one, so a press that finds no button
        // must not hold back the next.
        PressKey(platform::VK_RETURN);  // no button: the default is none
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        window->SendMsg(nullptr, kWndMsgEscape);
        EXPECT_EQ(Buttons(*window, kSayNext).size(), 1u);
        PressKey(platform::VK_RETURN);
    });
    const std::vector<std::vector<intptr_t>> expected = {{UISayDialogWnd::kModeMsgNext, kSayNpc, kSayNext}};
    EXPECT_EQ(Requests(log), expected);
}

TEST_F(UISayDialogWndTest, ANullTextStillSetsTheNpcAndAddsNothing) {
    UISayDialogWnd* window = OpenSay();
    ASSERT_NE(window, nullptr);
    Say(*window, "First.", 5);
    // Set by hand to show that a null text does not use up the mark: the old line stays and the
    // flag is still 1, while the NPC's id has already changed from 5 to 9.
    window->m_clearPending = 1;
    window->SendMsg(nullptr, UISayDialogWnd::kMsgAddText, 0, 9);
    EXPECT_EQ(window->m_npcId, 9);
    EXPECT_EQ(Lines(*window), std::vector<std::string>{"First."});
    EXPECT_EQ(window->m_clearPending, 1);
    // Unlike the mark, this message empties the text at once.
    window->SendMsg(nullptr, UISayDialogWnd::kMsgClear);
    EXPECT_TRUE(Lines(*window).empty());
}

// The login mode's agreement: two buttons of its own and its own message.
TEST_F(UISayDialogWndTest, CallersAddTheirOwnButtonsAndMessage) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgAddButton, 186,
                        reinterpret_cast<intptr_t>("btn_disagree"));
        window->SendMsg(nullptr, UISayDialogWnd::kMsgAddButton, 203, reinterpret_cast<intptr_t>("btn_agree"));
        // Replaces the request message for the added buttons. It is not used up by a click: both
        // clicks below send 10018.
        window->SendMsg(nullptr, UISayDialogWnd::kMsgSetPending, 10018);
        std::vector<UIButton*> disagree = Buttons(*window, 186);
        std::vector<UIButton*> agree = Buttons(*window, 203);
        ASSERT_EQ(disagree.size(), 1u);
        ASSERT_EQ(agree.size(), 1u);
        EXPECT_EQ(disagree[0]->m_x, 280 - 4 - npctalktest::kCloseWidth);
        // The second button starts left of the first one's width plus the gap of 4, so buttons of
        // different widths do not overlap.
        EXPECT_EQ(agree[0]->m_x, 280 - 4 - (npctalktest::kCloseWidth + 4) - npctalktest::kNextWidth);
        // Both clicks go out with no Wait between them, so the guard of "next" does not hold back
        // buttons that a caller added.
        ClickOn(*disagree[0]);
        ClickOn(*agree[0]);
        // A base name that is not given adds nothing.
        window->SendMsg(nullptr, UISayDialogWnd::kMsgAddButton, 300, 0);
        EXPECT_TRUE(Buttons(*window, 300).empty());
    });
    // The middle value is 0 because no text has named an NPC in this window.
    const std::vector<std::vector<intptr_t>> expected = {{10018, 0, 186}, {10018, 0, 203}};
    EXPECT_EQ(Requests(log), expected);
}

// A saved rectangle and the position where the window must then open.
struct SayPlacementCase {
    const char* name;
    PlacementRect saved;
    int32_t x;
    int32_t y;
};

TEST_F(UISayDialogWndTest, APlacementOfAnotherSizeOrOffTheScreenIsReset) {
    // On the 800 x 600 screen a window of 280 x 180 fits up to x = 520 and y = 420, so "RightEdge"
    // is kept. One pixel more, as in "OffRight" with 521 + 280 = 801, sends it back to (200, 100).
    // A wrong size does the same even where the position would fit.
    const std::vector<SayPlacementCase> cases = {
        {"Valid", {15, 25, 280, 180}, 15, 25},
        {"RightEdge", {800 - 280, 600 - 180, 280, 180}, 800 - 280, 600 - 180},
        {"OtherSize", {15, 25, 300, 180}, 200, 100},
        {"OffRight", {800 - 279, 25, 280, 180}, 200, 100},
        {"OffBottom", {15, 600 - 179, 280, 180}, 200, 100},
        {"NegativeX", {-1, 25, 280, 180}, 200, 100},
    };
    for (const SayPlacementCase& c : cases) {
        // Must come before the window is opened, because the placement is applied while it is
        // being made.
        g_windowMgr.GetWindowLayout().sayDialogWnd.SetRect(c.saved);
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(window->m_x, c.x) << c.name;
        EXPECT_EQ(window->m_y, c.y) << c.name;
        // The corrected placement is written back to the layout, so a bad rectangle does not stay
        // saved.
        EXPECT_EQ(g_windowMgr.GetWindowLayout().sayDialogWnd.Rect(), (PlacementRect{c.x, c.y, 280, 180}))
            << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UISayDialogWndTest, NothingReachesTheConversationWhileTheMailComposerIsOpen) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        Say(*window, "Before.");
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        // Empties the chat lines collected so far, so that the count of refusals below is exact.
        TakeChatLines();
        ASSERT_NE(g_windowMgr.MakeWindow(UIWindowMgr::kQuoroComposeWnd), nullptr);
        Say(*window, "During.");
        Press(*window, kSayNext);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgRemoveButton);
        EXPECT_EQ(Lines(*window), std::vector<std::string>{"Before."});
        EXPECT_EQ(Buttons(*window, kSayNext).size(), 1u);
        const std::string refusal = windowtest::M(2730) + "#" + std::to_string(0x64FFFF);
        // One refusal for each of the three attempts: the new line, the click and the removal of
        // the button.
        EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{refusal, refusal, refusal}));
    });
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UISayDialogWndTest, SaveDataHoldsTheLinesAndTheClearFlagAndRestores) {
    UISayDialogWnd* window = OpenSay();
    ASSERT_NE(window, nullptr);
    Say(*window, "One");
    Say(*window, "^FF0000Two");
    window->m_clearPending = 1;
    // The save is a start tag, one 22503 block for each line with its colour codes, the clear flag
    // as four bytes with the low byte first, and an end tag. The length 4 is given because a plain
    // string would end at the first zero byte.
    const std::vector<uint8_t> expected =
        Join({Block(22500, ""), Block(22503, "One"), Block(22503, "^FF0000Two"),
              Block(22504, std::string("\x01\x00\x00\x00", 4)), Block(22501, "")});
    const std::vector<uint8_t> saved = window->GetSaveData();
    EXPECT_EQ(saved, expected);

    g_windowMgr.RemoveAllWindows();
    UISayDialogWnd* restored = OpenSay();
    ASSERT_NE(restored, nullptr);
    restored->SendMsg(nullptr, UISayDialogWnd::kMsgRestore, reinterpret_cast<intptr_t>(saved.data()),
                      static_cast<intptr_t>(saved.size()));
    EXPECT_EQ(Lines(*restored), (std::vector<std::string>{"One", "^FF0000Two"}));
    EXPECT_EQ(restored->m_clearPending, 1);
    // The NPC's id is not among the saved blocks: the first window had 77, the restored one has 0
    // until a new text names one.
    EXPECT_EQ(restored->m_npcId, 0);
}

struct SayRestoreCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
};

TEST_F(UISayDialogWndTest, DamagedSaveDataRestoresWhatIsWholeAndNoMore) {
    const std::string longLine(300, 'x');
    std::vector<uint8_t> cutHeader = Join({Block(22500, ""), Block(22503, "Kept")});
    // 0xE7 0x57 is 22503 with the low byte first, followed by a single byte more, so the data ends
    // inside a block header. "Kept", read before it, must stay.
    cutHeader.insert(cutHeader.end(), {0xE7, 0x57, 0x05});
    std::vector<uint8_t> pastEnd = Join({Block(22500, ""), Block(22503, "Kept"), Block(22503, "Lost")});
    // With its last byte gone, the final block claims more than is left. The whole line is dropped
    // and not shortened to "Los".
    pastEnd.resize(pastEnd.size() - 1);
    // Bytes without the right start tag restore nothing. An end tag stops the reading, yet it is
    // not required: "OtherTagsSkipped" has none and still gives its line. Blocks with another tag
    // are stepped over, and a line ends at its first zero byte or after 259 characters.
    const std::vector<SayRestoreCase> cases = {
        {"WrongStartTag", Join({Block(22599, ""), Block(22503, "No")}), {}},
        {"TooShort", {0xE4, 0x57, 0x00}, {}},
        {"CutHeader", cutHeader, {"Kept"}},
        {"PayloadPastTheEnd", pastEnd, {"Kept"}},
        {"StopsAtTheEndTag", Join({Block(22500, ""), Block(22501, ""), Block(22503, "After")}), {}},
        {"OtherTagsSkipped", Join({Block(22500, ""), Block(22502, "zz"), Block(22503, "Line")}), {"Line"}},
        {"LongLineCutTo259", Join({Block(22500, ""), Block(22503, longLine)}), {std::string(259, 'x')}},
        {"LineEndsAtNul", Join({Block(22500, ""), Block(22503, std::string("ab\0cd", 5))}), {"ab"}},
    };
    for (const SayRestoreCase& c : cases) {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr) << c.name;
        window->SendMsg(nullptr, UISayDialogWnd::kMsgRestore, reinterpret_cast<intptr_t>(c.bytes.data()),
                        static_cast<intptr_t>(c.bytes.size()));
        EXPECT_EQ(Lines(*window), c.lines) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// A drawn conversation: the sysbox frame around a light viewer with the
// lines in the viewer's colours, and the button at the bottom right.
TEST_F(UISayDialogWndTest, DrawsTheLinesOnTheLightViewerAndTheButtonAtTheBottomRight) {
    UISayDialogWnd* window = OpenSay();
    ASSERT_NE(window, nullptr);
    Say(*window, "Hi ^FF0000red^000000 text");
    window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    const std::vector<std::string> draws = DrawnTexts(*window);
    // "^RRGGBB" is red, green, blue; drawn colours read 0x00BBGGRR.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const std::string& d) {
        // Compares the start for the text and the end for the colour, so the position between them
        // does not matter.
        return d.rfind("red @", 0) == 0 && d.ends_with("#0000FF");
    })) << testing::PrintToString(draws);
    EXPECT_TRUE(HasText(draws, "Hi ")) << testing::PrintToString(draws);
    // Colour codes must be consumed and never drawn as text.
    for (const std::string& draw : draws) EXPECT_EQ(draw.find('^'), std::string::npos) << draw;
    // The viewer covers (10, 10) to (270, 150) in 0xF2F2F2.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {200, 140}, {269, 149}}) {
        EXPECT_EQ(Pixel(*window, x, y) & 0xFFFFFF, 0xF2F2F2u) << x << "," << y;
    }
    // Column 269 is the last one of the viewer, so 270 must already show something else.
    EXPECT_NE(Pixel(*window, 270, 149) & 0xFFFFFF, 0xF2F2F2u);
    EXPECT_EQ(Pixel(*window, kSayFirstButtonX, kSayButtonY) & 0xFFFFFF, npctalktest::kNextColour);
    // The face is 40 wide from x = 236, so 275 is its last column. The check after this one looks
    // at 235, just left of it.
    EXPECT_EQ(Pixel(*window, 275, 175) & 0xFFFFFF, npctalktest::kNextColour);
    EXPECT_NE(Pixel(*window, kSayFirstButtonX - 1, kSayButtonY) & 0xFFFFFF, npctalktest::kNextColour);
}

struct SayTextCase {
    const char* name;
    std::string text;
    // The runs drawn, in order, as "text#colour".
    std::vector<std::string> runs;
};

// NPC text is outside input: long lines wrap at the window's width less 65
// (215 pixels: 35 characters of the 6-pixel test font), and colour codes
// that are cut short or not hexadecimal stay text.
TEST_F(UISayDialogWndTest, LongLinesWrapAndBrokenColourCodesStayText) {
    // 60 characters give one run of 35 and one of 25. A code at the very end of a line starts a
    // run without text, so "green" stays black and nothing more is drawn. "^0000FF" is blue, which
    // reads FF0000 in the drawn order.
    const std::vector<SayTextCase> cases = {
        {"Wraps", std::string(60, 'a'), {std::string(35, 'a') + "#000000", std::string(25, 'a') + "#000000"}},
        {"CodeCutShort", "end^FF00", {"end^FF00#000000"}},
        {"BadHexDigits", "^GG0000bad", {"^GG0000bad#000000"}},
        {"CodeAtTheEnd", "green^00FF00", {"green#000000"}},
        {"Coloured", "^0000FFblue", {"blue#FF0000"}},
    };
    for (const SayTextCase& c : cases) {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr) << c.name;
        Say(*window, c.text.c_str());
        std::vector<std::string> runs;
        for (const std::string& draw : DrawnTexts(*window)) {
            // Cuts out the position between '@' and '#'. This works because no text in the cases
            // contains either character.
            runs.push_back(draw.substr(0, draw.find('@')) + draw.substr(draw.find('#')));
        }
        EXPECT_EQ(runs, c.runs) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// Through the real game mode: "next" and "close" reach the server, and the
// close request shuts the window while its click is still being handled.
TEST_F(UISayDialogWndTest, NextAndCloseReachTheServerThroughTheGameMode) {
    RunInGameMode([&] {
        UISayDialogWnd* window = OpenSay();
        ASSERT_NE(window, nullptr);
        // Four different bytes in the id make the byte order visible in the packets.
        Say(*window, "Line.", 0x01020304);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        Press(*window, kSayNext);
        window->SendMsg(nullptr, UISayDialogWnd::kMsgShowClose);
        Wait(1000);
        Press(*window, kSayNext);
        // The window is already gone when Press returns, so its pointer must not be used from here
        // on.
        EXPECT_EQ(g_windowMgr.GetWindow(UISayDialogWnd::kWindowId), nullptr);
    });
    // Each packet is a two-byte number, low byte first, and then the NPC's id in the same order:
    // 0x01020304 becomes 04 03 02 01. The whole list is compared, so a further packet would fail
    // the test.
    const std::vector<std::vector<uint8_t>> expected = {
        {0xB9, 0x00, 0x04, 0x03, 0x02, 0x01},
        {0x46, 0x01, 0x04, 0x03, 0x02, 0x01},
    };
    EXPECT_EQ(m_server.SentPackets(), expected);
}

}  // namespace
