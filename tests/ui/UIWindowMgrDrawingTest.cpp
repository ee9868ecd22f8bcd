/*
 * Drives the window manager and its windows against a recording render device and checks the order
 * of drawing steps, the quads of a scene, the back buffer's pixels and the uploaded texture
 * rectangles. A test opens windows, lets g_windowMgr.Render() fill the renderer's lists, then has
 * g_renderer->DrawScene() play them to the device, whose records are compared. The manager,
 * renderer and mouse are globals, so the fixtures empty the manager before the graphics go down.
 * Upload tests mostly render one frame and discard its writes, so that later records hold just the
 * change under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "framework/CMouse.h"
#include "platform/PosixFileSystem.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/WindowMessages.h"
#include "resource/CBitmapRes.h"
#include "support/GraphicsFixture.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/RecordingWindows.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UISpriteButton.h"

namespace {

using testkit::RecordingWindow;

// A window that logs the drawing steps the manager takes with it.
class DrawLogWindow : public UIWindow {
public:
    // The log is held by reference and shared by the windows of one test, so that their steps
    // interleave in one list. It must outlive the windows; the fixture owns it and empties the
    // manager in TearDown.
    DrawLogWindow(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    bool UpdateSurface(int32_t force) override {
        Log("UpdateSurface");
        return UIWindow::UpdateSurface(force);
    }
    // Returning false leaves `rect` untouched and, as the first drawing test shows, makes the
    // manager ask GetAltBackRect next; returning true skips that question.
    bool GetBackRect(BackRect& rect) override {
        Log("GetBackRect");
        if (!hasBackRect) return false;
        rect = backRect;
        return true;
    }
    // The rectangle is never filled in, so a test that sets hasAltBack can check just that
    // DrawAltBack follows, not where it draws.
    bool GetAltBackRect(BackRect& /*rect*/) override {
        Log("GetAltBackRect");
        return hasAltBack;
    }
    // Logs without calling the base, unlike UpdateSurface, GetColor and Invalidate, whose base
    // results the scene checks depend on.
    void DrawAltBack() override { Log("DrawAltBack"); }
    uint32_t GetColor() override {
        Log("GetColor");
        return UIWindow::GetColor();
    }
    void DrawTextures() override { Log("DrawTextures"); }
    void Invalidate() override {
        Log("Invalidate");
        UIWindow::Invalidate();
    }

    bool hasBackRect = false;
    BackRect backRect;
    bool hasAltBack = false;

private:
    void Log(const char* step) { m_log.push_back(m_name + " " + step); }

    std::vector<std::string>& m_log;
    std::string m_name;
};

// A transformed vertex as the device receives it: x, y, z, rhw, diffuse, ...
struct DrawnCorner {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t diffuse = 0;
};

// Decodes the first vertex of a draw. x and y sit at bytes 0 and 4, z and rhw fill 8 to 15, and
// diffuse starts at 16, hence the minimum of 20 bytes. A shorter draw gives the all-zero corner,
// which reads as a quad at (0, 0) with diffuse 0. memcpy is used because the byte buffer promises
// no alignment for float.
DrawnCorner FirstCorner(const platform::RecordedDraw& draw) {
    DrawnCorner corner;
    if (draw.vertexBytes.size() < 20) return corner;
    std::memcpy(&corner.x, draw.vertexBytes.data(), 4);
    std::memcpy(&corner.y, draw.vertexBytes.data() + 4, 4);
    std::memcpy(&corner.diffuse, draw.vertexBytes.data() + 16, 4);
    return corner;
}

class UIWindowMgrDrawingTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        g_mouse = CMouse();
        // Kept for TearDown, since the wallpaper test shrinks the manager's screen to 7 x 5 and
        // the manager outlives the test.
        m_screenWidth = g_windowMgr.m_screenWidth;
        m_screenHeight = g_windowMgr.m_screenHeight;
    }
    void TearDown() override {
        // Windows go first, while the graphics and the log they write to still exist; the base
        // fixture's TearDown has to stay last.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ReleaseWallpaper();
        g_windowMgr.GetLoginBackdrop() = UIWindowMgr::LoginBackdrop();
        g_mouse = CMouse();
        g_windowMgr.m_screenWidth = m_screenWidth;
        g_windowMgr.m_screenHeight = m_screenHeight;
        // Fonts made by a test's own text rasterizer go with it.
        CFontTable::DestroyInstance();
        testkit::GraphicsFixture::TearDown();
    }

    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;

    // Creates, places and registers a logging window. Windows are drawn in the order they are
    // opened, so a later one lies in front. The test never deletes the window: it is handed to the
    // manager, and the returned reference must not be used once the window has been removed.
    DrawLogWindow& Open(int32_t id, const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* window = new DrawLogWindow(m_log, name);
        window->Create(w, h);
        window->Move(x, y);
        g_windowMgr.RegisterWindow(id, window);
        g_windowMgr.AddWindow(window);
        return *window;
    }

    // The draws that reached the device in one scene.
    std::vector<DrawnCorner> DrawScene() {
        // Drops draws of earlier scenes, so the result describes this one alone.
        Device().ClearDraws();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(g_renderer->DrawScene());
        std::vector<DrawnCorner> corners;
        for (const platform::RecordedDraw& draw : Device().GetDraws()) corners.push_back(FirstCorner(draw));
        return corners;
    }
    // Exact float comparison works here because the expected positions are small whole numbers,
    // which a float holds exactly.
    static bool HasCorner(const std::vector<DrawnCorner>& corners, float x, float y, uint32_t diffuse) {
        for (const DrawnCorner& corner : corners) {
            if (corner.x == x && corner.y == y && corner.diffuse == diffuse) return true;
        }
        return false;
    }

    // Makes `bitmap` a w x h picture of one colour (0xRRGGBB) from a BMP file.
    static void Paint(CBitmapRes& bitmap, int32_t w, int32_t h, uint32_t colour) {
        const std::vector<uint8_t> file =
            testkit::WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), colour));
        ASSERT_TRUE(bitmap.LoadFromBuffer("picture.bmp", file.data(), file.size(), false));
    }
    // The top byte is masked off, so expected values are plain 0xRRGGBB whatever the back buffer
    // keeps there.
    uint32_t BackBufferPixel(int32_t x, int32_t y) { return ReadPixel(Device().GetBackBuffer(), x, y) & 0xFFFFFF; }

    std::vector<std::string> m_log;
    // An empty client folder: the backdrop's pictures are missing.
    testkit::TempFolder m_client;
    // The declaration order matters: m_files takes the path of m_client, and m_fileServices points
    // at m_files. Members are destroyed in reverse, so the services are withdrawn before the file
    // system goes, and the file system before its folder.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files}};
};

// ---- Window drawing ----

TEST_F(UIWindowMgrDrawingTest, ShownWindowsAreDrawnBackToFrontStepByStep) {
    DrawLogWindow& back = Open(30, "back", 5, 6, 40, 30);
    back.hasBackRect = true;
    back.backRect = BackRect{5, 6, 40, 30, 0, 0x80112233, 0};
    DrawLogWindow& hidden = Open(31, "hidden", 0, 0, 10, 10);
    // Hidden after it was opened, so it is still in the manager's list; the expected log below has
    // no step of it at all.
    hidden.m_isShown = 0;
    DrawLogWindow& front = Open(189, "front", 100, 50, 20, 20);
    front.hasAltBack = true;
    // A window faded to half opacity.
    front.m_alpha = 128;
    front.m_targetAlpha = 128;
    // Opening the windows may already have logged steps; only those of Render() are to be
    // compared.
    m_log.clear();

    g_windowMgr.Render();
    EXPECT_EQ(m_log, (std::vector<std::string>{"back UpdateSurface", "back GetBackRect", "back GetColor",
                                               "back DrawTextures", "front Invalidate", "front UpdateSurface",
                                               "front GetBackRect", "front GetAltBackRect", "front DrawAltBack",
                                               "front GetColor", "front DrawTextures"}));

    const std::vector<DrawnCorner> corners = DrawScene();
    // The back window's backing rectangle and both bodies with their fade colours.
    EXPECT_TRUE(HasCorner(corners, 5.0f, 6.0f, 0x80112233));
    EXPECT_TRUE(HasCorner(corners, 5.0f, 6.0f, 0xFFFFFFFF));
    EXPECT_TRUE(HasCorner(corners, 100.0f, 50.0f, 0x80FFFFFF));
    // The hidden window lies at (0, 0), so a corner there would mean it was drawn. A draw too
    // short for FirstCorner would also be caught here.
    for (const DrawnCorner& corner : corners) EXPECT_FALSE(corner.x == 0.0f && corner.y == 0.0f);
}

