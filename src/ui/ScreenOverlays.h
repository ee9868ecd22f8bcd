#pragma once

#include <cstdint>

class CActRes;
class CSprRes;
class CTexture;

// The age-rating mark's fade: 0 hidden, 1 fading in, 2 fading out; the
// counter is the mark's alpha (0..220).
struct AgeRatingState {
    uint8_t state = 0;
    int32_t counter = 0;
};

// Distortion modes.
inline constexpr uint8_t DISTORTION_REPEAT_ROWS = 0;
inline constexpr uint8_t DISTORTION_SHIFT_ROWS = 1;
inline constexpr uint8_t DISTORTION_OFF = 2;

// The screen distortion: it runs while cycles > 0; the game mode and its
// packet handlers start it by setting cycles and mode.
struct DistortionState {
    int32_t cycles = 0;
    uint8_t mode = DISTORTION_REPEAT_ROWS;
    int16_t phase = 0;
};

// The process-wide overlay states.
AgeRatingState& GetAgeRatingState();
DistortionState& GetDistortionState();

// Adds a screen quad for the used area of `texture` over the rectangle
// (left, top, right, bottom), rotated about its centre by `angle` degrees
// when not 0, at depth `rhw`, with the colour 0xAARRGGBB and texture
// coordinates from (u0, v0) scaled by uScale and vScale.
void DrawScreenTexture(float left, float top, float right, float bottom, float angle, float rhw,
                       uint32_t colour, CTexture* texture, float u0, float v0, float uScale, float vScale);

// Draws every clip of motion `frame` of `action` of an action file at the
// screen position (x, y) through the renderer's sprite pages. `palette`
// null: the sprite's own. Nothing without the files or the motion.
void DrawScreenSprite(int32_t mode, float x, float y, CActRes* act, CSprRes* spr, int32_t action,
                      int32_t frame, float scale, const uint32_t* palette, uint32_t colour, uint32_t flags);
