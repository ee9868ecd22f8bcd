#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

class CBitmapRes;

// The scroll bar of every scrollable control and window. It never scrolls
// anything itself: it shows the range its owner sets (maximum, position,
// visible and total amounts) and turns presses and thumb drags into scroll
// requests to its parent, which answers the amount it really moved and
// writes the new position back with SetPos.
//
// Messages to the parent, SendMsg(this, message, amount, 0, 0, 0):
//   7 / 8   vertical / horizontal: arrows -1 and +1, thumb drag steps
//   9 / 11  press in the track before the thumb (vertical / horizontal)
//   10 / 12 press in the track after the thumb
// With a maximum of 0 the bar draws nothing and hands the mouse to its parent.
class UIScrollBar : public UIWindow {
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;

    // Hot parts (m_hotPart).
    static constexpr int32_t kHotNone = 0;
    static constexpr int32_t kHotFirstArrow = 1;
    static constexpr int32_t kHotSecondArrow = 2;
    static constexpr int32_t kHotThumb = 3;
    static constexpr int32_t kHotThumbPressed = 6;

    // Answers of HitPart.
    static constexpr int32_t kPartNone = -1;
    static constexpr int32_t kPartFirstArrow = 0;
    static constexpr int32_t kPartTrackBefore = 1;
    static constexpr int32_t kPartThumb = 2;
    static constexpr int32_t kPartTrackAfter = 3;
    static constexpr int32_t kPartSecondArrow = 4;

    static constexpr int32_t kMsgScrollVertical = 7;
    static constexpr int32_t kMsgScrollHorizontal = 8;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgPageLeft = 11;
    static constexpr int32_t kMsgPageRight = 12;

    static constexpr int32_t kDefaultButtonLength = 13;
    static constexpr int32_t kDefaultThickness = 13;
    static constexpr int32_t kMinimumThumb = 8;
    // The cursor action of a bar with a range.
    static constexpr int32_t kPointingCursor = 2;

    UIScrollBar();
    ~UIScrollBar() override;

    void Resize(int32_t w, int32_t h) override;
    bool IsMouseTransparent() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    // Thumb length in pixels.
    virtual int32_t GetThumbSize();

    // Sizes the bar length x thickness (horizontal), thickness x length
    // (vertical) or length x length (any other orientation) and places it.
    void Create(int32_t x, int32_t y, int32_t orientation, int32_t length);
    // As Create, with the button length and thickness stored first; an
    // orientation other than 0 or 1 gives a 0 x 0 bar. Length comes before
    // orientation here.
    void CreateWithMetrics(int32_t x, int32_t y, int32_t length, int32_t orientation, int32_t buttonLength,
                           int32_t thickness);
    // Stores the range, redraws, and lowers the position to the maximum when
    // it is above it (a negative position stays).
    void SetRange(int32_t maximum, int32_t visible, int32_t total);
    // Stores the position as given: no clamping and no redraw.
    void SetPos(int32_t position) { m_pos = position; }
    // Thumb offset in pixels from the end of the first arrow.
    int32_t GetThumbPos();
    // Pixels the thumb can move: track length minus thumb length.
    int32_t GetThumbTravel();
    // The part under a bar point: kPartNone (-1) to kPartSecondArrow (4).
    int32_t HitPart(int32_t x, int32_t y);

    int32_t m_hotPart = kHotNone;
    int32_t m_maximum = 0;
    int32_t m_pos = 0;
    int32_t m_orientation = kVertical;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    int32_t m_dragged = 0;
    int32_t m_total = 0;
    int32_t m_visible = 0;
    int32_t m_buttonLength = kDefaultButtonLength;
    int32_t m_thickness = kDefaultThickness;
    int32_t m_minThumb = 1;

protected:
    // The bar's length along its axis.
    int32_t GetLength() const { return m_orientation == kHorizontal ? m_width : m_height; }
    int32_t GetTrackLength() const { return GetLength() - 2 * m_buttonLength; }
    bool IsOrientationValid() const { return m_orientation == kHorizontal || m_orientation == kVertical; }
    bool HasRange() const { return m_maximum != 0; }
    // A piece at `along` on the bar's axis and 0 across it.
    void DrawAlong(int32_t along, const CBitmapRes* bitmap, bool keyed);

private:
    bool HoldsCapture() const;
    void Press(int32_t x, int32_t y);
    void Drag(int32_t x, int32_t y);
    void SendScroll(int32_t message, int32_t amount);
    // The message of an arrow or a drag, by orientation.
    int32_t ScrollMessage() const;
    // The parent's point of a bar point.
    int32_t ParentX(int32_t x) const { return m_x + x; }
    int32_t ParentY(int32_t y) const { return m_y + y; }
};

// A vertical bar with 10-pixel dialog arrows and a box thumb.
class UIScrollBar2 : public UIScrollBar {
public:
    UIScrollBar2();
    void OnDraw() override;
};

// A light vertical bar with 9-pixel arrows; from its first draw with a range
// on, the thumb has no 8-pixel minimum.
class UIScrollBar3 : public UIScrollBar {
public:
    UIScrollBar3();
    void OnDraw() override;
};

// A thin horizontal bar without arrows and a fixed 12-pixel thumb.
class UIScrollBar4 : public UIScrollBar {
public:
    static constexpr int32_t kFixedThumbLength = 12;

    UIScrollBar4();
    void OnDraw() override;
    int32_t GetThumbSize() override;
};

// A vertical bar drawn from bitmaps its owner names; a piece whose bitmap
// is not set is not drawn.
class UIScrollBar_Custom : public UIScrollBar {
public:
    UIScrollBar_Custom();
    void OnDraw() override;

    // Each loads the bitmaps by their full path and redraws.
    void SetButtonBitmaps(const char* firstArrow, const char* secondArrow);
    void SetTrackBitmaps(const char* top, const char* middle, const char* bottom);
    void SetThumbBitmaps(const char* top, const char* middle, const char* bottom);

    // Owned by the resource cache.
    const CBitmapRes* m_trackTop = nullptr;
    const CBitmapRes* m_trackMiddle = nullptr;
    const CBitmapRes* m_trackBottom = nullptr;
    const CBitmapRes* m_firstArrow = nullptr;
    const CBitmapRes* m_secondArrow = nullptr;
    const CBitmapRes* m_thumbTop = nullptr;
    const CBitmapRes* m_thumbMiddle = nullptr;
    const CBitmapRes* m_thumbBottom = nullptr;
};
