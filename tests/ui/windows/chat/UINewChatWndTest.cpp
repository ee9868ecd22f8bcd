#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "3dlib/CDCBitmap.h"
#include "platform/PosixFileSystem.h"
#include "script/MsgStr.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/InterfaceBitmaps.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"

namespace {

// One message the game mode got, with the texts it pointed at copied while
// they were alive.
struct NewChatModeCall {
    int message = 0;
    intptr_t kind = 0;
    std::string name;                 // message 11
    std::array<std::string, 3> args;  // message 42
    bool operator==(const NewChatModeCall&) const = default;
};

// The game mode while a test body runs: records what the chat window sends it.
class NewChatGameMode : public CMode {
public:
    explicit NewChatGameMode(std::function<void()> body) : m_body(std::move(body)) {}

    int Run() override {
        m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t /*arg3*/,
                     intptr_t /*arg4*/) override {
        NewChatModeCall call{message, 0, {}, {}};
        if (message == 11 && arg1 != 0) call.name = reinterpret_cast<const char*>(arg1);
        if (message == 42) {
            call.kind = arg1;
            if (arg2 != 0) call.args = *reinterpret_cast<const std::array<std::string, 3>*>(arg2);
        }
        calls.push_back(call);
        return 0;
    }

    std::vector<NewChatModeCall> calls;

private:
    std::function<void()> m_body;
};

// A tab with the given line kinds switched on.
CHAT_TAB_INFO NewChatTab(const std::string& name, std::initializer_list<int> kinds) {
    CHAT_TAB_INFO tab;
    tab.TabName = name;
    for (int kind : kinds) tab.option[static_cast<size_t>(kind)] = 1;
    return tab;
}

// The chat window made by the window manager from a tab list of the test,
// with the language object and keyboard of the edit-control fixture and a
// client folder of its own. The player is "Me"; message i reads "m<i>".
class UINewChatWndTest : public edittest::EditCtrlTest {
protected:
    UINewChatWndTest() {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.m_chatSendTexts.clear();
        CClientState& state = GetClientState();
        m_savedName = state.m_charName;
        m_savedServiceType = state.m_serviceType;
        m_savedTabs = state.m_chatTabList;
        m_savedDetached = state.m_detachedChatList;
        m_savedCanDrag = state.m_bCanDragWnd;
        m_savedEnterToChat = g_windowMgr.m_changeChatMode;
        m_savedInputOpen = g_windowMgr.m_chatInputOpen;
        state.m_charName = "Me";
        state.m_serviceType = 0;
        state.m_chatTabList.clear();
        state.m_detachedChatList.clear();
        state.m_bCanDragWnd = 0;
        g_windowMgr.m_changeChatMode = 0;
        std::string table;
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#";
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), table);
        LoadMsgStringTable();
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        // The bitmaps a detached window needs of its own, so that making one
        // reports no missing file into the chat.
        for (const char* name : {"basic_interface/stickon_a.bmp", "basic_interface/stickon_b.bmp", "btn_resize.bmp"}) {
            testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath(name)),
                                   testkit::SolidBmpFile(12, 12, 0xFF404040));
        }
    }
    ~UINewChatWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
        CResourceCache::GetInstance().ReleaseAll();
        CClientState& state = GetClientState();
        state.m_charName = m_savedName;
        state.m_serviceType = m_savedServiceType;
        state.m_chatTabList = m_savedTabs;
        state.m_detachedChatList = m_savedDetached;
        state.m_bCanDragWnd = m_savedCanDrag;
        g_windowMgr.m_changeChatMode = m_savedEnterToChat;
        g_windowMgr.m_chatInputOpen = m_savedInputOpen;
    }

    // Makes the window from `tabs` (none: the window's default tab).
    UINewChatWnd& Open(const std::vector<CHAT_TAB_INFO>& tabs = {}) {
        CClientState& state = GetClientState();
        for (const CHAT_TAB_INFO& tab : tabs) state.m_chatTabList[static_cast<int32_t>(state.m_chatTabList.size())] = tab;
        m_chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
        EXPECT_NE(m_chat, nullptr);
        // Bitmaps missing from the test folder are reported as chat lines.
        for (int32_t i = 0; i < m_chat->GetTabCount(); ++i) m_chat->GetHistoryBox(i)->ClearItems();
        return *m_chat;
    }

    // Runs `body` while a game mode is current; answers what the mode got.
    std::vector<NewChatModeCall> InGame(const std::function<void()>& body) {
        std::vector<NewChatModeCall> calls;
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            return std::make_unique<NewChatGameMode>([&] {
                body();
                calls = static_cast<NewChatGameMode*>(g_modeHost.GetCurrentMode())->calls;
            });
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        return calls;
    }

    // The player types `text` into the chat input and presses Enter.
    std::vector<NewChatModeCall> TypeAndEnter(const std::string& text) {
        return InGame([&] {
            g_windowMgr.SetFocusEdit(m_chat->GetChatInput());
            m_chat->GetChatInput()->SetText(text.c_str());
            Key(platform::VK_RETURN);
        });
    }

    const UIChatHisBox& Box(int32_t tab) const { return *m_chat->GetHistoryBox(tab); }

    void ShowLine(const char* text, uint32_t colour, intptr_t kind, const char* name = nullptr) {
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgAddLine, reinterpret_cast<intptr_t>(text), colour, kind,
                        reinterpret_cast<intptr_t>(name));
    }

    std::vector<std::string> TabNames() const {
        std::vector<std::string> names;
        for (const auto& [index, tab] : GetClientState().m_chatTabList) names.push_back(tab.TabName);
        return names;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files}};
    ScopedArchiveSet m_archives;
    UINewChatWnd* m_chat = nullptr;

