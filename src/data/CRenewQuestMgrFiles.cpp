// The files the quest manager keeps outside its lists: the two saved choices
// of the renewed-quest window, which the quest scripts read back at start-up,
// and the ongoing-quest payload of the replay snapshot.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ErrorMsg.h"
#include "data/CRenewQuestMgr.h"
#include "platform/ByteStream.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

namespace {

// Bytes of a hunt's name in the payload, its terminating zero included.
constexpr size_t kSnapshotNameSize = 24;
constexpr size_t kSnapshotHeadPadding = 6;

// "<table> = {}", an empty line, "<table> = ", "{", one "\t<id>," line per
// id, and "}" without a line end. The file is replaced whole, so a failed
// write leaves the former choices as they were.
bool WriteIdTableFile(const char* path, const char* table, const std::vector<uint32_t>& ids) {
    std::string text = std::string(table) + " = {}\r\n\r\n" + table + " = \r\n{\r\n";
    for (uint32_t id : ids) text += "\t" + std::to_string(id) + ",\r\n";
    text += "}";
    if (platform::GetFileSystem().WriteFileAtomically(path, text.data(), text.size())) return true;
    ErrorMsg(path, platform::MB_OK);
    return false;
}

void WriteHunt(platform::ByteWriter& writer, const QuestHunt& hunt) {
    writer.U32(static_cast<uint32_t>(hunt.huntIdent));
    writer.U32(static_cast<uint32_t>(hunt.conditionFlags));
    writer.U32(static_cast<uint32_t>(hunt.monsterId));
    writer.U16(static_cast<uint16_t>(hunt.minLevel));
    writer.U16(static_cast<uint16_t>(hunt.maxLevel));
    writer.U16(static_cast<uint16_t>(hunt.currentCount));
    writer.U16(static_cast<uint16_t>(hunt.requiredCount));
    const size_t length = strnlen(hunt.monsterName, std::min(QuestHunt::kNameSize, kSnapshotNameSize - 1));
    for (size_t k = 0; k < kSnapshotNameSize; ++k)
        writer.U8(k < length ? static_cast<uint8_t>(hunt.monsterName[k]) : 0);
}

// One hunt record; false when the payload ends inside it.
bool ReadHunt(platform::ByteReader& reader, QuestHunt& hunt) {
    const auto ident = reader.I32();
    const auto flags = reader.I32();
    const auto monsterId = reader.I32();
    const auto minLevel = reader.I16();
    const auto maxLevel = reader.I16();
    const auto currentCount = reader.I16();
    const auto requiredCount = reader.I16();
    const uint8_t* name = reader.Bytes(kSnapshotNameSize);
    if (!ident || !flags || !monsterId || !minLevel || !maxLevel || !currentCount || !requiredCount ||
        name == nullptr) {
        return false;
    }
    hunt.huntIdent = *ident;
    hunt.conditionFlags = *flags;
    hunt.monsterId = *monsterId;
    hunt.minLevel = *minLevel;
    hunt.maxLevel = *maxLevel;
    hunt.currentCount = *currentCount;
    hunt.requiredCount = *requiredCount;
    const size_t length = strnlen(reinterpret_cast<const char*>(name), kSnapshotNameSize);
    std::memcpy(hunt.monsterName, name, length);
    hunt.monsterName[length] = '\0';
    return true;
}

struct SnapshotHead {
    uint32_t questId = 0;
    uint8_t active = 0;
    int16_t huntCount = 0;
    int16_t end[5] = {};
};

bool ReadHead(platform::ByteReader& reader, SnapshotHead& head) {
    const auto questId = reader.U32();
    const auto active = reader.U8();
    const bool padByte = reader.Skip(1);
    const auto huntCount = reader.I16();
    if (!questId || !active || !padByte || !huntCount) return false;
    for (int16_t& value : head.end) {
        const auto read = reader.I16();
        if (!read) return false;
        value = *read;
    }
    if (!reader.Skip(kSnapshotHeadPadding)) return false;
    head.questId = *questId;
    head.active = *active;
    head.huntCount = *huntCount;
    return true;
}

}  // namespace

bool CRenewQuestMgr::SaveSimpleViewList() const {
    std::vector<uint32_t> ids;
    for (const auto& [questId, entry] : m_ongoing) {
        if (entry.simpleView == 0) ids.push_back(questId);
    }
    return WriteIdTableFile(kSimpleViewFile, "OngoingSimpleViewList", ids);
}

bool CRenewQuestMgr::SaveRecommendedActiveList() const {
    std::vector<uint32_t> ids;
    for (const auto& [questId, entry] : m_recommended) {
        if (entry.inactive == 0) ids.push_back(questId);
    }
    return WriteIdTableFile(kRecommendedActiveFile, "RecommendedActiveList", ids);
}

uint32_t CRenewQuestMgr::OngoingSnapshotSize() const {
    size_t size = 4;
    for (const auto& [questId, entry] : m_ongoing)
        size += kSnapshotHeadSize + kSnapshotHuntSize * static_cast<size_t>(entry.HuntsInUse());
    return static_cast<uint32_t>(size);
}

// An entry's hunt count is written as the number of hunts it holds, so that
// the payload always describes itself.
bool CRenewQuestMgr::WriteOngoingSnapshot(std::span<uint8_t> buffer) const {
    if (buffer.size() < OngoingSnapshotSize()) return false;
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(m_ongoing.size()));
    for (const auto& [questId, entry] : m_ongoing) {
        const int hunts = entry.HuntsInUse();
        writer.U32(questId);
        writer.U8(entry.active);
        writer.U8(0);
        writer.U16(static_cast<uint16_t>(hunts));
        for (int16_t value : {entry.endYear, entry.endMonth, entry.endDay, entry.endHour, entry.endMinute})
            writer.U16(static_cast<uint16_t>(value));
        writer.Zeros(kSnapshotHeadPadding);
        for (int k = 0; k < hunts; ++k) WriteHunt(writer, entry.hunts[static_cast<size_t>(k)]);
    }
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), buffer.begin());
    return true;
}

// A head that announces a hunt count outside 0 to 3 ends the reading: an
// entry holds three hunts, and such a payload was not written by the client.
bool CRenewQuestMgr::ReadOngoingSnapshot(std::span<const uint8_t> payload) {
    platform::ByteReader reader(payload.data(), payload.size());
    const auto count = reader.U32();
    bool whole = count.has_value();
    for (uint32_t index = 0; whole && index < *count; ++index) {
        SnapshotHead head;
        if (!ReadHead(reader, head) || head.huntCount < 0 || head.huntCount > QuestInfoEntry::kMaxHunts) {
            whole = false;
            break;
        }
        if (QuestInfoEntry* existing = FindQuestInfo(head.questId)) {
            existing->active = head.active;
            whole = reader.Skip(kSnapshotHuntSize * static_cast<size_t>(head.huntCount));
            continue;
        }
        QuestInfoEntry entry;
        entry.active = head.active;
        entry.endYear = head.end[0];
        entry.endMonth = head.end[1];
        entry.endDay = head.end[2];
        entry.endHour = head.end[3];
        entry.endMinute = head.end[4];
        entry.huntCount = static_cast<int8_t>(head.huntCount);
        for (int k = 0; whole && k < head.huntCount; ++k)
            whole = ReadHunt(reader, entry.hunts[static_cast<size_t>(k)]);
        if (!whole) break;
        QueryOngoingQuestInfo(head.questId, std::move(entry));
    }
    NotifyQuestWindows();
    return whole;
}
