/*
 * Works out at each draw how the preview differs from the player's current look, prices each
 * difference against a running total and lets the result drive the check boxes and the buy button.
 * The list stores kinds only; values and prices are looked up from the preview whenever they are
 * needed. In a draw the rows must be collected before they are painted, since a row's place in the
 * list is also the index of its box, and the button comes last because it reads the flag the rows
 * may have cleared. Sending a purchase goes by the box states.
 */
#include "ui/windows/feature1/styleshop/UIShowInfoWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "net/CMorConnection.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

constexpr int32_t kBoxWidth = 17;
constexpr int32_t kBoxHeight = 13;
constexpr int32_t kHintX = 20;
constexpr int32_t kHintFontHeight = 11;
constexpr int32_t kStrikeDrop = 5;

// SetMode keeps the c_str() pointers of several of these strings in members, so they must stay
// constants that live as long as the program; a local string would leave those members dangling.
const std::string kCheckAble = "유저인터페이스\\styleshop\\check_able.bmp";
const std::string kNotCheck = "유저인터페이스\\styleshop\\Notcheck.bmp";
const std::string kCheckDisable = "유저인터페이스\\styleshop\\check_disable.bmp";
const std::string kLargeRow = "유저인터페이스\\styleshop\\checkbox_off.bmp";
const std::string kSmallRow = "유저인터페이스\\styleshop\\checkbox_mini_off.bmp";
const std::string kSmallChecked = "유저인터페이스\\styleshop\\checkbox_mini_on.bmp";
const std::string kSmallUnchecked = "유저인터페이스\\styleshop\\checkbox_mini_non.bmp";
const std::string kSeparator = "유저인터페이스\\styleshop\\line_dotted_1px_light.bmp";
const std::string kZidoIcon = "유저인터페이스\\styleshop\\icon_zido.bmp";

// Relies on the accessory kinds being numbered in one run, with mid between top and bottom.
bool IsAccessoryKind(int32_t kind) {
    return kind >= StylingShopGoods::kTopAccessory && kind <= StylingShopGoods::kBottomAccessory;
}

// The record found is compared by id, so a lookup that yields a record with another id counts as
// not held.
bool HoldsItem(int32_t item) { return ItemIdOf(GetClientState().GetItemById(item, false)) == item; }

const CBitmapRes* ItemPicture(int32_t item) {
    char path[kStyleShopItemPathSize] = {};
    const std::string idText = std::to_string(item);
    GetClientState().MakeItemBmpPathById(idText.c_str(), path, sizeof(path), true);
    return LoadUIBitmap(path);
}

const char* ItemName(int32_t item) { return GetItemDesc(item).identifiedDisplayName.c_str(); }

}  // namespace

UIShowInfoWnd::UIShowInfoWnd() = default;

UIShowInfoWnd::~UIShowInfoWnd() = default;

// Boxes are placed with m_rowTop as it stands, 5 unless SetMode ran earlier. The pitch drops the
// remainder: h = 100 gives 14, so the last row starts at 6 * 14 + 5 = 89.
void UIShowInfoWnd::OnCreate(int32_t w, int32_t h) {
    const int32_t pitch = h / kRowCount;
    for (int32_t row = 0; row < kRowCount; ++row) {
        auto* box = new UICheckBox();
        box->Create(kBoxWidth, kBoxHeight);
        box->SetBitmaps(kCheckAble.c_str(), kNotCheck.c_str());
        box->SetCheckSilent(0);
        box->Move(static_cast<int32_t>(w * 0.1), row * pitch + m_rowTop);
        // The rows share one id: SendMsg can tell that some row was clicked, but not which one
        // from a1.
        box->m_id = kRowBoxId;
        AddChild(box);
        m_boxes[static_cast<size_t>(row)] = box;
    }
    for (UICheckBox* box : m_boxes) box->SetCheckSilent(0);
    m_listed.fill(0);
    m_kinds.clear();
}

// A null box is skipped, which lets SetMode run before OnCreate has made the boxes.
void UIShowInfoWnd::SetRowBoxBitmaps(int32_t row, const char* checked, const char* unchecked) {
    UICheckBox* box = m_boxes[static_cast<size_t>(row)];
    if (box == nullptr) return;
    box->m_checkedBitmap = checked;
    box->m_uncheckedBitmap = unchecked;
    box->Invalidate();
}

