#include "server/DemoChatRelay.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/ByteStream.h"
#include "support/LoginRecords.h"

namespace demo_server {

namespace {

using MapPlayer = testkit::LoginTestServer::MapPlayer;

// Requests the relay answers.
constexpr uint16_t kPublicChat = 0x00F3;  // u16 length, "name : text" and its NUL @4
constexpr uint16_t kWhisper = 0x0096;     // u16 length, name[24] @4, text and its NUL @28
constexpr uint16_t kEmotion = 0x00BF;     // u8 emotion @2
// Packets it sends.
constexpr uint16_t kActorChat = 0x008D;      // u16 length, u32 speaker @4, text @8
constexpr uint16_t kOwnChat = 0x008E;        // u16 length, text @4
constexpr uint16_t kWhisperCame = 0x0097;    // u16 length, sender[24] @4, u32 official @28, text @32
constexpr uint16_t kBroadcast = 0x009A;      // u16 length, text @4
constexpr uint16_t kActorEmotion = 0x00C0;   // u32 actor @2, u8 emotion @6
constexpr uint16_t kWhisperResult = 0x09DF;  // u8 result @2, u32 target's character id @3

// Results of a whisper that its sender hears: delivered, or nobody of that
// name is playing.
constexpr uint8_t kWhisperDelivered = 0;
constexpr uint8_t kWhisperNobodyThere = 1;

constexpr size_t kPublicTextOffset = 4;
constexpr size_t kWhisperNameOffset = 4;
constexpr size_t kWhisperTextOffset = 28;
constexpr size_t kNameSize = 24;
// The longest line a client shows, without its NUL: both the speaker's echo
// and the others' copy must stay within what the client takes.
constexpr size_t kLongestLine = 360;

// The notices of the minute, in turn. A leading "blue" shows the notice in
// the broadcast's blue.
constexpr std::array<std::string_view, 3> kNotices = {
    "Welcome to the sample world.",
    "blueSlimes wander the four meadows around the spawn point.",
    "Press Enter to chat; write a player's name in the whisper field to whisper.",
};

uint16_t U16At(const std::vector<uint8_t>& packet, size_t offset) {
    return static_cast<uint16_t>(packet[offset] | packet[offset + 1] << 8);
}

// The text of a request from `offset` to its length word (or its end, when
// the word claims more), up to the first NUL.
std::string TextOf(const std::vector<uint8_t>& packet, size_t offset) {
    const size_t end = std::min<size_t>(U16At(packet, 2), packet.size());
    if (end <= offset) return {};
    const auto first = packet.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto last = std::find(first, packet.begin() + static_cast<std::ptrdiff_t>(end), uint8_t{0});
    return std::string(first, last);
}

// A variable packet: `id`, its length, `head` and then `text` with its NUL.
std::vector<uint8_t> TextPacket(uint16_t id, const std::vector<uint8_t>& head, std::string_view text) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U16(static_cast<uint16_t>(4 + head.size() + text.size() + 1));
    writer.Append(head);
    writer.Append(std::vector<uint8_t>(text.begin(), text.end()));
    writer.U8(0);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> WhisperResultPacket(uint8_t result, uint32_t characterId) {
    platform::ByteWriter writer;
    writer.U16(kWhisperResult);
    writer.U8(result);
    writer.U32(characterId);
    return std::move(writer.Bytes());
}

}  // namespace

DemoChatRelay::DemoChatRelay(testkit::LoginTestServer& server, LogLine log) : m_server(server), m_log(std::move(log)) {}

void DemoChatRelay::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoChatRelay::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 3) return;
    const uint16_t id = U16At(packet, 0);
    if (id != kPublicChat && id != kWhisper && id != kEmotion) return;
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    if (!player) return;
    if (id == kPublicChat && packet.size() >= kPublicTextOffset) {
        RelayPublicChat(*player, packet, reply);
    } else if (id == kWhisper && packet.size() >= kWhisperTextOffset) {
        RelayWhisper(*player, packet, reply);
    } else if (id == kEmotion) {
        ShowEmotion(*player, packet[2]);
    }
}

