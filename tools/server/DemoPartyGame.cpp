/*
 * Runs the parties of the demo world: founding, inviting, joining, leaving, expelling, rules, chat
 * and the news members get of each other. OnRequest finds the sending player and hands the request
 * to one handler, which checks the sender's standing, changes m_parties or m_invitations and sends
 * the resulting packets. The first member in a party's list is its leader, so the order of that
 * list carries meaning and no separate leader is stored. Joining always ends in AddMember and
 * going in RemoveMember, which keep the lists and the clients in step. HP, cells and online state
 * are not sent at once: handlers clear a member's news.told, and the next Tick sends what is due
 * through TellNews.
 */
#include "server/DemoPartyGame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

// Requests the party answers.
constexpr uint16_t kFoundParty = 0x01E8;   // name[24] @2, u8 pickup @26, u8 distribution @27
constexpr uint16_t kInvite = 0x02C4;       // name[24] @2
constexpr uint16_t kInviteAnswer = 0x02C7; // u32 party id @2, u8 1 yes / 0 no @6
constexpr uint16_t kLeave = 0x0100;        // the id alone
constexpr uint16_t kExpel = 0x0103;        // u32 account id @2, name[24] @6
constexpr uint16_t kSetRules = 0x07D7;     // u32 experience @2, u8 pickup @6, u8 distribution @7
constexpr uint16_t kPartyChat = 0x0108;    // u16 length, "name : text" and its NUL @4

// Packets it sends.
constexpr uint16_t kFoundResult = 0x00FA;   // u8 result @2
constexpr uint16_t kInvited = 0x02C6;       // u32 party id @2, party name[24] @6
constexpr uint16_t kInviteResult = 0x02C5;  // invited name[24] @2, u32 result @26
constexpr uint16_t kPartyList = 0x0AE5;     // u16 length, party name[24] @4, 54-byte entries @28
constexpr uint16_t kPartyMember = 0x0AE4;   // one member, 89 bytes
constexpr uint16_t kMemberGone = 0x0105;    // u32 account id @2, name[24] @6, u8 result @30
constexpr uint16_t kLeaderChange = 0x07FC;  // u32 old leader @2, u32 new leader @6
constexpr uint16_t kRules = 0x07D8;         // u32 experience @2, u8 pickup @6, u8 distribution @7
constexpr uint16_t kPartyChatLine = 0x0109; // u16 length, u32 speaker @4, text @8
constexpr uint16_t kMemberHp = 0x080E;      // u32 account id @2, i32 hp @6, i32 max hp @10
constexpr uint16_t kMemberCell = 0x0107;    // u32 account id @2, i16 x @6, i16 y @8

constexpr size_t kNameSize = 24;
constexpr size_t kMapNameSize = 16;
// The text follows the 2-byte id and the 2-byte length.
constexpr size_t kChatTextOffset = 4;
// The longest party line a client shows, without its NUL.
constexpr size_t kLongestPartyLine = 360;
constexpr uint8_t kLeaderRole = 0;
constexpr uint8_t kMemberRole = 1;
// The byte in the packets is an offline flag, so 0 means the member is there.
constexpr uint8_t kOnline = 0;
constexpr uint8_t kOffline = 1;
// The experience rule: 0 each keeps its own, 1 shared; the item rules: 0
// each takes its own, 1 shared.
constexpr uint32_t kLastExperienceRule = 1;
// The highest item rule accepted. Found lowers larger values to it, while SetRules refuses the
// whole request.
constexpr uint8_t kLastItemRule = 1;

// Little-endian: the bytes 34 12 give 0x1234. Nothing is checked here, so both bytes must lie
// inside the packet.
uint16_t PartyU16At(const std::vector<uint8_t>& packet, size_t offset) {
    return static_cast<uint16_t>(packet[offset] | packet[offset + 1] << 8);
}

uint32_t PartyU32At(const std::vector<uint8_t>& packet, size_t offset) {
    // The cast comes before the shift: a uint16_t would be promoted to int, and a high half of
    // 0x8000 or more would not fit there once shifted by 16.
    return PartyU16At(packet, offset) | static_cast<uint32_t>(PartyU16At(packet, offset + 2)) << 16;
}

