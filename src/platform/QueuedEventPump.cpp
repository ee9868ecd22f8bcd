/*
 * Keeps posted messages in a deque, adding at the back and taking from the front; peeking an empty
 * queue leaves the caller's message untouched.
 */
#include "platform/QueuedEventPump.h"

namespace platform {

bool QueuedEventPump::PeekMessage(WindowMessage& message) {
    if (m_messages.empty()) return false;
    message = m_messages.front();
    m_messages.pop_front();
    return true;
}

void QueuedEventPump::PostMessage(const WindowMessage& message) { m_messages.push_back(message); }

}  // namespace platform
