/*
 * Checks the byte chunks that g_windowMgr writes and reads for window, option and reserved state,
 * and the records it hands to a replay recorder when windows open or close. Chunks are runs of
 * little-endian records, either built by hand with Record or taken from a Collect call, then given
 * to the matching Restore or Skip call, which answers the number of bytes consumed or -1. The
 * tests share the one global window manager, so the fixture empties it around each test. The event
 * tests put a recorder and the replay options on top of that fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/MemorySettingsStore.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "net/UIReplayRecorder.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/UIWindowTestSupport.h"

namespace {

// A window with saved bytes of its own that keeps the bytes handed back to it.
class SnapshotWindow : public UIWindow {
public:
    explicit SnapshotWindow(std::vector<uint8_t> saved) : m_saved(std::move(saved)) {}
    std::vector<uint8_t> GetSaveData() override { return m_saved; }
    // Message 123 hands saved bytes back: a1 is the address of the first byte and a2 the count.
    // The bytes are copied so that a test can compare them after the call, and the message still
    // goes on to UIWindow.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        if (message == 123) {
            const auto* start = reinterpret_cast<const uint8_t*>(a1);
            restored.emplace_back(start, start + a2);
        }
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // Gets one entry per message 123, so a test can tell "no message" (empty) from "a message with
    // no bytes" (one empty entry).
    std::vector<std::vector<uint8_t>> restored;

private:
    std::vector<uint8_t> m_saved;
};

// Records: u16 id, u32 length, payload.
void Record(std::vector<uint8_t>& bytes, uint16_t id, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(id);
    writer.U32(static_cast<uint32_t>(payload.size()));
    bytes.insert(bytes.end(), writer.Bytes().begin(), writer.Bytes().end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

// The ids of the records of a chunk, read the way the chunk was written.
std::vector<uint16_t> RecordIds(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> ids;
    platform::ByteReader reader(bytes.data(), bytes.size());
    while (reader.Remaining() > 0) {
        const std::optional<uint16_t> id = reader.U16();
        const std::optional<uint32_t> size = reader.U32();
        // The order matters: *size may be read only once both header fields are known to be
        // present. Bytes also moves the reader past the payload, so the next pass starts at a
        // header. Leaving the loop on damage keeps it from reading payload bytes as ids.
        if (!id || !size || reader.Bytes(*size) == nullptr) {
            ADD_FAILURE() << "damaged chunk";
            break;
        }
        ids.push_back(*id);
    }
    return ids;
}

class UIWindowMgrReplayTest : public uitest::WindowTest {
protected:
    // Tests start and end with no windows, no active ids and the default layout.
    UIWindowMgrReplayTest() { ClearWindowState(); }
    ~UIWindowMgrReplayTest() override { ClearWindowState(); }

    static void ClearWindowState() {
        g_windowMgr.RemoveAllWindows();
        // Each pass drops the last active id until -1 reports that none is left. The layout is
        // then replaced whole, so a drag-all value set by one test cannot leak into the next.
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
        g_windowMgr.GetWindowLayout() = WindowLayout();
    }

    // Registers the window under its id before adding it. The fixture never deletes the window
    // itself, so treat the returned reference as dead once RemoveAllWindows has run.
    SnapshotWindow& Open(int32_t id, std::vector<uint8_t> saved) {
        auto* window = new SnapshotWindow(std::move(saved));
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return *window;
    }

    testkit::ScreenFixture m_screen{800, 600};
    platform::MemorySettingsStore m_store;
    // The windows made here load their bitmaps (from an empty folder) and
    // measure their texts.
    testkit::TempFolder m_client;
    // Takes its folder from m_client, so it has to be declared after it.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeTextRasterizer m_rasterizer;
    // Declared last because it holds pointers to the members above. Members are destroyed in
    // reverse order, so the services are withdrawn before the objects they point to go away.
    testkit::ScopedServices m_settings{
        platform::Services{.settings = &m_store, .files = &m_files, .text = &m_rasterizer}};
};

TEST_F(UIWindowMgrReplayTest, WindowChunkHoldsTheSnapshotWindowsOnly) {
    Open(8, {1, 2, 3});  // the item window is not part of the snapshot
    Open(33, {});
    // A window's record id is 20100 plus its window id, so window 33 gives 20133. It is written
    // even with no bytes to save, between the start record 20000 and the end record 20001.
    EXPECT_EQ(RecordIds(g_windowMgr.CollectWindowStates()), (std::vector<uint16_t>{20000, 20133, 20001}));
}

TEST_F(UIWindowMgrReplayTest, WindowSnapshotReadsBackIntoTheWindows) {
    Open(16, {0xAA, 0xBB});
    Open(33, {1, 2, 3, 4, 5});
    Open(17, {});
    const std::vector<uint8_t> chunk = g_windowMgr.CollectWindowStates();
    // Start record, two payload records, the empty record of window 17 and the end record: 6 + 8 +
    // 11 + 6 + 6 = 37 bytes.
    EXPECT_EQ(chunk.size(), 6u + (6 + 2) + (6 + 5) + 6 + 6);

    // The same windows are open again (they show when made again): each
    // gets its own bytes back; the empty one gets nothing.
    g_windowMgr.RemoveAllWindows();
    SnapshotWindow& say = Open(16, {});
    SnapshotWindow& store = Open(33, {});
    SnapshotWindow& choose = Open(17, {});
    EXPECT_EQ(g_windowMgr.RestoreWindowStates(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(say.restored, (std::vector<std::vector<uint8_t>>{{0xAA, 0xBB}}));
    EXPECT_EQ(store.restored, (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4, 5}}));
    EXPECT_TRUE(choose.restored.empty());
}

TEST_F(UIWindowMgrReplayTest, RestoringMakesTheWindowsOfTheRecords) {
    std::vector<uint8_t> chunk;
    Record(chunk, 20000, {});
    Record(chunk, 20115, {});         // window 15 with nothing to hand over
    Record(chunk, 20002, {9, 9, 9});  // neither end nor window: skipped with its payload
    Record(chunk, 20449, {7});        // beyond the window ids: makes nothing
    Record(chunk, 20001, {});
    // Taken before the foreign record is added: 6 + 6 + 9 + 7 + 6 = 34 bytes. The vector then
    // grows to 40, but the restore must answer 34 so that a caller knows where the next chunk
    // begins.
    const size_t chunkSize = chunk.size();
    Record(chunk, 25000, {});  // the next chunk is not consumed

    EXPECT_EQ(g_windowMgr.RestoreWindowStates(chunk), static_cast<int32_t>(chunkSize));
    EXPECT_NE(g_windowMgr.GetWindow(15), nullptr);
    // Only window 15 exists, so neither the skipped record 20002 nor the out-of-range 20449 left a
    // window behind.
    EXPECT_EQ(g_windowMgr.GetWindowList().size(), 1u);
}

TEST_F(UIWindowMgrReplayTest, DamagedChunksAreRefusedAndChangeNothing) {
    // Layout of the 22 bytes: start record at 0 to 5, then the window record with its id at 6,
    // length at 8 and payload at 12 to 15, then the end record at 16. The damaged copies below
    // rely on these offsets.
    std::vector<uint8_t> good;
    Record(good, 20000, {});
    Record(good, 20133, {1, 2, 3, 4});
    Record(good, 20001, {});

    // Keeps 14 bytes, so only two of the four payload bytes remain.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 8);    // ends inside the payload
    // Keeps the start record, the id and a single byte of the length.
    std::vector<uint8_t> cutHeader(good.begin(), good.begin() + 9);  // ends inside a header
    std::vector<uint8_t> overlong = good;
    overlong[8] = 0xFF;  // record 20133 claims more bytes than the data holds
    std::vector<uint8_t> huge = good;
    // A length of 0xFFFFFFFF would wrap if it were added to a 32-bit offset, or turn into -1 as a
    // signed number, so a bounds check must hold against both.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;
    std::vector<uint8_t> wrongStart;
    Record(wrongStart, 20133, {});

    for (const auto* bytes : {&truncated, &cutHeader, &overlong, &huge, &wrongStart}) {
        EXPECT_EQ(g_windowMgr.RestoreWindowStates(*bytes), -1);
    }
    // Empty input is refused as well; it does not count as zero bytes consumed.
    EXPECT_EQ(g_windowMgr.RestoreWindowStates({}), -1);
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
    EXPECT_EQ(g_windowMgr.GetLastActiveWindowId(), -1);
}

// The end record is optional. Here the data stops after 12 bytes at a record boundary, which is
// accepted, unlike data that stops inside a record.
TEST_F(UIWindowMgrReplayTest, ChunkWithoutEndRecordRunsToTheEndOfTheData) {
    std::vector<uint8_t> chunk;
    Record(chunk, 20000, {});
    Record(chunk, 20133, {});
    EXPECT_EQ(g_windowMgr.RestoreWindowStates(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_NE(g_windowMgr.GetWindow(33), nullptr);
}

TEST_F(UIWindowMgrReplayTest, OptionChunkCarriesDragAll) {
    // Four different bytes make the byte order visible: the payload below has to read 4, 3, 2, 1.
    g_windowMgr.GetWindowLayout().isDragAll = 0x01020304;
    const std::vector<uint8_t> chunk = g_windowMgr.CollectOptionState();
    EXPECT_EQ(chunk, (std::vector<uint8_t>{0xA8, 0x61, 0, 0, 0, 0,              // 25000
                                           0xB2, 0x61, 4, 0, 0, 0, 4, 3, 2, 1,  // 25010
                                           0xA9, 0x61, 0, 0, 0, 0}));           // 25001
    // Cleared first, so that the value checked afterwards can only come from the chunk.
    g_windowMgr.GetWindowLayout().isDragAll = 0;
    EXPECT_EQ(g_windowMgr.RestoreOptionState(chunk), static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(g_windowMgr.GetWindowLayout().isDragAll, 0x01020304);
}

TEST_F(UIWindowMgrReplayTest, ShortAndLongDragAllRecords) {
    struct Case {
        std::vector<uint8_t> payload;
        int32_t expected;
    };
    // The payload overwrites the value from its low byte upwards, and at most four bytes count.
    // With 0x7F7F7F7F in place, {0x11} changes only the lowest byte and gives 0x7F7F7F11, six
    // bytes lose the last two, and an empty payload leaves the value alone.
    const Case cases[] = {
        {{0x11}, 0x7F7F7F11},
        {{0x11, 0x22}, 0x7F7F2211},
        {{1, 0, 0, 0, 0xEE, 0xEE}, 1},
        {{}, 0x7F7F7F7F},
    };
    for (const Case& c : cases) {
        g_windowMgr.GetWindowLayout().isDragAll = 0x7F7F7F7F;
        std::vector<uint8_t> chunk;
        Record(chunk, 25000, {});
        Record(chunk, 25010, c.payload);
        Record(chunk, 25001, {});
        EXPECT_EQ(g_windowMgr.RestoreOptionState(chunk), static_cast<int32_t>(chunk.size()));
        EXPECT_EQ(g_windowMgr.GetWindowLayout().isDragAll, c.expected);
    }
}

TEST_F(UIWindowMgrReplayTest, DamagedOptionChunkChangesNothing) {
    g_windowMgr.GetWindowLayout().isDragAll = 1;
    std::vector<uint8_t> chunk;
    Record(chunk, 25000, {});
    Record(chunk, 25010, {0, 0, 0, 0});
    Record(chunk, 25020, {5, 5, 5});
    // Cuts the last payload byte of record 25020. The drag-all record before it is whole and
    // carries 0, yet the value must stay 1, so the entire chunk has to be checked before anything
    // is applied.
    chunk.resize(chunk.size() - 1);
    EXPECT_EQ(g_windowMgr.RestoreOptionState(chunk), -1);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().isDragAll, 1);
    // A well-formed chunk of another kind is refused too, because it starts with 26000 and not
    // 25000.
    EXPECT_EQ(g_windowMgr.RestoreOptionState(g_windowMgr.CollectReservedState()), -1);
}

TEST_F(UIWindowMgrReplayTest, ReservedChunkIsSkipped) {
    std::vector<uint8_t> bytes = g_windowMgr.CollectReservedState();
    EXPECT_EQ(RecordIds(bytes), (std::vector<uint16_t>{26000, 26001}));
    EXPECT_EQ(g_windowMgr.SkipReservedState(bytes), 12);
    // A window chunk follows directly; the answer stays 12, the size of the two reserved records.
    Record(bytes, 20000, {});
    EXPECT_EQ(g_windowMgr.SkipReservedState(bytes), 12);
    EXPECT_EQ(g_windowMgr.SkipReservedState(g_windowMgr.CollectOptionState()), -1);
    std::vector<uint8_t> overlong;
    Record(overlong, 26000, {});
    Record(overlong, 26005, {1, 2});
    // Offset 8 is the low length byte of the second record, which now claims 50 bytes while 2
    // follow.
    overlong[8] = 50;
    EXPECT_EQ(g_windowMgr.SkipReservedState(overlong), -1);
}

// A recorder that keeps every record with its stamp.
class EventRecorder final : public UIReplayRecorder {
public:
    bool IsRecording() const override { return recording; }
    bool IsPlayingBack() const override { return false; }
    bool RecordPacket(const std::vector<uint8_t>& record, int32_t stamp, int32_t /*extra*/) override {
        records.push_back(record);
        stamps.push_back(stamp);
        return true;
    }
    bool recording = true;
    std::vector<std::vector<uint8_t>> records;
    std::vector<int32_t> stamps;
};