// `size` bytes of text at `offset`, up to the first NUL.
std::string PartyTextAt(const std::vector<uint8_t>& packet, size_t offset, size_t size) {
    const auto first = packet.begin() + static_cast<std::ptrdiff_t>(offset);
    // A field filled to its last byte has no NUL; find then returns the end of the field and the
    // whole field is the text.
    return std::string(first, std::find(first, first + static_cast<std::ptrdiff_t>(size), uint8_t{0}));
}

// `text` in a field of `size` bytes, cut or padded with NULs.
void WritePartyField(platform::ByteWriter& writer, const std::string& text, size_t size) {
    // Writes exactly `size` bytes, which keeps the offsets of later fields fixed: "Ann" in 24
    // bytes is 3 letters and 21 NULs. A text of `size` bytes or more ends without a NUL.
    for (size_t at = 0; at < size; ++at) writer.U8(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

// The map name the members' packets carry: the client compares it with its
// own map's file name once the endings are cut.
std::string PartyMapField(const std::string& mapName) { return mapName + ".gat"; }

std::vector<uint8_t> PartyBytePacket(uint16_t id, uint8_t value) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U8(value);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> InviteResultPacket(const std::string& invitedName, uint32_t result) {
    platform::ByteWriter writer;
    writer.U16(kInviteResult);
    WritePartyField(writer, invitedName, kNameSize);
    writer.U32(result);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> MemberGonePacket(uint32_t accountId, const std::string& name, uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(kMemberGone);
    writer.U32(accountId);
    WritePartyField(writer, name, kNameSize);
    writer.U8(result);
    return std::move(writer.Bytes());
}

// Both values travel as raw 32-bit patterns, so signed numbers such as HP are cast by the caller
// and keep their bits.
std::vector<uint8_t> ThreeValuePacket(uint16_t id, uint32_t accountId, uint32_t first, uint32_t second) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(accountId);
    writer.U32(first);
    writer.U32(second);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> MemberCellPacket(uint32_t accountId, int32_t x, int32_t y) {
    platform::ByteWriter writer;
    writer.U16(kMemberCell);
    writer.U32(accountId);
    // Cells are 16 bits wide in this packet, so just the low half of each coordinate is sent.
    writer.U16(static_cast<uint16_t>(x));
    writer.U16(static_cast<uint16_t>(y));
    return std::move(writer.Bytes());
}

}  // namespace

DemoPartyGame::DemoPartyGame(testkit::LoginTestServer& server, const DemoPlayerGame& players, LogLine log)
    : m_server(server), m_players(players), m_log(std::move(log)) {}

// A member who enters a map gets its party again; the others hear it is
// back, where Tick tells them.
void DemoPartyGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    // The pointer leads into m_parties and is good only until a party is added or removed, so look
    // it up again rather than keep it.
    Party* party = PartyOf(accountId);
    if (party == nullptr) return;
    reply(ListPacket(*party));
    reply(RulesPacket(*party));
    // Everyone hears the newest HP and cells of everyone again.
    for (Member& member : party->members) member.news.told = false;
}

void DemoPartyGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    const uint16_t id = PartyU16At(packet, 0);
    // Requests that belong to others are dropped before the player is looked up.
    if (id != kFoundParty && id != kInvite && id != kInviteAnswer && id != kLeave && id != kExpel &&
        id != kSetRules && id != kPartyChat)
        return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The server frames each request by its length, so the fields are there.
    switch (id) {
        case kFoundParty:
            return Found(*player, packet, reply);
        case kInvite:
            return Invite(*player, packet, reply);
        case kInviteAnswer:
            // Any value but 0 counts as yes.
            return Answer(*player, PartyU32At(packet, 2), packet[6] != 0);
        case kLeave:
            return Leave(*player);
        case kExpel:
            return Expel(*player, PartyU32At(packet, 2), PartyTextAt(packet, 6, kNameSize));
        case kSetRules:
            return SetRules(*player, packet, reply);
        case kPartyChat:
            return Chat(*player, packet);
        default:
            return;
    }
}

void DemoPartyGame::Tick() {
    // An invitation to a player who left the map is forgotten.
    std::erase_if(m_invitations, [this](const auto& each) { return !m_server.FindMapPlayer(each.first); });
    // TellNews sends and updates the member's news but adds or removes no member or party, so the
    // references stay valid during the pass.
    for (size_t index = 0; index < m_parties.size(); ++index) {
        for (Member& member : m_parties[index].members) TellNews(m_parties[index], member);
    }
}

