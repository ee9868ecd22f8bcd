#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class ShortcutWndPlacement;
class UIBitmapButton;
class UICheckBox;
struct SHORTCUT_SLOT;

// The shortcut bar: one to four rows of nine slots holding skills and items.
// It shows one of the two banks of 36 slots that the client state keeps
// (character option 10 picks it); a bank's row offset rotates whole rows.
// A slot is used by a double click or a hot key (message 41), filled by a
// drop and emptied by dragging its skill off the bar. Every change reaches
// the server through the game mode's message 313. Running cooldowns are
// drawn over the slots as clocks.
class UIShortCutWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 36;
    static constexpr int32_t kWidth = 290;
    static constexpr int32_t kRowHeight = 33;
    static constexpr int32_t kColumns = 9;
    static constexpr int32_t kMaxRows = 4;
    static constexpr int32_t kSlotCount = 36;

    // Control ids.
    static constexpr int32_t kPlusId = 201;
    static constexpr int32_t kMinusId = 202;
    static constexpr int32_t kBankCheckId = 534;

    // Window messages.
    static constexpr int32_t kMsgFitToRows = 14;
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgUseSlot = 41;
    static constexpr int32_t kMsgShiftRows = 143;

    // The drag source kind of a slot of this bar.
    static constexpr int32_t kDragSource = 7;

    UIShortCutWnd();

    bool WantsFullRedraw() override;
    void Move(int32_t x, int32_t y) override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    // Follows the pointer over the slots; repaints the bar when what it
    // shows changed since it was drawn, and on every frame while a cooldown
    // runs (its drawing puts the clocks on the screen).
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The column under (x, y) of the window, -1 for none; the row it found
    // is left in the client state's current row (and in m_hoverRow, which is
    // -1 in the gap below a row).
    int32_t HitTestSlot(int32_t x, int32_t y);
    // The storage slot that display slot `slot` of a bank with row offset
    // `rowOffset` shows.
    static int32_t StorageSlotOf(int32_t slot, int32_t rowOffset);

    // The place of the icon of a column and a row.
    static int32_t SlotIconX(int32_t column) { return 16 + 29 * column; }
    static int32_t SlotIconY(int32_t row) { return 4 + kRowHeight * row; }

    UICheckBox* m_bankCheck = nullptr;            // child
    ShortcutWndPlacement* m_placement = nullptr;  // the window manager's
    UIBitmapButton* m_minusButton = nullptr;      // child
    UIBitmapButton* m_plusButton = nullptr;       // child
    // Display slot -> slot of the shown bank; null before the first refresh
    // and while the bank option holds neither bank.
    std::array<SHORTCUT_SLOT*, kSlotCount> m_slots{};
    int32_t m_hoverColumn = -1;
    int32_t m_hoverRow = -1;
    int32_t m_rows = 1;

private:
    // What a display slot shows: the skill or item, its number and whether
    // its icon is drawn; the icon by the skill's name or the item's id text.
    struct ShownSlot {
        int32_t id = 0;
        uint8_t isSkill = 0;
        bool drawn = false;
        int32_t number = 0;
        std::string icon;
        uint8_t identified = 0;

        bool operator==(const ShownSlot&) const = default;
    };
    // Everything a drawing of the bar reads that can change while it is open.
    struct ShownContent {
        int32_t rows = 0;
        int32_t hoverRow = -1;
        int32_t hoverColumn = -1;
        int32_t page = 0;
        std::array<ShownSlot, kSlotCount> slots;

        bool operator==(const ShownContent&) const = default;
    };
    ShownContent CurrentContent() const;
    ShownSlot CurrentSlot(int32_t displaySlot) const;

    // The row offset of bank 0 or 1 (any other bank: bank 1's).
    static int32_t& RowOffsetOf(int32_t bank);
    void PressButton(int32_t id);
    void FitToRows();
    void PlaceRowButtons();
    void Refresh();
    void TakePlacement(ShortcutWndPlacement* placement);
    void UseSlot(int32_t column, int32_t row);
    void ShiftRows(int32_t rows, int32_t bank);
    void DropSkill(int32_t x, int32_t y, const DragRecord& drag);
    void DropItem(int32_t x, int32_t y, const DragRecord& drag);
    void DrawSlots();
    void DrawCooldowns();
    // The slot under (x, y) as a display slot, with its column and row.
    struct SlotHit {
        int32_t column = -1;
        int32_t row = -1;
        SHORTCUT_SLOT* slot = nullptr;
    };
    SlotHit HitSlot(int32_t x, int32_t y);

    // What the last drawing showed.
    ShownContent m_shown;
};
