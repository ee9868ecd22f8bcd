#include "ui/windows/item/UIParaItemPurchaseWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/NpcTradeWndSupport.h"

namespace {

constexpr const char* kParaPurchaseGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr const char* kParaPurchaseEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kParaPurchaseEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr uint32_t kParaPurchaseGripColour = 0xFFFF00FF;
constexpr int32_t kParaPurchaseMsgTitle = 166;
constexpr int32_t kParaPurchaseMsgAmountWord = 588;
constexpr int32_t kParaPurchaseEdgePiece = 8;
// The para shop window's message that sets its kind (0: the goods).
constexpr int32_t kParaPurchaseShopMsgSetMode = 36;
constexpr int32_t kParaPurchaseUnlimitedStock = -1;

int64_t ParaPurchaseTotal() {
    int64_t total = 0;
    for (const ITEM_RECORD& entry : GetClientState().m_purchaseItemList) {
        total += static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    }
    return total;
}

std::string ParaPurchaseTotalText(int64_t total) {
    return npctradewnd::Format("Total : %s Zido", {npctradewnd::Grouped(total).c_str()});
}

}  // namespace

UIParaItemPurchaseWnd::UIParaItemPurchaseWnd() { m_barStyle = 1; }

UIParaItemPurchaseWnd::~UIParaItemPurchaseWnd() = default;

bool UIParaItemPurchaseWnd::IsSinglePieceType(int32_t type) {
    return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10;
}

void UIParaItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    m_totalText = new UIStaticText();
    m_totalText->Create(160, 15);
    m_totalText->Move(12, h - 21);
    AddChild(m_totalText);

    auto* title = new UIStaticText();
    title->Create(160, 15);
    title->Move(16, 2);
    title->m_shadow = 1;
    title->SetText(MsgStr(kParaPurchaseMsgTitle), 0);
    AddChild(title);

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetBitmapName(kParaPurchaseGripBitmap);
    m_resizeGrip->SetDirection(UIResizer::kBottom);
    m_resizeGrip->SetColors(kParaPurchaseGripColour, kParaPurchaseGripColour);
    m_resizeGrip->Move(w - 15, h - 15);
    AddChild(m_resizeGrip);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 14, UIScrollBar::kVertical, h - kFrameHeight);
    AddChild(m_scrollBar);

    m_controls[0] = npctradewnd::MakeShopButton("btn_buy", kBuyButtonId);
    m_controls[0]->Move(w - 106, h - 24);
    AddChild(m_controls[0]);
    m_controls[1] = npctradewnd::MakeShopButton("btn_cancel", kCancelButtonId);
    m_controls[1]->Move(w - 61, h - 24);
    AddChild(m_controls[1]);

    m_columns = 1;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    SendMsg(this, kMsgRefresh);
}

void UIParaItemPurchaseWnd::SaveInfo() {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

void UIParaItemPurchaseWnd::ResizeFromGrip(int32_t width, int32_t height) {
    const int32_t newWidth = npctradewnd::SnapShopWidth(width);
    const int32_t newHeight = npctradewnd::SnapShopHeight(height);
    if (newWidth != m_width || newHeight != m_height) {
        Resize(newWidth, newHeight);
        m_columns = 1;
        m_visibleRows = (newHeight - kFrameHeight) / kCellSize;
        if (m_resizeGrip != nullptr) m_resizeGrip->Move(newWidth - 15, newHeight - 15);
        if (m_scrollBar != nullptr) {
            m_scrollBar->Move(newWidth - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_width, newHeight - kFrameHeight);
        }
        UpdateScrollRange();
    }
    if (m_totalText != nullptr) m_totalText->Move(12, m_height - 20);
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 106, m_height - 24);
    if (m_controls[1] != nullptr) m_controls[1]->Move(m_width - 61, m_height - 24);
    g_windowMgr.RecordWindowRect(this);
}

void UIParaItemPurchaseWnd::ApplyPlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (placement == nullptr) return;
    if (!placement->IsValid()) placement->SetDefault();
    SendMsg(this, kMsgGripResize, UIResizer::kBottom, placement->w, placement->h);
    Move(placement->x, placement->y);
}

void UIParaItemPurchaseWnd::Refresh() {
    m_items.clear();
    int64_t total = 0;
    for (const ITEM_RECORD& entry : GetClientState().m_purchaseItemList) {
        if (entry.m_index == 0) continue;
        m_items.push_back(entry);
        total += static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    }
    if (m_totalText != nullptr) m_totalText->SetText(ParaPurchaseTotalText(total).c_str(), 0);
    Invalidate();
    UpdateScrollRange();
}