private:
    std::string m_savedName;
    int32_t m_savedServiceType = 0;
    std::map<int32_t, CHAT_TAB_INFO> m_savedTabs;
    std::map<int32_t, CHAT_TAB_INFO> m_savedDetached;
    uint8_t m_savedCanDrag = 0;
    int32_t m_savedEnterToChat = 0;
    uint8_t m_savedInputOpen = 0;
};

// ---- Sending a typed line ----

struct NewChatSendCase {
    const char* label;
    const char* whisperName;
    std::string typed;
    int32_t serviceType;
    std::vector<NewChatModeCall> calls;  // what the game mode gets
    std::string sendText;                // the window manager's chat-text string after the call
    std::vector<std::string> shown;      // refusal lines shown in the chat
    bool anyCommandKind = false;         // message 42 with the command's own kind (not 0)
};

TEST_F(UINewChatWndTest, EnterSendsTheTypedLineToTheGameModeOrRefusesIt) {
    const NewChatSendCase cases[] = {
        {"public chat", "", "hello there", 0, {{42, 0, "", {}}}, "hello there", {}},
        {"whisper", "Bob", "psst", 0, {{11, 0, "Bob", {}}}, "psst", {}},
        {"a command typed with a whisper name is not whispered", "Bob", "/where", 0, {}, "", {}, true},
        {"item link tags are refused", "", "<ITEML>x</ITEML>", 0, {}, "", {"m3042"}},
        {"navigation link tags are refused", "", "go <NAVIL>x</NAVIL>", 0, {}, "", {"m3042"}},
        {"non-ASCII text under service type 1", "", "caf\xC3\xA9", 1, {}, "", {"m190"}},
        {"ASCII text under service type 1", "", "cafe", 1, {{42, 0, "", {}}}, "cafe", {}},
        {"an empty line sends nothing", "", "", 0, {}, "", {}},
        // The input holds 70 bytes: a longer line is cut there.
        {"a long line is cut to the input's size", "", std::string(100, 'x'), 0, {{42, 0, "", {}}},
         std::string(70, 'x'), {}},
    };
    Open();
    for (const NewChatSendCase& c : cases) {
        SCOPED_TRACE(c.label);
        GetClientState().m_serviceType = c.serviceType;
        g_windowMgr.m_chatSendText.clear();
        m_chat->GetWhisperInput()->SetText(c.whisperName);
        m_chat->GetHistoryBox(0)->ClearItems();
        std::vector<NewChatModeCall> calls = TypeAndEnter(c.typed);
        if (c.anyCommandKind) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].message, 42);
            EXPECT_NE(calls[0].kind, 0);
        } else {
            EXPECT_EQ(calls, c.calls);
            EXPECT_EQ(g_windowMgr.m_chatSendText, c.sendText);
        }
        EXPECT_EQ(Box(0).m_items, c.shown);
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Box(0).m_lineColours[i], 255u);
        EXPECT_STREQ(m_chat->GetChatInput()->GetText(), "");  // sent or refused, the input is emptied
    }
}

TEST_F(UINewChatWndTest, TheSentLineIsKeptInTheInputsHistory) {
    Open();
    TypeAndEnter("first");
    TypeAndEnter("second");
    EXPECT_EQ(m_chat->GetChatInput()->m_history, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_chat->GetChatInput());
}

// ---- Showing a line ----

struct NewChatShowCase {
    const char* label;
    int kind;
    uint32_t colour;
    std::set<int32_t> tabs;  // the tabs whose box gets the line
};

TEST_F(UINewChatWndTest, ALineReachesEveryTabWhoseFlagTakesItsKind) {
    const NewChatShowCase cases[] = {
        {"kind 1: the tab that takes it", 1, 0xFFFFFF, {0}},
        {"kind 5: the other tab", 5, 0xFF00, {1}},
        {"kind 2: both tabs", 2, 0xFFFF, {0, 1}},
        {"kind 0 in colour 255 reaches every tab", 0, 255, {0, 1, 2}},
        {"kind 0 in another colour: no tab takes it", 0, 0xFFFF, {}},
        {"kind 22 reaches every tab", 22, 0x00FF00, {0, 1, 2}},
        {"kind 21: no tab", 21, 0xFFFFFF, {}},
        {"an unknown kind reaches no tab", 40, 0xFFFFFF, {}},
        {"a negative kind reaches no tab", -1, 255, {}},
    };
    Open({NewChatTab("Talk", {1, 2}), NewChatTab("Battle", {2, 5}), NewChatTab("Quiet", {})});
    for (const NewChatShowCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (int32_t i = 0; i < 3; ++i) m_chat->GetHistoryBox(i)->ClearItems();
        ShowLine("a line", c.colour, c.kind);
        for (int32_t i = 0; i < 3; ++i) {
            const bool touched = c.tabs.contains(i);
            ASSERT_EQ(Box(i).m_items.size(), touched ? 1u : 0u) << "tab " << i;
            if (touched) {
                EXPECT_EQ(Box(i).m_items[0], "a line");
                EXPECT_EQ(Box(i).m_lineColours[0], c.colour);
            }
        }
    }
}

