/*
 * Paints the quest windows' scroll bar over the base bar's position, range and thumb size. Only
 * the two dimensions set in the constructor and the look are supplied here.
 */
#include "ui/windows/feature1/UIRenewQuestScrollBar.h"

#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kQuestBarKey = 0xFFFF00FF;
constexpr int32_t kThumbPieceStep = 4;
constexpr const char* kQuestBarUpperArrow = "유저인터페이스\\renew_questui\\bt_scrollbar_arrow_upper.bmp";
constexpr const char* kQuestBarLowerArrow = "유저인터페이스\\renew_questui\\bt_scrollbar_arrow_down.bmp";
constexpr const char* kQuestBarThumbPiece = "유저인터페이스\\renew_questui\\bt_scrollBar_up.bmp";
constexpr const char* kQuestBarThumbEnd = "유저인터페이스\\renew_questui\\bt_scrollBar_down.bmp";

}  // namespace

UIRenewQuestScrollBar::UIRenewQuestScrollBar() {
    m_buttonLength = kArrowLength;
    m_thickness = kBarThickness;
}

void UIRenewQuestScrollBar::OnDraw() {
    ClearDC(kQuestBarKey);
    // A maximum of 0 means there is nothing to scroll, so the bar stays blank.
    if (m_maximum == 0) return;
    DrawBitmap(1, 0, LoadUIBitmap(kQuestBarUpperArrow), true);
    DrawBitmap(1, m_height - kArrowLength - 1, LoadUIBitmap(kQuestBarLowerArrow), true);
    const int32_t top = GetThumbPos() + kArrowLength;
    const int32_t size = GetThumbSize();
    const CBitmapRes* piece = LoadUIBitmap(kQuestBarThumbPiece);
    int32_t y = top;
    // The first piece is drawn even for a tiny thumb. With top 20 and size 16, pieces land at 20,
    // 24 and 28, the end piece at 32.
    do {
        DrawBitmap(0, y, piece, true);
        y += kThumbPieceStep;
    } while (y < top + size - kThumbPieceStep);
    DrawBitmap(0, top + size - kThumbPieceStep, LoadUIBitmap(kQuestBarThumbEnd), true);
}
