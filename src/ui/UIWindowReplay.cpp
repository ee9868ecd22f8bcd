/*
 * Turns window events into replay records and puts recorded edit texts back into a window. A
 * record starts with a header whose length is still 0, its fields are appended, and FinishRecord
 * fills in the length before the bytes go to the one shared recorder. The Record methods do
 * nothing while no recorder is set or it is not recording. Edit texts are matched to a window's
 * edit children by order alone, so recording and playback must pick the same children in the same
 * order.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/ByteStream.h"
#include "ui/DragRecord.h"
#include "ui/UIEditTextAccess.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Null while no recorder is set. The pointer is not owned here: whoever sets it must keep the
// recorder alive until another pointer or null replaces it.
UIReplayRecorder* g_replayRecorder = nullptr;

// Window flags that select the recorded events of a window id.
constexpr int32_t kFlagRecordItemEvents = 5;
constexpr int32_t kFlagRecordEditTexts = 6;

// Text fields of the records: the first 100 bytes of the text, zero-filled,
// without a terminator when the text is 100 bytes or longer.
constexpr size_t kTextFieldSize = 100;
// The record lengths of the fixed-size events.
constexpr uint16_t kItemDropSize = 401;
// This length and the next two are checked by static_assert where the records are built, so a
// changed field cannot alter them unnoticed.
constexpr uint16_t kTextEventSize = 114;
constexpr uint16_t kTextEvent2Size = 118;
constexpr uint16_t kMsgEventSize = 30;
// Played-back texts go through a buffer of this size (a terminator included).
constexpr size_t kEditTextBufferSize = 260;
// The edit-text kind of GetKind.
constexpr int32_t kKindEditCtrl = 2;

// The six-byte header and the window id; the length is patched by FinishRecord.
platform::ByteWriter StartRecord(uint16_t kind, int32_t windowId) {
    // Packet id at byte 0, kind at 2, length at 4, window id at 6; the fields of the event start
    // at byte 10.
    platform::ByteWriter writer;
    writer.U16(kReplayUIPacketId);
    writer.U16(kind);
    writer.U16(0);
    writer.U32(static_cast<uint32_t>(windowId));
    return writer;
}

std::vector<uint8_t> FinishRecord(platform::ByteWriter& writer) {
    // The length counts the whole record, header included. The bytes are then moved out, so any
    // other patch must come before this call.
    writer.PatchU16(4, static_cast<uint16_t>(writer.Size()));
    return std::move(writer.Bytes());
}

// A text of 3 bytes is followed by 97 zeros, so whatever comes after the field keeps its place.
void WriteTextField(platform::ByteWriter& writer, std::string_view text) {
    const size_t length = std::min(text.size(), kTextFieldSize);
    for (size_t i = 0; i < length; ++i) writer.U8(static_cast<uint8_t>(text[i]));
    writer.Zeros(kTextFieldSize - length);
}

// A string_view must not be built from a null pointer.
std::string_view TextOrEmpty(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool WindowReplayIsRecording() { return g_replayRecorder != nullptr && g_replayRecorder->IsRecording(); }

UIEditTextAccess* EditTextOf(UIWindow* child) {
    // The kind alone does not prove that the child offers the text interface, so the cast can
    // still give null and callers must test the result.
    if (child == nullptr || child->GetKind() != kKindEditCtrl) return nullptr;
    return dynamic_cast<UIEditTextAccess*>(child);
}

// The text an edit child gives the record: none for a masked field.
std::string_view RecordedEditText(UIWindow* child) {
    UIEditTextAccess* edit = EditTextOf(child);
    if (edit == nullptr || edit->IsPasswordField()) return {};
    const char* text = edit->GetText();
    if (text == nullptr) return {};
    // A negative reported length counts as 0, and one reaching past the terminator is cut to the
    // text that is there.
    const auto length = static_cast<size_t>(std::max<int32_t>(edit->GetTextLength(), 0));
    return std::string_view(text, std::min(length, std::strlen(text)));
}

}  // namespace

UIReplayRecorder* GetUIReplayRecorder() { return g_replayRecorder; }

void SetUIReplayRecorder(UIReplayRecorder* recorder) { g_replayRecorder = recorder; }

std::vector<uint8_t> MakeReplayItemDropRecord(int32_t windowId, int32_t x, int32_t y,
                                              const DragRecord& drag) {
    // The fields go in one by one, so padding inside DragRecord never reaches the record; their
    // order is the record's format.
    platform::ByteWriter writer = StartRecord(kReplayKindItemDrop, windowId);
    writer.U32(static_cast<uint32_t>(x));
    writer.U32(static_cast<uint32_t>(y));
    for (int32_t value : drag.values) writer.U32(static_cast<uint32_t>(value));
    writer.U8(drag.flag);
    for (const std::string& text : drag.texts) WriteTextField(writer, text);
    writer.U32(static_cast<uint32_t>(drag.extraValue));
    for (uint8_t byte : drag.slots) writer.U8(byte);
    writer.U8(drag.extraFlag);
    // The count is written as it stands, while the loop below writes each element of drag.options
    // whatever the count says.
    writer.U32(static_cast<uint32_t>(drag.optionCount));
    for (const DragItemOption& option : drag.options) {
        writer.U32(static_cast<uint32_t>(option.value));
        writer.U8(option.param);
    }
    return FinishRecord(writer);
}

// After the header come a count and, for each edit child, a length and that many bytes of text. A
// masked field still gets an entry of length 0, so that later entries stay with their controls.
std::vector<uint8_t> MakeReplayEditTextsRecord(UIWindow& window) {
    platform::ByteWriter writer = StartRecord(kReplayKindEditTexts, window.m_id);
    // Placeholder for the count, patched at byte 10 once the walk is over.
    writer.U32(0);
    uint32_t count = 0;
    for (UIWindow* child : window.m_children) {
        if (child == nullptr || child->GetKind() != kKindEditCtrl) continue;
        // Without room for even a length the walk stops; the children from here on get no entry
        // and are not counted.
        if (writer.Size() + 4 > kReplayEditTextsMaxSize) break;
        std::string_view text = RecordedEditText(child);
        // A text that no longer fits is recorded as empty: the control keeps its text on playback.
        if (writer.Size() + 4 + text.size() > kReplayEditTextsMaxSize) text = {};
        writer.U32(static_cast<uint32_t>(text.size()));
        for (char c : text) writer.U8(static_cast<uint8_t>(c));
        ++count;
    }
    writer.PatchU32(kReplayUIHeaderSize, count);
    return FinishRecord(writer);
}

// A windowId of -1 stands for this window. The flag is looked up under this window's own id even
// when the record names another.
void UIWindow::RecordReplayItemEvent(int32_t x, int32_t y, const DragRecord& drag, int32_t windowId) {
    if (!WindowReplayIsRecording() || g_windowMgr.GetWindowFlag(kFlagRecordItemEvents, m_id) == 0) return;
    const std::vector<uint8_t> record =
        MakeReplayItemDropRecord(windowId == -1 ? m_id : windowId, x, y, drag);
    g_replayRecorder->RecordPacket(record, kReplayStampTime, 0);
}

// Returns the size of the record, or 0 when recording is off or the window's flag is clear.
int32_t UIWindow::RecordReplayEditTexts() {
    if (!WindowReplayIsRecording() || g_windowMgr.GetWindowFlag(kFlagRecordEditTexts, m_id) == 0) return 0;
    const std::vector<uint8_t> record = MakeReplayEditTextsRecord(*this);
    // 14 bytes are a header and a count of 0: a window without edit children records nothing, yet
    // 14 is returned.
    if (record.size() == kReplayUIHeaderSize + 4) return static_cast<int32_t>(record.size());
    g_replayRecorder->RecordPacket(record, kReplayStampNone, 0);
    return static_cast<int32_t>(record.size());
}

// Depends on no window flag, unlike the item and edit text events. A null text is written as 100
// zeros.
void UIWindow::RecordReplayTextEvent(int32_t value, const char* text) {
    if (!WindowReplayIsRecording()) return;
    platform::ByteWriter writer = StartRecord(kReplayKindTextEvent, m_id);
    writer.U32(static_cast<uint32_t>(value));
    WriteTextField(writer, TextOrEmpty(text));
    static_assert(kTextEventSize == kReplayUIHeaderSize + 4 + kTextFieldSize);
    g_replayRecorder->RecordPacket(FinishRecord(writer), kReplayStampTime, 0);
}

void UIWindow::RecordReplayTextEvent2(int32_t value1, int32_t value2, const char* text) {
    if (!WindowReplayIsRecording()) return;
    platform::ByteWriter writer = StartRecord(kReplayKindTextEvent2, m_id);
    writer.U32(static_cast<uint32_t>(value1));
    writer.U32(static_cast<uint32_t>(value2));
    WriteTextField(writer, TextOrEmpty(text));
    // 10 bytes of header, two values of 4 bytes and 100 bytes of text make 118.
    static_assert(kTextEvent2Size == kReplayUIHeaderSize + 8 + kTextFieldSize);
    g_replayRecorder->RecordPacket(FinishRecord(writer), kReplayStampTime, 0);
}

void UIWindow::RecordReplayMsgEvent(int32_t message, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    // Nothing is recorded during playback, so messages that arrive then cannot enter a recording.
    if (!WindowReplayIsRecording() || g_replayRecorder->IsPlayingBack()) return;
    platform::ByteWriter writer = StartRecord(kReplayKindMsgEvent, m_id);
    // The message goes last, after its four arguments.
    for (int32_t value : {a1, a2, a3, a4, message}) writer.U32(static_cast<uint32_t>(value));
    static_assert(kMsgEventSize == kReplayUIHeaderSize + 20);
    g_replayRecorder->RecordPacket(FinishRecord(writer), kReplayStampTime, 0);
}

// Expects data to start at the count, past the header, and returns the bytes used through the last
// entry taken: a count of 1 and a 3-byte text use 4 + 4 + 3 = 11. Null data, data too short for a
// count, and a count of 0 give 0.
int32_t UIWindow::ApplyReplayEditTexts(const uint8_t* data, size_t size) {
    if (data == nullptr) return 0;
    platform::ByteReader reader(data, size);
    const std::optional<uint32_t> count = reader.U32();
    if (!count || *count == 0) return 0;
    uint32_t applied = 0;
    // Moved on only after a whole entry has been read, so a bad length is not part of the result.
    size_t used = reader.Position();
    for (size_t i = 0; i < m_children.size() && applied < *count; ++i) {
        UIWindow* child = m_children[i];
        if (child == nullptr || child->GetKind() != kKindEditCtrl) continue;
        const std::optional<uint32_t> length = reader.U32();
        // A length running past the record ends the walk; the entries before it stay applied.
        if (!length || *length > reader.Remaining()) break;
        const uint8_t* text = reader.Bytes(*length);
        used = reader.Position();
        // Counted before the text is set, so an empty entry, or one for a child without the text
        // interface, is used up as well.
        ++applied;
        if (*length == 0) continue;
        // The recorded text can be longer than a control holds: it is cut to 259 bytes.
        std::array<char, kEditTextBufferSize> buffer{};
        // The buffer starts as zeros and its last byte is never written, so the text handed on
        // ends in a 0.
        std::memcpy(buffer.data(), text, std::min<size_t>(*length, kEditTextBufferSize - 1));
        if (UIEditTextAccess* edit = EditTextOf(child)) edit->SetText(buffer.data());
        child->Invalidate();
    }
    return static_cast<int32_t>(used);
}
