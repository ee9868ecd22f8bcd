#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class EquipWndPlacement;
class UIBitmapButton;
class UICharacterFigure;
class UICheckBox;
class UITabControl;
class UISwapEquipmentWnd;

// What a character wears: ten equipment slots in two columns, the
// ammunition in the middle, and three tabs (normal equipment, costume
// equipment, title). One class serves the player's own equipment (window
// 10) and the equipment of another character the server sent (window 139).
// In the own window an item dropped from the inventory is put on, a double
// click or a drag takes a worn item off, Shift+click links it into the
// focused input, and the buttons release a mount or the cart and open the
// cart's items. A right click describes the item in either window.
class UIEquipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 10;
    static constexpr int32_t kViewedWindowId = 139;
    static constexpr int32_t kOwnMode = 0;
    static constexpr int32_t kViewedMode = 1;

    // Tabs.
    static constexpr int32_t kNormalTab = 0;
    static constexpr int32_t kCostumeTab = 1;
    static constexpr int32_t kTitleTab = 2;

    // Control ids.
    static constexpr int32_t kOpenCheckId = 198;
    static constexpr int32_t kReleaseButtonId = 233;
    static constexpr int32_t kCartItemsButtonId = 234;
    // Shows or hides the swap-equipment panel.
    static constexpr int32_t kSwapToggleId = 493;
    // A title chosen in the title list (value: the title id).
    static constexpr int32_t kTitleListId = 465;
    // The title change the window sends itself: id, then the 32-bit title id.
    static constexpr uint16_t kTitleChangePacket = 0x0A2E;

    // Window messages.
    static constexpr int32_t kMsgTabChanged = 22;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgMenuChoice = 48;
    static constexpr int32_t kMsgRefresh = 60;

    // Game-mode requests.
    static constexpr int32_t kModeMsgEndDrag = 18;
    static constexpr int32_t kModeMsgEquip = 19;
    static constexpr int32_t kModeMsgTakeOff = 20;
    static constexpr int32_t kModeMsgRelease = 80;
    static constexpr int32_t kModeMsgEquipAmmunition = 87;
    static constexpr int32_t kModeMsgEquipmentOpen = 253;
    static constexpr int32_t kModeMsgEquipFromSet = 305;

    // Drag source kinds.
    static constexpr int32_t kDragFromInventory = 1;
    static constexpr int32_t kDragFromEquipment = 2;
    static constexpr int32_t kDragFromCostume = 24;
    static constexpr int32_t kDragFromEquipSet = 17;
    static constexpr int32_t kDragFromCostumeSet = 18;

    // Release kinds of message 80.
    static constexpr int32_t kReleaseNothing = 0;
    static constexpr int32_t kReleaseDragon = 1;
    static constexpr int32_t kReleaseMadoGear = 3;
    static constexpr int32_t kReleasePeco = 4;
    static constexpr int32_t kReleaseFalcon = 5;
    static constexpr int32_t kReleaseCart = 6;

    static constexpr int32_t kAmmunitionSlot = 15;
    static constexpr int32_t kFoldedHeight = 17;
    static constexpr int32_t kContentOffset = 20;
    static constexpr int32_t kOwnBottomExtra = 20;
    // Where a button goes while it has nothing to do: below the window.
    static constexpr int32_t kHiddenButtonDrop = 230;
    // Where the swap-equipment panel sits while shown, and while hidden.
    static constexpr int32_t kSwapPanelY = 167;
    // The window's height without its bottom row while the swap panel shows.
    static constexpr int32_t kHeightWithSwapPanel = 325;
    static constexpr int32_t kSwapPanelHiddenAt = -1000;

    // True while the swap-equipment panel was opened by its toggle; the
    // panel's own close button clears it.
    static inline bool s_swapPanelOpen = false;

    // The cells of a slot, in window coordinates (the content offset added).
    struct SlotCell {
        int32_t iconX;
        int32_t iconY;
        int32_t nameX;
        int32_t nameY;
        int32_t highlightX;  // -1: the slot has no highlight cell
        int32_t highlightY;
    };
    // Slots 0 to 9 and the ammunition (15); false for any other slot.
    bool CellOf(int32_t slot, SlotCell& cell) const;

    // The height of the figure's feet in the window.
    static constexpr int32_t kFigureFeetY = 149;

    // The preview's look values (UpdateLook).
    struct Look {
        int32_t job = 0;
        int32_t sex = 0;
        int32_t hairStyle = 0;
        int32_t upperHeadgear = 0;
        int32_t middleHeadgear = 0;
        int32_t lowerHeadgear = 0;
        int32_t headPalette = 0;
        int32_t bodyPalette = 0;
        int32_t garment = 0;
        int32_t bodyStyle = 0;

        bool operator==(const Look&) const = default;
    };

    explicit UIEquipWnd(int32_t mode);
    ~UIEquipWnd() override;

    bool WantsFullRedraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    // Repaints the window when what it shows is no longer what it drew.
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The item of a slot on the current tab: an empty record for -1 and on
    // the title tab.
    ITEM_RECORD GetSlotItem(int32_t slot) const;
    // The slot whose icon, or whose row, holds (x, y); -1 for none.
    int32_t SlotAtIcon(int32_t x, int32_t y) const;
    int32_t SlotAtRow(int32_t x, int32_t y) const;
    ITEM_RECORD ItemAtIcon(int32_t x, int32_t y) const { return GetSlotItem(SlotAtIcon(x, y)); }
    ITEM_RECORD ItemAtSlot(int32_t x, int32_t y) const { return GetSlotItem(SlotAtRow(x, y)); }
    // True when the player has no cart and rides nothing.
    static bool NothingToRelease();
    // The release request (message 80) of a release menu choice.
    static int32_t ReleaseKindOf(int32_t choice);
    void RequestRelease(int32_t choice);
    // The look values of the preview, from the character and the worn items.
    Look UpdateLook() const;
    // The character the last draw showed.
    const UICharacterFigure& GetFigure() const { return *m_figure; }

    int32_t m_mode = kOwnMode;
    int32_t m_currentTab = kNormalTab;
    // The slots marked while an item is dragged over the window (-1: none).
    std::array<int32_t, 3> m_highlightSlots = {-1, -1, -1};
    int32_t m_unfoldedHeight = 0;
    int32_t m_bottomExtra = 0;
    uint32_t m_creationTime = 0;
    // The name of the character window 139 shows; the packet that fills
    // the viewed equipment sets it.
    std::string m_viewedName;
    // The character's current title, shown on the title tab.
    int32_t m_titleId = 0;

    UIBitmapButton* m_releaseButton = nullptr;    // child, own mode only
    UIBitmapButton* m_cartItemsButton = nullptr;  // child, own mode only
    UICheckBox* m_openCheck = nullptr;            // child, own mode only
    UITabControl* m_tabControl = nullptr;         // child
    UISwapEquipmentWnd* m_swapPanel = nullptr;    // child, made by the first toggle

