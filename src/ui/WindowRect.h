#pragma once

#include <cstdint>

// A window's rectangle as the snap correction sees it: edges for the
// distance tests and an extent for the overlap tests. For a window both are
// its own rectangle; the screen is taken "from the inside": its edges are
// exchanged (left at the screen width, right at 0, top at the screen height,
// bottom at 0) while its extent stays the screen, so a window edge near a
// screen edge is pulled onto that same screen edge.
class WindowRect {
public:
    // Windows and screen edges closer than this (inclusive) snap together.
    static constexpr int32_t kSnapDistance = 10;

    void Set(int32_t x, int32_t y, int32_t width, int32_t height);
    // The screen rectangle (0, 0, width, height) in its inside form.
    void SetInside(int32_t width, int32_t height);
    // Exchanges the left and right edges and the top and bottom edges; the
    // extent stays. Set and then Swap gives the inside form.
    void Swap();

    // The correction (dx, dy) that moves this rectangle onto `other`: facing
    // edges within the snap distance meet, and once they meet the aligned
    // edges (tops or bottoms, lefts or rights) within the distance line up.
    // What a vertical meeting sets overrides what a horizontal one set; 0
    // where nothing applies.
    void GetSnapOffset(const WindowRect& other, int32_t& dx, int32_t& dy) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // The extent used for the overlap tests.
    int32_t extentLeft = 0;
    int32_t extentTop = 0;
    int32_t extentRight = 0;
    int32_t extentBottom = 0;
};
