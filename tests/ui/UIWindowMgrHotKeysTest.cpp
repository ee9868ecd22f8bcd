#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "net/CReplayMgr.h"
#include "platform/KeyboardState.h"
#include "platform/PosixFileSystem.h"
#include "platform/VirtualKeys.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/HotKeyScript.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/basic/UIMenuIconWnd.h"
#include "ui/windows/feature1/UIQuoroInboxWnd.h"

namespace {

constexpr uint32_t kWindowMgrHotKeysKey = 'K';

// Keys map to behaviours through a table that the tests fill; the script
// answers -1 for keys it does not know.
constexpr const char* kHotKeyScript = R"(
Bindings = {}
function GetBehaviorOfHotKey2(set, key, modifier)
  local behavior = Bindings[key * 1000 + modifier]
  if behavior == nil then return -1 end
  return behavior
end
-- The emotion list that behaviour 111 toggles counts the emotions when it opens.
function GetEmotionOrderListSize() return 0 end
function ReqEmotionByMsgStr(word)
  if word == "/hi" then return 1 end
  return -1
end
)";

// A client folder and a text rasterizer for the windows that load their
// pictures and measure their texts when they open.
class UIWindowMgrHotKeysTest : public testkit::ClientFolderTest {
protected:
    UIWindowMgrHotKeysTest() {
        ResetClientStateForTests();
        testkit::InstallHotKeyScript(kHotKeyScript);
        platform::GetKeyboardState().Clear();
        // A chat window made by an earlier test leaves its input bar open.
        g_windowMgr.m_chatInputOpen = 0;
    }
    ~UIWindowMgrHotKeysTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ResetStandIns();
        g_windowMgr.m_equipWndPage = 0;
        g_windowMgr.m_navigationHold = 0;
        g_windowMgr.GetWindowLayout().minimapArgb = 0xAAFFFFFF;
        CReplayMgr& replay = CReplayMgr::GetInstance();
        replay.SetSpeedMode(1);
        for (uint8_t& option : replay.m_options) option = 0;
        platform::GetKeyboardState().Clear();
        g_windowMgr.TranslateHotKey(0, 0);
        ResetClientStateForTests();
        g_windowMgr.m_chatInputOpen = 0;
    }

    static void Bind(uint32_t key, uint32_t modifier, int32_t behavior) {
        const std::string chunk =
            "Bindings[" + std::to_string(key * 1000 + modifier) + "] = " + std::to_string(behavior);
        testkit::InstallHotKeyScript(std::string(kHotKeyScript) + chunk);
    }

    // Presses the key bound to `behavior` and runs the behaviour.
    static bool Press(int32_t behavior) {
        Bind(kWindowMgrHotKeysKey, 0, behavior);
        EXPECT_EQ(g_windowMgr.TranslateHotKey(kWindowMgrHotKeysKey, 0), UIWindowMgr::kHotKeyKey);
        return g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey);
    }

    // The messages windows received as (window id, message, first value).
    std::vector<std::array<intptr_t, 3>> Received() const {
        std::vector<std::array<intptr_t, 3>> received;
        for (const auto& m : m_windows.log.messages) received.push_back({m.windowId, m.message, m.values[0]});
        return received;
    }

    // The chat window and the emotion list measure their lines.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textService{platform::Services{.text = &m_rasterizer}};
    testkit::RecordingWindows m_windows;
};

// Behaviours that pass a message or a button code to open windows.
struct WindowMessageCase {
    int32_t behavior;
    std::vector<int32_t> openIds;
    std::vector<std::array<intptr_t, 3>> expected;
};

