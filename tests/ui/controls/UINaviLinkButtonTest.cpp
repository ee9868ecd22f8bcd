/*
 * Presses a navigation link button with a range of link texts and checks where the guide is sent.
 * The fixture builds a world of two maps; each case sets the link text directly, presses through
 * OnLBtnDown and reads the outcome from two places, the map positions caught by the replay log and
 * the target selected in the navigation object. Both outlive a single case, so they are reset
 * before the next press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

// A press opens the navigation window, which reads its pictures from the
// client folder and measures its texts.
class UINaviLinkButtonTest : public testkit::ClientFolderTest {
protected:
    UINaviLinkButtonTest() {
        navitest::NaviWorldBuilder world(m_navi.navi);
        world.Map("harbor");
        world.Map("\xB0\xA1\xB3\xAA");
    }
    // Runs before the members are destroyed, so the windows a press opened go while the rasterizer
    // and the navigation object still exist.
    ~UINaviLinkButtonTest() override { g_windowMgr.RemoveAllWindows(); }

    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    navitest::NaviInstanceScope m_navi;
    navitest::ReplayRecordLog m_replay;
};

struct NaviCase {
    const char* link;
    bool guides;
    std::string mapName;
    int32_t x;
    int32_t y;
};

TEST_F(UINaviLinkButtonTest, PressGuidesToTheDecodedPosition) {
    // The four characters before the closing tag are two numbers of two base 62 digits, with a as
    // 10: 1a2b gives 1 * 62 + 10 = 72 and 2 * 62 + 11 = 135, and g8 gives 16 * 62 + 8 = 1000. The
    // text before them is the map name.
    const std::vector<NaviCase> cases = {
        {"<NAVIL>harbor1a2b</NAVIL>", true, "harbor", 72, 135},
        {"<NAVIL>harborg8g8</NAVIL>", true, "harbor", 1000, 1000},
        {"<NAVIL>harbor#a2~</NAVIL>", true, "harbor", 10, 124},  // outside the alphabet: 0
        {"harbor0102</NAVIL>", true, "harbor", 1, 2},            // no opening tag
        {"<NAVIL>\xB0\xA1\xB3\xAA"
         "0001</NAVIL>",
         true, "\xB0\xA1\xB3\xAA", 0, 1},
        {"<NAVIL>1a2b</NAVIL>", false, "", 0, 0},  // empty map name
        {"<NAVIL>harbor1a2b", false, "", 0, 0},    // not closed
        {"1a</NAVIL>", false, "", 0, 0},           // too short for the coordinates
        {"", false, "", 0, 0},
    };
    for (const NaviCase& c : cases) {
        m_replay.records.clear();
        // A refused link expects no selected target, so the one left by the preceding case has to
        // go first.
        m_navi.navi.ResetGuide(true);
        UINaviLinkButton button;
        button.SetTextAndStyle("<harbor>", 0x9E68F0, 0, 12, false, false);
        button.m_linkText = c.link;
        button.m_disabled = true;  // a press acts whether enabled or not
        button.OnLBtnDown(2, 2);
        const std::vector<navitest::GuideStart> shown = m_replay.MapPositions();
        if (!c.guides) {
            EXPECT_TRUE(shown.empty()) << c.link;
            EXPECT_FALSE(m_navi.navi.GetSelectedTarget().HasObject()) << c.link;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.link;
        EXPECT_EQ(shown[0].map, c.mapName) << c.link;
        EXPECT_EQ(shown[0].x, c.x) << c.link;
        EXPECT_EQ(shown[0].y, c.y) << c.link;
        // The position is the selected target: a whole map for x 1000.
        EXPECT_EQ(m_navi.navi.GetSelectedTarget().kind, c.x == 1000 ? 1 : 0) << c.link;
        EXPECT_EQ(button.GetLinkTag(), c.link);
        EXPECT_EQ(button.m_state, UIButton::kStateNormal);
    }
}

}  // namespace
