// What happens in the player's guild: the answers to creating a guild,
// inviting, proposing an alliance or a hostility and disbanding; the
// invitations and proposals that reach the player; members who leave or are
// expelled (the player included); the guild chat; and the guild member
// entries of the newer member packets.
//
// Names, reasons and chat texts come from the server: they are read through
// the bounded field reader, cut at their field width on whole characters,
// masked by the manner filter where they are shown, and only compared,
// stored or shown.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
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

constexpr PacketHandlerEntry kGuildResultPacketHandlers[] = {
    {0x0167, &CGameMode::OnGuildCreateResult},      {0x0169, &CGameMode::OnGuildInviteResult},
    {0x0173, &CGameMode::OnGuildAllianceResult},    {0x0181, &CGameMode::OnGuildHostilityResult},
    {0x015E, &CGameMode::OnGuildDisbandResult},     {0x014A, &CGameMode::OnGuildRequestResult},
    {0x014B, &CGameMode::OnGuildNamedResult},       {0x015F, &CGameMode::OnGuildTextNotice},
    {0x016A, &CGameMode::OnGuildInvitation},        {0x0171, &CGameMode::OnGuildAllianceProposal},
    {0x015A, &CGameMode::OnGuildMemberLeft},        {0x0A83, &CGameMode::OnGuildMemberLeftById},
    {0x0839, &CGameMode::OnGuildMemberExpelled},    {0x0A82, &CGameMode::OnGuildMemberExpelledById},
    {0x017F, &CGameMode::OnGuildChat},              {0x0AA6, &CGameMode::OnGuildMemberEntry},
    {0x0AA5, &CGameMode::OnGuildMemberEntryList},
};

// Whole lengths of the fixed packets.
constexpr size_t kGrByteResultLength = 3;
constexpr size_t kGrWordResultLength = 6;
constexpr size_t kGrNamedResultLength = 27;
constexpr size_t kGrTextNoticeLength = 42;
constexpr size_t kGrInvitationLength = 30;
constexpr size_t kGrDepartureByNameLength = 66;
constexpr size_t kGrDepartureByIdLength = 46;
constexpr size_t kGrMemberEntryPacketLength = 36;

constexpr size_t kGrNameWidth = 24;
constexpr size_t kGrReasonWidth = 40;
// The guild chat text follows the length word; longer packets are not shown.
constexpr size_t kGrChatTextAt = 4;
constexpr size_t kGrChatLengthMax = 365;
// The member entries of 0x0AA5 start after its length word.
constexpr size_t kGrMemberListHead = 4;
constexpr size_t kGrMemberEntrySize = 34;

// Colours (0xBBGGRR) and the guild's chat line kind.
constexpr uint32_t kGrRed = 0x0000FF;
constexpr uint32_t kGrYellow = 0x00FFFF;
constexpr uint32_t kGrCyan = 0xFFFF00;
constexpr uint32_t kGrChatColour = 0xB4FFB4;
constexpr int32_t kGrLineKind = 4;
constexpr int32_t kGrPlainLineKind = 0;

// Windows and the messages they are sent.
constexpr int32_t kGrTipWnd = 214;
constexpr int32_t kGrNameInputWnd = 213;
constexpr int32_t kGrStartPanelWnd = 212;
constexpr int32_t kGrJoinAcceptWnd = 70;
constexpr int32_t kGrAllyAcceptWnd = 72;
constexpr int32_t kGrJoinAcceptMsg = 73;
constexpr int32_t kGrAllyAcceptMsg = 74;
constexpr int32_t kGrModeMsgLeftGuild = 172;

// Message-table texts.
constexpr int32_t kGrMsgStrNotice = 367;
constexpr int32_t kGrMsgStrNamedResult = 387;
constexpr int32_t kGrMsgStrMemberLeft = 364;
constexpr int32_t kGrMsgStrMemberLeftReason = 365;
constexpr int32_t kGrMsgStrMemberExpelled = 370;
constexpr int32_t kGrMsgStrMemberExpelledReason = 371;
constexpr int32_t kGrMsgStrYouLeft = 489;
constexpr int32_t kGrMsgStrYouWereExpelled = 490;
constexpr int32_t kGrMsgStrDisbanded = 400;

// One listed result of a result packet: its text, colour and line kind.
struct GrResultLine {
    uint32_t result;
    int32_t msgStrId;
    uint32_t colour;
    int32_t kind;
};