private:
    // Everything a drawing reads that can change while the window is open.
    struct ShownContent {
        int32_t height = 0;
        int32_t tab = 0;
        int32_t tabWidth = 0;
        std::array<int32_t, 3> highlightSlots{};
        std::string viewedName;
        std::string title;
        Look look;
        std::array<ITEM_RECORD, 10> slots;
        ITEM_RECORD ammunition;
    };
    ShownContent CurrentContent() const;
    static bool SameContent(const ShownContent& a, const ShownContent& b);

    bool IsOwn() const { return m_mode == kOwnMode; }
    void MakeOwnButtons();
    void PlaceReleaseButtons(int32_t releaseY, int32_t cartY, int32_t cartDrop);
    void OnCommand(int32_t id, intptr_t value);
    void ToggleFold();
    void SendTitleChange(int32_t titleId);
    void Release();
    void ToggleCartItems();
    void ToggleSwapPanel();
    void ChangeTab(int32_t tab);
    void AdoptPlacement(EquipWndPlacement* record);
    void Refresh();
    void LinkIntoFocusedInput(const ITEM_RECORD& item);
    void UpdateHighlight(int32_t x, int32_t y);
    void ShowItemBalloon(int32_t x, int32_t y);

    // ---- Drawing (UIEquipWndDrawing.cpp) ----
    void DrawTitle();
    void DrawTitleTab();
    void DrawEquippedItems();
    void DrawAmmunition();
    void DrawItemNameAt(int32_t x, int32_t y, const ITEM_RECORD& item, int32_t maxWidth);
    // The character wearing what the window shows, its feet at (width / 2 + 1, 149).
    void DrawFigure();

    std::unique_ptr<UICharacterFigure> m_figure;
    // What the last drawing showed.
    ShownContent m_shown;
    // The window manager's record of window 10; not owned.
    EquipWndPlacement* m_placement = nullptr;
};
