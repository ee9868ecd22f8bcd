#include "ui/controls/UIBitmapButton.h"

#include <algorithm>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"

UIBitmapButton::UIBitmapButton() = default;

UIBitmapButton::~UIBitmapButton() = default;

bool UIBitmapButton::SetBitmapName(const char* name, int32_t face) {
    const CBitmapRes* bitmap = LoadUIBitmap(name);
    if (bitmap == nullptr) return false;
    m_maxBitmapWidth = std::max(m_maxBitmapWidth, bitmap->GetWidth());
    m_maxBitmapHeight = std::max(m_maxBitmapHeight, bitmap->GetHeight());
    switch (face) {
        case kStateNormal:
            m_normalBitmap = name;
            break;
        case kStateHover:
            m_hoverBitmap = name;
            break;
        case kStatePressed:
            m_pressedBitmap = name;
            break;
        case kDisabledFace:
            m_disabledBitmap = name;
            break;
        default:
            break;
    }
    return true;
}

void UIBitmapButton::OnDraw() {
    const std::string* face = nullptr;
    if (m_disabled && !m_disabledBitmap.empty()) {
        face = &m_disabledBitmap;
    } else if (m_state == kStateNormal) {
        face = &m_normalBitmap;
    } else if (m_state == kStateHover) {
        face = &m_hoverBitmap;
    } else if (m_state == kStatePressed) {
        face = &m_pressedBitmap;
    }
    if (face != nullptr) DrawBitmap(0, 0, LoadUIBitmap(face->c_str()), true);
    if (m_invalidateParent && m_parent != nullptr) m_parent->Invalidate();
}
