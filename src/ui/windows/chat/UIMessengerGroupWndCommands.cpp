// The messenger's command buttons, its row menu and its mouse handling.

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "ui/UIGameModeLink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/PartyWindowLock.h"
#include "ui/ScreenLayout.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"

namespace {

// Game-mode messages.
constexpr int32_t kMgcModeMsgPartyInvite = 59;
constexpr int32_t kMgcModeMsgLeaveParty = 61;
constexpr int32_t kMgcModeMsgExpelMember = 62;
constexpr int32_t kMgcModeMsgRemoveFriend = 176;
constexpr int32_t kMgcModeMsgLeaderMenu = 260;
constexpr int32_t kMgcModeMsgFriendNameQuery = 268;
// The drag source kind of a messenger row.
constexpr int32_t kMgcMessengerDragSource = 29;

// Message-table texts.
constexpr int32_t kMgcMsgFriendTabLabel = 102;
constexpr int32_t kMgcMsgNotSupported = 191;
constexpr int32_t kMgcMsgAskRemoveFriend = 356;
constexpr int32_t kMgcMsgAskLeaveParty = 357;
constexpr int32_t kMgcMsgAskExpel = 363;
constexpr int32_t kMgcMsgNotLeader = 2070;
constexpr int32_t kMgcMsgNameUnknown = 3041;
constexpr int32_t kMgcMsgAskLeaderMenu = 1533;
constexpr int32_t kMgcMsgLeaderMenuOffline = 1534;
constexpr int32_t kMgcMsgFriendOptionsTip = 355;
constexpr int32_t kMgcMsgRemoveFriendTip = 351;
constexpr int32_t kMgcMsgPartyOptionsTip = 101;
constexpr int32_t kMgcMsgExpelTip = 97;
// Row menu lines.
constexpr int32_t kMgcMsgMenuWhisper = 360;
constexpr int32_t kMgcMsgMenuNameQuery = 2808;
constexpr int32_t kMgcMsgMenuRemoveFriend = 351;
constexpr int32_t kMgcMsgMenuInvite = 1330;
constexpr int32_t kMgcMsgMenuExpel = 97;
constexpr int32_t kMgcMsgMenuLeaderMenu = 1532;
constexpr int32_t kMgcMsgMenuLeave = 96;
constexpr int32_t kMgcMsgMenuPin = 3101;
constexpr int32_t kMgcMsgMenuUnpin = 3102;

// Row menu commands.
constexpr int32_t kMgcCommandExpel = 0;
constexpr int32_t kMgcCommandNotSupported = 3;
constexpr int32_t kMgcCommandInvite = 5;
constexpr int32_t kMgcCommandRow = 6;
constexpr int32_t kMgcCommandWhisper = 7;
constexpr int32_t kMgcCommandLeave = 9;
constexpr int32_t kMgcCommandRemoveFriend = 19;
constexpr int32_t kMgcCommandUnhandled = 20;
constexpr int32_t kMgcCommandLeaderMenu = 43;
constexpr int32_t kMgcCommandNameQuery = 58;
constexpr int32_t kMgcCommandPin = 60;
constexpr int32_t kMgcCommandUnpin = 61;
constexpr int32_t kMgcMsgUnhandled = 71;

// Windows.
constexpr int32_t kMgcMenuWnd = 18;
constexpr int32_t kMgcMenuMsgShow = 30;
constexpr int32_t kMgcMenuMsgAddLine = 31;
constexpr int32_t kMgcMenuMsgOwner = 83;
constexpr int32_t kMgcPartySettingWnd = 53;
constexpr int32_t kMgcFriendOptionWnd = 68;
constexpr int32_t kMgcPartyMakeWnd = 207;
constexpr int32_t kMgcPartyInviteWnd = 208;
constexpr int32_t kMgcPartyBoardWnd = 324;

// RunMenuPick looks for this mark anywhere inside a row's name; a row that carries it gets a
// notice in place of the picked command.
constexpr const char* kMgcNamelessMark = "<NAMELESS>";
constexpr const char* kMgcGuildMemberKind = "GuildMember";
constexpr uint32_t kMgcChatRed = 0xFF;
constexpr int32_t kMgcChatKindNotice = 3;
constexpr uint32_t kMgcFadedAlpha = 128;
constexpr uint32_t kMgcOpaqueAlpha = 255;
// StartRowDrag parks the new ghost at this x and y, far off the upper left of the screen, until
// the drag places it.
constexpr int32_t kMgcGhostAway = -1000;
// The ghost's gauge stands where the row's gauge stands.
constexpr int32_t kMgcGhostGaugeX = 47;
// The product with the row height is cut to a whole pixel: a row 40 high gives 30.4, so the gauge
// stands at y 30.
constexpr double kMgcGaugeRowFraction = 0.76;
constexpr int32_t kMgcMarkerHasWindow = 1;

// The cast copies nothing, so the string must stay alive until the message call has returned. A
// null text passes through as 0, which Whisper uses for a row without a label.
intptr_t MessengerText(const char* text) { return reinterpret_cast<intptr_t>(text); }

// Without a game mode the message is dropped silently, so callers need no test of their own.
void SendToMessengerGameMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0, 0);
}


