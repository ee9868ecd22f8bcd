/*
 * Checks the byte records a window hands to the replay recorder, and the reading back of recorded
 * edit texts. The fixture installs a fake recorder through a global pointer, the window's Record
 * methods fill it, and the tests compare the captured bytes with records assembled by hand. A
 * record starts with ten header bytes, made up of the value 2222, the kind, the total length and
 * the window id, so the payload begins at offset 10. In the other direction, ApplyReplayEditTexts
 * takes a payload without the header and returns how many bytes it used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "UIWindowTestSupport.h"
#include "net/UIReplayRecorder.h"
#include "ui/DragRecord.h"
#include "ui/UIEditTextAccess.h"
#include "ui/UIWindow.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct RecordedPacket {
    Bytes bytes;
    int32_t stamp = 0;
    int32_t extra = 0;
};

// Recording and play-back are separate switches, so a test can have both on at once. Recording
// starts switched on, and RecordPacket keeps a copy of each record and reports success.
class FakeReplayRecorder : public UIReplayRecorder {
public:
    bool IsRecording() const override { return recording; }
    bool IsPlayingBack() const override { return playingBack; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t extra) override {
        packets.push_back({record, stamp, extra});
        return true;
    }

    bool recording = true;
    bool playingBack = false;
    std::vector<RecordedPacket> packets;
};

// An edit control as the replay events see it.
class FakeEdit : public UIWindow, public UIEditTextAccess {
public:
    explicit FakeEdit(std::string initialText, bool masked = false)
        : text(std::move(initialText)), password(masked) {}

    int32_t GetKind() override { return 2; }
    // The pointer refers to the string held here and is valid until the text changes.
    const char* GetText() override { return text.c_str(); }
    int32_t GetTextLength() override { return static_cast<int32_t>(text.size()); }
    void SetText(const char* newText) override { text = newText; }
    bool IsPasswordField() override { return password; }

    std::string text;
    bool password;
};

// Little-endian bytes of values, for the expected records.
void Put16(Bytes& bytes, uint16_t value) {
    // The low byte goes first: 2222 is 0x08AE and is stored as AE 08.
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, uint32_t value) {
    Put16(bytes, static_cast<uint16_t>(value));
    Put16(bytes, static_cast<uint16_t>(value >> 16));
}
void PutText(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
// The length counts the whole record, including these ten bytes. A text event has 10 + 4 + 100 =
// 114.
Bytes Header(uint16_t kind, uint16_t length, uint32_t windowId) {
    Bytes bytes;
    Put16(bytes, 2222);
    Put16(bytes, kind);
    Put16(bytes, length);
    Put32(bytes, windowId);
    return bytes;
}
// Does no bounds check, so the caller must first make sure that four bytes exist at the offset.
// Offsets need not be aligned, which matters for records with single-byte fields.
uint32_t Read32(const Bytes& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                 bytes[offset + 3] << 24);
}

class UIWindowReplayTest : public uitest::WindowTest {
protected:
    UIWindowReplayTest() {
        SetUIReplayRecorder(&m_recorder);
        m_window.m_id = 41;
    }
    // The recorder is a member and dies with the fixture, so the global pointer must be cleared
    // before that.
    ~UIWindowReplayTest() override { SetUIReplayRecorder(nullptr); }

    // Returns the child with its own type, which lets a test keep reading a FakeEdit's text after
    // adding it.
    template <typename Window>
    Window* Add(Window* child) {
        m_window.AddChild(child);
        return child;
    }

    FakeReplayRecorder m_recorder;
    UIWindow m_window;
};

// The text field is a fixed 100 bytes. "abc" is padded with zeros, 130 characters are cut to 100
// with no terminator, and a null text gives the same bytes as an empty one. The second event type
// carries one more 32-bit value, hence 118 bytes instead of 114.
TEST_F(UIWindowReplayTest, TextEventsCarryTheFirstHundredBytesZeroFilled) {
    m_window.RecordReplayTextEvent(7, "abc");
    m_window.RecordReplayTextEvent(-1, std::string(130, 'x').c_str());
    m_window.RecordReplayTextEvent2(0x01020304, 9, "hi");
    m_window.RecordReplayTextEvent(0, nullptr);
    ASSERT_EQ(m_recorder.packets.size(), 4u);

    Bytes expected = Header(903, 114, 41);
    Put32(expected, 7);
    PutText(expected, "abc");
    expected.resize(114, 0);
    EXPECT_EQ(m_recorder.packets[0].bytes, expected);
    EXPECT_EQ(m_recorder.packets[0].stamp, 42);
    EXPECT_EQ(m_recorder.packets[0].extra, 0);

    expected = Header(903, 114, 41);
    Put32(expected, 0xFFFFFFFF);
    PutText(expected, std::string(100, 'x'));  // no terminator
    EXPECT_EQ(m_recorder.packets[1].bytes, expected);

    expected = Header(904, 118, 41);
    Put32(expected, 0x01020304);
    Put32(expected, 9);
    PutText(expected, "hi");
    expected.resize(118, 0);
    EXPECT_EQ(m_recorder.packets[2].bytes, expected);

    expected = Header(903, 114, 41);
    expected.resize(114, 0);
    EXPECT_EQ(m_recorder.packets[3].bytes, expected);
}

TEST_F(UIWindowReplayTest, MessageEventsAreNotRecordedDuringPlayback) {
    m_window.RecordReplayMsgEvent(22, 198, -2, 3, 4);
    Bytes expected = Header(913, 30, 41);
    // The first argument, 22, is written last, after the four values. The size is 10 + 5 * 4 = 30,
    // and -2 appears as 0xFFFFFFFE.
    for (uint32_t value : {198u, 0xFFFFFFFEu, 3u, 4u, 22u}) Put32(expected, value);
    ASSERT_EQ(m_recorder.packets.size(), 1u);
    EXPECT_EQ(m_recorder.packets[0].bytes, expected);
    EXPECT_EQ(m_recorder.packets[0].stamp, 42);

    m_recorder.playingBack = true;
    m_window.RecordReplayMsgEvent(22, 1, 2, 3, 4);
    m_window.RecordReplayTextEvent(1, "still recorded");
    ASSERT_EQ(m_recorder.packets.size(), 2u);
    // 903 is 0x0387, so its low byte at offset 2 is 0x87. The text event was recorded during
    // play-back while the message event before it was not.
    EXPECT_EQ(m_recorder.packets[1].bytes[2], 0x87);  // kind 903
}

// Covers both ways of being off: a recorder that says it is not recording, and no recorder at all.
// Window 41 would otherwise be allowed to record item and edit events, so it is the recorder's
// state that stops them.
TEST_F(UIWindowReplayTest, NothingIsRecordedWhileNotRecording) {
    DragRecord drag;
    m_recorder.recording = false;
    m_window.RecordReplayTextEvent(1, "a");
    m_window.RecordReplayTextEvent2(1, 2, "a");
    m_window.RecordReplayMsgEvent(1, 2, 3, 4, 5);
    m_window.RecordReplayItemEvent(1, 2, drag, -1);
    EXPECT_EQ(m_window.RecordReplayEditTexts(), 0);
    SetUIReplayRecorder(nullptr);
    m_window.RecordReplayTextEvent(1, "a");
    m_window.RecordReplayMsgEvent(1, 2, 3, 4, 5);
    EXPECT_TRUE(m_recorder.packets.empty());
}

// Item and edit-text events are recorded only for window ids whose window
// flags 5 and 6 are set: window 41 has both, window 2 neither.
TEST_F(UIWindowReplayTest, ItemAndEditTextEventsNeedTheWindowFlags) {
    Add(new FakeEdit("text"));
    DragRecord drag;
    m_window.m_id = 2;
    m_window.RecordReplayItemEvent(1, 2, drag, -1);
    EXPECT_EQ(m_window.RecordReplayEditTexts(), 0);
    EXPECT_TRUE(m_recorder.packets.empty());

    m_window.m_id = 41;
    m_window.RecordReplayItemEvent(1, 2, drag, -1);
    EXPECT_GT(m_window.RecordReplayEditTexts(), 0);
    ASSERT_EQ(m_recorder.packets.size(), 2u);
    // The window id sits at offset 6, after three 16-bit header fields.
    EXPECT_EQ(Read32(m_recorder.packets[0].bytes, 6), 41u);
    EXPECT_EQ(Read32(m_recorder.packets[1].bytes, 6), 41u);
}

TEST_F(UIWindowReplayTest, TheItemDropRecordCopiesTheDragRecordFieldByField) {
    DragRecord drag;
    // The product is computed unsigned because for i = 7 it is 0x88888888, more than a signed
    // 32-bit integer can hold.
    for (int i = 0; i < DragRecord::kValueCount; ++i)
        drag.values[i] = static_cast<int32_t>(0x11111111u * static_cast<uint32_t>(i + 1));
    drag.flag = 0xA1;
    drag.texts = {"first", std::string(120, 'y'), ""};
    drag.extraValue = -5;
    for (int i = 0; i < DragRecord::kSlotBytes; ++i) drag.slots[i] = static_cast<uint8_t>(0xB0 + i);
    drag.extraFlag = 0xC1;
    drag.optionCount = 2;
    // Slots 0 and 4 are filled although the count is 2, to show that all five are written whatever
    // the count says.
    drag.options[0] = {0x0D0C0B0A, 0xD1};
    drag.options[4] = {-1, 0xD5};

    // After the header come two 32-bit arguments at 10, eight values at 18, a flag at 50, three
    // texts of 100 bytes from 51, a value at 351, sixteen slot bytes at 355, a flag at 371 and the
    // count at 372. Five options of five bytes each start at 376 and end at 401. The fields are
    // packed without padding.
    const Bytes record = MakeReplayItemDropRecord(41, 12, -3, drag);
    ASSERT_EQ(record.size(), 401u);
    const Bytes header = Header(901, 401, 41);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), record.begin()));
    EXPECT_EQ(Read32(record, 10), 12u);
    EXPECT_EQ(Read32(record, 14), 0xFFFFFFFDu);
    EXPECT_EQ(Read32(record, 18), 0x11111111u);
    EXPECT_EQ(Read32(record, 46), 0x88888888u);
    EXPECT_EQ(record[50], 0xA1);
    EXPECT_EQ(std::string(record.begin() + 51, record.begin() + 57), std::string("first\0", 6));
    EXPECT_EQ(record[150], 0);
    // 120 characters were given; the field takes 100 and the next text starts right behind it.
    EXPECT_EQ(std::string(record.begin() + 151, record.begin() + 251), std::string(100, 'y'));
    EXPECT_EQ(record[251], 0);
    EXPECT_EQ(record[350], 0);
    EXPECT_EQ(Read32(record, 351), 0xFFFFFFFBu);
    EXPECT_EQ(record[355], 0xB0);
    EXPECT_EQ(record[370], 0xBF);
    EXPECT_EQ(record[371], 0xC1);
    EXPECT_EQ(Read32(record, 372), 2u);
    EXPECT_EQ(Read32(record, 376), 0x0D0C0B0Au);
    EXPECT_EQ(record[380], 0xD1);
    EXPECT_EQ(Read32(record, 381), 0u);
    EXPECT_EQ(Read32(record, 396), 0xFFFFFFFFu);
    EXPECT_EQ(record[400], 0xD5);
}

// Kind 902: the count, then each edit child's text length and bytes. A
// password field is recorded as an empty text: its text never reaches the
// replay file.
TEST_F(UIWindowReplayTest, EditTextRecordsSkipOtherChildrenAndHidePasswords) {
    Add(new FakeEdit("hello"));
    Add(new UIWindow());
    Add(new FakeEdit(""));
    Add(new FakeEdit("secret", true));
    Add(new FakeEdit("ab"));

    // 37 bytes are the header (10), the count (4) and entries of 4 + 5, 4, 4 and 4 + 2. The count
    // is 4 because the plain window is skipped, while the password field keeps an empty entry so
    // that later texts still match their controls.
    Bytes expected = Header(902, 37, 41);
    Put32(expected, 4);
    Put32(expected, 5);
    PutText(expected, "hello");
    Put32(expected, 0);
    Put32(expected, 0);
    Put32(expected, 2);
    PutText(expected, "ab");
    const Bytes record = MakeReplayEditTextsRecord(m_window);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(std::string(record.begin(), record.end()).find("secret"), std::string::npos);

    UIWindow empty;
    empty.m_id = 7;
    // A window without edit controls still yields a complete record, 10 + 4 bytes with a count of
    // 0.
    Bytes none = Header(902, 14, 7);
    Put32(none, 0);
    EXPECT_EQ(MakeReplayEditTextsRecord(empty), none);
}

// The first text brings the record to 10 + 4 + 4 + 3000 = 3018 bytes. A second one of that size
// would pass 4096, so it gets length 0, but "c" behind it still fits. The count stays 3, which
// keeps the entries in step with the controls.
TEST_F(UIWindowReplayTest, EditTextRecordsStayWithinTheirSize) {
    Add(new FakeEdit(std::string(3'000, 'a')));
    Add(new FakeEdit(std::string(3'000, 'b')));
    Add(new FakeEdit("c"));
    const Bytes record = MakeReplayEditTextsRecord(m_window);
    ASSERT_LE(record.size(), 4096u);
    EXPECT_EQ(Read32(record, 10), 3u);
    EXPECT_EQ(Read32(record, 14), 3'000u);
    EXPECT_EQ(Read32(record, 18 + 3'000), 0u);  // did not fit: kept unchanged on playback
    EXPECT_EQ(Read32(record, 22 + 3'000), 1u);
    EXPECT_EQ(record.back(), 'c');
    EXPECT_EQ(record[4] | record[5] << 8, static_cast<int>(record.size()));
}

TEST_F(UIWindowReplayTest, PlaybackGivesTheTextsBackToTheEditControls) {
    FakeEdit* first = Add(new FakeEdit("hello"));
    Add(new UIWindow());
    FakeEdit* unchanged = Add(new FakeEdit(""));
    FakeEdit* last = Add(new FakeEdit("ab"));
    const Bytes record = MakeReplayEditTextsRecord(m_window);

    first->text = "old";
    unchanged->text = "kept";
    last->text = "";
    // Cleared so that a redraw mark seen afterwards must come from a text being put back.
    for (UIWindow* child : m_window.GetChildren()) child->m_needRedraw = 0;
    // Drops the ten header bytes; the data starts at the count.
    const Bytes data(record.begin() + 10, record.end());
    EXPECT_EQ(m_window.ApplyReplayEditTexts(data.data(), data.size()), static_cast<int32_t>(data.size()));
    EXPECT_EQ(first->text, "hello");
    EXPECT_EQ(first->m_needRedraw, 1);
    EXPECT_EQ(unchanged->text, "kept");  // a length of 0 leaves the control as it is
    EXPECT_EQ(unchanged->m_needRedraw, 0);
    EXPECT_EQ(last->text, "ab");
}

// Replay files come from other players: lengths are checked against the data
// and texts are cut to what the controls' buffer holds.
TEST_F(UIWindowReplayTest, PlaybackBoundsEveryLengthByTheDataAndTheTextBuffer) {
    FakeEdit* first = Add(new FakeEdit("one"));
    FakeEdit* second = Add(new FakeEdit("two"));

    Bytes oversized;
    Put32(oversized, 2);
    Put32(oversized, 300);
    PutText(oversized, std::string(300, 'z'));
    Put32(oversized, 1);
    PutText(oversized, "q");
    // The text is cut to 259 characters, but reading still moves on by the full 300. Otherwise the
    // next length would be read from the middle of the first text.
    EXPECT_EQ(m_window.ApplyReplayEditTexts(oversized.data(), oversized.size()), 4 + 4 + 300 + 4 + 1);
    EXPECT_EQ(first->text, std::string(259, 'z'));
    EXPECT_EQ(second->text, "q");

    Bytes truncated;
    Put32(truncated, 2);
    Put32(truncated, 2);
    PutText(truncated, "ok");
    Put32(truncated, 50);
    PutText(truncated, "short");
    // The second entry claims 50 bytes where 5 remain, so reading stops ahead of its length: 4 + 4
    // + 2 = 10. The first control has its new text by then, the second keeps its old one.
    EXPECT_EQ(m_window.ApplyReplayEditTexts(truncated.data(), truncated.size()), 10);
    EXPECT_EQ(first->text, "ok");
    EXPECT_EQ(second->text, "q");

    Bytes hugeLength;
    Put32(hugeLength, 1);
    Put32(hugeLength, 0xFFFFFFFF);
    // Just the count is used. Taken as a signed number this length would be -1, so it also covers
    // a comparison that lets negative values through.
    EXPECT_EQ(m_window.ApplyReplayEditTexts(hugeLength.data(), hugeLength.size()), 4);

    // A count of 0 gives 0, not 4, and so do data too short to hold a count and a null pointer.
    // Neither control's text changes.
    const Bytes zeroCount = {0, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(m_window.ApplyReplayEditTexts(zeroCount.data(), zeroCount.size()), 0);
    EXPECT_EQ(m_window.ApplyReplayEditTexts(zeroCount.data(), 2), 0);
    EXPECT_EQ(m_window.ApplyReplayEditTexts(nullptr, 8), 0);
    EXPECT_EQ(first->text, "ok");
    EXPECT_EQ(second->text, "q");
}

}  // namespace
