// The packets of the player's, the homunculus's and the mercenary's skills:
// the skill lists, single skills added or changed, the reasons a skill
// failed, and the cooldowns that the shortcut and quick-slot windows draw.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "data/CCooltimer.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CReplayMgr.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Where several ids share one handler, that handler reads the id again from the packet's first two
// bytes, low byte first, to tell the forms apart.
constexpr uint16_t kPlayerSkillList = 0x010F;
constexpr uint16_t kHomunSkillList = 0x0235;
constexpr uint16_t kMercenarySkillList = 0x029D;
constexpr uint16_t kPlayerSkillListShort = 0x0B32;
constexpr uint16_t kSkillAdded = 0x0111;
constexpr uint16_t kSkillAddedLong = 0x0B31;
constexpr uint16_t kSkillChanged = 0x07E1;
constexpr uint16_t kSkillChangedLong = 0x0B33;
constexpr uint16_t kPlayerSkillLevel = 0x010E;
constexpr uint16_t kHomunSkillLevel = 0x0239;
constexpr uint16_t kMercenarySkillLevel = 0x029E;
constexpr uint16_t kSkillForOneUse = 0x0147;
constexpr uint16_t kSkillFailed = 0x0110;
constexpr uint16_t kSkillCooldown = 0x043D;
constexpr uint16_t kSkillCooldownList = 0x0985;
constexpr uint16_t kSkillCooldownEnds = 0x043E;
constexpr uint16_t kSkillChoiceList = 0x0442;

// Lengths of the fixed packets and the heads and records of the lists.
constexpr size_t kListHeadLength = 4;
// A 12-byte head (id 2, type 4, level, SP cost and range 2 each), the 24-byte name and the
// upgradable byte: 12 + 24 + 1 = 37.
constexpr size_t kListEntryLength = 37;
// The same 12-byte head without a name, then the upgradable byte and a 2-byte second level: 12 + 1
// + 2 = 15.
constexpr size_t kShortListEntryLength = 15;
constexpr size_t kListEntryNameLength = 24;
// The fixed lengths include the 2-byte packet id, so this is 2 + 37, and the long form below is 2
// + 15. Keep each one in step with the reads of its handler.
constexpr size_t kSkillAddedLength = 39;
constexpr size_t kSkillAddedLongLength = 17;
constexpr size_t kSkillChangedLength = 15;
constexpr size_t kSkillChangedLongLength = 17;
constexpr size_t kSkillLevelLength = 11;
constexpr size_t kSkillForOneUseLength = 39;
constexpr size_t kSkillFailedLength = 14;
constexpr size_t kSkillCooldownLength = 8;
constexpr size_t kCooldownRecordLength = 10;
constexpr size_t kCooldownEndRecordLength = 6;
// The cooldown lists count their records from the length less 2.
constexpr int32_t kCooldownCountBase = 2;
constexpr size_t kChoiceListHeadLength = 8;

// Player skill ids are 1 .. kPlayerSkillIdEnd - 1.
constexpr int32_t kPlayerSkillIdEnd = 5390;
// Only AddSkill tests for this id, to set m_skill336Mark; a skill list that contains the skill
// leaves the mark alone.
constexpr int32_t kMarkedSkill = 336;

// Windows.
constexpr int32_t kSkillChoiceWnd = 99;
constexpr int32_t kMsgChoiceValue = 27;
constexpr int32_t kMsgChoiceSkill = 31;

// Skill failure lines.
constexpr uint32_t kFailureColour = 0xFF;
constexpr int32_t kFailureLineKind = 10;
constexpr int32_t kActorMsgSkillLine = 143;

bool IsStatusReplayClock() { return CReplayMgr::GetInstance().IsPlaying(); }

