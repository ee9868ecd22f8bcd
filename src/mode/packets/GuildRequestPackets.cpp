/*
 * Builds the guild requests, with two ways of treating text that is too long. Names and chat lines
 * are refused whole, while reasons and the disband key are shortened on a character boundary.
 * Guild chat alone has a variable length and uses the ListPacketWriter; the others write into a
 * fixed buffer.
 */
#include "mode/packets/GuildRequestPackets.h"

#include "framework/CLanguage.h"
#include "mode/packets/GameRequestWriter.h"
#include "mode/packets/LoginPacketFields.h"
#include "platform/CodePage.h"

namespace guildrequest {

namespace {

using gamerequest::TextUpToNul;
using loginpacket::NewFixedPacket;
using loginpacket::WriteFixedText;
using loginpacket::WriteU32;

constexpr size_t kGuildChatHeader = 4;
constexpr size_t kMemberIdsOffset = 2;
constexpr size_t kMemberReasonOffset = 14;

// The text cut to at most `limit` bytes without splitting a double-byte
// character of the client's code page.
std::string_view CutOnWholeCharacter(std::string_view text, size_t limit) {
    // Short texts return before the language settings are read.
    text = TextUpToNul(text);
    if (text.size() <= limit) return text;
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = platform::NextCharOffset(codePage, text, end);
        // Stops at the character that would pass the limit: with a limit of 39 and twenty
        // double-byte characters, end reaches 38 and the next offset, 40, is refused, so 38 bytes
        // remain. The second test ends the loop if the offset does not advance.
        if (next > limit || next <= end) break;
        end = next;
    }
    return text.substr(0, end);
}

// Leave and expel share this layout: three ids from 2 to 13, then the reason, 14 + 40 = 54 bytes
// in all.
std::vector<uint8_t> BuildMemberRequest(uint16_t id, const GuildMemberIds& member, std::string_view reason) {
    std::vector<uint8_t> packet = NewFixedPacket(id, kMemberReasonOffset + kReasonFieldSize);
    WriteU32(packet, kMemberIdsOffset, member.guildId);
    WriteU32(packet, kMemberIdsOffset + 4, member.accountId);
    WriteU32(packet, kMemberIdsOffset + 8, member.characterId);
    // Cut to 39 bytes first, so that the field write has nothing left to shorten and cannot split
    // a character.
    WriteFixedText(packet, kMemberReasonOffset, CutOnWholeCharacter(reason, kReasonFieldSize - 1),
                   kReasonFieldSize);
    return packet;
}

// A name that leaves room for its zero inside the name field.
bool FitsNameField(std::string_view name) { return name.size() < kGuildNameFieldSize; }

}  // namespace

std::optional<std::vector<uint8_t>> BuildCreateGuild(uint32_t accountId, std::string_view guildName) {
    guildName = TextUpToNul(guildName);
    // An empty name passes this test; only BuildInviteToGuild refuses one as well.
    if (!FitsNameField(guildName)) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(kCreateGuild, 6 + kGuildNameFieldSize);
    WriteU32(packet, 2, accountId);
    WriteFixedText(packet, 6, guildName, kGuildNameFieldSize);
    return packet;
}

std::vector<uint8_t> BuildLeaveGuild(const GuildMemberIds& member, std::string_view reason) {
    return BuildMemberRequest(kLeaveGuild, member, reason);
}

std::vector<uint8_t> BuildExpelGuildMember(const GuildMemberIds& member, std::string_view reason) {
    return BuildMemberRequest(kExpelGuildMember, member, reason);
}

std::vector<uint8_t> BuildDisbandGuild(std::string_view key) {
    std::vector<uint8_t> packet = NewFixedPacket(kDisbandGuild, 2 + kReasonFieldSize);
    WriteFixedText(packet, 2, CutOnWholeCharacter(key, kReasonFieldSize - 1), kReasonFieldSize);
    return packet;
}

std::optional<std::vector<uint8_t>> BuildGuildChat(std::string_view line) {
    line = TextUpToNul(line);
    // The longest line is 365 - 4 - 1 = 360 bytes, counted without its NUL. This limit is far
    // below the one for public and party chat.
    auto packet = gamerequest::ListPacketWriter::Start(kGuildChat, kGuildChatHeader, 1, line.size() + 1,
                                                       kMaxGuildChatLength);
    if (!packet) return std::nullopt;
    packet->TextWithNul(line);
    return packet->Take();
}

std::optional<std::vector<uint8_t>> BuildInviteToGuild(std::string_view characterName) {
    characterName = TextUpToNul(characterName);
    if (characterName.empty() || !FitsNameField(characterName)) return std::nullopt;
    std::vector<uint8_t> packet = NewFixedPacket(kInviteToGuild, 2 + kGuildNameFieldSize);
    WriteFixedText(packet, 2, characterName, kGuildNameFieldSize);
    return packet;
}

}  // namespace guildrequest
