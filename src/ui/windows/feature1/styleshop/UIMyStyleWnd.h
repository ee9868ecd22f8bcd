#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/feature1/styleshop/StyleLook.h"
#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

class UIBitmapButton;
class UIDisplayCharacter;
class UIShowInfoWnd;
class UISlotOfMyStyleWnd;
struct LikeListRecord;

// The favourites page of the styling shop: up to three saved looks of the
// character, each in a slot with its own preview and price list, with a
// delete and two turn buttons per slot. The looks of every character are
// kept in the favourites file, read when the page is made and written when
// it is destroyed.
class UIMyStyleWnd : public UIStylingshopTabParentWnd {
public:
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kDeleteId = 186;
    static constexpr int32_t kTurnLeftId = 212;
    static constexpr int32_t kTurnRightId = 211;
    static constexpr int32_t kMsgAskDelete = 2816;

    UIMyStyleWnd();
    ~UIMyStyleWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void LoadSavedStyles();
    void SaveStyles();
    // Saves `preview`'s look in the first empty slot (its slot number becomes
    // that slot's); false when all three slots are taken.
    bool AddLook(UIDisplayCharacter& preview);
    // Buys the selected slot's look; a slot whose purchase was sent is
    // removed as its delete button does.
    void BuySelectedSlot();

    // The first empty slot, or -1.
    int32_t FirstEmptySlot() const;
    // Some saved look has the same style as `look`.
    bool HoldsStyle(const StyleLook& look) const;
    // The price list of the selected slot when it holds a look, or null.
    UIShowInfoWnd* GetSelectedPriceList() const;
    int32_t GetSelectedSlot() const { return m_selected; }
    UISlotOfMyStyleWnd* GetSlot(int32_t index) const { return m_slots[static_cast<size_t>(index)]; }
    UIBitmapButton* GetDeleteButton(int32_t index) const {
        return m_deleteButtons[static_cast<size_t>(index)];
    }
    UIBitmapButton* GetTurnLeftButton(int32_t index) const {
        return m_turnLeftButtons[static_cast<size_t>(index)];
    }
    UIBitmapButton* GetTurnRightButton(int32_t index) const {
        return m_turnRightButtons[static_cast<size_t>(index)];
    }
    // The favourites file could not be read: it is not rewritten.
    bool IsFileDamaged() const { return m_fileDamaged; }

private:
    UISlotOfMyStyleWnd* MakeSlot(int32_t index, const StyleLook& look, bool first);
    void LoadRecord(const LikeListRecord& record);
    void SetSlotButtonsActive(int32_t index, bool active);
    void RemoveSlot(int32_t index);
    void Select(int32_t x);
    void CarryToHairPage();
    int32_t IndexOfButton(const UIWindow* sender,
                          const std::array<UIBitmapButton*, kSlotCount>& buttons) const;

    int32_t m_selected = 0;
    std::array<UISlotOfMyStyleWnd*, kSlotCount> m_slots{};  // children or none
    std::array<UIBitmapButton*, kSlotCount> m_deleteButtons{};
    std::array<UIBitmapButton*, kSlotCount> m_turnLeftButtons{};
    std::array<UIBitmapButton*, kSlotCount> m_turnRightButtons{};
    bool m_fileDamaged = false;
};
