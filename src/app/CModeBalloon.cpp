// The hover text balloon of the modes.

#include <algorithm>
#include <cstring>
#include <string>

#include "3dlib/CRenderer.h"
#include "app/CMode.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// A longer text is cut to fit, with one byte of this size kept for the terminating zero.
constexpr size_t kBalloonTextSize = 1024;
constexpr int kBalloonLineWidth = 35;
constexpr uint32_t kBalloonBackColour = 0x88000000;
constexpr uint32_t kBalloonLifeMs = 100;
// How far a balloon may reach past the screen's edges.
constexpr int kEdgeSlack = 3;

// The text with every underscore made a blank, stepping whole characters of
// the configured code page, cut to the balloon's buffer.
std::string BalloonText(const char* text) {
    const size_t length = strnlen(text, kBalloonTextSize - 1);
    std::string result(text, length);
    const CLanguage* language = GetLanguageSettings().current;
    size_t at = 0;
    while (at < length) {
        if (result[at] == '_') result[at] = ' ';
        size_t next = at + 1;
        if (language != nullptr) {
            // CharNext steps over a double-byte character as a whole, so a second byte equal to
            // '_' (0x5F) is not turned into a blank.
            const char* following = language->CharNext(result.c_str() + at, length - at);
            next = static_cast<size_t>(following - result.c_str());
            // Moves on by at least one byte, or the loop would not end if no later position came
            // back.
            if (next <= at) next = at + 1;
        }
        at = next;
    }
    return result;
}

// 0x00RRGGBB to 0x00BBGGRR.
uint32_t SwapRedBlue(uint32_t colour) {
    // Green and the top byte stay in place: 0x00FF8040 becomes 0x004080FF.
    return (colour & 0xFF00FF00) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
}

}  // namespace

void CMode::ShowBalloonText(const char* text, int x, int y, uint32_t colour, uint8_t flag) {
    if (text == nullptr || text[0] == '\0') return;
    const std::string shown = BalloonText(text);
    // A call with text renews the time, so repeated calls keep the balloon alive; ExpireBalloon
    // deletes it once 100 ms have passed since the last one.
    m_balloonTime = platform::GetClock().TimeGetTime();
    if (m_balloon == nullptr) {
        m_balloon = std::make_unique<UITransBalloonText>();
        m_balloon->Create(8, 8);
    }
    m_balloon->m_colorCodes = flag;
    m_balloon->SetText(shown.c_str(), kBalloonLineWidth);
    m_balloon->m_textColor = SwapRedBlue(colour);
    m_balloon->m_shadowColor = 0;
    m_balloon->SetBackColor(kBalloonBackColour);
    const int screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : 0;
    const int screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : 0;
    // Worked out after SetText, from the size the balloon has by then. The right and bottom limits
    // are applied last: on a screen 640 wide, a balloon 100 wide asked for at 600 lands at 543,
    // and one asked for at -10 lands at -3.
    const int left = std::min(std::max(x, -kEdgeSlack), screenWidth - m_balloon->m_width + kEdgeSlack);
    const int top = std::min(std::max(y, -kEdgeSlack), screenHeight - m_balloon->m_height + kEdgeSlack);
    m_balloon->Move(left, top);
}

void CMode::RemoveBalloon() {
    if (m_balloon == nullptr) return;
    m_balloon.reset();
    m_balloonTime = platform::GetClock().TimeGetTime();
}

void CMode::ExpireBalloon() {
    if (m_balloon == nullptr) return;
    if (platform::GetClock().TimeGetTime() - m_balloonTime >= kBalloonLifeMs) m_balloon.reset();
}
