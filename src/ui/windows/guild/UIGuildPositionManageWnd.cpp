/*
 * Shows the guild's positions as a scrolling table in which the master can change titles, rights
 * and percentages. OnCreate copies the records from g_guildInfoStore into m_positions and makes
 * one fixed set of row controls, which OnDraw lays over the records from m_firstRow on. A commit
 * writes to the record in m_positions and keeps a copy in m_pending, and the OK button passes
 * m_pending to the store and asks the game mode to send it. Because controls are tied to records
 * only through m_firstRow, the focused edit has to give up its text before rows scroll or reload.
 */
#include "ui/windows/guild/UIGuildPositionManageWnd.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "data/CGuildInfoStore.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"

namespace {

// Game-mode requests.
constexpr int32_t kGpmModeMsgGuildInfo = 107;
constexpr int32_t kGpmModeMsgSendPositions = 104;
constexpr int32_t kGpmInfoKindBasic = 0;
constexpr int32_t kGpmInfoKindPositions = 2;

constexpr int32_t kGpmMsgPercentRange = 3486;
constexpr std::array<int32_t, UIGuildPositionManageWnd::kColumnCount> kGpmHeaderTexts{510, 511, 512, 513, 2499, 514};

// Colours, 0x00BBGGRR.
constexpr uint32_t kGpmRed = 0x0000FF;
constexpr uint32_t kGpmBlack = 0x000000;
constexpr int32_t kGpmEditGrey = 242;

// Controls not in use are parked here rather than hidden. The widest of them, a title 96 wide,
// then ends at -200 + 96 = -104.
constexpr int32_t kGpmAway = -200;
constexpr int32_t kGpmWheelStep = 3;
constexpr int32_t kGpmScrollTop = 41;
constexpr int32_t kGpmScrollRightOffset = 15;
constexpr int32_t kGpmScrollBottomMargin = 70;
constexpr int32_t kGpmOkRightOffset = 61;
constexpr int32_t kGpmOkBottomOffset = 23;

constexpr int32_t kGpmBoxSize = 12;
constexpr int32_t kGpmTitleWidth = 96;
constexpr int32_t kGpmPercentWidth = 26;
constexpr int32_t kGpmEditHeight = 16;
constexpr int32_t kGpmTextHeight = 15;
constexpr const char* kGpmBoxTicked = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kGpmBoxClear = "유저인터페이스\\checkbox_0.bmp";

// Grid geometry.
constexpr int32_t kGpmBackLeft = 4;
constexpr int32_t kGpmBackTop = 45;
constexpr int32_t kGpmBackWidthMargin = 22;
constexpr int32_t kGpmBackHeightMargin = 88;
constexpr int32_t kGpmCellLeft = 5;
constexpr int32_t kGpmCellTop = 46;
constexpr int32_t kGpmCellHeight = 18;
constexpr int32_t kGpmHeaderTextY = 49;
constexpr int32_t kGpmTextLeft = 8;
constexpr int32_t kGpmFirstRowY = 68;
constexpr int32_t kGpmSelectLeft = 5;
constexpr int32_t kGpmSelectWidthMargin = 24;
constexpr int32_t kGpmTitleX = 59;
constexpr std::array<int32_t, UIGuildPositionManageWnd::kRightCount> kGpmRightX{160, 221, 282};
constexpr int32_t kGpmPercentX = 343;
constexpr int32_t kGpmPercentSignX = 373;

// The rows a point can hit.
constexpr int32_t kGpmHitLeft = 3;
constexpr int32_t kGpmHitRightMargin = 14;
// Equal to the top of the first row's selection fill, kGpmFirstRowY - 3 = 68 - 3 = 65.
constexpr int32_t kGpmHitTop = 65;
constexpr int32_t kGpmHitBottom = 273;

// The three rights of a position, in column order.
constexpr std::array<int32_t GUILD_POSITION_RECORD::*, UIGuildPositionManageWnd::kRightCount> kGpmRights{
    &GUILD_POSITION_RECORD::canInvite, &GUILD_POSITION_RECORD::canExpel, &GUILD_POSITION_RECORD::thirdRight};

// The edits of one column share an id: RunCommand tells the column by the id, and EditRow finds
// the row by the sender. The edit starts parked, and the caller has to add it as a child.
UIEditCtrlVarId* MakePositionEdit(int32_t id, int32_t width, int32_t maxLength) {
    auto* edit = new UIEditCtrlVarId();
    edit->Create(width, kGpmEditHeight);
    edit->m_id = id;
    edit->m_maxLength = maxLength;
    edit->SetBackColor(kGpmEditGrey, kGpmEditGrey, kGpmEditGrey);
    edit->Move(kGpmAway, kGpmAway);
    return edit;
}

UIStaticText* MakePositionText(int32_t width) {
    auto* text = new UIStaticText();
    text->Create(width, kGpmTextHeight);
    text->Move(kGpmAway, kGpmAway);
    return text;
}

// The edit takes a text only when it differs: setting it invalidates the
// window, and an unchanged grid must not keep redrawing itself.
void ShowInPositionEdit(UIEditCtrlVarId* edit, const std::string& text) {
    if (text != edit->GetText()) edit->SetText(text.c_str());
}

}  // namespace

