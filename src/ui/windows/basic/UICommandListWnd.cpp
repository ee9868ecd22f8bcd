/*
 * Lists chat commands in a grid and runs the one that is clicked. The entries are not cached:
 * drawing, hit tests and scrolling each call CurrentEntries, so they follow the tab and the
 * settings as they are at that moment. Drawing and hit tests share one mapping, index = (first row
 * + row) * columns + column, and must change together. Wheel and paging both end in ScrollRows,
 * which moves the first row and lets UpdateScrollRange bring it back into range.
 */
#include "ui/windows/basic/UICommandListWnd.h"

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ChatCommandTable.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "script/CLuaBridge.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/RowScrollFit.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITab.h"

namespace {

constexpr int32_t kCmdListMsgScrollRows = 7;
constexpr int32_t kCmdListMsgPageUp = 9;
constexpr int32_t kCmdListMsgPageDown = 10;

constexpr int32_t kCmdListTabStyle = 1;
constexpr int32_t kCmdListTabCount = 2;
constexpr int32_t kCmdListTabWidth = 20;
constexpr int32_t kCmdListTabHeight = 89;
constexpr int32_t kCmdListScrollBarRight = 15;
constexpr int32_t kCmdListScrollBarTop = 14;
// The title bar and the bottom bar together.
constexpr int32_t kCmdListFrameHeights = 38;
constexpr int32_t kCmdListEdgeStep = 8;
constexpr int32_t kCmdListPointingCursor = 2;
constexpr int32_t kCmdListWheelRows = 3;

constexpr const char* kCmdListHelpFunction = "l_GetCmdHelpMsg";
constexpr const char* kCmdListTitle = "Command List";
constexpr const char* kCmdListBrazilTitle = "Lista de Comandos";
constexpr const char* kCmdListCloseToolTip = "Alt+Y";
constexpr const char* kCmdListFolder = "유저인터페이스\\basic_interface\\";

constexpr uint32_t kCmdListWhite = 0xFFFFFF;
constexpr uint32_t kCmdListBlack = 0x000000;

const CBitmapRes* CmdListBitmap(const char* name) {
    return LoadUIBitmap((std::string(kCmdListFolder) + name).c_str());
}

int32_t CmdListBitmapWidth(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetWidth() : 0; }
int32_t CmdListBitmapHeight(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

// Rounds up, so a partly filled step still counts: 78 pixels in steps of 8 give (78 + 7) / 8 = 10
// tiles. Zero and negative sizes give 0, which keeps the drawing loops empty in a very small
// window.
int32_t CmdListCeilDiv(int32_t value, int32_t divisor) {
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// The help text of a command; "" when the scripts give none.
std::string CmdListHelpText(const std::string& name, int32_t state) {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr || !lua->IsFunction(kCmdListHelpFunction)) return {};
    // The format stands for a string and an integer going in and one string coming out. The
    // returned std::string holds its own copy, so callers don't depend on how long the script's
    // string lives.
    const char* help = nullptr;
    if (!lua->CallFunc(kCmdListHelpFunction, "sd>s", name.c_str(), state, &help) || help == nullptr)
        return {};
    return help;
}

}  // namespace

UICommandListWnd::UICommandListWnd() { m_id = kWindowId; }

UICommandListWnd::~UICommandListWnd() = default;

void UICommandListWnd::OnCreate(int32_t w, int32_t h) {
    m_tab = new UITab();
    m_tab->Create(kCmdListTabWidth, kCmdListTabHeight);
    m_tab->Move(0, kTitleHeight);
    m_tab->m_tabCount = kCmdListTabCount;
    m_tab->m_tabStyle = kCmdListTabStyle;
    m_tab->SendMsg(this, UITab::kMsgSelectTab, 0);
    AddChild(m_tab);

    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kCmdListScrollBarRight, kCmdListScrollBarTop, UIScrollBar::kVertical,
                        h - kCmdListFrameHeights);
    AddChild(m_scrollBar);

    MakeBaseButton();
    MakeCloseButton(kCmdListCloseToolTip, 0);
    // Only whole rows count: a height of 338 gives (338 - 38) / 20 = 15.
    m_visibleRows = (h - kCmdListFrameHeights) / kRowHeight;
    // Comes last because it needs the tab for the entry count, the scroll bar to adjust and the
    // number of visible rows.
    UpdateScrollRange();
}

int32_t UICommandListWnd::CurrentTab() const { return m_tab != nullptr ? m_tab->m_state : 0; }

// Builds a fresh list on each call, reading the on/off states anew. An index is therefore only
// good for a list of the same tab and must be checked against the size when kept for later.
std::vector<UICommandListWnd::Entry> UICommandListWnd::CurrentEntries() const {
    std::vector<Entry> entries;
    if (CurrentTab() == 0) {
        for (const CGameMode::OnOffListEntry& command : CGameMode::GetOnOffCommandList()) {
            const CGameMode::OnOffSetting* setting = CGameMode::FindOnOffSetting(command.kind);
            // A command without a setting, or whose setting has no reader, counts as off.
            const int32_t state = setting != nullptr && setting->read != nullptr ? setting->read() : 0;
            entries.push_back({command.name, command.kind, state});
        }
        return entries;
    }
    for (const auto& [name, kind] : GetClientState().m_commandListCommands)
        entries.push_back({name, kind, 0});
    return entries;
}

