#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/CGuildInfoStore.h"
#include "resource/CMotion.h"
#include "ui/MenuEntry.h"
#include "ui/windows/guild/GuildRecords.h"
#include "ui/windows/guild/UIGuildWnd.h"

class UIBitmapButton;
struct CSprImage;
class UICheckBox;
class UIScrollBar;
class UIStaticText;

// The member tab of the guild window (window id 61): the guild's members as
// a sortable table of five visible rows, with a head portrait for members
// who are online, a right-click menu of member commands, and, for the guild
// master, a position drop-down per row whose changes are collected and sent
// together with one OK press.
//
// The member list is the window's own snapshot of the guild store's list,
// taken at creation and on messages 60 and 106. Pending position changes
// live in the window until OK, a refresh or the window's end.
class UIGuildMemberManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 61;
    static constexpr int32_t kTabIndex = 1;

    // Window messages.
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgPositionChosen = 39;
    static constexpr int32_t kMsgMenuPick = 48;
    static constexpr int32_t kMsgOpenMenu = 49;
    static constexpr int32_t kMsgRefresh = 60;
    static constexpr int32_t kMsgPositionsChanged = 106;

    // Control ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kOnlineFirstId = 198;
    static constexpr int32_t kPositionButtonId = 258;

    // Menu commands.
    static constexpr int32_t kCommandInvite = 5;
    static constexpr int32_t kCommandExpel = 16;
    static constexpr int32_t kCommandLeave = 17;
    static constexpr int32_t kCommandWhisper = 20;
    static constexpr int32_t kCommandNameQuery = 58;
    static constexpr int32_t kCommandHandOver = 59;

    // Table layout.
    static constexpr int32_t kColumnCount = 6;
    static constexpr std::array<int32_t, kColumnCount> kColumnWidths{98, 65, 53, 39, 39, 76};
    static constexpr int32_t kVisibleRows = 5;
    static constexpr int32_t kRowHeight = 44;
    static constexpr int32_t kTableLeft = 5;
    static constexpr int32_t kTableTop = 46;
    static constexpr int32_t kTableWidth = 377;
    static constexpr int32_t kTableHeight = 241;
    static constexpr int32_t kHeaderBottom = 66;
    // The OK button is disabled this long after a send.
    static constexpr uint32_t kOkLockoutMs = 400;

    // Sort orders.
    static constexpr int32_t kAscending = 1;
    static constexpr int32_t kDescending = 2;

    using PendingPosition = CGuildInfoStore::PendingMemberPosition;

    UIGuildMemberManageWnd();
    ~UIGuildMemberManageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override;

    // Copies the member at `index` of the window's list; false when there is none.
    bool GetMember(int32_t index, GUILD_MEMBER_RECORD& out) const;
    // Sorts by `column` (0 to 5): the sort column again flips its order,
    // another column becomes the sort column in ascending order.
    void SortByColumn(int32_t column);
    void UpdateScrollRange();
    // Draws `record` in row `row` unless it lies above the first visible row
    // (then only `index` advances) or below the last; true when a row was drawn.
    bool DrawMemberRow(GUILD_MEMBER_RECORD& record, int32_t& index, int32_t row);

    // The list index of the member drawn in visible row `row`, or -1.
    int32_t MemberAtRow(int32_t row) const;

    // The left edge of a column's cell, and the column under a header x (-1 for none).
    static int32_t ColumnLeft(int32_t column);
    static int32_t ColumnAt(int32_t x);

    // The process-wide online-first flag: kept for the whole run, never saved.
    static uint8_t s_onlineFirst;

    std::vector<GUILD_MEMBER_RECORD> m_members;
    struct RowControls {
        UIStaticText* name = nullptr;  // children, owned through the child list
        UIStaticText* position = nullptr;
        UIStaticText* job = nullptr;
        UIBitmapButton* positionButton = nullptr;  // the guild master's only
    };
    std::array<RowControls, kVisibleRows> m_rows{};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UICheckBox* m_onlineFirstBox = nullptr;
    std::vector<MenuEntry> m_menu;
    int32_t m_firstRow = 0;
    int32_t m_selected = -1;
    int32_t m_sortColumn = -1;
    std::map<int32_t, int32_t> m_sortOrders;
    std::map<int32_t, PendingPosition> m_pending;
    uint32_t m_okReenableTime = 0;

private:
    // ---- Commands (UIGuildMemberManageWnd.cpp) ----
    void RunClick(UIWindow* sender, int32_t id);
    void SendPendingPositions();
    void OpenPositionList(UIWindow* sender);
    void ChoosePosition(int32_t positionId);
    void Refresh();
    void TakePositionChanges();
    void CopyStoreMembers();
    void CreatePositionButton(int32_t row);
    void PlaceOkButton();
    // The selection rule of both mouse buttons; true when it changed.
    bool SelectAt(int32_t x, int32_t y);
    intptr_t ScrollBy(int32_t rows);

    // ---- The member menu (UIGuildMemberManageWndMenu.cpp) ----
    void OpenMenu();
    void BuildMenu(const GUILD_MEMBER_RECORD& member);
    void RunMenuPick(int32_t index);
    void AskHandOver(const GUILD_MEMBER_RECORD& member);

    // ---- Drawing (UIGuildMemberManageWndDrawing.cpp) ----
    void DrawGrid();
    void DrawHeaders();
    // The first frame of a member's head, found in the resource cache.
    struct HeadImage {
        CSprClip clip;
        const CSprImage* image = nullptr;
        const uint32_t* palette = nullptr;
    };
    static std::optional<HeadImage> FindHeadImage(const GUILD_MEMBER_RECORD& record);
    // Whether the member takes a row: not an online member whose head frame
    // names no image.
    static bool IsListed(const GUILD_MEMBER_RECORD& record);
    void DrawHeadPortrait(const HeadImage& head, int32_t row);
    void DrawRowFigures(const GUILD_MEMBER_RECORD& record, int32_t y0);
};
