// The demo map's chat over real loopback sockets: two players of the demo
// world on the map, one speaking and whispering, the other hearing.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DemoPacketFields.h"
#include "platform/ByteStream.h"
#include "platform/PosixSocket.h"
#include "platform/Services.h"
#include "server/DemoChatRelay.h"
#include "server/DemoWorld.h"
#include "support/LoginTestClient.h"
#include "support/LoginTestServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

using ChatBytes = std::vector<uint8_t>;

// Logs two clients in to one test server that has the chat relay added, then checks each line
// twice: in the packets the clients receive and in the log the relay writes. Both clients get a
// callback that polls the server, so the fixture starts no server thread. To show that a packet
// did not come, a test sends a keep-alive (0x0360) and looks through what arrived before its
// answer (0x007F). The account id is the one expected as the speaker in relayed packets.
constexpr uint32_t kAlderAccount = 2000001;

// The text of a received packet from `offset` to its first NUL.
std::string ChatText(const ChatBytes& packet, size_t offset) {
    std::string text;
    // The size check ends the text at the end of the packet when there is no NUL.
    for (size_t index = offset; index < packet.size() && packet[index] != 0; ++index)
        text += static_cast<char>(packet[index]);
    return text;
}

ChatBytes PublicChat(const std::string& line) {
    platform::ByteWriter writer;
    writer.U16(0x00F3);
    // The length covers the id, the length word itself, the text and its NUL.
    writer.U16(static_cast<uint16_t>(4 + line.size() + 1));
    writer.Append(ChatBytes(line.begin(), line.end()));
    writer.U8(0);
    return std::move(writer.Bytes());
}

ChatBytes Whisper(const std::string& name, const std::string& text) {
    platform::ByteWriter writer;
    writer.U16(0x0096);
    writer.U16(static_cast<uint16_t>(28 + text.size() + 1));
    // The name sits in a fixed field of 24 bytes filled up with zeros, so the text starts at 28. A
    // name must not be longer than the field, since the copy below does not check it.
    ChatBytes field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    writer.Append(field);
    writer.Append(ChatBytes(text.begin(), text.end()));
    writer.U8(0);
    return std::move(writer.Bytes());
}

class DemoChatRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Ready()) << m_server.Error();
        demo_server::PopulateDemoWorld(m_server);
        m_server.AddMapGame(&m_relay);
        std::string error;
        ASSERT_TRUE(m_alder.EnterMap(m_server.AccountPort(), demo_server::kDemoAccountName,
                                     demo_server::kDemoPassword, 0, error))
            << error;
        ASSERT_TRUE(m_corwin.EnterMap(m_server.AccountPort(), demo_server::kGuestAccountName,
                                      demo_server::kGuestPassword, 0, error))
            << error;
        // The whispers address this player by name, so a different character on the guest account
        // should fail here and not later as a lost whisper.
        ASSERT_EQ(m_corwin.Characters().at(0).Name(), "Corwin");
        m_alder.SendMapLoaded();
        m_corwin.SendMapLoaded();
        // The keep-alive's answer shows that each map-loaded notice was taken.
        for (testkit::LoginTestClient* client : {&m_alder, &m_corwin}) {
            client->Send({0x60, 0x03, 0, 0, 0, 0});
            ASSERT_TRUE(client->WaitFor(0x007F));
        }
        // The tests compare the whole log, so lines written while the players entered must not
        // remain in it.
        m_log.clear();
    }

    // The order of these members matters. The services point at the clock and the sockets, and the
    // relay writes to m_log, so those are declared first. Members are destroyed in reverse, so the
    // clients go while the server their callbacks poll still exists.
    testkit::ManualClock m_clock;
    platform::PosixSocketFactory m_sockets;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .sockets = &m_sockets}};
    testkit::LoginTestServer m_server;
    std::vector<std::string> m_log;
    demo_server::DemoChatRelay m_relay{m_server, [this](const std::string& line) { m_log.push_back(line); }};
    testkit::LoginTestClient m_alder{[this] { m_server.Poll(); }, 3000};
    testkit::LoginTestClient m_corwin{[this] { m_server.Poll(); }, 3000};
};

