#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIStaticText;
class UITabControl;
struct GuildStorageLogEntry;

// The guild storage log (window 253): ten log lines per page, each with an
// in or out icon, the item's name, a number and two texts, over three tabs
// (every line, the lines that put an item in, the other lines) paged with
// two arrow buttons. The lines live in g_guildStorageLog, filled before the
// window opens; the window pages through them and empties them when it
// closes.
class UIGuild_Storage_Log : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 253;
    static constexpr int32_t kRowsPerPage = 10;
    static constexpr int32_t kTabCount = 3;
    // Button ids.
    static constexpr int32_t kCloseId = 169;
    static constexpr int32_t kNextPageId = 203;
    static constexpr int32_t kPreviousPageId = 231;
    // Messages of its own.
    static constexpr int32_t kMsgTabChosen = 22;
    static constexpr int32_t kMsgClearCells = 60;
    // The four text columns of a row.
    enum Column { kItemName, kNumber, kFirstText, kSecondText, kColumnCount };

    UIGuild_Storage_Log();
    ~UIGuild_Storage_Log() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The row's top edge (row 0 to 9).
    static int32_t RowY(int32_t row) { return 60 + 15 * row; }
    // "%02d / %02d" of the page and the tab's page count; the filtered tabs
    // show an empty list as one page.
    static std::string PageLabel(int32_t tab, int32_t page, int32_t pageCount);

    std::array<std::array<UIStaticText*, kRowsPerPage>, kColumnCount> m_cells{};  // children
    int32_t m_tab = 0;
    UITabControl* m_tabControl = nullptr;  // a child
    int32_t m_page = 1;
    std::array<int32_t, kTabCount> m_pageCounts{};
    int32_t m_nextEntry = 0;  // in the current tab's list
    int32_t m_nextRow = 1;    // 1 to 10; 11 once the page is full
    std::array<int32_t, kTabCount> m_entryCounts{};
    std::vector<int32_t> m_rowKinds;  // the kind of each line on the page, in row order

private:
    static constexpr int32_t kFullPage = kRowsPerPage + 1;

    const std::vector<GuildStorageLogEntry>& TabList(int32_t tab) const;
    UIBitmapButton* MakeButton(const char* name, int32_t x, int32_t y, int32_t id);
    void MakeCells();
    void MakeTabControl();
    // Copies lines of the current tab into the page's rows until the page is full.
    void FillPage();
    void ShowEntry(int32_t row, const GuildStorageLogEntry& entry);
    void StartPage();
    void NextPage();
    void PreviousPage();
    void ChooseTab(int32_t tab);
    void ClearCells();
    void DrawHeaders();
    void DrawRowIcons();
};
