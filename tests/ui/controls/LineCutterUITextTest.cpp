#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/LineCutterUIText.h"
#include "ui/controls/ListControlTestSupport.h"

namespace {

using listtest::RecordingParent;

class LineCutterUITextTest : public listtest::ListControlTest {};

// A text run never keeps the mouse: its parent gets every event at the
// point in its own coordinates, and the wheel turns.
TEST_F(LineCutterUITextTest, MouseEventsAndTheWheelGoOnToTheParent) {
    auto* parent = new RecordingParent();
    parent->Create(200, 100);
    parent->Move(40, 30);
    g_windowMgr.AddWindow(parent);
    auto* run = new LineCutter::UIText();
    run->Create(30, 12);
    run->Move(5, 7);
    run->m_text = "word";
    parent->AddChild(run);

    // Each action at a point of the run; the parent sees the point moved by (5, 7).
    struct Case {
        const char* action;
        int32_t x;
        int32_t y;
        const char* seen;
    };
    const Case cases[] = {
        {"press", 2, 3, "down 7,10"}, {"release", 2, 3, "up 7,10"}, {"double", 4, 1, "dblclk 9,8"},
        {"move", 6, 2, "move 11,9"},  {"right", 3, 3, "rup 8,10"},  {"wheel", 1, 1, "wheel -120"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        const int screenX = 40 + 5 + test.x;
        const int screenY = 30 + 7 + test.y;
        const std::string action = test.action;
        Frame({Move(action == "move" ? screenX - 1 : screenX, screenY)});
        parent->mouse.clear();
        if (action == "press") Press(screenX, screenY);
        if (action == "release") Release();
        if (action == "double") DoubleClick(screenX, screenY);
        if (action == "move") Frame({Move(screenX, screenY)});
        if (action == "right") RightClick(screenX, screenY);
        if (action == "wheel") Frame({Wheel(-120)});
        EXPECT_THAT(parent->mouse, ::testing::Contains(test.seen));
    }
}

}  // namespace