TEST_F(UIWindowMgrHotKeysTest, BehavioursMessageTheirWindows) {
    const WindowMessageCase cases[] = {
        {9, {36}, {{36, 41, 0}}},
        {44, {36}, {{36, 41, 8}}},
        {100, {0}, {{0, 6, 187}}},
        {103, {0}, {{0, 6, 346}}},
        {147, {0}, {{0, 6, 177}}},
        {117, {36}, {{36, 6, 201}}},
        {155, {36}, {{36, 6, 534}}},
        {132, {307}, {{307, 60, 0}}},
        {138, {307, 182}, {{307, 6, 384}, {182, 6, 384}}},
        {151, {307, 182}, {{307, 6, 461}, {182, 6, 461}}},
        {142, {203, 140}, {{203, 6, 186}}},
        {142, {140}, {{140, 6, 185}}},
        {9, {}, {}},
        {100, {}, {}},
    };
    for (const WindowMessageCase& c : cases) {
        SCOPED_TRACE(c.behavior);
        for (int32_t id : c.openIds) m_windows.Open(id);
        EXPECT_TRUE(Press(c.behavior));
        EXPECT_EQ(Received(), c.expected);
        g_windowMgr.RemoveAllWindows();
        m_windows.log.messages.clear();
    }
    // Behaviour 9 is column 0, row 1 of the shortcut bar.
    m_windows.Open(36);
    Press(9);
    EXPECT_EQ(m_windows.log.messages[0].values[1], 1);
}

TEST_F(UIWindowMgrHotKeysTest, UnlistedBehavioursAndUnboundKeysRunNothing) {
    EXPECT_FALSE(Press(45));
    EXPECT_FALSE(Press(99));
    EXPECT_FALSE(Press(158));
    EXPECT_FALSE(g_windowMgr.TranslateHotKey('Z', 0) != UIWindowMgr::kHotKeyKey);
    EXPECT_FALSE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    // Only status 4 runs a behaviour.
    Bind(kWindowMgrHotKeysKey, 0, 9);
    g_windowMgr.TranslateHotKey(kWindowMgrHotKeysKey, 0);
    EXPECT_FALSE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyModifierAlone));
}

TEST_F(UIWindowMgrHotKeysTest, ToggledWindowsOpenAndClose) {
    // {behaviour, the window it toggles}; all need the basic-info window.
    const std::pair<int32_t, int32_t> cases[] = {{108, 140}, {111, 87}, {115, 112}, {144, 237}, {110, 212}};
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    for (const auto& [behavior, id] : cases) {
        SCOPED_TRACE(behavior);
        EXPECT_TRUE(Press(behavior));
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(id));
        EXPECT_TRUE(Press(behavior));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(id));
    }
    g_windowMgr.RemoveAllWindows();
    // Without the basic-info window they do nothing but still count as run.
    EXPECT_TRUE(Press(108));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(140));
    // 149 needs nothing.
    EXPECT_TRUE(Press(149));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(270));
}

// The sample folder's key script binds Alt+Z to the messenger's party page:
// the key opens the messenger on its party tab and closes it again.
TEST_F(UIWindowMgrHotKeysTest, SampleAltZOpensAndClosesTheMessengerOnItsPartyTab) {
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    g_windowMgr.GetWindowLayout().messengerGroupWnd.radio = 0;
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('Z', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    const auto* messenger =
        dynamic_cast<UIMessengerGroupWnd*>(g_windowMgr.GetWindow(UIMessengerGroupWnd::kWindowId));
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->m_tab, UIMessengerGroupWnd::kPartyTab);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().messengerGroupWnd.radio, 1);

    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMessengerGroupWnd::kWindowId));
}

// The sample folder's key script binds Alt+T to the tip box and Alt+Y to the
// command list (with the basic information window open): each key opens its
// window and closes it again.
TEST_F(UIWindowMgrHotKeysTest, SampleAltTAndAltYToggleTheTipBoxAndTheCommandList) {
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    constexpr int32_t kTipBoxWnd = 315;
    constexpr int32_t kCommandListWnd = 112;
    for (const auto& [key, window] : {std::pair{'T', kTipBoxWnd}, std::pair{'Y', kCommandListWnd}}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(g_windowMgr.TranslateHotKey(key, 0), UIWindowMgr::kHotKeyKey);
        EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(window));
        EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(window));
    }
}

// The sample folder's key script binds Ctrl+M to the mail entry of the menu:
// the key opens the mailbox and closes it again, as the menu's icon does.
TEST_F(UIWindowMgrHotKeysTest, SampleCtrlMOpensAndClosesTheMailbox) {
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    ASSERT_NE(g_windowMgr.MakeWindow(UIMenuIconWnd::kWindowId), nullptr);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('M', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIQuoroInboxWnd::kWindowId));
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIQuoroInboxWnd::kWindowId));
}