// A yes/no box; true on yes.
bool AskInMessenger(int32_t textId) {
    // The call returns only once the box is closed, and any answer other than kAnswerYes counts as
    // no.
    return g_windowMgr.ModalMsgBox(MsgStr(textId), 2, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120) ==
           kAnswerYes;
}

void TellInMessenger(int32_t textId) {
    g_windowMgr.ModalMsgBox(MsgStr(textId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
}

// The player's own row is told by its name, not by an id, so this also holds for a copied record
// whose name is the only thing at hand.
bool IsMessengerOwnName(const std::string& name) { return name == GetClientState().m_charName; }

bool IsMessengerPartyLeader() { return GetClientState().m_partyFlag != 0; }

// The invitation line of the friend menu: the text's first "%s" becomes the
// name. The text comes from the message table, so it is never used as a
// format string.
std::string InviteMenuLine(const std::string& name) {
    // The table text is copied into a string first, so the replacement changes only the copy.
    std::string text = MsgStr(kMgcMsgMenuInvite);
    const size_t mark = text.find("%s");
    // Two characters are taken out, the length of the mark: "Invite %s" with the name Ann becomes
    // "Invite Ann". A text without the mark is returned as it stands.
    if (mark != std::string::npos) text.replace(mark, 2, name);
    return text;
}

// Only the target and the start time are set here; the window itself carries out the fade. Null is
// accepted because callers hand in the result of GetWindow directly, and the side window is often
// closed.
void FadeMessengerSideWindow(UIWindow* window, uint32_t alpha) {
    if (window == nullptr) return;
    window->m_targetAlpha = alpha;
    window->m_fadeStart = platform::GetClock().TimeGetTime();
}

}  // namespace

// ---- Commands ----

void UIMessengerGroupWnd::RunCommand(UIWindow* sender, int32_t id, intptr_t tabArgument) {
    // Buttons and most row menu picks arrive here, so one lock test serves both. The lock stops
    // the row and party commands, while closing, the layout, the tabs and the board go on working.
    // The lock buttons must stay outside the test too, or a locked window could not be unlocked.
    const bool locked = g_partyWindowLock != 0;
    switch (id) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kTabWindowId);
            return;
        case kMiniButtonId:
            SetLayoutMode(kCompactLayout);
            return;
        case kMaximiseId:
            SetLayoutMode(kFullLayout);
            return;
        case kTabRadioId:
            SelectTab(sender, tabArgument);
            return;
        case kRowId:
            return;
        case kWhisperId:
            if (!locked) Whisper();
            return;
        case kNotSupportedId:
            // Only a hovered row with a valid record brings up the notice; a click over empty
            // space stays silent.
            if (!locked && GetMemberAt(m_hoveredIndex).m_valid != 0) TellInMessenger(kMgcMsgNotSupported);
            return;
        case kOptionsId:
            if (!locked) ToggleOptions();
            return;
        case kRemoveId:
            if (!locked) RemoveRow();
            return;
        case kLeaveId:
            if (!locked) LeaveByRow();
            return;
        case kLockId:
            SetLock(sender);
            return;
        case kCreatePartyId:
            if (!locked) CreateParty();
            return;
        case kLeavePartyId:
            if (!locked) LeaveParty();
            return;
        case kInviteId:
            if (!locked) Invite();
            return;
        case kPartyBoardId:
            // The button works as a switch: an open board is closed, a closed one is opened.
            if (g_windowMgr.GetWindow(kMgcPartyBoardWnd) != nullptr) {
                g_windowMgr.DeleteWindow(kMgcPartyBoardWnd);
            } else {
                g_windowMgr.MakeWindow(kMgcPartyBoardWnd);
            }
            return;
        default:
            return;
    }
}