// ---- Drawing ----

void UICommandListWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawPanelBack(kTitleHeight, m_width, nullptr);
    DrawEdges();
    const bool brazil = GetClientState().m_serviceType == kServiceTypeBrazil;
    DrawShadowText(17, 2, brazil ? kCmdListBrazilTitle : kCmdListTitle, 0, kCmdListWhite, kCmdListBlack, 0,
                   12, 0);
    DrawEntries();
}

// Tiles the side edges first and the bottom bar after them, so the bar is painted over whatever
// the rounded-up edge tiles push into its area.
void UICommandListWnd::DrawEdges() {
    const CBitmapRes* left = CmdListBitmap("itemwin_left.bmp");
    for (int32_t k = 0; k < CmdListCeilDiv(m_height - 42, kCmdListEdgeStep); ++k)
        DrawBitmap(0, 19 + kCmdListEdgeStep * k, left, false);
    const CBitmapRes* right = CmdListBitmap("itemwin_right.bmp");
    for (int32_t k = 0; k < CmdListCeilDiv(m_height - kCmdListFrameHeights, kCmdListEdgeStep); ++k)
        DrawBitmap(m_width - CmdListBitmapWidth(right), kTitleHeight + kCmdListEdgeStep * k, right, false);
    FillBox(18, kTitleHeight, 1, m_height - 21, GetColorChipGdi(14, 6));

    const CBitmapRes* barLeft = CmdListBitmap("btnbar_left.bmp");
    const CBitmapRes* barRight = CmdListBitmap("btnbar_right.bmp");
    const CBitmapRes* barMiddle = CmdListBitmap("btnbar_mid.bmp");
    const int32_t barY = m_height - CmdListBitmapHeight(barLeft);
    DrawBitmap(0, barY, barLeft, false);
    const int32_t middleEnd = m_width - CmdListBitmapWidth(barRight);
    const int32_t middleStep = CmdListBitmapWidth(barMiddle);
    // The step is 0 when the middle bitmap is missing, and without the test for it the loop would
    // never end. The last tile may run past middleEnd; the right piece is drawn afterwards over
    // that part.
    for (int32_t x = CmdListBitmapWidth(barLeft); middleStep > 0 && x < middleEnd; x += middleStep)
        DrawBitmap(x, barY, barMiddle, false);
    DrawBitmap(middleEnd, barY, barRight, false);
}

void UICommandListWnd::DrawEntries() {
    const std::vector<Entry> entries = CurrentEntries();
    // Leaves 40 pixels for the tab strip and the scroll bar: a width of 280 gives columns of 120,
    // with their boxes starting at x 25 and 145.
    const int32_t columnWidth = (m_width - 40) / 2;
    const int32_t first = m_firstRow * m_columns;
    const bool onOffTab = CurrentTab() == 0;
    for (int32_t k = 0; k < m_visibleRows * m_columns; ++k) {
        const int32_t index = first + k;
        // The last page may be partly filled, so drawing ends at the first index past the list.
        if (index < 0 || index >= static_cast<int32_t>(entries.size())) break;
        const Entry& entry = entries[static_cast<size_t>(index)];
        // Cells fill row by row: with two columns, k = 5 lands in column 1 of row 2.
        const int32_t c = k % m_columns;
        const int32_t r = k / m_columns;
        if (index == m_hoveredEntry) {
            FillBox(columnWidth * c + 25, kRowHeight * r + 19, columnWidth, kRowHeight,
                    GetColorChipGdi(6, 2));
            // The white box is one pixel smaller on each side, which leaves the coloured box
            // visible as a thin border.
            FillBox(columnWidth * c + 26, kRowHeight * r + 20, columnWidth - 2, kRowHeight - 2,
                    kCmdListWhite);
        }
        if (!onOffTab) {
            DrawTextAt(columnWidth * c + 40, kRowHeight * r + 22, entry.name.c_str(), 0, 0, 12, kCmdListBlack,
                       0, 0);
            continue;
        }
        DrawTextAt(columnWidth * c + 50, kRowHeight * r + 22, entry.name.c_str(), 0, 0, 12, kCmdListBlack, 0,
                   0);
        const CBitmapRes* lamp = CmdListBitmap(entry.state != 0 ? "grp_online.bmp" : "grp_offline.bmp");
        DrawBitmap(columnWidth * c + 27, kRowHeight * r + 22, lamp, true);
    }
}

// ---- Mouse ----

