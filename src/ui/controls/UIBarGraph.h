#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

// The skinned bar graph: a background bitmap and a bar of left, middle and
// right pieces, blue from a quarter up and red below, over w - 8 pixels.
class UIBarGraph : public UIWindow {
public:
    void OnDraw() override;

    void SetPercent(float percent);

    float m_percent = 0.0f;
};

// The skinned bar of a value and its maximum read through sources at every
// draw, with "value / maximum" written over it. Nothing is drawn without
// both sources or with the value above the maximum.
class UIBarGraphPlayer : public UIWindow {
public:
    void OnDraw() override;

    void SetValueSource(const int32_t* value, const int32_t* maximum);

    const int32_t* m_value = nullptr;
    const int32_t* m_maximum = nullptr;

protected:
    bool HasValidSources() const;
    // `background`, then the fraction's pieces and the text; with
    // `skipEmpty` nothing follows the background while the value is 0.
    void DrawValueBar(const char* background, bool skipEmpty);
};

// The companion's bar: as UIBarGraphPlayer with its own background, and only
// the background while the value is 0.
class UIBarGraphHomun : public UIBarGraphPlayer {
public:
    void OnDraw() override;
};

// The pet window's bar: a three-piece background and blue pieces only.
class UIPetInfoBarGraph : public UIWindow {
public:
    void OnDraw() override;

    void SetPercent(uint32_t percent);

    uint32_t m_percent = 0;
};

// A colour bar graph, horizontal with a cyan frame and the percentage
// written over it, or vertical filling from the bottom.
class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;

    int32_t m_vertical = 0;
    int32_t m_backRed = 142;
    int32_t m_backGreen = 142;
    int32_t m_backBlue = 142;
    int32_t m_fillRed = 42;
    int32_t m_fillGreen = 75;
    int32_t m_fillBlue = 143;
};

// The base of the colour-chip bar graphs that read a value and its maximum
// through sources.
class UIBarGraph3 : public UIWindow {
public:
    void OnDraw() override = 0;

    const int32_t* m_value = nullptr;
    const int32_t* m_maximum = nullptr;
    uint8_t m_noLowColor = 0;
};

// A colour-chip bar of a value read through sources, pure red below a
// quarter unless the owner sets the no-low-colour flag; the pointed bar
// shows its percentage in the hover balloon.
class UIBarGraph4 : public UIBarGraph3 {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;

    void SetValueSource(const int32_t* value, const int32_t* maximum);

protected:
    // Both sources set and the value not above the maximum.
    bool HasValidSources() const;
};

// A colour-chip bar of 64-bit values held by the graph.
class UIINT64BarGraph : public UIWindow {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;

    void SetValues(int64_t value, int64_t maximum);

    uint8_t m_noLowColor = 0;
    int64_t m_value = 0;
    int64_t m_maximum = 0;
};

// Shows `text` in the current mode's hover balloon 16 pixels above the window.
void ShowBarBalloon(UIWindow& window, const char* text);
