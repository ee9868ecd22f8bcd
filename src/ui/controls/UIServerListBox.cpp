/*
 * Shows the tooltip text of the hovered row in a balloon window. Each hover over a row with text
 * replaces the balloon with a new one, and a row without text removes it. The window manager holds
 * the balloon, so the list keeps a pointer together with a serial and checks both before using the
 * pointer.
 */
#include "ui/controls/UIServerListBox.h"

#include "framework/CMouse.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

UIServerListBox::UIServerListBox() = default;

UIServerListBox::~UIServerListBox() = default;

UIWindow* UIServerListBox::GetToolTipBalloon() const {
    // The manager may have removed the balloon meanwhile; only a window it
    // still knows under the balloon's serial is the balloon.
    if (m_toolTipBalloon == nullptr || g_windowMgr.FindWindowBySerial(m_balloonSerial) != m_toolTipBalloon)
        return nullptr;
    return m_toolTipBalloon;
}

void UIServerListBox::RemoveBalloon() {
    if (UIWindow* balloon = GetToolTipBalloon()) g_windowMgr.PostRemoveWindow(balloon);
    m_toolTipBalloon = nullptr;
    m_balloonSerial = 0;
}

void UIServerListBox::OnMouseHover(int32_t x, int32_t y) {
    const int32_t row = GetRowAtPoint(x, y);
    if (m_toolTips.empty()) return;
    // There may be fewer texts than rows: with 3 texts, row 3 stops here before it can serve as an
    // index.
    if (row == -1 || row >= static_cast<int32_t>(m_toolTips.size()) ||
        m_toolTips[static_cast<size_t>(row)].empty()) {
        RemoveBalloon();
        return;
    }
    RemoveBalloon();
    auto* balloon = new UIColorTransBalloonText();
    balloon->Create(8, 8);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The x follows the list, the y the mouse: a list at screen x 200 and a mouse at y 300 put the
    // balloon at 280, 294.
    balloon->Move(screenX + kBalloonOffsetX, g_mouse.GetYPos() + kBalloonOffsetY);
    g_windowMgr.AddWindow(balloon);
    balloon->SetText(m_toolTips[static_cast<size_t>(row)].c_str(), kBalloonLineBytes);
    m_toolTipBalloon = balloon;
    m_balloonSerial = balloon->GetSerial();
}
