/*
 * Runs the cash shop window: a paged catalogue of tabs on the left, a purchase list on the right,
 * and the packets that buy, refresh and close. The catalogue lists and the purchase list live in
 * the client state; m_items and m_purchaseDisplay are copies for drawing and hit tests, so they
 * must be rebuilt after the lists change. Items move between the two sides by drag and drop, with
 * the drag itself held by the game mode. m_total follows each addition and removal and is what a
 * purchase is checked against. A second, small window only holds the button that asks the mode to
 * open the shop.
 */
#include "ui/windows/basic/UIoVaultWnd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "ui/UIGameModeLink.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kVaultBaseFolder = "유저인터페이스\\basic_interface\\";
constexpr const char* kVaultRootFolder = "유저인터페이스\\";
constexpr const char* kVaultBackground = "유저인터페이스\\basic_interface\\OV_BackGround3.bmp";
constexpr const char* kVaultCollectionFolder = "유저인터페이스\\collection\\";
constexpr const char* kVaultSubkey = "\\Orbvault";
constexpr const char* kVaultCategoryValue = "CASH_CATEGORY";

// Message-table texts.
constexpr int32_t kVaultMsgNoMatch = 1069;
// Shown when the points text is invalid or the balances do not cover the total.
constexpr int32_t kVaultMsgPointsShort = 1254;
constexpr int32_t kVaultMsgPointsLabel = 1306;
constexpr int32_t kVaultMsgPrice = 1854;
constexpr int32_t kVaultMsgCount = 1855;
constexpr int32_t kVaultMsgCountWord = 1856;
constexpr int32_t kVaultMsgPointBalance = 1857;
constexpr int32_t kVaultMsgCashBalance = 1858;
constexpr int32_t kVaultMsgPointsOverTotal = 1860;
constexpr int32_t kVaultMsgSearchLabel = 2071;
constexpr int32_t kVaultMsgSoldOut = 2523;
constexpr int32_t kVaultMsgOnlyRemaining = 2524;
constexpr int32_t kVaultMsgConfirmAll = 3771;
constexpr int32_t kVaultMsgConfirmSplit = 3772;

// The click message of the call window's button.
constexpr int32_t kVaultCallClick = 6;
constexpr uint32_t kVaultRed = 0x0000FF;
constexpr uint32_t kVaultWhite = 0xFFFFFF;
constexpr uint32_t kVaultShadow = 0x000000;
constexpr uint32_t kVaultBlack = 0x000000;
constexpr int32_t kVaultFont = 12;
constexpr int32_t kVaultBoxYesNo = 2;
constexpr int32_t kVaultEditGap = 10;
// Left of and above the window's origin, where the refresh button is put.
constexpr int32_t kVaultParked = -100;

// The game mode's count question of a catalogue drop (19) and of a
// purchase entry dropped back (20).
constexpr int32_t kVaultCountAdd = 19;
constexpr int32_t kVaultCountRemove = 20;

// Catalogue columns and the purchase list column.
constexpr int32_t kVaultLeftCellX = 71;
constexpr int32_t kVaultRightCellX = 257;
constexpr int32_t kVaultPurchaseX = 453;
// A catalogue hit left of this x belongs to the left column; the cells themselves are drawn from
// 71 and 257.
constexpr int32_t kVaultRightColumnStart = 252;
// From this x on a hit belongs to the purchase list. OnDrop uses the same border to tell which
// side an item was released on.
constexpr int32_t kVaultPurchaseColumnStart = 444;
constexpr int32_t kVaultHitLeft = 64;
constexpr int32_t kVaultHitRight = 620;
constexpr int32_t kVaultHitTop = 50;

// One button of the window. The row's place in the table is also its index in m_buttons, and
// OnCreate positions buttons by that index, so rows cannot be reordered or inserted without
// changing the positions there. The tab buttons must stay first, in tab order.
struct VaultButtonRow {
    int32_t id;
    // Picture names have neither folder nor extension; OnCreate adds both.
    const char* normal;
    const char* other[3];  // hover, pressed, disabled
    // Picks kVaultRootFolder instead of kVaultBaseFolder for all four pictures.
    bool rootFolder;
    int32_t tooltipMsg;  // 0: none
    // Used as it stands, without the message table. It is set after tooltipMsg and so would
    // replace it if a row had both.
    const char* tooltipText;
};

// The tab buttons, the page buttons, buy, cancel, close, find and refresh.
constexpr std::array<VaultButtonRow, 19> kVaultButtons = {{
    {374, "신규b", {"신규a", "신규a", "신규a"}, false, 1846, nullptr},
    {375, "인기b", {"인기a", "인기a", "인기a"}, false, 1847, nullptr},
    {376, "한정b", {"한정a", "한정a", "한정a"}, false, 1848, nullptr},
    {377, "임대장비b", {"임대장비a", "임대장비a", "임대장비a"}, false, 1849, nullptr},
    {378, "영구장비b", {"영구장비a", "영구장비a", "영구장비a"}, false, 1850, nullptr},
    {379, "버프b", {"버프a", "버프a", "버프a"}, false, 1851, nullptr},
    {380, "회복b", {"회복a", "회복a", "회복a"}, false, 1852, nullptr},
    {381, "기타b", {"기타a", "기타a", "기타a"}, false, 1853, nullptr},
    {382, "특가b", {"특가a", "특가a", "특가a"}, false, 2520, nullptr},
    {383, "검색b", {"검색a", "검색a", "검색a"}, false, 0, nullptr},
    {372, "OV_FirstPage", {"OV_FirstPage", "OV_FirstPage", "OV_FirstPage"}, false, 1095, nullptr},
    {301, "OV_PrevPage", {"OV_PrevPage", "OV_PrevPage", "OV_PrevPage"}, false, 1844, nullptr},
    {302, "OV_NextPage", {"OV_NextPage", "OV_NextPage", "OV_NextPage"}, false, 0, "<="},
    {373, "OV_LastPage", {"OV_LastPage", "OV_LastPage", "OV_LastPage"}, false, 0, "=>"},
    {209, "btn_buy", {"btn_buy_a", "btn_buy_b", "btn_buy_a"}, false, 1845, nullptr},
    {371, "btn_cancel", {"btn_cancel_a", "btn_cancel_b", "btn_cancel_a"}, true, 1842, nullptr},
    {186, "btn_close", {"btn_close_a", "btn_close_b", "btn_close_a"}, true, 1843, nullptr},
    {350, "btn_find", {"btn_find_a", "btn_find_b", "btn_find_a"}, true, 1299, nullptr},
    {400, "btn_refresh", {"btn_refresh_a", "btn_refresh_b", "btn_refresh_a"}, true, 1095, nullptr},
}};