// The button for the present layout is switched off, so only the way to the other layout is
// offered. m_layoutMode is set before the layout message goes out, so the handler already finds
// the new mode.
void UIMessengerGroupWnd::SetLayoutMode(int32_t mode) {
    m_layoutMode = mode;
    m_maximiseButton->SetActive(mode == kCompactLayout);
    m_minimiseButton->SetActive(mode == kFullLayout);
    if (mode == kCompactLayout) {
        SendMsg(this, kMsgLayout, kLayoutDirection, kCompactWidth, kCompactHeight);
    } else {
        SendMsg(this, kMsgLayout, kLayoutDirection, kFullWidth, kFullHeight);
    }
}

// A tab can be chosen in two ways. An argument of 1 or 2 names it directly and is turned into an
// index from zero, so 2 gives index 1; with any other argument the sender is compared with the two
// radio buttons. If neither fits, chosen stays -1 and nothing changes.
void UIMessengerGroupWnd::SelectTab(UIWindow* sender, intptr_t tabArgument) {
    int32_t chosen = -1;
    if (tabArgument == 1 || tabArgument == 2) {
        chosen = static_cast<int32_t>(tabArgument) - 1;
    } else {
        for (int32_t i = 0; i < 2; ++i) {
            if (sender != nullptr && sender == m_tabRadios[i]) chosen = i;
        }
    }
    if (chosen < 0) return;
    // Both radio buttons are set explicitly, so exactly one of them is on afterwards, even if the
    // chosen tab was already the current one.
    for (int32_t i = 0; i < 2; ++i) {
        m_tabRadios[i]->Invalidate();
        m_tabRadios[i]->SendMsg(this, UIRadioBtn::kMsgSetState, i == chosen ? 1 : 0);
    }
    // The old tab is kept so that the refresh is sent only on a real change. The layout message
    // goes out even when the same tab is chosen again.
    const int32_t before = m_tab;
    m_tab = chosen;
    const bool friends = m_tab == kFriendTab;
    // Buttons 3 and 4 serve both tabs, with their action depending on m_tab in ToggleOptions and
    // RemoveRow, so their tool tips have to change along with the tab.
    m_buttons[3]->SetToolTip(MsgStr(friends ? kMgcMsgFriendOptionsTip : kMgcMsgPartyOptionsTip));
    m_buttons[4]->SetToolTip(MsgStr(friends ? kMgcMsgRemoveFriendTip : kMgcMsgExpelTip));
    if (before != m_tab) SendMsg(this, kMsgRefresh);
    SendMsg(this, kMsgLayout, kLayoutDirection, m_width, m_height);
}

// Opens a whisper window for the hovered row. A row without a valid record, one without a name and
// the player's own row are refused.
void UIMessengerGroupWnd::Whisper() {
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    if (row.m_valid == 0 || row.m_name.empty() || IsMessengerOwnName(row.m_name)) return;
    const CClientState& state = GetClientState();
    // The friend test comes first, so a friend who is also in the guild is labelled as a friend.
    // Friends are matched by name and guild members by m_gid; if neither matches, the label stays
    // null.
    const char* kind = nullptr;
    if (g_windowMgr.IsFriend(row.m_name)) {
        kind = MsgStr(kMgcMsgFriendTabLabel);
    } else if (state.IsGuildMemberByCharId(row.m_gid)) {
        kind = kMgcGuildMemberKind;
    }
    // The code is held in a local string because only its address goes into the message; a
    // temporary would have to outlive the call.
    const std::string code = CClientState::MakeNumberCode(static_cast<uint32_t>(row.m_gid));
    g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, row.m_name.c_str(), MessengerText(kind),
                        MessengerText(code.c_str()));
}

