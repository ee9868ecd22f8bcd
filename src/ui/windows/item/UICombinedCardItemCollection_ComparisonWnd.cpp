/*
 * Keeps the comparison window attached to the combined card window by answering both placement and
 * screen-keeping requests with the same GlueToLeader call. Content and other messages are left to
 * the base class.
 */
#include "ui/windows/item/UICombinedCardItemCollection_ComparisonWnd.h"

#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

// The viewer's background, ARGB.
constexpr uint32_t kCardComparisonViewerColour = 0xFFF7DFC6;

}  // namespace

void UICombinedCardItemCollection_ComparisonWnd::OnCreate(int32_t w, int32_t h) {
    UIItemCollectionWnd::OnCreate(w, h);
    // The base OnCreate must have run first, since the close button and description viewer are
    // used here without a null check.
    m_closeButton->SetActive(false);
    m_windowId = kCombinedCardComparisonWndId;
    m_descViewer->m_colour = kCardComparisonViewerColour;
    m_descViewer->Invalidate();
}

void UICombinedCardItemCollection_ComparisonWnd::KeepOnScreen() { GlueToLeader(*this, kCombinedCardWndId); }

// Left empty so that a press does not reach the base class's mouse handling; OnLBtnUp does the
// same for the release.
void UICombinedCardItemCollection_ComparisonWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UICombinedCardItemCollection_ComparisonWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

intptr_t UICombinedCardItemCollection_ComparisonWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1,
                                                             intptr_t a2, intptr_t a3, intptr_t a4) {
    if (message != kMsgPlacement) return UIItemCollectionWnd::SendMsg(sender, message, a1, a2, a3, a4);
    GlueToLeader(*this, kCombinedCardWndId);
    return 0;
}
