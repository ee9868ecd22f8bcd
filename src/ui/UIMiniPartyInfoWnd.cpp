/*
 * Draws one party member's line inside a mini party window and turns clicks on it into a popup
 * menu, questions and game mode messages. The member record belongs to the owner window and is
 * read through Member(); this window keeps only its gauge and the rows of the last menu. A right
 * click sends the member-menu message, which fills m_menu and opens the popup, and a pick comes
 * back as a row index that RunMenuPick turns into a command. While g_partyWindowLock is set, the
 * right click, the owner's share of left clicks and plain commands are dropped, but HP updates
 * still pass. The picture helpers in miniparty need only a member record or a name, not a window.
 */
#include "ui/UIMiniPartyInfoWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/PartyWindowLock.h"
#include "ui/ScreenLayout.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr int32_t kInfoMenuWnd = 18;
constexpr int32_t kInfoPartyInviteWnd = 208;
constexpr int32_t kInfoFriendOptionWnd = 68;
// Popup menu messages.
constexpr int32_t kInfoMenuClear = 75;
constexpr int32_t kInfoMenuAddLine = 31;
constexpr int32_t kInfoMenuSetTarget = 83;
constexpr int32_t kInfoMenuLayout = 30;
// Game mode messages.
constexpr int32_t kInfoModeLeaveParty = 61;
constexpr int32_t kInfoModeExpel = 62;
constexpr int32_t kInfoModeInvite = 59;
constexpr int32_t kInfoModeLeaderRequest = 260;
constexpr int32_t kInfoModeNameRequest = 268;
// Texts.
constexpr int32_t kInfoMsgUnavailable = 191;
constexpr int32_t kInfoMsgAskExpel = 363;
constexpr int32_t kInfoMsgAskLeave = 357;
constexpr int32_t kInfoMsgFriendKind = 102;
constexpr int32_t kInfoMsgAskLeader = 1533;
constexpr int32_t kInfoMsgLeaderOffline = 1534;
constexpr int32_t kInfoMsgEmptyMenu = 3236;
constexpr int32_t kInfoMenuTextNameRequest = 2808;
constexpr int32_t kInfoMenuTextWhisper = 360;
constexpr int32_t kInfoMenuTextExpel = 97;
constexpr int32_t kInfoMenuTextLeader = 1532;
constexpr int32_t kInfoMenuTextLeave = 96;
constexpr int32_t kInfoMenuTextUnpin = 3102;
constexpr uint32_t kInfoLeaderOfflineColour = 0xFF;
constexpr intptr_t kInfoChatLineKind = 3;
// The UIMessageBox kind with OK and cancel, whose OK button answers kAnswerYes.
constexpr int32_t kInfoYesNoBox = 2;

constexpr int32_t kInfoTextX = 35;
constexpr int32_t kInfoTextY = 9;
constexpr int32_t kInfoFontHeight = 12;
constexpr uint32_t kInfoTextColour = 0xFFFFFF;
constexpr uint32_t kInfoOfflineTextColour = 0xAAAAAA;
constexpr uint32_t kInfoKeyColour = 0xFFFF00FF;
constexpr int32_t kInfoGaugeX = 35;
constexpr int32_t kInfoGaugeY = 23;
constexpr int32_t kInfoGaugeHeight = 5;
constexpr int32_t kInfoGreyTint = 0;

const char* InfoText(const std::string& text) { return text.c_str(); }

// The menu and the commands recognise the player by character name, while the icons and the HP
// lookup compare account ids.
bool IsOwnName(const std::string& name) { return name == GetClientState().m_charName; }

// Asks a yes/no question in the standard message box; true on yes.
bool AskYes(int32_t textId) {
    // Every answer but kAnswerYes, cancel included, counts as no.
    return g_windowMgr.ModalMsgBox(MsgStr(textId), kInfoYesNoBox, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                   120) == kAnswerYes;
}

