#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

// The notice the inventory shows inside itself while its favourites' deal
// lock is switched on. It closes itself after two seconds or when its close
// button is clicked: either way it tells its parent with a click of id 186.
class UINoticeMessageBox_LockSellItem : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 242;
    static constexpr int32_t kHeight = 26;
    static constexpr uint32_t kLifetimeMs = 2000;
    static constexpr int32_t kMsgText = 2951;

    UINoticeMessageBox_LockSellItem();

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    uint32_t m_createdAt = 0;
    uint32_t m_lifetime = kLifetimeMs;
};
