#pragma once

#include <glib.h>

#include <functional>
#include <string>

#include "platform/BrowserMessageCodec.h"

namespace platform {

// The browser helper's end of its connection to the client: the messages the
// client sends arrive through the main loop's watch of the descriptor; the
// helper's reports are written at once. A broken message or a closed
// connection ends the helper's main loop.
class BrowserHelperConnection {
public:
    using MessageHandler = std::function<void(const BrowserMessage&)>;

    BrowserHelperConnection(int descriptor, MessageHandler handler);
    ~BrowserHelperConnection();

    BrowserHelperConnection(const BrowserHelperConnection&) = delete;
    BrowserHelperConnection& operator=(const BrowserHelperConnection&) = delete;

    // Watches the descriptor from the GLib main loop; false when it cannot.
    bool Start();
    // Sends a report; a report that does not fit the format is dropped.
    void Send(const BrowserMessage& message);
    void Send(BrowserMessageType type, const std::string& payload = {});

private:
    static gboolean OnReadable(gint descriptor, GIOCondition condition, gpointer self);
    // False when the connection is over.
    bool ReadAvailable();
    void Stop();

    int m_descriptor;
    MessageHandler m_handler;
    BrowserMessageCodec m_reader{BrowserMessageCodec::Direction::ToHelper};
    unsigned int m_watch = 0;
    bool m_stopped = false;
};

}  // namespace platform
