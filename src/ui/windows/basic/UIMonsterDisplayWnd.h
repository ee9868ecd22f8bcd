#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The monster display (window id 201): a still picture of a monster or NPC,
// the first frame of its sprite centred in a 75 x 125 box at the window's
// top left. The quest window's monster names open it (message 62 with the
// sprite name).
class UIMonsterDisplayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 201;
    static constexpr int32_t kMsgShowSprite = 62;  // a1: the sprite name (const char*)
    static constexpr int32_t kBoxWidth = 75;
    static constexpr int32_t kBoxHeight = 125;

    UIMonsterDisplayWnd();
    ~UIMonsterDisplayWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::string& GetSpriteName() const { return m_spriteName; }

private:
    void DrawSprite();

    std::string m_spriteName;
};