int32_t UICommandListWnd::GetEntryAt(int32_t x, int32_t y) const {
    // Finds the cell from window coordinates and adds the scroll offset. With width 280 and first
    // row 3, the point (150, 60) gives column 150 / 140 = 1 and row (60 - 17) / 20 = 2, so index 3
    // * 2 + 2 * 2 + 1 = 11. The title bar and the area below the last visible row give -1.
    if (x < 0 || y <= 16 || y >= kRowHeight * m_visibleRows + kTitleHeight) return -1;
    const int32_t half = m_width / 2;
    if (half <= 0) return -1;
    const int32_t c = x / half;
    // An odd width leaves one pixel over: at width 281, x = 280 gives 280 / 140 = 2, which is no
    // column.
    if (c >= m_columns) return -1;
    const int32_t r = (y - kTitleHeight) / kRowHeight;
    const int32_t index = m_firstRow * m_columns + r * m_columns + c;
    return index < static_cast<int32_t>(CurrentEntries().size()) ? index : -1;
}

void UICommandListWnd::SetHovered(int32_t entry) {
    if (entry == m_hoveredEntry) return;
    m_hoveredEntry = entry;
    Invalidate();
}

void UICommandListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Takes the entry from the click itself, not from the last hover, which may be out of date
    // after a scroll or a tab change.
    SetHovered(GetEntryAt(x, y));
    if (m_hoveredEntry == -1) return;
    const std::vector<Entry> entries = CurrentEntries();
    const int32_t commandId = entries[static_cast<size_t>(m_hoveredEntry)].commandId;
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgRunCommand, commandId, 0, 0);
    // The hovered entry may be unchanged, in which case SetHovered asks for no redraw, but the
    // command may have switched a lamp.
    Invalidate();
    if (UIWindow* settings = g_windowMgr.GetWindow(kGraphicSettingWnd)) settings->SendMsg(this, kMsgRefresh);
}

void UICommandListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // A double click on the title acts as a plain press there; over the entries it does nothing,
    // so this event runs no command.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int32_t x, int32_t y) {
    SetHovered(GetEntryAt(x, y));
    const std::vector<Entry> entries = CurrentEntries();
    if (m_hoveredEntry == -1 || m_hoveredEntry >= static_cast<int32_t>(entries.size())) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode != nullptr) mode->SetCursor(kCmdListPointingCursor);
    const Entry& entry = entries[static_cast<size_t>(m_hoveredEntry)];
    // Only the one command with a state-dependent help text passes its real state; the others pass
    // -1.
    const int32_t state = CurrentTab() == 0 && entry.commandId == kStateHelpCommand ? entry.state : -1;
    const std::string help = CmdListHelpText(entry.name, state);
    if (help.empty() || mode == nullptr) return;
    // Snaps the balloon to a 20-pixel grid so it stays put while the pointer moves within a cell:
    // the point (95, 60) gives (80, 41).
    int32_t balloonX = (x - 40) / kRowHeight * kRowHeight + 40;
    int32_t balloonY = (y - kTitleHeight) / kRowHeight * kRowHeight + 1;
    GetGlobalCoor(balloonX, balloonY);
    mode->ShowBalloonText(help.c_str(), balloonX, balloonY, kCmdListWhite, 0);
}

void UICommandListWnd::OnWheel(int32_t delta) {
    if (!m_scrollEnabled) return;
    // In a short list the step is one row less than the view, so a row stays visible as a
    // landmark: 3 visible rows scroll by 2, 10 rows by 3.
    const int32_t step = m_visibleRows <= kCmdListWheelRows ? m_visibleRows - 1 : kCmdListWheelRows;
    // A negative delta moves down the list, any other moves up.
    SendMsg(this, kCmdListMsgScrollRows, delta < 0 ? step : -step);
}

// ---- Messages and scrolling ----

intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kCmdListMsgScrollRows:
            return ScrollRows(static_cast<int32_t>(a1));
        case kCmdListMsgPageUp:
            return ScrollRows(-(m_visibleRows - 1));
        case kCmdListMsgPageDown:
            return ScrollRows(m_visibleRows - 1);
        case UITab::kMsgTabChanged:
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The new row is not checked here; UpdateScrollRange corrects it, and the answer is the change
// that remains. From row 2, a request for -3 that is held at row 0 answers -2.
intptr_t UICommandListWnd::ScrollRows(int32_t rows) {
    const int32_t old = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow == old) return 0;
    UpdateScrollRange();
    Invalidate();
    return m_firstRow - old;
}

void UICommandListWnd::UpdateScrollRange() {
    if (m_scrollBar == nullptr) return;
    const auto count = static_cast<int32_t>(CurrentEntries().size());
    // Rounds up so that a last row with a single entry can be reached: 5 entries in 2 columns make
    // 3 rows.
    const int32_t rows = (count + m_columns - 1) / m_columns;
    const RowScrollFit fit = FitScrollBarToRows(*m_scrollBar, rows, m_visibleRows, m_firstRow);
    m_firstRow = fit.firstRow;
    m_scrollEnabled = fit.scrollable;
}
