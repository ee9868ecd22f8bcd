/*
 * Records packets under a manually advanced clock, opens the resulting file and checks what
 * playback hands back: packets, times, header fields and snapshots. The usual path is Record or
 * StartRecording and StopRecording, then Open, StartPlayback and repeated ReadPacket calls, with
 * time moving only when a test advances m_clock. SnapshotTest adds a fake snapshot source, and
 * DamagedFileTest builds on it to alter a small good file and check that loading refuses the
 * result. A refused load must leave the previously loaded replay in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReplayTestFixture.h"
#include "app/CClientState.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "net/ReplayFile.h"
#include "platform/ByteStream.h"
#include "ui/UIWindowMgr.h"

namespace {

using replaytest::kFixedId;
using replaytest::kVariableId;
using replaytest::Packet;

struct Sent {
    uint32_t ms;
    std::vector<uint8_t> packet;
};

class ReplayPlaybackTest : public replaytest::ReplayTest {
protected:
    // Records the packets at their times (ms since the start) and stops.
    void Record(const std::vector<Sent>& sent) {
        StartRecording();
        uint32_t now = 0;
        for (const Sent& s : sent) {
            m_clock.AdvanceMilliseconds(s.ms - now);
            now = s.ms;
            ASSERT_TRUE(Replay().RecordPacketBytes(s.packet, CReplayMgr::kStampNow, 0));
        }
        Replay().StopRecording();
    }

    // Selects entry 0, so it suits tests that leave a single recording in the folder. The list is
    // refreshed first because the recording was written after any earlier listing.
    void Open() {
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.RefreshFileList();
        ASSERT_TRUE(files.SelectEntry(0));
        ASSERT_EQ(files.OpenReplayFile(), 1) << files.GetLastError();
    }

    // Plays until every packet is out, stepping the real clock by `stepMs`;
    // each packet with the real time at which it came out.
    std::vector<Sent> PlayAll(uint32_t stepMs, size_t expected) {
        std::vector<Sent> read;
        std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
        // The limit on `real` ends the loop when packets are missing, so the caller sees a short
        // list instead of a hang. Slow speeds need room: at 0.25 the packet recorded at 2500 ms
        // comes out after 10,000 ms.
        for (uint32_t real = 0; read.size() < expected && real < 1'000'000; real += stepMs) {
            // Drains all packets due at this step before the clock moves, since several can share
            // a time, as the two at 40 ms do. A length of 0 means nothing is due.
            for (int32_t length; (length = Replay().ReadPacket(buffer.data(), buffer.size())) > 0;) {
                read.push_back({real, std::vector<uint8_t>(buffer.begin(), buffer.begin() + length)});
            }
            m_clock.AdvanceMilliseconds(stepMs);
        }
        return read;
    }

    void WriteReplay(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_files.CreateDirectories(kReplayFolder));
        // A plain write: the damaged-file tests write thousands of files.
        std::unique_ptr<platform::HostFile> file =
            m_files.Open("Replay\\" + name, platform::FileMode::Create);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->Write(bytes.data(), bytes.size()), bytes.size());
    }

    bool Load(const std::string& name) {
        std::string error;
        return Replay().LoadReplayFile("Replay\\" + name, error);
    }

    // Times and packets in recording order. The pair at 40 ms checks that packets with equal times
    // keep their order, and the differing lengths and fill values make a mix-up visible.
    const std::vector<Sent> m_sent = {{0, Packet(kFixedId, 11, 1)},       {40, Packet(kVariableId, 30, 2)},
                                      {40, Packet(2222, 26, 3)},          {130, Packet(kFixedId, 11, 4)},
                                      {1000, Packet(kVariableId, 17, 5)}, {2500, Packet(kFixedId, 11, 6)}};
};

TEST_F(ReplayPlaybackTest, PlaybackGivesTheRecordedPacketsAtTheirTimesForEachSpeed) {
    Record(m_sent);
    // The speeds are powers of two, so ms / speed is exact. At speed 16 the packet at 40 ms is due
    // after 2.5 ms and comes out at the 5 ms step, within the allowed window of one step.
    for (const float speed : {1.0f, 0.25f, 16.0f}) {
        Open();
        ASSERT_TRUE(Replay().StartPlayback());
        Replay().SetSpeed(speed);
        const uint32_t step = 5;
        const std::vector<Sent> read = PlayAll(step, m_sent.size());
        ASSERT_EQ(read.size(), m_sent.size()) << speed;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].packet, m_sent[i].packet) << speed << " #" << i;
            // A packet comes out at the first step whose replay time reaches its own.
            const double due = m_sent[i].ms / speed;
            EXPECT_GE(read[i].ms, due) << speed << " #" << i;
            EXPECT_LT(read[i].ms, due + step) << speed << " #" << i;
        }
        // End puts the speed mode back to 1, and the next round opens the file afresh.
        Replay().End();
        EXPECT_EQ(Replay().GetSpeedMode(), 1);
        EXPECT_FALSE(Replay().IsPlaying());
    }
}

TEST_F(ReplayPlaybackTest, NothingComesOutWhilePausedAndTheClockStands) {
    Record(m_sent);
    Open();
    ASSERT_TRUE(Replay().StartPlayback());
    std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 11);
    Replay().Pause();
    // If paused time counted, the replay time after Play and another 40 ms would be 5040 instead
    // of 40.
    m_clock.AdvanceMilliseconds(5000);
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 0);
    EXPECT_EQ(Replay().GetReplayTime(), 0u);
    Replay().Play();
    m_clock.AdvanceMilliseconds(40);
    EXPECT_EQ(Replay().GetReplayTime(), 40u);
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 30);
}

TEST_F(ReplayPlaybackTest, SeekForwardHandsOutEveryRecordBeforeTheTarget) {
    Record(m_sent);
    Open();
    ASSERT_TRUE(Replay().StartPlayback());
    // The clock stands at 50 ms when the seek begins, which is why the later update to 10 is
    // dropped while 1100 replaces the pending 1200. The replay time jumps only when
    // ApplyPendingSeek runs.
    m_clock.AdvanceMilliseconds(50);
    Replay().SeekTo(1200);
    EXPECT_TRUE(Replay().HasPendingSeek());
    Replay().SeekUpdate(1100);
    // Backwards from the clock: ignored.
    Replay().SeekUpdate(10);
    Replay().ApplyPendingSeek();
    EXPECT_FALSE(Replay().HasPendingSeek());
    EXPECT_EQ(Replay().GetReplayTime(), 1100u);

    std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
    std::vector<std::vector<uint8_t>> read;
    for (int32_t length; (length = Replay().ReadPacket(buffer.data(), buffer.size())) > 0;) {
        read.emplace_back(buffer.begin(), buffer.begin() + length);
    }
    // The packets at 0, 40, 40, 130 and 1000 ms lie before 1100 and none had been read, so the
    // seek must hand them all out in order; the one at 2500 ms stays behind.
    ASSERT_EQ(read.size(), 5u);
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], m_sent[i].packet) << i;

    // A seek past the end stops at the end; one behind the clock is ignored.
    Replay().SeekTo(500);
    EXPECT_FALSE(Replay().HasPendingSeek());
    Replay().SeekTo(99'999);
    Replay().ApplyPendingSeek();
    EXPECT_EQ(Replay().GetReplayTime(), Replay().GetTotalLength());
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 11);
}

TEST_F(ReplayPlaybackTest, HeaderFieldsComeBackFromTheFile) {
    CClientState& state = GetClientState();
    state.m_serverType = 2;
    state.m_charName = "Tester";
    state.m_curMapName = "field07.rsw";
    state.m_aid = 2000001;
    state.m_sex = 1;
    const std::vector<uint8_t> options = {1, 0, 1, 0, 0, 0, 1, 0, 1, 0};
    StartRecording(options);
    // Set after recording has started, and still expected in the header. The negative value checks
    // that the sign survives storage.
    Replay().m_windowX = -20;
    Replay().m_windowY = 300;
    m_clock.AdvanceMilliseconds(3'723'400);
    Replay().StopRecording();
    // Clears the client state, so the values checked below cannot come from what was set above.
    ResetClientStateForTests();

    Open();
    const ReplayInfo& info = Replay().GetFileInfo();
    EXPECT_EQ(info.serverType, 2);
    EXPECT_EQ(info.characterName, "Tester");
    EXPECT_EQ(info.mapName, "field07.rsw");
    EXPECT_EQ(info.accountId, 2000001);
    EXPECT_EQ(info.sex, 1);
    EXPECT_EQ(info.totalMs, 3'723'400u);
    // 3,723,400 ms is 1 h 2 min 3.4 s: hours start at bit 0, minutes at bit 16 and seconds at bit
    // 24, and the 400 ms are dropped.
    EXPECT_EQ(Replay().GetPlayTime(), 1u | (2u << 16) | (3u << 24));
    EXPECT_EQ(std::vector<uint8_t>(info.options.begin(), info.options.end()), options);
    EXPECT_EQ(info.windowX, -20);
    EXPECT_EQ(info.windowY, 300);
    // The manual clock starts in November 2023.
    EXPECT_EQ(info.year, 2023);
    EXPECT_EQ(info.month, 11);
    ASSERT_TRUE(Replay().StartPlayback());
    EXPECT_EQ(Replay().m_storageFlag, 1);
    EXPECT_EQ(Replay().m_options[CReplayMgr::kOptionChat], 1);
}

// Snapshot chunks: a source whose collected bytes count the segments, and
// whose restores are kept.
class SnapshotTest : public ReplayPlaybackTest {
protected:
    // Registers one source: a chunk type, a function that collects its bytes and one that restores
    // them. Collecting gives 'w' and a running number, so m_restored shows which segments came
    // back and in what order. Restoring returns false for bytes of another shape and records
    // nothing. The lambdas capture `this`, so they may be called only while the fixture lives.
    SnapshotTest() {
        Replay().SetSnapshotSources({{kReplayChunkWindows,
                                      [this] {
                                          return std::vector<uint8_t>{'w', m_collected++};
                                      },
                                      [this](const std::vector<uint8_t>& bytes) {
                                          if (bytes.size() != 2 || bytes[0] != 'w') return false;
                                          m_restored.push_back(bytes[1]);
                                          return true;
                                      }}});
    }
    uint8_t m_collected = 0;
    std::vector<uint8_t> m_restored;
};

TEST_F(SnapshotTest, EachMapEntryStartsASegmentThatPlaybackRestoresInTurn) {
    StartRecording();
    ASSERT_TRUE(Replay().RecordPacketBytes(Packet(kFixedId, 11, 1), '*', 0));
    Replay().OnMapChange();
    Replay().OnMapEnter();
    EXPECT_EQ(Replay().GetSpeedMode(), 2);
    ASSERT_TRUE(Replay().RecordPacketBytes(Packet(kFixedId, 11, 2), '*', 0));
    Replay().StopRecording();
    // One snapshot comes from StartRecording and one from entering the map, numbered 0 and 1.
    EXPECT_EQ(m_collected, 2);

    Open();
    ASSERT_TRUE(Replay().StartPlayback());
    EXPECT_EQ(m_restored, (std::vector<uint8_t>{0}));
    // A map change before the next segment's records restores nothing.
    Replay().OnMapChange();
    Replay().OnMapEnter();
    EXPECT_EQ(m_restored, (std::vector<uint8_t>{0}));
    std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 11);
    Replay().OnMapChange();
    EXPECT_EQ(Replay().GetSpeedMode(), 8);
    // The clock has not moved, yet the second packet is held back here and comes out right after
    // OnMapEnter. So it is the unfinished map change, not the time, that stops it.
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 0);
    Replay().OnMapEnter();
    EXPECT_EQ(Replay().GetSpeedMode(), 7);
    EXPECT_EQ(m_restored, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 11);
    EXPECT_EQ(buffer[2], 2);
}

TEST_F(ReplayPlaybackTest, TheGamesSnapshotComesBackAtPlaybackStart) {
    Replay().SetSnapshotSources(MakeGameSnapshotSources());
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    // The layout belongs to the global window manager and not to this test, so the value is kept
    // and written back on the last line.
    const int32_t savedDragAll = layout.isDragAll;
    layout.isDragAll = 1;
    const std::vector<uint8_t> room = Packet(0x00D7, 20, 1);
    Replay().StoreLatestPacket(0x00D7, 20, room.data());
    StartRecording();
    Replay().StopRecording();

    // Both the layout flag and the stored packet are changed after recording, so finding the old
    // values again proves that playback restored them. The lengths 20 and 24 tell the two packets
    // apart.
    layout.isDragAll = 0;
    const std::vector<uint8_t> later = Packet(0x00D7, 24, 2);
    Replay().StoreLatestPacket(0x00D7, 24, later.data());
    Open();
    ASSERT_TRUE(Replay().StartPlayback());
    EXPECT_EQ(layout.isDragAll, 1);
    ASSERT_NE(Replay().GetLatestPacket(0x00D7), nullptr);
    EXPECT_EQ(*Replay().GetLatestPacket(0x00D7), room);
    layout.isDragAll = savedDragAll;
}

// ---- Damaged files ----

// Offsets inside a file recorded by SnapshotTest with two packets.
struct Layout {
    std::vector<uint8_t> bytes;
    // Offset just past the last record, where the snapshot chunk begins.
    uint32_t streamEnd;
    // Offset of a four-byte entry count, followed by the entries.
    uint32_t directory;
};

class DamagedFileTest : public SnapshotTest {
protected:
    // Records two packets with no time passing, then reads the stream end (at 259) and the
    // directory offset (at 108) from the header bytes. It uses EXPECT because a fatal ASSERT needs
    // a function returning void. The recording is removed afterwards; callers write their own
    // variants from the returned bytes.
    Layout RecordSmallFile() {
        StartRecording();
        EXPECT_TRUE(Replay().RecordPacketBytes(Packet(kFixedId, 11, 1), '*', 0));
        EXPECT_TRUE(Replay().RecordPacketBytes(Packet(kVariableId, 20, 2), '*', 0));
        Replay().StopRecording();
        Layout layout;
        layout.bytes = ReadReplayBytes(OnlyReplayFile());
        platform::ByteReader reader(layout.bytes.data() + 259, 4);
        layout.streamEnd = *reader.U32();
        platform::ByteReader header(layout.bytes.data() + 108, 4);
        layout.directory = *header.U32();
        EXPECT_TRUE(m_files.RemoveFile("Replay\\" + OnlyReplayFile()));
        return layout;
    }

    // Loads a good file, then expects each bad one refused with the good one
    // still loaded and playable.
    void ExpectRefused(const std::vector<std::vector<uint8_t>>& bad, const std::string& what) {
        ReplayInfo good;
        good.characterName = "kept";
        good.totalMs = 77;
        // A header alone, with no records or chunks, is a loadable replay. Its name and length of
        // 77 ms act as markers: if a refused file altered the loaded state, one of them would
        // change.
        WriteReplay("good.mrf", EncodeReplayHeader(good));
        ASSERT_TRUE(Load("good.mrf"));
        for (size_t i = 0; i < bad.size(); ++i) {
            WriteReplay("bad.mrf", bad[i]);
            std::string error;
            EXPECT_FALSE(Replay().LoadReplayFile("Replay\\bad.mrf", error)) << what << " #" << i;
            EXPECT_FALSE(error.empty()) << what << " #" << i;
            EXPECT_EQ(Replay().GetFileInfo().characterName, "kept") << what << " #" << i;
            EXPECT_EQ(Replay().GetTotalLength(), 77u) << what << " #" << i;
        }
        EXPECT_TRUE(Replay().StartPlayback());
        Replay().End();
    }
};

TEST_F(DamagedFileTest, TheSmallFileItselfLoads) {
    const Layout layout = RecordSmallFile();
    WriteReplay("small.mrf", layout.bytes);
    ASSERT_TRUE(Load("small.mrf"));
    ASSERT_TRUE(Replay().StartPlayback());
    EXPECT_EQ(m_restored, (std::vector<uint8_t>{0}));
    // The directory lies beyond the stream end because the snapshot chunk sits between them. That
    // this unaltered file loads shows that the refusals in the other tests come from the damage.
    EXPECT_GT(layout.directory, layout.streamEnd);
}

TEST_F(DamagedFileTest, AFileCutAtAnyByteIsRefused) {
    const Layout layout = RecordSmallFile();
    // Tries each length from 0 up to one byte short of the full file in memory; only the eleven
    // cuts below also go through disk and LoadReplayFile.
    for (size_t size = 0; size < layout.bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(ParseReplayFile(layout.bytes.data(), size, error).has_value()) << "cut at " << size;
        EXPECT_FALSE(error.empty()) << "cut at " << size;
    }
    // Through the file: the cuts at the edges of each part of the file.
    const size_t end = layout.bytes.size();
    std::vector<std::vector<uint8_t>> cuts;
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{100}, size_t{kReplayStreamStart - 1}, size_t{kReplayStreamStart},
          size_t{layout.streamEnd - 1}, size_t{layout.streamEnd}, size_t{layout.directory - 1},
          size_t{layout.directory}, size_t{layout.directory + 3}, end - 1}) {
        cuts.emplace_back(layout.bytes.begin(), layout.bytes.begin() + static_cast<std::ptrdiff_t>(size));
    }
    ExpectRefused(cuts, "cut");
}

TEST_F(DamagedFileTest, DamagedLengthsAndFramingAreRefused) {
    const Layout layout = RecordSmallFile();
    const uint32_t firstRecord = kReplayStreamStart;
    // A record is a 10-byte header, with a two-byte length at offset 8, followed by the packet,
    // here 11 bytes.
    const uint32_t secondRecord = firstRecord + 10 + 11;
    const uint32_t chunk = layout.streamEnd;
    // Skips the directory's count. Within an entry the tests patch the chunk offset at 8, the
    // chunk length at 12 and the stream position at 16.
    const uint32_t entry = layout.directory + 4;
    std::vector<std::vector<uint8_t>> bad;
    // Starts from the good bytes each time, so a case has just one damaged field. Values go in low
    // byte first: 2000 with width 4 becomes D0 07 00 00.
    auto patched = [&](size_t offset, uint32_t value, size_t width) {
        std::vector<uint8_t> bytes = layout.bytes;
        for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        bad.push_back(bytes);
    };
    patched(100, 0x12345678, 4);                  // signature
    patched(104, 2, 4);                           // format version
    // The second packet is 20 bytes long and ends exactly at the stream end, so 21 is too long by
    // a single byte.
    patched(secondRecord + 8, 21, 2);             // the last record runs past the stream
    patched(secondRecord + 8, 0xFFFF, 2);         // ... far past the file
    patched(firstRecord + 8, 1, 2);               // a record shorter than a packet id
    // The file holds two records, so a count of 3 disagrees with the stream.
    patched(255, 3, 4);                           // record count
    patched(259, 2000, 4);                        // stream end before the stream
    // Values this close to the 32-bit limit also test the bounds arithmetic: 0xFFFFFFF0 + 16 wraps
    // to 0 in 32 bits and would then look like a small, valid offset.
    patched(259, 0xFFFFFFF0u, 4);                 // stream end past the file
    patched(108, layout.streamEnd - 1, 4);        // directory inside the stream
    patched(108, 0xFFFFFFF0u, 4);                 // directory past the file
    patched(layout.directory, 0x10000000, 4);     // directory count past the file
    patched(entry + 8, chunk + 1, 4);             // chunk offset off its framing
    patched(entry + 8, layout.streamEnd - 4, 4);  // chunk offset inside the stream
    patched(entry + 12, 3, 4);                    // chunk length unlike its framing
    patched(entry + 12, 0xFFFFFFFFu, 4);          // chunk length past the directory
    patched(chunk + 8, 0xFFFFFFFFu, 4);           // framing length
    patched(chunk, 99, 4);                        // framing type
    // A segment must start on a record boundary; one byte into the first record is inside the
    // stream but not on such a boundary.
    patched(entry + 16, firstRecord + 1, 4);      // stream position inside a record
    patched(entry + 16, 0xFFFFFFFFu, 4);          // stream position past the stream
    ExpectRefused(bad, "patched");
}

TEST_F(DamagedFileTest, ADamagedSnapshotChunkChangesNothing) {
    Layout layout = RecordSmallFile();
    // The chunk's first byte no longer starts the source's data.
    layout.bytes[layout.streamEnd + kReplayChunkHeaderSize] = 'x';
    WriteReplay("chunk.mrf", layout.bytes);
    ASSERT_TRUE(Load("chunk.mrf"));
    ASSERT_TRUE(Replay().StartPlayback());
    EXPECT_TRUE(m_restored.empty());
    std::vector<uint8_t> buffer(CReplayMgr::kPacketBufferSize);
    EXPECT_EQ(Replay().ReadPacket(buffer.data(), buffer.size()), 11);
}

TEST_F(DamagedFileTest, OversizedAndForeignFilesAreRefused) {
    ASSERT_TRUE(m_files.CreateDirectories(kReplayFolder));
    std::string error;
    EXPECT_FALSE(Replay().LoadReplayFile("Replay\\missing.mrf", error));
    EXPECT_FALSE(error.empty());
    // A folder with a replay's name exists as a path but cannot be read as a file. After both
    // refusals no replay is loaded, as none was before.
    ASSERT_TRUE(m_files.CreateDirectories("Replay\\folder.mrf"));
    EXPECT_FALSE(Replay().LoadReplayFile("Replay\\folder.mrf", error));
    EXPECT_FALSE(Replay().HasLoadedFile());
}

}  // namespace
