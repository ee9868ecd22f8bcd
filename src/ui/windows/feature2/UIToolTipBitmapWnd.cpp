/*
 * Draws a bitmap with an optional item icon on top and reacts to the mouse over it. Set stores
 * what to show, OnDraw paints it, and DrawItemIconAt records where the icon went so that
 * OnRBtnDown can test clicks against that place.
 */
#include "ui/windows/feature2/UIToolTipBitmapWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/windows/feature2/AchievementArt.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

constexpr int32_t kIconBalloonRise = 20;
constexpr uint32_t kIconWhiteBalloon = 0xFFFFFFFF;
// The right-click square over the item icon, bounds included.
constexpr int32_t kIconIconSquare = 24;
constexpr size_t kIconItemPathSize = 260;

}  // namespace

void UIToolTipBitmapWnd::Set(const char* bitmapFile, const char* hoverText, int32_t itemId) {
    if (hoverText != nullptr) m_hoverText = hoverText;
    m_background = achievementart::Bitmap(bitmapFile != nullptr ? bitmapFile : "");
    // A bitmap that was not found leaves the window at its former size.
    if (m_background != nullptr) Resize(m_background->GetWidth(), m_background->GetHeight());
    m_itemId = itemId;
}

void UIToolTipBitmapWnd::DrawItemIconAt(int32_t itemId, int32_t x, int32_t y) {
    m_iconX = x;
    m_iconY = y;
    char path[kIconItemPathSize] = {};
    GetClientState().MakeItemBmpPathById(std::to_string(itemId).c_str(), path, sizeof path, true);
    if (const CBitmapRes* icon = LoadUIBitmap(path)) DrawBitmap(x, y, icon, true);
}

void UIToolTipBitmapWnd::OnDraw() {
    if (m_background != nullptr) DrawBitmap(0, 0, m_background, false);
    // Item ids below 1 mean that there is no item: no icon is drawn and right clicks are ignored.
    if (m_itemId >= 1) DrawItemIconAt(m_itemId, kItemIconX, kItemIconY);
}

void UIToolTipBitmapWnd::OnMouseHover(int32_t x, int32_t y) {
    UIWindow::OnMouseMove(x, y);
    CMode* mode = g_modeHost.GetCurrentMode();
    if (m_hoverText.empty() || mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The balloon is placed from the window's own corner, 20 pixels above it, not from the mouse
    // position.
    mode->ShowBalloonText(m_hoverText.c_str(), screenX, screenY - kIconBalloonRise, kIconWhiteBalloon, 0);
}

void UIToolTipBitmapWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (m_itemId < 1) return;
    // With the icon at (20, 15), clicks count from x 20 to 44 and y 15 to 39.
    if (x < m_iconX || x > m_iconX + kIconIconSquare || y < m_iconY || y > m_iconY + kIconIconSquare) return;
    ITEM_RECORD item;
    item.SetItemId(m_itemId);
    item.m_identified = 1;
    UIItemCollectionWnd::Show(item);
}
