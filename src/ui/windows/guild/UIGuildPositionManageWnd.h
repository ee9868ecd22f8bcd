#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/windows/guild/GuildRecords.h"
#include "ui/windows/guild/UIGuildWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrlVarId;
class UIScrollBar;
class UIStaticText;

// The position tab of the guild window (window id 62): the guild's
// positions as an eleven-row grid of number, title, three rights and a
// percentage. The guild master edits titles, rights and percentages in
// place; every edit is kept per position id and one OK press sends them all.
//
// The position list is the window's own snapshot of the guild store's list,
// taken at creation and on message 60. Pending changes survive a refresh and
// are lost when the window closes.
class UIGuildPositionManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 62;
    static constexpr int32_t kTabIndex = 2;

    // Window messages.
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgRefresh = 60;

    // Control ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kRightBoxId = 198;
    static constexpr int32_t kTitleEditId = 260;
    static constexpr int32_t kPercentEditId = 261;

    // Grid layout.
    static constexpr int32_t kColumnCount = 6;
    static constexpr std::array<int32_t, kColumnCount> kColumnWidths{50, 100, 60, 60, 60, 60};
    static constexpr int32_t kVisibleRows = 11;
    static constexpr int32_t kRowHeight = 19;
    static constexpr int32_t kRightCount = 3;  // canInvite, canExpel, thirdRight
    static constexpr int32_t kTitleMaxChars = 30;
    static constexpr int32_t kPercentMaxChars = 2;
    static constexpr int32_t kMaxPercent = 50;
    // The OK button is disabled this long after a send.
    static constexpr uint32_t kOkLockoutMs = 400;

    UIGuildPositionManageWnd();
    ~UIGuildPositionManageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // Redraws and takes the keyboard focus from the window's edits, which
    // commits what was typed into them.
    void Invalidate() override;
    int32_t GetTabIndex() override;

    // The list index of the position under a window point, or -1.
    int32_t RowAt(int32_t x, int32_t y) const;
    // The window's record at `index`; null when there is none.
    GUILD_POSITION_RECORD* GetPositionRecord(int32_t index);
    void UpdateScrollRange();

    // The percentage a typed text stands for: its leading decimal number,
    // 0 for a text without one.
    static int32_t ParsePercent(const char* text);

    std::vector<GUILD_POSITION_RECORD> m_positions;
    // The guild master's controls, per visible row.
    std::array<std::array<UICheckBox*, kVisibleRows>, kRightCount> m_rightBoxes{};  // children
    std::array<UIEditCtrlVarId*, kVisibleRows> m_titleEdits{};
    std::array<UIEditCtrlVarId*, kVisibleRows> m_percentEdits{};
    // Everyone else's texts, per visible row.
    std::array<UIStaticText*, kVisibleRows> m_titleTexts{};
    std::array<UIStaticText*, kVisibleRows> m_percentTexts{};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    int32_t m_firstRow = 0;
    int32_t m_selected = -1;
    bool m_scrollable = false;
    std::map<int32_t, GUILD_POSITION_RECORD> m_pending;
    uint32_t m_okReenableTime = 0;

private:
    void CreateMasterControls();
    void CreateMemberTexts();
    void RunCommand(UIWindow* sender, int32_t id, intptr_t state);
    void CommitRight(UIWindow* sender, intptr_t state);
    void CommitTitle(UIWindow* sender);
    void CommitPercent(UIWindow* sender);
    void SendPendingPositions();
    void KeepPending(const GUILD_POSITION_RECORD& record);
    void AfterCommit();
    void PlaceOkButton();
    bool HasRightBoxes() const;
    // The visible row of one of the window's edits; 0 for any other sender.
    int32_t EditRow(const std::array<UIEditCtrlVarId*, kVisibleRows>& edits, const UIWindow* sender) const;
    intptr_t ScrollBy(int32_t rows);
    // Takes the focus from the window's focused edit, which commits its text.
    void CommitFocusedEdit();

    void DrawGrid();
    void DrawPositionRow(const GUILD_POSITION_RECORD& record, int32_t row, bool selected);
    void HideRowControls();

    // Set while the window takes the focus from an edit, whose commit
    // invalidates the window again.
    bool m_releasingFocus = false;
};
