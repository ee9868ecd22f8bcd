/*
 * Checks the graphics settings window against an invented set of display devices. The fixture
 * enumerates two displays into the global device table and gives the client state known values,
 * and it resets the shared settings afterwards. Tests open the window, send it the messages its
 * controls would send, and compare its fields with the client state: quality and screen values
 * wait in the window until Apply, while option boxes write through at once. Apply asks a yes/no
 * question, so tests that use it run inside a game mode that answers the box during its updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "3dlib/CTextureCache.h"
#include "actor/CGameActor.h"
#include "3dlib/ClientOptions.h"
#include "ui/windows/feature1/DisplayDeviceEnum.h"
#include "app/CModeHost.h"
#include "app/LaunchSettings.h"
#include "app/SetupSettings.h"
#include "mode/CGameMode.h"
#include "platform/DisplayList.h"
#include "resource/SpriteHalving.h"
#include "ui/CSkinMgr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/feature1/UIGraphicSettingWnd.h"
#include "world/CMapEnvironment.h"
#include "world/CWorld.h"

namespace graphicsettingwndtest {

using platform::DisplayInfo;
using platform::kRenderDepth16;
using platform::kRenderDepth32;

// The real game mode running a test body; a box that comes up is answered
// with `answer` and its text recorded.
class BoxAnsweringMode : public basicwindowtest::BodyGameMode {
public:
    // Keeps a reference to boxTexts, so that vector has to outlive the mode. The fixture passes
    // its own member, which can still be read after the mode has ended.
    BoxAnsweringMode(std::function<void()> body, int32_t answer, std::vector<std::string>& boxTexts)
        : BodyGameMode(std::move(body)), m_answer(answer), m_boxTexts(boxTexts) {}
    void OnUpdate() override {
        // Updates without a modal box do nothing, so the answer is not set before a question is
        // asked.
        if (!g_windowMgr.IsModalBoxOpen()) return;
        // The box is expected at the back of the window list. A modal window of another type is
        // recorded as "?", which makes the comparison of the texts fail instead of reading through
        // a null pointer.
        const auto* box = dynamic_cast<const UIMessageBox*>(g_windowMgr.GetWindowList().back());
        m_boxTexts.push_back(box != nullptr ? box->m_formatText : "?");
        g_windowMgr.m_modalAnswer = m_answer;
    }

private:
    int32_t m_answer;
    std::vector<std::string>& m_boxTexts;
};

// An actor of the world that notes the messages it is sent (message and
// first value) and does nothing with them.
class SettingsNotingActor : public CGameActor {
public:
    intptr_t SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                     intptr_t /*value3*/, intptr_t /*value4*/) override {
        messages.emplace_back(message, value1);
        return 0;
    }
    // Counts exact pairs only: the same message with another first value is not included.
    int32_t Count(int32_t message, intptr_t value1) const {
        return static_cast<int32_t>(
            std::count(messages.begin(), messages.end(), std::pair<int32_t, intptr_t>{message, value1}));
    }

    std::vector<std::pair<int32_t, intptr_t>> messages;
};

class UIGraphicSettingWndTest : public basicwindowtest::BasicWindowTest {
protected:
    static constexpr int32_t kYes = 172;
    static constexpr int32_t kNo = 173;