// Every player on the map, the one who made it among them, sees the emotion
// over its maker's head.
void DemoChatRelay::ShowEmotion(const MapPlayer& maker, uint8_t emotion) {
    platform::ByteWriter writer;
    writer.U16(kActorEmotion);
    writer.U32(maker.accountId);
    writer.U8(emotion);
    m_server.SendToMap(maker.mapName, writer.Bytes());
}

std::optional<MapPlayer> DemoChatRelay::FindPlayer(uint32_t accountId) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.accountId == accountId) return player;
    }
    return std::nullopt;
}

// The client writes "name : text"; a line that does not start with its
// speaker's own name is refused, so that nobody speaks under another name.
void DemoChatRelay::RelayPublicChat(const MapPlayer& speaker, const std::vector<uint8_t>& packet,
                                    const Reply& reply) {
    const std::string line = TextOf(packet, kPublicTextOffset);
    const std::string prefix = speaker.characterName + " : ";
    if (line.rfind(prefix, 0) != 0 || line.size() == prefix.size()) {
        m_log("public chat from " + speaker.characterName + " refused: the line does not start with its name");
        return;
    }
    if (line.size() > kLongestLine) {
        m_log("public chat from " + speaker.characterName + " refused: longer than " +
              std::to_string(kLongestLine) + " bytes");
        return;
    }
    reply(TextPacket(kOwnChat, {}, line));
    platform::ByteWriter speakerId;
    speakerId.U32(speaker.accountId);
    const std::vector<uint8_t> copy = TextPacket(kActorChat, speakerId.Bytes(), line);
    size_t reached = 0;
    for (const MapPlayer& listener : m_server.MapPlayers()) {
        if (listener.accountId != speaker.accountId && listener.mapName == speaker.mapName &&
            m_server.SendToMapPlayer(listener.accountId, copy))
            ++reached;
    }
    m_log("public chat from " + speaker.characterName + " delivered to " + std::to_string(reached) +
          " other player(s)");
}

// The sender hears whether the whisper arrived; its client echoes its own
// words from that answer.
void DemoChatRelay::RelayWhisper(const MapPlayer& sender, const std::vector<uint8_t>& packet, const Reply& reply) {
    const std::string name = testkit::ReadFixedText(packet.data() + kWhisperNameOffset, kNameSize);
    const std::string text = TextOf(packet, kWhisperTextOffset);
    if (text.empty() || text.size() > kLongestLine) {
        m_log("whisper from " + sender.characterName + " refused: empty or longer than " +
              std::to_string(kLongestLine) + " bytes");
        return;
    }
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.characterName != name || player.accountId == sender.accountId) continue;
        platform::ByteWriter head;
        testkit::WriteFixedText(head, sender.characterName, kNameSize);
        head.U32(0);  // not official
        m_server.SendToMapPlayer(player.accountId, TextPacket(kWhisperCame, head.Bytes(), text));
        reply(WhisperResultPacket(kWhisperDelivered, player.characterId));
        m_log("whisper from " + sender.characterName + " delivered to " + player.characterName);
        return;
    }
    reply(WhisperResultPacket(kWhisperNobodyThere, 0));
    m_log("whisper from " + sender.characterName + " not delivered: nobody of that name is on the map");
}

void DemoChatRelay::Tick(uint32_t nowMs) {
    if (!m_lastBroadcastMs) {
        m_lastBroadcastMs = nowMs;
        return;
    }
    if (nowMs - *m_lastBroadcastMs < kBroadcastPeriodMs) return;
    m_lastBroadcastMs = nowMs;
    const std::string_view notice = kNotices[m_nextNotice];
    m_nextNotice = (m_nextNotice + 1) % kNotices.size();
    const std::vector<uint8_t> packet = TextPacket(kBroadcast, {}, notice);
    size_t reached = 0;
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (m_server.SendToMapPlayer(player.accountId, packet)) ++reached;
    }
    if (reached > 0) m_log("broadcast sent to " + std::to_string(reached) + " player(s)");
}

}  // namespace demo_server
