/*
 * Covers the screen with an overlay, lets the player mark an area and passes the chosen rectangle
 * to the sharing window, which saves the picture. Mouse movement drives the drawing: DrawSelection
 * repaints the overlay and, for a whole-screen capture, also delivers the result. For a part,
 * OnLBtnDown fixes the start point, later movements show the rectangle and OnLBtnUp delivers it.
 * The caller has to set m_captureKind beforehand, since BeginCapture and DrawSelection both branch
 * on it.
 */
#include "ui/windows/feature1/UIControlRectWnd.h"

#include <algorithm>

#include "3dlib/CRenderer.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIConnectSnsWnd.h"

namespace {

constexpr int32_t kRectWndSharingWnd = 282;
constexpr uint32_t kRectWndOverlayColour = 0x80000000;
constexpr uint32_t kRectWndSelectionColour = 0xFFFF00FF;
constexpr uint32_t kRectWndSelectingAlpha = 128;
constexpr int kRectWndSelectionCursor = 9;

}  // namespace

UIControlRectWnd::UIControlRectWnd() { m_id = kWindowId; }

UIControlRectWnd::~UIControlRectWnd() = default;

void UIControlRectWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

float UIControlRectWnd::SnappedEndX(float startX, float mouseX) {
    // The remainder keeps the sign of the distance, so both drag directions shrink towards the
    // start. From 100 to 130 the distance is 30, the remainder 6 and the end 124; from 100 to 70
    // the remainder is -6 and the end 76.
    const auto distance = static_cast<int32_t>(mouseX - startX);
    return mouseX - static_cast<float>(distance % kWidthStep);
}

UIControlRectWnd::Selection UIControlRectWnd::SelectionOf(float startX, float startY, float mouseX, float mouseY) {
    const float endX = SnappedEndX(startX, mouseX);
    // A drag may run up or left, so the corners are sorted here; only x is snapped.
    return {static_cast<int32_t>(std::min(startX, endX)), static_cast<int32_t>(std::min(startY, mouseY)),
            static_cast<int32_t>(std::max(startX, endX)), static_cast<int32_t>(std::max(startY, mouseY))};
}

void UIControlRectWnd::BeginCapture() {
    if (m_captureKind != kCapturePart) return;
    m_targetAlpha = kRectWndSelectingAlpha;
    m_fadeStart = platform::GetClock().TimeGetTime();
    DrawSelection();
}

void UIControlRectWnd::DrawSelection() {
    ClearDC(kRectWndOverlayColour);
    if (m_captureKind == kCaptureWholeScreen) {
        const int32_t width = g_renderer != nullptr ? g_renderer->GetWidth() : m_width;
        const int32_t height = g_renderer != nullptr ? g_renderer->GetHeight() : m_height;
        DeliverCapture({0, 0, width, height});
    }
    if (!m_selecting) return;
    const Selection selection = SelectionOf(m_startX, m_startY, static_cast<float>(g_mouse.GetXPos()),
                                            static_cast<float>(g_mouse.GetYPos()));
    // Nothing is marked while an edge lies at 0 or below.
    if (selection.left > 0 && selection.right > 0 && selection.top > 0 && selection.bottom > 0)
        ClearRect(kRectWndSelectionColour, selection.left, selection.top, selection.right, selection.bottom);
}

void UIControlRectWnd::DeliverCapture(const Selection& selection) {
    // The overlay only goes at the next removal pass: it captures once.
    auto* sharing = dynamic_cast<UIConnectSnsWnd*>(g_windowMgr.GetWindow(kRectWndSharingWnd));
    if (sharing == nullptr || m_delivered) return;
    // Set before SaveCapture, because further mouse messages can still reach this overlay until it
    // is removed.
    m_delivered = true;
    g_windowMgr.DeleteWindow(kWindowId);
    sharing->m_captureRect = {selection.left, selection.top, selection.right, selection.bottom};
    sharing->SaveCapture();
}

void UIControlRectWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (!m_selecting) {
        m_selecting = true;
        m_startX = static_cast<float>(g_mouse.GetXPos());
        m_startY = static_cast<float>(g_mouse.GetYPos());
    }
    Invalidate();
}

void UIControlRectWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) { DrawSelection(); }

void UIControlRectWnd::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(kRectWndSelectionCursor);
}

void UIControlRectWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (!m_selecting) return;
    const auto mouseX = static_cast<float>(g_mouse.GetXPos());
    const auto mouseY = static_cast<float>(g_mouse.GetYPos());
    m_endX = SnappedEndX(m_startX, mouseX);
    m_endY = mouseY;
    DeliverCapture(SelectionOf(m_startX, m_startY, mouseX, mouseY));
}
