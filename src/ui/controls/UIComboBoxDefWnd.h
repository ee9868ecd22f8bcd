#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIBitmapButton;
class UIComboBoxEx;
class UIStaticText;

// The drop-down combo placed inside a window: a static text showing the
// chosen entry, an arrow button (id 258) at the right, and its own combo
// list below, uncovered by growing the window. A click anywhere on the
// closed combo toggles it.
//
// To the parent: 39 (sender the combo, a = the chosen row) and 23 (no
// sender) whenever the list is uncovered or covered. It accepts 6 with
// a = 258 (toggle), 39 from its list (choose the row, only while the
// parent's window may be used during replay playback), and 57 (show the
// text of row a without closing).
class UIComboBoxDefWnd : public UIWindow {
public:
    static constexpr int32_t kArrowButtonId = 258;
    static constexpr int32_t kMsgChoice = 39;
    static constexpr int32_t kMsgOpenChanged = 23;
    static constexpr int32_t kMsgShowRow = 57;
    static constexpr const char* kNoSelection = "(NO SELECT)";

    UIComboBoxDefWnd();
    ~UIComboBoxDefWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // One row added to the list.
    void AddItem(const char* text, uint32_t colour);
    // Selects the row in the list and shows its text.
    void SelectItem(int32_t row);
    void ClearItems();
    // The text shown.
    std::string GetSelectedText() const;

    UIBitmapButton* m_button = nullptr;  // children: freed with the children
    UIComboBoxEx* m_list = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_open = 0;
    int32_t m_backColorR = 255;
    int32_t m_backColorG = 255;
    int32_t m_backColorB = 255;
    int32_t m_borderColorR = 0;
    int32_t m_borderColorG = 0;
    int32_t m_borderColorB = 0;
    int32_t m_listHeight = 40;

protected:
    uint32_t GetBackColor() const;
    uint32_t GetBorderColor() const;
    // The arrow button with its three faces at the top right.
    void MakeButton(int32_t w, const std::string& normal, const std::string& hover,
                    const std::string& pressed);
    // The static text, shadowed, showing `text`.
    void MakeText(int32_t x, int32_t y, int32_t w, int32_t h, const char* text);
    // The list's text of a row.
    std::string GetRowText(int32_t row) const;
    // Uncovers or covers the list.
    virtual void Toggle();
    // Message 39 from the list.
    virtual void Choose(int32_t row);
};

// The skinned combo: a folder per skin (0 the adventurer agency's, 1 the
// login's), texts left-aligned or centred, and the lighter combo list.
class UIComboBoxDef2Wnd : public UIComboBoxDefWnd {
public:
    UIComboBoxDef2Wnd();
    ~UIComboBoxDef2Wnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    int32_t m_skin = 0;
    int32_t m_textAlign = 0;  // 0 left, 1 centred
    int32_t m_textYOffset = 0;
    int32_t m_lastCenteredX = 0;
};

// A combo drawn on a background bitmap, with button faces named by a prefix.
class UIComboBox_BmpWnd : public UIComboBoxDefWnd {
public:
    UIComboBox_BmpWnd();
    ~UIComboBox_BmpWnd() override;

    void OnDraw() override;

    using UIWindow::Create;
    // Sizes the combo and makes its children with the faces
    // prefix + "_out.bmp", "_over.bmp" and "_press.bmp".
    void Create(int32_t w, int32_t h, const char* buttonPrefix, const char* background);

    std::string m_background;
};

// The item store's combo: its list opens upward, and the combo stays at
// x 214 of its parent.
class UIItemStoreComboBoxWnd : public UIComboBoxDefWnd {
public:
    static constexpr int32_t kFixedX = 214;

    UIItemStoreComboBoxWnd();
    ~UIItemStoreComboBoxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    uint8_t m_style = 0;  // 0 blue, 1 pink

protected:
    void Toggle() override;
    // Without the window-flag test.
    void Choose(int32_t row) override;
};

// A combo that opens the shared drop-down window (window 26) under itself
// and fills it from its own items each time. To the parent: 39 (sender the
// control, a = the chosen row) and 124 on a double click (a = the current row).
class UINewComboBoxCtrl : public UIWindow {
public:
    static constexpr int32_t kMsgDoubleClicked = 124;
    static constexpr int32_t kRowHeight = 16;
    static constexpr const char* kNoSelection = "(No Select)";

    UINewComboBoxCtrl();
    ~UINewComboBoxCtrl() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddItem(const char* text);
    // Replaces an existing row's text and shows it.
    void SetItemText(int32_t row, const char* text);
    // As a choice from the drop-down window.
    void Select(int32_t row);

    UIBitmapButton* m_button = nullptr;  // children: freed with the children
    UIStaticText* m_text = nullptr;
    uint8_t m_open = 0;
    int32_t m_backColorR = 255;
    int32_t m_backColorG = 255;
    int32_t m_backColorB = 255;
    int32_t m_borderColorR = 0;
    int32_t m_borderColorG = 0;
    int32_t m_borderColorB = 0;
    int32_t m_currentRow = 0;
    std::vector<std::string> m_items;

private:
    void ToggleDropDown();
    void InvalidateAround();
};
