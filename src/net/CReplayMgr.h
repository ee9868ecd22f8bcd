#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/ReplayFile.h"
#include "net/UIReplayRecorder.h"

class CPacketLengthTable;

// A producer and consumer of one snapshot chunk type: `collect` gives the
// chunk's bytes when a segment is written, `restore` takes them back at
// playback and answers false, changing nothing, when they are damaged.
struct ReplaySnapshotSource {
    uint32_t type = 0;
    std::function<std::vector<uint8_t>()> collect;
    std::function<bool(const std::vector<uint8_t>&)> restore;
};

// Snapshot chunk types.
inline constexpr uint32_t kReplayChunkFileInfo = 1;
inline constexpr uint32_t kReplayChunkWindows = 10;
inline constexpr uint32_t kReplayChunkWindowOptions = 11;
inline constexpr uint32_t kReplayChunkReserved = 12;
inline constexpr uint32_t kReplayChunkClientLists = 13;
inline constexpr uint32_t kReplayChunkNameCards = 14;
inline constexpr uint32_t kReplayChunkScene = 15;
inline constexpr uint32_t kReplayChunkQuests = 16;
inline constexpr uint32_t kReplayChunkEntryQueue = 17;
inline constexpr uint32_t kReplayChunkNavigation = 23;

// The replay recorder and player. Recording writes every packet received in
// the game (never a sent one) and the user-interface events to a replay file
// (layout in ReplayFile.h), with a snapshot of the client at the start and at
// every map entry. Playback hands the recorded packets to the dispatch in
// their time order on a replay clock that runs at the chosen speed.
class CReplayMgr final : public UIReplayRecorder {
public:
    static CReplayMgr& GetInstance();

    // Modes (SetSpeedMode).
    static constexpr int32_t kModeLive = 1;
    static constexpr int32_t kModeRecording = 2;
    static constexpr int32_t kModeRecordingMapChange = 3;
    static constexpr int32_t kModePaused = 6;
    static constexpr int32_t kModePlaying = 7;
    static constexpr int32_t kModePlayingMapChange = 8;

    // Recording options, in the order of the recording window's check boxes.
    static constexpr int32_t kOptionBasicInfo = 0;
    static constexpr int32_t kOptionEquip = 1;
    static constexpr int32_t kOptionItem = 2;
    static constexpr int32_t kOptionSkill = 3;
    static constexpr int32_t kOptionGuild = 4;
    static constexpr int32_t kOptionParty = 5;
    // Also the full-record option: chat packets are recorded only with it.
    static constexpr int32_t kOptionChat = 6;
    static constexpr int32_t kOptionShortcutBar = 7;
    static constexpr int32_t kOptionStatus = 8;
    static constexpr int32_t kOptionAll = 9;

    // Time modes of RecordPacket.
    static constexpr int32_t kStampNow = '*';
    static constexpr int32_t kStampLater = '+';

    // The largest packet ReadPacket hands out.
    static constexpr size_t kPacketBufferSize = 65536;

    // ---- Mode, speed and gates ----

    // 4 becomes 1, 5 becomes 6, 1 to 8 stay, anything else becomes 1. The
    // kind as given sets the playback flag and the interface lock for 6 to 8
    // and clears them for 1 to 3; other kinds leave them as they are.
    void SetSpeedMode(int32_t kind);
    int32_t GetSpeedMode() const { return m_mode; }
    // True while a replay is being played back.
    bool IsPlaying() const { return m_isPlaying; }
    // While set, the interface only shows what the replay recorded.
    bool IsInterfaceLocked() const { return m_interfaceLock; }

    // One of 0.25, 0.5, 1, 2, 4, 8 and 16.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_speed; }
    // 1 to 7 for the speeds above, 0 for any other.
    int32_t GetSpeedIndex() const;
    // The factor on actor motion delays: 1.4 at 0.25 down to 0.2 at 16.
    float GetSpeedFactor() const;
    // 1 / speed for the speeds above, 1 for any other.
    float GetTimeScale() const;

