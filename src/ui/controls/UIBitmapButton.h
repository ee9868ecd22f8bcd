#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

class CBitmapRes;

// A button drawn from one bitmap per face: normal, hover, pressed, and an
// optional disabled face. Windows set the faces, then size the button to the
// largest bitmap (m_maxBitmapWidth x m_maxBitmapHeight).
class UIBitmapButton : public UIButton {
public:
    static constexpr int32_t kDisabledFace = 3;

    UIBitmapButton();
    ~UIBitmapButton() override;

    void OnDraw() override;

    // Loads the bitmap of a face (0 normal, 1 hover, 2 pressed, 3 disabled);
    // false when it cannot be loaded. The sizes grow to the bitmap; a face
    // above 3 stores nothing.
    bool SetBitmapName(const char* name, int32_t face);

    int32_t m_maxBitmapWidth = 0;
    int32_t m_maxBitmapHeight = 0;
    std::string m_normalBitmap;
    std::string m_hoverBitmap;
    std::string m_pressedBitmap;
    std::string m_disabledBitmap;
    bool m_invalidateParent = false;

protected:
    // The bitmap of the face to draw now: the disabled face while disabled
    // (when there is one), else the face of states 0 to 2; null otherwise.
    const CBitmapRes* CurrentFace() const;
    void InvalidateParentIfAsked();
    // The press and release protocol of the buttons that report 100 (left
    // click) and 101 (right press and release) with `value` as a.
    void ReleaseWithMessage100(int32_t x, int32_t y, intptr_t value);
    void RightPressWithMessage101(intptr_t value);
    void RightReleaseWithMessage101(int32_t x, int32_t y, intptr_t value);
};

// A bitmap button whose left click sends message 100 (a = its id) and whose
// right press and release send message 101, with no window-flag test and no
// current-mode fallback. A drop on it goes to its parent, except while the
// trade window is open.
class UIBitmapButton2 : public UIBitmapButton {
public:
    static constexpr int32_t kMsgLeftClick = 100;
    static constexpr int32_t kMsgRightClick = 101;

    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
};

struct UITreeNode;

// The expand button of a tree-view node: reports like UIBitmapButton2, with
// a pointer to its node as a.
class UITVBitmapButton : public UIBitmapButton {
public:
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;

    UITreeNode* m_node = nullptr;  // not owned
};