std::string DemoPartyGame::PartyNameOf(uint32_t accountId) const {
    const Party* party = PartyOf(accountId);
    return party != nullptr ? party->name : std::string();
}

// Lists the account itself too, leader first and then in order of joining; empty without a party.
std::vector<uint32_t> DemoPartyGame::MembersOf(uint32_t accountId) const {
    std::vector<uint32_t> members;
    if (const Party* party = PartyOf(accountId)) {
        for (const Member& member : party->members) members.push_back(member.accountId);
    }
    return members;
}

uint32_t DemoPartyGame::LeaderOf(uint32_t accountId) const {
    const Party* party = PartyOf(accountId);
    // front() is valid because a party is founded with one member and RemoveMember drops it
    // together with its last one. 0 stands for no party.
    return party != nullptr ? party->members.front().accountId : 0;
}

void DemoPartyGame::Found(const MapPlayer& founder, const std::vector<uint8_t>& packet, const Reply& reply) {
    const std::string name = PartyTextAt(packet, 2, kNameSize);
    const auto refuse = [&](uint8_t result, const std::string& why) {
        m_log(founder.characterName + " cannot found a party: " + why);
        reply(PartyBytePacket(kFoundResult, result));
    };
    if (PartyOf(founder.accountId) != nullptr) return refuse(kAlreadyInParty, "already in a party");
    // An empty name, which includes a field that starts with a NUL, is answered with the same code
    // as a taken one.
    if (name.empty()) return refuse(kPartyNameTaken, "the name is empty");
    // Names are compared byte for byte among the existing parties, so "Wolves" and "wolves" can
    // both exist, and a name is free again once its party has ended.
    const bool taken = std::any_of(m_parties.begin(), m_parties.end(),
                                   [&name](const Party& party) { return party.name == name; });
    if (taken) return refuse(kPartyNameTaken, "the name \"" + name + "\" is taken");
    Party party;
    party.id = m_nextPartyId++;
    party.name = name;
    // Rules above the last known one are lowered: a pickup byte of 5 is stored as 1.
    party.pickupRule = std::min(packet[26], kLastItemRule);
    party.distributionRule = std::min(packet[27], kLastItemRule);
    party.members.push_back(MemberOf(founder));
    m_parties.push_back(party);
    // The founder now has a party, so an invitation still waiting for an answer is dropped. It
    // would otherwise keep the account marked as busy.
    m_invitations.erase(founder.accountId);
    m_log(founder.characterName + " founds the party \"" + name + "\"");
    // The result goes out before the list, so the client learns that the founding worked before it
    // gets the members.
    reply(PartyBytePacket(kFoundResult, kPartyMade));
    reply(ListPacket(m_parties.back()));
}

void DemoPartyGame::Invite(const MapPlayer& inviter, const std::vector<uint8_t>& packet, const Reply& reply) {
    const std::string name = PartyTextAt(packet, 2, kNameSize);
    const auto refuse = [&](uint32_t result, const std::string& why) {
        m_log(inviter.characterName + " cannot invite " + name + ": " + why);
        reply(InviteResultPacket(name, result));
    };
    Party* party = PartyOf(inviter.accountId);
    // Membership is not enough to invite: the account must be first in the list.
    if (party == nullptr || party->members.front().accountId != inviter.accountId)
        return refuse(kInviterNotLeader, "not the leader of a party");
    std::optional<MapPlayer> invitee;
    for (const MapPlayer& player : m_server.MapPlayers()) {
        // The name must match exactly. The player is copied into `invitee`, so it stays usable
        // after the loop.
        if (player.characterName == name) invitee = player;
    }
    if (!invitee) return refuse(kInviteeNotHere, "nobody of that name is playing");
    // This also catches a leader who invites itself, as it is in its own party.
    if (PartyOf(invitee->accountId) != nullptr) return refuse(kInviteeInParty, "already in a party");
    if (party->members.size() >= kMostMembers) return refuse(kPartyFull, "the party is full");
    // An account holds one invitation at a time. A second one is refused rather than replacing the
    // first, so the party id the invitee answers with still fits.
    if (m_invitations.count(invitee->accountId) != 0) return refuse(kInviteeBusy, "answering another invitation");
    // Stored before the packet goes out, so the entry is there when the answer comes. No place is
    // reserved: several invitations can be open for the last free one, and Answer checks again.
    m_invitations[invitee->accountId] = {party->id, inviter.accountId};
    m_log(inviter.characterName + " invites " + invitee->characterName + " to the party \"" + party->name + "\"");
    platform::ByteWriter writer;
    writer.U16(kInvited);
    writer.U32(party->id);
    WritePartyField(writer, party->name, kNameSize);
    m_server.SendToMapPlayer(invitee->accountId, writer.Bytes());
}