UIGuildPositionManageWnd::UIGuildPositionManageWnd() { m_id = kWindowId; }

UIGuildPositionManageWnd::~UIGuildPositionManageWnd() = default;

int32_t UIGuildPositionManageWnd::GetTabIndex() { return kTabIndex; }

void UIGuildPositionManageWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    CGuildInfoStore& store = g_guildInfoStore;
    // A copy, so what the master changes in the table does not touch the store's records.
    m_positions.assign(store.m_positionInfos.begin(), store.m_positionInfos.end());
    if (store.m_masterName.empty()) SendToMode(kGpmModeMsgGuildInfo, kGpmInfoKindBasic);
    store.m_positionsFlag = 1;
    // Requested each time the tab is made. Until a kMsgRefresh reloads the table, it shows what
    // the store held at this moment.
    SendToMode(kGpmModeMsgGuildInfo, kGpmInfoKindPositions);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kGpmScrollRightOffset, kGpmScrollTop, UIScrollBar::kVertical, h - kGpmScrollBottomMargin);
    AddChild(m_scrollBar);

    // The master flag picks the controls once, for the life of the tab. Later code does not ask
    // for the flag to draw a row; it goes by which control pointers are set.
    if (store.m_isMaster != 0) {
        CreateMasterControls();
    } else {
        CreateMemberTexts();
    }

    m_okButton = AddDialogButton(*this, "btn_ok", kOkId, kGpmAway, kGpmAway);
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok_dis.bmp", UIBitmapButton::kDisabledFace);
    // Without pending changes the button stays parked; PlaceOkButton brings it in after the first
    // commit.
    PlaceOkButton();
    m_defPushId = kOkId;
    // Needs both the filled m_positions and the scroll bar, so it comes last.
    UpdateScrollRange();
}

void UIGuildPositionManageWnd::CreateMasterControls() {
    for (auto& group : m_rightBoxes) {
        for (UICheckBox*& box : group) {
            box = new UICheckBox();
            box->Create(kGpmBoxSize, kGpmBoxSize);
            box->SetBitmaps(kGpmBoxTicked, kGpmBoxClear);
            // One id serves the boxes of all rights and rows; CommitRight finds the right and the
            // row by comparing pointers.
            box->m_id = kRightBoxId;
            box->Move(kGpmAway, kGpmAway);
            AddChild(box);
        }
    }
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        m_titleEdits[static_cast<size_t>(r)] = MakePositionEdit(kTitleEditId, kGpmTitleWidth, kTitleMaxChars);
        AddChild(m_titleEdits[static_cast<size_t>(r)]);
    }
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        m_percentEdits[static_cast<size_t>(r)] = MakePositionEdit(kPercentEditId, kGpmPercentWidth, kPercentMaxChars);
        AddChild(m_percentEdits[static_cast<size_t>(r)]);
    }
}

void UIGuildPositionManageWnd::CreateMemberTexts() {
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        m_titleTexts[static_cast<size_t>(r)] = MakePositionText(kGpmTitleWidth);
        AddChild(m_titleTexts[static_cast<size_t>(r)]);
        m_percentTexts[static_cast<size_t>(r)] = MakePositionText(kGpmPercentWidth);
        AddChild(m_percentTexts[static_cast<size_t>(r)]);
    }
}