// Fills a full skill record from an entry; the id name comes from the scripts.
CSkillInfo RecordOf(const CGameMode::SkillEntry& entry) {
    // The lists, AddSkill and OnSkillForOneUse all build their records here, so a field added to
    // SkillEntry has to be copied here to reach them. UpdateSkill copies the fields itself, onto a
    // stored record.
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = entry.skillId;
    skill.m_type = entry.type;
    skill.m_level = entry.level;
    skill.m_spCost = entry.spCost;
    skill.m_range = entry.range;
    skill.m_upgradable = entry.upgradable;
    skill.m_idName = GetSkillIdNameById(entry.skillId);
    // The handlers fill secondLevel from a 16-bit read or from the level, which is also read as 16
    // bits, so the narrowing loses nothing for them.
    skill.m_level2 = static_cast<int16_t>(entry.secondLevel);
    return skill;
}

// The head of a skill packet: id, type, level, SP cost and range.
CGameMode::SkillEntry ReadSkillHead(PacketFieldReader& reader) {
    // The reads must stay in packet order. They use up 12 bytes and leave the reader where the
    // forms differ: at the name in the long-name forms, at the upgradable byte in the others.
    CGameMode::SkillEntry entry;
    entry.skillId = reader.U16();
    entry.type = static_cast<int32_t>(reader.U32());
    entry.level = reader.I16();
    entry.spCost = reader.I16();
    entry.range = reader.I16();
    return entry;
}

// The number of whole records of `recordLength` in a list of `count`
// claimed records that start at `head`: never more than the packet holds.
size_t RecordCount(int32_t length, size_t head, size_t recordLength, int32_t countBase) {
    // The length must be at least `head`, or the unsigned subtraction below wraps round; callers
    // get a reader for the head first. With a base of 2, a head of 4 and 10-byte records, a length
    // of 22 claims (22 - 2) / 10 = 2 records but holds (22 - 4) / 10 = 1, so the result is 1.
    const int32_t claimed = (length - countBase) / static_cast<int32_t>(recordLength);
    const size_t present = (static_cast<size_t>(length) - head) / recordLength;
    return claimed <= 0 ? 0 : std::min(static_cast<size_t>(claimed), present);
}

// Both the plain and the formatted failure texts end here, which gives them the same colour and
// line kind in the chat.
void FailureLine(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kFailureColour),
                        kFailureLineKind);
}

void FailureMsgStr(int32_t id) { FailureLine(MsgStr(id)); }

// The message text filled in with the arguments; a text whose conversions
// do not fit them is shown as it is.
std::string FormatFailure(int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = MsgStr(id);
    std::string text;
    // The arguments must match the conversions of the message text in number and kind. When they
    // do not, the raw text replaces the result, so the caller still has a line to print.
    if (!CheckedFormat(text, format, args).IsOk()) text = format;
    return text;
}

// A message text by a key: a failure cause, or the value that selects the
// text within one cause.
struct SkillFailureText {
    int32_t key;
    // Must not be 0 in any row: FindFailureText returns 0 for a missing key, and its callers then
    // print nothing or go on to the next table.
    int32_t msgStrId;
};

// Causes that print one message text as it is.

constexpr SkillFailureText kSkillFailureTexts[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},
    {11, 1396}, {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412},
    {19, 1413}, {20, 1414}, {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {25, 1864}, {26, 1427},
    {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937}, {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948},
    {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475},
    {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825},
    {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626}, {89, 2982}, {93, 3482}, {94, 3483}, {95, 3529},
    {96, 3530}, {97, 3533}, {99, 3604},
};

// Causes whose text takes the value as a number.
constexpr SkillFailureText kSkillFailureValueTexts[] = {{90, 2997}, {91, 3006}, {92, 3458}, {98, 3584}};

// Cause 78: the text by the value.
constexpr SkillFailureText kCause78Texts[] = {{4, 1863},  {11, 1691}, {13, 1692}, {14, 1692}, {17, 2557},
                                              {18, 2556}, {19, 2554}, {20, 2555}, {21, 2561}, {22, 1994}};