TEST_F(UINewChatWndTest, TheSpeakersNameComesFromTheTextForTalkKinds) {
    Open({NewChatTab("All", {1, 2, 3, 4, 20})});
    struct NameCase {
        int kind;
        std::string text;
        const char* given;
        std::string name;  // the extra the line keeps; "-" when the line is dropped
    };
    const NameCase cases[] = {
        {1, "Bob : hello", nullptr, "Bob"},
        {2, "Bob : hello", nullptr, ""},                  // kind 2 takes no name from its text
        {3, "Ann : hi", "given", "Ann"},                   // the text's name wins for kind 3
        {2, "hello", "Zed", "Zed"},                         // the given name
        {1, "Me : my own line", nullptr, ""},              // the player's own name is not shown
        {1, std::string(24, 'n') + " : long", nullptr, ""},  // a name part of 24 bytes is no name
        {4, std::string(23, 'n') + " : ok", nullptr, std::string(23, 'n')},
        {2, "x", "a name far longer than the twenty-four bytes", "-"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        m_chat->GetHistoryBox(0)->ClearItems();
        ShowLine(c.text.c_str(), 0xFFFFFF, c.kind, c.given);
        if (c.name == "-") {
            EXPECT_TRUE(Box(0).m_items.empty());
            continue;
        }
        ASSERT_EQ(Box(0).m_items.size(), 1u);
        const char* extra = Box(0).GetLineExtra(0);
        EXPECT_EQ(extra != nullptr ? std::string(extra) : std::string(), c.name);
    }
}

TEST_F(UINewChatWndTest, LongLinesAreCutIntoDisplayLinesOfAtMost94Bytes) {
    Open();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word ";  // 200 bytes
    ShowLine(text.c_str(), 0xFFFFFF, 0);
    ASSERT_GE(Box(0).m_items.size(), 3u);
    std::string joined;
    for (const std::string& line : Box(0).m_items) {
        // A line breaks after its blanks, which do not count.
        EXPECT_LE(line.substr(0, line.find_last_not_of(' ') + 1).size(), 94u);
        joined += line;
    }
    EXPECT_EQ(joined, text);

    // Colour codes are not shown; the box keeps the whole text for laying out again.
    m_chat->GetHistoryBox(0)->ClearItems();
    ShowLine("^ff0000red^000000 text", 0xFFFFFF, 0);
    EXPECT_EQ(Box(0).m_items, std::vector<std::string>{"red text"});
    EXPECT_EQ(Box(0).m_storedTexts.back(), "^ff0000red^000000 text");
}

// ---- Tabs ----

TEST_F(UINewChatWndTest, DeletingAndAddingTabsKeepsTheListNumberedInOrder) {
    GetClientState().m_bCanDragWnd = 1;
    Open({NewChatTab("A", {1}), NewChatTab("B", {2}), NewChatTab("C", {3})});
    UIChatHisBox* boxC = m_chat->GetHistoryBox(2);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgTabClicked, 1);
    EXPECT_EQ(m_chat->GetCurrentTab(), 1);

    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDeleteTab);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"A", "C"}));
    const std::map<int32_t, CHAT_TAB_INFO>& tabs = GetClientState().m_chatTabList;
    EXPECT_EQ(tabs.begin()->first, 0);
    EXPECT_EQ(tabs.rbegin()->first, 1);
    EXPECT_EQ(tabs.at(1).option[3], 1);  // C keeps its flags under its new index
    EXPECT_EQ(m_chat->GetTabCount(), 2);
    EXPECT_EQ(m_chat->GetHistoryBox(1), boxC);
    EXPECT_EQ(m_chat->GetCurrentTab(), 0);

    // A line of C's kind now lands in box 1.
    ShowLine("for C", 0xFF, 3);
    EXPECT_EQ(boxC->m_items, std::vector<std::string>{"for C"});

    // A new tab is named from the count of tabs and detached windows, takes
    // no kind and becomes current.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdNewTab);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"A", "C", "NewTab_3"}));
    EXPECT_EQ(m_chat->GetTabCount(), 3);
    EXPECT_EQ(m_chat->GetCurrentTab(), 2);
    ShowLine("kind 1", 0xFF, 1);
    EXPECT_TRUE(Box(2).m_items.empty());

    // With one tab left, delete does nothing.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDeleteTab);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDeleteTab);
    EXPECT_EQ(TabNames(), std::vector<std::string>{"A"});
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDeleteTab);
    EXPECT_EQ(TabNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(m_chat->GetTabCount(), 1);
}

