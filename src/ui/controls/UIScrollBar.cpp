/*
 * Implements the shared scroll bar logic and the drawing of its variants. The range and position
 * set by the owner give the thumb's size and offset, and drawing, hit testing and dragging all use
 * these same two results, so the picture and the mouse agree. Presses and drags become messages to
 * the parent; the bar does not change its own position for them. Only a press on the thumb takes
 * the capture, and moves then go to Drag until the button is released. Without a range the mouse
 * handlers pass their events to the parent.
 */
#include "ui/controls/UIScrollBar.h"

#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/GdiColour.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kScrollBarKey = 0xFFFF00FF;
// Length of a track tile of the plain bar, and the distance between the
// middle pieces of its thumb (also the length of the thumb's end caps).
constexpr int32_t kTrackTile = 13;
constexpr int32_t kThumbStep = 4;

// The plain bar's pieces: [0] vertical, [1] horizontal.
constexpr const char* kFirstArrow[] = {"유저인터페이스\\scroll0up.bmp", "유저인터페이스\\scroll1left.bmp"};
constexpr const char* kTrack[] = {"유저인터페이스\\scroll0mid.bmp", "유저인터페이스\\scroll1mid.bmp"};
constexpr const char* kSecondArrow[] = {"유저인터페이스\\scroll0down.bmp",
                                        "유저인터페이스\\scroll1right.bmp"};
constexpr const char* kThumbFirst[] = {"유저인터페이스\\scroll0bar_up.bmp",
                                       "유저인터페이스\\scroll1bar_left.bmp"};
constexpr const char* kThumbMiddle[] = {"유저인터페이스\\scroll0bar_mid.bmp",
                                        "유저인터페이스\\scroll1bar_mid.bmp"};
constexpr const char* kThumbLast[] = {"유저인터페이스\\scroll0bar_down.bmp",
                                      "유저인터페이스\\scroll1bar_right.bmp"};


// Gives null for a missing path and for a resource that is not a bitmap;
// UIScrollBar_Custom::OnDraw skips such pieces.
const CBitmapRes* LoadByFullPath(const char* path) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    return dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path));
}

int32_t HeightOf(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

}  // namespace

UIScrollBar::UIScrollBar() = default;

UIScrollBar::~UIScrollBar() = default;

void UIScrollBar::Create(int32_t x, int32_t y, int32_t orientation, int32_t length) {
    m_orientation = orientation;
    int32_t w = length;
    int32_t h = length;
    if (orientation == kHorizontal) h = m_thickness;
    if (orientation == kVertical) w = m_thickness;
    // The qualified call bypasses this class's own Resize, which would run OnSize before OnCreate.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UIScrollBar::CreateWithMetrics(int32_t x, int32_t y, int32_t length, int32_t orientation,
                                    int32_t buttonLength, int32_t thickness) {
    m_buttonLength = buttonLength;
    m_thickness = thickness;
    const bool valid = orientation == kHorizontal || orientation == kVertical;
    Create(x, y, orientation, valid ? length : 0);
}

void UIScrollBar::SetRange(int32_t maximum, int32_t visible, int32_t total) {
    m_maximum = maximum;
    m_visible = visible;
    m_total = total;
    Invalidate();
    if (m_pos > m_maximum) m_pos = m_maximum;
}

// The thumb takes the share of the track that is visible: on a track of 100 pixels, 10 of 40 gives
// 25, while 1 of 40 gives 2 and is raised to 8 as long as m_minThumb is set. A total of 0 fills
// the track. The product is formed in 64 bits so large ranges do not overflow.
int32_t UIScrollBar::GetThumbSize() {
    const int32_t track = GetTrackLength();
    int32_t size = track;
    if (m_total != 0) size = static_cast<int32_t>(int64_t{track} * m_visible / m_total);
    if (m_minThumb != 0 && size < kMinimumThumb) size = kMinimumThumb;
    return size;
}

