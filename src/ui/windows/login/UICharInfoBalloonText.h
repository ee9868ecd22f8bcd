#pragma once

#include "ui/controls/UITransBalloonText.h"

// The balloon of a character's details: its lines are label and value pairs,
// each pair on one row with the label at the left and the value beside it,
// drawn with a shadow over the translucent backing box.
class UICharInfoBalloonText : public UITransBalloonText {
public:
    static constexpr int32_t kLabelX = 6;
    static constexpr int32_t kValueX = 50;
    static constexpr int32_t kFirstRowY = 6;
    static constexpr int32_t kRowGap = 4;

    void OnDraw() override;
};
