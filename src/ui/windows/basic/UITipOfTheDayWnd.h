#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UICheckBox;
class UITextViewer;

// The tip of the day (window 38): one text tip of the tip-of-the-day table,
// stepped through in a ring with the back and next buttons, and the option
// that opens the tip box at the first map entry.
class UITipOfTheDayWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 38;
    static constexpr int32_t kCloseId = 186;
    static constexpr int32_t kStartupBoxId = 198;
    static constexpr int32_t kNextId = 203;
    static constexpr int32_t kBackId = 231;
    // Message 29: a = the tip's lines (a std::vector<std::string>).
    static constexpr int32_t kMsgShowLines = 29;
    static constexpr int32_t kCharsPerLine = 38;

    UITipOfTheDayWnd();
    ~UITipOfTheDayWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* m_textViewer = nullptr;  // child
    UICheckBox* m_startupBox = nullptr;    // child
    int32_t m_tipIndex = 0;
    int32_t m_showAtStartup = 0;

private:
    void ShowLines(const std::vector<std::string>& lines);
    // Steps the index by `step` in the ring of tips and shows that tip.
    void StepTip(int32_t step);
};
