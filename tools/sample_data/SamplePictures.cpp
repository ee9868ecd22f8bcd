/*
 * Draws pictures pixel by pixel from formulas and small glyph tables, either as 0xAARRGGBB pixels
 * or as palette indices. The smooth shapes measure from pixel centres (x + 0.5), turn the distance
 * to an edge into a 0 to 1 share with Coverage, blend float colours with Mix and round once in
 * Pack. The Draw functions each return a new picture and share nothing but constants, while
 * FillBox paints into the caller's picture. DrawPortrait builds on DrawPanel and relies on the
 * alpha that it leaves in the corners.
 */
#include "sample_data/SamplePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "sample_data/SampleFont.h"

namespace sample_data {

namespace {

// Channels run from 0 to 255 as floats, so chained blends keep their fractions until Pack rounds
// them. Alpha is not part of it and is passed to Pack separately.
struct Colour {
    float red;
    float green;
    float blue;
};

constexpr Colour kSkyTop{24.0f, 38.0f, 78.0f};
constexpr Colour kSkyBottom{96.0f, 140.0f, 176.0f};
constexpr Colour kGold{214.0f, 176.0f, 90.0f};
constexpr Colour kPaleGold{240.0f, 218.0f, 150.0f};
constexpr Colour kRim{236.0f, 236.0f, 236.0f};
constexpr Colour kWhite{255.0f, 255.0f, 255.0f};
constexpr Colour kTapeBase{16.0f, 24.0f, 40.0f};
constexpr Colour kButtonNormal{70.0f, 110.0f, 160.0f};
constexpr Colour kButtonHover{95.0f, 140.0f, 195.0f};
constexpr Colour kButtonPressed{50.0f, 80.0f, 120.0f};
constexpr Colour kButtonBorder{20.0f, 30.0f, 50.0f};
constexpr Colour kPanelFill{236.0f, 240.0f, 246.0f};
constexpr Colour kPanelBorder{120.0f, 140.0f, 170.0f};

// The arrow: '#' outline, '.' fill, the tip at the top left.
// clang-format off
constexpr std::array<const char*, 19> kArrowRows = {
    "#           ",
    "##          ",
    "#.#         ",
    "#..#        ",
    "#...#       ",
    "#....#      ",
    "#.....#     ",
    "#......#    ",
    "#.......#   ",
    "#........#  ",
    "#.........# ",
    "#......#####",
    "#...#..#    ",
    "#..##..#    ",
    "#.#  #..#   ",
    "##   #..#   ",
    "#     #..#  ",
    "      #..#  ",
    "       ##   ",
};
// clang-format on

uint8_t Channel(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Alpha uses the same 0 to 255 range as the channels, not 0 to 1: 255 with kGold gives 0xFFD6B05A.
// The cast to uint32_t comes before the shift because a shifted uint8_t would be promoted to a
// signed int, which 255 << 24 does not fit.
uint32_t Pack(float alpha, const Colour& colour) {
    return static_cast<uint32_t>(Channel(alpha)) << 24 | static_cast<uint32_t>(Channel(colour.red)) << 16 |
           static_cast<uint32_t>(Channel(colour.green)) << 8 | Channel(colour.blue);
}

// An amount of 0 gives `from` and 1 gives `to`; the amount is not clamped here. For example 70
// mixed toward 255 by 0.25 gives 116.25.
Colour Mix(const Colour& from, const Colour& to, float amount) {
    return {from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
            from.blue + (to.blue - from.blue) * amount};
}

// Drops the alpha byte, so a badge's colour may be given with or without one.
Colour Unpack(uint32_t argb) {
    return {static_cast<float>(argb >> 16 & 0xFF), static_cast<float>(argb >> 8 & 0xFF),
            static_cast<float>(argb & 0xFF)};
}

// How much of a pixel lies inside an edge `distance` pixels away (positive inside).
float Coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

// Pixels start as transparent black, which the shapes that skip their outside pixels rely on.
Picture MakePicture(int32_t width, int32_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return picture;
}

IndexedPicture MakeIndexedPicture(int32_t width, int32_t height) {
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kIndexClear);
    return picture;
}

// Row-major index without a bounds check. Both factors are widened before the multiplication, so a
// negative coordinate would become a huge index; callers must stay inside the picture.
size_t At(int32_t width, int32_t x, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// True where the digits of `text`, scaled by `scale` and starting at
// (left, top), cover pixel (x, y). One scaled column separates the digits.
bool TextPixel(const std::string& text, int32_t scale, int32_t left, int32_t top, int32_t x, int32_t y) {
    // One digit cell is the glyph plus its gap column. With a 5-wide glyph at scale 2 the cell is
    // 12 pixels, so a pixel 27 to the right of `left` falls in digit 2, column 1.
    const int32_t advance = (kGlyphWidth + 1) * scale;
    // The left and top tests must come before the divisions: integer division rounds toward zero,
    // so a pixel just left of the text would otherwise count as part of digit 0.
    if (x < left || y < top || y >= top + kGlyphHeight * scale) return false;
    const int32_t index = (x - left) / advance;
    if (index >= static_cast<int32_t>(text.size())) return false;
    const int32_t column = (x - left - index * advance) / scale;
    if (column >= kGlyphWidth) return false;
    const char digit = text[static_cast<size_t>(index)];
    // Any other character still takes up a cell but stays blank.
    if (digit < '0' || digit > '9') return false;
    return GlyphPixel(digit, column, (y - top) / scale);
}

// True where `symbol`, `size` pixels across and centred on (centreX,
// centreY), covers the pixel whose centre is (x, y).
bool SymbolPixel(ButtonSymbol symbol, float size, float centreX, float centreY, float x, float y) {
    const float half = size / 2.0f;
    const float dx = x - centreX;
    const float dy = y - centreY;
    // The box is what ends the shapes: without it the cross's diagonals would run on and the
    // arrows would keep widening behind their base.
    if (std::fabs(dx) > half || std::fabs(dy) > half) return false;
    switch (symbol) {
        case ButtonSymbol::ArrowRight:
            // The half height shrinks from the full half at the left edge to nothing at the tip:
            // for a size of 16 it is 8 at dx = -8, 4 at dx = 0 and 0 at dx = 8. ArrowDown is the
            // same with the axes swapped.
            return std::fabs(dy) <= (half - dx) / 2.0f;
        case ButtonSymbol::ArrowDown:
            return std::fabs(dx) <= (half - dy) / 2.0f;
        case ButtonSymbol::Cross:
            // The two diagonals, whose thickness stays the same at every symbol size.
            return std::fabs(dx - dy) <= 1.0f || std::fabs(dx + dy) <= 1.0f;
        case ButtonSymbol::None:
            return false;
    }
    return false;
}

Colour ButtonColour(ButtonState state) {
    switch (state) {
        case ButtonState::Hover:
            return kButtonHover;
        case ButtonState::Pressed:
            return kButtonPressed;
        case ButtonState::Normal:
            return kButtonNormal;
    }
    return kButtonNormal;
}

bool OnBorder(int32_t width, int32_t height, int32_t x, int32_t y) {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

}  // namespace

// All measures follow from the picture's size. At 800 x 600 the emblem's centre is at (400, 240),
// the ring's radius 96 with a half width of 4.8, and the diamond reaches 57.6 from the centre.
Picture DrawBackdrop(int32_t width, int32_t height) {
    Picture picture = MakePicture(width, height);
    const float centreX = static_cast<float>(width) / 2.0f;
    const float centreY = static_cast<float>(height) * 0.4f;
    const float ringRadius = static_cast<float>(std::min(width, height)) * 0.16f;
    const float ringHalfWidth = ringRadius * 0.05f;
    const float diamondRadius = ringRadius * 0.6f;
    for (int32_t y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom row; the lower limit of 1 keeps a one-row
        // picture from dividing by zero.
        const float down = static_cast<float>(y) / static_cast<float>(std::max(height - 1, 1));
        const Colour sky = Mix(kSkyTop, kSkyBottom, down);
        for (int32_t x = 0; x < width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centreX;
            const float dy = static_cast<float>(y) + 0.5f - centreY;
            // The distance from the ring's middle line, subtracted from the half width, is
            // positive within the ring and negative on both sides of it.
            const float ring = Coverage(ringHalfWidth - std::fabs(std::hypot(dx, dy) - ringRadius));
            // The sum |dx| + |dy| grows 1.414 times as fast as the true distance to the diamond's
            // slanted edge, so the division turns it back into pixels for Coverage.
            const float diamond = Coverage((diamondRadius - std::fabs(dx) - std::fabs(dy)) / 1.414f);
            Colour colour = Mix(sky, kGold, ring);
            colour = Mix(colour, kPaleGold, diamond);
            picture.pixels[At(width, x, y)] = Pack(255.0f, colour);
        }
    }
    return picture;
}

// The colour is stored as given, alpha included, so an opaque picture needs 0xFF in the top byte.
Picture Filled(int32_t width, int32_t height, uint32_t colour) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return picture;
}

void FillBox(Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t colour) {
    // Clipping the loop bounds keeps the index inside the picture: a box at left = -3 with width
    // 10 paints columns 0 to 6, and one wholly outside paints nothing. Pixels are replaced, not
    // blended.
    for (int32_t y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(left + width, picture.width); ++x)
            picture.pixels[static_cast<size_t>(y * picture.width + x)] = colour;
    }
}

// Unlike FillBox this does not clip: the whole rectangle must lie inside `picture`, or the reads
// leave its pixel vector.
Picture CutOut(const Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    Picture part = MakePicture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            part.pixels[At(width, x, y)] = picture.pixels[At(picture.width, left + x, top + y)];
    }
    return part;
}

