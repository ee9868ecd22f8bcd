#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ClientStateRecords.h"
#include "ui/MenuEntry.h"
#include "ui/UIFrameWnd.h"

class CGameActor;
class UIGameModeLink;
class MessengerGroupPlacement;
class UIBitmapButton;
class UIJobIconButton;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIStaticText;

// The player's social list (window id 34; id 69 opens it on its saved tab):
// a friend tab and a party tab with one row per entry, job icons and, on
// the party tab, HP gauges and status icons; a bar of command buttons
// (whisper, remove or expel, options, the lock pair, create party, leave,
// invite, party board); a row menu; a full and a compact layout whose
// heights snap to whole rows. A party row dragged out of the window pins the
// member in a mini party window.
//
// The window keeps no game state: every refresh copies the friend or party
// list from the client state, and every request goes to the current game
// mode, the window manager or another window.
class UIMessengerGroupWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 34;
    static constexpr int32_t kTabWindowId = 69;

    // Window messages.
    static constexpr int32_t kMsgCommand = 6;  // a = button id; a = 34: HP update (b account, c HP, d max)
    static constexpr int32_t kMsgScroll = 7;   // a = rows
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgLayout = 14;  // a = 7, b = width, c = height
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgMenuPick = 48;  // a = entry index
    static constexpr int32_t kMsgRowMenu = 49;
    static constexpr int32_t kCodeHpUpdate = 34;
    static constexpr int32_t kLayoutDirection = 7;

    // Button ids.
    static constexpr int32_t kRowId = 216;
    static constexpr int32_t kWhisperId = 217;
    static constexpr int32_t kNotSupportedId = 218;
    static constexpr int32_t kOptionsId = 219;
    static constexpr int32_t kRemoveId = 220;
    static constexpr int32_t kLeaveId = 221;
    static constexpr int32_t kLockId = 362;
    static constexpr int32_t kCreatePartyId = 430;
    static constexpr int32_t kLeavePartyId = 431;
    static constexpr int32_t kInviteId = 432;
    static constexpr int32_t kMaximiseId = 508;
    static constexpr int32_t kPartyBoardId = 529;
    static constexpr int32_t kTabRadioId = 200;

    // Command button indices with a role of their own.
    static constexpr int32_t kButtonCount = 10;
    static constexpr int32_t kUnlockButton = 5;  // shown while locked
    static constexpr int32_t kLockButton = 6;    // shown while unlocked
    static constexpr int32_t kCreatePartyButton = 7;
    static constexpr int32_t kLeavePartyButton = 8;
    static constexpr int32_t kInviteButton = 9;

    static constexpr int32_t kFriendTab = 0;
    static constexpr int32_t kPartyTab = 1;
    static constexpr int32_t kFullLayout = 0;
    static constexpr int32_t kCompactLayout = 1;

    // Sizes.
    static constexpr int32_t kFullWidth = 273;
    static constexpr int32_t kFullHeight = 326;
    static constexpr int32_t kCompactWidth = 243;
    static constexpr int32_t kCompactHeight = 179;
    static constexpr int32_t kFrameHeight = 58;  // the title and the bottom bar around the rows
    static constexpr int32_t kMaxRows = 12;
    static constexpr int32_t kFriendRowHeight = 23;
    static constexpr int32_t kListTop = 17;
    // One gauge and one job icon per entry: the window shows at most this many.
    static constexpr int32_t kMaxEntries = 40;
    static constexpr int32_t kMaxFriends = 40;
    static constexpr int32_t kMaxPartyMembers = 12;
    static constexpr int32_t kButtonPitch = 26;

    // Where the rows of a layout start, and how high they are.
    struct RowGeometry {
        int32_t x = 0;
        int32_t y = 0;
        int32_t height = 0;
    };

    UIMessengerGroupWnd();
    ~UIMessengerGroupWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SaveInfo() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A copy of entry `index` of the list; the empty record when there is none.
    PARTY_MEMBER_RECORD GetMemberAt(int32_t index) const;
    // Hit test of a window point: the entry of the row there (which becomes
    // the hovered index) or the empty record (hovered index -1).
    PARTY_MEMBER_RECORD GetRowMember(int32_t x, int32_t y);
    // The actor of a party member in view; null when it is not.
    static CGameActor* MemberActor(const UIGameModeLink& mode, int32_t accountId);
    void UpdateScrollRange();
    void PlaceGauges();

    // The size the layout pass gives a requested size, on `tab` in `layoutMode`.
    static void SnapSize(int32_t tab, int32_t layoutMode, int32_t& width, int32_t& height);
    // The row height of `tab` in `layoutMode`.
    static int32_t RowHeightOf(int32_t tab, int32_t layoutMode);

    MessengerGroupPlacement* m_placement = nullptr;  // the manager's record; not owned
    UIScrollBar* m_scrollBar = nullptr;              // children, owned through the child list
    std::array<UIRadioBtn*, 2> m_tabRadios{};
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, kButtonCount> m_buttons{};
    UIResizer* m_resizer = nullptr;
    UIStaticText* m_title = nullptr;
    std::vector<PARTY_MEMBER_RECORD> m_members;
    std::vector<MenuEntry> m_menu;
    int32_t m_scrollable = 0;
    int32_t m_scrollRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 5;
    int32_t m_hoveredIndex = -1;
    int32_t m_rowHeight = kFriendRowHeight;
    std::array<UIPcGage*, kMaxEntries> m_gauges{};
    std::array<UIJobIconButton*, kMaxEntries> m_jobIcons{};
    int32_t m_layoutMode = kFullLayout;
    std::array<RowGeometry, 2> m_rowGeometry{};
    UIBitmapButton* m_minimiseButton = nullptr;
    UIBitmapButton* m_maximiseButton = nullptr;
    int32_t m_tab = kFriendTab;

