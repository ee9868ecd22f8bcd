/*
 * Runs a storage window that lists one category of the stored items in a single column of rows,
 * with tabs, category check boxes, a sort box and a search field around it. Messages enter through
 * SendMsg, which hands clicks, resizes, tab changes and refreshes to private methods. Refresh
 * rebuilds the item list from the client's storage records and passes the refresh on to the
 * category and find windows that are open. The sort mode lives in a state shared outside the
 * window, while the set of open categories lives in the placement record, or in the window itself
 * while there is none. Drags, drops and right clicks go on to shared storage helpers and leave the
 * list untouched here.
 */
#include "ui/windows/item/UIItemStoreWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITab.h"
#include "ui/windows/item/UIItemStoreCommon.h"
#include "ui/windows/item/UIItemStoreFindWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kStoreWndGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr const char* kStoreWndSearchBack = "유저인터페이스\\bg_search.bmp";
constexpr const char* kStoreWndNoticeBitmap = "유저인터페이스\\basic_interface\\notice_zovoza.bmp";
constexpr const char* kStoreWndCountIcon = "유저인터페이스\\inventory\\icon_num.bmp";
constexpr uint32_t kStoreWndKeyColour = 0xFFFF00FF;
constexpr int32_t kStoreWndGripInset = 15;
constexpr int32_t kStoreWndScrollTop = 14;
constexpr int32_t kStoreWndMsgTitle = 169;
constexpr int32_t kStoreWndMsgGuildTitle = 2500;
// The position in this array is the row in the sort box, and OnCreate selects a row by the sort
// mode's number. The order must therefore follow the mode numbers.
constexpr std::array<int32_t, 3> kStoreWndSortTexts = {3276, 3274, 3275};
constexpr int32_t kStoreWndBoxSize = 23;
constexpr int32_t kStoreWndBoxStep = 26;
constexpr int32_t kStoreWndNameX = 80;
constexpr int32_t kStoreWndNameWidth = 180;
constexpr uint32_t kStoreWndCountColour = 0x232323;
// The low byte is red, so this value draws red text.
constexpr uint32_t kStoreWndFullColour = 0x0000FF;

// The category boxes' bitmap names (ticked, clear) under basic_interface.
constexpr std::array<const char*, 8> kStoreWndBoxNames = {"소비", "캐시", "방어구", "무기",
                                                          "의상", "투사체", "카드", "기타"};

// Builds one picture name from the category's place in the name table: n = 1 with "-2" gives the
// second entry followed by "-2.bmp". The index isn't checked and must be below 8.
std::string StoreBoxBitmap(size_t n, const char* suffix) {
    return std::string("유저인터페이스\\basic_interface\\") + kStoreWndBoxNames[n] + suffix + ".bmp";
}