    UIGraphicSettingWndTest() {
        ClearDisplayDeviceTable();
        // Two hardware devices and one software device; the second display
        // offers other modes.
        DisplayInfo primary;
        primary.description = "Primary display";
        // Both renderers of the first display get a slot in the table, followed by the hardware
        // one of the second display. The window lists hardware devices only, so its second entry
        // is not the table's second slot.
        primary.renderers = {{"Card renderer", true, kRenderDepth16 | kRenderDepth32},
                             {"Soft renderer", false, kRenderDepth16 | kRenderDepth32}};
        // The modes lie on both sides of the window's limits: 800x600 and 1280x600 are too low,
        // 2560x1440 is too wide, and the 8-bit mode is not kept by the enumeration.
        primary.modes = {{800, 600, 32},   {1024, 768, 16},  {1024, 768, 32}, {1152, 864, 32},
                         {1280, 600, 32},  {1280, 1024, 32}, {2560, 1440, 32}, {1280, 1024, 8}};
        DisplayInfo second;
        second.description = "Second display";
        second.renderers = {{"Card renderer", true, kRenderDepth32}};
        second.modes = {{1024, 768, 32}, {1280, 1024, 32}};
        EnumerateDisplayDevices({primary, second}, nullptr);

        CClientState& state = GetClientState();
        // These three values match a mode that the first device offers, so the window opens with
        // nothing changed. The two quality modes start at 2, the top of their bars.
        state.m_screenWidth = 1024;
        state.m_screenHeight = 768;
        state.m_bitPerPixel = 32;
        state.m_spriteMode = 2;
        state.m_textureMode = 2;
        state.m_textureSizeDivisor = 1;
        GetClientOptions().lightmap = 1;
        g_mapEnvironment.m_noLightmap = 0;
    }
    ~UIGraphicSettingWndTest() override {
        ClearDisplayDeviceTable();
        GetClientOptions() = ClientOptions{};
        GetLaunchSettings() = LaunchSettings{};
        ResetSetupSettings();
        // Applying a quality setting changes the texture cache and the sprite halving for the
        // whole program, so both go back to full size for the tests that follow.
        CTextureCache::GetInstance().SetTextureDivisor(1);
        SetSpriteHalving({});
        // The folders are removed before the new scan; otherwise the skin manager would find this
        // test's skins again.
        std::filesystem::remove_all(m_client.File("skin"));
        CSkinMgr::GetInstance().SetCurSkinName(kDefaultSkinName);
        CSkinMgr::GetInstance().ScanSkins();
    }

    // The factory captures body and answer by reference, so it is taken out again before this
    // returns. Tests look at the client state afterwards, but check the window inside the body,
    // while the mode is still running.
    void RunWithAnswer(int32_t answer, const std::function<void()>& body) {
        g_modeHost.SetModeFactory([&](int) { return std::make_unique<BoxAnsweringMode>(body, answer, m_boxTexts); });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }
    // Returns null when the window does not open and leaves the check to the caller, since the
    // ASSERT macros can only be used in functions that return void.
    static UIGraphicSettingWnd* OpenOnDisplayTab() {
        auto* window = Open<UIGraphicSettingWnd>();
        if (window != nullptr) window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgTabSelected, 1);
        return window;
    }
    // Controls are hidden by moving them to a negative x, so the position tells whether the button
    // can be seen.
    static bool ApplyShown(const UIGraphicSettingWnd& window) { return window.m_applyButton->m_x >= 0; }
    static void Click(UICheckBox* box) { box->OnLBtnDown(1, 1); }
    // The lines printed in the chat window (or waiting for it) since the last call.
    static std::vector<std::string> PrintedTexts() {
        std::vector<std::string> texts;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            texts.push_back(line.text);
        // A notice may still wait in the queue or already stand in the history of the current chat
        // tab, so both places are read. When there is no chat window, the cast gives null and only
        // the queue counts.
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
        if (UIChatHisBox* box = chat != nullptr ? chat->GetHistoryBox(chat->GetCurrentTab()) : nullptr) {
            texts.insert(texts.end(), box->m_items.begin(), box->m_items.end());
            // Emptied like the queue above, so that the next call returns only newer lines.
            box->ClearItems();
        }
        return texts;
    }

    std::vector<std::string> m_boxTexts;
};

TEST_F(UIGraphicSettingWndTest, ListsHardwareDevicesAndTheModesOfTheSelectedOne) {
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);

    // The software device is left out, and the device of the second display goes by the name of
    // its display.
    EXPECT_EQ(window->m_deviceNames, (std::vector<std::string>{"Card renderer", "Second display"}));
    // Heights 664 to 1440, widths up to 2048, 16 or 32 bits.
    EXPECT_EQ(window->m_modeTexts, (std::vector<std::string>{"1024 x 768 x 16", "1024 x 768 x 32", "1152 x 864 x 32",
                                                             "1280 x 1024 x 32"}));
    // Index 1 is 1024 x 768 x 32, the mode in the client state.
    EXPECT_EQ(window->m_modeIndex, 1);
    // m_modeCount holds the index of the selected mode, not a number of modes.
    EXPECT_EQ(GetClientState().m_modeCount, 1);
    EXPECT_EQ(window->m_deviceName, "Card renderer");
}

