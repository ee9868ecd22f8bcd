#pragma once

#include <cstdlib>

namespace testkit {

// The backend tests never open a real window or sound device: unless the test
// run already chose drivers, SDL uses its offscreen video and dummy audio.
inline void UseHeadlessSdlDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace testkit
