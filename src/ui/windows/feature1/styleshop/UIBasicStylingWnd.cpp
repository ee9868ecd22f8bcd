/*
 * Runs the hair page: a preview, a grid of colour chips and a price list. A chip's place in
 * m_chips decides which hair palette it stands for, so the chips are created in palette order. A
 * click arrives in SendMsg, which finds the chip by its pointer, puts the others back to normal
 * and lets ApplyChip change the preview's look.
 */
#include "ui/windows/feature1/styleshop/UIBasicStylingWnd.h"

#include <cstdio>

#include "ui/UIResBitmap.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopButton.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

constexpr int32_t kChipsPerRow = 4;
constexpr int32_t kChipGap = 4;
constexpr int32_t kChipLeft = 40;
constexpr int32_t kChipTop = 134;
constexpr int32_t kNameSize = 64;
constexpr int32_t kPriceListWidth = 194;
constexpr int32_t kPriceListHeight = 182;
constexpr int32_t kPriceListX = 142;
constexpr int32_t kPriceListY = 13;

// The chip picture of hair palette `number` with its face ending ("_off",
// "_off_over" or "_on").
std::string ChipBitmap(int32_t number, const char* face) {
    char name[kNameSize];
    // The number is padded to two digits: 3 with "_on" ends in color03_on.bmp. A path that did not
    // fit the buffer would be cut, not overrun it.
    std::snprintf(name, sizeof(name), "유저인터페이스\\styleshop\\color%02d%s.bmp", number, face);
    return name;
}

}  // namespace

void UIBasicStylingWnd::OnCreate(int32_t w, int32_t h) {
    MakePreview(w, h);
    MakeChips();
    MakePriceList(UIStylingShopWnd::kHairTabId, kPriceListWidth, kPriceListHeight, kPriceListX, kPriceListY);
}

void UIBasicStylingWnd::MakeChips() {
    const int32_t count = StylingShopGoods::GetSizeInTable("HeadPalette");
    for (int32_t i = 0; i < count; ++i) {
        // Palettes count from 1 while chips count from 0, so the first chip gets picture 1.
        const int32_t k = i + 1;
        auto* chip = new UIStylingShopButton();
        SetStyleShopButtonFaces(*chip, ChipBitmap(k, "_off"), ChipBitmap(k, "_off_over"),
                                ChipBitmap(k, "_on"));
        const int32_t bw = chip->m_maxBitmapWidth;
        const int32_t bh = chip->m_maxBitmapHeight;
        chip->Create(bw, bh);
        // Four chips make a row. For chips 20 pixels wide and high the step is 24, so i = 5 falls
        // in column 1 of row 1, at x 64 and y 158.
        chip->Move(kChipLeft + (bw + kChipGap) * (i % kChipsPerRow),
                   kChipTop + (bh + kChipGap) * (i / kChipsPerRow));
        // The chips share one id, which is why SendMsg tells them apart by pointer.
        chip->m_id = kChipId;
        AddChild(chip);
        m_chips.push_back(chip);
    }
}

void UIBasicStylingWnd::OnDraw() {
    ClearDC(kStyleShopWhite);
    DrawBitmap(119, 0, LoadUIBitmap("유저인터페이스\\styleshop\\line_dotted_2px.bmp"), true);
    DrawBitmap(4, 129, LoadUIBitmap("유저인터페이스\\styleshop\\bg_styling_color.bmp"), true);
}

intptr_t UIBasicStylingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message != kWndMsgCommand || a1 != kChipId) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    const auto count = static_cast<size_t>(StylingShopGoods::GetSizeInTable("HeadPalette"));
    // Bounded by the list as well as by the table, so a size that differs from the one seen at
    // creation cannot lead past the end of m_chips.
    for (size_t i = 0; i < count && i < m_chips.size(); ++i) {
        if (m_chips[i] == sender) {
            ApplyChip(i);
        } else {
            // The clicked chip is left out here and keeps its state, so the chips act as a group
            // with one choice.
            m_chips[i]->m_state = UIButton::kStateNormal;
            m_chips[i]->Invalidate();
        }
    }
    Invalidate();
    if (m_priceList != nullptr) m_priceList->Invalidate();
    return 0;
}

// Takes the chip's index from 0 and stores the palette from 1, so chip 2 sets palette 3. For a
// Doram character the current hair style must allow colouring; otherwise a message box appears and
// the look stays unchanged.
void UIBasicStylingWnd::ApplyChip(size_t chip) {
    if (m_preview == nullptr) return;
    if (StylingShopGoods::IsDoramCharacter() &&
        !StylingShopGoods::GetIsColoring(m_preview->Look().hairStyle)) {
        StyleShopModalBox(kMsgNoColouring, 0);
        return;
    }
    m_preview->Look().hairPalette = static_cast<int32_t>(chip) + 1;
    m_preview->Invalidate();
}
