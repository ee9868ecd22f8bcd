/*
 * Tests the chat layout from both ends: the Lua text that FormatChatLayout produces, and the round
 * trip in which SaveChatWndInfo writes the client state and the start-up script load reads it
 * back. The format tests need no fixture and compare text. The file tests share the global client
 * state and a client folder holding a reader script and a default layout; LoadAtStartUp empties
 * the lists first, so whatever is found afterwards came from the scripts. Tab names are treated as
 * arbitrary bytes that must survive the trip without being run as Lua code.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "ui/windows/chat/ChatLayoutFile.h"

namespace {

// Builds an entry with the given options switched on. Options count from 0 here but from 1 in the
// Lua text, so 21 is the highest one and appears there as option22. The rectangle defaults to
// zeros, which is what the layout text holds for a tab.
CHAT_TAB_INFO ChatLayoutEntry(const std::string& name, std::vector<int> options, int32_t x = 0, int32_t y = 0,
                              int32_t width = 0, int32_t height = 0) {
    CHAT_TAB_INFO entry;
    entry.TabName = name;
    for (const int kind : options) entry.option[static_cast<size_t>(kind)] = 1;
    entry.XPos = x;
    entry.YPos = y;
    entry.Width = width;
    entry.Height = height;
    return entry;
}

// The reader script of the data folder: one SetSubChatWndList call per
// "ChatSubWnd_<n>" table in number order, then one SetSubChatWndOption per
// option.
constexpr const char* kChatLayoutReaderScript = R"(
local number = 1
while type(_G["ChatSubWnd_" .. number]) == "table" do
    local block = _G["ChatSubWnd_" .. number]
    local index = SetSubChatWndList(block.TabState, block.TabName, block.XPos, block.YPos, block.Width, block.Height)
    for option = 1, 22 do
        SetSubChatWndOption(block.TabState, index, option, block["option" .. option] or 0)
    end
    number = number + 1
end
)";

// Only option1 is named; the reader script turns the absent ones into 0. The name "Default" and
// the drag flag 0 are what the fallback test looks for.
constexpr const char* kChatLayoutDefaultScript = R"(
CanDragWnd = 0
ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Default", option1 = 1 }
)";

// A client folder with the two layout scripts of the data folder, a fresh
// client state and its main script state.
class ChatLayoutFileTest : public testkit::ClientFolderTest {
protected:
    // The base class is built first, so the client folder is there to write into. The scripts are
    // written anew for each test, and the client state is reset so that nothing is left from the
    // test before.
    ChatLayoutFileTest() {
        ResetClientStateForTests();
        WriteDataFile("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kChatLayoutReaderScript);
        WriteDataFile("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", kChatLayoutDefaultScript);
    }
    // The client state holds a plain pointer to the bridge that m_bridge owns. It is cleared here
    // because this body runs before m_bridge is destroyed.
    ~ChatLayoutFileTest() override {
        Client().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    static CClientState& Client() { return GetClientState(); }

    // Start-up's script load in a fresh main script state, with empty lists.
    void LoadAtStartUp() {
        Client().m_chatTabList.clear();
        Client().m_detachedChatList.clear();
        Client().m_bCanDragWnd = 0;
        // Replacing the bridge drops the previous Lua state with its globals, so a layout table or
        // an Injected value from an earlier round cannot affect the next load. The client state
        // must be given the new pointer before LoadDataScripts runs.
        m_bridge = std::make_unique<CLuaBridge>();
        m_bridge->Init();
        Client().m_luaState = m_bridge.get();
        Client().LoadDataScripts();
    }

    std::unique_ptr<CLuaBridge> m_bridge;
};

// Compares indexes, names, options and rectangles. With equal sizes and unique map keys, finding
// every index of a in b is enough to prove that both hold the same indexes, so no walk in the
// other direction is needed.
bool SameChatEntries(const std::map<int32_t, CHAT_TAB_INFO>& a, const std::map<int32_t, CHAT_TAB_INFO>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [index, entry] : a) {
        const auto other = b.find(index);
        if (other == b.end()) return false;
        const CHAT_TAB_INFO& c = other->second;
        if (entry.TabName != c.TabName || entry.option != c.option || entry.XPos != c.XPos || entry.YPos != c.YPos ||
            entry.Width != c.Width || entry.Height != c.Height) {
            return false;
        }
    }
    return true;
}

TEST(ChatLayoutFormatTest, OneTabAndTwoDetachedWindows) {
    // A tab's rectangle is never written; detached windows are numbered on
    // after the tabs.
    const std::map<int32_t, CHAT_TAB_INFO> tabs = {{0, ChatLayoutEntry("General", {0, 1, 21}, 5, 6, 7, 8)}};
    const std::map<int32_t, CHAT_TAB_INFO> detached = {
        {0, ChatLayoutEntry("Party", {3}, 120, 140, 300, 95)},
        {1, ChatLayoutEntry("Guild", {4, 21}, 10, 20, 280, 74)},
    };
    // All 22 options are written, zeros included, with the index raised by one: {0, 1, 21} sets
    // option1, option2 and option22. The tab's name stands in long brackets and those of the
    // detached windows in quotes.
    const std::string expected =
        "CanDragWnd = 1\r\n"
        "\r\n"
        "ChatSubWnd_1 = {\r\n"
        "\tXPos = 0,\r\n"
        "\tYPos = 0,\r\n"
        "\tWidth = 0,\r\n"
        "\tHeight = 0,\r\n"
        "\tTabState = \"On\",\r\n"
        "\tTabName = [[General]],\r\n"
        "\toption1 = 1,\r\n"
        "\toption2 = 1,\r\n"
        "\toption3 = 0,\r\n"
        "\toption4 = 0,\r\n"
        "\toption5 = 0,\r\n"
        "\toption6 = 0,\r\n"
        "\toption7 = 0,\r\n"
        "\toption8 = 0,\r\n"
        "\toption9 = 0,\r\n"
        "\toption10 = 0,\r\n"
        "\toption11 = 0,\r\n"
        "\toption12 = 0,\r\n"
        "\toption13 = 0,\r\n"
        "\toption14 = 0,\r\n"
        "\toption15 = 0,\r\n"
        "\toption16 = 0,\r\n"
        "\toption17 = 0,\r\n"
        "\toption18 = 0,\r\n"
        "\toption19 = 0,\r\n"
        "\toption20 = 0,\r\n"
        "\toption21 = 0,\r\n"
        "\toption22 = 1,\r\n"
        "}\r\n"
        "\r\n"
        "ChatSubWnd_2 = {\r\n"
        "\tXPos = 120,\r\n"
        "\tYPos = 140,\r\n"
        "\tWidth = 300,\r\n"
        "\tHeight = 95,\r\n"
        "\tTabState = \"Off\",\r\n"
        "\tTabName = \"Party\",\r\n"
        "\toption1 = 0,\r\n"
        "\toption2 = 0,\r\n"
        "\toption3 = 0,\r\n"
        "\toption4 = 1,\r\n"
        "\toption5 = 0,\r\n"
        "\toption6 = 0,\r\n"
        "\toption7 = 0,\r\n"
        "\toption8 = 0,\r\n"
        "\toption9 = 0,\r\n"
        "\toption10 = 0,\r\n"
        "\toption11 = 0,\r\n"
        "\toption12 = 0,\r\n"
        "\toption13 = 0,\r\n"
        "\toption14 = 0,\r\n"
        "\toption15 = 0,\r\n"
        "\toption16 = 0,\r\n"
        "\toption17 = 0,\r\n"
        "\toption18 = 0,\r\n"
        "\toption19 = 0,\r\n"
        "\toption20 = 0,\r\n"
        "\toption21 = 0,\r\n"
        "\toption22 = 0,\r\n"
        "}\r\n"
        "\r\n"
        "ChatSubWnd_3 = {\r\n"
        "\tXPos = 10,\r\n"
        "\tYPos = 20,\r\n"
        "\tWidth = 280,\r\n"
        "\tHeight = 74,\r\n"
        "\tTabState = \"Off\",\r\n"
        "\tTabName = \"Guild\",\r\n"
        "\toption1 = 0,\r\n"
        "\toption2 = 0,\r\n"
        "\toption3 = 0,\r\n"
        "\toption4 = 0,\r\n"
        "\toption5 = 1,\r\n"
        "\toption6 = 0,\r\n"
        "\toption7 = 0,\r\n"
        "\toption8 = 0,\r\n"
        "\toption9 = 0,\r\n"
        "\toption10 = 0,\r\n"
        "\toption11 = 0,\r\n"
        "\toption12 = 0,\r\n"
        "\toption13 = 0,\r\n"
        "\toption14 = 0,\r\n"
        "\toption15 = 0,\r\n"
        "\toption16 = 0,\r\n"
        "\toption17 = 0,\r\n"
        "\toption18 = 0,\r\n"
        "\toption19 = 0,\r\n"
        "\toption20 = 0,\r\n"
        "\toption21 = 0,\r\n"
        "\toption22 = 1,\r\n"
        "}\r\n"
        "\r\n"
        ;
    // An exact comparison, so the CRLF line ends and the blank line after the last block are part
    // of the format.
    EXPECT_EQ(FormatChatLayout(1, tabs, detached), expected);
}

TEST(ChatLayoutFormatTest, WithoutDetachedWindowsEveryBlockIsATab) {
    const std::map<int32_t, CHAT_TAB_INFO> tabs = {{0, ChatLayoutEntry("A", {})}, {1, ChatLayoutEntry("B", {})}};
    const std::string text = FormatChatLayout(0, tabs, {});
    EXPECT_TRUE(text.starts_with("CanDragWnd = 0\r\n\r\nChatSubWnd_1 = {\r\n")) << text;
    // Each block is followed by one blank line, and the numbering goes on from tab index 0 to 1 as
    // ChatSubWnd_1 to ChatSubWnd_2.
    EXPECT_NE(text.find("}\r\n\r\nChatSubWnd_2 = {\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ChatSubWnd_3"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"Off\""), std::string::npos) << text;
    EXPECT_NE(text.find("\tTabName = [[B]],\r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\toption22 = 0,\r\n}\r\n\r\n")) << text;
}

// A tab name normally goes into [[ ]], where Lua reads backslashes and quotes literally. That
// fails when the name contains "]]", ends in "]" (the closing brackets would match one character
// early) or has line ends, which Lua normalises in long strings; such names are quoted instead.
// Quoted strings use three-digit decimal escapes: a line feed followed by '1' becomes \0101,
// whereas a short \10 before the '1' would be read as \101, the letter 'e'.
TEST(ChatLayoutFormatTest, UnsafeNamesAreWrittenAsEscapedQuotedStrings) {
    const struct {
        std::string name;
        bool tab;
        const char* literal;
    } cases[] = {
        {"]]x", true, R"("]]x")"},
        {"x]", true, R"("x]")"},
        {"[x]y", true, "[[[x]y]]"},
        {"a\"b", true, "[[a\"b]]"},
        {"a\"b", false, R"("a\034b")"},
        {"c:\\d", false, R"("c:\092d")"},
        {"c:\\d", true, "[[c:\\d]]"},
        {"l\r\n1", true, R"("l\013\0101")"},
        {"\x7F", false, R"("\127")"},
        {"]]", false, R"("]]")"},
    };
    for (const auto& item : cases) {
        std::map<int32_t, CHAT_TAB_INFO> list = {{0, ChatLayoutEntry(item.name, {})}};
        // The same entry is passed either as a tab or as a detached window, because the two kinds
        // choose their quoting differently: c:\d stays raw in a tab but has its backslash escaped
        // in a detached window.
        const std::string text = item.tab ? FormatChatLayout(0, list, {}) : FormatChatLayout(0, {}, list);
        EXPECT_NE(text.find("\tTabName = " + std::string(item.literal) + ",\r\n"), std::string::npos)
            << item.literal << "\n" << text;
    }
}

TEST_F(ChatLayoutFileTest, SavedLayoutComesBackAtStartUp) {
    Client().m_bCanDragWnd = 1;
    // The tabs keep zero rectangles, since any other values would be lost in the file and the
    // comparison below would fail.
    Client().m_chatTabList = {{0, ChatLayoutEntry("General", {0, 2, 21})},
                              {1, ChatLayoutEntry("\xB1\xE6\xB5\xE5", {5})}};
    // This entry is saved as ChatSubWnd_3, after the two tabs, yet must come back under index 0 of
    // its own list.
    Client().m_detachedChatList = {{0, ChatLayoutEntry("Party", {1}, 120, 140, 300, 95)}};
    // Copies are needed because LoadAtStartUp clears both lists before it reads the file.
    const auto tabs = Client().m_chatTabList;
    const auto detached = Client().m_detachedChatList;
    ASSERT_TRUE(SaveChatWndInfo());

    LoadAtStartUp();
    EXPECT_TRUE(SameChatEntries(Client().m_chatTabList, tabs));
    EXPECT_TRUE(SameChatEntries(Client().m_detachedChatList, detached));
    EXPECT_EQ(Client().m_bCanDragWnd, 1);
}

TEST_F(ChatLayoutFileTest, HostileNamesComeBackExactlyAndRunNothing) {
    // The names try to end a long-bracket or a quoted string early, or hold bytes that Lua source
    // treats specially. The one with a zero byte is built with its length, 8, because construction
    // from a plain literal would stop at the zero.
    const std::vector<std::string> names = {
        "]] Injected = 1 --[[",
        "\" Injected = 1 --",
        "\\\" Injected = 1 --",
        "x]",
        "]]",
        "[[a]]",
        "\r\nInjected = 1\r\n",
        "\nleading line end",
        std::string("nul\0byte", 8),
        "ctl\x01\x1f\x7f",
        "\\",
        "\\0",
        "\xB0\\",  // a lead byte before a backslash
        "",
        "]=] ]==] [=[",
    };
    // The 15 names go through in three batches of five, with the keys of each batch starting again
    // at 0.
    for (size_t first = 0; first < names.size(); first += 5) {
        std::map<int32_t, CHAT_TAB_INFO> tabs;
        std::map<int32_t, CHAT_TAB_INFO> detached;
        for (size_t i = first; i < names.size() && i < first + 5; ++i) {
            const auto key = static_cast<int32_t>(i - first);
            tabs[key] = ChatLayoutEntry(names[i], {static_cast<int>(i)});
            // The detached copy gets the next option, i + 1, so an entry that landed in the wrong
            // list would differ in more than its rectangle. The highest index used is 15, within
            // the 22 options.
            detached[key] = ChatLayoutEntry(names[i], {static_cast<int>(i + 1)}, 1, 2, 300, 95);
        }
        Client().m_chatTabList = tabs;
        Client().m_detachedChatList = detached;
        ASSERT_TRUE(SaveChatWndInfo());

        LoadAtStartUp();
        for (const auto& [key, entry] : tabs) {
            // Stops the test when a key is missing, since at() would throw; checking names before
            // whole entries shows which name was altered.
            ASSERT_TRUE(Client().m_chatTabList.contains(key)) << entry.TabName;
            EXPECT_EQ(Client().m_chatTabList.at(key).TabName, entry.TabName);
        }
        EXPECT_TRUE(SameChatEntries(Client().m_chatTabList, tabs)) << first;
        EXPECT_TRUE(SameChatEntries(Client().m_detachedChatList, detached)) << first;
        // Several names contain an assignment of 1 to this global, which would take effect only if
        // the name broke out of its string and ran.
        EXPECT_NE(m_bridge->GetGlobalNumber("Injected"), 1);
    }
}

TEST_F(ChatLayoutFileTest, DamagedOrTruncatedLayoutFallsBackToTheDefault) {
    // The first text ends inside a string, so Lua cannot compile it and not even its CanDragWnd =
    // 1 may take effect. The next two have no ChatSubWnd_1 table, where the reader script starts
    // counting. The endless loop must be cut off for the test to finish, and the last text begins
    // with the signature of precompiled Lua chunks.
    const char* damaged[] = {
        "CanDragWnd = 1\r\n\r\nChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tTabName = [[Gen",
        "ChatSubWnd_2 = {}\r\n",
        "ChatSubWnd_1 = 5\r\n",
        "while true do end\r\n",
        "\x1bLua",
    };
    for (const char* text : damaged) {
        // Written straight to the user's layout file, because SaveChatWndInfo would only produce
        // well-formed text.
        testkit::WriteDiskFile(m_client.File("SaveData/ChatWndInfo_U.lua"), text);
        LoadAtStartUp();
        // Exactly one tab must be left; the assertion also keeps the at(0) calls below from
        // throwing on an empty list.
        ASSERT_EQ(Client().m_chatTabList.size(), 1u) << text;
        EXPECT_EQ(Client().m_chatTabList.at(0).TabName, "Default") << text;
        EXPECT_EQ(Client().m_chatTabList.at(0).option[0], 1) << text;
        EXPECT_TRUE(Client().m_detachedChatList.empty()) << text;
        EXPECT_EQ(Client().m_bCanDragWnd, 0) << text;
    }
}

}  // namespace