void UIMessengerGroupWnd::ToggleOptions() {
    // The invitation window goes first on either tab, and the other tab's window goes in the
    // branches below, so no two side windows compete for the place beside the messenger.
    g_windowMgr.DeleteWindow(kMgcPartyInviteWnd);
    int32_t side = kMgcFriendOptionWnd;
    if (m_tab == kFriendTab) {
        // DeleteWindow tells whether it closed something, which makes this a switch: the window is
        // made only if there was none to close.
        if (!g_windowMgr.DeleteWindow(kMgcFriendOptionWnd)) g_windowMgr.MakeWindow(kMgcFriendOptionWnd);
        g_windowMgr.DeleteWindow(kMgcPartySettingWnd);
    } else {
        side = kMgcPartySettingWnd;
        // The party settings open only while the player has a party. Without one, a click can
        // still close them but not open them.
        if (!g_windowMgr.DeleteWindow(kMgcPartySettingWnd) && GetClientState().GetPartyMemberCount() != 0)
            g_windowMgr.MakeWindow(kMgcPartySettingWnd);
        g_windowMgr.DeleteWindow(kMgcFriendOptionWnd);
    }
    MoveSideWindow(side);
}

// The box runs modally: everything it needs afterwards is copied first.
void UIMessengerGroupWnd::RemoveRow() {
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    if (row.m_valid == 0) return;
    // The friend tab and the party tab share this command. A friend is removed by the two ids
    // m_aid and m_gid, a party member is expelled by name.
    if (m_tab == kFriendTab) {
        if (AskInMessenger(kMgcMsgAskRemoveFriend))
            SendToMessengerGameMode(kMgcModeMsgRemoveFriend, row.m_aid, row.m_gid);
        return;
    }
    // The player cannot expel themselves; leaving by way of the own row is done by LeaveByRow.
    if (IsMessengerOwnName(row.m_name)) return;
    if (AskInMessenger(kMgcMsgAskExpel))
        SendToMessengerGameMode(kMgcModeMsgExpelMember, MessengerText(row.m_name.c_str()));
}

// Works only on the player's own row, since leaving always concerns the player. LeaveParty sends
// the same message from its button without looking at a row.
void UIMessengerGroupWnd::LeaveByRow() {
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    if (row.m_valid == 0 || !IsMessengerOwnName(row.m_name)) return;
    if (AskInMessenger(kMgcMsgAskLeaveParty)) SendToMessengerGameMode(kMgcModeMsgLeaveParty);
}

// The two lock buttons share one visible place, and the one pressed swaps with the one parked
// outside the window. With unlock pressed at 200, 30, the lock button moves to 200, 30 and unlock
// goes to -100, -100.
void UIMessengerGroupWnd::SetLock(UIWindow* sender) {
    UIBitmapButton* unlock = m_buttons[kUnlockButton];
    UIBitmapButton* lock = m_buttons[kLockButton];
    UIBitmapButton* other = nullptr;
    if (sender != nullptr && sender == unlock) {
        g_partyWindowLock = 0;
        other = lock;
    } else if (sender != nullptr && sender == lock) {
        g_partyWindowLock = 1;
        other = unlock;
    } else {
        // Any other sender, null included, leaves both the lock and the buttons as they were.
        return;
    }
    // The other button must move first, because it takes the sender's coordinates, which the next
    // line overwrites.
    other->Move(sender->m_x, sender->m_y);
    sender->Move(-100, -100);
    Invalidate();
}

