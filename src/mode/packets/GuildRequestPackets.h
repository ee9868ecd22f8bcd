#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The guild requests of the game mode: create, leave, expel, disband, guild
// chat and the guild invitation by name. Each builder answers the packet's
// bytes (id first, little-endian); a text that does not fit its field gives
// nothing.
namespace guildrequest {

inline constexpr uint16_t kCreateGuild = 0x0165;
inline constexpr uint16_t kLeaveGuild = 0x0159;
inline constexpr uint16_t kExpelGuildMember = 0x015B;
inline constexpr uint16_t kDisbandGuild = 0x015D;
inline constexpr uint16_t kGuildChat = 0x017E;
inline constexpr uint16_t kInviteToGuild = 0x0916;

// The guild and member name fields.
inline constexpr size_t kGuildNameFieldSize = 24;
// The reason of a leave or expel request and the disband key.
inline constexpr size_t kReasonFieldSize = 40;
// The longest guild chat packet: the client shows no longer line coming
// back, so it sends none either.
inline constexpr size_t kMaxGuildChatLength = 365;

// Leave and expel requests name one member of one guild.
struct GuildMemberIds {
    uint32_t guildId = 0;
    uint32_t accountId = 0;
    uint32_t characterId = 0;
};

// 0x0165 {u32 account id @2, name[24] @6}: 30 bytes. The name keeps a zero
// inside its field; nothing for a name of 24 bytes or more.
std::optional<std::vector<uint8_t>> BuildCreateGuild(uint32_t accountId, std::string_view guildName);
// 0x0159 (leave) and 0x015B (expel) {u32 guild id @2, u32 account id @6,
// u32 character id @10, reason[40] @14}: 54 bytes. The reason is cut at 39
// bytes on a whole character, so that it ends in a zero.
std::vector<uint8_t> BuildLeaveGuild(const GuildMemberIds& member, std::string_view reason);
std::vector<uint8_t> BuildExpelGuildMember(const GuildMemberIds& member, std::string_view reason);
// 0x015D {key[40] @2}: 42 bytes; the key (the typed guild name) is cut as a
// reason is.
std::vector<uint8_t> BuildDisbandGuild(std::string_view key);
// 0x017E {u16 length, line with its NUL @4}; nothing when the packet would
// be longer than kMaxGuildChatLength.
std::optional<std::vector<uint8_t>> BuildGuildChat(std::string_view line);
// 0x0916 {name[24] @2}: 26 bytes; nothing for an empty name or one of 24
// bytes or more.
std::optional<std::vector<uint8_t>> BuildInviteToGuild(std::string_view characterName);

}  // namespace guildrequest