// SaveTab and LoadTab must build the same key, or the saved tab is not found again.
std::string VaultRegistryKey() { return std::string(kProductRegistryKey) + kVaultSubkey; }

// The client-state list a tab shows: tabs 0-8 their own lists, the search
// tab the search results.
int32_t VaultListOfTab(int32_t tab) {
    return tab == UIoVaultWnd::kSearchTab ? UIoVaultWnd::kSearchList : tab;
}

// Sums that go past the 32-bit range are refused rather than wrapped.
bool VaultFits(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// The edit comes back without a position or parent; the caller moves it and adds it as a child.
UIEditCtrl2* MakeVaultEdit(int32_t w, int32_t h, int32_t maxLength) {
    auto* edit = new UIEditCtrl2();
    edit->Create(w, h);
    edit->m_maxLength = maxLength;
    edit->SetBackColor(215, 215, 215);
    edit->m_fillOnly = 0;
    return edit;
}

void VaultChatLine(int32_t msgId) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(msgId), kVaultRed);
}

}  // namespace

UIoVaultWnd::UIoVaultWnd() = default;
UIoVaultWnd::~UIoVaultWnd() = default;

// ---- Catalogue data ----

ITEM_RECORD UIoVaultWnd::RecordOfCatalogueEntry(const CashShopItem& item, int32_t list) {
    // Turns a catalogue entry into the record that display, drag and purchase list share. `list`
    // is a client-state list number, not a tab number.
    ITEM_RECORD record(0);
    // A record with index 0 stands for "no item" throughout this window, so a real entry needs
    // another value.
    record.m_index = 1;
    record.m_identified = 1;
    record.SetItemId(item.m_itemId);
    std::string name;
    // The name is asked for only after the id is set, since the record holds nothing else that
    // tells which item it is.
    record.CopyName(name);
    record.m_nameText = name;
    record.m_count = item.m_count;
    record.m_price = item.m_price;
    record.m_salePrice = item.m_price;
    // Search results carry the list they were found in, so an item of list 3 is bought under code
    // 3 whether it was dragged from its own tab or from the search tab.
    record.m_cashTabCode = list == kSearchList ? item.m_cashTabCode : static_cast<uint16_t>(list);
    return record;
}

std::vector<ITEM_RECORD> UIoVaultWnd::TabListRecords(int32_t tab) {
    // The records keep the order of the client-state list.
    const int32_t list = VaultListOfTab(tab);
    std::vector<ITEM_RECORD> records;
    for (const CashShopItem& item : GetClientState().m_cashShopTabs[static_cast<size_t>(list)])
        records.push_back(RecordOfCatalogueEntry(item, list));
    return records;
}

// Reads the points to spend. Null or empty text means 0; any character but a digit, a sign or
// blank included, gives -1, as does a number above 2147483647. Callers must therefore test for a
// negative result before using it.
int64_t UIoVaultWnd::ParsePoints(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c < '0' || *c > '9') return -1;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno != 0 || value > INT32_MAX) return -1;
    return value;
}

// ---- Creation and placement ----