void UIMessengerGroupWnd::CreateParty() {
    g_windowMgr.DeleteWindow(kMgcFriendOptionWnd);
    // Whether the settings were open is remembered, because in that case the click only closes
    // them and does not go on to open the window for a new party.
    const bool settingWasOpen = g_windowMgr.DeleteWindow(kMgcPartySettingWnd);
    const bool inParty = GetClientState().GetPartyMemberCount() != 0;
    if (!settingWasOpen && !inParty && m_tab == kPartyTab) g_windowMgr.MakeWindow(kMgcPartyMakeWnd);
    if (m_tab == kPartyTab) MoveSideWindow(kMgcPartySettingWnd);
}

// Nothing is sent or closed until the player has agreed. The invitation window goes last, as it
// has no use once the party is left.
void UIMessengerGroupWnd::LeaveParty() {
    if (!AskInMessenger(kMgcMsgAskLeaveParty)) return;
    SendToMessengerGameMode(kMgcModeMsgLeaveParty);
    g_windowMgr.DeleteWindow(kMgcPartyInviteWnd);
}

// Another switch, but with a condition on one side only: anyone may close the invitation window,
// while opening it takes the party leader. The options and settings windows are closed in each
// case, even when the opening is refused.
void UIMessengerGroupWnd::Invite() {
    g_windowMgr.DeleteWindow(kMgcFriendOptionWnd);
    g_windowMgr.DeleteWindow(kMgcPartySettingWnd);
    const bool inviteWasOpen = g_windowMgr.DeleteWindow(kMgcPartyInviteWnd);
    if (!inviteWasOpen) {
        if (IsMessengerPartyLeader()) {
            g_windowMgr.MakeWindow(kMgcPartyInviteWnd);
        } else {
            g_windowMgr.ModalMsgBox(MsgStr(kMgcMsgNotLeader), 4, 1);
            // Nothing was opened, so there is no side window to place.
            return;
        }
    }
    if (m_tab == kPartyTab) MoveSideWindow(kMgcPartyInviteWnd);
}

// ---- The row menu ----

void UIMessengerGroupWnd::BuildRowMenu() {
    // Lines are appended only, so the caller must empty m_menu first. Their order matters, because
    // a pick comes back as an index. For a leader on another member who is online, the party tab
    // gives name query, whisper, expel, leader menu, pin and unpin, so 2 means expel; for a member
    // who does not lead, 2 means pin.
    if (m_hoveredIndex < 0) return;
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    if (m_tab == kFriendTab) {
        // These three lines are added without a look at the record; RunMenuPick checks the row
        // when one of them is picked.
        m_menu.emplace_back(MsgStr(kMgcMsgMenuWhisper), kMgcCommandWhisper);
        m_menu.emplace_back(MsgStr(kMgcMsgMenuNameQuery), kMgcCommandNameQuery);
        m_menu.emplace_back(MsgStr(kMgcMsgMenuRemoveFriend), kMgcCommandRemoveFriend);
        // The invitation needs a friend who is online, a player who leads the party, and a friend
        // not yet in it: the search by name must give a record that is not valid.
        if (row.m_valid != 0 && row.m_offline == 0 && IsMessengerPartyLeader() &&
            GetClientState().GetPartyMemberByName(row.m_name).m_valid == 0)
            m_menu.emplace_back(InviteMenuLine(row.m_name), kMgcCommandInvite);
        return;
    }
    if (row.m_valid == 0) return;
    m_menu.emplace_back(MsgStr(kMgcMsgMenuNameQuery), kMgcCommandNameQuery);
    if (!IsMessengerOwnName(row.m_name)) {
        m_menu.emplace_back(MsgStr(kMgcMsgMenuWhisper), kMgcCommandWhisper);
        if (IsMessengerPartyLeader()) {
            m_menu.emplace_back(MsgStr(kMgcMsgMenuExpel), kMgcCommandExpel);
            m_menu.emplace_back(MsgStr(kMgcMsgMenuLeaderMenu), kMgcCommandLeaderMenu);
        }
    } else {
        m_menu.emplace_back(MsgStr(kMgcMsgMenuLeave), kMgcCommandLeave);
    }
    // Pinning and unpinning are offered for the own row as well as for others, as long as the
    // member is online.
    if (row.m_offline == 0) {
        m_menu.emplace_back(MsgStr(kMgcMsgMenuPin), kMgcCommandPin);
        m_menu.emplace_back(MsgStr(kMgcMsgMenuUnpin), kMgcCommandUnpin);
    }
}