void TellOk(int32_t textId) {
    g_windowMgr.ModalMsgBox(MsgStr(textId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
}

// Does nothing without a game mode. When a1 points to a name, the string must live through the
// call; the callers here point into their own copy of the record.
void SendToLiveMode(int32_t message, intptr_t a1 = 0) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, 0, 0);
}

// The HP of a member whose actor is in view (the player's own from the
// status values); false when the actor is not known.
bool FindMemberHp(int32_t aid, int32_t& hp, int32_t& maxHp) {
    CClientState& state = GetClientState();
    // The status values are used only while the live mode has a world with a player in it.
    // Otherwise the player is searched for by account id like anyone else.
    if (aid == state.m_aid && g_liveGameMode != nullptr && g_liveGameMode->m_world != nullptr &&
        g_liveGameMode->m_world->GetPlayer() != nullptr) {
        hp = state.GetStatusValue(CClientState::kStatusHp);
        maxHp = state.GetStatusValue(CClientState::kStatusMaxHp);
        return true;
    }
    CGameActor* actor = state.FindActor(aid);
    if (actor == nullptr) return false;
    // A player character's own gauge comes first. An actor without one answers through its general
    // gauge values, where a negative number is raised to 0.
    if (const auto* pc = dynamic_cast<const CPc*>(actor); pc != nullptr && pc->m_gauge != nullptr) {
        hp = pc->m_gauge->m_hp;
        maxHp = pc->m_gauge->m_maxHp;
        return true;
    }
    hp = std::max(actor->GetGaugeHp(), 0);
    maxHp = std::max(actor->GetGaugeMaxHp(), 0);
    return true;
}

}  // namespace

// ---- Shared party pictures ----

namespace miniparty {

std::string JobIconName(const PARTY_MEMBER_RECORD& member) {
    // The live mode's death flag counts beside the record, so the player's own picture changes
    // when either of them reports the death.
    const bool ownDeath = member.m_aid == GetClientState().m_aid && g_liveGameMode != nullptr &&
                          g_liveGameMode->m_playerDead != 0;
    char name[128];
    // The condition covers both sides of the ||, since ?: binds more loosely. For job 7 the file
    // is icon_jobs_7_die.bmp when dead and icon_jobs_7.bmp otherwise.
    std::snprintf(name, sizeof(name), member.m_dead == 1 || ownDeath ? "%sicon_jobs_%d_die.bmp" : "%sicon_jobs_%d.bmp",
                  kPictureFolder, static_cast<int>(member.m_job));
    return name;
}

std::string StatusIconName(const PARTY_MEMBER_RECORD& member) {
    const char* icon = "icon_party_on.bmp";
    // Offline is tested first, so it wins over the player's own icon.
    if (member.m_offline != 0) {
        icon = "icon_party_off.bmp";
    } else if (member.m_aid == GetClientState().m_aid) {
        icon = "icon_party_me.bmp";
    }
    return std::string(kPictureFolder) + icon;
}

std::string CrownName() { return std::string(kPictureFolder) + "ico_partyCrown.bmp"; }

// Gives null when the cache returns nothing or a resource that is not a bitmap.
CBitmapRes* LoadPicture(const std::string& name) {
    const std::string path = ResolveUIResPath(name);
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path.c_str()));
}

}  // namespace miniparty

// ---- The info window ----

UIMiniPartyInfoWnd::UIMiniPartyInfoWnd(UIMiniPartyWnd* owner) : m_owner(owner) {}

// This is a reference to the owner's live record, so the owner must not be null, and the contents
// change when the owner's record does. Code that asks a modal question or passes the name on takes
// a copy instead.
const PARTY_MEMBER_RECORD& UIMiniPartyInfoWnd::Member() const { return m_owner->m_member; }

void UIMiniPartyInfoWnd::OnCreate(int32_t w, int32_t /*h*/) {
    // A repeated creation keeps the first gauge; without this check a second child would be added
    // and the first pointer lost.
    if (m_gauge != nullptr) return;
    m_gauge = new UIPcGage();
    // The gauge takes 38 percent of the width, rounded down: 210 pixels give 79.
    m_gauge->Create(static_cast<int32_t>(std::floor(w * 0.38)), kInfoGaugeHeight);
    m_gauge->Move(kInfoGaugeX, kInfoGaugeY);
    AddChild(m_gauge);
}

