// The party: the answer to making one, the members' cells on the mini map,
// the member list (whole or one member at a time), members leaving, the
// leader changing, one member's flag and the answers to the player's own
// invitations.
//
// Names and map names are cut at their field widths and only compared or
// shown; the party name is masked by the manner filter before it is kept.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"

namespace {

// Both invitation answers share one handler, which tells them apart by packet id because their
// result fields differ in width.
constexpr PacketHandlerEntry kPartyPacketHandlers[] = {
    {0x00FA, &CGameMode::OnPartyMakeResult},   {0x0107, &CGameMode::OnPartyMemberCell},
    {0x02DF, &CGameMode::OnPartyMemberCell2},  {0x0104, &CGameMode::OnPartyMemberInfo},
    {0x0105, &CGameMode::OnPartyMemberLeave},  {0x07FC, &CGameMode::OnPartyLeaderChange},
    {0x00FD, &CGameMode::OnPartyInviteResult}, {0x02C5, &CGameMode::OnPartyInviteResult},
    {0x00FB, &CGameMode::OnPartyList},         {0x0AE5, &CGameMode::OnPartyList2},
    {0x0AE4, &CGameMode::OnPartyMember},       {0x0A43, &CGameMode::OnPartyMemberInfo2},
    {0x0AB2, &CGameMode::OnPartyMemberFlag},   {0x0A44, &CGameMode::OnPartyList3},
};

// Whole lengths of the fixed packets and the heads of the lists.
constexpr size_t kPartyMakeResultLength = 3;
// Fixed lengths include the two-byte packet id: here 2 + 4 for the account + 2 + 2 for the cell.
constexpr size_t kPartyMemberCellLength = 10;
// 2 for the id, 4 for the account, 26 skipped bytes, then the cell in the last 4.
constexpr size_t kPartyMemberCell2Length = 36;
// 2 + 4 account + 4 role + 4 skipped + 1 offline + 24 party name + 24 member name + 16 map name.
constexpr size_t kPartyMemberInfoLength = 79;
constexpr size_t kPartyMemberLeaveLength = 31;
constexpr size_t kPartyLeaderChangeLength = 10;
constexpr size_t kPartyInviteResultLength = 27;
constexpr size_t kPartyInviteResult2Length = 30;
// Four bytes of packet header and the 24-byte party name.
constexpr size_t kPartyListHeadLength = 28;
// 4 account + 24 name + 16 map + 1 role + 1 offline.
constexpr size_t kPartyListEntryLength = 46;
// The 46 bytes of the older entry, with a 4-byte character id and two 16-bit values added.
constexpr size_t kPartyList2EntryLength = 54;
// The entries of 0x0A44 carry no character id.
constexpr size_t kPartyList3EntryLength = 50;
// The 79 bytes of 0x0104 plus a 4-byte character id, two 16-bit values and two option bytes.
constexpr size_t kPartyMemberLength = 89;
// Like 0x0AE4 but without the character id, hence four bytes less.
constexpr size_t kPartyMemberInfo2Length = 85;
constexpr size_t kPartyMemberFlagLength = 7;
constexpr uint16_t kPartyInviteResult2Id = 0x02C5;

// These widths are part of the packet layout: changing one shifts each field read after it and
// breaks the lengths above.
constexpr size_t kPartyNameWidth = 24;
constexpr size_t kPartyMapNameWidth = 16;
// The cell of 0x02DF lies after fields the client does not read.
constexpr size_t kPartyCell2Offset = 32;

// Windows and their messages.
constexpr int32_t kPartyMemorialWndMsgLeader = 60;

// Colours (0xBBGGRR) and the chat line kind of the leader's line.
constexpr uint32_t kPartyCyan = 0xFFFF00;
constexpr uint32_t kPartyRed = 0x0000FF;
constexpr uint32_t kPartyYellow = 0x00FFFF;
constexpr int32_t kPartyLeaderLineKind = 11;

// Message-table texts.
constexpr int32_t kMsgStrPartyMade = 77;
constexpr int32_t kMsgStrPartyNameTaken = 78;
constexpr int32_t kMsgStrAlreadyInParty = 79;
constexpr int32_t kMsgStrPartyNotAllowedHere = 1387;
constexpr int32_t kMsgStrLeftParty = 84;
constexpr int32_t kMsgStrLeaveRefused2 = 1872;
constexpr int32_t kMsgStrLeaveRefused3 = 1873;
constexpr int32_t kMsgStrNewLeader = 1552;
constexpr int32_t kMsgStrInviteFollowedByName = 1388;

// Results of a member leaving.
constexpr uint8_t kLeaveRefused2 = 2;
constexpr uint8_t kLeaveRefused3 = 3;
// Results 0 and 1 take the member out of the list.
constexpr uint8_t kLeaveRemovesMemberBelow = 2;

// A member's role and offline state.
constexpr int32_t kRoleLeader = 0;
// In role fields 0 is the leader, and a leader who steps down is given 1.
constexpr int32_t kOffline = 1;

std::string PartyText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    // When formatting fails the text is emptied, so a half-built line never reaches the chat.
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

// Message 3 (the chat window comes up), then the line.
void PartyNotice(const std::string& text, uint32_t colour) {
    chatout::ShowChatWnd();
    chatout::Line(text, colour);
}

// How an answer to the player's invitation shows: a message-table text, the
// name followed by one, or one formatted with the name.
enum class InviteTextForm { Plain, NameFirst, Formatted };

// One row ties a result code to its text, the way the name is put in, and the line's colour.
struct InviteResultText {
    uint32_t result;
    int32_t msgStrId;
    InviteTextForm form;
    uint32_t colour;
};

// Codes are matched exactly, so the order of rows doesn't matter. A code without a row, such as 6,
// prints no line.
constexpr InviteResultText kInviteResultTexts[] = {
    {0, 80, InviteTextForm::Plain, kPartyRed},
    {1, 2060, InviteTextForm::NameFirst, kPartyRed},
    {2, 2061, InviteTextForm::NameFirst, kPartyCyan},
    {3, 83, InviteTextForm::Plain, kPartyRed},
    {4, 608, InviteTextForm::Plain, kPartyRed},
    {5, 1324, InviteTextForm::Plain, kPartyRed},
    {7, 71, InviteTextForm::Plain, kPartyRed},
    {8, kMsgStrInviteFollowedByName, InviteTextForm::Formatted, kPartyRed},
    {9, 1871, InviteTextForm::Plain, kPartyRed},
    {10, 3027, InviteTextForm::Plain, kPartyRed},
    {11, 3226, InviteTextForm::Plain, kPartyRed},
    {18, 3634, InviteTextForm::Plain, kPartyRed},
};

std::string InviteResultLine(const InviteResultText& entry, const std::string& name) {
    switch (entry.form) {
        case InviteTextForm::NameFirst:
            // The message text follows the name directly, so any space between them has to come
            // from the text itself.
            return name + MsgStr(entry.msgStrId);
        case InviteTextForm::Formatted:
            return PartyText(entry.msgStrId, {name.c_str()});
        case InviteTextForm::Plain:
            // Plain leaves the switch and shares the return below, which also covers a form value
            // outside the enum.
            break;
    }
    return MsgStr(entry.msgStrId);
}

// The map name without its last three characters when it is longer than
// four: the extension, which differs between the ground and world files.
std::string PartyMapStem(const std::string& mapName) {
    // "field.gat" and "field.rsw" both become "field.", with the dot kept. Names of four
    // characters or fewer have no room for a stem and an extension and are returned whole.
    if (mapName.size() <= 4) return mapName;
    return mapName.substr(0, mapName.size() - 3);
}

// The 54-byte entry of the newer list.
CGameMode::PartyMemberEntry ReadPartyList2Entry(PacketFieldReader& reader) {
    // The reads must follow the order of the fields in the packet, because the reader only moves
    // forward.
    CGameMode::PartyMemberEntry entry;
    entry.accountId = static_cast<int32_t>(reader.U32());
    entry.characterId = static_cast<int32_t>(reader.U32());
    entry.name = ReadMemberName(reader, kPartyNameWidth);
    entry.mapName = ReadMemberName(reader, kPartyMapNameWidth);
    entry.role = reader.U8();
    entry.offline = reader.U8();
    // The two values end up as the member's job and level in PartyRecordOf.
    entry.valueU = reader.I16();
    entry.valueV = reader.I16();
    return entry;
}

// An entry of 0x0A44 as the 54-byte entry it stands for, with character id 0.
CGameMode::PartyMemberEntry ReadPartyList3Entry(PacketFieldReader& reader) {
    CGameMode::PartyMemberEntry entry;
    // No character id is read here, so the entry keeps its default; reading one would shift the
    // name and each field after it.
    entry.accountId = static_cast<int32_t>(reader.U32());
    entry.name = ReadMemberName(reader, kPartyNameWidth);
    entry.mapName = ReadMemberName(reader, kPartyMapNameWidth);
    entry.role = reader.U8();
    entry.offline = reader.U8();
    entry.valueU = reader.I16();
    entry.valueV = reader.I16();
    return entry;
}

// A party list packet: the party's name, then members of `entryLength`
// bytes each, read by `readEntry`. Nothing when the packet is shorter than
// its head.
struct PartyListContents {
    std::string partyName;
    std::vector<CGameMode::PartyMemberEntry> members;
};
using PartyListEntryReader = CGameMode::PartyMemberEntry (*)(PacketFieldReader& reader);

// The entry length and the entry reader have to belong together: the length sets how many entries
// are read, the reader how many bytes each one takes.
std::optional<PartyListContents> ReadPartyListPacket(const uint8_t* packet, int32_t length, size_t entryLength,
                                                     PartyListEntryReader readEntry) {
    auto reader = chatout::ReadVariable(packet, length, kPartyListHeadLength);
    if (!reader) return std::nullopt;
    PartyListContents list;
    list.partyName = ReadMemberName(*reader, kPartyNameWidth);
    // Division drops an incomplete last entry. With 54-byte entries, a packet of 146 bytes leaves
    // 118 after the head, which gives 2 members and 10 ignored bytes.
    const size_t count = (static_cast<size_t>(length) - kPartyListHeadLength) / entryLength;
    list.members.reserve(count);
    for (size_t n = 0; n < count; ++n) list.members.push_back(readEntry(*reader));
    return list;
}

// Turns an entry of the newer packets into the record the client state keeps. It is marked valid,
// since lookups treat a record with m_valid 0 as no member, and not dead, as the entry has no
// field for that.
PARTY_MEMBER_RECORD PartyRecordOf(const CGameMode::PartyMemberEntry& entry) {
    PARTY_MEMBER_RECORD record;
    record.m_valid = 1;
    record.m_aid = entry.accountId;
    record.m_gid = entry.characterId;
    record.m_name = entry.name;
    record.m_mapName = entry.mapName;
    record.m_role = entry.role;
    record.m_offline = entry.offline;
    record.m_job = entry.valueU;
    record.m_level = entry.valueV;
    record.m_dead = 0;
    return record;
}

}  // namespace

