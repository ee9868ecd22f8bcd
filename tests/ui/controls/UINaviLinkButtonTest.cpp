#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UIWindowTestSupport.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

class UINaviLinkButtonTest : public uitest::WindowTest {
protected:
    UINaviLinkButtonTest() { CNaviMgr::CreateInstance(); }
    ~UINaviLinkButtonTest() override { CNaviMgr::DestroyInstance(); }
};

struct NaviCase {
    const char* link;
    bool guides;
    std::string mapName;
    int32_t x;
    int32_t y;
};

TEST_F(UINaviLinkButtonTest, PressGuidesToTheDecodedPosition) {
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
        CNaviMgr::GetInstance()->GuideToMapPos("none", -1, -1);
        UINaviLinkButton button;
        button.SetTextAndStyle("<harbor>", 0x9E68F0, 0, 12, false, false);
        button.m_linkText = c.link;
        button.m_disabled = true;  // a press acts whether enabled or not
        button.OnLBtnDown(2, 2);
        const CNaviMgr::MapPos& target = CNaviMgr::GetInstance()->GetGuideTarget();
        if (!c.guides) {
            EXPECT_EQ(target.mapName, "none") << c.link;
            continue;
        }
        EXPECT_EQ(target.mapName, c.mapName) << c.link;
        EXPECT_EQ(target.x, c.x) << c.link;
        EXPECT_EQ(target.y, c.y) << c.link;
        EXPECT_EQ(button.GetLinkTag(), c.link);
        EXPECT_EQ(button.m_state, UIButton::kStateNormal);
    }
}

}  // namespace