// Cause 0 for skill 1: the text by the value (7 adds 1304 after 383).
constexpr SkillFailureText kBasicSkillTexts[] = {{0, 159}, {1, 160}, {2, 161}, {3, 162}, {4, 163},
                                                 {5, 164}, {6, 165}, {7, 383}, {8, 1304}};

// The text of the key in the table; 0 when the table has none.
int32_t FindFailureText(std::span<const SkillFailureText> table, int32_t key) {
    // The first row with the key wins, so a second row with the same key in one table would never
    // be reached.
    for (const SkillFailureText& row : table)
        if (row.key == key) return row.msgStrId;
    return 0;
}

// Joins each packet id to its handler. A new form of a packet needs a row here and, if it shares a
// handler, a test of its id inside that handler.
constexpr PacketHandlerEntry kSkillPacketHandlers[] = {
    {kPlayerSkillList, &CGameMode::OnSkillList},
    {kHomunSkillList, &CGameMode::OnSkillList},
    {kMercenarySkillList, &CGameMode::OnSkillList},
    {kPlayerSkillListShort, &CGameMode::OnSkillListShort},
    {kSkillAdded, &CGameMode::OnSkillAdded},
    {kSkillAddedLong, &CGameMode::OnSkillAdded},
    {kSkillChanged, &CGameMode::OnSkillChanged},
    {kSkillChangedLong, &CGameMode::OnSkillChanged},
    {kPlayerSkillLevel, &CGameMode::OnSkillLevel},
    {kHomunSkillLevel, &CGameMode::OnSkillLevel},
    {kMercenarySkillLevel, &CGameMode::OnSkillLevel},
    {kSkillForOneUse, &CGameMode::OnSkillForOneUse},
    {kSkillFailed, &CGameMode::OnSkillFailed},
    {kSkillCooldown, &CGameMode::OnSkillCooldown},
    {kSkillCooldownList, &CGameMode::OnSkillCooldownList},
    {kSkillCooldownEnds, &CGameMode::OnSkillCooldownEnds},
    {kSkillChoiceList, &CGameMode::OnSkillChoiceList},
};

}  // namespace

PacketHandlerList SkillPacketHandlers() { return kSkillPacketHandlers; }

// ---- Skill lists and single skills ----

void CGameMode::OnSkillList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kListHeadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    // The reader starts behind the two id bytes, so the id is taken from the raw packet.
    // ApplySkillList needs it to know whose list this is.
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    reader->Skip(2);  // the length word
    std::vector<SkillEntry> entries;
    // A packet of 78 bytes gives (78 - 4) / 37 = 2 entries. Bytes left over after the last whole
    // entry are ignored.
    const size_t count = RecordCount(length, kListHeadLength, kListEntryLength, kListHeadLength);
    for (size_t index = 0; index < count; ++index) {
        SkillEntry entry = ReadSkillHead(*reader);
        // The name in the packet is not used, because RecordOf looks the id name up by skill id;
        // it still has to be skipped to reach the upgradable byte.
        reader->Skip(kListEntryNameLength);
        entry.upgradable = reader->U8();
        // This form carries no second level, so the level stands in for it.
        entry.secondLevel = entry.level;
        entries.push_back(entry);
    }
    ApplySkillList(id, entries);
}

// Works like OnSkillList, but the entries have no name and bring their own second level. A packet
// of 34 bytes gives (34 - 4) / 15 = 2 entries.
void CGameMode::OnSkillListShort(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kListHeadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    reader->Skip(2);  // the length word
    std::vector<SkillEntry> entries;
    const size_t count = RecordCount(length, kListHeadLength, kShortListEntryLength, kListHeadLength);
    for (size_t index = 0; index < count; ++index) {
        SkillEntry entry = ReadSkillHead(*reader);
        entry.upgradable = reader->U8();
        entry.secondLevel = reader->I16();
        entries.push_back(entry);
    }
    // Only one id leads to this handler, so it is passed as a constant. It is neither the
    // homunculus's nor the mercenary's list id, so the entries go to the player's skills.
    ApplySkillList(kPlayerSkillListShort, entries);
}

