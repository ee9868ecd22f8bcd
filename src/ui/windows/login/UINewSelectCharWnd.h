#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/UIFrameWnd.h"

class UIBmpTextButton;
class UICharacterFigure;
struct CharacterLook;
class UISlotBmpButton;
struct CharacterRecord;

// Requests to the login mode that the character selection sends. Start,
// delete and make act on the slot stored at byte 118 of the new-character
// record, which the window keeps at the selected slot.
inline constexpr int32_t kLoginMsgDeleteCharacter = 10010;
inline constexpr int32_t kLoginMsgStoreDeleteEmail = 10012;
inline constexpr int32_t kLoginSubStateMakeCharacter = 10;
inline constexpr int32_t kLoginSubStateEnterMap = 12;

// The character selection window (id 277): the account's characters in a
// 3 x 3 grid of slot buttons over the selection background picture, the
// selected character's name, job, level, experience, HP, SP and six base
// values, and the buttons to start with it, delete it, rename it, make a
// character on an empty slot, or leave.
//
// Start and delete stay disabled until the login mode has accepted the
// second password.
class UINewSelectCharWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 277;
    static constexpr int32_t kRenameWindowId = 128;
    static constexpr int32_t kSlotCount = 9;
    static constexpr int32_t kGridColumns = 3;
    // Control ids.
    static constexpr int32_t kStartButtonId = 401;
    static constexpr int32_t kDeleteButtonId = 402;
    static constexpr int32_t kMakeButtonId = 403;
    static constexpr int32_t kRenameButtonId = 404;
    static constexpr int32_t kLeaveButtonId = 170;
    // Slot i has the id kFirstSlotId + i and shows the character of slot i.
    static constexpr int32_t kFirstSlotId = 410;
    // A slot's double click.
    static constexpr int32_t kSlotDoubleClickId = 169;
    // The message that hands window 128 the record to rename.
    static constexpr int32_t kMsgRenameRecord = 34;
    // The layout: the window's size without its background picture, the
    // slot grid, the character panel and the button row.
    static constexpr int32_t kDefaultWidth = 760;
    static constexpr int32_t kDefaultHeight = 360;
    static constexpr int32_t kGridX = 24;
    static constexpr int32_t kGridY = 52;
    static constexpr int32_t kSlotWidth = 158;
    static constexpr int32_t kSlotHeight = 78;
    static constexpr int32_t kSlotGap = 6;
    static constexpr int32_t kPanelX = 530;
    static constexpr int32_t kPanelValueX = 590;
    static constexpr int32_t kPanelY = 52;
    static constexpr int32_t kPanelLineHeight = 18;
    static constexpr int32_t kButtonY = 314;
    static constexpr int32_t kButtonWidth = 88;
    static constexpr int32_t kButtonHeight = 26;
    // Where a slot's character stands: its feet, from the slot's top-left corner.
    static constexpr int32_t kFigureX = 40;
    static constexpr int32_t kFigureY = 70;
    // The top-left corner of slot `slot` in the window.
    static constexpr int32_t SlotX(int32_t slot) {
        return kGridX + (slot % kGridColumns) * (kSlotWidth + kSlotGap);
    }
    static constexpr int32_t SlotY(int32_t slot) {
        return kGridY + (slot / kGridColumns) * (kSlotHeight + kSlotGap);
    }

    UINewSelectCharWnd();
    ~UINewSelectCharWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    // The characters of the filled slots, every frame over the window.
    void DrawTextures() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Disables button 401 or 402 until the second password is accepted.
    void DisableButton(int32_t id);
    // Selects grid slot `slot` (0 to 8) and stores it in the new-character record.
    void SelectSlot(int32_t slot);

    // The record of character slot `slot`, or null for an empty slot.
    static const CharacterRecord* GetRecord(int32_t slot);
    // The look of the character of a record, as its slot shows it.
    static CharacterLook LookOf(const CharacterRecord& record);
    // The figure of slot `slot` (0 to 8).
    const UICharacterFigure& GetFigure(int32_t slot) const { return *m_figures[static_cast<size_t>(slot)]; }

    int32_t m_selectedSlot = 0;
    std::array<UISlotBmpButton*, kSlotCount> m_slots{};  // children
    UIBmpTextButton* m_startButton = nullptr;
    UIBmpTextButton* m_deleteButton = nullptr;
    UIBmpTextButton* m_makeButton = nullptr;
    UIBmpTextButton* m_renameButton = nullptr;
    UIBmpTextButton* m_leaveButton = nullptr;

private:
    UIBmpTextButton* MakeButton(const char* baseName, const char* caption, int32_t id, int32_t x);
    void MakeSlots();
    void StoreSelectedSlot() const;
    void ShowButtonsForSelection();
    void EnableAfterSecondPassword();
    void DrawCharacterPanel(const CharacterRecord& record);
    void Start();
    void Delete();
    void Make();
    void Rename();
    void Leave();

    std::array<std::unique_ptr<UICharacterFigure>, kSlotCount> m_figures;
    // Set while DisableButton holds 401 or 402 back.
    bool m_waitingForSecondPassword = false;
};