// The sample folder's key script binds Alt+P to the pet information window,
// which opens while the player has a pet out and closes on the next press.
TEST_F(UIWindowMgrHotKeysTest, SampleAltPTogglesThePetWindowOfAPetThatIsOut) {
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    constexpr int32_t kPetInfoWnd = 88;

    GetClientState().m_petId = -1;
    ASSERT_EQ(g_windowMgr.TranslateHotKey('P', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kPetInfoWnd)) << "no pet is out";

    GetClientState().m_petId = 5;
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kPetInfoWnd));
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kPetInfoWnd));
}

// The sample folder's key script binds Alt+U to the quest book (the basic
// information window's quest button, 346, which toggles it) and Ctrl+A to
// the achievement window, which opens and closes again.
TEST_F(UIWindowMgrHotKeysTest, SampleAltUPressesTheQuestButtonAndCtrlATogglesTheAchievementWindow) {
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('U', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, UIWindowMgr::kBasicInfoWnd);
    EXPECT_EQ(m_windows.log.messages[0].message, 6);
    EXPECT_EQ(m_windows.log.messages[0].values[0], 346);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, false);

    constexpr int32_t kAchievementWnd = 270;
    platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('A', 0), UIWindowMgr::kHotKeyKey);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kAchievementWnd));
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kAchievementWnd));
}

TEST_F(UIWindowMgrHotKeysTest, ShiftFallsBackToTheEnabledDefaultHotKey) {
    GetClientState().m_defaultHotKeys = {{platform::VK_F1, 0}, {platform::VK_F2, 1}, {platform::VK_F1, 1}};
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
    g_windowMgr.TranslateHotKey(platform::VK_F1, 0);
    EXPECT_EQ(g_windowMgr.GetCapturedModifier(), platform::VK_SHIFT);
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), 2);

    // Not while the chat input is open, and never without Shift.
    g_windowMgr.m_chatInputOpen = 1;
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
    g_windowMgr.m_chatInputOpen = 0;
    platform::GetKeyboardState().Clear();
    g_windowMgr.TranslateHotKey(platform::VK_F1, 0);
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
}

// Data scripts without the lookup function bind no key: every key gives no
// behaviour without a box, and Shift still finds the default hot-keys. A
// lookup that fails while it runs is a script error and is shown.
TEST_F(UIWindowMgrHotKeysTest, WithoutTheLookupFunctionKeysHaveNoBehaviourAndNoBox) {
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services(platform::Services{.messageBoxes = &boxes});
    testkit::InstallHotKeyScript("x = 1");
    g_windowMgr.TranslateHotKey(kWindowMgrHotKeysKey, 0);
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), -1);
    EXPECT_FALSE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    GetClientState().m_defaultHotKeys = {{platform::VK_F2, 1}};
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
    g_windowMgr.TranslateHotKey(platform::VK_F2, 0);
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), 0);
    EXPECT_TRUE(boxes.ShownBoxes().empty());

    testkit::InstallHotKeyScript("function GetBehaviorOfHotKey2(set, key, modifier) error('broken') end");
    EXPECT_EQ(g_windowMgr.GetHotKeyBehavior(), 0);
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].title, "GetBehaviorOfHotKey2");
}

TEST_F(UIWindowMgrHotKeysTest, ReplayPlaybackRunsOnlyTheAllowedBehaviours) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeedMode(6);
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    g_windowMgr.GetWindowLayout().chatWndShow = 1;

    EXPECT_FALSE(Press(118));
    EXPECT_EQ(chat->m_isShown, 1);
    replay.m_options[CReplayMgr::kOptionChat] = 1;
    EXPECT_TRUE(Press(118));
    EXPECT_EQ(chat->m_isShown, 0);

    EXPECT_FALSE(UIWindowMgr::IsBehaviorAllowedInReplay(112));
    EXPECT_TRUE(UIWindowMgr::IsBehaviorAllowedInReplay(139));
    const std::vector<int> modeMessages = testkit::RunInMode(MODE_GAME, [&] { EXPECT_FALSE(Press(112)); });
    EXPECT_TRUE(modeMessages.empty());
}

TEST_F(UIWindowMgrHotKeysTest, HeldHotKeysAndTheNavigationHoldStopEverything) {
    m_windows.Open(36);
    GetClientState().m_characterOptions[5] = 1;
    EXPECT_FALSE(Press(9));
    GetClientState().m_characterOptions[5] = 0;
    g_windowMgr.m_navigationHold = 1;
    EXPECT_FALSE(Press(9));
    EXPECT_TRUE(m_windows.log.messages.empty());
}

