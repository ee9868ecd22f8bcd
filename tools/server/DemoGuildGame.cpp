/*
 * Keeps the demo world's guilds in memory and answers the client's guild requests. OnRequest reads
 * the packet's id, checks the least length and hands the packet to one handler, which tests it
 * against m_guilds and m_invitations before changing either. Answers to the requester go through
 * its reply, while news for other players goes through the server by account id. Tick must be
 * called repeatedly: it compares who is on the map with what the members were last told. Two rules
 * hold throughout: an account is in at most one guild, and a guild's first member is its master.
 */
#include "server/DemoGuildGame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "mode/packets/PacketFieldReader.h"
#include "platform/ByteStream.h"

namespace demo_server {

namespace {

// Requests the guild answers, with their whole lengths.
constexpr uint16_t kGuildRights = 0x014D;   // the id alone
constexpr uint16_t kGuildInfo = 0x014F;     // u32 kind @2
constexpr uint16_t kLeaveGuild = 0x0159;    // u32 guild, u32 account, u32 character @2, reason[40] @14
constexpr uint16_t kExpelMember = 0x015B;   // the same, with the expelled member's ids
constexpr uint16_t kFoundGuild = 0x0165;    // u32 account id @2, name[24] @6
constexpr uint16_t kInviteAnswer = 0x016B;  // u32 guild id @2, u32 1 yes / 0 no @6
constexpr uint16_t kGuildChat = 0x017E;     // u16 length, "name : text" and its NUL @4
constexpr uint16_t kInviteByName = 0x0916;  // name[24] @2
constexpr size_t kGuildRightsLength = 2;
constexpr size_t kGuildInfoLength = 6;
// Id 2, three u32 ids 12 and the reason 40 make 54. Leave and expel share the layout, so
// ReadDeparture serves both.
constexpr size_t kDepartureLength = 54;
constexpr size_t kFoundGuildLength = 30;
constexpr size_t kInviteAnswerLength = 10;
// Only the fixed head, id and length, because the text varies. Chat judges the rest itself.
constexpr size_t kGuildChatLength = 4;
constexpr size_t kInviteByNameLength = 26;

// Packets it sends.
constexpr uint16_t kRelationList = 0x014C;    // u16 length, 32-byte entries
constexpr uint16_t kRightsValue = 0x014E;     // i32 tab rights @2
constexpr uint16_t kInformation = 0x0150;     // 110 bytes
constexpr uint16_t kMemberList = 0x0AA5;      // u16 length, 34-byte entries
constexpr uint16_t kMemberLeft = 0x015A;      // name[24] @2, reason[40] @26
constexpr uint16_t kPositionList = 0x0160;    // u16 length, 16-byte entries
constexpr uint16_t kSkillList = 0x0162;       // u16 length, i16 skill points, 37-byte entries
constexpr uint16_t kExpelledList = 0x0163;    // u16 length, 64-byte entries
constexpr uint16_t kPositionNames = 0x0166;   // u16 length, 28-byte entries
constexpr uint16_t kFoundResult = 0x0167;     // u8 result @2
constexpr uint16_t kInviteResult = 0x0169;    // u8 result @2
constexpr uint16_t kInvited = 0x016A;         // u32 guild id @2, guild name[24] @6
constexpr uint16_t kOwnGuild = 0x016C;        // 43 bytes
constexpr uint16_t kMemberOnline = 0x016D;    // u32 account, u32 character, i32 online
constexpr uint16_t kNotice = 0x016F;          // subject[60] @2, text[120] @62
constexpr uint16_t kGuildChatLine = 0x017F;   // u16 length, text @4
constexpr uint16_t kMemberExpelled = 0x0839;  // name[24] @2, reason[40] @26

// The kinds of information the client asks for.
constexpr uint32_t kBasicInformation = 0;
constexpr uint32_t kMemberInformation = 1;
constexpr uint32_t kPositionInformation = 2;
constexpr uint32_t kSkillInformation = 3;
constexpr uint32_t kExpelledInformation = 4;

// Counts the closing NUL, so a name has at most 23 bytes.
constexpr size_t kNameSize = 24;
constexpr size_t kReasonSize = 40;
// The fields of InformationPacket before it take 94 bytes, and 94 + 16 = 110.
constexpr size_t kLandNameSize = 16;  // what is left of the 110 bytes
constexpr size_t kSubjectSize = 60;
constexpr size_t kNoticeTextSize = 120;
constexpr size_t kOwnGuildLength = 43;
// The longest guild chat packet a client shows.
constexpr size_t kLongestChatPacket = 365;
// The rights word of 0x016C: bit 0 invite, bit 4 expel.
constexpr uint32_t kInviteRight = 0x01;
constexpr uint32_t kExpelRight = 0x10;
constexpr int32_t kGuildLevel = 1;
constexpr int32_t kNextLevelExp = 2000;

// One row is the single source for the position names, the position list and the rights word in
// OwnGuildPacket.
struct Position {
    int32_t id;
    const char* name;
    uint32_t rights;
};
// The rights here are only what the client is told: the master's word is 0x01 | 0x10 = 0x11.
// Invite and Expel decide by comparing the position with kMasterPosition, so a right added to a
// row does not by itself permit anything on the server.
constexpr Position kPositions[] = {
    {DemoGuildGame::kMasterPosition, "Guild Master", kInviteRight | kExpelRight},
    {DemoGuildGame::kMemberPosition, "Member", 0},
};

// `text` in a field of `size` bytes, cut or padded with NULs. The texts
// written are at most size - 1 bytes long (names are checked when they
// come in), so nothing is cut in the middle of a character.
void WriteGuildField(platform::ByteWriter& writer, const std::string& text, size_t size) {
    // Writes exactly `size` bytes whatever the text's length, which keeps later fields at their
    // offsets. "Ann" in a field of 24 becomes 3 letters and 21 NULs.
    for (size_t at = 0; at < size; ++at) writer.U8(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

std::vector<uint8_t> ByteResultPacket(uint16_t id, uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U8(result);
    // Bytes() gives access to the writer's own buffer, which is moved out because the writer ends
    // here anyway.
    return std::move(writer.Bytes());
}

// A list packet: its id, its length and `body`.
std::vector<uint8_t> ListPacket(uint16_t id, const std::vector<uint8_t>& body) {
    platform::ByteWriter writer;
    writer.U16(id);
    // The length counts the 4 bytes of id and length too: two members of 34 bytes give 4 + 68 =
    // 72, and an empty list gives 4.
    writer.U16(static_cast<uint16_t>(4 + body.size()));
    writer.Bytes().insert(writer.Bytes().end(), body.begin(), body.end());
    return std::move(writer.Bytes());
}

// A member's departure is announced in the same 66 bytes (2 + 24 + 40) whether it left or was
// expelled; only the id differs.
std::vector<uint8_t> DeparturePacket(uint16_t id, const std::string& name, const std::string& reason) {
    platform::ByteWriter writer;
    writer.U16(id);
    WriteGuildField(writer, name, kNameSize);
    WriteGuildField(writer, reason, kReasonSize);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> PositionNamesPacket() {
    platform::ByteWriter body;
    // Each entry is 4 + 24 = 28 bytes, so the two positions make a packet of 60.
    for (const Position& position : kPositions) {
        body.U32(static_cast<uint32_t>(position.id));
        WriteGuildField(body, position.name, kNameSize);
    }
    return ListPacket(kPositionNames, body.Bytes());
}

// Entries of position id, rights word, rank (the position id) and the
// experience share (none).
std::vector<uint8_t> PositionListPacket() {
    platform::ByteWriter body;
    for (const Position& position : kPositions) {
        body.U32(static_cast<uint32_t>(position.id));
        body.U32(position.rights);
        body.U32(static_cast<uint32_t>(position.id));
        body.U32(0);
    }
    return ListPacket(kPositionList, body.Bytes());
}

std::vector<uint8_t> EmptyNoticePacket() {
    platform::ByteWriter writer;
    writer.U16(kNotice);
    // All NULs read as an empty subject and an empty text, since both are NUL-padded fields.
    writer.Zeros(kSubjectSize + kNoticeTextSize);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> MemberOnlinePacket(uint32_t accountId, uint32_t characterId, bool online) {
    platform::ByteWriter writer;
    writer.U16(kMemberOnline);
    writer.U32(accountId);
    writer.U32(characterId);
    writer.U32(online ? 1 : 0);
    return std::move(writer.Bytes());
}

// A name field of a request: at most 23 bytes and a NUL; nothing when the
// field holds no NUL (the name would not fit the guild's name fields).
std::optional<std::string> RequestName(PacketFieldReader& reader) {
    std::string name = reader.Text(kNameSize);
    if (name.size() >= kNameSize) return std::nullopt;
    return name;
}

// The ids of a leave or expel request.
struct Departure {
    uint32_t guildId = 0;
    uint32_t accountId = 0;
    uint32_t characterId = 0;
    std::string reason;
};

// The reads must stay in this order, as the reader moves forward through the packet: guild,
// account, character, then the reason.
Departure ReadDeparture(PacketFieldReader& reader) {
    Departure departure;
    departure.guildId = reader.U32();
    departure.accountId = reader.U32();
    departure.characterId = reader.U32();
    departure.reason = reader.Text(kReasonSize);
    // A reason that fills all 40 bytes without a NUL is cut to 39, not refused as a name would be,
    // so that WriteGuildField still ends it with a NUL.
    if (departure.reason.size() >= kReasonSize) departure.reason.resize(kReasonSize - 1);
    return departure;
}

// "0x0165" for 0x0165.
std::string RequestIdText(uint16_t id) {
    // Six characters and the NUL take 7 of the 8 bytes; a 16-bit id never needs more than four hex
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(id));
    return text;
}

// The least length of each request the guild answers; 0 for the others.
size_t RequestLength(uint16_t id) {
    // A new request needs a case here as well as in OnRequest: with the 0 of the default it is
    // ignored before it reaches the handlers.
    switch (id) {
        case kGuildRights:
            return kGuildRightsLength;
        case kGuildInfo:
            return kGuildInfoLength;
        case kLeaveGuild:
        case kExpelMember:
            return kDepartureLength;
        case kFoundGuild:
            return kFoundGuildLength;
        case kInviteAnswer:
            return kInviteAnswerLength;
        case kGuildChat:
            return kGuildChatLength;
        case kInviteByName:
            return kInviteByNameLength;
        default:
            return 0;
    }
}

}  // namespace

DemoGuildGame::DemoGuildGame(testkit::LoginTestServer& server, std::function<uint32_t()> unixTime, LogLine log)
    : m_server(server), m_unixTime(std::move(unixTime)), m_log(std::move(log)) {}

// A member who enters a map gets its guild again; the others hear it is
// online, where Tick tells them.
void DemoGuildGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const Guild* guild = GuildOf(accountId);
    if (guild == nullptr) return;
    // MemberOf cannot return null here, because GuildOf found the guild by that same lookup.
    SendWholeGuild(*guild, *MemberOf(*guild, accountId), reply);
}

void DemoGuildGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    // The id is little-endian: the bytes 65 01 give 0x0165.
    const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
    const size_t layoutLength = RequestLength(id);
    // Ids that are not the guild's are passed over without a log line or an answer.
    if (layoutLength == 0) return;
    // The handlers work with this fresh record of the player, and an account that is not on a map
    // gets no further.
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The handlers rely on this test: they dereference the result of PacketFieldReader::Of without
    // checking it. A longer packet is let through, which chat needs for its text.
    if (packet.size() < layoutLength) {
        m_log("guild request " + RequestIdText(id) + " from " + player->characterName + " dropped: " +
              std::to_string(packet.size()) + " bytes, shorter than its layout");
        return;
    }
    switch (id) {
        case kFoundGuild:
            return Found(*player, packet, reply);
        case kInviteByName:
            return Invite(*player, packet, reply);
        case kInviteAnswer:
            return Answer(*player, packet);
        case kGuildChat:
            return Chat(*player, packet);
        case kLeaveGuild:
            return Leave(*player, packet);
        case kExpelMember:
            return Expel(*player, packet);
        case kGuildInfo:
            return Inform(*player, packet, reply);
        case kGuildRights:
            return TellRights(*player, reply);
        default:
            return;
    }
}

// Tells guild mates about changes only, not about the state on every call. If a member leaves the
// map, online is false while toldOnline is still true, so the others hear it once; on the next
// call both are false and nothing is sent.
void DemoGuildGame::Tick() {
    // An invitation to a player who left the map is forgotten.
    std::erase_if(m_invitations, [this](const auto& each) { return !m_server.FindMapPlayer(each.first); });
    const uint32_t now = m_unixTime();
    for (Guild& guild : m_guilds) {
        for (Member& member : guild.members) {
            const bool online = m_server.FindMapPlayer(member.accountId).has_value();
            // Stamped before the comparison below, on every call while the member is online. Once
            // it has gone, lastSeen therefore stays at the last call that still found it.
            if (online) member.lastSeen = now;
            if (online == member.toldOnline) continue;
            // Recorded whether or not anybody else is in the guild to hear it, so a guild of one
            // also logs each change only once.
            member.toldOnline = online;
            m_log(member.name + " of the guild \"" + guild.name + "\" is " + (online ? "online" : "offline"));
            const std::vector<uint8_t> news = MemberOnlinePacket(member.accountId, member.characterId, online);
            for (const Member& other : guild.members) {
                // The member itself is left out; only the others get the news.
                if (other.accountId != member.accountId) m_server.SendToMapPlayer(other.accountId, news);
            }
        }
    }
}

// An empty string means no guild; Found refuses empty names, so no real guild answers that way.
std::string DemoGuildGame::GuildNameOf(uint32_t accountId) const {
    const Guild* guild = GuildOf(accountId);
    return guild != nullptr ? guild->name : std::string();
}

// Returns 0 for an account without a guild.
uint32_t DemoGuildGame::GuildIdOf(uint32_t accountId) const {
    const Guild* guild = GuildOf(accountId);
    return guild != nullptr ? guild->id : 0;
}

// The master comes first and the others follow in the order they joined; the list is empty for an
// account without a guild.
std::vector<uint32_t> DemoGuildGame::MembersOf(uint32_t accountId) const {
    std::vector<uint32_t> members;
    if (const Guild* guild = GuildOf(accountId)) {
        for (const Member& member : guild->members) members.push_back(member.accountId);
    }
    return members;
}

void DemoGuildGame::Found(const MapPlayer& founder, const std::vector<uint8_t>& packet, const Reply& reply) {
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kFoundGuildLength);
    const uint32_t accountId = reader.U32();
    const std::optional<std::string> name = RequestName(reader);
    // A foreign account id is only logged and dropped, whereas the refusals below are also
    // answered to the client.
    if (accountId != founder.accountId) {
        m_log(founder.characterName + " asks to found a guild for another account: dropped");
        return;
    }
    // The client gets the same result for every refusal; the actual reason appears only in the
    // log.
    const auto refuse = [&](const std::string& why) {
        m_log(founder.characterName + " cannot found a guild: " + why);
        reply(ByteResultPacket(kFoundResult, kGuildRefused));
    };
    if (GuildOf(founder.accountId) != nullptr) return refuse("already in a guild");
    // RequestName returns nothing for a name without a NUL, so this test has to come before the
    // name is dereferenced below.
    if (!name) return refuse("the name does not fit 23 bytes");
    if (name->empty()) return refuse("the name is empty");
    // Names are compared byte for byte, so "Wolves" and "wolves" are two different guilds.
    const bool taken = std::any_of(m_guilds.begin(), m_guilds.end(),
                                   [&name](const Guild& guild) { return guild.name == *name; });
    if (taken) return refuse("the name \"" + *name + "\" is taken");
    Guild guild;
    // Ids come from a counter and not from the place in m_guilds, which shifts when a guild ends.
    guild.id = m_nextGuildId++;
    guild.name = *name;
    // The founder goes in first, and InformationPacket takes the master's name from the front of
    // the list. Answer only appends, and the master can neither be expelled nor leave others
    // behind, so the front stays the master.
    guild.members.push_back(NewMember(founder, kMasterPosition));
    // This stores a copy, so the code below works on m_guilds.back() and no longer on the local
    // guild.
    m_guilds.push_back(guild);
    // An invitation still open is moot now. Left in place, it could later make Invite refuse this
    // player as answering another invitation.
    m_invitations.erase(founder.accountId);
    m_log(founder.characterName + " founds the guild \"" + *name + "\"");
    reply(ByteResultPacket(kFoundResult, kGuildMade));
    SendWholeGuild(m_guilds.back(), m_guilds.back().members.front(), reply);
}

// Checks the inviter first, then the invitee, then the room in the guild, and records the
// invitation before sending it. Success is not answered at once: the inviter hears a result only
// when the invitee answers.
void DemoGuildGame::Invite(const MapPlayer& inviter, const std::vector<uint8_t>& packet, const Reply& reply) {
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kInviteByNameLength);
    const std::optional<std::string> name = RequestName(reader);
    const auto refuse = [&](uint8_t result, const std::string& why) {
        // The name may be missing here, as the checks of the inviter run before the name is looked
        // at.
        m_log(inviter.characterName + " cannot invite " + name.value_or("a name too long") + " to a guild: " + why);
        reply(ByteResultPacket(kInviteResult, result));
    };
    Guild* guild = GuildOf(inviter.accountId);
    if (guild == nullptr) return refuse(kInviteNotSent, "not in a guild");
    const Member* member = MemberOf(*guild, inviter.accountId);
    if (member->position != kMasterPosition) return refuse(kInviteNotSent, "no right to invite");
    // A name that is too long is treated like one nobody bears, so both get the same answer.
    const std::optional<MapPlayer> invitee = name ? OnlinePlayerNamed(*name) : std::nullopt;
    if (!invitee) return refuse(kInviteNotSent, "nobody of that name is playing");
    // This also catches a master who invites itself, since it is in a guild already.
    if (GuildOf(invitee->accountId) != nullptr) return refuse(kInviteeInGuild, "already in a guild");
    if (guild->members.size() >= kMostMembers) return refuse(kGuildFull, "the guild is full");
    // A player has one open invitation at a time. The entry lasts until the player answers it,
    // founds a guild, is found off the map by Tick, or the inviting guild ends.
    if (m_invitations.count(invitee->accountId) != 0)
        return refuse(kInviteNotSent, "answering another invitation");
    // Keyed by the invited account; the inviter's account is kept so that Answer knows whom to
    // tell.
    m_invitations[invitee->accountId] = {guild->id, inviter.accountId};
    m_log(inviter.characterName + " invites " + invitee->characterName + " to the guild \"" + guild->name + "\"");
    platform::ByteWriter writer;
    writer.U16(kInvited);
    writer.U32(guild->id);
    WriteGuildField(writer, guild->name, kNameSize);
    m_server.SendToMapPlayer(invitee->accountId, writer.Bytes());
}

