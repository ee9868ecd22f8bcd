#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextViewer;

// The skill description box (window id 46): the description text of one
// skill from the data scripts in a borderless box whose height follows the
// text. Opened after a right click on a skill (with a close button) or as a
// hover box that follows the pointer over a skill list (without one).
class UISkillDescribeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 46;
    static constexpr int32_t kMsgShowSkill = 61;
    static constexpr int32_t kLineHeight = 18;

    UISkillDescribeWnd();
    ~UISkillDescribeWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // 61 (skill id, two values of the caller's record, hover flag) shows a
    // skill and answers -1 when it is shown already; 6 with the close button closes.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIBitmapButton* m_closeButton = nullptr;  // child
    UITextViewer* m_viewer = nullptr;         // child
    int32_t m_lastSkillId = -1;

private:
    intptr_t ShowSkill(int32_t skillId, intptr_t first, intptr_t second, intptr_t hover);
};
