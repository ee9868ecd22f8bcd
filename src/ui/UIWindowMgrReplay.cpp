#include <cstdint>
#include <optional>
#include <vector>

#include "net/CReplayMgr.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kWindowMgrReplayFlagSnapshot = 7;
// The message that hands a window the data it saved (start, length).
constexpr int32_t kWndMsgRestoreData = 123;

constexpr uint16_t kRecordWindowsBegin = 20000;
constexpr uint16_t kRecordWindowsEnd = 20001;
constexpr uint16_t kRecordFirstWindow = 20100;
constexpr uint16_t kRecordLastWindow = 20449;
constexpr uint16_t kRecordOptionsBegin = 25000;
constexpr uint16_t kRecordOptionsEnd = 25001;
constexpr uint16_t kRecordDragAll = 25010;
constexpr uint16_t kRecordReservedBegin = 26000;
constexpr uint16_t kRecordReservedEnd = 26001;

constexpr uint16_t kReplayKindWindowOpen = 909;
constexpr uint16_t kReplayKindWindowClose = 914;
// Replay options that must all be set for window events to be recorded.
constexpr int32_t kWindowEventOptions[] = {2, 0, 8};

// The records of a chunk between its begin record and its end record (or the
// end of the data), and the bytes read through the last of them.
struct Chunk {
    std::vector<ReplayRecord> records;
    size_t consumed = 0;
};

// Reads a whole chunk before anything is done with it, so that a damaged
// one changes nothing: nothing when the data does not begin with `beginId`
// or a record runs past the end of the data.
std::optional<Chunk> ReadChunk(const std::vector<uint8_t>& bytes, uint16_t beginId, uint16_t endId) {
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    if (!ReadReplayRecord(reader, record) || record.id != beginId) return std::nullopt;
    Chunk chunk;
    while (reader.Remaining() > 0) {
        if (!ReadReplayRecord(reader, record)) return std::nullopt;
        if (record.id == endId) break;
        chunk.records.push_back(record);
    }
    chunk.consumed = reader.Position();
    return chunk;
}

bool IsRecordingWindowEvents(const UIReplayRecorder* recorder) {
    if (recorder == nullptr || !recorder->IsRecording()) return false;
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    for (int32_t option : kWindowEventOptions) {
        if (replay.m_options[option] == 0) return false;
    }
    return true;
}

void RecordWindowEvent(uint16_t kind, int32_t id) {
    UIReplayRecorder* recorder = GetUIReplayRecorder();
    if (!IsRecordingWindowEvents(recorder)) return;
    platform::ByteWriter writer;
    writer.U16(kReplayUIPacketId);
    writer.U16(kind);
    writer.U16(kReplayUIHeaderSize);
    writer.U32(static_cast<uint32_t>(id));
    recorder->RecordPacket(writer.Bytes(), kReplayStampTime, 0);
}

}  // namespace

std::vector<uint8_t> UIWindowMgr::CollectWindowStates() {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordWindowsBegin);
    for (UIWindow* window : m_windowList) {
        const int32_t id = window->m_id;
        if (id < 0 || id >= kWindowIdCount || GetWindowFlag(kWindowMgrReplayFlagSnapshot, id) == 0) continue;
        const std::vector<uint8_t> data = window->GetSaveData();
        WriteReplayBytes(writer, static_cast<uint16_t>(kRecordFirstWindow + id), data.data(), data.size());
    }
    WriteReplayMarker(writer, kRecordWindowsEnd);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> UIWindowMgr::CollectOptionState() const {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordOptionsBegin);
    WriteReplayValue(writer, kRecordDragAll, static_cast<uint32_t>(m_windowLayout.isDragAll), 4);
    WriteReplayMarker(writer, kRecordOptionsEnd);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> UIWindowMgr::CollectReservedState() const {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordReservedBegin);
    WriteReplayMarker(writer, kRecordReservedEnd);
    return std::move(writer.Bytes());
}

int32_t UIWindowMgr::RestoreWindowStates(const std::vector<uint8_t>& bytes) {
    const std::optional<Chunk> chunk = ReadChunk(bytes, kRecordWindowsBegin, kRecordWindowsEnd);
    if (!chunk) return -1;
    for (const ReplayRecord& record : chunk->records) {
        if (record.id < kRecordFirstWindow || record.id > kRecordLastWindow) continue;
        // Records past the last window id make no window.
        const int32_t id = record.id - kRecordFirstWindow;
        if (id >= kWindowIdCount) continue;
        UIWindow* window = MakeWindow(id);
        if (window == nullptr || record.size == 0) continue;
        // The window reads its data during the call; the copy lives until it returns.
        std::vector<uint8_t> data(record.payload, record.payload + record.size);
        window->SendMsg(nullptr, kWndMsgRestoreData, reinterpret_cast<intptr_t>(data.data()),
                        static_cast<intptr_t>(data.size()));
    }
    return static_cast<int32_t>(chunk->consumed);
}

int32_t UIWindowMgr::RestoreOptionState(const std::vector<uint8_t>& bytes) {
    const std::optional<Chunk> chunk = ReadChunk(bytes, kRecordOptionsBegin, kRecordOptionsEnd);
    if (!chunk) return -1;
    for (const ReplayRecord& record : chunk->records) {
        if (record.id != kRecordDragAll) continue;
        const uint32_t current = static_cast<uint32_t>(m_windowLayout.isDragAll);
        m_windowLayout.isDragAll = static_cast<int32_t>(ReplayPayloadOver(current, record, 4));
    }
    return static_cast<int32_t>(chunk->consumed);
}

int32_t UIWindowMgr::SkipReservedState(const std::vector<uint8_t>& bytes) const {
    const std::optional<Chunk> chunk = ReadChunk(bytes, kRecordReservedBegin, kRecordReservedEnd);
    return chunk ? static_cast<int32_t>(chunk->consumed) : -1;
}

void UIWindowMgr::RecordWindowOpen(int32_t id) const { RecordWindowEvent(kReplayKindWindowOpen, id); }

void UIWindowMgr::RecordWindowClose(int32_t id) const {
    if (id == 315 || id == 321 || id == 322) RecordWindowEvent(kReplayKindWindowClose, id);
}