// The packet id, not the skill id, decides which list an entry joins. The skill id only decides
// whether the entry is taken at all.
void CGameMode::ApplySkillList(uint16_t packetId, const std::vector<SkillEntry>& entries) {
    CClientState& state = GetClientState();
    // The homunculus and mercenary lists are replaced as a whole, so a packet without entries
    // leaves them empty. The player's skills are not cleared here; each entry updates them
    // instead.
    if (packetId == kHomunSkillList) state.m_homunSkillList.clear();
    if (packetId == kMercenarySkillList) state.m_mercenarySkillList.clear();
    for (const SkillEntry& entry : entries) {
        // Ids 1 to 5389 pass as player skills. Id 0 and ids from 5390 on are dropped unless the
        // client state knows them as homunculus or mercenary skills.
        const bool playerSkill = entry.skillId >= 1 && entry.skillId < kPlayerSkillIdEnd;
        if (!playerSkill && !state.IsHomunSkill(entry.skillId) && !state.IsMercenarySkill(entry.skillId))
            continue;
        const CSkillInfo skill = RecordOf(entry);
        if (packetId == kHomunSkillList) {
            // Entries of a list are stored with false, and the windows are refreshed once after
            // the loop. The handlers of single skills pass true and make no refresh call of their
            // own.
            state.AddHomunSkill(skill, false);
        } else if (packetId == kMercenarySkillList) {
            state.AddMercenarySkill(skill, false);
        } else {
            state.UpdateSkill(skill, false, false);
        }
    }
    if (packetId == kHomunSkillList) {
        state.RefreshHomunSkillWindows();
    } else if (packetId == kMercenarySkillList) {
        state.RefreshMercenarySkillWindows();
    } else {
        state.RefreshSkillWindows();
    }
}

