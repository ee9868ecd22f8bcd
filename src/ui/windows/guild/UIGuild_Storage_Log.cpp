/*
 * Shows the guild storage log in three tabs, a page at a time, in a fixed grid of text cells. The
 * constructor takes the entry and page counts from g_guildStorageLog, so the log has to be filled
 * before the window is made. Paging rests on two cursors: m_nextEntry, the next list entry to
 * show, and m_nextRow, the next free row counted from 1. ChooseTab, NextPage and PreviousPage set
 * the entry cursor and call StartPage, which clears the cells and lets FillPage move both cursors
 * on. OnDraw paints the frame, labels and icons around the cells.
 */
#include "ui/windows/guild/UIGuild_Storage_Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GuildStorageLog.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITabControl.h"

namespace {

constexpr const char* kBasicInterfaceFolder = "유저인터페이스\\basic_interface\\";
constexpr const char* kInIcon = "유저인터페이스\\basic_interface\\in.bmp";
constexpr const char* kOutIcon = "유저인터페이스\\basic_interface\\out.bmp";

// Message-table texts.
constexpr int32_t kLogMsgTitle = 2547;
constexpr int32_t kLogMsgNote = 2548;
constexpr int32_t kLogMsgFirstTab = 2544;
struct LogHeader {
    int32_t x;
    int32_t msg;
};
// Five headers stand over four text columns, because the first one, at x 6, heads the icons drawn
// at kLogIconX.
constexpr LogHeader kLogHeaders[] = {{6, 2542}, {70, 2538}, {150, 2539}, {200, 2540}, {320, 2541}};

// Colours are 0x00BBGGRR.
constexpr uint32_t kLogBlack = 0x000000;
constexpr uint32_t kLogRed = 0x0000FF;
constexpr int32_t kLogCurrentTabColour = 0x00C89623;  // red 35, green 150, blue 200
constexpr int32_t kLogNoTabColour = -1;

// The cells of the four columns: x and width; every cell is 15 high.
struct LogCellColumn {
    int32_t x;
    int32_t width;
};
// The order is that of the texts in ShowEntry: item name, number, first text, second text.
constexpr LogCellColumn kLogCellColumns[UIGuild_Storage_Log::kColumnCount] = {
    {50, 100}, {150, 20}, {190, 80}, {280, 130}};
constexpr int32_t kLogCellHeight = 15;

constexpr int32_t kLogPanelTop = 17;
constexpr int32_t kLogHeaderY = 47;
constexpr int32_t kLogIconX = 6;
constexpr int32_t kLogPageLabelX = 175;
constexpr int32_t kLogPageLabelY = 228;

// Rounds up to pages of ten: 0 entries give 0 pages, 10 give 1, 11 give 2 and 23 give 3. The ten
// has to agree with kRowsPerPage, or the page count would not match what FillPage shows.
int32_t LogPageCountOf(size_t entries) { return static_cast<int32_t>((entries + 9) / 10); }

}  // namespace

UIGuild_Storage_Log::UIGuild_Storage_Log() {
    // The list order here, the choice in TabList and the order of the tab labels must stay the
    // same, since one tab index serves all three.
    const std::array<const std::vector<GuildStorageLogEntry>*, kTabCount> lists = {
        &g_guildStorageLog.m_all, &g_guildStorageLog.m_putIn, &g_guildStorageLog.m_other};
    for (size_t tab = 0; tab < lists.size(); ++tab) {
        m_entryCounts[tab] = static_cast<int32_t>(lists[tab]->size());
        m_pageCounts[tab] = LogPageCountOf(lists[tab]->size());
    }
}

// The log is read once; closing the window forgets it.
UIGuild_Storage_Log::~UIGuild_Storage_Log() {
    g_guildStorageLog.Clear();
    m_rowKinds.clear();
    m_page = 1;
    m_nextEntry = 0;
    m_nextRow = 1;
}

const std::vector<GuildStorageLogEntry>& UIGuild_Storage_Log::TabList(int32_t tab) const {
    if (tab == 1) return g_guildStorageLog.m_putIn;
    if (tab == 2) return g_guildStorageLog.m_other;
    // Tab 0 ends up here, and so would an index out of range.
    return g_guildStorageLog.m_all;
}

// ---- Creation ----

void UIGuild_Storage_Log::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeCells();
    MakeButton("stickon", 160, 229, kPreviousPageId);
    MakeButton("stickoff", 215, 229, kNextPageId);
    MakeButton("btn_close", 350, 225, kCloseId);
    MakeTabControl();
}

