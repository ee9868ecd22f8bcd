/*
 * Lets the player pick one of eight road-icon sets from two rows of four. A click is turned into a
 * set number by SetAt, sent to the navigation window, and turned back into a position by CellOf to
 * move the highlight. The two mappings must therefore agree on the numbering, which runs from left
 * to right and then down.
 */
#include "ui/windows/navigation/UINavigationroadiconWnd.h"

#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kIconMsgCloseTip = 3045;
constexpr int32_t kIconMsgRoadIconTitle = 3203;
constexpr const char* kIconHighlightBitmap = "유저인터페이스\\navigation_interface3\\img_roadIocn_bg_select.bmp";
constexpr const char* kIconBackBitmap = "유저인터페이스\\navigation_interface3\\bg_roadIocn_select.bmp";
constexpr int32_t kIconSetsPerRow = 4;
constexpr int32_t kIconFirstRowY = 24;
constexpr int32_t kIconSecondRowY = 60;

// Rows and columns count from 1, and 0 stands for the gaps and edges, where a click selects
// nothing.
int32_t IconRowAt(int32_t y) {
    if (y >= 25 && y <= 55) return 1;
    if (y >= 63 && y <= 91) return 2;
    return 0;
}

int32_t IconColumnAt(int32_t x) {
    if (x > 10 && x <= 41) return 1;
    if (x >= 47 && x <= 77) return 2;
    if (x >= 83 && x <= 113) return 3;
    if (x >= 119 && x < 150) return 4;
    return 0;
}

}  // namespace

UINavigationroadiconWnd::UINavigationroadiconWnd() = default;

UINavigationroadiconWnd::~UINavigationroadiconWnd() = default;

// Set 6 gives column (6 - 1) % 4 = 1, so x is 10 + 36 = 46, and y is the second row's 60. Numbers
// outside 1 to 8 get x 0.
UINavigationroadiconWnd::Cell UINavigationroadiconWnd::CellOf(int32_t n) {
    if (n < 1 || n > 8) return {0, n < 5 ? kIconFirstRowY : kIconSecondRowY};
    return {10 + 36 * ((n - 1) % kIconSetsPerRow), n <= kIconSetsPerRow ? kIconFirstRowY : kIconSecondRowY};
}

// A click at (50, 70) is column 2 of row 2, so set 2 + 4 * 1 = 6.
int32_t UINavigationroadiconWnd::SetAt(int32_t x, int32_t y) {
    const int32_t row = IconRowAt(y);
    const int32_t column = IconColumnAt(x);
    if (row == 0 || column == 0) return 0;
    return column + kIconSetsPerRow * (row - 1);
}

void UINavigationroadiconWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCloseButton(MsgStr(kIconMsgCloseTip), 0);
    m_highlight = new UIStaticBitmap();
    m_highlight->SetBitmapName(kIconHighlightBitmap);
    // Create is given the control's own size, read after the bitmap name is set.
    m_highlight->Create(m_highlight->m_width, m_highlight->m_height);
    const CNaviMgr* navi = CNaviMgr::GetInstance();
    // Starts on the manager's current set, or on set 1 while no manager exists.
    const Cell cell = CellOf(navi != nullptr ? navi->m_gridSet : 1);
    m_highlight->Move(cell.x, cell.y);
    AddChild(m_highlight);
    m_highlight->SetShow(1);
}

void UINavigationroadiconWnd::OnDraw() {
    const int32_t title = DrawTitleBar(false, MsgStr(kIconMsgRoadIconTitle), 0);
    // The value returned by DrawTitleBar is the y where the background starts.
    DrawBitmap(0, title, LoadUIBitmap(kIconBackBitmap), false);
}

void UINavigationroadiconWnd::OnLBtnUp(int32_t x, int32_t y) {
    const int32_t n = SetAt(x, y);
    if (n != 0) {
        if (UIWindow* navigation = g_windowMgr.GetWindow(CNaviMgr::kNavigationWndId))
            navigation->SendMsg(nullptr, kMsgSetRoadIcon, n);
        if (m_highlight != nullptr) {
            const Cell cell = CellOf(n);
            m_highlight->Move(cell.x, cell.y);
        }
    }
    Invalidate();
    UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UINavigationroadiconWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                          intptr_t /*a3*/, intptr_t /*a4*/) {
    // Deletes this very window, so no member may be used after the call.
    if (message == kWndMsgCommand && a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}