// Scales the position to the free travel, so that the maximum puts the thumb exactly at the end of
// the track: with a travel of 75, position 10 of 30 gives 25.
int32_t UIScrollBar::GetThumbPos() {
    if (m_maximum == 0) return 0;
    return static_cast<int32_t>(int64_t{GetThumbTravel()} * m_pos / m_maximum);
}

// GetThumbSize is virtual, so a subclass with its own thumb length changes the travel, the hit
// test and the drag along with it.
int32_t UIScrollBar::GetThumbTravel() { return GetTrackLength() - GetThumbSize(); }

int32_t UIScrollBar::HitPart(int32_t x, int32_t y) {
    if (!HasRange() || !IsOrientationValid()) return kPartNone;
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return kPartNone;
    // The tests below run from the start of the bar and each relies on the ones before having
    // failed. With length 126, buttons of 13 and a 25-pixel thumb at offset 25, points 0-12 are
    // the first arrow, 13-37 the track before, 38-62 the thumb, 63-112 the track after and 113-125
    // the second arrow.
    const int32_t along = m_orientation == kHorizontal ? x : y;
    const int32_t thumbStart = m_buttonLength + GetThumbPos();
    if (along < m_buttonLength) return kPartFirstArrow;
    if (along < thumbStart) return kPartTrackBefore;
    if (along < thumbStart + GetThumbSize()) return kPartThumb;
    if (along < GetLength() - m_buttonLength) return kPartTrackAfter;
    return kPartSecondArrow;
}

void UIScrollBar::Resize(int32_t w, int32_t h) {
    Invalidate();
    // The thickness overrides the caller's value across the axis, so only the length can be
    // changed here.
    if (m_orientation == kHorizontal) h = m_thickness;
    if (m_orientation == kVertical) w = m_thickness;
    UIWindow::Resize(w, h);
    OnSize(w, h);
}

bool UIScrollBar::IsMouseTransparent() {
    // A bar with a range must receive the mouse itself; an empty one follows its parent.
    if (HasRange()) return false;
    return m_parent != nullptr && m_parent->IsMouseTransparent();
}

bool UIScrollBar::HoldsCapture() const { return g_windowMgr.GetCapture() == this; }

int32_t UIScrollBar::ScrollMessage() const {
    return m_orientation == kVertical ? kMsgScrollVertical : kMsgScrollHorizontal;
}

void UIScrollBar::SendScroll(int32_t message, int32_t amount) {
    if (m_parent != nullptr) m_parent->SendMsg(this, message, amount, 0, 0, 0);
}

void UIScrollBar::Press(int32_t x, int32_t y) {
    const int32_t oldHot = m_hotPart;
    const int32_t part = HitPart(x, y);
    m_pressX = x;
    m_pressY = y;
    // m_dragged counts the units the parent has moved since this press, so it has to start at zero
    // for Drag.
    m_dragged = 0;
    const bool vertical = m_orientation == kVertical;
    switch (part) {
        case kPartFirstArrow:
            SendScroll(ScrollMessage(), -1);
            break;
        case kPartTrackBefore:
            SendScroll(vertical ? kMsgPageUp : kMsgPageLeft, 0);
            break;
        case kPartThumb:
            // The capture lets the drag go on when the pointer leaves the bar; OnMouseMove checks
            // it to choose between dragging and hovering.
            g_windowMgr.SetCapture(this);
            m_hotPart = kHotThumbPressed;
            break;
        case kPartTrackAfter:
            SendScroll(vertical ? kMsgPageDown : kMsgPageRight, 0);
            break;
        case kPartSecondArrow:
            SendScroll(ScrollMessage(), 1);
            break;
        default:
            break;
    }
    if (m_hotPart != oldHot) Invalidate();
}

void UIScrollBar::OnLBtnDown(int32_t x, int32_t y) {
    if (!HasRange()) {
        if (m_parent != nullptr) m_parent->OnLBtnDown(ParentX(x), ParentY(y));
        return;
    }
    Press(x, y);
}

