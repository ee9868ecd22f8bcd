/*
 * Ties a frame window to a placement record it does not own: UsePlacement moves the window to the
 * record's position and SaveInfo writes the current position back, so the record must outlive the
 * last save.
 */
#include "ui/UIPlainFrameWnd.h"

#include "ui/WindowPlacement.h"

UIPlainFrameWnd::UIPlainFrameWnd(const char* className, const char* title)
    : m_className(className != nullptr ? className : ""), m_title(title != nullptr ? title : "") {}

void UIPlainFrameWnd::UsePlacement(WindowPlacement* record) {
    m_record = record;
    if (m_record == nullptr) return;
    if (!m_record->IsValid()) m_record->SetDefault();
    Move(m_record->x, m_record->y);
}

void UIPlainFrameWnd::SaveInfo() {
    if (m_record == nullptr) return;
    m_record->x = m_x;
    m_record->y = m_y;
}

UIWindow* UIUnbuiltFrameWnd::HitTest(int32_t /*x*/, int32_t /*y*/) { return nullptr; }
