/*
 * Opens the emotion shortcut window through the window manager and checks its ten text lines
 * against the two places they are kept: the client state and the registry settings, here held in
 * memory. Opening fills the lines from the client state, and the enter message writes them back to
 * both. The client state and the window manager are global, so the fixture swaps in known texts
 * before a test and puts the old ones back after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/item/UIEmotionWnd.h"

namespace {

// Starts and ends with a backslash because it is appended directly to the product's key; the
// values below it are named by slot number, "0" to "9".
constexpr char kEmotionTestKey[] = "\\ShortCutList\\";

// The shortcut window made by the factory, with ten known texts in the
// client state and an in-memory registry.
class EmotionWndTest : public uitest::DialogTest {
protected:
    EmotionWndTest() {
        CClientState& state = GetClientState();
        // The client state outlives the test, so its texts are kept here and restored by the
        // destructor.
        m_savedTexts = state.m_emotionShortcutTexts;
        state.m_emotionShortcutTexts.clear();
        for (int k = 0; k < 10; ++k) state.m_emotionShortcutTexts.push_back("text" + std::to_string(k));
        g_windowMgr.GetWindowLayout().emotionWnd.SetRect({200, 150, 375, 280});
    }
    // The texts go back only after the windows are gone, so no window of this test meets the
    // restored list.
    ~EmotionWndTest() override {
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_emotionShortcutTexts = m_savedTexts;
    }

    // Only records a failure, since a function that returns a value cannot use ASSERT; callers
    // check the pointer themselves.
    UIEmotionWnd* Open() {
        auto* window = dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(UIEmotionWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A missing value gives an empty optional, which does not equal "". Comparing with ""
    // therefore passes only if an empty text was really stored.
    std::optional<std::string> Stored(int k) const {
        return platform::ReadString(m_settings, platform::RegistryRoot::LocalMachine,
                                    std::string(kProductRegistryKey) + kEmotionTestKey, std::to_string(k));
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Must be declared before the service that keeps its address.
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};

private:
    std::vector<std::string> m_savedTexts;
};

TEST_F(EmotionWndTest, TheFactoryMakesTenLabelledLinesFromTheClientStateAtThePlacementRecord) {
    UIEmotionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Made 375 x 260; message 34 moves it to the record's x and y.
    EXPECT_EQ(window->m_width, 375);
    EXPECT_EQ(window->m_height, 260);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 150);
    // Slot 9 carries "Alt + 0", so the labels follow the keyboard's number row and not the slot
    // index.
    const char* labels[] = {"Alt + 1", "Alt + 2", "Alt + 3", "Alt + 4", "Alt + 5",
                            "Alt + 6", "Alt + 7", "Alt + 8", "Alt + 9", "Alt + 0"};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const auto slot = static_cast<size_t>(k);
        EXPECT_EQ(window->m_labels[slot]->GetText(), labels[k]);
        EXPECT_EQ(window->m_labels[slot]->m_x, 20);
        // The rows are 21 apart and a label sits 3 below the top of its line: for slot 9 the label
        // is at 23 + 189 = 212, the line at 209.
        EXPECT_EQ(window->m_labels[slot]->m_y, 23 + 21 * k);
        EXPECT_EQ(window->m_lines[slot]->m_x, 83);
        EXPECT_EQ(window->m_lines[slot]->m_y, 20 + 21 * k);
        EXPECT_EQ(std::string(window->m_lines[slot]->GetText()), "text" + std::to_string(k));
    }
    // The first line has the focus at once, so a text sent to the focused line has a target right
    // after opening.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_lines[0]);
    EXPECT_EQ(window->m_viewButton->m_x, 375 - 50);
    EXPECT_EQ(window->m_viewButton->m_y, 260 - 25);

    // An invalid record is reset to its default place.
    g_windowMgr.RemoveAllWindows();
    // x 5000 is far beyond the 800 wide screen. The default place happens to equal the fixture's
    // own record, (200, 150).
    g_windowMgr.GetWindowLayout().emotionWnd.SetRect({5000, 150, 375, 280});
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 150);
}

TEST_F(EmotionWndTest, EnterStoresTheTextsAndAnEmptyLineKeepsTheOldClientText) {
    UIEmotionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Three lines cover the cases: an ordinary text, an empty one and one of 60 characters, longer
    // than a line keeps.
    window->m_lines[3]->SetText("hello");
    window->m_lines[5]->SetText("");
    window->m_lines[7]->SetText(std::string(60, 'x').c_str());
    window->SendMsg(nullptr, kWndMsgEnter);

    const std::vector<std::string>& kept = GetClientState().m_emotionShortcutTexts;
    EXPECT_EQ(kept[3], "hello");
    // The two stores part ways on an empty line: the client state keeps "text5", while the
    // registry receives the empty text.
    EXPECT_EQ(kept[5], "text5");
    // The 60 characters are cut to 50, in the client state as well as in the registry.
    EXPECT_EQ(kept[7], std::string(50, 'x'));
    EXPECT_EQ(Stored(3), "hello");
    EXPECT_EQ(Stored(5), "");
    // Lines nobody touched are stored too, so enter writes the whole set.
    EXPECT_EQ(Stored(0), "text0");
    EXPECT_EQ(Stored(7), std::string(50, 'x'));
}

TEST_F(EmotionWndTest, SetLineTextFillsTheFocusedLineOrTheNamedOne) {
    UIEmotionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    g_windowMgr.SetFocusEdit(window->m_lines[2]);
    // -1 means the line with the focus; 0 to 9 name a line directly, whatever has the focus.
    window->SetLineText("/wave", -1);
    EXPECT_EQ(std::string(window->m_lines[2]->GetText()), "/wave");
    window->SetLineText("/bow", 9);
    EXPECT_EQ(std::string(window->m_lines[9]->GetText()), "/bow");
    // One past the last line, so it names none.
    window->SetLineText("/none", 10);

    // The chat room password window takes the focus: no shortcut line has it.
    ASSERT_NE(g_windowMgr.MakeWindow(29), nullptr);
    window->SetLineText("/lost", -1);
    // With the focus outside the ten lines, -1 finds no target and the text is dropped.
    for (UIEditCtrl2* line : window->m_lines) EXPECT_NE(std::string(line->GetText()), "/lost");
}

TEST_F(EmotionWndTest, TheViewButtonOpensAndClosesTheListAndTheCloseButtonClosesTheWindow) {
    UIEmotionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, UIEmotionWnd::kViewButtonId);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEmotionWnd::kListWindowId));
    // The same button works as a switch: a second command closes the list, which is checked after
    // a frame has passed.
    window->SendMsg(nullptr, kWndMsgCommand, UIEmotionWnd::kViewButtonId);
    NextFrame();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEmotionWnd::kListWindowId));

    // Taken before closing, because the window itself must not be asked once it may be gone.
    const int32_t serial = window->GetSerial();
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    NextFrame();
    EXPECT_FALSE(IsOpen(serial));
}

TEST_F(EmotionWndTest, ItDrawsItsTitle) {
    UIEmotionWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Clears the texts recorded so far, so a title found below comes from this Draw.
    TakeTextDraws();
    Draw(*window);
    bool titleDrawn = false;
    for (const std::string& draw : TakeTextDraws())
        titleDrawn = titleDrawn || draw.rfind(Msg(574) + "@", 0) == 0;
    EXPECT_TRUE(titleDrawn);
}

}  // namespace