TEST_F(UINewChatWndTest, WithoutATabListTheWindowShowsLinesInOneTabThatTakesEveryKind) {
    Open();
    ASSERT_EQ(m_chat->GetTabCount(), 1);
    for (int kind = 0; kind < UINewChatWnd::kChatLineKinds; ++kind) ShowLine("line", 0xFFFFFF, kind);
    EXPECT_EQ(Box(0).m_items.size(), static_cast<size_t>(UINewChatWnd::kChatLineKinds));
}

// ---- Size levels ----

TEST_F(UINewChatWndTest, TheSizeButtonCyclesTheLevelsAndKeepsTheBottomEdge) {
    Open();
    m_chat->SetSizeLevel(0);
    const int32_t bottom = m_chat->m_y + m_chat->m_height;
    const int32_t expected[] = {1, 4, 7, 10, 13, 0, 1};
    for (int32_t level : expected) {
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdSize);
        EXPECT_EQ(m_chat->GetSizeLevel(), level);
        EXPECT_EQ(m_chat->m_height, level == 0 ? 24 : 40 + 14 * (level + 3));
        EXPECT_EQ(m_chat->m_y + m_chat->m_height, bottom);
    }
}

TEST_F(UINewChatWndTest, SizeLevelsWrapAndShrinkingStepsDownByThree) {
    struct StepCase {
        int32_t level;
        bool grow;
        int32_t next;
    };
    const StepCase steps[] = {{0, true, 1},   {1, true, 4},    {13, true, 16},  {15, true, 19},
                              {0, false, -1}, {4, false, 1},   {1, false, 0},  {7, false, 4},
                              {5, true, 7},   {15, false, 13}, {2, false, 0}};
    for (const StepCase& s : steps) {
        EXPECT_EQ(UINewChatWnd::NextSizeStepLevel(s.level, s.grow), s.next) << s.level << " " << s.grow;
    }
    Open();
    m_chat->SetSizeLevel(-1);
    EXPECT_EQ(m_chat->GetSizeLevel(), 15);
    EXPECT_EQ(m_chat->m_height, 292);
    m_chat->SetSizeLevel(16);
    EXPECT_EQ(m_chat->GetSizeLevel(), 0);
    EXPECT_EQ(m_chat->m_height, 24);
    // Growing from 13 reaches 16, which wraps to 0; shrinking from 0 wraps to 15.
    m_chat->SetSizeLevel(13);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgSizeStep, 0);
    EXPECT_EQ(m_chat->GetSizeLevel(), 0);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgSizeStep, 1);
    EXPECT_EQ(m_chat->GetSizeLevel(), 15);

    // While the window is dragged the level stays.
    g_windowMgr.SetCapture(m_chat);
    m_chat->SetSizeLevel(4);
    g_windowMgr.ReleaseCapture();
    EXPECT_EQ(m_chat->GetSizeLevel(), 15);
}

// ---- Drawing ----

TEST_F(UINewChatWndTest, TheWindowDrawsItsBordersAndInputLineAndTheTabsShowTheirLines) {
    constexpr uint32_t kLockColour = 0xFF123456;
    constexpr uint32_t kInputBackColour = 0xFF654321;
    testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath("basic_interface/lock_dragwnd.bmp")),
                           testkit::SolidBmpFile(9, 9, kLockColour));
    testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath("basic_interface/dialog_bg.bmp")),
                           testkit::SolidBmpFile(600, 20, kInputBackColour));
    Open({NewChatTab("Talk", {1}), NewChatTab("Notice", {0})});
    m_chat->SetSizeLevel(1);  // 96 pixels high
    ShowLine("Bob : hi", 0xFFFFFF, 1);
    ShowLine("server notice", 0x00FFFF, 0);
    ShowLine("broadcast", 255, 0);
    // Tab 0 shows the talk line and the broadcast, tab 1 the notice and the broadcast.
    EXPECT_EQ(Box(0).m_items, (std::vector<std::string>{"Bob : hi", "broadcast"}));
    EXPECT_EQ(Box(0).m_lineColours, (std::vector<uint32_t>{0xFFFFFF, 255}));
    EXPECT_STREQ(Box(0).GetLineExtra(0), "Bob");
    EXPECT_EQ(Box(1).m_items, (std::vector<std::string>{"server notice", "broadcast"}));
    EXPECT_EQ(Box(1).m_lineColours, (std::vector<uint32_t>{0x00FFFF, 255}));

    m_chat->OnDraw();
    const CDCBitmap* surface = m_chat->GetSurface();
    ASSERT_NE(surface, nullptr);
    const auto pixel = [&](int32_t x, int32_t y) {
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    };
    const int32_t h = m_chat->m_height;
    ASSERT_EQ(h, 96);
    EXPECT_EQ(pixel(4, h - 24), 0x8E8E8Eu);      // the line over the input bar
    EXPECT_EQ(pixel(595, h - 24), 0x8E8E8Eu);
    EXPECT_EQ(pixel(3, h - 24), 0xFFFFFFu);      // the white left border runs down to the bottom
    EXPECT_EQ(pixel(3, 40), 0xFFFFFFu);
    EXPECT_EQ(pixel(596, 40), 0x8E8E8Eu);        // the grey right border
    EXPECT_EQ(pixel(594, 16), 0x8E8E8Eu);        // the corner pixels
    EXPECT_EQ(pixel(595, 17), 0x8E8E8Eu);
    EXPECT_EQ(pixel(300, 40), 0xFFFF00FFu);      // the history area stays clear for the back box
    const int32_t stripEnd = 3 + m_chat->GetTabWidth() * 2;
    EXPECT_EQ(pixel(stripEnd + 1, 16), 0xFFFFFFu);  // the top border right of the tabs
    EXPECT_EQ(pixel(580 + 4, 4 + 4), kLockColour);   // the lock icon at (width - 20, 4)
    EXPECT_EQ(pixel(300, h - 10), kInputBackColour);  // the input bar's back while the input is shown
    // The current tab's box is in view; the other is parked off the window.
    EXPECT_EQ(m_chat->GetHistoryBox(0)->m_x, 5);
    EXPECT_EQ(m_chat->GetHistoryBox(0)->m_y, 18);
    EXPECT_EQ(m_chat->GetHistoryBox(1)->m_x, -m_chat->m_width - 100);

    // At level 0 only the input bar is drawn.
    m_chat->SetSizeLevel(0);
    m_chat->OnDraw();
    const CDCBitmap* small = m_chat->GetSurface();
    EXPECT_EQ(small->GetPixels()[static_cast<size_t>(0) * small->GetWidth() + 4], 0x8E8E8Eu);

}

