#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "support/ScopedEnvironment.h"
#include "support/XvfbDisplay.h"

namespace gpu_test {

// SDL's video on an X server of its own, where windows are shown. One
// connection stays open while it runs: the X server resets when its last
// client leaves.
class ShownWindowVideo {
public:
    ShownWindowVideo() = default;
    ShownWindowVideo(const ShownWindowVideo&) = delete;
    ShownWindowVideo& operator=(const ShownWindowVideo&) = delete;
    ~ShownWindowVideo() {
        if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool DisplayRuns() const { return m_display.IsRunning(); }
    // Starts SDL's video on the display; false (with SDL's error) when it cannot.
    bool Start() {
        m_driver = std::make_unique<testkit::ScopedEnvironment>("SDL_VIDEODRIVER", "x11");
        m_name = std::make_unique<testkit::ScopedEnvironment>("DISPLAY", m_display.Name());
        m_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return m_started;
    }

private:
    testkit::XvfbDisplay m_display;
    std::unique_ptr<testkit::ScopedEnvironment> m_driver;
    std::unique_ptr<testkit::ScopedEnvironment> m_name;
    bool m_started = false;
};

}  // namespace gpu_test