constexpr GrResultLine kGrCreateLines[] = {
    {0, 374, kGrCyan, kGrLineKind},   {1, 375, kGrYellow, kGrLineKind},
    {2, 376, kGrYellow, kGrLineKind}, {3, 405, kGrYellow, kGrLineKind},
    {4, 2687, kGrYellow, kGrLineKind},
};
constexpr GrResultLine kGrInviteLines[] = {
    {0, 378, kGrRed, kGrLineKind},  {1, 379, kGrRed, kGrLineKind},
    {2, 380, kGrCyan, kGrLineKind}, {3, 381, kGrRed, kGrLineKind},
    {4, 2090, kGrRed, kGrLineKind},
};
constexpr GrResultLine kGrAllianceLines[] = {
    {0, 394, kGrYellow, kGrLineKind}, {1, 395, kGrYellow, kGrLineKind},
    {2, 396, kGrCyan, kGrLineKind},   {3, 397, kGrYellow, kGrLineKind},
    {4, 398, kGrYellow, kGrLineKind}, {5, 1717, kGrYellow, kGrLineKind},
};
constexpr GrResultLine kGrHostilityLines[] = {
    {0, 495, kGrCyan, kGrLineKind},
    {1, 496, kGrRed, kGrLineKind},
    {2, 497, kGrRed, kGrLineKind},
    {3, 1718, kGrRed, kGrLineKind},
};
constexpr GrResultLine kGrDisbandLines[] = {
    {0, kGrMsgStrDisbanded, kGrYellow, kGrLineKind},
    {1, 401, kGrYellow, kGrPlainLineKind},
    {2, 402, kGrYellow, kGrLineKind},
};
constexpr GrResultLine kGrRequestLines[] = {
    {0, 854, kGrCyan, kGrPlainLineKind},
    {3, 830, kGrYellow, kGrPlainLineKind},
    {4, 833, kGrYellow, kGrPlainLineKind},
};

template <size_t N>
void ShowGrResultLine(const GrResultLine (&lines)[N], uint32_t result) {
    for (const GrResultLine& line : lines) {
        if (line.result == result) return chatout::Line(MsgStr(line.msgStrId), line.colour, line.kind);
    }
}

// A message-table text formatted with the arguments; empty when the text
// is not a format that takes them.
std::string GrText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

void GrLine(const std::string& text, uint32_t colour) { chatout::Line(text, colour, kGrLineKind); }

// The name of another member's character id: the name dictionary's, else
// the placeholder text.
std::string GrMemberNameOf(int32_t characterId) {
    const std::string name = GetPlayerNameByID(static_cast<uint32_t>(characterId));
    return name.empty() ? MsgStr(CPlayerNameDictionary::kMsgUnknownName) : name;
}

// The two lines of another member's departure: who, and why.
void ShowGrDeparture(int32_t whoText, int32_t reasonText, const std::string& name, const std::string& reason) {
    GrLine(GrText(whoText, {name.c_str()}), kGrYellow);
    GrLine(GrText(reasonText, {chatout::MaskBadWords(reason).c_str()}), kGrYellow);
}

bool GrMembersRequested() { return g_guildInfoStore.m_membersFlag == 1; }

// One 34-byte member entry; the name is the caller's.
CGuildInfoStore::Member ReadGrMemberEntry(PacketFieldReader& reader) {
    CGuildInfoStore::Member member;
    member.accountId = static_cast<int32_t>(reader.U32());
    member.charId = static_cast<int32_t>(reader.U32());
    member.headStyle = reader.I16();
    member.headPalette = reader.I16();
    member.sex = reader.I16();
    member.job = reader.I16();
    member.memberFigure = reader.I16();
    member.contribution = reader.I32();
    member.online = reader.I32();
    member.positionId = reader.I32();
    member.timeStamp = reader.I32();
    return member;
}

}  // namespace

PacketHandlerList GuildResultPacketHandlers() { return kGuildResultPacketHandlers; }

// ---- The player's own departure ----

CPlayer* CGameMode::OwnPlayerActor() const { return m_world != nullptr ? m_world->GetPlayer() : nullptr; }

void CGameMode::LeaveGuildWholly(bool removeGuildSkills) {
    if (removeGuildSkills) GetClientState().ClearGuildSkillShortcuts();
    g_guildInfoStore.Clear();
    GetClientState().m_isInGuild = 0;
    g_windowMgr.DeleteWindow(kGuildTabWnd);
    GrLine(MsgStr(kGrMsgStrYouLeft), kGrRed);
    // Guild id 0 also takes the emblem off the player's character.
    if (CPlayer* player = OwnPlayerActor()) player->SetGuildId(0);
    SendMsg(kGrModeMsgLeftGuild);
}

