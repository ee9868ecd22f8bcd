// The sample folder's welcome movie, played by the movie window through the
// movie module the client loads (FFmpeg behind it), as a new character sees
// it at its first map entry; and a damaged copy, which is told in a box and
// leaves the black window with its skip button.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CTexture.h"
#include "framework/CMoviePlayer.h"
#include "platform/PosixFileSystem.h"
#include "platform/native/ModuleMovieDecoderFactory.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleMovie.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIVideoWnd.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

using sample_data::Picture;

// MPEG-4 at the finest quantiser, read back through 4:2:0 chroma: a few
// steps off per channel.
constexpr int kMovieChannelTolerance = 16;
constexpr uint32_t kMovieBarColour = 0xFFF0C040;
constexpr int32_t kMovieBarRow = 81;

std::string WelcomeMovieBytes() {
    const sample_data::GeneratedFile* file = sample_test::FindGeneratedFile("video/welcome.avi");
    return file != nullptr ? file->bytes : std::string();
}

bool NearColour(uint32_t a, uint32_t b) {
    for (const int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > kMovieChannelTolerance) return false;
    }
    return true;
}

class SampleMovieTest : public testkit::GraphicsFixture {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GraphicsFixture::TearDown();
    }

    UIVideoWnd* PlayInWindow(const std::string& bytes) {
        testkit::WriteDiskFile(m_client.File("video/welcome.avi"), bytes);
        auto* window = dynamic_cast<UIVideoWnd*>(g_windowMgr.MakeWindow(UIVideoWnd::kWindowId));
        if (window == nullptr) return nullptr;
        window->SendMsg(nullptr, UIVideoWnd::kMsgOpen, reinterpret_cast<intptr_t>("video\\welcome.avi"));
        return window;
    }

    // The frame texture's pixel against the generator's picture of frame `frame` (1-based).
    ::testing::AssertionResult ShowsFrame(const UIVideoWnd& window, const std::vector<Picture>& frames,
                                          size_t frame, int32_t x, int32_t y) {
        const uint32_t shown = ReadPixel(*window.GetFrameTexture()->GetDeviceSurface(), x, y);
        const uint32_t drawn = frames[frame - 1].pixels[static_cast<size_t>(y * frames[frame - 1].width + x)];
        if (NearColour(shown, drawn)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << std::hex << "frame " << std::dec << frame << " at " << x << ","
                                             << y << std::hex << ": shown 0x" << shown << ", drawn 0x" << drawn;
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    platform::ModuleMovieDecoderFactory m_movies{MORVANIA_MOVIE_MODULE};
    testkit::ScopedServices m_services{platform::Services{.files = &m_files, .movies = &m_movies}};
};

TEST_F(SampleMovieTest, TheWelcomeMoviePlaysFrameByFrameAndClosesItsWindow) {
    const std::string bytes = WelcomeMovieBytes();
    ASSERT_FALSE(bytes.empty());
    const std::vector<Picture> frames = sample_data::WelcomeMovieFrames();
    ASSERT_EQ(frames.size(), 30u);

    UIVideoWnd* window = PlayInWindow(bytes);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    ASSERT_NE(window->GetFrameTexture(), nullptr);
    EXPECT_EQ(window->GetFrameTexture()->GetUsedWidth(), 160u);
    EXPECT_EQ(window->GetFrameTexture()->GetUsedHeight(), 90u);

    window->OnProcess();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 20}, std::pair{100, kMovieBarRow}})
        EXPECT_TRUE(ShowsFrame(*window, frames, 1, x, y));
    // The bar is 160 x 21 / 30 = 112 pixels long in frame 21, two seconds on.
    for (int step = 0; step < 20; ++step) {
        m_clock.AdvanceMilliseconds(100);
        window->OnProcess();
    }
    EXPECT_TRUE(ShowsFrame(*window, frames, 21, 100, kMovieBarRow));
    EXPECT_TRUE(NearColour(ReadPixel(*window->GetFrameTexture()->GetDeviceSurface(), 100, kMovieBarRow),
                           kMovieBarColour));
    EXPECT_TRUE(ShowsFrame(*window, frames, 21, 120, kMovieBarRow));

    // The thirtieth frame ends the movie: the window closes itself.
    for (int step = 0; step < 9 && g_windowMgr.GetWindow(UIVideoWnd::kWindowId) != nullptr; ++step) {
        m_clock.AdvanceMilliseconds(100);
        window->OnProcess();
    }
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

TEST_F(SampleMovieTest, AGarbledClipIsToldAndTheWindowWaitsForItsSkipButton) {
    std::string bytes = WelcomeMovieBytes();
    ASSERT_FALSE(bytes.empty());
    for (char& byte : bytes) byte = static_cast<char>(byte ^ 0x5A);

    UIVideoWnd* window = PlayInWindow(bytes);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_FALSE(m_boxes.ShownBoxes()[0].text.empty());
    EXPECT_EQ(window->GetFrameTexture(), nullptr);
    m_clock.AdvanceMilliseconds(5000);
    window->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), window);
    window->SendMsg(nullptr, kWndMsgCommand, UIVideoWnd::kSkipButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

TEST_F(SampleMovieTest, AClipCutShortPlaysWhatItHoldsAndTheGameGoesOn) {
    const std::string whole = WelcomeMovieBytes();
    ASSERT_FALSE(whole.empty());
    UIVideoWnd* window = PlayInWindow(whole.substr(0, whole.size() / 2));
    ASSERT_NE(window, nullptr);
    // Either the cut is told at once, or the frames that are there play and
    // the window closes when the movie's time is over.
    if (!m_boxes.ShownBoxes().empty()) {
        EXPECT_EQ(window->GetFrameTexture(), nullptr);
        return;
    }
    for (int step = 0; step < 40 && g_windowMgr.GetWindow(UIVideoWnd::kWindowId) != nullptr; ++step) {
        window->OnProcess();
        m_clock.AdvanceMilliseconds(100);
    }
    EXPECT_EQ(g_windowMgr.GetWindow(UIVideoWnd::kWindowId), nullptr);
}

}  // namespace
