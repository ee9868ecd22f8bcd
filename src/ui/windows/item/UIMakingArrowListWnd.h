#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/item/UIItemIdentifyWnd.h"

// The list of items the player can make (window 94), filled by item id.
// List kind 2 asks with one request (153), every other kind with another
// that carries the kind (207).
class UIMakingArrowListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 94;
    // Message 34 carries the list kind here.
    static constexpr int32_t kMsgListKind = 34;
    static constexpr int32_t kArrowKind = 2;
    static constexpr int32_t kModeMsgMakeArrow = 153;
    static constexpr int32_t kModeMsgMakeItem = 207;

    static constexpr uint16_t kSnapshotBegin = 22100;
    static constexpr uint16_t kSnapshotItem = 22103;
    static constexpr uint16_t kSnapshotKind = 22102;
    static constexpr uint16_t kSnapshotEnd = 22101;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    int32_t m_listKind = 0;

private:
    void Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
    void AppendItemId(int32_t itemId);
    void Restore(const uint8_t* bytes, size_t length);
};