// A double click counts as another press, so quick clicks on an arrow each scroll one step.
void UIScrollBar::OnLBtnDblClk(int32_t x, int32_t y) {
    if (!HasRange()) {
        if (m_parent != nullptr) m_parent->OnLBtnDblClk(ParentX(x), ParentY(y));
        return;
    }
    Press(x, y);
}

// Needs a parent and a positive travel, both checked by OnMouseMove. The target is worked out from
// the whole distance since the press, and only the part not yet moved is requested. With maximum
// 30 and travel 75, 10 pixels give 31 * 10 / 75 = 4 units; if the parent answers 3, the next move
// at that distance asks for the remaining 1.
void UIScrollBar::Drag(int32_t x, int32_t y) {
    const int32_t travel = GetThumbTravel();
    const int32_t moved = m_orientation == kHorizontal ? x - m_pressX : y - m_pressY;
    const int64_t units = (int64_t{m_maximum} + 1) * moved / travel;
    const int32_t step = static_cast<int32_t>(units - m_dragged);
    if (step == 0) return;
    const intptr_t answer = m_parent->SendMsg(this, ScrollMessage(), step, 0, 0, 0);
    // Adding the answer instead of the step keeps the count in line with what the parent really
    // moved.
    m_dragged += static_cast<int32_t>(answer);
}

void UIScrollBar::OnMouseMove(int32_t x, int32_t y) {
    if (!HasRange()) {
        if (m_parent != nullptr) m_parent->OnMouseMove(ParentX(x), ParentY(y));
        return;
    }
    // A thumb that fills the track (or, with the 8-pixel minimum, overfills
    // a very short one) has no travel: nothing to hover and nothing to drag.
    if (GetThumbTravel() <= 0) return;
    if (HoldsCapture() && m_parent != nullptr) {
        Drag(x, y);
        return;
    }
    int32_t hot = kHotNone;
    // The track parts have no hot state and fall to kHotNone.
    switch (HitPart(x, y)) {
        case kPartFirstArrow:
            hot = kHotFirstArrow;
            break;
        case kPartThumb:
            hot = kHotThumb;
            break;
        case kPartSecondArrow:
            hot = kHotSecondArrow;
            break;
        default:
            break;
    }
    if (hot != m_hotPart) {
        m_hotPart = hot;
        Invalidate();
    }
}

void UIScrollBar::OnSetCursor(int32_t x, int32_t y) {
    if (!HasRange()) {
        UIWindow::OnSetCursor(x, y);
        return;
    }
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(kPointingCursor);
}

void UIScrollBar::OnLBtnUp(int32_t x, int32_t y) {
    if (!HasRange()) {
        if (m_parent != nullptr) m_parent->OnLBtnUp(ParentX(x), ParentY(y));
        return;
    }
    // Arrow and track presses take no capture, so there may be nothing to release.
    if (HoldsCapture()) g_windowMgr.ReleaseCapture();
}

void UIScrollBar::OnRBtnUp(int32_t x, int32_t y) {
    if (!HasRange() && m_parent != nullptr) m_parent->OnRBtnUp(ParentX(x), ParentY(y));
}

// The wheel goes to the parent with or without a range.
void UIScrollBar::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}

void UIScrollBar::DrawAlong(int32_t along, const CBitmapRes* bitmap, bool keyed) {
    if (m_orientation == kHorizontal) {
        DrawBitmap(along, 0, bitmap, keyed);
    } else {
        DrawBitmap(0, along, bitmap, keyed);
    }
}

