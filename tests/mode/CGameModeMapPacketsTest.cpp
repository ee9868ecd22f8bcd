/*
 * Checks how a game mode reacts to map packets: bytes are built by hand, delivered on a fake
 * socket peer, read by DispatchPackets and judged by the state they leave. That state lies in the
 * mode, its world and view, the global client state, the window manager, the ping log and the
 * replay manager. Packets that need one step before and one check after share a table, while
 * longer exchanges have tests of their own. As much of the state is global, the fixture builds it
 * in a fixed order and resets many of its values when a test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/CView.h"
#include "world/CWorld.h"
#include "GameModeHarness.h"
#include "app/LaunchSettings.h"
#include "data/CClanInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "data/JobAlternatives.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "resource/C3dAttr.h"
#include "support/DiskFiles.h"
#include "support/FakeSocket.h"
#include "support/LoginRecords.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian bytes of a packet from its id and fields of 1, 2 or 4 bytes.
struct MapPacketField {
    uint32_t value;
    int width;
};

// Fields follow the id in list order with no padding: id 0x0199 with {1, 2} gives the bytes 99 01
// 01 00. A width other than 1, 2 or 4 matches no branch and adds nothing, which leaves the packet
// short.
Bytes MapPacket(uint16_t id, const std::vector<MapPacketField>& fields) {
    platform::ByteWriter writer;
    writer.U16(id);
    for (const MapPacketField& field : fields) {
        if (field.width == 1) writer.U8(static_cast<uint8_t>(field.value));
        if (field.width == 2) writer.U16(static_cast<uint16_t>(field.value));
        if (field.width == 4) writer.U32(field.value);
    }
    return writer.Bytes();
}

// Copies the bit pattern instead of converting the number, so a float can travel as a four-byte
// field: 250.0f becomes 0x437A0000, whereas a cast would send the integer 250.
uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

Bytes MapZoneOrder(uint16_t id, const std::string& mapFileName, uint16_t port, const std::string& domain) {
    platform::ByteWriter writer;
    writer.U16(id);
    testkit::WriteFixedText(writer, mapFileName, 16);
    writer.U16(30);
    writer.U16(31);
    for (const uint8_t part : {127, 0, 0, 1}) writer.U8(part);
    writer.U16(port);
    if (id == 0x0AC7) testkit::WriteFixedText(writer, domain, 128);
    return writer.Bytes();
}

// The position takes three packed bytes, so 0x0073 is 2 + 4 + 3 + 2 = 11 bytes long and 0x02EB,
// with the style and one more zero byte, is 13. The style argument is ignored for other ids.
Bytes MapAcceptPacket(uint16_t id, uint32_t tick, uint16_t x, uint16_t y, uint8_t direction, uint8_t style) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(tick);
    for (const uint8_t byte : testkit::PackPosition(x, y, direction)) writer.U8(byte);
    writer.Zeros(2);
    if (id == 0x02EB) {
        writer.U8(style);
        writer.U8(0);
    }
    return writer.Bytes();
}

// The chat lines shown so far: those waiting for the chat window, or those
// its current tab shows once it was opened.
std::vector<std::string> ChatTexts() {
    std::vector<std::string> texts;
    for (const auto& line : g_windowMgr.TakePendingChatLines()) texts.push_back(line.text);
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd))) {
        if (UIChatHisBox* box = chat->GetHistoryBox(chat->GetCurrentTab())) {
            texts.insert(texts.end(), box->m_items.begin(), box->m_items.end());
            // Emptied after reading, so a second call returns just the lines that came since the
            // first.
            box->ClearItems();
        }
    }
    return texts;
}

// A game mode on the first generated map (a world, a view and a 40 x 40
// attribute grid) whose connection is on a fake peer; the navigation, clan
// and map property managers exist.
class MapPacketsTest : public gamemodetest::GameModeFixture {
protected:
    // The order matters: the managers, the map name and the queued peer have to be in place before
    // the connection opens and OnInit loads the map. The ping log header in a later test repeats
    // both names set here.
    MapPacketsTest() {
        m_ownNavi = CNaviMgr::GetInstance() == nullptr && CNaviMgr::CreateInstance() != nullptr;
        m_ownClan = CClanInfoMgr::CreateInstance();
        m_ownProperties = CMapPropertyMgr::CreateInstance();
        CClientState& state = GetClientState();
        state.m_curMapName = "sample";
        state.m_serverName = "Morvania";
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        m_mode.OnInit(gamemodetest::kFirstWorld);
        EXPECT_TRUE(m_mode.IsMapLoaded());
        // Loading may send packets and show chat lines; both are thrown away so that SentIds and
        // ChatTexts report just what a test causes.
        m_peer->writes.clear();
        g_windowMgr.TakePendingChatLines();
    }
    // The mode leaves first, while the managers it may use still exist. The client state, launch
    // settings and replay manager outlive the fixture, so values changed by one test would
    // otherwise be seen by the next.
    ~MapPacketsTest() override {
        m_mode.OnExit();
        CClientState& state = GetClientState();
        state.m_serverName.clear();
        state.m_countdownClock = {};
        state.m_mapTypeFlag = 0;
        state.m_mapTypeFlagDefault = 0;
        state.m_cameraInfoOn = 0;
        state.m_serverValuePair = {};
        state.m_nameStyle = 0;
        state.m_curMapId = 0;
        state.m_mapSwitches = {};
        state.m_skillList.clear();
        state.m_skillBundle = CPlayerSkillBundle();
        GetLaunchSettings().loginFirstSubState = 0;
        CReplayMgr::GetInstance().Reset();
        if (m_ownProperties) CMapPropertyMgr::DestroyInstance();
        if (m_ownClan) CClanInfoMgr::DestroyInstance();
        if (m_ownNavi) CNaviMgr::DestroyInstance();
    }

    // Delivers to the peer of the first connection. After a zone change the mode listens to a new
    // peer, and a test has to deliver to that one itself.
    void Dispatch(const Bytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Takes the low byte first from the start of each write: 47 04 reads as 0x0447. This relies on
    // every write holding at least two bytes and beginning with a packet id.
    std::vector<uint16_t> SentIds() const {
        std::vector<uint16_t> ids;
        for (const Bytes& write : m_peer->writes)
            ids.push_back(static_cast<uint16_t>(write[0] | (write[1] << 8)));
        return ids;
    }

    // Lists the grid row by row, so cell (x, y) is entry y * width + x; on the 40 x 40 grid, (3,
    // 4) is entry 163 of 1600. Comparing two such lists shows a changed type anywhere in the grid.
    std::vector<int32_t> CellTypes() const {
        std::vector<int32_t> types;
        const C3dAttr& grid = *m_mode.m_world->GetAttr();
        for (int32_t y = 0; y < grid.GetGridHeight(); ++y)
            for (int32_t x = 0; x < grid.GetGridWidth(); ++x) types.push_back(grid.GetCell(x, y)->type);
        return types;
    }

    std::string ModalBoxText() const {
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) return box->m_shownText;
        return "";
    }

    // Each flag records whether this fixture made the manager, so that the destructor leaves alone
    // one that was there before.
    bool m_ownNavi = false;
    bool m_ownClan = false;
    bool m_ownProperties = false;
    testkit::FakeSocketFactory m_sockets;
    // Declared after m_sockets, whose address it takes, and before m_mode, since members are
    // destroyed in reverse order and the mode must go before the sockets it runs on. The code page
    // is carried over from the services in place at construction.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
};

// One packet with what must hold before and after it.
struct MapPacketCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores, as GoogleTest demands.
    const char* label;
    // May be null when the fresh fixture is already the right starting point; the after step is
    // called without a check and has to be set.
    std::function<void(MapPacketsTest&, CGameMode&)> before;
    Bytes packet;
    std::function<void(CGameMode&)> after;
};

class MapPacketTableTest : public MapPacketsTest, public ::testing::WithParamInterface<MapPacketCase> {};

TEST_P(MapPacketTableTest, ThePacketLeavesTheExpectedState) {
    const MapPacketCase& row = GetParam();
    if (row.before) row.before(*this, m_mode);
    Dispatch(row.packet);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
    row.after(m_mode);
}

CClientState& State() { return GetClientState(); }

// The packets are built when the program loads, before a fixture exists, while the lambdas run
// inside a test. A packet here must therefore not depend on the state of a test.
const MapPacketCase kMapPacketCases[] = {
    {"WaitCleared", [](MapPacketsTest&, CGameMode& mode) { mode.m_serverWait = 1; }, MapPacket(0x0093, {}),
     [](CGameMode& mode) { EXPECT_EQ(mode.m_serverWait, 0); }},
    {"GroundCellInside", nullptr, MapPacket(0x0192, {{3, 2}, {4, 2}, {7, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}),
     [](CGameMode& mode) { EXPECT_EQ(mode.m_world->GetAttr()->GetCell(3, 4)->type, 7); }},
    {"MapTypeFirstFlag", nullptr, MapPacket(0x0199, {{1, 2}}),
     [](CGameMode& mode) {
         EXPECT_EQ(mode.m_world->m_isPvpMap, 1);
         EXPECT_EQ(State().m_mapTypeFlag, 0);
     }},
    {"MapTypeFiveIsTheFirstFlagToo", nullptr, MapPacket(0x0199, {{5, 2}}),
     [](CGameMode& mode) { EXPECT_EQ(mode.m_world->m_isPvpMap, 1); }},
    {"MapTypeThirdFlag", nullptr, MapPacket(0x0199, {{2, 2}}),
     [](CGameMode& mode) {
         EXPECT_EQ(mode.m_world->m_isGuildWarMap, 1);
         EXPECT_EQ(mode.m_world->m_isPvpMap, 0);
     }},
    {"MapTypeSecondFlagAndTheClientFlag", nullptr, MapPacket(0x0199, {{3, 2}}),
     [](CGameMode& mode) {
         EXPECT_EQ(mode.m_world->m_isSecondPvpMap, 1);
         EXPECT_EQ(State().m_mapTypeFlag, 1);
     }},
    {"MapTypeNotice", nullptr, MapPacket(0x0199, {{4, 2}}),
     [](CGameMode&) { EXPECT_EQ(ChatTexts(), std::vector<std::string>{"m855"}); }},
    {"MapTypeFlagReturnsToItsDefault",
     [](MapPacketsTest&, CGameMode&) {
         // Flag and default differ on purpose: a handler that merely cleared the flag would leave
         // 0, while taking the default gives 1.
         State().m_mapTypeFlag = 0;
         State().m_mapTypeFlagDefault = 1;
     },
     MapPacket(0x0199, {{0, 2}}), [](CGameMode&) { EXPECT_EQ(State().m_mapTypeFlag, 1); }},
    {"MapTypeFlagFromProperty15",
     [](MapPacketsTest&, CGameMode&) {
         State().m_curMapId = 6;
         // Property 15 is set for map 6, which is also the current map; the packet's type 0 would
         // otherwise leave the flag at its default.
         CMapPropertyMgr::GetInstance()->SetProperty(6, 15, 1);
     },
     MapPacket(0x0199, {{0, 2}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_mapTypeFlag, 1);
         EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(6, 15), 1);
     }},
    {"MapTypeOnAServiceClearsTheProperties",
     [](MapPacketsTest&, CGameMode&) {
         // With this service type the same packet wipes the stored properties, whereas the row
         // above expects property 15 to survive it.
         State().m_serviceType = 2;
         CMapPropertyMgr::GetInstance()->SetProperty(6, 7, 1);
     },
     MapPacket(0x0199, {{0, 2}}),
     [](CGameMode&) { EXPECT_EQ(CMapPropertyMgr::GetInstance()->GetProperty(6, 7), 0); }},
    {"ClockDuration", nullptr, MapPacket(0x01B1, {{0, 1}, {5, 4}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_countdownClock.kind, 0);
         // The packet counts seconds and the clock milliseconds, so 5 becomes 5000. Kind 0 stores
         // the bare length without the current time.
         EXPECT_EQ(State().m_countdownClock.value, 5000u);
         EXPECT_TRUE(State().m_countdownClock.changed);
     }},
    {"ClockEndTime", nullptr, MapPacket(0x01B1, {{1, 1}, {5, 4}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_countdownClock.kind, 1);
         // An end time lies ahead of now, and kind 2 below subtracts instead. The comparison is
         // exact, so the clock must stand still between the dispatch and this line.
         EXPECT_EQ(State().m_countdownClock.value, platform::GetClock().TimeGetTime() + 5000);
     }},
    {"ClockStartTime", nullptr, MapPacket(0x01B1, {{2, 1}, {5, 4}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_countdownClock.kind, 2);
         EXPECT_EQ(State().m_countdownClock.value, platform::GetClock().TimeGetTime() - 5000);
     }},
    {"ClockThirtieths", nullptr, MapPacket(0x01B1, {{3, 1}, {2, 4}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_countdownClock.kind, 3);
         // The 2 arrives as 89, which is 3 x 30 - 1; this kind does not use the milliseconds of
         // the other three.
         EXPECT_EQ(State().m_countdownClock.value, 89u);
     }},
    {"ClockOfAnUnknownKindOnlyMarksTheChange",
     [](MapPacketsTest&, CGameMode&) {
         State().m_countdownClock = {3, 77, false};
     },
     MapPacket(0x01B1, {{9, 1}, {5, 4}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_countdownClock.kind, 3);
         EXPECT_EQ(State().m_countdownClock.value, 77u);
         EXPECT_TRUE(State().m_countdownClock.changed);
     }},
    {"SkillEntryLeavesTheExtraSkills",
     [](MapPacketsTest&, CGameMode&) {
         CSkillInfo skill = CSkillInfo::MakeFull();
         // The skill goes into both lists, since the one packet has to take it out of each.
         skill.m_id = 28;
         State().m_skillBundle.AddExtraSkill(skill);
         State().m_skillBundle.AppendOwnedSkill(skill);
     },
     MapPacket(0x0441, {{28, 2}}),
     [](CGameMode&) {
         EXPECT_EQ(State().m_skillBundle.FindExtraSkill(28), nullptr);
         EXPECT_EQ(State().m_skillBundle.FindOwnedSkill(28), nullptr);
     }},
    {"ServerValuePair", nullptr, MapPacket(0x083D, {{0xFFFE, 2}, {300, 2}}),
     [](CGameMode&) {
         // Both fields are read as signed 16-bit numbers: 0xFFFE turns into -2 and not 65534, and
         // 300 stays 300.
         EXPECT_EQ(State().m_serverValuePair, (std::array<int32_t, 2>{-2, 300}));
     }},
    {"CameraTargets", nullptr,
     MapPacket(0x0A78, {{0, 1}, {FloatBits(250.0f), 4}, {FloatBits(45.5f), 4}, {FloatBits(-30.0f), 4}}),
     [](CGameMode& mode) {
         // A first byte of 0 sets the view's targets, while 1 flips the camera info window. Three
         // different numbers, one of them negative, would expose swapped fields.
         EXPECT_FLOAT_EQ(mode.m_view->GetDestDistance(), 250.0f);
         EXPECT_FLOAT_EQ(mode.m_view->GetDestLongitude(), 45.5f);
         EXPECT_FLOAT_EQ(mode.m_view->GetDestLatitude(), -30.0f);
     }},
    {"ReturnKindZeroStaysInTheGame",
     [](MapPacketsTest&, CGameMode&) {
         CClanInfoMgr::GetInstance()->m_clanName = "clan";
         // A guide on its way: a target list, a goal, the guide page.
         CNaviMgr& navi = *CNaviMgr::GetInstance();
         navi.AddMap(new NAVI_MAP_RECORD(0, "lowmarsh", "Low Marsh", 100, 100, kNaviFieldMapType));
         navi.m_targetList.push_back({});
         navi.m_searchText = "lowmarsh";
         navi.SetGoal(navi.FindMapByName("lowmarsh"), 5, 5);
         navi.m_goalMarkerOn = true;
         navi.m_viewMode = 2;
         navi.m_guideState = 1;
     },
     MapPacket(0x00B3, {{0, 1}}),
     [](CGameMode& mode) {
         CNaviMgr& navi = *CNaviMgr::GetInstance();
         EXPECT_TRUE(navi.m_targetList.empty());
         EXPECT_TRUE(navi.m_searchText.empty());
         EXPECT_EQ(navi.GetGoalMap(), nullptr);
         EXPECT_FALSE(navi.m_goalMarkerOn);
         EXPECT_EQ(navi.m_viewMode, 0);
         EXPECT_EQ(navi.m_guideState, 0);
         // The navigation manager may outlive this fixture, so the map added for this row is
         // removed again.
         navi.ClearTables();
         EXPECT_EQ(CClanInfoMgr::GetInstance()->m_clanName, "");
         EXPECT_TRUE(mode.IsRunning());
         EXPECT_TRUE(CMorConnection::GetInstance()->HasSocket());
     }},
    {"ReturnKindOneGoesToTheCharacterSelection", nullptr, MapPacket(0x00B3, {{1, 1}}),
     [](CGameMode& mode) {
         EXPECT_FALSE(mode.IsRunning());
         EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
         EXPECT_EQ(g_modeHost.GetNextModeType(), MODE_LOGIN);
         EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "login.rsw");
         // The login mode gets its starting point through the launch settings, which the
         // destructor sets back to 0.
         EXPECT_EQ(GetLaunchSettings().loginFirstSubState, 5);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, MapPacketTableTest, ::testing::ValuesIn(kMapPacketCases),
                         [](const ::testing::TestParamInfo<MapPacketCase>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(MapPacketsTest, AGroundCellOutsideTheGridChangesNothing) {
    const std::vector<int32_t> before = CellTypes();
    // Valid indices run from 0 to 39, so 40 is the first one outside, and 0xFFFF would be -1 if
    // read as a signed number. Each is tried as x and as y.
    for (const uint32_t x : {0xFFFFu, 40u}) {
        Dispatch(MapPacket(0x0192, {{x, 2}, {4, 2}, {7, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}));
        Dispatch(MapPacket(0x0192, {{4, 2}, {x, 2}, {7, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}));
    }
    EXPECT_EQ(CellTypes(), before);
}

TEST_F(MapPacketsTest, TheCameraInfoSwitchShowsOnThenOff) {
    const Bytes toggle = MapPacket(0x0A78, {{1, 1}, {0, 4}, {0, 4}, {0, 4}});
    Dispatch(toggle);
    EXPECT_EQ(State().m_cameraInfoOn, 1);
    UIWindow* window = g_windowMgr.GetWindow(CGameMode::kCameraInfoWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_isShown, 1);
    Dispatch(toggle);
    EXPECT_EQ(State().m_cameraInfoOn, 0);
    // The pointer is used again after the second packet: the window is hidden here, not destroyed.
    EXPECT_EQ(window->m_isShown, 0);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"Camera Info On", "Camera Info Off"}));
}

TEST_F(MapPacketsTest, NoPacketEncryptionShowsTheErrorBox) {
    const size_t boxesBefore = BoxTexts().size();
    Dispatch(MapPacket(0x01C7, {}));
    const std::vector<std::string> texts = BoxTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(boxesBefore), texts.end()),
              std::vector<std::string>{"No Packet Encryption !!!"});
}

TEST_F(MapPacketsTest, TheMapAcceptanceWritesThePingLogBlockAndForgetsThePendingTicks) {
    State().m_connectionTarget.address = "127.0.0.1";
    PingLog& log = GetPingLog();
    log.SetOn(true);
    // Leaves one tick unanswered, so the count of 0 below proves that the acceptance drops it.
    log.AddPendingRequest(m_clock.TimeGetTime());
    Dispatch(MapAcceptPacket(0x0073, 1234, 20, 21, 3, 0));

    EXPECT_EQ(log.GetPendingCount(), 0u);
    const std::string text = testkit::ReadDiskFile(m_client.File(PingLog::kFileName));
    // A search from the end limited to position 0 is a test for the prefix. The time itself is not
    // compared, but the block must still end in an empty line.
    EXPECT_EQ(text.rfind("\nserver:Morvania\nip:127.0.0.1\nmap:sample.gat\ntime:", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "sample.rsw");
    EXPECT_EQ(State().m_enterPosX, 20);
    EXPECT_EQ(State().m_enterPosY, 21);
    EXPECT_EQ(State().m_enterDir, 3);
    EXPECT_EQ(State().m_serverTimeBase, m_clock.TimeGetTime() - 1234u);
}

TEST_F(MapPacketsTest, AnAnsweredTickWritesItsPingLine) {
    // The log counts from its first keep-alive; time 0 would read as unset.
    m_clock.AdvanceMilliseconds(1000);
    PingLog& log = GetPingLog();
    log.SetOn(true);
    log.AddPendingRequest(m_clock.TimeGetTime());
    m_clock.AdvanceMilliseconds(2500);
    log.AddPendingRequest(m_clock.TimeGetTime());
    m_clock.AdvanceMilliseconds(40);
    // The requests were made 2500 ms apart and both answers come 40 ms after the second. The
    // oldest request is answered first: 2500 + 40 = 2540 at offset 0.00, then 40 at offset 2.50,
    // in seconds since the first request. The ticks 5000 and 5040 in the packets do not enter the
    // lines.
    Dispatch(MapPacket(0x007F, {{5000, 4}}));
    Dispatch(MapPacket(0x007F, {{5040, 4}}));
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File(PingLog::kFileName)),
              "      0.00\t      2540\n      2.50\t        40\n");
    EXPECT_EQ(log.GetPendingCount(), 0u);
}

TEST_F(MapPacketsTest, WithThePingLogOffNoFileIsWritten) {
    GetPingLog().SetOn(false);
    Dispatch(MapPacket(0x007F, {{5000, 4}}));
    Dispatch(MapAcceptPacket(0x0073, 1234, 20, 21, 3, 0));
    // Shows that the tick answer was handled, so the absent file is due to the log being off.
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    EXPECT_FALSE(std::filesystem::exists(m_client.File(PingLog::kFileName)));
}

TEST_F(MapPacketsTest, TheLongerAcceptanceKeepsTheNameStyleAndCarriesARecordingIntoTheNextMap) {
    CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeRecording);
    // Sends are held before the packet so that the test can see the acceptance release them.
    CMorConnection::GetInstance()->SetHoldSend(true);
    Dispatch(MapAcceptPacket(0x02EB, 777, 11, 12, 5, 9));
    EXPECT_EQ(State().m_nameStyle, 9);
    EXPECT_EQ(CReplayMgr::GetInstance().GetSpeedMode(), CReplayMgr::kModeRecordingMapChange);
    EXPECT_FALSE(CMorConnection::GetInstance()->IsHoldingSends());
    EXPECT_FALSE(m_mode.IsRunning());
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "sample.rsw");
    EXPECT_EQ(State().m_enterPosX, 11);
    EXPECT_EQ(State().m_enterPosY, 12);
    EXPECT_EQ(State().m_enterDir, 5);
    EXPECT_EQ(State().m_serverTimeBase, m_clock.TimeGetTime() - 777u);
}

TEST_F(MapPacketsTest, TheLongerAcceptanceDuringPlaybackMovesThePlayerToTheMapChangeMode) {
    CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModePlaying);
    // Calls the handler directly instead of delivering the bytes. The length 13 is the full 0x02EB
    // packet, and the temporary vector lives until the call returns.
    m_mode.OnAcceptEnter2(MapAcceptPacket(0x02EB, 777, 11, 12, 5, 9).data(), 13);
    EXPECT_EQ(CReplayMgr::GetInstance().GetSpeedMode(), CReplayMgr::kModePlayingMapChange);
}

struct ZoneNameCase {
    const char* label;
    std::string field;
    std::string curMap;
    std::string nextWorld;
};

class ZoneNameTest : public MapPacketsTest, public ::testing::WithParamInterface<ZoneNameCase> {};

TEST_P(ZoneNameTest, TheZoneChangeKeepsTheMapNameWithoutItsExtension) {
    const ZoneNameCase& row = GetParam();
    // The zone change opens a new connection, so its peer must be queued before the order is
    // dispatched. The acceptance further down then arrives on that peer and not on m_peer.
    std::shared_ptr<testkit::FakePeer> next = m_sockets.QueuePeer();
    Dispatch(MapZoneOrder(0x0092, row.field, 6222, ""));
    EXPECT_EQ(State().m_curMapName, row.curMap);
    EXPECT_EQ(State().m_zoneChangeCellX, 30);
    EXPECT_EQ(State().m_zoneChangeCellY, 31);
    next->Deliver(MapAcceptPacket(0x0073, 1, 30, 31, 0, 0));
    m_mode.DispatchPackets();
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), row.nextWorld);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoneNameTest,
    ::testing::Values(ZoneNameCase{"TwelveCharacters", "abcdefgh.gat", "abcdefgh", "abcdefgh.rsw"},
                      ZoneNameCase{"AFieldWithoutAZero", "abcdefghijklmnop", "abcdefghijkl",
                                   "abcdefghijkl.rsw"}),
    [](const ::testing::TestParamInfo<ZoneNameCase>& row) { return std::string(row.param.label); });

TEST_F(MapPacketsTest, TheZoneChangeWithADomainConnectsToTheDomain) {
    m_sockets.QueuePeer();
    Dispatch(MapZoneOrder(0x0AC7, "faraway.gat", 6333, "map.example.org"));
    EXPECT_EQ(State().m_connectionTarget.domain, "map.example.org");
    // The address from the packet is stored too, but the request below goes to the domain.
    EXPECT_EQ(State().m_connectionTarget.address, "127.0.0.1");
    EXPECT_EQ(State().m_connectionTarget.port, 6333);
    EXPECT_EQ(State().m_curMapName, "faraway");
    EXPECT_EQ(m_sockets.Requests().back(), (std::pair<std::string, uint16_t>{"map.example.org", 6333}));
    EXPECT_TRUE(m_mode.IsZoneChanging());
}

struct DisconnectCase {
    const char* label;
    uint8_t code;
    int32_t serviceType;
    std::string text;
};

class DisconnectReasonTest : public MapPacketsTest, public ::testing::WithParamInterface<DisconnectCase> {};

TEST_P(DisconnectReasonTest, TheConnectionClosesAndTheBoxGivesTheReason) {
    const DisconnectCase& row = GetParam();
    State().m_serviceType = row.serviceType;
    Dispatch(MapPacket(0x0081, {{row.code, 1}}));
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
    EXPECT_EQ(ModalBoxText(), row.text);
}

// Code 3 has a text of its own, 7 falls back to a general one, and both show the code in brackets.
// Code 15 gives m579(15) with service type 4 and m1816, without a code, with type 0.
INSTANTIATE_TEST_SUITE_P(Table, DisconnectReasonTest,
                         ::testing::Values(DisconnectCase{"InTheTable", 3, 0, "m241(3)"},
                                           DisconnectCase{"OutsideTheTable", 7, 0, "m3(7)"},
                                           DisconnectCase{"Code15ElsewhereIsEmpty", 15, 0, "m1816"},
                                           DisconnectCase{"Code15OnItsService", 15, 4, "m579(15)"}),
                         [](const ::testing::TestParamInfo<DisconnectCase>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(MapPacketsTest, MapPropertiesAreStoredForTheKeyAndAnswered) {
    State().m_mapSwitchSavedOption = 1;
    // Bits 2 (property 9), 4 (16) and 8 (20).
    Dispatch(MapPacket(0x099B, {{12, 2}, {(1u << 2) | (1u << 4) | (1u << 8), 4}}));
    const CMapPropertyMgr& properties = *CMapPropertyMgr::GetInstance();
    EXPECT_EQ(properties.GetProperty(12, 9), 1);
    EXPECT_EQ(properties.GetProperty(12, 16), 1);
    EXPECT_EQ(properties.GetProperty(12, 20), 1);
    EXPECT_EQ(properties.GetProperty(12, 7), 0);
    EXPECT_EQ(State().m_curMapId, 12);
    EXPECT_EQ(State().m_mapSwitches, (std::array<int32_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(m_mode.m_world->m_isGuildWarMap, 1);
    EXPECT_EQ(m_mode.m_world->m_isBattlegroundMap, 0);
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{"m1772"});
    // The fixture cleared the earlier writes, so this demands exactly one answer.
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{0x0447});
}

struct JobCase {
    int32_t job;
    int32_t normalized;
};

// No fixed offset links the ids: 4102 gives 14, 4105 gives 20 and 4108 gives 17. Some results are
// themselves above 4000, as 4225 gives 4046, and an id without an alternative, such as 13, 9999 or
// -1, comes back unchanged.
TEST(NormalizeJobIdTest, AlternativeIdsMapToTheirJob) {
    const std::vector<JobCase> cases = {
        {0, 0},       {4001, 0},    {4023, 0},  {4024, 1},    {4029, 6},    {4060, 7},    {4101, 12},
        {4102, 14},   {4108, 17},   {4105, 20}, {4191, 23},   {4229, 24},   {4224, 25},   {4225, 4046},
        {4241, 4047}, {4242, 4049}, {13, 13},   {4014, 4014}, {4036, 4036}, {9999, 9999}, {-1, -1}};
    for (const JobCase& row : cases) EXPECT_EQ(NormalizeJobId(row.job), row.normalized) << row.job;
}

}  // namespace
