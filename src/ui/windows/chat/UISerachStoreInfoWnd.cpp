/*
 * Searches the offers of player shops by item name and shows the results page by page. Search
 * turns the typed names into item ids, checks the prices and sends the request; answers come in as
 * kMsgAnswer, and TakeAnswer picks the status text and ends the wait. The offers live in the
 * shared store search state, and drawing, mouse handling and paging index them through m_page,
 * which counts from 1. m_searching marks a request under way and keeps painting from enabling the
 * find button. A double click on a shop title asks the server for that shop, and Close tells the
 * server and empties the shared results.
 */
#include "ui/windows/chat/UISerachStoreInfoWnd.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "data/StoreSearchState.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UITextButton.h"

namespace {

constexpr uint16_t kStoreSearchRequest = 0x0835;
constexpr uint16_t kStoreNextPageRequest = 0x0838;
constexpr uint16_t kStoreCloseRequest = 0x083B;
constexpr uint16_t kStoreShopRequest = 0x083C;
// The bytes before the ids: request id 2, length 2, kind 1, highest price 4, lowest price 4 and
// the two id counts 1 each, 15 in all. It must change along with the packet built in Search.
constexpr size_t kStoreSearchRequestHead = 15;

constexpr int32_t kStoreMsgKindFirst = 1778;
constexpr int32_t kStoreMsgKindSecond = 1779;
constexpr int32_t kStoreMsgTitle = 1780;
constexpr int32_t kStoreMsgColumnShop = 1781;
constexpr int32_t kStoreMsgColumnItem = 1060;
constexpr int32_t kStoreMsgColumnCount = 1782;
constexpr int32_t kStoreMsgColumnPrice = 1783;
constexpr int32_t kStoreMsgTooManyIds = 1784;
constexpr int32_t kStoreMsgAskForShop = 1785;
constexpr int32_t kStoreMsgPartialMatch = 1788;
constexpr int32_t kStoreMsgServerRefused = 1798;
constexpr int32_t kStoreMsgNoSuchItem = 1799;
constexpr int32_t kStoreMsgNoSearchesLeft = 1800;
constexpr int32_t kStoreMsgCardHint = 1801;
constexpr int32_t kStoreMsgSearchesLeft = 1802;
constexpr int32_t kStoreMsgNothingFound = 1803;
constexpr int32_t kStoreMsgBadPrice = 1804;
constexpr int32_t kStoreMsgNoItemName = 1809;
constexpr int32_t kStoreMsgNoSuchCard = 1812;
constexpr int32_t kStoreMsgShopGone = 1797;
constexpr int32_t kStoreMsgNoOffers = 1102;
constexpr int32_t kStoreMsgPreviousPage = 1053;
constexpr int32_t kStoreMsgNextPage = 1054;

constexpr int32_t kStoreItemInfoWnd = 12;
constexpr int32_t kStoreHoverCursor = 2;
constexpr int32_t kStoreYesNoBox = 2;
constexpr int32_t kStoreBoxWidth = 280;
constexpr int32_t kStoreBoxHeight = 120;
constexpr int32_t kStoreFieldLength = 50;

// Red sits in the low byte and blue in the third, so pure red is 255, not 0xFF0000.
constexpr uint32_t StoreRgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
constexpr uint32_t kStoreFrameGrey = StoreRgb(192, 192, 192);
constexpr uint32_t kStoreHeaderBand = StoreRgb(254, 255, 223);
constexpr uint32_t kStoreLabelPink = StoreRgb(255, 60, 127);
constexpr uint32_t kStoreWhite = StoreRgb(255, 255, 255);
constexpr uint32_t kStoreBlack = 0;
constexpr uint32_t kStoreStatusRed = StoreRgb(255, 0, 0);
constexpr uint32_t kStoreSelectedRow = StoreRgb(202, 223, 251);
constexpr uint32_t kStorePageGrey = StoreRgb(142, 142, 142);
constexpr uint32_t kStorePageHover = StoreRgb(0, 183, 239);

// The list: its left edge, the header's top and the first row's top.
constexpr int32_t kStoreListLeft = 5;
constexpr int32_t kStoreListTop = 80;
constexpr int32_t kStoreRowsTop = 100;
// The columns' borders: icon, shop title, item, count, price.
constexpr int32_t kStoreShopColumn = 50;
constexpr int32_t kStoreItemColumn = 160;
constexpr int32_t kStoreCountColumn = 330;
constexpr int32_t kStorePriceColumn = 360;
constexpr int32_t kStorePriceRight = 435;

bool StoreIsPreviousPageOrNext(int32_t id) {
    return id == UISerachStoreInfoWnd::kPreviousPageId || id == UISerachStoreInfoWnd::kNextPageId;
}

// Falls back to the unformatted message when the format does not take the value, so the caller
// always has a text to show.
std::string StoreFormatted(int32_t messageId, int32_t value) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(messageId), {value}).IsOk()) text = MsgStr(messageId);
    return text;
}