std::string UIMiniPartyInfoWnd::MemberText(const PARTY_MEMBER_RECORD& member, int32_t sizeMode) {
    if (sizeMode == UIMiniPartyWnd::kSizeSmall) return member.m_name;
    const std::string map = GetClientState().GetMapDisplayName(member.m_mapName.c_str());
    return "Lv." + std::to_string(member.m_level) + " " + member.m_name + "(" + map + ")";
}

// The result is cut to whole pixels: a window 201 wide allows 106 in the small size and 120 in the
// others.
int32_t UIMiniPartyInfoWnd::TextWidthLimit(int32_t windowWidth, int32_t sizeMode) {
    const double share = sizeMode == UIMiniPartyWnd::kSizeSmall ? 0.532 : 0.6;
    return static_cast<int32_t>(windowWidth * share);
}

void UIMiniPartyInfoWnd::OnDraw() {
    ClearDC(kInfoKeyColour);
    const PARTY_MEMBER_RECORD& member = Member();
    // The clear above has already run, so an empty record leaves just the key colour and no
    // remains of an earlier member.
    if (member.m_valid == 0) return;
    const bool offline = member.m_offline != 0;
    const bool leader = member.m_role == 0;
    auto drawPicture = [&](const std::string& name, int32_t x, int32_t y) {
        CBitmapRes* picture = miniparty::LoadPicture(name);
        // Applies to the job icon and the crown alike, so an offline leader's crown is tinted too.
        if (offline) {
            DrawTintedBitmap(kInfoGreyTint, x, y, picture, true, false);
        } else {
            DrawBitmap(x, y, picture, true);
        }
    };
    // A leader's icon sits 2 pixels lower to make room for the crown, which is drawn afterwards
    // and so lies on top where the two overlap.
    drawPicture(miniparty::JobIconName(member), 7, leader ? 8 : 6);
    if (leader) drawPicture(miniparty::CrownName(), 9, 0);

    const int32_t sizeMode = m_owner->m_sizeMode;
    if (m_gauge != nullptr) {
        if (sizeMode == UIMiniPartyWnd::kSizeFull) {
            m_gauge->Move(kInfoGaugeX, kInfoGaugeY);
        } else {
            // The gauge is a child window that draws itself, so leaving it out of this method
            // would not hide it; it is moved far outside instead.
            m_gauge->Move(-1000, -1000);
        }
    }
    // Sizes other than full and small show the pictures without text.
    if (sizeMode != UIMiniPartyWnd::kSizeFull && sizeMode != UIMiniPartyWnd::kSizeSmall) return;
    const std::string text = MemberText(member, sizeMode);
    const std::string shown =
        EllipsizeTaggedString(InfoText(text), TextWidthLimit(m_width, sizeMode), 0, kInfoFontHeight, 1);
    DrawTextAt(kInfoTextX, kInfoTextY, shown.c_str(), 0, 0, kInfoFontHeight,
               offline ? kInfoOfflineTextColour : kInfoTextColour, 1, 0);
}

// Shows the full text in a balloon when the line in the window was cut short. The text, width
// limit and font height must match those in OnDraw, or the balloon would appear for lines that
// fit.
void UIMiniPartyInfoWnd::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    CMode* mode = g_modeHost.GetGameMode();
    const PARTY_MEMBER_RECORD& member = Member();
    if (mode == nullptr || member.m_valid == 0) return;
    // A size that draws no text is measured as the full one.
    const int32_t sizeMode =
        m_owner->m_sizeMode == UIMiniPartyWnd::kSizeSmall ? UIMiniPartyWnd::kSizeSmall : UIMiniPartyWnd::kSizeFull;
    const std::string text = MemberText(member, sizeMode);
    const std::string shown =
        EllipsizeTaggedString(InfoText(text), TextWidthLimit(m_width, sizeMode), 0, kInfoFontHeight, 1);
    // Finding the whole text inside the shown one means that nothing was cut.
    if (shown.find(text) != std::string::npos) return;
    // The balloon goes 15 pixels right of and 12 above the window's corner; GetGlobalCoor turns
    // the two values into screen coordinates in place.
    int32_t x = 15;
    int32_t y = -12;
    GetGlobalCoor(x, y);
    mode->ShowBalloonText(text.c_str(), x, y, 0xFFFFFFFF, 0);
}