// A texture button two levels below a window draws its texture at its place
// on the screen, whichever order the branch was put together in; a window
// beside it with no such button below is not walked into.
TEST_F(UIWindowMgrDrawingTest, ATextureButtonDeepInAWindowIsDrawnHoweverItsBranchWasBuilt) {
    struct Case {
        const char* name;
        bool buttonFirst;  // the button joins the middle window before the middle window joins the top
    };
    const Case cases[] = {{"branch joined, then the button", false}, {"button joined, then the branch", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* top = new UIWindow();
        top->Create(100, 80);
        top->Move(100, 50);
        auto* middle = new UIWindow();
        middle->Create(60, 40);
        middle->Move(10, 10);
        auto* button = new UITextureButton();
        button->Create(20, 12);
        button->Move(5, 5);
        button->SetTextureNames("n.tga", nullptr, nullptr, nullptr);
        auto* beside = new UIWindow();
        beside->Create(20, 20);
        beside->Move(70, 10);
        // Both orders must leave the same flags. When the button joins first, top learns of it as
        // the finished branch is added; otherwise the news has to climb from middle to top after
        // the branch is in place.
        if (c.buttonFirst) middle->AddChild(button);
        top->AddChild(middle);
        top->AddChild(beside);
        if (!c.buttonFirst) middle->AddChild(button);
        g_windowMgr.AddWindow(top);

        EXPECT_TRUE(top->m_texturesBelow);
        EXPECT_TRUE(middle->m_texturesBelow);
        EXPECT_FALSE(beside->m_texturesBelow);
        g_windowMgr.Render();
        // The button's texture at 100 + 10 + 5, 50 + 10 + 5, opaque.
        EXPECT_TRUE(HasCorner(DrawScene(), 115.0f, 65.0f, 0xFFFFFFFF));
        // Both the manager and the render lists are emptied, otherwise the second case could pass
        // on the quad drawn by the first.
        g_windowMgr.RemoveAllWindows();
        g_renderer->ClearRenderLists();
    }
}

TEST_F(UIWindowMgrDrawingTest, ABackRectWithoutAlphaDrawsNothing) {
    DrawLogWindow& window = Open(30, "window", 5, 6, 40, 30);
    window.hasBackRect = true;
    // The colour's top byte is 0, so the rectangle is fully transparent. It is placed at (300,
    // 200), well away from the window at (5, 6), so a corner there could come from nothing but the
    // backing rectangle.
    window.backRect = BackRect{300, 200, 40, 30, 0, 0x00112233, 0};
    g_windowMgr.Render();
    for (const DrawnCorner& corner : DrawScene()) EXPECT_FALSE(corner.x == 300.0f && corner.y == 200.0f);
}

// ---- Invalidation ----

TEST_F(UIWindowMgrDrawingTest, AQueuedWindowIsInvalidatedOnceAndAClosedOneNever) {
    testkit::RecordingWindows windows;
    RecordingWindow& first = windows.Open(30);
    RecordingWindow& second = windows.Open(31);
    RecordingWindow& closed = windows.Open(32);
    g_windowMgr.QueueInvalidate(&second);
    g_windowMgr.QueueInvalidate(&first);
    // Queued a second time on purpose: the expected result is 31, 30, so a window keeps the place
    // of its first queueing and the repeat adds nothing.
    g_windowMgr.QueueInvalidate(&second);
    g_windowMgr.QueueInvalidate(&closed);
    // The window is taken away while still queued. The queue has to forget it, or the flush would
    // call into a window that is gone.
    g_windowMgr.RemoveWindowNow(&closed);
    // Discards invalidations logged while opening and queueing, leaving those of the flush.
    windows.log.invalidated.clear();

    g_windowMgr.FlushInvalidateQueue();
    EXPECT_EQ(windows.log.invalidated, (std::vector<int32_t>{31, 30}));
    EXPECT_TRUE(g_windowMgr.GetInvalidateQueue().empty());
    g_windowMgr.FlushInvalidateQueue();
    EXPECT_EQ(windows.log.invalidated.size(), 2u);
}

TEST_F(UIWindowMgrDrawingTest, FullRedrawRunsOnceBetweenWallpaperPasses) {
    testkit::RecordingWindows windows;
    // A wallpaper pass arms the next full redraw. Without this call the outcome would depend on
    // what ran on the shared manager before.
    g_windowMgr.RenderWallpaper();
    windows.Open(30, 0, 0, 0, 0, "wants").fullRedraw = true;
    windows.Open(31, 0, 0, 0, 0, "other");
    // Three calls give one event: the first uses up the armed redraw and the others do nothing
    // until the next wallpaper pass. The window "other" never asked for full redraws and is passed
    // over.
    for (int i = 0; i < 3; ++i) g_windowMgr.FullRedrawOnce();
    EXPECT_EQ(windows.log.events, std::vector<std::string>{"wants OnFullRedraw"});

    g_windowMgr.RenderWallpaper();
    g_windowMgr.FullRedrawOnce();
    EXPECT_EQ(windows.log.events.size(), 2u);

    // InvalidateAllWindows takes every window.
    g_windowMgr.InvalidateAllWindows();
    EXPECT_EQ(windows.log.events,
              (std::vector<std::string>{"wants OnFullRedraw", "wants OnFullRedraw", "wants OnFullRedraw",
                                        "other OnFullRedraw"}));
}

// ---- Wallpaper and one-shot bitmaps ----

TEST_F(UIWindowMgrDrawingTest, WallpaperIsCentredOnTheBackBufferAtTheScreenSize) {
    g_windowMgr.SetScreenSize(7, 5);
    CBitmapRes picture;
    Paint(picture, 7, 5, 0xFF2040C0);
    g_windowMgr.SetWallpaper(&picture);
    ASSERT_TRUE(g_windowMgr.HasWallpaper());
    // Blackens the whole back buffer, so a non-zero pixel can come only from the wallpaper.
    Device().GetBackBuffer().Fill(nullptr, 0);
    g_windowMgr.RenderWallpaper();
    // (640 - 7) / 2 = 316 and (480 - 5) / 2 = 237, the halves cut toward zero.
    EXPECT_EQ(BackBufferPixel(316, 237), 0x2040C0u);
    // The 7 x 5 picture covers x 316 to 322 and y 237 to 241. This is its last pixel; the four
    // checks after it step just outside the left, top, right and bottom edges.
    EXPECT_EQ(BackBufferPixel(322, 241), 0x2040C0u);
    EXPECT_EQ(BackBufferPixel(315, 237), 0u);
    EXPECT_EQ(BackBufferPixel(316, 236), 0u);
    EXPECT_EQ(BackBufferPixel(323, 241), 0u);
    EXPECT_EQ(BackBufferPixel(322, 242), 0u);

    g_windowMgr.SetWallpaper(nullptr);
    EXPECT_FALSE(g_windowMgr.HasWallpaper());
    // Cleared again, because the pixels of the earlier pass would otherwise still be there and
    // hide whether the wallpaper is really off.
    Device().GetBackBuffer().Fill(nullptr, 0);
    g_windowMgr.RenderWallpaper();
    EXPECT_EQ(BackBufferPixel(316, 237), 0u);
}

TEST_F(UIWindowMgrDrawingTest, ABitmapIsBlittedOnceAtItsPlace) {
    CBitmapRes picture;
    Paint(picture, 3, 2, 0xFF10A020);
    Device().GetBackBuffer().Fill(nullptr, 0);
    g_windowMgr.DrawBitmapAt(10, 20, &picture);
    // A null bitmap is accepted and draws nothing, which the check of pixel (0, 0) confirms.
    g_windowMgr.DrawBitmapAt(0, 0, nullptr);
    EXPECT_EQ(BackBufferPixel(10, 20), 0x10A020u);
    EXPECT_EQ(BackBufferPixel(12, 21), 0x10A020u);
    // Three pixels wide from x = 10 ends at 12, and two high from y = 20 ends at 21, so 13 and 22
    // are the first pixels outside.
    EXPECT_EQ(BackBufferPixel(13, 20), 0u);
    EXPECT_EQ(BackBufferPixel(10, 22), 0u);
    EXPECT_EQ(BackBufferPixel(0, 0), 0u);
}

// ---- Login backdrop ----

struct BackdropCase {
    int32_t width;
    int32_t height;
    int16_t tapeTop;
    int32_t markX;
};

// Adds the screen size as a parameter to the drawing fixture, so its empty client folder and its
// resetting of the backdrop apply here too.
class UIWindowMgrBackdropTest : public UIWindowMgrDrawingTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(UIWindowMgrBackdropTest, GeometryFollowsTheScreenSize) {
    const BackdropCase& c = GetParam();
    g_renderer->SetScreenSize(c.width, c.height);
    g_windowMgr.DrawLoginBackdrop();
    const UIWindowMgr::LoginBackdrop& backdrop = g_windowMgr.GetLoginBackdrop();
    EXPECT_EQ(backdrop.tapeTop, c.tapeTop);
    // The mark keeps its start size without its picture and sits top right.
    EXPECT_EQ(backdrop.markX, c.markX);
    EXPECT_EQ(backdrop.markY, 10);
    // Service type 0: the picture starts 25 pixels up.
    EXPECT_EQ(backdrop.ay, -25);

    // 4 x 3 tiles, 4 tape pieces, the mark, element 2 and 4 picture parts.
    const std::vector<DrawnCorner> corners = DrawScene();
    // 12 tiles + 4 tape pieces + 1 mark + 1 element + 4 picture parts = 22. The pieces are drawn
    // even though the client folder holds no pictures.
    EXPECT_EQ(corners.size(), 22u);
    const float cw = static_cast<float>(c.width / 4);
    const float ch = static_cast<float>(c.height / 3);
    // Last column of the last row. At 800 x 600 a tile is 200 x 200, so its corner is (600, 400);
    // at 640 x 480 it is 160 x 160 and the corner is (480, 320).
    EXPECT_TRUE(HasCorner(corners, 3.0f * cw, 2.0f * ch, 0xFFFFFFFF));  // tile (3, 4)
    EXPECT_TRUE(HasCorner(corners, cw, static_cast<float>(c.tapeTop), 0xFFFFFFFF));  // tape piece 2
}

TEST_F(UIWindowMgrDrawingTest, CodeTextIsOutlinedInTheCornerOnlyWhenTheTapeIsLow) {
    // Declared before the services that point to it, so it is destroyed after them.
    testkit::FakeTextRasterizer text;
    const testkit::ScopedServices services(platform::Services{.text = &text});

    g_renderer->SetScreenSize(800, 600);
    // The backdrop is drawn before the text in both halves, because that pass sets the tapeTop the
    // text is judged by.
    g_windowMgr.DrawLoginBackdrop();
    g_windowMgr.DrawLoginCodeText();
    EXPECT_TRUE(text.draws.empty());  // 500 + 80 < 600

    g_renderer->SetScreenSize(640, 480);
    g_windowMgr.DrawLoginBackdrop();
    // Here 400 + 80 = 480, which is not below the height of 480, so the text is drawn.
    g_windowMgr.DrawLoginCodeText();
    // 39 characters of 10 pixels: x = 640 - 390 - 100.
    ASSERT_EQ(text.draws.size(), 5u);
    // The text goes out five times: one pixel left, right, up and down of (150, 460), then at the
    // point itself. The centre must come last, or the black copies would cover the white one.
    const std::vector<std::pair<int32_t, int32_t>> places = {{149, 460}, {151, 460}, {150, 459}, {150, 461},
                                                             {150, 460}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(text.draws[i].x, places[i].first) << i;
        EXPECT_EQ(text.draws[i].y, places[i].second) << i;
        // Five groups of seven characters and four hyphens make the 39 characters used for x.
        EXPECT_EQ(text.draws[i].text, u"XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX");
    }
    // Black outline, white text.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text.draws[i].colour & 0xFFFFFF, 0u) << i;
    EXPECT_EQ(text.draws[4].colour & 0xFFFFFF, 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UIWindowMgrBackdropTest,
                         ::testing::Values(BackdropCase{800, 600, 500, 800 - 203 - 10},
                                           BackdropCase{640, 480, 400, 640 - 203 - 10}));

TEST_F(UIWindowMgrDrawingTest, BackdropPiecesAreDraggedAndTheTapeStaysAtOrBelowItsStart) {
    g_renderer->SetScreenSize(800, 600);
    g_windowMgr.DrawLoginBackdrop();
    // A reference to the manager's own state, so it shows the result of each later
    // DrawLoginBackdrop() without being fetched again.
    UIWindowMgr::LoginBackdrop& backdrop = g_windowMgr.GetLoginBackdrop();

    // Press on the tape (y 540 to 600) and drag it up: refused.
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(100, 580));
    g_mouse.Update();
    g_mouse.OnMessage(platform::WM_LBUTTONDOWN, 0, platform::MakeLParam(100, 580));
    g_mouse.Update();
    g_windowMgr.DrawLoginBackdrop();
    EXPECT_EQ(backdrop.selected, 4);
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(100, 570));
    g_mouse.Update();
    g_windowMgr.DrawLoginBackdrop();
    // The move from 580 to 570 would give -10, above the start position, so the offset stays at 0.
    EXPECT_EQ(backdrop.ty, 0);
    // Down is allowed.
    g_mouse.OnMessage(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(100, 590));
    g_mouse.Update();
    g_windowMgr.DrawLoginBackdrop();
    // Movement is counted from the last pointer position, not from the press: 570 to 590 is 20,
    // although the pointer is just 10 below where it was pressed. The refused move has thus been
    // used up. tapeTop follows as 500 + 20.
    EXPECT_EQ(backdrop.ty, 20);
    EXPECT_EQ(backdrop.tapeTop, 520);
}


