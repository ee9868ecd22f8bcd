#pragma once

#include "platform/WindowMessages.h"

namespace platform {

// The thread's message queue of the main window: input and window events
// arrive here as window messages.
class EventPump {
public:
    virtual ~EventPump() = default;

    // Removes the next waiting message into `message`; false when none waits.
    virtual bool PeekMessage(WindowMessage& message) = 0;
    // Queues a message behind the waiting ones.
    virtual void PostMessage(const WindowMessage& message) = 0;
};

}  // namespace platform
