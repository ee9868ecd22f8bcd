/*
 * Handles the market side of the barter drags. A press on a row starts a drag of one unit, and a
 * purchase line dropped here goes back to the manager through TakeBackLine, either at once or
 * after a count question. The manager owns the amounts, so after a change both windows are told to
 * refresh their copies. List messages go to the shared base first, and only the rest are handled
 * here.
 */
#include "ui/windows/item/UIExpandedBartermarketWnd.h"

#include <algorithm>

#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// The count question of a line given back in part.
constexpr int32_t kExMarketPurposeGiveBack = 25;
// The chat line of a click on a sold-out offer.
constexpr int32_t kExMarketMsgSoldOut = 3557;

}  // namespace

UIExpandedBartermarketWnd::UIExpandedBartermarketWnd() : UIExpandedBarterListWnd(false) {}

UIExpandedBartermarketWnd::~UIExpandedBartermarketWnd() = default;

void UIExpandedBartermarketWnd::OnCreate(int32_t w, int32_t h) {
    CreateListControls(w, h, UIResizer::kBottomRight);
    SendMsg(this, kMsgRefresh);
}

void UIExpandedBartermarketWnd::ResizeFromGrip(int32_t direction, int32_t width, int32_t height) {
    if (direction != UIResizer::kBottomRight) return;
    // A drag to 500 x 400 gives the width 439 and one of the four snap heights.
    ApplySize(std::clamp(width, kMinWidth, kMaxWidth), SnapHeight(height));
    g_windowMgr.RecordWindowRect(this);
}

intptr_t UIExpandedBartermarketWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                            intptr_t a3, intptr_t a4) {
    intptr_t result = 0;
    if (HandleListMsg(message, a1, result)) return result;
    switch (message) {
        case kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgTakeIn:
            TakeBackLine();
            return 0;
        default:
            return UIExpandedBarterListWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIExpandedBartermarketWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag == nullptr) return;
    if (drag->Source() != kDragLine) {
        shopwnd::EndDrag();
        return;
    }
    if (drag->Count() == 1) {
        SendMsg(this, kMsgTakeIn);
    } else {
        // The drag stays open during the question, because TakeBackLine reads the line and its
        // amount from the mode's drag record.
        shopwnd::AskCount(this, kExMarketPurposeGiveBack);
    }
}

void UIExpandedBartermarketWnd::TakeBackLine() {
    UIGameModeLink* mode = GetGameModeLink();
    CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager();
    if (mode == nullptr) return;
    ExpandedBarterItemEntry line;
    if (manager == nullptr || !manager->GetPurchaseEntry(mode->GetDragItemInfo().shopIndex, line)) {
        shopwnd::EndDrag();
        return;
    }
    // `line` is a copy holding the whole purchased amount; the dragged amount replaces it, so a
    // partial return moves only that part.
    line.count = mode->GetDragItemInfo().Count();
    manager->MoveToMarket(line);
    g_windowMgr.SendMsgIfOpen(kPurchaseWindowId, kMsgRefresh);
    SendMsg(this, kMsgRefresh);
    shopwnd::EndDrag();
}

void UIExpandedBartermarketWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press on the title area goes on to SelectAt as well, which answers -1 there and ends the
    // method.
    if (y < kListTop) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t position = SelectAt(x, y);
    if (position < 0) return;
    const ExpandedBarterItemEntry& offer = m_entries[static_cast<size_t>(position)];
    if (offer.count == 0) {
        expandedbarter::Notice(MsgStr(kExMarketMsgSoldOut));
        return;
    }
    if (UIGameModeLink* mode = GetGameModeLink()) mode->BeginExpandedBarterItemDrag(kDragOffer, offer, 1, -1);
}
