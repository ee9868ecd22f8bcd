/*
 * Checks the window that lists the interface shortcuts beside their labels and lights the keys of
 * a held label on a drawn keyboard. The fixture gives each keyboard bitmap its own solid colour
 * and each message a numbered text, so one pixel or one drawn string shows what the window chose.
 * A test that needs other bindings installs the script again before it opens the guide. Pressing a
 * label fills the list of highlighted keys, the next drawing shows them, and releasing the button
 * empties the list. The destructor resets the windows, client state, hotkey manager and message
 * table, which are shared with other tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "data/CUserHotkeyMgr.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/HotKeyScript.h"
#include "support/SourceTree.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/windows/basic/UIHotkeyGuideWnd.h"
#include "ui/windows/chat/UIHotKeyWnd.h"

namespace {

using windowtest::M;

// The colours of the guide's bitmaps (0xRRGGBB).
constexpr uint32_t kGuideBack = 0xE0E0E0;
// Differs from every other colour here, so a pixel of a key tells which bitmap was drawn and not
// only that something was.
constexpr uint32_t kGuideKeyCap = 0x3050A0;
constexpr uint32_t kGuideTallCap = 0x30A050;
// Wider keys are put together from a left end, a repeated middle and a right end, each piece 6
// pixels wide.
constexpr uint32_t kGuideCapLeft = 0xA03030;
constexpr uint32_t kGuideCapMiddle = 0x30A0A0;
constexpr uint32_t kGuideCapRight = 0xA0A030;

constexpr int32_t kEquipmentLabel = 104;
constexpr int32_t kInventoryLabel = 106;

// The guide over the sample hotkey script on a 1024 x 768 screen, its
// bitmaps in solid colours and every message "m<id>".
class UIHotkeyGuideWndTest : public controltest::ControlTest {
protected:
    UIHotkeyGuideWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        WriteGuideBitmap("bg_shortcuts.bmp", 934, 498, kGuideBack);
        WriteGuideBitmap("bt_keyboard.bmp", 36, 36, kGuideKeyCap);
        WriteGuideBitmap("bt_enter2.bmp", 36, 75, kGuideTallCap);
        WriteGuideBitmap("bt_left.bmp", 6, 36, kGuideCapLeft);
        WriteGuideBitmap("bt_mid.bmp", 6, 36, kGuideCapMiddle);
        WriteGuideBitmap("bt_right.bmp", 6, 36, kGuideCapRight);
        ResetClientStateForTests();
        EXPECT_TRUE(CUserHotkeyMgr::CreateInstance());
        InstallScript("");
    }
    ~UIHotkeyGuideWndTest() override {
        // Removed while the client state and the hotkey manager still exist, and before the saved
        // places are cleared, since closing writes them.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ClearSavedWindowRects();  // closing saved their places
        g_windowMgr.TakePendingChatLines();
        ResetClientStateForTests();
        CUserHotkeyMgr::DestroyInstance();
        // The table on disk is emptied and loaded again, so the numbered texts do not stay in
        // memory for other tests.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    void WriteGuideBitmap(const std::string& name, int32_t width, int32_t height, uint32_t colour) {
        WriteInterfaceBitmap("hotkey_guide/" + name, width, height, colour);
    }
    // The sample script, then `extra`.
    static void InstallScript(const std::string& extra) {
        // `extra` comes last because a later Lua assignment or function replaces an earlier one. A
        // test can thus change a single binding, or GetWindowInfo itself, and keep the rest of the
        // sample.
        testkit::InstallHotKeyScript(testkit::ReadDiskFile(testkit::SourcePath(
                                         "tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")) +
                                     "\nfunction GetWindowInfo(id) if id == 156 then return 460, 470, 100, "
                                     "128 end return 0, 0, 0, 0 end\n" +
                                     extra);
    }

    static UIHotkeyGuideWnd& Open() {
        auto* guide = dynamic_cast<UIHotkeyGuideWnd*>(g_windowMgr.MakeWindow(UIHotkeyGuideWnd::kWindowId));
        EXPECT_NE(guide, nullptr);
        return *guide;
    }
    static UIBasicButton* Label(const UIHotkeyGuideWnd& guide, int32_t labelId) {
        for (UIBasicButton* button : guide.m_labelButtons) {
            if (button->m_id == labelId) return button;
        }
        // Records the failure without ending the test, so the caller gets null for an unknown id.
        ADD_FAILURE() << "no label " << labelId;
        return nullptr;
    }
    // The left button goes down on a label and stays down for a frame.
    void HoldLabel(const UIHotkeyGuideWnd& guide, int32_t labelId) {
        // Aims 5 pixels inside the label, in screen coordinates. Move and press share one frame,
        // and the empty frame after it makes the button count as held and not just pressed.
        const UIBasicButton* label = Label(guide, labelId);
        int32_t x = 0;
        int32_t y = 0;
        label->GetGlobalCoor(x, y);
        Frame({Move(x + 5, y + 5), Message(platform::WM_LBUTTONDOWN)});
        Frame({});
        g_windowMgr.ProcessWindows();
    }
    // Sends no move, so the button is released where it was pressed.
    void ReleaseButton() {
        Frame({Message(platform::WM_LBUTTONUP)});
        g_windowMgr.ProcessWindows();
    }
    static uint32_t Rgb(const UIWindow& window, int32_t x, int32_t y) {
        // Drops the top byte so that the value compares directly with the 0xRRGGBB constants.
        return Pixel(window, x, y) & 0xFFFFFF;
    }

    // Whether "text" was drawn at "x,y".
    static bool DrawnAt(const std::vector<std::string>& draws, const std::string& text,
                        const std::string& place) {
        return std::any_of(draws.begin(), draws.end(), [&](const std::string& draw) {
            // A match at position 0 means the entry starts with this text and place. The closing
            // "#" keeps "30,58" from matching "30,580", and the colour after it is ignored.
            return draw.rfind(text + "@" + place + "#", 0) == 0;
        });
    }
    // Where the binding text of shortcut `n` belongs: centred in the
    // 100-pixel cell right of its label.
    static std::string BindingPlace(UIHotkeyGuideWnd& guide, int32_t n, const std::string& text) {
        const int32_t width = guide.GetTextWidth(text.c_str(), 0, 0, 12, 1, 0);
        // Six shortcuts fill a column and columns are 246 apart. Shortcut 8 is in column 1, row 2,
        // so its cell starts at x 402 and its text at y 375. The cast drops the half pixel that an
        // odd width leaves.
        const auto x = static_cast<int32_t>(156 + 246 * (n / 6) + (100 - width) * 0.5);
        return std::to_string(x) + "," + std::to_string(315 + 30 * (n % 6));
    }

    testkit::ScreenFixture m_screen{1024, 768};
};

TEST_F(UIHotkeyGuideWndTest, OpensCentredOnceWithTheBindingsOfTheInterfaceSet) {
    UIHotkeyGuideWnd& guide = Open();
    EXPECT_EQ(guide.m_width, 934);
    EXPECT_EQ(guide.m_height, 498);
    // Centred on the fixture's screen: (1024 - 934) / 2 is 45 and (768 - 498) / 2 is 135.
    EXPECT_EQ(guide.m_x, 45);
    EXPECT_EQ(guide.m_y, 135);
    // Asking again returns the open guide and makes no second one.
    EXPECT_EQ(g_windowMgr.MakeWindow(UIHotkeyGuideWnd::kWindowId), &guide);
    EXPECT_EQ(guide.m_keyTable.size(), 99u);
    // Three columns of six rows.
    ASSERT_EQ(guide.m_entries.size(), 18u);
    EXPECT_EQ(guide.m_entries[1].labelId, kEquipmentLabel);
    EXPECT_EQ(guide.m_entries[1].key, 81);  // the sample's equipment key: Alt+Q
    // The numbers are virtual key codes: 81 is Q and 18 is Alt.
    EXPECT_EQ(guide.m_entries[1].modifier, 18);
    EXPECT_EQ(guide.m_keyTable.at(25).caption, M(3147));
    const UIBasicButton* status = Label(guide, 105);
    EXPECT_EQ(status->m_x, 26);
    EXPECT_EQ(status->m_y, 310);
    EXPECT_EQ(status->m_width, 118);
    const UIBasicButton* sit = Label(guide, 3138);
    // The last of the 18 entries, in the third column and sixth row, at (518, 460).
    EXPECT_EQ(sit->m_x, 26 + 2 * 246);
    EXPECT_EQ(sit->m_y, 310 + 5 * 30);
}

TEST_F(UIHotkeyGuideWndTest, ShowsEachBindingCentredBesideItsLabel) {
    // Navigation (42) has no key in the sample; the options row is always Escape.
    InstallScript(
        "UserHotKeyList[2][42] = { 0, 18, 'Navigation' }\n"
        "UserHotKeyList[2][38] = { 255, 17, 'Replay' }\n");
    UIHotkeyGuideWnd& guide = Open();
    TakeTextDraws();
    Draw(guide);
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_TRUE(DrawnAt(draws, "Alt + Q", BindingPlace(guide, 1, "Alt + Q")));
    // "Esc" twice: the key's caption, centred in its 36-pixel cap at (21, 46), and the options row.
    EXPECT_TRUE(DrawnAt(draws, "Esc", "30,58"));
    EXPECT_TRUE(DrawnAt(draws, "Esc", BindingPlace(guide, 9, "Esc")));
    // With no key the row reads "Non", even though the binding still names Alt as its modifier.
    EXPECT_TRUE(DrawnAt(draws, "Non", BindingPlace(guide, 8, "Non")));
    // A key that is not on the keyboard shows its modifier alone.
    EXPECT_TRUE(DrawnAt(draws, "Ctrl + ", BindingPlace(guide, 11, "Ctrl + ")));
    // Captions placed left and right: Tab (21, 132) left with margin 15,
    // Enter (528, 171) right in 75 with margin 20, five characters wide.
    EXPECT_TRUE(DrawnAt(draws, "Tab", "36,144"));
    // 528 + 75 - 20 is 583, and five characters of 6 pixels bring the start back to 553. The y is
    // 12 below the top of the key, as for Esc and Tab.
    EXPECT_TRUE(DrawnAt(draws, "Enter", "553,183"));
    // The keypad "+" is 75 high: its caption sits 31 below its top.
    EXPECT_TRUE(DrawnAt(draws, "+", "891,163"));
}

TEST_F(UIHotkeyGuideWndTest, HoldingALabelLightsItsKeyAndModifier) {
    UIHotkeyGuideWnd& guide = Open();
    Draw(guide);
    // Probes 2 pixels in from the key's corner. Before a label is held, the background shows
    // there, so caps are drawn only for lit keys.
    EXPECT_EQ(Rgb(guide, 79 + 2, 132 + 2), kGuideBack);   // Q
    EXPECT_EQ(Rgb(guide, 118 + 2, 249 + 2), kGuideBack);  // Alt

    HoldLabel(guide, kEquipmentLabel);
    EXPECT_EQ(guide.m_pressedEntry, kEquipmentLabel);
    // The key comes first and its modifier second.
    EXPECT_EQ(guide.m_highlightKeys, (std::vector<int32_t>{81, 18}));
    Draw(guide);
    EXPECT_EQ(Rgb(guide, 79 + 2, 132 + 2), kGuideKeyCap);
    // Near the opposite corner of the 36-pixel cap, so the whole cap is drawn and not just a part.
    EXPECT_EQ(Rgb(guide, 79 + 33, 132 + 33), kGuideKeyCap);
    // Alt is 49 wide: left cap, middles at 6 to 36 and 37, right cap at 43.
    EXPECT_EQ(Rgb(guide, 118 + 2, 249 + 2), kGuideCapLeft);
    EXPECT_EQ(Rgb(guide, 118 + 8, 249 + 2), kGuideCapMiddle);
    EXPECT_EQ(Rgb(guide, 118 + 38, 249 + 2), kGuideCapMiddle);
    EXPECT_EQ(Rgb(guide, 118 + 45, 249 + 2), kGuideCapRight);
    // Three pixels past the right end of Alt, so the repeated middle pieces have not run on.
    EXPECT_EQ(Rgb(guide, 118 + 52, 249 + 2), kGuideBack);
    EXPECT_EQ(Rgb(guide, 118 + 2, 132 + 2), kGuideBack);  // W stays dark

    ReleaseButton();
    EXPECT_EQ(guide.m_pressedEntry, UIHotkeyGuideWnd::kNoPressedEntry);
    EXPECT_TRUE(guide.m_highlightKeys.empty());
    Draw(guide);
    EXPECT_EQ(Rgb(guide, 79 + 2, 132 + 2), kGuideBack);

    // The options row lights Escape whatever the bindings.
    HoldLabel(guide, 265);
    // Escape alone, with no modifier.
    EXPECT_EQ(guide.m_highlightKeys, std::vector<int32_t>{27});
    ReleaseButton();
}

TEST_F(UIHotkeyGuideWndTest, EnterAndShiftLightBothOfTheirPlaces) {
    // 13 is Enter and 16 is Shift. Both exist twice on the keyboard, and a binding does not tell
    // the two apart.
    InstallScript("UserHotKeyList[2][9] = { 13, 16, 'Inventory' }\n");
    UIHotkeyGuideWnd& guide = Open();
    HoldLabel(guide, kInventoryLabel);
    Draw(guide);
    EXPECT_EQ(Rgb(guide, 876 + 2, 210 + 2), kGuideTallCap);  // keypad Enter, 36 x 75
    EXPECT_EQ(Rgb(guide, 876 + 2, 210 + 72), kGuideTallCap);
    EXPECT_EQ(Rgb(guide, 528 + 2, 171 + 2), kGuideCapLeft);  // main Enter, 75 wide
    // The right end of a 75-pixel key starts at 69, so 64 is still a middle piece and 71 is not.
    EXPECT_EQ(Rgb(guide, 528 + 64, 171 + 2), kGuideCapMiddle);
    EXPECT_EQ(Rgb(guide, 528 + 71, 171 + 2), kGuideCapRight);
    EXPECT_EQ(Rgb(guide, 21 + 2, 210 + 2), kGuideCapLeft);  // left Shift, 94 wide
    EXPECT_EQ(Rgb(guide, 21 + 91, 210 + 2), kGuideCapRight);
    // The right Shift is one pixel wider than the left, so its right end starts at 89 and not at
    // 88.
    EXPECT_EQ(Rgb(guide, 508 + 92, 210 + 2), kGuideCapRight);  // right Shift, 95 wide
    ReleaseButton();
}

TEST_F(UIHotkeyGuideWndTest, AnEntryWithAModifierButNoKeyLightsNothing) {
    InstallScript("UserHotKeyList[2][9] = { 0, 18, 'Inventory' }\n");
    UIHotkeyGuideWnd& guide = Open();
    HoldLabel(guide, kInventoryLabel);
    EXPECT_EQ(guide.m_pressedEntry, kInventoryLabel);
    // The hold is noticed, but without a key the modifier is left out too, so Alt does not light
    // by itself.
    EXPECT_TRUE(guide.m_highlightKeys.empty());
    ReleaseButton();
}

TEST_F(UIHotkeyGuideWndTest, TheKeySettingsButtonOpensTheSecondSkillBarTabAndCloses) {
    UIHotkeyGuideWnd& guide = Open();
    // Sends the button's command directly, with no click. The frame after it comes before the
    // check that the guide is gone.
    guide.SendMsg(nullptr, kWndMsgCommand, UIHotkeyGuideWnd::kKeySettingsButtonId);
    Frame({});
    EXPECT_EQ(g_windowMgr.GetWindow(UIHotkeyGuideWnd::kWindowId), nullptr);
    auto* settings = dynamic_cast<UIHotKeyWnd*>(g_windowMgr.GetWindow(UIHotKeyWnd::kWindowId));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_currentSet, 3);
}

TEST_F(UIHotkeyGuideWndTest, TheGuideClosesWhenTheSettingsWindowCannotBeMade) {
    // Replaces the fixture's GetWindowInfo, and with zeros for every id the settings window is not
    // made.
    InstallScript("function GetWindowInfo(id) return 0, 0, 0, 0 end\n");
    UIHotkeyGuideWnd& guide = Open();
    guide.SendMsg(nullptr, kWndMsgCommand, UIHotkeyGuideWnd::kKeySettingsButtonId);
    Frame({});
    // The guide closes whether or not the settings window appears.
    EXPECT_EQ(g_windowMgr.GetWindow(UIHotkeyGuideWnd::kWindowId), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UIHotKeyWnd::kWindowId), nullptr);
}

}  // namespace
