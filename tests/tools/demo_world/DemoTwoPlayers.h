#pragma once

// Two players on the demo map over real loopback sockets, for the tests of
// the games that answer them: Alder (the demo account's first character)
// and Corwin (the guest), each with the sheet and bag a new character gets.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DemoPacketFields.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

using DemoBytes = std::vector<uint8_t>;

// The accounts and characters of the demo world (DemoWorld.cpp).
constexpr uint32_t kDemoAlderAccount = 2000001;
constexpr uint32_t kDemoCorwinAccount = 2000002;
constexpr uint32_t kDemoAlderCharacter = 150001;
constexpr uint32_t kDemoCorwinCharacter = 150101;
constexpr int16_t kDemoLevel = 12;
// A new sheet's money, and a new bag's first entries from index 2: five red
// tonics, the dagger, the worn tunic, the cap, the card and the journal;
// its weight in tenths (5 x 7.0 + 40.0 + 10.0 + 5.0 + 1.0 + 3.0).
constexpr int32_t kDemoStartMoney = 5000;
constexpr int16_t kDemoTonicIndex = 2;
constexpr int16_t kDemoDaggerIndex = 3;
constexpr int16_t kDemoTunicIndex = 4;
constexpr int16_t kDemoCapIndex = 5;
constexpr int16_t kDemoCardIndex = 6;
constexpr int16_t kDemoJournalIndex = 7;
constexpr int32_t kDemoStartWeight = 940;

// The packets of `packets` with `id`.
inline std::vector<DemoBytes> DemoPacketsWith(const std::vector<DemoBytes>& packets, uint16_t id) {
    std::vector<DemoBytes> found;
    for (const DemoBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) == id) found.push_back(packet);
    }
    return found;
}

// The ids of `packets`, in order, without the keep-alive answer.
inline std::vector<uint16_t> DemoPacketIds(const std::vector<DemoBytes>& packets) {
    std::vector<uint16_t> ids;
    for (const DemoBytes& packet : packets) {
        if (DemoPacketU16(packet, 0) != 0x007F) ids.push_back(DemoPacketU16(packet, 0));
    }
    return ids;
}

// `size` bytes of text at `offset`, up to the first zero byte.
inline std::string DemoPacketText(const DemoBytes& packet, size_t offset, size_t size) {
    std::string text;
    for (size_t at = offset; at < offset + size && at < packet.size() && packet[at] != 0; ++at)
        text.push_back(static_cast<char>(packet[at]));
    return text;
}

// The values of the status packets 0x00B0 and 0x00B1 of `type`, in order.
inline std::vector<int32_t> DemoStatusValues(const std::vector<DemoBytes>& packets, uint16_t type) {
    std::vector<int32_t> values;
    for (const DemoBytes& packet : packets) {
        const uint16_t id = DemoPacketU16(packet, 0);
        if ((id == 0x00B0 || id == 0x00B1) && DemoPacketU16(packet, 2) == type)
            values.push_back(static_cast<int32_t>(DemoPacketU32(packet, 4)));
    }
    return values;
}

// The status types of money and weight.
constexpr uint16_t kDemoMoneyStatus = 20;
constexpr uint16_t kDemoWeightStatus = 24;

class DemoTwoPlayers : public ::testing::Test {
protected:
    DemoTwoPlayers() {
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_players);
        m_server.AddMapGame(&m_items);
    }

    // Logs both players in; the games under test are added by the caller
    // first, through AddGame, so that they hear the map entries.
    void EnterBoth() {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        ASSERT_TRUE(m_corwin.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName,
                                      demo_server::kGuestPassword, 0, error))
            << error;
        m_alder.SendMapLoaded();
        ASSERT_TRUE(KeepAlive(m_alder));
        m_corwin.SendMapLoaded();
        ASSERT_TRUE(KeepAlive(m_corwin));
        ASSERT_TRUE(KeepAlive(m_alder));
        m_log.clear();
    }

    // Sends a keep-alive and waits for its answer, which comes after every
    // answer to what was sent before; `seen` gets the packets on the way.
    static bool KeepAlive(testkit::LoginTestClient& client, std::vector<DemoBytes>* seen = nullptr) {
        client.Send({0x60, 0x03, 0, 0, 0, 0});
        return client.WaitFor(0x007F, seen).has_value();
    }

    // What `client` gets in answer to `request`.
    static std::vector<DemoBytes> Answers(testkit::LoginTestClient& client, const DemoBytes& request) {
        client.Send(request);
        std::vector<DemoBytes> seen;
        EXPECT_TRUE(KeepAlive(client, &seen));
        return seen;
    }

    // What reached `client` since the last wait.
    static std::vector<DemoBytes> Pending(testkit::LoginTestClient& client) {
        std::vector<DemoBytes> seen;
        EXPECT_TRUE(KeepAlive(client, &seen));
        return seen;
    }

    int32_t Money(uint32_t accountId) const { return m_players.Sheet(accountId)->money; }

    // The count of `itemId` in the bag; 0 when none.
    int32_t CountOf(uint32_t accountId, int32_t itemId) const {
        int32_t count = 0;
        if (const std::vector<demo_server::DemoBagItem>* bag = m_items.Bag(accountId)) {
            for (const demo_server::DemoBagItem& item : *bag) {
                if (item.itemId == itemId) count += item.count;
            }
        }
        return count;
    }

    demo_server::DemoItemGame::LogLine Logger() {
        return [this](const std::string& line) { m_log.push_back(line); };
    }

    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<std::string> m_log;
    demo_server::DemoPlayerGame m_players{[] { return 0u; }};
    demo_server::DemoItemGame m_items{m_server, m_players, Logger()};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
    testkit::LoginTestClient m_corwin{[this] { m_server.Poll(); }, 3000};
};
