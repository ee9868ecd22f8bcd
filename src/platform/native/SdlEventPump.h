#pragma once

#include <deque>
#include <vector>

#include "platform/EventPump.h"
#include "platform/native/SdlEventTranslation.h"

namespace platform {

class Window;
class SdlTextInput;

// The main window's message queue over SDL's event queue: each SDL event is
// translated into the window messages Windows would post for it
// (TranslateSdlEvent), and the program's own posted messages join the same
// queue.
class SdlEventPump final : public EventPump {
public:
    // `window`, when given, supplies the window position that the wheel
    // message's screen coordinates need; `textInput`, when given, receives the
    // input method's strings. Both must outlive the pump.
    explicit SdlEventPump(const Window* window = nullptr, SdlTextInput* textInput = nullptr);

    // Hands out the waiting messages one at a time; when none waits, polls SDL
    // until an event gives messages or SDL has no more events. Text input is
    // converted to the code page of the installed services.
    bool PeekMessage(WindowMessage& message) override;
    void PostMessage(const WindowMessage& message) override;

private:
    void TranslateNextEvent(const SDL_Event& event);

    const Window* m_window;
    SdlTextInput* m_textInput;
    SdlInputState m_state;
    std::vector<WindowMessage> m_translated;
    std::deque<WindowMessage> m_messages;
};

}  // namespace platform
