#pragma once

#include <string_view>

namespace platform {

// The program's one top-level window.
class Window {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Point {
        int x = 0;
        int y = 0;
    };

    virtual ~Window() = default;

    // Opens and shows the window with its client area at (x, y) on the screen
    // and exactly width x height in size (no frame is added). The title is in
    // the game's code page. False when the window cannot be made, or is open.
    virtual bool Create(std::string_view title, int x, int y, int width, int height) = 0;
    // Closes the window; nothing happens when it is not open.
    virtual void Destroy() = 0;
    virtual bool IsOpen() const = 0;

    // The size of the desktop the window opens on; 0 x 0 without a display.
    // Usable before Create, to place the window.
    virtual Size GetScreenSize() = 0;
    // The screen position of the client area's top-left corner; (0, 0) while
    // the window is not open.
    virtual Point GetPosition() const = 0;
};

}  // namespace platform
