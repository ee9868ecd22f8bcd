/*
 * Checks three overlays that DrawScreenOverlays adds: the hourly age rating mark, the battleground
 * score board and the screen distortion. The first two are judged by the quads in the renderer's
 * screen list, the distortion by the pixels of the back buffer. Age rating and distortion keep
 * their progress in global state that moves on with every draw, so the number of DrawOverlays
 * calls matters as much as the clock. The fixture resets that state around each test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "platform/LocalTime.h"
#include "platform/PosixFileSystem.h"
#include "resource/CActRes.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/ScriptedRandom.h"
#include "support/SpriteWriter.h"
#include "support/TempFolder.h"
#include "ui/ScreenOverlays.h"
#include "world/CWorld.h"

namespace {

// Seconds since 1970 of today's local 14:mm:ss in a fixed day.
int64_t LocalTimeAt(int64_t minute, int64_t second) {
    // Built from local fields, so the overlays see 14:mm whatever the time zone of the machine.
    platform::LocalDateTime fields;
    fields.year = 2024;
    fields.month = 3;
    fields.day = 5;
    fields.hour = 14;
    fields.minute = minute;
    fields.second = second;
    return platform::MakeLocalTime32(fields).value();
}

// The overlays drawn by the renderer on a recording device, with a clock
// set to a chosen local time and a client folder for their pictures.
class ScreenOverlaysTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        GetAgeRatingState() = AgeRatingState{};
        GetDistortionState() = DistortionState{};
        // At half past the mark is not shown, so the other tests count only quads of their own.
        SetTime(30, 0);
    }

    void TearDown() override {
        GetAgeRatingState() = AgeRatingState{};
        GetDistortionState() = DistortionState{};
        // The live mode is a member of this fixture and is about to be destroyed, so the global
        // pointer to it must not stay.
        SetLiveGameMode(nullptr);
        // A negative score keeps the board hidden for later tests.
        GetClientState().m_teamScoreA = -1;
        GetClientState().m_teamScoreB = -1;
        GetLanguageSettings().serviceType = 0;
        GetClientOptions().effect = 1;
        m_timeServices.reset();
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        testkit::GraphicsFixture::TearDown();
    }

    void SetTime(int64_t minute, int64_t second) {
        // The services point to the old clock, which the next statement deletes, so they have to
        // go first.
        m_timeServices.reset();
        m_localClock = std::make_unique<testkit::ManualClock>(10'000'000, 0, LocalTimeAt(minute, second));
        m_timeServices =
            std::make_unique<testkit::ScopedServices>(platform::Services{.clock = m_localClock.get()});
    }

    // Draws the overlays once and returns the screen quads they added.
    std::vector<RPRIM*> DrawOverlays() {
        // Without this, quads of earlier draws would be counted again. It also means the returned
        // entries should be read before the next call.
        g_renderer->ClearRenderLists();
        g_renderer->DrawScreenOverlays();
        std::vector<RPRIM*> quads;
        for (size_t i = 0; i < g_renderer->GetListSize(RL_SCREEN); ++i)
            quads.push_back(g_renderer->GetListEntry(RL_SCREEN, i));
        return quads;
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files}};
    ScopedArchiveSet m_archives;
    std::unique_ptr<testkit::ManualClock> m_localClock;
    // Puts the renderer on a battleground map of a running game mode.
    void EnterBattleground() {
        // The score board needs all three: a live mode, its world, and the battleground flag on
        // that world.
        m_gameMode.m_world = &m_world;
        m_world.m_isBattlegroundMap = 1;
        SetLiveGameMode(&m_gameMode);
    }

    std::unique_ptr<testkit::ScopedServices> m_timeServices;
    CGameMode m_gameMode;
    // Takes the address of m_gameMode, which is therefore declared before it.
    CWorld m_world{&m_gameMode};
};

TEST_F(ScreenOverlaysTest, TheAgeRatingMarkFadesInFromTheFullHourAndOutTenSecondsLater) {
    EXPECT_TRUE(DrawOverlays().empty());  // hh:30:00: nothing

    SetTime(0, 0);
    std::vector<RPRIM*> quads = DrawOverlays();
    ASSERT_EQ(quads.size(), 1u);
    // The counter is the alpha: the first draw raises it from 0 to 1, over plain white.
    EXPECT_EQ(quads[0]->vertices[0].diffuse, 0x01FFFFFFu);
    EXPECT_EQ(GetAgeRatingState().state, 1);
    // The mark's right edge sits 140 pixels left of the screen's, its top at 45.
    EXPECT_EQ(quads[0]->vertices[1].x, static_cast<float>(kScreenWidth - 140));
    EXPECT_EQ(quads[0]->vertices[0].y, 45.0f);
    EXPECT_FLOAT_EQ(quads[0]->vertices[0].rhw, 0.0999f);

    SetTime(0, 5);
    // With the first draw this makes 231 steps, so the 220 below shows that the counter stops at
    // its limit.
    for (int32_t i = 0; i < 230; ++i) DrawOverlays();
    EXPECT_EQ(GetAgeRatingState().counter, 220);

    SetTime(0, 10);
    // The draw that turns the state from fading in to fading out already takes one step down, 220
    // to 219.
    quads = DrawOverlays();
    EXPECT_EQ(GetAgeRatingState().state, 2);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->vertices[0].diffuse, 219u << 24 | 0xFFFFFFu);
    // 219 more draws bring the alpha to 0, and with it the state back to idle.
    for (int32_t i = 0; i < 219; ++i) DrawOverlays();
    EXPECT_EQ(GetAgeRatingState().state, 0);
    EXPECT_EQ(GetAgeRatingState().counter, 0);
    // Still within the first minute of the hour, but past the ten seconds, so the mark does not
    // start again.
    SetTime(0, 30);
    EXPECT_TRUE(DrawOverlays().empty());
}

TEST_F(ScreenOverlaysTest, TheAgeRatingMarkShowsOnlyForLanguageTypeZero) {
    GetLanguageSettings().serviceType = 1;
    // The full hour, when the mark would start for type zero.
    SetTime(0, 0);
    EXPECT_TRUE(DrawOverlays().empty());
    EXPECT_EQ(GetAgeRatingState().state, 0);
}

// A rank font of ten digits: action d shows image d, a 2 x 2 picture.
void WriteRankFont(platform::FileSystem& files) {
    testkit::SpriteWriter sprite(0x0200);
    testkit::ActionWriter action(0x0205);
    for (int32_t digit = 0; digit < 10; ++digit) {
        // The four pixels use palette index 1, which is set to white after the loop.
        sprite.RawImage(2, 2, {1, 1, 1, 1});
        testkit::ActionFileMotion motion;
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = digit;
        motion.clips.push_back(clip);
        action.Action({motion});
    }
    sprite.PaletteEntry(1, 255, 255, 255);
    testkit::WriteDiskFile(files.HostPath("data\\sprite\\이팩트\\RankFont.spr"), sprite.Bytes());
    // One delay for each of the ten actions.
    testkit::WriteDiskFile(files.HostPath("data\\sprite\\이팩트\\RankFont.act"),
                           action.Delays(std::vector<float>(10, 4.0f)).Bytes());
}

TEST_F(ScreenOverlaysTest, TheScoreBoardShowsTheLastTwoDigitsOfEachScore) {
    // Static because the cache is handed their addresses, and it outlives this test's locals:
    // TearDown still calls ReleaseAll on it.
    static CSprRes spriteType;
    static CActRes actionType;
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &spriteType);
    CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actionType);
    WriteRankFont(m_files);
    EnterBattleground();
    GetClientState().m_teamScoreA = 7;
    // Three digits, of which 23 remain; the 7 of the other side is drawn as a single digit without
    // a leading zero.
    GetClientState().m_teamScoreB = 123;

    const std::vector<RPRIM*> quads = DrawOverlays();
    // Two emblems, then "7" and "23".
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0]->vertices[0].x, static_cast<float>(kScreenWidth - 280));
    EXPECT_EQ(quads[0]->vertices[0].y, 26.0f);
    EXPECT_EQ(quads[0]->vertices[0].diffuse, 0xCDFFFFFFu);
    EXPECT_EQ(quads[1]->vertices[3].y, 132.0f);
    const float x0 = static_cast<float>(kScreenWidth - 175);
    EXPECT_EQ(quads[2]->vertices[0].x, x0);
    EXPECT_EQ(quads[2]->vertices[0].y, 50.0f);
    EXPECT_EQ(quads[3]->vertices[0].x, x0);
    EXPECT_EQ(quads[3]->vertices[0].y, 108.0f);
    // Digits are added from the last one: the 3 of "23" stands at x0 = 640 - 175 = 465 and the 2
    // at 433.
    EXPECT_EQ(quads[4]->vertices[0].x, x0 - 32.0f);
}

TEST_F(ScreenOverlaysTest, TheScoreBoardNeedsMapProperty19AndNoNegativeScore) {
    GetClientState().m_teamScoreA = 1;
    GetClientState().m_teamScoreB = 2;
    // Both scores are valid here, but no battleground is live.
    EXPECT_TRUE(DrawOverlays().empty());
    EnterBattleground();
    // One negative score is enough to hide the whole board.
    GetClientState().m_teamScoreB = -1;
    EXPECT_TRUE(DrawOverlays().empty());
    GetClientState().m_teamScoreB = 2;
    // Both below 10: the emblems, the digit sprites missing draw nothing.
    EXPECT_EQ(DrawOverlays().size(), 2u);
}

// Paints row y of the back buffer in colour y + 1 (first byte), the rest of the row kept.
void PaintRows(platform::Surface& back) {
    platform::LockedPixels pixels;
    ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::WriteOnly, pixels));
    for (int32_t y = 0; y < back.GetHeight(); ++y) {
        // The pitch is in bytes, so the row is found on the byte pointer before the cast. A pixel
        // holds its row plus one from bit 8 up and its column in the low byte, so a copied pixel
        // tells where it came from.
        auto* row = reinterpret_cast<uint32_t*>(pixels.bits + static_cast<ptrdiff_t>(y) * pixels.pitch);
        for (int32_t x = 0; x < back.GetWidth(); ++x)
            row[x] = static_cast<uint32_t>(y + 1) << 8 | static_cast<uint32_t>(x & 0xFF);
    }
    back.Unlock();
}

uint32_t BackPixel(platform::Surface& back, int32_t x, int32_t y) {
    platform::LockedPixels pixels;
    back.Lock(nullptr, platform::LockAccess::ReadOnly, pixels);
    // Read out before Unlock, after which the pointer may no longer be used.
    const uint32_t value =
        reinterpret_cast<uint32_t*>(pixels.bits + static_cast<ptrdiff_t>(y) * pixels.pitch)[x];
    back.Unlock();
    return value;
}

TEST_F(ScreenOverlaysTest, RepeatModeCopiesEveryBandFromItsLowestKeptRow) {
    platform::Surface& back = Device().GetBackBuffer();
    PaintRows(back);
    // One cycle left, repeat mode, phase 4.
    GetDistortionState() = DistortionState{1, DISTORTION_REPEAT_ROWS, 4};
    DrawOverlays();
    // Band height 4: rows divisible by 4 are kept, the three above each take its pixels.
    EXPECT_EQ(BackPixel(back, 3, 479) >> 8, 480u);  // the bottom row is kept
    // Row 480 would be the next kept row but lies off the screen, so row 478 takes the bottom row
    // 479, painted 480.
    EXPECT_EQ(BackPixel(back, 3, 478) >> 8, 480u);
    EXPECT_EQ(BackPixel(back, 3, 476) >> 8, 477u);
    EXPECT_EQ(BackPixel(back, 3, 475) >> 8, 477u);
    EXPECT_EQ(BackPixel(back, 3, 0) >> 8, 1u);
    // A draw adds 2 to the phase. 6 has not passed 16, so the cycle is not used up.
    EXPECT_EQ(GetDistortionState().phase, 6);
    EXPECT_EQ(GetDistortionState().cycles, 1);
}

TEST_F(ScreenOverlaysTest, ShiftModeMovesCopiedRowsRightBy16TimesARandomEighth) {
    platform::Surface& back = Device().GetBackBuffer();
    PaintRows(back);
    // Phase 16 gives bands of 4; the rows 478, 477, 475, ... take the scripted shifts in turn.
    testkit::ScriptedRandom random{1, 0, 8 + 2};
    testkit::ScopedServices randomServices{platform::Services{.random = &random}};
    GetDistortionState() = DistortionState{2, DISTORTION_SHIFT_ROWS, 16};
    DrawOverlays();
    // Row 478: 16 bytes = 4 pixels to the right of the row buffer (row 479).
    EXPECT_EQ(BackPixel(back, 4, 478), 480u << 8 | 0);
    EXPECT_EQ(BackPixel(back, 3, 478), 479u << 8 | 3);  // before the shift: kept
    EXPECT_EQ(BackPixel(back, 0, 477), 480u << 8 | 0);  // shift 0
    // Row 475 copies row 476, painted 477, shifted by 32 / 4 = 8 pixels.
    EXPECT_EQ(BackPixel(back, 8, 475), 477u << 8 | 0);  // 10 mod 8 = 2: 32 bytes
    // 16 + 2 passed 16: one cycle done, phase back to 2.
    EXPECT_EQ(GetDistortionState().cycles, 1);
    EXPECT_EQ(GetDistortionState().phase, 2);
}

TEST_F(ScreenOverlaysTest, TheDistortionRestsWhileTheEffectOptionIsOffOrItsModeIsOff) {
    platform::Surface& back = Device().GetBackBuffer();
    PaintRows(back);
    GetDistortionState() = DistortionState{1, DISTORTION_REPEAT_ROWS, 4};
    // The mode is still on, so this draw is stopped by the option alone; the next has the option
    // on and is stopped by the mode alone.
    GetClientOptions().effect = 0;
    DrawOverlays();
    GetClientOptions().effect = 1;
    GetDistortionState().mode = DISTORTION_OFF;
    DrawOverlays();
    // Row 478 still has its own colour, 478 + 1; a repeat at phase 4 would have put 480 there.
    EXPECT_EQ(BackPixel(back, 3, 478) >> 8, 479u);
    // A resting distortion does not move its phase either, so it resumes where it stopped.
    EXPECT_EQ(GetDistortionState().phase, 4);
}

}  // namespace
