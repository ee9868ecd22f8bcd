/*
 * Sends guild requests through CGameMode and compares the bytes that reach a fake map-server
 * connection with packets built by hand. The first test calls the mode's SendMsg directly, one
 * table row for each request or refusal, and the second covers the refusal that opens a message
 * box. The last test starts at the chat window and the window manager, so the mode host runs a
 * forwarding mode that hands their messages to the fixture's game mode. Client state, guild store
 * and window manager are global, so the fixture sets them up and resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using GuildReqBytes = std::vector<uint8_t>;

// Builds a fixed-width text field: the text at the front, zeros up to size. The text may not be
// longer than size, because the copy does not cut it. "Knights" in 24 bytes gives 7 letters and 17
// zeros.
GuildReqBytes GuildReqField(const std::string& text, size_t size) {
    GuildReqBytes field(size, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

GuildReqBytes GuildReqJoin(std::initializer_list<GuildReqBytes> parts) {
    GuildReqBytes joined;
    for (const GuildReqBytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// SendMsg takes integers, so a text travels as its address and must stay alive until SendMsg
// returns. String literals and the static name24 do.
intptr_t GuildReqText(const char* text) { return reinterpret_cast<intptr_t>(text); }

// A game mode on a fake map-server connection; the player "Me" is account
// 2000001 (0x001E8481), character 150001 (0x000249F1), in guild 7.
class CGameModeGuildRequestsTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the fake services are already in place
    // here. Name and ids are saved first because they belong to the global client state.
    CGameModeGuildRequestsTest() {
        g_windowMgr.RemoveAllWindows();
        CClientState& state = GetClientState();
        m_savedName = state.m_charName;
        m_savedAid = state.m_aid;
        m_savedGid = state.m_gid;
        state.m_charName = "Me";
        state.m_aid = 2000001;
        state.m_gid = 150001;
        g_guildInfoStore.m_guildId = 7;
    }
    // Runs before the members are destroyed, so the fake services still exist while the windows
    // go. Pending chat lines are taken and thrown away, and the guild id returns to 0, not to a
    // saved value.
    ~CGameModeGuildRequestsTest() override {
        g_windowMgr.RemoveAllWindows();
        CFontTable::DestroyInstance();
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.m_chatSendText.clear();
        CClientState& state = GetClientState();
        state.m_charName = m_savedName;
        state.m_aid = m_savedAid;
        state.m_gid = m_savedGid;
        g_guildInfoStore.m_guildId = 0;
    }

    // The list grows during the whole test, so a test that sends several times notes the size
    // before each step.
    const std::vector<GuildReqBytes>& Sent() { return m_server.SentPackets(); }

    // Looks through all open windows; a window of another type gives a null cast and is passed
    // over. The text must match exactly.
    bool MessageBoxShows(const std::string& text) {
        const auto& windows = g_windowMgr.GetWindowList();
        return std::any_of(windows.begin(), windows.end(), [&](UIWindow* window) {
            const auto* box = dynamic_cast<UIMessageBox*>(window);
            return box != nullptr && box->m_shownText == text;
        });
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::FakeTextRasterizer m_text;
    // Holds the addresses of the clock, files and text members, so it is declared after them: it
    // is built later and destroyed earlier than they are.
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .files = &m_files, .text = &m_text}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;

private:
    std::string m_savedName;
    int32_t m_savedAid = 0;
    int32_t m_savedGid = 0;
};

struct GuildReqCase {
    const char* what;
    std::function<void(CGameMode&)> send;
    // Whole packets in sending order; an empty list means the message must send nothing.
    std::vector<GuildReqBytes> expected;
};

// Guild, account and character id, 4 bytes each with the low byte first: 150001 is 0x000249F1,
// hence F1 49 02 00.
const GuildReqBytes kGuildReqOwnIds = {0x07, 0, 0, 0, 0x81, 0x84, 0x1E, 0x00, 0xF1, 0x49, 0x02, 0x00};
// The expel message gets the address of these three numbers. Their order of guild, account and
// character is also the order in the packet.
const std::array<int32_t, 3> kGuildReqExpelled = {7, 2000002, 150002};  // account 0x001E8482, character 0x000249F2
const GuildReqBytes kGuildReqExpelledIds = {0x07, 0, 0, 0, 0x82, 0x84, 0x1E, 0x00, 0xF2, 0x49, 0x02, 0x00};

TEST_F(CGameModeGuildRequestsTest, GuildWindowMessagesAndChatCommandsSendTheirRequests) {
    // Static, so the lambdas can use it without a capture. Its 24 letters would fill the 24-byte
    // name field and leave no room for a closing zero, and the request is then not sent.
    static const std::string name24(24, 'n');
    // A packet starts with its number, low byte first, so 0x65, 0x01 is packet 0x0165. The rows
    // for bad input (name or line too long, ids or name absent) expect no packet, while a leave
    // without a reason is still sent, with 40 zero bytes.
    const std::vector<GuildReqCase> cases = {
        {"create", [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgCreateGuild, GuildReqText("Knights")); },
         {GuildReqJoin({{0x65, 0x01, 0x81, 0x84, 0x1E, 0x00}, GuildReqField("Knights", 24)})}},
        {"create, name too long",
         [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgCreateGuild, GuildReqText(name24.c_str())); }, {}},
        {"disband", [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgDisbandGuild, GuildReqText("Knights")); },
         {GuildReqJoin({{0x5D, 0x01}, GuildReqField("Knights", 40)})}},
        {"leave with the own ids", [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgLeaveGuild, GuildReqText("bye")); },
         {GuildReqJoin({{0x59, 0x01}, kGuildReqOwnIds, GuildReqField("bye", 40)})}},
        {"leave without a reason", [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgLeaveGuild, 0); },
         {GuildReqJoin({{0x59, 0x01}, kGuildReqOwnIds, GuildReqField("", 40)})}},
        {"expel with the member's ids",
         [](CGameMode& mode) {
             mode.SendMsg(CGameMode::kMsgExpelGuildMember, reinterpret_cast<intptr_t>(kGuildReqExpelled.data()),
                          GuildReqText("rude"));
         },
         {GuildReqJoin({{0x5B, 0x01}, kGuildReqExpelledIds, GuildReqField("rude", 40)})}},
        {"expel without ids",
         [](CGameMode& mode) { mode.SendMsg(CGameMode::kMsgExpelGuildMember, 0, GuildReqText("rude")); }, {}},
        {"guild chat of the chat-send text",
         [](CGameMode& mode) {
             // This message has no arguments: the mode reads the text from the window manager and
             // puts the player's name before it. "Me : hi all" has 11 letters, 12 bytes with its
             // zero and 16 with the 4-byte head.
             g_windowMgr.m_chatSendText = "hi all";
             mode.SendMsg(CGameMode::kMsgGuildChat);
         },
         {GuildReqJoin({{0x7E, 0x01, 16, 0x00}, GuildReqField("Me : hi all", 12)})}},
        {"/gc command",
         [](CGameMode& mode) {
             // A chat command comes as its number, here 56, and the address of an array of three
             // strings. The array is local, so it lives just long enough for the call.
             const std::array<std::string, 3> args = {"hello", "", ""};
             mode.SendMsg(CGameMode::kMsgChatCommand, 56, reinterpret_cast<intptr_t>(&args));
         },
         {GuildReqJoin({{0x7E, 0x01, 15, 0x00}, GuildReqField("Me : hello", 11)})}},
        {"/gc line too long for a guild chat packet",
         [](CGameMode& mode) {
             // "Me : " and 356 bytes and the zero: 366 bytes with the head.
             const std::array<std::string, 3> args = {std::string(356, 'x'), "", ""};
             mode.SendMsg(CGameMode::kMsgChatCommand, 56, reinterpret_cast<intptr_t>(&args));
         },
         {}},
        {"/guildinvite",
         [](CGameMode& mode) {
             // The name is one argument with its blank kept, not split over two of the three
             // strings.
             const std::array<std::string, 3> args = {"Anna Bell", "", ""};
             mode.SendMsg(CGameMode::kMsgChatCommand, 208, reinterpret_cast<intptr_t>(&args));
         },
         {GuildReqJoin({{0x16, 0x09}, GuildReqField("Anna Bell", 24)})}},
        {"/guildinvite without a name",
         [](CGameMode& mode) {
             const std::array<std::string, 3> args = {"", "", ""};
             mode.SendMsg(CGameMode::kMsgChatCommand, 208, reinterpret_cast<intptr_t>(&args));
         },
         {}},
    };
    for (const GuildReqCase& row : cases) {
        SCOPED_TRACE(row.what);
        // All rows share one mode and one connection, so only the packets added after this point
        // belong to the row.
        const size_t before = Sent().size();
        row.send(m_mode);
        const std::vector<GuildReqBytes> sent(Sent().begin() + static_cast<std::ptrdiff_t>(before), Sent().end());
        EXPECT_EQ(sent, row.expected);
        // Message 531 is the box for a guild invitation with a too long name; the too long guild
        // name in this table must not open it.
        EXPECT_FALSE(MessageBoxShows(MsgStr(531)));
    }
    // The mode is the same object for the whole table, so one check at the end covers all its
    // rows.
    for (const char* request : {"disband guild", "leave guild", "expel guild member", "create guild"})
        EXPECT_FALSE(m_mode.WasRequestNotImplemented(request)) << request;
}

TEST_F(CGameModeGuildRequestsTest, GuildInvitationOfATooLongNameShowsABoxAndSendsNothing) {
    // As with a guild name, 24 letters leave no byte for the closing zero, but here the player is
    // told with a box.
    const std::array<std::string, 3> args = {std::string(24, 'n'), "", ""};
    m_mode.SendMsg(CGameMode::kMsgChatCommand, 208, reinterpret_cast<intptr_t>(&args));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(MessageBoxShows(MsgStr(531)));
}

// The current mode of the mode host, passing every message to the test's game mode.
class GuildReqForwardingMode : public CMode {
public:
    // The target is only borrowed and must outlive this mode; the host gets a new forwarding mode
    // for each row, while the target stays the fixture's.
    GuildReqForwardingMode(CGameMode& target, std::function<void()> body)
        : m_target(target), m_body(std::move(body)) {}

    // Calls the body while the host is running this mode, so messages sent to the current mode
    // arrive in SendMsg below. Stopping the host afterwards lets g_modeHost.Run return to the
    // test.
    int Run() override {
        m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t arg4) override {
        return m_target.SendMsg(message, arg1, arg2, arg3, arg4);
    }

private:
    CGameMode& m_target;
    std::function<void()> m_body;
};

struct GuildReqTypedCase {
    const char* what;
    int32_t chatChannel;
    // Sends the line the way the player does, through the chat window or
    // the window manager.
    std::function<void(UINewChatWnd&)> send;
    GuildReqBytes expected;
};

// Empties the whisper name first, so the line is not addressed to a single player, then presses
// the send button by its command message.
void GuildReqTypeLine(UINewChatWnd& chat, const char* line) {
    chat.GetWhisperInput()->SetText("");
    chat.GetChatInput()->SetText(line);
    chat.SendMsg(nullptr, UINewChatWnd::kMsgCommand, UINewChatWnd::kIdSend);
}

// Guild chat reaches the map server from the player's input: a chat macro
// on the guild channel while the player is in a guild, and a "/gc" line
// typed into the chat window on any channel.
TEST_F(CGameModeGuildRequestsTest, ChatMacrosAndTypedCommandsLeaveAsGuildChat) {
    const std::vector<GuildReqTypedCase> cases = {
        {"chat macro on the guild channel", 2, [](UINewChatWnd&) { g_windowMgr.SendChatMacro(0); },
         GuildReqJoin({{0x7E, 0x01, 15, 0x00}, GuildReqField("Me : hello", 11)})},
        {"/gc typed on the public channel", 0, [](UINewChatWnd& chat) { GuildReqTypeLine(chat, "/gc see you"); },
         GuildReqJoin({{0x7E, 0x01, 17, 0x00}, GuildReqField("Me : see you", 13)})},
        {"/guildinvite typed", 0, [](UINewChatWnd& chat) { GuildReqTypeLine(chat, "/guildinvite Anna Bell"); },
         GuildReqJoin({{0x16, 0x09}, GuildReqField("Anna Bell", 24)})},
    };
    CClientState& state = GetClientState();
    state.m_chatTabList.clear();
    state.m_detachedChatList.clear();
    const int32_t savedChannel = state.m_chatChannel;
    const uint8_t savedInGuild = state.m_isInGuild;
    const std::vector<std::string> savedMacros = state.m_emotionShortcutTexts;
    state.m_isInGuild = 1;
    // SendChatMacro(0) in the first row takes this first text, which gives "Me : hello".
    state.m_emotionShortcutTexts = {"hello"};
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    for (const GuildReqTypedCase& row : cases) {
        SCOPED_TRACE(row.what);
        state.m_chatChannel = row.chatChannel;
        const size_t before = Sent().size();
        // The factory refers to the current row and the chat window, so it is taken out again
        // after the run, before the row goes out of scope.
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            return std::make_unique<GuildReqForwardingMode>(m_mode, [&] { row.send(*chat); });
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        // Stops the test if the row did not send exactly one packet; the comparison below reads
        // the last packet and needs one to be there.
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), row.expected);
    }
    state.m_chatChannel = savedChannel;
    state.m_isInGuild = savedInGuild;
    state.m_emotionShortcutTexts = savedMacros;
    state.m_chatTabList.clear();
}

}  // namespace