    // Hours in the low 16 bits, minutes in bits 16 to 23, seconds in 24 to 31.
    static uint32_t PackPlayTime(uint32_t milliseconds);
    // The total length of the opened replay, packed.
    uint32_t GetPlayTime() const { return PackPlayTime(m_info.totalMs); }

    // True when a client of `clientServerType` may play the opened replay:
    // equal types, and a client of type 2 also plays 0 and 1.
    bool IsServerTypeOk(int32_t clientServerType) const;
    // While the interface is locked, the menu buttons that do nothing.
    bool IsMenuButtonBlocked(int32_t button) const;

    // ---- Recording ----

    // Clears the ten options and copies `count` of them (at most ten).
    void SetRecordOptions(const uint8_t* flags, size_t count);

    // Writes one received packet or interface event while recording (mode 2):
    // event packets (id 2222) always; other ids only with an entry in the
    // packet-length table, and chat packets only with the chat option. Time
    // mode '*' stamps the frame count and the time since the start, '+' the
    // time plus `extra` ms, any other 0 and 0. A packet shorter than its id
    // is not written. False when nothing was written.
    bool RecordPacket(int32_t length, const uint8_t* bytes, int32_t timeMode, int32_t extra);
    bool RecordPacketBytes(const std::vector<uint8_t>& bytes, int32_t timeMode, int32_t extra);

    // Keeps the latest copy of the tracked ids (the current picture that the
    // snapshot carries: chat room, shop sign, cast bar, stand entries), whether
    // or not recording runs.
    void StoreLatestPacket(uint16_t id, int32_t length, const uint8_t* bytes);
    // The kept copy of `id`; null when there is none.
    const std::vector<uint8_t>* GetLatestPacket(uint16_t id) const;

    // Starts recording to a new file named by the file controller: the header,
    // the snapshot of segment 0, the start tick and mode 2. False, staying in
    // mode 1, when the file cannot be written or a recording or playback runs.
    bool StartRecording();
    // Writes the snapshot chunks and the directory, closes the file, mode 1.
    void StopRecording();
    // 12: rewrites the header's totals at most once a second (a crash leaves a
    // playable file); 11 (final) and 13 (close) also write the chunks and the
    // directory and close the file. False when the file could not be written.
    bool SaveHeader(int32_t kind);
    // Counts one frame of the recording.
    void CountFrame() { ++m_frameCount; }
    // The clock tick at which the running recording started.
    uint32_t GetStartTick() const { return m_startTick; }

    // A map change begins: 2 becomes 3, 7 becomes 8.
    void OnMapChange();
    // The new map is entered: 3 becomes 2 with a fresh snapshot segment; 8
    // becomes 7, and the snapshot of the segment that the next record starts
    // is restored.
    void OnMapEnter();

    // ---- Playback ----

    // Reads a whole replay file and checks every length in it. On success the
    // header fields, packets and chunks replace the loaded ones; on failure
    // nothing changes and `error` says why.
    bool LoadReplayFile(std::string_view gamePath, std::string& error);
    // Forgets the loaded packets and chunks; the header fields stay readable.
    void CloseFile();
    bool HasLoadedFile() const { return m_loaded.has_value(); }
    const ReplayInfo& GetFileInfo() const { return m_info; }

    // Plays the loaded replay from its start: the snapshot of segment 0
    // restored, the clock at 0, mode 7. False when no file is loaded or a
    // recording runs.
    bool StartPlayback();
    // Copies the next recorded packet to `buffer` and answers its length, in
    // mode 7 only and once the replay clock has reached its time; 0 otherwise.
    int32_t ReadPacket(uint8_t* buffer, size_t capacity);
    // Milliseconds since the start of the replay; advanced by the real time
    // passed times the speed while in mode 7.
    uint32_t GetReplayTime();
    uint32_t GetTotalLength() const { return m_info.totalMs; }