// Sends a request of a fixed length as the packet table gives it.
void StoreSendFixedRequest(platform::ByteWriter& packet) {
    CMorConnection* connection = CMorConnection::GetInstance();
    std::vector<uint8_t>& bytes = packet.Bytes();
    // The first two bytes hold the request id, so anything shorter cannot be looked up.
    if (connection == nullptr || bytes.size() < 2) return;
    // The id is stored low byte first: 0x38 followed by 0x08 reads back as 0x0838.
    const uint16_t id = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    // A request whose size differs from the packet table's is dropped without a sign to the
    // caller. Whoever adds a field to such a request has to change the table as well.
    if (connection->GetPacketSize(id) != static_cast<int32_t>(bytes.size())) return;
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// For requests that are nothing but their id; the packet table must give them a size of 2.
void StoreSendIdOnly(uint16_t id) {
    platform::ByteWriter packet;
    packet.U16(id);
    StoreSendFixedRequest(packet);
}

}  // namespace

// Marks the search as open in the shared state. Close clears the flag but the destructor does not,
// so a window destroyed in another way leaves it set.
UISerachStoreInfoWnd::UISerachStoreInfoWnd() { GetStoreSearchState().windowFlag = 1; }

UISerachStoreInfoWnd::~UISerachStoreInfoWnd() = default;

UIEditCtrl* UISerachStoreInfoWnd::MakeField(int32_t x, bool enabled) {
    auto* field = new UIEditCtrl();
    field->Create(76, 16);
    field->Move(x, 36);
    field->m_maxLength = kStoreFieldLength;
    field->SetBackColor(232, 232, 232);
    field->SetBorderColor(192, 192, 192);
    field->m_fillOnly = 0;
    // Only a starting value for the card and price fields: OnDraw sets it again at each paint from
    // whether the item field has text.
    field->m_readOnly = enabled ? 0 : 1;
    AddChild(field);
    return field;
}

UITextButton* UISerachStoreInfoWnd::MakePageButton(int32_t messageId, int32_t id) {
    auto* button = new UITextButton();
    button->SetTextAndStyle(MsgStr(messageId), kStorePageGrey, 0, 12, false, false);
    button->m_hoverColour = kStorePageHover;
    // Sets the width that OnCreate needs to place the previous-page button.
    button->SizeToText();
    button->SetToolTip(MsgStr(messageId));
    // SendMsg looks for this id in a1 of a left click to tell the two page buttons apart.
    button->m_id = id;
    AddChild(button);
    return button;
}

