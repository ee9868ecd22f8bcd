/*
 * Fills a scrolling grid with the goods of three accessory groups and lets the player try them on.
 * The constructor builds the whole grid through Fill and AddAccessory, which create a shadow and a
 * button per item. Clicks come back through SendMsg: Choose changes the look of the accessory
 * page's preview, and ShowDescription asks the shop for an item window. A button's click parameter
 * ties it to its shadow, so both lists must stay in cell order.
 */
#include "ui/windows/feature1/styleshop/UIAccessoryShowCase.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"
#include "ui/windows/feature1/styleshop/UIAccBitmapButton.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingshopTabParentWnd.h"

namespace {

constexpr int32_t kGroupCount = 3;
const std::string kItemShadowOff = "유저인터페이스\\styleshop\\shadow_item_off.bmp";
const std::string kItemShadowOn = "유저인터페이스\\styleshop\\shadow_item_on.bmp";

// The view and item of a group on a look.
struct LookPlace {
    int32_t& view;
    int32_t& item;
};

// Returns references into the given look, so writing to the result changes that look, which must
// outlive it. A group other than 0 and 1 gets the bottom place.
LookPlace PlaceOf(StyleLook& look, int32_t group) {
    if (group == 0) return {look.topView, look.topItem};
    if (group == 1) return {look.midView, look.midItem};
    return {look.bottomView, look.bottomItem};
}

}  // namespace

UIAccessoryShowCase::UIAccessoryShowCase(int32_t width, int32_t height) : UIScrollWnd(width, height) {
    Fill();
}

void UIAccessoryShowCase::Fill() {
    const bool doram = StylingShopGoods::IsDoramCharacter();
    // Counts the accessories placed, not the table positions read, so a skipped item leaves no
    // hole in the grid. If the second of three goods is not for Doram, the others get cells 0 and
    // 1. The count runs on across the groups.
    int32_t placed = 0;
    for (int32_t group = 0; group < kGroupCount; ++group) {
        const std::string key = StylingShopGoods::AccessoryKey(group);
        const int32_t size = StylingShopGoods::GetSizeInTable(key);
        // Table positions start at 1 and include size itself.
        for (int32_t position = 1; position <= size; ++position) {
            const int32_t item = StylingShopGoods::GetGoods(key, position);
            if (doram && !StylingShopGoods::GetIsDoram(key, item, false)) continue;
            AddAccessory(group, item, placed);
            ++placed;
        }
    }
}

// Builds one cell. The path is looked up first because the button's bitmap size decides the grid
// step, and thereby the place of both the shadow and the button.
void UIAccessoryShowCase::AddAccessory(int32_t group, int32_t item, int32_t cell) {
    char path[kStyleShopItemPathSize] = {};
    const std::string idText = std::to_string(item);
    GetClientState().MakeItemBmpPathById(idText.c_str(), path, sizeof(path), true);
    auto* button = new UIAccBitmapButton();
    SetStyleShopButtonFaces(*button, path, path, path);
    // The step is taken from this item's own picture, so rows and columns line up as long as the
    // pictures have the same size.
    const int32_t bw = button->m_maxBitmapWidth;
    const int32_t bh = button->m_maxBitmapHeight;
    const int32_t sw = m_width;
    const int32_t sh = m_height;
    // Pictures too wide for two columns still get one column.
    const int32_t columns = std::max(1, sw / (bw + kCellGap) - 1);
    // Cells fill row by row. With a width of 300 and pictures 75 wide, 300 / 82 is 3, less one
    // gives 2 columns, and cell 5 lands in row 2, column 1.
    const int32_t row = cell / columns;
    const int32_t column = cell % columns;

    auto* shadow = new UIStaticBitmap();
    shadow->SetBitmapName(kItemShadowOff.c_str());
    shadow->Create(shadow->m_width, shadow->m_height);
    shadow->Move(static_cast<int32_t>((bw + kCellGap) * column + sw * 0.03),
                 static_cast<int32_t>((bh + kCellGap) * row + sh * 0.03 + 10));
    // The shadow goes in before its button, so the picture lies over it. Its index in m_shadows
    // equals the cell number, which Choose relies on.
    AddScrollChild(shadow);
    m_shadows.push_back(shadow);

    button->Create(bw, bh);
    button->Move(static_cast<int32_t>((bw + kCellGap) * column + sw * 0.03 + 2.5),
                 static_cast<int32_t>((bh + kCellGap) * row + sh * 0.03));
    button->m_id = UIAccBitmapButton::kButtonId;
    // Counted from 1; Choose takes the 1 off again to find the shadow.
    button->m_clickParam = cell + 1;
    button->SetToolTip(GetItemDesc(item).identifiedDisplayName.c_str());
    button->m_group = group;
    button->m_itemId = item;
    AddScrollChild(button);
    m_buttons.push_back(button);
}

