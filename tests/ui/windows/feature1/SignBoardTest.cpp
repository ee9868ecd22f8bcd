/*
 * Follows a sign board from its row in a Lua table to its window on the screen. The manager reads
 * the rows through functions that the test's script defines, so the script has to run before Load.
 * A C3DCooRendering object then creates the window that suits the kind of sign and passes the
 * bitmap and text on to it. The fixture lends its own Lua bridge to the client state, while the
 * helpers for paths, colours, animation frames and window positions need no fixture.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature1/C3DCooRendering.h"
#include "ui/windows/feature1/CIcon.h"
#include "ui/windows/feature1/CSignBoardMgr.h"
#include "ui/windows/feature1/CSignBoardWnd.h"

namespace signboardtest {

// Row 1 is the defaults row; the others are signs.
constexpr const char* kSignBoardScript = R"(
SignBoardList = {
  { "", 0, 0, 0, 0, "default.bmp", "default text", "1,2,3" },
  { "Meadow", 10, 20, 53, 3, "label.bmp", nil, nil },
  { "meadow", 11, 21, 3, 1, nil, nil, nil },
  { "town", 12, 22, 4, 7, "board.bmp", "kept", "4,5,6" },
  { "town", 13, 23, 5, 2, "npc.bmp", nil, nil },
}
function GetSignBoardListTable(i)
  local r = SignBoardList[i]
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
function GetTableSizeForC(name) return #_G[name] end
)";

class SignBoardTest : public basicwindowtest::BasicWindowTest {
protected:
    SignBoardTest() {
        GetClientState().m_luaState = &m_lua;
        m_lua.Init();
    }
    ~SignBoardTest() override {
        // The manager is a single shared instance, and creating it while one exists fails, so
        // leaving it would break the next test. The Lua pointer is cleared because m_lua is
        // destroyed right after this body.
        CSignBoardMgr::DestroyInstance();
        GetClientState().m_luaState = nullptr;
    }
    // luaL_dostring gives 0 on success. A script error is reported here, but the test goes on, so
    // later checks may fail as a result of it.
    void RunScript(const std::string& script) { EXPECT_EQ(luaL_dostring(m_lua.GetState(), script.c_str()), 0); }

    CLuaBridge m_lua;
};

TEST_F(SignBoardTest, TheTableIsReadAfterItsDefaultsRowWithKindsHeightsAndDefaults) {
    RunScript(kSignBoardScript);
    ASSERT_TRUE(CSignBoardMgr::CreateInstance());
    // A second creation is turned down and the first instance stays in use, as the Load call below
    // relies on.
    EXPECT_FALSE(CSignBoardMgr::CreateInstance());
    CSignBoardMgr::GetInstance()->Load();

    const std::vector<SIGNBOARD_INFO>& entries = CSignBoardMgr::GetInstance()->GetEntries();
    // The script has five rows; the first only supplies defaults and makes no entry, so entries[0]
    // comes from the second row.
    ASSERT_EQ(entries.size(), 4u);
    // A labelled sign without text and colour takes the defaults row's.
    EXPECT_EQ(entries[0].mapName, "Meadow");
    EXPECT_EQ(entries[0].kind, 3);
    EXPECT_EQ(entries[0].text, "default text");
    EXPECT_EQ(entries[0].colour, "1,2,3");
    // The row says 53 and the entry holds 50; in the same way the next row's 3 becomes 0.
    EXPECT_EQ(entries[0].height, 50);
    EXPECT_EQ(entries[0].cellX, 10);
    EXPECT_EQ(entries[0].cellY, 20);
    // A bitmap sign only takes the default bitmap; its text stays missing.
    EXPECT_EQ(entries[1].kind, 1);
    // The row names no bitmap, so this comes from the defaults row. The text and colour defaults
    // were used for the labelled sign but are not used for this kind.
    EXPECT_EQ(entries[1].bitmap, "default.bmp");
    EXPECT_EQ(entries[1].text, "");
    EXPECT_EQ(entries[1].colour, "");
    EXPECT_EQ(entries[1].height, 0);
    // Kind 7 is a bitmap sign.
    EXPECT_EQ(entries[2].kind, 1);
    // A text given in the row itself is stored even for a bitmap sign.
    EXPECT_EQ(entries[2].text, "kept");
    EXPECT_EQ(entries[3].kind, 2);
    EXPECT_EQ(entries[3].bitmap, "npc.bmp");
}

TEST_F(SignBoardTest, ATableOfOnlyTheDefaultsRowHoldsNoSign) {
    RunScript(R"(
SignBoardList = { { "", 0, 0, 0, 0, "default.bmp", "t", "1,2,3" } }
function GetSignBoardListTable(i) local r = SignBoardList[i] return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8] end
function GetTableSizeForC(name) return #_G[name] end
)");
    ASSERT_TRUE(CSignBoardMgr::CreateInstance());
    CSignBoardMgr::GetInstance()->Load();
    EXPECT_TRUE(CSignBoardMgr::GetInstance()->GetEntries().empty());
}

TEST(SignBoardPathTest, TheInterfaceFolderIsPutInFrontOnlyWhenMissing) {
    EXPECT_EQ(CSignBoardMgr::SignBitmapPath("sign.bmp"), "유저인터페이스\\sign.bmp");
    EXPECT_EQ(CSignBoardMgr::SignBitmapPath("유저인터페이스\\signboard\\x.bmp"), "유저인터페이스\\signboard\\x.bmp");
    // The folder name counts wherever it stands in the path, not only at the start, so this path
    // is left as it is.
    EXPECT_EQ(CSignBoardMgr::SignBitmapPath("a\\유저인터페이스\\x.bmp"), "a\\유저인터페이스\\x.bmp");
}

TEST(SignBoardColourTest, ColourTexts) {
    struct Case {
        const char* text;
        int32_t red;
        int32_t green;
        int32_t blue;
    };
    // A '#' switches to hexadecimal digits after it, whatever stands in front: "1,2,3#0000FF" is
    // pure blue. Otherwise at least two numbers are needed, so "77" gives black while "10,20" gets
    // a blue of 0. A fourth number is ignored, "12x" reads as 12, and negative values are passed
    // on without clamping.
    const Case cases[] = {
        {"255,0,0", 255, 0, 0},   {"#00FF00", 0, 255, 0},     {"10,20", 10, 20, 0},
        {"77", 0, 0, 0},          {"#", 0, 0, 0},             {"", 0, 0, 0},
        {"1,2,3#0000FF", 0, 0, 255}, {" 7, -2,9,100", 7, -2, 9}, {"12x,3", 12, 3, 0},
    };
    for (const Case& c : cases) {
        const CSignBoardWnd::Colour colour = CSignBoardWnd::ParseColour(c.text);
        EXPECT_EQ(colour.red, c.red) << c.text;
        EXPECT_EQ(colour.green, c.green) << c.text;
        EXPECT_EQ(colour.blue, c.blue) << c.text;
    }
}

TEST(SignBoardIconTest, FramesAdvanceEvery24MillisecondsAndLoop) {
    EXPECT_EQ(CIcon::FrameAt(0, 1.0f, 4), 0);
    EXPECT_EQ(CIcon::FrameAt(23, 1.0f, 4), 0);
    EXPECT_EQ(CIcon::FrameAt(24, 1.0f, 4), 1);
    EXPECT_EQ(CIcon::FrameAt(95, 1.0f, 4), 3);
    // 96 / 24 = 4, which wraps to frame 0 in an animation of 4 frames.
    EXPECT_EQ(CIcon::FrameAt(96, 1.0f, 4), 0);
    // The factor stretches the time of a frame: at 2.0 a frame lasts 48 milliseconds, and 96 / 48
    // = 2.
    EXPECT_EQ(CIcon::FrameAt(96, 2.0f, 4), 2);
    // With no frames the result is 0, so the wrap must not divide by the count.
    EXPECT_EQ(CIcon::FrameAt(500, 1.0f, 0), 0);
}

TEST(SignBoardPlacementTest, TheWindowIsCentredOnThePointAndLiftedByTheScreensShare) {
    int32_t x = 0;
    int32_t y = 0;
    C3DCooRendering::SignWindowPosition(400, 300, 162, 36, 480, 1.0f, x, y);
    // Half the window's width is taken off the point: 400 - 162 / 2 = 319.
    EXPECT_EQ(x, 319);
    // 18 is half the window's height, and 81 is the full lift on a screen 480 high.
    EXPECT_EQ(y, 300 - 18 - 81);
    C3DCooRendering::SignWindowPosition(400, 300, 162, 36, 768, 0.5f, x, y);
    // 768 * 81 / 480 = 129 in integers; 282 - 129 * 0.5 = 217.5, truncated.
    EXPECT_EQ(y, 217);
}

TEST_F(SignBoardTest, ALabelledSignShowsItsTextInItsColourCutToTheLabel) {
    C3DCooRendering sign;
    sign.m_kind = C3DCooRendering::kLabelledSign;
    // The window is created before the bitmap and text are set, so that both calls have a window
    // to pass their values to.
    sign.CreateSignWindow();
    auto* window = dynamic_cast<CSignBoardWnd*>(sign.m_window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowList().front(), window);
    sign.SetSignBitmap("유저인터페이스\\icon.bmp");
    // Forty wide letters are more than the label can show, which forces the cut.
    sign.SetSignText(std::string(40, 'w'), "#00FF00");

    EXPECT_EQ(window->m_icon, "유저인터페이스\\icon.bmp");
    ASSERT_NE(window->m_label, nullptr);
    EXPECT_EQ(window->m_label->m_textG, 255);
    EXPECT_EQ(window->m_label->m_textR, 0);
    const std::string shown = window->m_label->GetText();
    // Stops the test on a shorter text, because size() - 3 is unsigned and would wrap round to a
    // huge offset.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

TEST_F(SignBoardTest, ABitmapSignTakesTheSizeOfItsPicture) {
    WriteInterfaceBitmap("signboard/portal.bmp", 64, 40, 0x00FF00);
    C3DCooRendering sign;
    // The kind is left at its initial value here, which makes a bitmap sign.
    sign.CreateSignWindow();
    // The window takes its size when the bitmap is set, not when it is created.
    sign.SetSignBitmap("유저인터페이스\\signboard\\portal.bmp");
    ASSERT_NE(sign.m_window, nullptr);
    EXPECT_EQ(sign.m_window->m_width, 64);
    EXPECT_EQ(sign.m_window->m_height, 40);

    C3DCooRendering other;
    other.m_kind = 5;
    other.CreateSignWindow();
    // An unknown kind gets no window, so m_window can be null even after CreateSignWindow.
    EXPECT_EQ(other.m_window, nullptr);
}

}  // namespace signboardtest
