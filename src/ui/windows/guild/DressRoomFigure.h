#pragma once

#include <cstdint>

class CDCBitmap;

// The look the dressing room shows: the player's sex and job with the
// chosen costume, hair style and colours, facing one of eight directions.
struct DressRoomLook {
    int32_t sex = 0;
    int32_t job = 0;
    int32_t costume = 0;
    int32_t hairStyle = 0;
    int32_t bodyPalette = 0;
    int32_t hairPalette = 0;
    int32_t direction = 0;  // 0-7, the standing action of that facing
};

// Draws the body and the hair of `look`, standing, its feet at (x, y) of the
// back buffer, cut to the buffer. The hair sits on the body's anchor point.
// A part whose files are missing is left out.
void DrawDressRoomFigure(CDCBitmap& surface, const DressRoomLook& look, int32_t x, int32_t y);