// Settles an invitation made by Invite. Time has passed since then, so what Invite checked about
// the invitee and the guild's size is checked again before the player joins.
void DemoGuildGame::Answer(const MapPlayer& invitee, const std::vector<uint8_t>& packet) {
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kInviteAnswerLength);
    const uint32_t guildId = reader.U32();
    const bool accepted = reader.U32() != 0;
    const auto invitation = m_invitations.find(invitee.accountId);
    // The guild id must match the recorded invitation. An answer naming another guild changes
    // nothing, and the open invitation can still be answered.
    if (invitation == m_invitations.end() || invitation->second.guildId != guildId) {
        m_log(invitee.characterName + " answers an invitation to guild " + std::to_string(guildId) +
              " it does not have");
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator.
    const uint32_t inviterAccountId = invitation->second.inviterAccountId;
    // Erased before the outcome is known: a yes that fails below, for example because the guild is
    // full, uses up the invitation just as a no does.
    m_invitations.erase(invitation);
    const auto tellInviter = [&](uint8_t result) {
        m_server.SendToMapPlayer(inviterAccountId, ByteResultPacket(kInviteResult, result));
    };
    Guild* guild = GuildById(guildId);
    if (guild == nullptr) {
        m_log(invitee.characterName + " answers an invitation to a guild that has ended");
        return;
    }
    if (!accepted) {
        m_log(invitee.characterName + " refuses to join the guild \"" + guild->name + "\"");
        return tellInviter(kInviteRefused);
    }
    if (GuildOf(invitee.accountId) != nullptr) {
        m_log(invitee.characterName + " cannot join the guild \"" + guild->name + "\": already in a guild");
        return tellInviter(kInviteeInGuild);
    }
    // Several invitations can be open for one last place. The first to accept gets it, and the
    // next is turned away here.
    if (guild->members.size() >= kMostMembers) {
        m_log(invitee.characterName + " cannot join the guild \"" + guild->name + "\": it is full");
        return tellInviter(kGuildFull);
    }
    // Must come before the packets below are built, since the member count, the average level and
    // the list have to include the new member.
    guild->members.push_back(NewMember(invitee, kMemberPosition));
    m_log(invitee.characterName + " joins the guild \"" + guild->name + "\"");
    tellInviter(kInviteAccepted);
    const std::vector<uint8_t> information = InformationPacket(*guild);
    const std::vector<uint8_t> list = MemberListPacket(*guild);
    // The older members get only what changed, while the newcomer gets the whole guild afterwards.
    for (const Member& other : guild->members) {
        if (other.accountId == invitee.accountId) continue;
        m_server.SendToMapPlayer(other.accountId, information);
        m_server.SendToMapPlayer(other.accountId, list);
    }
    // Answer is given no reply, so this lambda takes its place and sends each packet to the
    // invitee by account. The newcomer is members.back() because it was just appended.
    SendWholeGuild(*guild, guild->members.back(),
                   [this, &invitee](const std::vector<uint8_t>& bytes) {
                       m_server.SendToMapPlayer(invitee.accountId, bytes);
                   });
}

