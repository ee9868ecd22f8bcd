#pragma once

#include <cstdint>
#include <string_view>

// Where the rooms below the windows report to the player: a line in the chat
// window, or the program's error box drawn in the game. The window manager
// installs itself as the sink, so that resource loading and the managers show
// their reports without knowing the windows. Without a sink a chat line goes
// nowhere and an error box is shown as a modal box by its caller.
class ReportSink {
public:
    ReportSink() = default;
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;
    virtual ~ReportSink() = default;

    // Shows `text` as one line of the chat window in `colour` (0x00RRGGBB),
    // with the chat window's line kind `kind` (0 for a plain line).
    virtual void ReportChatLine(const char* text, uint32_t colour, int32_t kind) = 0;
    // An error box with only an OK button while a mode runs its frames: the
    // sink draws it in the game and answers true, with `firstTime` set when
    // the text was not shown before in this run. False when no mode runs, and
    // the caller shows a modal box.
    virtual bool TakeInGameErrorBox(std::string_view text, bool& firstTime) = 0;
};

// The installed sink; null when none is.
ReportSink* GetReportSink();
// Installs `sink` (null removes the sink).
void SetReportSink(ReportSink* sink);

// A chat line through the installed sink; nothing without one.
void ReportChatLine(const char* text, uint32_t colour, int32_t kind = 0);
