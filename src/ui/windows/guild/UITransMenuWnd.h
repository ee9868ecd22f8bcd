#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

// One line of the transparent menu: a name of at most 23 bytes, the command
// it stands for, and whether it can be chosen.
struct TransMenuItem {
    std::array<char, 24> name{};
    int32_t commandId = 0;
    uint8_t enabled = 0;
};

// A borderless vertical menu over a translucent black box (window id 291):
// one line per item, the item under the cursor highlighted; a click on an
// enabled item sends the window its command as message 48.
class UITransMenuWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 291;
    static constexpr int32_t kMsgCommand = 48;
    static constexpr uint32_t kBackColour = 0x66000000;

    UITransMenuWnd();
    ~UITransMenuWnd() override;

    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    bool GetBackRect(BackRect& rect) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::vector<TransMenuItem> m_items;
    BackRect m_backRect;
    int32_t m_fontHeight = 12;
    int32_t m_margin = 5;
    int32_t m_hovered = -1;

private:
    // The rows' pitch: the inner height shared by the items.
    int32_t RowPitch() const;
    void KeepBackRect();
};