TEST_F(UINewChatWndTest, TheLockIconSwitchesDraggingAndTheTabButtons) {
    Open({NewChatTab("A", {1}), NewChatTab("B", {2})});
    m_chat->SetSizeLevel(4);
    EXPECT_EQ(GetClientState().m_bCanDragWnd, 0);
    const int32_t lockX = m_chat->m_width - 20;
    m_chat->OnLBtnDown(lockX + 4, 6);
    EXPECT_EQ(GetClientState().m_bCanDragWnd, 1);
    m_chat->OnLBtnDown(lockX + 4, 6);
    EXPECT_EQ(GetClientState().m_bCanDragWnd, 0);
    // Outside the icon the strip does nothing.
    m_chat->OnLBtnDown(lockX - 30, 6);
    EXPECT_EQ(GetClientState().m_bCanDragWnd, 0);
}

// ---- Drop-down lists ----

TEST_F(UINewChatWndTest, TheWhisperNameListPutsTheChosenNameIntoTheWhisperInput) {
    Open();
    // Without names the list does not open; the chat says so.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdWhisperList);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd));
    EXPECT_EQ(Box(0).m_items, std::vector<std::string>{"m192"});

    g_windowMgr.AddWhisperName("Anna");
    g_windowMgr.AddWhisperName("Bert");
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdWhisperList);
    UIWindow* list = g_windowMgr.GetWindow(UIWindowMgr::kComboBoxWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_width, 112);
    EXPECT_EQ(list->m_height, 48);  // two names and the empty entry
    EXPECT_EQ(list->m_y + list->m_height - 1, m_chat->m_y + m_chat->m_height - 24);

    m_chat->SendMsg(list, UINewChatWnd::kMsgListChoice, 0);
    EXPECT_STREQ(m_chat->GetWhisperInput()->GetText(), "Anna");
    m_chat->SendMsg(list, UINewChatWnd::kMsgListChoice, 2);  // the empty entry
    EXPECT_STREQ(m_chat->GetWhisperInput()->GetText(), "");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), m_chat->GetChatInput());

    // Removing the chosen name puts the choice on the empty entry.
    m_chat->SendMsg(list, UINewChatWnd::kMsgListChoice, 1);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgRemoveWhisperName, reinterpret_cast<intptr_t>("Bert"));
    EXPECT_EQ(m_chat->m_whisperNames, std::vector<std::string>{"Anna"});
    EXPECT_EQ(m_chat->m_whisperNameIndex, 1);
}

TEST_F(UINewChatWndTest, TheChatModeListColoursTheChatInput) {
    Open();
    const struct {
        int32_t mode;
        uint32_t colour;  // 0x00BBGGRR
    } modes[] = {{1, 0x800080}, {2, 0x808000}, {0, 0x000000}, {3, 0x000000}};
    for (const auto& m : modes) {
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdChatModeList);
        UIWindow* list = g_windowMgr.GetWindow(UIWindowMgr::kComboBoxWnd);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_height, 48);
        m_chat->SendMsg(list, UINewChatWnd::kMsgListChoice, m.mode);
        EXPECT_EQ(m_chat->m_chatMode, m.mode);
        EXPECT_EQ(m_chat->GetChatInput()->m_textColor, m.colour) << m.mode;
    }
}

