/*
 * Records received packets and interface events to a replay file, and plays such a file back on a
 * clock that can be paused or sped up. One mode field decides which half works: RecordPacket
 * writes only in mode 2, ReadPacket delivers only in mode 7, and the map-change modes 3 and 8
 * suspend both until OnMapEnter. Snapshots of the client are collected in numbered segments, held
 * in memory while packets go straight to the writer, and put in the file when it is finished.
 * Playback needs LoadReplayFile before StartPlayback, which restores segment 0 first; later
 * segments are restored at map entries.
 */
#include "net/CReplayMgr.h"

#include <algorithm>
#include <cstring>

#include "net/CPacketLengthTable.h"
#include "net/CReplayFileMgr.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"

namespace {

// Each entry pairs by position with kSpeedFactors. The speeds are powers of two, which a float
// holds exactly, so doubling, halving and comparing with == all work without a tolerance.
constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
constexpr float kSpeedFactors[] = {1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
constexpr float kSlowestSpeed = 0.25f;
constexpr float kFastestSpeed = 16.0f;

// User-interface events and navigation events share this pseudo packet id.
constexpr uint16_t kEventPacketId = 2222;
// Public, own, whisper, party, guild and group chat.
constexpr uint16_t kChatPacketIds[] = {0x008D, 0x008E, 0x0097, 0x0109, 0x017F, 0x02DC};
// The packets whose latest copy is the current picture of something on the
// screen: chat room, shop sign, casting bars, ground items and stand entries.
constexpr uint16_t kStoredPacketIds[] = {0x00D7, 0x0131, 0x013E, 0x07FB, 0x009D, 0x09FD, 0x09FE, 0x09FF};

constexpr uint32_t kHeaderSaveInterval = 1000;
constexpr int32_t kSaveFinal = 11;
constexpr int32_t kSavePeriodic = 12;
constexpr int32_t kSaveClose = 13;

// The kept packets in the scene chunk: 15000 ... 15001 around one record
// 15100 per packet, the packet as payload.
constexpr uint16_t kRecordStoredBegin = 15000;
constexpr uint16_t kRecordStoredEnd = 15001;
constexpr uint16_t kRecordStoredPacket = 15100;

// Menu buttons that work during playback whatever the replay holds.
constexpr int32_t kAlwaysOpenButtons[] = {186, 256, 271, 495};
// Menu buttons that work during playback when the replay holds their data.
struct DataButton {
    // The option is an index into m_options, which StartPlayback fills from the replay's header.
    int32_t button;
    int32_t option;
};
constexpr DataButton kDataButtons[] = {{177, CReplayMgr::kOptionStatus},
                                       {179, CReplayMgr::kOptionItem},
                                       {180, CReplayMgr::kOptionBasicInfo},
                                       {181, CReplayMgr::kOptionSkill},
                                       {184, CReplayMgr::kOptionParty}};

constexpr const char* kVersionText = "Morvania replay 1";

// The answer is one-based so that 0 can mean "not in the table": 2.0 gives 4, and GetSpeedFactor
// then reads entry 3, which is 0.8.
int32_t SpeedIndexOf(float speed) {
    for (size_t i = 0; i < std::size(kSpeeds); ++i) {
        if (kSpeeds[i] == speed) return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

bool IsChatPacket(uint16_t id) {
    return std::find(std::begin(kChatPacketIds), std::end(kChatPacketIds), id) != std::end(kChatPacketIds);
}

// The id is stored low byte first: 8D 00 reads as 0x008D. The caller must have checked that two
// bytes are there.
uint16_t PacketIdOf(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

CReplayMgr& CReplayMgr::GetInstance() {
    static CReplayMgr instance;
    return instance;
}

CReplayMgr::CReplayMgr() : m_sources(MakeGameSnapshotSources()) {}

void CReplayMgr::Reset() {
    // Uninstalls only itself; a different recorder installed for the windows stays in place.
    if (GetUIReplayRecorder() == this) SetUIReplayRecorder(nullptr);
    m_writer.reset();
    m_loaded.reset();
    m_info = {};
    m_recordingInfo = {};
    m_chunks.clear();
    m_latestPackets.clear();
    m_pendingSeek.reset();
    m_mode = kModeLive;
    m_isPlaying = false;
    m_interfaceLock = false;
    m_speed = 1.0f;
    m_frameCount = 0;
    m_segment = 0;
    m_playSegment = 0;
    m_nextRecord = 0;
    m_clockMs = 0;
    m_options = {};
    m_storageFlag = 0;
    m_windowX = 0;
    m_windowY = 0;
    m_sources = MakeGameSnapshotSources();
    m_lengthTable = nullptr;
}

// ---- Mode, speed and gates ----

void CReplayMgr::SetSpeedMode(int32_t kind) {
    // Time passed so far is counted under the old mode before the mode changes. Without this,
    // pausing would lose the playing time since the last update, and resuming would add the whole
    // pause to the replay clock.
    UpdateReplayClock();
    if (kind == 4) {
        m_mode = kModeLive;
    } else if (kind == 5) {
        m_mode = kModePaused;
    } else if (kind >= 1 && kind <= 8) {
        m_mode = kind;
    } else {
        m_mode = kModeLive;
    }
    if (kind >= kModePaused && kind <= kModePlayingMapChange) {
        m_isPlaying = true;
        m_interfaceLock = true;
    } else if (kind >= kModeLive && kind <= kModeRecordingMapChange) {
        m_isPlaying = false;
        m_interfaceLock = false;
    }
}

void CReplayMgr::SetSpeed(float speed) {
    // Settles the clock at the old speed first, so the new speed applies from now on only: 1000 ms
    // at speed 1 and then 500 ms at speed 4 give 1000 + 2000 = 3000.
    UpdateReplayClock();
    m_speed = speed;
}

int32_t CReplayMgr::GetSpeedIndex() const { return SpeedIndexOf(m_speed); }

float CReplayMgr::GetSpeedFactor() const {
    const int32_t index = SpeedIndexOf(m_speed);
    return index == 0 ? 1.0f : kSpeedFactors[index - 1];
}

float CReplayMgr::GetTimeScale() const { return SpeedIndexOf(m_speed) == 0 ? 1.0f : 1.0f / m_speed; }

uint32_t CReplayMgr::PackPlayTime(uint32_t milliseconds) {
    const uint32_t seconds = milliseconds / 1000;
    // The cap keeps the hours out of the minute bits. For example, 3725000 ms is 3725 s, or 1 h 2
    // min 5 s, and packs to 0x05020001.
    const uint32_t hours = std::min<uint32_t>(seconds / 3600, 0xFFFF);
    const uint32_t minutes = seconds / 60 % 60;
    return hours | (minutes << 16) | ((seconds % 60) << 24);
}

bool CReplayMgr::IsServerTypeOk(int32_t clientServerType) const {
    const int32_t replayType = m_info.serverType;
    if (replayType == clientServerType) return true;
    return clientServerType == 2 && (replayType == 0 || replayType == 1);
}

bool CReplayMgr::IsMenuButtonBlocked(int32_t button) const {
    if (!m_interfaceLock) return false;
    if (std::find(std::begin(kAlwaysOpenButtons), std::end(kAlwaysOpenButtons), button) !=
        std::end(kAlwaysOpenButtons)) {
        return false;
    }
    // Button 179, for instance, opens only if the item option of the replay is set. A button in
    // neither table is blocked.
    for (const DataButton& entry : kDataButtons) {
        if (entry.button == button) return m_options[static_cast<size_t>(entry.option)] == 0;
    }
    return true;
}

// ---- Recording ----

void CReplayMgr::SetRecordOptions(const uint8_t* flags, size_t count) {
    // Clearing first means that a short list leaves the remaining options off, and a null list
    // turns all of them off.
    m_options = {};
    if (flags == nullptr) return;
    std::copy_n(flags, std::min(count, m_options.size()), m_options.begin());
}

const CPacketLengthTable& CReplayMgr::LengthTable() const {
    return m_lengthTable != nullptr ? *m_lengthTable : CPacketLengthTable::GetInstance();
}

bool CReplayMgr::IsRecordable(uint16_t id) const {
    // The event id is tested before the length table, so interface events need no entry there.
    if (id == kEventPacketId) return true;
    const PacketLenEntry* entry = LengthTable().Find(id);
    if (entry == nullptr || !entry->recordable) return false;
    return !IsChatPacket(id) || m_options[kOptionChat] != 0;
}

uint32_t CReplayMgr::MillisecondsSinceStart() const {
    // Unsigned subtraction stays right when the tick counter wraps: a start at 0xFFFFFF00 and a
    // tick of 0x00000100 give 512 ms.
    return platform::GetClock().TimeGetTime() - m_startTick;
}

bool CReplayMgr::RecordPacket(int32_t length, const uint8_t* bytes, int32_t timeMode, int32_t extra) {
    if (m_mode != kModeRecording || !m_writer || bytes == nullptr) return false;
    // A record holds at least the packet id and at most what its length field counts.
    if (length < 2 || length > 0xFFFF) return false;
    // The length check above guarantees the two bytes that the id is read from.
    if (!IsRecordable(PacketIdOf(bytes))) return false;
    uint32_t frame = 0;
    uint32_t ms = 0;
    if (timeMode == kStampNow || timeMode == kStampLater) {
        frame = static_cast<uint32_t>(m_frameCount);
        ms = MillisecondsSinceStart();
        if (timeMode == kStampLater) ms += static_cast<uint32_t>(extra);
    }
    if (!m_writer->AppendRecord(frame, ms, bytes, static_cast<uint16_t>(length))) return false;
    // Counted only after a successful append, so that the total in the header matches the records
    // written.
    ++m_recordingInfo.recordCount;
    return true;
}

bool CReplayMgr::RecordPacketBytes(const std::vector<uint8_t>& bytes, int32_t timeMode, int32_t extra) {
    if (bytes.empty() || bytes.size() > 0xFFFF) return false;
    return RecordPacket(static_cast<int32_t>(bytes.size()), bytes.data(), timeMode, extra);
}

bool CReplayMgr::RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t extra) {
    return RecordPacketBytes(record, stamp, extra);
}

void CReplayMgr::StoreLatestPacket(uint16_t id, int32_t length, const uint8_t* bytes) {
    if (bytes == nullptr || length <= 0) return;
    if (std::find(std::begin(kStoredPacketIds), std::end(kStoredPacketIds), id) ==
        std::end(kStoredPacketIds)) {
        return;
    }
    // A newer packet replaces the older one of the same id, so the map never holds more entries
    // from here than there are tracked ids.
    m_latestPackets[id].assign(bytes, bytes + length);
}

// The pointer refers into the map: a later StoreLatestPacket of the same id changes the bytes
// behind it, and Reset or RestoreStoredPackets makes it invalid.
const std::vector<uint8_t>* CReplayMgr::GetLatestPacket(uint16_t id) const {
    const auto found = m_latestPackets.find(id);
    return found == m_latestPackets.end() ? nullptr : &found->second;
}

// Both markers are written even when no packet is kept, so an empty collection is still a valid
// chunk that RestoreStoredPackets accepts and that clears the kept packets.
std::vector<uint8_t> CReplayMgr::CollectStoredPackets() const {
    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordStoredBegin);
    for (const auto& [id, packet] : m_latestPackets) {
        WriteReplayBytes(writer, kRecordStoredPacket, packet.data(), packet.size());
    }
    WriteReplayMarker(writer, kRecordStoredEnd);
    return std::move(writer.Bytes());
}

bool CReplayMgr::RestoreStoredPackets(const std::vector<uint8_t>& bytes) {
    platform::ByteReader reader(bytes.data(), bytes.size());
    ReplayRecord record;
    if (!ReadReplayRecord(reader, record) || record.id != kRecordStoredBegin) return false;
    // Packets are gathered in a local map and swapped in only after the end marker is seen, so a
    // damaged chunk leaves the kept packets untouched.
    std::map<uint16_t, std::vector<uint8_t>> packets;
    while (ReadReplayRecord(reader, record) && record.id != kRecordStoredEnd) {
        if (record.id != kRecordStoredPacket || record.size < 2) return false;
        packets[PacketIdOf(record.payload)].assign(record.payload, record.payload + record.size);
    }
    if (record.id != kRecordStoredEnd) return false;
    m_latestPackets = std::move(packets);
    return true;
}

// The date, names and record count come from the running recording info; the length, options and
// window position are taken fresh at each header write.
ReplayInfo CReplayMgr::CurrentRecordingInfo() const {
    ReplayInfo info = m_recordingInfo;
    info.totalMs = MillisecondsSinceStart();
    info.options = m_options;
    info.windowX = m_windowX;
    info.windowY = m_windowY;
    return info;
}

bool CReplayMgr::StartRecording() {
    if (m_mode != kModeLive || m_writer) return false;
    platform::FileSystem& files = platform::GetFileSystem();
    const std::string path = CReplayFileMgr::GetInstance().MakeRecordingPath();
    if (path.empty() || !files.CreateDirectories(kReplayFolder)) return false;
    std::unique_ptr<platform::HostFile> file = files.Open(path, platform::FileMode::Create);
    if (!file) return false;

    ReplayInfo info;
    info.versionText = kVersionText;
    FillReplayRecordingInfo(info);
    if (const auto now = platform::BreakDownLocalTime(platform::GetClock().UnixTime())) {
        info.year = static_cast<uint16_t>(now->year);
        info.month = static_cast<uint8_t>(now->month);
        info.day = static_cast<uint8_t>(now->day);
        info.hour = static_cast<uint8_t>(now->hour);
        info.minute = static_cast<uint8_t>(now->minute);
        info.second = static_cast<uint8_t>(now->second);
    }
    info.options = m_options;
    auto writer = std::make_unique<ReplayFileWriter>(std::move(file));
    if (!writer->Begin(info)) {
        // The writer owns the file, so it is destroyed before the unfinished file is removed.
        writer.reset();
        files.RemoveFile(path);
        return false;
    }
    m_writer = std::move(writer);
    m_recordingInfo = info;
    m_startTick = platform::GetClock().TimeGetTime();
    m_lastHeaderSave = m_startTick;
    m_frameCount = 0;
    m_segment = 0;
    m_chunks.clear();
    SetSpeedMode(kModeRecording);
    SetUIReplayRecorder(this);
    WriteSnapshotSegment();
    return true;
}

// The chunks of one call share a segment number and the current end of the packet stream. That
// position is where the next record will start, which is how SegmentAtReadPosition later ties a
// snapshot to the packets after it.
void CReplayMgr::WriteSnapshotSegment() {
    if (!m_writer) return;
    const uint32_t position = m_writer->StreamEnd();
    const uint32_t segment = m_segment++;
    for (const ReplaySnapshotSource& source : m_sources) {
        if (source.collect) m_chunks.push_back({source.type, segment, position, source.collect()});
    }
}

// Needs an open writer. The writer and chunks are dropped whether or not the write succeeded, so a
// later SaveHeader answers false.
bool CReplayMgr::FinishFile() {
    const bool written = m_writer->WriteChunksAndDirectory(CurrentRecordingInfo(), m_chunks);
    m_writer.reset();
    m_chunks.clear();
    return written;
}

bool CReplayMgr::SaveHeader(int32_t kind) {
    if (!m_writer) return false;
    if (kind == kSaveFinal || kind == kSaveClose) return FinishFile();
    if (kind != kSavePeriodic) return false;
    const uint32_t now = platform::GetClock().TimeGetTime();
    // True here means that no write was due: after a save at tick 5000, a call at 5999 skips and
    // one at 6000 writes.
    if (now - m_lastHeaderSave < kHeaderSaveInterval) return true;
    m_lastHeaderSave = now;
    return m_writer->RewriteHeader(CurrentRecordingInfo());
}

void CReplayMgr::StopRecording() {
    SaveHeader(kSaveClose);
    // The mode is left alone outside recording, so a stray call does not end a playback.
    if (m_mode == kModeRecording || m_mode == kModeRecordingMapChange) SetSpeedMode(kModeLive);
}

void CReplayMgr::OnMapChange() {
    if (m_mode == kModeRecording) SetSpeedMode(kModeRecordingMapChange);
    if (m_mode == kModePlaying) SetSpeedMode(kModePlayingMapChange);
}

void CReplayMgr::OnMapEnter() {
    if (m_mode == kModeRecordingMapChange) {
        SetSpeedMode(kModeRecording);
        WriteSnapshotSegment();
    } else if (m_mode == kModePlayingMapChange) {
        SetSpeedMode(kModePlaying);
        const uint32_t segment = SegmentAtReadPosition();
        // The map change stayed within the segment already restored, so there is no newer snapshot
        // to apply.
        if (segment == m_playSegment) return;
        m_playSegment = segment;
        RestoreSnapshotSegment(segment);
    }
}

// ---- Playback ----

bool CReplayMgr::LoadReplayFile(std::string_view gamePath, std::string& error) {
    std::vector<uint8_t> bytes;
    const platform::FileReadResult result =
        platform::ReadWholeFile(platform::GetFileSystem(), gamePath, kReplayMaxFileSize, bytes);
    if (result.status != platform::FileReadStatus::Read) {
        error = result.status == platform::FileReadStatus::Missing
                    ? "the replay file is missing"
                    : platform::DescribeRefusedRead("The replay file", result, kReplayMaxFileSize);
        return false;
    }
    std::optional<ReplayContents> contents = ParseReplayFile(bytes.data(), bytes.size(), error);
    if (!contents) return false;
    // The header is copied out before the contents are moved, and kept apart from them so that it
    // outlives CloseFile.
    m_info = contents->info;
    m_loaded = std::move(contents);
    m_nextRecord = 0;
    return true;
}

void CReplayMgr::CloseFile() {
    m_loaded.reset();
    m_nextRecord = 0;
    m_pendingSeek.reset();
}

// Compares chunk positions with the offset of the next unread record, or the stream end after the
// last one. With segment 0 at 100 and segment 1 at 900, a next record at 500 gives 0 and one at
// 900 gives 1, since a snapshot sits exactly where its first record begins.
uint32_t CReplayMgr::SegmentAtReadPosition() const {
    if (!m_loaded) return m_playSegment;
    const std::vector<uint32_t>& offsets = m_loaded->recordOffsets;
    const uint32_t position = m_nextRecord < offsets.size() ? offsets[m_nextRecord] : m_info.streamEnd;
    uint32_t segment = 0;
    for (const ReplayChunk& chunk : m_loaded->chunks) {
        if (chunk.streamPosition <= position) segment = std::max(segment, chunk.segment);
    }
    return segment;
}

// A failed restore does not stop the loop, so the other chunks are still applied. Chunks of a type
// without a source are passed over.
bool CReplayMgr::RestoreSnapshotSegment(uint32_t segment) {
    if (!m_loaded) return false;
    bool restored = true;
    for (const ReplayChunk& chunk : m_loaded->chunks) {
        if (chunk.segment != segment) continue;
        for (const ReplaySnapshotSource& source : m_sources) {
            if (source.type == chunk.type && source.restore && !source.restore(chunk.bytes)) restored = false;
        }
    }
    return restored;
}

bool CReplayMgr::StartPlayback() {
    if (!m_loaded || m_writer) return false;
    m_options = m_info.options;
    m_storageFlag = m_options[kOptionItem];
    m_nextRecord = 0;
    m_playSegment = 0;
    m_clockMs = 0;
    m_pendingSeek.reset();
    // The base must be fresh before SetSpeedMode updates the clock; if a playback was already
    // running, the time since its old base would be added to the new start.
    m_baseTick = platform::GetClock().TimeGetTime();
    SetUIReplayRecorder(this);
    RestoreSnapshotSegment(0);
    SetSpeedMode(kModePlaying);
    return true;
}

void CReplayMgr::UpdateReplayClock() {
    if (platform::GetServices().clock == nullptr) return;
    const uint32_t now = platform::GetClock().TimeGetTime();
    // The clock is a double so that slow speeds keep their fractions: 1 ms at 0.25 adds 0.25. The
    // base moves in every mode, which keeps paused time out of the next step.
    if (m_mode == kModePlaying) m_clockMs += static_cast<double>(now - m_baseTick) * m_speed;
    m_baseTick = now;
}

uint32_t CReplayMgr::GetReplayTime() {
    UpdateReplayClock();
    // Capped because converting a double beyond the range of uint32_t is undefined.
    return static_cast<uint32_t>(std::min<double>(m_clockMs, UINT32_MAX));
}

int32_t CReplayMgr::ReadPacket(uint8_t* buffer, size_t capacity) {
    if (m_mode != kModePlaying || !m_loaded || buffer == nullptr) return 0;
    const uint32_t clock = GetReplayTime();
    while (m_nextRecord < m_loaded->records.size()) {
        const ReplayPacketRecord& record = m_loaded->records[m_nextRecord];
        // Records leave strictly in file order. One stamped ahead with '+' holds back those behind
        // it: with times 100, 600 and 200, the third waits until 600.
        if (record.ms > clock) return 0;
        // Advanced before the size check, so a record too large for the buffer is passed over
        // instead of blocking the playback.
        ++m_nextRecord;
        // Records never exceed the dispatch's buffer; a smaller one skips them.
        if (record.bytes.size() > capacity) continue;
        std::memcpy(buffer, record.bytes.data(), record.bytes.size());
        return static_cast<int32_t>(record.bytes.size());
    }
    return 0;
}

void CReplayMgr::SeekTo(uint32_t target) {
    const uint32_t clamped = std::min(target, m_info.totalMs);
    // An ignored target leaves an earlier pending jump as it was.
    if (clamped <= GetReplayTime()) return;
    m_pendingSeek = clamped;
}

void CReplayMgr::SeekUpdate(uint32_t target) {
    if (m_pendingSeek) SeekTo(target);
}

void CReplayMgr::ApplyPendingSeek() {
    if (!m_pendingSeek) return;
    m_clockMs = *m_pendingSeek;
    // Restarting the base here keeps the real time before the jump from being added on top of the
    // target.
    m_baseTick = platform::GetClock().TimeGetTime();
    m_pendingSeek.reset();
}

void CReplayMgr::Play() { SetSpeedMode(kModePlaying); }

void CReplayMgr::Pause() { SetSpeedMode(kModePaused); }

void CReplayMgr::Stop() {
    Pause();
    SetSpeed(1.0f);
}

void CReplayMgr::Faster() { SetSpeed(std::min(m_speed * 2, kFastestSpeed)); }

void CReplayMgr::Slower() { SetSpeed(std::max(m_speed / 2, kSlowestSpeed)); }

// The mode change to live also releases the interface lock and the playback flag.
void CReplayMgr::End() {
    CloseFile();
    SetSpeed(1.0f);
    SetSpeedMode(kModeLive);
}