void UIShowInfoWnd::SetMode(int32_t tabId) {
    const bool large =
        tabId == UIStylingShopWnd::kHairTabId || tabId == UIStylingShopWnd::kSecondCostumeTabId;
    const bool small =
        tabId == UIStylingShopWnd::kFavouriteTabId || tabId == UIStylingShopWnd::kAccessoryTabId;
    if (!large && !small) return;
    m_rowTop = large ? 6 : 1;
    m_fontHeight = large ? 12 : 11;
    const uint8_t decorated = large ? 1 : 0;
    m_hint = m_icons = m_separators = decorated;
    m_iconX = large ? 35 : 0;
    m_iconY = large ? 1 : 0;
    m_textX = large ? 62 : 24;
    m_textY = large ? 8 : 0;
    m_rowBitmap = large ? kLargeRow.c_str() : kSmallRow.c_str();
    m_checkedBitmap = large ? kCheckAble.c_str() : kSmallChecked.c_str();
    m_uncheckedBitmap = large ? kNotCheck.c_str() : kSmallUnchecked.c_str();
    m_boxX = large ? 2 : 7;
    const int32_t pitch = GetRowPitch();
    // Rows in use keep their box's bitmaps and place; with two kinds listed, only rows 2 to 6 are
    // restyled.
    for (auto row = static_cast<int32_t>(m_kinds.size()); row < kRowCount; ++row) {
        SetRowBoxBitmaps(row, m_checkedBitmap, m_uncheckedBitmap);
        if (UICheckBox* box = m_boxes[static_cast<size_t>(row)]) box->Move(m_boxX, m_rowTop + row * pitch);
    }
}