TEST_F(UIWindowMgrHotKeysTest, EquipmentPagesOpenCloseAndSwitch) {
    Press(101);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kEquipWnd));
    Press(101);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kEquipWnd));
    Press(101);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kEquipWnd));
    // The other page's key switches the open window's page.
    Press(156);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kEquipWnd));
    EXPECT_EQ(g_windowMgr.m_equipWndPage, 1);
    Press(156);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kEquipWnd));
}

TEST_F(UIWindowMgrHotKeysTest, MinimapZoomGoesOpaqueTranslucentThenCloses) {
    testkit::RunInMode(MODE_GAME, [&] {
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.minimapArgb = 0xAAFFFFFF;
        Press(113);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(14));
        EXPECT_EQ(layout.minimapArgb, 0xFFFFFFFFu);
        Press(113);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(14));
        EXPECT_EQ(layout.minimapArgb, 0xAAFFFFFFu);
        Press(113);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(14));
    });
}

TEST_F(UIWindowMgrHotKeysTest, ModeBehavioursAndEmotionsReachTheCurrentMode) {
    CClientState& state = GetClientState();
    const std::vector<int> messages = testkit::RunInMode(MODE_GAME, [&] {
        Press(112);
        Press(120);
        Press(121);
        Press(210);                // service type 0: emotion 13
        Press(219);                // no emotion
        state.m_serviceType = 14;  // 14 and 20: emotion 66
        Press(210);
        state.m_serviceType = 6;
        Press(212);  // nothing for service type 6
        Press(211);  // 35
    });
    EXPECT_EQ(messages, (std::vector<int>{42, 21, 41, 68, 31, 13, 31, 66, 31, 35}));
}

TEST_F(UIWindowMgrHotKeysTest, ChatMacrosGoOutByChannelOrAsCommands) {
    CClientState& state = GetClientState();
    state.m_emotionShortcutTexts = {"hello all", "/hi", "/nosuchcommand x", "", "", "", "", "", "", ""};
    state.m_chatChannel = 1;  // party, but no party
    std::vector<int> messages = testkit::RunInMode(MODE_GAME, [&] { Press(200); });
    EXPECT_EQ(messages, std::vector<int>{6});
    EXPECT_EQ(g_windowMgr.m_chatSendText, "hello all");

    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_name = "Mate";
    state.m_partyList.push_back(member);
    messages = testkit::RunInMode(MODE_GAME, [&] { Press(200); });
    EXPECT_EQ(messages, std::vector<int>{66});
    state.m_chatChannel = 2;
    state.m_isInGuild = 1;
    messages = testkit::RunInMode(MODE_GAME, [&] { Press(200); });
    EXPECT_EQ(messages, std::vector<int>{129});

    // An emotion text is done; another command goes through the parser.
    messages = testkit::RunInMode(MODE_GAME, [&] { Press(201); });
    EXPECT_TRUE(messages.empty());
    messages = testkit::RunInMode(MODE_GAME, [&] { Press(202); });
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], 42);

    // Without a mode no macro is sent.
    g_windowMgr.ResetStandIns();
    EXPECT_TRUE(Press(200));
    EXPECT_TRUE(g_windowMgr.m_chatSendTexts.empty());
}

TEST_F(UIWindowMgrHotKeysTest, BankAndShortcutSetSendTheirPackets) {
    testkit::FakeServerConnection server;
    CClientState& state = GetClientState();
    state.m_aid = 0x01020304;
    state.m_characterOptions[10] = 1;
    state.m_shortcutSetBytes = {7, 9};
    m_windows.Open(36);
    Press(146);
    Press(148);
    const auto& sent = server.SentPackets();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(sent[1], (std::vector<uint8_t>{0x22, 0x0B, 0x01, 0x00, 9}));
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].message, 143);
    EXPECT_EQ(m_windows.log.messages[0].values[0], 1);
    EXPECT_EQ(m_windows.log.messages[0].values[1], 1);

    // With the bank window open the key closes it and sends nothing.
    m_windows.Open(275);
    Press(146);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(275));
    EXPECT_EQ(server.SentPackets().size(), 2u);
}

