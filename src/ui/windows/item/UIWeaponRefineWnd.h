#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemChoiceListWnd.h"

// The weapons the player can have refined (window 111), a row per item id
// and inventory index. OK hands the chosen row's inventory index to the game
// mode (request 182), Cancel and OK on an empty list hand it -1.
class UIWeaponRefineWnd : public UIItemChoiceListWnd {
public:
    static constexpr int32_t kWindowId = 111;
    static constexpr int32_t kTitleMsgStr = 910;
    static constexpr int32_t kModeMsgWeaponRefine = 182;
    static constexpr size_t kRowSize = 8;
    static constexpr uint16_t kSaveOpen = 22200;
    static constexpr uint16_t kSaveClose = 22201;
    static constexpr uint16_t kSaveRow = 22202;

    UIWeaponRefineWnd();
    ~UIWeaponRefineWnd() override;

protected:
    void AddRow(intptr_t a1, intptr_t a2) override;
    bool ChooseRow(size_t row) override;
    void SendCancelRequest() override;
    std::vector<uint8_t> RowSaveData(size_t row) const override;
    void RestoreRow(const uint8_t* payload) override;
};