// The client writes "name : text"; a line that does not start with its
// speaker's own name is refused, so that nobody speaks under another name.
void DemoGuildGame::Chat(const MapPlayer& speaker, const std::vector<uint8_t>& packet) {
    const Guild* guild = GuildOf(speaker.accountId);
    if (guild == nullptr) {
        m_log("guild chat from " + speaker.characterName + " refused: not in a guild");
        return;
    }
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kGuildChatLength);
    // The smaller of the stated and the real size counts, so a length field larger than the packet
    // cannot stretch the text beyond it.
    const size_t length = std::min<size_t>(reader.U16(), packet.size());
    // A length of 4 or less leaves no text; the line is then empty and fails the prefix test
    // below.
    const std::string line = length > kGuildChatLength ? reader.Text(length - kGuildChatLength) : std::string();
    const std::string prefix = speaker.characterName + " : ";
    // The second half refuses a line with nothing after the prefix: for a speaker "Ann" the prefix
    // "Ann : " has 6 bytes, so a line needs at least 7.
    if (!line.starts_with(prefix) || line.size() == prefix.size()) {
        m_log("guild chat from " + speaker.characterName + " refused: the line does not start with its name");
        return;
    }
    // Head 4, text and NUL 1 may reach 365 bytes, so a line of 360 passes and one of 361 is
    // refused.
    if (kGuildChatLength + line.size() + 1 > kLongestChatPacket) {
        m_log("guild chat from " + speaker.characterName + " refused: longer than " +
              std::to_string(kLongestChatPacket - kGuildChatLength - 1) + " bytes");
        return;
    }
    platform::ByteWriter writer;
    writer.U16(kGuildChatLine);
    // The length is computed anew from the line, not copied from the request: "Ann : hi" has 8
    // bytes and gives 4 + 8 + 1 = 13.
    writer.U16(static_cast<uint16_t>(kGuildChatLength + line.size() + 1));
    // The field is one byte longer than the line, and the padding supplies the closing NUL.
    WriteGuildField(writer, line, line.size() + 1);
    // The speaker is a member too and is sent its own line along with the others.
    SendToOnlineMembers(*guild, writer.Bytes());
    m_log("guild chat from " + speaker.characterName + " delivered to the online members of \"" + guild->name +
          "\"");
}

