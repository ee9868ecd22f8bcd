#pragma once

#include <cstdint>

namespace platform {

// A copy, kept in GL, of the colour, depth and stencil of a framebuffer,
// which can be put back into it. The copy's colour, depth and stencil have
// the source's layout, so that they travel as they are.
//
// The software rasteriser keeps the window's rows in memory the other way
// round from a framebuffer object's: a copy of the window is taken and put
// back upside down (in GL's rows), so that its rows go in the order they
// lie in memory, which lets the rasteriser copy the depth and stencil, and
// put the colour back, as plain memory instead of drawing them. (The
// window's colour has no alpha and the copy's has, so the taking is drawn.)
// Taken and put back alike, the pixels come back where they were.
class GlFramebufferCopy {
public:
    // Copies all of `source` (0: the window), `width` x `height` pixels;
    // false when GL cannot make the copy. Leaves the scissor test on, the
    // source bound for reading and the copy for drawing.
    bool Take(uint32_t source, int32_t width, int32_t height);
    // Puts the copy back into `target`, which must be the framebuffer it was
    // taken from; leaves `target` bound for drawing.
    void PutBack(uint32_t target);
    // Before the GL context goes.
    void DeleteGlObjects();

private:
    // Makes the copy's framebuffer for `source`; false when its depth and
    // stencil have a layout the copy cannot take.
    bool Make(uint32_t source, int32_t width, int32_t height);
    void Blit(uint32_t from, uint32_t to);

    uint32_t m_framebuffer = 0;
    uint32_t m_colour = 0;
    uint32_t m_depth = 0;
    uint32_t m_source = 0;  // the framebuffer the copy is made for
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_blitMask = 0;
    bool m_upsideDown = false;  // the copy holds the source's rows the other way round
};

}  // namespace platform