void DemoPartyGame::Answer(const MapPlayer& invitee, uint32_t partyId, bool accepted) {
    const auto invitation = m_invitations.find(invitee.accountId);
    // The id must be that of the stored invitation. An answer to another party leaves the stored
    // one in place.
    if (invitation == m_invitations.end() || invitation->second.partyId != partyId) {
        m_log(invitee.characterName + " answers an invitation to party " + std::to_string(partyId) +
              " it does not have");
        return;
    }
    // Copied out because the erase below invalidates the iterator. The invitation is used up by
    // this answer whatever the outcome, so the player can be invited again.
    const uint32_t inviterAccountId = invitation->second.inviterAccountId;
    m_invitations.erase(invitation);
    const auto tellInviter = [&](uint32_t result) {
        m_server.SendToMapPlayer(inviterAccountId, InviteResultPacket(invitee.characterName, result));
    };
    Party* party = PartyById(partyId);
    if (party == nullptr) {
        m_log(invitee.characterName + " answers an invitation to a party that has ended");
        return;
    }
    if (!accepted) {
        m_log(invitee.characterName + " refuses to join the party \"" + party->name + "\"");
        return tellInviter(kInviteRefused);
    }
    // The checks of Invite are repeated because things may have changed since. With one place left
    // and two invitations out, the first to accept gets in and the second is told the party is
    // full.
    if (PartyOf(invitee.accountId) != nullptr) {
        m_log(invitee.characterName + " cannot join the party \"" + party->name + "\": already in a party");
        return tellInviter(kInviteeInParty);
    }
    if (party->members.size() >= kMostMembers) {
        m_log(invitee.characterName + " cannot join the party \"" + party->name + "\": it is full");
        return tellInviter(kPartyFull);
    }
    // The inviter gets the result first and then, as a member, the packet about the newcomer from
    // AddMember.
    tellInviter(kInviteAccepted);
    AddMember(*party, invitee);
}

// Joins without an invitation. The account given must lead its party, the newcomer must have none
// and there must be room; otherwise it returns false and nothing has changed.
bool DemoPartyGame::JoinPartyOf(uint32_t leaderAccountId, const MapPlayer& newcomer) {
    Party* party = PartyOf(leaderAccountId);
    if (party == nullptr || party->members.front().accountId != leaderAccountId ||
        PartyOf(newcomer.accountId) != nullptr || party->members.size() >= kMostMembers)
        return false;
    m_invitations.erase(newcomer.accountId);
    AddMember(*party, newcomer);
    return true;
}

// Checks nothing itself: the caller must have made sure that the newcomer is in no party and that
// there is room.
void DemoPartyGame::AddMember(Party& party, const MapPlayer& newcomer) {
    // Added first, since the packets below describe the list with the newcomer in it. Being last,
    // it does not become the leader.
    party.members.push_back(MemberOf(newcomer));
    m_log(newcomer.characterName + " joins the party \"" + party.name + "\"");
    // The others need just the new entry, while the newcomer gets the full list and the rules.
    SendToMembers(party, MemberPacket(party, party.members.back()), newcomer.accountId);
    m_server.SendToMapPlayer(newcomer.accountId, ListPacket(party));
    m_server.SendToMapPlayer(newcomer.accountId, RulesPacket(party));
    // The newcomer hears everyone's HP and cells, and everyone its own.
    for (Member& member : party.members) member.news.told = false;
}

void DemoPartyGame::Leave(const MapPlayer& player) {
    Party* party = PartyOf(player.accountId);
    if (party == nullptr) {
        m_log(player.characterName + " leaves no party");
        return;
    }
    m_log(player.characterName + " leaves the party \"" + party->name + "\"");
    RemoveMember(*party, player.accountId, kMemberLeft);
}

