// The player's guild: its identity and rights, its information block (three
// layouts), the member status value, the notice, the emblem and the guild
// skill list; the guild members' marks on the mini map, and a record of two
// names and a time for the status window.
//
// Names and texts from these packets are cut at their field widths on whole
// characters; guild names and notices pass the manner filter before they are
// kept. The emblem is checked before it is stored or shown.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CGuildMgr.h"
#include "data/CSkillInfo.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"

namespace {

constexpr PacketHandlerEntry kGuildInfoPacketHandlers[] = {
    {0x016C, &CGameMode::OnGuildOwnInfo},      {0x0150, &CGameMode::OnGuildInfoBlock},
    {0x0A84, &CGameMode::OnGuildInfoBlock2},   {0x01B6, &CGameMode::OnGuildInfo2},
    {0x014E, &CGameMode::OnGuildMemberStatus}, {0x016F, &CGameMode::OnGuildNoticeText},
    {0x0152, &CGameMode::OnGuildEmblemImage},  {0x0162, &CGameMode::OnGuildSkillList},
    {0x021F, &CGameMode::OnNamePairRecord},    {0x01EB, &CGameMode::OnGuildMemberCell},
    {0x01EC, &CGameMode::OnGuildMemberMap},
};

// Whole lengths of the fixed packets and the heads of the variable ones.
constexpr size_t kGiOwnGuildLength = 43;
constexpr size_t kGiInfoBlockLength = 110;
constexpr size_t kGiInfoBlock2Length = 94;
constexpr size_t kGiInfo2Length = 114;
constexpr size_t kGiMemberStatusLength = 6;
constexpr size_t kGiNoticeLength = 182;
constexpr size_t kGiEmblemHeadLength = 12;
constexpr size_t kGiSkillListHeadLength = 6;
constexpr size_t kGiSkillEntryLength = 37;
constexpr size_t kGiNamePairLength = 66;
constexpr size_t kGiMemberCellLength = 10;
constexpr size_t kGiMemberMapLength = 26;

// Field widths.
constexpr size_t kGiNameWidth = 24;
constexpr size_t kGiInfoBlockLandWidth = 16;   // to the end of the 110-byte block
constexpr size_t kGiInfoBlock2LandWidth = 20;  // up to the master's id at 90
constexpr size_t kGiInfo2LandWidth = 20;       // to the end of the 114-byte block
constexpr size_t kGiNoticeSubjectWidth = 60;
constexpr size_t kGiNoticeTextWidth = 120;
constexpr size_t kGiMapNameWidth = 16;
// The unread bytes of a guild skill entry between its SP cost and its
// upgradable flag.
constexpr size_t kGiSkillEntryGap = 26;

// Rights word bits of the own-guild packet.
constexpr uint32_t kGiRightsBit0 = 1u << 0;
constexpr uint32_t kGiRightsBit4 = 1u << 4;

// Kinds of the guild information request (game-mode message 107).
constexpr int32_t kGiGuildInfoKindInfo = 3;
constexpr int32_t kGiGuildInfoKindMembers = 1;

// Game-mode messages of the mini-map marks.
constexpr int32_t kGiMsgGuildMemberMarkSet = 170;
constexpr int32_t kGiMsgGuildMemberMarkRemove = 171;

// Windows and their messages.
constexpr int32_t kGiGuildInfoManageWnd = CGuildMgr::kGuildInfoManageWnd;
constexpr int32_t kGiWndMsgEmblemChanged = 60;
constexpr int32_t kGiGuildSkillWnd = 63;
constexpr int32_t kGiStatusWnd = 11;
constexpr int32_t kGiWndMsgRefill = 23;
constexpr int32_t kGiWndMsgRedrawValues = 35;

constexpr uint32_t kGiNoticeColour = 0x80FFFF;

constexpr int32_t kGiFirstGuildSkill = 10000;
constexpr int32_t kGiLastGuildSkill = 10019;

CPlayer* GuildPlayerOf(const CGameMode& mode) {
    return mode.m_world != nullptr ? mode.m_world->GetPlayer() : nullptr;
}

// The nine guild values the information blocks carry after the guild id, in
// their packet order; `countIsOnline` stores the second one as the online
// count instead of the member count.
void ReadGuildValues(PacketFieldReader& reader, CGuildInfoStore& store, bool countIsOnline) {
    store.m_level = reader.I32();
    (countIsOnline ? store.m_onlineCount : store.m_memberCount) = reader.I32();
    store.m_maxMembers = reader.I32();
    store.m_averageLevel = reader.I32();
    store.m_exp = reader.I32();
    store.m_nextExp = reader.I32();
    store.m_points = reader.I32();
    store.m_tendency1 = reader.I32();
    store.m_tendency2 = reader.I32();
}

void SetGuildEmblemVersion(int32_t guildId, int32_t version) {
    if (CGuildMgr* guilds = CGuildMgr::GetInstance()) guilds->SetEmblemVersion(guildId, version);
}

// Days since 1970-01-01 to a (year, month, day) of the proleptic Gregorian
// calendar.
void NamePairCivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// A Windows file time (100-nanosecond steps since 1601-01-01, UTC) as the
// calendar date and time of the record.
void SetNamePairFileTime(CClientState::NamePairRecord& record, uint64_t fileTime) {
    constexpr uint64_t kGiStepsPerSecond = 10'000'000;
    constexpr int64_t kGiSecondsPerDay = 86'400;
    // Days from 1601-01-01 to 1970-01-01.
    constexpr int64_t kGiDaysBefore1970 = 134'774;
    const auto seconds = static_cast<int64_t>(fileTime / kGiStepsPerSecond);
    const int64_t days = seconds / kGiSecondsPerDay - kGiDaysBefore1970;
    const int64_t secondOfDay = seconds % kGiSecondsPerDay;
    NamePairCivilFromDays(days, record.year, record.month, record.day);
    record.hour = static_cast<int32_t>(secondOfDay / 3600);
    record.minute = static_cast<int32_t>(secondOfDay / 60 % 60);
    record.second = static_cast<int32_t>(secondOfDay % 60);
}

}  // namespace