void UIAccessoryShowCase::OnDraw() { ClearDC(kStyleShopWhite); }

intptr_t UIAccessoryShowCase::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    // A null sender or one of another type gives null here, so neither accessory case below can
    // apply to it.
    const auto* button = dynamic_cast<const UIAccBitmapButton*>(sender);
    if (button != nullptr && message == kWndMsgCommand && a1 == UIAccBitmapButton::kButtonId) {
        Choose(*button);
        return 0;
    }
    if (button != nullptr && message == UIAccBitmapButton::kMsgRightClick) {
        ShowDescription(*button);
        return 0;
    }
    // Messages not used up above repaint the whole shop, if it is open, before the base class
    // handles them.
    if (UIStylingShopWnd* shop = OpenStylingShop()) shop->InvalidateAll();
    return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// Lights the clicked item's shadow, then toggles the item on the preview. The early returns below
// leave the look as it was.
void UIAccessoryShowCase::Choose(const UIAccBitmapButton& button) {
    const auto chosen = static_cast<size_t>(button.m_clickParam - 1);
    for (size_t i = 0; i < m_shadows.size(); ++i)
        m_shadows[i]->SetBitmapName(i == chosen ? kItemShadowOn.c_str() : kItemShadowOff.c_str());
    const std::string key = StylingShopGoods::AccessoryKey(button.m_group);
    if (StylingShopGoods::IsDoramCharacter() && !StylingShopGoods::GetIsDoram(key, button.m_itemId, true))
        return;
    UIStylingShopWnd* shop = OpenStylingShop();
    UIStylingshopTabParentWnd* page =
        shop != nullptr ? shop->GetPage(UIStylingShopWnd::kAccessoryTabId) : nullptr;
    if (page == nullptr || page->GetPreview() == nullptr) return;
    // The place refers to the preview's own look, so the assignments below take effect there
    // without a setter call.
    LookPlace place = PlaceOf(page->GetPreview()->Look(), button.m_group);
    // What is worn is compared by view number, not by item id. With view 20 worn, a click on an
    // item whose classNum is 20 clears view and item to 0, while one with 35 replaces both.
    const int32_t view = GetItemDesc(button.m_itemId).classNum;
    if (view == place.view) {
        place.view = 0;
        place.item = 0;
    } else {
        place.view = view;
        place.item = button.m_itemId;
    }
    page->InvalidateAll();
}

void UIAccessoryShowCase::ShowDescription(const UIAccBitmapButton& button) const {
    UIStylingShopWnd* shop = OpenStylingShop();
    if (shop == nullptr) return;
    // The record lives on this stack frame and travels as a plain address, so the receiver may use
    // it only until SendMsg returns.
    ITEM_RECORD record;
    record.m_idText = std::to_string(button.m_itemId);
    record.m_nameText = GetItemDesc(button.m_itemId).identifiedDisplayName;
    record.m_identified = 1;
    shop->SendMsg(nullptr, kWndMsgShowItemInfo, 0, 0, reinterpret_cast<intptr_t>(&record), 0);
}