void DemoPartyGame::Expel(const MapPlayer& leader, uint32_t accountId, const std::string& name) {
    Party* party = PartyOf(leader.accountId);
    if (party == nullptr || party->members.front().accountId != leader.accountId) {
        m_log(leader.characterName + " cannot expel " + name + ": not the leader of a party");
        return;
    }
    const auto member = std::find_if(party->members.begin(), party->members.end(), [&](const Member& each) {
        return each.accountId == accountId && each.name == name;
    });
    // Account id and name must both fit the same member. Leaders cannot expel themselves; they go
    // through Leave.
    if (member == party->members.end() || accountId == leader.accountId) {
        m_log(leader.characterName + " cannot expel " + name + ": no other member of that account and name");
        return;
    }
    m_log(leader.characterName + " expels " + name + " from the party \"" + party->name + "\"");
    RemoveMember(*party, accountId, kMemberExpelled);
}

void DemoPartyGame::SetRules(const MapPlayer& leader, const std::vector<uint8_t>& packet, const Reply& reply) {
    Party* party = PartyOf(leader.accountId);
    if (party == nullptr || party->members.front().accountId != leader.accountId) {
        m_log(leader.characterName + " cannot change party rules: not the leader of a party");
        return;
    }
    const uint32_t experience = PartyU32At(packet, 2);
    const uint8_t pickup = packet[6];
    const uint8_t distribution = packet[7];
    // One bad value refuses all three, so no request is applied in part. The answer repeats the
    // rules in force, which brings the client's display back to them.
    if (experience > kLastExperienceRule || pickup > kLastItemRule || distribution > kLastItemRule) {
        m_log(leader.characterName + " asks for party rules that do not exist");
        reply(RulesPacket(*party));  // the rules stay as they were
        return;
    }
    party->experienceRule = experience;
    party->pickupRule = pickup;
    party->distributionRule = distribution;
    m_log(leader.characterName + " sets the rules of the party \"" + party->name + "\": experience " +
          std::to_string(experience) + ", pickup " + std::to_string(pickup) + ", distribution " +
          std::to_string(distribution));
    // The leader is among the receivers, so this is also the answer to the request.
    SendToMembers(*party, RulesPacket(*party));
}

// The client writes "name : text"; a line that does not start with its
// speaker's own name is refused, so that nobody speaks under another name.
void DemoPartyGame::Chat(const MapPlayer& speaker, const std::vector<uint8_t>& packet) {
    const Party* party = PartyOf(speaker.accountId);
    if (party == nullptr) {
        m_log("party chat from " + speaker.characterName + " refused: not in a party");
        return;
    }
    // The stated length counts from the start of the packet and is capped at the bytes received. A
    // stated length of 4 or less gives an empty line, which fails the name check below.
    const size_t end = std::min<size_t>(PartyU16At(packet, 2), packet.size());
    const std::string line = end > kChatTextOffset ? PartyTextAt(packet, kChatTextOffset, end - kChatTextOffset)
                                                   : std::string();
    const std::string prefix = speaker.characterName + " : ";
    // rfind from position 0 can match only at the start, which makes it a "starts with" test. A
    // line that is just "Ann : " with no text after it is refused as well.
    if (line.rfind(prefix, 0) != 0 || line.size() == prefix.size()) {
        m_log("party chat from " + speaker.characterName + " refused: the line does not start with its name");
        return;
    }
    if (line.size() > kLongestPartyLine) {
        m_log("party chat from " + speaker.characterName + " refused: longer than " +
              std::to_string(kLongestPartyLine) + " bytes");
        return;
    }
    platform::ByteWriter writer;
    writer.U16(kPartyChatLine);
    // The header is 8 bytes and the NUL is counted: the 9-byte line "Ann : hey" gives a length of
    // 18.
    writer.U16(static_cast<uint16_t>(8 + line.size() + 1));
    writer.U32(speaker.accountId);
    // One byte more than the text, so the field ends with its NUL.
    WritePartyField(writer, line, line.size() + 1);
    // The speaker is not left out, so its own line comes back to it from here.
    SendToMembers(*party, writer.Bytes());
    m_log("party chat from " + speaker.characterName + " delivered to the " +
          std::to_string(party->members.size()) + " member(s) of \"" + party->name + "\"");
}

