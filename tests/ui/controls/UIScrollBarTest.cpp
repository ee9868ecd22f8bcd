/*
 * Checks a scroll bar from its arithmetic up to its picture. The geometry tests work on bars
 * without a parent and compare thumb size, thumb offset and hit parts with hand-computed numbers.
 * The input tests put a bar into a parent window and send mouse frames: RecordingParent only notes
 * what arrives, while ClampingScroller really scrolls and answers how far it got, which the drag
 * relies on. The last tests draw the bar and its variants and probe single pixels. In the tests
 * that use a range, it is set before the bar is hit, pressed or drawn, since a bar without one has
 * no parts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindowTestSupport.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIScrollBar.h"

namespace {

using listtest::kKey;
using listtest::RecordingParent;

// A parent that scrolls content of `maximum` + 1 positions the way list
// boxes do: it clamps, writes the position back and answers the real move.
class ClampingScroller : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1 = 0, intptr_t = 0, intptr_t = 0,
                     intptr_t = 0) override {
        if (message != UIScrollBar::kMsgScrollVertical) return 0;
        // The request is noted before it is clamped, so a test sees what the bar asked for and not
        // what was granted. At position 24 with a maximum of 30, a request of 7 is noted as 7,
        // moves the content to 30 and is answered with 6.
        requests.push_back(static_cast<int32_t>(a1));
        const int32_t old = position;
        position = std::clamp(position + static_cast<int32_t>(a1), 0, maximum);
        bar->SetPos(position);
        return position - old;
    }

    UIScrollBar* bar = nullptr;
    int32_t maximum = 0;
    int32_t position = 0;
    std::vector<int32_t> requests;
};

class UIScrollBarGeometryTest : public uitest::WindowTest {};

class UIScrollBarTest : public listtest::ListControlTest {
protected:
    // A top-level parent at (100, 100) with a vertical bar 126 long (track
    // 100) at its right edge.
    UIScrollBar* OpenBar(RecordingParent*& parent, int32_t orientation = UIScrollBar::kVertical) {
        parent = new RecordingParent();
        parent->Create(140, 140);
        parent->Move(100, 100);
        g_windowMgr.AddWindow(parent);
        auto* bar = new UIScrollBar();
        // The parent is 140 wide and the bar 13 thick, so 127 puts it flush with the right edge,
        // or with the bottom edge when it is horizontal.
        bar->Create(orientation == UIScrollBar::kVertical ? 127 : 0,
                    orientation == UIScrollBar::kVertical ? 0 : 127, orientation, 126);
        parent->AddChild(bar);
        return bar;
    }
};

TEST_F(UIScrollBarGeometryTest, ThumbSizeAndPositionFollowTheRange) {
    struct Case {
        int32_t visible;
        int32_t total;
        int32_t maximum;
        int32_t position;
        int32_t minThumb;
        int32_t size;
        int32_t offset;
    };
    // A vertical bar 126 long: arrows of 13, a track of 100.
    const Case cases[] = {
        {2, 100, 98, 0, 1, 8, 0},                                  // 2 pixels, raised to the minimum
        {2, 100, 98, 0, 0, 2, 0},                                  // without the minimum
        {10, 40, 30, 0, 1, 25, 0},   {10, 40, 30, 15, 1, 25, 37},  // 75 * 15 / 30 = 37.5, truncated
        {10, 40, 30, 30, 1, 25, 75},                               // the thumb ends at the second arrow
        {10, 0, 30, 10, 1, 100, 0},                                // no total: the thumb fills the track
        {10, 40, 30, -3, 1, 25, -7},                               // a position below 0 is not corrected
    };
    for (const Case& c : cases) {
        UIScrollBar bar;
        bar.Create(0, 0, UIScrollBar::kVertical, 126);
        bar.m_minThumb = c.minThumb;
        bar.SetRange(c.maximum, c.visible, c.total);
        bar.SetPos(c.position);
        // The size is the track times visible / total: 100 * 10 / 40 = 25. The offset is the
        // remaining travel times position / maximum. Integer division cuts towards zero, so
        // position -3 gives 75 * -3 / 30 = -7.5 and ends at -7. With a total of 0 the thumb takes
        // 100 pixels, the travel is 0 and the offset stays 0 at any position.
        EXPECT_EQ(bar.GetThumbSize(), c.size) << c.visible << "/" << c.total << " at " << c.position;
        EXPECT_EQ(bar.GetThumbPos(), c.offset) << c.visible << "/" << c.total << " at " << c.position;
        EXPECT_EQ(bar.GetThumbTravel(), 100 - c.size);
    }
    UIScrollBar4 thin;
    thin.Create(0, 0, UIScrollBar::kHorizontal, 60);
    // One visible line of 100 would be less than a pixel on a bar 60 long, so the 12 expected
    // below is the minimum of this variant.
    thin.SetRange(5, 1, 100);
    EXPECT_EQ(thin.GetThumbSize(), 12);
    EXPECT_EQ(thin.m_height, 6);
}

TEST_F(UIScrollBarGeometryTest, HitPartsAlongAndAcrossTheBar) {
    UIScrollBar bar;
    bar.Create(0, 0, UIScrollBar::kVertical, 126);
    EXPECT_EQ(bar.HitPart(5, 60), UIScrollBar::kPartNone);  // no range yet
    bar.SetRange(30, 10, 40);
    bar.SetPos(15);  // thumb from 13 + 37 = 50 to 75
    // The cases sit on both sides of each border. A part owns its first pixel and not its end: the
    // thumb from 50 to 75 covers 50 to 74, and 126 is already past the bar.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 0}, {12, 0}, {13, 1}, {49, 1}, {50, 2}, {74, 2}, {75, 3}, {112, 3}, {113, 4}, {125, 4}, {126, -1},
    };
    for (const auto& [y, part] : cases) EXPECT_EQ(bar.HitPart(5, y), part) << y;
    // The bar is 13 thick, so 12 is the last coordinate across that still hits.
    EXPECT_EQ(bar.HitPart(13, 60), UIScrollBar::kPartNone);
    EXPECT_EQ(bar.HitPart(-1, 60), UIScrollBar::kPartNone);

    UIScrollBar across;
    across.Create(0, 0, UIScrollBar::kHorizontal, 126);
    across.SetRange(30, 10, 40);
    across.SetPos(15);
    EXPECT_EQ(across.HitPart(60, 5), UIScrollBar::kPartThumb);
    EXPECT_EQ(across.HitPart(120, 5), UIScrollBar::kPartSecondArrow);
    EXPECT_EQ(across.HitPart(60, 13), UIScrollBar::kPartNone);
}

TEST_F(UIScrollBarGeometryTest, RangeLowersThePositionAndSetPosStoresItAsGiven) {
    UIScrollBar bar;
    bar.Create(0, 0, UIScrollBar::kVertical, 126);
    bar.SetRange(30, 10, 40);
    bar.SetPos(25);
    // The new maximum of 20 is below the position of 25 and pulls it down.
    bar.SetRange(20, 10, 30);
    EXPECT_EQ(bar.m_pos, 20);
    bar.SetPos(50);
    EXPECT_EQ(bar.m_pos, 50);
    bar.SetPos(-4);
    // Only the upper end is enforced here: a negative position passes through SetRange unchanged.
    bar.SetRange(20, 10, 30);
    EXPECT_EQ(bar.m_pos, -4);
}

TEST_F(UIScrollBarGeometryTest, CreateAndResizeKeepTheThicknessAcross) {
    UIScrollBar vertical;
    vertical.Create(4, 5, UIScrollBar::kVertical, 80);
    EXPECT_EQ(vertical.m_width, 13);
    EXPECT_EQ(vertical.m_height, 80);
    EXPECT_EQ(vertical.m_x, 4);
    // The 40 is ignored, as a vertical bar takes only its length from Resize.
    vertical.Resize(40, 60);
    EXPECT_EQ(vertical.m_width, 13);
    EXPECT_EQ(vertical.m_height, 60);

    UIScrollBar horizontal;
    // After the position come the length 70, the orientation, the arrow length 7 and the thickness
    // 9.
    horizontal.CreateWithMetrics(0, 0, 70, UIScrollBar::kHorizontal, 7, 9);
    EXPECT_EQ(horizontal.m_width, 70);
    EXPECT_EQ(horizontal.m_height, 9);
    EXPECT_EQ(horizontal.m_buttonLength, 7);

    UIScrollBar odd;
    // Orientation 2 is neither vertical nor horizontal, and the bar is left without a size.
    odd.CreateWithMetrics(0, 0, 70, 2, 7, 9);
    EXPECT_EQ(odd.m_width, 0);
    EXPECT_EQ(odd.m_height, 0);
}

TEST_F(UIScrollBarTest, PressesOnArrowsAndTrackSendOneMessageEach) {
    struct Case {
        int32_t orientation;
        int32_t along;
        int32_t message;
        intptr_t amount;
    };
    // Thumb from 50 to 75 (position 15 of 30).
    const Case cases[] = {
        {UIScrollBar::kVertical, 5, 7, -1},     {UIScrollBar::kVertical, 30, 9, 0},
        {UIScrollBar::kVertical, 100, 10, 0},   {UIScrollBar::kVertical, 120, 7, 1},
        {UIScrollBar::kHorizontal, 5, 8, -1},   {UIScrollBar::kHorizontal, 30, 11, 0},
        {UIScrollBar::kHorizontal, 100, 12, 0}, {UIScrollBar::kHorizontal, 120, 8, 1},
    };
    for (const Case& c : cases) {
        RecordingParent* parent = nullptr;
        UIScrollBar* bar = OpenBar(parent, c.orientation);
        bar->SetRange(30, 10, 40);
        bar->SetPos(15);
        // Five pixels into the bar's thickness, in screen coordinates: the parent starts at 100
        // and the bar 127 further on. The orientation decides whether this is the x or the y of
        // the click.
        const int32_t across = 100 + 127 + 5;
        Click(c.orientation == UIScrollBar::kVertical ? across : 100 + c.along,
              c.orientation == UIScrollBar::kVertical ? 100 + c.along : across);
        ASSERT_EQ(parent->received.size(), 1u) << c.orientation << " " << c.along;
        EXPECT_EQ(parent->received[0].sender, bar);
        EXPECT_EQ(parent->received[0].message, c.message) << c.orientation << " " << c.along;
        EXPECT_EQ(parent->received[0].a1, c.amount) << c.orientation << " " << c.along;
        // Pressing the track does not move the thumb by itself.
        EXPECT_EQ(bar->m_pos, 15);
        // The next case opens its parent at the same place, so this one has to be gone before that
        // click.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIScrollBarTest, ADoubleClickOnAnArrowScrollsTwice) {
    RecordingParent* parent = nullptr;
    UIScrollBar* bar = OpenBar(parent);
    bar->SetRange(30, 10, 40);
    // In the bar this is (5, 122), inside the second arrow, which starts at 113.
    DoubleClick(232, 222);
    EXPECT_EQ(parent->Messages(), (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(parent->received[1].a1, 1);
}

TEST_F(UIScrollBarTest, ADragAddsTheAnswersSoAClampingParentStaysUnderTheThumb) {
    auto* scroller = new ClampingScroller();
    scroller->Create(140, 140);
    g_windowMgr.AddWindow(scroller);
    auto* bar = new UIScrollBar();
    bar->Create(0, 0, UIScrollBar::kVertical, 126);
    scroller->AddChild(bar);
    // Must be set before the first scroll message, because the scroller writes the position back
    // through this pointer without testing it.
    scroller->bar = bar;
    scroller->maximum = 30;
    bar->SetRange(30, 10, 40);  // thumb 25 long, travel 75

    Press(5, 20);  // on the thumb (13 to 38)
    EXPECT_EQ(g_windowMgr.GetCapture(), bar);
    EXPECT_EQ(bar->m_hotPart, UIScrollBar::kHotThumbPressed);
    // Five steps of 15 pixels cover the travel of 75. The position wanted is 31 * distance / 75,
    // cut to 6, 12, 18, 24 and 31, and a request is the difference from what has been granted so
    // far, hence four times 6 and then 7.
    for (int y = 35; y <= 95; y += 15) Frame({Move(5, y)});
    // The whole travel asks for maximum + 1 positions; the parent stops at 30.
    EXPECT_EQ(scroller->requests, (std::vector<int32_t>{6, 6, 6, 6, 7}));
    EXPECT_EQ(scroller->position, 30);
    EXPECT_EQ(bar->m_dragged, 30);
    // Back to 60 pixels from the press: 31 * 60 / 75 = 24 positions, and the
    // content is there, because the parent's answers were counted.
    Frame({Move(5, 80)});
    EXPECT_EQ(scroller->position, 24);
    Release();
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    // Without the capture a move only hovers.
    Frame({Move(5, 40)});
    EXPECT_EQ(scroller->position, 24);
}

TEST_F(UIScrollBarTest, AThumbFillingTheTrackNeitherHoversNorDrags) {
    auto* scroller = new ClampingScroller();
    scroller->Create(140, 140);
    g_windowMgr.AddWindow(scroller);
    auto* bar = new UIScrollBar();
    bar->Create(0, 0, UIScrollBar::kVertical, 126);
    scroller->AddChild(bar);
    scroller->bar = bar;
    scroller->maximum = 5;
    // A total of 0 makes the thumb as long as the track, so there is no travel to drag over
    // although the maximum is 5.
    bar->SetRange(5, 10, 0);
    // This point is on the first arrow, and even that does not become hot.
    Frame({Move(5, 5)});
    EXPECT_EQ(bar->m_hotPart, UIScrollBar::kHotNone);
    Press(5, 60);
    Frame({Move(5, 100)});
    Release();
    EXPECT_TRUE(scroller->requests.empty());
}

TEST_F(UIScrollBarTest, WithoutARangeTheBarIsTransparentAndHandsTheMouseToItsParent) {
    RecordingParent* parent = nullptr;
    UIScrollBar* bar = OpenBar(parent);
    parent->transparentToMouse = true;
    EXPECT_EQ(Frame({Move(232, 110)}), UIWindowMgr::kInputTransparent);
    EXPECT_TRUE(bar->IsMouseTransparent());
    parent->transparentToMouse = false;
    EXPECT_FALSE(bar->IsMouseTransparent());
    // The hover moves made so far were handed on as well and would stand in front of the expected
    // list.
    parent->mouse.clear();
    Click(232, 110);
    // A further press at the same point soon after the click arrives as a double click. The
    // coordinates reach the parent in its own system: (232, 110) less (100, 100) is (132, 10).
    Frame({Message(platform::WM_LBUTTONDOWN)});
    Release();
    Frame({Message(platform::WM_RBUTTONDOWN)});
    Frame({Message(platform::WM_RBUTTONUP)});
    Frame({Move(233, 111)});
    EXPECT_EQ(parent->mouse, (std::vector<std::string>{"down 132,10", "up 132,10", "dblclk 132,10",
                                                       "up 132,10", "rup 132,10", "move 133,11"}));
    EXPECT_TRUE(parent->received.empty());

    // With a range the bar keeps its clicks but still passes the wheel on.
    bar->SetRange(30, 10, 40);
    parent->mouse.clear();
    Frame({Message(platform::WM_RBUTTONDOWN)});
    Frame({Message(platform::WM_RBUTTONUP), Wheel(120)});
    EXPECT_EQ(parent->mouse, (std::vector<std::string>{"wheel 120"}));
    EXPECT_FALSE(bar->IsMouseTransparent());
}

TEST_F(UIScrollBarTest, BarPicture) {
    // A different colour for each picture lets a single pixel tell which piece was drawn there.
    // The three thumb pieces are 4 high and the thumb is 11, so the middle one fills the 3 rows
    // from 28 to 30.
    WriteInterfaceBitmap("scroll0up.bmp", 13, 13, 0xFF2040A0);
    WriteInterfaceBitmap("scroll0mid.bmp", 13, 13, 0xFFD0D0D0);
    WriteInterfaceBitmap("scroll0down.bmp", 13, 13, 0xFF40A020);
    WriteInterfaceBitmap("scroll0bar_up.bmp", 13, 4, 0xFF602020);
    WriteInterfaceBitmap("scroll0bar_mid.bmp", 13, 4, 0xFFA04040);
    WriteInterfaceBitmap("scroll0bar_down.bmp", 13, 4, 0xFFE06060);
    UIScrollBar bar;
    bar.Create(0, 0, UIScrollBar::kVertical, 60);
    bar.UpdateSurface(1);
    EXPECT_EQ(Pixel(bar, 5, 5), kKey);  // no range: nothing but the clear

    bar.SetRange(10, 10, 30);  // track 34, thumb 11, travel 23
    bar.SetPos(5);             // thumb from 13 + 11 = 24 to 35
    bar.UpdateSurface(1);
    EXPECT_EQ(Pixel(bar, 0, 0), 0xFF2040A0u);
    EXPECT_EQ(Pixel(bar, 0, 23), 0xFFD0D0D0u);
    EXPECT_EQ(Pixel(bar, 0, 24), 0xFF602020u);
    EXPECT_EQ(Pixel(bar, 0, 29), 0xFFA04040u);
    EXPECT_EQ(Pixel(bar, 0, 34), 0xFFE06060u);
    EXPECT_EQ(Pixel(bar, 0, 35), 0xFFD0D0D0u);
    // The arrow is 13 high and starts at 60 - 13 - 1 = 46, which leaves the last row in the key
    // colour.
    EXPECT_EQ(Pixel(bar, 0, 46), 0xFF40A020u);  // second arrow one pixel up
    EXPECT_EQ(Pixel(bar, 0, 59), kKey);
    EXPECT_EQ(MatchExpected(bar, "scroll_bar.png"), "");
}

TEST_F(UIScrollBarTest, VariantsDrawTheirBoxThumbs) {
    UIScrollBar2 dialog;
    dialog.Create(0, 0, UIScrollBar::kVertical, 60);
    EXPECT_EQ(dialog.m_buttonLength, 10);
    dialog.SetRange(10, 10, 40);  // track 40, thumb 10
    dialog.SetPos(10);            // at 10 + 30
    dialog.UpdateSurface(1);
    // Row 20 lies in the track above the thumb, which covers rows 40 to 49.
    EXPECT_EQ(Pixel(dialog, 2, 20), 0x00000000u);
    EXPECT_EQ(Pixel(dialog, 2, 41), 0x00A5AAAFu);
    EXPECT_EQ(Pixel(dialog, 2, 49), 0x00A5AAAFu);
    EXPECT_EQ(Pixel(dialog, 11, 20), kKey);

    UIScrollBar3 light;
    light.Create(0, 0, UIScrollBar::kVertical, 126);
    light.SetRange(98, 2, 100);
    // Has to be measured before the first draw: the share is 100 * 2 / 100 = 2 pixels, still
    // raised to 8 at this point.
    EXPECT_EQ(light.GetThumbSize(), 8);
    light.UpdateSurface(1);
    // From the first draw with a range on the minimum is off.
    EXPECT_EQ(light.GetThumbSize(), 2);
}

}  // namespace
