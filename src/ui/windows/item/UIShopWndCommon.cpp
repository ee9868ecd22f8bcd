/*
 * Holds what the shop windows share: snapped sizes, controls, price and count texts, row drawing,
 * snapshot bytes and the record rebuilt from a drag. A resize runs through ResizeShopList and
 * FitListToSize, which snap the size, set the visible rows, then move the controls and update the
 * scroll range. Sizes, frame, rows and balloon all count in cells of kShopCell, so they change
 * together. AppendSnapshotBlock and ReadSnapshotBlocks must agree on the block layout. The helpers
 * keep no state of their own; they work on the window given, the client state and the window
 * manager.
 */
#include "ui/windows/item/UIShopWndCommon.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIItemBaseWnd.h"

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
// The word after a count of pieces.
constexpr int32_t kMsgAmountWord = 588;
constexpr int32_t kIndonesianService = 6;
constexpr int32_t kBillingKindTesmar = 1;
constexpr uint32_t kRowTextColour = 0x000000;
constexpr int32_t kGridLeft = 40;
constexpr int32_t kGridTop = 17;
constexpr uint32_t kNameShadowColour = 0xE0E0E0;

constexpr const char* kShopGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr const char* kShopChecked = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kShopUnchecked = "유저인터페이스\\checkbox_0.bmp";
constexpr uint32_t kShopGripColour = 0xFFFF00FF;
constexpr int32_t kShopGripInset = 15;
constexpr int32_t kShopScrollTop = 14;
constexpr int32_t kMsgShopTitle = 167;
constexpr int32_t kMsgQuickMoveLabel = 295;
constexpr const char* kShopEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kShopEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr int32_t kEdgePieceHeight = 8;
constexpr int32_t kListTop = 17;
constexpr int32_t kStripLeft = 20;

enum class PointsKind { Indonesian, Other, Tesmar, Korean };

// The service type decides first; the billing kind counts only when the type is 0. So type 6 gives
// Indonesian whatever the billing kind is, and type 0 gives Tesmar for kind 1 and Korean for the
// others.
PointsKind CurrentPointsKind() {
    const CClientState& state = GetClientState();
    if (state.m_serviceType == kIndonesianService) return PointsKind::Indonesian;
    if (state.m_serviceType != 0) return PointsKind::Other;
    return state.m_billingKind == kBillingKindTesmar ? PointsKind::Tesmar : PointsKind::Korean;
}

// 0x00RRGGBB as the GDI order 0x00BBGGRR.
uint32_t ToGdiColour(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

}  // namespace

void SavePlacement(const UIWindow& window, WindowPlacement* placement) {
    if (placement != nullptr) placement->SetRect({window.m_x, window.m_y, window.m_width, window.m_height});
}

void ApplyPlacement(UIWindow& window, WindowPlacement& placement, int32_t gripDirection) {
    // An invalid record gets its defaults first, since its size and position are used right below.
    // The size goes out as the window's own resize message, so its handler can snap it, and the
    // position follows.
    if (!placement.IsValid()) placement.SetDefault();
    window.SendMsg(&window, kMsgResize, gripDirection, placement.w, placement.h);
    window.Move(placement.x, placement.y);
}

UIStaticText* MakeShadowTitle(UIWindow& window, int32_t width, const char* text) {
    auto* title = new UIStaticText();
    title->Create(width, 15);
    title->Move(16, 2);
    title->m_shadow = 1;
    title->SetText(text, 0);
    window.AddChild(title);
    return title;
}

void MakeShopGrip(UIItemBaseWnd& window, int32_t w, int32_t h, int32_t direction) {
    window.m_resizeGrip = new UIResizer();
    window.m_resizeGrip->Create(16, 16);
    window.m_resizeGrip->SetBitmapName(kShopGripBitmap);
    window.m_resizeGrip->SetDirection(direction);
    window.m_resizeGrip->SetColors(kShopGripColour, kShopGripColour);
    window.m_resizeGrip->Move(w - kShopGripInset, h - kShopGripInset);
    window.AddChild(window.m_resizeGrip);
}

void MakeShopScrollBar(UIItemBaseWnd& window, int32_t w, int32_t length) {
    window.m_scrollBar = new UIScrollBar();
    window.m_scrollBar->Create(w - kShopGripInset, kShopScrollTop, UIScrollBar::kVertical, length);
    window.AddChild(window.m_scrollBar);
}

