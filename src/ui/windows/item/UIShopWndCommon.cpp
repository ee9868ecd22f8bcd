#include "ui/windows/item/UIShopWndCommon.h"

#include <algorithm>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace shopwnd {

namespace {

constexpr int32_t kMinShopWidth = 232;
constexpr int32_t kMaxShopWidth = 320;
constexpr int32_t kBaseShopWidth = 280;
constexpr int32_t kMinShopHeight = 120;
constexpr int32_t kMaxShopHeight = 336;
constexpr int32_t kShopCell = 32;
constexpr uint32_t kNoticeRed = 0x0000FF;
// The point word of the Korean service without the billing kind 1.
constexpr int32_t kMsgPointsWord = 1307;
constexpr int32_t kIndonesianService = 6;
constexpr int32_t kBillingKindTesmar = 1;
// Row layout.
constexpr int32_t kRowHighlightX = 72;
constexpr int32_t kRowHighlightWidth = 191;
constexpr int32_t kRowHighlightHeight = 28;
constexpr int32_t kRowIconX = 44;
constexpr int32_t kRowNameX = 76;
constexpr int32_t kRowFontHeight = 12;
constexpr int32_t kRowPriceInset = 18;
constexpr uint32_t kRowTextColour = 0x000000;
constexpr uint32_t kNameShadowColour = 0xE0E0E0;

constexpr const char* kShopEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kShopEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr int32_t kEdgePieceHeight = 8;
constexpr int32_t kListTop = 17;
constexpr int32_t kStripLeft = 20;

enum class PointsKind { Indonesian, Other, Tesmar, Korean };

PointsKind CurrentPointsKind() {
    const CClientState& state = GetClientState();
    if (state.m_serviceType == kIndonesianService) return PointsKind::Indonesian;
    if (state.m_serviceType != 0) return PointsKind::Other;
    return state.m_billingKind == kBillingKindTesmar ? PointsKind::Tesmar : PointsKind::Korean;
}

// 0x00RRGGBB as the GDI order 0x00BBGGRR.
uint32_t ToGdiColour(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// The item's name within `width`: one line when it fits, else two lines
// 13 pixels apart, the second cut short with "..." when it still does not
// fit.
void DrawNameInWidth(UIFrameWnd& window, int32_t x, int32_t y, int32_t width, const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    const uint32_t colour = ToGdiColour(item.GetNameColor());
    if (window.GetTextWidth(name.c_str(), 0, 0, kRowFontHeight, 0, 0) <= width) {
        window.DrawShadowText(x, y, name.c_str(), 0, colour, kNameShadowColour, 0, kRowFontHeight, 0);
        return;
    }
    std::vector<std::string> lines;
    window.WrapTextLines(name.c_str(), width, lines);
    if (lines.empty()) return;
    const int32_t top = y - (kRowFontHeight + 1) / 2;
    window.DrawShadowText(x, top, lines[0].c_str(), 0, colour, kNameShadowColour, 0, kRowFontHeight, 0);
    if (lines.size() < 2) return;
    std::string rest;
    for (size_t i = 1; i < lines.size(); ++i) rest += lines[i];
    const std::string second = window.CutTextWithEllipsis(rest.c_str(), width, 0, kRowFontHeight, 0);
    window.DrawShadowText(x, top + kRowFontHeight + 1, second.c_str(), 0, colour, kNameShadowColour, 0,
                          kRowFontHeight, 0);
}

}  // namespace

int32_t SnapShopWidth(int32_t proposed) {
    const int32_t width = std::clamp(proposed, kMinShopWidth, kMaxShopWidth);
    return kBaseShopWidth + kShopCell * ((width - kBaseShopWidth) / kShopCell);
}

int32_t SnapShopHeight(int32_t proposed) {
    const int32_t height = std::clamp(proposed, kMinShopHeight, kMaxShopHeight);
    return kMinShopHeight + kShopCell * ((height - kMinShopHeight) / kShopCell);
}

std::string GroupedNumber(int64_t value) { return UIWindowMgr::FormatThousands64(value, false); }

std::string UnitWord(bool pointsMode) {
    if (!pointsMode) return "Zido";
    switch (CurrentPointsKind()) {
        case PointsKind::Indonesian:
            return "Dezu";
        case PointsKind::Other:
            return "Point";
        case PointsKind::Tesmar:
            return "Tesmar";
        case PointsKind::Korean:
            break;
    }
    return MsgStr(kMsgPointsWord);
}

const char* UnitLetter(bool pointsMode) {
    if (!pointsMode) return "Z";
    switch (CurrentPointsKind()) {
        case PointsKind::Indonesian:
            return "K";
        case PointsKind::Other:
            return "P";
        case PointsKind::Tesmar:
            return "H";
        case PointsKind::Korean:
            break;
    }
    return "C";
}

std::string RowPriceText(const ITEM_RECORD& item, const std::string& unit) {
    const std::string charged = GroupedNumber(item.m_salePrice);
    if (item.m_price == item.m_salePrice) return " " + charged + " " + unit;
    return " " + std::to_string(item.m_price) + " -> " + charged + " " + unit;
}

std::string FormatMsg(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text = MsgStr(id);
    return text;
}

void ShowNotice(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kNoticeRed);
}

CGameMode* GameMode() { return dynamic_cast<CGameMode*>(g_modeHost.GetGameMode()); }

