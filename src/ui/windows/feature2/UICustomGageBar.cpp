/*
 * Works out the width of the gauge's fill from value and maximum on each draw, and formats the
 * label with both numbers for a balloon while the mouse hovers.
 */
#include "ui/windows/feature2/UICustomGageBar.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/CheckedFormat.h"
#include "ui/windows/feature2/AchievementArt.h"

namespace {

constexpr int32_t kGaugeBalloonRise = 20;
constexpr uint32_t kGaugeWhiteBalloon = 0xFFFFFFFF;

}  // namespace

void UICustomGageBar::Create(int32_t width, int32_t height, int32_t value, int32_t maximum) {
    UIWindow::Create(width, height);
    m_value = value;
    m_maximum = maximum;
}

int32_t UICustomGageBar::FillWidth() const {
    // Both numbers start at -1, so a gauge that was never given a valid pair draws nothing, not
    // even its frame. A maximum of zero gets past this line only with a value of zero, and the
    // next line returns before the division.
    if (m_value < 0 || m_maximum < 0 || m_maximum < m_value) return -1;
    if (m_maximum == 0) return 0;
    const float percent = static_cast<float>(m_value) * 100.0f / static_cast<float>(m_maximum);
    if (percent <= 0.0f) return 0;
    // The percentage loses its fraction before it is scaled: 1 of 3 on a gauge 200 wide gives 33,
    // then 33 * 200 / 100 = 66 pixels.
    return static_cast<int32_t>(percent) * m_width / 100;
}

void UICustomGageBar::OnDraw() {
    const int32_t fill = FillWidth();
    if (fill < 0) return;
    using achievementart::Opaque;
    DrawBox(0, 0, m_width, m_height, Opaque(m_outerColour));
    DrawBox(1, 1, m_width - 2, m_height - 2, Opaque(m_innerColour));
    FillBox(2, 2, m_width - 4, m_height - 4, Opaque(m_backColour));
    if (fill > 0) FillBox(2, 2, fill, m_height - 4, Opaque(m_fillColour));
}

void UICustomGageBar::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    std::string text;
    CheckedFormat(text, "%s( %d / %d )", {m_label.c_str(), m_value, m_maximum});
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(text.c_str(), screenX, screenY - kGaugeBalloonRise, kGaugeWhiteBalloon, 0);
}