void UISerachStoreInfoWnd::OnCreate(int32_t w, int32_t h) {
    const int32_t kindLabels[2] = {kStoreMsgKindFirst, kStoreMsgKindSecond};
    for (int32_t kind = 0; kind < 2; ++kind) {
        auto* button = new UIRadioBtn();
        button->Create(w / 2, 12);
        button->Move(kind == 0 ? 10 : 50, 40);
        button->SetText(MsgStr(kindLabels[kind]));
        button->m_id = kKindButtonId;
        // Both radio buttons share one id; this parameter tells them apart and is read as a2 in
        // SendMsg.
        button->m_clickParam = kind;
        AddChild(button);
        if (kind == m_searchKind) button->SendMsg(nullptr, UIRadioBtn::kMsgSetState, 1);
        m_kindButtons[static_cast<size_t>(kind)] = button;
    }
    m_itemField = MakeField(100, true);
    m_cardField = MakeField(187, false);
    m_cardField->SetText(MsgStr(kStoreMsgCardHint));
    m_minPriceField = MakeField(275, false);
    m_maxPriceField = MakeField(364, false);

    m_partialMatchBox = new UICheckBox();
    m_partialMatchBox->Create(160, 12);
    m_partialMatchBox->Move(100, 60);
    m_partialMatchBox->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                          MsgStr(kStoreMsgPartialMatch));
    m_partialMatchBox->m_id = kPartialMatchId;
    m_partialMatchBox->SetCheckSilent(m_partialMatch);
    AddChild(m_partialMatchBox);

    m_findButton = new UIBitmapButton();
    m_findButton->SetBitmapName("유저인터페이스\\btn_find.bmp", 0);
    m_findButton->SetBitmapName("유저인터페이스\\btn_find_a.bmp", 1);
    m_findButton->SetBitmapName("유저인터페이스\\btn_find_b.bmp", 2);
    // The size comes from the largest bitmap loaded, so the three names have to be set first.
    m_findButton->Create(m_findButton->m_maxBitmapWidth, m_findButton->m_maxBitmapHeight);
    m_findButton->Move(w - 45, 56);
    m_findButton->m_id = kFindButtonId;
    AddChild(m_findButton);

    m_previousButton = MakePageButton(kStoreMsgPreviousPage, kPreviousPageId);
    // Ends 20 pixels left of the window's middle, as the next-page button starts 20 pixels right
    // of it.
    m_previousButton->Move(w / 2 - m_previousButton->m_width - 20, h - 21);
    m_nextButton = MakePageButton(kStoreMsgNextPage, kNextPageId);
    m_nextButton->Move(w / 2 + 20, h - 21);

    MakeBaseButton();
    MakeCloseButton("", 0);
    // With a1 at 0 this is no server answer but a refresh: it sets the page buttons to match the
    // results already in the shared state.
    SendMsg(nullptr, kMsgAnswer, 0, 0);
    g_windowMgr.SetFocusEdit(m_itemField);
    m_defPushId = kFindButtonId;
}

// ---- Drawing ----

void UISerachStoreInfoWnd::OnDraw() {
    const bool hasItemText = m_itemField != nullptr && m_itemField->GetText()[0] != '\0';
    // Skipped while a search runs, because painting would otherwise enable the button that Search
    // has just disabled. At other times the item text decides, whatever EnableFind set before.
    if (m_findButton != nullptr && !m_searching) m_findButton->m_disabled = !hasItemText;
    // Card name and prices only narrow an item search, so they stay locked until an item name is
    // typed.
    for (UIEditCtrl* field : {m_cardField, m_minPriceField, m_maxPriceField})
        if (field != nullptr) field->m_readOnly = hasItemText ? 0 : 1;
    DrawTitleBar(true, MsgStr(kStoreMsgTitle), 0);
    DrawPanelBack(17, m_width, nullptr);
    DrawCaptions();
    DrawListFrame();
    if (!m_statusText.empty())
        DrawTextAt(5, m_height - 20, m_statusText.c_str(), 0, 0, 12, kStoreStatusRed, 0, 0);
    DrawRows();
}

void UISerachStoreInfoWnd::DrawCaptions() {
    const std::pair<int32_t, const char*> labels[] = {
        {5, "Type"}, {98, "Item"}, {185, "Card"}, {273, "Zido"}};
    for (const auto& [x, text] : labels)
        DrawOutlinedText(x, 20, text, 0, kStoreLabelPink, kStoreWhite, 0, 11, 1, 0);
    DrawTextAt(353, 38, "~", 0, 0, 12, kStoreBlack, 0, 0);
    const std::string left = StoreFormatted(kStoreMsgSearchesLeft, GetStoreSearchState().searchesLeft);
    DrawTextRightAligned(m_width - 60, 60, left.c_str(), 0, 0, 12, kStoreBlack, 0);
}

