/*
 * Turns the item description window into a follower of window 12 that the mouse cannot drag. Move
 * and the left button handlers do nothing, while message 34 and KeepOnScreen both end in
 * GlueToLeader, which sets the position from the leader. Item display and the remaining messages
 * stay with the base class.
 */
#include "ui/windows/item/UIItemCollection_ComparisonWnd.h"

#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

void UIItemCollection_ComparisonWnd::OnCreate(int32_t w, int32_t h) {
    // Has to run first, since the lines below use the close button and the viewer.
    UIItemCollectionWnd::OnCreate(w, h);
    m_closeButton->SetActive(false);
    m_windowId = kComparisonWndId;
    m_descViewer->m_colour = 0xFF000000u | GetColorChipGdi(30, 6);
    m_descViewer->Invalidate();
}

// Window 12 places this window with the frame window's own Move.
void UIItemCollection_ComparisonWnd::Move(int32_t /*x*/, int32_t /*y*/) {}

void UIItemCollection_ComparisonWnd::KeepOnScreen() { GlueToLeader(*this, UIItemCollectionWnd::kWindowId); }

void UIItemCollection_ComparisonWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIItemCollection_ComparisonWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

void UIItemCollection_ComparisonWnd::OnRBtnDown(int32_t x, int32_t y) {
    int32_t balloonX = 0;
    int32_t balloonY = 0;
    const int32_t slot = CardSlotAt(x, y, balloonX, balloonY);
    // False sends the card to window 82 alone, without a counterpart in window 250.
    if (slot >= 0) OpenCombinedCard(slot, false);
}

intptr_t UIItemCollection_ComparisonWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                 intptr_t a3, intptr_t a4) {
    if (message != kMsgPlacement) return UIItemCollectionWnd::SendMsg(sender, message, a1, a2, a3, a4);
    GlueToLeader(*this, UIItemCollectionWnd::kWindowId);
    return 0;
}
