#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/CMoviePlayer.h"
#include "framework/CSoundMgr.h"
#include "support/ClientFolderTest.h"
#include "support/FakeMovieDecoder.h"
#include "support/GraphicsFixture.h"

namespace {

const std::vector<uint32_t> kThreeFrames = {0xFF110000, 0xFF220000, 0xFF330000};

// Movies on the fake decoder at 10 frames a second (100 ms a frame), read
// from the data folder of a temp client folder.
class CMoviePlayerTest : public testkit::ClientFolderTest {
protected:
    void AddMovie(const std::string& name, const std::string& bytes, std::vector<uint32_t> colours) {
        WriteDataFile(name, bytes);
        m_movies.AddMovie(bytes, 4, 2, std::move(colours));
    }

    // Advances the clock by `ms` and then the player once.
    bool AdvanceAfter(CMoviePlayer& player, double ms) {
        m_clock.AdvanceMilliseconds(ms);
        return player.Advance();
    }

    testkit::FakeMovieDecoderFactory m_movies;
    testkit::ScopedServices m_movieServices{platform::Services{.movies = &m_movies}};
};

TEST_F(CMoviePlayerTest, OpensFromTheDataFolderAndWaitsForEachFrame) {
    AddMovie("video/a.bik", "movie-a", kThreeFrames);
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\a.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStatePlaying);
    EXPECT_EQ(player.GetWidth(), 4u);
    ASSERT_EQ(m_movies.Opened().size(), 1u);
    EXPECT_EQ(m_movies.Opened()[0]->image, "movie-a");

    EXPECT_TRUE(player.Advance());           // frame 1 is due at once
    EXPECT_FALSE(AdvanceAfter(player, 99));  // frame 2 not yet
    EXPECT_TRUE(AdvanceAfter(player, 1));
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 2u);
}

TEST_F(CMoviePlayerTest, PlayOnceFinishesOnItsLastFrameWithoutShowingIt) {
    AddMovie("video/a.bik", "movie-a", kThreeFrames);
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\a.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_TRUE(player.Advance());
    EXPECT_TRUE(AdvanceAfter(player, 100));
    EXPECT_FALSE(AdvanceAfter(player, 100));  // the third and last frame
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 3u);
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStateFinished);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_TRUE(m_movies.Opened()[0]->destroyed);
    EXPECT_FALSE(AdvanceAfter(player, 100));
}

TEST_F(CMoviePlayerTest, LoopRestartShowsTheLastFrameAndStartsAgain) {
    AddMovie("video/a.bik", "movie-a", kThreeFrames);
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\a.bik", CMoviePlayer::kLoopRestart, true));
    EXPECT_TRUE(player.Advance());
    EXPECT_TRUE(AdvanceAfter(player, 100));
    EXPECT_TRUE(AdvanceAfter(player, 100));  // last frame
    EXPECT_EQ(player.GetFrameNumber(), 1u);
    EXPECT_TRUE(AdvanceAfter(player, 100));  // first frame again
    EXPECT_EQ(m_movies.Opened()[0]->rewinds, 1u);
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 4u);
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStatePlaying);
}

TEST_F(CMoviePlayerTest, LateFramesAreDecodedButSkippedUpToTheLastOne) {
    AddMovie("video/a.bik", "movie-a", {1, 2, 3, 4, 5});
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\a.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_TRUE(AdvanceAfter(player, 250));  // frames 1 to 3 are due: 3 is shown
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 3u);
    EXPECT_EQ(player.GetFrameNumber(), 4u);
    // Far behind: skipping stops at the last frame, so the movie still ends.
    EXPECT_FALSE(AdvanceAfter(player, 10000));
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStateFinished);
}

TEST_F(CMoviePlayerTest, PausedMovieShowsNoFramesAndResumesWithoutCatchingUp) {
    AddMovie("video/a.bik", "movie-a", kThreeFrames);
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\a.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_TRUE(player.Advance());
    player.SetPaused(true);
    EXPECT_TRUE(m_movies.Opened()[0]->paused);
    EXPECT_FALSE(AdvanceAfter(player, 500));
    player.SetPaused(false);
    EXPECT_FALSE(AdvanceAfter(player, 99));
    EXPECT_TRUE(AdvanceAfter(player, 1));
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 2u);
}

TEST_F(CMoviePlayerTest, FailuresKeepTheStateAndReportOnlyUndecodableMovies) {
    WriteDataFile("video/bad.bik", "garbage");
    CMoviePlayer player;
    EXPECT_FALSE(player.Open("video\\missing.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(player.Open("video\\bad.bik", CMoviePlayer::kLoopOnce, true));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{testkit::FakeMovieDecoderFactory::kNotAMovie});
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStateNotStarted);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.Advance());
}

TEST_F(CMoviePlayerTest, OpensADiskPathWhenNotFromTheArchives) {
    AddMovie("clip.bik", "movie-b", kThreeFrames);
    CMoviePlayer player;
    EXPECT_TRUE(player.Open("data/clip.bik", CMoviePlayer::kLoopOnce, false));
    EXPECT_FALSE(player.Open("data/none.bik", CMoviePlayer::kLoopOnce, false));
    EXPECT_EQ(BoxTexts().size(), 1u);  // a missing disk file is reported
}

// An empty clip on the disk is damaged like any other: one box names it.
TEST_F(CMoviePlayerTest, AnEmptyMovieFileIsReported) {
    WriteDataFile("clip.bik", "");
    CMoviePlayer player;
    EXPECT_FALSE(player.Open("data/clip.bik", CMoviePlayer::kLoopOnce, false));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("data/clip.bik"), std::string::npos) << BoxTexts()[0];
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(player.GetState(), CMoviePlayer::kStateNotStarted);
}

