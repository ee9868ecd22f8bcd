#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIItemStoreSubWnd.h"

class UIBitmapButton;

// The storage search results (window 153): the stored items whose composed
// name contains the searched text. Drops on it only end the drag.
class UIItemStoreFindWnd : public UIItemStoreSubWnd {
public:
    static constexpr int32_t kWindowId = 153;
    static constexpr int32_t kCloseButtonId = 186;

    UIItemStoreFindWnd();
    ~UIItemStoreFindWnd() override;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetSearchText(const std::string& text) { m_searchText = text; }
    // Keeps the records whose composed name holds the search text; false for
    // an empty list.
    bool FilterBySearchText();

    UIBitmapButton* m_closeButton = nullptr;  // a child
    std::string m_searchText;

protected:
    void Refresh() override;
    void OnListResized() override;
};
