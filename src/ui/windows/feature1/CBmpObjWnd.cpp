/*
 * Draws the bitmap named by m_bitmap, asking for it by path on each draw.
 */
#include "ui/windows/feature1/CBmpObjWnd.h"

#include "ui/UIResBitmap.h"

CBmpObjWnd::CBmpObjWnd() : UIWindow(0) {}

CBmpObjWnd::~CBmpObjWnd() = default;

void CBmpObjWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

void CBmpObjWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap(m_bitmap.c_str()), false); }