void UISerachStoreInfoWnd::DrawListFrame() {
    const int32_t width = m_width - 2 * kStoreListLeft;
    FillBox(kStoreListLeft, kStoreListTop, width, 20, kStoreHeaderBand);
    // The 21 extra pixels are the header's 20 and the dividing line below it.
    DrawRoundBox(kStoreListLeft, kStoreListTop, width, kRowsPerPage * kRowHeight + 21, kStoreFrameGrey);
    DrawBox(kStoreShopColumn, kStoreListTop, kStoreItemColumn - kStoreShopColumn, 21, kStoreFrameGrey);
    DrawBox(kStoreCountColumn, kStoreListTop, kStorePriceColumn - kStoreCountColumn, 21, kStoreFrameGrey);
    FillBox(kStoreListLeft, kStoreRowsTop, width, 1, kStoreFrameGrey);
    const std::pair<int32_t, int32_t> columns[] = {{kStoreMsgColumnShop, kStoreShopColumn},
                                                   {kStoreMsgColumnItem, kStoreItemColumn},
                                                   {kStoreMsgColumnCount, kStoreCountColumn},
                                                   {kStoreMsgColumnPrice, kStorePriceColumn}};
    // The right border of each column, in the same order as the entries above; a new column needs
    // an entry in both. The item column, for example, is 330 - 160 = 170 pixels wide.
    const int32_t ends[] = {kStoreItemColumn, kStoreCountColumn, kStorePriceColumn, kStorePriceRight};
    for (size_t i = 0; i < std::size(columns); ++i) {
        DrawTextCentered(columns[i].second, 85, MsgStr(columns[i].first), ends[i] - columns[i].second, 0, 12,
                         kStoreBlack, 0);
    }
}

void UISerachStoreInfoWnd::DrawRows() {
    const std::vector<STORE_SEARCH_RESULT>& results = GetStoreSearchState().results;
    // Page 1 starts at offer 0, and page 2 at offer kRowsPerPage.
    const size_t first = static_cast<size_t>(m_page - 1) * kRowsPerPage;
    // The page may lie past the end of the results, since NextPage raises m_page before the
    // server's next offers are there. The list then stays empty and only the page number is drawn.
    if (first < results.size()) {
        for (int32_t row = 0; row < kRowsPerPage && first + static_cast<size_t>(row) < results.size(); ++row)
            DrawRow(row, results[first + static_cast<size_t>(row)]);
    }
    char page[32];
    std::snprintf(page, sizeof(page), " %d ", m_page);
    DrawTextCentered(0, m_height - 20, page, m_width, 0, 12, kStoreBlack, 0);
}

void UISerachStoreInfoWnd::DrawRow(int32_t row, const STORE_SEARCH_RESULT& offer) {
    const int32_t y = row * kRowHeight + kStoreRowsTop;
    const int32_t width = m_width - 2 * kStoreListLeft;
    if (row == m_selectedRow) FillBox(kStoreListLeft, y, width, kRowHeight, kStoreSelectedRow);
    // One pixel taller than the row, so that neighbouring rows share their border line.
    DrawBox(kStoreShopColumn, y, kStoreItemColumn - kStoreShopColumn, kRowHeight + 1, kStoreFrameGrey);
    DrawBox(kStoreCountColumn, y, kStorePriceColumn - kStoreCountColumn, kRowHeight + 1, kStoreFrameGrey);
    // The last row needs no line, as the list's frame closes it.
    if (row < kRowsPerPage - 1) FillBox(kStoreListLeft, y + kRowHeight, width, 1, kStoreFrameGrey);
    DrawItemIconOnly(13, y, &offer.item, true);
    const int32_t textY = y + 7;
    const std::string title = offer.ShownTitle();
    // Cut at 100 pixels from x 55, the title ends by 155, short of the border at 160. The item
    // name below ends by 325 in the same way, before the border at 330.
    DrawTextAt(55, textY, CutTextWithEllipsis(title.c_str(), 100, 0, 12, 0), 0, 0, 12, kStoreBlack, 0, 0);
    const std::string name = offer.item.GetDisplayName();
    DrawTextAt(165, textY, CutTextWithEllipsis(name.c_str(), 160, 0, 12, 0), 0, 0, 12, kStoreBlack, 0, 0);
    const std::string count = std::to_string(offer.count);
    DrawTextCentered(kStoreCountColumn, textY, count.c_str(), kStorePriceColumn - kStoreCountColumn, 0, 12,
                     kStoreBlack, 0);
    const std::string price = UIWindowMgr::FormatThousands(offer.price, true, false) + " Z";
    // Right-aligned: the text's own width is taken off the column's right edge.
    DrawNumberColoredText(offer.price, price.c_str(),
                          kStorePriceRight - GetTextWidth(price.c_str(), 0, 0, 12, 0, 0), textY);
}

