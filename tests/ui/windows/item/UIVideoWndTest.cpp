#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/RenderPrim.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "framework/CMoviePlayer.h"
#include "framework/CSoundMgr.h"
#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/FakeMovieDecoder.h"
#include "support/FakeTextRasterizer.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UISkipButton.h"
#include "ui/windows/item/UIVideoWnd.h"

namespace {

constexpr uint32_t kVideoFirstColour = 0xFF204060;
constexpr uint32_t kVideoSecondColour = 0xFF608020;

// The current mode while the stop question is up: each frame of the modal
// loop answers it with `answer`.
class VideoAnswerMode : public CMode {
public:
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override { g_windowMgr.m_modalAnswer = answer; }

    int32_t answer = kAnswerNo;
    std::function<void()> body;
};

// The 640 x 480 screen of the graphics fixture, a client folder on disk, the
// fake movie decoder and a sound manager whose music volume is 90.
class UIVideoWndTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kModeNone;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
        CSoundMgr::SetBgmVolume(90);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CSoundMgr::DestroyInstance();
        GraphicsFixture::TearDown();
    }

    // A movie file of the client folder that the fake decoder plays as
    // two frames of width x height.
    void AddMovie(const std::string& path, const std::string& bytes, uint32_t width, uint32_t height) {
        testkit::WriteDiskFile(m_client.File(path), bytes);
        m_movies.AddMovie(bytes, width, height, {kVideoFirstColour, kVideoSecondColour});
    }

    static UIVideoWnd* OpenWindow() {
        return dynamic_cast<UIVideoWnd*>(g_windowMgr.MakeWindow(UIVideoWnd::kWindowId));
    }
    // A closed window goes at the start of the next frame's input pass.
    static void NextFrame() { g_windowMgr.ProcessInput(); }
    static void Play(UIVideoWnd& window, const char* path) {
        window.SendMsg(nullptr, UIVideoWnd::kMsgOpen, reinterpret_cast<intptr_t>(path));
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeMovieDecoderFactory m_movies;
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_services{
        platform::Services{.files = &m_files, .text = &m_text, .movies = &m_movies}};
};

TEST_F(UIVideoWndTest, CoversTheScreenWithTheSkipButtonNearTheBottomRight) {
    UIVideoWnd* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 0);
    EXPECT_EQ(window->m_width, 640);
    EXPECT_EQ(window->m_height, 480);
    EXPECT_TRUE(window->IsFrameWnd());
    EXPECT_EQ(OpenWindow(), window);  // one movie window at a time

    const UISkipButton* skip = window->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    // x = 640 - 127 - 33, y = 480 - 43 - 110.
    EXPECT_EQ(skip->m_x, 480);
    EXPECT_EQ(skip->m_y, 327);
    EXPECT_EQ(skip->m_width, 127);
    EXPECT_EQ(skip->m_height, 43);
    EXPECT_EQ(skip->m_id, 506);

    window->SendMsg(nullptr, kWndMsgCommand, UIVideoWnd::kSkipButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

// The frame keeps the full width; its height keeps the movie's shape up to
// the window's height, centred (truncated in floating point).
TEST_F(UIVideoWndTest, FramePlaceLetterboxesWideMoviesAndStretchesTallOnes) {
    struct Case {
        int32_t w, h;
        uint32_t movieWidth, movieHeight;
        int32_t y, height;
    };
    const Case cases[] = {
        {640, 480, 320, 240, 0, 480},     // 4:3 on 4:3 fills the screen
        {640, 480, 320, 180, 60, 360},    // 16:9 on 4:3: bars of 60 above and below
        {1280, 720, 640, 480, 0, 720},    // 4:3 on 16:9: 960 is cut to the height, stretched across
        {640, 480, 300, 137, 94, 292},    // 640 x 137 / 300 = 292.27
        {640, 480, 100, 400, 0, 480},     // a tall movie never passes the window's height
    };
    for (const Case& c : cases) {
        const UIVideoWnd::FramePlace place = UIVideoWnd::PlaceFrame(c.w, c.h, c.movieWidth, c.movieHeight);
        EXPECT_EQ(place.y, c.y) << c.movieWidth << " x " << c.movieHeight;
        EXPECT_EQ(place.height, c.height) << c.movieWidth << " x " << c.movieHeight;
    }
}

TEST_F(UIVideoWndTest, PlaysTheMovieIntoItsTextureAndClosesAtTheEnd) {
    AddMovie("video/wide.avi", "wide movie", 320, 180);
    UIVideoWnd* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Play(*window, "video\\wide.avi");
    ASSERT_EQ(m_movies.Opened().size(), 1u);
    EXPECT_EQ(m_movies.Opened()[0]->image, "wide movie");
    CTexture* texture = window->GetFrameTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetUsedWidth(), 320u);
    EXPECT_EQ(texture->GetUsedHeight(), 180u);

    window->OnProcess();
    EXPECT_EQ(ReadPixel(*texture->GetDeviceSurface(), 5, 5), kVideoFirstColour);
    window->OnDraw();
    ASSERT_EQ(window->GetQuads().size(), 2u);
    const RPRIM_QUAD& black = *window->GetQuads()[0];
    EXPECT_EQ(black.texture, nullptr);
    EXPECT_EQ(black.quad[0].diffuse, 0xFF000000u);
    EXPECT_EQ(black.quad[3].x, 640.0f);
    EXPECT_EQ(black.quad[3].y, 480.0f);
    const RPRIM_QUAD& frame = *window->GetQuads()[1];
    EXPECT_EQ(frame.texture, texture);
    EXPECT_EQ(frame.quad[0].x, 0.0f);
    EXPECT_EQ(frame.quad[0].y, 60.0f);
    EXPECT_EQ(frame.quad[3].x, 640.0f);
    EXPECT_EQ(frame.quad[3].y, 420.0f);

    // Ten frames a second: the second and last frame is due after 100 ms;
    // it ends the play-once movie, and the window closes itself.
    m_clock.AdvanceMilliseconds(50);
    window->OnProcess();
    ASSERT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), window);
    m_clock.AdvanceMilliseconds(50);
    window->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
    EXPECT_TRUE(m_movies.Opened()[0]->destroyed);
}