private:
    // ---- Lists and layout (UIMessengerGroupWnd.cpp) ----
    void Refresh();
    void RefreshPartyIcons();
    void LayOut(int32_t width, int32_t height);
    void TakePlacement(MessengerGroupPlacement* record);
    void UpdateTitle();
    void UpdateFirstButton();
    void PlacePartyButtons();
    void ScrollTo(int32_t row);
    bool UpdateHp(int32_t accountId, int32_t hp, int32_t maxHp);
    // The side window of the current tab (68 or 53) follows the window.
    void MoveSideWindow(int32_t id);
    const RowGeometry& Geometry() const;
    bool HitTestChanged(int32_t x, int32_t y);

    // ---- Commands and the row menu (UIMessengerGroupWndCommands.cpp) ----
    void RunCommand(UIWindow* sender, int32_t id, intptr_t tabArgument);
    void SelectTab(UIWindow* sender, intptr_t tabArgument);
    void SetLayoutMode(int32_t mode);
    void Whisper();
    void RemoveRow();
    void LeaveByRow();
    void ToggleOptions();
    void SetLock(UIWindow* sender);
    void CreateParty();
    void LeaveParty();
    void Invite();
    void BuildRowMenu();
    void ShowRowMenu();
    void RunMenuPick(int32_t index);
    void AskToLeaderMenu(const PARTY_MEMBER_RECORD& member);
    void PinInMiniPartyWnd(const PARTY_MEMBER_RECORD& member);
    void StartRowDrag(int32_t x, int32_t y);
    // The name text of a party row as drawn, before it is cut.
    std::string PartyRowText(const PARTY_MEMBER_RECORD& member) const;

    // ---- Drawing (UIMessengerGroupWndDrawing.cpp) ----
    void DrawBottomBar();
    void DrawPartyRow(int32_t index, const PARTY_MEMBER_RECORD& member, int32_t x0, int32_t y0);
    void DrawFriendRow(int32_t index, int32_t x0, int32_t y0);
    void DrawPartyCounter();
};

// The wording of the friend title and the party title of the messenger.
std::string MessengerTitle(int32_t tab, const std::string& partyName, int32_t friendCount);
