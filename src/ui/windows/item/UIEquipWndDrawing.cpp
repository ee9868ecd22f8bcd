/*
 * Paints the equipment window, one layer over the next, so the order of the calls is the stacking
 * order. OnDraw first records in m_shown what it is about to show, then lays down the title bar,
 * the tab line and the background. From there the title tab takes its own path, while the two
 * equipment tabs get slot highlights, worn items and the figure. Positions come from CellOf, items
 * from GetSlotItem and the look from UpdateLook, so the same code serves the player's own window
 * and the viewed one. Drawing also switches the release and cart buttons on or off for the current
 * tab.
 */
#include <string>

#include "app/CClientState.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/item/UIEquipWnd.h"

namespace {

constexpr const char* kEquipTitleBar = "유저인터페이스\\basic_interface\\titlebar_fix.bmp";
constexpr const char* kEquipOwnBackground = "유저인터페이스\\basic_interface\\equipwin_bg2.bmp";
constexpr const char* kEquipViewedBackground = "유저인터페이스\\basic_interface\\equipwin_bg.bmp";
constexpr const char* kEquipCostumeBackground = "유저인터페이스\\basic_interface\\equipwin_special.bmp";
constexpr const char* kEquipSlotHighlight = "유저인터페이스\\basic_interface\\item_invert.bmp";
constexpr int32_t kMsgOwnEquipTitle = 104;
constexpr int32_t kMsgViewedEquipTitle = 1361;
// Text colours leave the top byte zero, unlike the fill colours below.
constexpr uint32_t kEquipTextBlack = 0x000000;
constexpr uint32_t kEquipTextWhite = 0xFFFFFF;
// Fill colours carry an opaque alpha byte.
constexpr uint32_t kEquipLineColour = 0xFFC3C3C3;
constexpr uint32_t kEquipTitleFill = 0xFFFFFFFF;
constexpr uint32_t kEquipTitleOutline = 0xFF646464;
// Names of worn items wrap within this width.
constexpr int32_t kEquipNameWidth = 70;
// Wide enough that the ammunition's name stays on one line.
constexpr int32_t kEquipOneLineWidth = 1000;
constexpr int32_t kEquipNameLineHeight = 14;

}  // namespace

void UIEquipWnd::OnDraw() {
    // Taken before the early returns below, so a folded window and the title tab leave an
    // up-to-date record as well.
    m_shown = CurrentContent();
    DrawBitmap(0, 0, LoadUIBitmap(kEquipTitleBar), false);
    DrawPanelBack(kFoldedHeight, 0, "");
    // The line starts where the tabs end; without a tab control it runs across the whole width.
    const int32_t tabWidth = m_tabControl != nullptr ? m_tabControl->m_width : 0;
    FillBox(tabWidth, 34, m_width - tabWidth, 1, kEquipLineColour);
    DrawTitle();
    // Folded, the window is just its 17-pixel title strip, so nothing below it is painted and the
    // buttons keep their state.
    if (m_height == kFoldedHeight) return;

    DrawBitmap(0, 37, LoadUIBitmap(IsOwn() ? kEquipOwnBackground : kEquipViewedBackground), false);
    if (m_currentTab == kTitleTab) {
        DrawTitleTab();
        return;
    }
    // An entry of -1 marks nothing. CellOf also knows the ammunition slot 15, so the bound of 9 is
    // what keeps the highlight to the ten equipment slots.
    for (const int32_t slot : m_highlightSlots) {
        SlotCell cell{};
        if (slot < 0 || slot > 9 || !CellOf(slot, cell)) continue;
        DrawBitmap(cell.highlightX, cell.highlightY, LoadUIBitmap(kEquipSlotHighlight), true);
    }
    DrawEquippedItems();
    DrawFigure();
    // The viewed window stops here: the release and cart buttons and the ammunition belong to the
    // player's own window.
    if (!IsOwn()) return;
    const bool costume = m_currentTab == kCostumeTab;
    // The costume tab switches both buttons off. The title tab returns before this point and
    // therefore switches them on itself.
    if (m_releaseButton != nullptr) m_releaseButton->SetActive(!costume);
    if (m_cartItemsButton != nullptr) m_cartItemsButton->SetActive(!costume);
    if (!costume) DrawAmmunition();
}

