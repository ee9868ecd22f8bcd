#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "UIWindowTestSupport.h"
#include "support/PngImage.h"
#include "ui/UIWindow.h"

namespace {

constexpr uint32_t kSurfaceKey = 0xFFFF00FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00C000;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kCyan = 0xFF00FFFF;

std::string DataPath(const std::string& name) {
    std::string path = __FILE__;
    return path.substr(0, path.find_last_of('/')) + "/data/" + name;
}

// A window that paints itself in one colour, with the pixels listed in
// `holes` left transparent.
class PaintedWindow : public UIWindow {
public:
    explicit PaintedWindow(uint32_t colour) : m_colour(colour) {}

    void OnDraw() override {
        ++draws;
        CDCBitmap* surface = GetSurface();
        if (surface == nullptr) return;
        const auto width = static_cast<int32_t>(surface->GetWidth());
        uint32_t* pixels = surface->GetPixels();
        for (uint32_t i = 0; i < surface->GetWidth() * surface->GetHeight(); ++i) pixels[i] = m_colour;
        for (const auto& [x, y] : holes) pixels[y * width + x] = kSurfaceKey;
    }

    void Repaint(uint32_t colour, std::vector<std::pair<int32_t, int32_t>> newHoles) {
        m_colour = colour;
        holes = std::move(newHoles);
        Invalidate();
    }

    std::vector<std::pair<int32_t, int32_t>> holes;
    int draws = 0;

private:
    uint32_t m_colour;
};

class UIWindowSurfaceTest : public uitest::WindowTest {
protected:
    UIWindowSurfaceTest() { m_parent.Create(8, 6); }

    PaintedWindow* AddPainted(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* child = new PaintedWindow(colour);
        m_parent.AddChild(child);
        child->Create(w, h);
        child->Move(x, y);
        return child;
    }

    testkit::RgbaImage ParentPicture() {
        testkit::RgbaImage image;
        image.width = 8;
        image.height = 6;
        const uint32_t* pixels = m_parent.GetSurface()->GetPixels();
        image.pixels.assign(pixels, pixels + 8 * 6);
        return image;
    }

    uint32_t ParentPixel(int32_t x, int32_t y) { return m_parent.GetSurface()->GetPixels()[y * 8 + x]; }

    PaintedWindow m_parent{kGrey};
};

// Children are blitted in list order over the parent's picture: the last on
// top, the colour key skipped, the alpha byte lowered by one; hidden children
// and children at a negative position are not drawn; children past the edge
// are cut.
TEST_F(UIWindowSurfaceTest, ChildrenAreComposedOverTheParentInOrder) {
    PaintedWindow* red = AddPainted(kRed, 1, 1, 4, 3);
    red->holes = {{1, 1}};
    PaintedWindow* blue = AddPainted(kBlue, 3, 2, 3, 3);
    PaintedWindow* hidden = AddPainted(kGreen, 0, 0, 8, 6);
    hidden->SetShow(0);
    PaintedWindow* negative = AddPainted(kYellow, -1, 4, 3, 2);
    PaintedWindow* past = AddPainted(kCyan, 6, 4, 4, 4);

    EXPECT_FALSE(m_parent.UpdateSurface(0));  // a top-level window reports no change
    EXPECT_EQ(m_parent.draws, 1);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(negative->draws, 1);
    EXPECT_EQ(ParentPixel(0, 0), kGrey);
    EXPECT_EQ(ParentPixel(1, 1), kRed - 0x01000000);
    EXPECT_EQ(ParentPixel(2, 2), kGrey);  // the red window's hole
    EXPECT_EQ(ParentPixel(3, 2), kBlue - 0x01000000);
    EXPECT_EQ(ParentPixel(0, 4), kGrey);  // the yellow window at x = -1 is not drawn at all
    EXPECT_EQ(ParentPixel(1, 5), kGrey);
    EXPECT_EQ(ParentPixel(7, 5), kCyan - 0x01000000);
    EXPECT_EQ(testkit::MatchPng(ParentPicture(), DataPath("window_compose.png"), 0), "");

    // Nothing changed: nothing is painted or blitted again.
    EXPECT_FALSE(m_parent.UpdateSurface(0));
    EXPECT_EQ(m_parent.draws + red->draws + blue->draws + past->draws, 4);
}

// When only a child changed, the parent is not repainted: the child is
// blitted over the parent's current picture, so its transparent pixels show
// its own former picture, and it now lies over a sibling drawn after it.
TEST_F(UIWindowSurfaceTest, AChangedChildIsBlittedOverTheParentsStalePicture) {
    PaintedWindow* red = AddPainted(kRed, 1, 1, 4, 3);
    PaintedWindow* blue = AddPainted(kBlue, 3, 2, 3, 3);
    m_parent.UpdateSurface(0);

    red->Repaint(kGreen, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}});
    EXPECT_FALSE(m_parent.UpdateSurface(0));
    EXPECT_EQ(m_parent.draws, 1);
    EXPECT_EQ(blue->draws, 1);
    EXPECT_EQ(red->draws, 2);
    EXPECT_EQ(ParentPixel(1, 1), kRed - 0x01000000);    // left half: the former red picture
    EXPECT_EQ(ParentPixel(3, 1), kGreen - 0x01000000);  // right half: green
    EXPECT_EQ(ParentPixel(3, 2), kGreen - 0x01000000);  // now over the blue sibling
    EXPECT_EQ(ParentPixel(5, 2), kBlue - 0x01000000);
    EXPECT_EQ(testkit::MatchPng(ParentPicture(), DataPath("window_ghosting.png"), 0), "");

    // Repainting the parent recomposes every shown child onto the fresh picture.
    m_parent.Invalidate();
    m_parent.UpdateSurface(0);
    EXPECT_EQ(ParentPixel(1, 1), kGrey);
    EXPECT_EQ(ParentPixel(3, 2), kBlue - 0x01000000);
}