void UIoVaultWnd::OnCreate(int32_t w, int32_t h) {
    CClientState& state = GetClientState();
    state.ClearShopItemLists();
    m_purchaseDisplay.clear();
    m_pageCount = 1;
    m_currentPage = 1;
    // Results of an earlier search go before the display list is filled, so they cannot show up in
    // the new window.
    state.m_cashShopTabs[kSearchList].clear();
    SendMsg(this, kMsgFill);

    MakeCloseButton("Alt+X", 0);

    m_searchLabel = new UIStaticText();
    const char* label = MsgStr(kVaultMsgSearchLabel);
    // The label is as wide as its text, and the search field is placed at its right end, so a
    // longer translation pushes field and find button along.
    m_searchLabel->Create(GetTextWidth(label, 0, 0, kVaultFont, 0, 0), kVaultFont);
    m_searchLabel->SetText(label, 1);
    m_searchLabel->Move(20, 26);
    AddChild(m_searchLabel);

    m_searchEdit = MakeVaultEdit(64, 18, 20);
    m_searchEdit->Move(m_searchLabel->m_x + m_searchLabel->m_width, 22);
    AddChild(m_searchEdit);

    for (size_t n = 0; n < kVaultButtons.size(); ++n) {
        const VaultButtonRow& row = kVaultButtons[n];
        const std::string folder = row.rootFolder ? kVaultRootFolder : kVaultBaseFolder;
        auto* button = new UIBitmapButton();
        button->SetBitmapName((folder + row.normal + ".bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((folder + row.other[0] + ".bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((folder + row.other[1] + ".bmp").c_str(), UIButton::kStatePressed);
        button->SetBitmapName((folder + row.other[2] + ".bmp").c_str(), UIBitmapButton::kDisabledFace);
        // The largest picture sizes are known only after the pictures are set, so Create has to
        // follow the SetBitmapName calls.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->m_id = row.id;
        if (row.tooltipMsg != 0) button->SetToolTip(MsgStr(row.tooltipMsg));
        if (row.tooltipText != nullptr) button->SetToolTip(row.tooltipText);
        m_buttons[n] = button;
    }
    // Tabs stand 45 pixels apart: with a layout base of 0, tab 2 sits at y 132.
    for (int32_t tab = 0; tab < kTabCount; ++tab)
        m_buttons[static_cast<size_t>(tab)]->Move(4, m_layoutBase + 42 + 45 * tab);
    // Indexes 10 to 13 are the first, previous, next and last page buttons, in the order of the
    // table.
    m_buttons[10]->Move(203, h - 55);
    m_buttons[11]->Move(216, h - 55);
    m_buttons[12]->Move(276, h - 55);
    m_buttons[13]->Move(290, h - 55);
    // Buy, cancel and close keep their distance from the right and lower edges.
    m_buttons[14]->Move(w - 150, h - 40);
    m_buttons[15]->Move(w - 100, h - 40);
    m_buttons[16]->Move(w - 50, h - 40);
    // The find button follows the search field: 64 is the field's width, plus the gap.
    m_buttons[17]->Move(m_searchEdit->m_x + 64 + kVaultEditGap, 22);
    // The refresh button is created and handled like the others but lies off the window's face.
    m_buttons[18]->Move(kVaultParked, kVaultParked);
    for (UIBitmapButton* button : m_buttons) AddChild(button);

    m_pointsEdit = MakeVaultEdit(64, 14, 64);
    m_pointsEdit->Move(358, h - 38);
    AddChild(m_pointsEdit);

    m_purchaseScrollBar = new UIScrollBar();
    m_purchaseScrollBar->Create(w - 15, 17, UIScrollBar::kVertical, m_layoutBase + 431);
    m_purchaseScrollBar->SetRange(4, 4, 8);
    m_purchaseScrollBar->SetPos(0);
    m_listScroll = 0;
    AddChild(m_purchaseScrollBar);
    // Hidden while the purchase list is short; AddDraggedEntry shows it and AfterRemoval hides it
    // again.
    m_purchaseScrollBar->SetShow(0);
}

void UIoVaultWnd::ApplyPlacement(WindowPlacement* placement) {
    // Only the pointer is kept, and SaveInfo hands it on later, so the placement must outlive this
    // window's use of it. A placement that is not valid is reset to its defaults in place.
    m_placement = placement;
    if (placement == nullptr) return;
    if (!placement->IsValid()) placement->SetDefault();
    Move(placement->x, placement->y);
}

void UIoVaultWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

// ---- Messages ----

intptr_t UIoVaultWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    // Counts entries, not pieces: five of one item are a single entry. The scroll limits below are
    // built on it.
    const int32_t purchaseCount = GetClientState().GetPurchaseItemCount();
    switch (message) {
        case kMsgClick:
            OnButton(static_cast<int32_t>(a1));
            return 0;
        case kMsgScrollBar:
            if (purchaseCount < kPurchaseRows) return 0;
            // The highest offset leaves three entries in view: with 5 entries it is 2, which shows
            // entries 2, 3 and 4.
            if (a1 < 0) ScrollBy(-1, purchaseCount - 3);
            if (a1 > 0) ScrollBy(1, purchaseCount - 3);
            return 0;
        case kMsgScrollUp:
            ScrollBy(-1, purchaseCount - 3);
            return 0;
        case kMsgScrollDown:
            // Scrolling down by this message also stops at offset 4: 6 entries allow 3, while 8
            // would allow 5 and are held at 4.
            ScrollBy(1, std::min(purchaseCount - 3, 4));
            return 0;
        case kMsgPlacement:
            ApplyPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgTakeIn:
            // The drop is finished from the drag the mode still holds, so the message needs no
            // arguments.
            CompleteDrop();
            return 0;
        case kMsgFill:
            FillDisplayList();
            return 0;
        case kMsgOpen:
            Open(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgNewTab:
            NewTab();
            return 0;
        case kMsgBalances:
            // New balances end the running order: the points text returns to 0, and the cancel
            // branch empties the purchase list and the total.
            m_cashBalance = static_cast<int32_t>(a1);
            m_pointBalance = static_cast<int32_t>(a2);
            if (m_pointsEdit != nullptr) m_pointsEdit->SetText("0");
            OnButton(kCancelId);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIoVaultWnd::OnButton(int32_t id) {
    // The tab ids follow one another without gaps, so the distance from the first id is the tab
    // number.
    if (id >= kFirstTabId && id < kFirstTabId + kTabCount) return SelectTab(id - kFirstTabId);
    switch (id) {
        case kCloseId:
            return Close();
        case kBuyId:
            return RequestPurchase();
        case kPrevPageId:
            // The page moves by one within 1 and m_pageCount; at either end the press does
            // nothing.
            if (m_currentPage > 1) --m_currentPage;
            return;
        case kNextPageId:
            if (m_currentPage < m_pageCount) ++m_currentPage;
            return;
        case kFindId:
            return Search();
        case kCancelId:
            // Total, client list, display copy and scroll offset are reset together. If one were
            // left, the window would show or charge for entries that are no longer listed.
            m_total = 0;
            GetClientState().ClearPurchaseItemList();
            m_purchaseDisplay.clear();
            m_listScroll = 0;
            // The balances message also leads here, so the bar is tested before it is used.
            if (m_purchaseScrollBar != nullptr) {
                m_purchaseScrollBar->SetPos(0);
                RedrawScrollBar();
                m_purchaseScrollBar->SetShow(0);
            }
            Invalidate();
            return;
        case kFirstPageId:
            m_currentPage = 1;
            return;
        case kLastPageId:
            m_currentPage = m_pageCount;
            return;
        case kRefreshId:
            return SendRefresh();
        default:
            return;
    }
}

// ---- Tabs and pages ----

void UIoVaultWnd::SetTabButtonEnabled(int32_t tab, bool enabled) {
    // The button of the shown tab is disabled, which gives it the disabled picture and marks the
    // tab as current. A tab number out of range is ignored.
    if (tab < 0 || tab >= kTabCount) return;
    UIBitmapButton* button = m_buttons[static_cast<size_t>(tab)];
    if (button == nullptr) return;
    button->m_disabled = !enabled;
    // Enabling alone would keep whatever state the button was last in, so its normal picture is
    // put back.
    if (enabled) button->SetState(UIButton::kStateNormal);
    button->Invalidate();
}

void UIoVaultWnd::SelectTab(int32_t tab) {
    // The old tab's button has to be enabled before m_currentTab changes, since afterwards its
    // number is lost. NewTab comes last because it reads the new number.
    SetTabButtonEnabled(m_currentTab, true);
    m_currentTab = tab;
    SetTabButtonEnabled(m_currentTab, false);
    SaveTab();
    NewTab();
}

void UIoVaultWnd::SaveTab() const {
    platform::SettingsStore* settings = platform::GetServices().settings;
    // Without a settings store, or if the key cannot be made, the choice is simply not kept.
    if (settings == nullptr) return;
    const std::string key = VaultRegistryKey();
    if (!settings->CreateKey(platform::RegistryRoot::LocalMachine, key)) return;
    platform::WriteDword(*settings, platform::RegistryRoot::LocalMachine, key, kVaultCategoryValue,
                         static_cast<uint32_t>(m_currentTab));
}

// Gives the tab saved last, or tab 0 if there is no store or no value.
int32_t UIoVaultWnd::LoadTab() const {
    const platform::SettingsStore* settings = platform::GetServices().settings;
    if (settings == nullptr) return 0;
    const auto value = platform::ReadDword(*settings, platform::RegistryRoot::LocalMachine,
                                           VaultRegistryKey(), kVaultCategoryValue);
    if (!value) return 0;
    // The limit is applied while the value is still unsigned: 0xFFFFFFFF becomes the last tab,
    // where a signed reading would give -1 and a bad index.
    return static_cast<int32_t>(std::min<uint32_t>(*value, kTabCount - 1));
}

// Restores the saved tab and takes the balances. It swaps the tab buttons as SelectTab does, but
// has no need to save the tab it has just loaded.
void UIoVaultWnd::Open(int32_t cash, int32_t points) {
    SetTabButtonEnabled(m_currentTab, true);
    m_currentTab = LoadTab();
    SetTabButtonEnabled(m_currentTab, false);
    m_cashBalance = cash;
    m_pointBalance = points;
    NewTab();
}

void UIoVaultWnd::NewTab() {
    // Counts the client-state list, not m_items, which is filled only afterwards.
    const int32_t size = GetClientState().GetCashShopTabItemCount(VaultListOfTab(m_currentTab));
    // Rounds up, and an empty tab still has one page: at 8 entries a page, 17 entries give 3 pages
    // and 0 give 1.
    m_pageCount = std::max(1, (size + kEntriesPerPage - 1) / kEntriesPerPage);
    m_currentPage = 1;
    FillDisplayList();
}

void UIoVaultWnd::FillDisplayList() {
    // m_items holds the whole tab, not one page. HitCell and DrawCatalogue pick the page out of it
    // by index, so both depend on its order.
    m_items.clear();
    for (const ITEM_RECORD& record : TabListRecords(m_currentTab)) {
        if (record.m_index == 0) continue;
        if (m_currentTab == kSpecialOfferTab && record.m_cashTabCode == kNoCashTab) continue;
        m_items.push_back(record);
    }
    Invalidate();
}

// ---- Hit test and mouse ----

ITEM_RECORD UIoVaultWnd::HitCell(int32_t x, int32_t y) {
    // Returns a copy of the item under the point, or a record with index 0 for none. On a hit
    // m_lastHit tells the side: a catalogue slot from 0 up, or -1 - index for a purchase entry, so
    // entry 0 gives -1 and entry 2 gives -3. A miss leaves m_lastHit as it was, so callers must
    // check the record first.
    if (x < kVaultHitLeft || x > kVaultHitRight || y < kVaultHitTop || y > m_layoutBase + 440)
        return ITEM_RECORD(0);
    int32_t row = -1;
    for (int32_t r = 0; r < kPurchaseRows; ++r) {
        // Both ends count as inside, so a point on the border of two rows goes to the upper one,
        // which is tried first.
        if (y >= m_firstRowTop + m_cellPitch * r && y <= m_firstRowTop + m_cellPitch * (r + 1)) {
            row = r;
            break;
        }
    }
    if (row < 0) return ITEM_RECORD(0);
    if (x < kVaultPurchaseColumnStart) {
        // Slots run down the left column as 0 to 3, then down the right one from 4.
        const int32_t slot = x < kVaultRightColumnStart ? row : row + 4;
        // Pages count from 1: at 8 entries a page, slot 5 of page 3 is entry 2 * 8 + 5 = 21.
        const int64_t index = static_cast<int64_t>(m_currentPage - 1) * kEntriesPerPage + slot;
        const int32_t limit = m_currentTab == kSpecialOfferTab
                                  ? static_cast<int32_t>(m_items.size())
                                  : GetClientState().GetCashShopTabItemCount(VaultListOfTab(m_currentTab));
        // The tab's list can be longer than the filtered display list.
        if (index < 0 || index >= limit || index >= static_cast<int64_t>(m_items.size()))
            return ITEM_RECORD(0);
        m_lastHit = slot;
        return m_items[static_cast<size_t>(index)];
    }
    // Must match the index DrawPurchaseList uses for the row, or a click would take another entry
    // than the one seen.
    const int32_t index = m_listScroll + row;
    if (index < 0 || index >= static_cast<int32_t>(m_purchaseDisplay.size())) return ITEM_RECORD(0);
    m_lastHit = -1 - index;
    return m_purchaseDisplay[static_cast<size_t>(index)];
}

void UIoVaultWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The frame gets a press in the title strip, but the hit test still runs. It finds nothing
    // above y 50.
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD hit = HitCell(x, y);
    if (hit.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    if (m_lastHit < 0) {
        // Back from the coded form to the plain entry index: -3 becomes 2.
        m_lastHit = -1 - m_lastHit;
        mode->BeginItemDrag(kDragPurchase, hit, 1, -1);
        return;
    }
    // Kept here because the record rebuilt from the drag gets its tab code from this member when
    // the drop is completed.
    m_draggedTabCode = hit.m_cashTabCode;
    mode->BeginItemDrag(kDragCatalogue, hit, 1, -1);
}

void UIoVaultWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const ITEM_RECORD hit = HitCell(x, y);
    // Only purchase entries react, and the whole entry goes, whatever its count.
    if (hit.m_index == 0 || m_lastHit >= 0) return;
    RemovePurchaseEntry(-1 - m_lastHit);
}

void UIoVaultWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD hit = HitCell(x, y);
    // Item information is shown for catalogue items only.
    if (hit.m_index == 0 || m_lastHit < 0) return;
    shopwnd::ShowItemInfo(this, hit, 0);
}

void UIoVaultWnd::OnWheel(int32_t delta) {
    if (GetClientState().GetPurchaseItemCount() <= 3) return;
    // A negative delta moves the list down.
    SendMsg(this, delta < 0 ? kMsgScrollDown : kMsgScrollUp);
}

// ---- Drops and the purchase list ----

void UIoVaultWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // While the exchange window is open this window takes no drops of its own and leaves them to
    // the base class.
    if (g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd) || drag == nullptr)
        return UIWindow::OnDrop(x, y, drag);
    const int32_t source = drag->Source();
    // With the border at 444, a purchase entry is removed when dropped at x 444 or less, and a
    // catalogue item is added at x 445 or more, so no x suits both.
    if (source == kDragPurchase && x < kVaultPurchaseColumnStart + 1) {
        const int32_t amount = GetClientState().GetPurchaseItemAmount(drag->IdText());
        // A single piece needs no question and is taken out at once; for more, the count window
        // asks how many, with the held amount passed along.
        if (amount <= 1) {
            SendMsg(this, kMsgTakeIn);
            return;
        }
        g_windowMgr.SetShowWindow(shopwnd::kCountWnd, true);
        if (UIWindow* count = g_windowMgr.GetWindow(shopwnd::kCountWnd))
            count->SendMsg(this, shopwnd::kMsgCountPurpose, kVaultCountRemove, amount);
        return;
    }
    if (source == kDragCatalogue && x > kVaultPurchaseColumnStart) {
        shopwnd::AskCount(this, kVaultCountAdd);
        return;
    }
    // Any other drop, such as a catalogue item let go over the catalogue, just ends the drag.
    shopwnd::EndDrag();
}