// A member leaves with a reason; the master leaves only a guild it is
// alone in (the guild ends), so that no guild is left without a master.
void DemoGuildGame::Leave(const MapPlayer& player, const std::vector<uint8_t>& packet) {
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kDepartureLength);
    const Departure departure = ReadDeparture(reader);
    Guild* guild = GuildOf(player.accountId);
    // The null test must stay first, as the rest reads the guild. Account and character must be
    // the player's own, so this request cannot remove anybody else.
    if (guild == nullptr || guild->id != departure.guildId || departure.accountId != player.accountId ||
        departure.characterId != player.characterId) {
        m_log(player.characterName + " cannot leave: not its own guild or ids");
        return;
    }
    // A master alone passes this test; RemoveMember then finds the guild empty and ends it.
    if (MemberOf(*guild, player.accountId)->position == kMasterPosition && guild->members.size() > 1) {
        m_log(player.characterName + " cannot leave the guild \"" + guild->name + "\": the master of other members");
        return;
    }
    m_log(player.characterName + " leaves the guild \"" + guild->name + "\"");
    // The guild may be gone after this call, so the pointer must not be used again.
    RemoveMember(*guild, player.accountId, DeparturePacket(kMemberLeft, player.characterName, departure.reason));
}

// Removes another member at the master's request. The ids in the packet are those of the member to
// go, while the right to do it is judged by the sender's own account.
void DemoGuildGame::Expel(const MapPlayer& master, const std::vector<uint8_t>& packet) {
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kDepartureLength);
    const Departure departure = ReadDeparture(reader);
    Guild* guild = GuildOf(master.accountId);
    if (guild == nullptr || guild->id != departure.guildId ||
        MemberOf(*guild, master.accountId)->position != kMasterPosition) {
        m_log(master.characterName + " cannot expel: not the master of that guild");
        return;
    }
    const Member* member = MemberOf(*guild, departure.accountId);
    // Both ids must belong to the same member. The master's own account is refused, which keeps
    // the guild from losing its master this way.
    if (member == nullptr || member->characterId != departure.characterId ||
        departure.accountId == master.accountId) {
        m_log(master.characterName + " cannot expel: no other member of those ids");
        return;
    }
    const std::string name = member->name;
    m_log(master.characterName + " expels " + name + " from the guild \"" + guild->name + "\"");
    // Kept for the expelled list that Inform sends on request; the entry stays with the guild for
    // as long as the guild lasts.
    guild->expelled.push_back({name, departure.reason});
    RemoveMember(*guild, departure.accountId, DeparturePacket(kMemberExpelled, name, departure.reason));
}

