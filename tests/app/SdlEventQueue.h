#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

// Events pushed into SDL's own event queue, where the real event pump reads
// them as it reads a player's input.
namespace sdlinput {

inline void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void PushMotion(int32_t x, int32_t y) {
    SDL_Event motion = {};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    Push(motion);
}

// The left button going down (SDL_MOUSEBUTTONDOWN) or up at (x, y).
inline void PushLeftButton(uint32_t type, int32_t x, int32_t y) {
    SDL_Event button = {};
    button.button.type = type;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    Push(button);
}

// A key pressed and released.
inline void PushKeyPress(SDL_Scancode scancode) {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key = {};
        key.key.type = type;
        key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.scancode = scancode;
        key.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        Push(key);
    }
}

}  // namespace sdlinput