// ---- What a repaint sends to the device ----
// Only the changed rectangle of a window's back buffer reaches its textures,
// a window that did not repaint sends nothing, and afterwards every texel
// shows the back buffer as a full upload would.


constexpr int32_t kUploadTileSize = 256;

// A window tile texel as the tiles hold it: the pixel made opaque, five bits
// per channel, with opaque magenta turned transparent.
uint16_t UploadTileTexelOf(uint32_t pixel) {
    const uint32_t red = (pixel >> 16) & 0xFF;
    const uint32_t green = (pixel >> 8) & 0xFF;
    const uint32_t blue = pixel & 0xFF;
    const uint32_t value = 0x8000 | (red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3);
    return static_cast<uint16_t>(value == 0xFC1F ? 0 : value);
}

// A control filled with one colour (fill colours are 0xAABBGGRR).
class UploadFilledControl : public UIWindow {
public:
    void OnDraw() override { FillBox(0, 0, m_width, m_height, colour); }
    uint32_t colour = 0xFF102030;
};

// A window filled with one colour, holding controls.
class UploadPanel : public UIWindow {
public:
    void OnDraw() override { FillBox(0, 0, m_width, m_height, 0xFF405060); }
};

class UIWindowUploadTest : public testkit::GraphicsFixture {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        testkit::GraphicsFixture::TearDown();
    }

    UploadPanel* OpenPanel(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* panel = new UploadPanel();
        panel->Create(w, h);
        panel->Move(x, y);
        g_windowMgr.AddWindow(panel);
        return panel;
    }

    // x and y are relative to the parent. The parent keeps the control, and the pointer is valid
    // as long as the panel is open.
    static UploadFilledControl* AddControl(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* control = new UploadFilledControl();
        control->Create(w, h);
        control->Move(x, y);
        parent.AddChild(control);
        return control;
    }

    // One frame of the manager; the renderer's lists are emptied again.
    void RenderFrame() {
        g_windowMgr.Render();
        ASSERT_TRUE(g_renderer->DrawScene());
    }

    // Gives 0 when there is no back buffer or no such tile. Ask after the frame under test has
    // been rendered, because a resize or a change of alpha mode can replace the tiles.
    int32_t TileId(const UIWindow& window, size_t tile) {
        const CDCBitmap* surface = window.GetSurface();
        if (surface == nullptr || tile >= surface->GetTiles().size()) return 0;
        return Device().GetTextureId(surface->GetTiles()[tile]->GetDeviceSurface());
    }

    // Compares where a write went, not its texels; ExpectTilesShowBitmap checks the contents.
    static bool SameWrite(const platform::RecordedTextureWrite& a, const platform::RecordedTextureWrite& b) {
        return a.textureId == b.textureId && a.level == b.level && a.rect == b.rect;
    }

    // The order of writes counts as well as their number. The size check is fatal, so the loop
    // never indexes past the shorter list.
    static void ExpectWrites(const std::vector<platform::RecordedTextureWrite>& actual,
                             const std::vector<platform::RecordedTextureWrite>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(SameWrite(actual[i], expected[i]))
                << "write " << i << ": texture " << actual[i].textureId << " level " << actual[i].level << " rect "
                << actual[i].rect.left << "," << actual[i].rect.top << "," << actual[i].rect.right << ","
                << actual[i].rect.bottom;
        }
    }

    // Every texel of every tile of the bitmap against the bitmap's pixels.
    static void ExpectTilesShowBitmap(const CDCBitmap& bitmap) {
        const auto width = static_cast<int32_t>(bitmap.GetWidth());
        const auto height = static_cast<int32_t>(bitmap.GetHeight());
        const uint32_t* pixels = bitmap.GetPixels();
        ASSERT_NE(pixels, nullptr);
        size_t tile = 0;
        int32_t mismatches = 0;
        for (int32_t ty = 0; ty < height; ty += kUploadTileSize) {
            for (int32_t tx = 0; tx < width; tx += kUploadTileSize, ++tile) {
                ASSERT_LT(tile, bitmap.GetTiles().size());
                platform::Surface* surface = bitmap.GetTiles()[tile]->GetDeviceSurface();
                ASSERT_NE(surface, nullptr);
                platform::LockedPixels locked;
                ASSERT_TRUE(surface->Lock(nullptr, platform::LockAccess::ReadOnly, locked));
                // Stops at the bitmap's edge, as a tile may be larger than the part it shows.
                // Nothing in these loops returns early, so the Unlock() after them is always
                // reached.
                for (int32_t y = ty; y < std::min(height, ty + kUploadTileSize); ++y) {
                    for (int32_t x = tx; x < std::min(width, tx + kUploadTileSize); ++x) {
                        uint16_t texel = 0;
                        // Rows are `pitch` bytes apart, which may be more than the width times the
                        // 2 bytes of a texel.
                        std::memcpy(&texel, locked.bits + (y - ty) * locked.pitch + (x - tx) * 2, 2);
                        const uint16_t expected = UploadTileTexelOf(pixels[static_cast<size_t>(y) * width + x]);
                        // Every mismatch is counted, but only the first three are printed, so a
                        // wholly wrong tile does not flood the output.
                        if (texel != expected && ++mismatches <= 3) {
                            ADD_FAILURE() << "texel at " << x << "," << y << " is " << texel << ", expected "
                                          << expected;
                        }
                    }
                }
                surface->Unlock();
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
};

TEST_F(UIWindowUploadTest, ARepaintedControlSendsOnlyItsRectangleAndTheTilesShowTheWindow) {
    // 300 wide: a 256 tile and a 44 tile side by side.
    UploadPanel* panel = OpenPanel(10, 10, 300, 100);
    UploadFilledControl* left = AddControl(*panel, 20, 30, 40, 20);
    UploadFilledControl* straddling = AddControl(*panel, 240, 50, 40, 20);
    RenderFrame();
    ExpectTilesShowBitmap(*panel->GetSurface());
    // Throws away the first full upload; the same step opens most of the tests below.
    Device().TakeTextureWrites();

    left->colour = 0xFF0000FF;
    left->Invalidate();
    RenderFrame();
    // Rectangles are left, top, right, bottom with the last two exclusive: a 40 x 20 control at
    // (20, 30) gives {20, 30, 60, 50}.
    ExpectWrites(Device().TakeTextureWrites(), {{TileId(*panel, 0), 0, {20, 30, 60, 50}}});
    ExpectTilesShowBitmap(*panel->GetSurface());

    straddling->colour = 0xFF00FF00;
    straddling->Invalidate();
    RenderFrame();
    // The control spans x 240 to 280 and is cut at 256. Tile 0 gets 240 to 256, and tile 1 gets
    // the rest in its own coordinates, 0 to 24.
    ExpectWrites(Device().TakeTextureWrites(),
                 {{TileId(*panel, 0), 0, {240, 50, 256, 70}}, {TileId(*panel, 1), 0, {0, 50, 24, 70}}});
    ExpectTilesShowBitmap(*panel->GetSurface());
}

TEST_F(UIWindowUploadTest, TwoRepaintsInOneFrameSendTheBoxAroundBoth) {
    UploadPanel* panel = OpenPanel(0, 0, 200, 120);
    UploadFilledControl* top = AddControl(*panel, 10, 10, 30, 10);
    UploadFilledControl* bottom = AddControl(*panel, 100, 80, 50, 20);
    RenderFrame();
    Device().TakeTextureWrites();

    top->colour = 0xFFFFFFFF;
    bottom->colour = 0xFF000000;
    top->Invalidate();
    bottom->Invalidate();
    RenderFrame();
    // The controls cover {10, 10, 40, 20} and {100, 80, 150, 100}. One write with the smallest
    // left and top and the largest right and bottom is expected, not two.
    ExpectWrites(Device().TakeTextureWrites(), {{TileId(*panel, 0), 0, {10, 10, 150, 100}}});
    ExpectTilesShowBitmap(*panel->GetSurface());
}

TEST_F(UIWindowUploadTest, WindowsThatDidNotRepaintSendNothing) {
    UploadPanel* first = OpenPanel(0, 0, 100, 60);
    UploadPanel* second = OpenPanel(200, 0, 100, 60);
    UploadFilledControl* control = AddControl(*first, 5, 5, 20, 10);
    AddControl(*second, 5, 5, 20, 10);
    RenderFrame();
    Device().TakeTextureWrites();

    // Nothing was invalidated since the last frame, so the windows are drawn from the textures
    // they already have.
    RenderFrame();
    EXPECT_TRUE(Device().TakeTextureWrites().empty());

    control->colour = 0xFF00FFFF;
    control->Invalidate();
    RenderFrame();
    ExpectWrites(Device().TakeTextureWrites(), {{TileId(*first, 0), 0, {5, 5, 25, 15}}});
    ExpectTilesShowBitmap(*first->GetSurface());
    ExpectTilesShowBitmap(*second->GetSurface());
}

TEST_F(UIWindowUploadTest, AMovedWindowSendsNothingAndIsDrawnAtItsNewPlace) {
    UploadPanel* panel = OpenPanel(10, 20, 100, 60);
    RenderFrame();
    Device().TakeTextureWrites();

    panel->Move(50, 70);
    // Render() is called directly instead of RenderFrame(), because the list entries must be read
    // before DrawScene() empties the lists.
    g_windowMgr.Render();
    EXPECT_TRUE(Device().TakeTextureWrites().empty());
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 1u);
    EXPECT_EQ(g_renderer->GetListEntry(RL_SCREEN, 0)->vertices[0].x, 50.0f);
    EXPECT_EQ(g_renderer->GetListEntry(RL_SCREEN, 0)->vertices[0].y, 70.0f);
    ASSERT_TRUE(g_renderer->DrawScene());
    ExpectTilesShowBitmap(*panel->GetSurface());
}

TEST_F(UIWindowUploadTest, AResizedWindowGetsNewTilesFilledWholeThenOnlyRepaints) {
    UploadPanel* panel = OpenPanel(0, 0, 100, 60);
    UploadFilledControl* control = AddControl(*panel, 5, 5, 20, 10);
    RenderFrame();
    Device().TakeTextureWrites();

    panel->Resize(280, 90);
    RenderFrame();
    ASSERT_EQ(panel->GetSurface()->GetTiles().size(), 2u);
    // The new width of 280 needs tiles of 256 and 24. Both are new textures without contents, so
    // each is written over its full height of 90, not just where a control changed.
    ExpectWrites(Device().TakeTextureWrites(),
                 {{TileId(*panel, 0), 0, {0, 0, 256, 90}}, {TileId(*panel, 1), 0, {0, 0, 24, 90}}});
    ExpectTilesShowBitmap(*panel->GetSurface());

    control->colour = 0xFF808080;
    control->Invalidate();
    RenderFrame();
    ExpectWrites(Device().TakeTextureWrites(), {{TileId(*panel, 0), 0, {5, 5, 25, 15}}});
    ExpectTilesShowBitmap(*panel->GetSurface());
}

TEST_F(UIWindowUploadTest, ABackBufferThatGrowsRefillsItsNewTextures) {
    UploadPanel* panel = OpenPanel(0, 0, 100, 60);
    RenderFrame();
    // The device numbers its textures without ever reusing a number; a
    // texture's address could be reused once it is freed.
    const int32_t before = TileId(*panel, 0);
    ASSERT_NE(before, 0);
    Device().TakeTextureWrites();

    // Growing the back buffer re-creates its pixels and drops its textures;
    // the next frame paints and sends everything again.
    panel->GetSurface()->Resize(120, 80);
    // The new pixels hold nothing of the old picture, so the panel and its content have to be
    // painted anew.
    panel->InvalidateAll();
    RenderFrame();
    ASSERT_EQ(panel->GetSurface()->GetTiles().size(), 1u);
    EXPECT_NE(TileId(*panel, 0), before);
    ExpectWrites(Device().TakeTextureWrites(), {{TileId(*panel, 0), 0, {0, 0, 120, 80}}});
    ExpectTilesShowBitmap(*panel->GetSurface());
}

TEST_F(UIWindowUploadTest, PixelsWrittenDirectlyByATriangleReachTheTiles) {
    auto* window = new UIFrameWnd();
    window->Create(64, 64);
    g_windowMgr.AddWindow(window);
    RenderFrame();
    Device().TakeTextureWrites();

    // Draws straight into the back buffer without Invalidate(), so the bitmap itself must note the
    // change. Which rectangle is sent is left open: the test asks only for some write and for
    // matching tiles.
    window->FillTriangle(10, 10, 50, 10, 10, 50, 0x000000FF);
    RenderFrame();
    EXPECT_FALSE(Device().TakeTextureWrites().empty());
    ExpectTilesShowBitmap(*window->GetSurface());
}

// The 32-bit path: a back buffer whose pixels carry alpha is one texture of
// kind 4 holding the pixels as they are.
TEST_F(UIWindowUploadTest, AnAlphaBackBufferSendsOnlyTheChangedRectangleOfItsOneTexture) {
    CDCBitmap bitmap(300, 40);
    bitmap.SetAlphaMode(1);
    bitmap.Clear(nullptr, 0x80102030);
    // The first draw creates the texture. At 300 wide, 16-bit tiles would need two, while this
    // path must make do with one.
    bitmap.DrawToScreen(0, 0, 300, 40, 0xFFFFFFFF);
    ASSERT_EQ(bitmap.GetTiles().size(), 1u);
    ASSERT_EQ(bitmap.GetTiles()[0]->GetPixelKind(), PIXELKIND_8888);
    const int32_t id = Device().GetTextureId(bitmap.GetTiles()[0]->GetDeviceSurface());
    Device().TakeTextureWrites();

    // Lies entirely beyond x = 256 and is expected back unshifted, as there is no tile border on
    // this path.
    const platform::SurfaceRect rect{270, 5, 290, 15};
    bitmap.Clear(&rect, 0x40AABBCC);
    bitmap.DrawToScreen(0, 0, 300, 40, 0xFFFFFFFF);
    ExpectWrites(Device().TakeTextureWrites(), {{id, 0, rect}});

    platform::Surface* surface = bitmap.GetTiles()[0]->GetDeviceSurface();
    platform::LockedPixels locked;
    ASSERT_TRUE(surface->Lock(nullptr, platform::LockAccess::ReadOnly, locked));
    // Reads through the locked pointer, so it may be called only before Unlock(). Texels take 4
    // bytes here.
    auto texel = [&](int32_t x, int32_t y) {
        uint32_t value = 0;
        std::memcpy(&value, locked.bits + y * locked.pitch + x * 4, 4);
        return value;
    };
    // Clear() takes 0xAABBGGRR and the texture holds 0xAARRGGBB, so 0x80102030 reads back as
    // 0x80302010 with its alpha kept. The four points are the first and last texel of the changed
    // rectangle and their neighbours just outside it.
    EXPECT_EQ(texel(269, 5), 0x80302010u);
    EXPECT_EQ(texel(270, 5), 0x40CCBBAAu);
    EXPECT_EQ(texel(289, 14), 0x40CCBBAAu);
    EXPECT_EQ(texel(290, 14), 0x80302010u);
    surface->Unlock();
}

TEST_F(UIWindowUploadTest, SwitchingTheAlphaModeSendsTheWholeBackBufferAgain) {
    CDCBitmap bitmap(100, 40);
    bitmap.Clear(nullptr, 0x00102030);
    bitmap.DrawToScreen(0, 0, 100, 40, 0xFFFFFFFF);

    // Uploaded once while the pixels carry alpha (some of it 0), then back to
    // tiles: a small change sends everything, forced opaque.
    bitmap.SetAlphaMode(1);
    const platform::SurfaceRect seeThrough{0, 0, 10, 10};
    bitmap.Clear(&seeThrough, 0x00FFFFFF);
    bitmap.DrawToScreen(0, 0, 100, 40, 0xFFFFFFFF);
    // Taken after the alpha-mode draw, so that only the switch back to tiles is measured.
    Device().TakeTextureWrites();

    bitmap.SetAlphaMode(0);
    const platform::SurfaceRect small{50, 0, 60, 10};
    bitmap.Clear(&small, 0xFF000000);
    bitmap.DrawToScreen(0, 0, 100, 40, 0xFFFFFFFF);
    const int32_t id = Device().GetTextureId(bitmap.GetTiles()[0]->GetDeviceSurface());
    // Just 10 x 10 pixels changed, but the 16-bit tile has none of the current pixels yet, so all
    // 100 x 40 are sent. The area cleared to 0x00FFFFFF must show as opaque white, 0xFFFF, in the
    // tile.
    ExpectWrites(Device().TakeTextureWrites(), {{id, 0, {0, 0, 100, 40}}});
    ExpectTilesShowBitmap(bitmap);
}

}  // namespace
