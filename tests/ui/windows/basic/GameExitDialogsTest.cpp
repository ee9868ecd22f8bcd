/*
 * Opens the quit and restart dialogs through the window manager and checks what their buttons and
 * keys do and where the buttons stand. The action test runs inside a logged game mode: a click or
 * key reaches the dialog, the dialog sends its request to the mode, and the log's answer callback
 * notes whether the dialog was still open at that moment. The layout test needs no mode and
 * compares positions, sizes and background pixels. Both tests are table-driven and clear the
 * windows between cases, since a window left open would be handed back by the next MakeWindow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UIQuitWnd.h"
#include "ui/windows/basic/UIRestartWnd.h"

namespace {

using uitest::ModeCallLog;

constexpr int32_t kExitRouletteWnd = 269;
constexpr uint32_t kExitBackColour = 0x336699;

// The dialogs' button bitmaps: the three states differ in size, so a button
// takes the largest width and the largest height.
class GameExitDialogsTest : public uitest::DialogTest {
protected:
    GameExitDialogsTest() {
        // The b bitmap gives the largest width, 44, and the c bitmap the largest height, 21, so
        // the expected button size of 44 x 21 matches none of the three.
        for (const char* base : {"esc_01", "esc_02", "esc_03", "esc_04"}) {
            WriteInterfaceBitmap(std::string(base) + "a.bmp", 40, 18, 0x808080);
            WriteInterfaceBitmap(std::string(base) + "b.bmp", 44, 18, 0x808080);
            WriteInterfaceBitmap(std::string(base) + "c.bmp", 40, 21, 0x808080);
        }
        WriteInterfaceBitmap("win_msgbox.bmp", 280, 120, kExitBackColour);
    }
    // Runs before the members are destroyed, so the windows go while m_screen still exists.
    ~GameExitDialogsTest() override { g_windowMgr.RemoveAllWindows(); }

    testkit::ScreenFixture m_screen{800, 600};
};

// One request as the game mode saw it, and whether the dialog was still
// registered at that moment.
struct ExitRequest {
    int message;
    intptr_t a1;
    // Records the order of steps: true means the request went out before the dialog closed, false
    // that the dialog closed first.
    bool dialogOpen;
    // Lets EXPECT_EQ compare whole request lists, so the number and order of requests count as
    // well as their values.
    bool operator==(const ExitRequest&) const = default;
};

struct ExitActionCase {
    const char* name;
    int32_t windowId;
    // A click on this button id, or Enter (kExitEnter) or Escape (kExitEscape).
    int32_t action;
    std::vector<ExitRequest> requests;
    bool closes;
    bool roulettecloses;
};

// Negative values keep the two keys apart from the button ids, which share the action field.
constexpr int32_t kExitEnter = -1;
constexpr int32_t kExitEscape = -2;
constexpr int32_t kExitUnknownButton = 999;

TEST_F(GameExitDialogsTest, EachButtonMakesItsRequestAndClosesTheDialogInItsOrder) {
    // The dialogs differ on quitting: window 48 sends message 88 while still open, window 19 only
    // once it is closed. Character selection sends 25 with 1 from both, but only window 19 closes
    // the roulette window with it. An empty list means that no request may be sent at all.
    const std::vector<ExitActionCase> cases = {
        {"quit: character selection", 48, 205, {{25, 1, true}}, true, false},
        {"quit: quit", 48, 206, {{88, 0, true}}, true, false},
        {"quit: cancel", 48, 170, {}, true, false},
        {"quit: Enter quits", 48, kExitEnter, {{88, 0, true}}, true, false},
        {"quit: Escape", 48, kExitEscape, {}, false, false},
        {"quit: other id", 48, kExitUnknownButton, {}, false, false},
        {"restart: restart", 19, 205, {{25, 0, true}}, true, false},
        {"restart: character selection", 19, 237, {{25, 1, true}}, true, true},
        {"restart: quit closes first", 19, 236, {{88, 0, false}}, true, false},
        {"restart: cancel", 19, 170, {}, true, false},
        {"restart: Enter goes to the character selection", 19, kExitEnter, {{25, 1, true}}, true, true},
        {"restart: Escape", 19, kExitEscape, {}, false, false},
        {"restart: other id", 19, kExitUnknownButton, {}, false, false},
    };
    for (const ExitActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModeCallLog log;
        std::vector<ExitRequest> requests;
        bool open = false;
        bool rouletteOpen = false;
        log.answer = [&](int message) {
            // Reads the newest logged call, so the log must have stored the call before it asks
            // for the answer.
            requests.push_back({message, log.calls.back().a1, g_windowMgr.IsWindowOpen(c.windowId)});
            return intptr_t{0};
        };
        ModeCallLog::Run(MODE_GAME, log, [&] {
            // Opened before every action, so that a case can tell whether the dialog closed this
            // window too. A failed ASSERT here leaves only the lambda; the checks after Run still
            // execute.
            ASSERT_NE(g_windowMgr.MakeWindow(kExitRouletteWnd), nullptr);
            UIWindow* dialog = g_windowMgr.MakeWindow(c.windowId);
            ASSERT_NE(dialog, nullptr);
            if (c.action == kExitEnter) {
                dialog->SendMsg(nullptr, kWndMsgEnter);
            } else if (c.action == kExitEscape) {
                dialog->SendMsg(nullptr, kWndMsgEscape);
            } else if (c.action == kExitUnknownButton) {
                dialog->SendMsg(nullptr, kWndMsgCommand, kExitUnknownButton);
            } else {
                ClickChild(*dialog, c.action);
            }
            NextFrame();
            // The states are copied out before RemoveAllWindows, which would otherwise make every
            // window look closed to the checks below.
            open = g_windowMgr.IsWindowOpen(c.windowId);
            rouletteOpen = g_windowMgr.IsWindowOpen(kExitRouletteWnd);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(open, !c.closes);
        EXPECT_EQ(rouletteOpen, !c.roulettecloses);
    }
}

struct ExitLayoutCase {
    int32_t windowId;
    std::vector<std::vector<int32_t>> buttons;  // id, x, y
};

// The buttons stand in a column, each as large as its largest bitmap, over
// the message-box background drawn without a colour key.
TEST_F(GameExitDialogsTest, ButtonsStandInTheirColumnOverTheMessageBoxBackground) {
    // Ids are listed in child order, because the whole list is compared; a button added in another
    // order fails even at the right place.
    const std::vector<ExitLayoutCase> cases = {
        {48, {{205, 29, 30}, {206, 29, 61}, {170, 29, 96}}},
        {19, {{205, 29, 22}, {237, 29, 45}, {236, 29, 68}, {170, 29, 96}}},
    };
    for (const ExitLayoutCase& c : cases) {
        SCOPED_TRACE(c.windowId);
        UIWindow* dialog = g_windowMgr.MakeWindow(c.windowId);
        ASSERT_NE(dialog, nullptr);
        // 800 x 600: x = 185 + (800 - 640) / 2, y = 300 * 600 / 480.
        EXPECT_EQ(dialog->m_x, 265);
        EXPECT_EQ(dialog->m_y, 375);
        EXPECT_EQ(dialog->m_width, 280);
        EXPECT_EQ(dialog->m_height, 120);
        std::vector<std::vector<int32_t>> buttons;
        for (const UIWindow* child : dialog->GetChildren()) {
            buttons.push_back({child->m_id, child->m_x, child->m_y});
            EXPECT_EQ(child->m_width, 44);
            EXPECT_EQ(child->m_height, 21);
        }
        EXPECT_EQ(buttons, c.buttons);
        Draw(*dialog);
        EXPECT_EQ(Pixel(*dialog, 2, 2) & 0xFFFFFF, kExitBackColour);
        // The last pixel of the 280 x 120 dialog, so the background must cover it to the corner.
        // The mask drops the top byte, which is not part of the colour compared.
        EXPECT_EQ(Pixel(*dialog, 279, 119) & 0xFFFFFF, kExitBackColour);
        // Asking again shows the same dialog.
        EXPECT_EQ(g_windowMgr.MakeWindow(c.windowId), dialog);
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace
