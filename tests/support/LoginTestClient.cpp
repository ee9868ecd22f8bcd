/*
 * Plays a game client against test servers: account server, character server and map server in
 * turn, over a single connection that is reopened for each. The calls block, but their wait loops
 * run the pump on each round, so servers driven by it can answer in the same thread.
 * EnterCharacterServer stores the login's ids and codes, which SelectCharacter needs, so it has to
 * succeed first; EnterMap does both.
 */
#include "support/LoginTestClient.h"

#include <poll.h>

#include <chrono>

#include "mode/packets/CharServerPackets.h"
#include "mode/packets/MapEnterPackets.h"
#include "net/PackedPosition.h"
#include "platform/ByteStream.h"

namespace testkit {

namespace {

// Pause between two looks at the connection; it bounds how late an answer is noticed.
constexpr int kSliceMs = 5;
constexpr uint16_t kMapLoadedId = 0x007D;
constexpr uint16_t kWalkId = 0x035F;
constexpr uint8_t kMaleSex = 1;

// The id is the first two bytes, low byte first: 0x7D 0x00 is 0x007D. The packet must have at
// least two bytes.
uint16_t PacketIdOf(const std::vector<uint8_t>& packet) {
    return static_cast<uint16_t>(packet[0] | (packet[1] << 8));
}

}  // namespace

LoginTestClient::LoginTestClient(std::function<void()> pump, int32_t patienceMs)
    : m_pump(std::move(pump)), m_patienceMs(patienceMs) {}

bool LoginTestClient::ConnectTo(uint16_t port) {
    // Drops the previous server first, so only one connection is open at a time.
    m_connection.Disconnect();
    return m_connection.Connect({"127.0.0.1", port, ""});
}

void LoginTestClient::Send(const std::vector<uint8_t>& packet) {
    m_connection.Send(static_cast<int32_t>(packet.size()), packet.data());
}

std::optional<std::vector<uint8_t>> LoginTestClient::NextPacket() {
    std::vector<uint8_t> buffer(CMorConnection::kMaxPacketLength);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_patienceMs);
    while (std::chrono::steady_clock::now() < end) {
        if (m_pump) m_pump();
        // The result is kept until after the read, so a packet that came in just before the
        // connection closed is still returned.
        const bool polled = m_connection.Poll();
        if (const int32_t length = m_connection.RecvPacket(buffer.data()))
            return std::vector<uint8_t>(buffer.begin(), buffer.begin() + length);
        if (!polled) return std::nullopt;
        // With no descriptors poll() is a plain sleep.
        poll(nullptr, 0, kSliceMs);
    }
    return std::nullopt;
}

// Reads packets until one has the wanted id. Others are dropped unless `seen` is given; it
// receives them in order with the match last. The deadline is checked only between packets and
// NextPacket has its own, so with a patience of 1000 ms a packet at 900 ms can stretch the wait to
// about 1900 ms.
std::optional<std::vector<uint8_t>> LoginTestClient::WaitFor(uint16_t id,
                                                             std::vector<std::vector<uint8_t>>* seen) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_patienceMs);
    while (std::chrono::steady_clock::now() < end) {
        std::optional<std::vector<uint8_t>> packet = NextPacket();
        if (!packet) return std::nullopt;
        if (seen != nullptr) seen->push_back(*packet);
        if (PacketIdOf(*packet) == id) return packet;
    }
    return std::nullopt;
}

bool LoginTestClient::WaitForClose() {
    std::vector<uint8_t> buffer(CMorConnection::kMaxPacketLength);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_patienceMs);
    while (std::chrono::steady_clock::now() < end) {
        if (m_pump) m_pump();
        if (!m_connection.Poll()) return true;
        // Packets still arriving are read and thrown away; only the end of the connection counts
        // here.
        while (m_connection.RecvPacket(buffer.data()) > 0) {
        }
        poll(nullptr, 0, kSliceMs);
    }
    return false;
}

// Reads the bare number the character server sends before its first packet. It has no packet id,
// so it must be taken before NextPacket, which would treat it as a packet.
std::optional<uint32_t> LoginTestClient::RawPrefix() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_patienceMs);
    uint8_t bytes[CMorConnection::kRawPrefixLength] = {};
    while (std::chrono::steady_clock::now() < end) {
        if (m_pump) m_pump();
        const bool polled = m_connection.Poll();
        if (m_connection.RecvRaw(bytes, CMorConnection::kRawPrefixLength, true) ==
            CMorConnection::kRawPrefixLength) {
            platform::ByteReader reader(bytes, sizeof(bytes));
            return reader.U32();
        }
        if (!polled) return std::nullopt;
        poll(nullptr, 0, kSliceMs);
    }
    return std::nullopt;
}

bool LoginTestClient::EnterCharacterServer(uint16_t accountPort, const std::string& account,
                                           const std::string& password, std::string& error) {
    if (!ConnectTo(accountPort)) {
        error = "cannot connect to the account server";
        return false;
    }
    const std::optional<std::vector<uint8_t>> request =
        BuildLoginRequest({.version = 1, .account = account, .password = password});
    if (!request) {
        error = "cannot build the login request";
        return false;
    }
    Send(*request);
    const std::optional<std::vector<uint8_t>> answer = NextPacket();
    const std::optional<AcceptLogin> accepted =
        answer ? ParseAcceptLogin(answer->data(), answer->size()) : std::nullopt;
    if (!accepted || accepted->servers.empty()) {
        error = "the login was not accepted";
        return false;
    }

    // Only the port of the first listed server is used; ConnectTo always goes to the local
    // machine.
    if (!ConnectTo(accepted->servers.front().port)) {
        error = "cannot connect to the character server";
        return false;
    }
    Send(
        BuildCharServerEnter(accepted->accountId, accepted->loginCode1, accepted->loginCode2, accepted->sex));
    // An empty optional never equals a number, so a timeout, a closed connection and a wrong id
    // all end here.
    if (RawPrefix() != accepted->accountId) {
        error = "the character server sent no account id";
        return false;
    }
    std::optional<std::vector<uint8_t>> list = NextPacket();
    // A second-password state, when the server announces one, comes first.
    constexpr uint16_t kSecondPasswordState = 0x08B9;
    // The size is checked before the two id bytes are read. Only one such packet is skipped; the
    // next one must be the list.
    if (list && list->size() >= 2 && ((*list)[0] | ((*list)[1] << 8)) == kSecondPasswordState)
        list = NextPacket();
    const std::optional<AcceptEnter> entered =
        list ? ParseAcceptEnter(list->data(), list->size()) : std::nullopt;
    if (!entered) {
        error = "the character server sent no character list";
        return false;
    }
    // Stored only after the whole exchange worked, so a failed attempt leaves the earlier values
    // in place.
    m_characters = entered->characters;
    m_accepted = *accepted;
    return true;
}

bool LoginTestClient::EnterMap(uint16_t accountPort, const std::string& account, const std::string& password,
                               uint8_t slot, std::string& error) {
    // The selection is sent only if the first part succeeded, and `error` describes the step that
    // failed.
    return EnterCharacterServer(accountPort, account, password, error) && SelectCharacter(slot, error);
}

bool LoginTestClient::SelectCharacter(uint8_t slot, std::string& error) {
    // Goes out on the connection left open by EnterCharacterServer; ConnectTo below then replaces
    // it.
    Send(BuildSelectCharacter(slot));
    const std::optional<std::vector<uint8_t>> zone = NextPacket();
    const std::optional<NotifyZoneServer> notified =
        zone ? ParseNotifyZoneServer(zone->data(), zone->size()) : std::nullopt;
    if (!notified) {
        error = "the selection was not accepted";
        return false;
    }
    // Set before the map server is contacted, so it keeps the new name even if a later step fails.
    m_mapName = notified->mapName;

    if (!ConnectTo(notified->port)) {
        error = "cannot connect to the map server";
        return false;
    }
    Send(BuildMapServerEnter(m_accepted.accountId, notified->characterId, m_accepted.loginCode1, 0,
                             m_accepted.sex));
    std::vector<std::vector<uint8_t>> seen;
    // Other packets may come before the acceptance. On success it is the last entry of `seen`,
    // which is what gets parsed next.
    if (!WaitFor(kMapAccept, &seen)) {
        error = "the map server did not take the character";
        return false;
    }
    const std::optional<MapAccept> mapAccept = ParseMapAccept(seen.back().data(), seen.back().size());
    if (!mapAccept) {
        error = "the map server's acceptance cannot be read";
        return false;
    }
    m_entryX = mapAccept->x;
    m_entryY = mapAccept->y;
    return true;
}

// The packet is nothing but its two-byte id. It belongs on the map server connection, so call it
// after SelectCharacter or EnterMap.
void LoginTestClient::SendMapLoaded() {
    platform::ByteWriter writer;
    writer.U16(kMapLoadedId);
    Send(writer.Bytes());
}

void LoginTestClient::Walk(int32_t x, int32_t y) {
    platform::ByteWriter writer;
    writer.U16(kWalkId);
    // The packed form also carries a direction, which is sent as 0.
    for (const uint8_t byte : PackPosition(x, y, 0)) writer.U8(byte);
    Send(writer.Bytes());
}

}  // namespace testkit
