#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class ItemStorePlacement;
class UIBitmapEditCtrl;
class UICheckBox;
class UIItemStoreComboBoxWnd;
class UIStaticText;
class UITab;

// The storage window (window 33): the stored items of one category in a
// column of rows, the category tabs, one check box per category opening its
// sub window, the name sort, the search and the stored count against the
// capacity. Items come in by drops from the inventory or the cart and leave
// by drags or Alt + right click; every move is a request to the game mode,
// and the list follows the client state when the server answers.
class UIItemStoreWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 33;
    static constexpr int32_t kCloseButtonId = 186;
    static constexpr int32_t kSearchButtonId = 350;
    static constexpr int32_t kMsgTab = 22;
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kMinHeight = 458;
    // Height minus this is the height of the rows.
    static constexpr int32_t kListFrameHeight = 74;
    static constexpr uint16_t kSnapshotBegin = 20900;
    static constexpr uint16_t kSnapshotEnd = 20901;

    UIItemStoreWnd();
    ~UIItemStoreWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const override;

    // The storage name the server sent, cut to the title's width.
    void SetTitleText(const char* text);
    // Ticks (1) or clears (0) category box n as a click would.
    void SetCategoryCheck(int32_t n, int32_t state);
    // The bit set of the categories whose sub window is open.
    int32_t OpenCategories() const;

    UIBitmapEditCtrl* m_searchEdit = nullptr;     // a child
    UIItemStoreComboBoxWnd* m_sortBox = nullptr;  // a child
    std::array<UICheckBox*, 8> m_categoryBoxes{};  // children
    std::array<UIWindow*, 8> m_subWindows{};
    UIWindow* m_findWindow = nullptr;
    UIStaticText* m_titleText = nullptr;       // a child
    ItemStorePlacement* m_placement = nullptr;  // the window manager's
    UITab* m_categoryTab = nullptr;            // a child
    int32_t m_category = 0;
    int32_t m_itemCount = 0;
    int32_t m_capacity = 0;

private:
    void CreateBottomControls(int32_t h);
    void OnClick(int32_t id, int32_t state);
    void OnCategoryBox(int32_t n, int32_t state);
    void Close();
    void Search();
    void ChooseSortMode(int32_t mode);
    void Refresh();
    void ApplyPlacement(ItemStorePlacement* placement);
    void ResizeFromGrip(int32_t direction, int32_t height);
    void Restore(const uint8_t* bytes, size_t length);
    bool IsLoaded() const;
    void SetOpenCategory(int32_t n, bool open);
    void DrawLoadingNotice(int32_t columns, int32_t rows);
    void DrawCount();
    // The open categories while no placement record is given.
    int32_t m_ownOpenCategories = 0;
};