void UIScrollBar::OnDraw() {
    ClearDC(kScrollBarKey);
    if (!HasRange()) return;
    const int side = m_orientation == kHorizontal ? 1 : 0;
    const int32_t length = GetLength();
    const int32_t button = m_buttonLength;
    DrawAlong(0, LoadUIBitmap(kFirstArrow[side]), false);

    const CBitmapRes* track = LoadUIBitmap(kTrack[side]);
    // The tiles are rounded up and may run past the track. With length 126 and buttons of 13 the
    // span is 99, which gives 8 tiles from 13 to 117; one more tile is then set to end exactly at
    // 113.
    const int32_t span = length - button - 14;
    int32_t tiles = span / kTrackTile;
    if (span % kTrackTile != 0) ++tiles;
    for (int32_t i = 0; i < tiles; ++i) DrawAlong(button + i * kTrackTile, track, false);
    DrawAlong(length - button - kTrackTile, track, false);

    // Wipes whatever the tiles left in the second arrow's place, so it must come after them and
    // before the arrow is drawn.
    if (m_orientation == kHorizontal) {
        FillBox(length - button, 0, kTrackTile, m_height, kScrollBarKey);
    } else {
        FillBox(0, length - button, m_width, kTrackTile, kScrollBarKey);
    }
    DrawAlong(length - button - 1, LoadUIBitmap(kSecondArrow[side]), true);

    const int32_t thumbStart = button + GetThumbPos();
    const int32_t thumbEnd = thumbStart + GetThumbSize();
    DrawAlong(thumbStart, LoadUIBitmap(kThumbFirst[side]), true);
    const CBitmapRes* middle = LoadUIBitmap(kThumbMiddle[side]);
    // The middle pieces go between the two end caps. For a thumb from 38 to 63 they start at 42,
    // 46, 50, 54 and 58; the last one runs into the end cap at 59, which is therefore drawn
    // afterwards.
    for (int32_t at = thumbStart + kThumbStep; at < thumbEnd - kThumbStep; at += kThumbStep)
        DrawAlong(at, middle, true);
    DrawAlong(thumbEnd - kThumbStep, LoadUIBitmap(kThumbLast[side]), true);
}

// ---- UIScrollBar2 ----

UIScrollBar2::UIScrollBar2() { m_buttonLength = 10; }

void UIScrollBar2::OnDraw() {
    ClearDC(kScrollBarKey);
    if (!HasRange()) return;
    const int32_t length = GetLength();
    FillBox(0, 11, 10, length - 21, Rgb(0, 0, 0));
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\dialscr_up.bmp"), false);
    // The box starts one pixel late and is one pixel shorter, so it still ends where the computed
    // thumb ends; HitPart keeps using the full thumb.
    FillBox(0, m_buttonLength + GetThumbPos() + 1, 10, GetThumbSize() - 1, Rgb(165, 170, 175));
    DrawBitmap(0, length - m_buttonLength - 1,
               LoadUIBitmap("유저인터페이스\\basic_interface\\dialscr_down.bmp"), false);
}

// ---- UIScrollBar3 ----

UIScrollBar3::UIScrollBar3() { m_buttonLength = 9; }

void UIScrollBar3::OnDraw() {
    ClearDC(kScrollBarKey);
    if (!HasRange()) return;
    const int32_t length = GetLength();
    const int32_t thumbSize = GetThumbSize();
    FillBox(0, 10, 9, length - 20, Rgb(241, 241, 241));
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\dialscr_up1.bmp"), false);
    // The lower bound keeps the thumb below the first arrow when the position is negative, which
    // SetPos and SetRange allow.
    const int32_t thumbY = std::max(m_buttonLength + GetThumbPos(), 9) + 1;
    // A thumb that practically fills the track is not shown: at length 100 the track is 82, and
    // any thumb above 80 gets height 0.
    const int32_t thumbHeight = thumbSize > length - 20 ? 0 : thumbSize - 1;
    FillBox(0, thumbY, 9, thumbHeight, Rgb(233, 233, 233));
    DrawBitmap(0, length - m_buttonLength, LoadUIBitmap("유저인터페이스\\basic_interface\\dialscr_down1.bmp"),
               false);
    // Cleared after the thumb was measured, so the first draw still applies the minimum and later
    // size queries, including hit tests, do not.
    m_minThumb = 0;
}

// ---- UIScrollBar4 ----

UIScrollBar4::UIScrollBar4() {
    // With no button length the track spans the whole bar, and HitPart never answers an arrow.
    m_buttonLength = 0;
    m_thickness = 6;
}

