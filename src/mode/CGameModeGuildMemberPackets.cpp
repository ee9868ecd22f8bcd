// The guild's members (lists, one joining, status and online changes, their
// positions), its positions (names, the list, changes), its allied and
// hostile guilds and its expelled members.
//
// Every list is rebuilt whole; the packets that change one entry apply only
// while the store's flag of that list is set. Names and texts are cut at their
// field widths on whole characters; guild and position names pass the
// manner filter before they are kept.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Turns guild packets into changes of the shared g_guildInfoStore, from which the guild windows
// are then refreshed. The table leads from a packet id to its CGameMode handler, which first asks
// for a reader of the expected length and counts the packet as dropped when it gets none. Fields
// are read strictly in packet order, so the helpers that parse a record must consume exactly its
// size. Layouts without a name field have their names looked up by id. Joins, position changes and
// single relation changes are passed over, without being counted as dropped, unless their list's
// flag is 1. Position names should arrive before the position list, which copies them.
constexpr PacketHandlerEntry kGuildMemberPacketHandlers[] = {
    {0x0154, &CGameMode::OnGuildMemberList},      {0x0A86, &CGameMode::OnGuildMemberList2},
    {0x0182, &CGameMode::OnGuildMemberJoined},    {0x0A85, &CGameMode::OnGuildMemberJoined2},
    {0x01F2, &CGameMode::OnGuildMemberLook},      {0x016D, &CGameMode::OnGuildMemberOnline},
    {0x0156, &CGameMode::OnGuildMemberPositions}, {0x0166, &CGameMode::OnGuildPositionNames},
    {0x0160, &CGameMode::OnGuildPositionList},    {0x0174, &CGameMode::OnGuildPositionChanges},
    {0x014C, &CGameMode::OnGuildRelationList},    {0x0185, &CGameMode::OnGuildRelationAdded},
    {0x0184, &CGameMode::OnGuildRelationRemoved}, {0x0163, &CGameMode::OnGuildExpulsionList},
    {0x0A87, &CGameMode::OnGuildExpulsionList2},
};

// Heads of the lists, their record sizes and the fixed packets' lengths.
constexpr size_t kGmListHeadLength = 4;
// Two ids of 4 bytes, five 2-byte fields, three 4-byte fields, the 50-byte memo and the 24-byte
// name: 8 + 10 + 12 + 50 + 24 = 104.
constexpr size_t kGmMemberRecordLength = 104;
// The same record without its 24-byte name: 104 - 24 = 80.
constexpr size_t kGmMemberRecord2Length = 80;
// The 2-byte packet id and one 104-byte member record; a fixed packet has no length field, so its
// head is 2 bytes, not the 4 of a list.
constexpr size_t kGmMemberJoinedLength = 106;
constexpr size_t kGmMemberJoined2Length = 82;
constexpr size_t kGmMemberLookLength = 20;
constexpr size_t kGmMemberOnlineLength = 14;
constexpr size_t kGmMemberPositionRecordLength = 12;
constexpr size_t kGmPositionNameRecordLength = 28;
// Four 4-byte fields, all read by ReadGuildPosition; the change record adds a 24-byte name to
// them, 16 + 24 = 40.
constexpr size_t kGmPositionRecordLength = 16;
constexpr size_t kGmPositionChangeRecordLength = 40;
constexpr size_t kGmRelationRecordLength = 32;
constexpr size_t kGmRelationAddedLength = 34;
constexpr size_t kGmRelationRemovedLength = 10;
// A 24-byte name and a 40-byte reason; the second layout has a 4-byte id in place of the name, 4 +
// 40 = 44.
constexpr size_t kGmExpulsionRecordLength = 64;
constexpr size_t kGmExpulsionRecord2Length = 44;

// Field widths.
constexpr size_t kGmNameWidth = 24;
constexpr size_t kGmMemoWidth = 50;
constexpr size_t kGmReasonWidth = 40;