TEST_F(UIVideoWndTest, AMissingOrDamagedMovieIsToldAndLeavesABlackWindowWithItsSkipButton) {
    testkit::WriteDiskFile(m_client.File("video/damaged.avi"), "no movie in here");
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"video\\missing.avi", "Cannot read the movie file video\\missing.avi"},
        {"video\\damaged.avi", testkit::FakeMovieDecoderFactory::kNotAMovie},
        {"..\\outside.avi", "Cannot read the movie file ..\\outside.avi"},
    };
    for (const auto& c : cases) {
        UIVideoWnd* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        const size_t boxes = m_boxes.ShownBoxes().size();
        Play(*window, c.path);
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxes + 1) << c.path;
        EXPECT_EQ(m_boxes.ShownBoxes().back().text, c.message);
        EXPECT_EQ(window->GetFrameTexture(), nullptr);
        window->OnProcess();
        window->OnDraw();
        ASSERT_EQ(window->GetQuads().size(), 1u) << c.path;
        EXPECT_EQ(window->GetQuads()[0]->quad[0].diffuse, 0xFF000000u);
        EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), window);  // it waits for the skip button
        window->SendMsg(nullptr, kWndMsgCommand, UIVideoWnd::kSkipButtonId);
        EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
    }
}

TEST_F(UIVideoWndTest, MutingTheMusicSavesItsVolumeUntilTheWindowCloses) {
    AddMovie("video/a.avi", "movie a", 64, 48);
    UIVideoWnd* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Play(*window, "video\\a.avi");
    window->SendMsg(nullptr, UIVideoWnd::kMsgVolume, 100, 0);
    EXPECT_EQ(m_movies.Opened()[0]->volume, 25600);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);
    EXPECT_EQ(window->GetSavedMusicVolume(), 90);
    // A second mute keeps the first saved volume.
    window->SendMsg(nullptr, UIVideoWnd::kMsgVolume, 50, 0);
    EXPECT_EQ(m_movies.Opened()[0]->volume, 12800);
    EXPECT_EQ(window->GetSavedMusicVolume(), 90);
    g_windowMgr.DeleteWindow(UIVideoWnd::kWindowId);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);  // until the window is gone
    NextFrame();
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 90);
}

TEST_F(UIVideoWndTest, KeepingTheMusicLeavesItsVolumeAlone) {
    AddMovie("video/a.avi", "movie a", 64, 48);
    UIVideoWnd* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Play(*window, "video\\a.avi");
    window->SendMsg(nullptr, UIVideoWnd::kMsgVolume, 127, 1);
    EXPECT_EQ(m_movies.Opened()[0]->volume, 32512);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 90);
    EXPECT_EQ(window->GetSavedMusicVolume(), UIVideoWnd::kNoSavedVolume);
    CSoundMgr::SetBgmVolume(30);  // changed while the movie plays: closing keeps it
    g_windowMgr.DeleteWindow(UIVideoWnd::kWindowId);
    NextFrame();
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 30);
}

TEST_F(UIVideoWndTest, PauseTogglesAndHoldsTheFrames) {
    AddMovie("video/a.avi", "movie a", 64, 48);
    UIVideoWnd* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    Play(*window, "video\\a.avi");
    window->OnProcess();
    window->SendMsg(nullptr, UIVideoWnd::kMsgTogglePause);
    EXPECT_TRUE(m_movies.Opened()[0]->paused);
    m_clock.AdvanceMilliseconds(500);
    window->OnProcess();
    EXPECT_EQ(m_movies.Opened()[0]->framesDecoded, 1u);
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), window);
    window->SendMsg(nullptr, UIVideoWnd::kMsgTogglePause);
    EXPECT_FALSE(m_movies.Opened()[0]->paused);
}

// Escape asks whether to stop: no keeps the movie, yes closes the window.
TEST_F(UIVideoWndTest, EscapeAsksBeforeStopping) {
    AddMovie("video/a.avi", "movie a", 64, 48);
    // The modal loop's frames are timed by the configuration's counter.
    ASSERT_TRUE(CConfigMgr::CreateInstance());
    for (const int32_t answer : {kAnswerNo, kAnswerYes}) {
        bool stillOpen = true;
        std::function<void()> body = [&stillOpen] {
            UIVideoWnd* window = OpenWindow();
            ASSERT_NE(window, nullptr);
            Play(*window, "video\\a.avi");
            window->SendMsg(nullptr, UIVideoWnd::kMsgKey, UIVideoWnd::kEscapeKey);
            stillOpen = g_windowMgr.GetWindow(UIVideoWnd::kWindowId) == window;
            g_windowMgr.RemoveAllWindows();
        };
        g_modeHost.SetModeFactory([&](int) {
            auto mode = std::make_unique<VideoAnswerMode>();
            mode->answer = answer;
            mode->body = body;
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        EXPECT_EQ(stillOpen, answer == kAnswerNo) << answer;
    }
    CConfigMgr::DestroyInstance();
}

}  // namespace