// Copies pixels with their alpha and blends nothing; the canvas around them stays transparent.
Picture PlaceOnCanvas(const Picture& picture, int32_t width, int32_t height, int32_t left, int32_t top) {
    Picture canvas = MakePicture(width, height);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x)
            canvas.pixels[At(width, left + x, top + y)] = picture.pixels[At(picture.width, x, y)];
    }
    return canvas;
}

Picture DrawBadge(int32_t size, uint32_t colour, const std::string& digits) {
    Picture picture = MakePicture(size, size);
    const float centre = static_cast<float>(size) / 2.0f;
    // One pixel short of the square's edge, which leaves room for the smoothed rim.
    const float radius = centre - 1.0f;
    const float rimWidth = std::max(1.0f, static_cast<float>(size) / 16.0f);
    const Colour face = Unpack(colour);
    // Digits take up to about half the height, in whole multiples of the glyph: with 7-row glyphs
    // a size of 48 gives scale 3 and digits 21 pixels high. Small badges fall back to scale 1.
    const int32_t scale = std::max(1, size / 2 / kGlyphHeight);
    const auto count = static_cast<int32_t>(digits.size());
    // The last digit's gap is taken off so that the text centres on its visible part: two 5-wide
    // digits at scale 3 are 2 * 6 * 3 - 3 = 33 pixels. Empty `digits` draws a plain badge, since
    // TextPixel then matches nothing.
    const int32_t textWidth = count * (kGlyphWidth + 1) * scale - scale;
    const int32_t textLeft = (size - textWidth) / 2;
    const int32_t textTop = (size - kGlyphHeight * scale) / 2;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float inside = Coverage(radius - distance);
            if (inside <= 0.0f) continue;
            // The same edge test on a circle smaller by the rim width: 0 in the rim, 1 in the face
            // and a blend between them.
            Colour pixel = Mix(kRim, face, Coverage(radius - rimWidth - distance));
            if (TextPixel(digits, scale, textLeft, textTop, x, y)) pixel = kWhite;
            // The outer edge fades through alpha rather than colour, so the badge sits smoothly on
            // any background.
            picture.pixels[At(size, x, y)] = Pack(255.0f * inside, pixel);
        }
    }
    return picture;
}