// ---- Mouse ----

ITEM_RECORD UISerachStoreInfoWnd::GetRowItem(int32_t x, int32_t y) {
    const STORE_SEARCH_RESULT* offer = OfferAt(x, y);
    return offer != nullptr ? offer->item : ITEM_RECORD();
}

// Finds the offer under a point and selects its row in the same step, so each call changes the
// highlight. A row below the last offer is still selected although the result is null. The pointer
// leads into the shared results and holds only until that list changes.
const STORE_SEARCH_RESULT* UISerachStoreInfoWnd::OfferAt(int32_t x, int32_t y) {
    m_selectedRow = -1;
    const std::vector<STORE_SEARCH_RESULT>& results = GetStoreSearchState().results;
    // The edges themselves do not count, which keeps the row computed below between 0 and
    // kRowsPerPage - 1.
    if (results.empty() || x <= kStoreListLeft || x >= m_width - 10 || y <= kStoreRowsTop ||
        y >= kRowsPerPage * kRowHeight + kStoreRowsTop)
        return nullptr;
    const int32_t row = (y - kStoreRowsTop) / kRowHeight;
    m_selectedRow = row;
    const size_t index = static_cast<size_t>(m_page - 1) * kRowsPerPage + static_cast<size_t>(row);
    return index < results.size() ? &results[index] : nullptr;
}

void UISerachStoreInfoWnd::OnMouseHover(int32_t x, int32_t y) {
    const STORE_SEARCH_RESULT* offer = OfferAt(x, y);
    CMode* mode = g_modeHost.GetCurrentMode();
    const bool iconColumn = x > kStoreListLeft && x < kStoreShopColumn;
    const bool shopColumn = x > kStoreShopColumn && x < kStoreItemColumn;
    const bool itemColumn = x > kStoreItemColumn && x < kStoreCountColumn;
    if (offer != nullptr && (iconColumn || shopColumn || itemColumn)) {
        // Snaps the balloon to a 32 pixel grid so that it does not follow every small movement.
        // The point 100, 120 gives 60 / 32 * 32 + 40 = 72 and 103 / 32 * 32 + 1 = 97.
        int32_t balloonX = (x - 40) / 32 * 32 + 40;
        int32_t balloonY = (y - 17) / 32 * 32 + 1;
        GetGlobalCoor(balloonX, balloonY);
        std::string text;
        if (shopColumn) {
            text = offer->ShownTitle();
            // The cursor changes only over the shop title, the one column where a double click
            // does something.
            if (mode != nullptr) mode->SetCursor(kStoreHoverCursor);
        } else {
            text = offer->item.GetDisplayName();
        }
        if (!text.empty() && mode != nullptr) {
            mode->ShowBalloonText(text.c_str(), balloonX, balloonY,
                                  GetClientState().GetItemNameColor(offer->item), 0);
        }
    }
    // Repaints even without an offer, since OfferAt may have moved or dropped the highlight.
    Invalidate();
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const STORE_SEARCH_RESULT* offer = OfferAt(x, y);
    // The inclusive range 51 to 159 is the shop title column, the same pixels that OnMouseHover
    // tests with strict comparisons.
    if (offer == nullptr || x < 51 || x > 159) return;
    // Copied before the question is asked: the shared results may change while the modal box is
    // open, and the pointer would then dangle.
    const STORE_SEARCH_RESULT chosen = *offer;
    // With the option at 0 the question is skipped and the shop is asked for at once.
    if (GetStoreSearchState().confirmOption != 0 &&
        g_windowMgr.ModalMsgBox(MsgStr(kStoreMsgAskForShop), kStoreYesNoBox, 1, 0, 0,
                                UIWindowMgr::kMessageBoxTitle, kStoreBoxWidth, kStoreBoxHeight) != kAnswerYes)
        return;
    AskForShop(chosen);
}