// Ignores the visible and total amounts; the inherited position, hit test and drag code picks this
// length up through the virtual call.
int32_t UIScrollBar4::GetThumbSize() { return kFixedThumbLength; }

void UIScrollBar4::OnDraw() {
    ClearDC(kScrollBarKey);
    if (!HasRange()) return;
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\scrollbar.bmp"), true);
    DrawBitmap(GetThumbPos(), 0, LoadUIBitmap("유저인터페이스\\basic_interface\\scroll_bar.bmp"), true);
    m_minThumb = 0;
}

// ---- UIScrollBar_Custom ----

UIScrollBar_Custom::UIScrollBar_Custom() = default;

void UIScrollBar_Custom::SetButtonBitmaps(const char* firstArrow, const char* secondArrow) {
    m_firstArrow = LoadByFullPath(firstArrow);
    m_secondArrow = LoadByFullPath(secondArrow);
    Invalidate();
}

void UIScrollBar_Custom::SetTrackBitmaps(const char* top, const char* middle, const char* bottom) {
    m_trackTop = LoadByFullPath(top);
    m_trackMiddle = LoadByFullPath(middle);
    m_trackBottom = LoadByFullPath(bottom);
    Invalidate();
}

void UIScrollBar_Custom::SetThumbBitmaps(const char* top, const char* middle, const char* bottom) {
    m_thumbTop = LoadByFullPath(top);
    m_thumbMiddle = LoadByFullPath(middle);
    m_thumbBottom = LoadByFullPath(bottom);
    Invalidate();
}

void UIScrollBar_Custom::OnDraw() {
    ClearDC(kScrollBarKey);
    if (!HasRange()) return;
    const int32_t length = GetLength();
    const int32_t trackTopHeight = HeightOf(m_trackTop);
    if (m_trackTop != nullptr) DrawBitmap(0, 0, m_trackTop, false);
    const int32_t middleHeight = HeightOf(m_trackMiddle);
    if (middleHeight > 0) {
        // Only whole tiles are drawn. With length 100, a top of 10 and tiles of 20, four tiles
        // reach 90, and the remaining 10 pixels cause the bottom piece to be drawn against the
        // bar's end.
        const int32_t tiles = (length - trackTopHeight) / middleHeight;
        for (int32_t i = 0; i < tiles; ++i)
            DrawBitmap(0, trackTopHeight + i * middleHeight, m_trackMiddle, false);
        if (m_trackBottom != nullptr && (length - trackTopHeight) % middleHeight != 0)
            DrawBitmap(0, length - m_trackBottom->GetHeight(), m_trackBottom, false);
    }
    // The arrows come after the track because they lie on top of its ends.
    if (m_firstArrow != nullptr) DrawBitmap(0, 0, m_firstArrow, true);
    if (m_secondArrow != nullptr) DrawBitmap(0, length - m_secondArrow->GetHeight(), m_secondArrow, true);

    const int32_t thumbStart = m_buttonLength + GetThumbPos();
    const int32_t thumbSize = GetThumbSize();
    const int32_t thumbTopHeight = HeightOf(m_thumbTop);
    if (m_thumbTop != nullptr) DrawBitmap(0, thumbStart, m_thumbTop, true);
    const int32_t thumbMiddleHeight = HeightOf(m_thumbMiddle);
    if (thumbMiddleHeight > 0) {
        // The count is rounded down, so the middle pieces stay inside the thumb; the bottom piece
        // is placed from the thumb's end, whatever gap is left. A 30-pixel thumb with a top of 4
        // takes five pieces of 5, up to 29.
        const int32_t pieces = (thumbSize - thumbTopHeight) / thumbMiddleHeight;
        for (int32_t i = 0; i < pieces; ++i)
            DrawBitmap(0, thumbStart + thumbTopHeight + i * thumbMiddleHeight, m_thumbMiddle, true);
    }
    if (m_thumbBottom != nullptr)
        DrawBitmap(0, thumbStart + thumbSize - m_thumbBottom->GetHeight(), m_thumbBottom, true);
}
