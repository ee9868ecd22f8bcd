#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/UIWindow.h"

namespace {

constexpr uint32_t kWindowDrawingKey = 0xFFFF00FF;  // the surface's transparent colour

// A bitmap resource made in memory.
class PixelBitmap : public CBitmapRes {
public:
    PixelBitmap(int32_t width, int32_t height, std::vector<uint32_t> pixels, bool hasAlpha = false) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(pixels);
        m_hasAlpha = hasAlpha ? 1 : 0;
    }
};

// Windows of a few pixels over a temp client folder whose interface bitmaps
// are written by the tests, with a fixed-width fake rasterizer for texts.
class UIWindowDrawingTest : public testkit::ClientFolderTest {
protected:
    // Colours of the nine box pieces and the colour chip, as loaded (opaque).
    static constexpr uint32_t kLeftUp = 0xFF100000;
    static constexpr uint32_t kMiddleUp = 0xFF200000;
    static constexpr uint32_t kRightUp = 0xFF300000;
    static constexpr uint32_t kLeftMiddle = 0xFF400000;
    static constexpr uint32_t kRightMiddle = 0xFF500000;
    static constexpr uint32_t kLeftDown = 0xFF600000;
    static constexpr uint32_t kMiddleDown = 0xFF700000;
    static constexpr uint32_t kRightDown = 0xFF800000;
    static constexpr uint32_t kBackground = 0xFF0000A0;
    // Colour chip (2, 2) and (22, 2) as pixels 0xAARRGGBB.
    static constexpr uint32_t kChipInside = 0xFF102030;
    static constexpr uint32_t kChipText = 0xFF405060;
    // A fill in the chip colour: the chip gives red, green and blue only.
    static constexpr uint32_t kChipFill = kChipInside & 0x00FFFFFF;

    void SetUp() override {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        rasterizer.advance = 6;
        WriteColorChip();
    }
    void TearDown() override {
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    // Writes a solid bitmap below the interface folder ("sysbox_lu.bmp" ...).
    void WriteInterfaceBitmap(const std::string& utf8Name, int32_t width, int32_t height, uint32_t colour) {
        WriteDataFile(testkit::InterfaceBitmapDataPath(utf8Name),
                      testkit::SolidBmpFile(width, height, colour));
    }

    void WriteColorChip() {
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{2, 2, kChipInside}, {22, 2, kChipText}}));
    }

    // The eight frame pieces, 14 x 14, except the left middle piece, which
    // is 16 wide so that it reaches into the inside of the box.
    void WriteSysBoxPieces() {
        WriteInterfaceBitmap("sysbox_lu.bmp", 14, 14, kLeftUp);
        WriteInterfaceBitmap("sysbox_mu.bmp", 14, 14, kMiddleUp);
        WriteInterfaceBitmap("sysbox_ru.bmp", 14, 14, kRightUp);
        WriteInterfaceBitmap("sysbox_lm.bmp", 16, 14, kLeftMiddle);
        WriteInterfaceBitmap("sysbox_rm.bmp", 14, 14, kRightMiddle);
        WriteInterfaceBitmap("sysbox_ld.bmp", 14, 14, kLeftDown);
        WriteInterfaceBitmap("sysbox_md.bmp", 14, 14, kMiddleDown);
        WriteInterfaceBitmap("sysbox_rd.bmp", 14, 14, kRightDown);
        WriteInterfaceBitmap("sysbox_bg.bmp", 14, 14, kBackground);
    }

    static uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }

    // The surface as rows of '.' (transparent) and '#' (anything else).
    static std::vector<std::string> Grid(const UIWindow& window, int32_t width, int32_t height) {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < height; ++y) {
            std::string row;
            for (int32_t x = 0; x < width; ++x) row += Pixel(window, x, y) == kWindowDrawingKey ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

    static int32_t CountPainted(const UIWindow& window) {
        int32_t count = 0;
        for (const std::string& row : Grid(window, window.m_width, window.m_height)) {
            for (const char cell : row) count += cell == '#' ? 1 : 0;
        }
        return count;
    }

    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &rasterizer}};
    LanguageSettings m_savedLanguage;
};

struct FillCase {
    int32_t x, y, w, h;
    int32_t left, top, right, bottom;  // painted area, right and bottom exclusive; empty when equal
};

