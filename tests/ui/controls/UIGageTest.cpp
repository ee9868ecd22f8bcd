/*
 * Paints gauge controls and reads their surfaces back pixel by pixel. A typical test sizes a
 * gauge, gives it values, calls OnDraw and measures a bar as the run of its colour along one row.
 * BarWidth measures through GagePixel, after GageSurfaceColour has put the gauge's colour field
 * into the surface's byte order. New values show after the next OnDraw, so tests draw again before
 * they measure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/UIWindowTestSupport.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr uint32_t kGageUnpainted = 0x00345678;

// The surface form (0xAARRGGBB) of a colour reference (0x00BBGGRR).
uint32_t GageSurfaceColour(uint32_t colour) {
    // Red and blue change places and green stays: 0x00345678 gives 0x78 << 16 | 0x5600 | 0x34 =
    // 0x00785634. The top byte comes out zero, so a pixel compares equal only with a zero alpha.
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

uint32_t GagePixel(const UIWindow& window, int32_t x, int32_t y) {
    const CDCBitmap* surface = window.GetSurface();
    return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
}

// The run of `colour` on row y from x 1.
int32_t BarWidth(const UIWindow& window, int32_t y, uint32_t colour) {
    int32_t width = 0;
    // The width is tested before the pixel is read, so a bar reaching the right edge cannot run on
    // into the next row. Column 0 is left out because it belongs to the frame.
    while (1 + width < window.m_width && GagePixel(window, 1 + width, y) == GageSurfaceColour(colour))
        ++width;
    return width;
}

class UIGageTest : public uitest::WindowTest {};

TEST_F(UIGageTest, PercentagesInSixtyFourBits) {
    struct Case {
        int64_t value;
        int64_t maximum;
        int64_t percent;
    };
    // A zero maximum gives 0 instead of a division, a negative value keeps its sign, and fractions
    // are cut: 1 of 1000 is 0.1 percent and becomes 0.
    const Case cases[] = {
        {1, 1000, 0},
        {24, 100, 24},
        {-30, 100, -30},
        {5, 0, 0},
        // value x 100 passes the 32-bit range from about 21.4 million on.
        {21'474'837, 21'474'837, 100},
        {1'500'000'000, 2'000'000'000, 75},
        {2'147'483'647, 2'147'483'647, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GagePercent(c.value, c.maximum), c.percent) << c.value << "/" << c.maximum;
}

// One-bar gauges 60 wide: the bar is trunc(60 x p / 100 - 2) wide, low below
// 25 percent.
TEST_F(UIGageTest, OneBarWidthsAndColours) {
    struct Case {
        int32_t value;
        int32_t maximum;
        int32_t width;
        bool low;
    };
    // 24 percent gives 14.4 - 2 = 12.4, cut to 12. 30 million of 2000 million is cut to 1 percent,
    // and 0.6 - 2 is negative, so no bar shows. Where the width is 0 the low flag makes no
    // difference.
    const Case cases[] = {
        {1, 1000, 0, false},
        {24, 100, 12, true},
        {25, 100, 13, false},
        {100, 100, 58, false},
        {5, 0, 0, false},
        {50'000'000, 100'000'000, 28, false},
        {2'000'000'000, 2'000'000'000, 58, false},
        {30'000'000, 2'000'000'000, 0, false},
        {300'000'000, 2'000'000'000, 7, true},
    };
    for (const Case& c : cases) {
        UIPcGage gauge;
        gauge.Create(60, 5);
        gauge.SetHp(c.value, c.maximum);
        gauge.OnDraw();
        const uint32_t colour = c.low ? gauge.m_firstBarLowColor : gauge.m_firstBarColor;
        EXPECT_EQ(BarWidth(gauge, 2, colour), c.width) << c.value << "/" << c.maximum;
        // A full bar covers x 1 to 58, so the pixel after it is already the right frame column at
        // 59; a shorter bar is followed by the empty colour.
        const uint32_t after = c.width < 58 ? gauge.m_emptyColor : gauge.m_frameColor;
        EXPECT_EQ(GagePixel(gauge, 1 + c.width, 2), GageSurfaceColour(after)) << c.value;
        EXPECT_EQ(GagePixel(gauge, 0, 2), GageSurfaceColour(gauge.m_frameColor));
        EXPECT_EQ(GagePixel(gauge, 59, 4), GageSurfaceColour(gauge.m_frameColor));

        UIRechargeGage recharge;
        recharge.Create(60, 5);
        recharge.SetValue(c.value, c.maximum);
        recharge.OnDraw();
        // The recharge gauge has the same widths but is expected in its normal colour even for the
        // rows marked low.
        EXPECT_EQ(BarWidth(recharge, 2, recharge.m_firstBarColor), c.width) << c.value << "/" << c.maximum;
    }
}

TEST_F(UIGageTest, TwoBarsNeedBothMaxima) {
    UIPcGage gauge;
    gauge.Create(60, 9);
    gauge.SetTwoBars(1);
    gauge.SetHp(50, 100);
    gauge.SetSp(10, 100);
    gauge.OnDraw();
    // Rows of (9 - 3) / 2 = 3 at y 1 and 9 / 2 + 1 = 5; the second bar never takes a low colour.
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_firstBarColor), 28);
    EXPECT_EQ(BarWidth(gauge, 3, gauge.m_firstBarColor), 28);
    // Rows 4 and 8 are frame lines, one between the bars and one below them. The widths are 30 - 2
    // = 28 for 50 percent and 6 - 2 = 4 for 10 percent.
    EXPECT_EQ(GagePixel(gauge, 1, 4), GageSurfaceColour(gauge.m_frameColor));
    EXPECT_EQ(BarWidth(gauge, 5, gauge.m_secondBarColor), 4);
    EXPECT_EQ(BarWidth(gauge, 7, gauge.m_secondBarColor), 4);
    EXPECT_EQ(GagePixel(gauge, 1, 8), GageSurfaceColour(gauge.m_frameColor));

    // One zero maximum empties both bars, although the first value is still 50 of 100.
    gauge.SetSp(10, 0);
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_emptyColor), 58);
    EXPECT_EQ(BarWidth(gauge, 5, gauge.m_emptyColor), 58);
}

TEST_F(UIGageTest, MonsterGaugeUsesItsOwnColoursAndThreshold) {
    struct Case {
        int32_t value;
        int32_t maximum;
        int32_t lowPercent;
        int32_t width;
        bool low;
    };
    // The 60 inner pixels are scaled without a further 2 taken off: 24 percent is 14.4, cut to 14.
    // The low colour needs a percentage strictly below lowPercent, so 25 is normal at a threshold
    // of 25 and low at 30. A negative value draws no bar.
    const Case cases[] = {
        {1, 1000, 25, 0, true},
        {24, 100, 25, 14, true},
        {25, 100, 25, 15, false},
        {25, 100, 30, 15, true},
        {100, 100, 25, 60, false},
        {-5, 100, 25, 0, false},
        {2'000'000'000, 2'000'000'000, 25, 60, false},
    };
    for (const Case& c : cases) {
        UIMonsterGage gauge;
        gauge.Create(62, 5);
        gauge.m_lowPercent = c.lowPercent;
        gauge.SetHp(c.value, c.maximum);
        gauge.OnDraw();
        EXPECT_EQ(gauge.m_firstBarColor, GdiColour(255, 0, 231));
        const uint32_t colour = c.low ? gauge.m_firstBarLowColor : gauge.m_firstBarColor;
        EXPECT_EQ(BarWidth(gauge, 2, colour), c.width) << c.value << "/" << c.maximum;
        if (c.width < 60) {
            EXPECT_EQ(GagePixel(gauge, 1 + c.width, 2), GageSurfaceColour(GdiColour(66, 65, 66))) << c.value;
        }
        EXPECT_EQ(GagePixel(gauge, 0, 0), GageSurfaceColour(GdiColour(16, 24, 156)));
    }
}

TEST_F(UIGageTest, PlayerGaugeCountsValuesAboveTheMaximumAsFull) {
    int32_t hp = 150;
    int32_t maxHp = 100;
    int32_t sp = 0;
    int32_t maxSp = 0;
    UIPlayerGage gauge;
    gauge.Create(60, 9);
    // The gauge is given addresses and reads through them when it draws, so these variables must
    // outlive its last draw.
    gauge.SetHpSource(&hp, &maxHp);
    gauge.SetSpSource(&sp, &maxSp);
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_firstBarColor), 58);
    EXPECT_EQ(BarWidth(gauge, 5, gauge.m_emptyColor), 58);

    // Read afresh at every draw.
    hp = 20;
    maxHp = 0;
    sp = 3'000'000;
    maxSp = 4'000'000;
    // 20 over a maximum of 0 counts as above the maximum and fills the bar, whereas 0 over 0 left
    // one empty before. 75 percent is 45 - 2 = 43.
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_firstBarColor), 58);
    EXPECT_EQ(BarWidth(gauge, 5, gauge.m_secondBarColor), 43);
    hp = 24;
    maxHp = 100;
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_firstBarLowColor), 12);
}

TEST_F(UIGageTest, PlayerGaugeWithoutItsSourcesLeavesThePreviousPixels) {
    int32_t value = 50;
    int32_t maximum = 100;
    struct Case {
        int32_t kind;
        bool first;
        bool second;
        bool third;
    };
    // Each row leaves out one source that its kind needs: the third, the first, the second, and
    // the third again.
    const Case cases[] = {
        {8, true, true, false},
        {8, false, true, true},
        {0, true, false, true},
        {7, true, true, false},
    };
    for (const Case& c : cases) {
        UIPlayerGage gauge;
        gauge.Create(60, 13);
        gauge.ClearDC(kGageUnpainted);
        gauge.m_kind = c.kind;
        if (c.first) gauge.SetHpSource(&value, &maximum);
        if (c.second) gauge.SetSpSource(&value, &maximum);
        if (c.third) gauge.SetExtraSource(&value, &maximum);
        gauge.OnDraw();
        // The corner belongs to the frame and (30, 6) lies in the bar area. Both must still hold
        // the fill, so neither frame nor bars were painted there.
        EXPECT_EQ(GagePixel(gauge, 0, 0), GagePixel(gauge, 30, 6)) << c.kind;
        EXPECT_EQ(GagePixel(gauge, 0, 0), GageSurfaceColour(kGageUnpainted)) << c.kind;
    }
}

TEST_F(UIGageTest, PlayerGaugeOfKindSevenShowsOnlyTheThirdBar) {
    int32_t hp = 100;
    int32_t maxHp = 100;
    int32_t extra = 10;
    int32_t maxExtra = 100;
    UIPlayerGage gauge;
    gauge.Create(60, 5);
    gauge.m_kind = UIPlayerGage::kThirdOnly;
    gauge.SetHpSource(&hp, &maxHp);
    // No second source is set and the bar still appears, so this kind does without it. 10 percent
    // gives 6 - 2 = 4 pixels in the low colour, and 30 percent gives 18 - 2 = 16 in the normal
    // one.
    gauge.SetExtraSource(&extra, &maxExtra);
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_thirdBarLowColor), 4);
    EXPECT_EQ(BarWidth(gauge, 3, gauge.m_thirdBarLowColor), 4);
    EXPECT_EQ(GagePixel(gauge, 5, 1), GageSurfaceColour(gauge.m_emptyColor));
    extra = 30;
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_thirdBarColor), 16);
}

TEST_F(UIGageTest, GaugesNeverTakeTheMouse) {
    uitest::ProbeWindow parent;
    parent.Create(100, 50);
    auto* gauge = new UIPcGage();
    gauge->Create(60, 5);
    gauge->Move(10, 10);
    parent.AddChild(gauge);
    // The point lies inside the gauge, which covers x 10 to 69 and y 10 to 14, yet the hit goes to
    // the parent.
    EXPECT_EQ(parent.HitTest(20, 12), &parent);
    auto* player = new UIPlayerGage();
    EXPECT_TRUE(player->WantsFullRedraw());
    parent.AddChild(player);
}

// The three-bar gauge of a companion, 60 x 13: health at 80 %, skill points
// at 40 %, the third bar low at 20 %.
TEST_F(UIGageTest, ThreeBarGaugePicture) {
    int32_t hp = 80;
    int32_t sp = 40;
    int32_t extra = 20;
    int32_t maximum = 100;
    UIPlayerGage gauge;
    gauge.Create(60, 13);
    gauge.m_kind = UIPlayerGage::kThreeBars;
    gauge.SetHpSource(&hp, &maximum);
    gauge.SetSpSource(&sp, &maximum);
    gauge.SetExtraSource(&extra, &maximum);
    gauge.OnDraw();
    EXPECT_EQ(BarWidth(gauge, 1, gauge.m_firstBarColor), 46);
    EXPECT_EQ(BarWidth(gauge, 5, gauge.m_secondBarColor), 22);
    EXPECT_EQ(BarWidth(gauge, 9, gauge.m_thirdBarLowColor), 10);

    testkit::RgbaImage image;
    image.width = gauge.m_width;
    image.height = gauge.m_height;
    const CDCBitmap* surface = gauge.GetSurface();
    image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
    // The colour references carry no alpha; the picture shows them opaque.
    for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000;
    EXPECT_EQ(testkit::MatchPng(image, testkit::SourcePath("tests/ui/data/gauge_three_bars.png").string(), 0),
              "");
}

}  // namespace