TEST_F(DemoChatRelayTest, APublicLineComesBackToItsSpeakerAndReachesTheOthers) {
    m_alder.Send(PublicChat("Alder : hello there"));

    const std::optional<ChatBytes> echo = m_alder.WaitFor(0x008E);
    ASSERT_TRUE(echo);
    EXPECT_EQ(DemoPacketU16(*echo, 2), echo->size());
    EXPECT_EQ(ChatText(*echo, 4), "Alder : hello there");

    const std::optional<ChatBytes> heard = m_corwin.WaitFor(0x008D);
    ASSERT_TRUE(heard);
    EXPECT_EQ(DemoPacketU16(*heard, 2), heard->size());
    // The account id is read as two words, low one first: 2000001 is 0x001E8481, so 0x8481 stands
    // at 4 and 0x001E at 6.
    EXPECT_EQ(DemoPacketU16(*heard, 4) | DemoPacketU16(*heard, 6) << 16, kAlderAccount);
    EXPECT_EQ(ChatText(*heard, 8), "Alder : hello there");
    // The speaker's own echo is not counted, which leaves one of the two players.
    EXPECT_EQ(m_log, std::vector<std::string>{"public chat from Alder delivered to 1 other player(s)"});
}

TEST_F(DemoChatRelayTest, AWhisperReachesOnlyThePlayerItNames) {
    m_alder.Send(Whisper("Corwin", "meet me at the guide"));
    const std::optional<ChatBytes> whisper = m_corwin.WaitFor(0x0097);
    ASSERT_TRUE(whisper);
    EXPECT_EQ(DemoPacketU16(*whisper, 2), whisper->size());
    // The received whisper has the sender's name at 4, a word at 28 and the text at 32, four bytes
    // later than in the request.
    EXPECT_EQ(ChatText(*whisper, 4), "Alder");
    EXPECT_EQ(DemoPacketU16(*whisper, 28), 0);  // not official
    EXPECT_EQ(ChatText(*whisper, 32), "meet me at the guide");
    EXPECT_EQ(m_log, std::vector<std::string>{"whisper from Alder delivered to Corwin"});
}

// The sender hears the result of each whisper (0x09DF): 0 with the
// character id of the one who got it, 1 when nobody of that name plays.
TEST_F(DemoChatRelayTest, TheSenderHearsWhetherItsWhisperArrived) {
    m_alder.Send(Whisper("Corwin", "meet me at the guide"));
    const std::optional<ChatBytes> delivered = m_alder.WaitFor(0x09DF);
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->size(), 7u);
    EXPECT_EQ(delivered->at(2), 0);
    EXPECT_EQ(DemoPacketU32(*delivered, 3), m_corwin.Characters().at(0).CharacterId());
    // Corwin's first whisper is taken here so that it does not turn up among the packets gathered
    // at the end, where any 0x0097 is a failure.
    ASSERT_TRUE(m_corwin.WaitFor(0x0097));

    m_log.clear();
    // Alder is on the map, yet a whisper to oneself is answered just like one to an unknown name.
    for (const char* name : {"Nobody", "Alder"}) {
        m_alder.Send(Whisper(name, "anyone?"));
        const std::optional<ChatBytes> refused = m_alder.WaitFor(0x09DF);
        ASSERT_TRUE(refused) << name;
        ASSERT_EQ(refused->size(), 7u);
        EXPECT_EQ(refused->at(2), 1) << name;
        EXPECT_EQ(DemoPacketU32(*refused, 3), 0u) << name;
    }
    EXPECT_EQ(m_log, std::vector<std::string>(
                         2, "whisper from Alder not delivered: nobody of that name is on the map"));
    std::vector<ChatBytes> heard;
    m_corwin.Send({0x60, 0x03, 0, 0, 0, 0});
    // The packets that came before the keep-alive's answer are collected in heard, so a
    // misdirected whisper would show up there.
    ASSERT_TRUE(m_corwin.WaitFor(0x007F, &heard));
    for (const ChatBytes& packet : heard) EXPECT_NE(DemoPacketU16(packet, 0), 0x0097);
}