// m_menu stays filled after the menu is shown, since RunMenuPick needs it to turn the picked index
// back into a command. An older menu is closed before the new lines are built, so an empty result
// leaves no menu on the screen.
void UIMessengerGroupWnd::ShowRowMenu() {
    m_menu.clear();
    g_windowMgr.DeleteWindow(kMgcMenuWnd);
    BuildRowMenu();
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMgcMenuWnd);
    if (menu == nullptr) return;
    for (const MenuEntry& entry : m_menu)
        menu->SendMsg(this, kMgcMenuMsgAddLine, MessengerText(entry.text.c_str()));
    menu->SendMsg(this, kMgcMenuMsgOwner, kWindowId);
    menu->SendMsg(this, kMgcMenuMsgShow);
    const ScreenSize screen = CurrentScreenSize();
    // The menu opens one pixel from the cursor and is pushed back inside the screen. With a screen
    // 800 wide, a menu 120 wide and the cursor at 750, the smaller of 751 and 680 is taken. The
    // outer limit of 1 wins if the menu is larger than the screen, so its upper left corner stays
    // in view. The size is read after the lines went in, so any growth counts.
    const int32_t x = std::max(std::min(g_mouse.GetXPos() + 1, screen.width - menu->m_width), 1);
    const int32_t y = std::max(std::min(g_mouse.GetYPos() + 1, screen.height - menu->m_height), 1);
    menu->Move(x, y);
}

// The menu keeps commands but no row: the pick acts on the row that m_hoveredIndex names at this
// moment. An index outside the menu is ignored.
void UIMessengerGroupWnd::RunMenuPick(int32_t index) {
    if (m_menu.empty() || index < 0 || static_cast<size_t>(index) >= m_menu.size()) return;
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    // A friend whose name is not known yet cannot be used from the menu.
    const bool nameless = row.m_name.find(kMgcNamelessMark) != std::string::npos ||
                          (row.m_valid != 0 && m_tab == kFriendTab && row.m_name.empty());
    if (nameless) {
        TellInMessenger(kMgcMsgNameUnknown);
        return;
    }
    // This test follows the one for missing names, so a row whose name holds the mark gets the
    // notice even if its record is not valid.
    if (row.m_valid == 0) return;
    switch (m_menu[static_cast<size_t>(index)].command) {
        case kMgcCommandExpel:
        // Both commands can share one id because RemoveRow decides by the current tab whether to
        // expel a member or to remove a friend.
        case kMgcCommandRemoveFriend:
            RunCommand(nullptr, kRemoveId, 0);
            return;
        case kMgcCommandNotSupported:
            RunCommand(nullptr, kNotSupportedId, 0);
            return;
        case kMgcCommandInvite:
            SendToMessengerGameMode(kMgcModeMsgPartyInvite, MessengerText(row.m_name.c_str()));
            return;
        case kMgcCommandRow:
            RunCommand(nullptr, kRowId, 0);
            return;
        case kMgcCommandWhisper:
            RunCommand(nullptr, kWhisperId, 0);
            return;
        case kMgcCommandLeave:
            RunCommand(nullptr, kLeaveId, 0);
            return;
        case kMgcCommandUnhandled:
            SendMsg(this, kMgcMsgUnhandled);
            return;
        case kMgcCommandLeaderMenu:
            AskToLeaderMenu(row);
            return;
        case kMgcCommandNameQuery:
            SendToMessengerGameMode(kMgcModeMsgFriendNameQuery, MessengerText(row.m_name.c_str()));
            return;
        case kMgcCommandPin: {
            MemberMarker marker;
            GetClientState().GetMemberMarker(row.m_aid, marker);
            // A member whose marker already reports a window is left alone, so a second pick does
            // not open another one.
            if (marker.state != kMgcMarkerHasWindow) PinInMiniPartyWnd(row);
            return;
        }
        case kMgcCommandUnpin:
            // The removal is only queued here, by m_aid; the window manager carries it out.
            g_windowMgr.QueueMiniPartyRemoval(row.m_aid);
            return;
        default:
            return;
    }
}