TEST_F(UIWindowDrawingTest, FillBoxIsClippedToTheSurface) {
    const std::vector<FillCase> cases = {
        {-5, -5, 10, 10, 0, 0, 5, 5},   {15, 15, 10, 10, 15, 15, 20, 20},   {3, 4, 2, 1, 3, 4, 5, 5},
        {25, 0, 5, 5, 0, 0, 0, 0},      {0, 0, 0, 5, 0, 0, 0, 0},           {5, 5, -3, 4, 0, 0, 0, 0},
        {-30, -30, 10, 10, 0, 0, 0, 0}, {0, 0, 0x7FFFFFFF, 3, 0, 0, 20, 3},
    };
    for (const FillCase& c : cases) {
        UIWindow window;
        window.Create(20, 20);
        window.FillBox(c.x, c.y, c.w, c.h, 0x80332211);
        const int32_t area = (c.right - c.left) * (c.bottom - c.top);
        EXPECT_EQ(CountPainted(window), area) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // The fill colour comes in as 0xAABBGGRR and is stored as 0xAARRGGBB.
        if (area > 0) {
            EXPECT_EQ(Pixel(window, c.left, c.top), 0x80112233U);
            EXPECT_EQ(Pixel(window, c.right - 1, c.bottom - 1), 0x80112233U);
        }
    }
}

TEST_F(UIWindowDrawingTest, ClearDCStoresTheColourAndTheKeyMakesTheWindowSeeThrough) {
    UIWindow window;
    window.Create(20, 20);
    window.ClearDC(0x00FF00FF);
    EXPECT_EQ(Pixel(window, 19, 19), 0x00FF00FFU);
    EXPECT_EQ(CountPainted(window), 400);
    window.ClearDC(kWindowDrawingKey);
    EXPECT_EQ(CountPainted(window), 0);
    window.ClearRect(0xFFFFFFFF, 2, 3, 5, 4);
    EXPECT_EQ(CountPainted(window), 3);
    EXPECT_EQ(Pixel(window, 4, 3), 0xFFFFFFFFU);
    // A rectangle reaching outside is cut by the surface.
    window.ClearRect(0xFFFFFFFF, -4, 18, 30, 40);
    EXPECT_EQ(CountPainted(window), 3 + 40);
}

TEST_F(UIWindowDrawingTest, BoxOutlines) {
    UIWindow window;
    window.Create(20, 20);
    window.DrawBox(0, 0, 1, 1, 0);
    EXPECT_EQ(CountPainted(window), 1);
    EXPECT_NE(Pixel(window, 0, 0), kWindowDrawingKey);

    UIWindow boxes;
    boxes.Create(20, 20);
    boxes.DrawBox(1, 1, 5, 4, 0);
    boxes.DrawBox(16, 17, 6, 6, 0);  // cut at the right and bottom edges
    const std::vector<std::string> expected = {
        "....................", ".#####..............", ".#...#..............", ".#...#..............",
        ".#####..............", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "................####", "................#...", "................#...",
    };
    EXPECT_EQ(Grid(boxes, 20, 20), expected);
}

TEST_F(UIWindowDrawingTest, RoundBoxCutsItsCornersOnAThreePixelDiagonal) {
    UIWindow window;
    window.Create(20, 20);
    window.DrawRoundBox(0, 0, 10, 10, 0);
    window.FillRoundBox(10, 10, 10, 10, 0);
    const std::vector<std::string> expected = {
        "...####.............", ".##....##...........", ".#......#...........", "#........#..........",
        "#........#..........", "#........#..........", "#........#..........", ".#......#...........",
        ".##....##...........", "...####.............", ".............####...", "...........########.",
        "...........########.", "..........##########", "..........##########", "..........##########",
        "..........##########", "...........########.", "...........########.", ".............####...",
    };
    EXPECT_EQ(Grid(window, 20, 20), expected);
}

TEST_F(UIWindowDrawingTest, BitmapsAreClippedToTheSurface) {
    std::vector<uint32_t> pixels(16);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | static_cast<uint32_t>(i);
    pixels[5] = kWindowDrawingKey;
    const PixelBitmap bitmap(4, 4, pixels, true);

    UIWindow window;
    window.Create(20, 20);
    window.DrawBitmap(18, 18, &bitmap, false);
    window.DrawBitmap(-2, -2, &bitmap, false);
    // 2 x 2 pixels of each, one of them the bitmap's key pixel.
    EXPECT_EQ(CountPainted(window), 7);
    EXPECT_EQ(Pixel(window, 18, 18), 0xFF000000U);
    EXPECT_EQ(Pixel(window, 19, 19), kWindowDrawingKey);  // the bitmap's own key pixel, copied
    EXPECT_EQ(Pixel(window, 0, 0), 0xFF00000AU);
    EXPECT_EQ(Pixel(window, 1, 1), 0xFF00000FU);
    // The surface takes the bitmap's per-pixel-alpha flag.
    EXPECT_EQ(window.GetSurface()->GetAlphaMode(), 1);

    // Colour-keyed: the key pixel leaves what is there.
    window.ClearDC(0xFF000000 | 0x00ABCDEF);
    window.DrawBitmap(0, 0, &bitmap, true);
    EXPECT_EQ(Pixel(window, 1, 1), 0xFFEFCDABU);
    EXPECT_EQ(Pixel(window, 2, 1), 0xFF000006U);
    const PixelBitmap opaque(1, 1, {0xFF123456});
    window.DrawBitmap(0, 0, &opaque, false);
    EXPECT_EQ(window.GetSurface()->GetAlphaMode(), 0);

    // Nothing for a null bitmap or a window without a surface.
    window.DrawBitmap(0, 0, nullptr, false);
    UIWindow bare;
    bare.DrawBitmap(0, 0, &bitmap, false);
    bare.FillBox(0, 0, 5, 5, 0);
    EXPECT_EQ(bare.GetSurface(), nullptr);
}