PacketHandlerList GuildInfoPacketHandlers() { return kGuildInfoPacketHandlers; }

// ---- The guild's identity and information ----

void CGameMode::OnGuildOwnInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiOwnGuildLength);
    if (!reader) return CountDroppedPacket();
    const auto guildId = static_cast<int32_t>(reader->U32());
    const auto emblemVersion = static_cast<int32_t>(reader->U32());
    const uint32_t rights = reader->U32();
    const uint8_t isMaster = reader->U8();

    CGuildInfoStore& store = g_guildInfoStore;
    store.m_guildId = guildId;
    store.m_rightsBit0 = (rights & kGiRightsBit0) != 0 ? 1 : 0;
    store.m_rightsBit4 = (rights & kGiRightsBit4) != 0 ? 1 : 0;
    store.m_isMaster = isMaster;
    GetClientState().m_isInGuild = guildId != 0 ? 1 : 0;
    if (CPlayer* player = GuildPlayerOf(*this)) player->SetGuildEmblem(guildId, emblemVersion);
    if (store.m_infoFlag == 0) {
        store.m_infoFlag = 1;
        SendMsg(kMsgGuildInfo, kGiGuildInfoKindInfo);
    }
    if (store.m_membersFlag == 0) {
        store.m_membersFlag = 1;
        SendMsg(kMsgGuildInfo, kGiGuildInfoKindMembers);
    }
}

void CGameMode::OnGuildInfoBlock(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiInfoBlockLength);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    const auto guildId = static_cast<int32_t>(reader->U32());
    ReadGuildValues(*reader, store, false);
    const auto emblemVersion = static_cast<int32_t>(reader->U32());
    store.m_guildName = chatout::MaskBadWords(ReadMemberName(*reader, kGiNameWidth));
    store.m_masterName = ReadMemberName(*reader, kGiNameWidth);
    store.m_isMaster = store.m_masterName == GetClientState().m_charName ? 1 : 0;
    store.m_landName = ReadMemberName(*reader, kGiInfoBlockLandWidth);
    store.m_guildId = guildId;
    SetGuildEmblemVersion(guildId, emblemVersion);
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildInfoBlock2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiInfoBlock2Length);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    const auto guildId = static_cast<int32_t>(reader->U32());
    ReadGuildValues(*reader, store, true);
    const auto emblemVersion = static_cast<int32_t>(reader->U32());
    store.m_guildName = chatout::MaskBadWords(ReadMemberName(*reader, kGiNameWidth));
    store.m_landName = ReadMemberName(*reader, kGiInfoBlock2LandWidth);
    const auto masterId = static_cast<int32_t>(reader->U32());
    store.m_masterName = GuildMemberNameOf(masterId);
    if (store.m_masterName == GetClientState().m_charName) store.m_isMaster = 1;
    store.m_masterId = masterId;
    store.m_guildId = guildId;
    SetGuildEmblemVersion(guildId, emblemVersion);
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildInfo2(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiInfo2Length);
    if (!reader) return CountDroppedPacket();
    CGuildInfoStore& store = g_guildInfoStore;
    const auto guildId = static_cast<int32_t>(reader->U32());
    ReadGuildValues(*reader, store, false);
    // The guild information window shows this count against the limit.
    store.m_onlineCount = store.m_memberCount;
    const auto emblemVersion = static_cast<int32_t>(reader->U32());
    store.m_guildName = chatout::MaskBadWords(ReadMemberName(*reader, kGiNameWidth));
    store.m_masterName = ReadMemberName(*reader, kGiNameWidth);
    store.m_isMaster = store.m_masterName == GetClientState().m_charName ? 1 : 0;
    store.m_landName = ReadMemberName(*reader, kGiInfo2LandWidth);
    store.m_guildId = guildId;
    SetGuildEmblemVersion(guildId, emblemVersion);
    g_windowMgr.RefreshGuildWindows();
}

