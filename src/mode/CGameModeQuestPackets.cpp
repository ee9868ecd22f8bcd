// The renewed quests: the ongoing list at map entry, quests added and
// deleted, the hunting counts and hunt progress of their objectives, and the
// quest marks the server puts on NPCs of the mini-map.
//
// Every count comes from the server: a quest never takes more than its three
// hunt objectives, and a list never reads past the packet's own length.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CRenewQuestMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/LocalTime.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// Most quest packets come in two forms that differ in the width of the objective id. Each pair of
// handlers passes a flag to one shared method, so a change to the handling belongs there.
constexpr PacketHandlerEntry kQuestPacketHandlers[] = {
    {0x09F8, &CGameMode::OnQuestList},
    {0x0AFF, &CGameMode::OnQuestList2},
    {0x09F9, &CGameMode::OnQuestAdd},
    {0x0B0C, &CGameMode::OnQuestAdd2},
    {0x02B4, &CGameMode::OnQuestDelete},
    {0x08FE, &CGameMode::OnQuestHuntCounts},
    {0x0AFE, &CGameMode::OnHuntProgress},
    {0x09FA, &CGameMode::OnHuntProgressShort},
    {0x0446, &CGameMode::OnQuestNpcMark},
};

// How one hunt objective is laid out: the width of its id (4 bytes are
// widened with their sign), then the condition flags and the monster id,
// then the minimum level, maximum level, current count and (when the
// layout has it) the required count as 16-bit values, then a 24-byte name.
struct HuntLayout {
    // Either 4 or 8; ReadHunt treats anything other than 8 as the 4-byte form.
    size_t identWidth;
    bool hasRequiredCount;
    // Must equal the bytes ReadHunt takes for this layout, since ReadQuestList uses it to step
    // over hunts it does not read.
    size_t size;
};

// The sizes add up from the fields: 4 + 4 + 4 + 2 + 2 + 2 + 24 = 42. An 8-byte id adds 4, and a
// required count adds 2, which gives 46, 44 and 48 for the others.
constexpr HuntLayout kAddHunt{4, false, 42};
constexpr HuntLayout kAddHunt2{8, false, 46};
constexpr HuntLayout kListHunt{4, true, 44};
constexpr HuntLayout kListHunt2{8, true, 48};
constexpr size_t kHuntNameWidth = 24;

// Packet id 2, quest id 4, active flag 1, skipped bytes 4, end time 4 and hunt count 2 make 17. A
// list entry has the same fields without the packet id, hence the 15 below.
constexpr size_t kQuestAddHead = 17;
constexpr size_t kQuestDeleteLength = 6;
constexpr size_t kQuestListHead = 8;
constexpr size_t kQuestEntryHead = 15;
constexpr size_t kHuntCountsHead = 4;
constexpr size_t kHuntCountRecord = 12;
constexpr size_t kHuntProgressHead = 6;
// Quest id 4, objective id 8 and two counts of 2 each; the short record has a 4-byte objective id
// and so takes 12.
constexpr size_t kHuntProgressRecord = 16;
constexpr size_t kHuntProgressShortRecord = 12;
constexpr size_t kQuestNpcMarkLength = 14;

// Monster ids whose name the packet carries.
constexpr int32_t kMonsterIdsFirst = 1001;
constexpr int32_t kMonsterIdsLast = 3998;
constexpr int32_t kMonsterIds2First = 20021;
constexpr int32_t kMonsterIds2Last = 31999;
constexpr int32_t kSpecialTarget1 = 4249;
constexpr int32_t kSpecialTarget2 = 4250;
constexpr int32_t kMsgStrSpecialTarget1 = 3558;
constexpr int32_t kMsgStrSpecialTarget2 = 3559;
constexpr int32_t kJobNameSex = 99;

constexpr int32_t kQuestAddedWnd = 143;
constexpr int32_t kRenewDetailQuestWnd = 322;
constexpr int32_t kMsgStrQuestAdded = 1374;
constexpr int32_t kMsgStrQuestDeleted = 1611;
constexpr int32_t kMsgStrHuntProgress = 1610;
constexpr uint32_t kQuestChatColour = 0xFFFF;
constexpr int32_t kQuestChatKind = 18;

constexpr int16_t kNoPositionMarkKind = 9999;

// The hunt balloon: yellow, centred 100 pixels below the middle of a
// 640 x 480 area in the screen's centre; stamped 15000 ms in the past so
// that the notice balloon's 20000 ms lifetime leaves it 5000 ms.
constexpr uint32_t kHuntBalloonColour = 0x00FFFF;
constexpr int32_t kHuntBalloonAreaWidth = 640;
constexpr int32_t kHuntBalloonAreaHeight = 480;
constexpr int32_t kHuntBalloonBelowMiddle = 100;
constexpr uint32_t kHuntBalloonAge = 15000;
constexpr int32_t kHuntBalloonMadeSize = 100;

