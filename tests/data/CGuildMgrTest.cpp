/*
 * Exercises the guild manager's emblem handling: cache file names, throttled download requests,
 * saving packed pictures and remembering bad ones. A lookup of an emblem name may queue a guild
 * and version pair; a later pump call hands it to the download starter, which the fixture replaces
 * with one that just records the pair. Time comes from a test clock, so the one-minute block can
 * be stepped to the millisecond. The manager, emblem data, replay and resource cache are
 * singletons, so the fixture creates or resets them around each test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "data/CGuildMgr.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/RecordingWindows.h"

namespace {

using Pair = std::pair<int32_t, int32_t>;

class CGuildMgrTest : public testkit::ClientFolderTest {
protected:
    CGuildMgrTest() {
        ResetClientStateForTests();
        GetClientState().m_serverName = "World";
        CGuildMgr::CreateInstance();
        CEmblemDataMgr::CreateInstance();
        // The lambda writes to this fixture's m_downloads, so the manager holding it is destroyed
        // in the fixture's destructor, while that vector still exists.
        Guilds().GetRequests().SetDownloadStarter(
            [this](int32_t guildId, int32_t version) { m_downloads.emplace_back(guildId, version); });
        RegisterEmblemResType(CResourceCache::GetInstance());
        // InFlightBlockSurvivesTheClockWrap subtracts this same 1'000'000 to find its distance to
        // the wrap, so the two must change together.
        m_clock.AdvanceMilliseconds(1'000'000);
    }
    ~CGuildMgrTest() override {
        // Undoes the mode 6 set by the replay test, since the replay manager outlives the fixture.
        CReplayMgr::GetInstance().SetSpeedMode(1);
        CResourceCache::GetInstance().ReleaseAll();
        CEmblemDataMgr::DestroyInstance();
        CGuildMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    static CGuildMgr& Guilds() { return *CGuildMgr::GetInstance(); }
    const std::vector<Pair>& Downloads() const { return m_downloads; }
    // The downloads the request pump started.
    std::vector<Pair> m_downloads;
    std::string CacheFile(const std::string& name) { return m_client.File("_tmpEmblem/" + name); }
    void WriteCacheFile(const std::string& name, const std::string& content = "x") {
        testkit::WriteDiskFile(CacheFile(name), content);
    }
    // Asks for the emblem name and runs the request pump, as one frame does.
    std::string Frame(int32_t guildId) {
        // The lookup comes first so that a request it queues can start in the same frame. The name
        // is returned even while the file is still missing.
        const std::string name = Guilds().GetEmblemResName(guildId);
        Guilds().ProcessRequests();
        return name;
    }
};

TEST_F(CGuildMgrTest, SecondCreateFailsAndKeepsTheFirstManager) {
    CGuildMgr* first = CGuildMgr::GetInstance();
    EXPECT_FALSE(CGuildMgr::CreateInstance());
    EXPECT_EQ(CGuildMgr::GetInstance(), first);
}

// The last number is the version plus 2147483647 in unsigned 32-bit arithmetic: 3 gives
// 2147483650, -1 gives 2147483646, and the lowest int32_t gives 4294967295. Guild ids are printed
// unsigned too, so -1 becomes 4294967295. Dots, slashes, colons and asterisks in the world name
// turn into underscores, one for one.
TEST_F(CGuildMgrTest, FileNamesCarryTheVersionOffsetAsUnsignedNumbers) {
    struct Case {
        std::string world;
        int32_t guildId;
        int32_t version;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"World", 1234, 3, "World_1234_2147483650.ebm"},
        {"World", 1234, 1, "World_1234_2147483648.ebm"},
        {"World", 1234, 0, "World_1234_2147483647.ebm"},
        {"World", 5, -1, "World_5_2147483646.ebm"},
        {"World", 5, 2147483647, "World_5_4294967294.ebm"},
        {"World", -1, -2147483647 - 1, "World_4294967295_4294967295.ebm"},
        // The world name cannot lead the file out of the cache folder.
        {"..\\..\\x", 5, 1, "______x_5_2147483648.ebm"},
        {"a/b:c*", 5, 1, "a_b_c__5_2147483648.ebm"},
    };
    for (const Case& c : cases) {
        GetClientState().m_serverName = c.world;
        EXPECT_EQ(Guilds().BuildEmblemFileName(c.guildId, c.version), c.name) << c.world;
    }
}

TEST_F(CGuildMgrTest, EmblemVersionsAreSetAndReplaced) {
    EXPECT_EQ(Guilds().GetEmblemVersion(7), 0);
    Guilds().SetEmblemVersion(7, 2);
    Guilds().SetEmblemVersion(7, 5);
    Guilds().SetEmblemVersion(8, 1);
    EXPECT_EQ(Guilds().GetEmblemVersion(7), 5);
    EXPECT_EQ(Guilds().GetEmblemVersion(8), 1);
}

// Guild 6 has no version set, 7 has zero and 8 a negative one; the three cases give the same empty
// name and queue nothing.
TEST_F(CGuildMgrTest, NoNameAndNoRequestWithoutAPositiveVersion) {
    Guilds().SetEmblemVersion(7, 0);
    Guilds().SetEmblemVersion(8, -3);
    for (const int32_t guildId : {6, 7, 8}) EXPECT_EQ(Frame(guildId), "") << guildId;
    EXPECT_TRUE(Guilds().GetRequests().GetQueued().empty());
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(CGuildMgrTest, CachedEmblemIsNamedWithoutARequest) {
    Guilds().SetEmblemVersion(7, 3);
    WriteCacheFile("World_7_2147483650.ebm");
    EXPECT_EQ(Frame(7), "World_7_2147483650.ebm");
    EXPECT_TRUE(Downloads().empty());
}

// The block runs from the moment the download starts. 118 steps of 500 ms make 59,000 ms, 999 more
// make 59,999 and still no second request; the next millisecond reaches 60,000 and lets one
// through.
TEST_F(CGuildMgrTest, MissingEmblemAskedEveryFrameIsRequestedOnceAMinute) {
    Guilds().SetEmblemVersion(7, 3);
    EXPECT_EQ(Frame(7), "World_7_2147483650.ebm");
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{7, 3}}));
    for (int frame = 0; frame < 118; ++frame) {
        m_clock.AdvanceMilliseconds(500);  // 59 s in flight by the end
        Frame(7);
        // Asking again in every frame must not let the queue grow.
        EXPECT_LE(Guilds().GetRequests().GetQueued().size(), 1u);
    }
    m_clock.AdvanceMilliseconds(999);
    Frame(7);
    EXPECT_EQ(Downloads().size(), 1u);
    m_clock.AdvanceMilliseconds(1);  // 60 s after the request
    Frame(7);
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{7, 3}, {7, 3}}));
}

// Requests are keyed by guild and version together, so version 2 is not held back by version 1.
// One pump call starts one download; the third call finds nothing left to start.
TEST_F(CGuildMgrTest, TwoVersionsOfOneGuildAreSeparateRequestsOnePerFrame) {
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().GetRequests().Enqueue(7, 2);
    Guilds().GetRequests().Enqueue(7, 1);  // queued once
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{7, 1}}));
    Guilds().ProcessRequests();
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{7, 1}, {7, 2}}));
}

// Dropping a pair for guild 0 uses up the whole pump call, so guild 9 has to wait for the next
// one. The dropped pair leaves no in-flight entry, hence the size of 1.
TEST_F(CGuildMgrTest, GuildZeroAtTheHeadOfTheQueueIsDroppedWithoutARequest) {
    Guilds().GetRequests().Enqueue(0, 4);
    Guilds().GetRequests().Enqueue(9, 4);
    Guilds().ProcessRequests();
    EXPECT_TRUE(Downloads().empty());
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{9, 4}}));
    EXPECT_EQ(Guilds().GetRequests().GetInFlight().size(), 1u);
}

// Enqueue accepts a pair that is already in flight; the pump discards it and, unlike with guild 0,
// goes on to the next pair in the same call.
TEST_F(CGuildMgrTest, PairsQueuedWhileInFlightAreDroppedAndTheNextOneGoes) {
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().ProcessRequests();
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().GetRequests().Enqueue(8, 1);
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads(), (std::vector<Pair>{{7, 1}, {8, 1}}));
    EXPECT_TRUE(Guilds().GetRequests().GetQueued().empty());
}

// The clock stands at 2^32 - 10,000 ms when the request starts. After 20,000 ms it reads 10,000,
// and only a wrapping unsigned subtraction gives the true 20,000 ms elapsed; the pair stays
// blocked. Another 40,000 ms completes the minute and the second request goes out.
TEST_F(CGuildMgrTest, InFlightBlockSurvivesTheClockWrap) {
    m_clock.AdvanceMilliseconds(4294967296.0 - 1'000'000 - 10'000);  // 10 s before the wrap
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().ProcessRequests();
    m_clock.AdvanceMilliseconds(20'000);  // 10 s after the wrap
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads().size(), 1u);
    m_clock.AdvanceMilliseconds(40'000);
    Guilds().GetRequests().Enqueue(7, 1);
    Guilds().ProcessRequests();
    EXPECT_EQ(Downloads().size(), 2u);
}

TEST_F(CGuildMgrTest, MissingEmblemIsNotRequestedDuringReplayPlayback) {
    // Speed mode 6 counts as replay playback here: the name is still built, but nothing is queued.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    Guilds().SetEmblemVersion(7, 3);
    EXPECT_EQ(Frame(7), "World_7_2147483650.ebm");
    Frame(7);
    EXPECT_TRUE(Guilds().GetRequests().GetQueued().empty());
    EXPECT_TRUE(Downloads().empty());
}

// Saving version 2 writes the file ending in 2147483649 and deletes older ones of the same world
// and guild. Guilds 12345 and 123 share leading digits with 1234 and must survive, as must another
// world's file and one whose last part is not a number.
TEST_F(CGuildMgrTest, SavedEmblemUnpacksToThePictureAndReplacesOnlyThatGuildsVersions) {
    for (const char* name : {"World_1234_2147483648.ebm", "World_1234_1.ebm", "World_12345_2147483648.ebm",
                             "World_123_2147483648.ebm", "Other_1234_2147483648.ebm", "World_1234_x.ebm"}) {
        WriteCacheFile(name);
    }
    // A read-only file has to be deleted too; on Windows that attribute can block a delete.
    std::filesystem::permissions(CacheFile("World_1234_1.ebm"), std::filesystem::perms::owner_read);
    const std::vector<uint8_t> picture(3000, 0x5A);
    Guilds().SaveEmblem(picture.data(), static_cast<int32_t>(picture.size()), 1234, 2);

    EXPECT_FALSE(std::filesystem::exists(CacheFile("World_1234_2147483648.ebm")));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("World_1234_1.ebm")));
    for (const char* kept : {"World_12345_2147483648.ebm", "World_123_2147483648.ebm",
                             "Other_1234_2147483648.ebm", "World_1234_x.ebm"}) {
        EXPECT_TRUE(std::filesystem::exists(CacheFile(kept))) << kept;
    }
    const std::string packed = testkit::ReadDiskFile(CacheFile("World_1234_2147483649.ebm"));
    std::vector<uint8_t> unpacked(61440);
    // In and out parameter of uncompress: the buffer's capacity going in, the real picture size
    // coming back, which the resize below relies on.
    uLongf unpackedSize = static_cast<uLongf>(unpacked.size());
    ASSERT_EQ(uncompress(unpacked.data(), &unpackedSize, reinterpret_cast<const Bytef*>(packed.data()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    unpacked.resize(unpackedSize);
    EXPECT_EQ(unpacked, picture);
    EXPECT_FALSE(Guilds().IsBadEmblem("World_1234_2147483649.ebm"));
}

TEST_F(CGuildMgrTest, PictureThatDoesNotPackIntoTheBufferIsABadEmblemAndNothingIsWritten) {
    WriteCacheFile("World_7_2147483648.ebm");
    // Bytes that do not compress: more than the 61440-byte buffer once packed.
    std::vector<uint8_t> picture(61440);
    // A fixed seed makes the noise the same on each run. The top byte is taken because the low
    // bits of such a generator repeat quickly.
    uint32_t seed = 12345;
    for (uint8_t& byte : picture) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    // Three ways to fail: packed data too large for the buffer, a null picture, and a negative
    // size. Versions 2, 3 and 4 are marked bad, and the version 1 file stays because nothing
    // replaced it.
    Guilds().SaveEmblem(picture.data(), static_cast<int32_t>(picture.size()), 7, 2);
    Guilds().SaveEmblem(nullptr, 5, 7, 3);
    Guilds().SaveEmblem(picture.data(), -1, 7, 4);
    EXPECT_TRUE(Guilds().IsBadEmblem("..\\_tmpEmblem\\World_7_2147483649.ebm"));
    EXPECT_TRUE(Guilds().IsBadEmblem("World_7_2147483650.ebm"));
    EXPECT_TRUE(Guilds().IsBadEmblem("World_7_2147483651.ebm"));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("World_7_2147483648.ebm")));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("World_7_2147483649.ebm")));
}

// A plain file takes the folder's name, so the folder cannot be created. The picture itself packs
// well, so this failure does not mark the emblem as bad.
TEST_F(CGuildMgrTest, SaveWithoutACacheFolderWritesNothing) {
    testkit::WriteDiskFile(m_client.File("_tmpEmblem"), "a file where the folder belongs");
    const uint8_t picture[] = {1, 2, 3};
    Guilds().SaveEmblem(picture, 3, 7, 1);
    EXPECT_FALSE(std::filesystem::is_directory(m_client.File("_tmpEmblem")));
    EXPECT_FALSE(Guilds().IsBadEmblem("World_7_2147483648.ebm"));
}

// The two adds reduce to the same name, with and without a path, so adding a known name again does
// no harm. A path that ends in a backslash matches nothing.
TEST_F(CGuildMgrTest, BadEmblemsAreKnownByTheirNameAfterTheLastBackslash) {
    Guilds().AddBadEmblem("..\\_tmpemblem\\world_7_2147483648.ebm");
    Guilds().AddBadEmblem("world_7_2147483648.ebm");
    EXPECT_TRUE(Guilds().IsBadEmblem("elsewhere\\world_7_2147483648.ebm"));
    EXPECT_TRUE(Guilds().IsBadEmblem("world_7_2147483648.ebm"));
    EXPECT_FALSE(Guilds().IsBadEmblem("world_7_2147483649.ebm"));
    EXPECT_FALSE(Guilds().IsBadEmblem("..\\_tmpemblem\\"));
}

// The file exists but does not unpack. Looking up its name is enough to have it marked bad, and a
// file that is present, even a damaged one, is not requested again.
TEST_F(CGuildMgrTest, BadEmblemInTheCacheLoadsAsABlankPictureAndIsNotRequested) {
    Guilds().SetEmblemVersion(7, 1);
    WriteCacheFile("World_7_2147483648.ebm", "not packed");
    const std::string name = Frame(7);
    EXPECT_TRUE(Guilds().IsBadEmblem(name)) << "the loader reports the damaged file";
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(CGuildMgrTest, RefreshTellsTheEmblemWindowsAndTheOpenGuildInfoWindow) {
    testkit::RecordingWindows windows;
    windows.Open(CGuildMgr::kGuildInfoManageWnd);
    Guilds().RefreshEmblem(7);  // no game mode: only the window
    EXPECT_EQ(windows.log.invalidated, std::vector<int32_t>{60});

    CGameMode mode;
    constexpr int32_t kEmblemWndId = 7000;
    // mode keeps a pointer to a window owned by the recorder, which is declared earlier and so
    // outlives it.
    mode.m_emblemWnds = {&windows.Open(kEmblemWndId)};
    SetLiveGameMode(&mode);
    Guilds().RefreshEmblem(8);
    // Must come before the ASSERT, which returns on failure and would leave the global pointing at
    // the local mode.
    SetLiveGameMode(nullptr);
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].windowId, kEmblemWndId);
    // This 60 is a message number, while the 60s in invalidated are window ids. The message's
    // first value carries the guild id.
    EXPECT_EQ(windows.log.messages[0].message, 60);
    EXPECT_EQ(windows.log.messages[0].values[0], 8);
    EXPECT_EQ(windows.log.invalidated, (std::vector<int32_t>{60, 60}));
}

}  // namespace
