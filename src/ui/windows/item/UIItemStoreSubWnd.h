#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIResizer;
class UIStaticText;
class WindowPlacement;

// A storage category window (ids 146..152 and 309): the stored items of one
// category in a column of rows beside the storage window. It takes drops
// like the storage window and offers the same item actions.
class UIItemStoreSubWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kMsgDoubleClick = 217;

    UIItemStoreSubWnd();
    ~UIItemStoreSubWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const override;

    void SetTitleText(const char* text);
    void SetCategory(int32_t category) { m_category = category; }

    UIResizer* m_grip = nullptr;           // a child
    UIStaticText* m_titleText = nullptr;   // a child
    std::string m_countText;
    WindowPlacement* m_placement = nullptr;  // the window manager's
    int32_t m_category = 0;

protected:
    // Builds the children shared with the search window.
    void CreateListControls(int32_t w, int32_t h);
    // The grip resize shared with the search window; answers whether the
    // size changed.
    bool ResizeList(int32_t direction, int32_t width, int32_t height);
    void ApplyPlacement(WindowPlacement* placement);
    void Resort();
    // Answers the messages both windows answer alike; false for the others.
    bool HandleListMessage(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3);
    virtual void Refresh();
    // Moves the children of the derived window after a size change.
    virtual void OnListResized() {}
};