void UIGuild_Storage_Log::MakeCells() {
    for (int32_t column = 0; column < kColumnCount; ++column) {
        for (int32_t row = 0; row < kRowsPerPage; ++row) {
            auto* cell = new UIStaticText();
            cell->Create(kLogCellColumns[column].width, kLogCellHeight);
            cell->Move(kLogCellColumns[column].x, RowY(row));
            if (column == kNumber) cell->SetText("", 0);
            AddChild(cell);
            m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)] = cell;
        }
    }
}

// Normal, hover and pressed faces: <name>, <name>_a and <name>_b.
UIBitmapButton* UIGuild_Storage_Log::MakeButton(const char* name, int32_t x, int32_t y, int32_t id) {
    const std::string base = std::string(kBasicInterfaceFolder) + name;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    // The bitmaps are named before this call because the button takes its size from the largest of
    // them.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    AddChild(button);
    return button;
}

void UIGuild_Storage_Log::MakeTabControl() {
    m_tabControl = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kHorizontalTop;
    style.thickness = 20;
    style.margin = 50;
    style.equalExtents = 1;
    m_tabControl->Create(style);
    m_tabControl->Move(0, kLogPanelTop);
    // The tabs are added in index order, so tab k carries text 2544 + k and matches list k.
    for (int32_t tab = 0; tab < kTabCount; ++tab) m_tabControl->AddTab(MsgStr(kLogMsgFirstTab + tab));
    AddChild(m_tabControl);
}

// ---- Messages ----

intptr_t UIGuild_Storage_Log::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseId) {
                g_windowMgr.DeleteWindow(kWindowId);
            } else if (a1 == kNextPageId) {
                NextPage();
            } else if (a1 == kPreviousPageId) {
                PreviousPage();
            }
            // Commands with other ids also end here and are not passed on to UIWindow.
            return 0;
        case kMsgTabChosen:
            ChooseTab(static_cast<int32_t>(a1));
            return 0;
        case kMsgClearCells:
            ClearCells();
            Invalidate();
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// A new page starts in row 1 with no icons; the rows are filled again at once
// so that the page always shows what its number says.
void UIGuild_Storage_Log::StartPage() {
    // m_nextRow and m_rowKinds are reset together: outside FillPage's loop m_rowKinds holds
    // m_nextRow - 1 kinds, one for each filled row.
    m_nextRow = 1;
    m_rowKinds.clear();
    // The cells are cleared before they are filled; the other way round would wipe the new page.
    // Clearing also keeps old lines out of the unused rows of a short last page.
    SendMsg(this, kMsgClearCells);
    FillPage();
}

// The next page continues after the last line shown.
void UIGuild_Storage_Log::NextPage() {
    // An empty tab has 0 pages, so page 1 already stops here.
    if (m_page >= m_pageCounts[static_cast<size_t>(m_tab)]) return;
    ++m_page;
    StartPage();
}

// Back to the start of the shown page, then one page further back.
void UIGuild_Storage_Log::PreviousPage() {
    if (m_page <= 1) return;
    // After a full page m_nextEntry stands at the start of the following page, so the page before
    // begins two pages back. With ten rows, page 2 leaves it at 20, and 20 - 20 = 0 is the start
    // of page 1.
    if (m_nextRow == kFullPage) {
        m_nextEntry -= 2 * kRowsPerPage;
    } else {
        // A short page is first rounded down to its own start. With ten rows and 23 entries, page
        // 3 leaves m_nextEntry at 23; 23 - 3 - 10 = 10 is the start of page 2. A full page has no
        // remainder, so this sum would only lead back to its own start.
        m_nextEntry = m_nextEntry - m_nextEntry % kRowsPerPage - kRowsPerPage;
    }
    m_nextEntry = std::max(m_nextEntry, 0);
    --m_page;
    StartPage();
}

void UIGuild_Storage_Log::ChooseTab(int32_t tab) {
    // The index is checked before it is stored, because m_tab later indexes the count arrays
    // unchecked. Choosing the tab already shown goes back to its page 1.
    if (tab < 0 || tab >= kTabCount) return;
    m_tab = tab;
    m_page = 1;
    m_nextEntry = 0;
    StartPage();
}

void UIGuild_Storage_Log::ClearCells() {
    for (auto& column : m_cells) {
        for (UIStaticText* cell : column) {
            if (cell != nullptr) cell->SetText("", 0);
        }
    }
}

// ---- The page ----