void EndDrag() {
    if (CGameMode* mode = GameMode()) mode->SendMsg(kModeEndDrag);
}

void AskCount(int32_t purpose) {
    g_windowMgr.SetShowWindow(kCountWnd, true);
    if (UIWindow* count = g_windowMgr.GetWindow(kCountWnd))
        count->SendMsg(nullptr, kMsgCountPurpose, purpose);
}

void DrawListFrame(UIFrameWnd& window, int32_t listLength) {
    const CBitmapRes* left = LoadUIBitmap(kShopEdgeLeft);
    const CBitmapRes* right = LoadUIBitmap(kShopEdgeRight);
    const int32_t rightX = window.m_width - (right != nullptr ? right->GetWidth() : 0);
    const int32_t pieces = listLength <= 0 ? 0 : (listLength + kEdgePieceHeight - 1) / kEdgePieceHeight;
    for (int32_t k = 0; k < pieces; ++k) {
        window.DrawBitmap(0, kListTop + kEdgePieceHeight * k, left, false);
        window.DrawBitmap(rightX, kListTop + kEdgePieceHeight * k, right, false);
    }
    const uint32_t chip = GetColorChipGdi(2, 2);
    window.FillBox(kStripLeft, kListTop, (window.m_width - 60) % kShopCell, listLength, chip);
    window.FillBox(kStripLeft, kListTop + kShopCell * (listLength / kShopCell), window.m_width - 24,
                   listLength % kShopCell, chip);
}

std::vector<uint8_t> EmptySnapshot(uint16_t beginTag, uint16_t endTag) {
    std::vector<uint8_t> bytes;
    for (const uint16_t tag : {beginTag, endTag}) {
        bytes.push_back(static_cast<uint8_t>(tag & 0xFF));
        bytes.push_back(static_cast<uint8_t>(tag >> 8));
        bytes.insert(bytes.end(), 4, 0);
    }
    return bytes;
}

bool SnapshotHasEnd(const uint8_t* bytes, intptr_t length, uint16_t beginTag, uint16_t endTag) {
    constexpr intptr_t kHeader = 6;
    if (bytes == nullptr || length < kHeader) return false;
    const auto tagAt = [bytes](intptr_t offset) {
        return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    };
    if (tagAt(0) != beginTag) return false;
    intptr_t offset = kHeader;
    while (offset < length) {
        if (length - offset < kHeader) return false;
        if (tagAt(offset) == endTag) return true;
        uint32_t payload = 0;
        for (int byte = 0; byte < 4; ++byte)
            payload |= static_cast<uint32_t>(bytes[offset + 2 + byte]) << (8 * byte);
        if (payload > static_cast<uint64_t>(length - offset - kHeader)) return false;
        offset += kHeader + static_cast<intptr_t>(payload);
    }
    return false;
}

ITEM_RECORD RecordFromDrag(const DragRecord& drag) {
    ShopListEntry entry;
    entry.m_type = drag.values[6];
    entry.m_index = drag.ItemIndex();
    entry.m_count = drag.Count();
    entry.m_price = drag.values[4];
    entry.m_salePrice = drag.values[5];
    for (size_t slot = 0; slot < ITEM_RECORD::kCardSlotCount; ++slot) {
        uint32_t card = 0;
        for (size_t byte = 0; byte < 4; ++byte)
            card |= static_cast<uint32_t>(drag.slots[slot * 4 + byte]) << (8 * byte);
        entry.m_cards[slot] = static_cast<int32_t>(card);
    }
    entry.m_idText = drag.IdText();
    entry.m_identified = drag.extraFlag;
    entry.m_refine = drag.refine;
    entry.m_optionCount = std::clamp(drag.optionCount, 0, DragRecord::kOptionCount);
    for (size_t n = 0; n < DragRecord::kOptionCount; ++n) {
        // The option id travels in the low half of the value, its value in the high half.
        const auto packed = static_cast<uint32_t>(drag.options[n].value);
        entry.m_options[n] = {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16),
                              drag.options[n].param};
    }
    entry.m_hasIndex = static_cast<uint8_t>(drag.extraValue != 0 ? 1 : 0);
    ITEM_RECORD record(0);
    record.SetFromShopEntry(entry);
    return record;
}

void DrawShopRow(UIFrameWnd& window, int32_t row, const ITEM_RECORD& item, bool selected, int32_t nameWidth,
                 const std::string& priceText) {
    const int32_t rowTop = kShopCell * row;
    if (selected)
        window.FillBox(kRowHighlightX, 19 + rowTop, kRowHighlightWidth, kRowHighlightHeight,
                       GetColorChipGdi(6, 2));
    window.DrawItemIcon(kRowIconX, 21 + rowTop, &item, false, false);
    DrawNameInWidth(window, kRowNameX, 29 + rowTop, nameWidth, item);
    window.DrawTextRightAligned(window.m_width - kRowPriceInset, 29 + rowTop, priceText.c_str(), 0, 0,
                                kRowFontHeight, kRowTextColour, 0);
}

void BalloonPoint(const UIFrameWnd& window, int32_t x, int32_t y, int32_t& screenX, int32_t& screenY) {
    window.GetGlobalCoor(screenX, screenY);
    screenX += 40 + kShopCell * ((x - 40) / kShopCell);
    screenY += 1 + kShopCell * ((y - 17) / kShopCell);
}

}  // namespace shopwnd