void DemoPartyGame::RemoveMember(Party& party, uint32_t accountId, uint8_t result) {
    const auto member = std::find_if(party.members.begin(), party.members.end(),
                                     [accountId](const Member& each) { return each.accountId == accountId; });
    if (member == party.members.end()) return;
    // Must be found out before the erase, after which the next member is first in the list.
    const bool wasLeader = member == party.members.begin();
    // Sent while the member is still in the list, so the one who goes hears it too. The name is
    // also read from the entry that is about to vanish.
    SendToMembers(party, MemberGonePacket(accountId, member->name, result));
    party.members.erase(member);
    if (party.members.empty()) {
        m_log("the party \"" + party.name + "\" ends");
        // The id is copied because `party` is an element of m_parties and must not be read once
        // the erase has started. Open invitations go with the party, which frees those players for
        // others.
        const uint32_t partyId = party.id;
        std::erase_if(m_invitations, [partyId](const auto& each) { return each.second.partyId == partyId; });
        std::erase_if(m_parties, [partyId](const Party& each) { return each.id == partyId; });
        return;
    }
    // The longest-standing member takes over: when A leaves the list A, B, C, B leads. If another
    // member than the first goes, the leader stays and no packet is needed.
    if (wasLeader) {
        m_log(party.members.front().name + " leads the party \"" + party.name + "\" now");
        platform::ByteWriter writer;
        writer.U16(kLeaderChange);
        writer.U32(accountId);
        writer.U32(party.members.front().accountId);
        SendToMembers(party, writer.Bytes());
    }
}

void DemoPartyGame::SendToMembers(const Party& party, const std::vector<uint8_t>& packet, uint32_t exceptAccountId) {
    // 0 as the excluded account would leave nobody out unless a member had that id; offline
    // members stay in the list and are passed over by nothing here.
    for (const Member& member : party.members) {
        if (member.accountId != exceptAccountId) m_server.SendToMapPlayer(member.accountId, packet);
    }
}