TEST_F(UIGraphicSettingWndTest, AnUnlistedCurrentModeSelectsTheEntryListedBeforeIt) {
    // The device offers 1280x600x32, but it is too low to be listed. In sorted order it would
    // stand just before 1280 x 1024 x 32, so the entry in front of that place, 1152 x 864 x 32, is
    // selected.
    GetClientState().m_screenWidth = 1280;
    GetClientState().m_screenHeight = 600;
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_modeTexts[static_cast<size_t>(window->m_modeIndex)], "1152 x 864 x 32");
}

TEST_F(UIGraphicSettingWndTest, PickingAnotherDeviceMovesTheSavedModeIndexAtOnce) {
    auto* window = OpenOnDisplayTab();
    ASSERT_NE(window, nullptr);

    window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kDeviceButtonId);
    // The drop-down list is a window of its own. The test plays its part by sending the choice
    // with the list as sender and the chosen row as value.
    UIWindow* list = g_windowMgr.GetWindow(26);
    ASSERT_NE(list, nullptr);
    window->SendMsg(list, UIGraphicSettingWnd::kMsgListChoice, 1);

    EXPECT_EQ(window->m_deviceIndex, 1);
    EXPECT_EQ(window->m_modeTexts, (std::vector<std::string>{"1024 x 768 x 32", "1280 x 1024 x 32"}));
    // The current size and depth are kept where possible: 1024 x 768 x 32 has index 1 on the first
    // device and 0 on this one. The index in the client state follows without Apply.
    EXPECT_EQ(window->m_modeIndex, 0);
    EXPECT_EQ(GetClientState().m_modeCount, 0);
    // The device differs from the saved one: Apply shows.
    EXPECT_TRUE(ApplyShown(*window));
}

TEST_F(UIGraphicSettingWndTest, ApplyStaysOffTheWindowUntilADisplayValueChanges) {
    auto* window = OpenOnDisplayTab();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(ApplyShown(*window));
    EXPECT_EQ(window->UpdateApplyButton(), UIGraphicSettingWnd::kNoChange);

    // A quality value can change while the client runs, so it counts as a change that is applied
    // now.
    window->SendMsg(window->m_textureBar, UIGraphicSettingWnd::kMsgScrollBy, -1);
    EXPECT_EQ(window->UpdateApplyButton(), UIGraphicSettingWnd::kChangeAppliedNow);
    EXPECT_TRUE(ApplyShown(*window));

    // The full-screen switch needs a restart, and this outranks the texture change that is still
    // waiting.
    Click(window->m_fullScreenCheck);
    EXPECT_EQ(window->UpdateApplyButton(), UIGraphicSettingWnd::kChangeNeedsRestart);
    // The second click restores the saved value, and the result falls back to the texture change.
    // The window compares values and does not remember that something was clicked.
    Click(window->m_fullScreenCheck);
    EXPECT_EQ(window->UpdateApplyButton(), UIGraphicSettingWnd::kChangeAppliedNow);
}

TEST_F(UIGraphicSettingWndTest, ScrollingAQualityBarReportsTheChangeWithinItsRange) {
    auto* window = OpenOnDisplayTab();
    ASSERT_NE(window, nullptr);
    // The bar already stands at its top value of 2, so scrolling up reports a change of 0.
    EXPECT_EQ(window->SendMsg(window->m_spriteBar, UIGraphicSettingWnd::kMsgScrollUp), 0);
    // The result is the change that took place, not the one asked for: from 2 only two steps down
    // are left, so -5 gives -2.
    EXPECT_EQ(window->SendMsg(window->m_spriteBar, UIGraphicSettingWnd::kMsgScrollBy, -5), -2);
    EXPECT_EQ(window->m_spriteMode, 0);
    // Nothing is applied before Apply.
    EXPECT_EQ(GetClientState().m_spriteMode, 2);
}