Picture DrawButton(int32_t width, int32_t height, ButtonState state, ButtonSymbol symbol) {
    Picture picture = MakePicture(width, height);
    const Colour base = ButtonColour(state);
    // The face runs from this lighter tone in the top row down to the state's own colour in the
    // bottom row.
    const Colour top = Mix(base, kWhite, 0.25f);
    const float symbolSize = static_cast<float>(std::min(width, height)) * 0.5f;
    const float centreX = static_cast<float>(width) / 2.0f;
    const float centreY = static_cast<float>(height) / 2.0f;
    for (int32_t y = 0; y < height; ++y) {
        const float down = static_cast<float>(y) / static_cast<float>(std::max(height - 1, 1));
        const Colour face = Mix(top, base, down);
        for (int32_t x = 0; x < width; ++x) {
            Colour pixel = face;
            if (SymbolPixel(symbol, symbolSize, centreX, centreY, static_cast<float>(x) + 0.5f,
                            static_cast<float>(y) + 0.5f))
                pixel = kWhite;
            // Tested after the symbol so that the frame stays unbroken even where a symbol would
            // reach it.
            if (OnBorder(width, height, x, y)) pixel = kButtonBorder;
            picture.pixels[At(width, x, y)] = Pack(255.0f, pixel);
        }
    }
    return picture;
}