// Sets the gauge from the values of an HP message when fromMessage is true, else from the member's
// actor. The hp and maxHp arguments are ignored in the second case, so the member message passes
// zeros.
void UIMiniPartyInfoWnd::RefreshGauge(bool fromMessage, int32_t hp, int32_t maxHp) {
    if (m_gauge == nullptr) return;
    const PARTY_MEMBER_RECORD& member = Member();
    int32_t actorHp = 0;
    int32_t actorMaxHp = 0;
    // The tests run from left to right, so no actor is looked up for an empty record or an offline
    // member. A known actor is required even when the HP comes from the message.
    const bool known = member.m_valid != 0 && member.m_offline == 0 && FindMemberHp(member.m_aid, actorHp, actorMaxHp);
    if (!known) {
        m_gauge->Move(-100, -100);
        return;
    }
    m_gauge->Move(52, 32);
    if (fromMessage) {
        m_gauge->SetHp(hp, maxHp);
    } else {
        m_gauge->SetHp(actorHp, actorMaxHp);
    }
}

// ---- Mouse ----

void UIMiniPartyInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The lock holds back only the owner's handling of the press. The game mode still hears of a
    // click on an online member while the windows are locked.
    if (g_partyWindowLock == 0) m_owner->OnLBtnDown(x, y);
    const PARTY_MEMBER_RECORD& member = Member();
    if (member.m_valid != 0 && member.m_offline == 0 && g_liveGameMode != nullptr)
        g_liveGameMode->ClickPartyMember(member.m_aid);
}

void UIMiniPartyInfoWnd::OnLBtnUp(int32_t x, int32_t y) {
    // Without the capture test, a button pressed somewhere else and released over this window
    // would reach the owner as the end of a press it never got.
    if (g_partyWindowLock == 0 && g_windowMgr.GetCapture() == this) m_owner->OnLBtnUp(x, y);
}

void UIMiniPartyInfoWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (g_partyWindowLock == 0) SendMsg(this, UIMiniPartyWnd::kMsgMemberMenu);
}

// ---- Messages ----

intptr_t UIMiniPartyInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case UIMiniPartyWnd::kMsgMember:
            RefreshGauge(false, 0, 0);
            Invalidate();
            return 0;
        case kWndMsgCommand:
            // Here a2 is the account id, a3 the HP and a4 the maximum. This code is handled before
            // the lock test so that the gauge keeps up in locked windows, and HP meant for another
            // member does not touch it.
            if (a1 == UIMiniPartyWnd::kCodeHp) {
                if (a2 == Member().m_aid) RefreshGauge(true, static_cast<int32_t>(a3), static_cast<int32_t>(a4));
                Invalidate();
                return 0;
            }
            if (g_partyWindowLock == 0) RunCommand(static_cast<int32_t>(a1));
            return 0;
        case UIMiniPartyWnd::kMsgMenuPick:
            RunMenuPick(a1);
            return 0;
        case UIMiniPartyWnd::kMsgMemberMenu:
            ShowMemberMenu();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// The order of the rows matters, since a pick names its row by index. The player's own record
