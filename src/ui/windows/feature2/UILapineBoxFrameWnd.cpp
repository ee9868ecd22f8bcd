/*
 * Holds the parts that the box windows have in common and leaves the item slots to the derived
 * class. Mouse events ask FindFilledSlot what lies under the point and act on the slot it fills
 * in. A request sets the busy flag, which lasts until EndRequest either closes the window or
 * clears it. UpdateButtonsAndNotice compares the button states and the notice with the current
 * state, so it has to be called regularly.
 */
#include "ui/windows/feature2/UILapineBoxFrameWnd.h"

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature2/LapineBoxCommon.h"

namespace {

constexpr int32_t kFrameMsgStrHeading = 2896;
constexpr uint32_t kFrameHeadingColour = 0xCD7A51;  // (81, 122, 205)
constexpr uint32_t kFrameSourceColour = 0x844A42;   // (66, 74, 132)
constexpr uint32_t kFrameNoticeColour = 0xFF0000;   // (0, 0, 255)
constexpr int32_t kFrameTitleHeight = 16;
constexpr int32_t kFrameSlotBalloonRise = 20;
constexpr uint16_t kRequestDone = 0;

}  // namespace

void UILapineBoxFrameWnd::AddButtons(int32_t makeButtonId) {
    m_cancelButton = lapine::MakeButton("btn_cancel", lapine::kCancelButtonId, 280, 226);
    AddChild(m_cancelButton);
    m_makeButton = lapine::MakeButton("btn_make", makeButtonId, 340, 226);
    AddChild(m_makeButton);
    m_moveItemButton = lapine::MakeButton("btn_moveitem", lapine::kMoveItemButtonId, 213, 110);
    AddChild(m_moveItemButton);
}

// ---- The request ----

void UILapineBoxFrameWnd::SetBusy(int32_t busy) {
    m_busy = busy != 0 ? 1 : 0;
    // The button is null until AddButtons has run, so the flag can be set before then.
    if (m_makeButton != nullptr) {
        m_makeButton->m_disabled = m_busy != 0;
        m_makeButton->Invalidate();
    }
    Invalidate();
}

void UILapineBoxFrameWnd::SendRequest(const std::vector<uint8_t>& bytes) {
    lapine::SendPacket(bytes);
    SetBusy(1);
}

void UILapineBoxFrameWnd::EndRequest(int32_t windowId, uint16_t result) {
    // Success deletes the window and its busy flag with it, so only a failed request has a flag to
    // clear.
    if (result == kRequestDone) {
        g_windowMgr.DeleteWindow(windowId);
        return;
    }
    // The window is looked up by id because it may have been closed before the answer came; the
    // cast then gives null and the answer is dropped.
    if (auto* box = dynamic_cast<UILapineBoxFrameWnd*>(g_windowMgr.GetWindow(windowId))) box->SetBusy(0);
}

// ---- Notices and messages ----

void UILapineBoxFrameWnd::ShowNotice(const char* text) {
    // A null text becomes an empty one, which counts as no notice. A new notice replaces a running
    // one and starts the time again.
    m_noticeText = text != nullptr ? text : "";
    m_noticeStart = lapine::Now();
    Invalidate();
}

bool UILapineBoxFrameWnd::IsNoticeRunning() const {
    return !m_noticeText.empty() && lapine::Now() - m_noticeStart < m_noticeDuration;
}

intptr_t UILapineBoxFrameWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case lapine::kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgNotice:
            ShowNotice(reinterpret_cast<const char*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Frames and drawing ----

void UILapineBoxFrameWnd::UpdateButtonsAndNotice(bool rowSelected, bool roomForRow, bool readyToMake) {
    if (m_moveItemButton != nullptr) {
        // The button is changed only when its state differs from the wanted one, so an unchanged
        // frame costs no update.
        if (rowSelected && m_moveItemButton->m_disabled && roomForRow) {
            lapine::SetButtonDisabled(m_moveItemButton, false, this);
        } else if (!rowSelected && !m_moveItemButton->m_disabled) {
            lapine::SetButtonDisabled(m_moveItemButton, true, this);
        }
    }
    // While a request is pending the make button is left alone; otherwise a box that is still
    // ready would enable it again on the next call and a second request could go out.
    if (m_busy == 0) lapine::SetButtonDisabled(m_makeButton, !readyToMake, this);
    // With a start of 1000 and a duration of 3000 the notice is drawn up to 3999 and its text is
    // cleared from 4001 on. Clearing it also keeps later calls from invalidating the window again.
    if (!m_noticeText.empty() && lapine::Now() - m_noticeStart > m_noticeDuration) {
        m_noticeText.clear();
        Invalidate();
    }
}

void UILapineBoxFrameWnd::DrawHeading(const char* background, int32_t textX, int32_t textWidth) {
    lapine::DrawLapineBitmap(*this, background, 0, 0);
    if (!m_title.empty()) DrawTitleBar(false, m_title.c_str(), 0);
    DrawTextCentered(textX, 47, MsgStr(kFrameMsgStrHeading), textWidth, 0, 11, kFrameHeadingColour, 0);
    DrawTextCentered(textX, 63, m_sourceText.c_str(), textWidth, 0, 11, kFrameSourceColour, 0);
}

void UILapineBoxFrameWnd::DrawNotice() {
    if (!IsNoticeRunning()) return;
    lapine::DrawLapineBitmap(*this, "icon_notify.bmp", 6, 229);
    DrawTextAt(25, 230, m_noticeText.c_str(), 0, 0, 12, kFrameNoticeColour, 0, 0);
}

// ---- Mouse on the slots ----

void UILapineBoxFrameWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses in the top 16 pixels belong to the frame; only those below can start an item drag.
    if (y < kFrameTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    FilledSlot slot;
    if (FindFilledSlot(x, y, slot)) lapine::BeginItemDrag(lapine::kDragFromSlot, *slot.item, slot.dragCount);
}

void UILapineBoxFrameWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    FilledSlot slot;
    // The index is passed by value, since taking the item out can erase the very entry that
    // slot.item points to.
    if (FindFilledSlot(x, y, slot)) TakeOutOfSlot(slot.item->m_index);
}

void UILapineBoxFrameWnd::OnMouseHover(int32_t x, int32_t y) {
    FilledSlot slot;
    if (FindFilledSlot(x, y, slot))
        ShowControlBalloon(*this, slot.item->m_nameText, slot.x, slot.y - kFrameSlotBalloonRise);
}

void UILapineBoxFrameWnd::OnRBtnDown(int32_t x, int32_t y) {
    FilledSlot slot;
    if (FindFilledSlot(x, y, slot)) lapine::ShowItemDescription(*slot.item);
}
