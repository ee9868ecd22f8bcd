/*
 * Collects the trades of one of the player's shops and draws them as a scrollable one-column list.
 * A trade message adds an item copy to the inherited item list and a line with partner and time to
 * a second list; the two are matched by position, so they must grow together and keep the same
 * order. Processing fills in partner names that were unknown at first, and drawing formats the
 * columns afresh from both lists. Mouse handling maps a point back to a position in the item list.
 */
#include "ui/windows/item/UIMerchantItemLogWnd.h"

#include <algorithm>

#include "data/CPlayerNameDictionary.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "platform/LocalTime.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kLogWndSaleTitle = 2559;
constexpr int32_t kLogWndPurchaseTitle = 2560;
constexpr int32_t kLogWndBalloonWithOptions = 2551;
constexpr int32_t kLogWndBalloon = 183;
constexpr int32_t kLogWndMinHeight = 120;
constexpr int32_t kLogWndMaxHeight = 336;
constexpr int32_t kLogWndGripInset = 15;
constexpr int32_t kLogWndScrollTop = 14;
constexpr int32_t kLogWndFontHeight = 12;
constexpr uint32_t kLogWndTextColour = 0x000000;
// Text columns, counted back from the window's right edge.
constexpr int32_t kLogWndPartnerInset = 370;
constexpr int32_t kLogWndZidoInset = 220;
constexpr int32_t kLogWndTimeInset = 110;

}  // namespace

UIMerchantItemLogWnd::UIMerchantItemLogWnd(int32_t logKind) : m_logKind(logKind) {
    m_showCount = 1;
    m_columns = 1;
}

UIMerchantItemLogWnd::~UIMerchantItemLogWnd() = default;

// ---- Creation and size ----

void UIMerchantItemLogWnd::OnCreate(int32_t w, int32_t h) {
    // Kind 0 takes the sale title and any other kind the purchase title, the same split WindowId
    // makes.
    m_titleText = shopwnd::MakeShadowTitle(*this, 160, MsgStr(m_logKind == 0 ? kLogWndSaleTitle : kLogWndPurchaseTitle));
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottom);
    shopwnd::MakeShopScrollBar(*this, w, h - kFrameHeight);
    m_controls[0] = shopwnd::MakeShopButton("btn_close", kCloseButtonId);
    m_controls[0]->Move(w - 61, h - 24);
    AddChild(m_controls[0]);
    m_columns = 1;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
}

void UIMerchantItemLogWnd::ResizeFromGrip(int32_t height) {
    const int32_t wanted = std::clamp(height, kLogWndMinHeight, kLogWndMaxHeight);
    // Rounds down to the minimum height plus whole cells, so no partial row appears. With 32-pixel
    // cells, a wanted height of 200 gives 120 + 80 / 32 * 32 = 184.
    const int32_t newHeight = kLogWndMinHeight + (wanted - kLogWndMinHeight) / kCellSize * kCellSize;
    if (newHeight != m_height) {
        Resize(m_width, newHeight);
        m_columns = 1;
        m_visibleRows = (newHeight - kFrameHeight) / kCellSize;
        if (m_resizeGrip != nullptr) m_resizeGrip->Move(m_width - kLogWndGripInset, newHeight - kLogWndGripInset);
        if (m_scrollBar != nullptr) {
            m_scrollBar->Move(m_width - kLogWndGripInset, kLogWndScrollTop);
            m_scrollBar->Resize(m_scrollBar->m_width, newHeight - kFrameHeight);
        }
        // Comes after the row count and the bar's new size are set, since the range has to match
        // the new height.
        UpdateScrollRange();
    }
    // Done even when the height is unchanged, as is recording the rectangle.
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - 61, m_height - 24);
    g_windowMgr.RecordWindowRect(this);
}

// ---- Messages ----