// Installs the recorder once the base fixture has emptied the manager. On the way out it is
// unhooked before m_recorder is destroyed, since the base destructor removes windows after that
// and must not reach a dead recorder.
class WindowEventTest : public UIWindowMgrReplayTest {
protected:
    WindowEventTest() {
        SetUIReplayRecorder(&m_recorder);
        SetOptions(1);
    }
    ~WindowEventTest() override {
        SetOptions(0);
        SetUIReplayRecorder(nullptr);
    }
    static void SetOptions(uint8_t value) {
        CReplayMgr& replay = CReplayMgr::GetInstance();
        // Sets options 0, 2 and 8 together; clearing option 8 alone is enough to stop the records,
        // as a test below shows.
        replay.m_options[0] = replay.m_options[2] = replay.m_options[8] = value;
    }
    EventRecorder m_recorder;
};

TEST_F(WindowEventTest, ClosingQuestWindowsWritesTheClosePacket) {
    g_windowMgr.MakeWindow(321);
    // Drops whatever making the window recorded, so that only closings are counted.
    m_recorder.records.clear();
    m_recorder.stamps.clear();
    g_windowMgr.DeleteWindow(321);
    g_windowMgr.DeleteWindow(8);
    g_windowMgr.RecordWindowClose(315);
    g_windowMgr.RecordWindowClose(33);
    ASSERT_EQ(m_recorder.records.size(), 2u);
    // The last four bytes are the window id, low byte first: 0x41, 0x01 is 321, and 0x3B, 0x01 in
    // the next record is 315. Windows 8 and 33 leave no record.
    EXPECT_EQ(m_recorder.records[0], (std::vector<uint8_t>{0xAE, 0x08, 0x92, 0x03, 10, 0, 0x41, 0x01, 0, 0}));
    EXPECT_EQ(m_recorder.records[1], (std::vector<uint8_t>{0xAE, 0x08, 0x92, 0x03, 10, 0, 0x3B, 0x01, 0, 0}));
    EXPECT_EQ(m_recorder.stamps, (std::vector<int32_t>{'*', '*'}));
}

TEST_F(WindowEventTest, NothingIsWrittenWhileNotRecordingOrWithoutTheOptions) {
    m_recorder.recording = false;
    g_windowMgr.MakeWindow(8);
    g_windowMgr.RecordWindowClose(321);
    m_recorder.recording = true;
    CReplayMgr::GetInstance().m_options[8] = 0;
    g_windowMgr.RecordWindowOpen(8);
    g_windowMgr.RecordWindowClose(321);
    EXPECT_TRUE(m_recorder.records.empty());

    // Turns option 8 back on and shows that the silence above came from the switches. An opening
    // differs from a closing in its third byte, 0x8D against 0x92.
    SetOptions(1);
    g_windowMgr.RecordWindowOpen(203);
    ASSERT_EQ(m_recorder.records.size(), 1u);
    EXPECT_EQ(m_recorder.records[0], (std::vector<uint8_t>{0xAE, 0x08, 0x8D, 0x03, 10, 0, 203, 0, 0, 0}));
}

}  // namespace