    // Asks for a forward jump of the clock to `target` ms (at most the total
    // length); a target behind the clock is ignored. SeekUpdate moves the
    // target of a pending jump.
    void SeekTo(uint32_t target);
    void SeekUpdate(uint32_t target);
    bool HasPendingSeek() const { return m_pendingSeek.has_value(); }
    // At the end of a dispatch step: the clock jumps to the target and the
    // request clears. The records in between come out at the next reads.
    void ApplyPendingSeek();

    // The replay control window's buttons.
    void Play();
    void Pause();
    // Pause at speed 1.
    void Stop();
    // Doubles the speed (at most 16) / halves it (at least 0.25).
    void Faster();
    void Slower();
    // Ends playback: the file forgotten, mode 1.
    void End();

    // ---- Seams ----

    // The snapshot chunk producers and consumers (default: the game's).
    void SetSnapshotSources(std::vector<ReplaySnapshotSource> sources) { m_sources = std::move(sources); }
    // The length table that decides which ids are recorded (null: the game's).
    void SetPacketLengthTable(const CPacketLengthTable* table) { m_lengthTable = table; }
    // Puts the recorder and player back to its start-up state (an open
    // recording is dropped unfinished) and uninstalls it from the windows.
    void Reset();

    // The stored latest packets as a snapshot chunk, and back.
    std::vector<uint8_t> CollectStoredPackets() const;
    bool RestoreStoredPackets(const std::vector<uint8_t>& bytes);

    // UIReplayRecorder: the windows' events.
    bool IsRecording() const override { return m_mode == kModeRecording; }
    bool IsPlayingBack() const override { return m_isPlaying; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t extra) override;

    // ---- Fields the windows read ----

    // Storage changes are taken during playback only while this is not 0
    // (the replay's item option).
    uint8_t m_storageFlag = 0;
    // The mode (SetSpeedMode).
    int32_t m_mode = kModeLive;
    // The options of the recording being made or played.
    std::array<uint8_t, kReplayOptionCount> m_options{};
    // The recording window's position, kept in the file.
    int32_t m_windowX = 0;
    int32_t m_windowY = 0;

private:
    CReplayMgr();

    const CPacketLengthTable& LengthTable() const;
    bool IsRecordable(uint16_t id) const;
    uint32_t MillisecondsSinceStart() const;
    ReplayInfo CurrentRecordingInfo() const;
    void WriteSnapshotSegment();
    // The last segment whose stream position the playback has reached.
    uint32_t SegmentAtReadPosition() const;
    bool RestoreSnapshotSegment(uint32_t segment);
    bool FinishFile();
    void UpdateReplayClock();

    int32_t m_frameCount = 0;
    bool m_isPlaying = false;
    bool m_interfaceLock = false;
    float m_speed = 1.0f;

    // Recording.
    std::unique_ptr<ReplayFileWriter> m_writer;
    ReplayInfo m_recordingInfo;
    uint32_t m_startTick = 0;
    uint32_t m_lastHeaderSave = 0;
    uint32_t m_segment = 0;
    std::vector<ReplayChunk> m_chunks;

    // Playback.
    ReplayInfo m_info;
    std::optional<ReplayContents> m_loaded;
    size_t m_nextRecord = 0;
    uint32_t m_playSegment = 0;
    double m_clockMs = 0;
    uint32_t m_baseTick = 0;
    std::optional<uint32_t> m_pendingSeek;

    std::map<uint16_t, std::vector<uint8_t>> m_latestPackets;
    std::vector<ReplaySnapshotSource> m_sources;
    const CPacketLengthTable* m_lengthTable = nullptr;
};

// The snapshot sources of the running game: the map and character, the
// window manager's windows, options and reserved chunk, the client state's
// lists and the stored packets.
std::vector<ReplaySnapshotSource> MakeGameSnapshotSources();
// The recording player's server type, names, account id and sex from the
// client state.
void FillReplayRecordingInfo(ReplayInfo& info);
