#pragma once

#include "platform/EventPump.h"

namespace platform {

// SIGTERM and SIGINT ask the program to end the way closing its window does:
// the handlers only note the signal, and the main window's queue turns the
// note into WM_CLOSE, so the game's loops end and the normal shut-down runs.
// A second signal of the same kind ends the process at once (the handler is
// reset after the first one), for a shut-down that does not finish.
//
// Installed before SDL starts, the handlers stay ours: SDL leaves signals
// alone that already have a handler.
bool InstallQuitSignalHandlers();

// True once for each noted signal; the note is cleared.
bool TakeQuitSignal();

// The main window's queue with the quit signals joined in: a noted signal
// queues WM_CLOSE behind the waiting messages of the wrapped queue.
class QuitSignalEventPump final : public EventPump {
public:
    // `inner` must outlive the pump.
    explicit QuitSignalEventPump(EventPump& inner) : m_inner(inner) {}

    bool PeekMessage(WindowMessage& message) override;
    void PostMessage(const WindowMessage& message) override;

private:
    EventPump& m_inner;
};

}  // namespace platform
