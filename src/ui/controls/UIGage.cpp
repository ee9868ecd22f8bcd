/*
 * Turns values into fill percentages and paints them as plain boxes. The order of painting
 * matters: ClearDC lays down the frame colour, inset boxes lay down the empty colour, and the bars
 * go on top. UIPcGage and UIRechargeGage copy their numbers and invalidate themselves, while
 * UIPlayerGage keeps pointers and reads them as it draws. UIMonsterGage computes its percentage
 * and width in floating point instead of using GagePercent and DrawBar.
 */
#include "ui/controls/UIGage.h"

#include <algorithm>

namespace {

// The percentage of a value read through a source: a maximum of 0 or less
// counts as 1, and a value above its maximum fills the bar.
int64_t SourcePercent(const int32_t* value, const int32_t* maximum) {
    if (value == nullptr || maximum == nullptr) return 0;
    // A value of 5 with a maximum of 0 is measured against 5 and gives 100; a value of 0 with the
    // same maximum is measured against 1 and gives 0.
    const int64_t counted = std::max<int64_t>(*maximum, 1);
    return GagePercent(*value, std::max<int64_t>(counted, *value));
}

}  // namespace

int64_t GagePercent(int64_t value, int64_t maximum) {
    if (maximum == 0) return 0;
    return value * 100 / maximum;
}

bool UIGage::IsEnabled() { return false; }

void UIGage::DrawBar(int32_t y, int32_t height, int64_t percent, uint32_t colour) {
    if (percent == 0) return;
    // The 2 taken off is the frame on both sides: a gauge 60 wide gets a bar of 28 at 50 percent
    // and 58, the whole interior, at 100. The clamp holds a value above its maximum to the gauge's
    // width.
    const float width = static_cast<float>(m_width) * static_cast<float>(percent) / 100.0f - 2.0f;
    FillBox(1, y, static_cast<int32_t>(std::clamp(width, -1.0f, static_cast<float>(m_width))), height,
            colour);
}

void UIPcGage::SetHp(int32_t value, int32_t maximum) {
    m_hp = value;
    m_maxHp = maximum;
    Invalidate();
}

void UIPcGage::SetSp(int32_t value, int32_t maximum) {
    m_sp = value;
    m_maxSp = maximum;
    Invalidate();
}

void UIPcGage::OnDraw() {
    ClearDC(m_frameColor);
    const int64_t hpPercent = GagePercent(m_hp, m_maxHp);
    const uint32_t hpColour = hpPercent < kLowPercent ? m_firstBarLowColor : m_firstBarColor;
    if (m_twoBars == 0) {
        FillBox(1, 1, m_width - 2, m_height - 2, m_emptyColor);
        if (m_maxHp != 0) DrawBar(1, m_height - 2, hpPercent, hpColour);
        return;
    }
    const int32_t rowHeight = (m_height - 3) / 2;
    const int32_t secondRow = m_height / 2 + 1;
    FillBox(1, 1, m_width - 2, rowHeight, m_emptyColor);
    FillBox(1, secondRow, m_width - 2, rowHeight, m_emptyColor);
    // One maximum of 0 leaves both rows empty, even when the other pair is set.
    if (m_maxHp == 0 || m_maxSp == 0) return;
    DrawBar(1, rowHeight, hpPercent, hpColour);
    DrawBar(secondRow, rowHeight, GagePercent(m_sp, m_maxSp), m_secondBarColor);
}

UIMonsterGage::UIMonsterGage() {
    m_frameColor = GdiColour(16, 24, 156);
    m_emptyColor = GdiColour(66, 65, 66);
    m_firstBarColor = GdiColour(255, 0, 231);
    m_firstBarLowColor = GdiColour(255, 255, 0);
}

void UIMonsterGage::OnDraw() {
    ClearDC(m_frameColor);
    FillBox(1, 1, m_width - 2, m_height - 2, m_emptyColor);
    if (m_maxHp <= 0) return;
    const double percent = static_cast<double>(m_hp) * 100.0 / m_maxHp;
    if (percent <= 0.0) return;
    // The percentage applies to the interior here, so a gauge 60 wide shows 29 pixels at 50
    // percent, one more than DrawBar would give.
    const double width =
        std::min(static_cast<double>(m_width - 2) * percent / 100.0, static_cast<double>(m_width));
    FillBox(1, 1, static_cast<int32_t>(width), m_height - 2,
            percent < m_lowPercent ? m_firstBarLowColor : m_firstBarColor);
}