// The button is in view only for the master and only while something waits in m_pending, so
// whatever changes that map has to place the button again.
void UIGuildPositionManageWnd::PlaceOkButton() {
    if (m_okButton == nullptr) return;
    if (g_guildInfoStore.m_isMaster != 0 && !m_pending.empty()) {
        m_okButton->Move(m_width - kGpmOkRightOffset, m_height - kGpmOkBottomOffset);
    } else {
        m_okButton->Move(kGpmAway, kGpmAway);
    }
}

// ---- Rows and scrolling ----

int32_t UIGuildPositionManageWnd::RowAt(int32_t x, int32_t y) const {
    // The result is an index into m_positions, not a row on the screen: with m_firstRow at 3, a
    // point at y = 65 gives 3. The left bound itself is outside, the other three bounds are
    // inside. A miss, or a row below the last record, gives -1.
    if (x <= kGpmHitLeft || x > m_width - kGpmHitRightMargin || y < kGpmHitTop || y > kGpmHitBottom) return -1;
    const int32_t index = m_firstRow + (y - kGpmHitTop) / kRowHeight;
    return index < static_cast<int32_t>(m_positions.size()) ? index : -1;
}

// The pointer leads into m_positions, so it must not be kept across a refresh, which assigns the
// vector anew. An index outside the list gives null.
GUILD_POSITION_RECORD* UIGuildPositionManageWnd::GetPositionRecord(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return nullptr;
    return &m_positions[static_cast<size_t>(index)];
}

void UIGuildPositionManageWnd::UpdateScrollRange() {
    const auto total = static_cast<int32_t>(m_positions.size());
    // One position more than kVisibleRows gives a maximum of 1, so the first row can be 0 or 1.
    // When all positions fit, the maximum is 0 and the wheel does nothing.
    const int32_t maximum = std::max(total - kVisibleRows, 0);
    m_scrollable = maximum > 0;
    // A list that has become shorter would otherwise leave the table scrolled past its end.
    m_firstRow = std::clamp(m_firstRow, 0, maximum);
    if (m_scrollBar == nullptr) return;
    m_scrollBar->SetRange(maximum, kVisibleRows, total);
    m_scrollBar->SetPos(m_firstRow);
}

// A text being typed is committed to its position before the rows move
// under its edit.
intptr_t UIGuildPositionManageWnd::ScrollBy(int32_t rows) {
    CommitFocusedEdit();
    const int32_t before = m_firstRow;
    m_firstRow += rows;
    // m_firstRow may be out of range at this point; UpdateScrollRange pulls it back before
    // anything is drawn.
    if (m_firstRow != before) {
        UpdateScrollRange();
        Invalidate();
    }
    // The rows really moved, after the clamp: scrolling by -3 from row 1 gives -2, which becomes
    // 0, and the result is -1.
    return m_firstRow - before;
}

void UIGuildPositionManageWnd::OnWheel(int32_t delta) {
    if (!m_scrollable || delta == 0) return;
    // A positive delta moves towards the first row. The step goes through SendMsg, so wheel and
    // kMsgScroll share the commit and the clamp in ScrollBy.
    SendMsg(this, kMsgScroll, delta > 0 ? -kGpmWheelStep : kGpmWheelStep);
}

void UIGuildPositionManageWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // Selecting a row works the same with both buttons.
    OnRBtnDown(x, y);
}

void UIGuildPositionManageWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    // A click beside the rows gives -1 and so clears the selection. An unchanged selection causes
    // no redraw.
    if (row == m_selected) return;
    m_selected = row;
    Invalidate();
}

// A redraw also commits the text being typed, since drawing sets the edits from the records and
// would overwrite anything not yet stored there.
void UIGuildPositionManageWnd::Invalidate() {
    UIGuildWnd::Invalidate();
    CommitFocusedEdit();
}

// Only the window's own edits lose the focus here; the focus of another
// window's edit (the chat input) is left alone.
void UIGuildPositionManageWnd::CommitFocusedEdit() {
    // Giving up the focus can commit a text, a commit invalidates the window, and Invalidate calls
    // this method again. The flag ends that circle.
    if (m_releasingFocus) return;
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus == nullptr || !focus->IsDescendantOf(this)) return;
    m_releasingFocus = true;
    g_windowMgr.ClearFocusEdit();
    m_releasingFocus = false;
}