void UIParaItemPurchaseWnd::Add(int32_t requested) {
    CGameMode* mode = npctradewnd::GameMode();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->m_dragItemInfo;
    CClientState& state = GetClientState();
    ITEM_RECORD record = npctradewnd::RecordFromDrag(drag);
    const bool byIndex = record.m_hasIndex != 0;

    const int32_t listed = byIndex ? state.GetPurchaseItemAmountByIndex(record.m_index)
                                   : state.GetPurchaseItemAmount(record.m_idText);
    if (IsSinglePieceType(drag.values[6]) && listed > 0) {
        mode->SendMsg(CGameMode::kMsgEndItemDrag);
        npctradewnd::ShowRefusal(MsgStr(kMsgOnlyOnePiece));
        return;
    }

    // The cost of the pieces as dragged, beside what the list already costs.
    const int64_t cost = ParaPurchaseTotal() + static_cast<int64_t>(drag.values[5]) * drag.Count();
    const bool affordable = static_cast<int64_t>(state.m_money) >= cost;

    int32_t alreadyHere = 0;
    for (const ITEM_RECORD& item : m_items) {
        if (item.m_idText == record.m_idText) alreadyHere += item.m_count;
    }
    if (static_cast<int64_t>(alreadyHere) + record.m_count > npctradewnd::kPieceLimit) {
        record.m_count = std::max(npctradewnd::kPieceLimit - alreadyHere, 0);
        npctradewnd::ShowRefusal(npctradewnd::MsgText(kMsgPieceLimit, {npctradewnd::kPieceLimit}));
    }

    // The stock caps the pieces asked for, or the pieces dragged when no
    // amount was asked; it never raises them.
    const int32_t stock =
        byIndex ? state.GetShopItemCountByIndex(record.m_index) : state.GetShopItemCountById(record.m_idText);
    const int32_t wanted = requested > 0 ? requested : record.m_count;
    if (stock != kParaPurchaseUnlimitedStock && stock < wanted) {
        record.m_count = std::clamp(stock, 0, record.m_count);
        npctradewnd::ShowRefusal(MsgStr(kMsgOverStock));
    }

    if (record.m_count > 0) {
        const int16_t unitWeight = byIndex ? state.GetShopItemWeightByIndex(record.m_index)
                                           : state.GetShopItemWeightById(record.m_idText);
        const int32_t listWeight = byIndex ? state.GetPurchaseWeightByIndex() : state.GetPurchaseWeightById();
        const int64_t weight =
            static_cast<int64_t>(record.m_count) * static_cast<uint16_t>(unitWeight) + listWeight;
        const int64_t carried = state.GetStatusValue(CClientState::kStatusWeight);
        const int64_t carriable = state.GetStatusValue(CClientState::kStatusMaxWeight);
        if (!affordable) {
            npctradewnd::ShowRefusal(MsgStr(kMsgNotEnoughZido));
        } else if (weight + carried > carriable) {
            npctradewnd::ShowRefusal(MsgStr(kMsgTooHeavy));
        } else {
            if (byIndex) {
                state.SubtractShopItemByIndex(record);
            } else {
                state.SubtractShopItemById(record);
            }
            state.AddPurchaseItemAuto(record);
            SendMsg(this, kMsgRefresh);
            g_windowMgr.SendMsgIfOpen(kParaShopWnd, kMsgRefresh);
        }
    }
    mode->SendMsg(CGameMode::kMsgEndItemDrag);
}

void UIParaItemPurchaseWnd::OnClick(int32_t id) {
    RecordReplayEvent(id, 0, 0, 0);
    CGameMode* mode = npctradewnd::GameMode();
    CClientState& state = GetClientState();
    if (id == kBuyButtonId) {
        const ITEM_RECORD first = state.GetPurchaseItemByOrder(0);
        if (mode != nullptr) mode->SendMsg(first.m_hasIndex != 0 ? kModeMsgBuyByIndex : kModeMsgBuyById);
        state.ClearShopItemLists();
    } else if (id == kCancelButtonId) {
        if (mode != nullptr) {
            mode->SendMsg(kModeMsgLeaveShop);
            mode->SendMsg(kModeMsgEndNpcDeal);
        }
        state.ClearShopItemLists();
    }
}

intptr_t UIParaItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottom) ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            ApplyPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgSetMode:
            if (m_totalText != nullptr) m_totalText->SetText(ParaPurchaseTotalText(0).c_str(), 0);
            return 0;
        case kMsgAdd:
            Add(static_cast<int32_t>(a1));
            return 0;
        case kMsgRestore:
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Replay state ----

std::vector<uint8_t> UIParaItemPurchaseWnd::GetSaveData() {
    std::vector<uint8_t> bytes;
    npctradewnd::AppendSnapshotBlock(bytes, kSnapshotBegin);
    npctradewnd::AppendSnapshotBlock(bytes, kSnapshotEnd);
    return bytes;
}

void UIParaItemPurchaseWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<npctradewnd::SnapshotBlock> blocks = npctradewnd::ReadSnapshotBlocks(bytes, length);
    if (blocks.empty() || blocks.front().tag != kSnapshotBegin) return;
    for (size_t n = 1; n < blocks.size(); ++n) {
        if (blocks[n].tag != kSnapshotEnd) continue;
        if (UIWindow* shop = g_windowMgr.MakeWindow(kParaShopWnd)) {
            shop->SendMsg(this, kParaPurchaseShopMsgSetMode, 0);
            shop->SendMsg(this, kMsgRefresh);
        }
        SendMsg(this, kMsgSetMode, 0);
        SendMsg(this, kMsgRefresh);
        return;
    }
}

// ---- Drops and the mouse ----

void UIParaItemPurchaseWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(npctradewnd::kTradeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != npctradewnd::kDragFromShop) {
        npctradewnd::EndDrag();
        return;
    }
    if (IsSinglePieceType(drag->values[6])) {
        SendMsg(this, kMsgAdd, 0);
    } else {
        npctradewnd::AskCount(this, kCountPurposeAdd);
    }
}

void UIParaItemPurchaseWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t position = GetItemPosAt(x, y);
    if (position == m_selectedIndex) return;
    m_selectedIndex = position;
    Invalidate();
}

void UIParaItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(x, y);
    if (npctradewnd::IsReplayPlaying()) return;
    const ITEM_RECORD record = GetItemByPos(m_selectedIndex);
    if (record.m_index == 0) return;
    CGameMode* mode = npctradewnd::GameMode();
    if (mode == nullptr) return;
    const ITEM_RECORD entry = GetClientState().GetPurchaseItemById(record.m_idText);
    mode->BeginItemDrag(npctradewnd::kDragFromPurchase, entry, entry.m_count, -1);
}

void UIParaItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    SelectAt(x, y);
    const ITEM_RECORD record = GetItemByPos(m_selectedIndex);
    if (record.m_index != 0) npctradewnd::ShowItemInfo(this, record, 0);
}

void UIParaItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index == 0) return;
    const std::string name = record.GetDisplayName();
    const std::string price2 = npctradewnd::Grouped(record.m_salePrice);
    const char* word = MsgStr(kParaPurchaseMsgAmountWord);
    const std::string text =
        record.m_price == record.m_salePrice
            ? npctradewnd::Format("%s %d %s %s %s",
                                  {name.c_str(), record.m_count, word, price2.c_str(), "Zido"})
            : npctradewnd::Format("%s %d %s %d -> %s %s", {name.c_str(), record.m_count, word, record.m_price,
                                                           price2.c_str(), "Zido"});
    npctradewnd::ShowRowBalloon(*this, x, y, text, record);
}

// ---- Drawing ----

void UIParaItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_height == kTitleHeight) return;
    const int32_t listHeight = m_height - kFrameHeight;
    const CBitmapRes* left = LoadUIBitmap(kParaPurchaseEdgeLeft);
    const CBitmapRes* right = LoadUIBitmap(kParaPurchaseEdgeRight);
    const int32_t rightX = m_width - (right != nullptr ? right->GetWidth() : 0);
    const int32_t pieces =
        listHeight <= 0 ? 0 : (listHeight + kParaPurchaseEdgePiece - 1) / kParaPurchaseEdgePiece;
    for (int32_t k = 0; k < pieces; ++k) {
        DrawBitmap(0, kTitleHeight + kParaPurchaseEdgePiece * k, left, false);
        DrawBitmap(rightX, kTitleHeight + kParaPurchaseEdgePiece * k, right, false);
    }
    const uint32_t chip = GetColorChipGdi(2, 2);
    FillBox(20, kTitleHeight, (m_width - 60) % kCellSize, listHeight, chip);
    FillBox(20, kTitleHeight + kCellSize * (listHeight / kCellSize), m_width - 24, listHeight % kCellSize,
            chip);
    DrawButtonBar(2, m_width, 1);
    FillBox(kGridLeft, kTitleHeight, m_width - 50, kCellSize * (listHeight / kCellSize), chip);
    for (int32_t i = 0; i < m_visibleRows; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    ForEachShownItem([this](int32_t position, int32_t row, const ITEM_RECORD& item) {
        if (position == m_selectedIndex) {
            FillBox(npctradewnd::kRowHighlightX, 19 + kCellSize * row, npctradewnd::kRowHighlightWidth,
                    npctradewnd::kRowHighlightHeight, GetColorChipGdi(6, 2));
        }
        DrawItemIcon(npctradewnd::kRowIconX, 21 + kCellSize * row, &item, false, false);
        const std::string name = item.GetDisplayName();
        DrawTextAt(npctradewnd::kRowNameX, 29 + kCellSize * row, name.c_str(), 0, 0,
                   npctradewnd::kRowFontHeight, 0, 0, 0);
        const std::string price = npctradewnd::RowPriceText(item, "Zido");
        DrawTextRightAligned(m_width - npctradewnd::kRowPriceInset, 29 + kCellSize * row, price.c_str(), 0, 0,
                             npctradewnd::kRowFontHeight, 0, 0);
        return true;
    });
}