void UIMessengerGroupWnd::AskToLeaderMenu(const PARTY_MEMBER_RECORD& member) {
    if (member.m_valid != 0 && member.m_offline == 0) {
        // The id is copied before the modal box opens, so the reference to the member is not
        // needed once the player has answered.
        const int32_t accountId = member.m_aid;
        if (AskInMessenger(kMgcMsgAskLeaderMenu)) SendToMessengerGameMode(kMgcModeMsgLeaderMenu, accountId);
        return;
    }
    // The chat window is brought up first so that the red notice line below can be seen.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMgcMsgLeaderMenuOffline),
                        static_cast<intptr_t>(kMgcChatRed), kMgcChatKindNotice);
}

// A mini party window for the member in the first free slot, and the
// member's marker for it.
void UIMessengerGroupWnd::PinInMiniPartyWnd(const PARTY_MEMBER_RECORD& member) {
    // The window and the marker must get the same slot, because the marker is what ties the member
    // to that window.
    const int32_t slot = g_windowMgr.FirstFreeMiniPartySlot();
    g_windowMgr.MakeMiniPartyWnd(member, slot);
    GetClientState().AddMemberMarker(member.m_aid, slot);
}

// ---- Mouse ----

namespace {

// The window beside the messenger that follows it: the friend options on
// the friend tab; the party settings, else the invitation window, on the
// party tab.
int32_t MessengerSideWindow(int32_t tab) {
    if (tab == UIMessengerGroupWnd::kFriendTab) return kMgcFriendOptionWnd;
    // The invitation window's id is returned even if that window is closed too, so callers must be
    // ready for a null from GetWindow.
    return g_windowMgr.GetWindow(kMgcPartySettingWnd) != nullptr ? kMgcPartySettingWnd : kMgcPartyInviteWnd;
}

}  // namespace

// A press above the list belongs to the frame, which may start moving the window; the side window
// is faded to half until OnLBtnUp restores it. A press in the list is not passed on to the frame.
void UIMessengerGroupWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kListTop - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        FadeMessengerSideWindow(g_windowMgr.GetWindow(MessengerSideWindow(m_tab)), kMgcFadedAlpha);
        return;
    }
    // The hit test must come before m_hoveredIndex is read, so that the row under this press is
    // used and not the one from an earlier mouse position.
    HitTestChanged(x, y);
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    UIGameModeLink* mode = GetGameModeLink();
    if (row.m_valid == 0 || row.m_offline != 0 || mode == nullptr) return;
    mode->ClickPartyMember(row.m_aid);
    // The click itself counts on both tabs, but a drag starts only on the party tab, while
    // unlocked, and for a member who has no mini party window yet.
    if (m_tab != kPartyTab || g_partyWindowLock != 0 || g_windowMgr.HasMiniPartyWnd(row.m_aid)) return;
    mode->SetDragSource(kMgcMessengerDragSource, m_hoveredIndex);
    if (g_windowMgr.GetMiniPartyDragWnd() == nullptr) StartRowDrag(x, y);
}

