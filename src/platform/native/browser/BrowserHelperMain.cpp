// morvania-browser: the web browser the client shows pages in, run as a
// process of its own so that the client never waits for the browser's event
// loop and a browser crash ends only this process. It is started by the
// client with its end of the connection as descriptor 3 and ends when the
// client closes the connection or asks it to close.

#include <fcntl.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/native/browser/BrowserContainer.h"
#include "platform/native/browser/BrowserHelperConnection.h"

namespace {

constexpr int kConnectionDescriptor = 3;

}  // namespace

int main(int argc, char** argv) {
    // A client that has gone must not end this process with a signal in the
    // middle of a write; the failed write ends it in order.
    std::signal(SIGPIPE, SIG_IGN);
    if (fcntl(kConnectionDescriptor, F_GETFD) < 0) {
        std::fprintf(stderr, "morvania-browser: started without a connection to the client\n");
        return 2;
    }
    // The helper draws in software: the pages are simple and the displays it
    // runs on may have no usable GPU.
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // No accessibility bus is needed for a page window.
    setenv("NO_AT_BRIDGE", "1", 0);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "morvania-browser: no display to open the browser on\n");
        return 1;
    }
    platform::BrowserContainer* container = nullptr;
    platform::BrowserHelperConnection connection(kConnectionDescriptor, [&container](const platform::BrowserMessage& message) {
        if (container != nullptr) container->Handle(message);
    });
    platform::BrowserContainer window(connection);
    container = &window;
    if (!connection.Start()) {
        std::fprintf(stderr, "morvania-browser: cannot watch the connection to the client\n");
        return 1;
    }
    gtk_main();
    return 0;
}
