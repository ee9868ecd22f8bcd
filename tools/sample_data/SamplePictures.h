#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sample_data {

// A picture of 0xAARRGGBB pixels, top row first.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// An indexed picture: one palette index per pixel, top row first; index 0
// is transparent.
struct IndexedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> indices;
};

// The palette indices of the indexed pictures.
inline constexpr uint8_t kIndexClear = 0;
inline constexpr uint8_t kIndexFill = 1;
inline constexpr uint8_t kIndexOutline = 2;

// A picture of one colour.
Picture Filled(int32_t width, int32_t height, uint32_t colour);
// Paints the box of width x height at (left, top) of `picture` in `colour`;
// what falls outside the picture is left out.
void FillBox(Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t colour);

// The login backdrop as one picture: a vertical gradient with a round emblem.
Picture DrawBackdrop(int32_t width, int32_t height);
// The part of `picture` at (left, top) of width x height.
Picture CutOut(const Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height);
// `picture` with its top-left corner at (left, top) of a transparent canvas
// of width x height (it must fit).
Picture PlaceOnCanvas(const Picture& picture, int32_t width, int32_t height, int32_t left, int32_t top);

// A round badge of `colour` with a light rim and `digits` in white, on a
// transparent square of `size`.
Picture DrawBadge(int32_t size, uint32_t colour, const std::string& digits);
// A translucent dark band with a light line along each edge.
Picture DrawTape(int32_t width, int32_t height);
// A round shadow, dark in the middle and fading out to the edge.
Picture DrawShadow(int32_t width, int32_t height);

// The face of a window button in one of its states, with a white symbol in
// the middle.
enum class ButtonState { Normal, Hover, Pressed };
enum class ButtonSymbol { None, ArrowRight, ArrowDown, Cross };
Picture DrawButton(int32_t width, int32_t height, ButtonState state, ButtonSymbol symbol);
// A check box: a white square with a dark border, filled in the middle when checked.
Picture DrawCheckBox(int32_t size, bool checked);
// A light, slightly translucent panel with rounded corners and a border.
Picture DrawPanel(int32_t width, int32_t height);

// A portrait on a light panel: shoulders of `bodyRgb` and a round head of
// `faceRgb` (0xRRGGBB) with two eyes, outlined in dark. Opaque; the panel's
// rounded corners are magenta, the colour a picture window leaves out.
Picture DrawPortrait(int32_t width, int32_t height, uint32_t bodyRgb, uint32_t faceRgb);

// Effect textures: drawn on black, which the effect code treats as
// transparent, so they add light. A round glow of 0xRRGGBB, brightest in the
// middle.
Picture DrawGlow(int32_t size, uint32_t rgb);
// A band of 0xRRGGBB across the whole width, brightest along its middle row
// and fading toward the top and bottom edges: the look of a ring or wall
// texture whose u runs around the ring.
Picture DrawBand(int32_t width, int32_t height, uint32_t rgb);
// A four-pointed star of 0xRRGGBB whose points reach `reach` (0 to 1) of the
// way to the edge.
Picture DrawStar(int32_t size, uint32_t rgb, float reach);

// The mouse arrow, its tip at the top-left pixel, white with a black outline.
IndexedPicture DrawArrow();
// One decimal digit (0-9) of the built-in 5 x 7 font, scaled by `scale`,
// white with a one-pixel outline.
IndexedPicture DrawDigit(int digit, int32_t scale);

}  // namespace sample_data