// Copies `text` into the hunt's name slot, cut to leave its terminator.
void SetMonsterName(QuestHunt& hunt, const std::string& text) {
    // The whole slot is cleared first, so a shorter name leaves nothing of an older one behind,
    // and the last byte stays zero even when the text is cut.
    std::fill(std::begin(hunt.monsterName), std::end(hunt.monsterName), '\0');
    std::copy_n(text.begin(), std::min(text.size(), QuestHunt::kNameSize - 1), hunt.monsterName);
}

bool CarriesOwnName(int32_t monsterId) {
    // Both ends of each range belong to it: 1001 and 3998 use the packet's name, 1000 and 3999 do
    // not.
    return (monsterId >= kMonsterIdsFirst && monsterId <= kMonsterIdsLast) ||
           (monsterId >= kMonsterIds2First && monsterId <= kMonsterIds2Last);
}

std::string TargetName(int32_t monsterId, const std::string& packetName) {
    // The two special ids lie between the ranges, so the order of these tests does not affect
    // them. Any id left over is looked up as a job, and a missing job name becomes an empty
    // string, because building a std::string from null is undefined.
    if (CarriesOwnName(monsterId)) return packetName;
    if (monsterId == kSpecialTarget1) return MsgStr(kMsgStrSpecialTarget1);
    if (monsterId == kSpecialTarget2) return MsgStr(kMsgStrSpecialTarget2);
    const char* jobName = GetClientState().GetJobName(monsterId, kJobNameSex);
    return jobName != nullptr ? jobName : "";
}

// The reader moves forward with each read, so the statements must keep the order of the fields in
// the packet. One read left out or added would shift every later field and every later hunt.
QuestHunt ReadHunt(PacketFieldReader& reader, const HuntLayout& layout) {
    QuestHunt hunt;
    if (layout.identWidth == 8) {
        // Each half is read in its own statement, because the order of two reads inside one
        // expression is not fixed by the language. The low half comes first.
        const uint64_t low = reader.U32();
        const uint64_t high = reader.U32();
        hunt.huntIdent = static_cast<int64_t>(low | (high << 32));
    } else {
        hunt.huntIdent = reader.I32();
    }
    hunt.conditionFlags = static_cast<int32_t>(reader.U32());
    hunt.monsterId = static_cast<int32_t>(reader.U32());
    hunt.minLevel = reader.I16();
    hunt.maxLevel = reader.I16();
    hunt.currentCount = reader.I16();
    // The layouts of added quests have no required count, so the member keeps its initial value
    // there.
    if (layout.hasRequiredCount) hunt.requiredCount = reader.I16();
    // The name is read even when TargetName will not use it, since the reader has to pass its 24
    // bytes to reach the next hunt.
    const std::string packetName = reader.Text(kHuntNameWidth);
    SetMonsterName(hunt, TargetName(hunt.monsterId, packetName));
    return hunt;
}

// The local end date; hour and minute stay 0 for an end time of 0.
void SetQuestEndTime(QuestInfoEntry& entry, int64_t endTime) {
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(endTime);
    // If the time cannot be broken down, all the end fields keep their initial values.
    if (!local) return;
    entry.endYear = static_cast<int16_t>(local->year);
    entry.endMonth = static_cast<int16_t>(local->month);
    entry.endDay = static_cast<int16_t>(local->day);
    // An end time of 0 still sets the date, namely the local day of the epoch, but no time of day.
    if (endTime == 0) return;
    entry.endHour = static_cast<int16_t>(local->hour);
    entry.endMinute = static_cast<int16_t>(local->minute);
}

// A new quest record with `huntCount` hunts read after the reader's place;
// the hunts that the packet does not hold read as zeros.
QuestInfoEntry ReadNewQuest(PacketFieldReader& reader, uint8_t active, int64_t endTime, int16_t huntCount,
                            const HuntLayout& layout) {
    QuestInfoEntry entry;
    entry.active = active;
    // The stored count is the low byte of the packet's count, while the number of hunts read is
    // limited separately below. A count of 5 is stored as 5 but only three hunts are read; a
    // negative count reads none.
    entry.huntCount = static_cast<int8_t>(huntCount & 0xFF);
    SetQuestEndTime(entry, endTime);
    const int hunts = std::clamp<int>(huntCount, 0, QuestInfoEntry::kMaxHunts);
    for (int index = 0; index < hunts; ++index) entry.hunts[static_cast<size_t>(index)] = ReadHunt(reader, layout);
    return entry;
}