intptr_t UIMerchantItemLogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    switch (message) {
        case kMsgClick:
            // One class serves both logs, so the id to delete comes from the log kind.
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(WindowId());
            return 0;
        case kMsgGripResize:
            // Dragging changes the height alone; the width in the message is ignored.
            if (a1 == UIResizer::kBottom) ResizeFromGrip(static_cast<int32_t>(a3));
            return 0;
        case kMsgAppendTrade:
            if (a1 != 0) {
                AppendTrade(*reinterpret_cast<const ITEM_RECORD*>(a1), static_cast<int32_t>(a2),
                            static_cast<int32_t>(a3));
            }
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerchantItemLogWnd::AppendTrade(const ITEM_RECORD& item, int32_t partnerId, int32_t tradeTime) {
    // The record is copied, so the sender keeps ownership of its own. Each append adds one entry
    // here and one to m_lines, which keeps the positions equal.
    m_items.push_back(item);
    lcData line;
    // The name may be the unknown-name text at this point; the partner id is stored with it so
    // that OnProcess can ask again.
    line.partnerName = GetPlayerNameByID(static_cast<uint32_t>(partnerId));
    line.itemName = item.GetDisplayName();
    line.tradeTime = tradeTime;
    line.partnerId = partnerId;
    m_lines.push_back(line);
    Invalidate();
    UpdateScrollRange();
}

// Names that had not arrived when their trade was logged are asked again
// until the dictionary knows them.
void UIMerchantItemLogWnd::OnProcess() {
    const std::string unknown = MsgStr(kMsgUnknownName);
    bool replaced = false;
    for (lcData& line : m_lines) {
        // Names already resolved are skipped, so the lookup runs just for lines that still show
        // the placeholder.
        if (line.partnerName != unknown) continue;
        line.partnerName = GetPlayerNameByID(static_cast<uint32_t>(line.partnerId));
        replaced = replaced || line.partnerName != unknown;
    }
    // A redraw is asked for only if at least one name really changed.
    if (replaced) Invalidate();
}

// ---- Drawing ----

std::string UIMerchantItemLogWnd::PartnerColumnText(const std::string& name) {
    if (name.size() <= kPartnerNameBytes) return name;
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t end = 0;
    while (end < name.size()) {
        const size_t next = platform::NextCharOffset(codePage, name, end);
        // Stops before the character that would pass the limit. A name of fifteen two-byte
        // characters has boundaries at 24 and 26, so 24 bytes are kept. The second test ends the
        // loop if the offset fails to advance.
        if (next > kPartnerNameBytes || next <= end) break;
        end = next;
    }
    return name.substr(0, end);
}

std::string UIMerchantItemLogWnd::ZidoColumnText(int32_t zido) {
    const std::string grouped = shopwnd::GroupedNumber(zido);
    // The number is padded on the left to ten characters; a longer one is not cut.
    return shopwnd::Format(" %10s Zido", {grouped.c_str()});
}

std::string UIMerchantItemLogWnd::TimeColumnText(int32_t tradeTime) {
    // Negative times count as 0, and a time that cannot be broken down falls back to a
    // default-constructed date instead of failing.
    const platform::LocalDateTime local =
        platform::BreakDownLocalTime(std::max(tradeTime, 0)).value_or(platform::LocalDateTime());
    return shopwnd::Format("%02d/%02d - %02d:%02d:%02d",
                           {static_cast<int32_t>(local.month), static_cast<int32_t>(local.day),
                            static_cast<int32_t>(local.hour), static_cast<int32_t>(local.minute),
                            static_cast<int32_t>(local.second)});
}

void UIMerchantItemLogWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // At title-bar height there is no body to draw.
    if (m_height == kTitleHeight) return;
    FillBox(0, kGridTop, m_width, m_height - kFrameHeight, GetColorChipGdi(2, 2));
    DrawSideEdges(true);
    // Cell backgrounds cover the full grid, including rows that have no trade.
    const int32_t slotRows = (m_height - kFrameHeight) / kCellSize;
    for (int32_t r = 0; r < slotRows; ++r) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * r);

    int32_t row = 0;
    for (size_t position = 0; position < m_items.size() && position < m_lines.size(); ++position) {
        if (row >= m_visibleRows) break;
        const ITEM_RECORD& item = m_items[position];
        // Scrolled-off and hidden egg items use up no row, because row advances only after a line
        // is drawn. With m_firstRow at 2, position 2 lands in row 0.
        if (static_cast<int32_t>(position) < m_firstRow || IsHiddenEggItem(item)) continue;
        const lcData& line = m_lines[position];
        const int32_t top = kCellSize * row;
        const int32_t textY = top + 29;
        DrawItemIcon(kGridLeft + kIconInset, top + 21, &item, false, false);
        const std::string partner = PartnerColumnText(line.partnerName);
        // The amount comes from the record's price, which carries the zido of the trade report.
        const std::string zido = ZidoColumnText(item.m_price);
        const std::string time = TimeColumnText(line.tradeTime);
        DrawTextAt(m_width - kLogWndPartnerInset, textY, partner.c_str(), 0, 0, kLogWndFontHeight,
                   kLogWndTextColour, 0, 0);
        DrawTextAt(m_width - kLogWndZidoInset, textY, zido.c_str(), 0, 0, kLogWndFontHeight, kLogWndTextColour,
                   0, 0);
        DrawTextAt(m_width - kLogWndTimeInset, textY, time.c_str(), 0, 0, kLogWndFontHeight, kLogWndTextColour,
                   0, 0);
        ++row;
    }
    DrawButtonBar(2, m_width, 1);
}

// ---- Mouse ----

int32_t UIMerchantItemLogWnd::LoggedPositionAt(int32_t x, int32_t y) const {
    // The strip under the scroll bar belongs to no cell.
    if (x >= m_width - kScrollBarArea) return -1;
    const int32_t cell = CellAt(x, y, false);
    return cell < 0 ? -1 : PositionOfCell(cell);
}

void UIMerchantItemLogWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t position = LoggedPositionAt(x, y);
    if (position < 0) return;
    // The index is used without a further check, so LoggedPositionAt must return -1 for a cell
    // with no item behind it.
    const ITEM_RECORD& item = m_items[static_cast<size_t>(position)];
    const std::string name = item.GetDisplayName();
    // The option count is mentioned just for identified items that have options.
    const bool withOptions = item.m_identified != 0 && item.m_optionCount > 0;
    const std::string text =
        withOptions ? shopwnd::FormatMsg(kLogWndBalloonWithOptions, {name.c_str(), item.m_optionCount, item.m_count})
                    : shopwnd::FormatMsg(kLogWndBalloon, {name.c_str(), item.m_count});
    shopwnd::ShowRowBalloon(*this, x, y, text, item);
}

void UIMerchantItemLogWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t position = LoggedPositionAt(x, y);
    if (position >= 0) shopwnd::ShowItemInfo(this, m_items[static_cast<size_t>(position)], 0);
}
