#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// User-interface events in replay files are pseudo packets: u16 2222, u16
// event kind, u16 total length, u32 window id, then the event's body, all
// little-endian.
inline constexpr uint16_t kReplayUIPacketId = 2222;
inline constexpr uint16_t kReplayUIHeaderSize = 10;

// Event kinds.
inline constexpr uint16_t kReplayKindItemDrop = 901;
inline constexpr uint16_t kReplayKindEditTexts = 902;
inline constexpr uint16_t kReplayKindTextEvent = 903;
inline constexpr uint16_t kReplayKindTextEvent2 = 904;
inline constexpr uint16_t kReplayKindMsgEvent = 913;

// Stamps of RecordPacket: 42 ('*') stamps the record with the frame count and
// the time since recording began; 41 (')') leaves both 0.
inline constexpr int32_t kReplayStampTime = 42;
inline constexpr int32_t kReplayStampNone = 41;

// The recorder the windows hand their replay events to. The replay
// subsystem installs its recorder; without one nothing is recorded.
class UIReplayRecorder {
public:
    virtual ~UIReplayRecorder() = default;

    // True while a replay is being recorded.
    virtual bool IsRecording() const = 0;
    // True while a replay is being played back.
    virtual bool IsPlayingBack() const = 0;
    // Appends one record (the bytes are copied); false when it was not written.
    virtual bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t extra) = 0;
};

// The installed recorder, or null.
UIReplayRecorder* GetUIReplayRecorder();
// Installs a recorder (null: none). The caller keeps it alive while installed.
void SetUIReplayRecorder(UIReplayRecorder* recorder);

class UIWindow;
struct DragRecord;

// The records of the window events, as the windows hand them to the recorder.
// The item drop (kind 901, 401 bytes): the drop point, then the drag record
// field by field, its texts as 100-byte fields.
std::vector<uint8_t> MakeReplayItemDropRecord(int32_t windowId, int32_t x, int32_t y, const DragRecord& drag);
// The edit texts (kind 902, at most kReplayEditTextsMaxSize bytes) of the
// edit controls among the direct children of `window`, under its id.
std::vector<uint8_t> MakeReplayEditTextsRecord(UIWindow& window);

inline constexpr size_t kReplayEditTextsMaxSize = 4096;
