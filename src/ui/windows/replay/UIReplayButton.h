#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// A play-back or recording button of the replay windows: a click reports
// itself to the parent as message 6 and then asks the parent to swap the
// shown button with message 35.
class UIReplayButton : public UIBitmapButton {
public:
    static constexpr int32_t kMsgSwapButtons = 35;

    void OnLBtnUp(int32_t x, int32_t y) override;
};
