#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

// A slot that takes a skill dragged from the skill windows and shows its
// icon and level. Owners set and read the skill id and level directly.
class UIBasicSkillCtrl : public UIWindow {
public:
    static constexpr int32_t kNoSkill = -1;
    static constexpr int32_t kSize = 24;

    UIBasicSkillCtrl();
    ~UIBasicSkillCtrl() override;

    // Sizes the slot to 24 x 24.
    void Create();

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    int32_t m_skillId = kNoSkill;
    // The level shown; 0 shows the skill's own level.
    int32_t m_level = 0;

private:
    void RedrawTopWindow();
    void DrawLevel(int32_t level);
};
