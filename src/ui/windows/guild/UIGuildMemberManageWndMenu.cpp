// The member tab's right-click menu: leave, expel, hand over the master
// position, party invitation, whisper and the character information request.

#include <algorithm>
#include <array>
#include <string>

#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "framework/CMouse.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/UIGuildMemberManageWnd.h"

namespace {

// Game-mode requests.
constexpr int32_t kGmuModeMsgPartyInvite = 59;
// The request carries no data of its own: AskHandOver puts the changes into the guild store before
// sending it.
constexpr int32_t kGmuModeMsgSendMemberPositions = 103;
constexpr int32_t kGmuModeMsgCharacterInfo = 268;

// Menu texts.
constexpr int32_t kGmuMsgLeave = 508;
constexpr int32_t kGmuMsgExpel = 509;
constexpr int32_t kGmuMsgHandOver = 2923;
constexpr int32_t kGmuMsgInvite = 1330;
constexpr int32_t kGmuMsgWhisper = 2043;
constexpr int32_t kGmuMsgCharacterInfo = 2808;
constexpr int32_t kGmuMsgNameUnknown = 3041;
constexpr int32_t kGmuMsgAskHandOver = 2924;
constexpr int32_t kGmuMsgFriendTag = 102;
constexpr const char* kGmuGuildMemberTag = "GuildMember";
constexpr const char* kGmuNamelessTag = "<NAMELESS>";

// Windows and their messages.
constexpr int32_t kGmuMenuWnd = 18;
constexpr int32_t kGmuMenuMsgShow = 30;
constexpr int32_t kGmuMenuMsgAddLine = 31;
constexpr int32_t kGmuMenuMsgOwner = 83;
constexpr int32_t kGmuLeaveReasonWnd = 75;
constexpr int32_t kGmuExpelReasonWnd = 76;
constexpr int32_t kGmuReasonMsgData = 34;

constexpr uint32_t kGmuChatRed = 0x0000FF;  // 0x00BBGGRR
// Position number written into the pending change of the member who takes over the guild.
constexpr int32_t kGmuMasterPosition = 0;

// Window and mode messages carry plain integers, so a text travels as its address. Nothing is
// copied here: the string behind it has to stay alive until the call that gets it has returned.
intptr_t GmuText(const char* text) { return reinterpret_cast<intptr_t>(text); }

// A message-table text formatted with texts; the text itself when its
// format does not take them. Data texts never reach printf unchecked.
std::string FormatGuildText(int32_t textId, std::initializer_list<FormatArg> args) {
    std::string out;
    if (CheckedFormat(out, MsgStr(textId), args).IsOk()) return out;
    return MsgStr(textId);
}

}  // namespace

// Builds the menu anew from the selected member. m_menu is emptied before the first early return,
// so RunMenuPick finds no entry left from an earlier member when no menu opens.
void UIGuildMemberManageWnd::OpenMenu() {
    m_menu.clear();
    // An open menu goes away even when the new selection ends up with no menu.
    g_windowMgr.DeleteWindow(kGmuMenuWnd);
    GUILD_MEMBER_RECORD member;
    if (!GetMember(m_selected, member)) return;
    BuildMenu(member);
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kGmuMenuWnd);
    if (menu == nullptr) return;
    // The lines go in by the order of m_menu, and RunMenuPick looks a pick up by its index in that
    // same vector, so neither may be sorted or filtered alone.
    for (const MenuEntry& entry : m_menu) menu->SendMsg(this, kGmuMenuMsgAddLine, GmuText(entry.text.c_str()));
    menu->SendMsg(this, kGmuMenuMsgOwner, kWindowId);
    menu->SendMsg(this, kGmuMenuMsgShow);
    const ScreenSize screen = CurrentScreenSize();
    // One pixel right of and below the pointer, pulled back to fit the screen: with a screen 800
    // wide, a menu 120 wide and the pointer at 750, x is min(751, 680) = 680. The outer max keeps
    // the top-left corner on the screen when the menu is larger than the screen.
    const int32_t x = std::max(std::min(g_mouse.GetXPos() + 1, screen.width - menu->m_width), 1);
    const int32_t y = std::max(std::min(g_mouse.GetYPos() + 1, screen.height - menu->m_height), 1);
    menu->Move(x, y);
}