// Mode word bits of a position.
constexpr uint32_t kGmPositionBit0 = 1u << 0;
constexpr uint32_t kGmPositionBit4 = 1u << 4;
constexpr uint32_t kGmPositionBit8 = 1u << 8;

// The position id of the guild master.
constexpr int32_t kGmMasterPositionId = 0;

// Game-mode messages and the member window's message.
constexpr int32_t kGmMsgGuildMemberName = 140;
// Sent with the account id, while the name in message 140 is found by the character id.
constexpr int32_t kGmMsgGuildMemberMarkRemove = 171;
constexpr int32_t kGmGuildMemberWnd = 61;
constexpr int32_t kGmWndMsgMemberPositions = 106;

constexpr int32_t kGmMsgStrPlaceholderName = CPlayerNameDictionary::kMsgUnknownName;

// The number of whole records after the head; a remainder is ignored.
size_t GuildRecordCount(int32_t length, size_t recordLength) {
    // Needs a length of at least 4: the subtraction is unsigned and would wrap below that, so
    // callers come here only after ReadVariable has accepted the packet with this head length.
    // With 104-byte records a length of 222 gives (222 - 4) / 104 = 2, and the last 10 bytes stay
    // unread.
    return (static_cast<size_t>(length) - kGmListHeadLength) / recordLength;
}

// The fields every member layout shares, from the character id's end on:
// the looks, level, contribution, online state, position and memo.
void ReadGuildMemberBody(PacketFieldReader& reader, CGuildInfoStore::Member& member) {
    // The reader moves on with each call, so these lines must stay in packet order. Together they
    // consume 10 + 12 + 50 = 72 bytes, which leaves the reader at the name in the long layout and
    // at the next record in the short one.
    member.hairStyle = reader.U16();
    member.hairColour = reader.U16();
    member.sex = reader.U16();
    member.job = reader.U16();
    member.level = reader.U16();
    member.contribution = reader.I32();
    member.online = reader.I32();
    member.positionId = reader.I32();
    member.memo = ReadMemberName(reader, kGmMemoWidth);
    // No packet field carries this value, so each member read starts at 0.
    member.share = 0.0f;
}

CGuildInfoStore::Member ReadGuildMemberHead(PacketFieldReader& reader) {
    // Consumes the 80 bytes both layouts have in common and leaves the name unset; the caller must
    // fill it, from the packet or by a lookup, before the member is added.
    CGuildInfoStore::Member member;
    member.aid = static_cast<int32_t>(reader.U32());
    member.gid = static_cast<int32_t>(reader.U32());
    ReadGuildMemberBody(reader, member);
    return member;
}

// A position record: the mode word's bits become its rights.
CGuildInfoStore::PositionInfo ReadGuildPosition(PacketFieldReader& reader) {
    CGuildInfoStore::PositionInfo info;
    // Consumes 16 bytes and leaves the name to the caller, since the position list takes it from
    // the stored names and the change packet carries its own.
    info.positionId = reader.I32();
    const uint32_t mode = reader.U32();
    info.orderNumber = reader.I32();
    info.percent = reader.I32();
    // Each right is kept as 0 or 1, not as the masked bit. A mode word of 0x110 has bits 4 and 8
    // set, so it gives canInvite 0, canExpel 1 and thirdRight 1.
    info.canInvite = (mode & kGmPositionBit0) != 0 ? 1 : 0;
    info.canExpel = (mode & kGmPositionBit4) != 0 ? 1 : 0;
    info.thirdRight = (mode & kGmPositionBit8) != 0 ? 1 : 0;
    return info;
}

CGuildInfoStore::Relation ReadGuildRelation(PacketFieldReader& reader) {
    CGuildInfoStore::Relation relation;
    // The kind of relation comes before the guild id here; the removal packet has the two the
    // other way round.
    relation.relation = reader.I32();
    relation.guildId = static_cast<int32_t>(reader.U32());
    relation.guildName = chatout::MaskBadWords(ReadMemberName(reader, kGmNameWidth));
    return relation;
}