void DemoGuildGame::Inform(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    const Guild* guild = GuildOf(player.accountId);
    auto reader = *PacketFieldReader::Of(packet.data(), static_cast<int32_t>(packet.size()), kGuildInfoLength);
    const uint32_t kind = reader.U32();
    if (guild == nullptr) {
        m_log(player.characterName + " asks for guild information: not in a guild");
        return;
    }
    // An unknown kind is logged and gets no answer.
    switch (kind) {
        case kBasicInformation:
            reply(InformationPacket(*guild));
            reply(ListPacket(kRelationList, {}));  // no allies nor enemies
            return;
        case kMemberInformation:
            // The member list carries only position ids, so the names for them go out first.
            reply(PositionNamesPacket());
            reply(MemberListPacket(*guild));
            return;
        case kPositionInformation:
            reply(PositionNamesPacket());
            reply(PositionListPacket());
            return;
        case kSkillInformation: {
            // The demo guilds learn no skills and have no points for them.
            platform::ByteWriter writer;
            writer.U16(kSkillList);
            // The whole length: id 2, length 2 and skill points 2, with no entries after them.
            writer.U16(6);
            writer.U16(0);
            reply(writer.Bytes());
            return;
        }
        case kExpelledInformation:
            reply(ExpelledListPacket(*guild));
            return;
        default:
            m_log(player.characterName + " asks for guild information of kind " + std::to_string(kind) +
                  ", which the demo has not");
            return;
    }
}

