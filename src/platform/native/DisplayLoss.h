#pragma once

namespace platform {

// The program's answer to a lost display, called once on the main thread:
// it saves what can still be saved and must not touch the display.
using DisplayLossHandler = void (*)();

// The exit code of a run that lost its display.
inline constexpr int kExitDisplayLost = 3;

// Watches the connection to the X display that SDL opened (call it once SDL's
// video runs). When the connection breaks, because the display server ended
// or the program's connection was killed, Xlib can go on no more: the
// watcher calls `onLoss`, writes why the program ends on standard error and
// ends the process at once with kExitDisplayLost. The process's own exit
// handlers are not run, since those of the graphics libraries would wait on
// the dead connection. Returns false when no X display is in use (Wayland,
// the offscreen driver): there is nothing to watch then.
bool WatchForDisplayLoss(DisplayLossHandler onLoss);

}  // namespace platform
