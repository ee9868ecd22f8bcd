/*
 * Turns a pointer position on the replay bar into a time for the hover balloon, or into a seek
 * request to the parent on a click. Both handlers read the length and current position through the
 * m_maximum and m_value pointers that the base class holds, and neither changes them: moving the
 * replay is left to the parent.
 */
#include "ui/controls/UIReplayBarGraph.h"

#include <string>

#include "script/CheckedFormat.h"
#include "script/LuaNumbers.h"
#include "script/MsgStr.h"

namespace {

constexpr int32_t kMsPerHour = 3'600'000;
constexpr int32_t kMsPerMinute = 60'000;
constexpr int32_t kMsPerSecond = 1'000;

// A message-table format with its arguments; the format itself when it does
// not fit them.
std::string FormatMessage(int32_t messageId, std::initializer_list<FormatArg> args) {
    const char* format = MsgStr(messageId);
    std::string text;
    if (!CheckedFormat(text, format, args).IsOk()) text = format;
    return text;
}

}  // namespace

void UIReplayBarGraph::OnMouseHover(int32_t x, int32_t /*y*/) {
    // A zero maximum must stop here, because the fraction below divides by it.
    if (!HasValidSources() || *m_maximum == 0) return;
    const double pointed = static_cast<double>(x) / m_width;
    const double fraction = static_cast<double>(*m_value) / *m_maximum;
    const int32_t time = TruncateToInt32(*m_maximum * pointed);
    std::string text;
    if (m_seekThreshold < static_cast<uint32_t>(*m_maximum) && pointed > fraction) {
        // Each unit drops what the larger one holds: 3,725,000 ms gives 1 hour, 62 - 60 = 2
        // minutes and 3725 - 60 * 62 = 5 seconds.
        const int32_t hours = time / kMsPerHour;
        const int32_t minutes = time / kMsPerMinute - 60 * hours;
        const int32_t seconds = time / kMsPerSecond - 60 * (time / kMsPerMinute);
        text = FormatMessage(kMsgSeekablePosition, {fraction * 100.0, hours, minutes, seconds});
    } else {
        text = FormatMessage(kMsgFixedPosition, {fraction * 100.0});
    }
    ShowBarBalloon(*this, text.c_str());
}

void UIReplayBarGraph::OnLBtnUp(int32_t x, int32_t /*y*/) {
    if (!HasValidSources() || *m_maximum == 0 || m_parent == nullptr) return;
    if (static_cast<uint32_t>(*m_maximum) < m_seekThreshold) return;
    const double fraction = static_cast<double>(*m_value) / *m_maximum;
    const int32_t clicked = TruncateToInt32(static_cast<double>(x) / (m_width - 2) * 1000.0);
    m_parent->SendMsg(nullptr, kMsgSeek, clicked, TruncateToInt32(fraction * 1000.0), 0, 0);
}