void CreateShopListControls(UIItemBaseWnd& window, int32_t w, int32_t h, int32_t listLength,
                            UIStaticText*& title, UICheckBox*& checkBox) {
    title = MakeShadowTitle(window, 70, MsgStr(kMsgShopTitle));
    MakeShopGrip(window, w, h, UIResizer::kBottomRight);

    checkBox = new UICheckBox();
    checkBox->Create(200, 12);
    checkBox->SetBitmapsAndLabel(kShopChecked, kShopUnchecked, MsgStr(kMsgQuickMoveLabel));
    checkBox->m_id = kQuickMoveBoxId;
    checkBox->Move(12, h - 20);
    checkBox->SetCheckSilent(g_windowMgr.m_shopQuickMoveOption != 0 ? 1 : 0);
    window.AddChild(checkBox);

    MakeShopScrollBar(window, w, listLength);
}

// belowList is the part of the height that isn't rows. With a height of 250 and belowList 56, the
// height snaps to 248, the list gets 192 pixels and shows 6 rows. The answer tells whether the
// size changed, so that the caller moves its own controls only then.
bool FitListToSize(UIItemBaseWnd& window, int32_t width, int32_t height, int32_t belowList) {
    const int32_t newWidth = SnapShopWidth(width);
    const int32_t newHeight = SnapShopHeight(height);
    if (newWidth == window.m_width && newHeight == window.m_height) return false;
    window.Resize(newWidth, newHeight);
    const int32_t listLength = newHeight - belowList;
    window.m_columns = 1;
    window.m_visibleRows = listLength / kShopCell;
    if (window.m_resizeGrip != nullptr)
        window.m_resizeGrip->Move(newWidth - kShopGripInset, newHeight - kShopGripInset);
    if (window.m_scrollBar != nullptr) {
        window.m_scrollBar->Move(newWidth - kShopGripInset, kShopScrollTop);
        window.m_scrollBar->Resize(window.m_scrollBar->m_width, listLength);
    }
    window.UpdateScrollRange();
    return true;
}

void ResizeShopList(UIItemBaseWnd& window, int32_t width, int32_t height, int32_t belowList,
                    UICheckBox* checkBox) {
    // The box follows the snapped m_height, not the proposed height, which may differ from it. The
    // rectangle is recorded below even when nothing changed.
    if (FitListToSize(window, width, height, belowList) && checkBox != nullptr)
        checkBox->Move(12, window.m_height - 20);
    g_windowMgr.RecordWindowRect(&window);
}

std::vector<ITEM_RECORD> ShopListRows() {
    std::vector<ITEM_RECORD> rows;
    for (const ITEM_RECORD& entry : GetClientState().m_shopItemList) {
        if (entry.m_index != 0) rows.push_back(entry);
    }
    return rows;
}

// Clamps, then steps by whole cells from 280, so the results are 248, 280 and 312. The division
// truncates toward zero, which makes the steps uneven around the base: 232 gives -48 / 32 = -1 and
// so 248, while 250 gives -30 / 32 = 0 and so 280, wider than asked.
int32_t SnapShopWidth(int32_t proposed) {
    const int32_t width = std::clamp(proposed, kMinShopWidth, kMaxShopWidth);
    return kBaseShopWidth + kShopCell * ((width - kBaseShopWidth) / kShopCell);
}

// The base is the minimum here, so the difference is not negative and the height rounds down: 200
// gives 120 + 32 * 2 = 184. The largest result is 312, for 336 isn't a whole number of cells above
// 120.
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
    // Equal prices show one number, as in " 950 Z"; a changed price shows both, as in " 1000 ->
    // 950 Z". Only the charged price is grouped.
    if (item.m_price == item.m_salePrice) return " " + charged + " " + unit;
    return " " + std::to_string(item.m_price) + " -> " + charged + " " + unit;
}

std::string FormatMsg(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    // If the formatting fails, the player sees the raw table text with its placeholders. Format,
    // which has no table text to fall back on, gives an empty string.
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text = MsgStr(id);
    return text;
}

std::string Format(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, format, args).IsOk()) text.clear();
    return text;
}

void ShowNotice(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kNoticeRed);
}


void EndDrag() {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kModeEndDrag);
}

bool IsReplayDrivingWindows() { return CReplayMgr::GetInstance().IsInterfaceLocked(); }

void AskCount(UIWindow* sender, int32_t purpose) {
    g_windowMgr.SetShowWindow(kCountWnd, true);
    if (UIWindow* count = g_windowMgr.GetWindow(kCountWnd)) count->SendMsg(sender, kMsgCountPurpose, purpose);
}