// A failed format gives an empty string instead of a partly built text.
std::string QuestMsgText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

std::string HuntMonsterName(const QuestHunt& hunt) {
    // The search stops at the slot's size, so the name is bounded even if no terminator is found.
    const char* end = std::find(hunt.monsterName, hunt.monsterName + QuestHunt::kNameSize, '\0');
    return std::string(hunt.monsterName, end);
}

// One hunt progress record, with its objective id whole.
struct HuntProgressRecord {
    uint32_t questId = 0;
    int64_t ident = 0;
    int16_t requiredCount = 0;
    int16_t currentCount = 0;
};

// The hunt progress records of 0x0AFE (wide) or 0x09FA; none when the
// packet is damaged.
std::optional<std::vector<HuntProgressRecord>> ReadHuntProgress(const uint8_t* packet, int32_t length,
                                                                bool wide) {
    // The reader is checked before the count is worked out, because the subtraction is unsigned
    // and a length below 6 would wrap to a huge number.
    auto reader = chatout::ReadVariable(packet, length, kHuntProgressHead);
    if (!reader) return std::nullopt;
    reader->Skip(2);
    const size_t recordSize = wide ? kHuntProgressRecord : kHuntProgressShortRecord;
    // Bytes that do not fill a record are ignored: a wide packet of 40 bytes holds (40 - 6) / 16 =
    // 2 records, with 2 bytes unused.
    const size_t count = (static_cast<size_t>(length) - kHuntProgressHead) / recordSize;
    std::vector<HuntProgressRecord> records(count);
    for (HuntProgressRecord& record : records) {
        record.questId = reader->U32();
        const uint64_t low = reader->U32();
        // The short form has no high half, so nothing may be read for it, or the counts that
        // follow would be misplaced.
        const uint64_t high = wide ? reader->U32() : 0;
        record.ident = static_cast<int64_t>(low | (high << 32));
        record.requiredCount = reader->I16();
        record.currentCount = reader->I16();
    }
    return records;
}

}  // namespace

PacketHandlerList QuestPacketHandlers() { return kQuestPacketHandlers; }

// ---- The ongoing list ----

void CGameMode::OnQuestList(const uint8_t* packet, int32_t length) { ReadQuestList(packet, length, false); }

void CGameMode::OnQuestList2(const uint8_t* packet, int32_t length) { ReadQuestList(packet, length, true); }

// A quest entry cut by the packet's end ends the list; the quests before it
// are kept.
void CGameMode::ReadQuestList(const uint8_t* packet, int32_t length, bool wideIdents) {
    auto reader = chatout::ReadVariable(packet, length, kQuestListHead);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (!reader || quests == nullptr) return CountDroppedPacket();
    const HuntLayout& layout = wideIdents ? kListHunt2 : kListHunt;
    const int32_t count = reader->I32();
    // The loop is bound by the stated count and by the bytes left. A negative count runs it zero
    // times, and a count larger than the packet stops once less than an entry's head remains.
    for (int32_t index = 0; index < count && reader->Remaining() >= kQuestEntryHead; ++index) {
        const uint32_t questId = reader->U32();
        const uint8_t active = reader->U8();
        reader->Skip(4);
        // The list reads the end time as signed and turns a negative one into 0, which
        // SetQuestEndTime then stores without hour and minute.
        const int64_t endTime = std::max(reader->I32(), 0);
        const int16_t huntCount = reader->I16();
        // The size covers all the hunts the server states, including those beyond the limit. Five
        // narrow hunts take 5 * 44 = 220 bytes, and an entry with fewer bytes left is not stored.
        const size_t huntBytes = static_cast<size_t>(std::max<int16_t>(huntCount, 0)) * layout.size;
        if (reader->Remaining() < huntBytes) break;
        // When SetQuestActive returns true, no new record is built. The hunts must still be
        // skipped, or the next entry would be read from the middle of them.
        if (quests->SetQuestActive(questId, active)) {
            reader->Skip(huntBytes);
            continue;
        }
        QuestInfoEntry entry = ReadNewQuest(*reader, active, endTime, huntCount, layout);
        const int readHunts = std::clamp<int>(huntCount, 0, QuestInfoEntry::kMaxHunts);
        // Steps over the hunts above the limit so that the reader stands at the next entry. Of
        // five narrow hunts, three are read as 132 bytes and the other 88 are skipped.
        reader->Skip(huntBytes - static_cast<size_t>(readHunts) * layout.size);
        quests->QueryOngoingQuestInfo(questId, std::move(entry));
    }
    // The windows are told once after the whole list, also when the loop ended early.
    quests->NotifyQuestWindows();
}