// The party mode sends plain lines to the party (message 66) while the
// party has members; commands, and plain lines without a party or in the
// normal mode, go on as message 42.
TEST_F(UINewChatWndTest, ThePartyChatModeSendsPlainLinesToTheParty) {
    Open();
    CClientState& state = GetClientState();
    const auto chooseMode = [&](int32_t mode) {
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdChatModeList);
        m_chat->SendMsg(g_windowMgr.GetWindow(UIWindowMgr::kComboBoxWnd), UINewChatWnd::kMsgListChoice, mode);
        g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    };
    chooseMode(1);
    EXPECT_EQ(state.m_chatChannel, 1);
    const std::vector<NewChatModeCall> alone = TypeAndEnter("anyone?");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].message, 42);

    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_aid = 77;
    member.m_name = "Bob";
    state.AddPartyMember(member);
    EXPECT_EQ(TypeAndEnter("to the party"), (std::vector<NewChatModeCall>{{66, 0, "", {}}}));
    EXPECT_EQ(g_windowMgr.m_chatSendText, "to the party");
    const std::vector<NewChatModeCall> command = TypeAndEnter("/where");
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].message, 42);

    chooseMode(0);
    EXPECT_EQ(state.m_chatChannel, 0);
    EXPECT_EQ(TypeAndEnter("to everyone"), (std::vector<NewChatModeCall>{{42, 0, "", {}}}));
    state.ClearParty();
}

// ---- Chat log files ----

TEST_F(UINewChatWndTest, SavingTheLogWritesOneNumberedFilePerNamedTabInsideTheChatFolder) {
    // The reports are lines of kind 0: the first tab takes them.
    Open({NewChatTab("Party", {0, 1}), NewChatTab("", {1}), NewChatTab("../../escape", {1})});
    ShowLine("first line", 0xFFFFFF, 1);
    ShowLine("second line", 0xFFFFFF, 1);
    for (int i = 0; i < 3; ++i) g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatLog, nullptr);

    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/Chat_Party.txt")), "first line\r\nsecond line\r\n");
    EXPECT_TRUE(m_files.Exists("Chat\\Chat_Party_001.txt"));
    EXPECT_TRUE(m_files.Exists("Chat\\Chat_Party_002.txt"));
    EXPECT_FALSE(m_files.Exists("Chat\\Chat_Party_003.txt"));
    // The unnamed tab is skipped (or would have been written as "Chat_.txt").
    EXPECT_FALSE(m_files.Exists("Chat\\Chat_.txt"));
    // A name with path parts stays one file name inside the Chat folder.
    EXPECT_TRUE(m_files.Exists("Chat\\Chat_.._.._escape.txt"));
    EXPECT_FALSE(m_files.Exists("escape.txt"));

    // Each written file is reported in green.
    std::vector<std::string> reports;
    for (size_t i = 0; i < Box(0).m_items.size(); ++i) {
        const std::string& line = Box(0).m_items[i];
        if (line.size() > 10 && line.ends_with(" is Saved.")) {
            reports.push_back(line);
            EXPECT_EQ(Box(0).m_lineColours[i], 0xFF00u);
        }
    }
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_EQ(reports[0], "Chat\\Chat_Party.txt is Saved.");
    EXPECT_EQ(reports[2], "Chat\\Chat_Party_001.txt is Saved.");
}

// ---- Detaching and re-attaching tabs ----

// The detached window of `index`; fails the test when there is none.
UISubChatHisWnd& NewChatDetachedWnd(int32_t index) {
    UISubChatHisWnd* window = g_windowMgr.GetSubChatWnd(index);
    EXPECT_NE(window, nullptr) << "no detached window " << index;
    return *window;
}

std::vector<std::string> NewChatDetachedNames() {
    std::vector<std::string> names;
    for (const auto& [index, entry] : GetClientState().m_detachedChatList) names.push_back(entry.TabName);
    return names;
}

TEST_F(UINewChatWndTest, ATabDetachedAndAttachedAgainKeepsItsLinesAndTheListsStayNumbered) {
    GetClientState().m_bCanDragWnd = 1;
    Open({NewChatTab("A", {1}), NewChatTab("B", {2}), NewChatTab("C", {3})});
    m_chat->SetSizeLevel(4);
    ShowLine("for B", 0xFFFFFF, 2);
    ShowLine("again B", 0x00FF00, 2);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgTabClicked, 1);

    // The detach button: B leaves the strip for a window of its own.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDetachTab);
    EXPECT_EQ(TabNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(GetClientState().m_chatTabList.rbegin()->first, 1);
    EXPECT_EQ(GetClientState().m_chatTabList.at(1).option[3], 1);
    EXPECT_EQ(NewChatDetachedNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(GetClientState().m_detachedChatList.at(0).option[2], 1);
    EXPECT_EQ(m_chat->GetTabCount(), 2);
    EXPECT_EQ(m_chat->GetCurrentTab(), 0);
    EXPECT_EQ(Box(1).m_items, std::vector<std::string>{});  // C's box is box 1 now
    UISubChatHisWnd& b = NewChatDetachedWnd(0);
    EXPECT_EQ(b.GetIndex(), 0);
    EXPECT_EQ(b.GetTitle(), "B");
    EXPECT_EQ(b.m_historyBox->m_items, (std::vector<std::string>{"for B", "again B"}));
    EXPECT_EQ(b.m_historyBox->m_lineColours, (std::vector<uint32_t>{0xFFFFFF, 0x00FF00}));
    // B's default place: index 0 at (100, 100), 300 x 95.
    EXPECT_EQ(std::vector<int32_t>({b.m_x, b.m_y, b.m_width, b.m_height}), std::vector<int32_t>({100, 100, 300, 95}));
    // Its kind now reaches the window, not a tab.
    ShowLine("later B", 0xFFFFFF, 2);
    EXPECT_EQ(b.m_historyBox->m_items.back(), "later B");

    // A second detached window, then B comes back through its attach button.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgTabClicked, 1);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDetachTab);
    EXPECT_EQ(NewChatDetachedNames(), (std::vector<std::string>{"B", "C"}));
    UISubChatHisWnd& c = NewChatDetachedWnd(1);
    EXPECT_EQ(c.GetTitle(), "C");
    b.SendMsg(nullptr, UINewChatWnd::kMsgCommand, UISubChatHisWnd::kAttachId);

    EXPECT_EQ(TabNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(GetClientState().m_chatTabList.at(1).option[2], 1);
    EXPECT_EQ(NewChatDetachedNames(), std::vector<std::string>{"C"});
    EXPECT_EQ(GetClientState().m_detachedChatList.begin()->first, 0);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(0), &c);
    EXPECT_EQ(c.GetIndex(), 0);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(1), nullptr);
    ASSERT_EQ(m_chat->GetTabCount(), 2);
    EXPECT_EQ(m_chat->GetCurrentTab(), 1);
    EXPECT_EQ(Box(1).m_items, (std::vector<std::string>{"for B", "again B", "later B"}));
    EXPECT_EQ(Box(1).m_width, m_chat->m_width - 8);
    ShowLine("B at home", 0xFFFFFF, 2);
    EXPECT_EQ(Box(1).m_items.back(), "B at home");
    ShowLine("for C", 0xFFFFFF, 3);
    EXPECT_EQ(c.m_historyBox->m_items.back(), "for C");
}

