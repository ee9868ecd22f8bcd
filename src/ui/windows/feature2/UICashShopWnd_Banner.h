#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/UIWindow.h"

class UIBmpRadioBtn;

// The advertisement strip of the cash shop window: images the main script
// adds, one indicator button per image, rotating every five seconds; a
// click opens the shown image's link.
class UICashShopWnd_Banner : public UIWindow {
public:
    static constexpr int32_t kIndicatorId = 200;
    static constexpr uint32_t kRotationMs = 5000;

    UICashShopWnd_Banner();

    void OnProcess() override;
    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void AddBanner(const char* image, const char* link);
    // One indicator per entry, the current one switched on.
    void BuildButtons();

    // Image file name and link address.
    std::vector<std::pair<std::string, std::string>> m_bannerList;
    std::vector<UIBmpRadioBtn*> m_buttons;  // children
    int32_t m_current = 0;
    uint32_t m_lastChange = 0;

private:
    bool IsActive() const;
};
