#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIScrollWnd.h"

class UIAccBitmapButton;
class UIStaticBitmap;

// The scrolling showcase of the accessory page: every accessory of the top,
// mid and bottom goods tables in one grid (a Doram character sees only the
// ones offered to Doram), each over a shadow that lights when it is chosen.
// A click puts the accessory on the accessory page's preview, or takes it
// off when the preview wears it already.
class UIAccessoryShowCase : public UIScrollWnd {
public:
    static constexpr int32_t kCellGap = 7;

    UIAccessoryShowCase(int32_t width, int32_t height);

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::vector<UIAccBitmapButton*>& GetButtons() const { return m_buttons; }
    const std::vector<UIStaticBitmap*>& GetShadows() const { return m_shadows; }

private:
    void Fill();
    void AddAccessory(int32_t group, int32_t item, int32_t cell);
    void Choose(const UIAccBitmapButton& button);
    void ShowDescription(const UIAccBitmapButton& button) const;

    std::vector<UIStaticBitmap*> m_shadows;     // children
    std::vector<UIAccBitmapButton*> m_buttons;  // children
};