// Builds the picture of the row that follows the mouse and hands it to the window manager, which
// keeps it from then on; this window stores no pointer to it.
void UIMessengerGroupWnd::StartRowDrag(int32_t x, int32_t y) {
    auto* ghost = new UIDragMiniPartyWnd();
    ghost->m_member = GetMemberAt(m_hoveredIndex);
    ghost->Create(m_width, m_rowHeight);
    ghost->Move(kMgcGhostAway, kMgcGhostAway);
    ghost->m_grabX = x;
    // The grab point is counted from the top of the row. With one column, two rows scrolled away,
    // index 5 and rows 40 high, the row is the fourth visible one, so 120 and kListTop are taken
    // off y. A press 130 below kListTop thus grabs the ghost at 10.
    ghost->m_grabY = y - ((m_hoveredIndex - m_columns * m_scrollRow) / m_columns) * m_rowHeight - kListTop;
    ghost->m_listIndex = m_hoveredIndex;
    ghost->m_layoutMode = m_layoutMode;
    UIPcGage* ghostGauge = ghost->GetGauge();
    ghostGauge->Move(kMgcGhostGaugeX, static_cast<int32_t>(m_rowHeight * kMgcGaugeRowFraction));
    UIGameModeLink* mode = GetGameModeLink();
    // Only a member whose actor can be found has hit points to show; they are copied from the
    // row's gauge as they stand when the drag starts. For others the gauge is removed rather than
    // shown with stale values.
    if (mode != nullptr && MemberActor(*mode, ghost->m_member.m_aid) != nullptr) {
        const UIPcGage* rowGauge = m_gauges[static_cast<size_t>(m_hoveredIndex)];
        ghostGauge->SetHp(rowGauge->m_hp, rowGauge->m_maxHp);
    } else {
        ghost->RemoveGauge();
    }
    ghost->m_isDragging = true;
    g_windowMgr.BeginMiniPartyDrag(ghost);
}

// The fade and the drag are ended on each release, whether or not the press before it started
// them.
void UIMessengerGroupWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    FadeMessengerSideWindow(g_windowMgr.GetWindow(MessengerSideWindow(m_tab)), kMgcOpaqueAlpha);
    g_windowMgr.EndMiniPartyDrag();
}

// The side window is placed again on each mouse move, which is how it keeps its place beside the
// messenger while the frame is being dragged.
void UIMessengerGroupWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    MoveSideWindow(MessengerSideWindow(m_tab));
}

// The position is not used: the whisper goes to the row in m_hoveredIndex.
void UIMessengerGroupWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (g_partyWindowLock == 0) RunCommand(this, kWhisperId, 0);
}

// An index of -1 means that no row lies under the mouse, and then no menu message is sent.
void UIMessengerGroupWnd::OnRBtnUp(int32_t x, int32_t y) {
    if (g_partyWindowLock != 0) return;
    HitTestChanged(x, y);
    if (m_hoveredIndex != -1) SendMsg(this, kMsgRowMenu);
}

// Hovering and drawing share this text, so the test for a cut name looks at the same string the
// row shows. An online member on a known map reads as "Ann(Town)"; offline or without a map, only
// the name is left.
std::string UIMessengerGroupWnd::PartyRowText(const PARTY_MEMBER_RECORD& member) const {
    if (member.m_mapName.empty() || member.m_offline != 0) return member.m_name;
    return member.m_name + "(" + GetClientState().GetMapDisplayName(member.m_mapName.c_str()) + ")";
}

void UIMessengerGroupWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    if (m_tab != kPartyTab || mode == nullptr) return;
    HitTestChanged(x, y);
    const PARTY_MEMBER_RECORD row = GetMemberAt(m_hoveredIndex);
    if (row.m_valid == 0) return;
    const std::string text = PartyRowText(row);
    // The width and font values must match those in DrawPartyRow, or the balloon would appear for
    // names that are fully visible. A window 300 wide leaves 240 less 80, so 160 pixels.
    const std::string cut =
        EllipsizeTaggedString(text.c_str(), static_cast<int32_t>(m_width * 0.8) - 80, 0, 12, 1);
    // If the whole text survived the cut, the row already shows it and no balloon is needed.
    if (cut.find(text) != std::string::npos) return;
    const std::string level = "Lv." + std::to_string(row.m_level);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The same sum as in DrawPartyRow, level width and 33 pixels past the row's left edge, so the
    // balloon begins where the name begins.
    const int32_t pointX = GetTextWidth(level.c_str(), 0, 0, 12, 1, 0) + Geometry().x + 33;
    const int32_t pointY = m_hoveredIndex / m_columns * m_rowHeight + 22;
    mode->ShowBalloonText(text.c_str(), screenX + pointX, screenY + pointY, 0xFFFFFFFF, 0);
}
