/*
 * Draws the picture of the item record held in m_item. The base class gets an icon path from the
 * record's id, the derived class a collection path from its resource name, and both hand it with a
 * default to DrawFirstBitmap. The owner must fill m_item first, because the paths, the hover name
 * and the right-click message come from it.
 */
#include "ui/controls/UIStaticItem.h"

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"

namespace {

constexpr int32_t kItemCollectionWnd = 12;
constexpr int32_t kStaticItemMsgShowItem = 24;
constexpr const char* kDefaultItemBitmap = "유저인터페이스\\item\\사과.bmp";
constexpr const char* kCollectionFolder = "유저인터페이스\\collection\\";
constexpr const char* kDefaultCollectionBitmap = "유저인터페이스\\collection\\사과.bmp";

const CBitmapRes* CachedBitmap(const std::string& path) {
    // The cast gives null for a null resource and for one of another type, so one test covers
    // both.
    return dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path.c_str()));
}

}  // namespace

UIStaticItem::UIStaticItem() : UIWindow(0) {}

UIStaticItem::~UIStaticItem() = default;

std::string UIStaticItem::ItemResName() const {
    const ITEM_DESC& desc = GetItemDesc(ItemIdOf(m_item));
    return m_item.m_identified != 0 ? desc.identifiedResName : desc.unidentifiedResName;
}

void UIStaticItem::DrawFirstBitmap(const std::string& path, const std::string& fallback) {
    const CBitmapRes* bitmap = CachedBitmap(path);
    if (bitmap == nullptr) bitmap = CachedBitmap(fallback);
    // With neither bitmap available nothing is drawn.
    if (bitmap != nullptr) DrawBitmap(0, 0, bitmap, true);
}

void UIStaticItem::OnDraw() {
    char path[260];
    GetClientState().MakeItemBmpPathById(m_item.m_idText.c_str(), path, sizeof path,
                                         m_item.m_identified != 0);
    DrawFirstBitmap(path, kDefaultItemBitmap);
}

void UIStaticItem::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    ShowControlBalloon(*this, m_item.GetDisplayName(), 0, -20);
}

void UIStaticItem::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    UIWindow* items = g_windowMgr.MakeWindow(kItemCollectionWnd);
    // The record travels as a raw address into this control, which keeps ownership, so the address
    // is good only while the control lives.
    if (items != nullptr) items->SendMsg(nullptr, kStaticItemMsgShowItem, reinterpret_cast<intptr_t>(&m_item), 0, 0, 0);
}

UIStaticItem_Illust::UIStaticItem_Illust() = default;

UIStaticItem_Illust::~UIStaticItem_Illust() = default;

void UIStaticItem_Illust::OnDraw() {
    DrawFirstBitmap(std::string(kCollectionFolder) + ItemResName() + ".bmp", kDefaultCollectionBitmap);
}

// The empty body replaces the base handler's balloon; right clicks still reach the inherited
// handler.
void UIStaticItem_Illust::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {}