TEST_F(UIGraphicSettingWndTest, ApplyingTextureQualityAsksAndTakesEffectWithoutQuitting) {
    std::vector<std::string> chat;
    RunWithAnswer(kYes, [&] {
        auto* window = OpenOnDisplayTab();
        ASSERT_NE(window, nullptr);
        window->SendMsg(window->m_textureBar, UIGraphicSettingWnd::kMsgScrollBy, -2);
        window->SendMsg(window->m_spriteBar, UIGraphicSettingWnd::kMsgScrollBy, -1);
        window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kApplyButtonId);
        // Once applied, the saved values equal the shown ones, and the button leaves the window
        // again.
        EXPECT_FALSE(ApplyShown(*window));
    });
    // This question belongs to changes that take effect at once; a change that needs a restart
    // asks with another text.
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"m3167"}));
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_textureMode, 0);
    // Texture mode 0 divides the texture size by 4, where the starting mode 2 goes with a divisor
    // of 1. The texture cache has to receive the same divisor, or the setting would be stored
    // without any effect.
    EXPECT_EQ(state.m_textureSizeDivisor, 4);
    EXPECT_EQ(CTextureCache::GetInstance().GetTextureDivisor(), 4);
    EXPECT_EQ(state.m_spriteMode, 1);
    // Sprite mode 1, one step below the top, halves the height of the sprites and leaves their
    // width alone.
    EXPECT_EQ(state.m_halfSpriteWidth, 0);
    EXPECT_EQ(state.m_halfSpriteHeight, 1);
    EXPECT_FALSE(GetLaunchSettings().restartAfterGraphicsChange);
}

TEST_F(UIGraphicSettingWndTest, ApplyingANewModeStoresItAndQuitsForARestart) {
    RunWithAnswer(kYes, [&] {
        auto* window = OpenOnDisplayTab();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kModeButtonId);
        // Row 3 is the last mode of the first device, 1280 x 1024 x 32.
        window->SendMsg(g_windowMgr.GetWindow(26), UIGraphicSettingWnd::kMsgListChoice, 3);
        Click(window->m_fullScreenCheck);
        window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kApplyButtonId);
    });
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"m3168"}));
    const CClientState& state = GetClientState();
    EXPECT_EQ(state.m_modeCount, 3);
    // The size and depth are stored along with the index, so all of them have to describe the same
    // entry of the list.
    EXPECT_EQ(state.m_screenWidth, 1280);
    EXPECT_EQ(state.m_screenHeight, 1024);
    EXPECT_EQ(state.m_bitPerPixel, 32);
    EXPECT_EQ(state.m_isFullScreenMode, 1);
    EXPECT_EQ(GetSetupSettings().deviceName, "Card renderer");
    EXPECT_TRUE(GetLaunchSettings().restartAfterGraphicsChange);
}

TEST_F(UIGraphicSettingWndTest, AnsweringNoToApplyChangesNothing) {
    RunWithAnswer(kNo, [&] {
        auto* window = OpenOnDisplayTab();
        ASSERT_NE(window, nullptr);
        Click(window->m_fullScreenCheck);
        window->SendMsg(window->m_textureBar, UIGraphicSettingWnd::kMsgScrollBy, -2);
        window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kApplyButtonId);
        // After a No the window keeps the changed values, so they still differ from the saved ones
        // and the button stays for another try.
        EXPECT_TRUE(ApplyShown(*window));
    });
    EXPECT_EQ(GetClientState().m_isFullScreenMode, 0);
    EXPECT_EQ(GetClientState().m_textureMode, 2);
    EXPECT_FALSE(GetLaunchSettings().restartAfterGraphicsChange);
}

TEST_F(UIGraphicSettingWndTest, TheLightMapBoxSwitchesTheGroundsLightMapsAtOnce) {
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);
    // The light map box is number 7 in the array, counted from 0.
    UICheckBox* lightMaps = window->m_optionChecks[7];
    EXPECT_EQ(lightMaps->m_state, 1);

    Click(lightMaps);
    EXPECT_EQ(GetClientOptions().lightmap, 0);
    // The option and the switch of the map environment have opposite meanings, so a click has to
    // write both: option 0 goes with m_noLightmap 1.
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 1);

    Click(lightMaps);
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 0);
}

TEST_F(UIGraphicSettingWndTest, CheckBoxesWriteTheirSwitchesAuraStoredInverted) {
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);
    CClientState& state = GetClientState();
    state.m_aura = 0;
    // This message makes the boxes read their state from the client state again, which lets the
    // test change m_aura behind the window's back.
    window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgOptionsChanged);
    EXPECT_EQ(window->m_optionChecks[4]->m_state, 1);

    // The box was ticked for an aura of 0, so the click unticks it and stores 1.
    Click(window->m_optionChecks[4]);
    EXPECT_EQ(state.m_aura, 1);
    Click(window->m_optionChecks[0]);
    EXPECT_EQ(state.m_monsterSnapOn_NoSkill, 1);
    Click(window->m_cameraDistanceCheck);
    EXPECT_EQ(state.m_bFarOutdoorView, 1);
    // The camera box also has to move the camera's own limit; the flag alone would not change the
    // view.
    EXPECT_FLOAT_EQ(state.m_camera.outdoorMaxViewDistance, 480.0f);
}