void CGameMode::OnSkillAdded(const uint8_t* packet, int32_t length) {
    // The form has to be known before the reader is made, since it sets the length to ask for. The
    // test of the length comes first so that both id bytes exist when they are compared.
    const bool longForm =
        length >= 2 && packet[0] == (kSkillAddedLong & 0xFF) && packet[1] == (kSkillAddedLong >> 8);
    auto reader = PacketFieldReader::Of(packet, length, longForm ? kSkillAddedLongLength : kSkillAddedLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    SkillEntry entry = ReadSkillHead(*reader);
    if (longForm) {
        entry.upgradable = reader->U8();
        entry.secondLevel = reader->I16();
    } else {
        // The short id has the longer packet: it carries the 24-byte name, which is skipped, and
        // no second level.
        reader->Skip(kListEntryNameLength);
        entry.upgradable = reader->U8();
        entry.secondLevel = entry.level;
    }
    AddSkill(entry);
}

// Always stores a player skill; unlike UpdateSkill, it does not ask whether the id belongs to the
// homunculus or the mercenary.
void CGameMode::AddSkill(const SkillEntry& entry) {
    CClientState& state = GetClientState();
    const CSkillInfo skill = RecordOf(entry);
    // The level is kept as an override in the skill bundle. OnSkillLevel later runs its record
    // through ApplyLevelOverride on the same bundle before storing it.
    state.m_skillBundle.RecordLevelOverride(skill.m_id, skill.m_level);
    if (skill.m_id == kMarkedSkill) state.m_skill336Mark = 1;
    state.UpdateSkill(skill, true, false);
}

// Neither form carries a name. The forms differ only in the 2-byte second level at the end, which
// makes the long one 17 bytes instead of 15.
void CGameMode::OnSkillChanged(const uint8_t* packet, int32_t length) {
    const bool longForm =
        length >= 2 && packet[0] == (kSkillChangedLong & 0xFF) && packet[1] == (kSkillChangedLong >> 8);
    auto reader =
        PacketFieldReader::Of(packet, length, longForm ? kSkillChangedLongLength : kSkillChangedLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    SkillEntry entry = ReadSkillHead(*reader);
    // This read must come before the second level, which follows the upgradable byte in the
    // packet.
    entry.upgradable = reader->U8();
    entry.secondLevel = longForm ? reader->I16() : entry.level;
    UpdateSkill(entry);
}

// Changes a skill by loading its record, overwriting the fields the packet brings and storing it
// again. Other fields, such as the id name, keep what the lookup returned.
void CGameMode::UpdateSkill(const SkillEntry& entry) {
    m_skillUpdateValue = 0;
    CClientState& state = GetClientState();
    CSkillInfo skill = state.GetSkillInfoById(entry.skillId);
    skill.m_level = entry.level;
    skill.m_spCost = entry.spCost;
    skill.m_upgradable = entry.upgradable;
    skill.m_range = entry.range;
    skill.m_type = entry.type;
    // Set again although it was the lookup key, so the record is stored under the packet's id
    // whatever the lookup returned.
    skill.m_id = entry.skillId;
    skill.m_level2 = static_cast<int16_t>(entry.secondLevel);
    // The packet ids of a change do not say whose skill it is, so the skill id decides here.
    // OnSkillLevel has one packet id per owner and goes by that instead.
    if (state.IsHomunSkill(entry.skillId)) {
        state.AddHomunSkill(skill, true);
    } else if (state.IsMercenarySkill(entry.skillId)) {
        state.AddMercenarySkill(skill, true);
    } else {
        state.UpdateSkill(skill, true, true);
    }
}

// Gives one skill its new level, SP cost, range and upgradable flag. Type, id name and second
// level are not in the packet and stay as they were in the record that was looked up.
void CGameMode::OnSkillLevel(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillLevelLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    // Cleared as soon as the packet is accepted, for all three owners; a dropped packet leaves it
    // set.
    m_skillRaisePending = 0;
    const int32_t skillId = reader->U16();
    CClientState& state = GetClientState();
    // This is a copy, so nothing changes in the client state until the record is stored at the
    // end.
    CSkillInfo skill = id == kHomunSkillLevel       ? state.GetHomunSkillInfo(skillId)
                       : id == kMercenarySkillLevel ? state.GetMercenarySkillInfo(skillId)
                                                    : state.m_skillBundle.m_owned.FindCopy(skillId);
    skill.m_id = skillId;
    skill.m_level = reader->I16();
    skill.m_spCost = reader->I16();
    skill.m_range = reader->I16();
    skill.m_upgradable = reader->U8();
    // Has to follow the read of the level, which would otherwise overwrite the override's result,
    // and come before the record is stored.
    state.m_skillBundle.ApplyLevelOverride(skill);
    if (id == kHomunSkillLevel) {
        state.AddHomunSkill(skill, true);
    } else if (id == kMercenarySkillLevel) {
        state.AddMercenarySkill(skill, true);
    } else {
        state.UpdateSkill(skill, true, false);
    }
}

void CGameMode::OnSkillForOneUse(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillForOneUseLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    SkillEntry entry = ReadSkillHead(*reader);
    reader->Skip(kListEntryNameLength);
    entry.upgradable = reader->U8();
    entry.secondLevel = entry.level;
    CSkillInfo skill = RecordOf(entry);
    // A skill granted for one use is filed as the bundle's item skill; this handler does not add
    // it to the player's skills through UpdateSkill.
    GetClientState().m_skillBundle.UpdateItemSkill(skill);
    // The message carries the address of a local record, valid only until this call returns. A
    // receiver that needs the skill later must copy what it uses.
    SendMsg(kMsgUseGrantedSkill, reinterpret_cast<intptr_t>(&skill), skill.m_level, 1, -1);
}

// ---- Skill failures ----

void CGameMode::OnSkillFailed(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillFailedLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    // What `value` means depends on the cause: a number to print, a skill id, or the key of a
    // text. It is read signed because cause 85 tests whether it is positive.
    const int32_t skillId = reader->U16();
    const int32_t value = reader->I32();
    const uint32_t itemId = reader->U32();
    const uint8_t success = reader->U8();
    const uint8_t cause = reader->U8();
    OnSkillFail(skillId, value, itemId, success, cause);
}

// Looks for the cause in the table of plain texts, then in the table of texts with a number, and
// last in the switch. A cause listed in a table never reaches the switch, and a cause found
// nowhere, such as 38, prints nothing.
void CGameMode::OnSkillFail(int32_t skillId, int32_t value, uint32_t itemId, uint8_t success, uint8_t cause) {
    if (success != 0) return;
    // Turns off only the general lines of causes 0, 4 and 10. The texts from the tables and those
    // of particular skills are printed regardless.
    const bool textSwitch = m_skillFailureTexts != 0;
    if (const int32_t text = FindFailureText(kSkillFailureTexts, cause); text != 0) {
        FailureMsgStr(text);
        return;
    }
    if (const int32_t text = FindFailureText(kSkillFailureValueTexts, cause); text != 0) {
        FailureLine(FormatFailure(text, {value}));
        return;
    }
    // Only causes 71 and 72 use the item, to name it in their texts.
    ITEM_RECORD item;
    item.SetItemId(static_cast<int32_t>(itemId));
    switch (cause) {
        case 0:
            // The chat window is asked for before any line is chosen, so this happens even when no
            // text fits the skill or value.
            g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
            if (skillId == 1) {
                if (value == 1) m_skillUpdateValue = 0;
                // Value 7 prints two lines, 383 from the table and then 1304; value 8 prints 1304
                // alone. A value outside 0 to 8 prints nothing.
                if (const int32_t text = FindFailureText(kBasicSkillTexts, value); text != 0)
                    FailureMsgStr(text);
                if (value == 7) FailureMsgStr(1304);
            } else if (skillId == 27) {
                FailureMsgStr(214);
            } else if (skillId == 50) {
                FailureMsgStr(205);
            } else if (skillId == 52) {
                FailureMsgStr(207);
            } else if (textSwitch) {
                FailureMsgStr(204);
            }
            return;
        case 4:
            if (textSwitch) FailureLine(FormatFailure(1460, {GetSkillNameById(skillId).c_str()}));
            return;
        case 10:
            // For skills 2217 to 2221 the four lines go to the player's actor, not through
            // FailureLine, and do not depend on the text switch. Without a world or a player they
            // are left out, and the general line may still follow.
            if (skillId >= 2217 && skillId <= 2221 && m_world != nullptr && m_world->GetPlayer() != nullptr) {
                for (const int32_t line : {735, 736, 737, 738})
                    m_world->GetPlayer()->SendMsg(nullptr, kActorMsgSkillLine, line, 0, 0, 0);
            }
            if (textSwitch) FailureMsgStr(285);
            return;
        case 71:
            // A temporary string made in this statement lives until the statement ends, so its
            // c_str() pointer stays valid while the text is formatted.
            FailureLine(FormatFailure(1536, {item.GetDisplayName().c_str(), value}));
            return;
        case 72:
            // Must be set before GetDisplayName is called, so that the name is made from a record
            // marked as identified. Cause 71 leaves the mark as it is.
            item.m_identified = 1;
            FailureLine(FormatFailure(1538, {item.GetDisplayName().c_str()}));
            return;
        case 73:
            // For causes 73 and 74 the value is the id of a skill to name, and 0 means there is
            // none, which has a text of its own.
            if (value == 0) {
                FailureMsgStr(1560);
            } else {
                FailureLine(FormatFailure(1559, {GetSkillNameById(value).c_str()}));
            }
            return;
        case 74:
            if (value == 0) {
                FailureMsgStr(1562);
            } else {
                FailureLine(FormatFailure(1561, {GetSkillNameById(value).c_str()}));
            }
            return;
        case 78:
            // Several values may share a text, as 13 and 14 do with 1692. A value that is not in
            // the table prints nothing.
            if (const int32_t text = FindFailureText(kCause78Texts, value); text != 0) FailureMsgStr(text);
            return;
        case 85: {
            // The text takes the value when it is positive, the text of 2552 otherwise.
            const std::string shown = value > 0 ? std::to_string(value) : std::string(MsgStr(2552));
            // `shown` is a named string so that its characters outlive the formatting. A value of
            // 5 is passed as "5", a value of 0 or less as the text of 2552.
            std::string text = FormatFailure(2553, {shown.c_str()});
            // The limit applies to the finished line, after the value has been filled in: 300
            // bytes become 255. No other cause has this limit.
            if (text.size() > 255) text.resize(255);
            FailureLine(text);
            return;
        }
        case 86:
            FailureMsgStr(value);
            return;
        default:
            return;
    }
}

// ---- Cooldowns ----

uint32_t CGameMode::CooldownClock() {
    // While a replay plays, time comes from the replay instead of the running clock, so cooldowns
    // started from a recorded packet follow the replay's own time.
    return IsStatusReplayClock() ? CReplayMgr::GetInstance().GetReplayTime() : Now();
}

// Starts one skill's cooldown and gives the shortcut slots that hold the skill their timers. A
// record is made only when a slot needs one, so a skill in neither the shortcut nor the quick-slot
// list leaves no record.
void CGameMode::OnSkillCooldown(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillCooldownLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    const int32_t skillId = reader->U16();
    const int32_t cooldown = static_cast<int32_t>(reader->U32());
    const uint32_t start = CooldownClock();
    // Unsigned addition, so it wraps without undefined behaviour when the clock nears its upper
    // limit. A start of 1000 and a cooldown of 5000 give an end of 6000.
    const uint32_t end = start + static_cast<uint32_t>(cooldown);
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    // The pointer stays valid when more records are added, because a std::list does not move its
    // elements.
    auto recordOf = [&cooldowns, skillId]() -> SkillCooldown* {
        for (SkillCooldown& record : cooldowns)
            if (record.skillId == skillId) return &record;
        return nullptr;
    };
    auto newRecord = [&]() -> SkillCooldown& {
        SkillCooldown& record = cooldowns.emplace_back();
        record.skillId = skillId;
        record.startTime = start;
        record.endTime = end;
        record.totalTime = cooldown;
        return record;
    };
    auto timerFor = [&](const ShortcutWindowEntry& slot) {
        // The 0 after the start is the time already elapsed, none for a cooldown that begins now;
        // OnSkillCooldownList passes a real value in that place.
        return std::make_unique<CCooltimer>(slot.m_slot, slot.m_x, slot.m_y, cooldown, start, 0, 0);
    };
    const CClientState& state = GetClientState();
    for (const ShortcutWindowEntry& slot : state.m_shortCutList) {
        if (slot.m_skillId != skillId) continue;
        // Looked up again for each slot, because an earlier slot in this same loop may have
        // created the record.
        SkillCooldown* record = recordOf();
        if (record == nullptr) {
            newRecord().barTimers.push_back(timerFor(slot));
            continue;
        }
        bool hasTimer = false;
        // Timers are told apart by slot position. The same skill in two slots gets two timers,
        // while a slot that already has one does not get a second.
        for (const std::unique_ptr<CCooltimer>& timer : record->barTimers)
            if (timer->GetSlotPosition() == slot.m_slot) hasTimer = true;
        if (!hasTimer) record->barTimers.push_back(timerFor(slot));
    }
    for (const ShortcutWindowEntry& slot : state.m_quickSlotList) {
        if (slot.m_skillId != skillId || recordOf() != nullptr) continue;
        newRecord().quickTimers.push_back(timerFor(slot));
    }
}

// Replaces all cooldowns with those of the packet. Unlike OnSkillCooldown, it keeps a record even
// for a skill that no slot shows.
void CGameMode::OnSkillCooldownList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kListHeadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    reader->Skip(2);  // the length word
    CClientState& state = GetClientState();
    // Also destroys the timers the old records own through unique_ptr. A packet without records
    // therefore leaves no cooldowns.
    state.m_skillCooldownList.clear();
    // Read once before the loop, so all records of the packet are measured from the same moment.
    const uint32_t clock = CooldownClock();
    const size_t count = RecordCount(length, kListHeadLength, kCooldownRecordLength, kCooldownCountBase);
    for (size_t index = 0; index < count; ++index) {
        SkillCooldown record;
        record.skillId = reader->U16();
        record.totalTime = static_cast<int32_t>(reader->U32());
        const uint32_t remaining = reader->U32();
        record.endTime = clock + remaining;
        // The record's start lies in the past when part of the cooldown is over. With a clock of
        // 100000, a total of 30000 and 10000 remaining, the end is 110000 and the start 80000.
        record.startTime = record.endTime - static_cast<uint32_t>(record.totalTime);
        // This comes back to the clock value, 100000 in that example. The timers take it as their
        // start and get the time already spent separately, as `elapsed`.
        const uint32_t start = record.endTime - remaining;
        // Computed in 64 bits because mixing the signed total with the unsigned rest in 32 bits
        // would make the result unsigned. 30000 - 10000 gives 20000; a rest longer than the total
        // gives a negative number.
        const auto elapsed = static_cast<int32_t>(static_cast<int64_t>(record.totalTime) - remaining);
        for (const ShortcutWindowEntry& slot : state.m_shortCutList) {
            if (slot.m_skillId != record.skillId) continue;
            record.barTimers.push_back(std::make_unique<CCooltimer>(
                slot.m_slot, slot.m_x, slot.m_y, record.totalTime, start, elapsed, 0));
        }
        for (const ShortcutWindowEntry& slot : state.m_quickSlotList) {
            if (slot.m_skillId != record.skillId) continue;
            record.quickTimers.push_back(std::make_unique<CCooltimer>(
                slot.m_slot, slot.m_x, slot.m_y, record.totalTime, start, elapsed, 0));
        }
        // Moved because the record owns its timers through unique_ptr and cannot be copied. It
        // must not be used after this; the next pass makes a new one.
        state.m_skillCooldownList.push_back(std::move(record));
    }
}

void CGameMode::OnSkillCooldownEnds(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kListHeadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    reader->Skip(2);  // the length word
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    // A packet of 16 bytes claims (16 - 2) / 6 = 2 records and holds (16 - 4) / 6 = 2, so both are
    // read.
    const size_t count = RecordCount(length, kListHeadLength, kCooldownEndRecordLength, kCooldownCountBase);
    for (size_t index = 0; index < count; ++index) {
        SkillCooldown& record = cooldowns.emplace_back();
        record.skillId = reader->U16();
        record.endTime = Now() + reader->U32();
        record.startTime = record.endTime;
    }
}

// Opens the window in which the player picks a skill and fills it by messages: first the value
// from the head, then one message per skill id in packet order.
void CGameMode::OnSkillChoiceList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kChoiceListHeadLength);
    if (!reader) {
        CountDroppedPacket();
        return;
    }
    reader->Skip(2);  // the length word
    const uint32_t value = reader->U32();
    // The ids are 2 bytes each, so a packet of 14 bytes holds (14 - 8) / 2 = 3; an odd last byte
    // is ignored. The subtraction relies on the reader having been made for the 8-byte head.
    const size_t count = (static_cast<size_t>(length) - kChoiceListHeadLength) / 2;
    // Returns before MakeWindow, so a list without skills does not open an empty window.
    if (count < 1) return;
    UIWindow* window = g_windowMgr.MakeWindow(kSkillChoiceWnd);
    if (window == nullptr) return;
    window->SendMsg(nullptr, kMsgChoiceValue, static_cast<intptr_t>(value));
    for (size_t index = 0; index < count; ++index) window->SendMsg(nullptr, kMsgChoiceSkill, reader->U16());
}