TEST_F(UIWindowMgrHotKeysTest, ChatWindowVisibilityKey) {
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    // The key steps the size up (1 -> 4): a window with its tabs in view stays.
    chat->SetSizeLevel(1);
    Press(119);
    EXPECT_EQ(chat->m_isShown, 1);
    EXPECT_EQ(chat->GetSizeLevel(), 4);

    // From 13 the step wraps to level 0, and the window goes.
    chat->SetSizeLevel(13);
    Press(119);
    EXPECT_EQ(chat->GetSizeLevel(), 0);
    EXPECT_EQ(chat->m_isShown, 0);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatWndShow, 0);

    // Shown again, the window lays its input bar out anew.
    const uint8_t savedInputOpen = g_windowMgr.m_chatInputOpen;
    g_windowMgr.m_chatInputOpen = 0;
    chat->LayOutInputBar();
    ASSERT_EQ(chat->GetInput(0)->m_x, -100);
    g_windowMgr.m_chatInputOpen = 1;
    m_windows.Open(30);
    Press(119);
    EXPECT_EQ(chat->m_isShown, 1);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().chatWndShow, 1);
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), chat);
    EXPECT_EQ(chat->GetInput(0)->m_x, 110);
    g_windowMgr.m_chatInputOpen = savedInputOpen;
}

TEST_F(UIWindowMgrHotKeysTest, HideCycleHidesClosesAndRestores) {
    testkit::RecordingWindow& basic = m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    testkit::RecordingWindow& untracked = m_windows.Open(2);
    m_windows.Open(10);  // tracked: closed by the cycle
    testkit::RecordingWindow& hidden = m_windows.Open(3);
    hidden.m_isShown = 0;
    auto hideCodes = [&] {
        int count = 0;
        for (const auto& m : m_windows.log.messages)
            count += (m.windowId == 0 && m.message == 6 && m.values[0] == 207);
        return count;
    };

    g_windowMgr.CycleInterfaceHide();
    EXPECT_EQ(g_windowMgr.GetHideCycleState(), 1);
    EXPECT_EQ(g_windowMgr.GetHiddenWindows().size(), 3u);
    EXPECT_EQ(hideCodes(), 1);

    // Step 1 first closes the tracked window.
    g_windowMgr.CycleInterfaceHide();
    g_windowMgr.ProcessInput();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(10));
    EXPECT_EQ(g_windowMgr.GetHideCycleState(), 1);
    EXPECT_EQ(hideCodes(), 2);

    // Then it hides everything.
    g_windowMgr.CycleInterfaceHide();
    EXPECT_EQ(g_windowMgr.GetHideCycleState(), 2);
    EXPECT_EQ(basic.m_isShown, 0);
    EXPECT_EQ(untracked.m_isShown, 0);

    // A window opened meanwhile is closed first ...
    m_windows.Open(44);
    g_windowMgr.CycleInterfaceHide();
    g_windowMgr.ProcessInput();
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(44));
    EXPECT_EQ(g_windowMgr.GetHideCycleState(), 2);

    // ... and then the hidden windows come back with the minimap zoom window.
    g_windowMgr.CycleInterfaceHide();
    EXPECT_EQ(g_windowMgr.GetHideCycleState(), 1);
    EXPECT_EQ(basic.m_isShown, 1);
    EXPECT_EQ(untracked.m_isShown, 1);
    EXPECT_EQ(hidden.m_isShown, 0);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(14));
    EXPECT_EQ(g_windowMgr.GetHiddenWindows().size(), 2u);
}

TEST_F(UIWindowMgrHotKeysTest, ShopTitlesFollowTheFlagAndTheOption) {
    testkit::RecordingWindow& sign = m_windows.Open(189);
    g_windowMgr.SetShowShopTitles(false);
    EXPECT_EQ(sign.m_isShown, 0);
    EXPECT_FALSE(g_windowMgr.m_showShopTitles);
    g_windowMgr.ShowShopTitlesIf(1);
    EXPECT_EQ(sign.m_isShown, 1);
    GetClientState().m_showShopTitles = 0;
    g_windowMgr.ShowShopTitlesIf(1);
    EXPECT_EQ(sign.m_isShown, 0);
}

}  // namespace