TEST_F(UIGraphicSettingWndTest, TheEmblemBoxPrintsOnlyWhenClicked) {
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);
    // Throws away what opening the window may have printed, so the next call reports the refresh
    // alone.
    PrintedTexts();
    // A refresh sets the boxes without a click, and must neither print the notice nor open the
    // chat window.
    window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgOptionsChanged);
    EXPECT_TRUE(PrintedTexts().empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatWnd));

    Click(window->m_emblemCheck);
    // The chat window opens for the notice.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kChatWnd));
    const std::vector<std::string> printed = PrintedTexts();
    std::string joined;
    for (const std::string& text : printed) joined += "[" + text + "]";
    // Searches within the lines, as a printed line may hold more than the notice, and expects it
    // exactly once.
    EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                            [](const std::string& text) { return text.find("m3527") != std::string::npos; }),
              1)
        << joined;
    EXPECT_EQ(GetClientState().m_msgKeyOption3526, 1);
}

TEST_F(UIGraphicSettingWndTest, TabsMoveTheOtherTabsControlsOffTheWindow) {
    auto* window = Open<UIGraphicSettingWnd>();
    ASSERT_NE(window, nullptr);
    // The first tab is open at the start, so controls of the display tab wait at x -200, outside
    // the window.
    EXPECT_EQ(window->m_deviceButton->m_x, -200);
    EXPECT_EQ(window->m_optionChecks[0]->m_x, 95);
    EXPECT_EQ(window->m_optionChecks[0]->m_y, 79);

    window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgTabSelected, 1);
    EXPECT_EQ(window->m_optionChecks[0]->m_x, -200);
    EXPECT_EQ(window->m_deviceButton->m_x, 150);
    EXPECT_EQ(window->m_trilinearCheck->m_y, 43 + 192);
}

TEST_F(UIGraphicSettingWndTest, WithoutAnyDeviceBothListsStayEmpty) {
    // Empties the table that the fixture filled; the window reads it on opening, so this has to
    // come first.
    ClearDisplayDeviceTable();
    auto* window = OpenOnDisplayTab();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_deviceNames.empty());
    EXPECT_TRUE(window->m_modeTexts.empty());
    const std::vector<std::string> drawn = DrawnTexts(*window);
    // The client state still says 1024x768x32, but without a list entry for it the window must not
    // draw that mode.
    EXPECT_FALSE(HasText(drawn, "1024 x 768 x 32"));
}