TEST_F(UIWindowSurfaceTest, AChildReportsAChangeOnlyWhenItWasRedrawnOrForced) {
    PaintedWindow* child = AddPainted(kRed, 0, 0, 2, 2);
    PaintedWindow* grandchild = new PaintedWindow(kBlue);
    child->AddChild(grandchild);
    grandchild->Create(1, 1);
    m_parent.UpdateSurface(0);

    EXPECT_FALSE(child->UpdateSurface(0));
    EXPECT_TRUE(child->UpdateSurface(1));
    EXPECT_EQ(child->draws, 1);
    grandchild->Invalidate();
    EXPECT_TRUE(child->UpdateSurface(0));
    EXPECT_EQ(child->draws, 1);
    EXPECT_EQ(grandchild->draws, 2);
}

// A drawn tree is skipped as a whole until something in it asks to be drawn;
// a request that could not be served yet (a hidden window, a window made or
// invalidated while the tree was walked) is never lost.
TEST_F(UIWindowSurfaceTest, RedrawRequestsBelowAWindowAreNeverLost) {
    PaintedWindow* panel = AddPainted(kRed, 0, 0, 6, 4);
    auto* deep = new PaintedWindow(kBlue);
    panel->AddChild(deep);
    deep->Create(2, 2);
    PaintedWindow* hidden = AddPainted(kGreen, 4, 3, 2, 2);
    hidden->SetShow(0);
    m_parent.UpdateSurface(0);
    ASSERT_EQ(panel->draws + deep->draws + hidden->draws, 2);

    // A change deep down is drawn and reaches the top window's picture.
    deep->Repaint(kYellow, {});
    m_parent.UpdateSurface(0);
    EXPECT_EQ(deep->draws, 2);
    EXPECT_EQ(panel->draws, 1);
    EXPECT_EQ(ParentPixel(0, 0), kYellow - 0x02000000);

    // The hidden window still waits for its first drawing: shown later, with
    // no new request, it is drawn on the next walk.
    m_parent.UpdateSurface(0);
    EXPECT_EQ(hidden->draws, 0);
    hidden->SetShow(1);
    m_parent.UpdateSurface(0);
    EXPECT_EQ(hidden->draws, 1);
    EXPECT_EQ(ParentPixel(4, 3), kGreen - 0x01000000);

    // A window made first and then added to a drawn tree is drawn on the
    // next walk.
    auto* late = new PaintedWindow(kCyan);
    late->Create(1, 1);
    late->Move(5, 0);
    panel->AddChild(late);
    m_parent.UpdateSurface(0);
    EXPECT_EQ(late->draws, 1);
    EXPECT_EQ(ParentPixel(5, 0), kCyan - 0x02000000);
}

// A window asked to draw by another one's drawing, behind it in the walk,
// is drawn on the next walk.
TEST_F(UIWindowSurfaceTest, ARequestMadeDuringTheWalkIsServedByTheNextOne) {
    PaintedWindow* first = AddPainted(kRed, 0, 0, 2, 2);
    PaintedWindow* second = AddPainted(kBlue, 2, 0, 2, 2);
    m_parent.UpdateSurface(0);

    // `second` asks `first` (already walked) to draw again from its OnDraw.
    class SurfaceAskingWindow : public PaintedWindow {
    public:
        SurfaceAskingWindow(uint32_t colour, UIWindow* other) : PaintedWindow(colour), m_other(other) {}
        void OnDraw() override {
            PaintedWindow::OnDraw();
            m_other->Invalidate();
        }

    private:
        UIWindow* m_other;
    };
    auto* asking = new SurfaceAskingWindow(kGreen, first);
    m_parent.AddChild(asking);
    asking->Create(1, 1);
    asking->Move(4, 0);
    first->Repaint(kYellow, {});
    m_parent.UpdateSurface(0);
    EXPECT_EQ(first->draws, 2);
    EXPECT_EQ(asking->draws, 1);
    m_parent.UpdateSurface(0);
    EXPECT_EQ(first->draws, 3);
    EXPECT_EQ(second->draws, 1);
}

// A window without a surface paints and blits nothing.
TEST_F(UIWindowSurfaceTest, WindowsWithoutSurfaceDrawNothing) {
    auto* bare = new PaintedWindow(kRed);
    bare->Move(0, 0);
    bare->m_width = 4;
    bare->m_height = 4;
    m_parent.AddChild(bare);
    EXPECT_FALSE(m_parent.UpdateSurface(0));
    EXPECT_EQ(bare->draws, 1);
    EXPECT_EQ(ParentPixel(0, 0), kGrey);
}

}  // namespace