UIBitmapButton* MakeStoreButton(const char* normal, const char* hover, const char* pressed, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string folder = "유저인터페이스\\";
    button->SetBitmapName((folder + normal + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((folder + hover + ".bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((folder + pressed + ".bmp").c_str(), UIButton::kStatePressed);
    // The size is taken from the largest bitmap named so far, so Create has to come after all
    // three SetBitmapName calls.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// Without a game mode the answer is false, so the window then takes the ordinary storage title.
bool IsStoreGuildStorageOpen() {
    const UIGameModeLink* mode = GetGameModeLink();
    return mode != nullptr && mode->IsGuildStorageOpen();
}

}  // namespace

// With one column a cell number equals its row number, which is why the list callbacks below can
// use the number they get directly as a row.
UIItemStoreWnd::UIItemStoreWnd() {
    m_showCount = 1;
    m_barStyle = 1;
    m_columns = 1;
}

// The guild storage state is closed for both kinds of storage, without asking which one was shown,
// so that it doesn't outlast the window.
UIItemStoreWnd::~UIItemStoreWnd() {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->CloseGuildStorage();
}

// ---- Creation, size and placement ----

void UIItemStoreWnd::OnCreate(int32_t w, int32_t h) {
    m_titleText = new UIStaticText();
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    // This title is a fallback. It stays until a refresh brings a non-empty storage name, because
    // SetTitleText ignores empty names.
    m_titleText->SetText(MsgStr(IsStoreGuildStorageOpen() ? kStoreWndMsgGuildTitle : kStoreWndMsgTitle), 0);
    AddChild(m_titleText);

    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetBitmapName(kStoreWndGripBitmap);
    m_resizeGrip->SetDirection(UIResizer::kBottom);
    m_resizeGrip->SetColors(kStoreWndKeyColour, kStoreWndKeyColour);
    m_resizeGrip->Move(w - kStoreWndGripInset, h - kStoreWndGripInset);
    AddChild(m_resizeGrip);

    m_categoryTab = new UITab();
    m_categoryTab->m_tabCount = storewnd::kCategoryCount;
    m_categoryTab->m_tabStyle = 3;
    m_categoryTab->Create(20, 235);
    m_categoryTab->Move(0, 18);
    AddChild(m_categoryTab);
    m_categoryTab->SendMsg(this, 13, 0);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kStoreWndGripInset, kStoreWndScrollTop, UIScrollBar::kVertical, h - 69);
    AddChild(m_scrollBar);

    CreateBottomControls(h);
    MakeCloseButton("", w);

    m_sortBox = new UIItemStoreComboBoxWnd();
    m_sortBox->Create(62, 18);
    m_sortBox->Move(UIItemStoreComboBoxWnd::kFixedX, h - 52);
    AddChild(m_sortBox);
    for (int32_t text : kStoreWndSortTexts) m_sortBox->AddItem(MsgStr(text), 0);

    m_defPushId = kSearchButtonId;
    m_columns = 1;
    m_visibleRows = (h - kListFrameHeight) / kCellSize;
    // The last chosen mode outlives the window in the shared state, so a reopened window starts
    // with the same order.
    const int32_t mode = storewnd::SharedState().sortMode;
    m_sortBox->SelectItem(mode);
    // The sort box is named as the sender because the handler ignores a sort choice from anyone
    // else. m_sortBox must be set before this call.
    SendMsg(m_sortBox, storewnd::kMsgSortChoice, mode);
}

void UIItemStoreWnd::CreateBottomControls(int32_t h) {
    m_searchEdit = new UIBitmapEditCtrl();
    m_searchEdit->SetBitmapName(kStoreWndSearchBack);
    m_searchEdit->Create(122, 18);
    m_searchEdit->Move(65, h - 23);
    m_searchEdit->m_maxLength = 20;
    AddChild(m_searchEdit);

    m_controls[0] = MakeStoreButton("btn_close", "btn_close_a", "btn_close_b", kCloseButtonId);
    m_controls[0]->Move(220, h - 23);
    AddChild(m_controls[0]);
    m_controls[1] = MakeStoreButton("bt_search_normal", "bt_search_over", "bt_search_press", kSearchButtonId);
    m_controls[1]->Move(185, h - 23);
    AddChild(m_controls[1]);

    for (size_t n = 0; n < m_categoryBoxes.size(); ++n) {
        auto* box = new UICheckBox();
        box->SetBitmaps(StoreBoxBitmap(n, "-1").c_str(), StoreBoxBitmap(n, "-2").c_str());
        box->Create(kStoreWndBoxSize, kStoreWndBoxSize);
        box->Move(5 + kStoreWndBoxStep * static_cast<int32_t>(n), h - 52);
        // Each box carries the id of the window it opens, which lets OnClick turn a click back
        // into a category number. The names, ids and tooltip messages are all read with the same
        // n, so their tables must keep one order.
        box->m_id = storewnd::kCategoryWindowIds[n];
        box->SetToolTip(MsgStr(storewnd::kCategoryTitleMsgs[n]));
        // The silent form is used because SetCheck acts like a click and would go on to
        // OnCategoryBox.
        box->SetCheckSilent(0);
        AddChild(box);
        m_categoryBoxes[n] = box;
    }
}

void UIItemStoreWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// Turns a wanted height into a legal one, then moves every control that hangs on the bottom or
// right edge. The width never changes. The rect is recorded with the window manager even when the
// height stays the same.
void UIItemStoreWnd::ResizeFromGrip(int32_t direction, int32_t height) {
    if (direction != UIResizer::kBottom) return;
    const int32_t limit = CurrentScreenSize().height * 7 / 10;
    // The upper limit is 70% of the screen height, but the minimum is applied last and wins. On a
    // screen 600 high the limit is 420, so the result is still 458; on one 1080 high the window
    // can grow to 756 before snapping.
    const int32_t wanted = std::max(std::min(height, limit), kMinHeight);
    // Only whole rows are added to the minimum height, rounding down, so a row is never cut at the
    // bottom edge. A wish of less than one cell above 458 gives 458.
    const int32_t newHeight = kMinHeight + (wanted - kMinHeight) / kCellSize * kCellSize;
    if (newHeight != m_height) {
        Resize(m_width, newHeight);
        const int32_t w = m_width;
        const int32_t h = m_height;
        m_columns = 1;
        m_visibleRows = (h - kListFrameHeight) / kCellSize;
        if (m_controls[0] != nullptr) m_controls[0]->Move(220, h - 23);
        if (m_controls[1] != nullptr) m_controls[1]->Move(185, h - 23);
        for (size_t n = 0; n < m_categoryBoxes.size(); ++n) {
            if (m_categoryBoxes[n] != nullptr)
                m_categoryBoxes[n]->Move(5 + kStoreWndBoxStep * static_cast<int32_t>(n), h - 52);
        }
        if (m_sortBox != nullptr) m_sortBox->Move(UIItemStoreComboBoxWnd::kFixedX, h - 52);
        if (m_searchEdit != nullptr) m_searchEdit->Move(77, h - 23);
        if (m_resizeGrip != nullptr) m_resizeGrip->Move(w - kStoreWndGripInset, h - kStoreWndGripInset);
        if (m_scrollBar != nullptr) {
            m_scrollBar->Move(w - kStoreWndGripInset, kStoreWndScrollTop);
            m_scrollBar->Resize(m_scrollBar->m_width, h - kListFrameHeight);
        }
        UpdateScrollRange();
    }
    g_windowMgr.RecordWindowRect(this);
}

// Adopts the window manager's record and brings the window to it: position, then height, then the
// open categories. A null record detaches the old one, after which the open set is kept in
// m_ownOpenCategories.
void UIItemStoreWnd::ApplyPlacement(ItemStorePlacement* placement) {
    m_placement = placement;
    if (placement == nullptr) return;
    if (!placement->IsValid()) placement->SetDefault();
    Move(placement->x, placement->y);
    SendMsg(this, storewnd::kMsgResize, UIResizer::kBottom, placement->w, placement->h);
    // The set is copied before the loop because ticking a box can reach SetOpenCategory, which
    // writes to the same field. A value of 5 (binary 101) ticks boxes 0 and 2. Boxes whose bit is
    // clear are left as they are.
    const int32_t open = placement->subWnd;
    for (int32_t n = 0; n < storewnd::kCategoryCount; ++n) {
        UICheckBox* box = m_categoryBoxes[static_cast<size_t>(n)];
        if ((open & (1 << n)) != 0 && box != nullptr) box->SetCheck(1);
    }
    Invalidate();
}

// ---- Categories, sort and search ----

int32_t UIItemStoreWnd::OpenCategories() const {
    return m_placement != nullptr ? m_placement->subWnd : m_ownOpenCategories;
}

// Bit n stands for category n, so opening category 3 sets the value 8. The reference picks the
// same storage that OpenCategories reads, and the two choices must stay alike.
void UIItemStoreWnd::SetOpenCategory(int32_t n, bool open) {
    int32_t& bits = m_placement != nullptr ? m_placement->subWnd : m_ownOpenCategories;
    if (open) {
        bits |= 1 << n;
    } else {
        bits &= ~(1 << n);
    }
}

void UIItemStoreWnd::SetCategoryCheck(int32_t n, int32_t state) {
    if (n < 0 || n >= storewnd::kCategoryCount) return;
    if (UICheckBox* box = m_categoryBoxes[static_cast<size_t>(n)]) box->SetCheck(state);
}

// Opens or deletes the category's sub window and keeps the pointer and the open bit in step. The
// caller must pass a valid category, since n indexes both arrays unchecked. A newly made window
// gets a refresh at once so that it fills its list.
void UIItemStoreWnd::OnCategoryBox(int32_t n, int32_t state) {
    const auto slot = static_cast<size_t>(n);
    const int32_t windowId = storewnd::kCategoryWindowIds[slot];
    if (state != 0) {
        UIWindow* sub = g_windowMgr.MakeWindow(windowId);
        m_subWindows[slot] = sub;
        if (sub != nullptr) sub->SendMsg(this, storewnd::kMsgRefresh);
        SetOpenCategory(n, true);
        return;
    }
    g_windowMgr.DeleteWindow(windowId);
    // The window has already been deleted here, so the pointer is only compared and dropped, not
    // followed. If no pointer was held, the open bit is left alone.
    if (m_subWindows[slot] != nullptr) {
        SetOpenCategory(n, false);
        m_subWindows[slot] = nullptr;
    }
}

void UIItemStoreWnd::Close() {
    // Deleting the sub windows can clear their open bits on the way. The set is read first and
    // written back afterwards, so the next opening can bring the same sub windows up again.
    const int32_t open = OpenCategories();
    for (int32_t windowId : storewnd::kCategoryWindowIds) g_windowMgr.DeleteWindow(windowId);
    g_windowMgr.DeleteWindow(storewnd::kFindWnd);
    if (m_placement != nullptr) {
        m_placement->subWnd = open;
    } else {
        m_ownOpenCategories = open;
    }
    m_findWindow = nullptr;
    storewnd::SendModeMsg(storewnd::kModeCloseStorage);
}

void UIItemStoreWnd::Search() {
    if (m_searchEdit == nullptr) return;
    const char* text = m_searchEdit->GetText();
    if (text == nullptr || text[0] == '\0') return;
    // The text is copied so that it no longer depends on the edit control's buffer while the find
    // window is made and the field is cleared.
    const std::string searched = text;
    m_findWindow = g_windowMgr.MakeWindow(storewnd::kFindWnd);
    if (auto* find = dynamic_cast<UIItemStoreFindWnd*>(m_findWindow)) {
        // The search text has to be in place before the two messages, because they make the find
        // window load and search.
        find->SetSearchText(searched);
        find->SendMsg(this, storewnd::kMsgRefresh, storewnd::kMsgSearch);
        find->SendMsg(this, storewnd::kMsgSearch);
    }
    m_searchEdit->SetText("");
}

void UIItemStoreWnd::ChooseSortMode(int32_t mode) {
    if (mode < storewnd::kSortServerOrder || mode > storewnd::kSortNameDescending) return;
    storewnd::SharedState().sortMode = mode;
    // Sorting by name reorders m_items in place, so the received order is no longer in the list.
    // It can only come back by rebuilding from the storage records, and Refresh also passes that
    // on to the other windows.
    if (mode == storewnd::kSortServerOrder) {
        SendMsg(this, storewnd::kMsgRefresh);
        return;
    }
    storewnd::SortByMode(m_items, mode);
    // For the name orders the records needn't be read again: each open sub window and the find
    // window just sort what they hold by the shared mode, which must be set before this.
    for (UIWindow* sub : m_subWindows) {
        if (sub != nullptr) sub->SendMsg(this, storewnd::kMsgResort);
    }
    if (m_findWindow != nullptr) m_findWindow->SendMsg(this, storewnd::kMsgResort);
    Invalidate();
    UpdateScrollRange();
}

void UIItemStoreWnd::OnClick(int32_t id, int32_t state) {
    if (id == kCloseButtonId) return Close();
    if (id == kSearchButtonId) return Search();
    const int32_t n = storewnd::CategoryOfWindowId(id);
    if (n >= 0) OnCategoryBox(n, state);
}

// ---- The list ----

bool UIItemStoreWnd::IsLoaded() const { return GetClientState().m_storeListLoaded != 0; }

// Rebuilds the list from nothing: take the storage records, keep those of the current category,
// sort them by the shared mode. The scroll range is updated last because it depends on the new
// number of items.
void UIItemStoreWnd::Refresh() {
    SetTitleText(GetClientState().m_storeTitle.c_str());
    m_items.clear();
    for (ITEM_RECORD& item : storewnd::StorageRecords()) {
        if (storewnd::IsInCategory(item, m_category)) m_items.push_back(std::move(item));
    }
    storewnd::SortByMode(m_items, storewnd::SharedState().sortMode);
    for (int32_t windowId : storewnd::kCategoryWindowIds) g_windowMgr.SendMsgIfOpen(windowId, storewnd::kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(storewnd::kFindWnd, storewnd::kMsgRefresh);
    Invalidate();
    UpdateScrollRange();
}

void UIItemStoreWnd::SetTitleText(const char* text) {
    // A missing or empty name keeps the title that is already shown.
    if (text == nullptr || text[0] == '\0' || m_titleText == nullptr) return;
    m_titleText->SetTextWithEllipsis(text);
}

// The saved bytes hold no items, only begin and end markers. They are checked for the end marker
// and then just trigger a refresh, so the list comes from the client state.
void UIItemStoreWnd::Restore(const uint8_t* bytes, size_t length) {
    if (shopwnd::SnapshotHasEnd(bytes, length, kSnapshotBegin, kSnapshotEnd)) SendMsg(this, storewnd::kMsgRefresh);
}

std::vector<uint8_t> UIItemStoreWnd::GetSaveData() { return shopwnd::EmptySnapshot(kSnapshotBegin, kSnapshotEnd); }

intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case storewnd::kMsgClick:
            OnClick(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case storewnd::kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a3));
            return 0;
        case kMsgTab:
            // An out-of-range tab number is pulled to the nearest category, so -1 becomes 0.
            m_category = static_cast<int32_t>(std::clamp<intptr_t>(a1, 0, storewnd::kCategoryCount - 1));
            Invalidate();
            SendMsg(this, storewnd::kMsgRefresh);
            return 0;
        case storewnd::kMsgRefresh:
        case storewnd::kMsgItemStored:
            Refresh();
            return 0;
        case storewnd::kMsgPlacement:
            ApplyPlacement(reinterpret_cast<ItemStorePlacement*>(a1));
            return 0;
        case storewnd::kMsgTakeIn:
            storewnd::TakeInDragged();
            return 0;
        case storewnd::kMsgSortChoice:
            if (sender != nullptr && sender == m_sortBox) ChooseSortMode(static_cast<int32_t>(a1));
            return 0;
        case storewnd::kMsgCount:
            m_itemCount = static_cast<int32_t>(a1);
            m_capacity = static_cast<int32_t>(a2);
            Invalidate();
            return 0;
        case storewnd::kMsgRestore:
            // A negative length becomes 0 here; a plain cast to size_t would turn it into a huge
            // count.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIItemStoreWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag == nullptr) return;
    storewnd::DropIntoStorage(*this, *drag, true);
}

// Only the icon column answers: a point over the item's name is outside the x range and gives a
// default record. The row is the distance below the grid top divided by the cell size. The
// callback returns true to go on and false to stop, so the walk ends at the wanted row.
ITEM_RECORD UIItemStoreWnd::GetItemAt(int32_t x, int32_t y) const {
    if (x < kGridLeft || x > kGridLeft + kCellSize - 1) return ITEM_RECORD();
    if (y <= kGridTop - 1 || y >= kCellSize * m_visibleRows + kGridTop) return ITEM_RECORD();
    const int32_t target = (y - kGridTop) / kCellSize;
    ITEM_RECORD found;
    ForEachShownItem([&](int32_t, int32_t row, const ITEM_RECORD& item) {
        if (row != target) return true;
        found = item;
        return false;
    });
    return found;
}

void UIItemStoreWnd::OnLBtnDown(int32_t x, int32_t y) {
    // A press on the title bar goes to the frame first and then carries on to the item lookup
    // below.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    // While a replay drives the windows, no storage drag may start from the mouse.
    if (shopwnd::IsReplayDrivingWindows()) return;
    storewnd::BeginStorageDrag(GetItemAt(x, y));
}

void UIItemStoreWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    storewnd::ShowItemBalloon(*this, x, y, GetItemAt(x, y));
}

void UIItemStoreWnd::OnRBtnDown(int32_t x, int32_t y) { storewnd::OnItemRightClick(this, GetItemAt(x, y)); }

// ---- Drawing ----

void UIItemStoreWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // A window as high as its title bar is minimised, so nothing below the title is drawn.
    if (m_height == kTitleHeight) return;
    DrawSideEdges(true);
    DrawBackgroundStrips(GetColorChipGdi(2, 2));
    DrawButtonBar(3, m_width, 1);
    const int32_t columns = (m_width - kGridLeft) / kCellSize;
    const int32_t rows = (m_height - kListFrameHeight) / kCellSize;
    // Until the storage list has arrived, the notice takes the place of the rows and the count,
    // and the scroll bar is hidden. It is shown again on the first draw after loading.
    if (!IsLoaded()) {
        if (m_scrollBar != nullptr) m_scrollBar->m_isShown = 0;
        DrawLoadingNotice(columns, rows);
        return;
    }
    if (m_scrollBar != nullptr) m_scrollBar->m_isShown = 1;
    for (int32_t r = 0; r < rows; ++r) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * r);
    // The fill covers everything right of the icon cells with the background colour. It must come
    // before the icons and names, or it would paint over the names.
    FillBox(72, kGridTop, kCellSize * columns - kCellSize, kCellSize * rows, GetColorChipGdi(2, 2));
    ForEachShownItem([&](int32_t, int32_t row, const ITEM_RECORD& item) {
        DrawItemIcon(44, 21 + kCellSize * row, &item, false, false);
        shopwnd::DrawItemNameInWidth(*this, kStoreWndNameX, 29 + kCellSize * row, kStoreWndNameWidth, item);
        return true;
    });
    DrawCount();
}

