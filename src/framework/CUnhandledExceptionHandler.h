#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class CrashReportText;
}

// The process-wide crash handler. Installing it makes an unhandled crash
// write a plain-text report (program, time stamp, signal, call stack, the
// game's last launched effects, the player's job and position and the
// renderer's last traced source position) and show it to the player.
//
// The report is built inside the signal handler, so the game's fields are
// kept here in fixed storage that the game updates as it runs and the
// handler only reads.
class CUnhandledExceptionHandler {
public:
    using DumpCallback = void (*)();

    // Installs the handler: the report goes to `reportPath`; `viewerCommand`
    // (a program and its arguments, may be empty) is started with the report
    // path to show the report dialog; `dumpCallback` (may be null) is called
    // after it and must be async-signal-safe. False when the handler exists
    // or cannot be installed.
    static bool CreateInstance(DumpCallback dumpCallback, const std::string& reportPath,
                               const std::vector<std::string>& viewerCommand);
    // Deletes the handler; the installed signal handlers stay.
    static void DestroyInstance();
    static CUnhandledExceptionHandler* GetInstance();

    virtual ~CUnhandledExceptionHandler() = default;

    // The effect launcher notes every launched effect; the report lists the
    // last eight, newest first.
    static void NoteLaunchedEffect(int32_t effectId);
    // The display name of the player's mounted job, in the game's code page.
    static void SetJobName(std::string_view name);
    // While a game mode is live: its world name and the cell at which the
    // player entered the map. ClearWorld when the game mode ends.
    static void SetWorld(std::string_view worldName, int32_t x, int32_t y);
    static void ClearWorld();
    // Forgets every noted field (start of a session, and tests).
    static void ResetFields();

    // Appends the game's report lines. Runs inside the signal handler.
    static void AppendGameFields(platform::CrashReportText& report);

    // The crash dialog, run by the report viewer: shows the notice with the
    // report; "Copy" (Yes) puts the report on the clipboard as text and shows
    // the box again, "Exit" (No) ends it.
    static void ShowReportDialog(std::string_view report);

private:
    CUnhandledExceptionHandler() = default;
};
