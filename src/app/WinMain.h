#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "net/CMorConnection.h"

namespace platform {
class EventPump;
class Window;
}  // namespace platform

// What the process hands the client's entry point: the launcher's command
// line and the process services that are not in platform::Services.
struct WinMainArgs {
    // The launch arguments joined with blanks.
    std::string commandLine;
    // The process's own argument strings the command line was made of; the
    // auto-login token is cleared from them once it has been read.
    char* const* argumentStrings = nullptr;
    size_t argumentCount = 0;
    // The main window (opened by start-up) and the queue of its messages.
    platform::Window* window = nullptr;
    platform::EventPump* events = nullptr;
    // The crash handler: installed only when asked for, with the report file
    // and the program that shows the report.
    bool installCrashHandler = false;
    std::string crashReportPath;
    std::vector<std::string> crashViewerCommand;
    // Frames the mode host runs before the client ends by itself; 0 runs
    // until the player quits.
    long frameLimit = 0;
    // False when nobody sees the screen (a headless run): the modes then end
    // without their timed fade-outs.
    bool screenShown = true;
    // Starts the socket layer; false (after its own box) ends the start. The
    // connection's start never fails on POSIX; tests put a failing one here.
    bool (*startWinSock)() = &CMorConnection::StartWinSock;
};

// The whole life of the client on the main thread: start-up, the mode host,
// and shut-down. Needs the platform services, with the render device factory,
// installed. Returns the exit code (0, or 1 after a failed start).
int WinMain(const WinMainArgs& args);

// Saves what the shut-down saves (the windows' places, the options, the
// settings) after the display was lost, when the normal shut-down cannot run.
// A shut-down that already saved them only has the settings written.
// Touches nothing of the display; does nothing before start-up opened the
// window.
void SaveAfterDisplayLoss();

// The steps of the last start-up and shut-down, in the order they ran.
const std::vector<std::string>& GetStartupTrace();
void TraceStartupStep(std::string_view step);
void ClearStartupTrace();
