#include "platform/native/DisplayLoss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>

namespace platform {

namespace {

// Xlib's types, declared here: SDL loads Xlib at run time, and the program
// reaches it the same way rather than linking it. XlibErrorEvent is Xlib's
// XErrorEvent, whose layout is part of the X11 binary interface.
struct XlibDisplay;
struct XlibErrorEvent {
    int type;
    XlibDisplay* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};
using XlibIoErrorHandler = int (*)(XlibDisplay*);
using XlibErrorHandler = int (*)(XlibDisplay*, XlibErrorEvent*);
using XlibSetIoErrorHandler = XlibIoErrorHandler (*)(XlibIoErrorHandler);
using XlibSetErrorHandler = XlibErrorHandler (*)(XlibErrorHandler);
using XlibGetErrorText = int (*)(XlibDisplay*, int, char*, int);

DisplayLossHandler g_onLoss = nullptr;
XlibGetErrorText g_getErrorText = nullptr;

// The one way out after the display is lost: says why, saves what can be
// saved and ends the process.
[[noreturn]] void EndAfterDisplayLoss(const char* why) {
    // A second loss while the first is handled ends at once.
    static bool handling = false;
    if (!handling) {
        handling = true;
        std::fprintf(stderr, "morvania: %s; the client ends.\n", why);
        if (g_onLoss != nullptr) g_onLoss();
        std::fputs("morvania: what could be saved was saved.\n", stderr);
    }
    std::fflush(stderr);
    _exit(kExitDisplayLost);
}

// Xlib's handler of a broken connection; it must not return.
int OnDisplayConnectionLost(XlibDisplay* /*display*/) {
    EndAfterDisplayLoss("the connection to the display was lost");
}

// Xlib's handler of a refused request. Nothing in the program expects one
// (the libraries catch the errors they expect with handlers of their own),
// and the usual cause is a window destroyed from outside: every request
// for it fails from then on.
int OnDisplayRequestRefused(XlibDisplay* display, XlibErrorEvent* event) {
    char errorText[128] = "unknown error";
    if (g_getErrorText != nullptr) g_getErrorText(display, event->errorCode, errorText, sizeof(errorText));
    char why[320];
    std::snprintf(why, sizeof(why),
                  "the display refused a request (%s, request %u.%u); the window was destroyed from outside "
                  "or can no longer be drawn",
                  errorText, event->requestCode, event->minorCode);
    EndAfterDisplayLoss(why);
}

}  // namespace

bool WatchForDisplayLoss(DisplayLossHandler onLoss) {
    // The handle is kept: the library stays loaded for the handlers, and SDL
    // opens this same library later.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (xlib == nullptr) return false;
    auto setIoHandler = reinterpret_cast<XlibSetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    auto setHandler = reinterpret_cast<XlibSetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (setIoHandler == nullptr || setHandler == nullptr) return false;
    g_onLoss = onLoss;
    // A write to a display server that has gone raises SIGPIPE, whose default
    // ends the process before Xlib sees the broken connection; ignored, the
    // write fails and Xlib calls the handler below. (The program's own
    // sockets never raise it.)
    std::signal(SIGPIPE, SIG_IGN);
    g_getErrorText = reinterpret_cast<XlibGetErrorText>(dlsym(xlib, "XGetErrorText"));
    setIoHandler(&OnDisplayConnectionLost);
    setHandler(&OnDisplayRequestRefused);
    return true;
}

}  // namespace platform
