#pragma once

#include <cstddef>
#include <deque>

#include "platform/EventPump.h"

namespace platform {

// An event pump that is nothing but a first-in, first-out queue of posted
// messages. Headless runs use it, and tests post the input that the code
// under test then peeks.
class QueuedEventPump final : public EventPump {
public:
    bool PeekMessage(WindowMessage& message) override;
    void PostMessage(const WindowMessage& message) override;

    // How many messages wait in the queue.
    size_t Pending() const { return m_messages.size(); }

private:
    std::deque<WindowMessage> m_messages;
};

}  // namespace platform