TEST_F(UINewChatWndTest, DetachDoesNothingWithOneTabOrWhileLocked) {
    struct Case {
        const char* label;
        uint8_t canDrag;
        std::vector<CHAT_TAB_INFO> tabs;
    };
    const Case cases[] = {
        {"one tab", 1, {NewChatTab("A", {1})}},
        {"locked", 0, {NewChatTab("A", {1}), NewChatTab("B", {2})}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.label);
        g_windowMgr.RemoveAllWindows();
        GetClientState().m_chatTabList.clear();
        GetClientState().m_detachedChatList.clear();
        GetClientState().m_bCanDragWnd = item.canDrag;
        Open(item.tabs);
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdDetachTab);
        m_chat->SendMsg(nullptr, UINewChatWnd::kMsgDetachTab, 0);
        EXPECT_EQ(m_chat->GetTabCount(), static_cast<int32_t>(item.tabs.size()));
        EXPECT_EQ(GetClientState().m_chatTabList.size(), item.tabs.size());
        EXPECT_TRUE(GetClientState().m_detachedChatList.empty());
        EXPECT_EQ(g_windowMgr.GetSubChatWnd(0), nullptr);
    }
}

TEST_F(UINewChatWndTest, ALockedDetachedWindowIsNotAttachedAgain) {
    GetClientState().m_detachedChatList[0] = NewChatTab("Solo", {1});
    Open({NewChatTab("A", {1})});
    m_chat->SendMsg(&NewChatDetachedWnd(0), UINewChatWnd::kMsgReattach);
    EXPECT_EQ(TabNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(NewChatDetachedNames(), std::vector<std::string>{"Solo"});
    EXPECT_NE(g_windowMgr.GetSubChatWnd(0), nullptr);
}

TEST_F(UINewChatWndTest, ADetachedWindowWhoseNameDoesNotFitTheStripStaysOutWithMessage1776) {
    GetClientState().m_bCanDragWnd = 1;
    const std::string longName(60, 'W');
    GetClientState().m_detachedChatList[0] = NewChatTab(longName, {1});
    Open({NewChatTab("A", {1})});
    UISubChatHisWnd& window = NewChatDetachedWnd(0);
    window.m_historyBox->AddLine("kept", 0xFFFFFF, "");
    // Twice the caption must be wider than the strip's 600 - 90 pixels.
    ASSERT_GT(m_chat->GetTextWidth(longName.c_str(), 0, 0, 12, 0, 0) * 2, 600 - 90);

    window.SendMsg(nullptr, UINewChatWnd::kMsgCommand, UISubChatHisWnd::kAttachId);
    EXPECT_EQ(TabNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(NewChatDetachedNames(), std::vector<std::string>{longName});
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(0), &window);
    // The refusal is a line for every tab and window.
    EXPECT_EQ(window.m_historyBox->m_items, (std::vector<std::string>{"kept", "m1776"}));
    ASSERT_FALSE(Box(0).m_items.empty());
    EXPECT_EQ(Box(0).m_items.back(), "m1776");
    EXPECT_EQ(Box(0).m_lineColours.back(), 255u);
}

TEST_F(UINewChatWndTest, ATabPulledOutOfTheStripGoesOnBeingDraggedAsItsWindow) {
    GetClientState().m_bCanDragWnd = 1;
    Open({NewChatTab("A", {1}), NewChatTab("B", {2})});
    m_chat->SetSizeLevel(4);
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgTabClicked, 1);
    const int32_t mouseX = m_chat->m_x + 120;
    const int32_t mouseY = m_chat->m_y + 8;
    const int savedMouseX = g_mouse.GetXPos();
    const int savedMouseY = g_mouse.GetYPos();
    g_mouse.SetXPos(mouseX);
    g_mouse.SetYPos(mouseY);

    // The tab control reports the pulled tab's place in the strip.
    m_chat->SendMsg(nullptr, UINewChatWnd::kMsgDetachTab, 1);
    UISubChatHisWnd& window = NewChatDetachedWnd(0);
    EXPECT_EQ(window.GetTitle(), "B");
    EXPECT_EQ(window.m_x, m_chat->m_x);
    EXPECT_EQ(window.m_y, m_chat->m_y);
    EXPECT_EQ(g_windowMgr.GetCapture(), &window);
    // The window was grabbed where the tab was: at the first move its title
    // tab jumps under the cursor (one tab width right of the strip's start)
    // and follows the cursor from there.
    window.OnMouseMove(mouseX + 30 - window.m_x, mouseY + 50 - window.m_y);
    EXPECT_EQ(window.m_x, m_chat->m_x + m_chat->GetTabWidth() + 30);
    EXPECT_EQ(window.m_y, m_chat->m_y + 50);
    g_windowMgr.ReleaseCapture();
    g_mouse.SetXPos(savedMouseX);
    g_mouse.SetYPos(savedMouseY);
}

