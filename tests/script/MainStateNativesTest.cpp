/*
 * Runs short Lua chunks against the native functions registered in the main script state, and
 * checks their results, their argument errors and what they change in the client. The fixture puts
 * test doubles behind the clock, random, message box and text services, and roots the file system
 * in a temporary client folder. Run executes a chunk and gives its error text; Eval builds on it
 * to read one expression back through a global. Much of what the natives fill is global state, so
 * the fixture or the test that uses it has to reset it.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "script/MainStateNatives.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/RuvezServiceLists.h"
#include "ui/windows/feature2/UICashShopWnd.h"
#include "ui/windows/feature2/UICashShopWnd_Banner.h"
#include "ui/windows/feature2/UICheckAttendanceWnd.h"
#include "ui/windows/feature2/UICheckAttendanceWnd_Banner.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

using testkit::ReadDiskFile;
using testkit::WriteDiskFile;

// The main script state of a fresh client state, over a client folder on
// disk; chunks run in it as the data scripts do.
class MainStateNativesTest : public ::testing::Test {
protected:
    // The client state is global and may hold what an earlier test left, so it is cleared before
    // the natives get a state to run in.
    MainStateNativesTest() {
        ResetClientStateForTests();
        m_bridge.Init();
    }
    // This body runs before the members are destroyed, so the windows go while the services and
    // the Lua state still exist.
    ~MainStateNativesTest() override {
        g_windowMgr.RemoveAllWindows();
        ResetClientStateForTests();
    }

    // Runs a chunk; the error text, or "" when it ran.
    std::string Run(const std::string& chunk) {
        lua_State* state = m_bridge.GetState();
        // luaL_loadstring names the chunk after its own text, so a runtime error in a one-line
        // chunk starts with [string "<chunk>"]:1:. It reads up to the first zero byte, so a zero
        // inside a Lua string has to be written as an escape.
        int status = luaL_loadstring(state, chunk.c_str());
        if (status == 0) status = lua_pcall(state, 0, 0, 0);
        if (status == 0) return "";
        std::string error = CLuaBridge::ErrorText(state, -1);
        lua_pop(state, 1);
        return error;
    }

    // The value of a Lua expression as text ("nil" for nil).
    std::string Eval(const std::string& expression) {
        // tostring makes a string of nil as well, so the lua_tostring below doesn't come back
        // null. The global is overwritten by the next call.
        const std::string error = Run("result = tostring(" + expression + ")");
        if (!error.empty()) return "error: " + error;
        lua_State* state = m_bridge.GetState();
        lua_getglobal(state, "result");
        std::string value = lua_tostring(state, -1);
        lua_pop(state, 1);
        return value;
    }

    // Adds the window and registers it under the id that the natives look it up by. The window
    // gets no size here; the caller calls Create before using its parts.
    template <typename Window>
    Window& OpenWindow(int32_t id) {
        auto* window = new Window();
        g_windowMgr.AddWindow(window);
        g_windowMgr.RegisterWindow(id, window);
        return *window;
    }

    // The file service is rooted at client/, so files put directly in m_folder lie outside what a
    // script may reach.
    std::string ClientPath(const std::string& relative) { return m_folder.File("client/" + relative); }

    // The order of these members matters. m_files takes its root from m_folder, m_services is
    // given the addresses of the members above it, and m_bridge comes last so that it is built
    // after the services and destroyed before them.
    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.File("client")};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScriptedRandom m_random{{4, 13}};
    testkit::ManualClock m_clock{10'000'000, 5'000};
    // The attendance window that a banner goes to measures its texts.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_services{{.clock = &m_clock,
                                        .random = &m_random,
                                        .messageBoxes = &m_boxes,
                                        .files = &m_files,
                                        .text = &m_rasterizer}};
    ScopedArchiveSet m_archives;
    CLuaBridge m_bridge;
};

TEST_F(MainStateNativesTest, InitRegistersEveryNativeInOrder) {
    // The whole vector is compared, so a native added, dropped or moved in MainStateNatives()
    // fails here until this list follows.
    const std::vector<std::string> expected{
        "TraceValue",
        "c_GetMsgString",
        "SetSubChatWndList",
        "SetSubChatWndOption",
        "c_ReqEmotion",
        "c_SetCmdOnOffList",
        "c_GetCmdOnOffValue",
        "c_AddSkillList",
        "c_AddNeedSkillList",
        "RGB",
        "c_ChangeDirectoryOfDatas",
        "SetEmitterInfo",
        "SetMagicFloorInfo",
        "SetEvilsPawInfo",
        "SetOtherEffectInfo",
        "SetAnimatedEmitterInfo",
        "SetEZ2STRInfo",
        "AddItmeTokafraServiceMapList",
        "AddItmeToExceptionMiniMapPosList",
        "AddEntryQueue",
        "add_ingredient",
        "add_ingredient_lapine_upgrade_box",
        "add_cashshop_banner",
        "add_checkAttendance_banner",
    };
    std::vector<std::string> registered;
    for (const LuaNativeFunction& native : MainStateNatives()) registered.push_back(native.name);
    EXPECT_EQ(registered, expected);
    for (const std::string& name : expected) EXPECT_EQ(Eval("type(" + name + ")"), "function") << name;
}

// Natives with one result, as the data scripts call them.
TEST_F(MainStateNativesTest, ResultsOfTheAnsweringNatives) {
    struct Case {
        const char* expression;
        const char* result;
    };
    // RGB puts red in the low byte: RGB(255, 128, 0) is 255 + 128 * 256 = 33023. Numbers are cut
    // to whole ones and then to their low byte, so 256 gives 0 and -1 gives 255; with '2' read as
    // a number, the mixed case is 255 + 2 * 256 + 3 * 65536 = 197375. The last three natives
    // answer their last argument uncut, as 5.5 shows, even though there is no skill 1 or tab 0 to
    // change.
    const Case cases[] = {
        {"RGB(255, 128, 0)", "33023"},
        {"RGB(256, 0, 0)", "0"},
        {"RGB(1.9, 0, 0)", "1"},
        {"RGB(0, 0, 255)", "16711680"},
        {"RGB(-1, '2', 3)", "197375"},
        {"c_GetMsgString(-1)", ""},
        {"c_GetMsgString(5000)", "NO MSG : 5000"},
        {"c_GetMsgString(5000.7)", "NO MSG : 5000"},
        {"c_ReqEmotion(-5)", "-5"},
        {"c_ReqEmotion(3)", "3"},
        {"c_GetCmdOnOffValue('/none')", "-1"},
        {"c_AddSkillList(1, 2, 'A', 3, 4, 5.5)", "5.5"},
        {"c_AddNeedSkillList(1, 2, 3)", "3"},
        {"SetSubChatWndOption('On', 0, 1, 1)", "1"},
    };
    for (const Case& entry : cases) EXPECT_EQ(Eval(entry.expression), entry.result) << entry.expression;
}

// Wrong types and missing arguments end the chunk with Lua's argument error;
// nothing is filled.
TEST_F(MainStateNativesTest, WrongArgumentsRaiseLuaArgumentErrors) {
    struct Case {
        const char* chunk;
        const char* error;
    };
    // Several cases put valid arguments before the bad one. A native that stored them before
    // reading the rest could leave a trace in the checks after the loop.
    const Case cases[] = {
        {"RGB(1, 2)", "bad argument #3 to 'RGB' (number expected, got no value)"},
        {"c_GetMsgString({})", "bad argument #1 to 'c_GetMsgString' (number expected, got table)"},
        {"TraceValue()", "bad argument #1 to 'TraceValue' (string expected, got no value)"},
        {"SetSubChatWndList('On', 'Tab', 1, 2, 3)",
         "bad argument #6 to 'SetSubChatWndList' (number expected, got no value)"},
        {"SetSubChatWndOption('On', 'x', 1, 1)",
         "bad argument #2 to 'SetSubChatWndOption' (number expected, got string)"},
        {"c_ReqEmotion(nil)", "bad argument #1 to 'c_ReqEmotion' (number expected, got nil)"},
        {"c_SetCmdOnOffList('/fog')",
         "bad argument #2 to 'c_SetCmdOnOffList' (number expected, got no value)"},
        {"c_GetCmdOnOffValue(print)",
         "bad argument #1 to 'c_GetCmdOnOffValue' (string expected, got function)"},
        {"c_AddSkillList(1, 2, nil, 3, 4, 5)",
         "bad argument #3 to 'c_AddSkillList' (string expected, got nil)"},
        {"c_AddNeedSkillList(1, 2)",
         "bad argument #3 to 'c_AddNeedSkillList' (number expected, got no value)"},
        {"c_ChangeDirectoryOfDatas('a.txt', 'old')",
         "bad argument #3 to 'c_ChangeDirectoryOfDatas' (string expected, got no value)"},
        {"add_ingredient(1)", "bad argument #2 to 'add_ingredient' (number expected, got no value)"},
        {"add_ingredient_lapine_upgrade_box('x')",
         "bad argument #1 to 'add_ingredient_lapine_upgrade_box' (number expected, got string)"},
        {"add_cashshop_banner('a')",
         "bad argument #2 to 'add_cashshop_banner' (string expected, got no value)"},
        {"add_checkAttendance_banner('a', 'b', 1, {})",
         "bad argument #4 to 'add_checkAttendance_banner' (number expected, got table)"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(Run(entry.chunk), std::string("[string \"") + entry.chunk + "\"]:1: " + entry.error)
            << entry.chunk;
    }
    EXPECT_TRUE(GetClientState().m_chatTabList.empty());
    EXPECT_TRUE(GetClientState().m_skillBundle.m_tree.empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(lua_gettop(m_bridge.GetState()), 0);
}

TEST_F(MainStateNativesTest, AScriptErrorInALoadedScriptIsReportedByTheBridge) {
    WriteDiskFile(ClientPath("data/LuaFiles514/Lua Files/bad.lua"), "x = RGB(1)");
    // The name has no extension and uses a backslash, yet has to find data/LuaFiles514/Lua
    // Files/bad.lua. It is also the title of the box; the chunk itself is called buf, as the error
    // text shows.
    EXPECT_FALSE(m_bridge.LoadScript("Lua Files\\bad", true, false));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Lua Files\\bad");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text,
              "[string \"buf\"]:1: bad argument #2 to 'RGB' (number expected, got no value)\n");
}

TEST_F(MainStateNativesTest, TraceValueShowsTheTextAndAnswersItsLastArgument) {
    EXPECT_EQ(Eval("TraceValue('checked', 7)"), "7");
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Lua error");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "checked");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OK);
}

TEST_F(MainStateNativesTest, ChatTabsAreKeyedPerListAndCappedAtTenTogether) {
    // The answer is the new tab's key, which is the number of tabs already in that list, so the
    // two lists count apart. Positions are cut toward zero: 3.9 becomes 3 and -4.9 becomes -4.
    EXPECT_EQ(Eval("SetSubChatWndList('On', 'General', 1, 2, 3.9, -4.9)"), "0");
    EXPECT_EQ(Eval("SetSubChatWndList('On', 'Party', 0, 0, 0, 0)"), "1");
    EXPECT_EQ(Eval("SetSubChatWndList('On', 'Guild', 0, 0, 0, 0)"), "2");
    EXPECT_EQ(Eval("SetSubChatWndList('Off', 'Detached', 5, 6, 7, 8)"), "0");
    // The main list takes the exact text On. Another case, or a zero byte after it (three bytes in
    // total), goes to the detached list just as Off does.
    EXPECT_EQ(Eval("SetSubChatWndList('on', 'Lower case', 0, 0, 0, 0)"), "1");
    EXPECT_EQ(Eval("SetSubChatWndList('On\\0', 'Embedded zero', 0, 0, 0, 0)"), "2");

    const CClientState& client = GetClientState();
    ASSERT_EQ(client.m_chatTabList.size(), 3u);
    const CHAT_TAB_INFO& first = client.m_chatTabList.at(0);
    EXPECT_EQ(first.TabName, "General");
    EXPECT_EQ((std::vector<int32_t>{first.XPos, first.YPos, first.Width, first.Height}),
              (std::vector<int32_t>{1, 2, 3, -4}));
    EXPECT_EQ(first.option, (std::array<uint8_t, 22>{}));
    ASSERT_EQ(client.m_detachedChatList.size(), 3u);
    EXPECT_EQ(client.m_detachedChatList.at(0).TabName, "Detached");
    EXPECT_EQ(client.m_detachedChatList.at(1).TabName, "Lower case");

    // Three tabs and three detached ones plus these four make ten, so the main list ends with
    // seven.
    Run("for i = 1, 4 do SetSubChatWndList('On', 'Tab', 0, 0, 0, 0) end");
    EXPECT_EQ(client.m_chatTabList.size() + client.m_detachedChatList.size(), 10u);
    // The eleventh is refused without reading its arguments.
    EXPECT_EQ(Eval("SetSubChatWndList('On', 'Eleventh', 0, 0, 0, 'last')"), "last");
    EXPECT_EQ(Run("SetSubChatWndList()"), "");
    EXPECT_EQ(client.m_chatTabList.size(), 7u);
}

TEST_F(MainStateNativesTest, ChatTabOptionsSetOnlyTheNumberedByteOfAnExistingTab) {
    Run("SetSubChatWndList('On', 'Tab', 0, 0, 0, 0) SetSubChatWndList('Off', 'Detached', 0, 0, 0, 0)");
    // Options are numbered from 1 to 22 and stored at the number minus one: 22 sets byte 21, and
    // 2.7 is cut to 2 and sets byte 1. Option 3 is set and cleared again. Numbers 0, 23 and
    // -100000 would index outside the array and are ignored, as is tab 1, which doesn't exist and
    // isn't created.
    Run(R"(
        SetSubChatWndOption('On', 0, 1, 1)
        SetSubChatWndOption('On', 0, 22, 5)
        SetSubChatWndOption('On', 0, 3, 1)
        SetSubChatWndOption('On', 0, 3, 0)
        SetSubChatWndOption('On', 0, 0, 1)
        SetSubChatWndOption('On', 0, 23, 1)
        SetSubChatWndOption('On', 0, -100000, 1)
        SetSubChatWndOption('On', 1, 2, 1)
        SetSubChatWndOption('Off', 0, 2.7, 1)
    )");
    const CClientState& client = GetClientState();
    std::array<uint8_t, 22> tabOptions{};
    tabOptions[0] = 1;
    tabOptions[21] = 1;
    EXPECT_EQ(client.m_chatTabList.at(0).option, tabOptions);
    std::array<uint8_t, 22> detachedOptions{};
    detachedOptions[1] = 1;
    EXPECT_EQ(client.m_detachedChatList.at(0).option, detachedOptions);
    EXPECT_EQ(client.m_chatTabList.size(), 1u);
}

// A mode that records the messages sent to it while a chunk runs.
class EmotionMode : public CMode {
public:
    EmotionMode(std::function<void()> body, std::vector<std::pair<int, intptr_t>>& messages)
        : m_body(std::move(body)), m_messages(messages) {}
    // The chunks run while this mode is the current one, because that is where c_ReqEmotion sends
    // its message. StopRunning then lets g_modeHost.Run return to the test.
    int Run() override {
        m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        EXPECT_EQ(arg2, 0);
        EXPECT_EQ(arg3, 0);
        m_messages.emplace_back(message, arg1);
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<std::pair<int, intptr_t>>& m_messages;
};

TEST_F(MainStateNativesTest, EmotionRequestsGoToTheCurrentModeWithTheFamiliesPickedAtRandom) {
    std::vector<std::pair<int, intptr_t>> messages;
    std::vector<std::string> answers;
    g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
        return std::make_unique<EmotionMode>(
            [&] {
                // 58 and 81 stand for families from which one emotion is drawn; 81.5 is cut to 81
                // first. -5 is answered but not sent, and 0 is sent as it is. Neither of these two
                // takes a random number.
                for (const char* call :
                     {"c_ReqEmotion(58)", "c_ReqEmotion(81.5)", "c_ReqEmotion(-5)", "c_ReqEmotion(0)"}) {
                    answers.push_back(Eval(call));
                }
            },
            messages);
    });
    g_modeHost.Run(MODE_GAME, "test.rsw");
    // The host is global and the factory captures locals of this test by reference, so it must go
    // before they do.
    g_modeHost.SetModeFactory({});
    g_modeHost.Reset();

    // Draws 4 and 13: 58 + 4 % 6 and 81 + 13 % 7.
    EXPECT_EQ(answers, (std::vector<std::string>{"62", "87", "-5", "0"}));
    EXPECT_EQ(messages, (std::vector<std::pair<int, intptr_t>>{{31, 62}, {31, 87}, {31, 0}}));
    EXPECT_EQ(m_random.Draws(), 2u);
}

TEST_F(MainStateNativesTest, OnOffCommandsAreStoredAndReadAsTheirLowByte) {
    // The command names are looked up in tables that this call sets up, so it has to come before
    // the chunk.
    GetClientState().InitChatCommandTables();
    Run("c_SetCmdOnOffList('/fog', 1) c_SetCmdOnOffList('/snap', 258.9) c_SetCmdOnOffList('', 1)");
    EXPECT_EQ(GetClientState().m_fog, 1);
    // 258.9 is stored as the whole 258, but reading it back gives 258 - 256 = 2.
    EXPECT_EQ(GetClientState().m_monsterSnapOn_NoSkill, 258);
    EXPECT_EQ(Eval("c_GetCmdOnOffValue('/fog')"), "1");
    EXPECT_EQ(Eval("c_GetCmdOnOffValue('/snap')"), "2");
    EXPECT_EQ(Eval("c_GetCmdOnOffValue('')"), "-1");
}

TEST_F(MainStateNativesTest, SkillListsFileRecordsAndPrerequisitesJoinDefinedOnes) {
    // The arguments are tab, skill id, name, two layout numbers and order. Skill 6 is refused for
    // its empty name, 7 and 8 for a negative layout number, while 0.9 becomes 0 and is accepted.
    // Skill 5 keeps the pairs (9, 3) and (4, 1), though skill 4 itself is not defined.
    // Prerequisite -1 and the unknown skill 77 are ignored.
    Run(R"(
        c_AddSkillList(2, 5, 'SM_SWORD', 3, 10, 1)
        c_AddSkillList(2, 6, '', 4, 10, 1)
        c_AddSkillList(2, 7, 'SM_NOPOS', -1, 10, 1)
        c_AddSkillList(2, 8, 'SM_NOMAX', 4, -1, 1)
        c_AddSkillList(0, 9, 'NV_BASIC', 0.9, 9, 0)
        c_AddNeedSkillList(5, 9, 3)
        c_AddNeedSkillList(5, 4, 1.5)
        c_AddNeedSkillList(5, -1, 1)
        c_AddNeedSkillList(77, 9, 1)
    )");
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    ASSERT_EQ(bundle.GetTabSkillCount(2), 1);
    const CSkillInfo& skill = bundle.GetTabSkills(2).front();
    EXPECT_EQ(skill.m_isValid, 1);
    EXPECT_EQ(skill.m_id, 5);
    EXPECT_EQ(skill.m_idName, "SM_SWORD");
    EXPECT_EQ(skill.m_layout1, 3);
    EXPECT_EQ(skill.m_layout2, 10);
    EXPECT_EQ(skill.m_order, 1);
    EXPECT_EQ(skill.m_level, 0);
    EXPECT_EQ(skill.m_spCost, 0);
    EXPECT_EQ(skill.m_needSkillList, (std::vector<std::pair<int32_t, int32_t>>{{9, 3}, {4, 1}}));
    ASSERT_EQ(bundle.GetTabSkillCount(0), 1);
    EXPECT_EQ(bundle.GetTabSkills(0).front().m_layout1, 0);
    EXPECT_TRUE(bundle.GetTabSkills(0).front().m_needSkillList.empty());
    EXPECT_EQ(bundle.m_tree.size(), 2u);

    // A record that is not defined takes no prerequisites.
    bundle.FindSkill(9)->m_isValid = 0;
    Run("c_AddNeedSkillList(9, 5, 1)");
    EXPECT_TRUE(bundle.FindSkill(9)->m_needSkillList.empty());
}

TEST_F(MainStateNativesTest, DataFilesMoveIntoTheNewFolder) {
    WriteDiskFile(ClientPath("old/a.txt"), "a");
    WriteDiskFile(ClientPath("old/b.txt"), "old b");
    WriteDiskFile(ClientPath("data/new/b.txt"), "new b");
    // a.txt goes to a folder that has to be made first. b.txt meets a file of that name at the
    // target, so both stay as they are. The missing file is no error, and its target folder isn't
    // made.
    EXPECT_EQ(Run(R"(
        c_ChangeDirectoryOfDatas("a.txt", "old", "data\\new\\deeper")
        c_ChangeDirectoryOfDatas("b.txt", "old", "data\\new")
        c_ChangeDirectoryOfDatas("missing.txt", "old", "data\\other")
    )"),
              "");
    EXPECT_FALSE(std::filesystem::exists(ClientPath("old/a.txt")));
    EXPECT_EQ(ReadDiskFile(ClientPath("data/new/deeper/a.txt")), "a");
    EXPECT_EQ(ReadDiskFile(ClientPath("old/b.txt")), "old b");
    EXPECT_EQ(ReadDiskFile(ClientPath("data/new/b.txt")), "new b");
    EXPECT_FALSE(std::filesystem::exists(ClientPath("data/other")));
}

// Every path of a move stays inside the client folder: names that climb out
// of it or are absolute move nothing and make no folder.
TEST_F(MainStateNativesTest, MovesThatWouldLeaveTheClientFolderAreRefused) {
    WriteDiskFile(ClientPath("old/a.txt"), "a");
    WriteDiskFile(m_folder.File("outside/o.txt"), "outside");
    const std::string outside = m_folder.File("outside");
    // The '..' parts appear in the target, the file name and the source folder, and absolute paths
    // in drive, slash and backslash form. One target climbs out after first entering data, so
    // checking just its start would miss it.
    const std::string chunks[] = {
        R"(c_ChangeDirectoryOfDatas("a.txt", "old", ".."))",
        R"(c_ChangeDirectoryOfDatas("a.txt", "old", "data\\..\\..\\escaped"))",
        R"(c_ChangeDirectoryOfDatas("..\\..\\a.txt", "old\\x", "data"))",
        R"(c_ChangeDirectoryOfDatas("a.txt", "old", "C:\\escaped"))",
        "c_ChangeDirectoryOfDatas('a.txt', 'old', '" + outside + "')",
        R"(c_ChangeDirectoryOfDatas("a.txt", "old", "\\escaped"))",
        R"(c_ChangeDirectoryOfDatas("o.txt", "..\\outside", "data"))",
        "c_ChangeDirectoryOfDatas('o.txt', '" + outside + "', 'data')",
    };
    // A refusal is silent: the chunk ends without an error, and the files on disk have to show
    // that nothing moved.
    for (const std::string& chunk : chunks) EXPECT_EQ(Run(chunk), "") << chunk;
    EXPECT_EQ(ReadDiskFile(ClientPath("old/a.txt")), "a");
    EXPECT_EQ(ReadDiskFile(m_folder.File("outside/o.txt")), "outside");
    EXPECT_FALSE(std::filesystem::exists(ClientPath("data")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("escaped")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("outside/a.txt")));
    EXPECT_FALSE(std::filesystem::exists("/escaped"));
}

TEST_F(MainStateNativesTest, IngredientsAndBannersReachOnlyOpenWindows) {
    const char* chunk = R"(
        add_ingredient(1.9, 2)
        add_ingredient_lapine_upgrade_box(3)
        add_cashshop_banner("first", "second")
        add_checkAttendance_banner("a", "b", 4, 5)
    )";
    // No window is open yet, so the four calls do nothing and raise no error. They aren't kept for
    // later either: the lists below hold one entry, from the second run.
    EXPECT_EQ(Run(chunk), "");

    UILapineBoxWnd& lapine = OpenWindow<UILapineBoxWnd>(290);
    lapine.Create(400, 250);
    UILapineUpgradeBoxWnd& upgrade = OpenWindow<UILapineUpgradeBoxWnd>(302);
    upgrade.Create(400, 250);
    UICashShopWnd& shop = OpenWindow<UICashShopWnd>(318);
    shop.Create(UICashShopWnd::kWidth, UICashShopWnd::kHeight);
    UICheckAttendanceWnd& attendance = OpenWindow<UICheckAttendanceWnd>(328);
    attendance.Create(UICheckAttendanceWnd::kWidth, UICheckAttendanceWnd::kHeight);
    EXPECT_EQ(Run(chunk), "");
    ASSERT_NE(lapine.m_list, nullptr);
    ASSERT_EQ(lapine.m_list->m_ingredients.size(), 1u);
    EXPECT_EQ(lapine.m_list->m_ingredients[0].m_idText, "1");
    EXPECT_EQ(lapine.m_list->m_ingredients[0].m_count, 2);
    ASSERT_NE(upgrade.m_list, nullptr);
    EXPECT_EQ(upgrade.m_list->m_ingredients, std::vector<int32_t>{3});
    ASSERT_NE(shop.m_banner, nullptr);
    EXPECT_EQ(shop.m_banner->m_bannerList,
              (std::vector<std::pair<std::string, std::string>>{{"first", "second"}}));
    ASSERT_NE(attendance.m_bannerStrip, nullptr);
    const auto& banners = attendance.m_bannerStrip->m_entries;
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].image, "a");
    EXPECT_EQ(banners[0].address, "b");
    EXPECT_EQ(banners[0].windowId, 4);
    EXPECT_EQ(banners[0].argument, 5);
}

TEST_F(MainStateNativesTest, AWindowOfAnotherClassUnderTheIdIsLeftAlone) {
    UILapineUpgradeBoxWnd& other = OpenWindow<UILapineUpgradeBoxWnd>(290);
    other.Create(400, 250);
    // 290 is where add_ingredient looks for a UILapineBoxWnd, but another class is registered
    // there. The native has to check the class before using the window, since a plain cast would
    // write into an object of the wrong type.
    EXPECT_EQ(Run("add_ingredient(1, 2)"), "");
    ASSERT_NE(other.m_list, nullptr);
    EXPECT_TRUE(other.m_list->m_ingredients.empty());
}

// The entry queue's definitions: numbers cut toward zero, the four values
// and the info kind keep their low byte, texts keep 259 bytes, and a second
// definition of an id is dropped.
TEST_F(MainStateNativesTest, AddEntryQueueDefinesEachQueueOnce) {
    // The queues belong to the manager's instance, so it is created before the chunks run. It is
    // destroyed at the end so that no queue is left for a later test.
    ASSERT_TRUE(CEntryQueueMgr::CreateInstance());
    const std::string longText(300, 'x');
    // Id -1 turns into the key 0xFFFFFFFF, which sorts after 4. The numbers after the two names
    // are the member limit, seconds, four values, info kind and two info values; then come four
    // texts and the image.
    EXPECT_EQ(Run("AddEntryQueue(-1, 'arena', 'Arena', 5.9, -2.7, 1, 2, 3, 300, 258, 10.5, -20.5, "
                  "'t1', 't2', 't3', '" + longText + "', 'arena.bmp')"),
              "");
    EXPECT_EQ(Run("AddEntryQueue(-1, 'other', 'Other', 1, 1, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', '')"), "");
    EXPECT_EQ(Run("AddEntryQueue(4, 'field', 'Field', 1, 1, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', '')"), "");
    EXPECT_NE(Run("AddEntryQueue(5, 'short')"), "");

    const CEntryQueueMgr::QueueMap& queues = CEntryQueueMgr::GetQueueMap();
    ASSERT_EQ(queues.size(), 2u);
    EXPECT_EQ(queues.begin()->first, 4u);
    const ENTRY_QUEUE_INFO* arena = CEntryQueueMgr::FindQueue(0xFFFFFFFFu);
    ASSERT_NE(arena, nullptr);
    EXPECT_STREQ(arena->name, "arena");
    EXPECT_STREQ(arena->title, "Arena");
    EXPECT_EQ(arena->memberLimit, 5);
    EXPECT_EQ(arena->secondCount, -2);
    EXPECT_EQ(arena->values[0], 1);
    EXPECT_EQ(arena->values[3], 44);  // 300 keeps its low byte
    EXPECT_EQ(arena->infoKind, 2);    // 258
    EXPECT_EQ(arena->infoValue1, 10);
    EXPECT_EQ(arena->infoValue2, -20);
    EXPECT_STREQ(arena->text3, "t3");
    EXPECT_EQ(std::string(arena->text4), longText.substr(0, 259));
    EXPECT_STREQ(arena->image, "arena.bmp");

    CEntryQueueMgr::DestroyInstance();
    EXPECT_TRUE(CEntryQueueMgr::GetQueueMap().empty());
}

// The map-move service's lists: destinations in script order, each once;
// offsets cut to whole numbers and overwritten.
TEST_F(MainStateNativesTest, ServiceNativesFillTheServiceLists) {
    // These lists are reached through global functions and aren't members of the fixture, so the
    // test empties them before and after.
    RuvezServiceMapList().clear();
    ExceptionMiniMapPosList().clear();
    // The repeated grove.rsw is not added twice. The second offset for meadow.rsw replaces the
    // first, with '8' taken as a number.
    EXPECT_EQ(Run("AddItmeTokafraServiceMapList('meadow.rsw', 'grove.rsw') "
                  "AddItmeTokafraServiceMapList('meadow.rsw', 'cave.rsw') "
                  "AddItmeTokafraServiceMapList('meadow.rsw', 'grove.rsw') "
                  "AddItmeToExceptionMiniMapPosList('meadow.rsw', 3.9, -2.5) "
                  "AddItmeToExceptionMiniMapPosList('meadow.rsw', 7, '8')"),
              "");
    EXPECT_EQ(RuvezServiceMapList(),
              (RuvezServiceMap{{"meadow.rsw", {"grove.rsw", "cave.rsw"}}}));
    ASSERT_EQ(ExceptionMiniMapPosList().count("meadow.rsw"), 1u);
    EXPECT_EQ(ExceptionMiniMapPosList().at("meadow.rsw").x, 7.0f);
    EXPECT_EQ(ExceptionMiniMapPosList().at("meadow.rsw").y, 8.0f);
    // A map that gets a single offset shows the cut toward zero, which the overwriting above
    // hides: -2.5 gives -2.
    ASSERT_EQ(Run("AddItmeToExceptionMiniMapPosList('cave.rsw', 3.9, -2.5)"), "");
    EXPECT_EQ(ExceptionMiniMapPosList().at("cave.rsw").x, 3.0f);
    EXPECT_EQ(ExceptionMiniMapPosList().at("cave.rsw").y, -2.0f);

    // Arguments of the wrong kind are a script error and change nothing.
    EXPECT_NE(Run("AddItmeTokafraServiceMapList('meadow.rsw')"), "");
    EXPECT_NE(Run("AddItmeToExceptionMiniMapPosList({}, 1, 2)"), "");
    EXPECT_EQ(RuvezServiceMapList().at("meadow.rsw").size(), 2u);
    EXPECT_EQ(ExceptionMiniMapPosList().size(), 2u);
    RuvezServiceMapList().clear();
    ExceptionMiniMapPosList().clear();
}

}  // namespace