PacketHandlerList PartyPacketHandlers() { return kPartyPacketHandlers; }

bool CGameMode::IsOnCurrentMap(const std::string& mapName) const {
    // Both names are trimmed, so a member's map matches the loaded world even when the extensions
    // differ.
    return PartyMapStem(mapName) == PartyMapStem(GetWorldName());
}

// ---- Making a party, members' cells ----

void CGameMode::OnPartyMakeResult(const uint8_t* packet, int32_t length) {
    // A packet that doesn't fit its expected length is counted as dropped and changes nothing; the
    // other handlers here begin in the same way.
    auto reader = PacketFieldReader::Of(packet, length, kPartyMakeResultLength);
    if (!reader) return CountDroppedPacket();
    chatout::ShowChatWnd();
    // A result above 3 brings up the chat window but prints no line.
    switch (reader->U8()) {
        case 0:
            chatout::Line(MsgStr(kMsgStrPartyMade), kPartyCyan);
            // Only a successful answer opens the party window.
            g_windowMgr.MakeWindow(kPartyWnd);
            return;
        case 1:
            return chatout::Line(MsgStr(kMsgStrPartyNameTaken), kPartyRed);
        case 2:
            return chatout::Line(MsgStr(kMsgStrAlreadyInParty), kPartyRed);
        case 3:
            return chatout::Line(MsgStr(kMsgStrPartyNotAllowedHere), kPartyRed);
        default:
            return;
    }
}

