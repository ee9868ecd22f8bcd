#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/UIListBox.h"

// What the lists that keep their rows in a map, keyed 0 ... n - 1 in the
// order of adding, share and do differently from the plain list box: a
// click selects whatever `m_selectable` says, a vertical scroll also redraws
// the outermost window, message 98 is not handled, a resize keeps the first
// visible row, and clearing neither updates the scroll bars (the next item
// added does) nor redraws.
class UIKeyedListBox : public UIListBox {
public:
    void Resize(int32_t w, int32_t h) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// A list whose rows each have their own colour; colour codes inside a row
// change the colour for the rest of that row only.
class UIListBoxEx : public UIKeyedListBox {
public:
    struct Item {
        std::string text;
        uint32_t color = 0;  // 0x00BBGGRR
    };

    UIListBoxEx();
    ~UIListBoxEx() override;

    void OnDraw() override;
    // Adds a row in colour 0 (black).
    void AddItem(const char* text) override;
    void ClearItems() override;
    int32_t GetItemCount() const override;

    void AddItem(const char* text, uint32_t colour);
    // The text of a row; empty for a row that does not exist.
    std::string GetItemText(int32_t row) const;

    std::map<int32_t, Item> m_itemMap;
};

// A list whose rows carry an id: a double click reports the selected row's
// id. Colour codes carry from row to row as in the plain list box.
class UIListBoxID : public UIKeyedListBox {
public:
    struct Item {
        int32_t id = 0;
        std::string text;
    };

    UIListBoxID();
    ~UIListBoxID() override;

    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    // Adds a row with id 0.
    void AddItem(const char* text) override;
    void ClearItems() override;
    int32_t GetItemCount() const override;

    void AddItem(const char* text, int32_t id);
    // The text and the id of a row; empty and 0 for a row that does not exist.
    std::string GetItemText(int32_t row) const;
    int32_t GetItemId(int32_t row) const;

    std::map<int32_t, Item> m_itemMap;

protected:
    // The rows from `m_topLine` on, each text from (3 - `m_scrollX`, its row's
    // top), the pass starting in black.
    void DrawRowTexts();
};

// The title list of the equipment window: rows of newly gained titles get
// a bar of their own colour.
class UIListBoxTitle : public UIListBoxID {
public:
    UIListBoxTitle();
    ~UIListBoxTitle() override;

    void OnDraw() override;

    uint32_t m_newTitleColor = 250 | 192 << 8 | 146 << 16;  // 0x00BBGGRR
};