TEST_F(CMoviePlayerTest, OpenMovieKeepsOneEntryPerNameAndNoneForFailures) {
    AddMovie("video/water.bik", "movie-w", kThreeFrames);
    CNamedMovieList list;
    NamedMovie* first = CMoviePlayer::OpenMovie(&list, "water.bik", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "water.bik");
    EXPECT_EQ(first->hearingRange, 150.0f);
    EXPECT_EQ(CMoviePlayer::OpenMovie(&list, "water.bik", 0), first);
    EXPECT_EQ(first->player->GetLoopMode(), 1);
    EXPECT_EQ(CMoviePlayer::OpenMovie(&list, "", 1), nullptr);
    EXPECT_EQ(CMoviePlayer::OpenMovie(&list, "missing.bik", 1), nullptr);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_TRUE(BoxTexts().empty());

    first->AddSoundSource(1, 2, 3);
    first->AddSoundSource(1, 2, 9);  // same x and y
    first->AddSoundSource(1, 5, 3);
    EXPECT_EQ(first->soundSources.size(), 2u);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(m_movies.Opened()[0]->destroyed);
}

TEST(CNamedMovieListVolume, FallsLinearlyToZeroAtTheHearingRange) {
    struct Case {
        float distance;
        int32_t effectVolume;
        int32_t expected;
    };
    const Case cases[] = {
        {0.0f, 127, 127 << 8}, {0.0f, 100, 100 << 8},
        {75.0f, 100, 50 << 8}, {149.0f, 127, 0},  // 127 / 150 * 1 truncates to 0
        {150.0f, 127, 0},      {250.0f, 127, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CNamedMovieList::VolumeForDistance(c.distance, 150.0f, c.effectVolume), c.expected)
            << c.distance;
    }
}

// The per-frame update: frames land in the cached texture of the movie's name.
class CNamedMovieListUpdateTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        testkit::WriteDiskFile(m_client.File("data/video/w.bik"), "movie-w");
        m_movies.AddMovie("movie-w", 4, 2, {0xFF102030, 0xFF405060});
    }
    void TearDown() override {
        CSoundMgr::DestroyInstance();
        CTextureCache::GetInstance().DeleteAllTextures();
        GraphicsFixture::TearDown();
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeMovieDecoderFactory m_movies;
    testkit::ScopedServices m_services{platform::Services{.files = &m_files, .movies = &m_movies}};
    ScopedArchiveSet m_archives;
};

TEST_F(CNamedMovieListUpdateTest, AdvancesEveryMovieAndSetsItsVolume) {
    CNamedMovieList list;
    NamedMovie* movie = CMoviePlayer::OpenMovie(&list, "w.bik", 1);
    ASSERT_NE(movie, nullptr);
    // Without a world the cache holds a 16-bit stand-in under the name; the
    // frame is decoded and the copy skipped.
    list.Update(nullptr);
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 1u);
    EXPECT_EQ(m_movies.Opened()[0]->volume, -1);  // no sources: volume untouched

    movie->AddSoundSource(0, 0, 0);
    const MovieSoundSource listener{0, 0, 0};
    m_clock.AdvanceMilliseconds(100);
    list.Update(&listener);
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 2u);
    EXPECT_EQ(m_movies.Opened()[0]->volume, 0);  // no sound manager: effect volume 0
}

TEST_F(CNamedMovieListUpdateTest, VolumeFollowsTheNearestSourceAndTheEffectVolume) {
    ASSERT_TRUE(CSoundMgr::CreateInstance(SoundSetup{}));
    CSoundMgr::GetInstance()->SetEffectVolume(100);
    CNamedMovieList list;
    NamedMovie* movie = CMoviePlayer::OpenMovie(&list, "w.bik", 1);
    ASSERT_NE(movie, nullptr);
    movie->AddSoundSource(100, 0, 0);
    movie->AddSoundSource(0, 0, 60);

    struct Case {
        MovieSoundSource listener;
        int32_t volume;
    };
    // 100 / 150 x (150 - distance to the nearest source), truncated, x 256.
    const Case cases[] = {
        {{0, 0, 0}, 60 << 8},     // 60 from the second source, 100 from the first
        {{3, 4, 60}, 96 << 8},    // 5 from the second source
        {{100, 0, 0}, 100 << 8},  // on the first source
        {{0, 0, -90}, 10 << 8},   // 134.5 from the first source
        {{0, 0, 210}, 0},         // at the hearing range
        {{900, 0, 0}, 0},         // beyond the farthest distance
    };
    for (const Case& c : cases) {
        m_clock.AdvanceMilliseconds(100);
        list.Update(&c.listener);
        EXPECT_EQ(m_movies.Opened()[0]->volume, c.volume)
            << c.listener.x << ", " << c.listener.y << ", " << c.listener.z;
    }

    CSoundMgr::GetInstance()->SetEffectVolume(0);
    const MovieSoundSource onSource{100, 0, 0};
    list.Update(&onSource);
    EXPECT_EQ(m_movies.Opened()[0]->volume, 0);
}

TEST_F(CNamedMovieListUpdateTest, CopyToTextureNeedsAThirtyTwoBitTexture) {
    CMoviePlayer player;
    ASSERT_TRUE(player.Open("video\\w.bik", 1, true));
    ASSERT_TRUE(player.Advance());
    CTexture wide(4, 2, PIXELKIND_8888);
    CTexture narrow(4, 2, PIXELKIND_1555);
    EXPECT_FALSE(player.CopyToTexture(nullptr));
    EXPECT_FALSE(player.CopyToTexture(&narrow));
    ASSERT_TRUE(player.CopyToTexture(&wide));
    EXPECT_EQ(ReadPixel(*wide.GetDeviceSurface(), 0, 0), 0xFF102030u);
}

}  // namespace
