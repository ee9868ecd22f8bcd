#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;
class WindowPlacement;

// The list handling of the shop windows (the NPC shop, purchase and sell
// windows, the NPC exchange pair, the cart and the mirror list): the rows
// they show, the row the player selected, the total of the rows, the place
// kept in the window manager's placement record and, for the deal lists
// with a total line and two buttons, their controls and how they follow a
// resize.
class UIShopListWnd : public UIItemBaseWnd {
public:
    // The buttons of a deal list: the deal (buy, sell, exchange) and cancel.
    static constexpr int32_t kDealButtonId = 169;
    static constexpr int32_t kCancelDealButtonId = 170;

    UIShopListWnd();
    ~UIShopListWnd() override;

    void SaveInfo() override;

    WindowPlacement* m_placement = nullptr;  // the window manager's
    int32_t m_selectedIndex = -1;

    // The entries of a client-state list, read by order, that hold an item.
    static std::vector<ITEM_RECORD> ListedRows(int32_t count, const std::function<ITEM_RECORD(int32_t)>& byOrder);
    // The pieces times the charged price of every row, in 64 bits.
    static int64_t RowsTotal(const std::vector<ITEM_RECORD>& rows);

protected:
    // Keeps the record and places the window by it, with the grip resize of
    // `gripDirection`.
    void TakePlacement(WindowPlacement* placement, int32_t gripDirection);
    // Shows `rows`: the window redraws and the scroll range follows.
    void ShowRows(std::vector<ITEM_RECORD> rows);
    // Selects the row under the point (none outside the rows); answers the
    // record of the selected row (an empty record when none).
    ITEM_RECORD SelectRowAt(int32_t x, int32_t y);

    // The controls of a deal list of w × h: the total line at (12, h - 21),
    // the shadowed title of `titleWidth`, the bottom grip, the scroll bar
    // beside the rows, and the buttons `dealButton` and "btn_cancel" at the
    // bottom right; one column of the rows that fit. Answers the total line.
    UIStaticText* CreateDealListControls(int32_t w, int32_t h, int32_t titleWidth, const char* title,
                                         const char* dealButton);
    // The two buttons of a deal list at the bottom right.
    void PlaceDealButtons();
};