void CGameMode::OnPartyMemberCell(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberCellLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    // Cells are signed 16-bit numbers on the wire, widened before they go into the message.
    const int32_t x = reader->I16();
    const int32_t y = reader->I16();
    SendMsg(kMsgSetPartyMark, accountId, x, y);
}

void CGameMode::OnPartyMemberCell2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberCell2Length);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    // The id and the account, 6 bytes, are already read, so 26 more are skipped to reach the cell
    // at offset 32.
    reader->Skip(kPartyCell2Offset - 6);
    const int32_t x = reader->I16();
    const int32_t y = reader->I16();
    // The player's own cell is ignored here, which 0x0107 does not do.
    if (accountId == GetClientState().m_aid) return;
    SendMsg(kMsgSetPartyMark, accountId, x, y);
}

// ---- One member, members leaving, the leader ----

void CGameMode::OnPartyMemberInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberInfoLength);
    if (!reader) return CountDroppedPacket();
    PARTY_MEMBER_RECORD record;
    record.m_aid = static_cast<int32_t>(reader->U32());
    record.m_role = static_cast<int32_t>(reader->U32());
    // These four bytes are not kept, but they must be passed to reach the offline flag and the
    // names behind it.
    reader->Skip(4);
    record.m_offline = reader->U8();
    // The party name stands before the member's name in the packet, so it is read first and held
    // until the client state is updated.
    const std::string partyName = ReadMemberName(*reader, kPartyNameWidth);
    record.m_name = ReadMemberName(*reader, kPartyNameWidth);
    record.m_mapName = ReadMemberName(*reader, kPartyMapNameWidth);
    record.m_valid = 1;

    CClientState& state = GetClientState();
    state.m_partyName = chatout::MaskBadWords(partyName);
    // Another member who is offline or on a different map loses the mini map mark. No mark is made
    // here, since marks come with the cell packets.
    if (record.m_aid != state.m_aid) {
        if (record.m_offline == kOffline || !IsOnCurrentMap(record.m_mapName))
            SendMsg(kMsgRemovePartyMark, record.m_aid);
    } else if (record.m_role == kRoleLeader) {
        // The flag records that the player leads the party.
        state.m_partyFlag = 1;
    }
    state.AddPartyMember(record);
    state.RefreshMessengerGroupWnd();
}

