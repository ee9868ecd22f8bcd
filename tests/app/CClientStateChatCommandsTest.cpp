/*
 * Drives the chat command side of the global client state: building the sorted command table,
 * looking words up, splitting a line into kind, result and arguments, the emotion shortcuts and
 * the friends greeting. The fixture resets that state, the window manager and the mode host around
 * each test, and loads a message table of its own, because parts of the command table and the
 * shortcuts take their texts from there. Server and service type have to be set before the tables
 * are built. Tests that need a current mode run their body inside a recording mode, which logs the
 * messages sent to it into lists held by the fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ChatCommandTable.h"
#include "app/ClientInfoConfig.h"
#include "framework/CConfigMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;
using Args = std::array<std::string, 3>;

// Registry key under which the shortcut tests store their values; each value is named by its slot
// index, "0" for the first.
const std::string kShortCutListKey = std::string(kProductRegistryKey) + "\\ShortCutList";

// Texts of the message table that the tests give: emotion texts, the
// message spellings of commands and the invite prompts.
const std::vector<std::pair<int32_t, std::string>> kMessages = {
    {544, "/!"},     {545, "/?"},      {546, "/joy"},          {547, "/lovely"},
    {548, "/shy"},   {549, "/drop"},   {550, "/ahaa"},         {551, "/grr"},
    {552, "/mad"},   {553, "/cash"},   {554, "/dots"},         {698, "/MinFx"},
    {781, "/Thumb"}, {2527, "/quest"}, {2532, "Invite whom?"}, {2533, "Guild invite whom?"},
};

// One message as the mode received it. The fourth argument is not kept, so a test can't check it
// here.
struct ModeMessage {
    int message;
    intptr_t arg1;
    intptr_t arg2;
    intptr_t arg3;
};

// A game or login mode that runs a body and records the messages it is sent
// into lists that outlive it.
class RecordingMode : public CMode {
public:
    // The lists are held by reference, since the host owns the mode and the test reads them after
    // the run.
    RecordingMode(std::function<void()> body, std::vector<ModeMessage>& messages,
                  std::vector<std::string>& whisperNames)
        : m_body(std::move(body)), m_messages(messages), m_whisperNames(whisperNames) {}
    int Run() override {
        // The body runs before Quit, so whatever it calls finds this mode as the current one.
        m_body();
        g_modeHost.Quit();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        m_messages.push_back({message, arg1, arg2, arg3});
        // Message 11 carries a name as a char pointer in its first argument. It is copied into a
        // string at once, because the pointer need not stay valid after the call.
        if (message == 11) m_whisperNames.emplace_back(reinterpret_cast<const char*>(arg1));
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<ModeMessage>& m_messages;
    std::vector<std::string>& m_whisperNames;
};

class CClientStateChatCommandsTest : public testkit::ClientFolderTest {
protected:
    // The client state, window manager and mode host are globals, so leftovers of an earlier test
    // are removed first. The message table comes last and has to be loaded before a test builds
    // the command table or the shortcuts.
    void SetUp() override {
        ASSERT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        ClearChatSendTexts();
        g_modeHost.Reset();
        WriteMessageTable();
    }
    void TearDown() override {
        // The factory captures the fixture's `this`, so it is dropped before the fixture goes
        // away.
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        ClearChatSendTexts();
        // Loading an empty table takes this fixture's texts out of the global message table, so
        // that later tests don't see them.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
    }

    // Clears both records of the window manager: the latest text and the list of all texts handed
    // to it.
    static void ClearChatSendTexts() {
        g_windowMgr.m_chatSendText.clear();
        g_windowMgr.m_chatSendTexts.clear();
    }

    void WriteMessageTable() {
        // An entry's position is its id, so unused ids are filled with "-" to keep the count
        // right: "/!" has id 544 and must be the 545th text, each ended by '#'. The size has to
        // stay above the largest id in kMessages, now 2533, because the index is not checked.
        std::vector<std::string> texts(3600, "-");
        for (const auto& [id, text] : kMessages) texts[static_cast<size_t>(id)] = text;
        std::string table;
        for (const std::string& text : texts) table += text + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    // Parses `line` with the table built; the kind is preset to 3 as callers do.
    int32_t Parse(const char* line, int32_t& kind, Args& args) {
        // Built only on the first call of a test. A test that changes the server type must do so
        // before its first Parse, or the table will already hold the words of the default type.
        if (State().m_chatCommandTable.empty()) State().InitChatCommandTables();
        kind = 3;
        return State().ParseChatCommand(line, kind, args);
    }

    // Runs `body` while a mode of `modeType` made by this test is the current mode.
    void RunInMode(int modeType, std::function<void()> body) {
        // The factory ignores the mode type it is given and makes a recording mode in any case;
        // the type matters only to the host, which gets it from Run below. `body` is captured by
        // copy, so each mode made has its own.
        g_modeHost.SetModeFactory([this, body](int) -> std::unique_ptr<CMode> {
            return std::make_unique<RecordingMode>(body, m_modeMessages, m_whisperNames);
        });
        // Returns only after the body has run, so bodies may capture locals of the test by
        // reference and the test can check them right afterwards.
        g_modeHost.Run(modeType, "test.rsw");
    }

    // Stores a shortcut text as the client would find it in the registry. Call it before
    // InitEmotionShortcuts, which reads the values. A failed ASSERT leaves this helper only, and
    // the test goes on.
    void SetShortcutValue(const std::string& name, const std::string& text) {
        ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kShortCutListKey));
        ASSERT_TRUE(
            platform::WriteString(m_settings, RegistryRoot::LocalMachine, kShortCutListKey, name, text));
    }

    // Must stay declared before the service below, which holds its address: members are destroyed
    // in reverse order, so the store outlives its user.
    platform::MemorySettingsStore m_settings;
    testkit::ScopedServices m_settingsService{platform::Services{.settings = &m_settings}};
    static CClientState& State() { return GetClientState(); }
    // Grows over all runs of a test; a test with a second run clears it in between.
    std::vector<ModeMessage> m_modeMessages;
    std::vector<std::string> m_whisperNames;
};

// ---- The command table ----

TEST_F(CClientStateChatCommandsTest, TableHoldsEveryEntrySortedByTheLoweredText) {
    State().InitChatCommandTables();
    ASSERT_EQ(State().m_chatCommandTable.size(), 303u);
    // Compares each entry with the one before it. Equal neighbours are allowed, since the table
    // may hold the same text more than once.
    for (size_t i = 1; i < State().m_chatCommandTable.size(); ++i) {
        EXPECT_LE(CompareLoweredChatTexts(State().m_chatCommandTable[i - 1].first,
                                          State().m_chatCommandTable[i].first),
                  0)
            << i;
    }
    // Message entries take the message table's texts.
    EXPECT_EQ(State().FindChatCommandKind("/lovely"), 31);
    // The message table spells this one "/Thumb", so finding it in lower case shows that message
    // texts are matched without regard to case too.
    EXPECT_EQ(State().FindChatCommandKind("/thumb"), 129);
}

// Kind 3 is the answer for a word that is not in the table. "/hel" and "/helpx" both give 3
// although "/help" is 13, so only a whole word matches, neither a prefix nor a longer word.
TEST_F(CClientStateChatCommandsTest, LookupFindsTheFirstInsertedOfEqualTextsAndIgnoresCase) {
    State().InitChatCommandTables();
    struct Case {
        const char* word;
        int32_t kind;
    };
    const Case cases[] = {
        {"/help", 13},
        {"/ㅈ", 6},
        {"/HELP", 13},
        {"/rlqma", 30},
        {"/rlQma", 30},
        {"/RLQMA", 30},
        {"/e10", 129},
        {"/wkwmd", 34},
        {"/eka", 32},
        {"/!", 28},
        {"/dots", 37},
        {"/mable", 237},
        {"/e1", 120},
        {"/e19", 157},
        {"/h", 13},
        {"/nonsense", 3},
        {"/", 3},
        {"", 3},
        {"/hel", 3},
        {"/helpx", 3},
        {"/ns", 102},
        {"/noctrl", 106},
        {"/viewpointvalue", 224},
    };
    for (const Case& c : cases) EXPECT_EQ(State().FindChatCommandKind(c.word), c.kind) << c.word;
    EXPECT_EQ(State().FindChatCommandKind(nullptr), 3);
}

TEST_F(CClientStateChatCommandsTest, ServerTypeThreeLeavesOutTheShiftAndCtrlToggles) {
    // Set before the build, because the table is filled according to the server type. Four words
    // drop out, 303 - 4 = 299, and they are then answered like unknown words, while "/notrade"
    // stays.
    State().m_serverType = 3;
    State().InitChatCommandTables();
    EXPECT_EQ(State().m_chatCommandTable.size(), 299u);
    for (const char* word : {"/ns", "/noshift", "/nc", "/noctrl"})
        EXPECT_EQ(State().FindChatCommandKind(word), 3) << word;
    EXPECT_EQ(State().FindChatCommandKind("/notrade"), 133);
}

TEST_F(CClientStateChatCommandsTest, LoweringKeepsTheSecondByteOfADoubleByteCharacter) {
    // 0xB0 0x41 is one character: its second byte is not the capital A.
    EXPECT_EQ(LowerChatText("/AB\xB0\x41Z"), "/ab\xB0\x41z");
    // A lead byte at the very end has no second byte; it is kept as it is and nothing past the end
    // is taken.
    EXPECT_EQ(LowerChatText("/\xB0"), "/\xB0");
    EXPECT_LT(CompareLoweredChatTexts("/b", "/ba"), 0);
    // Bytes compare as unsigned values: 0xB0 lies above 'z' (0x7A). As a signed char it would be
    // negative and sort first.
    EXPECT_GT(CompareLoweredChatTexts("/\xB0", "/z"), 0);
    EXPECT_EQ(CompareLoweredChatTexts("/HeLp", "/hElP"), 0);
    // 0x41 and 0x61 would be the same letter in two cases if read alone. As second bytes they
    // belong to two different characters, so the texts must not compare equal.
    EXPECT_NE(CompareLoweredChatTexts("/\xB0\x41", "/\xB0\x61"), 0);
}

TEST_F(CClientStateChatCommandsTest, CommandListTablesFollowTheServiceType) {
    State().InitChatCommandTables();
    const auto commands = State().GetCommandListCommands();
    ASSERT_EQ(commands.size(), 20u);
    EXPECT_EQ(commands.front(), std::make_pair(std::string("/taekwon"), 149));
    EXPECT_EQ(commands[16], std::make_pair(std::string("/ex"), 14));
    EXPECT_EQ(commands.back(), std::make_pair(std::string("/pvpinfo"), 139));
    const auto windows = State().GetCommandListWindows();
    ASSERT_EQ(windows.size(), 17u);
    EXPECT_EQ(windows[3], std::make_pair(std::string("Option"), 'O'));
    EXPECT_EQ(windows[16], std::make_pair(std::string("PetInfo"), 'J'));
    const auto labels = State().GetCommandListShortcutLabels();
    ASSERT_EQ(labels.size(), 17u);
    // Labels and windows run in parallel by index: window 3 has the key 'O', so label 3 is "Alt +
    // O".
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], std::string("Alt + ") + windows[i].second);

    // The state is reset and the service type set before the tables are built again, since the
    // window names are chosen from it. The counts stay at 17 windows and 20 commands.
    ResetClientStateForTests();
    State().m_serviceType = kServiceTypeBrazil;
    State().InitChatCommandTables();
    const auto brazil = State().GetCommandListWindows();
    ASSERT_EQ(brazil.size(), 17u);
    EXPECT_EQ(brazil[3], std::make_pair(std::string("Configura\xE7\xE3o"), 'O'));
    EXPECT_EQ(brazil[4].first, "Invent?io");
    EXPECT_EQ(brazil[9].first, "Cl?");
    EXPECT_EQ(State().GetCommandListCommands().size(), 20u);
}

// ---- The parser ----

struct ParseCase {
    // The line as typed, with the kind, the return value and the arguments it should give.
    // Arguments left out of a case stay empty strings, and the test then requires them to be
    // empty.
    const char* line;
    int32_t kind;
    // For kinds such as 1, 4 and 100 this is the byte offset where the text after the command
    // starts: "/b   hello" gives 5, and a bare "/b" gives its length, 2. Plain chat gives 0, and
    // most other commands give -1.
    int32_t result;
    Args args;
};

TEST_F(CClientStateChatCommandsTest, ParsesEveryKindOfLine) {
    // Offsets count bytes, with two for a Hangul letter: "/ㅠ hello" gives 1 + 2 + 1 = 4. A tab
    // ends the word but is not skipped, so "/b\thello" gives 2. Some commands keep their text as
    // typed after one space ("/ex  Name" gives " Name"), while "/red a  b" is split into words and
    // joined again, each followed by a space: "a b ". "/mm" takes its two numbers only as a pair,
    // so a single 150 leaves both at "0". A "//" makes plain chat kind 3, but does not disturb "/b
    // hi//there".
    const ParseCase cases[] = {
        {"", 3, -1, {}},
        {"   ", 3, -1, {}},
        {" /b hi", 0, 0, {}},
        {"hello", 0, 0, {}},
        {"hello//there", 3, -1, {}},
        {"/sit now", 21, -1, {}},
        {"/b hello", 1, 3, {}},
        {"/b   hello", 1, 5, {}},
        {"/b", 1, 2, {}},
        {"/b\thello", 1, 2, {}},
        {"/B hello", 1, 3, {}},
        {"/ㅠ hello", 1, 4, {}},
        {"/bhello", 3, -1, {}},
        {"/kill you", 4, 6, {}},
        {"/지역파란말 x", 100, 12, {}},
        {"/b hi//there", 1, 3, {}},
        {"//b", 3, -1, {}},
        {"/v 50", 11, -1, {"50"}},
        {"/ㅠㅍ 20", 12, -1, {"20"}},
        {"/ex", 14, -1, {}},
        {"/ex Some Name", 17, -1, {"Some Name"}},
        {"/ex  Name", 17, -1, {" Name"}},
        {"/in Bob", 18, -1, {"Bob"}},
        {"/gc hello  guild", 56, -1, {"hello  guild"}},
        {"/red a  b", 19, -1, {"a b "}},
        {"/red", 19, -1, {}},
        {"/deal Bob", 24, -1, {"Bob"}},
        {"/deal Bob Smith", 3, -1, {}},
        {"/guild Knights", 54, -1, {"Knights"}},
        {"/breakguild Knights", 55, -1, {"Knights"}},
        {"/organize Band", 25, -1, {"Band"}},
        {"/item Red  Potion", 47, -1, {"Red Potion"}},
        {"/item", 3, -1, {}},
        {"/mm town01", 48, -1, {"town01", "0", "0"}},
        {"/mm town01 150 200", 48, -1, {"town01", "150", "200"}},
        {"/mm town01 150", 48, -1, {"town01", "0", "0"}},
        {"/expel Bob", 27, -1, {"Bob"}},
        {"/sm Bob", 57, -1, {"Bob"}},
        {"/sm", 3, -1, {}},
        {"/resetstate", 60, -1, {}},
        {"/resetskill x", 61, -1, {}},
        {"/cmt a b c", 62, -1, {"a", "b", "c"}},
        {"/cmt a b", 3, -1, {}},
        {"/엠블렘", 63, -1, {}},
        {"/hide", 87, -1, {}},
        {"/font", 91, -1, {}},
        {"/mineffect", 226, -1, {}},
        {"/minfx", 226, -1, {}},
        {"/remove Bob", 92, -1, {"Bob"}},
        {"/summon Bob", 95, -1, {"Bob"}},
        {"/shift a b c d", 93, -1, {"a", "b", "c"}},
        {"/shift a", 93, -1, {"a"}},
        {"/recall Bob", 94, -1, {"Bob"}},
        {"/check Bob", 140, -1, {"Bob"}},
        {"/rc Bob", 141, -1, {"Bob"}},
        {"/요금", 98, -1, {}},
        {"/showname", 105, 0, {}},
        {"/str+", 3, -1, {}},
        {"/hi", 148, -1, {}},
        {"/invite Bob  Smith", 181, -1, {"Bob  Smith"}},
        {"/guildinvite Bob", 208, -1, {"Bob"}},
        {"/web page", 205, 0, {"page"}},
        {"/web", 3, -1, {}},
        {"/navi lowmarsh 150/150", 206, -1, {"lowmarsh", "150/150"}},
        {"/navi lowmarsh", 3, -1, {}},
        {"/navi2 a b c", 207, -1, {"a", "b", "c"}},
        {"/naviopen", 214, -1, {}},
        {"/cl hello clan", 211, -1, {"hello clan"}},
        {"/quest", 213, -1, {}},
        {"/cashshop", 215, -1, {}},
        {"/twitter", 219, -1, {}},
        {"/mr", 221, -1, {}},
        {"/mp Bob", 222, -1, {"Bob"}},
        {"/md", 223, -1, {}},
        {"/setcamera 1 2", 225, -1, {"1", "2"}},
        {"/setcamera 1 2 3", 225, -1, {"1", "2", "3"}},
        {"/rct", 227, -1, {}},
        {"/호출", 228, -1, {}},
        {"/nocosplay", 236, -1, {}},
        {"/showshop", 247, -1, {}},
        {"/prison Bob", 248, -1, {"Bob"}},
        {"/accountlimitedtool", 249, -1, {}},
        {"/agency", 234, -1, {}},
        {"/help", 13, -1, {}},
        {"/ㅈ", 6, -1, {}},
        {"/HELP", 13, -1, {}},
        {"/rlqma", 30, -1, {}},
        {"/!", 28, -1, {}},
        {"/unknownword", 3, -1, {}},
        {"/pinglog", kChatCommandPingLog, -1, {}},
        {"/PingLog now", kChatCommandPingLog, -1, {}},
        {"/pinglogs", 3, -1, {}},
    };
    for (const ParseCase& c : cases) {
        int32_t kind = 0;
        // Fresh for each case, so that an argument left from the line before can't hide one the
        // parser failed to set.
        Args args;
        const int32_t result = Parse(c.line, kind, args);
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(result, c.result) << c.line;
        EXPECT_EQ(args, c.args) << c.line;
    }
}

TEST_F(CClientStateChatCommandsTest, NullLineIsNoCommand) {
    int32_t kind = 0;
    Args args;
    EXPECT_EQ(Parse(nullptr, kind, args), -1);
    // The kind keeps the 3 that Parse presets, the same answer as for an unknown word.
    EXPECT_EQ(kind, 3);
}

TEST_F(CClientStateChatCommandsTest, ServerTypeThreeMakesTheTogglesUnknown) {
    // Comes before the first Parse, which builds the table; the second line of the loop reuses
    // that table.
    State().m_serverType = 3;
    for (const char* line : {"/ns", "/noshift"}) {
        int32_t kind = 0;
        Args args;
        EXPECT_EQ(Parse(line, kind, args), -1);
        EXPECT_EQ(kind, 3) << line;
    }
}

TEST_F(CClientStateChatCommandsTest, OverlongWordIsCutWithoutReadingPastTheLine) {
    // The word is far longer than any command. It has to end as unknown, not as "/b" with the rest
    // taken for text.
    const std::string line = "/b" + std::string(3000, 'x');
    int32_t kind = 0;
    Args args;
    EXPECT_EQ(Parse(line.c_str(), kind, args), -1);
    EXPECT_EQ(kind, 3);
    // The cut applies to the command word alone: an argument of 3000 characters comes back whole.
    const std::string ex = "/ex " + std::string(3000, 'y');
    EXPECT_EQ(Parse(ex.c_str(), kind, args), -1);
    EXPECT_EQ(kind, 17);
    EXPECT_EQ(args[0], std::string(3000, 'y'));
}

TEST_F(CClientStateChatCommandsTest, VolumeWithoutAValueAnswersTheCurrentVolume) {
    int32_t kind = 0;
    Args args;
    EXPECT_EQ(Parse("/v", kind, args), -1);
    EXPECT_EQ(kind, 11);
    // Without a value the parser fills the argument itself with the current volume, "0" in this
    // setup. The music volume gets its own array, so that this "0" can't pass for its answer.
    EXPECT_EQ(args[0], "0");
    Args musicArgs;
    EXPECT_EQ(Parse("/bv", kind, musicArgs), -1);
    EXPECT_EQ(kind, 12);
    EXPECT_EQ(musicArgs[0], "0");
}

TEST_F(CClientStateChatCommandsTest, StatusRaiseAsksTheGameModeOnly) {
    int32_t kind = 0;
    int32_t result = 99;
    Args args;
    // The parser sends message 30 to the mode itself, with the status in the first argument and
    // the amount in the second. Reading the amount stops at the first character that is no digit:
    // "-3x" gives -3 and "abc" gives 0.
    RunInMode(MODE_GAME, [&] {
        result = Parse("/str+ 5", kind, args);
        Parse("/LUK+ -3x", kind, args);
        Parse("/dex+ abc", kind, args);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kind, 134);
    ASSERT_EQ(m_modeMessages.size(), 3u);
    const std::vector<std::array<intptr_t, 4>> expected = {{30, 13, 5, 0}, {30, 18, -3, 0}, {30, 17, 0, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& sent = m_modeMessages[i];
        EXPECT_EQ((std::array<intptr_t, 4>{sent.message, sent.arg1, sent.arg2, sent.arg3}), expected[i]);
    }

    // Host and list are cleared after the first run, so a message found later could only come from
    // the login run.
    g_modeHost.Reset();
    m_modeMessages.clear();
    // This mode records in the same way, so an empty list shows that nothing was sent. The line is
    // still recognised, with kind 134 and result 0.
    RunInMode(MODE_LOGIN, [&] { result = Parse("/agi+ 2", kind, args); });
    EXPECT_EQ(kind, 134);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_modeMessages.empty());
}

TEST_F(CClientStateChatCommandsTest, GreetingAndInviteHandTheirTextToTheWindowManager) {
    int32_t kind = 0;
    Args args;
    EXPECT_EQ(Parse("/hi Bob  and you", kind, args), -1);
    EXPECT_EQ(kind, 148);
    EXPECT_EQ(args[0], "Bob");
    // The argument takes only the first word, while the window manager gets all words, each
    // followed by one space; hence the lost double space and the one at the end.
    EXPECT_EQ(g_windowMgr.m_chatSendText, "Bob and you ");

    // A new array, because `args` still holds "Bob" and an empty name is expected here.
    Args inviteArgs;
    EXPECT_EQ(Parse("/invite", kind, inviteArgs), -1);
    EXPECT_EQ(kind, 181);
    EXPECT_EQ(inviteArgs[0], "");
    // With no name given, the text is the prompt from the message table, id 2532; the guild
    // command below takes 2533.
    EXPECT_EQ(g_windowMgr.m_chatSendText, "Invite whom?");
    Parse("/길드초대", kind, inviteArgs);
    EXPECT_EQ(kind, 208);
    EXPECT_EQ(g_windowMgr.m_chatSendText, "Guild invite whom?");
    // The greeting and the two prompts: the list keeps all three, while the single text holds just
    // the last.
    EXPECT_EQ(g_windowMgr.m_chatSendTexts.size(), 3u);
}

// ---- Emotion shortcuts ----

TEST_F(CClientStateChatCommandsTest, EmotionShortcutsStartWithTheMessageTexts) {
    State().InitEmotionShortcuts();
    // With no registry values, the ten slots take the texts of ids 544 to 554 without 548, so
    // "/shy" is not among them.
    EXPECT_EQ(State().GetEmotionShortcutTexts(),
              (std::vector<std::string>{"/!", "/?", "/joy", "/lovely", "/drop", "/ahaa", "/grr", "/mad",
                                        "/cash", "/dots"}));
}

// Slots 3 and 9 hold older spellings, which are replaced by message texts: "/하트" becomes "/lovely"
// and "/..." becomes "/dots". A slot without a value, such as 1, keeps its default.
TEST_F(CClientStateChatCommandsTest, RegistryValuesReplaceShortcutsAndLegacySpellingsBecomeMessages) {
    SetShortcutValue("0", "/custom");
    SetShortcutValue("3", "/하트");
    SetShortcutValue("9", "/...");
    // An empty value doesn't clear the slot; it keeps "/ahaa".
    SetShortcutValue("5", "");
    // This value of 50 characters is passed over and the slot keeps "/grr", while the next one, 49
    // with its slash, is taken whole.
    SetShortcutValue("6", std::string(50, 'z'));
    SetShortcutValue("7", "/" + std::string(48, 'k'));
    State().InitEmotionShortcuts();
    const std::vector<std::string> texts = State().GetEmotionShortcutTexts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0], "/custom");
    EXPECT_EQ(texts[3], "/lovely");
    EXPECT_EQ(texts[9], "/dots");
    EXPECT_EQ(texts[5], "/ahaa");
    EXPECT_EQ(texts[6], "/grr");
    EXPECT_EQ(texts[7], "/" + std::string(48, 'k'));
    EXPECT_EQ(texts[1], "/?");
}

TEST_F(CClientStateChatCommandsTest, ChangeTestComparesTheFirstTenShortcutsWithTheSavedCopy) {
    State().InitEmotionShortcuts();
    EXPECT_TRUE(State().EmotionShortcutsChanged());
    State().m_savedEmotionShortcutTexts = State().m_emotionShortcutTexts;
    EXPECT_FALSE(State().EmotionShortcutsChanged());
    // An eleventh entry lies outside the ten compared, so it makes no difference. Index 9 below is
    // the last that counts.
    State().m_savedEmotionShortcutTexts.push_back("/extra");
    EXPECT_FALSE(State().EmotionShortcutsChanged());
    State().m_savedEmotionShortcutTexts[9] = "/dotsx";
    EXPECT_TRUE(State().EmotionShortcutsChanged());
    // A saved copy with fewer than ten entries counts as changed, even though its one text is
    // equal.
    State().m_savedEmotionShortcutTexts = {"/!"};
    EXPECT_TRUE(State().EmotionShortcutsChanged());
}

// ---- Greeting to friends ----

TEST_F(CClientStateChatCommandsTest, GreetingWhispersEveryFriendAndCountsAtMostForty) {
    for (const char* name : {"Alice", "Bob"}) {
        PARTY_MEMBER_RECORD record;
        record.m_name = name;
        State().m_friendList.push_back(record);
    }
    // Each friend's name reaches the mode through message 11 and the text goes to the window
    // manager, so the two lists are checked apart.
    RunInMode(MODE_GAME, [&] { State().SendGreetingToFriends("there"); });
    EXPECT_EQ(m_whisperNames, (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_EQ(g_windowMgr.m_chatSendTexts, (std::vector<std::string>{"(Hi) there", "(Hi) there"}));
    EXPECT_EQ(State().m_pendingWhisperCount, 2);

    ClearChatSendTexts();
    // Two friends would bring the count to 39 + 2 = 41, but it stops at 40. The null text is
    // replaced by a default greeting.
    State().m_pendingWhisperCount = 39;
    State().SendGreetingToFriends(nullptr);
    EXPECT_EQ(g_windowMgr.m_chatSendText, "(Hi) *^_^*");
    EXPECT_EQ(State().m_pendingWhisperCount, 40);
}

}  // namespace
