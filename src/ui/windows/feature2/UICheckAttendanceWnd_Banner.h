#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIBmpRadioBtn;

// The advertisement strip of the attendance window: images that the main
// script adds, rotating every five seconds when there are two or more, each
// opening a web page or a game window when clicked.
class UICheckAttendanceWnd_Banner : public UIWindow {
public:
    static constexpr int32_t kIndicatorId = 200;
    static constexpr uint32_t kRotationMs = 5000;
    static constexpr int32_t kCashShopWnd = 318;
    static constexpr int32_t kModeMsgOpenCashShop = 323;

    struct Entry {
        std::string image;
        std::string address;
        int32_t windowId = 0;
        int32_t argument = 0;
    };

    UICheckAttendanceWnd_Banner();

    void OnProcess() override;
    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddBanner(const char* image, const char* address, int32_t windowId, int32_t argument);
    // One indicator per entry, with two or more entries.
    void BuildIndicators();
    bool HasBanners() const { return !m_entries.empty(); }

    std::vector<Entry> m_entries;
    std::vector<UIBmpRadioBtn*> m_indicators;  // children
    int32_t m_current = 0;
    uint32_t m_lastSwitch = 0;
};