TEST_F(UINewChatWndTest, SavingTheLogWritesEachDetachedWindowUnderItsTitleEvenWhenEmpty) {
    GetClientState().m_detachedChatList[0] = NewChatTab("Solo", {2});
    GetClientState().m_detachedChatList[1] = NewChatTab("", {3});
    Open({NewChatTab("Main", {0})});
    ShowLine("solo one", 0xFFFFFF, 2);
    ShowLine("solo two", 0xFFFFFF, 2);
    ShowLine("nameless", 0xFFFFFF, 3);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatLog, nullptr);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgSaveChatLog, nullptr);

    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/Chat_Solo.txt")), "solo one\r\nsolo two\r\n");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/Chat_Solo_001.txt")), "solo one\r\nsolo two\r\n");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("Chat/Chat_.txt")), "nameless\r\n");
    std::vector<std::string> reports;
    for (const std::string& line : Box(0).m_items) {
        if (line.ends_with(" is Saved.")) reports.push_back(line);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"Chat\\Chat_Main.txt is Saved.", "Chat\\Chat_Solo.txt is Saved.",
                                                 "Chat\\Chat_.txt is Saved.", "Chat\\Chat_Main_001.txt is Saved.",
                                                 "Chat\\Chat_Solo_001.txt is Saved.",
                                                 "Chat\\Chat__001.txt is Saved."}));
}

// ---- The layout file ----

// One block of the layout file as the chat window writes it.
std::string NewChatLayoutBlock(int number, const char* rect, const char* state, const std::string& name,
                               std::initializer_list<int> onOptions) {
    std::string block = "ChatSubWnd_" + std::to_string(number) + " = {\r\n" + rect + "\tTabState = \"" + state +
                        "\",\r\n\tTabName = " + name + ",\r\n";
    for (int option = 1; option <= 22; ++option) {
        const bool on = std::find(onOptions.begin(), onOptions.end(), option) != onOptions.end();
        block += "\toption" + std::to_string(option) + " = " + (on ? "1" : "0") + ",\r\n";
    }
    return block + "}\r\n\r\n";
}

TEST_F(UINewChatWndTest, DestroyingTheWindowWritesTheLayoutFileIntoSaveData) {
    GetClientState().m_bCanDragWnd = 1;
    CHAT_TAB_INFO solo = NewChatTab("Solo", {4});
    solo.XPos = 120;
    solo.YPos = 140;
    solo.Width = 312;
    solo.Height = 106;
    GetClientState().m_detachedChatList[0] = solo;
    Open({NewChatTab("General", {0, 1}), NewChatTab("Party", {21})});
    EXPECT_FALSE(m_files.Exists("SaveData\\ChatWndInfo_U.lua"));
    g_windowMgr.RemoveAllWindows();

    // optionN is line kind N - 1; tabs have no rectangle.
    const char* tabRect = "\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n";
    const std::string expected =
        "CanDragWnd = 1\r\n\r\n" + NewChatLayoutBlock(1, tabRect, "On", "[[General]]", {1, 2}) +
        NewChatLayoutBlock(2, tabRect, "On", "[[Party]]", {22}) +
        NewChatLayoutBlock(3, "\tXPos = 120,\r\n\tYPos = 140,\r\n\tWidth = 312,\r\n\tHeight = 106,\r\n", "Off",
                           "\"Solo\"", {5});
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("SaveData/ChatWndInfo_U.lua")), expected);
}

TEST_F(UINewChatWndTest, WithoutAFileSystemTheDestroyedWindowWritesNothing) {
    Open({NewChatTab("General", {0})});
    platform::Services& services = platform::GetServices();
    platform::FileSystem* files = services.files;
    services.files = nullptr;
    g_windowMgr.RemoveAllWindows();
    services.files = files;
    EXPECT_EQ(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd), nullptr);
    EXPECT_FALSE(m_files.Exists("SaveData\\ChatWndInfo_U.lua"));
}

}  // namespace
