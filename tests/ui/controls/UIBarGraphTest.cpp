/*
 * Exercises the bars that show a percentage or a value against its maximum: skinned ones put
 * together from bitmap pieces, plain coloured ones, ones coloured from a chip bitmap, and the
 * replay bar that asks its parent to seek. The fixture writes solid bitmaps into a temporary
 * client folder, one colour per piece, so a drawn row can be read back as a string of letters.
 * Text goes to a fake rasterizer that records each draw, and hover texts are taken from the
 * balloon of a mode that is current only during the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "support/BodyMode.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/UIWindowTestSupport.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UIReplayBarGraph.h"

namespace {

// Its red, green and blue bytes all differ, so a background that is touched or has its channels
// swapped shows up; on the surface it reads 0x785634.
constexpr uint32_t kUnpainted = 0x00345678;
constexpr uint32_t kChipFrame = 0xFF102030;  // (26, 2)
constexpr uint32_t kChipEmpty = 0xFF405060;  // (30, 2)
constexpr uint32_t kChipBar = 0xFF70A0C0;    // (2, 6)

// The letters of the piece colours in Row().
struct Piece {
    const char* name;
    uint32_t colour;
    char letter;
};
// Capitals stand for the blue pieces, small letters for the red ones, and punctuation for
// backgrounds. The colours must stay distinct, since Row() tells the pieces apart by colour alone.
const Piece kPieces[] = {
    {"basic_interface/gze_bg.bmp", 0xFF808080, '.'},
    {"basic_interface/gze_bg1.bmp", 0xFF606060, ','},
    {"basic_interface/gzeblue_left.bmp", 0xFF0000A0, 'L'},
    {"basic_interface/gzeblue_mid.bmp", 0xFF0000FF, 'M'},
    {"basic_interface/gzeblue_right.bmp", 0xFF000080, 'R'},
    {"basic_interface/gzered_left.bmp", 0xFFA00000, 'l'},
    {"basic_interface/gzered_mid.bmp", 0xFFFF0000, 'm'},
    {"basic_interface/gzered_right.bmp", 0xFF800000, 'r'},
    {"basic_interface/gze_bg_left.bmp", 0xFF101010, '<'},
    {"basic_interface/gze_bg_mid.bmp", 0xFF202020, '-'},
    {"basic_interface/gze_bg_right.bmp", 0xFF303030, '>'},
};

// Swaps the red and blue bytes and drops the top byte, turning a GDI colour into the surface's
// order: 0x7DFAFF becomes 0xFFFA7D.
uint32_t SurfaceColour(uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

uint32_t Pixel(const UIWindow& window, int32_t x, int32_t y) {
    const CDCBitmap* surface = window.GetSurface();
    // Pixels are stored row by row; nothing checks the range, so x and y have to lie within the
    // surface.
    return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
}

// Row 0 of a skinned bar as one letter per pixel ('?' for other colours).
std::string Row(const UIWindow& window) {
    std::string row;
    for (int32_t x = 0; x < window.m_width; ++x) {
        char letter = '?';
        for (const Piece& piece : kPieces) {
            if (Pixel(window, x, 0) == piece.colour) letter = piece.letter;
        }
        row += letter;
    }
    return row;
}

std::string Repeat(char letter, int32_t count) { return std::string(static_cast<size_t>(count), letter); }

// Pieces: left and right 4 wide, middle 1 wide, backgrounds 58 wide; the pet
// background's end pieces 3 wide. The colour chip is 32 x 8.
class UIBarGraphTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // Static because the cache is given its address and is itself a singleton that outlives a
        // single test.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        // Six pixels for each character make text widths, and so the centred positions, easy to
        // work out by hand.
        m_rasterizer.advance = 6;
        for (const Piece& piece : kPieces) {
            const std::string name = piece.name;
            int32_t width = 4;
            if (name.find("_mid") != std::string::npos) width = 1;
            if (name.ends_with("gze_bg.bmp") || name.ends_with("gze_bg1.bmp")) width = 58;
            // Both ends of the pet background are 3 wide. Its middle piece also contains
            // "gze_bg_", but it was set to 1 above, and the test for 4 keeps it that way.
            if (name.find("gze_bg_") != std::string::npos && width == 4) width = 3;
            WriteDataFile(testkit::InterfaceBitmapDataPath(name),
                          testkit::SolidBmpFile(width, 8, piece.colour));
        }
        std::vector<uint32_t> chip(32 * 8, 0xFF000000);
        // The index is y * 32 + x, so the frame colour at (26, 2) goes to entry 90. The three
        // marked pixels have colours of their own and the rest is black, so reading from a wrong
        // place on the chip gives a wrong colour.
        chip[2 * 32 + 26] = kChipFrame;
        chip[2 * 32 + 30] = kChipEmpty;
        chip[6 * 32 + 2] = kChipBar;
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(32, 8, chip);
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"), std::string(bmp.begin(), bmp.end()));
    }
    void TearDown() override {
        // The cache, the fonts and the language settings are global; they are dropped or restored
        // here so that the next test loads from its own folder and starts from the usual language.
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    std::vector<std::string> TextDraws() const {
        std::vector<std::string> draws;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            // Gives for example " 50%@10,3": the text, then the x and y it was drawn at.
            draws.push_back(std::string(draw.text.begin(), draw.text.end()) + "@" + std::to_string(draw.x) +
                            "," + std::to_string(draw.y));
        }
        return draws;
    }

    // Runs `body` while a mode is current; answers the text of its balloon.
    std::string BalloonDuring(const std::function<void()>& body) {
        std::string text;
        testkit::RunBodyInMode(MODE_GAME, [&](CMode& mode) {
            body();
            // The balloon has to be read inside the callback, while the mode is still current. Its
            // lines are joined without a separator, and having no balloon gives an empty string.
            if (mode.GetBalloon() != nullptr) {
                for (const std::string& line : mode.GetBalloon()->m_lines) text += line;
            }
        });
        return text;
    }

    testkit::FakeTextRasterizer m_rasterizer;
    // Declared after the rasterizer it points to, so it is destroyed first and the services never
    // outlive their target.
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    LanguageSettings m_savedLanguage;
};

// 58 wide: trunc(percent) x 50 / 100 middle pieces from x 4; red below 25.
TEST_F(UIBarGraphTest, SkinnedBarPiecesByPercent) {
    struct Case {
        float percent;
        std::string row;
    };
    // 24.9 is cut to 24 and gives 24 x 50 / 100 = 12 middle pieces in red; 25 gives 12.5, cut to
    // 12, in blue. At 0.5 there are no middle pieces but both ends still show, whereas 0 leaves
    // the background alone. A huge percentage fills the 54 pixels after the left piece and pushes
    // the right piece out of view.
    const std::vector<Case> cases = {
        {0.0f, Repeat('.', 58)},
        {0.5f, "llll" + std::string("rrrr") + Repeat('.', 50)},
        {24.9f, "llll" + Repeat('m', 12) + "rrrr" + Repeat('.', 38)},
        {25.0f, "LLLL" + Repeat('M', 12) + "RRRR" + Repeat('.', 38)},
        {50.0f, "LLLL" + Repeat('M', 25) + "RRRR" + Repeat('.', 25)},
        {100.0f, "LLLL" + Repeat('M', 50) + "RRRR"},
        {1e9f, "LLLL" + Repeat('M', 54)},
    };
    for (const Case& c : cases) {
        UIBarGraph graph;
        graph.Create(58, 8);
        graph.SetPercent(c.percent);
        graph.OnDraw();
        EXPECT_EQ(Row(graph), c.row) << c.percent;
    }
}

TEST_F(UIBarGraphTest, PlayerBarShowsItsEndPiecesAndTextAtZero) {
    int32_t value = 0;
    int32_t maximum = 10;
    UIBarGraphPlayer graph;
    graph.Create(58, 8);
    graph.SetValueSource(&value, &maximum);
    graph.OnDraw();
    EXPECT_EQ(Row(graph), "llllrrrr" + Repeat(',', 50));
    // "  0  /   10" is 11 characters of 6 pixels, centred in 58.
    EXPECT_EQ(TextDraws(), std::vector<std::string>{"  0  /   10@-4,-2"});

    // The bar was given the addresses of the two variables, so the new value takes effect at the
    // next draw without another SetValueSource: 5 of 10 is 50 percent, 25 middle pieces.
    value = 5;
    graph.OnDraw();
    EXPECT_EQ(Row(graph), "LLLL" + Repeat('M', 25) + "RRRR" + Repeat(',', 25));
}

// Unlike the player bar, this one draws neither end pieces nor text at zero. The later single
// entry in the text list therefore comes from the second draw alone.
TEST_F(UIBarGraphTest, HomunBarShowsOnlyItsBackgroundAtZero) {
    int32_t value = 0;
    int32_t maximum = 10;
    UIBarGraphHomun graph;
    graph.Create(58, 8);
    graph.SetValueSource(&value, &maximum);
    graph.OnDraw();
    EXPECT_EQ(Row(graph), Repeat('.', 58));
    EXPECT_TRUE(TextDraws().empty());
    value = 2;
    graph.OnDraw();
    EXPECT_EQ(Row(graph), "llll" + Repeat('m', 10) + "rrrr" + Repeat('.', 40));
    // The text is 11 x 6 = 66 pixels in a bar of 58, so it starts at (58 - 66) / 2 = -4.
    EXPECT_EQ(TextDraws(), std::vector<std::string>{"  2  /   10@-4,-2"});
}

TEST_F(UIBarGraphTest, ValueBarsWithoutValidSourcesDrawNothing) {
    int32_t value = 11;
    int32_t maximum = 10;
    UIBarGraphPlayer player;
    player.Create(58, 8);
    player.ClearDC(kUnpainted);
    // Drawn once without any source and once more with 11 of 10. The single pixel check after both
    // is enough, because either draw would have covered the marker colour.
    player.OnDraw();
    player.SetValueSource(&value, &maximum);
    player.OnDraw();
    EXPECT_EQ(Pixel(player, 0, 0), SurfaceColour(kUnpainted));

    UIBarGraph4 chipBar;
    chipBar.Create(40, 6);
    chipBar.ClearDC(kUnpainted);
    chipBar.SetValueSource(&value, &maximum);
    chipBar.OnDraw();
    EXPECT_EQ(Pixel(chipBar, 0, 0), SurfaceColour(kUnpainted));
    EXPECT_EQ(Pixel(chipBar, 20, 3), SurfaceColour(kUnpainted));
    EXPECT_TRUE(TextDraws().empty());
}

TEST_F(UIBarGraphTest, PetBarTilesItsBackgroundAndBluePieces) {
    UIPetInfoBarGraph graph;
    graph.Create(40, 8);
    graph.OnDraw();
    // 3 + 34 + 3 fills the 40 pixels. At 50 percent the bar takes 4 + 16 + 4 = 24, which leaves 13
    // middle background pieces before the right end.
    EXPECT_EQ(Row(graph), "<<<" + Repeat('-', 34) + ">>>");
    // (40 - 4 - 4) x 50 / 100 = 16 middle pieces.
    graph.SetPercent(50);
    graph.OnDraw();
    EXPECT_EQ(Row(graph), "LLLL" + Repeat('M', 16) + "RRRR" + Repeat('-', 13) + ">>>");
    // Larger than a signed 32-bit number can hold, where it would turn negative; the bar has to
    // come out full, with 40 - 4 = 36 middle pieces.
    graph.SetPercent(4'000'000'000u);
    graph.OnDraw();
    EXPECT_EQ(Row(graph), "LLLL" + Repeat('M', 36));
}

TEST_F(UIBarGraphTest, ColourBarHorizontalAndVertical) {
    UIBarGraph2 graph;
    graph.Create(60, 20);
    graph.SetPercent(50.0f);
    graph.OnDraw();
    const uint32_t back = SurfaceColour(GdiColour(142, 142, 142));
    const uint32_t fill = SurfaceColour(GdiColour(42, 75, 143));
    EXPECT_EQ(Pixel(graph, 0, 0), SurfaceColour(GdiColour(0, 255, 255)));
    EXPECT_EQ(Pixel(graph, 59, 19), SurfaceColour(GdiColour(0, 255, 255)));
    // Half of 60 puts the edge between columns 29 and 30.
    EXPECT_EQ(Pixel(graph, 29, 10), fill);
    EXPECT_EQ(Pixel(graph, 30, 10), back);
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(TextDraws(), std::vector<std::string>{" 50%@10,3"});
    EXPECT_EQ(m_rasterizer.draws[0].colour & 0xFFFFFF, GdiColour(255, 255, 0));

    UIBarGraph2 vertical;
    vertical.Create(10, 40);
    // A vertical bar fills from the bottom: 25 percent of 40 is the 10 rows 30 to 39. The fill
    // reaches the corner (0, 39), so there is no border, and the draw count staying at 1 shows
    // that no text is written.
    vertical.m_vertical = 1;
    vertical.SetPercent(25.0f);
    vertical.OnDraw();
    EXPECT_EQ(Pixel(vertical, 5, 29), back);
    EXPECT_EQ(Pixel(vertical, 5, 30), fill);
    EXPECT_EQ(Pixel(vertical, 0, 39), fill);
    EXPECT_EQ(m_rasterizer.draws.size(), 1u);
}

// 40 wide: the bar spans trunc(38 x fraction) from x 1.
TEST_F(UIBarGraphTest, ChipBarsTakeTheirColoursFromTheColourChip) {
    struct Case {
        int64_t value;
        int64_t maximum;
        bool noLowColour;
        int32_t width;
        uint32_t colour;
    };
    const uint32_t red = SurfaceColour(GdiColour(255, 0, 0));
    const uint32_t bar = kChipBar & 0xFFFFFF;
    // 24 of 100 gives 38 x 0.24 = 9.12, cut to 9, in red unless the low colour is turned off; 25
    // of 100 gives 9.5, also cut to 9, in the normal colour. 1 of 1000 is too little for one
    // pixel, and 0 of 0 must give an empty bar rather than a division by zero.
    const Case cases[] = {
        {50, 100, false, 19, bar},  {24, 100, false, 9, red}, {24, 100, true, 9, bar},
        {25, 100, false, 9, bar},   {0, 0, false, 0, bar},    {1, 1000, false, 0, red},
        {100, 100, false, 38, bar},
    };
    for (const Case& c : cases) {
        int32_t value = static_cast<int32_t>(c.value);
        int32_t maximum = static_cast<int32_t>(c.maximum);
        UIBarGraph4 graph;
        graph.Create(40, 6);
        graph.SetValueSource(&value, &maximum);
        graph.m_noLowColor = c.noLowColour ? 1 : 0;
        graph.OnDraw();
        UIINT64BarGraph wide;
        wide.Create(40, 6);
        // Scaling both numbers by the same factor keeps the fraction, so the widths must match the
        // 32-bit bar, while every nonzero value is now too large for 32 bits.
        wide.SetValues(c.value * 40'000'000'000, c.maximum * 40'000'000'000);
        wide.m_noLowColor = graph.m_noLowColor;
        wide.OnDraw();
        for (const UIWindow* window :
             {static_cast<const UIWindow*>(&graph), static_cast<const UIWindow*>(&wide)}) {
            EXPECT_EQ(Pixel(*window, 0, 0), kChipFrame & 0xFFFFFF) << c.value << "/" << c.maximum;
            // Counts the run of bar colour along row 2, starting at column 1 just inside the
            // frame.
            int32_t width = 0;
            while (Pixel(*window, 1 + width, 2) == c.colour) ++width;
            EXPECT_EQ(width, c.width) << c.value << "/" << c.maximum;
            // The pixel right after the bar is the empty colour, except for a full bar, where 1 +
            // 38 = 39 is the frame's last column.
            EXPECT_EQ(Pixel(*window, 1 + c.width, 2),
                      c.width < 38 ? kChipEmpty & 0xFFFFFF : kChipFrame & 0xFFFFFF)
                << c.value << "/" << c.maximum;
        }
    }
}

TEST_F(UIBarGraphTest, HoverShowsThePercentageInTenths) {
    int32_t value = 1;
    int32_t maximum = 3;
    UIBarGraph4 graph;
    graph.Create(40, 6);
    graph.SetValueSource(&value, &maximum);
    EXPECT_EQ(BalloonDuring([&] { graph.OnMouseHover(5, 2); }), "33.3 %");
    UIINT64BarGraph wide;
    wide.Create(40, 6);
    wide.SetValues(2'000'000'000'000, 3'000'000'000'000);
    // Two thirds shows as 66.6, not 66.7: the tenths are cut off, not rounded.
    EXPECT_EQ(BalloonDuring([&] { wide.OnMouseHover(5, 2); }), "66.6 %");
    // A value above its maximum gives no balloon, and neither does the 0 of 0 further down.
    wide.SetValues(4, 3);
    EXPECT_EQ(BalloonDuring([&] { wide.OnMouseHover(5, 2); }), "");
    // Changing the variables is enough for this bar, which reads them through its pointers; the
    // 64-bit bar needs a new SetValues call.
    maximum = 0;
    value = 0;
    EXPECT_EQ(BalloonDuring([&] { graph.OnMouseHover(5, 2); }), "");
}

// The replay bar of a parent window; 102 wide, so clicks count over 100 pixels.
class UIReplayBarGraphTest : public UIBarGraphTest {
protected:
    void SetUp() override {
        // Comes first because it prepares the bitmaps and language settings the bars rely on.
        UIBarGraphTest::SetUp();
        m_parent.Create(200, 40);
        m_bar = new UIReplayBarGraph();
        m_bar->Create(102, 6);
        m_bar->Move(10, 20);
        // In milliseconds, so five minutes. Replays shorter than this cannot be sought, which both
        // replay tests check through m_length.
        m_bar->m_seekThreshold = 300'000;
        m_bar->SetValueSource(&m_position, &m_length);
        m_parent.AddChild(m_bar);
    }
    void TearDown() override {
        LoadMsgStringTable();
        UIBarGraphTest::TearDown();
    }

    void LoadPositionTexts() {
        std::string table;
        // Fills every id below kMsgSeekablePosition with a dummy entry, so that the two texts that
        // follow land on that id and the next. Each entry ends with '#', and the second text has
        // no time fields.
        for (int32_t id = 0; id < UIReplayBarGraph::kMsgSeekablePosition; ++id) table += "x#\r\n";
        table += "%.1f %% Pos☞:%d:%d:%d#\r\n%.1f %% Pos☞:이동불가#\r\n";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    int32_t m_position = 30'000;
    int32_t m_length = 600'000;
    uitest::ProbeWindow m_parent;
    UIReplayBarGraph* m_bar = nullptr;
};

TEST_F(UIReplayBarGraphTest, AClickAsksTheParentToSeek) {
    m_bar->OnLBtnUp(50, 3);
    ASSERT_EQ(m_parent.received.size(), 1u);
    const uitest::ReceivedMsg& seek = m_parent.received[0];
    EXPECT_EQ(seek.sender, nullptr);
    EXPECT_EQ(seek.message, UIReplayBarGraph::kMsgSeek);
    EXPECT_EQ(seek.a1, 500);
    EXPECT_EQ(seek.a2, 50);
    EXPECT_EQ(seek.a3, 0);
    EXPECT_EQ(seek.a4, 0);

    // A replay shorter than the threshold cannot be sought.
    m_length = 299'999;
    // One millisecond under the threshold of 300,000. The count staying at 1 shows that this click
    // sent nothing.
    m_bar->OnLBtnUp(50, 3);
    EXPECT_EQ(m_parent.received.size(), 1u);
}

TEST_F(UIReplayBarGraphTest, HoverShowsTheTimeAheadOrThatTheReplayCannotMove) {
    LoadPositionTexts();
    // 750,000 of 7,500,000 is the 10.0 percent in both balloons. Hovering half way points at
    // 3,750,000 ms, which is 1 h 2 min 30 s and appears as 1:2:30 without leading zeros; x 5 is
    // about 5 percent, behind the position, and gets the other text.
    m_length = 7'500'000;
    m_position = 750'000;
    // x 51 of 102: half of 7,500,000 ms is 2 h 2 min 30 s.
    EXPECT_EQ(BalloonDuring([&] { m_bar->OnMouseHover(51, 2); }), "10.0 % Pos☞:1:2:30");
    // Behind the current position.
    EXPECT_EQ(BalloonDuring([&] { m_bar->OnMouseHover(5, 2); }), "10.0 % Pos☞:이동불가");
    // Below the threshold, so even x 90, well ahead of the 50 percent position, gets the text
    // without a time.
    m_length = 200'000;
    m_position = 100'000;
    EXPECT_EQ(BalloonDuring([&] { m_bar->OnMouseHover(90, 2); }), "50.0 % Pos☞:이동불가");
}

// A skinned bar at 20 percent with its red pieces, and a colour-chip bar.
TEST_F(UIBarGraphTest, SkinnedBarPicture) {
    UIBarGraph graph;
    graph.Create(58, 8);
    graph.SetPercent(20.0f);
    graph.OnDraw();
    testkit::RgbaImage image;
    image.width = graph.m_width;
    image.height = graph.m_height;
    const CDCBitmap* surface = graph.GetSurface();
    // Copies the surface as one block of width x height pixels, which needs the surface to be
    // exactly as wide as the window.
    image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
    EXPECT_EQ(testkit::MatchPng(image, testkit::SourcePath("tests/ui/data/bar_graph_low.png").string(), 0),
              "");
}

}  // namespace
