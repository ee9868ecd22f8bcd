#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "ui/windows/item/UIItemChoiceListWnd.h"

// The items the player can have repaired (window 107). Each row keeps the
// server's 23-byte entry unchanged; OK hands the chosen entry to the game
// mode (request 174), Cancel and OK on an empty list hand it -1.
class UIItemRepairWnd : public UIItemChoiceListWnd {
public:
    static constexpr int32_t kWindowId = 107;
    static constexpr int32_t kTitleMsgStr = 812;
    static constexpr int32_t kModeMsgRepair = 174;
    static constexpr size_t kEntrySize = 23;
    static constexpr uint16_t kSaveOpen = 22150;
    static constexpr uint16_t kSaveClose = 22151;
    static constexpr uint16_t kSaveRow = 22152;

    using Entry = std::array<uint8_t, kEntrySize>;

    UIItemRepairWnd();
    ~UIItemRepairWnd() override;

    // The server's entries in arrival order.
    std::list<Entry> m_entries;

protected:
    void AddRow(intptr_t a1, intptr_t a2) override;
    bool ChooseRow(size_t row) override;
    void SendCancelRequest() override;
    std::vector<uint8_t> RowSaveData(size_t row) const override;
    void RestoreRow(const uint8_t* payload) override;
};
