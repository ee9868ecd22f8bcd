#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemChoiceListWnd.h"

// The items the player can make (window 79), a row per item id. For the
// jobs that make without a material choice OK hands the chosen item to the
// game mode (request 130); every other job goes on to the make-target
// process window (80) with the chosen item. Cancel hands item 0; OK on an
// empty list sends nothing.
class UIMakeTargetListWnd : public UIItemChoiceListWnd {
public:
    static constexpr int32_t kWindowId = 79;
    static constexpr int32_t kProcessWindowId = 80;
    static constexpr int32_t kTitleMsgStr = 425;
    static constexpr int32_t kModeMsgMakeItem = 130;
    static constexpr int32_t kProcessMsgSetTarget = 40;
    static constexpr size_t kRowSize = 4;
    static constexpr uint16_t kSaveOpen = 22050;
    static constexpr uint16_t kSaveClose = 22051;
    static constexpr uint16_t kSaveRow = 22052;

    UIMakeTargetListWnd();
    ~UIMakeTargetListWnd() override;

    // True for the jobs whose OK asks the game mode directly.
    static bool MakesWithoutProcessWindow(int32_t job);

protected:
    void AddRow(intptr_t a1, intptr_t a2) override;
    bool ChooseRow(size_t row) override;
    void SendCancelRequest() override;
    void SendEmptyOkRequest() override {}
    std::vector<uint8_t> RowSaveData(size_t row) const override;
    void RestoreRow(const uint8_t* payload) override;
};