// gives name request, leave and unpin; another member gives name request, whisper and unpin, with
// expel and leader request before unpin while m_partyFlag is set. In that longest menu, index 2 is
// expel.
void UIMiniPartyInfoWnd::BuildMemberMenu() {
    const PARTY_MEMBER_RECORD& member = Member();
    if (member.m_valid == 0) return;
    m_menu.emplace_back(MsgStr(kInfoMenuTextNameRequest), kMenuNameRequest);
    if (!IsOwnName(member.m_name)) {
        m_menu.emplace_back(MsgStr(kInfoMenuTextWhisper), kMenuWhisper);
        if (GetClientState().m_partyFlag != 0) {
            m_menu.emplace_back(MsgStr(kInfoMenuTextExpel), kMenuExpel);
            m_menu.emplace_back(MsgStr(kInfoMenuTextLeader), kMenuLeaderRequest);
        }
    } else {
        m_menu.emplace_back(MsgStr(kInfoMenuTextLeave), kMenuLeave);
    }
    m_menu.emplace_back(MsgStr(kInfoMenuTextUnpin), kMenuUnpin);
}

void UIMiniPartyInfoWnd::ShowMemberMenu() {
    m_menu.clear();
    // An open popup is deleted first, because its rows would no longer match the m_menu built
    // next.
    g_windowMgr.DeleteWindow(kInfoMenuWnd);
    BuildMemberMenu();
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kInfoMenuWnd);
    if (menu == nullptr) return;
    menu->SendMsg(this, kInfoMenuClear);
    for (const MenuEntry& entry : m_menu)
        menu->SendMsg(this, kInfoMenuAddLine, reinterpret_cast<intptr_t>(entry.text.c_str()));
    // The target is the owner's window id with its slot, which tells several mini party windows
    // apart.
    menu->SendMsg(this, kInfoMenuSetTarget, UIMiniPartyWnd::kWindowId, m_owner->m_slot);
    // Layout comes before the placing below, which reads the menu's width and height.
    menu->SendMsg(this, kInfoMenuLayout);
    const ScreenSize screen = CurrentScreenSize();
    // Keeps the menu on the screen. With the mouse at x 1020, a screen 1024 wide and a menu 100
    // wide, x becomes 924. The outer max wins when the menu is larger than the screen, so the top
    // left corner stays visible.
    const int32_t x = std::max(std::min(g_mouse.GetXPos() + 1, screen.width - menu->m_width), 1);
    const int32_t y = std::max(std::min(g_mouse.GetYPos() + 1, screen.height - menu->m_height), 1);
    menu->Move(x, y);
}

void UIMiniPartyInfoWnd::RunMenuPick(intptr_t index) {
    // A copy, because some of the cases pass a pointer to the name on to the game mode.
    const PARTY_MEMBER_RECORD member = Member();
    if (member.m_valid == 0) return;
    if (m_menu.empty()) {
        TellOk(kInfoMsgEmptyMenu);
        return;
    }
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= m_menu.size()) return;
    switch (m_menu[static_cast<size_t>(index)].command) {
        case kMenuExpel:
        case kMenuExpel2:
            RunCommand(kCmdExpel);
            return;
        case kMenuUnavailable:
            RunCommand(kCmdUnavailable);
            return;
        case kMenuInvite:
            // A slot of -1 drops the request silently; the leader request below follows the same
            // rule.
            if (m_owner->m_slot != -1) SendToLiveMode(kInfoModeInvite, reinterpret_cast<intptr_t>(member.m_name.c_str()));
            return;
        case kMenuNothing:
            RunCommand(kCmdNothing);
            return;
        case kMenuWhisper:
            RunCommand(kCmdWhisper);
            return;
        case kMenuLeave:
            RunCommand(kCmdLeave);
            return;
        case kMenuUnhandled:
            SendMsg(this, 71);
            return;
        case kMenuLeaderRequest:
            if (m_owner->m_slot != -1) SendLeaderRequest();
            return;
        case kMenuNameRequest:
            SendToLiveMode(kInfoModeNameRequest, reinterpret_cast<intptr_t>(member.m_name.c_str()));
            return;
        case kMenuUnpin:
            // The window manager's queue gets the account id, so the mini window is not deleted
            // from inside its own handler.
            g_windowMgr.QueueMiniPartyRemoval(member.m_aid);
            return;
        default:
            return;
    }
}

