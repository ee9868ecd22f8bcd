/*
 * Keeps a list of item records on screen for the shop windows built on it. ListedRows collects the
 * rows, ShowRows takes them over, and SelectRowAt turns a point into a record and leaves the
 * choice in m_selectedIndex. SaveInfo writes to the record that TakePlacement stored, so without
 * that call nothing is saved.
 */
#include "ui/windows/item/UIShopListWnd.h"

#include <utility>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

UIShopListWnd::UIShopListWnd() = default;

UIShopListWnd::~UIShopListWnd() = default;

void UIShopListWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

std::vector<ITEM_RECORD> UIShopListWnd::ListedRows(int32_t count,
                                                   const std::function<ITEM_RECORD(int32_t)>& byOrder) {
    std::vector<ITEM_RECORD> rows;
    for (int32_t n = 0; n < count; ++n) {
        ITEM_RECORD item = byOrder(n);
        // Index 0 marks an empty entry; it is skipped, so a row's position can differ from its
        // order in the source.
        if (item.m_index != 0) rows.push_back(std::move(item));
    }
    return rows;
}

int64_t UIShopListWnd::RowsTotal(const std::vector<ITEM_RECORD>& rows) {
    int64_t total = 0;
    // The count is widened before the product: 30000 pieces at 100000 make 3000000000, more than
    // 32 bits signed can hold.
    for (const ITEM_RECORD& item : rows) total += static_cast<int64_t>(item.m_count) * item.m_salePrice;
    return total;
}

void UIShopListWnd::TakePlacement(WindowPlacement* placement, int32_t gripDirection) {
    m_placement = placement;
    if (placement != nullptr) shopwnd::ApplyPlacement(*this, *placement, gripDirection);
}

void UIShopListWnd::ShowRows(std::vector<ITEM_RECORD> rows) {
    m_items = std::move(rows);
    Invalidate();
    UpdateScrollRange();
}

ITEM_RECORD UIShopListWnd::SelectRowAt(int32_t x, int32_t y) {
    const int32_t position = GetItemPosAt(x, y);
    // A click on the row already selected asks for no redraw.
    if (position != m_selectedIndex) {
        m_selectedIndex = position;
        Invalidate();
    }
    return GetItemByPos(m_selectedIndex);
}

UIStaticText* UIShopListWnd::CreateDealListControls(int32_t w, int32_t h, int32_t titleWidth, const char* title,
                                                    const char* dealButton) {
    auto* total = new UIStaticText();
    total->Create(160, 15);
    total->Move(12, h - 21);
    AddChild(total);

    shopwnd::MakeShadowTitle(*this, titleWidth, title);
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottom);
    shopwnd::MakeShopScrollBar(*this, w, h - kFrameHeight);

    m_controls[0] = shopwnd::MakeShopButton(dealButton, kDealButtonId);
    m_controls[1] = shopwnd::MakeShopButton("btn_cancel", kCancelDealButtonId);
    AddChild(m_controls[0]);
    AddChild(m_controls[1]);
    PlaceDealButtons();

    m_columns = 1;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    return total;
}

void UIShopListWnd::PlaceDealButtons() {
    // The null checks let this run in a window whose deal buttons haven't been made.
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 106, m_height - 24);
    if (m_controls[1] != nullptr) m_controls[1]->Move(m_width - 61, m_height - 24);
}