Picture DrawCheckBox(int32_t size, bool checked) {
    Picture picture = MakePicture(size, size);
    // The mark is inset by a quarter on each side: a size of 16 gives a margin of 4 and an 8 x 8
    // mark in pixels 4 to 11.
    const int32_t margin = size / 4;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const bool mark = checked && x >= margin && y >= margin && x < size - margin && y < size - margin;
            Colour pixel = mark ? kButtonNormal : kWhite;
            if (OnBorder(size, size, x, y)) pixel = kButtonBorder;
            picture.pixels[At(size, x, y)] = Pack(255.0f, pixel);
        }
    }
    return picture;
}

Picture DrawPanel(int32_t width, int32_t height) {
    Picture picture = MakePicture(width, height);
    const float radius = 8.0f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The distance inside the rounded rectangle's edge.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The nearest point of a rectangle inset by the radius. Along the straight sides only
            // one coordinate differs from the pixel's, and in the corners both do, which rounds
            // them. std::clamp needs its lower bound not above the upper, so width and height must
            // be at least 16.
            const float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
            // Eight for pixels within the inset rectangle, falling to zero at the panel's outer
            // edge and below zero outside it.
            const float inside = radius - std::hypot(px - cx, py - cy);
            const float coverage = Coverage(inside);
            if (coverage <= 0.0f) continue;
            // Shifting the edge inward by 2 leaves a border about two pixels wide around the fill.
            const Colour pixel = Mix(kPanelBorder, kPanelFill, Coverage(inside - 2.0f));
            picture.pixels[At(width, x, y)] = Pack(235.0f * coverage, pixel);
        }
    }
    return picture;
}

Picture DrawTape(int32_t width, int32_t height) {
    Picture picture = MakePicture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Two rows at the top and two at the bottom form the lines, so a tape of four rows or
        // fewer has no dark middle.
        const bool edge = y < 2 || y >= height - 2;
        const uint32_t pixel = edge ? Pack(220.0f, kGold) : Pack(160.0f, kTapeBase);
        for (int32_t x = 0; x < width; ++x) picture.pixels[At(width, x, y)] = pixel;
    }
    return picture;
}

Picture DrawShadow(int32_t width, int32_t height) {
    Picture picture = MakePicture(width, height);
    const float halfWidth = static_cast<float>(width) / 2.0f;
    const float halfHeight = static_cast<float>(height) / 2.0f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Scaled so that the edge is at 1 on both axes, which makes the shadow an ellipse when
            // width and height differ.
            const float nx = (static_cast<float>(x) + 0.5f - halfWidth) / halfWidth;
            const float ny = (static_cast<float>(y) + 0.5f - halfHeight) / halfHeight;
            // Falls with the square of the distance: full at the centre, 0.75 halfway out, and
            // held at 0 in the corners, where the sum exceeds 1.
            const float fade = std::max(0.0f, 1.0f - (nx * nx + ny * ny));
            picture.pixels[At(width, x, y)] = Pack(150.0f * fade, Colour{0.0f, 0.0f, 0.0f});
        }
    }
    return picture;
}

