/*
 * Gives quest and achievement packet tests a game mode whose effects can be read back as text. A
 * test passes packet bytes to Handle, which calls the handler found in the dispatch table
 * directly, without a connection. Chat lines then land in m_lines, and messages to windows set up
 * with Record land in m_windowLog. The fixture also changes global state, namely the client state,
 * window manager, message table and time zone, so its constructor and destructor must stay in
 * step.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PacketHandlerTestSupport.h"
#include "world/CWorld.h"
#include "app/CClientState.h"
#include "data/CRenewQuestMgr.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/TestPacketWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace questpackettest {

using Bytes = std::vector<uint8_t>;
using Pkt = testkit::TestPacketWriter;

// The chat window's lines as "text|colour|kind" (colour in hex).
class ChatLogWnd : public UIWindow {
public:
    explicit ChatLogWnd(std::vector<std::string>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t /*a4*/) override {
        // Other messages to the chat window are dropped, so the log holds added lines only.
        if (message != UINewChatWnd::kMsgAddLine) return 0;
        std::ostringstream line;
        // The text arrives as a pointer packed into a1 and is copied into the log during the call.
        // Text "Gone x" with a2 = 255 and a3 = 1 gives "Gone x|ff|1"; std::dec is needed because
        // std::hex would otherwise stay on for the kind.
        line << reinterpret_cast<const char*>(a1) << '|' << std::hex << a2 << std::dec << '|' << a3;
        m_log->push_back(line.str());
        return 0;
    }

private:
    // Not owned: the log belongs to the fixture and must outlive the window.
    std::vector<std::string>* m_log;
};

// A window that writes "id:message:a1:a2:a3:a4" into a log that outlives it.
class RecordingWnd : public UIWindow {
public:
    RecordingWnd(int32_t id, std::vector<std::string>* log) : m_windowId(id), m_log(log) {}
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        m_log->push_back(std::to_string(m_windowId) + ":" + std::to_string(message) + ":" + std::to_string(a1) +
                         ":" + std::to_string(a2) + ":" + std::to_string(a3) + ":" + std::to_string(a4));
        return 0;
    }
    // Logged among the messages, so a test can also check when a redraw was asked for relative to
    // them.
    void Invalidate() override { m_log->push_back(std::to_string(m_windowId) + ":invalidate"); }

private:
    int32_t m_windowId;
    std::vector<std::string>* m_log;
};

// Message i reads "M<i>"; the quest and achievement lines take their values.
inline std::string QuestMessageTable() {
    std::string table;
    // Writes an entry for every id from 0 up, without gaps, because a text is found by its place
    // in the file. Id 7 reads "M7", while id 1611 reads "Gone %s".
    for (int32_t id = 0; id < kMsgStringCount; ++id) {
        std::string text = "M" + std::to_string(id);
        if (id == 1611) text = "Gone %s";
        if (id == 1610) text = "%s: %s %d/%d";
        if (id == 2030) text = "DONE";
        if (id == 2681) text = "Achieved %s";
        if (id == 3501) text = "Joined %s";
        if (id == 3498) text = "Member %s";
        if (id == 3500) text = "Seven %s";
        table += text + "#\r\n";
    }
    return table;
}

// The quest script: quests below 900 have a title, the others are unknown
// to the scripts and keep an empty one.
constexpr const char* kQuestScript = R"(
function GetOngoingQuestInfoByID(id)
    if id >= 900 then return false end
    return true, "Quest " .. id, "ico_ep", "Summary", "aux", "npc", "i1", "i2", 0, 0
end
function GetOngoingDescription(id) end
function GetOngoingRewardInfo(id) end
)";