std::string UIGuild_Storage_Log::PageLabel(int32_t tab, int32_t page, int32_t pageCount) {
    char label[32];
    // An empty list on tabs 1 and 2 reads "01 / 01" instead of showing 0 pages; page 2 of 3 reads
    // "02 / 03".
    if (tab != 0 && pageCount == 0) {
        std::snprintf(label, sizeof label, "%02d / 01", page);
    } else {
        std::snprintf(label, sizeof label, "%02d / %02d", page, pageCount);
    }
    return label;
}

// Stops at the line count taken when the window opened, and at the list's
// present size should the list have been emptied since.
void UIGuild_Storage_Log::FillPage() {
    const std::vector<GuildStorageLogEntry>& list = TabList(m_tab);
    const int32_t available =
        std::min(m_entryCounts[static_cast<size_t>(m_tab)], static_cast<int32_t>(list.size()));
    // The loop picks up where the cursors stand, so a call on a page that is full or has run out
    // of entries changes nothing. With ten rows and 23 entries, page 3 starts at entry 20, fills
    // three rows and leaves m_nextRow at 4.
    while (m_nextRow <= kRowsPerPage && m_nextEntry >= 0 && m_nextEntry < available) {
        const GuildStorageLogEntry& entry = list[static_cast<size_t>(m_nextEntry)];
        ShowEntry(m_nextRow - 1, entry);
        m_rowKinds.push_back(entry.kind);
        ++m_nextRow;
        ++m_nextEntry;
    }
}

void UIGuild_Storage_Log::ShowEntry(int32_t row, const GuildStorageLogEntry& entry) {
    // The number needs a named string that lives to the end of the method, as the array below
    // holds pointers to the texts.
    const std::string number = std::to_string(entry.number);
    const std::array<const std::string*, kColumnCount> texts = {&entry.itemName, &number, &entry.firstText,
                                                                &entry.secondText};
    const bool red = entry.highlight == 1;
    for (int32_t column = 0; column < kColumnCount; ++column) {
        UIStaticText* cell = m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
        if (cell == nullptr) continue;
        // The colour is set for black lines too, because the cells are reused and would otherwise
        // keep the red of an earlier page.
        cell->SetTextColor(red ? 255 : 0, 0, 0);
        cell->SetTextWithEllipsis(texts[static_cast<size_t>(column)]->c_str());
    }
}

// ---- Drawing ----

void UIGuild_Storage_Log::OnDraw() {
    DrawTitleBar(true, MsgStr(kLogMsgTitle), 0);
    DrawPanelBack(kLogPanelTop, 0, "");
    DrawButtonBar(0, 0, 2);
    if (m_tabControl != nullptr) {
        // All tabs lose their fill first, so that the tab chosen before does not stay coloured
        // beside the current one.
        std::fill(m_tabControl->m_tabFillColours.begin(), m_tabControl->m_tabFillColours.end(),
                  kLogNoTabColour);
        if (m_tab < static_cast<int32_t>(m_tabControl->m_tabFillColours.size()))
            m_tabControl->m_tabFillColours[static_cast<size_t>(m_tab)] = kLogCurrentTabColour;
        m_tabControl->Invalidate();
    }
    DrawHeaders();
    const std::string label = PageLabel(m_tab, m_page, m_pageCounts[static_cast<size_t>(m_tab)]);
    DrawTextAt(kLogPageLabelX, kLogPageLabelY, label.c_str(), 0, 0, 12, kLogBlack, 0, 0);
    // OnCreate itself fills no row, so this call puts in the first page when the window is first
    // drawn. It has to precede DrawRowIcons, which reads the kinds it stores.
    FillPage();
    DrawRowIcons();
}

void UIGuild_Storage_Log::DrawHeaders() {
    DrawTextAt(234, 23, MsgStr(kLogMsgNote), 0, 0, 11, kLogRed, 0, 0);
    for (const LogHeader& header : kLogHeaders)
        DrawTextAt(header.x, kLogHeaderY, MsgStr(header.msg), 0, 0, 12, kLogBlack, 0, 0);
}

void UIGuild_Storage_Log::DrawRowIcons() {
    const CBitmapRes* in = LoadUIBitmap(kInIcon);
    const CBitmapRes* out = LoadUIBitmap(kOutIcon);
    // The loop runs over the filled rows alone, so blank rows get no icon.
    for (size_t row = 0; row < m_rowKinds.size(); ++row) {
        // Any kind other than kKindPutIn gets the out icon.
        const bool putIn = m_rowKinds[row] == GuildStorageLogEntry::kKindPutIn;
        DrawBitmap(kLogIconX, RowY(static_cast<int32_t>(row)), putIn ? in : out, true);
    }
}
