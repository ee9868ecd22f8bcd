/*
 * Turns SIGTERM and SIGINT into a queued WM_CLOSE: the handler only stores the signal number, and
 * the next QuitSignalEventPump::PeekMessage clears it and posts the message before reading the
 * wrapped queue.
 */
#include "platform/QuitSignals.h"

#include <csignal>

#include "platform/WindowMessages.h"

namespace platform {

namespace {

// This type can be assigned inside a signal handler. 0 means that no signal is waiting, as signal
// numbers start at 1.
volatile std::sig_atomic_t g_quitSignal = 0;

void NoteQuitSignal(int signalNumber) { g_quitSignal = signalNumber; }

bool InstallHandler(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = &NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a wait in the game code from failing with EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    return sigaction(signalNumber, &action, nullptr) == 0;
}

}  // namespace

bool InstallQuitSignalHandlers() { return InstallHandler(SIGTERM) && InstallHandler(SIGINT); }

bool TakeQuitSignal() {
    if (g_quitSignal == 0) return false;
    g_quitSignal = 0;
    return true;
}

bool QuitSignalEventPump::PeekMessage(WindowMessage& message) {
    if (TakeQuitSignal()) m_inner.PostMessage({WM_CLOSE, 0, 0});
    return m_inner.PeekMessage(message);
}

void QuitSignalEventPump::PostMessage(const WindowMessage& message) { m_inner.PostMessage(message); }

}  // namespace platform