// ---- Quests added and deleted ----

void CGameMode::OnQuestAdd(const uint8_t* packet, int32_t length) { AddQuest(packet, length, false); }

void CGameMode::OnQuestAdd2(const uint8_t* packet, int32_t length) { AddQuest(packet, length, true); }

void CGameMode::AddQuest(const uint8_t* packet, int32_t length, bool wideIdents) {
    const HuntLayout& layout = wideIdents ? kAddHunt2 : kAddHunt;
    // The packet has a place for every possible hunt whatever its hunt count says, so its length
    // is fixed: 17 + 3 * 42 = 143 bytes, or 155 with wide ids.
    const size_t packetLength = kQuestAddHead + QuestInfoEntry::kMaxHunts * layout.size;
    auto reader = PacketFieldReader::Of(packet, length, packetLength);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (!reader || quests == nullptr) return CountDroppedPacket();
    const uint32_t questId = reader->U32();
    const uint8_t active = reader->U8();
    reader->Skip(4);
    // Here the end time is read as unsigned and then widened, so it is never negative.
    const int64_t endTime = reader->U32();
    const int16_t huntCount = reader->I16();
    // When only the active flag had to be set, the quest windows are updated, but neither the
    // "added" window nor the chat line appears.
    if (quests->SetQuestActive(questId, active)) return quests->NotifyQuestWindows();
    quests->QueryOngoingQuestInfo(questId, ReadNewQuest(*reader, active, endTime, huntCount, layout));
    quests->NotifyQuestWindows();
    g_windowMgr.MakeWindow(kQuestAddedWnd);
    chatout::Line(MsgStr(kMsgStrQuestAdded), kQuestChatColour, kQuestChatKind);
}

void CGameMode::OnQuestDelete(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kQuestDeleteLength);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (!reader || quests == nullptr) return CountDroppedPacket();
    const uint32_t questId = reader->U32();
    // The title is copied before the erase, because the chat line that names the quest is written
    // after its record is gone.
    const std::string title = quests->GetQuestInfo(questId).title;
    quests->EraseOngoingQuest(questId);
    quests->NotifyQuestWindows();
    chatout::Line(QuestMsgText(kMsgStrQuestDeleted, {title.c_str()}), kQuestChatColour, kQuestChatKind);
}

// ---- Hunting counts and hunt progress ----

void CGameMode::OnQuestHuntCounts(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kHuntCountsHead);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (!reader || quests == nullptr) return CountDroppedPacket();
    const size_t count = (static_cast<size_t>(length) - kHuntCountsHead) / kHuntCountRecord;
    for (size_t index = 0; index < count; ++index) {
        const uint32_t questId = reader->U32();
        // Objectives are found by monster id in this packet, whereas ApplyHuntProgress finds them
        // by hunt id. The needed count comes before the hunted count.
        const int32_t targetId = static_cast<int32_t>(reader->U32());
        const int16_t needed = reader->I16();
        const int16_t hunted = reader->I16();
        // The record is edited as a local copy and written back only after a hunt has matched. A
        // quest without a title or without that monster is passed over, and the remaining records
        // are still handled.
        QuestInfoEntry quest = quests->GetQuestInfo(questId);
        if (quest.title.empty()) continue;
        const auto hunt = std::find_if(quest.hunts.begin(), quest.hunts.end(),
                                       [targetId](const QuestHunt& entry) { return entry.monsterId == targetId; });
        if (hunt == quest.hunts.end()) continue;
        hunt->currentCount = hunted;
        hunt->requiredCount = needed;
        // The move comes last, since `hunt` points into the local copy. Writing back inside the
        // loop lets a later record for the same quest build on this one.
        quests->QuestEntryFor(questId) = std::move(quest);
    }
    quests->NotifyQuestWindows();
    g_windowMgr.SendMsgIfOpen(kRenewDetailQuestWnd, CRenewQuestMgr::kMsgRefresh);
}

void CGameMode::OnHuntProgress(const uint8_t* packet, int32_t length) {
    ApplyHuntProgress(packet, length, true);
}

void CGameMode::OnHuntProgressShort(const uint8_t* packet, int32_t length) {
    ApplyHuntProgress(packet, length, false);
}