void ShowItemInfo(UIWindow* sender, const ITEM_RECORD& item, intptr_t extra) {
    if (UIWindow* info = g_windowMgr.MakeWindow(kItemInfoWnd))
        info->SendMsg(sender, kMsgSetItem, reinterpret_cast<intptr_t>(&item), extra);
}

UIBitmapButton* MakeShopButton(const char* name, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string("유저인터페이스\\") + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

void DrawListFrame(UIFrameWnd& window, int32_t listLength) {
    const CBitmapRes* left = LoadUIBitmap(kShopEdgeLeft);
    const CBitmapRes* right = LoadUIBitmap(kShopEdgeRight);
    const int32_t rightX = window.m_width - (right != nullptr ? right->GetWidth() : 0);
    // Rounds up so the edges reach the list's end: 100 pixels take 13 pieces, 104 pixels in total.
    // A length of 0 or less takes none.
    const int32_t pieces = listLength <= 0 ? 0 : (listLength + kEdgePieceHeight - 1) / kEdgePieceHeight;
    for (int32_t k = 0; k < pieces; ++k) {
        window.DrawBitmap(0, kListTop + kEdgePieceHeight * k, left, false);
        window.DrawBitmap(rightX, kListTop + kEdgePieceHeight * k, right, false);
    }
    const uint32_t chip = GetColorChipGdi(2, 2);
    // Fills what whole cells leave over: at a width of 280 the side strip is 220 % 32 = 28 pixels
    // wide. The strip below covers the part of the list too low for a row: a length of 100 leaves
    // 4 pixels at 17 + 96 = 113.
    window.FillBox(kStripLeft, kListTop, (window.m_width - 60) % kShopCell, listLength, chip);
    window.FillBox(kStripLeft, kListTop + kShopCell * (listLength / kShopCell), window.m_width - 24,
                   listLength % kShopCell, chip);
}

// A block is a 2 byte tag, a 4 byte payload size and the payload. The size leaves out the 6 header
// bytes, which is what ReadSnapshotBlocks expects.
void AppendSnapshotBlock(std::vector<uint8_t>& bytes, uint16_t tag, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(tag);
    writer.U32(static_cast<uint32_t>(payload.size()));
    const std::vector<uint8_t>& header = writer.Bytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

std::vector<SnapshotBlock> ReadSnapshotBlocks(const uint8_t* bytes, size_t length) {
    std::vector<SnapshotBlock> blocks;
    if (bytes == nullptr) return blocks;
    platform::ByteReader reader(bytes, length);
    while (!reader.AtEnd()) {
        const std::optional<uint16_t> tag = reader.U16();
        const std::optional<uint32_t> size = tag ? reader.U32() : std::nullopt;
        // A header cut short, or a size larger than what remains, ends the walk; the blocks read
        // before it are still returned. The check also keeps the copy below inside the buffer.
        if (!size || *size > reader.Remaining()) break;
        SnapshotBlock block;
        block.tag = *tag;
        block.payload.assign(bytes + reader.Position(), bytes + reader.Position() + *size);
        reader.Skip(*size);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Two headers without payload, 12 bytes. SnapshotHasEnd accepts the result for the same two tags.
std::vector<uint8_t> EmptySnapshot(uint16_t beginTag, uint16_t endTag) {
    std::vector<uint8_t> bytes;
    AppendSnapshotBlock(bytes, beginTag);
    AppendSnapshotBlock(bytes, endTag);
    return bytes;
}

bool SnapshotHasEnd(const uint8_t* bytes, size_t length, uint16_t beginTag, uint16_t endTag) {
    constexpr size_t kHeader = 6;
    if (bytes == nullptr || length < kHeader) return false;
    const auto firstTag = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (firstTag != beginTag) return false;
    // The walk starts after the first header whatever length it claims.
    for (const SnapshotBlock& block : ReadSnapshotBlocks(bytes + kHeader, length - kHeader))
        if (block.tag == endTag) return true;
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
        // The four bytes of a card come lowest first: A1 0F 00 00 make 0x0FA1 = 4001. The unsigned
        // type keeps the shift of the top byte out of the sign bit.
        uint32_t card = 0;
        for (size_t byte = 0; byte < 4; ++byte)
            card |= static_cast<uint32_t>(drag.slots[slot * 4 + byte]) << (8 * byte);
        entry.m_cards[slot] = static_cast<int32_t>(card);
    }
    entry.m_idText = drag.IdText();
    entry.m_identified = drag.extraFlag;
    entry.m_refine = drag.refine;
    // Kept between 0 and kOptionCount, so that a loop up to m_optionCount stays within the options
    // filled below. Those are copied whatever the count says.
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

// Takes one line at y if the name fits, else two lines around it. Everything after the first
// wrapped line is joined and cut with an ellipsis, so a long name doesn't run into a third line.
void DrawItemNameInWidth(UIFrameWnd& window, int32_t x, int32_t y, int32_t width, const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    const uint32_t colour = ToGdiColour(item.GetNameColor());
    if (window.GetTextWidth(name.c_str(), 0, 0, kRowFontHeight, 0, 0) <= width) {
        window.DrawShadowText(x, y, name.c_str(), 0, colour, kNameShadowColour, 0, kRowFontHeight, 0);
        return;
    }
    std::vector<std::string> lines;
    window.WrapTextLines(name.c_str(), width, lines);
    if (lines.empty()) return;
    // Half a line up, so the pair stays centred on the single line's place: at a font height of 12
    // the lines would start at y - 6 and y + 7.
    const int32_t top = y - (kRowFontHeight + 1) / 2;
    window.DrawShadowText(x, top, lines[0].c_str(), 0, colour, kNameShadowColour, 0, kRowFontHeight, 0);
    if (lines.size() < 2) return;
    std::string rest;
    for (size_t i = 1; i < lines.size(); ++i) rest += lines[i];
    const std::string second = window.CutTextWithEllipsis(rest.c_str(), width, 0, kRowFontHeight, 0);
    window.DrawShadowText(x, top + kRowFontHeight + 1, second.c_str(), 0, colour, kNameShadowColour, 0,
                          kRowFontHeight, 0);
}

void DrawRowHighlight(UIFrameWnd& window, int32_t iconY) {
    window.FillBox(kRowHighlightX, iconY - 2, kRowHighlightWidth, kRowHighlightHeight, GetColorChipGdi(6, 2));
}

void DrawItemNameLine(UIFrameWnd& window, int32_t x, int32_t y, const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    window.DrawTextAt(x, y, name.c_str(), 0, 0, kRowFontHeight, 0, 0, 0);
}

void DrawRowPrice(UIFrameWnd& window, int32_t y, const std::string& priceText) {
    window.DrawTextRightAligned(window.m_width - kRowPriceInset, y, priceText.c_str(), 0, 0, kRowFontHeight,
                                kRowTextColour, 0);
}

void DrawShopRow(UIFrameWnd& window, int32_t row, const ITEM_RECORD& item, bool selected, int32_t nameWidth,
                 const std::string& priceText) {
    // Row 0 has its icon at 21 and row 3 at 21 + 96 = 117. The highlight starts two pixels higher.
    const int32_t iconY = 21 + kShopCell * row;
    // Comes before the icon and the texts, since the highlight is a filled box and would cover
    // them.
    if (selected) DrawRowHighlight(window, iconY);
    window.DrawItemIcon(kRowIconX, iconY, &item, false, false);
    DrawItemNameInWidth(window, kRowNameX, iconY + 8, nameWidth, item);
    DrawRowPrice(window, iconY + 8, priceText);
}

std::string CountBalloonText(const ITEM_RECORD& item, int32_t optionsMessage) {
    const std::string name = item.GetDisplayName();
    // The options message needs an identified item: an unidentified one gets the plain text, so
    // the balloon doesn't give its option count away.
    if (item.m_identified != 0 && item.m_optionCount > 0)
        return FormatMsg(optionsMessage, {name.c_str(), item.m_optionCount, item.m_count});
    return Format("%s %d %s", {name.c_str(), item.m_count, MsgStr(kMsgAmountWord)});
}

void ShowRowBalloon(const UIWindow& window, int32_t x, int32_t y, const std::string& text,
                    const ITEM_RECORD& item) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    window.GetGlobalCoor(screenX, screenY);
    // The point snaps to its cell: x 75 and y 60 give 40 + 32 = 72 and 1 + 32 = 33. As the rows
    // start at 17 but the result counts from 1, the balloon stands 16 pixels above its cell's top.
    const int32_t cellX = kGridLeft + kShopCell * ((x - kGridLeft) / kShopCell);
    const int32_t cellY = 1 + kShopCell * ((y - kGridTop) / kShopCell);
    mode->ShowBalloonText(text.c_str(), screenX + cellX, screenY + cellY,
                          GetClientState().GetItemNameColor(item), 0);
}

}  // namespace shopwnd