// A game mode with a world and the player's character, a recording chat
// window, the quest manager over a main script state, the message table and
// local time in UTC.
class QuestPacketFixture : public ::testing::Test {
protected:
    QuestPacketFixture() {
        const char* zone = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
        // means that TZ was not set at all.
        if (zone != nullptr) m_savedZone = zone;
        setenv("TZ", "UTC", 1);
        ClearClientValues();
        g_windowMgr.RemoveAllWindows();
        // The members are built before this body runs, so m_services already directs file access
        // to m_client and the load below finds this table.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), QuestMessageTable());
        LoadMsgStringTable();
        // The fixture keeps no pointer to this window; it is reached through the window manager
        // and removed by RemoveAllWindows.
        auto* chat = new ChatLogWnd(&m_lines);
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, chat);
        g_windowMgr.AddWindow(chat);
        m_world.CreatePlayer();
        m_mode.m_world = &m_world;
        GetClientState().m_luaState = new CLuaBridge();
        GetClientState().m_luaState->Init();
        luaL_dostring(GetClientState().m_luaState->GetState(), kQuestScript);
        CRenewQuestMgr::CreateInstance();
        // Set after ClearClientValues, which empties the list. The place in the list is the job
        // number: Novice is 0 and Knight is 7.
        GetClientState().m_jobNames = {"Novice", "Swordman", "Mage", "Archer", "Acolyte", "Merchant", "Thief",
                                       "Knight"};
    }
    ~QuestPacketFixture() override {
        m_mode.m_world = nullptr;
        // Done while m_lines and m_windowLog still exist, since the windows hold pointers to them.
        g_windowMgr.RemoveAllWindows();
        // The manager goes before the script state it works over, and the global pointer to that
        // state is cleared after the delete.
        CRenewQuestMgr::DestroyInstance();
        delete GetClientState().m_luaState;
        GetClientState().m_luaState = nullptr;
        ClearClientValues();
        // Must happen in this body: m_services and m_client are members, so they are still in
        // place here and gone afterwards.
        testkit::WriteDiskFile(m_client.File("data/msgStringTable.txt"), "");
        LoadMsgStringTable();
        if (m_savedZone) {
            setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

    // The client-state values these packets write, as a new client has them.
    static void ClearClientValues() {
        CClientState& state = GetClientState();
        state.m_memorialDungeon = MemorialDungeonBlock();
        state.m_memorialDungeonName.clear();
        state.m_gameWindowFlags.memorialOpen = 0;
        state.m_achievementMap.clear();
        state.m_achievementTraceList.clear();
        state.m_achievementSummary.fill(0);
        state.m_rewardedAchievementIds.clear();
        state.m_achievementRewardNotices.clear();
        state.m_currentTitleId = 0;
        state.m_jobNames.clear();
    }

    // The id is read from the first two bytes, low byte first, so {0xFB, 0x00} means 0x00FB and a
    // packet needs at least those two. A failed assertion in the helper ends only the helper, and
    // the test goes on.
    void Handle(const Bytes& packet) {
        packethandlertest::CallPacketHandler(m_mode, packet, static_cast<int32_t>(packet.size()));
    }
    // For packets cut short: the handler sees the first `length` bytes and that length, while the
    // id still comes from the full packet.
    void Handle(const Bytes& packet, int32_t length) {
        packethandlertest::CallPacketHandler(m_mode, packet, length);
    }

    // A recording window registered under `id`.
    void Record(int32_t id) {
        auto* window = new RecordingWnd(id, &m_windowLog);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
    }

    // Valid only between the fixture's constructor and destructor, which create and destroy the
    // instance.
    static CRenewQuestMgr& Quests() { return *CRenewQuestMgr::GetInstance(); }

    std::optional<std::string> m_savedZone;
    testkit::ScreenFixture m_screen{800, 600};
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 50'000};
    testkit::FakeTextRasterizer m_text;
    // Declared after the clock, files and text members because it holds their addresses, and so it
    // is destroyed before them.
    testkit::ScopedServices m_services{platform::Services{
        .clock = &m_clock, .files = &m_files, .text = &m_text, .codePage = platform::GetServices().codePage}};
    testkit::FakeServerConnection m_server;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
    std::vector<std::string> m_lines;
    std::vector<std::string> m_windowLog;
};

}  // namespace questpackettest