namespace {

Colour ColourOf(uint32_t rgb) {
    return Colour{static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                  static_cast<float>(rgb & 0xFF)};
}

// `colour` scaled by `light` (0 to 1), opaque.
uint32_t Lit(const Colour& colour, float light) {
    // Callers may pass light below 0, as DrawStar does away from its arms; that becomes opaque
    // black.
    const float clamped = std::clamp(light, 0.0f, 1.0f);
    return Pack(255.0f, Colour{colour.red * clamped, colour.green * clamped, colour.blue * clamped});
}

}  // namespace

// The colour a picture window leaves out (magenta).
constexpr uint32_t kPortraitClear = 0xFFFF00FF;

Picture DrawPortrait(int32_t width, int32_t height, uint32_t bodyRgb, uint32_t faceRgb) {
    // The panel supplies the background and the rounded corners, and its minimum size of 16
    // applies here too.
    Picture picture = DrawPanel(width, height);
    const Colour body = ColourOf(bodyRgb);
    const Colour face = ColourOf(faceRgb);
    const Colour outline{30.0f, 30.0f, 36.0f};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The shoulders: the top half of an ellipse standing on the bottom edge;
    // the head: a circle above them; the eyes: two dark dots.
    const float shoulderX = w * 0.42f;
    // For a 90 x 110 picture the shoulders are 37.8 to each side and 33 high, so they start at y =
    // 77; the head has radius 21.6 around y = 46.2 and ends at 67.8, clear of them.
    const float shoulderY = h * 0.30f;
    const float headRadius = w * 0.24f;
    const float headY = h * 0.42f;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - w / 2.0f;
            const float py = static_cast<float>(y) + 0.5f;
            // Distances are divided by the shape's own radii, so 1 is the outline whatever the
            // picture's size. The eye distance below stays in pixels.
            const float toShoulders = std::hypot(px / shoulderX, (py - h) / shoulderY);
            const float toHead = std::hypot(px, py - headY) / headRadius;
            const float toEye = std::min(std::hypot(px - headRadius * 0.4f, py - headY + headRadius * 0.1f),
                                         std::hypot(px + headRadius * 0.4f, py - headY + headRadius * 0.1f));
            uint32_t& pixel = picture.pixels[At(width, x, y)];
            // The tests go from front to back: the eyes lie inside the head, so testing the head
            // first would cover them.
            if (toEye < headRadius * 0.12f) {
                pixel = Lit(outline, 1.0f);
            } else if (toHead < 1.0f) {
                // The outer 7 percent of the radius is the outline, about 1.5 pixels for a radius
                // of 21.6.
                pixel = Lit(toHead > 0.93f ? outline : face, 1.0f);
            } else if (toShoulders < 1.0f) {
                pixel = Lit(toShoulders > 0.96f ? outline : body, 1.0f);
            } else if ((pixel >> 24) < 128) {
                // A left-out colour has to match exactly, so a corner pixel becomes either pure
                // magenta or opaque panel. The cut is at half alpha, with no smoothed edge
                // between.
                pixel = kPortraitClear;
            } else {
                // Raises the panel's translucent alpha to full and keeps its colour.
                pixel |= 0xFF000000;
            }
        }
    }
    return picture;
}

Picture DrawGlow(int32_t size, uint32_t rgb) {
    Picture picture = MakePicture(size, size);
    const Colour colour = ColourOf(rgb);
    const float half = static_cast<float>(size) / 2.0f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - half) / half;
            const float ny = (static_cast<float>(y) + 0.5f - half) / half;
            const float fade = std::max(0.0f, 1.0f - std::sqrt(nx * nx + ny * ny));
            // Squaring draws the light toward the middle: halfway out it is 0.25 instead of 0.5.
            // Light reaches zero at the circle touching the edges, so the square's corners stay
            // black.
            picture.pixels[At(size, x, y)] = Lit(colour, fade * fade);
        }
    }
    return picture;
}