void UISerachStoreInfoWnd::AskForShop(const STORE_SEARCH_RESULT& offer) {
    STORE_SEARCH_STATE& search = GetStoreSearchState();
    search.ClearSelection();
    platform::ByteWriter packet;
    packet.U16(kStoreShopRequest);
    // On the wire secondId comes before firstId. It is also the value kept as the selected seller
    // below.
    packet.U32(offer.secondId);
    packet.U32(offer.firstId);
    packet.U32(static_cast<uint32_t>(ItemIdOf(offer.item)));
    StoreSendFixedRequest(packet);
    search.selectedSeller = static_cast<int32_t>(offer.secondId);
}

void UISerachStoreInfoWnd::OnRBtnDown(int32_t x, int32_t y) {
    const STORE_SEARCH_RESULT* offer = OfferAt(x, y);
    if (offer == nullptr) return;
    const bool iconColumn = x > kStoreListLeft && x < kStoreShopColumn;
    const bool itemColumn = x > kStoreItemColumn && x < kStoreCountColumn;
    if (!iconColumn && !itemColumn) return;
    // The item info window is handed the address of this local copy, which is gone when the
    // handler returns, so it may use the pointer only during the call.
    ITEM_RECORD item = offer->item;
    if (UIWindow* info = g_windowMgr.MakeWindow(kStoreItemInfoWnd))
        info->SendMsg(nullptr, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}

// ---- Messages ----

intptr_t UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                       intptr_t a3, intptr_t a4) {
    if (message == kWndMsgCommand) {
        switch (a1) {
            case kCloseButtonId:
                Close();
                return 0;
            case kPartialMatchId:
                m_partialMatch = a2 != 0 ? 1 : 0;
                return 0;
            case kKindButtonId:
                ChooseKind(static_cast<int32_t>(a2));
                return 0;
            case kFindButtonId:
                Search();
                return 0;
            default:
                break;
        }
    } else if (message == kMsgAnswer) {
        // a1 at 1 means that a2 holds an answer code. Any other value is a refresh, which the
        // window also sends to itself after paging and after a failed search.
        if (a1 == 1) {
            TakeAnswer(a2);
        } else {
            // Only written while a search is still marked as running. Search clears m_searching
            // before its own refresh, so the reason it has just put in the status line is not
            // overwritten.
            if (GetStoreSearchState().results.empty() && m_searching)
                m_statusText = MsgStr(kStoreMsgNoOffers);
            UpdatePageButtons();
        }
        return 0;
    } else if (message == UITextButton::kMsgLeftClick &&
               StoreIsPreviousPageOrNext(static_cast<int32_t>(a1))) {
        if (a1 == kPreviousPageId) {
            PreviousPage();
        } else {
            NextPage();
        }
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// Clears the old status text first, so a code without a text of its own leaves the line empty.
// Codes that leave the switch by break end the wait, enable the find button and refresh the page
// buttons.
void UISerachStoreInfoWnd::TakeAnswer(intptr_t code) {
    STORE_SEARCH_STATE& search = GetStoreSearchState();
    m_statusText.clear();
    switch (code) {
        case 0:
            m_page = 1;
            // Finding nothing also removes the offers of the previous search, which would
            // otherwise stay listed under the message.
            search.results.clear();
            search.moreResults = 0;
            m_statusText = MsgStr(kStoreMsgNothingFound);
            break;
        // This code is also raised by Search itself, when the names match too many ids to send.
        case 1:
            m_statusText = MsgStr(kStoreMsgTooManyIds);
            break;
        case 2:
            m_statusText = MsgStr(kStoreMsgServerRefused);
            break;
        case 3:
            g_windowMgr.ModalMsgBox(MsgStr(kStoreMsgNoSearchesLeft), 0, 1, 0, 0,
                                    UIWindowMgr::kMessageBoxTitle, kStoreBoxWidth, kStoreBoxHeight);
            return;
        // Concerns a shop asked for from the list, not a search, so page and results stay as they
        // are and only the selection is dropped.
        case 4:
            search.ClearSelection();
            g_windowMgr.ModalMsgBox(MsgStr(kStoreMsgShopGone), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                    kStoreBoxWidth, kStoreBoxHeight);
            return;
        case kAnswerNewSearch:
            // The old page number might lie past the end of the new results.
            m_page = 1;
            break;
        default:
            break;
    }
    m_searching = 0;
    EnableFind(true);
    UpdatePageButtons();
}

void UISerachStoreInfoWnd::UpdatePageButtons() {
    const STORE_SEARCH_STATE& search = GetStoreSearchState();
    if (m_previousButton != nullptr) m_previousButton->SetActive(m_page != 1);
    if (m_nextButton != nullptr) {
        // There is a next page if the results held here go beyond the current one or if the server
        // has reported more. On page 2, exactly two pages of results do not count as further.
        const bool further = static_cast<size_t>(m_page) * kRowsPerPage < search.results.size();
        m_nextButton->SetActive(search.moreResults != 0 || further);
    }
    Invalidate();
}

// Any other kind is ignored, because the value goes into the request as it is. Both buttons are
// set explicitly, so exactly one is on. They are used without a null test, so OnCreate must have
// run.
void UISerachStoreInfoWnd::ChooseKind(int32_t kind) {
    if (kind < 0 || kind > 1) return;
    m_searchKind = kind;
    for (int32_t k = 0; k < 2; ++k) {
        UIRadioBtn* button = m_kindButtons[static_cast<size_t>(k)];
        button->SendMsg(nullptr, UIRadioBtn::kMsgSetState, k == kind ? 1 : 0);
        button->Invalidate();
    }
}

void UISerachStoreInfoWnd::EnableFind(bool enabled) {
    if (m_findButton == nullptr) return;
    m_findButton->m_disabled = !enabled;
    m_findButton->Invalidate();
}

void UISerachStoreInfoWnd::PreviousPage() {
    if (m_page <= 1) return;
    m_selectedRow = -1;
    --m_page;
    // Going back never needs the server: the earlier pages are still in the shared results, and a
    // refresh is enough.
    SendMsg(nullptr, kMsgAnswer, 0, 0);
}

void UISerachStoreInfoWnd::NextPage() {
    m_selectedRow = -1;
    const STORE_SEARCH_STATE& search = GetStoreSearchState();
    // Pages already held are shown at once. Only past the end of the results is the server asked,
    // and then its answer, not this method, brings the page buttons up to date.
    if (static_cast<size_t>(m_page) * kRowsPerPage < search.results.size()) {
        ++m_page;
        SendMsg(nullptr, kMsgAnswer, 0, 0);
    } else if (search.moreResults != 0) {
        ++m_page;
        StoreSendIdOnly(kStoreNextPageRequest);
    }
}

void UISerachStoreInfoWnd::Close() {
    StoreSendIdOnly(kStoreCloseRequest);
    STORE_SEARCH_STATE& search = GetStoreSearchState();
    search.ClearSelection();
    search.results.clear();
    // A closed search does not come back on the next map.
    search.windowFlag = 0;
    // Comes last because it ends this window's life; no member may be touched after it.
    g_windowMgr.DeleteWindow(kWindowId);
}

// ---- The search ----

bool UISerachStoreInfoWnd::ReadPrices(int32_t& minPrice, int32_t& maxPrice) const {
    const std::string minText = m_minPriceField->GetText();
    const std::string maxText = m_maxPriceField->GetText();
    minPrice = std::atoi(minText.c_str());
    maxPrice = std::atoi(maxText.c_str());
    // An empty highest price counts as no limit for this test and is passed on as 0. A lowest
    // price of 500 alone is therefore accepted, while 500 with a highest price of 400 is not.
    if (!maxText.empty() && maxPrice < minPrice) return false;
    // Converting the number back must give the typed text exactly. This turns down "12a", which
    // reads as 12, and "007", which reads as 7; an empty field is allowed.
    if (!minText.empty() && minText != std::to_string(minPrice)) return false;
    if (!maxText.empty() && maxText != std::to_string(maxPrice)) return false;
    return true;
}

void UISerachStoreInfoWnd::Search() {
    // Also serves as the "still valid" flag of this method: each failed check writes its reason to
    // the status line and sets it to 0, and the later steps then do nothing.
    m_searching = 1;
    EnableFind(false);
    const std::string itemText = m_itemField->GetText();
    std::string cardText = m_cardField->GetText();
    // The card field's hint is no card name.
    if (cardText == MsgStr(kStoreMsgCardHint)) cardText.clear();
    std::vector<int32_t> itemIds;
    std::vector<int32_t> cardIds;
    const bool partial = m_partialMatch != 0;
    if (itemText.empty()) {
        m_statusText = MsgStr(kStoreMsgNoItemName);
        m_searching = 0;
    } else {
        itemIds = SearchItemsByName(itemText, false, partial);
        if (itemIds.empty()) {
            m_statusText = MsgStr(kStoreMsgNoSuchItem);
            m_searching = 0;
        }
    }
    if (m_searching && !cardText.empty()) {
        // The same lookup as for the item, but with the card flag set. The partial match box
        // applies to both names.
        cardIds = SearchItemsByName(cardText, true, partial);
        if (cardIds.empty()) {
            m_statusText = MsgStr(kStoreMsgNoSuchCard);
            m_searching = 0;
        }
    }
    if (m_searching && itemIds.size() + cardIds.size() > kMostSearchIds) {
        // Treated as if the server had sent code 1: TakeAnswer sets the text, clears m_searching
        // and enables the find button, so nothing is left to undo here.
        SendMsg(nullptr, kMsgAnswer, 1, 1);
        return;
    }
    int32_t minPrice = 0;
    int32_t maxPrice = 0;
    if (m_searching && !ReadPrices(minPrice, maxPrice)) {
        m_statusText = MsgStr(kStoreMsgBadPrice);
        m_searching = 0;
    }
    if (m_searching) {
        // Three item ids and one card id give 15 + 4 * 4 = 31 bytes.
        const size_t length = kStoreSearchRequestHead + 4 * (itemIds.size() + cardIds.size());
        platform::ByteWriter packet;
        packet.U16(kStoreSearchRequest);
        packet.U16(static_cast<uint16_t>(length));
        packet.U8(static_cast<uint8_t>(m_searchKind));
        // The highest price goes before the lowest.
        packet.U32(static_cast<uint32_t>(maxPrice));
        packet.U32(static_cast<uint32_t>(minPrice));
        packet.U8(static_cast<uint8_t>(itemIds.size()));
        packet.U8(static_cast<uint8_t>(cardIds.size()));
        // Item ids come first and card ids follow without a separator; the two counts above are
        // what divides them.
        for (const int32_t id : itemIds) packet.U32(static_cast<uint32_t>(id));
        for (const int32_t id : cardIds) packet.U32(static_cast<uint32_t>(id));
        CMorConnection* connection = CMorConnection::GetInstance();
        if (length > kMostRequestBytes || connection == nullptr) {
            m_searching = 0;
        } else {
            // Sent directly, since the length varies with the number of ids and
            // StoreSendFixedRequest passes only requests of the table's exact size.
            connection->Send(static_cast<int32_t>(length), packet.Bytes().data());
        }
    }
    // Reached with the flag still set only when the request went out; the find button then stays
    // disabled until TakeAnswer. In all other cases the button is given back here.
    if (!m_searching) {
        EnableFind(true);
        SendMsg(nullptr, kMsgAnswer, 0, 0);
    }
}
