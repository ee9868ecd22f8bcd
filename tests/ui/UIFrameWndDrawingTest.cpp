/*
 * Draws UIFrameWnd's parts and whole message boxes into their surfaces and checks single pixels,
 * the recorded text draws or a reference PNG. The fixture writes solid-colour bitmaps into a
 * temporary client folder, the drawing code loads them by name, and the colour found at a pixel
 * tells which piece covers it. A test writes just the pieces it needs, and a piece left out is
 * itself a case. The resource cache, language settings, item descriptions, font table and window
 * manager are global, so TearDown empties or restores them for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"
#include "support/SpriteWriter.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FF;  // the surface's transparent colour

// Interface bitmaps written into a temp client folder, the colour chip, and a
// fixed-width fake rasterizer that records the texts drawn.
class UIFrameWndDrawingTest : public testkit::ClientFolderTest {
protected:
    // The two chip colours sit at the points that WriteColorChip fills; the points and these notes
    // must change together.
    static constexpr uint32_t kChipInside = 0xFFE8E0D0;  // (2, 2)
    static constexpr uint32_t kChipBorder = 0xFF506070;  // (14, 6)

    void SetUp() override {
        // The cache is given this object's address, so it is static and stays valid across the
        // tests.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        // Saved before the reset, so that TearDown can put back what was there before the test.
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        m_rasterizer.advance = 6;
        WriteColorChip();
    }
    // The windows go first, while the bitmaps and fonts they draw with still exist; the cache and
    // the font table are emptied after them.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CResourceCache::GetInstance().ReleaseAll();
        ClearItemDescs();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    void WriteInterfaceBitmap(const std::string& utf8Name, int32_t width, int32_t height, uint32_t colour) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name),
                      testkit::SolidBmpFile(width, height, colour));
    }
    void WriteColorChip() {
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{2, 2, kChipInside}, {14, 6, kChipBorder}}));
    }
    // The end pieces share one colour and the middle has another, so a pixel check finds the
    // seams. The widths 12, 10 and 8 and the height 17 are what the title bar tests calculate
    // with.
    void WriteTitleBarPieces() {
        WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF304080);
        WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 10, 17, 0xFF5060A0);
        WriteInterfaceBitmap("basic_interface/titlebar_right.bmp", 8, 17, 0xFF304080);
        WriteInterfaceBitmap("basic_interface/sys_base_off.bmp", 9, 9, 0xFFF0C020);
        WriteInterfaceBitmap("basic_interface/sys_close_off.bmp", 11, 11, 0xFFC02020);
        WriteInterfaceBitmap("basic_interface/sys_close_on.bmp", 11, 11, 0xFFFF4040);
        WriteInterfaceBitmap("basic_interface/sys_mini_off.bmp", 11, 11, 0xFF20A020);
        WriteInterfaceBitmap("basic_interface/sys_mini_on.bmp", 11, 11, 0xFF40FF40);
    }
    // 6 wide at each end, 10 in the middle and 21 high: the button bar test derives its rows from
    // these sizes.
    void WriteButtonBarPieces() {
        WriteInterfaceBitmap("basic_interface/btnbar_left.bmp", 6, 21, 0xFF203040);
        WriteInterfaceBitmap("basic_interface/btnbar_mid.bmp", 10, 21, 0xFF405060);
        WriteInterfaceBitmap("basic_interface/btnbar_right.bmp", 6, 21, 0xFF203040);
    }
    // Each of the three pictures of a button has its own colour, so the reference PNG also fixes
    // which one is shown.
    void WriteMessageBoxButtons() {
        WriteInterfaceBitmap("btn_ok.bmp", 42, 20, 0xFF3070C0);
        WriteInterfaceBitmap("btn_ok_a.bmp", 42, 20, 0xFF4080D0);
        WriteInterfaceBitmap("btn_ok_b.bmp", 42, 20, 0xFF2060B0);
        WriteInterfaceBitmap("btn_cancel.bmp", 42, 20, 0xFFC07030);
        WriteInterfaceBitmap("btn_cancel_a.bmp", 42, 20, 0xFFD08040);
        WriteInterfaceBitmap("btn_cancel_b.bmp", 42, 20, 0xFFB06020);
    }

    // Rows lie one after another, each as long as the surface is wide. The point isn't checked, so
    // it must lie inside the window. A result of kKey means that nothing was drawn there.
    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }
    // Returns an empty string when the window equals the stored picture, otherwise a text that the
    // failing EXPECT_EQ prints. The pixels are copied as one block, which relies on the surface
    // being exactly as wide as the window.
    static std::string MatchExpected(const UIWindow& window, const char* name) {
        testkit::RgbaImage image;
        image.width = window.m_width;
        image.height = window.m_height;
        const CDCBitmap* surface = window.GetSurface();
        image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
        return testkit::MatchPng(image, testkit::SourcePath(std::string("tests/ui/data/") + name).string(),
                                 0);
    }
    // The texts drawn so far as "text@x,y#colour".
    std::vector<std::string> TextDraws() const {
        std::vector<std::string> draws;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            // Cuts each UTF-16 unit down to one char, which keeps ASCII texts intact. Tests with
            // other texts must compare draw.text itself.
            std::string text(draw.text.begin(), draw.text.end());
            char colour[16];
            // The top byte is masked off, so the colour is always six digits: 0xFFFFFFFF gives
            // "FFFFFF".
            std::snprintf(colour, sizeof colour, "%06X", draw.colour & 0xFFFFFF);
            draws.push_back(text + "@" + std::to_string(draw.x) + "," + std::to_string(draw.y) + "#" +
                            colour);
        }
        return draws;
    }

    // Declared before m_textServices, which holds its address, and so destroyed after it.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    LanguageSettings m_savedLanguage;
};

// GetNumberColor is static and needs no window or files, so this test does without the fixture.
TEST(UIFrameWndNumberColorTest, SizeClassesGiveTheirColours) {
    struct Case {
        int64_t value;
        uint32_t first;
        uint32_t second;
    };
    // The values sit at the class limits: 9 and 10, 999 and 1000, 999,999,999 and 1,000,000,000. A
    // negative value gets the colours of a single digit. The last value is 2 to the power of 32,
    // which would become 0 if it were cut to 32 bits and would then get the colours of 9.
    const Case cases[] = {
        {-5, 0xFFFF00, 0x000000},
        {9, 0xFFFF00, 0x000000},
        {10, 0xC800C8, 0xFF0000},
        {999, 0xFFFF00, 0xFF0000},
        {1000, 0x00FFFF, 0x0000FF},
        {10'000, 0xFF1EFF, UIFrameWnd::kNoColour},
        {100'000, 0xFF0000, UIFrameWnd::kNoColour},
        {1'000'000, 0x00FF00, 0x000000},
        {10'000'000, 0x0000FF, UIFrameWnd::kNoColour},
        {100'000'000, 0x64C8C8, 0x000000},
        {999'999'999, 0x64C8C8, 0x000000},
        {1'000'000'000, 0x7F00FF, 0x0000FF},
        {4'294'967'296, 0x7F00FF, 0x0000FF},
    };
    for (const Case& c : cases) {
        const UIFrameWnd::NumberColors colours = UIFrameWnd::GetNumberColor(c.value);
        EXPECT_EQ(colours.first, c.first) << c.value;
        EXPECT_EQ(colours.second, c.second) << c.value;
    }
}

TEST_F(UIFrameWndDrawingTest, NarrowSysBoxesStillTakeOneTileAndFourteenTakeNone) {
    // Just the top and bottom middle pieces exist. The corners have no bitmap, so (0, 0) keeps the
    // surface's colour in the last check.
    WriteInterfaceBitmap("sysbox_mu.bmp", 14, 14, 0xFF200000);
    WriteInterfaceBitmap("sysbox_md.bmp", 14, 14, 0xFF700000);
    UIFrameWnd wide;
    wide.Create(40, 40);
    wide.DrawSysBox(0, 0, 20, 30);
    // One top and one bottom tile at x 14, reaching past the box's width.
    EXPECT_EQ(Pixel(wide, 14, 0), 0xFF200000u);
    // The tile is 14 wide from x 14, so 27 is its last column, although the box ends at 19.
    EXPECT_EQ(Pixel(wide, 27, 0), 0xFF200000u);
    EXPECT_EQ(Pixel(wide, 28, 0), kKey);
    // The bottom tile starts at 30 - 14 = 16.
    EXPECT_EQ(Pixel(wide, 14, 16), 0xFF700000u);
    UIFrameWnd narrow;
    narrow.Create(40, 40);
    // At width 14 the place of the first tile, x 14, is already the box's end, so none is drawn.
    narrow.DrawSysBox(0, 0, 14, 30);
    EXPECT_EQ(Pixel(narrow, 14, 0), kKey);
    EXPECT_EQ(Pixel(narrow, 0, 0), kKey);
}

TEST_F(UIFrameWndDrawingTest, TitleBarTilesItsMiddleAndDrawsTheTitleTwice) {
    WriteTitleBarPieces();
    UIFrameWnd window;
    window.Create(35, 20);
    // The return value is the height of the bar's pieces, 17.
    EXPECT_EQ(window.DrawTitleBar(false, "Ab", 0), 17);
    // 35 - 12 - 8 = 15: two middle tiles from x 12; they are drawn after the
    // right piece, so the second covers it up to x 31.
    EXPECT_EQ(Pixel(window, 11, 0), 0xFF304080u);
    EXPECT_EQ(Pixel(window, 12, 0), 0xFF5060A0u);
    EXPECT_EQ(Pixel(window, 31, 16), 0xFF5060A0u);
    // The right piece lies at 35 - 8 = 27, so after the second middle tile only its columns 32..34
    // remain visible.
    EXPECT_EQ(Pixel(window, 32, 0), 0xFF304080u);
    EXPECT_EQ(Pixel(window, 0, 17), kKey);
    // The draws are listed in order: white one pixel right and down first, then black over it,
    // which gives the title a light shadow.
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"Ab@19,4#FFFFFF", "Ab@18,3#000000"}));
}

TEST_F(UIFrameWndDrawingTest, TitleBarWithoutPiecesStillDrawsTheTitle) {
    UIFrameWnd window;
    window.Create(35, 20);
    EXPECT_EQ(window.DrawTitleBar(false, "Ab", 0), 0);
    // The title is placed from the bar's height: 17 - 13 = 4 with the pieces, 0 - 13 = -13 without
    // them. The bar then returns 0 and the title lies above the window, but both draws are still
    // made.
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"Ab@19,-13#FFFFFF", "Ab@18,-14#000000"}));
}

TEST_F(UIFrameWndDrawingTest, ButtonBarRowsStackUpFromTheBottom) {
    WriteButtonBarPieces();
    UIFrameWnd window;
    window.Create(30, 60);
    // Two rows are drawn, but the result is the height of one. In a window 60 high they cover y
    // 39..59 and 18..38, so y 17 is the first row left untouched.
    EXPECT_EQ(window.DrawButtonBar(0, 0, 2), 21);
    EXPECT_EQ(Pixel(window, 0, 59), 0xFF203040u);
    EXPECT_EQ(Pixel(window, 0, 18), 0xFF203040u);
    EXPECT_EQ(Pixel(window, 0, 17), kKey);
    EXPECT_EQ(Pixel(window, 10, 40), 0xFF405060u);
    // The right piece of the upper row: it covers x 24..29, up to the window's edge.
    EXPECT_EQ(Pixel(window, 29, 20), 0xFF203040u);
}

TEST_F(UIFrameWndDrawingTest, ItemCountsAreOutlinedAndMoveLeftFromAThousand) {
    UIFrameWnd window;
    window.Create(40, 40);
    ITEM_RECORD item;
    item.m_idText = "501";
    // Neither 0 nor -1 prints a count here; DrawTintedItemIcon differs for -1.
    for (int32_t count : {0, -1}) {
        item.m_count = count;
        window.DrawItemIcon(0, 0, &item, false, false);
    }
    EXPECT_TRUE(TextDraws().empty());
    item.m_count = 7;
    window.DrawItemIcon(2, 3, &item, false, false);
    // Four white draws, one pixel to each side of (16, 18), form the outline and the black one
    // comes last, on top. The place is the icon's (2, 3) plus (14, 15).
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"7@17,18#FFFFFF", "7@15,18#FFFFFF", "7@16,19#FFFFFF",
                                                     "7@16,17#FFFFFF", "7@16,18#000000"}));
    // The rasterizer keeps adding to its list, so it is emptied before the next count.
    m_rasterizer.draws.clear();
    item.m_count = 1000;
    window.DrawItemIcon(2, 3, &item, false, false);
    // The last draw is the black one in the middle of the outline. From 1000 on it starts at the
    // icon's own x, 2 instead of 16, so that four digits fit.
    EXPECT_EQ(TextDraws().back(), "1000@2,18#000000");
    m_rasterizer.draws.clear();
    window.DrawItemIcon(2, 3, &item, false, true);
    // With the last flag set the count is drawn once, without an outline, at the icon's place plus
    // (16, 20).
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"1000@18,23#000000"}));
}

// Icon 0xFF306090 averages 96: grey lifts it to 120, red sets red to 200 over 100.
TEST_F(UIFrameWndDrawingTest, TintedItemIconUsesTheCallersIdentifiedFlagAndPrintsMinusOne) {
    // The two icons have the same colour but different sizes, 4 x 4 and 3 x 3, so the covered area
    // tells which one was drawn.
    ITEM_DESC desc501;
    desc501.identifiedResName = "tint_known";
    desc501.unidentifiedResName = "tint_unknown";
    SetItemDesc(501, desc501);
    WriteInterfaceBitmap("item/tint_known.bmp", 4, 4, 0xFF306090);
    WriteInterfaceBitmap("item/tint_unknown.bmp", 3, 3, 0xFF306090);
    UIFrameWnd window;
    window.Create(40, 40);
    ITEM_RECORD item;
    item.m_idText = "501";
    item.m_identified = 1;
    item.m_count = 0;
    // The record says identified, but the call passes false, and the call must win. A count of 0
    // prints nothing.
    window.DrawTintedItemIcon(0, 2, 3, &item, false, false);
    EXPECT_TRUE(TextDraws().empty());
    EXPECT_EQ(Pixel(window, 2, 3), 0xFF787878u);
    EXPECT_EQ(Pixel(window, 4, 5), 0xFF787878u);
    EXPECT_EQ(Pixel(window, 5, 5), kKey);  // the 3 x 3 unidentified icon, not the 4 x 4 one

    item.m_count = -1;
    window.DrawTintedItemIcon(1, 10, 3, &item, true, true);
    // (13, 6) is the last pixel of a 4 x 4 icon at (10, 3); the 3 x 3 one would end at (12, 5).
    // 0xC8 is 200 and 0x64 is 100.
    EXPECT_EQ(Pixel(window, 13, 6), 0xFFC86464u);
    // Unlike DrawItemIcon, this prints -1. The last flag places it at (10 + 16, 3 + 20), without
    // an outline.
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"-1@26,23#000000"}));
    m_rasterizer.draws.clear();
    item.m_count = 1000;
    window.DrawTintedItemIcon(1, 10, 3, &item, true, false);
    EXPECT_EQ(TextDraws().back(), "1000@10,18#000000");
}

TEST_F(UIFrameWndDrawingTest, FillTriangleFillsThePixelsInsideTheEdges) {
    UIFrameWnd window;
    window.Create(8, 6);
    // The slanted edge runs from (7, 1) to (1, 5). The rows expected below agree with testing
    // pixel centres: at y 1.5 the edge is at x 6.25, so the centres 1.5 to 5.5 are inside and five
    // pixels are filled; at y 4.5 it is at 1.75, which leaves one.
    window.FillTriangle(1, 1, 7, 1, 1, 5, 0x000000FF);
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 6; ++y) {
        std::string row;
        // Any colour other than kKey counts as filled, so the picture of the shape doesn't depend
        // on the channel order checked at the end.
        for (int32_t x = 0; x < 8; ++x) row += Pixel(window, x, y) == kKey ? '.' : '#';
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"........", ".#####..", ".####...", ".##.....", ".#......",
                                              "........"}));
    // The colour comes as 0x00BBGGRR and is stored as 0x00RRGGBB.
    EXPECT_EQ(Pixel(window, 1, 1), 0x00FF0000u);
}

// Builds a clip that shows one image of the sprite; an index of -1 means no image. The default
// zooms keep the image's own size.
CSprClip Clip(int32_t x, int32_t y, int32_t index, float zoomX = 1.0f, float zoomY = 1.0f) {
    CSprClip clip;
    clip.x = x;
    clip.y = y;
    clip.spriteIndex = index;
    clip.zoomX = zoomX;
    clip.zoomY = zoomY;
    return clip;
}

TEST_F(UIFrameWndDrawingTest, SpritesAreFittedIntoTheirBox) {
    testkit::WriteDiskFile(m_client.File("data/sprite/fit.spr"),
                           testkit::SpriteWriter(0x0100)
                               .RawImage(20, 40, std::vector<uint8_t>(800, 1))
                               .RawImage(10, 10, std::vector<uint8_t>(100, 1))
                               .Bytes());
    // The name is relative to the client's data folder: it finds the file just written as
    // data/sprite/fit.spr.
    CSprRes sprite;
    ASSERT_TRUE(sprite.Load("sprite\\fit.spr"));
    CMotion tall;
    tall.clips = {Clip(0, 0, 0)};
    CMotion wide;
    // Image 1 covers (-10, -5) to (0, 5). Image 0, 20 x 40, is zoomed to 40 x 20 and covers (0, 0)
    // to (40, 20). Together they span 50 x 25.
    wide.clips = {Clip(-10, -5, 1), Clip(0, 0, 0, 2.0f, 0.5f)};
    CMotion noImage;
    // The second clip has an image, yet the fit must fail because the first has none.
    noImage.clips = {Clip(0, 0, -1), Clip(0, 0, 0)};

    struct Case {
        const CMotion* motion;
        int32_t boxWidth, boxHeight;
        int32_t offsetX, offsetY;
        float scale;
    };
    // The scale is the smaller of the two ratios and at most 1. For 30 x 20 it is 20 / 40 = 0.5,
    // which makes the image 10 wide and leaves (30 - 10) / 2 = 10 on the left. In the last case
    // the left edge, -10 x 0.5 = -5, is moved to 0, hence the offset 5.
    const Case cases[] = {
        {&tall, 100, 100, 40, 30, 1.0f},  // smaller than the box: centred
        {&tall, 30, 20, 10, 0, 0.5f},     // taller than wide: fitted by height
        {&wide, 25, 100, 5, 45, 0.5f},    // 50 x 25 from (-10, -5): fitted by width
    };
    for (const Case& c : cases) {
        // The start values match none of the expected results, so an output left unwritten is
        // noticed.
        int32_t x = -1;
        int32_t y = -1;
        float scale = 0.0f;
        ASSERT_TRUE(UIFrameWnd::ComputeSpriteFit(c.motion, &sprite, c.boxWidth, c.boxHeight, x, y, scale));
        EXPECT_EQ(x, c.offsetX) << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(y, c.offsetY) << c.boxWidth << "x" << c.boxHeight;
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
    int32_t x = 0;
    int32_t y = 0;
    float scale = 0.0f;
    // Three inputs with nothing to fit: a first clip without an image, a box of no width and no
    // sprite. Each must return false.
    EXPECT_FALSE(UIFrameWnd::ComputeSpriteFit(&noImage, &sprite, 50, 50, x, y, scale));
    EXPECT_FALSE(UIFrameWnd::ComputeSpriteFit(&tall, &sprite, 0, 50, x, y, scale));
    EXPECT_FALSE(UIFrameWnd::ComputeSpriteFit(&tall, nullptr, 50, 50, x, y, scale));
}

TEST_F(UIFrameWndDrawingTest, FrameWindowPicture) {
    WriteTitleBarPieces();
    WriteButtonBarPieces();
    auto* window = new UIFrameWnd();
    window->Create(96, 64);
    window->MakeBaseButton();
    window->MakeMiniButton("Minimise", 0);
    window->MakeCloseButton("Close", 0);
    // The window is handed to the manager, and TearDown's RemoveAllWindows takes it out again.
    g_windowMgr.AddWindow(window);
    window->ClearDC(kKey);
    window->DrawTitleBar(false, "Frame", 0);
    // 17 is the height of the title bar pieces, so the panel begins right below the bar.
    window->DrawPanelBack(17, 0, nullptr);
    window->DrawButtonBar(0, 0, 1);
    // The parts were drawn by hand above, so the redraw flag is cleared before UpdateSurface. The
    // texts checked below show that the title was drawn just once.
    window->m_needRedraw = 0;
    window->UpdateSurface(1);
    EXPECT_EQ(MatchExpected(*window, "frame_window.png"), "");
    EXPECT_EQ(TextDraws(), (std::vector<std::string>{"Frame@19,4#FFFFFF", "Frame@18,3#000000"}));
    // The system buttons carry their ids and tooltips.
    ASSERT_EQ(window->GetChildren().size(), 3u);
    // The children stand in the order they were made: base, mini, close. At 11 wide, the mini
    // button covers x 68..78 and the close button 82..92.
    EXPECT_EQ(window->GetChildren()[1]->m_id, kMiniButtonId);
    EXPECT_EQ(window->GetChildren()[1]->m_x, 96 - 28);
    EXPECT_EQ(window->GetChildren()[2]->m_id, kCloseButtonId);
    EXPECT_EQ(window->GetChildren()[2]->m_x, 96 - 14);
    EXPECT_EQ(dynamic_cast<UIButton*>(window->GetChildren()[2])->m_toolTip, "Close");
}

TEST_F(UIFrameWndDrawingTest, MessageBoxPicture) {
    WriteTitleBarPieces();
    WriteMessageBoxButtons();
    auto* box = new UIMessageBox();
    box->SetupMessageBox("Sure?", 2, true, 0, "Message", 140, 80, false, nullptr);
    g_windowMgr.AddWindow(box);
    // No drawing call is made in this test: the box paints its own title bar, text and buttons
    // during the update.
    box->UpdateSurface(1);
    EXPECT_EQ(MatchExpected(*box, "message_box.png"), "");
    const std::vector<std::string> draws = TextDraws();
    // The two texts are searched for, not compared as a whole list, so other draws and their order
    // don't matter.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "Message@19,4#FFFFFF"), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), "Sure?@3,4#000000"), draws.end());
}

// In a game whose data is in code page 1252 (its fonts take ANSI text), a
// box's title is still one of the program's own texts, in code page 949, and
// so is an error box's text with its file name; the box's other texts stay
// in the game's code page.
TEST_F(UIFrameWndDrawingTest, BoxTitlesAndErrorTextsAreReadInCodePage949WhateverTheGamesCodePage) {
    testkit::FakeTextInput englishKeyboard;
    englishKeyboard.keyboardLanguage = 0x0409;
    // These services last until the end of the test body. Only the text input and the code page
    // are given, and the checks below rely on the draws still reaching m_rasterizer.
    testkit::ScopedServices input{platform::Services{.textInput = &englishKeyboard, .codePage = 1252}};
    GetLanguageSettings().languageKind = 1;
    GetLanguageSettings().serviceType = 6;
    GetLanguageSettings().codePage = 1252;
    WriteTitleBarPieces();
    WriteMessageBoxButtons();
    // "메시지" in code page 949; "café" in code page 1252.
    const char* title = "\xB8\xDE\xBD\xC3\xC1\xF6";
    auto* box = new UIMessageBox();
    // The text and the title are passed in different code pages: byte E9 is é in 1252, while the
    // title's bytes are read in 949.
    box->SetupMessageBox("caf\xE9", 0, true, 0, title, 280, 120, false, nullptr);
    g_windowMgr.AddWindow(box);
    // "이팩트" in code page 949.
    EXPECT_TRUE(g_windowMgr.QueueErrorBox("Cannot find File : \xC0\xCC\xC6\xD1\xC6\xAE\\smoke.spr"));
    // Queuing alone shows nothing; the box joins the window list here, so this must come before
    // the loop that draws the windows.
    g_windowMgr.ShowQueuedErrorBoxes();
    // The test has no pointer to the error box, so it updates every window in the list.
    for (UIWindow* window : g_windowMgr.GetWindowList()) window->UpdateSurface(1);

    // Compares the UTF-16 texts directly, because TextDraws would cut the Korean letters down to
    // single bytes.
    std::vector<std::u16string> drawn;
    for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) drawn.push_back(draw.text);
    for (const std::u16string& text :
         {std::u16string(u"\uBA54\uC2DC\uC9C0"), std::u16string(u"caf\u00E9"), std::u16string(u"Error"),
          std::u16string(u"Cannot find File : \uC774\uD329\uD2B8\\smoke.spr")}) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << std::string(text.begin(), text.end());
    }
}

}  // namespace