void UIEquipWnd::DrawTitle() {
    std::string title;
    if (IsOwn()) {
        title = MsgStr(kMsgOwnEquipTitle);
    } else {
        CheckedFormat(title, MsgStr(kMsgViewedEquipTitle), {m_viewedName.c_str()});
    }
    // The white copy lies one pixel right and down and must go first, so that the black text ends
    // up on top of it.
    DrawTextAt(17, 4, title.c_str(), 0, 0, 12, kEquipTextWhite, 0, 0);
    DrawTextAt(16, 3, title.c_str(), 0, 0, 12, kEquipTextBlack, 0, 0);
}

void UIEquipWnd::DrawTitleTab() {
    // Covers the equipment background that OnDraw has already painted, from y 35 through 165,
    // before the outline and the text go on.
    FillBox(1, 35, m_width - 2, 131, kEquipTitleFill);
    DrawBox(2, 58, m_width - 4, 107, kEquipTitleOutline);
    const std::string title = GetClientState().GetTitleString(m_titleId);
    DrawTextCentered(1, 40, title.c_str(), m_width - 2, 0, 13, kEquipTextBlack, 1);
    // Needed when the player comes straight from the costume tab, whose drawing left the buttons
    // off.
    if (m_releaseButton != nullptr) m_releaseButton->SetActive(true);
    if (m_cartItemsButton != nullptr) m_cartItemsButton->SetActive(true);
}

void UIEquipWnd::DrawEquippedItems() {
    // Replaces the background from y 34 down, so it has to precede the icons and names.
    if (m_currentTab == kCostumeTab) DrawBitmap(0, 34, LoadUIBitmap(kEquipCostumeBackground), false);
    for (int32_t slot = 0; slot <= 9; ++slot) {
        const ITEM_RECORD item = GetSlotItem(slot);
        // A worn item has a count of exactly one; with any other count the cell keeps its bare
        // background.
        if (item.m_count != 1) continue;
        SlotCell cell{};
        // The result needs no test, because CellOf knows each slot from 0 to 9.
        CellOf(slot, cell);
        DrawItemIconOnly(cell.iconX, cell.iconY, &item, false);
        DrawItemNameAt(cell.nameX, cell.nameY, item, kEquipNameWidth);
    }
}

void UIEquipWnd::DrawAmmunition() {
    // Ammunition is not among the ten slots: it is looked up by the index the client state keeps
    // for it, and unlike them it may have a count above one.
    const ITEM_RECORD ammunition = GetClientState().GetItemByIndex(GetClientState().m_extraEquipIndex);
    if (ammunition.m_count <= 0) return;
    SlotCell cell{};
    CellOf(kAmmunitionSlot, cell);
    DrawItemIconOnly(cell.iconX, cell.iconY, &ammunition, false);
    DrawItemNameAt(cell.nameX, cell.nameY, ammunition, kEquipOneLineWidth);
}

void UIEquipWnd::DrawFigure() {
    const Look look = UpdateLook();
    // The two structures name some parts differently: lower becomes bottom, upper becomes top and
    // garment becomes robe. A value added to Look needs a line here to reach the figure.
    CharacterLook figure;
    figure.job = look.job;
    figure.sex = look.sex;
    figure.bodyStyle = look.bodyStyle;
    figure.hairStyle = look.hairStyle;
    figure.bottomHeadgear = look.lowerHeadgear;
    figure.topHeadgear = look.upperHeadgear;
    figure.middleHeadgear = look.middleHeadgear;
    figure.robe = look.garment;
    figure.bodyPalette = look.bodyPalette;
    figure.headPalette = look.headPalette;
    m_figure->SetLook(figure);
    // The x is the figure's middle: a window 280 wide puts it at 141.
    m_figure->DrawIntoSurface(*this, m_width / 2 + 1, kFigureFeetY);
}

// The item's composed name in black, on one line when it fits in maxWidth,
// else on at most two lines ending in "...".
void UIEquipWnd::DrawItemNameAt(int32_t x, int32_t y, const ITEM_RECORD& item, int32_t maxWidth) {
    ItemTextSegments segments;
    // The name is kept in segments rather than one string, so that the signer's part can be drawn
    // in its own colour even when the name wraps.
    ComposeItemText(this, item, segments, false, true);
    DrawFittedSegments(x, y, maxWidth, segments, segments.signerStart, segments.signerColour, kEquipTextBlack,
                       kEquipNameLineHeight);
}
