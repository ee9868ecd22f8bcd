/*
 * Shows the stored items whose composed name contains m_searchText, reusing the list, scrolling
 * and item actions of UIItemStoreSubWnd. Refresh reloads the whole storage before filtering, while
 * kMsgSearch narrows the records already held, so a new text that should bring back dropped
 * records needs a Refresh.
 */
#include "ui/windows/item/UIItemStoreFindWnd.h"

#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/item/UIItemStoreCommon.h"
#include "ui/windows/item/UIItemStoreWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kStoreFindMsgTitle = 1095;

}  // namespace

UIItemStoreFindWnd::UIItemStoreFindWnd() = default;

UIItemStoreFindWnd::~UIItemStoreFindWnd() = default;

void UIItemStoreFindWnd::OnCreate(int32_t w, int32_t h) {
    CreateListControls(w, h);
    m_closeButton = MakeCloseButton("", w);
    if (m_closeButton != nullptr) m_closeButton->Move(w - 16, 3);
    SetTitleText(MsgStr(kStoreFindMsgTitle));
}

void UIItemStoreFindWnd::OnListResized() {
    if (m_closeButton != nullptr) m_closeButton->Move(m_width - 16, 3);
}

bool UIItemStoreFindWnd::FilterBySearchText() { return storewnd::FilterBySearchText(m_items, m_searchText); }

void UIItemStoreFindWnd::Refresh() {
    m_items = storewnd::StorageRecords();
    // Sorting before filtering is fine for the order, as erasing keeps the remaining records in
    // sequence. An empty text leaves the whole storage listed.
    storewnd::SortByMode(m_items, storewnd::SharedState().sortMode);
    if (!m_searchText.empty()) FilterBySearchText();
    Invalidate();
    UpdateScrollRange();
}

intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == storewnd::kMsgClick) {
        if (a1 != kCloseButtonId) return 0;
        // Nothing after this call touches this window's members. The storage window's pointer is
        // cleared so that it does not keep the address of a deleted window.
        g_windowMgr.DeleteWindow(kWindowId);
        if (auto* store = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.GetWindow(storewnd::kStoreWnd)))
            store->m_findWindow = nullptr;
        return 0;
    }
    if (message == storewnd::kMsgSearch) {
        if (!m_searchText.empty() && FilterBySearchText()) {
            Invalidate();
            UpdateScrollRange();
        }
        return 0;
    }
    return UIItemStoreSubWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// Never stores the item: the base handler gets the drop while the trade window is open, otherwise
// the drag just ends.
void UIItemStoreFindWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (g_windowMgr.IsWindowOpen(storewnd::kTradeWnd)) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    storewnd::SendModeMsg(storewnd::kModeEndDrag);
}
