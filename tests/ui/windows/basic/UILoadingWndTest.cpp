/*
 * Checks how the loading screen picks its picture and how its bar follows the progress. The choice
 * depends on the global picture list, the global picture state and the random source, so the
 * fixture saves or resets the first two and a scripted source stands in for the third. The first
 * test calls the choice directly from a table of cases; the second makes the window through the
 * manager and follows percentage messages to the bar and its pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientInfoConfig.h"
#include "platform/RandomSource.h"
#include "support/ScopedServices.h"
#include "ui/CSkinMgr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/basic/UILoadingWnd.h"

namespace {

// This picture and the airship one are in none of the lists below; the choice supplies them
// itself.
const std::string kLoadingFirst = "유저인터페이스\\loading00.jpg";
const std::string kLoadingAirship = "유저인터페이스\\loading_airplane.jpg";
const std::string kLoadingA = "유저인터페이스\\loading03.jpg";
const std::string kLoadingB = "유저인터페이스\\loading05.jpg";
const std::string kLoadingC = "유저인터페이스\\loading07.jpg";

// Hands out the given draws in order (0 once they run out) and counts them.
class LoadingDraws final : public platform::RandomSource {
public:
    explicit LoadingDraws(std::vector<int> values) : m_values(std::move(values)) {}
    // Seeding is ignored, so the scripted order cannot change.
    void Seed(uint32_t /*seed*/) override {}
    // The bounds test comes before the index is used. Past the end the comma expression still
    // counts the call before giving 0, so Taken() also reveals draws beyond the script.
    int Rand() override { return m_taken < m_values.size() ? m_values[m_taken++] : (++m_taken, 0); }
    size_t Taken() const { return m_taken; }

private:
    std::vector<int> m_values;
    size_t m_taken = 0;
};

class UILoadingWndTest : public uitest::DialogTest {
protected:
    // The list is copied before a test can replace it, and the state starts from its defaults.
    UILoadingWndTest() : m_savedPictures(GetClientInfo().loadingScreens) {
        GetLoadingPictureState() = LoadingPictureState();
    }
    // Windows and wallpaper go first, while m_screen still exists: members are destroyed only
    // after this body. The global list and state are then put back for later tests.
    ~UILoadingWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ReleaseWallpaper();
        GetClientInfo().loadingScreens = m_savedPictures;
        GetLoadingPictureState() = LoadingPictureState();
    }

    testkit::ScreenFixture m_screen{800, 600};

private:
    std::vector<std::string> m_savedPictures;
};

// Filled by position, so the order of the fields matters. The number of expected pictures also
// sets how often the choice is called.
struct LoadingPictureCase {
    const char* name;
    std::vector<std::string> pictures;
    bool random;
    int32_t airship;
    int32_t indexBefore;
    std::vector<int> draws;
    std::vector<std::string> expected;
    size_t drawsTaken;
    int32_t indexAfter;
};

