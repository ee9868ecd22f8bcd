#pragma once

#include <cstdint>

#include "ui/controls/UIBitmapButton.h"

// One race choice of the character creation window: the race's face, its
// name and description, and an animated preview of a novice of the race in
// the account's sex. A press reports button 189 to the character creation
// window.
class UIDescriptRace : public UIBitmapButton {
public:
    static constexpr int32_t kRaceHuman = 0;
    static constexpr int32_t kRaceDoram = 1;
    static constexpr int32_t kMsgSetSelected = 13;
    static constexpr uint32_t kPreviewFrameMs = 60;

    explicit UIDescriptRace(int32_t race);
    ~UIDescriptRace() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Takes 13 only (select or deselect); everything else answers 0.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_race = kRaceHuman;
    bool m_selected = false;
    int32_t m_previewFrame = 0;
    uint32_t m_previewTime = 0;

private:
    // The doram race is shown while the character creation offers it.
    bool IsRaceOffered() const;
    void DrawTexts();
    void DrawPreview();
};
