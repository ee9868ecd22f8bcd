#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CMCStoreInfoBackup.h"
#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UICheckBox;
class UIEditCtrl;
class UIScrollBar;
class WindowPlacement;

// The window in which the player prepares a shop of his own before it
// opens: window 41 the vending shop (he sells), window 174 the buying shop
// (he buys). It shows the client state's set-up list, one row per item
// dragged in from the mirror window beside it, with a price edit per row
// and, in the buying shop, an amount edit per row and the buy limit.
// OK checks every row and either opens the shop where the player stands or
// (when the server sent the shop's item list) lets him pick the ground cell
// of the shop first.
class UIMerchantShopMakeWnd : public UIFrameWnd, public MerchantShopRestoreTarget {
public:
    static constexpr int32_t kVendingWindowId = 41;
    static constexpr int32_t kBuyingWindowId = 174;
    static constexpr int32_t kVendingMirrorWindowId = 42;
    static constexpr int32_t kBuyingMirrorWindowId = 175;
    static constexpr int32_t kMaxVendingRows = 13;
    static constexpr int32_t kMaxBuyingRows = 5;
    static constexpr int32_t kRowHeight = 42;
    static constexpr int32_t kFirstRowY = 54;
    // Control ids.
    static constexpr int32_t kOkButtonId = 169;
    static constexpr int32_t kCancelButtonId = 170;
    static constexpr int32_t kPriceCheckBoxId = 198;
    static constexpr int32_t kShopInfoButtonId = 328;
    static constexpr int32_t kRestoreButtonId = 545;
    // Drag sources that come in and go out.
    static constexpr int32_t kDragFromVendingMirror = 11;
    static constexpr int32_t kDragFromBuyingMirror = 20;
    static constexpr int32_t kDragVendingRow = 10;
    static constexpr int32_t kDragBuyingRow = 19;
    // Limits of the rows.
    static constexpr int32_t kPiecesPerItem = 30000;
    static constexpr int64_t kLargestVendingPrice = 1'000'000'000;
    static constexpr int64_t kLargestBuyingPrice = 99'990'000;
    static constexpr int64_t kLargestHeldAmount = 9'999;
    static constexpr int64_t kLargestAmount = 2'147'483'647;
    // Replay snapshot tags.
    static constexpr uint16_t kVendingSnapshotBegin = 21300;
    static constexpr uint16_t kVendingSnapshotEnd = 21301;
    static constexpr uint16_t kBuyingSnapshotBegin = 21350;
    static constexpr uint16_t kBuyingSnapshotEnd = 21351;

    // 0: the vending shop (41); 1: the buying shop (174).
    explicit UIMerchantShopMakeWnd(int32_t shopKind);
    ~UIMerchantShopMakeWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    // Flag 1: the window and its mirror hide while the player picks the
    // shop's ground cell; flag 0: both come back and the cell is forgotten.
    void SetOpenState(int32_t flag);
    void SetSelection(int16_t x, int16_t y);
    bool HasSelection() const { return m_selectedCellX >= 0 && m_selectedCellY >= 0; }
    // Asks the game mode to open the shop on the chosen cell.
    void SubmitShop();
    // The server sent the shop's item list: the shop will stand on a chosen
    // cell. The vending mirror then lists the inventory items it names.
    void OnShopItemList(int32_t count, const std::vector<int32_t>& indexes);
    // The restore button of the shop saved last time.
    void AddOptionButton();
    void RestoreFromBackup() override;
    // The summary blocks printed into the chat once the shop opened.
    void BuildSaleListText();
    void BuildBuyListText();

    // The commission in percent of an amount: 5 above 10,000,000, else 0.
    static int32_t GetCommissionRate(int64_t amount);
    // The process-wide price-check flag (off at start, never saved).
    static bool IsPriceCheckOn();
    static void SetPriceCheckOn(bool on);

    int32_t WindowId() const { return m_shopKind == 0 ? kVendingWindowId : kBuyingWindowId; }
    int32_t MirrorWindowId() const { return m_shopKind == 0 ? kVendingMirrorWindowId : kBuyingMirrorWindowId; }
    // The item at a point of the icon column, or an empty record.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;

    UIEditCtrl* m_titleEdit = nullptr;  // a child
    int32_t m_activeRow = -1;
    UICheckBox* m_priceCheck = nullptr;  // a child; vending shop only
    std::array<UIEditCtrl*, kMaxVendingRows> m_priceEdits{};
    int32_t m_rowCount = 0;
    std::array<UIEditCtrl*, kMaxBuyingRows> m_countEdits{};
    UIEditCtrl* m_limitEdit = nullptr;  // buying shop only
    int32_t m_shopKind = 0;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_firstRow = 0;
    int32_t m_columns = 1;
    int32_t m_pageRows = 4;
    int32_t m_scrollActive = 0;
    std::vector<ITEM_RECORD> m_items;
    WindowPlacement* m_placement = nullptr;  // the window manager's
    int32_t m_baseHeight = 0;
    int32_t m_visibleRows = 4;
    int32_t m_rowsShown = 4;
    UIWindow* m_okButton = nullptr;
    UIWindow* m_cancelButton = nullptr;
    UIBasicButton* m_restoreButton = nullptr;
    int32_t m_lastTextLength = 0;
    std::string m_lastGoodText;
    uint8_t m_listReceived = 0;
    uint8_t m_placing = 0;
    int16_t m_selectedCellX = -1;
    int16_t m_selectedCellY = -1;

private:
    bool IsVending() const { return m_shopKind == 0; }
    void CreateRowEdits(int32_t w);
    void OnClick(int32_t id);
    void OnOk();
    void OnCancel();
    void OnRestoreClicked();
    void Refresh(int32_t removedRowPlusOne);
    void CloseRemovedRow(int32_t row);
    void UpdateLayout();
    void ScrollBy(int32_t rows);
    void TakeDraggedItem();
    void TakeFromBuyingMirror(const ITEM_RECORD& item);
    void TakeFromVendingMirror(ITEM_RECORD item);
    void FocusRowAfterTakeIn(int32_t lastRow);
    int32_t CommitActivePrice(int32_t newRow);
    void ResetPriceEdit(UIEditCtrl* edit);
    void ShowPrice(UIEditCtrl* edit, int64_t value);
    void ProcessLivePrice();
    void ProcessBuyLimit();
    bool CheckRows();
    bool CheckBuyingAmounts();
    bool StoreRows();
    void EnableRow(int32_t row, bool editable);
    void DrawVendingRows();
    void DrawBuyingRows(int32_t barHeight);
    void DrawItems();
    void DrawNetAmount(int32_t x, int32_t y, int64_t amount);
    void Restore(const uint8_t* bytes, size_t length);
    std::string TitleText() const;
};