void CGameMode::ApplyHuntProgress(const uint8_t* packet, int32_t length, bool wideIdents) {
    // Both the wide and the short packet arrive here as the same records, so nothing below depends
    // on the packet's form except the matched id.
    const auto records = ReadHuntProgress(packet, length, wideIdents);
    CRenewQuestMgr* quests = CRenewQuestMgr::GetInstance();
    if (!records || quests == nullptr) return CountDroppedPacket();
    std::vector<std::string> lines;
    for (const HuntProgressRecord& record : *records) {
        QuestInfoEntry quest = quests->GetQuestInfo(record.questId);
        if (quest.title.empty()) continue;
        const auto hunt = std::find_if(quest.hunts.begin(), quest.hunts.end(),
                                       [&record](const QuestHunt& entry) { return entry.huntIdent == record.ident; });
        if (hunt == quest.hunts.end()) continue;
        hunt->currentCount = record.currentCount;
        hunt->requiredCount = record.requiredCount;
        // The balloon line is made after both counts are set, so it shows the new progress. The
        // distance from the first hunt is the index that MakeHuntLine takes.
        lines.push_back(MakeHuntLine(quest, static_cast<int32_t>(hunt - quest.hunts.begin())));
        // An objective for any monster has no single name to show, so its text is built from the
        // condition flags and the level range instead.
        const std::string name = hunt->monsterId == QuestHunt::kAnyMonster
                                     ? CRenewQuestMgr::MakeConditionText(hunt->conditionFlags, hunt->minLevel,
                                                                         hunt->maxLevel)
                                     : HuntMonsterName(*hunt);
        chatout::Line(QuestMsgText(kMsgStrHuntProgress, {quest.title.c_str(), name.c_str(),
                                                         static_cast<int32_t>(record.currentCount),
                                                         static_cast<int32_t>(record.requiredCount)}),
                      kQuestChatColour, kQuestChatKind);
        // The title and the hunt are used above, so the quest may only be moved from here, at the
        // end of the pass.
        quests->QuestEntryFor(record.questId) = std::move(quest);
    }
    // ShowHuntBalloon takes the first line without a test, so it must not be called with an empty
    // list. That happens when no record matched a known quest.
    if (!lines.empty()) ShowHuntBalloon(lines);
    g_windowMgr.InvalidateWindow(CRenewQuestMgr::kQuestDisplayWnd);
    g_windowMgr.SendMsgIfOpen(kRenewDetailQuestWnd, CRenewQuestMgr::kMsgRefresh);
}

void CGameMode::ShowHuntBalloon(const std::vector<std::string>& lines) {
    // The balloon is shared with other notices through m_noticeBalloon: an existing one is reused
    // with its text set anew, and a new one is handed to the window manager and remembered.
    UITransBalloonText* balloon = GetNoticeBalloon();
    if (balloon == nullptr) {
        balloon = new UITransBalloonText();
        balloon->Create(kHuntBalloonMadeSize, kHuntBalloonMadeSize);
        g_windowMgr.AddWindowAtBack(balloon);
        m_noticeBalloon = balloon;
    }
    m_noticeBalloonTime = Now() - kHuntBalloonAge;
    balloon->SetColoredText(lines.front().c_str(), kHuntBalloonColour);
    for (size_t index = 1; index < lines.size(); ++index)
        balloon->AddColoredLine(lines[index].c_str(), kHuntBalloonColour);
    // On a 1024 x 768 screen the area starts at 192, 144. A balloon 200 wide is placed at x = 192
    // + 220 = 412 and y = 144 + 240 + 100 = 484.
    const int32_t areaLeft = (g_windowMgr.m_screenWidth - kHuntBalloonAreaWidth) / 2;
    const int32_t areaTop = (g_windowMgr.m_screenHeight - kHuntBalloonAreaHeight) / 2;
    balloon->Move(areaLeft + (kHuntBalloonAreaWidth - balloon->m_width) / 2,
                  areaTop + kHuntBalloonAreaHeight / 2 + kHuntBalloonBelowMiddle);
}

// ---- Quest marks of NPCs ----

void CGameMode::OnQuestNpcMark(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kQuestNpcMarkLength);
    if (!reader) return CountDroppedPacket();
    const int32_t npcId = static_cast<int32_t>(reader->U32());
    QuestNpcMark mark;
    mark.x = reader->I16();
    mark.y = reader->I16();
    mark.kind = reader->I16();
    mark.icon = reader->I16();
    // The kind 9999 marks an NPC without a position, so whatever coordinates came with it are
    // replaced by -1.
    if (mark.kind == kNoPositionMarkKind) {
        mark.x = -1;
        mark.y = -1;
    }
    // There is one mark per NPC id, so a new packet for the same NPC replaces the old mark. It is
    // stored before the marks are sent to the mini-map, so that they include it.
    m_questNpcMarks[npcId] = mark;
    SendQuestMarksToMiniMap();
}