void UIItemStoreWnd::DrawLoadingNotice(int32_t columns, int32_t rows) {
    FillBox(kGridLeft, kGridTop, kCellSize * columns, kCellSize * rows, GetColorChipGdi(2, 2));
    // The three boxes are nested and drawn from the outside in: the first fill sits 1 pixel inside
    // the 187 by 139 outline, the second 5 pixels inside that. Another order would hide the inner
    // ones.
    DrawRoundBox(55, 131, 187, 139, 0xCE9484);
    FillRoundBox(56, 132, 185, 137, 0xFFE7DE);
    FillRoundBox(61, 137, 175, 127, 0xFFFFFF);
    DrawBitmap(116, 151, LoadUIBitmap(kStoreWndNoticeBitmap), true);
    DrawTextCentered(20, 210, MsgStr(3540), 257, 0, 12, 0, 0);
    DrawTextCentered(20, 236, MsgStr(3191), 257, 0, 15, 0xC89482, 1);
    DrawTextCentered(20, 272, MsgStr(3603), 257, 0, 12, 0x6464DC, 1);
}

void UIItemStoreWnd::DrawCount() {
    DrawBitmap(6, m_height - 21, LoadUIBitmap(kStoreWndCountIcon), true);
    const std::string count = std::to_string(m_itemCount);
    // A full storage is shown in the warning colour. Before the first count message both numbers
    // are 0, and as 0 < 0 is false, "0" also gets that colour.
    const uint32_t colour = m_itemCount < m_capacity ? kStoreWndCountColour : kStoreWndFullColour;
    DrawTextAt(22, m_height - 19, count.c_str(), 0, 0, 11, colour, 0, 0);
    // The width is measured with the same font arguments as the drawing above, so the capacity
    // follows the count directly. A count 18 pixels wide puts the slash at x = 41.
    const int32_t width = GetTextWidth(count.c_str(), 0, 0, 11, 0, 0);
    const std::string capacity = "/" + std::to_string(m_capacity);
    DrawTextAt(23 + width, m_height - 19, capacity.c_str(), 0, 0, 11, 0, 0, 0);
}