void CGameMode::OnPartyMemberLeave(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberLeaveLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    const std::string name = ReadMemberName(*reader, kPartyNameWidth);
    const uint8_t result = reader->U8();
    // A refusal shows its text and leaves the member list and the marks as they were.
    if (result == kLeaveRefused2) return PartyNotice(MsgStr(kMsgStrLeaveRefused2), kPartyRed);
    if (result == kLeaveRefused3) return PartyNotice(MsgStr(kMsgStrLeaveRefused3), kPartyRed);

    CClientState& state = GetClientState();
    if (result < kLeaveRemovesMemberBelow) {
        // The mark is keyed by account id, which is found through the member's name, so the lookup
        // has to come before the record is removed.
        SendMsg(kMsgRemovePartyMark, state.GetPartyMemberAidByName(name));
        state.RemovePartyMemberByName(name);
    }
    // Leaving is recognised by comparing names. When it is the player who left, the whole party
    // state goes: leader flag, members, party name, marks, and the windows that depend on a party.
    if (name == state.m_charName) {
        state.m_partyFlag = 0;
        state.ClearParty();
        state.m_partyName.clear();
        PartyNotice(MsgStr(kMsgStrLeftParty), kPartyCyan);
        g_windowMgr.DeleteWindow(kPartySettingWnd);
        SendMsg(kMsgRemovePartyMarks);
        if (g_windowMgr.IsWindowOpen(kMemorialDunWnd)) g_windowMgr.DeleteWindow(kMemorialDunWnd);
        state.ClearMemberMarkers();
    }
    state.RefreshMessengerGroupWnd();
    // Uses the account id from the packet, so it doesn't depend on the member record, which may be
    // gone by now.
    SetActorTracked(accountId, 0);
}

