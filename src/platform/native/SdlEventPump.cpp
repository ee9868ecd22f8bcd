/*
 * Turns polled SDL events into window messages and hands them out first in, first out, from one
 * queue shared with posted messages, carrying the input state from each event to the next.
 */
#include "platform/native/SdlEventPump.h"

#include "platform/Services.h"
#include "platform/Window.h"
#include "platform/native/SdlTextInput.h"

namespace platform {

SdlEventPump::SdlEventPump(const Window* window, SdlTextInput* textInput)
    : m_window(window), m_textInput(textInput) {}

bool SdlEventPump::PeekMessage(WindowMessage& message) {
    SDL_Event event;
    // SDL is polled only while nothing waits: translating another event earlier could replace the
    // input method strings that waiting messages refer to.
    while (m_messages.empty() && SDL_PollEvent(&event) == 1) {
        TranslateNextEvent(event);
    }
    if (m_messages.empty()) return false;
    message = m_messages.front();
    m_messages.pop_front();
    return true;
}

void SdlEventPump::PostMessage(const WindowMessage& message) { m_messages.push_back(message); }

void SdlEventPump::TranslateNextEvent(const SDL_Event& event) {
    m_state.codePage = GetServices().codePage;
    // Without an open window the last known position stays in the state.
    if (m_window != nullptr && m_window->IsOpen()) {
        const Window::Point position = m_window->GetPosition();
        m_state.windowX = position.x;
        m_state.windowY = position.y;
    }
    // The translation appends, so leftovers would be queued a second time.
    m_translated.clear();
    TranslateSdlEvent(event, m_state, m_translated);
    // The strings are handed over before the messages come out, so the window
    // procedure reads the state of the event that made them.
    const bool inputMethodEvent = event.type == SDL_TEXTEDITING || event.type == SDL_TEXTINPUT;
    if (m_textInput != nullptr && inputMethodEvent) {
        m_textInput->SetImeStrings(m_state.composition, m_state.committed);
    }
    m_messages.insert(m_messages.end(), m_translated.begin(), m_translated.end());
}

}  // namespace platform
