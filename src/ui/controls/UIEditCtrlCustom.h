#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIEditCtrlVariants.h"

// A form-chain field that never scrolls, draws its text aligned (0 left,
// 1 right, 2 centred) with offsets and an optional bold weight, and keeps
// the language object to its length limit.
class UIEditCtrl_Custom : public UIEditCtrl2 {
public:
    static constexpr int32_t kAlignLeft = 0;
    static constexpr int32_t kAlignRight = 1;
    static constexpr int32_t kAlignCentre = 2;

    void DrawEditText() override;
    // The base cut; a cut text also replaces the focused language object's
    // text, so that characters typed past the limit do not stay hidden there.
    void ClampLength() override;

    // The text in textColor (and textColor2 one pixel to the left when set),
    // font 0, height 12, in the control's weight.
    void DrawCustomText(int32_t x, int32_t y, const std::string& text);
    // Where a shown text of the given width starts by the alignment.
    int32_t AlignedX(int32_t textWidth) const;

    uint8_t m_bold = 0;
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    int32_t m_align = kAlignLeft;
};

// A money amount: the text is kept as digits grouped by commas, right
// aligned, and Backspace and Delete step over the commas.
class UIEditCtrl_Currency : public UIEditCtrl_Custom {
public:
    UIEditCtrl_Currency();

    // Reformats the text when its length changed since the last pass (the
    // owning window calls it each frame while the field has the focus).
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The digits of a text as a number; amounts beyond the 64-bit range
    // stay at the largest one.
    static int64_t ParseAmount(const std::string& digits);

    int32_t m_formattedLength = 0;

private:
    // The selection of the language object while focused, else the control's.
    void GetSelection(int32_t& anchor, int32_t& caret) const;
    void SetSelection(int32_t anchor, int32_t caret);
    void StepOverComma(uint32_t virtualKey);
};