// Messages 140 (name, online) when the member's name is known, and 171 when
// the member went offline.
void AnnounceGuildMemberOnline(CGameMode& mode, int32_t accountId, int32_t characterId, int32_t online) {
    // The message carries a bare pointer into this local string, so the string must outlive the
    // SendMsg call, and a receiver that wants to keep the name has to copy it before this function
    // returns.
    const std::string name = GetPlayerNameByID(static_cast<uint32_t>(characterId));
    if (!name.empty()) mode.SendMsg(kGmMsgGuildMemberName, reinterpret_cast<intptr_t>(name.c_str()), online);
    // Does not depend on the name: a member whose name is unknown still loses the mini-map mark on
    // going offline.
    if (online == 0) mode.SendMsg(kGmMsgGuildMemberMarkRemove, accountId);
}

void FinishGuildMembers() {
    // The store is refreshed before the windows, so that they draw from the finished member list.
    // The handlers that replace the list or add a member end here, after their last AddMember.
    g_guildInfoStore.RefreshMembers();
    g_windowMgr.RefreshGuildWindows();
}

}  // namespace

PacketHandlerList GuildMemberPacketHandlers() { return kGuildMemberPacketHandlers; }

std::string CGameMode::GuildMemberNameOf(int32_t characterId) const {
    // Gives the placeholder text for an unknown id, so a caller can't tell from the result alone
    // that the lookup failed. AnnounceGuildMemberOnline asks GetPlayerNameByID directly for that
    // reason: it needs the empty result to hold back its message.
    std::string name = GetPlayerNameByID(static_cast<uint32_t>(characterId));
    return name.empty() ? MsgStr(kGmMsgStrPlaceholderName) : name;
}

// ---- Members ----

void CGameMode::OnGuildMemberList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    const size_t count = GuildRecordCount(length, kGmMemberRecordLength);
    CGuildInfoStore& store = g_guildInfoStore;
    // Overwrites the count that an information block may have stored with the number of records
    // really present. A packet of 212 bytes gives (212 - 4) / 104 = 2; one with only its head
    // gives 0 and leaves the list empty.
    store.m_memberCount = static_cast<int32_t>(count);
    store.ClearMembers();
    for (size_t n = 0; n < count; ++n) {
        CGuildInfoStore::Member member = ReadGuildMemberHead(*reader);
        // Must follow ReadGuildMemberHead, because the name is the last field of the long record.
        member.name = ReadMemberName(*reader, kGmNameWidth);
        store.AddMember(member);
    }
    FinishGuildMembers();
}

void CGameMode::OnGuildMemberList2(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    const size_t count = GuildRecordCount(length, kGmMemberRecord2Length);
    CGuildInfoStore& store = g_guildInfoStore;
    store.m_memberCount = static_cast<int32_t>(count);
    store.ClearMembers();
    const CClientState& state = GetClientState();
    for (size_t n = 0; n < count; ++n) {
        CGuildInfoStore::Member member = ReadGuildMemberHead(*reader);
        // The player's own name comes from the client state and so doesn't depend on the lookup;
        // other members get the looked-up name or the placeholder.
        member.name = member.gid == state.m_gid ? state.m_charName : GuildMemberNameOf(member.gid);
        store.AddMember(member);
    }
    FinishGuildMembers();
}

void CGameMode::OnGuildMemberJoined(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmMemberJoinedLength);
    if (!reader) return CountDroppedPacket();
    // OnGuildOwnInfo sets this flag to 1 when it requests the member list, so a join can be
    // accepted before the list has arrived; the list then replaces whatever was added.
    if (g_guildInfoStore.m_membersFlag != 1) return;
    CGuildInfoStore::Member member = ReadGuildMemberHead(*reader);
    member.name = ReadMemberName(*reader, kGmNameWidth);
    g_guildInfoStore.AddMember(member);
    // Records the name under the character id, the same id by which GuildMemberNameOf and
    // AnnounceGuildMemberOnline look names up. Without a dictionary the member is still added.
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance())
        names->SetName(static_cast<uint32_t>(member.gid), member.name);
    FinishGuildMembers();
}