// Entry of 54 bytes: account id, character id, name[24], map[16], role,
// offline, job, level.
std::vector<uint8_t> DemoPartyGame::ListPacket(const Party& party) const {
    platform::ByteWriter writer;
    writer.U16(kPartyList);
    writer.U16(0);  // the length, below
    WritePartyField(writer, party.name, kNameSize);
    for (const Member& member : party.members) {
        // Map and online state are looked up now, while name, job and level come from the copy
        // made at joining. An absent member is therefore still listed, with an empty map field.
        const std::optional<MapPlayer> player = m_server.FindMapPlayer(member.accountId);
        writer.U32(member.accountId);
        writer.U32(member.characterId);
        WritePartyField(writer, member.name, kNameSize);
        WritePartyField(writer, player ? PartyMapField(player->mapName) : std::string(), kMapNameSize);
        // Compares addresses, not ids: the first element of the list is the leader.
        writer.U8(&member == &party.members.front() ? kLeaderRole : kMemberRole);
        writer.U8(player ? kOnline : kOffline);
        writer.U16(static_cast<uint16_t>(member.job));
        writer.U16(static_cast<uint16_t>(member.level));
    }
    // Filled in once the size is known: 28 bytes of header plus 54 per member, so 190 for three.
    writer.PatchU16(2, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

// 89 bytes: account id, character id, role, job, level, 4 unused bytes,
// offline, party name[24], name[24], map[16], pickup and distribution rules.
std::vector<uint8_t> DemoPartyGame::MemberPacket(const Party& party, const Member& member) const {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(member.accountId);
    platform::ByteWriter writer;
    writer.U16(kPartyMember);
    writer.U32(member.accountId);
    writer.U32(member.characterId);
    // `member` must be a reference into party.members. A copy has another address and would be
    // written as a plain member even for the leader. The role takes 4 bytes here, against one in
    // the list.
    writer.U32(&member == &party.members.front() ? kLeaderRole : kMemberRole);
    writer.U16(static_cast<uint16_t>(member.job));
    writer.U16(static_cast<uint16_t>(member.level));
    writer.Zeros(4);
    writer.U8(player ? kOnline : kOffline);
    WritePartyField(writer, party.name, kNameSize);
    WritePartyField(writer, member.name, kNameSize);
    WritePartyField(writer, player ? PartyMapField(player->mapName) : std::string(), kMapNameSize);
    writer.U8(party.pickupRule);
    writer.U8(party.distributionRule);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> DemoPartyGame::RulesPacket(const Party& party) const {
    platform::ByteWriter writer;
    writer.U16(kRules);
    writer.U32(party.experienceRule);
    writer.U8(party.pickupRule);
    writer.U8(party.distributionRule);
    return std::move(writer.Bytes());
}

// Compares the member's present state with what was last sent and tells the others the difference.
// The member itself is left out.
void DemoPartyGame::TellNews(Party& party, Member& member) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(member.accountId);
    MemberNews& news = member.news;
    if (!player) {
        // The flag makes this a single message per absence, although Tick comes by again and
        // again. The member keeps its place in the party.
        if (!news.offline) {
            m_log(member.name + " of the party \"" + party.name + "\" is offline");
            SendToMembers(party, MemberPacket(party, member), member.accountId);
            news.offline = true;
        }
        return;
    }
    if (news.offline) {
        SendToMembers(party, MemberPacket(party, member), member.accountId);
        news.offline = false;
        // Back online: clearing told forces HP and cell out below even if both are the same as
        // before.
        news.told = false;
    }
    const DemoCharacterSheet* sheet = m_players.Sheet(member.accountId);
    // Without a sheet both values count as 0, and the true ones follow as a change once there is a
    // sheet.
    const int32_t hp = sheet != nullptr ? sheet->hp : 0;
    const int32_t maxHp = sheet != nullptr ? sheet->maxHp : 0;
    if (!news.told || hp != news.hp || maxHp != news.maxHp) {
        SendToMembers(party,
                      ThreeValuePacket(kMemberHp, member.accountId, static_cast<uint32_t>(hp),
                                       static_cast<uint32_t>(maxHp)),
                      member.accountId);
        m_log("the party \"" + party.name + "\" hears that " + member.name + " has " + std::to_string(hp) +
              "/" + std::to_string(maxHp) + " HP");
    }
    // Uses told as it was at the start, as does the HP check, so it may not be set before both
    // have run.
    const bool moved = !news.told || player->mapName != news.mapName || player->x != news.x || player->y != news.y;
    if (moved) {
        const std::vector<uint8_t> cell = MemberCellPacket(member.accountId, player->x, player->y);
        for (const Member& other : party.members) {
            const std::optional<MapPlayer> listener = m_server.FindMapPlayer(other.accountId);
            // Cells go only to members on the same map. A member who arrives there later still
            // hears of one who stands still, because OnMapLoaded clears told for the whole party.
            if (other.accountId != member.accountId && listener && listener->mapName == player->mapName)
                m_server.SendToMapPlayer(other.accountId, cell);
        }
    }
    // Filled by position, so the order must follow the fields of MemberNews. From here on, just a
    // change in one of these values sends anything.
    news = {true, false, player->mapName, player->x, player->y, hp, maxHp};
}

DemoPartyGame::Party* DemoPartyGame::PartyOf(uint32_t accountId) {
    // Returns the first party that lists the account. Founding and joining are refused to players
    // who have one, so there is no second to find.
    for (Party& party : m_parties) {
        for (const Member& member : party.members) {
            if (member.accountId == accountId) return &party;
        }
    }
    return nullptr;
}

const DemoPartyGame::Party* DemoPartyGame::PartyOf(uint32_t accountId) const {
    // Casting const away is allowed here because the other overload only reads, and the result is
    // const again for the caller.
    return const_cast<DemoPartyGame*>(this)->PartyOf(accountId);
}

DemoPartyGame::Party* DemoPartyGame::PartyById(uint32_t partyId) {
    for (Party& party : m_parties) {
        if (party.id == partyId) return &party;
    }
    return nullptr;
}

// Takes a copy of the player's data, so the packets can name the member after it has left the map.
// Its news starts out with the defaults.
DemoPartyGame::Member DemoPartyGame::MemberOf(const MapPlayer& player) const {
    Member member;
    member.accountId = player.accountId;
    member.characterId = player.characterId;
    member.name = player.characterName;
    member.job = player.job;
    member.level = player.baseLevel;
    return member;
}

}  // namespace demo_server
