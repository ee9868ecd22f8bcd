/*
 * Runs chat commands through a game mode and checks the options, windows, packets, requests and
 * log files they change. Commands are found by name in the client state's table or the on/off
 * list, and their kind number is then passed to ProcessTextCommand. Later tests drive the ping log
 * and chat log against a temp client folder and compare the bytes on disk. Much of the state is
 * global, so the fixture resets the client state, ping log switch and send texts, while tests put
 * back the windows, renderer options and message table they touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "app/ChatCommandTable.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "mode/CGameMode.h"
#include "mode/PingLog.h"
#include "platform/LocalTime.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/ForwardingFileSystem.h"
#include "ui/UIWindowMgr.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "ui/windows/basic/UITipOfTheDayWnd.h"
#include "ui/windows/chat/UIStopWatchWnd.h"
#include "ui/windows/guild/UIMileageWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"
#include "ui/windows/NumberedMessageTable.h"
#include "world/CMapEnvironment.h"
#include "script/MsgStr.h"

namespace {

using testkit::ReadDiskFile;
using testkit::WriteDiskFile;

// A file on disk whose writes stop after `limit` bytes, as on a full disk.
class ChatLogShortFile final : public platform::HostFile {
public:
    // Takes over the real file and copies the limit, so a later change of the file system's
    // writeLimit does not reach a file already open.
    ChatLogShortFile(std::unique_ptr<platform::HostFile> disk, size_t limit)
        : m_disk(std::move(disk)), m_limit(limit) {}
    size_t Read(void* buffer, size_t size) override { return m_disk->Read(buffer, size); }
    size_t Write(const void* data, size_t size) override {
        // The limit holds for one call, not for the file as a whole. The smaller count returned is
        // how the caller learns of the short write. Seek and Truncate still pass through, so a
        // partial line can be cut off again.
        return m_disk->Write(data, std::min(size, m_limit));
    }
    std::optional<uint64_t> Seek(int64_t offset, Origin origin) override {
        return m_disk->Seek(offset, origin);
    }
    uint64_t Tell() const override { return m_disk->Tell(); }
    uint64_t Size() const override { return m_disk->Size(); }
    bool Flush() override { return m_disk->Flush(); }
    bool Truncate(uint64_t size) override { return m_disk->Truncate(size); }

private:
    std::unique_ptr<platform::HostFile> m_disk;
    size_t m_limit;
};

// The client folder, where every file opened to append takes at most
// `writeLimit` bytes a write.
class ChatLogFullDisk final : public testkit::ForwardingFileSystem {
public:
    explicit ChatLogFullDisk(std::string root) : ForwardingFileSystem(std::move(root)) {}

    // Read at each Open for append, so a test may change it midway. That works for the chat log
    // because it opens its file again for each line.
    size_t writeLimit = SIZE_MAX;

    std::unique_ptr<platform::HostFile> Open(std::string_view p, platform::FileMode mode) override {
        std::unique_ptr<platform::HostFile> file = ForwardingFileSystem::Open(p, mode);
        // A failed open is passed on as null rather than wrapped, and files opened in other modes
        // keep their full writes.
        if (file == nullptr || mode != platform::FileMode::Append) return file;
        return std::make_unique<ChatLogShortFile>(std::move(file), writeLimit);
    }
};

// A client state with its command table over a temp client folder, and a
// game mode that is not on a map.
class CGameModeCommandsTest : public testkit::ClientFolderTest {
protected:
    CGameModeCommandsTest() {
        // Reset comes first, so the command tables are built on a fresh client state. The ping log
        // switch and the send texts live outside that state and need their own reset.
        ResetClientStateForTests();
        State().InitChatCommandTables();
        CGameMode::SetPingLogOn(false);
        g_windowMgr.m_chatSendTexts.clear();
    }
    ~CGameModeCommandsTest() override {
        CGameMode::SetPingLogOn(false);
        g_windowMgr.m_chatSendTexts.clear();
        ResetClientStateForTests();
    }

    static CClientState& State() { return GetClientState(); }

    // The chat log file name the game mode picks today for `name`.
    static std::string TodaysLogName(const std::string& name) {
        // Asks the same clock service as the code under test, so both arrive at the same day
        // whatever the clock is set to.
        const auto today = platform::BreakDownLocalTime(platform::GetClock().UnixTime());
        EXPECT_TRUE(today.has_value());
        char date[32];
        // Zero padding keeps the date at eight digits: 14 November 2023 gives "_20231114.txt".
        std::snprintf(date, sizeof(date), "_%04d%02d%02d.txt", static_cast<int>(today->year),
                      static_cast<int>(today->month), static_cast<int>(today->day));
        return name + date;
    }

    CGameMode m_mode;
};

// The on/off commands and the client-state option each one switches.
struct CommandsOptionRow {
    const char* name;
    int32_t kind;
    // A pointer to member, so one loop can reach a different field of the client state in each
    // row.
    int32_t CClientState::*option;
};

// The first two names share a kind and an option, so either one changes the same field.
const CommandsOptionRow kCommandsOptionRows[] = {
    {"/effect", 8, &CClientState::m_isEffectOn},
    {"/dlvprxm", 8, &CClientState::m_isEffectOn},
    {"/snap", 45, &CClientState::m_monsterSnapOn_NoSkill},
    {"/SkillSnap", 44, &CClientState::m_monsterSnapOn_Skill},
    {"/itemsnap", 46, &CClientState::m_isItemSnap},
    {"/fog", 59, &CClientState::m_fog},
    {"/hoai", 161, &CClientState::m_onHoUserAI},
    {"/merai", 171, &CClientState::m_onMerUserAI},
    {"/monsterhp", 210, &CClientState::m_monsterHpOn},
};

TEST_F(CGameModeCommandsTest, OnOffCommandsFindAndStoreTheirOption) {
    for (const CommandsOptionRow& row : kCommandsOptionRows) {
        SCOPED_TRACE(row.name);
        // 258 is 0x102. A setting cut down to a bool would come back as 1 and one cut to a byte as
        // 2, so reading 258 proves that the full integer is stored.
        CGameMode::SetOnOffCommand(row.name, 258);
        EXPECT_EQ(State().*row.option, 258);
        const CGameMode::OnOffCommand command = CGameMode::FindOnOffCommand(row.name);
        EXPECT_EQ(command.kind, row.kind);
        // An assert, not an expect, because the next lines dereference the setting.
        ASSERT_NE(command.setting, nullptr);
        EXPECT_EQ(command.setting->read(), 258);
        // Writes through the setting that was looked up, which must reach the same field as
        // setting it by name.
        command.setting->write(0);
        EXPECT_EQ(State().*row.option, 0);
    }
}

TEST_F(CGameModeCommandsTest, OtherNamesAreNoOnOffCommandsAndStoreNothing) {
    // The list is shared by the process and may already hold entries from other tests, so its size
    // is compared with the size at the start.
    const size_t listed = CGameMode::GetOnOffCommandList().size();
    // The whole name has to match: a missing slash or one letter too many finds nothing. "/sit"
    // shows that a slash name is not enough either.
    for (const char* name : {"", "/sit", "/nothing", "fog", "/fogs"}) {
        SCOPED_TRACE(name);
        const CGameMode::OnOffCommand command = CGameMode::FindOnOffCommand(name);
        EXPECT_EQ(command.kind, CGameMode::kNotOnOffCommand);
        EXPECT_EQ(command.setting, nullptr);
        CGameMode::SetOnOffCommand(name, 1);
    }
    EXPECT_EQ(CGameMode::GetOnOffCommandList().size(), listed);
    EXPECT_EQ(State().m_fog, 0);
}

// The light maps are a renderer setting that the scripts store and restore
// like the client-state switches; the map environment's flag follows it.
TEST_F(CGameModeCommandsTest, TheLightMapSwitchIsAnOnOffCommandOfTheRenderer) {
    const CGameMode::OnOffCommand command = CGameMode::FindOnOffCommand("/lightmap");
    EXPECT_EQ(command.kind, 116);
    ASSERT_NE(command.setting, nullptr);

    CGameMode::SetOnOffCommand("/lightmap", 0);
    EXPECT_EQ(GetClientOptions().lightmap, 0);
    // The environment's flag is the inverse of the option: light maps off means m_noLightmap is 1.
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 1);
    EXPECT_EQ(command.setting->read(), 0);

    // The chat command turns it back on; a stored 2 counts as on and is kept as 1.
    EXPECT_TRUE(m_mode.ProcessTextCommand(116, "", "", ""));
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 0);
    // Unlike the client-state options, which keep a stored 258 as it is, this setting reduces any
    // stored "on" to 1.
    CGameMode::SetOnOffCommand("/lightmap", 2);
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_TRUE(m_mode.ProcessTextCommand(116, "", "", ""));
    EXPECT_EQ(GetClientOptions().lightmap, 0);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 1);
    // Puts the renderer options back to their defaults, as the test ended with the light maps off.
    GetClientOptions() = ClientOptions{};
}

// The sound switches belong to the sound manager: without one they read 0
// and take nothing.
TEST_F(CGameModeCommandsTest, SoundSwitchesWithoutASoundManagerReadOff) {
    for (const char* name : {"/bgm", "/sound"}) {
        SCOPED_TRACE(name);
        const CGameMode::OnOffCommand command = CGameMode::FindOnOffCommand(name);
        // The command still has a setting object here, so callers can read and write it without
        // first asking whether sound exists.
        ASSERT_NE(command.setting, nullptr);
        command.setting->write(1);
        EXPECT_EQ(command.setting->read(), 0);
    }
    EXPECT_EQ(CGameMode::FindOnOffCommand("/bgm").kind, 7);
    EXPECT_EQ(CGameMode::FindOnOffCommand("/sound").kind, 10);
}

TEST_F(CGameModeCommandsTest, StoredCommandsAreListedOnceEachWithTheirKind) {
    // "/fog" is stored twice. The second call must update the existing entry and leave 0 as the
    // final value, not add a second line to the list.
    CGameMode::SetOnOffCommand("/fog", 1);
    CGameMode::SetOnOffCommand("/monsterhp", 0);
    CGameMode::SetOnOffCommand("/fog", 0);
    for (const auto& [name, kind] : {std::pair<std::string, int32_t>{"/fog", 59}, {"/monsterhp", 210}}) {
        SCOPED_TRACE(name);
        int32_t found = 0;
        // Entries of other tests may be in the list too, so the test counts matches for its two
        // names and leaves the total alone.
        for (const CGameMode::OnOffListEntry& entry : CGameMode::GetOnOffCommandList()) {
            if (entry.name != name) continue;
            ++found;
            EXPECT_EQ(entry.kind, kind);
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(State().m_fog, 0);
}

// Each switch command turns its option on, then off again; an option set
// to another value by the scripts counts as on.
TEST_F(CGameModeCommandsTest, SwitchCommandsToggleTheirOption) {
    // Copied so that two more options can join for the toggle check without entering the find and
    // store test above.
    std::vector<CommandsOptionRow> rows(std::begin(kCommandsOptionRows), std::end(kCommandsOptionRows));
    rows.push_back({"/miss", 52, &CClientState::m_bMakeMissEffect});
    rows.push_back({"/aura2", 104, &CClientState::m_aura2});
    for (const CommandsOptionRow& row : rows) {
        SCOPED_TRACE(row.name);
        State().*row.option = 0;
        EXPECT_TRUE(m_mode.ProcessTextCommand(row.kind, "", "", ""));
        EXPECT_EQ(State().*row.option, 1);
        EXPECT_TRUE(m_mode.ProcessTextCommand(row.kind, "", "", ""));
        EXPECT_EQ(State().*row.option, 0);
        // The toggle asks whether the value is non-zero. Comparing with 1 would treat 258 as off
        // and turn it on again.
        State().*row.option = 258;
        EXPECT_TRUE(m_mode.ProcessTextCommand(row.kind, "", "", ""));
        EXPECT_EQ(State().*row.option, 0);
    }
}

// "/stopwatch" resets the stopwatch, then makes its window or closes the
// open one, and remembers whether it is shown for the next map.
TEST_F(CGameModeCommandsTest, TheStopwatchCommandResetsTheStopwatchAndTogglesItsWindow) {
    const int32_t kind = State().FindChatCommandKind("/stopwatch");
    ASSERT_EQ(kind, 203);
    // A reference to the one shared stopwatch. Assigning a new State resets it in place, so the
    // reference stays valid through the test.
    UIStopWatchWnd::State& stopwatch = UIStopWatchWnd::Stopwatch();
    stopwatch = UIStopWatchWnd::State();
    stopwatch.state = UIStopWatchWnd::kRunning;
    // Running with two recorded times, so the reset has something to clear.
    stopwatch.recorded = {1000, 2000};
    EXPECT_TRUE(m_mode.ProcessTextCommand(kind, "", "", ""));
    EXPECT_NE(g_windowMgr.GetWindow(UIStopWatchWnd::kWindowId), nullptr);
    EXPECT_TRUE(stopwatch.windowShown);
    EXPECT_EQ(stopwatch.state, UIStopWatchWnd::kReset);
    EXPECT_TRUE(stopwatch.recorded.empty());

    // Set again before the second command, to show that closing the window resets the stopwatch
    // just as opening it does.
    stopwatch.state = UIStopWatchWnd::kStopped;
    EXPECT_TRUE(m_mode.ProcessTextCommand(kind, "", "", ""));
    EXPECT_EQ(g_windowMgr.GetWindow(UIStopWatchWnd::kWindowId), nullptr);
    EXPECT_FALSE(stopwatch.windowShown);
    EXPECT_EQ(stopwatch.state, UIStopWatchWnd::kReset);
    g_windowMgr.RemoveAllWindows();
    stopwatch = UIStopWatchWnd::State();
}

// "/tip" opens the tip of the day, whose close button names the command.
TEST_F(CGameModeCommandsTest, TheTipCommandOpensTheTipOfTheDay) {
    const int32_t kind = State().FindChatCommandKind("/tip");
    ASSERT_EQ(kind, 41);
    testkit::FakeTextRasterizer rasterizer;  // the window measures its check box's label
    const testkit::ScopedServices text{platform::Services{.text = &rasterizer}};
    EXPECT_TRUE(m_mode.ProcessTextCommand(kind, "", "", ""));
    // The cast checks two things at once: a window is registered under the id, and it is of the
    // expected class.
    EXPECT_NE(dynamic_cast<UITipOfTheDayWnd*>(g_windowMgr.GetWindow(UITipOfTheDayWnd::kWindowId)), nullptr);
    // Done while the rasterizer is still in scope, since the window may use it until it is gone.
    g_windowMgr.RemoveAllWindows();
}

// "/AccountLimitedTool", in any case, asks the server for the tool: the
// request is its id alone, and the window waits for the server's answer.
TEST_F(CGameModeCommandsTest, TheAccountLimitedToolCommandAsksTheServerForTheTool) {
    for (const char* line : {"/AccountLimitedTool", "/accountlimitedtool"}) {
        SCOPED_TRACE(line);
        // A new connection for each spelling, so the sent list holds the packet of this pass
        // alone.
        testkit::FakeServerConnection connection;
        int32_t kind = 0;
        std::array<std::string, 3> args;
        State().ParseChatCommand(line, kind, args);
        ASSERT_EQ(kind, 249);
        EXPECT_TRUE(m_mode.ProcessTextCommand(kind, args[0], args[1], args[2]));
        // The id 0x0B4F goes out low byte first, as 4F 0B, with nothing after it.
        EXPECT_EQ(connection.SentPackets(), (std::vector<std::vector<uint8_t>>{{0x4F, 0x0B}}));
        EXPECT_EQ(g_windowMgr.GetWindow(340), nullptr);
    }
}

// "/goldpc" switches the mileage badge's visibility option: an open badge
// shows and hides with it while the service is active, and stays hidden
// while it is not.
TEST_F(CGameModeCommandsTest, TheGoldPcCommandShowsAndHidesTheMileageBadge) {
    int32_t kind = 0;
    std::array<std::string, 3> args;
    State().ParseChatCommand("/goldpc", kind, args);
    ASSERT_EQ(kind, 216);
    GetMileageState() = MileageState();
    testkit::FakeTextRasterizer rasterizer;
    const testkit::ScopedServices text{platform::Services{.text = &rasterizer}};
    // The service is active but the option is still 0 after the reset, so the badge is made
    // hidden.
    UIMileageWnd::ShowState(true, 120, 600, 1);
    UIWindow* badge = g_windowMgr.GetWindow(UIMileageWnd::kWindowId);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->m_isShown, 0);

    const struct {
        bool active;
        int32_t option;
        int32_t shown;
    } steps[] = {{true, 1, 1}, {true, 0, 0}, {false, 1, 0}, {false, 0, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.option);
        if (!step.active) UIMileageWnd::ShowState(false, 0, 0, 1);
        EXPECT_TRUE(m_mode.ProcessTextCommand(kind, "", "", ""));
        EXPECT_EQ(State().m_gameWindowFlags.mileageShown, step.option);
        // Uses the pointer taken before the loop, so switching the service off must hide the badge
        // and not delete it.
        EXPECT_EQ(badge->m_isShown, step.shown);
    }
    g_windowMgr.RemoveAllWindows();
    GetMileageState() = MileageState();
}

TEST_F(CGameModeCommandsTest, KindsTheGameModeDoesNotPerformAreRefused) {
    for (int32_t kind : {0, 3, 21, 999, -1}) {
        SCOPED_TRACE(kind);
        // False means that the mode has no such command. A known command with unusable words still
        // returns true, as the whisper block requests below show.
        EXPECT_FALSE(m_mode.ProcessTextCommand(kind, "x", "y", "z"));
    }
}

// The whisper block requests have no packet layout yet: they are logged
// once each, and the name of a per-name request is kept for its answer.
// The block list keeps a name up to its first zero byte, compares names
// exactly and counts every change, even one that changes nothing, once it
// was loaded.
TEST_F(CGameModeCommandsTest, WhisperBlockListKeepsExactNamesAndCountsChangesOnceLoaded) {
    CWhisperBlockMgr list;
    // The length is given because a string made from the bare literal would end at the zero byte.
    // The 8 bytes are "Bob", the zero and "tail".
    list.AddName(std::string("Bob\0tail", 8));
    list.AddName("bob");
    EXPECT_TRUE(list.IsBlocked("Bob"));
    // The name asked for is cut at its zero byte as well, so different tails after "Bob" still
    // match.
    EXPECT_TRUE(list.IsBlocked(std::string("Bob\0other", 9)));
    EXPECT_FALSE(list.IsBlocked("BOB"));
    // Two names were added, but the list was not loaded yet, so nothing was counted.
    EXPECT_EQ(list.m_changeCount, 0);
    list.m_loaded = true;
    // Adding a name already held, removing one that is absent and clearing count one each, which
    // gives 3.
    list.AddName("Bob");
    list.RemoveName("Nobody");
    list.Clear();
    EXPECT_EQ(list.m_changeCount, 3);
    EXPECT_TRUE(list.m_names.empty());
    list.AddName("Ann");
    // Reset goes further than Clear: it also drops the loaded mark and the count, so changes are
    // uncounted again until the next load.
    list.Reset();
    EXPECT_TRUE(list.m_names.empty());
    EXPECT_FALSE(list.m_loaded);
    EXPECT_EQ(list.m_changeCount, 0);
}

// Allowing everyone empties the list of blocked names; blocking everyone
// and the per-name requests leave it to its owner.
TEST_F(CGameModeCommandsTest, OnlyAllowingEveryoneEmptiesTheBlockList) {
    ASSERT_TRUE(CWhisperBlockMgr::CreateInstance());
    CWhisperBlockMgr& blocked = *CWhisperBlockMgr::GetInstance();
    // Kind 16 comes last because it is the one that empties the list. The name is added again on
    // each pass, so every kind starts with "Bob" blocked.
    for (const int32_t kind : {15, 17, 18, 16}) {
        SCOPED_TRACE(kind);
        blocked.AddName("Bob");
        // A new mode for each kind, so no request pending from the pass before can influence this
        // one.
        CGameMode mode;
        mode.ProcessTextCommand(kind, "Bob", "", "");
        EXPECT_EQ(blocked.IsBlocked("Bob"), kind != 16);
    }
    // The manager is a global instance and would otherwise stay for later tests with its names.
    CWhisperBlockMgr::DestroyInstance();
}

TEST_F(CGameModeCommandsTest, WhisperBlockRequestsKeepTheirNameAndAreLogged) {
    struct Case {
        int32_t kind;
        std::string name;
        const char* request;  // null: the request is dropped
        std::string keptName;
    };
    // 24 characters is the longest name accepted. With one more the request is dropped whole; the
    // name is not shortened to fit.
    const std::string longest(24, 'n');
    const std::vector<Case> cases = {
        {17, "Bob", "whisper block name", "Bob"},
        {18, "Ann Lee", "whisper allow name", "Ann Lee"},
        {17, longest, "whisper block name", longest},
        {17, longest + "x", nullptr, ""},
        {18, "", nullptr, ""},
        {15, "", "whisper block all", ""},
        {16, "", "whisper allow all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGameMode mode;
        // Still true for a name that is too long or empty: the command was recognised, even though
        // no request came of it.
        EXPECT_TRUE(mode.ProcessTextCommand(c.kind, c.name, "", ""));
        EXPECT_EQ(mode.m_whisperBlockRequestPending, c.request != nullptr ? 1 : 0);
        EXPECT_EQ(mode.m_whisperBlockName, c.keptName);
        // Checks all four texts, so logging the wrong request or an additional one fails just as a
        // missing one does.
        for (const char* request :
             {"whisper block name", "whisper allow name", "whisper block all", "whisper allow all"}) {
            EXPECT_EQ(mode.WasRequestNotImplemented(request),
                      c.request != nullptr && c.request == std::string(request))
                << request;
        }
    }
}

TEST_F(CGameModeCommandsTest, GreetingGoesToEveryFriend) {
    PARTY_MEMBER_RECORD friendRecord;
    friendRecord.m_name = "Alice";
    State().m_friendList.push_back(friendRecord);
    EXPECT_TRUE(m_mode.ProcessTextCommand(148, "there", "", ""));
    // Without words of its own the greeting falls back to "*^_^*". Both commands add one pending
    // whisper for the one friend, hence the count of 2.
    EXPECT_TRUE(m_mode.ProcessTextCommand(148, "", "", ""));
    EXPECT_EQ(g_windowMgr.m_chatSendTexts, (std::vector<std::string>{"(Hi) there", "(Hi) *^_^*"}));
    EXPECT_EQ(State().m_pendingWhisperCount, 2);
}

TEST_F(CGameModeCommandsTest, PingLogCommandTogglesTheProcessWideSwitch) {
    EXPECT_FALSE(CGameMode::IsPingLogOn());
    EXPECT_TRUE(m_mode.ProcessTextCommand(kChatCommandPingLog, "", "", ""));
    EXPECT_TRUE(CGameMode::IsPingLogOn());
    // A second mode switches off what the first switched on, which shows that the switch belongs
    // to the class and not to an instance.
    CGameMode other;
    EXPECT_TRUE(other.ProcessTextCommand(kChatCommandPingLog, "", "", ""));
    EXPECT_FALSE(CGameMode::IsPingLogOn());
}

// "/navi map x/y" guides to the cell with the zido and plane views;
// "/navi2" takes its views from a flag word "scroll/zido/plane". A bad
// position or flag word is reported as -100.
TEST_F(CGameModeCommandsTest, NavigationCommandsStartAGuideOrReportABadWord) {
    struct Case {
        int32_t kind;
        const char* position;
        const char* flags;
        int32_t options;  // -1: reported as a bad word
        int32_t x, y;
    };
    // The option bits can be read from the rows: "0/1/0" gives 1 for zido and "1/0/1" gives 6 for
    // scroll and plane, while 206 uses zido and plane, 5. So zido is 1, scroll 2 and plane 4.
    // Coordinates run from 0 to 500 and both are required; text after the digits, as in "12x", is
    // ignored. The flag word needs exactly three parts, each 0 or 1.
    const Case cases[] = {
        {206, "150/150", "", 5, 150, 150},  {206, "0/500", "", 5, 0, 500},
        {206, "12x/7", "", 5, 12, 7},       {206, "501/1", "", -1, 0, 0},
        {206, "-1/5", "", -1, 0, 0},        {206, "150", "", -1, 0, 0},
        {206, "/5", "", -1, 0, 0},          {206, "5/", "", -1, 0, 0},
        {207, "10/20", "1/0/1", 6, 10, 20}, {207, "10/20", "0/1/0", 1, 10, 20},
        {207, "10/20", "0/0/0", 0, 10, 20}, {207, "10/20", "1/2/0", -1, 0, 0},
        {207, "10/20", "1/1", -1, 0, 0},    {207, "10/20", "1//1", -1, 0, 0},
        {207, "999/20", "1/1/1", -1, 0, 0},
    };
    EXPECT_TRUE(m_mode.ProcessTextCommand(206, "lowmarsh", "1/1", "")) << "without a guide nothing happens";
    // 2315 is the frame around a report, so a result reads "R:here" or "R:unclear". Short texts of
    // its own make the test independent of the client's real table.
    WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{2294, "unclear"}, {2314, "here"},
                                                                          {2315, "R:%s"}}));
    LoadMsgStringTable();
    // Throws away lines already waiting, so the first case sees only its own.
    g_windowMgr.TakePendingChatLines();
    {
        // The player stands on each goal cell: every start succeeds at once.
        navitest::NaviInstanceScope scope;
        navitest::NaviWorldBuilder(scope.navi).Map("lowmarsh");
        navitest::ReplayRecordLog replay;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << " " << c.position << " " << c.flags);
            scope.StandAt("lowmarsh", c.x, c.y);
            // The log of guide records lives across the loop and is emptied here, or an earlier
            // start would be counted again.
            replay.records.clear();
            EXPECT_TRUE(m_mode.ProcessTextCommand(c.kind, "lowmarsh", c.position, c.flags));
            std::vector<std::string> lines;
            for (const auto& line : g_windowMgr.TakePendingChatLines()) lines.push_back(line.text);
            if (c.options < 0) {
                // A bad word must stop the command before any guide starts, leaving the report as
                // its one effect.
                EXPECT_TRUE(replay.GuideStarts().empty());
                EXPECT_EQ(lines, std::vector<std::string>{"R:unclear"});
                continue;
            }
            EXPECT_EQ(lines, std::vector<std::string>{"R:here"});
            // Has to be an assert, since the next line takes the first element.
            ASSERT_EQ(replay.GuideStarts().size(), 1u);
            const navitest::GuideStart request = replay.GuideStarts()[0];
            EXPECT_EQ(request.map, "lowmarsh");
            EXPECT_EQ(request.kind, 0);
            EXPECT_EQ(request.options, c.options);
            EXPECT_TRUE(request.hidden);
            EXPECT_EQ(request.x, c.x);
            EXPECT_EQ(request.y, c.y);
            EXPECT_EQ(request.id, 1002);
        }
    }
    // Outside the braces, so the navigation instance is gone before the message table is emptied.
    WriteDataFile("msgStringTable.txt", "");
    LoadMsgStringTable();
}

// ---- Ping log ----

// Runs `body` with the local time zone set to UTC.
void CommandsInUtc(const std::function<void()>& body) {
    const char* saved = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. The
    // optional keeps an unset zone apart from one set to an empty text, so that each can be
    // restored as it was.
    const std::optional<std::string> savedZone =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TZ", "UTC", 1);
    body();
    if (savedZone) {
        setenv("TZ", savedZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

TEST_F(CGameModeCommandsTest, PingLogWritesTheMapEntryBlockAndOneLinePerAnswer) {
    PingLog log;
    log.SetOn(true);
    // Run in UTC because this block prints a local time. The answer lines hold differences alone
    // and need no fixed zone.
    CommandsInUtc([&] { log.WriteMapEntry("World", "127.0.0.1", "lowmarsh"); });
    log.AddPendingRequest(1000);
    log.AddPendingRequest(13000);
    // Answers are paired with the oldest waiting request: 1100 - 1000 = 100 and 13250 - 13000 =
    // 250. The first column is the request's time in seconds since the first one, so the second
    // line reads (13000 - 1000) / 1000 = 12.00. The answer at 14000 finds no request waiting and
    // writes nothing.
    log.WriteAnswer(1100);
    log.WriteAnswer(13250);
    log.WriteAnswer(14000);
    EXPECT_EQ(ReadDiskFile(m_client.File("PingLog.txt")),
              "\nserver:World\nip:127.0.0.1\nmap:lowmarsh.gat\ntime:Tue Nov 14 22:13:20 2023\n\n\n"
              "      0.00\t       100\n"
              "     12.00\t       250\n");
    EXPECT_EQ(log.GetPendingCount(), 0u);

    // The next map entry starts the times over.
    log.AddPendingRequest(50000);
    log.WriteMapEntry("World", "127.0.0.1", "tarrow");
    EXPECT_EQ(log.GetPendingCount(), 0u);
    log.AddPendingRequest(60000);
    log.WriteAnswer(60020);
    const std::string text = ReadDiskFile(m_client.File("PingLog.txt"));
    // A line is 22 characters long: two columns of 10, a tab and a newline.
    EXPECT_EQ(text.substr(text.size() - 22), "      0.00\t        20\n");
}

TEST_F(CGameModeCommandsTest, PingLogSwitchedOffTouchesNoFileAndKeepsNoRequests) {
    PingLog log;
    // Ignored while the log is off, so the answer below has nothing to pair with.
    log.AddPendingRequest(1000);
    log.WriteMapEntry("World", "127.0.0.1", "lowmarsh");
    log.WriteAnswer(1100);
    EXPECT_EQ(log.GetPendingCount(), 0u);
    log.SetOn(true);
    log.AddPendingRequest(2000);
    // Switching off also forgets the request that was waiting; its answer could no longer be
    // logged.
    log.SetOn(false);
    EXPECT_EQ(log.GetPendingCount(), 0u);
    EXPECT_FALSE(m_files.Exists("PingLog.txt"));
}

TEST_F(CGameModeCommandsTest, PingLogThatCannotBeWrittenStillKeepsItsBooks) {
    // A folder with the log's name makes opening it as a file fail.
    ASSERT_TRUE(m_files.CreateDirectories("PingLog.txt"));
    PingLog log;
    log.SetOn(true);
    log.WriteMapEntry("World", "127.0.0.1", "lowmarsh");
    log.AddPendingRequest(1000);
    log.AddPendingRequest(2000);
    // Takes the older of the two requests although its line cannot be written. Otherwise later
    // answers would be paired with the wrong requests.
    log.WriteAnswer(1100);
    EXPECT_EQ(log.GetPendingCount(), 1u);
    EXPECT_TRUE(m_files.IsDirectory("PingLog.txt"));
}

// ---- Chat log ----

TEST_F(CGameModeCommandsTest, ChatLogIsNamedAfterTheCleanedCharacterNameAndTheDay) {
    struct Case {
        std::string characterName;
        std::string fileStem;
    };
    const Case cases[] = {
        {"Hero", "Hero"},
        {"a/b:c*?", "a_b_c__"},
        {"..\\..\\x", ".._.._x"},
        {"", ""},
    };
    State().m_isChatLogOn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterName);
        State().m_charName = c.characterName;
        // Opening again without closing is allowed and moves the log to the new character's file.
        ASSERT_TRUE(m_mode.OpenChatLog());
        EXPECT_EQ(m_mode.GetChatLogPath(), "Chat\\" + TodaysLogName(c.fileStem));
        m_mode.WriteChatLog("hello");
        // Read back while the log is still open, so a line must have reached the disk when
        // WriteChatLog returns.
        EXPECT_EQ(ReadDiskFile(m_client.File("Chat/" + TodaysLogName(c.fileStem))), "hello\r\n");
    }
}

TEST_F(CGameModeCommandsTest, ChatLogAppendsOneLinePerTextWhileOpen) {
    State().m_isChatLogOn = 1;
    State().m_charName = "Hero";
    const std::string file = m_client.File("Chat/" + TodaysLogName("Hero"));
    // An existing file of the same day is continued, not overwritten.
    WriteDiskFile(file, "earlier\r\n");
    ASSERT_TRUE(m_mode.OpenChatLog());
    m_mode.WriteChatLog("one");
    // Carriage return and line feed each turn into one space, so "\r\n" leaves two and the text
    // stays on one line. The empty text that follows still writes a line end.
    m_mode.WriteChatLog("two\r\nthree\nfour");
    m_mode.WriteChatLog("");
    m_mode.CloseChatLog();
    EXPECT_TRUE(m_mode.GetChatLogPath().empty());
    m_mode.WriteChatLog("after closing");
    EXPECT_EQ(ReadDiskFile(file), "earlier\r\none\r\ntwo  three four\r\n\r\n");
}

TEST_F(CGameModeCommandsTest, ChatLogStaysClosedWhileTheSwitchIsOff) {
    State().m_charName = "Hero";
    EXPECT_FALSE(m_mode.OpenChatLog());
    m_mode.WriteChatLog("hello");
    // Not even the folder is made while the switch is off.
    EXPECT_FALSE(m_files.Exists("Chat"));

    State().m_isChatLogOn = 1;
    ASSERT_TRUE(m_mode.OpenChatLog());
    // The switch is asked again at each write. The file is also still missing after a successful
    // open, so it is the first written line that creates it.
    State().m_isChatLogOn = 0;
    m_mode.WriteChatLog("hello");
    EXPECT_FALSE(m_files.Exists("Chat\\" + TodaysLogName("Hero")));
}

TEST_F(CGameModeCommandsTest, AutoSaveChatCommandSwitchesTheLogOnAndOff) {
    State().m_charName = "Hero";
    // Kind 101 does both parts, the option and the file: turning it on opens the log and turning
    // it off closes it and empties the path.
    EXPECT_TRUE(m_mode.ProcessTextCommand(101, "", "", ""));
    EXPECT_EQ(State().m_isChatLogOn, 1);
    EXPECT_EQ(m_mode.GetChatLogPath(), "Chat\\" + TodaysLogName("Hero"));
    m_mode.WriteChatLog("kept");
    EXPECT_TRUE(m_mode.ProcessTextCommand(101, "", "", ""));
    EXPECT_EQ(State().m_isChatLogOn, 0);
    EXPECT_TRUE(m_mode.GetChatLogPath().empty());
    m_mode.WriteChatLog("dropped");
    EXPECT_EQ(ReadDiskFile(m_client.File("Chat/" + TodaysLogName("Hero"))), "kept\r\n");
}

// A log that cannot be made or written loses its lines, never the game.
TEST_F(CGameModeCommandsTest, ChatLogThatCannotBeWrittenIsSkipped) {
    State().m_isChatLogOn = 1;
    State().m_charName = "Hero";
    // A plain file named Chat stands in the way of the folder, so opening fails and the path stays
    // empty.
    WriteDiskFile(m_client.File("Chat"), "a file where the folder should be");
    EXPECT_FALSE(m_mode.OpenChatLog());
    EXPECT_TRUE(m_mode.GetChatLogPath().empty());
    m_mode.WriteChatLog("lost");

    ASSERT_TRUE(m_files.RemoveFile("Chat"));
    // Now the folder exists, but the log's own name is taken by a folder. Opening succeeds because
    // it does not touch the file; the writes then fail and return quietly.
    ASSERT_TRUE(m_files.CreateDirectories("Chat\\" + TodaysLogName("Hero")));
    ASSERT_TRUE(m_mode.OpenChatLog());
    m_mode.WriteChatLog("lost too");
    m_mode.WriteChatLog("and this");
    EXPECT_TRUE(m_files.IsDirectory("Chat\\" + TodaysLogName("Hero")));
}

// A line that does not fit on the disk is cut back off: the log keeps only
// whole lines, and later lines still go in once there is room again.
TEST_F(CGameModeCommandsTest, ChatLogKeepsOnlyWholeLinesWhenAWriteStopsShort) {
    ChatLogFullDisk disk(m_client.Path());
    // Replaces the file service for this test, so the log's files come from the limited disk in
    // the same client folder.
    testkit::ScopedServices onFullDisk{platform::Services{.files = &disk}};
    State().m_isChatLogOn = 1;
    State().m_charName = "Hero";
    ASSERT_TRUE(m_mode.OpenChatLog());
    m_mode.WriteChatLog("first");
    // "a li" gets onto the disk and the write reports 4 bytes. The log then cuts the file back to
    // the 7 bytes of "first\r\n", so "third" starts on a line of its own.
    disk.writeLimit = 4;
    m_mode.WriteChatLog("a line the disk has no room for");
    disk.writeLimit = SIZE_MAX;
    m_mode.WriteChatLog("third");
    EXPECT_EQ(ReadDiskFile(m_client.File("Chat/" + TodaysLogName("Hero"))), "first\r\nthird\r\n");
}

}  // namespace