void DemoGuildGame::TellRights(const MapPlayer& player, const Reply& reply) {
    const Guild* guild = GuildOf(player.accountId);
    if (guild == nullptr) {
        m_log(player.characterName + " asks for guild rights: not in a guild");
        return;
    }
    // Every position other than the master's gets the member's tab rights.
    const bool master = MemberOf(*guild, player.accountId)->position == kMasterPosition;
    platform::ByteWriter writer;
    writer.U16(kRightsValue);
    writer.U32(static_cast<uint32_t>(master ? kMasterTabRights : kMemberTabRights));
    reply(writer.Bytes());
}

// Shared by entering a map, founding and joining, with `reply` deciding where the packets go. The
// position names precede the member list, which refers to them by id.
void DemoGuildGame::SendWholeGuild(const Guild& guild, const Member& member, const Reply& reply) const {
    reply(OwnGuildPacket(guild, member));
    reply(InformationPacket(guild));
    reply(PositionNamesPacket());
    reply(MemberListPacket(guild));
    reply(PositionListPacket());
    reply(EmptyNoticePacket());
}

void DemoGuildGame::SendToOnlineMembers(const Guild& guild, const std::vector<uint8_t>& packet) const {
    // Does not look up who is online; each member's account is handed to the server.
    for (const Member& member : guild.members) m_server.SendToMapPlayer(member.accountId, packet);
}

