#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <string>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "ui/windows/basic/UIMenuIcon.h"
#include "ui/windows/basic/UIMenuIconWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// The key table answers "Alt+E" for the status window (11) and the option
// list (346), and nothing for the others.
class UIMenuIconTest : public BasicWindowTest {
protected:
    UIMenuIconTest() {
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(),
                                "function GetBeHaviorOfWindow(w)\n"
                                "  if w == 11 or w == 346 then return 'Alt+E' end\n"
                                "  return ''\n"
                                "end\n"),
                  0);
        GetClientState().m_luaState = &m_bridge;
    }
    ~UIMenuIconTest() override { GetClientState().m_luaState = nullptr; }

    static std::string ToolTipOf(int32_t id) {
        UIMenuIcon icon;
        icon.m_id = id;
        icon.m_toolTip = "unchanged";
        icon.UpdateToolTip();
        return icon.m_toolTip;
    }

    CLuaBridge m_bridge;
};

TEST_F(UIMenuIconTest, TheToolTipNamesTheWindowAndItsKey) {
    EXPECT_EQ(ToolTipOf(177), M(105) + " (Alt+E)");
    // No key: the window's name alone.
    EXPECT_EQ(ToolTipOf(180), M(104));
    EXPECT_EQ(ToolTipOf(529), M(3514));
    // The option list always shows Escape.
    EXPECT_EQ(ToolTipOf(178), M(265) + " (Esc)");
    // The keyboard icon asks for window 346 too.
    EXPECT_EQ(ToolTipOf(355), M(3128) + " (Alt+E)");
    // Ids without a tooltip keep theirs.
    EXPECT_EQ(ToolTipOf(497), "unchanged");
}

TEST_F(UIMenuIconTest, MovingOverAnIconOfTheBarBuildsItsToolTip) {
    UIMenuIconWnd::SetMenuOpen(true);
    auto* bar = Open<UIMenuIconWnd>();
    ASSERT_NE(bar, nullptr);
    UIMenuIcon* status = bar->m_icons.at(177);
    status->OnMouseMove(1, 1);
    EXPECT_EQ(status->m_toolTip, M(105) + " (Alt+E)");
    UIMenuIconWnd::SetMenuOpen(false);
}

}  // namespace