Picture DrawBand(int32_t width, int32_t height, uint32_t rgb) {
    Picture picture = MakePicture(width, height);
    const Colour colour = ColourOf(rgb);
    const float half = static_cast<float>(height) / 2.0f;
    for (int32_t y = 0; y < height; ++y) {
        const float ny = std::abs((static_cast<float>(y) + 0.5f - half) / half);
        // Depends on the row alone, so the left and right edges match and the texture can wrap
        // around without a seam. With 64 rows the outermost ones keep about 3 percent of the
        // light.
        const float light = 1.0f - ny * ny;
        for (int32_t x = 0; x < width; ++x) picture.pixels[At(width, x, y)] = Lit(colour, light);
    }
    return picture;
}

Picture DrawStar(int32_t size, uint32_t rgb, float reach) {
    Picture picture = MakePicture(size, size);
    const Colour colour = ColourOf(rgb);
    const float half = static_cast<float>(size) / 2.0f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const float nx = std::abs((static_cast<float>(x) + 0.5f - half) / half);
            const float ny = std::abs((static_cast<float>(y) + 0.5f - half) / half);
            // Thin arms along both axes that narrow toward their tips.
            const float armX = std::max(0.0f, 1.0f - nx / reach) - 4.0f * ny;
            // Light drops to zero at `reach` along the arm and four times as steeply as the
            // distance across it. With a reach of 0.8, a point 0.4 along has light 0.5 on the axis
            // and none from 0.125 beside it. `reach` must be above zero because it divides.
            const float armY = std::max(0.0f, 1.0f - ny / reach) - 4.0f * nx;
            // Takes the brighter arm instead of the sum, so the crossing does not grow into a
            // bright blot.
            picture.pixels[At(size, x, y)] = Lit(colour, std::max(armX, armY));
        }
    }
    return picture;
}

IndexedPicture DrawArrow() {
    // The width comes from the first row alone, so the rows of kArrowRows must all have its
    // length, here 12. Spaces match neither test below and stay clear.
    const auto width = static_cast<int32_t>(std::char_traits<char>::length(kArrowRows[0]));
    const auto height = static_cast<int32_t>(kArrowRows.size());
    IndexedPicture picture = MakeIndexedPicture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const char cell = kArrowRows[static_cast<size_t>(y)][x];
            if (cell == '#') picture.indices[At(width, x, y)] = kIndexOutline;
            if (cell == '.') picture.indices[At(width, x, y)] = kIndexFill;
        }
    }
    return picture;
}

IndexedPicture DrawDigit(int digit, int32_t scale) {
    // One extra pixel on each side holds the outline: a 5 x 7 glyph at scale 2 gives a picture of
    // 12 x 16.
    const int32_t width = kGlyphWidth * scale + 2;
    const int32_t height = kGlyphHeight * scale + 2;
    IndexedPicture picture = MakeIndexedPicture(width, height);
    auto inGlyph = [&](int32_t x, int32_t y) {
        const int32_t gx = x - 1;
        const int32_t gy = y - 1;
        // Must precede the divisions, since -1 / scale rounds to 0 for scales above 1 and would
        // read the glyph's first column. It also lets the neighbour search below ask about points
        // outside the picture.
        if (gx < 0 || gy < 0 || gx >= kGlyphWidth * scale || gy >= kGlyphHeight * scale) return false;
        return GlyphPixel(static_cast<char>('0' + digit), gx / scale, gy / scale);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (inGlyph(x, y)) {
                picture.indices[At(width, x, y)] = kIndexFill;
                continue;
            }
            // A pixel outside the glyph becomes outline when one of its eight neighbours is
            // inside, diagonals included, so corners are closed too.
            bool nextToGlyph = false;
            for (int32_t oy = -1; oy <= 1; ++oy) {
                for (int32_t ox = -1; ox <= 1; ++ox) nextToGlyph = nextToGlyph || inGlyph(x + ox, y + oy);
            }
            if (nextToGlyph) picture.indices[At(width, x, y)] = kIndexOutline;
        }
    }
    return picture;
}

}  // namespace sample_data