void UIGuildPositionManageWnd::OnProcess() {
    // Zero means that no lock is running.
    if (m_okReenableTime == 0) return;
    // The button comes back at the first call that finds more than kOkLockoutMs gone by since the
    // send.
    if (platform::GetClock().TimeGetTime() - m_okReenableTime <= kOkLockoutMs) return;
    m_okReenableTime = 0;
    m_okButton->m_disabled = false;
    m_okButton->Invalidate();
}

// ---- Messages and commits ----

intptr_t UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                           intptr_t a3, intptr_t a4) {
    switch (message) {
        case kMsgClick:
            RunCommand(sender, static_cast<int32_t>(a1), a2);
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // One row less than a full page, so one row of the old page stays in view.
            return ScrollBy(-(kVisibleRows - 1));
        case kMsgPageDown:
            return ScrollBy(kVisibleRows - 1);
        case kMsgRefresh:
            // Has to come before the assign: the typed text belongs to the old records and is kept
            // in m_pending, which the reload does not clear.
            CommitFocusedEdit();
            m_positions.assign(g_guildInfoStore.m_positionInfos.begin(), g_guildInfoStore.m_positionInfos.end());
            InvalidateAll();
            PlaceOkButton();
            // The reload can change the number of positions, so the scroll range and the first row
            // are worked out again.
            UpdateScrollRange();
            return 0;
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The control's id picks the commit; state matters only for the check boxes.
void UIGuildPositionManageWnd::RunCommand(UIWindow* sender, int32_t id, intptr_t state) {
    switch (id) {
        case kRightBoxId:
            CommitRight(sender, state);
            return;
        case kTitleEditId:
            CommitTitle(sender);
            return;
        case kPercentEditId:
            CommitPercent(sender);
            return;
        case kOkId:
            SendPendingPositions();
            return;
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(UIGuildWnd::kGuildWindowId);
            return;
        default:
            return;
    }
}

// The boxes exist for the master alone, so one empty slot means there is nothing to commit.
bool UIGuildPositionManageWnd::HasRightBoxes() const {
    for (const auto& group : m_rightBoxes) {
        for (const UICheckBox* box : group) {
            if (box == nullptr) return false;
        }
    }
    return true;
}

void UIGuildPositionManageWnd::CommitRight(UIWindow* sender, intptr_t state) {
    if (!HasRightBoxes()) return;
    for (int32_t right = 0; right < kRightCount; ++right) {
        for (int32_t r = 0; r < kVisibleRows; ++r) {
            // The place of the box gives both the field and the record: with m_firstRow at 2, the
            // box at right 1, row 3 sets canExpel of record 5.
            if (sender == nullptr || sender != m_rightBoxes[static_cast<size_t>(right)][static_cast<size_t>(r)])
                continue;
            GUILD_POSITION_RECORD* record = GetPositionRecord(m_firstRow + r);
            // A box in a row below the last position has no record, and its click is dropped.
            if (record == nullptr) return;
            (*record).*kGpmRights[static_cast<size_t>(right)] = state != 0 ? 1 : 0;
            KeepPending(*record);
            AfterCommit();
            return;
        }
    }
}

// Gives the visible row of the edit that sent the message; a sender outside the array gives row 0.
int32_t UIGuildPositionManageWnd::EditRow(const std::array<UIEditCtrlVarId*, kVisibleRows>& edits,
                                          const UIWindow* sender) const {
    for (int32_t r = 0; r < kVisibleRows; ++r) {
        if (sender != nullptr && sender == edits[static_cast<size_t>(r)]) return r;
    }
    return 0;
}

void UIGuildPositionManageWnd::CommitTitle(UIWindow* sender) {
    const int32_t row = EditRow(m_titleEdits, sender);
    UIEditCtrlVarId* edit = m_titleEdits[static_cast<size_t>(row)];
    // The record is found through the current m_firstRow, which is why ScrollBy commits before it
    // changes that value.
    GUILD_POSITION_RECORD* record = GetPositionRecord(m_firstRow + row);
    // Title edits are null when the tab was made for an ordinary member, and rows past the last
    // position have no record.
    if (edit == nullptr || record == nullptr) return;
    record->title = edit->GetText();
    KeepPending(*record);
    AfterCommit();
}

void UIGuildPositionManageWnd::CommitPercent(UIWindow* sender) {
    const int32_t row = EditRow(m_percentEdits, sender);
    UIEditCtrlVarId* edit = m_percentEdits[static_cast<size_t>(row)];
    GUILD_POSITION_RECORD* record = GetPositionRecord(m_firstRow + row);
    if (edit == nullptr || record == nullptr) return;
    const int32_t typed = ParsePercent(edit->GetText());
    // A number out of range is reported in the chat but not refused: "-5" brings the red line and
    // is then stored as 0, and one above kMaxPercent is stored as kMaxPercent. The redraw puts the
    // stored number into the edit.
    if (typed < 0 || typed > kMaxPercent) {
        std::string text;
        if (!CheckedFormat(text, MsgStr(kGpmMsgPercentRange), {FormatArg(kMaxPercent), FormatArg(0)}).IsOk())
            text = MsgStr(kGpmMsgPercentRange);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kGpmRed));
    }
    record->percent = std::clamp(typed, 0, kMaxPercent);
    KeepPending(*record);
    AfterCommit();
}

