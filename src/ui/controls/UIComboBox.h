#pragma once

#include <cstdint>
#include <map>

#include "ui/controls/UIComboBoxList.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIListBoxEx.h"

// The list inside the plain drop-down window (window 26): black texts.
class UIComboBox : public UIComboBoxList<UIListBox> {
public:
    UIComboBox();
    ~UIComboBox() override;

    void OnDraw() override;

protected:
    // Message 31: a = the text.
    void AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t a3) override;
    const char* GetRowText(int32_t row) const override;
};

// The list of the drop-down combo controls: a colour per item.
class UIComboBoxEx : public UIComboBoxList<UIListBoxEx> {
public:
    UIComboBoxEx();
    ~UIComboBoxEx() override;

    void OnDraw() override;

protected:
    // Message 31: a = the text, b = its colour.
    void AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t a3) override;
    const char* GetRowText(int32_t row) const override;
    uint32_t GetRowColor(int32_t row) const override;
};

// A lighter combo list: thin navigation-style bars, rows of 18 pixels, and
// texts left-aligned (`m_align` 0) or centred (1); other alignments draw no text.
class UIComboBoxEx2 : public UIComboBoxEx {
public:
    static constexpr int32_t kThinBar = 7;

    UIComboBoxEx2();
    ~UIComboBoxEx2() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    int32_t m_align = 0;
};

// The item store's list, drawn from whole-box bitmaps numbered by the
// selected row (`m_style` 0 blue, 1 pink). Its choice goes to the parent
// only, and it closes no window.
class UIItemStoreComboBox : public UIComboBoxEx {
public:
    UIItemStoreComboBox();
    ~UIItemStoreComboBox() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    uint8_t m_style = 0;
};

// The list inside the id drop-down window (window 260): the choice reports
// the chosen item's id and the value stored with its row.
class UIComboBoxID : public UIComboBoxList<UIListBoxID> {
public:
    UIComboBoxID();
    ~UIComboBoxID() override;

    void OnDraw() override;
    // The rows' values go with the rows.
    void ClearItems() override;

    std::map<int32_t, int32_t> m_rowValues;

protected:
    // Message 31: a = the text, b = the id, c = a value (kept when not 0).
    void AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t a3) override;
    // (39, id of the chosen item or 0, its value or 0).
    void SendChoice(UIWindow& receiver) override;
    const char* GetRowText(int32_t row) const override;
};