void CGameMode::OnPartyLeaderChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyLeaderChangeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t oldLeader = static_cast<int32_t>(reader->U32());
    const int32_t newLeader = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    // A copy, so the name stays usable while the roles are changed below.
    const PARTY_MEMBER_RECORD leader = state.GetPartyMember(newLeader);
    // A new leader who isn't in the list leaves everything as it was, including the old leader's
    // role.
    if (leader.m_valid == 0) return;
    // The old leader is set first. Should both ids be the same, the second call wins and the
    // member ends as leader.
    state.SetPartyMemberRole(oldLeader, 1);
    state.SetPartyMemberRole(newLeader, 0);
    // Both set and cleared here, so the player loses the flag when someone else takes over.
    state.m_partyFlag = newLeader == state.m_aid ? 1 : 0;
    chatout::Line(PartyText(kMsgStrNewLeader, {leader.m_name.c_str()}), kPartyYellow, kPartyLeaderLineKind);
    state.RefreshMessengerGroupWnd();
    g_windowMgr.SendMsgIfOpen(kMemorialDunWnd, kPartyMemorialWndMsgLeader);
}

// ---- Answers to the player's invitations ----

void CGameMode::OnPartyInviteResult(const uint8_t* packet, int32_t length) {
    // The id is looked at before a reader exists because it decides which length to expect. It is
    // stored low byte first, so C5 02 is 0x02C5, and the checks before it keep a null or one-byte
    // packet from being read.
    const bool longForm = packet != nullptr && length >= 2 &&
                          (packet[0] | packet[1] << 8) == kPartyInviteResult2Id;
    auto reader =
        PacketFieldReader::Of(packet, length, longForm ? kPartyInviteResult2Length : kPartyInviteResultLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = ReadMemberName(*reader, kPartyNameWidth);
    // The long form has a 32-bit result and the short form one byte; both are widened to the type
    // used in the table.
    const uint32_t result = longForm ? reader->U32() : reader->U8();
    chatout::ShowChatWnd();
    for (const InviteResultText& entry : kInviteResultTexts) {
        // The first matching row ends the search. Without a match only the chat window has come
        // up.
        if (entry.result == result) return chatout::Line(InviteResultLine(entry, name), entry.colour);
    }
}

// ---- The member list ----

void CGameMode::OnPartyList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kPartyListHeadLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // The packet carries the whole list, so the old members go first; otherwise people who left
    // would stay beside the new entries.
    state.ClearParty();
    state.m_partyName = chatout::MaskBadWords(ReadMemberName(*reader, kPartyNameWidth));
    // Exactly 28 bytes means a party name without members, so there is nothing to read.
    if (static_cast<size_t>(length) == kPartyListHeadLength) return;
    // 166 bytes leave 138 after the head, which is 3 entries of 46.
    const size_t count = (static_cast<size_t>(length) - kPartyListHeadLength) / kPartyListEntryLength;
    for (size_t n = 0; n < count; ++n) {
        PARTY_MEMBER_RECORD record;
        record.m_valid = 1;
        record.m_aid = static_cast<int32_t>(reader->U32());
        record.m_name = ReadMemberName(*reader, kPartyNameWidth);
        record.m_mapName = ReadMemberName(*reader, kPartyMapNameWidth);
        record.m_role = reader->U8();
        record.m_offline = reader->U8();
        // Only the player's own entry decides the leader flag; other leaders are seen through
        // their role.
        if (record.m_aid == state.m_aid && record.m_role == kRoleLeader)
            state.m_partyFlag = 1;
        state.AddPartyMember(record);
    }
    state.RefreshMessengerGroupWnd();
}

void CGameMode::OnPartyList2(const uint8_t* packet, int32_t length) {
    // Reading is kept apart from applying, so a packet shorter than its head is dropped before the
    // current party is cleared.
    const auto list = ReadPartyListPacket(packet, length, kPartyList2EntryLength, ReadPartyList2Entry);
    if (!list) return CountDroppedPacket();
    SetPartyList(list->partyName, list->members);
}

void CGameMode::OnPartyList3(const uint8_t* packet, int32_t length) {
    // Differs from OnPartyList2 only in the entry length and its reader, and both end in
    // SetPartyList.
    const auto list = ReadPartyListPacket(packet, length, kPartyList3EntryLength, ReadPartyList3Entry);
    if (!list) return CountDroppedPacket();
    SetPartyList(list->partyName, list->members);
}