// Takes a member out for both Leave and Expel, which have already checked the request. When the
// last member goes, the guild is erased and the reference `guild` is dead on return.
void DemoGuildGame::RemoveMember(Guild& guild, uint32_t accountId, const std::vector<uint8_t>& notice) {
    // Sent before the member is erased, so that the one who goes gets the notice as well.
    SendToOnlineMembers(guild, notice);
    std::erase_if(guild.members, [accountId](const Member& each) { return each.accountId == accountId; });
    // InformationPacket reads the first member, so it may only be built while somebody is left.
    if (!guild.members.empty()) {
        const std::vector<uint8_t> information = InformationPacket(guild);
        for (const Member& member : guild.members) m_server.SendToMapPlayer(member.accountId, information);
        return;
    }
    m_log("the guild \"" + guild.name + "\" ends");
    // Copied because the guild this reference names is destroyed by the last erase below, which
    // still needs the id.
    const uint32_t guildId = guild.id;
    // Open invitations to the ended guild go with it; otherwise those players would count as still
    // answering one.
    std::erase_if(m_invitations, [guildId](const auto& each) { return each.second.guildId == guildId; });
    std::erase_if(m_guilds, [guildId](const Guild& each) { return each.id == guildId; });
}

// Guild id, emblem version (none), the member's rights and whether it is
// the master; the rest of the 43 bytes is not read.
std::vector<uint8_t> DemoGuildGame::OwnGuildPacket(const Guild& guild, const Member& member) const {
    // Stays 0, no rights, for a position that is not in the table.
    uint32_t rights = 0;
    for (const Position& position : kPositions) {
        if (position.id == member.position) rights = position.rights;
    }
    platform::ByteWriter writer;
    writer.U16(kOwnGuild);
    writer.U32(guild.id);
    writer.U32(0);
    writer.U32(rights);
    writer.U8(member.position == kMasterPosition ? 1 : 0);
    // The fields above take 2 + 4 + 4 + 4 + 1 = 15 bytes, so 28 zeros follow to make 43.
    writer.Zeros(kOwnGuildLength - writer.Size());
    return std::move(writer.Bytes());
}