// The player was expelled: the store keeps its lists; only the guild id goes.
void CGameMode::LeaveGuildExpelled() {
    g_guildInfoStore.m_guildId = 0;
    GetClientState().m_isInGuild = 0;
    g_windowMgr.DeleteWindow(kGuildTabWnd);
    GrLine(MsgStr(kGrMsgStrYouWereExpelled), kGrRed);
    SendMsg(kGrModeMsgLeftGuild);
}

// ---- Results ----

void CGameMode::OnGuildCreateResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrByteResultLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    ShowGrResultLine(kGrCreateLines, result);
    if (result != 0) return;
    g_windowMgr.DeleteWindow(kGrTipWnd);
    g_windowMgr.DeleteWindow(kGrNameInputWnd);
    g_windowMgr.DeleteWindow(kGrStartPanelWnd);
}

void CGameMode::OnGuildInviteResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrByteResultLength);
    if (!reader) return CountDroppedPacket();
    chatout::ShowChatWnd();
    ShowGrResultLine(kGrInviteLines, reader->U8());
}

void CGameMode::OnGuildAllianceResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrByteResultLength);
    if (!reader) return CountDroppedPacket();
    ShowGrResultLine(kGrAllianceLines, reader->U8());
}

void CGameMode::OnGuildHostilityResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrByteResultLength);
    if (!reader) return CountDroppedPacket();
    ShowGrResultLine(kGrHostilityLines, reader->U8());
}

// Result 0: the guild is gone. The guild skills leave the bars, the store
// is emptied and the guild window closes.
void CGameMode::OnGuildDisbandResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrWordResultLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t result = reader->U32();
    if (result == 0) {
        GetClientState().ClearGuildSkillShortcuts();
        g_guildInfoStore.Clear();
        GetClientState().m_isInGuild = 0;
        g_windowMgr.DeleteWindow(kGuildTabWnd);
    }
    ShowGrResultLine(kGrDisbandLines, result);
}

void CGameMode::OnGuildRequestResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrWordResultLength);
    if (!reader) return CountDroppedPacket();
    ShowGrResultLine(kGrRequestLines, reader->U32());
}

void CGameMode::OnGuildNamedResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrNamedResultLength);
    if (!reader) return CountDroppedPacket();
    if (reader->U8() != 0) return;
    const std::string name = ReadMemberName(*reader, kGrNameWidth);
    chatout::Line(GrText(kGrMsgStrNamedResult, {name.c_str()}), kGrCyan, kGrPlainLineKind);
}

void CGameMode::OnGuildTextNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrTextNoticeLength);
    if (!reader) return CountDroppedPacket();
    const std::string text = ReadMemberName(*reader, kGrReasonWidth);
    GrLine(GrText(kGrMsgStrNotice, {text.c_str()}), kGrYellow);
}

// ---- Invitations and proposals that reach the player ----

void CGameMode::OnGuildInvitation(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrInvitationLength);
    if (!reader) return CountDroppedPacket();
    const int32_t guildId = static_cast<int32_t>(reader->U32());
    const std::string name = chatout::MaskBadWords(ReadMemberName(*reader, kGrNameWidth));
    if (UIWindow* window = g_windowMgr.MakeWindow(kGrJoinAcceptWnd))
        window->SendMsg(nullptr, kGrJoinAcceptMsg, guildId, reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::OnGuildAllianceProposal(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrInvitationLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    const std::string name = chatout::MaskBadWords(ReadMemberName(*reader, kGrNameWidth));
    if (UIWindow* window = g_windowMgr.MakeWindow(kGrAllyAcceptWnd))
        window->SendMsg(nullptr, kGrAllyAcceptMsg, accountId, reinterpret_cast<intptr_t>(name.c_str()));
}

// ---- Members leaving and expelled ----

void CGameMode::OnGuildMemberLeft(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrDepartureByNameLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = ReadMemberName(*reader, kGrNameWidth);
    const std::string reason = ReadMemberName(*reader, kGrReasonWidth);
    if (name == GetClientState().m_charName) return LeaveGuildWholly(false);
    if (GrMembersRequested()) g_guildInfoStore.RemoveMemberByName(name);
    ShowGrDeparture(kGrMsgStrMemberLeft, kGrMsgStrMemberLeftReason, name, reason);
}

void CGameMode::OnGuildMemberLeftById(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrDepartureByIdLength);
    if (!reader) return CountDroppedPacket();
    const int32_t characterId = static_cast<int32_t>(reader->U32());
    const std::string reason = ReadMemberName(*reader, kGrReasonWidth);
    if (characterId == GetClientState().m_gid) return LeaveGuildWholly(true);
    // Removing the member also takes the guild from its actor in the world.
    if (GrMembersRequested()) g_guildInfoStore.RemoveMemberById(characterId);
    ShowGrDeparture(kGrMsgStrMemberLeft, kGrMsgStrMemberLeftReason, GrMemberNameOf(characterId), reason);
    ClearGuildOfCharacter(characterId);
}