// Replaces the party as a whole: clear, name, members, then the parts that depend on the finished
// list.
void CGameMode::SetPartyList(const std::string& partyName, const std::vector<PartyMemberEntry>& members) {
    CClientState& state = GetClientState();
    state.ClearParty();
    state.m_partyName = chatout::MaskBadWords(partyName);
    for (const PartyMemberEntry& member : members) {
        if (member.accountId == state.m_aid && member.role == kRoleLeader)
            state.m_partyFlag = 1;
        state.AddPartyMember(PartyRecordOf(member));
    }
    // Runs after the members are added, so it works with the new list and not the cleared one.
    state.LoadMiniPartyInfo();
    state.RefreshMessengerGroupWnd();
}

// ---- One member of the newer packets ----

void CGameMode::OnPartyMember(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberLength);
    if (!reader) return CountDroppedPacket();
    PartyMemberEntry member;
    member.accountId = static_cast<int32_t>(reader->U32());
    member.characterId = static_cast<int32_t>(reader->U32());
    member.role = static_cast<int32_t>(reader->U32());
    member.valueU = reader->I16();
    member.valueV = reader->I16();
    // Four bytes that are not kept lie between the two values and the offline flag.
    reader->Skip(4);
    member.offline = reader->U8();
    const std::string partyName = ReadMemberName(*reader, kPartyNameWidth);
    member.name = ReadMemberName(*reader, kPartyNameWidth);
    member.mapName = ReadMemberName(*reader, kPartyMapNameWidth);
    // The two option bytes are the last fields, and the one for option A comes first.
    const uint8_t optionA = reader->U8();
    const uint8_t optionB = reader->U8();
    SetPartyMember(member, partyName, optionA, optionB);
}

void CGameMode::OnPartyMemberInfo2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberInfo2Length);
    if (!reader) return CountDroppedPacket();
    // This packet has no character id, so the entry's default stays. Apart from that the fields
    // come in the same order as in OnPartyMember.
    PartyMemberEntry member;
    member.accountId = static_cast<int32_t>(reader->U32());
    member.role = static_cast<int32_t>(reader->U32());
    member.valueU = reader->I16();
    member.valueV = reader->I16();
    reader->Skip(4);
    member.offline = reader->U8();
    const std::string partyName = ReadMemberName(*reader, kPartyNameWidth);
    member.name = ReadMemberName(*reader, kPartyNameWidth);
    member.mapName = ReadMemberName(*reader, kPartyMapNameWidth);
    const uint8_t optionA = reader->U8();
    const uint8_t optionB = reader->U8();
    SetPartyMember(member, partyName, optionA, optionB);
}

// Shared end of the two single-member packets. It updates the party name and options as well as
// the member, since each of these packets carries them along.
void CGameMode::SetPartyMember(const PartyMemberEntry& member, const std::string& partyName, uint8_t optionA,
                               uint8_t optionB) {
    CClientState& state = GetClientState();
    state.m_partyName = chatout::MaskBadWords(partyName);
    if (member.accountId != state.m_aid) {
        if (member.offline == kOffline || !IsOnCurrentMap(member.mapName)) {
            // Nobody offline or on another map can be shown at a cell of this one, so the mark is
            // taken off the mini map.
            SendMsg(kMsgRemovePartyMark, member.accountId);
            SetActorTracked(member.accountId, 0);
        } else {
            SetActorTracked(member.accountId, 1);
        }
    } else if (member.role == kRoleLeader) {
        state.m_partyFlag = 1;
    }
    // Any non-zero byte counts as on.
    state.m_partyOptionB = optionB != 0;
    state.m_partyOptionA = optionA != 0;
    state.AddPartyMember(PartyRecordOf(member));
    state.RefreshMessengerGroupWnd();
    SetActorTracked(member.accountId, 1);
}

void CGameMode::OnPartyMemberFlag(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyMemberFlagLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    const uint8_t value = reader->U8();
    CClientState& state = GetClientState();
    // A flag for an account that isn't in the list is ignored, and the window is not refreshed.
    if (state.GetPartyMember(accountId).m_valid == 0) return;
    state.SetPartyMemberFlag(accountId, value);
    state.RefreshMessengerGroupWnd();
}