void UIoVaultWnd::CompleteDrop() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The source is read from the mode's drag and decides between removal and addition.
    const int32_t source = mode->GetDragItemInfo().Source();
    if (source == kDragPurchase) {
        RemoveDraggedEntry();
    } else if (source == kDragCatalogue) {
        // A refused addition has already ended the drag and changed no entry, so there is nothing
        // to rebuild.
        if (!AddDraggedEntry()) return;
    }
    RebuildPurchaseDisplay();
    shopwnd::EndDrag();
}

void UIoVaultWnd::RemoveDraggedEntry() {
    UIGameModeLink* mode = GetGameModeLink();
    const ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    // Only what the list holds leaves it, and only that leaves the total.
    const int32_t held = state.GetPurchaseItemAmount(record.m_idText);
    // Asking for 5 when 3 are held removes 3, and a negative count removes none.
    const int32_t removed = std::clamp(record.m_count, 0, held);
    // The listed record supplies the price for the total, and it is fetched before the subtraction
    // can take the entry out.
    const ITEM_RECORD listed = state.GetPurchaseItemById(record.m_idText);
    ITEM_RECORD lowered = record;
    lowered.m_count = removed;
    state.SubtractPurchaseItem(lowered);
    // Worked out in 64 bits: a total of 900 less 2 pieces at 300 leaves 300. A result below 0 is
    // held at 0.
    const int64_t total = static_cast<int64_t>(m_total) - static_cast<int64_t>(removed) * listed.m_salePrice;
    m_total = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
    AfterRemoval();
}