void CGameMode::OnGuildMemberJoined2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmMemberJoined2Length);
    if (!reader) return CountDroppedPacket();
    if (g_guildInfoStore.m_membersFlag != 1) return;
    CGuildInfoStore::Member member = ReadGuildMemberHead(*reader);
    // This layout carries no name, so there is nothing to record in the dictionary, and the member
    // may be added under the placeholder.
    member.name = GuildMemberNameOf(member.gid);
    g_guildInfoStore.AddMember(member);
    FinishGuildMembers();
}

void CGameMode::OnGuildMemberLook(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmMemberLookLength);
    if (!reader) return CountDroppedPacket();
    const auto accountId = static_cast<int32_t>(reader->U32());
    const auto characterId = static_cast<int32_t>(reader->U32());
    const int32_t online = reader->I32();
    // Sex comes before the two hair fields here, unlike in a member record, where it follows them;
    // ReadGuildMemberBody can't be used for this packet.
    const int32_t sex = reader->U16();
    const int32_t hairStyle = reader->U16();
    const int32_t hairColour = reader->U16();
    // The entry is chosen by character id, whereas OnGuildMemberOnline chooses it by account id.
    // The store is updated before the messages go out, so their receivers find the new state
    // there.
    g_guildInfoStore.UpdateMemberStatus(online, characterId, sex, hairStyle, hairColour);
    AnnounceGuildMemberOnline(*this, accountId, characterId, online);
}

void CGameMode::OnGuildMemberOnline(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmMemberOnlineLength);
    if (!reader) return CountDroppedPacket();
    const auto accountId = static_cast<int32_t>(reader->U32());
    const auto characterId = static_cast<int32_t>(reader->U32());
    const int32_t online = reader->I32();
    g_guildInfoStore.SetMemberOnline(accountId, online);
    AnnounceGuildMemberOnline(*this, accountId, characterId, online);
}

void CGameMode::OnGuildMemberPositions(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    const size_t count = GuildRecordCount(length, kGmMemberPositionRecordLength);
    for (size_t n = 0; n < count; ++n) {
        const auto accountId = static_cast<int32_t>(reader->U32());
        const auto characterId = static_cast<int32_t>(reader->U32());
        const int32_t positionId = reader->I32();
        // Applied record by record whatever m_membersFlag holds; members the packet doesn't
        // mention are not touched by this loop.
        g_guildInfoStore.UpdateMemberPosition(accountId, characterId, positionId);
        // Position 0 is the master's, so a record that assigns it also changes the guild's master
        // id. This is how a change of master reaches the store from this packet.
        if (positionId == kGmMasterPositionId) g_guildInfoStore.SetMasterId(characterId);
    }
    g_windowMgr.SendMsgIfOpen(kGmGuildMemberWnd, kGmWndMsgMemberPositions);
    g_windowMgr.RefreshGuildWindows();
}

// ---- Positions ----