// Boxes 5 and 6 switch the auras (stored inverted: a ticked box turns them
// off); each change ends the state effects of every actor and asks for the
// level aura again, which an actor at the highest level shows only while
// the auras are on.
TEST_F(UIGraphicSettingWndTest, TheAuraBoxesRefreshTheStateEffectsOfEveryActor) {
    constexpr int32_t kEndEffect = 109;
    constexpr int32_t kLevelAura = 125;
    constexpr int32_t kLevelAuraEffect = 976;
    RunWithAnswer(kYes, [] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(mode, nullptr);
        CClientState& state = GetClientState();
        state.m_maxBaseLevel = 99;
        state.m_aura = 1;
        state.m_aura2 = 0;
        // The world lives on the stack of this body and is lent to the running mode, so it has to
        // be detached again before the body ends.
        CWorld world(mode);
        mode->m_world = &world;
        auto* knight = new SettingsNotingActor();
        knight->m_id = 5001;
        knight->m_job = 7;
        // Equal to the highest level set above, which is the condition for the level aura; a lower
        // level would leave the count of requests at 0.
        knight->m_baseLevel = 99;
        world.AddActor(knight);
        auto* window = Open<UIGraphicSettingWnd>();
        ASSERT_NE(window, nullptr);

        struct AuraStep {
            int32_t box;
            int32_t aura;    // the switches after the click
            int32_t aura2;
            int32_t levelAuras;  // level aura requests the click caused
        };
        // The steps build on each other, starting from aura 1 and aura2 0. Switching the first
        // aura off causes no level aura request, and switching it on again causes one. The second
        // switch causes one both ways, because the first aura stays on.
        const AuraStep steps[] = {{4, 0, 0, 0}, {4, 1, 0, 1}, {5, 1, 1, 1}, {5, 1, 0, 1}};
        for (const AuraStep& step : steps) {
            // The trace counts boxes from 1, so index 4 is reported as box 5.
            SCOPED_TRACE(testing::Message() << "box " << step.box + 1 << " to aura " << step.aura);
            // Cleared before the click, so that the counts below belong to this step alone.
            knight->messages.clear();
            Click(window->m_optionChecks[static_cast<size_t>(step.box)]);
            EXPECT_EQ(state.m_aura, step.aura);
            EXPECT_EQ(state.m_aura2, step.aura2);
            // The running effect is ended exactly once per click, also when the click turns an
            // aura on, so that no effect is shown twice.
            EXPECT_EQ(knight->Count(kEndEffect, kLevelAuraEffect), 1);
            EXPECT_EQ(knight->Count(kLevelAura, 0), step.levelAuras);
        }
        // Other boxes leave the actors alone.
        knight->messages.clear();
        Click(window->m_optionChecks[0]);
        EXPECT_TRUE(knight->messages.empty());
        // The windows go while the world is still attached; after that the mode lets go of it
        // before it is destroyed.
        g_windowMgr.RemoveAllWindows();
        mode->m_world = nullptr;
    });
}

// The skin list holds the default skin and every skin, one 16-pixel row
// each, at most five rows high; a longer list scrolls as far as its last
// skin, and opens with the current skin in view.
TEST_F(UIGraphicSettingWndTest, TheSkinListShowsEverySkinAndScrollsToTheLast) {
    struct SkinListCase {
        int32_t skins;
        int32_t current;  // index of the current skin, -1 the default
        int32_t height;
        int32_t scrollMaximum;
        int32_t topRow;
    };
    // The default adds one row: 2 skins make 3 rows and 3 * 16 = 48 pixels, while 6 skins make 7
    // rows, cut to 5 * 16 = 80 with 2 left to scroll. Current skin 5 is row 6, which needs a top
    // row of 2; skin 3 is row 4 and is in view from the top.
    const SkinListCase cases[] = {
        {0, -1, 16, 0, 0}, {2, 1, 48, 0, 0}, {4, 0, 80, 0, 0}, {6, 5, 80, 2, 2}, {6, -1, 80, 2, 0}, {6, 3, 80, 2, 0},
    };
    for (const SkinListCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skins << " skins, current " << c.current);
        std::filesystem::remove_all(m_client.File("skin"));
        for (int32_t index = 0; index < c.skins; ++index)
            std::filesystem::create_directories(m_client.File("skin/skin" + std::to_string(index)));
        CSkinMgr& skins = CSkinMgr::GetInstance();
        // The name is set before the scan, and the checks below make sure that the scan has found
        // the folders and the index belonging to that name.
        skins.SetCurSkinName(c.current >= 0 ? "skin" + std::to_string(c.current) : std::string(kDefaultSkinName));
        skins.ScanSkins();
        ASSERT_EQ(skins.GetSkinCount(), c.skins);
        ASSERT_EQ(skins.GetCurSkinIndex(), c.current);

        auto* window = Open<UIGraphicSettingWnd>();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIGraphicSettingWnd::kMsgClick, UIGraphicSettingWnd::kSkinButtonId);
        auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->m_list, nullptr);
        EXPECT_EQ(list->m_height, c.height);
        EXPECT_EQ(list->m_list->GetItemCount(), c.skins + 1);
        // Row 0 is the default skin, so a skin's row is its index plus 1, and the default's index
        // of -1 gives row 0.
        EXPECT_EQ(list->m_list->m_selected, c.current + 1);
        ASSERT_NE(list->m_list->m_vertScrollBar, nullptr);
        EXPECT_EQ(list->m_list->m_vertScrollBar->m_maximum, c.scrollMaximum);
        EXPECT_EQ(list->m_list->m_topLine, c.topRow);
        // Closes the window and its list, so that the next case opens them anew with its own
        // skins.
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace graphicsettingwndtest