void UIGuildMemberManageWnd::BuildMenu(const GUILD_MEMBER_RECORD& member) {
    const CClientState& state = GetClientState();
    const CGuildInfoStore& store = g_guildInfoStore;
    const int32_t self = state.m_gid;
    const int32_t master = store.m_masterId;
    const bool canExpel = store.m_rightsBit4 != 0;
    // On the own entry the one possible command is to leave. The master does not get even that, so
    // the menu stays empty and OpenMenu makes no window.
    if (member.charId == self) {
        const bool notMaster = master != 0 ? master != member.charId : member.name != store.m_masterName;
        if (notMaster) m_menu.emplace_back(MsgStr(kGmuMsgLeave), kCommandLeave);
        return;
    }
    // A master id of 0 counts as not known, and the master is then told by name instead.
    const bool selfIsMaster = master != 0 ? master == self : state.m_charName == store.m_masterName;
    const bool memberIsMaster = master != 0 ? member.charId == master : member.name == store.m_masterName;
    if (selfIsMaster) {
        m_menu.emplace_back(MsgStr(kGmuMsgExpel), kCommandExpel);
        m_menu.emplace_back(MsgStr(kGmuMsgHandOver), kCommandHandOver);
    } else if (canExpel && !memberIsMaster) {
        // The right to expel does not reach the master, and handing over stays with the master
        // alone.
        m_menu.emplace_back(MsgStr(kGmuMsgExpel), kCommandExpel);
    }
    if (member.online != 0) {
        // An invitation needs a party to invite into and a member who is not in it yet; a whisper
        // only needs the member to be online.
        const bool inParty = state.GetPartyMemberCount() != 0;
        if (inParty && state.GetPartyMemberByName(member.name).m_valid == 0)
            m_menu.emplace_back(FormatGuildText(kGmuMsgInvite, {FormatArg(member.name.c_str())}), kCommandInvite);
        m_menu.emplace_back(MsgStr(kGmuMsgWhisper), kCommandWhisper);
    }
    // Added without a condition, so the menu for another member has at least one line.
    m_menu.emplace_back(MsgStr(kGmuMsgCharacterInfo), kCommandNameQuery);
}

// Takes the index of a line in m_menu. The member is fetched again through m_selected, because the
// menu entries hold only a text and a command.
void UIGuildMemberManageWnd::RunMenuPick(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_menu.size()) return;
    GUILD_MEMBER_RECORD member;
    if (!GetMember(m_selected, member)) return;
    const CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance();
    const bool nameKnown = names != nullptr && names->HasName(static_cast<uint32_t>(member.charId));
    // The check comes before the switch, so it holds for each command, leaving included: a
    // placeholder name, or a character id without a name in the dictionary, ends in a red chat
    // line.
    if (member.name.find(kGmuNamelessTag) != std::string::npos || !nameKnown) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kGmuMsgNameUnknown), static_cast<intptr_t>(kGmuChatRed));
        return;
    }
    CClientState& state = GetClientState();
    switch (m_menu[static_cast<size_t>(index)].command) {
        case kCommandInvite:
            SendToMode(kGmuModeMsgPartyInvite, GmuText(member.name.c_str()));
            return;
        case kCommandExpel: {
            UIWindow* reason = g_windowMgr.MakeWindow(kGmuExpelReasonWnd);
            // Guild, account and character id, in this order. The array lives only in this block,
            // so its address is good just for the SendMsg call below.
            const std::array<int32_t, 3> ids{g_guildInfoStore.m_guildId, member.accountId, member.charId};
            if (reason != nullptr) reason->SendMsg(this, kGmuReasonMsgData, reinterpret_cast<intptr_t>(ids.data()));
            return;
        }
        case kCommandLeave:
            // Leaving goes on only for the player's own account; the character id is stored before
            // the reason window is made.
            if (member.accountId != state.m_aid) return;
            state.m_guildLeaveCharId = member.charId;
            g_windowMgr.MakeWindow(kGmuLeaveReasonWnd);
            return;
        case kCommandWhisper: {
            // Stays null for someone who is neither friend nor guild member. Friends are tested
            // first, so a friend in the same guild gets the friend tag.
            const char* tag = nullptr;
            if (g_windowMgr.IsFriend(member.name)) {
                tag = MsgStr(kGmuMsgFriendTag);
            } else if (state.IsGuildMemberByCharId(member.charId)) {
                tag = kGmuGuildMemberTag;
            }
            const std::string code = CClientState::MakeNumberCode(static_cast<uint32_t>(member.charId));
            g_windowMgr.SendMsg(UIWindowMgr::kMsgOpenWhisperWnd, member.name.c_str(), GmuText(tag),
                                GmuText(code.c_str()));
            return;
        }
        case kCommandNameQuery:
            SendToMode(kGmuModeMsgCharacterInfo, GmuText(member.name.c_str()));
            return;
        case kCommandHandOver:
            AskHandOver(member);
            return;
        default:
            return;
    }
}

// Only a yes answer goes on: a refused or closed box hands nothing over.
void UIGuildMemberManageWnd::AskHandOver(const GUILD_MEMBER_RECORD& member) {
    // The question takes the name twice. If the table's text does not accept two texts,
    // FormatGuildText returns it unformatted.
    const std::string question =
        FormatGuildText(kGmuMsgAskHandOver, {FormatArg(member.name.c_str()), FormatArg(member.name.c_str())});
    const int32_t answer = g_windowMgr.ModalMsgBox(question.c_str(), 2, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
    if (answer != kAnswerYes) return;
    // Keyed by character id, so an earlier pending position of this member is replaced.
    m_pending[member.charId] = PendingPosition{member.accountId, member.charId, kGmuMasterPosition};
    // The whole map goes into the store, so other position changes waiting in m_pending are handed
    // over along with this one. It must be there before the request goes out.
    g_guildInfoStore.m_pendingMemberPositions = m_pending;
    SendToMode(kGmuModeMsgSendMemberPositions);
}