// Guild id, level, member count, most members, average level, exp, next
// exp, points, two tendencies, emblem version, guild name, master name and
// land name (none), 110 bytes.
std::vector<uint8_t> DemoGuildGame::InformationPacket(const Guild& guild) const {
    // Needs a guild with at least one member, since the master's name is taken from the front of
    // the list.
    int32_t levels = 0;
    for (const Member& member : guild.members) levels += member.level;
    const auto count = static_cast<int32_t>(guild.members.size());
    platform::ByteWriter writer;
    writer.U16(kInformation);
    writer.U32(guild.id);
    writer.U32(static_cast<uint32_t>(kGuildLevel));
    writer.U32(static_cast<uint32_t>(count));
    writer.U32(static_cast<uint32_t>(kMostMembers));
    // Whole-number division drops the remainder: levels 10 and 15 give 25 / 2 = 12.
    writer.U32(static_cast<uint32_t>(count > 0 ? levels / count : 0));
    writer.U32(0);
    writer.U32(static_cast<uint32_t>(kNextLevelExp));
    writer.Zeros(12);  // points and the two tendencies
    writer.U32(0);     // emblem version
    WriteGuildField(writer, guild.name, kNameSize);
    WriteGuildField(writer, guild.members.front().name, kNameSize);
    WriteGuildField(writer, "", kLandNameSize);
    return std::move(writer.Bytes());
}

// Entries of 34 bytes: account id, character id, hair style, hair colour,
// sex, job, level, contribution, online, position, last seen. The client
// takes the names from its name dictionary. An online member is seen now.
std::vector<uint8_t> DemoGuildGame::MemberListPacket(const Guild& guild) const {
    const uint32_t now = m_unixTime();
    platform::ByteWriter body;
    for (const Member& member : guild.members) {
        // Asked of the server at this moment, not taken from toldOnline, which may lag behind
        // until the next Tick.
        const bool online = m_server.FindMapPlayer(member.accountId).has_value();
        body.U32(member.accountId);
        body.U32(member.characterId);
        body.U16(static_cast<uint16_t>(member.hairStyle));
        body.U16(0);
        body.U16(member.sex);
        // Job, level and looks are the values NewMember copied when the player joined; Tick does
        // not refresh them.
        body.U16(static_cast<uint16_t>(member.job));
        body.U16(static_cast<uint16_t>(member.level));
        body.U32(0);
        body.U32(online ? 1 : 0);
        body.U32(static_cast<uint32_t>(member.position));
        // An offline member shows the stamp of the last Tick that found it online, or of its
        // joining if none has.
        body.U32(online ? now : member.lastSeen);
    }
    return ListPacket(kMemberList, body.Bytes());
}

// Takes a snapshot of the player for the guild, so that its name and ids are still known when it
// is off the map. The caller chooses the position and adds the member to the guild.
DemoGuildGame::Member DemoGuildGame::NewMember(const MapPlayer& player, int32_t position) const {
    Member member;
    member.accountId = player.accountId;
    member.characterId = player.characterId;
    member.name = player.characterName;
    member.job = player.job;
    member.level = player.baseLevel;
    member.sex = player.sex;
    member.hairStyle = player.hairStyle;
    member.position = position;
    member.lastSeen = m_unixTime();
    return member;
}

std::vector<uint8_t> DemoGuildGame::ExpelledListPacket(const Guild& guild) const {
    platform::ByteWriter body;
    // Entries of 24 + 40 = 64 bytes in the order of the expulsions; somebody expelled twice is
    // listed twice.
    for (const Expelled& expelled : guild.expelled) {
        WriteGuildField(body, expelled.name, kNameSize);
        WriteGuildField(body, expelled.reason, kReasonSize);
    }
    return ListPacket(kExpelledList, body.Bytes());
}

// The first match is the only one, because Found and Answer turn away an account that already has
// a guild. The pointer leads into m_guilds, so it must not be kept across adding or removing a
// guild.
DemoGuildGame::Guild* DemoGuildGame::GuildOf(uint32_t accountId) {
    for (Guild& guild : m_guilds) {
        if (MemberOf(guild, accountId) != nullptr) return &guild;
    }
    return nullptr;
}

const DemoGuildGame::Guild* DemoGuildGame::GuildOf(uint32_t accountId) const {
    // The cast picks the other overload, which only reads; without it this method would call
    // itself without end.
    return const_cast<DemoGuildGame*>(this)->GuildOf(accountId);
}

// Returns null when no guild has the id, which is how Answer notices that the guild has ended.
DemoGuildGame::Guild* DemoGuildGame::GuildById(uint32_t guildId) {
    for (Guild& guild : m_guilds) {
        if (guild.id == guildId) return &guild;
    }
    return nullptr;
}

// The pointer leads into the guild's own member list and holds only until that list changes.
const DemoGuildGame::Member* DemoGuildGame::MemberOf(const Guild& guild, uint32_t accountId) const {
    for (const Member& member : guild.members) {
        if (member.accountId == accountId) return &member;
    }
    return nullptr;
}

std::optional<DemoGuildGame::MapPlayer> DemoGuildGame::OnlinePlayerNamed(const std::string& name) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        // The name must match exactly, including upper and lower case. The player is returned as a
        // copy, independent of the server's list.
        if (player.characterName == name) return player;
    }
    return std::nullopt;
}

}  // namespace demo_server