void CGameMode::OnGuildMemberStatus(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiMemberStatusLength);
    if (!reader) return CountDroppedPacket();
    g_guildInfoStore.m_memberStatus = reader->I32();
}

// ---- Notice and emblem ----

void CGameMode::OnGuildNoticeText(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiNoticeLength);
    if (!reader) return CountDroppedPacket();
    std::string subject = ReadMemberName(*reader, kGiNoticeSubjectWidth);
    std::string text = ReadMemberName(*reader, kGiNoticeTextWidth);
    if (GetClientState().m_guildNoticeDisplay == 1) {
        subject = chatout::MaskBadWords(subject);
        text = chatout::MaskBadWords(text);
        for (const std::string* line : {&subject, &text}) {
            if (!line->empty()) chatout::Line("[ " + *line + " ]", kGiNoticeColour);
        }
    }
    g_guildInfoStore.m_noticeSubject = subject;
    g_guildInfoStore.m_noticeText = text;
}

void CGameMode::OnGuildEmblemImage(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGiEmblemHeadLength);
    if (!reader) return CountDroppedPacket();
    const auto guildId = static_cast<int32_t>(reader->U32());
    const auto version = static_cast<int32_t>(reader->U32());
    const int32_t imageLength = length - static_cast<int32_t>(kGiEmblemHeadLength);
    // A picture that would not load is neither kept nor shown.
    if (!GetClientState().StoreGuildEmblem(packet + kGiEmblemHeadLength, imageLength, guildId, version))
        return CountDroppedPacket();
    if (guildId != g_guildInfoStore.GetGuildId()) return;
    if (CPlayer* player = GuildPlayerOf(*this)) player->SetGuildEmblem(guildId, version);
    g_windowMgr.SendMsgIfOpen(kGiGuildInfoManageWnd, kGiWndMsgEmblemChanged);
}

// ---- Guild skills ----

void CGameMode::OnGuildSkillList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGiSkillListHeadLength);
    if (!reader) return CountDroppedPacket();
    m_skillUpdateValue = 0;
    CClientState& state = GetClientState();
    state.m_guildSkillList.clear();
    const int16_t skillPoints = reader->I16();
    const size_t count = (static_cast<size_t>(length) - kGiSkillListHeadLength) / kGiSkillEntryLength;
    for (size_t n = 0; n < count; ++n) {
        CSkillInfo skill = CSkillInfo::MakeFull();
        skill.m_id = reader->U16();
        skill.m_type = static_cast<int32_t>(reader->U32());
        skill.m_level = reader->I16();
        skill.m_spCost = reader->I16();
        reader->Skip(kGiSkillEntryGap);
        skill.m_upgradable = reader->U8();
        if (skill.m_id < kGiFirstGuildSkill || skill.m_id > kGiLastGuildSkill) continue;
        skill.m_idName = skill.GetSkillIdName();
        state.AddGuildSkill(skill);
    }
    state.m_guildSkillPoints = skillPoints;
    state.RedrawMarkedWindows();
    g_windowMgr.SendMsgIfOpen(kGiGuildSkillWnd, kGiWndMsgRefill);
    g_windowMgr.SendMsgIfOpen(kShortcutWnd, kGiWndMsgRefill);
}

// ---- Two names and a time for the status window ----

void CGameMode::OnNamePairRecord(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiNamePairLength);
    if (!reader) return CountDroppedPacket();
    CClientState::NamePairRecord record;
    record.value1 = reader->U32();
    record.value2 = reader->U32();
    record.name1 = ReadMemberName(*reader, kGiNameWidth);
    record.name2 = ReadMemberName(*reader, kGiNameWidth);
    const uint32_t timeLow = reader->U32();
    const uint32_t timeHigh = reader->U32();
    // A time whose low word is 0 stands for no time: the record keeps month 0.
    if (timeLow != 0) SetNamePairFileTime(record, static_cast<uint64_t>(timeHigh) << 32 | timeLow);
    GetClientState().m_namePairRecord = record;
    g_windowMgr.SendMsgIfOpen(kGiStatusWnd, kGiWndMsgRedrawValues);
}

// ---- Guild members on the mini map ----

void CGameMode::OnGuildMemberCell(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiMemberCellLength);
    if (!reader) return CountDroppedPacket();
    const auto accountId = static_cast<int32_t>(reader->U32());
    const int32_t x = reader->I16();
    const int32_t y = reader->I16();
    if (accountId == GetClientState().m_aid) return;
    SendMsg(kGiMsgGuildMemberMarkSet, accountId, x, y);
}

void CGameMode::OnGuildMemberMap(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGiMemberMapLength);
    if (!reader) return CountDroppedPacket();
    reader->Skip(4);
    const auto accountId = static_cast<int32_t>(reader->U32());
    const std::string mapName = ReadMemberName(*reader, kGiMapNameWidth);
    if (IsOnCurrentMap(mapName)) return SetActorTracked(accountId, 1);
    SendMsg(kGiMsgGuildMemberMarkRemove, accountId);
    SetActorTracked(accountId, 0);
}