void CGameMode::OnGuildMemberExpelled(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrDepartureByNameLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = ReadMemberName(*reader, kGrNameWidth);
    const std::string reason = ReadMemberName(*reader, kGrReasonWidth);
    if (name == GetClientState().m_charName) return LeaveGuildExpelled();
    if (GrMembersRequested()) g_guildInfoStore.RemoveMemberByName(name);
    ShowGrDeparture(kGrMsgStrMemberExpelled, kGrMsgStrMemberExpelledReason, name, reason);
    g_guildInfoStore.AddExpelled({.charId = 0, .name = name, .secondText = {}, .reason = reason});
}

void CGameMode::OnGuildMemberExpelledById(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrDepartureByIdLength);
    if (!reader) return CountDroppedPacket();
    const int32_t characterId = static_cast<int32_t>(reader->U32());
    const std::string reason = ReadMemberName(*reader, kGrReasonWidth);
    if (characterId == GetClientState().m_gid) {
        GetClientState().ClearGuildSkillShortcuts();
        LeaveGuildExpelled();
        if (CPlayer* player = OwnPlayerActor()) player->SetGuildId(0);
        g_guildInfoStore.ClearCastles();
        return;
    }
    if (GrMembersRequested()) g_guildInfoStore.RemoveMemberById(characterId);
    const std::string name = GrMemberNameOf(characterId);
    ShowGrDeparture(kGrMsgStrMemberExpelled, kGrMsgStrMemberExpelledReason, name, reason);
    g_guildInfoStore.AddExpelled({.charId = 0, .name = name, .secondText = {}, .reason = reason});
}

void CGameMode::ClearGuildOfCharacter(int32_t characterId) {
    if (m_world == nullptr) return;
    if (CGameActor* actor = m_world->GetActorBySecondID(static_cast<uint32_t>(characterId)))
        actor->SetGuildId(0);
}

// ---- Guild chat ----

void CGameMode::OnGuildChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGrChatTextAt);
    if (!reader) return CountDroppedPacket();
    if (static_cast<size_t>(length) <= kGrChatTextAt || static_cast<size_t>(length) > kGrChatLengthMax)
        return;
    const std::string text = chatout::MaskBadWords(reader->RestText());
    if (GetClientState().m_chatHideOptions[1] != 1) chatout::Line(text, kGrChatColour, kGrLineKind);
    LogChatLine(text);
}

// ---- Guild member entries ----

// One member, added while the guild window has asked for the member list.
void CGameMode::OnGuildMemberEntry(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGrMemberEntryPacketLength);
    if (!reader) return CountDroppedPacket();
    if (!GrMembersRequested()) return;
    CGuildInfoStore::Member member = ReadGrMemberEntry(*reader);
    member.name = GrMemberNameOf(member.charId);
    g_guildInfoStore.AddMember(member);
    g_guildInfoStore.RefreshMembers();
    g_windowMgr.RefreshGuildWindows();
}

// The whole member list. Only the player's own entry has a name here; the
// others get theirs when the name dictionary learns them.
void CGameMode::OnGuildMemberEntryList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGrMemberListHead);
    if (!reader) return CountDroppedPacket();
    const size_t count = (static_cast<size_t>(length) - kGrMemberListHead) / kGrMemberEntrySize;
    const CClientState& state = GetClientState();
    g_guildInfoStore.m_memberCount = static_cast<int32_t>(count);
    g_guildInfoStore.ClearMembers();
    for (size_t index = 0; index < count; ++index) {
        CGuildInfoStore::Member member = ReadGrMemberEntry(*reader);
        if (member.charId == state.m_gid) member.name = state.m_charName;
        g_guildInfoStore.AddMember(member);
    }
    g_guildInfoStore.RefreshMembers();
    g_windowMgr.RefreshGuildWindows();
}
