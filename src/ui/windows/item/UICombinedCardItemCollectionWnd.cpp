/*
 * Runs the combined card window as the leader of the comparison window: moving it, releasing the
 * mouse and destroying it all reach out to that follower by window id. Its position goes through
 * m_cardPlacement, which SendMsg sets and SaveInfo writes back.
 */
#include "ui/windows/item/UICombinedCardItemCollectionWnd.h"

#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"

UICombinedCardItemCollectionWnd::~UICombinedCardItemCollectionWnd() {
    if (g_windowMgr.GetWindow(kCombinedCardComparisonWndId) != nullptr)
        g_windowMgr.DeleteWindow(kCombinedCardComparisonWndId);
}

void UICombinedCardItemCollectionWnd::OnCreate(int32_t w, int32_t h) {
    UIItemCollectionWnd::OnCreate(w, h);
    // Set after the base OnCreate, so this id stands whatever the base stored.
    m_windowId = kCombinedCardWndId;
}

void UICombinedCardItemCollectionWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    GlueFollower(kCombinedCardComparisonWndId);
}

void UICombinedCardItemCollectionWnd::SaveInfo() {
    if (m_cardPlacement == nullptr) return;
    m_cardPlacement->SetRect({m_x, m_y, m_width, m_height});
}

void UICombinedCardItemCollectionWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    CopyFadeTo(kCombinedCardComparisonWndId);
}

intptr_t UICombinedCardItemCollectionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                                  intptr_t a3, intptr_t a4) {
    // Message 34 does not reach the base class, so the record is held in this class's own member.
    if (message != kMsgPlacement) return UIItemCollectionWnd::SendMsg(sender, message, a1, a2, a3, a4);
    m_cardPlacement = reinterpret_cast<WindowPlacement*>(a1);
    ApplyPlacement(m_cardPlacement);
    return 0;
}