bool UIoVaultWnd::AddDraggedEntry() {
    UIGameModeLink* mode = GetGameModeLink();
    CClientState& state = GetClientState();
    // The limit is on entries and is tested first, so a full list also refuses more of an item it
    // already holds.
    if (state.GetPurchaseItemCount() >= kPurchaseLimit) {
        shopwnd::EndDrag();
        return false;
    }
    // Special offers have a limited stock, which the offer's count gives; the other tabs skip this
    // check.
    if (m_currentTab == kSpecialOfferTab) {
        const int32_t id = std::atoi(mode->GetDragItemInfo().IdText().c_str());
        for (const ITEM_RECORD& offer : m_items) {
            if (ItemIdOf(offer) != id) continue;
            if (offer.m_count <= 0) {
                g_windowMgr.ModalMsgBox(MsgStr(kVaultMsgSoldOut));
                shopwnd::EndDrag();
                return false;
            }
            const int32_t held = state.GetPurchaseItemAmount(mode->GetDragItemInfo().IdText());
            // Pieces already in the purchase list count against the stock too.
            if (static_cast<int64_t>(mode->GetDragItemInfo().Count()) + held > offer.m_count) {
                // The drag is copied before the message box and put back after it, so the addition
                // goes on with the same item whatever happened to the drag meanwhile.
                const DragRecord saved = mode->GetDragItemInfo();
                g_windowMgr.ModalMsgBox(shopwnd::FormatMsg(kVaultMsgOnlyRemaining, {offer.m_count}).c_str());
                mode->GetDragItemInfo() = saved;
                // Lowers the count to what is left: with 10 in stock and 4 held, a request for 8
                // becomes 6. With all 10 held it becomes 0 and is refused below.
                mode->GetDragItemInfo().values[2] = offer.m_count - held;
            }
            break;
        }
    }
    // Built only now, so that it carries the count as lowered by the stock check.
    ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    record.m_cashTabCode = static_cast<uint16_t>(m_draggedTabCode);
    // Nothing is added that would take the entry's count or the total past
    // the 32-bit range.
    const int64_t count = static_cast<int64_t>(state.GetPurchaseItemAmount(record.m_idText)) + record.m_count;
    const int64_t total =
        static_cast<int64_t>(m_total) + static_cast<int64_t>(record.m_count) * record.m_salePrice;
    // This test stands before any change, so a refused drop leaves list and total untouched.
    if (record.m_count <= 0 || !VaultFits(count) || !VaultFits(total)) {
        shopwnd::EndDrag();
        return false;
    }
    state.AddPurchaseItem(record);
    m_total = static_cast<int32_t>(total);
    const int32_t entries = state.GetPurchaseItemCount();
    if (m_purchaseScrollBar != nullptr && entries >= kPurchaseRows && entries < kPurchaseLimit) {
        // Scrolls to the end so that the new entry is in view: 6 entries give offset 3.
        m_listScroll = entries - 3;
        m_purchaseScrollBar->SetShow(1);
        m_purchaseScrollBar->SetRange(4, 4, entries + 1);
        m_purchaseScrollBar->SetPos(m_listScroll);
        RedrawScrollBar();
    }
    return true;
}