void CGameMode::OnGuildPositionNames(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    const size_t count = GuildRecordCount(length, kGmPositionNameRecordLength);
    for (size_t n = 0; n < count; ++n) {
        const int32_t positionId = reader->I32();
        // The stored names aren't cleared first, so ids missing from the packet keep their names.
        // Entries already in m_positionInfos aren't touched; the names reach them when the next
        // position list is read.
        g_guildInfoStore.m_positionNames[positionId] =
            chatout::MaskBadWords(ReadMemberName(*reader, kGmNameWidth));
    }
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildPositionList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    store.m_positionInfos.clear();
    const size_t count = GuildRecordCount(length, kGmPositionRecordLength);
    for (size_t n = 0; n < count; ++n) {
        CGuildInfoStore::PositionInfo info = ReadGuildPosition(*reader);
        // The list packet has no names, so this uses what OnGuildPositionNames or
        // OnGuildPositionChanges stored earlier for the id.
        info.name = store.m_positionNames[info.positionId];
        store.m_positionInfos.push_back(info);
    }
    // A stable sort: positions with one id keep their packet order.
    store.m_positionInfos.sort(
        [](const CGuildInfoStore::PositionInfo& a, const CGuildInfoStore::PositionInfo& b) {
            // Ascending by id: 3, 0, 1 become 0, 1, 3, which puts the master's position 0 ahead of
            // all positive ids.
            return a.positionId < b.positionId;
        });
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildPositionChanges(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    // Checked before any record is read, so an ignored packet changes neither the names nor the
    // positions.
    if (store.m_positionsFlag != 1) return;
    const size_t count = GuildRecordCount(length, kGmPositionChangeRecordLength);
    for (size_t n = 0; n < count; ++n) {
        CGuildInfoStore::PositionInfo info = ReadGuildPosition(*reader);
        info.name = chatout::MaskBadWords(ReadMemberName(*reader, kGmNameWidth));
        // The name is kept in both places, because a later OnGuildPositionList rebuilds its
        // entries from m_positionNames and would otherwise bring back the old name.
        store.m_positionNames[info.positionId] = info.name;
        store.UpdatePositionInfo(info);
    }
    g_windowMgr.RefreshGuildWindows();
}

// ---- Allied and hostile guilds ----

void CGameMode::OnGuildRelationList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    // Cleared even when no record follows, so a packet of only 4 bytes empties the list.
    store.m_relations.clear();
    const size_t count = GuildRecordCount(length, kGmRelationRecordLength);
    for (size_t n = 0; n < count; ++n) store.m_relations.push_back(ReadGuildRelation(*reader));
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildRelationAdded(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmRelationAddedLength);
    if (!reader) return CountDroppedPacket();
    if (g_guildInfoStore.m_relationsFlag != 1) return;
    g_guildInfoStore.m_relations.push_back(ReadGuildRelation(*reader));
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildRelationRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGmRelationRemovedLength);
    if (!reader) return CountDroppedPacket();
    if (g_guildInfoStore.m_relationsFlag != 1) return;
    // Guild id first, then the kind, the reverse of ReadGuildRelation. Both go to the store, so
    // the kind takes part in choosing the entry to remove.
    const auto guildId = static_cast<int32_t>(reader->U32());
    const int32_t relation = reader->I32();
    g_guildInfoStore.RemoveRelation(guildId, relation);
}

// ---- Expelled members ----

void CGameMode::OnGuildExpulsionList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    store.m_expelled.clear();
    const size_t count = GuildRecordCount(length, kGmExpulsionRecordLength);
    for (size_t n = 0; n < count; ++n) {
        // A fresh object for each record, so no field carries over from the one before; this
        // layout has no id, and aid is left as constructed.
        CGuildInfoStore::Expulsion expulsion;
        expulsion.name = ReadMemberName(*reader, kGmNameWidth);
        expulsion.reason = ReadMemberName(*reader, kGmReasonWidth);
        store.m_expelled.push_back(expulsion);
    }
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildExpulsionList2(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGmListHeadLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    store.m_expelled.clear();
    const size_t count = GuildRecordCount(length, kGmExpulsionRecord2Length);
    for (size_t n = 0; n < count; ++n) {
        CGuildInfoStore::Expulsion expulsion;
        expulsion.aid = static_cast<int32_t>(reader->U32());
        expulsion.reason = ReadMemberName(*reader, kGmReasonWidth);
        // Skips a record without an id only after its reason has been read, which keeps the reader
        // at the start of the next record. Of three records with ids 5, 0 and 7, the first and
        // third are kept.
        if (expulsion.aid == 0) continue;
        // The id goes through the same lookup as a character id, so an expelled member whose name
        // isn't known is listed under the placeholder.
        expulsion.name = GuildMemberNameOf(expulsion.aid);
        store.m_expelled.push_back(expulsion);
    }
    g_windowMgr.RefreshGuildWindows();
}