TEST_F(UIWindowDrawingTest, ScaledBitmapRepeatsPixelsAndIsClipped) {
    const PixelBitmap bitmap(2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}, true);
    UIWindow window;
    window.Create(20, 20);
    window.DrawBitmapScaled(16, 16, 8, 8, &bitmap, 1);
    EXPECT_EQ(CountPainted(window), 16);
    EXPECT_EQ(Pixel(window, 16, 16), 0xFF000001U);
    EXPECT_EQ(Pixel(window, 19, 16), 0xFF000001U);
    EXPECT_EQ(Pixel(window, 19, 19), 0xFF000001U);
    window.DrawBitmapScaled(0, 0, 4, 4, &bitmap, 0);
    EXPECT_EQ(Pixel(window, 1, 1), 0xFF000001U);
    EXPECT_EQ(Pixel(window, 2, 1), 0xFF000002U);
    EXPECT_EQ(Pixel(window, 1, 2), 0xFF000003U);
    EXPECT_EQ(Pixel(window, 3, 3), 0xFF000004U);
    // The alpha flag of the surface is left alone.
    EXPECT_EQ(window.GetSurface()->GetAlphaMode(), 0);
}

TEST_F(UIWindowDrawingTest, TintedCopyIsKeptForEveryKindUntilRebuilt) {
    PixelBitmap bitmap(2, 1, {0xFF1E3C5A, kWindowDrawingKey});  // red 30, green 60, blue 90: grey 60
    UIWindow window;
    window.Create(20, 20);
    window.DrawTintedBitmap(0, 0, 0, &bitmap, true, false);
    EXPECT_EQ(Pixel(window, 0, 0), 0xFF787878U);  // raised to 120
    EXPECT_EQ(Pixel(window, 1, 0), kWindowDrawingKey);
    window.DrawTintedBitmap(1, 2, 0, &bitmap, false, false);
    EXPECT_EQ(Pixel(window, 2, 0), 0xFF787878U);        // still the grey copy
    EXPECT_EQ(Pixel(window, 3, 0), kWindowDrawingKey);  // the key copied unchanged
    window.DrawTintedBitmap(1, 4, 0, &bitmap, false, true);
    EXPECT_EQ(Pixel(window, 4, 0), 0xFFC86464U);  // red 200 over grey raised to 100
    window.DrawTintedBitmap(3, 6, 0, &bitmap, false, true);
    EXPECT_EQ(Pixel(window, 6, 0), 0xFF6464C8U);
}

TEST_F(UIWindowDrawingTest, SysBoxColoredTilesTheEdgesAndFillsTheInsideLast) {
    WriteSysBoxPieces();
    for (const auto& [width, expectedAt42] : {std::pair{56, kRightUp}, std::pair{57, kMiddleUp}}) {
        UIWindow window;
        window.Create(60, 44);
        window.DrawSysBoxColored(nullptr, 0, 0, width, 44, 0x00332211, 1);
        // n(28) = 2 top tiles at 14 and 28; n(29) = 3, the third at 42.
        EXPECT_EQ(Pixel(window, 42, 0), expectedAt42) << width;
        EXPECT_EQ(Pixel(window, 14, 0), kMiddleUp);
        EXPECT_EQ(Pixel(window, 0, 0), kLeftUp);
        EXPECT_EQ(Pixel(window, width - 1, 0), kRightUp);
        EXPECT_EQ(Pixel(window, 0, 14), kLeftMiddle);
        EXPECT_EQ(Pixel(window, width - 1, 14), kRightMiddle);
        EXPECT_EQ(Pixel(window, 0, 43), kLeftDown);
        EXPECT_EQ(Pixel(window, 20, 43), kMiddleDown);
        EXPECT_EQ(Pixel(window, width - 1, 43), kRightDown);
        // The inside is filled after the frame: over the wide left piece.
        EXPECT_EQ(Pixel(window, 15, 14), 0x00112233U);
        EXPECT_EQ(Pixel(window, width - 15, 29), 0x00112233U);
        EXPECT_EQ(Pixel(window, width - 14, 29), kRightMiddle);
    }
    // Size 0 is the window's size; without useColour the inside takes the colour chip.
    UIWindow window;
    window.Create(44, 30);
    window.DrawSysBoxColored(nullptr, 0, 0, 0, 0, 0x00332211, 0);
    EXPECT_EQ(Pixel(window, 43, 29), kRightDown);
    EXPECT_EQ(Pixel(window, 20, 15), kChipFill);
}

