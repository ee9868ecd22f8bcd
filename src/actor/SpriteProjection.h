#pragma once

namespace sprite_drawing {

// Where an object stands on the screen this frame.
struct Projection {
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    float viewZ = 0.0f;
    bool onScreen = false;  // false behind the eye or without a renderer
};

}  // namespace sprite_drawing