void UIoVaultWnd::RemovePurchaseEntry(int32_t index) {
    // The index refers to m_purchaseDisplay, where HitCell found it, not to the visible row.
    if (index < 0 || index >= static_cast<int32_t>(m_purchaseDisplay.size())) return;
    const ITEM_RECORD entry = m_purchaseDisplay[static_cast<size_t>(index)];
    GetClientState().SubtractPurchaseItem(entry);
    const int64_t total =
        static_cast<int64_t>(m_total) - static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    // Held within 0 and the 32-bit maximum, as in RemoveDraggedEntry.
    m_total = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
    RebuildPurchaseDisplay();
    AfterRemoval();
}

void UIoVaultWnd::AfterRemoval() {
    // Fits the scroll bar to the shorter list. It asks the client state for the count, so it may
    // run before or after the display copy is rebuilt, but not before the entry has been
    // subtracted.
    if (m_purchaseScrollBar == nullptr) return;
    const int32_t entries = GetClientState().GetPurchaseItemCount();
    // At three entries nothing is left to scroll, so the offset returns to 0 and the bar is
    // hidden.
    if (entries == 3) {
        m_listScroll = 0;
        m_purchaseScrollBar->SetPos(0);
        m_purchaseScrollBar->SetRange(4, 4, 4);
        RedrawScrollBar();
        m_purchaseScrollBar->SetShow(0);
    } else if (entries >= 4 && entries <= 6) {
        m_purchaseScrollBar->SetRange(4, 4, entries + 1);
        // Pulls the offset back when the list has shrunk under it: at offset 3, a fall to 5
        // entries gives 2.
        if (m_listScroll > entries - 3) m_listScroll = entries - 3;
        RedrawScrollBar();
    }
}

void UIoVaultWnd::RebuildPurchaseDisplay() {
    // Copies the purchase list out of the client state in its own order. Drawing and hit tests see
    // only this copy, so it has to be called after each change of that list.
    m_purchaseDisplay.clear();
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetPurchaseItemCount(); ++n) {
        const ITEM_RECORD entry = state.GetPurchaseItemByOrder(n);
        if (entry.m_index != 0) m_purchaseDisplay.push_back(entry);
    }
    Invalidate();
}

void UIoVaultWnd::ScrollBy(int32_t step, int32_t highest) {
    // A negative limit counts as 0, so with a single entry, where the callers pass -2, the list
    // stays at its top.
    m_listScroll = std::max(0, std::min(m_listScroll + step, std::max(highest, 0)));
    if (m_purchaseScrollBar != nullptr) m_purchaseScrollBar->SetPos(m_listScroll);
    RedrawScrollBar();
}

void UIoVaultWnd::RedrawScrollBar() {
    if (m_purchaseScrollBar != nullptr) m_purchaseScrollBar->Invalidate();
    Invalidate();
}

// ---- Search ----