TEST_F(UILoadingWndTest, PicturesComeInTurnAtRandomOrAsTheAirshipPicture) {
    // In turn with two pictures: indexes 0 and 1 give A and B, index 2 is past the list and gives
    // loading00 and a return to 0, then A and B again leave 2. At random with three: 4 % 3 = 1, 2
    // % 3 = 2, 9 % 3 = 0, and the index stays. An empty list takes no draw, as there is no size to
    // divide by, and the index falls back to 0. The airship setting wins over both ways and
    // touches neither draws nor index.
    const std::vector<LoadingPictureCase> cases = {
        {"in turn, then loading00, then from the start",
         {kLoadingA, kLoadingB},
         false,
         0,
         0,
         {},
         {kLoadingA, kLoadingB, kLoadingFirst, kLoadingA, kLoadingB},
         0,
         2},
        {"in turn with an empty list", {}, false, 0, 0, {}, {kLoadingFirst, kLoadingFirst}, 0, 0},
        {"at random: the draw modulo the list size",
         {kLoadingA, kLoadingB, kLoadingC},
         true,
         0,
         2,
         {4, 2, 9},
         {kLoadingB, kLoadingC, kLoadingA},
         3,
         2},
        {"at random with an empty list", {}, true, 0, 2, {5}, {kLoadingFirst}, 0, 0},
        {"airship flight at random", {kLoadingA, kLoadingB}, true, 1, 1, {1}, {kLoadingAirship, kLoadingAirship}, 0,
         1},
        {"airship flight in turn", {kLoadingA, kLoadingB}, false, 1, 1, {}, {kLoadingAirship}, 0, 1},
    };
    for (const LoadingPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingDraws draws(c.draws);
        // The new set replaces the services as a whole, so the code page service in use is carried
        // over by hand.
        testkit::ScopedServices services{
            platform::Services{.random = &draws, .codePage = platform::GetServices().codePage}};
        GetClientInfo().loadingScreens = c.pictures;
        // The state takes the index before the airship value, the other way round from
        // LoadingPictureCase.
        GetLoadingPictureState() = LoadingPictureState{c.random, c.indexBefore, c.airship};
        std::vector<std::string> chosen;
        for (size_t i = 0; i < c.expected.size(); ++i) chosen.push_back(UILoadingWnd::ChooseLoadingPicture());
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(draws.Taken(), c.drawsTaken);
        EXPECT_EQ(GetLoadingPictureState().nextIndex, c.indexAfter);
    }
}

// Made by the window manager: a 240 x 15 bar under the screen's middle that
// shows the percentage of message 17 in colour chip (22, 2), and the next
// picture in turn as the wallpaper.
TEST_F(UILoadingWndTest, TheBarShowsThePercentageAndThePictureBecomesTheWallpaper) {
    WriteInterfaceBitmap("loading03.bmp", 8, 6, 0x102030);
    // Must be set before the window is made, since making it picks the picture and moves the index
    // from 0 to 1.
    GetClientInfo().loadingScreens = {"유저인터페이스\\loading03.bmp"};
    auto* loading = dynamic_cast<UILoadingWnd*>(g_windowMgr.MakeWindow(UILoadingWnd::kWindowId));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(g_windowMgr.HasWallpaper());
    EXPECT_EQ(GetLoadingPictureState().nextIndex, 1);
    // 800 x 600: x = 800 / 2 - 100, y = 600 / 2 + 160.
    EXPECT_EQ(std::vector<int32_t>({loading->m_x, loading->m_y, loading->m_width, loading->m_height}),
              std::vector<int32_t>({300, 460, 240, 15}));
    // Asking again for an open window returns the same object.
    EXPECT_EQ(g_windowMgr.MakeWindow(UILoadingWnd::kWindowId), loading);
    ASSERT_NE(loading->m_bar, nullptr);
    EXPECT_EQ(loading->m_bar->m_percent, 0.0f);

    loading->SendMsg(nullptr, UILoadingWnd::kMsgSetPercent, 50);
    EXPECT_EQ(loading->m_bar->m_percent, 50.0f);
    // 90 differs from the 50 already shown, so a message wrongly taken for a percentage would be
    // seen.
    for (const int32_t other : {kWndMsgEnter, kWndMsgEscape, 18, 6}) {
        loading->SendMsg(nullptr, other, 90);
        EXPECT_EQ(loading->m_bar->m_percent, 50.0f) << other;
    }
    // The window manager's own percentage message reaches the bar.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgLoadingProgress, 75, 0, 0, 0);
    EXPECT_EQ(loading->m_bar->m_percent, 75.0f);

    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    GetColorChip(22, 2, red, green, blue);
    // Packed without alpha, which is why the pixels below are masked.
    const uint32_t chip = static_cast<uint32_t>(red << 16 | green << 8 | blue);
    Draw(*loading->m_bar);
    // Filled from x 1 to 1 + 238 * 75 / 100 inside the one-pixel frame.
    EXPECT_EQ(Pixel(*loading->m_bar, 10, 7) & 0xFFFFFF, chip);
    // The fill ends near x 179, so 236 is in the empty part and still inside the frame.
    EXPECT_NE(Pixel(*loading->m_bar, 236, 7) & 0xFFFFFF, chip);
}

}  // namespace
