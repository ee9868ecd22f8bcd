/*
 * Holds the rules and geometry that player-shop windows share: sizes snapped to whole cells, the
 * list frame, and the decision how many pieces a customer may add. DecideAdd works purely on the
 * numbers handed to it and returns a count with the notices to print, while the drawing and
 * resizing functions act directly on the window they are given.
 */
#include "ui/windows/item/UIMerchantShopCommon.h"

#include <algorithm>
#include <limits>

#include "ui/UIResBitmap.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIItemBaseWnd.h"
#include "ui/windows/item/UIMerchantShopMakeWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace merchantshop {

namespace {

constexpr int32_t kMerchantMinWidth = 232;
constexpr int32_t kMerchantBaseWidth = 280;
constexpr int32_t kMerchantMinHeight = 120;
constexpr int32_t kMerchantMaxHeight = 336;
constexpr int32_t kMerchantCell = 32;
constexpr int32_t kSellerGridMaxWidth = 320;
constexpr int32_t kSellerGridMaxHeight = 240;
constexpr int32_t kSellerGridGripInset = 15;
constexpr int32_t kSellerGridScrollTop = 14;

// Message-table texts of the add rules.
constexpr int32_t kMsgVendingOfferExceeded = 1706;
constexpr int32_t kMsgBuyingWantExceeded = 1739;
constexpr int32_t kMsgVendingPieceLimit = 1704;
constexpr int32_t kMsgBuyingPieceLimit = 1705;
constexpr int32_t kMsgNotEnoughZido = 55;
constexpr int32_t kMsgZidoWouldOverflow = 694;

// The proposal's distance from `base`, cut to whole cells toward zero.
int32_t SnapToward(int32_t value, int32_t base) {
    // Integer division drops the remainder on either side of the base. With base 280, 320 gives
    // 280 + 32 * 1 = 312, and 232 gives 280 - 32 * 1 = 248.
    return base + kMerchantCell * ((value - base) / kMerchantCell);
}

}  // namespace

int32_t PlacementWidth(int32_t proposed, int32_t maxWidth) {
    return SnapToward(std::clamp(proposed, kMerchantMinWidth, maxWidth), kMerchantBaseWidth);
}

int32_t PlacementHeight(int32_t proposed) {
    // Clamping comes before snapping, so the tallest result is 312 and not 336: (336 - 120) / 32
    // is 6, and 120 + 6 * 32 = 312.
    return SnapToward(std::clamp(proposed, kMerchantMinHeight, kMerchantMaxHeight), kMerchantMinHeight);
}

void DrawListFrame(UIItemBaseWnd& window) {
    window.DrawTitleBar(false, "", 0);
    // A window folded to its title bar has no list area, so nothing below the title is drawn.
    if (window.m_height == UIItemBaseWnd::kTitleHeight) return;
    const int32_t listLength = window.m_height - UIItemBaseWnd::kFrameHeight;
    shopwnd::DrawListFrame(window, listLength);
    window.DrawButtonBar(2, window.m_width, 1);
    const int32_t rows = listLength / kMerchantCell;
    for (int32_t r = 0; r < rows; ++r)
        window.DrawItemWinMid(UIItemBaseWnd::kGridLeft, UIItemBaseWnd::kGridTop + kMerchantCell * r);
    window.FillBox(kRowTextX, UIItemBaseWnd::kGridTop,
                   kMerchantCell * ((window.m_width - UIItemBaseWnd::kGridLeft) / kMerchantCell - 1),
                   kMerchantCell * rows, GetColorChipGdi(2, 2));
}

int32_t RowsToShow(int32_t entries) { return std::max(entries, kMinRows); }

int32_t MostShopEntries(int32_t shopKind) {
    return shopKind == kVendingShop ? UIMerchantShopMakeWnd::kMaxVendingRows : UIMerchantShopMakeWnd::kMaxBuyingRows;
}

AddDecision DecideAdd(const AddRequest& request) {
    const bool vending = request.kind == kVendingShop;
    AddDecision decision;
    const int64_t listed = request.listed;
    int64_t count = request.requested;
    // The two cuts run in order and can both leave a notice. With 29990 listed, 30020 offered and
    // 50 requested, the offer cuts the count to 30 and the piece limit then cuts it to 10.
    if (listed + count > request.offered) {
        count = request.offered - listed;
        decision.notices.push_back(
            {vending ? kMsgVendingOfferExceeded : kMsgBuyingWantExceeded, request.offered, true});
    }
    if (listed + count > kPieceLimit) {
        count = kPieceLimit - listed;
        decision.notices.push_back(
            {vending ? kMsgVendingPieceLimit : kMsgBuyingPieceLimit, kPieceLimit, true});
    }
    // When the list already holds as much as is allowed, the count falls to zero or below; the
    // notices are still returned, with a count of 0.
    if (count <= 0) return decision;
    const int64_t worth = count * request.unitPrice;
    // Unlike the cuts above, a failed money test refuses the whole request. Zido exactly equal to
    // the new total is enough.
    if (vending && request.zido < request.listTotal + worth) {
        decision.notices.push_back({kMsgNotEnoughZido, 0, false});
        return decision;
    }
    if (!vending && request.zido + worth + request.listTotal > std::numeric_limits<int32_t>::max()) {
        decision.notices.push_back({kMsgZidoWouldOverflow, 0, false});
        return decision;
    }
    decision.count = static_cast<int32_t>(count);
    return decision;
}

bool ResizeSellerGrid(UIItemBaseWnd& window, int32_t width, int32_t height) {
    const int32_t newWidth =
        SnapToward(std::clamp(width, kMerchantMinWidth, kSellerGridMaxWidth), kMerchantBaseWidth);
    const int32_t newHeight =
        SnapToward(std::clamp(height, kMerchantMinHeight, kSellerGridMaxHeight), kMerchantMinHeight);
    // Answering false before anything is touched lets small grip movements within one cell pass
    // without a new layout.
    if (newWidth == window.m_width && newHeight == window.m_height) return false;
    window.Resize(newWidth, newHeight);
    window.m_columns = (newWidth - UIItemBaseWnd::kGridLeft) / UIItemBaseWnd::kCellSize;
    window.m_visibleRows = (newHeight - UIItemBaseWnd::kFrameHeight) / UIItemBaseWnd::kCellSize;
    if (window.m_resizeGrip != nullptr)
        window.m_resizeGrip->Move(newWidth - kSellerGridGripInset, newHeight - kSellerGridGripInset);
    if (window.m_scrollBar != nullptr) {
        window.m_scrollBar->Move(newWidth - kSellerGridGripInset, kSellerGridScrollTop);
        window.m_scrollBar->Resize(window.m_scrollBar->m_width, newHeight - UIItemBaseWnd::kFrameHeight);
    }
    // The scroll range is renewed last, after the column and row counts have taken their new
    // values.
    window.UpdateScrollRange();
    return true;
}

}  // namespace merchantshop
