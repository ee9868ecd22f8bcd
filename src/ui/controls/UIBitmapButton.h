#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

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
};