// An offline or empty record gets a line in the chat instead of a question. For an online member,
// answering no ends the method without any message.
void UIMiniPartyInfoWnd::SendLeaderRequest() {
    const PARTY_MEMBER_RECORD member = Member();
    if (member.m_valid != 0 && member.m_offline == 0) {
        if (AskYes(kInfoMsgAskLeader)) SendToLiveMode(kInfoModeLeaderRequest, member.m_aid);
        return;
    }
    // The chat window is asked to show before the line is sent to it.
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kInfoMsgLeaderOffline), kInfoLeaderOfflineColour,
                        kInfoChatLineKind);
}

void UIMiniPartyInfoWnd::RunCommand(int32_t command) {
    // A copy: a modal question runs frames that may replace the record.
    const PARTY_MEMBER_RECORD member = Member();
    switch (command) {
        case kCmdWhisper: {
            // The commands check the record themselves, because they can also arrive through
            // kWndMsgCommand and not just from a menu that offers fitting rows.
            if (member.m_valid == 0 || IsOwnName(member.m_name)) return;
            const CClientState& state = GetClientState();
            // Stays null for someone who is neither a friend nor in the guild. A friend who is
            // also a guild member counts as a friend.
            const char* kind = nullptr;
            if (g_windowMgr.IsFriend(member.m_name)) {
                kind = MsgStr(kInfoMsgFriendKind);
            } else if (state.IsGuildMemberByCharId(member.m_gid)) {
                kind = "GuildMember";
            }
            // Held in a local so that the pointer passed below stays valid during the call.
            const std::string code = CClientState::MakeNumberCode(static_cast<uint32_t>(member.m_gid));
            g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, member.m_name.c_str(),
                                reinterpret_cast<intptr_t>(kind), reinterpret_cast<intptr_t>(code.c_str()), 0);
            return;
        }
        case kCmdUnavailable:
            if (member.m_valid != 0) TellOk(kInfoMsgUnavailable);
            return;
        case kCmdOptions:
            ToggleOptionsWindow();
            return;
        case kCmdExpel:
            // The player cannot expel themselves; leaving is the separate command below, which in
            // turn refuses any name but the player's own.
            if (member.m_valid == 0 || IsOwnName(member.m_name)) return;
            if (AskYes(kInfoMsgAskExpel))
                SendToLiveMode(kInfoModeExpel, reinterpret_cast<intptr_t>(member.m_name.c_str()));
            return;
        case kCmdLeave:
            if (member.m_valid == 0 || !IsOwnName(member.m_name)) return;
            if (AskYes(kInfoMsgAskLeave)) SendToLiveMode(kInfoModeLeaveParty);
            return;
        default:
            return;
    }
}

void UIMiniPartyInfoWnd::ToggleOptionsWindow() {
    if (g_windowMgr.IsWindowOpen(kInfoPartyInviteWnd)) g_windowMgr.DeleteWindow(kInfoPartyInviteWnd);
    // DeleteWindow doubles as the test: true means that the settings window was open and is now
    // closed. It is opened only when it was not there and the party has members.
    if (!g_windowMgr.DeleteWindow(kPartySettingWnd) && GetClientState().GetPartyMemberCount() != 0)
        g_windowMgr.MakeWindow(kPartySettingWnd);
    if (g_windowMgr.IsWindowOpen(kInfoFriendOptionWnd)) g_windowMgr.DeleteWindow(kInfoFriendOptionWnd);
    // Null after a closing toggle or without a party, so nothing is moved then. Otherwise the
    // window is put 2 pixels right of this one: at x 100 with a width of 200 it goes to x 302.
    if (UIWindow* settings = g_windowMgr.GetWindow(kPartySettingWnd)) {
        int32_t x = 0;
        int32_t y = 0;
        GetGlobalCoor(x, y);
        settings->Move(x + m_width + 2, y);
    }
}
