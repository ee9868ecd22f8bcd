#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

// A Windows colour reference, 0x00BBGGRR.
constexpr uint32_t GdiColour(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

// value x 100 / maximum, truncated toward zero, in 64 bits so that values in
// the hundreds of millions still give their percentage; 0 for a maximum of 0.
int64_t GagePercent(int64_t value, int64_t maximum);

// The colour gauges: plain colour boxes with a one-pixel frame, showing one
// to three fill levels. A bar below 25 percent takes its low colour. Gauges
// never take the mouse. UIGage itself draws nothing.
class UIGage : public UIWindow {
public:
    static constexpr int64_t kLowPercent = 25;

    bool IsEnabled() override;

    void SetEmptyColor(uint32_t colour) { m_emptyColor = colour; }

    uint32_t m_frameColor = GdiColour(20, 25, 155);
    uint32_t m_emptyColor = GdiColour(68, 68, 68);
    uint32_t m_firstBarColor = GdiColour(22, 234, 37);
    uint32_t m_secondBarColor = GdiColour(29, 101, 219);
    uint32_t m_firstBarLowColor = GdiColour(234, 22, 22);
    uint32_t m_thirdBarColor = GdiColour(255, 228, 225);
    uint32_t m_thirdBarLowColor = GdiColour(234, 22, 22);

protected:
    // A bar of `percent` from (1, y), trunc(w x percent / 100 - 2) wide;
    // nothing for 0 percent.
    void DrawBar(int32_t y, int32_t height, int64_t percent, uint32_t colour);
};

// The hit-point bar over a character: one bar, or two (hit points and skill
// points) in two-bar mode.
class UIPcGage : public UIGage {
public:
    void OnDraw() override;

    void SetHp(int32_t value, int32_t maximum);
    void SetSp(int32_t value, int32_t maximum);
    void SetTwoBars(int32_t twoBars) { m_twoBars = twoBars; }
    // The gauge's display switch: 1 shows it (the default), 0 keeps it hidden.
    void SetStyle(int32_t style) { m_style = style; }

    int32_t m_twoBars = 0;
    int32_t m_hp = 0;
    int32_t m_maxHp = 0;
    int32_t m_sp = 0;
    int32_t m_maxSp = 0;
    // The gauge's own display switch over an actor: 0 keeps it hidden.
    int32_t m_style = 1;
};

// The hit-point bar over a monster: one bar, its percentage in floating
// point, low below its own threshold.
class UIMonsterGage : public UIPcGage {
public:
    UIMonsterGage();

    void OnDraw() override;

    int32_t m_lowPercent = 25;
};

// The bars of the player's companions, read through value sources at every
// draw: two bars, three bars (kind 8), or only the third (kind 7).
class UIPlayerGage : public UIGage {
public:
    static constexpr int32_t kThirdOnly = 7;
    static constexpr int32_t kThreeBars = 8;

    bool WantsFullRedraw() override;
    void OnDraw() override;

    void SetHpSource(const int32_t* value, const int32_t* maximum);
    void SetSpSource(const int32_t* value, const int32_t* maximum);
    void SetExtraSource(const int32_t* value, const int32_t* maximum);

    int32_t m_kind = 0;
    const int32_t* m_hp = nullptr;
    const int32_t* m_maxHp = nullptr;
    const int32_t* m_sp = nullptr;
    const int32_t* m_maxSp = nullptr;
    const int32_t* m_extra = nullptr;
    const int32_t* m_maxExtra = nullptr;

private:
    void DrawThreeRows(int64_t first, int64_t second, int64_t third);
    void DrawTwoRows(int64_t first, int64_t second, int64_t third);
};

// A cast-time bar: the owner sets the elapsed and the total time every frame.
class UIRechargeGage : public UIGage {
public:
    void OnDraw() override;

    void SetValue(int32_t value, int32_t maximum);

    int32_t m_value = 0;
    int32_t m_maximum = 100;
};