// Lines that would let a player speak under another name, say nothing or
// overflow what a client takes are not relayed.
TEST_F(DemoChatRelayTest, RefusesLinesUnderAnotherNameEmptyOrTooLong) {
    // The second line has the right name but no text after it and gets the same refusal as a wrong
    // name. The third is 8 + 353 = 361 bytes, one over the limit.
    const struct {
        std::string line;
        std::string logged;
    } cases[] = {
        {"Corwin : I am someone else", "public chat from Alder refused: the line does not start with its name"},
        {"Alder : ", "public chat from Alder refused: the line does not start with its name"},
        {"Alder : " + std::string(353, 'x'), "public chat from Alder refused: longer than 360 bytes"},
    };
    for (const auto& refused : cases) {
        m_log.clear();
        m_alder.Send(PublicChat(refused.line));
        // The keep-alive follows the chat line on the same connection, so its answer marks the
        // point by which an echo would have come.
        m_alder.Send({0x60, 0x03, 0, 0, 0, 0});
        std::vector<ChatBytes> seen;
        ASSERT_TRUE(m_alder.WaitFor(0x007F, &seen));
        for (const ChatBytes& packet : seen) EXPECT_NE(DemoPacketU16(packet, 0), 0x008E) << refused.line;
        EXPECT_EQ(m_log, std::vector<std::string>{refused.logged}) << refused.line;
    }
    // The longest line that is still taken: 360 bytes.
    m_alder.Send(PublicChat("Alder : " + std::string(352, 'x')));
    EXPECT_TRUE(m_corwin.WaitFor(0x008D));
}

TEST_F(DemoChatRelayTest, AnEmotionShowsOverItsMakerForEveryone) {
    // The request is the id and one byte for the emotion. The packet shown puts the maker's
    // account between them, which makes 7 bytes, and it goes to the maker too.
    m_alder.Send({0xBF, 0x00, 4});
    for (testkit::LoginTestClient* client : {&m_alder, &m_corwin}) {
        const std::optional<ChatBytes> shown = client->WaitFor(0x00C0);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->size(), 7u);
        EXPECT_EQ(DemoPacketU16(*shown, 2) | DemoPacketU16(*shown, 4) << 16, kAlderAccount);
        EXPECT_EQ(shown->at(6), 4);
    }
}

TEST_F(DemoChatRelayTest, BroadcastsANoticeOnceAMinute) {
    // The first tick sends nothing and only starts the period; one millisecond before its end is
    // still too early, and the exact end sends. The time is passed in, so the test does not have
    // to wait.
    m_relay.Tick(1000);
    m_relay.Tick(1000 + demo_server::kBroadcastPeriodMs - 1);
    EXPECT_TRUE(m_log.empty());
    m_relay.Tick(1000 + demo_server::kBroadcastPeriodMs);
    EXPECT_EQ(m_log, std::vector<std::string>{"broadcast sent to 2 player(s)"});
    for (testkit::LoginTestClient* client : {&m_alder, &m_corwin}) {
        const std::optional<ChatBytes> notice = client->WaitFor(0x009A);
        ASSERT_TRUE(notice);
        EXPECT_EQ(DemoPacketU16(*notice, 2), notice->size());
        EXPECT_EQ(ChatText(*notice, 4), "Welcome to the sample world.");
    }
    // The next minute brings the next notice.
    m_relay.Tick(1000 + 2 * demo_server::kBroadcastPeriodMs);
    const std::optional<ChatBytes> next = m_alder.WaitFor(0x009A);
    ASSERT_TRUE(next);
    // The second notice differs from the first, and comparing four characters is enough to tell
    // them apart.
    EXPECT_EQ(ChatText(*next, 4).substr(0, 4), "blue");
}

}  // namespace
