/*
 * Feeds party list packets through a fake socket and checks that an already open messenger window
 * shows the new members. The fixture connects the client to a queued peer, makes a game mode live
 * and names the player; Dispatch then sends bytes in at the peer and lets the mode handle them.
 * The test compares the window's own rows after two packet forms, the second of which must replace
 * what the first one left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "GameModeHarness.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/TestPacketWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"

namespace {

using MessengerPkt = testkit::TestPacketWriter;

// The open messenger window on the party tab while party packets arrive
// through the connection and the game's dispatch table.
class MessengerPartyListTest : public gamemodetest::GameModeFixture {
protected:
    MessengerPartyListTest() {
        // Queued before Connect, which takes its socket from the factory installed by
        // m_netServices; the peer kept here is the far end that Dispatch writes to.
        m_peer = m_sockets.QueuePeer();
        CMorConnection::GetInstance()->SetKeySource([] { return 0; });
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        CClientState& state = GetClientState();
        // The id 9 and the name "Me" match the first entry of both packets, so the player is a
        // member of the party in either list.
        state.m_aid = 9;
        state.m_charName = "Me";
        m_mode.SetWorldName("prontera.rsw");
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
    }
    ~MessengerPartyListTest() override {
        g_windowMgr.RemoveAllWindows();
        SetLiveGameMode(nullptr);
        // m_world is declared after m_mode and is destroyed before it, so the mode's pointer is
        // cleared here while both exist.
        m_mode.m_world = nullptr;
        CClientState& state = GetClientState();
        state.ClearParty();
        state.ClearMemberMarkers();
        state.m_charName.clear();
    }

    // Delivers the bytes and handles them in the same call, so a test can check the result as soon
    // as this returns.
    void Dispatch(const std::vector<uint8_t>& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    // Reads the window's own member list in its order and not the party in the client state, so a
    // window that missed a refresh would show old names.
    static std::vector<std::string> Rows(const UIMessengerGroupWnd& window) {
        std::vector<std::string> rows;
        for (const PARTY_MEMBER_RECORD& member : window.m_members) rows.push_back(member.m_name);
        return rows;
    }

    testkit::FakeSocketFactory m_sockets;
    // Declared after m_sockets because it holds that member's address. The code page is taken over
    // from the services in force before it.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
    CWorld m_world{&m_mode};
};

TEST_F(MessengerPartyListTest, PartyListPacketsRefreshTheOpenWindowsRows) {
    auto* window = dynamic_cast<UIMessengerGroupWnd*>(g_windowMgr.MakeWindow(UIMessengerGroupWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_tab, UIMessengerGroupWnd::kPartyTab);
    // No rows exist before the first packet, so the names seen later can only come from the
    // packets.
    EXPECT_TRUE(window->m_members.empty());

    // 0x00FB: name, map, role and state per member.
    Dispatch(MessengerPkt(0x00FB)
                 .Var()
                 .Field("Crew", 24)
                 .U32(9)
                 .Field("Me", 24)
                 .Field("alberta.gat", 16)
                 .U8(0)
                 .U8(0)
                 .U32(21)
                 .Field("Ann", 24)
                 .Field("alberta.gat", 16)
                 .U8(1)
                 .U8(1)
                 .Bytes());
    // Two entries of 4 + 24 + 16 + 1 + 1 = 46 bytes give two rows, in packet order.
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"Me", "Ann"}));
    // Ann is row 1, and the state byte that ends her entry is 1.
    EXPECT_EQ(window->m_members[1].m_offline, 1);

    // 0x0AE5: the 54-byte entries with job and level.
    Dispatch(MessengerPkt(0x0AE5)
                 .Var()
                 .Field("Crew", 24)
                 .U32(9)
                 .U32(1009)
                 .Field("Me", 24)
                 .Field("alberta.gat", 16)
                 .U8(0)
                 .U8(0)
                 .U16(4)
                 .U16(55)
                 .U32(22)
                 .U32(1022)
                 .Field("Bob", 24)
                 .Field("alberta.gat", 16)
                 .U8(1)
                 .U8(0)
                 .U16(7)
                 .U16(60)
                 .U32(23)
                 .U32(1023)
                 .Field("Cid", 24)
                 .Field("alberta.gat", 16)
                 .U8(1)
                 .U8(0)
                 .U16(8)
                 .U16(61)
                 .Bytes());
    // Ann is gone and "Me" appears once: the second list replaces the first and is not added to
    // it.
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"Me", "Bob", "Cid"}));
    EXPECT_EQ(window->m_members[1].m_job, 7);
    EXPECT_EQ(window->m_members[1].m_level, 60);
}

}  // namespace
