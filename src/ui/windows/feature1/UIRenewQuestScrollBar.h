#pragma once

#include "ui/controls/UIScrollBar.h"

// The thin vertical bar of the quest windows: 3-pixel arrows, a 7-pixel
// track and a thumb built of repeated pieces from the "renew_questui" folder.
class UIRenewQuestScrollBar : public UIScrollBar {
public:
    static constexpr int32_t kArrowLength = 3;
    static constexpr int32_t kBarThickness = 7;

    UIRenewQuestScrollBar();
    void OnDraw() override;
};
