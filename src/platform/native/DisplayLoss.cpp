#include "platform/native/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

// Xlib's types, declared here: SDL loads Xlib at run time, and the program
// reaches it the same way rather than linking it.
struct XlibDisplay;
using XlibIoErrorHandler = int (*)(XlibDisplay*);
using XlibSetIoErrorHandler = XlibIoErrorHandler (*)(XlibIoErrorHandler);

DisplayLossHandler g_onLoss = nullptr;

// Xlib's handler of a broken connection; it must not return.
int OnDisplayConnectionLost(XlibDisplay* /*display*/) {
    // A second loss while the first is handled ends at once.
    static bool handling = false;
    if (!handling) {
        handling = true;
        std::fputs("morvania: the connection to the display was lost; the client ends.\n", stderr);
        if (g_onLoss != nullptr) g_onLoss();
        std::fputs("morvania: what could be saved was saved.\n", stderr);
    }
    std::fflush(stderr);
    _exit(kExitDisplayLost);
}

}  // namespace

bool WatchForDisplayLoss(DisplayLossHandler onLoss) {
    // Only an Xlib that is loaded already is used: without it there is no X display.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return false;
    auto setHandler = reinterpret_cast<XlibSetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    // The handle is kept: the library stays loaded for the handler.
    if (setHandler == nullptr) return false;
    g_onLoss = onLoss;
    setHandler(&OnDisplayConnectionLost);
    return true;
}

}  // namespace platform
