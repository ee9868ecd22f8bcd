#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIItemBaseWnd.h"

class ItemWndPlacement;
class UIBitmapButton;
class UICheckBox;
class UINoticeMessageBox_LockSellItem;
class UITabControl;

// The inventory (window 8): the player's items in the item grid, split over
// four tabs (usable, equipment, other, favourites). Items are used or worn
// by a double click, dragged into other windows, sent to storage, trade or
// the cart with Alt + right click, described with a right click and
// identified with Ctrl + right click. Under the grid it shows the number of
// held items against the limit, and it keeps the drop lock, the description
// comparison and the favourites' deal lock.
class UIItemWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 8;
    static constexpr int32_t kDefaultWidth = 280;
    static constexpr int32_t kDefaultHeight = 120;
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kFavouritesTab = 3;
    static constexpr int32_t kEquipTab = 1;

    // Children's ids.
    static constexpr int32_t kDropLockId = 198;
    static constexpr int32_t kCompareId = 441;
    static constexpr int32_t kSortId = 349;
    static constexpr int32_t kDealLockId = 492;
    static constexpr int32_t kNumberId = 530;

    // Window messages beyond the base's.
    static constexpr int32_t kMsgTabSelected = 22;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgTakeDraggedItem = 38;

    // Drag source kinds (the game mode's drag record).
    static constexpr int32_t kDragInventory = 1;
    static constexpr int32_t kDragEquipment = 2;
    static constexpr int32_t kDragStorage = 6;
    static constexpr int32_t kDragCart = 9;
    static constexpr int32_t kDragMaterial = 14;
    static constexpr int32_t kDragMail = 15;
    static constexpr int32_t kDragSwapEquip = 17;
    static constexpr int32_t kDragSwapCostume = 18;
    static constexpr int32_t kDragCostume = 24;
    static constexpr int32_t kDragRefining = 28;

    // Game-mode messages this window sends.
    static constexpr int32_t kModeEndDrag = 18;
    static constexpr int32_t kModeEquip = 19;
    static constexpr int32_t kModeTakeOff = 20;
    static constexpr int32_t kModeUseItem = 27;
    static constexpr int32_t kModeTradeAdd = 51;
    static constexpr int32_t kModeIntoStorage = 55;
    static constexpr int32_t kModeFromStorage = 56;
    static constexpr int32_t kModeIntoCart = 76;
    static constexpr int32_t kModeFromCart = 77;
    static constexpr int32_t kModeEquipOther = 87;
    static constexpr int32_t kModeUseType6 = 123;
    static constexpr int32_t kModeEquipSwapSet = 302;
    static constexpr int32_t kModeTakeOffSwapSet = 303;
    static constexpr int32_t kModeNumberButton = 310;

    // Packets sent straight to the server.
    static constexpr uint16_t kPacketFavourite = 0x0907;
    static constexpr uint16_t kPacketIdentify = 0x0A35;

    UIItemWnd();
    ~UIItemWnd() override;

    bool WantsFullRedraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const override;

    // Fills the list with the favourites in sorted order.
    void LoadFavourites();
    // The window manager closes window 8: the new marks are cleared.
    void OnWindowClosed(int32_t flag);

    // Whether an item that is not a favourite belongs to the current tab.
    bool BelongsToTab(int32_t type) const;
    // The sort group of an item type on the favourites tab.
    static int32_t FavouriteSortGroup(int32_t type);
    static bool IsFavourite(const ITEM_RECORD& item) { return item.m_flag == 1; }

    ItemWndPlacement* m_placement = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int32_t m_filterItems = 0;
    int32_t m_filterEquip = 0;
    int32_t m_filterEtc = 0;
    int32_t m_tab = 0;
    int32_t m_fullHeight = kDefaultHeight;
    UICheckBox* m_dropLockBox = nullptr;
    UITabControl* m_tabs = nullptr;
    UICheckBox* m_compareBox = nullptr;
    UIBitmapButton* m_numButton = nullptr;
    UIBitmapButton* m_dealLockButton = nullptr;
    UINoticeMessageBox_LockSellItem* m_lockNotice = nullptr;
    UIBitmapButton* m_sortButton = nullptr;

private:
    void Refresh();
    void OnClick(UIWindow* sender, int32_t id);
    void ToggleMinimised();
    void ToggleDealLock();
    void RemoveLockNotice();
    void ResizeFromGrip(int32_t width, int32_t height);
    void PlaceBottomControls();
    void ApplyPlacement(ItemWndPlacement* placement);
    void TakeDraggedItem();
    bool DealLockShown() const;

    // Mouse actions on an item.
    void UseOrEquip(const ITEM_RECORD& item);
    void Equip(const ITEM_RECORD& item, int32_t normalMessage);
    void TransferWithAlt(const ITEM_RECORD& item);
    void Identify(const ITEM_RECORD& item);
    void InsertItemLink(const ITEM_RECORD& item);

    // Drawing pieces (UIItemWndDrawing.cpp).
    void DrawNewMarks();
    void DrawItemIcons();
    void DrawHeldCount();
};