TEST_F(UIWindowDrawingTest, SysBoxTiledDrawsTheInsideFirst) {
    WriteSysBoxPieces();
    UIWindow window;
    window.Create(44, 44);
    window.DrawSysBoxTiled(nullptr, 0, 0, 0, -1, 1);
    EXPECT_EQ(Pixel(window, 15, 14), kLeftMiddle);  // the frame over the inside
    EXPECT_EQ(Pixel(window, 16, 14), kBackground);
    EXPECT_EQ(Pixel(window, 29, 29), kBackground);
    EXPECT_EQ(Pixel(window, 43, 43), kRightDown);
    EXPECT_EQ(Pixel(window, 43, 20), kRightMiddle);

    window.ClearDC(kWindowDrawingKey);
    window.DrawSysBoxTiled(nullptr, 0, 0, 44, 44, 0);
    EXPECT_EQ(Pixel(window, 15, 14), kLeftMiddle);
    EXPECT_EQ(Pixel(window, 16, 14), kChipFill);
}

TEST_F(UIWindowDrawingTest, SysBoxSkipsPiecesThatCannotBeLoaded) {
    WriteSysBoxPieces();
    WriteInterfaceBitmap("other_lu.bmp", 14, 14, kLeftUp);
    UIWindow window;
    window.Create(44, 44);
    window.DrawSysBoxTiled("유저인터페이스\\other_", 0, 0, 44, 44, 1);
    // Only the one piece of that prefix exists.
    EXPECT_EQ(CountPainted(window), 14 * 14);
    EXPECT_EQ(Pixel(window, 13, 13), kLeftUp);
}

TEST_F(UIWindowDrawingTest, FramePictureMatchesTheExpectedImage) {
    WriteSysBoxPieces();
    UIWindow window;
    window.Create(48, 48);
    window.DrawSysBoxTiled(nullptr, 2, 2, 44, 44, 1);
    window.FillRoundBox(16, 16, 16, 12, 0xFF00FFFF);
    window.DrawRoundBox(30, 30, 24, 24, 0xFFFFFFFF);
    testkit::RgbaImage image;
    image.width = 48;
    image.height = 48;
    const CDCBitmap* surface = window.GetSurface();
    image.pixels.assign(surface->GetPixels(), surface->GetPixels() + 48 * 48);
    EXPECT_EQ(testkit::MatchPng(image, testkit::SourcePath("tests/ui/data/sysbox_frame.png").string(), 0),
              "");
}

TEST_F(UIWindowDrawingTest, NewItemMarkIsDrawnWithoutColourKey) {
    const std::vector<uint8_t> bmp = testkit::WriteBmp24(2, 1, {0xFFFF00FF, 0xFF00FF00});
    WriteDataFile(reinterpret_cast<const char*>(u8"texture/유저인터페이스/basic_interface/new_item.bmp"),
                  std::string(bmp.begin(), bmp.end()));
    UIWindow window;
    window.Create(20, 20);
    window.ClearDC(0xFF000000);
    window.DrawNewItemMark(3, 4);
    EXPECT_EQ(Pixel(window, 3, 4), kWindowDrawingKey);
    EXPECT_EQ(Pixel(window, 4, 4), 0xFF00FF00U);
}

TEST_F(UIWindowDrawingTest, LabelBoxCentresLabelAndNumberInTheChipColour) {
    UIWindow window;
    window.Create(80, 20);
    window.DrawLabelBox(5, 2, "Fire", 20, 0xFF0000FF, 0xFF00FF00);
    EXPECT_EQ(Pixel(window, 5, 2), 0xFFFF0000U);    // border
    EXPECT_EQ(Pixel(window, 74, 17), 0xFFFF0000U);  // border, bottom right
    EXPECT_EQ(Pixel(window, 6, 3), 0xFF00FF00U);    // inside
    EXPECT_EQ(Pixel(window, 75, 2), kWindowDrawingKey);
    ASSERT_EQ(rasterizer.draws.size(), 1U);
    const testkit::FakeTextDraw& draw = rasterizer.draws[0];
    EXPECT_EQ(draw.text, u"Fire:20");
    // 7 characters of 6 pixels: 5 + (70 - 42) / 2.
    EXPECT_EQ(draw.x, 19);
    EXPECT_EQ(draw.y, 4);
    // The chip's red 0x40, green 0x50, blue 0x60 as a GDI colour.
    EXPECT_EQ(draw.colour, 0x00605040U);
}

}  // namespace
