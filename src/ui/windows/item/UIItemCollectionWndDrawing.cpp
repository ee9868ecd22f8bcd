// Drawing of the item description window and its three subclasses.

#include <string>
#include <vector>

#include "ui/UIResBitmap.h"
#include "ui/controls/UIItemMoveInfo.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

constexpr const char* kCollectionFramePrefix = "유저인터페이스\\sysbox_";
constexpr const char* kComparisonFramePrefix = "유저인터페이스\\basic_interface\\sysbox_comparison_";
constexpr const char* kCollectionBackground = "유저인터페이스\\basic_interface\\collection_bg.bmp";
constexpr const char* kComparisonBackground = "유저인터페이스\\basic_interface\\collection_Comparison_bg.bmp";
constexpr const char* kEmptyCardSlot = "유저인터페이스\\empty_card_slot.bmp";
constexpr const char* kDisabledCardSlot = "유저인터페이스\\disable_card_slot.bmp";
constexpr const char* kComparisonEmptyCardSlot =
    "유저인터페이스\\basic_interface\\comparison_empty_card_slot.bmp";
constexpr const char* kComparisonDisabledCardSlot =
    "유저인터페이스\\basic_interface\\comparison_disable_card_slot.bmp";
constexpr uint32_t kUnidentifiedNameColour = 0x808080;
constexpr uint32_t kCollectionKey = 0xFFFF00FF;
constexpr int32_t kNameX = 90;
constexpr int32_t kNameY = 10;
constexpr int32_t kNameRightMargin = 8;
constexpr int32_t kPictureX = 10;
constexpr int32_t kPictureY = 11;
constexpr int32_t kOptionTextX = 12;
constexpr int32_t kOptionTextTop = 8;
constexpr int32_t kCardSlotX = 4;
constexpr int32_t kCardSlotTop = 2;
// The grade colour that is too light on the window's panel, and its stand-in.
constexpr uint32_t kLightGreenName = 0xADFF2F;
constexpr uint32_t kDarkGreenName = 0x669900;

// 0xRRGGBB to a GDI colour 0xBBGGRR.
uint32_t RgbToGdi(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

}  // namespace

// Lays the window out from its full height: what remains after the option boxes and the card row
// goes to the main panel. With a height of 300, one box of two lines (44) and the card row (29),
// the panel takes 227 pixels, the box runs from 227 to 271 and the card row from 271 to 300.
void UIItemCollectionWnd::OnDraw() {
    int32_t base = m_height;
    if (m_item.m_identified != 0 && m_optionCount > 0) base -= m_optionHeight;
    const int32_t mainHeight = m_showCardRow ? base - kCardRowHeight : base;

    const bool comparison = UsesComparisonFrame();
    // Parts the frame does not cover (a signed item's card row) stay clear.
    ClearDC(kCollectionKey);
    DrawSysBoxTiled(comparison ? kComparisonFramePrefix : kCollectionFramePrefix, 0, 0, m_width, mainHeight,
                    1);
    DrawBitmap(0, 0, LoadUIBitmap(comparison ? kComparisonBackground : kCollectionBackground), true);
    if (!m_collectionBmp.empty())
        DrawBitmap(kPictureX, kPictureY, LoadUIBitmap(m_collectionBmp.c_str()), true);

    // Passing 0 lets the grade colour decide. The grey for unidentified items is handed over
    // unconverted, which works because 0x808080 reads the same in RGB and GDI byte order.
    DrawFittedItemName(*this, kNameX, kNameY, m_width - kNameX - kNameRightMargin, m_item,
                       m_item.m_identified != 0 ? 0 : kUnidentifiedNameColour);

    if (m_showCardRow) {
        // DrawOptionBoxes advances this by the height of each box, so the card row lands right
        // under the last one, or directly under the panel when there are none.
        int32_t offset = 0;
        if (m_item.m_identified != 0 && m_optionCount > 0) {
            const char* prefix =
                m_windowId == kComparisonWndId ? kComparisonFramePrefix : kCollectionFramePrefix;
            DrawOptionBoxes(mainHeight, prefix, offset);
        }
        if (!m_item.HasSignature()) DrawCardRow(mainHeight + offset);
    }

    if (IsMoveRestricted()) {
        // Repositioned on each draw, so the button follows the lower edge of the description
        // viewer; for unrestricted items it is parked far outside the window.
        m_moveInfoButton->Move(m_descViewer->m_x, m_descViewer->m_y + m_descViewer->m_height);
    } else {
        m_moveInfoButton->Move(-1000, -1000);
    }
}

// A nonzero colour is taken as a GDI value and used unchanged. Because 0 is the signal for the
// grade colour, plain black cannot be requested. An item without id text draws nothing.
void UIItemCollectionWnd::DrawFittedItemName(UIFrameWnd& window, int32_t x, int32_t y, int32_t maxWidth,
                                             const ITEM_RECORD& item, uint32_t colour) {
    if (item.m_idText.empty()) return;
    ItemTextSegments segments;
    ComposeItemText(&window, item, segments, false, true);
    uint32_t nameColour = colour;
    if (colour == 0) {
        uint32_t grade = item.GetNameColor();
        if (grade == kLightGreenName) grade = kDarkGreenName;
        nameColour = RgbToGdi(grade);
    }
    window.DrawFittedSegments(x, y, maxWidth, segments, segments.signerStart, segments.signerColour,
                              nameColour, kOptionLineHeight);
}

// A box needs 15 pixels per line plus 14 of padding, so three lines give 59. offset is added to,
// not reset. The box heights must sum to m_optionHeight, which OnDraw has already subtracted, or
// the card row misses the bottom edge.
void UIItemCollectionWnd::DrawOptionBoxes(int32_t top, const char* prefix, int32_t& offset) {
    for (const auto& [index, lines] : m_optionLines) {
        const int32_t boxHeight = static_cast<int32_t>(lines.size()) * kOptionLineHeight + kOptionBoxPadding;
        DrawSysBoxTiled(prefix, 0, top + offset, m_width, boxHeight, 1);
        int32_t y = top + offset + kOptionTextTop;
        for (const std::string& line : lines) {
            DrawTextAt(kOptionTextX, y, line.c_str(), 0, 0, 12, 0, 0, 0);
            y += kOptionLineHeight;
        }
        offset += boxHeight;
    }
}

void UIItemCollectionWnd::DrawCardRow(int32_t top) {
    const bool comparison = m_windowId == kComparisonWndId;
    DrawSysBoxTiled(comparison ? kComparisonFramePrefix : kCollectionFramePrefix, 0, top, m_width,
                    kCardRowHeight, 1);
    const int32_t slotCount = m_item.GetSlotCount();
    for (int32_t i = 0; i < ITEM_RECORD::kCardSlotCount; ++i) {
        const int32_t x = kCardSlotX + kCardSlotPitch * i;
        const int32_t y = top + kCardSlotTop;
        // The card is tested before the slot count, so one beyond the count still shows its icon.
        // With a count of 2 and a card in slot 0 only, the row reads icon, empty, then disabled.
        if (m_item.m_cards[i] > 0) {
            DrawItemIconByName(x, y, std::to_string(m_item.m_cards[i]).c_str(), true);
            continue;
        }
        const char* empty = comparison ? kComparisonEmptyCardSlot : kEmptyCardSlot;
        const char* disabled = comparison ? kComparisonDisabledCardSlot : kDisabledCardSlot;
        DrawBitmap(x, y, LoadUIBitmap(i < slotCount ? empty : disabled), true);
    }
}
