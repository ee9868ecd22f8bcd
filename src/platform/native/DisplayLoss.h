#pragma once

namespace platform {

// The program's answer to a lost display, called once on the main thread:
// it saves what can still be saved and must not touch the display.
using DisplayLossHandler = void (*)();

// The exit code of a run that lost its display.
inline constexpr int kExitDisplayLost = 3;

// Watches the connection to the X display and the program's window on it.
// When the connection breaks (the display server ended, or the program's
// connection was killed) or the display refuses a request (the window was
// destroyed from outside), Xlib can go on no more: the watcher calls
// `onLoss`, writes why the program ends on standard error and ends the
// process at once with kExitDisplayLost. The process's own exit handlers are
// not run, since those of the graphics libraries and of our worker threads
// would wait on the dead display or on threads that never end.
//
// Call it before SDL's video starts: SDL's own error handler, which puts
// back the screen mode a full-screen window changed, then hands the errors
// on to ours. Returns false when there is no Xlib (a system without X); a
// run that ends up on another video driver never calls the handlers.
bool WatchForDisplayLoss(DisplayLossHandler onLoss);

}  // namespace platform