void UIoVaultWnd::Search() {
    if (m_searchEdit == nullptr) return;
    // The text is copied, since the field is emptied before the method ends. An empty search
    // leaves the former results alone.
    const std::string text = m_searchEdit->GetText() != nullptr ? m_searchEdit->GetText() : "";
    if (text.empty()) return;
    CClientState& state = GetClientState();
    // A reference into the client state: the search tab shows this list, and each search replaces
    // its content.
    auto& results = state.m_cashShopTabs[kSearchList];
    results.clear();
    // The loop ends before the list numbered kSearchList - 1, so neither that list nor the results
    // themselves are searched.
    for (int32_t list = 0; list < kSearchList - 1; ++list) {
        for (const CashShopItem& item : state.m_cashShopTabs[static_cast<size_t>(list)]) {
            const ITEM_RECORD record = RecordOfCatalogueEntry(item, list);
            // A plain substring match, so upper and lower case differ.
            if (record.m_nameText.find(text) == std::string::npos) continue;
            if (state.IsInCashItemList(item.m_itemId)) continue;
            CashShopItem found = item;
            // Notes the list of origin, which RecordOfCatalogueEntry later uses as the tab code of
            // the purchase.
            found.m_cashTabCode = static_cast<uint16_t>(list);
            results.push_back(found);
        }
    }
    if (results.empty()) g_windowMgr.ModalMsgBox(MsgStr(kVaultMsgNoMatch));
    m_searchEdit->SetText("");
    // Switches even when nothing was found, or when the search tab is already shown, because page
    // count and display list must be made anew from the results.
    SelectTab(kSearchTab);
}

// ---- Requests ----

void UIoVaultWnd::RequestPurchase() {
    // A total of 0 means an empty order or one that costs nothing, and no request is made for it.
    if (m_total <= 0) return;
    const int64_t points = ParsePoints(m_pointsEdit != nullptr ? m_pointsEdit->GetText() : nullptr);
    // A points text that is no plain number counts as more than is held.
    if (points < 0 || points > m_pointBalance || points + m_cashBalance < m_total) {
        VaultChatLine(kVaultMsgPointsShort);
        return;
    }
    // More points than the order costs are refused, which also keeps the cash part below from
    // going negative.
    if (points > m_total) {
        VaultChatLine(kVaultMsgPointsOverTotal);
        return;
    }
    const int32_t p = static_cast<int32_t>(points);
    // The split text gets the cash part first: 300 points on a total of 1000 give 700 and 300.
    const std::string text = p != 0 ? shopwnd::FormatMsg(kVaultMsgConfirmSplit, {m_total - p, p})
                                    : shopwnd::FormatMsg(kVaultMsgConfirmAll, {m_total});
    const int32_t answer =
        g_windowMgr.ModalMsgBox(text.substr(0, kMaxPurchasePacket - 1).c_str(), kVaultBoxYesNo);
    if (answer != shopwnd::kAnswerYes) return;
    SendPurchase(p);
}