intptr_t UIShowInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    // A click needs no handling of its own beyond a redraw, because the draw settles box states,
    // total and buy button again.
    if (message == kWndMsgCommand && a1 == kRowBoxId) {
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- The list of changes ----

int32_t UIShowInfoWnd::LookValue(int32_t kind) const {
    // m_preview is used unchecked here and in IsUndone and ShouldList, so callers must have ruled
    // out null, as OnDraw, CollectChanges and SendPurchase do.
    const StyleLook& look = m_preview->Look();
    switch (kind) {
        case StylingShopGoods::kHairPalette:
            return look.hairPalette;
        case StylingShopGoods::kHairStyle:
            return look.hairStyle;
        case StylingShopGoods::kBodyPalette:
            return look.bodyPalette;
        // Accessories yield their item id, which is what the goods are looked up by; comparisons
        // with the worn headgear use the view id instead.
        case StylingShopGoods::kTopAccessory:
            return look.topItem;
        case StylingShopGoods::kMidAccessory:
            return look.midItem;
        case StylingShopGoods::kBottomAccessory:
            return look.bottomItem;
        case StylingShopGoods::kBodyStyle:
            return look.bodyStyle;
        default:
            return 0;
    }
}

// Tells whether a listed kind no longer belongs in the list: its value is back to the player's
// own, an accessory was taken off (view 0), or the hair palette may not be changed.
bool UIShowInfoWnd::IsUndone(int32_t kind, bool allow) const {
    const CClientState& state = GetClientState();
    const StyleLook& look = m_preview->Look();
    switch (kind) {
        case StylingShopGoods::kHairPalette:
            return !allow || look.hairPalette == state.m_headPalette;
        case StylingShopGoods::kHairStyle:
            return look.hairStyle == state.m_headType;
        case StylingShopGoods::kBodyPalette:
            return look.bodyPalette == state.m_bodyPalette;
        case StylingShopGoods::kTopAccessory:
            // The worn headgear is indexed 1 for top, 2 for mid and 0 for bottom, unlike the
            // groups 0, 1 and 2 that ShouldList uses for the same places.
            return look.topView == state.m_headgears[1] || look.topView == 0;
        case StylingShopGoods::kMidAccessory:
            return look.midView == state.m_headgears[2] || look.midView == 0;
        case StylingShopGoods::kBottomAccessory:
            return look.bottomView == state.m_headgears[0] || look.bottomView == 0;
        case StylingShopGoods::kBodyStyle:
            return look.bodyStyle == state.m_bodyStyle;
        default:
            return false;
    }
}

bool UIShowInfoWnd::ShouldList(int32_t kind, bool allow) const {
    const CClientState& state = GetClientState();
    const StyleLook& look = m_preview->Look();
    // An accessory without a table position is left out, since position 0 in the purchase request
    // means that the kind is not changed.
    const auto onSale = [](int32_t group, int32_t item) {
        return StylingShopGoods::GetSeqNumber(StylingShopGoods::AccessoryKey(group), item) != 0;
    };
    switch (kind) {
        case StylingShopGoods::kHairPalette:
            return allow && look.hairPalette != state.m_headPalette;
        case StylingShopGoods::kHairStyle:
            return look.hairStyle != state.m_headType;
        case StylingShopGoods::kBodyPalette:
            return look.bodyPalette != state.m_bodyPalette;
        case StylingShopGoods::kTopAccessory:
            return look.topView != state.m_headgears[1] && look.topView != 0 && onSale(0, look.topItem);
        case StylingShopGoods::kMidAccessory:
            return look.midView != state.m_headgears[2] && look.midView != 0 && onSale(1, look.midItem);
        case StylingShopGoods::kBottomAccessory:
            return look.bottomView != state.m_headgears[0] && look.bottomView != 0 &&
                   onSale(2, look.bottomItem);
        case StylingShopGoods::kBodyStyle:
            return look.bodyStyle != state.m_bodyStyle;
        default:
            return false;
    }
}

void UIShowInfoWnd::ClearList() {
    // The boxes must be reset while m_kinds still has its size, as that size tells which rows were
    // in use.
    for (size_t row = 0; row < m_kinds.size() && row < m_boxes.size(); ++row) {
        m_boxes[row]->m_toolTip.clear();
        m_boxes[row]->SetCheckSilent(0);
    }
    m_kinds.clear();
    m_listed.fill(0);
}

// The new row starts out checked because DrawRow adds a price to the total only if the box is
// already checked. The limit keeps each list index valid for m_boxes.
void UIShowInfoWnd::Append(int32_t kind) {
    if (m_kinds.size() >= static_cast<size_t>(kRowCount)) return;
    m_boxes[m_kinds.size()]->SetCheckSilent(1);
    m_kinds.push_back(kind);
    m_listed[static_cast<size_t>(kind)] = 1;
}

// Keeps the rows in the order of the changes: a kind already listed stays where it is, even if its
// value changes again, and a new one goes to the end.
void UIShowInfoWnd::CollectChanges() {
    if (m_preview == nullptr) return;
    bool allow = true;
    if (StylingShopGoods::IsDoramCharacter())
        allow = StylingShopGoods::GetIsColoring(m_preview->Look().hairStyle);
    const bool undone = std::any_of(m_kinds.begin(), m_kinds.end(),
                                    [this, allow](int32_t kind) { return IsUndone(kind, allow); });
    // One undone change empties the whole list, and the loop below refills it in order of kind.
    // With kinds 5, 2, 4 listed and 2 undone, the list becomes 4, 5.
    if (!allow || undone) ClearList();
    for (int32_t kind = 1; kind <= StylingShopGoods::kKindCount; ++kind) {
        if (m_listed[static_cast<size_t>(kind)] == 0 && ShouldList(kind, allow)) Append(kind);
    }
}

// ---- Payment ----

StylingPayment UIShowInfoWnd::PaymentOf(int32_t kind) const {
    return StylingShopGoods::GetPayment(StylingShopGoods::GetStylingKeyName(kind), LookValue(kind));
}

// The first non-zero argument after the row decides: zido, then item, then alternative item. With
// all three zero the row is unpayable. Besides answering, it sets the tooltip for zido prices and
// changes the bitmaps when the alternative item is held.
bool UIShowInfoWnd::CheckPayable(int32_t row, int32_t zidoNeeded, int32_t item, int32_t alternativeItem) {
    UICheckBox& box = *m_boxes[static_cast<size_t>(row)];
    const CClientState& state = GetClientState();
    if (zidoNeeded != 0) {
        if (state.m_money >= zidoNeeded) {
            box.m_toolTip.clear();
            return true;
        }
        // Added in 64 bits so that two large balances can't overflow. With 500 in hand, 700 in the
        // bank and 1000 needed, the tooltip is kMsgZidoInBank; with 300 in the bank it is
        // kMsgZidoShort.
        const int64_t withBank = int64_t{state.m_money} + g_bankBalance;
        box.m_toolTip = MsgStr(withBank >= zidoNeeded ? kMsgZidoInBank : kMsgZidoShort);
        return false;
    }
    if (item != 0) return HoldsItem(item);
    if (alternativeItem != 0) {
        if (!HoldsItem(alternativeItem)) return false;
        SetRowBoxBitmaps(row, kCheckDisable.c_str(), kNotCheck.c_str());
        return true;
    }
    return false;
}

// ---- Drawing ----

void UIShowInfoWnd::OnDraw() {
    ClearDC(kStyleShopTransparent);
    if (m_preview == nullptr) return;
    if (m_separators != 0) {
        const CBitmapRes* line = LoadUIBitmap(kSeparator.c_str());
        for (const UICheckBox* box : m_boxes) DrawBitmap(m_boxX, box->m_y + box->m_height, line, true);
    }
    CollectChanges();
    // Starts as payable and can only be cleared by the rows, so a single unpayable row makes the
    // whole list unpayable. An empty list is cleared separately below.
    m_payable = 1;
    int32_t total = 0;
    for (size_t row = 0; row < m_kinds.size(); ++row) DrawRow(static_cast<int32_t>(row), m_kinds[row], total);
    for (size_t row = m_kinds.size(); row < m_boxes.size(); ++row) m_boxes[row]->SetCheckSilent(0);
    if (m_kinds.empty()) {
        m_payable = 0;
        if (m_hint != 0) DrawHint();
    }
    UpdateBuyButton();
}

void UIShowInfoWnd::DrawRow(int32_t row, int32_t kind, int32_t& total) {
    UICheckBox& box = *m_boxes[static_cast<size_t>(row)];
    DrawBitmap(box.m_x, box.m_y, LoadUIBitmap(m_rowBitmap), true);
    const StylingPayment payment = PaymentOf(kind);
    // The price is tested together with the payable rows above it. With 1000 zido and prices of
    // 600, 600 and 300, the first row passes, the second needs 1200 and fails, and the third needs
    // 900 and passes, because a failed row adds nothing.
    const bool ok = payment.zido != 0 ? CheckPayable(row, payment.zido + total, payment.item, 0)
                                      : CheckPayable(row, 0, payment.item, 0);
    uint32_t colour = kUnpayableColour;
    if (ok) {
        colour = kPayableColour;
        // The state must be read before the next line checks the box.
        if (box.m_state == 1) total += payment.zido;
        box.SetCheckSilent(1);
    } else {
        m_payable = 0;
        box.SetCheckSilent(0);
    }
    if (payment.zido != 0) {
        DrawPaymentIcon(row, kind, payment, ok);
        char price[16];
        std::snprintf(price, sizeof(price), "%d\tZido", payment.zido);
        if (ok) {
            DrawTextAt(m_textX, m_textY + row * GetRowPitch(), price, 0, 0, m_fontHeight, colour, 0, 0);
        } else {
            DrawStruckText(row, price, colour);
        }
        return;
    }
    if (payment.item == 0) return;
    DrawPaymentIcon(row, kind, payment, ok);
    if (ok) {
        DrawTextAt(m_textX, m_textY + row * GetRowPitch(), ItemName(payment.item), 0, 0, m_fontHeight, colour,
                   0, 0);
        return;
    }
    box.m_toolTip = MsgStr(kMsgItemMissing);
    if (payment.alternativeItem == 0) return;
    if (CheckPayable(row, 0, 0, payment.alternativeItem)) {
        StylingPayment alternative;
        // Zido stays 0 in this copy, so DrawPaymentIcon takes the item branch and draws untinted
        // over the tinted icon just drawn at the same place.
        alternative.item = payment.alternativeItem;
        DrawPaymentIcon(row, kind, alternative, true);
        box.m_toolTip = MsgStr(kMsgAlternativeItem);
        DrawTextAt(m_textX, m_textY + row * GetRowPitch(), ItemName(payment.alternativeItem), 0, 0,
                   m_fontHeight, colour, 0, 0);
    } else {
        DrawStruckText(row, ItemName(payment.item), colour);
    }
}

// The line is drawn first and the text over it. It begins 2 pixels left of the text and ends with
// it; the added high byte makes 0xBFBFBF into 0xFFBFBFBF for FillBox.
void UIShowInfoWnd::DrawStruckText(int32_t row, const char* text, uint32_t colour) {
    const int32_t y = m_textY + row * GetRowPitch();
    const int32_t width = GetTextWidth(text, 0, 0, m_fontHeight, 0, 0);
    FillBox(m_textX - 2, y + kStrikeDrop, width + 2, 1, 0xFF000000 | colour);
    DrawTextAt(m_textX, y, text, 0, 0, m_fontHeight, colour, 0, 0);
}

// An accessory row shows the accessory itself however it is paid for; other kinds show what is
// paid, the zido icon or the item. Unpayable rows get the tinted picture.
void UIShowInfoWnd::DrawPaymentIcon(int32_t row, int32_t kind, const StylingPayment& payment, bool ok) {
    if (m_icons == 0) return;
    const CBitmapRes* picture = nullptr;
    if (payment.zido != 0) {
        picture = IsAccessoryKind(kind) ? ItemPicture(LookValue(kind)) : LoadUIBitmap(kZidoIcon.c_str());
    } else if (payment.item != 0) {
        picture = ItemPicture(IsAccessoryKind(kind) ? LookValue(kind) : payment.item);
    }
    if (picture == nullptr) return;
    const int32_t y = m_iconY + row * GetRowPitch();
    if (ok) {
        DrawBitmap(m_iconX, y, picture, true);
    } else {
        DrawTintedBitmap(0, m_iconX, y, const_cast<CBitmapRes*>(picture), true, false);
    }
}

void UIShowInfoWnd::DrawHint() {
    std::vector<std::string> lines;
    WrapTextLines(MsgStr(kMsgHint), m_width - kHintX, lines);
    // Hint lines use the row pitch, so lines beyond the seventh are dropped.
    const size_t shown = std::min(lines.size(), static_cast<size_t>(kRowCount));
    for (size_t i = 0; i < shown; ++i) {
        DrawTextAt(kHintX, m_textY + static_cast<int32_t>(i) * GetRowPitch(), lines[i].c_str(), 0, 0,
                   kHintFontHeight, 0, 0, 0);
    }
}

void UIShowInfoWnd::UpdateBuyButton() const {
    UIStylingShopWnd* shop = OpenStylingShop();
    if (shop == nullptr) return;
    UIMyStyleWnd* favourites = shop->GetFavouritePage();
    // While the favourites page is shown, the selected slot's list decides, whichever list is
    // being drawn; otherwise a draw of another slot would overwrite the button's state. No
    // selected look means disabled.
    if (favourites != nullptr && favourites->m_isShown != 0) {
        const UIShowInfoWnd* selected = favourites->GetSelectedPriceList();
        shop->SetBuyButtonEnabled(selected != nullptr && selected->IsPayable());
    } else {
        shop->SetBuyButtonEnabled(IsPayable());
    }
    shop->Invalidate();
}

// ---- Purchase ----

std::array<uint8_t, UIShowInfoWnd::kPurchaseLength> UIShowInfoWnd::BuildPurchasePacket(
    const std::array<int32_t, StylingShopGoods::kKindCount>& positions) {
    // Kind k takes bytes 2k and 2k + 1, low byte first, after the packet id in bytes 0 and 1.
    // Position 300 (0x012C) for kind 3 puts 0x2C in byte 6 and 0x01 in byte 7.
    std::array<uint8_t, kPurchaseLength> packet{};
    packet[0] = static_cast<uint8_t>(kPurchasePacket & 0xFF);
    packet[1] = static_cast<uint8_t>(kPurchasePacket >> 8);
    for (size_t kind = 1; kind <= positions.size(); ++kind) {
        const auto position = static_cast<uint32_t>(positions[kind - 1]);
        packet[2 * kind] = static_cast<uint8_t>(position & 0xFF);
        packet[2 * kind + 1] = static_cast<uint8_t>((position >> 8) & 0xFF);
    }
    return packet;
}

bool UIShowInfoWnd::SendPurchase() {
    if (m_preview == nullptr) return false;
    std::array<int32_t, StylingShopGoods::kKindCount> positions{};
    bool any = false;
    for (size_t row = 0; row < m_kinds.size() && row < m_boxes.size(); ++row) {
        if (m_boxes[row]->m_state != 1) continue;
        const int32_t kind = m_kinds[row];
        // Kinds count from 1 and the array from 0. Kinds that are unlisted or unchecked keep
        // position 0.
        positions[static_cast<size_t>(kind - 1)] =
            StylingShopGoods::GetSeqNumber(StylingShopGoods::GetStylingKeyName(kind), LookValue(kind));
        any = true;
    }
    if (!any) return false;
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return false;
    const std::array<uint8_t, kPurchaseLength> packet = BuildPurchasePacket(positions);
    // Send is given this length along with a 16-byte buffer, so a registered size that differs
    // stops the purchase before bytes beyond the array could be read.
    const int32_t length = connection->GetPacketSize(kPurchasePacket);
    if (length != static_cast<int32_t>(kPurchaseLength)) return false;
    return connection->Send(length, packet.data());
}