// Reads blanks, one sign, then digits up to the first other character: " 12%" gives 12 and "-7"
// gives -7. A null text or one without leading digits gives 0.
int32_t UIGuildPositionManageWnd::ParsePercent(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t value = 0;
    // The cast matters: isdigit is undefined for a negative char, which bytes above 127 can be.
    for (; std::isdigit(static_cast<unsigned char>(*p)) != 0; ++p) {
        // Capped at each digit, so a long run of digits cannot overflow the 64-bit value, and the
        // result fits 32 bits with either sign.
        value = std::min<int64_t>(value * 10 + (*p - '0'), INT_MAX);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void UIGuildPositionManageWnd::KeepPending(const GUILD_POSITION_RECORD& record) {
    // The whole record is kept under its position id. A new title followed by a new right thus
    // ends up as one entry holding both, because both were written to the same record in
    // m_positions.
    m_pending[record.positionId] = record;
}

void UIGuildPositionManageWnd::AfterCommit() {
    PlaceOkButton();
    InvalidateAll();
}

// The request carries no data, so the store needs its copy of m_pending before the request goes
// out; only then is the map cleared.
void UIGuildPositionManageWnd::SendPendingPositions() {
    if (m_pending.empty()) return;
    g_guildInfoStore.m_pendingPositions = m_pending;
    SendToMode(kGpmModeMsgSendPositions);
    m_pending.clear();
    m_okButton->Move(kGpmAway, kGpmAway);
    // Starts the lock that OnProcess ends. A commit made meanwhile brings the button back into
    // view, but it stays disabled until the time is up.
    m_okButton->m_disabled = true;
    m_okReenableTime = platform::GetClock().TimeGetTime();
    InvalidateAll();
}

// ---- Drawing ----

void UIGuildPositionManageWnd::HideRowControls() {
    // Empty slots are skipped, as a tab has either the master's controls or the static texts, not
    // both.
    for (auto& group : m_rightBoxes) {
        for (UICheckBox* box : group) {
            if (box != nullptr) box->Move(kGpmAway, kGpmAway);
        }
    }
    // Pointers to the arrays let one loop serve both columns without copying them.
    for (auto* edits : {&m_titleEdits, &m_percentEdits}) {
        for (UIEditCtrlVarId* edit : *edits) {
            if (edit != nullptr) edit->Move(kGpmAway, kGpmAway);
        }
    }
    for (auto* texts : {&m_titleTexts, &m_percentTexts}) {
        for (UIStaticText* text : *texts) {
            if (text != nullptr) text->Move(kGpmAway, kGpmAway);
        }
    }
}

void UIGuildPositionManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Everything is parked first and only rows with a record get their controls back, so no
    // control is left over an empty row after scrolling or a shorter list.
    HideRowControls();
    // The grid's fills would cover the row texts, so it is drawn before them.
    DrawGrid();
    for (int32_t n = 0; n < kVisibleRows; ++n) {
        const int32_t index = m_firstRow + n;
        const GUILD_POSITION_RECORD* record = GetPositionRecord(index);
        if (record == nullptr) break;
        DrawPositionRow(*record, n, index == m_selected);
    }
}

void UIGuildPositionManageWnd::DrawGrid() {
    // One fill in the line colour; the cells drawn over it leave gaps, and these gaps are the grid
    // lines.
    FillBox(kGpmBackLeft, kGpmBackTop, m_width - kGpmBackWidthMargin, m_height - kGpmBackHeightMargin,
            GetColorChipGdi(14, 6));
    const uint32_t cell = GetColorChipGdi(2, 2);
    // Row 0 is the header, hence one row of cells more than kVisibleRows.
    for (int32_t k = 0; k <= kVisibleRows; ++k) {
        int32_t x0 = 0;
        for (const int32_t width : kColumnWidths) {
            FillBox(x0 + kGpmCellLeft, kGpmCellTop + kRowHeight * k, width, kGpmCellHeight, cell);
            // The extra pixel is the vertical line between two columns; the header texts below
            // step in the same way to stay aligned.
            x0 += width + 1;
        }
    }
    int32_t x0 = 0;
    for (int32_t c = 0; c < kColumnCount; ++c) {
        DrawTextAt(kGpmTextLeft + x0, kGpmHeaderTextY, MsgStr(kGpmHeaderTexts[static_cast<size_t>(c)]), 0, 0, 12,
                   kGpmBlack, 0, 0);
        x0 += kColumnWidths[static_cast<size_t>(c)] + 1;
    }
}

void UIGuildPositionManageWnd::DrawPositionRow(const GUILD_POSITION_RECORD& record, int32_t row, bool selected) {
    const auto r = static_cast<size_t>(row);
    const int32_t y = kGpmFirstRowY + kRowHeight * row;
    // Drawn before the row's texts, so that it lies behind them.
    if (selected) FillBox(kGpmSelectLeft, y - 3, m_width - kGpmSelectWidthMargin, kGpmCellHeight, GetColorChipGdi(6, 2));
    const std::string order = std::to_string(record.orderNumber);
    DrawTextAt(kGpmTextLeft, y, order.c_str(), 0, 0, 12, kGpmBlack, 0, 0);
    const std::string percent = std::to_string(record.percent);
    // A title edit means the master's tab and a static text an ordinary member's; the boxes and
    // percentages below choose by their pointers too.
    if (m_titleEdits[r] != nullptr) {
        ShowInPositionEdit(m_titleEdits[r], record.title);
        m_titleEdits[r]->Move(kGpmTitleX, y - 2);
    } else if (m_titleTexts[r] != nullptr) {
        m_titleTexts[r]->SetTextWithEllipsis(record.title.c_str());
        m_titleTexts[r]->Move(kGpmTitleX, y - 2);
    }
    for (int32_t right = 0; right < kRightCount; ++right) {
        const int32_t value = record.*kGpmRights[static_cast<size_t>(right)];
        const int32_t x = kGpmRightX[static_cast<size_t>(right)];
        if (UICheckBox* box = m_rightBoxes[static_cast<size_t>(right)][r]) {
            // Set only on a difference and by the silent call, since this shows a stored value and
            // is not a click by the master.
            if (box->m_state != value) box->SetCheckSilent(value);
            box->Move(x, y);
        } else {
            // Without a box the same two bitmaps are drawn straight into the window, so the right
            // can be seen but not clicked.
            DrawBitmap(x, y, LoadUIBitmap(value != 0 ? kGpmBoxTicked : kGpmBoxClear), true);
        }
    }
    if (m_percentEdits[r] != nullptr) {
        ShowInPositionEdit(m_percentEdits[r], percent);
        m_percentEdits[r]->Move(kGpmPercentX, y - 2);
        // The edit holds just the number, so that ParsePercent gets no sign to skip. The edit ends
        // at 343 + 26 = 369, and the sign follows at 373.
        DrawTextAt(kGpmPercentSignX, y, "%", 0, 0, 12, kGpmBlack, 0, 0);
    } else if (m_percentTexts[r] != nullptr) {
        // Number and sign share one text here, such as "50 %", as nobody types into it.
        m_percentTexts[r]->SetText((percent + " %").c_str(), 0);
        m_percentTexts[r]->Move(kGpmPercentX, y - 2);
    }
}