void UIoVaultWnd::SendPurchase(int32_t points) {
    const CClientState& state = GetClientState();
    const int32_t n = state.GetPurchaseItemCount();
    // The head takes 2 + 2 + 2 + 4 bytes and each entry 4 + 4 + 2, so both are 10 long: 3 entries
    // make 40 bytes. A new field in either part must change this sum, as the length is written
    // before the entries.
    const int32_t length = 10 * (n + 1);
    // An order too long for the packet is not sent at all rather than cut.
    if (n == 0 || length > kMaxPurchasePacket) return;
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    platform::ByteWriter writer;
    writer.U16(kPacketPurchase);
    writer.U16(static_cast<uint16_t>(length));
    writer.U16(static_cast<uint16_t>(n));
    writer.U32(static_cast<uint32_t>(points));
    for (int32_t i = 0; i < n; ++i) {
        // Entries come from the client state, not from the display copy. The list is left as it is
        // after sending; the balances message is what empties it.
        const ITEM_RECORD entry = state.GetPurchaseItemByOrder(i);
        writer.U32(static_cast<uint32_t>(ItemIdOf(entry)));
        writer.U32(static_cast<uint32_t>(entry.m_count));
        writer.U16(entry.m_cashTabCode);
    }
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

void UIoVaultWnd::SendRefresh() const {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(kPacketRefresh);
    const int32_t accountId = GetClientState().m_aid;
    // One packet goes out for each item of the tab, not just for those on the current page.
    for (const ITEM_RECORD& item : m_items) {
        platform::ByteWriter writer;
        writer.U16(kPacketRefresh);
        writer.U32(static_cast<uint32_t>(accountId));
        writer.U32(static_cast<uint32_t>(ItemIdOf(item)));
        const std::vector<uint8_t>& bytes = writer.Bytes();
        // The packet is 2 + 4 + 4 = 10 bytes. If the connection expects another size for this id,
        // sending stops at the first item.
        if (length != static_cast<int32_t>(bytes.size())) return;
        connection->Send(length, bytes.data());
    }
}

void UIoVaultWnd::Close() {
    // The server is told only if there is a connection and the packet's size matches the expected
    // one; the window goes away in either case.
    if (CMorConnection* connection = CMorConnection::GetInstance()) {
        platform::ByteWriter writer;
        writer.U16(kPacketClose);
        const std::vector<uint8_t>& bytes = writer.Bytes();
        if (connection->GetPacketSize(kPacketClose) == static_cast<int32_t>(bytes.size()))
            connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
    }
    // Stays last, as nothing of this object may be used once the window manager has deleted it.
    g_windowMgr.DeleteWindow(kWindowId);
}

// ---- Drawing ----

void UIoVaultWnd::OnDraw() {
    // The background goes first, since whatever is drawn before it would be covered.
    DrawBitmap(0, 0, LoadUIBitmap(kVaultBackground), false);
    const std::string pages = shopwnd::Format("%d / %d", {m_currentPage, m_pageCount});
    DrawTextRightAligned(270, m_height - 55, pages.c_str(), 0, 0, kVaultFont, kVaultBlack, 0);
    const std::string pointText = shopwnd::GroupedNumber(m_pointBalance);
    const std::string cashText = shopwnd::GroupedNumber(m_cashBalance);
    const std::string points = shopwnd::FormatMsg(kVaultMsgPointBalance, {pointText.c_str()});
    const std::string cash = shopwnd::FormatMsg(kVaultMsgCashBalance, {cashText.c_str()});
    const std::string total = "Total              :      " + shopwnd::GroupedNumber(m_total);
    DrawShadowText(74, m_height - 36, points.c_str(), 0, kVaultWhite, kVaultShadow, 0, kVaultFont, 0);
    DrawShadowText(74, m_height - 17, cash.c_str(), 0, kVaultWhite, kVaultShadow, 0, kVaultFont, 0);
    DrawShadowText(260, m_height - 17, total.c_str(), 0, kVaultWhite, kVaultShadow, 0, kVaultFont, 0);
    DrawTextAt(260, m_height - 36, MsgStr(kVaultMsgPointsLabel), 0, 0, kVaultFont, kVaultBlack, 0, 0);
    DrawTextAt(427, m_height - 36, "C", 0, 0, kVaultFont, kVaultBlack, 0, 0);
    DrawTextAt(427, m_height - 17, "C", 0, 0, kVaultFont, kVaultBlack, 0, 0);
    DrawCatalogue();
    DrawPurchaseList();
}

void UIoVaultWnd::DrawCatalogue() {
    // The page number is turned into a first index, with page 1 starting at 0.
    const size_t first = static_cast<size_t>(std::max(0, m_currentPage - 1)) * kEntriesPerPage;
    for (int32_t slot = 0; slot < kEntriesPerPage; ++slot) {
        const size_t index = first + static_cast<size_t>(slot);
        // Entries have no gaps, so the first missing one ends the page.
        if (index >= m_items.size()) break;
        const ITEM_RECORD& item = m_items[index];
        // Slots fill the left column first: slot 5 lands in the right column, second row. HitCell
        // relies on the same layout.
        const int32_t x = slot < 4 ? kVaultLeftCellX : kVaultRightCellX;
        const int32_t y = m_firstRowTop + m_cellPitch * (slot % 4);
        const std::string picture = std::string(kVaultCollectionFolder) + item.GetResName() + ".bmp";
        DrawBitmap(x, y, LoadUIBitmap(picture.c_str()), true);
        const std::string name = item.GetDisplayName();
        const int32_t nameWidth = GetTextWidth(name.c_str(), 0, 0, kVaultFont, 0, 0);
        // Centres the name at x + 90, so a name 60 wide starts at x + 60. The width passed on is
        // at least 1, even for an empty name.
        shopwnd::DrawItemNameInWidth(*this, x + 90 - nameWidth / 2, y + 4, std::max(nameWidth, 1), item);
        DrawTextAt(x + 112, y + 64, MsgStr(kVaultMsgPrice), 0, 0, kVaultFont, kVaultBlack, 0, 0);
        const std::string price = " " + shopwnd::GroupedNumber(item.m_price) + " C";
        DrawTextRightAligned(x + 152, y + 84, price.c_str(), 0, 0, kVaultFont, kVaultBlack, 0);
    }
}

void UIoVaultWnd::DrawPurchaseList() {
    for (int32_t row = 0; row < kPurchaseRows; ++row) {
        const int32_t index = m_listScroll + row;
        // Scrolled near its end, the list runs out before the rows do, and the rest stay empty.
        if (index < 0 || index >= static_cast<int32_t>(m_purchaseDisplay.size())) break;
        const ITEM_RECORD& item = m_purchaseDisplay[static_cast<size_t>(index)];
        const int32_t y = m_firstRowTop + m_cellPitch * row;
        const std::string picture = std::string(kVaultCollectionFolder) + item.GetResName() + ".bmp";
        DrawBitmap(kVaultPurchaseX, y, LoadUIBitmap(picture.c_str()), true);
        const std::string name = item.GetDisplayName();
        // The name is centred in a strip 180 wide from x 445, so its middle is at 535.
        DrawTextCentered(535 - 90, y + 4, name.c_str(), 180, 0, kVaultFont, kVaultBlack, 0);
        DrawTextAt(565, y + 24, MsgStr(kVaultMsgPrice), 0, 0, kVaultFont, kVaultBlack, 0, 0);
        const std::string price = " " + shopwnd::GroupedNumber(item.m_price) + " C";
        DrawTextAt(550, y + 42, price.c_str(), 0, 0, kVaultFont, kVaultBlack, 0, 0);
        DrawTextAt(565, y + 66, MsgStr(kVaultMsgCount), 0, 0, kVaultFont, kVaultBlack, 0, 0);
        const std::string count = " " + std::to_string(item.m_count) + " " + MsgStr(kVaultMsgCountWord);
        DrawTextRightAligned(590, y + 84, count.c_str(), 0, 0, kVaultFont, kVaultBlack, 0);
    }
}

// ---- The call window ----

void UIoVault_CallWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // One picture serves all three states, so the button looks the same when pointed at or
    // pressed.
    const std::string name = std::string(kVaultBaseFolder) + "OV_CashShop.bmp";
    auto* button = new UIBitmapButton();
    button->SetBitmapName(name.c_str(), UIButton::kStateNormal);
    button->SetBitmapName(name.c_str(), UIButton::kStateHover);
    button->SetBitmapName(name.c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(0, 0);
    button->m_id = kButtonId;
    AddChild(button);
}

intptr_t UIoVault_CallWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kVaultCallClick) {
        if (a1 == kButtonId) {
            // The shop is not opened here but requested from the current mode; without a mode the
            // click has no effect.
            if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeOpenCashShop, 0, 0, 0, 0);
        }
        // Clicks end here even when they come from another id; other messages go to the base
        // class.
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
