/*
 * Drives the replay manager through its modes, speeds, playback gates and recording, and reads
 * finished files back with ParseReplayFile to see what was written. The mode decides most answers:
 * packets are recorded in mode 2, a map change holds recording in mode 3, and mode 1 is where a
 * stopped or failed recording ends. Tests share the manager reached through Replay(), so the order
 * of calls within a test matters. Time comes from m_clock, which moves when a test advances it, so
 * stamps and save intervals are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ReplayTestFixture.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "net/UIReplayRecorder.h"

namespace {


class CReplayMgrTest : public replaytest::ReplayTest {};

// ---- Modes ----

struct ModeCase {
    int32_t before;  // the mode set first
    int32_t kind;
    int32_t mode;
    // Expected of both IsPlaying and IsInterfaceLocked, which agree in each case.
    bool playing;
};

TEST_F(CReplayMgrTest, SetSpeedModeNormalisesTheKindAndSetsTheFlagsByTheKindGiven) {
    // Kinds 1 to 3 clear the playing flag, 6 to 8 set it, and the rest leave it as it was. So kind
    // 5 gives mode 6 either way, but playing is false after mode 1 and true after mode 7. Kinds
    // outside the known range end in mode 1.
    const ModeCase cases[] = {
        {7, 0, 1, true}, {1, 0, 1, false}, {7, 1, 1, false}, {7, 2, 2, false}, {7, 3, 3, false},
        {7, 4, 1, true}, {1, 4, 1, false}, {1, 5, 6, false}, {7, 5, 6, true},  {1, 6, 6, true},
        {1, 7, 7, true}, {1, 8, 8, true},  {7, 9, 1, true},  {1, 9, 1, false}, {1, -3, 1, false},
    };
    for (const ModeCase& c : cases) {
        // Fixes the flag's starting value, without which the kinds that keep it would depend on
        // the case before.
        Replay().SetSpeedMode(c.before);
        Replay().SetSpeedMode(c.kind);
        EXPECT_EQ(Replay().GetSpeedMode(), c.mode) << "kind " << c.kind << " after " << c.before;
        EXPECT_EQ(Replay().IsPlaying(), c.playing) << "kind " << c.kind << " after " << c.before;
        EXPECT_EQ(Replay().IsInterfaceLocked(), c.playing) << "kind " << c.kind << " after " << c.before;
    }
}

TEST_F(CReplayMgrTest, SpeedIndexFactorAndTimeScale) {
    struct Case {
        float speed;
        int32_t index;
        float factor;
        float scale;
    };
    // Each step doubles the speed. The time scale is 1 / speed, and the factor falls by 0.2 a
    // step: index 1 gives 1.4, index 7 gives 0.2. A speed that is no step, such as 3 or 0, has
    // index 0 and neutral factors, so 0 is never divided by.
    const Case cases[] = {{0.25f, 1, 1.4f, 4.0f},    {0.5f, 2, 1.2f, 2.0f},  {1.0f, 3, 1.0f, 1.0f},
                          {2.0f, 4, 0.8f, 0.5f},     {4.0f, 5, 0.6f, 0.25f}, {8.0f, 6, 0.4f, 0.125f},
                          {16.0f, 7, 0.2f, 0.0625f}, {3.0f, 0, 1.0f, 1.0f},  {0.0f, 0, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        Replay().SetSpeed(c.speed);
        EXPECT_EQ(Replay().GetSpeedIndex(), c.index) << c.speed;
        EXPECT_FLOAT_EQ(Replay().GetSpeedFactor(), c.factor) << c.speed;
        EXPECT_FLOAT_EQ(Replay().GetTimeScale(), c.scale) << c.speed;
    }
}

TEST_F(CReplayMgrTest, FasterAndSlowerStayBetweenAQuarterAndSixteen) {
    // Six steps separate 0.25 from 16, so eight calls up and ten down both run past the end and
    // must stop there.
    for (int i = 0; i < 8; ++i) Replay().Faster();
    EXPECT_FLOAT_EQ(Replay().GetSpeed(), 16.0f);
    for (int i = 0; i < 10; ++i) Replay().Slower();
    EXPECT_FLOAT_EQ(Replay().GetSpeed(), 0.25f);
    Replay().SetSpeedMode(7);
    // Stopping goes from mode 7 to mode 6 and puts the speed, 0.25 by now, back to 1.
    Replay().Stop();
    EXPECT_EQ(Replay().GetSpeedMode(), 6);
    EXPECT_FLOAT_EQ(Replay().GetSpeed(), 1.0f);
}

TEST_F(CReplayMgrTest, PlayTimePacksHoursMinutesAndSeconds) {
    struct Case {
        uint32_t ms;
        uint32_t packed;
    };
    // Hours start at bit 0, minutes at bit 16 and seconds at bit 24; parts of a second are
    // dropped. 3'723'000 ms is 1 h 2 min 3 s. Hours do not wrap at 24, as the case of 100 hours
    // shows.
    const Case cases[] = {{0, 0},
                          {999, 0},
                          {59'000, 59u << 24},
                          {61'000, (1u << 16) | (1u << 24)},
                          {3'723'000, 1u | (2u << 16) | (3u << 24)},
                          {100u * 3'600'000u + 59u * 60'000u + 58'000u, 100u | (59u << 16) | (58u << 24)}};
    for (const Case& c : cases) EXPECT_EQ(CReplayMgr::PackPlayTime(c.ms), c.packed) << c.ms;
}

// ---- Gates ----

std::vector<uint8_t> FileWithServerType(int32_t type) {
    // A header without records, which LoadReplayFile accepts.
    ReplayInfo info;
    info.serverType = type;
    return EncodeReplayHeader(info);
}

TEST_F(CReplayMgrTest, ServerTypesThatMayPlayAReplay) {
    // Rows: the client's server type 0, 1, 2; columns: the replay's 0 to 5.
    const bool expected[3][6] = {{true, false, false, false, false, false},
                                 {false, true, false, false, false, false},
                                 {true, true, true, false, false, false}};
    ASSERT_TRUE(m_files.CreateDirectories(kReplayFolder));
    for (int32_t replayType = 0; replayType < 6; ++replayType) {
        const std::vector<uint8_t> bytes = FileWithServerType(replayType);
        ASSERT_TRUE(m_files.WriteFileAtomically("Replay\\a.mrf", bytes.data(), bytes.size()));
        std::string error;
        ASSERT_TRUE(Replay().LoadReplayFile("Replay\\a.mrf", error)) << error;
        for (int32_t client = 0; client < 3; ++client) {
            // The answer depends on the file loaded last, so one load serves all three clients.
            // Clients 0 and 1 play their own type alone, client 2 plays types 0 to 2, and types 3
            // to 5 play nowhere.
            EXPECT_EQ(Replay().IsServerTypeOk(client), expected[client][replayType])
                << "client " << client << ", replay " << replayType;
        }
    }
}

TEST_F(CReplayMgrTest, MenuButtonsDuringPlayback) {
    struct Case {
        int32_t button;
        int32_t option;  // the option that opens it, or -1
        bool blockedLocked;
    };
    // The first four buttons work even while the interface is locked. The next five are blocked
    // until their option is set: 177 opens with option 8. The last three have no option and stay
    // blocked.
    const Case cases[] = {{186, -1, false}, {256, -1, false}, {271, -1, false}, {495, -1, false},
                          {177, 8, true},   {179, 2, true},   {180, 0, true},   {181, 3, true},
                          {184, 5, true},   {178, -1, true},  {100, -1, true},  {0, -1, true}};
    for (const Case& c : cases) {
        // Mode 1 clears the lock left by the previous case, and the zeroed options close the
        // button that case opened.
        Replay().SetSpeedMode(1);
        Replay().m_options = {};
        EXPECT_FALSE(Replay().IsMenuButtonBlocked(c.button)) << c.button;
        Replay().SetSpeedMode(6);
        EXPECT_EQ(Replay().IsMenuButtonBlocked(c.button), c.blockedLocked) << c.button;
        if (c.option >= 0) {
            Replay().m_options[static_cast<size_t>(c.option)] = 1;
            EXPECT_FALSE(Replay().IsMenuButtonBlocked(c.button)) << c.button;
        }
    }
}

TEST_F(CReplayMgrTest, RecordOptionsAreClearedThenCopied) {
    // Two bytes more than there are options; the surplus is ignored.
    const uint8_t all[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    Replay().SetRecordOptions(all, 12);
    EXPECT_EQ(Replay().m_options, (std::array<uint8_t, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Shorter than the options: the seven not given must become 0 and not keep the earlier 1s.
    const uint8_t some[3] = {0, 1, 0};
    Replay().SetRecordOptions(some, 3);
    EXPECT_EQ(Replay().m_options, (std::array<uint8_t, 10>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// ---- Recording ----

// The record headers and packets of a recording's stream.
std::vector<ReplayPacketRecord> RecordsOf(const std::vector<uint8_t>& file) {
    std::string error;
    const std::optional<ReplayContents> contents = ParseReplayFile(file.data(), file.size(), error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. A file that does not parse gives an empty list, so callers check
    // the size before they index.
    EXPECT_TRUE(contents.has_value()) << error;
    return contents ? contents->records : std::vector<ReplayPacketRecord>{};
}

TEST_F(CReplayMgrTest, RecordPacketKeepsWhatTheTableAndTheChatOptionAllow) {
    struct Case {
        std::vector<uint8_t> packet;
        uint8_t chatOption;
        bool written;
    };
    std::vector<uint8_t> event = replaytest::Packet(2222, 26);
    // The chat option matters for the public chat id alone; an unknown id stays out with the
    // option on or off. The single byte 0xAE is the low half of 2222 (0x08AE), too short to hold a
    // whole id.
    const Case cases[] = {
        {event, 0, true},
        {replaytest::Packet(replaytest::kFixedId, 11), 0, true},
        {replaytest::Packet(replaytest::kVariableId, 30), 0, true},
        {replaytest::Packet(replaytest::kUnknownId, 8), 0, false},
        {replaytest::Packet(replaytest::kUnknownId, 8), 1, false},
        {replaytest::Packet(replaytest::kPublicChatId, 12), 0, false},
        {replaytest::Packet(replaytest::kPublicChatId, 12), 1, true},
        {std::vector<uint8_t>{0xAE}, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> options(10, 0);
        options[CReplayMgr::kOptionChat] = c.chatOption;
        StartRecording(options);
        EXPECT_EQ(Replay().RecordPacket(static_cast<int32_t>(c.packet.size()), c.packet.data(), '*', 0),
                  c.written)
            << "packet of " << c.packet.size() << " bytes, chat " << int{c.chatOption};
        Replay().StopRecording();
        const std::vector<ReplayPacketRecord> records = RecordsOf(ReadReplayBytes(OnlyReplayFile()));
        ASSERT_EQ(records.size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_EQ(records[0].bytes, c.packet);
        }
        // The next round makes a new recording, and OnlyReplayFile needs it to be the one file in
        // the folder.
        ASSERT_TRUE(m_files.RemoveFile("Replay\\" + OnlyReplayFile()));
    }
}

TEST_F(CReplayMgrTest, NothingIsRecordedOutsideModeTwoOrWithoutBytes) {
    const std::vector<uint8_t> packet = replaytest::Packet(replaytest::kFixedId, 11);
    EXPECT_FALSE(Replay().RecordPacket(11, packet.data(), '*', 0));
    StartRecording();
    EXPECT_FALSE(Replay().RecordPacket(0, packet.data(), '*', 0));
    EXPECT_FALSE(Replay().RecordPacket(11, nullptr, '*', 0));
    EXPECT_FALSE(Replay().RecordPacketBytes({}, '*', 0));
    // A map change pauses recording without ending it: packets are refused in mode 3 and go into
    // the same file again after OnMapEnter.
    Replay().OnMapChange();
    EXPECT_EQ(Replay().GetSpeedMode(), 3);
    EXPECT_FALSE(Replay().RecordPacket(11, packet.data(), '*', 0));
    Replay().OnMapEnter();
    EXPECT_TRUE(Replay().RecordPacket(11, packet.data(), '*', 0));
    Replay().StopRecording();
    EXPECT_EQ(Replay().GetSpeedMode(), 1);
    EXPECT_FALSE(Replay().RecordPacket(11, packet.data(), '*', 0));
    // Seven calls were made, and just the one after OnMapEnter was kept.
    EXPECT_EQ(RecordsOf(ReadReplayBytes(OnlyReplayFile())).size(), 1u);
}

TEST_F(CReplayMgrTest, TimeModesStampTheRecords) {
    StartRecording();
    const std::vector<uint8_t> packet = replaytest::Packet(replaytest::kFixedId, 11);
    m_clock.AdvanceMilliseconds(250);
    Replay().CountFrame();
    Replay().CountFrame();
    ASSERT_TRUE(Replay().RecordPacket(11, packet.data(), '*', 0));
    ASSERT_TRUE(Replay().RecordPacket(11, packet.data(), '+', 40));
    ASSERT_TRUE(Replay().RecordPacket(11, packet.data(), ')', 40));
    ASSERT_TRUE(Replay().RecordPacketBytes(packet, 'x', 40));
    Replay().StopRecording();
    const std::vector<ReplayPacketRecord> records = RecordsOf(ReadReplayBytes(OnlyReplayFile()));
    ASSERT_EQ(records.size(), 4u);
    // Pairs of frame and milliseconds. '*' stamps the current values, 2 and 250; '+' adds its last
    // argument, 250 + 40 = 290; ')' and 'x' leave both at 0 and ignore the 40.
    const uint32_t expected[4][2] = {{2, 250}, {2, 290}, {0, 0}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].frame, expected[i][0]) << i;
        EXPECT_EQ(records[i].ms, expected[i][1]) << i;
    }
}

TEST_F(CReplayMgrTest, WindowsRecordThroughTheInstalledRecorder) {
    StartRecording();
    UIReplayRecorder* recorder = GetUIReplayRecorder();
    // The installed recorder is the manager itself, so what windows record ends up in the same
    // file as the network packets.
    ASSERT_EQ(recorder, &Replay());
    EXPECT_TRUE(recorder->IsRecording());
    EXPECT_FALSE(recorder->IsPlayingBack());
    EXPECT_TRUE(recorder->RecordPacket(replaytest::Packet(2222, 10), kReplayStampTime, 0));
    Replay().StopRecording();
    EXPECT_FALSE(recorder->IsRecording());
    // The recorder is reached through free functions, not the fixture, so it is taken out here.
    SetUIReplayRecorder(nullptr);
    EXPECT_EQ(RecordsOf(ReadReplayBytes(OnlyReplayFile())).size(), 1u);
}

TEST_F(CReplayMgrTest, StoreLatestPacketKeepsTheLastCopyOfTrackedIdsOnly) {
    const std::vector<uint8_t> first = replaytest::Packet(0x00D7, 20, 1);
    const std::vector<uint8_t> second = replaytest::Packet(0x00D7, 24, 2);
    const std::vector<uint8_t> untracked = replaytest::Packet(replaytest::kFixedId, 11);
    Replay().StoreLatestPacket(0x00D7, 20, first.data());
    Replay().StoreLatestPacket(0x00D7, 24, second.data());
    Replay().StoreLatestPacket(replaytest::kFixedId, 11, untracked.data());
    // 0x0131 is a tracked id, as the next test shows, but a length of 0 stores nothing.
    Replay().StoreLatestPacket(0x0131, 0, untracked.data());
    ASSERT_NE(Replay().GetLatestPacket(0x00D7), nullptr);
    EXPECT_EQ(*Replay().GetLatestPacket(0x00D7), second);
    EXPECT_EQ(Replay().GetLatestPacket(replaytest::kFixedId), nullptr);
    EXPECT_EQ(Replay().GetLatestPacket(0x0131), nullptr);
}

TEST_F(CReplayMgrTest, StoredPacketsSurviveTheirChunkAndADamagedChunkChangesNothing) {
    const std::vector<uint8_t> room = replaytest::Packet(0x00D7, 20, 1);
    const std::vector<uint8_t> shop = replaytest::Packet(0x0131, 86, 2);
    Replay().StoreLatestPacket(0x00D7, 20, room.data());
    Replay().StoreLatestPacket(0x0131, 86, shop.data());
    const std::vector<uint8_t> chunk = Replay().CollectStoredPackets();

    const std::vector<uint8_t> other = replaytest::Packet(0x00D7, 30, 3);
    // Stored after the chunk was collected, so the packet found under 0x00D7 tells whether a
    // restore took effect: 30 bytes if not, 20 if so.
    Replay().StoreLatestPacket(0x00D7, 30, other.data());
    std::vector<uint8_t> badStart = chunk;
    badStart[0] ^= 1;
    std::vector<uint8_t> cut(chunk.begin(), chunk.end() - 8);
    // One chunk has a changed first byte, the other lacks its last 8 bytes. A refused chunk must
    // leave the stored packets alone, so its good front part may not be applied before the rest is
    // checked.
    for (const std::vector<uint8_t>& bad : {badStart, cut}) {
        EXPECT_FALSE(Replay().RestoreStoredPackets(bad));
        EXPECT_EQ(*Replay().GetLatestPacket(0x00D7), other);
    }
    ASSERT_TRUE(Replay().RestoreStoredPackets(chunk));
    EXPECT_EQ(*Replay().GetLatestPacket(0x00D7), room);
    EXPECT_EQ(*Replay().GetLatestPacket(0x0131), shop);
}

TEST_F(CReplayMgrTest, PeriodicSaveKeepsACrashedRecordingPlayable) {
    StartRecording();
    const std::vector<uint8_t> packet = replaytest::Packet(replaytest::kFixedId, 11);
    ASSERT_TRUE(Replay().RecordPacket(11, packet.data(), '*', 0));
    m_clock.AdvanceMilliseconds(1000);
    ASSERT_TRUE(Replay().SaveHeader(12));
    // Recorded after the save, so the header does not count it yet.
    ASSERT_TRUE(Replay().RecordPacket(11, packet.data(), '*', 0));
    // Within a second of the last save the header is not rewritten.
    m_clock.AdvanceMilliseconds(10);
    // Skipping the rewrite still counts as success.
    ASSERT_TRUE(Replay().SaveHeader(12));

    // The recording is cut off here: the file holds what the last save counted.
    std::string error;
    const std::vector<uint8_t> bytes = ReadReplayBytes(OnlyReplayFile());
    const std::optional<ReplayContents> contents = ParseReplayFile(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(contents.has_value()) << error;
    // One record of the two, and 1000 ms rather than 1010: both come from the first save. The
    // directory offset is still 0, and the file must parse without it.
    EXPECT_EQ(contents->records.size(), 1u);
    EXPECT_EQ(contents->info.totalMs, 1000u);
    EXPECT_EQ(contents->info.directoryOffset, 0u);
    Replay().StopRecording();
}

TEST_F(CReplayMgrTest, StartRecordingFailsInModeOneWhenTheFileCannotBeMade) {
    // A file where the folder should be.
    ASSERT_TRUE(m_files.WriteFileAtomically("Replay", "x", 1));
    // A failed start has to end in mode 1, since mode 2 would let RecordPacket take packets with
    // no file to hold them.
    EXPECT_FALSE(Replay().StartRecording());
    EXPECT_EQ(Replay().GetSpeedMode(), 1);
    EXPECT_FALSE(Replay().IsRecording());
}

}  // namespace