bool UIPlayerGage::WantsFullRedraw() { return true; }

void UIPlayerGage::SetHpSource(const int32_t* value, const int32_t* maximum) {
    // Only the addresses are kept, so both numbers must outlive the gauge or be replaced by
    // another call. Changes to them show at the next draw without a setter call.
    m_hp = value;
    m_maxHp = maximum;
}

void UIPlayerGage::SetSpSource(const int32_t* value, const int32_t* maximum) {
    m_sp = value;
    m_maxSp = maximum;
}

void UIPlayerGage::SetExtraSource(const int32_t* value, const int32_t* maximum) {
    m_extra = value;
    m_maxExtra = maximum;
}

// Without its sources the gauge draws nothing at all, leaving its previous pixels.
void UIPlayerGage::OnDraw() {
    const bool firstTwoSet = m_hp != nullptr && m_maxHp != nullptr && m_sp != nullptr && m_maxSp != nullptr;
    // Both source checks come before ClearDC, because clearing first would wipe the pixels that an
    // early return is meant to keep. Kind 7 does not need the first two pairs.
    if (m_kind != kThirdOnly && !firstTwoSet) return;
    const bool usesThird = m_kind == kThirdOnly || m_kind == kThreeBars;
    if (usesThird && (m_extra == nullptr || m_maxExtra == nullptr)) return;

    const int64_t first = m_kind == kThirdOnly ? 0 : SourcePercent(m_hp, m_maxHp);
    const int64_t second = m_kind == kThirdOnly ? 0 : SourcePercent(m_sp, m_maxSp);
    const int64_t third = usesThird ? SourcePercent(m_extra, m_maxExtra) : 0;
    ClearDC(m_frameColor);
    if (m_kind == kThreeBars) {
        DrawThreeRows(first, second, third);
    } else {
        DrawTwoRows(first, second, third);
    }
}

void UIPlayerGage::DrawThreeRows(int64_t first, int64_t second, int64_t third) {
    const int32_t rowHeight = (m_height - 3) / 3;
    // At height 13 the rows are 3 high and start at 1, 5 and 9, one frame line apart. The third
    // row starts 4 pixels below the second at whatever height.
    const int32_t rows[] = {1, m_height / 3 + 1, m_height / 3 + 5};
    for (int32_t y : rows) FillBox(1, y, m_width - 2, rowHeight, m_emptyColor);
    DrawBar(rows[0], rowHeight, first, first < kLowPercent ? m_firstBarLowColor : m_firstBarColor);
    DrawBar(rows[1], rowHeight, second, m_secondBarColor);
    DrawBar(rows[2], rowHeight, third, third < kLowPercent ? m_thirdBarLowColor : m_thirdBarColor);
}

void UIPlayerGage::DrawTwoRows(int64_t first, int64_t second, int64_t third) {
    const int32_t rowHeight = (m_height - 3) / 2;
    const int32_t secondRow = m_height / 2 + 1;
    FillBox(1, 1, m_width - 2, rowHeight, m_emptyColor);
    FillBox(1, secondRow, m_width - 2, rowHeight, m_emptyColor);
    DrawBar(1, rowHeight, first, first < kLowPercent ? m_firstBarLowColor : m_firstBarColor);
    DrawBar(secondRow, rowHeight, second, m_secondBarColor);
    if (m_kind == kThirdOnly) {
        // For kind 7 the first two percentages are 0 and draw nothing, so this bar spans the full
        // interior and covers the line between the rows.
        DrawBar(1, m_height - 2, third, third < kLowPercent ? m_thirdBarLowColor : m_thirdBarColor);
    }
}

void UIRechargeGage::SetValue(int32_t value, int32_t maximum) {
    m_value = value;
    m_maximum = maximum;
    Invalidate();
}

void UIRechargeGage::OnDraw() {
    ClearDC(m_frameColor);
    FillBox(1, 1, m_width - 2, m_height - 2, m_emptyColor);
    if (m_maximum != 0) DrawBar(1, m_height - 2, GagePercent(m_value, m_maximum), m_firstBarColor);
}
