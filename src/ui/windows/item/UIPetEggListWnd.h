#pragma once

#include <cstdint>

#include "ui/windows/item/UIItemIdentifyWnd.h"

// The list of pet eggs to hatch (window 90). OK asks to hatch the chosen
// egg and leaves the list open; Cancel closes it without a request. It
// keeps no placement and ignores Enter and Escape.
class UIPetEggListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 90;
    // The game-mode request: the egg's inventory index.
    static constexpr int32_t kModeMsgHatch = 146;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // True once OK asked to hatch an egg of the list.
    bool HasAskedToHatch() const { return m_hatchAsked; }

private:
    void Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);

    bool m_hatchAsked = false;
};
