#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

struct UITreeNode;

// The text button of a tree-view node. It reports to its parent, the tree
// view, with its node as a: 107 on a left press, 98 (with the point) on the
// release after that press or 109 on a release without one, 108 when the
// pointer enters it, 97 (with the point) on a double click and 99 (with the
// point) on a right press and on a right release. It keeps the normal cursor.
// The tree view marks the selected node's button, drawn on the selection
// colour, and lights the text of a drop target in its highlight colour.
class UITVTextButton : public UIButton {
public:
    static constexpr int32_t kMsgDoubleClick = 97;
    static constexpr int32_t kMsgClick = 98;
    static constexpr int32_t kMsgRightButton = 99;
    static constexpr int32_t kMsgPressed = 107;
    static constexpr int32_t kMsgEntered = 108;
    static constexpr int32_t kMsgReleased = 109;

    UITVTextButton();
    ~UITVTextButton() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;

    std::string m_text;
    uint32_t m_backColour = 0;
    uint32_t m_frameColour = 0;  // 0: no frame
    bool m_selected = false;
    uint32_t m_highlightColour = 0;  // 0x00BBGGRR; 0: the text is black
    UITreeNode* m_node = nullptr;    // not owned

private:
    void Report(int32_t message, intptr_t b = 0, intptr_t c = 0);

    bool m_pressed = false;
    bool m_pointerInside = false;
};
