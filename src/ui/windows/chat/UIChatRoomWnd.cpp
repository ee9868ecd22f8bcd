/*
 * Runs the window of the chat room the player is in: incoming messages update the room
 * description, the members and the conversation, while typed lines and menu choices go out to the
 * game mode. SendMsg is the hub, and Restore replays saved records through it, so restored and
 * live data take the same route. m_members holds the roles and the list box the visible rows; the
 * selected row decides whether a typed line is whispered and which member a menu command acts on.
 * GetSaveData and Restore depend on one record order. The children made in OnCreate must exist
 * before messages that touch them arrive.
 */
#include "ui/windows/chat/UIChatRoomWnd.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "ui/UILoginModeLink.h"
#include "net/ReplayRecords.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/SizeGrid.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/ChatHistoryFile.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIItemTagOnChat.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// Messages of the game mode.
constexpr int32_t kModeMsgWhisper = 11;
// Takes the chat kind in a1 and a pointer to three argument strings in a2. The owner and kick
// messages take a pointer to the member's name in a1; leaving takes no arguments.
constexpr int32_t kModeMsgChatCommand = 42;
constexpr int32_t kModeMsgGiveOwner = 46;
constexpr int32_t kModeMsgKick = 47;
constexpr int32_t kModeMsgLeaveRoom = 48;

// Message-table texts.
constexpr int32_t kMsgRoomCreated = 64;
constexpr int32_t kMsgPrivatePrefix = 89;
constexpr int32_t kMsgPublicPrefix = 90;
constexpr int32_t kMsgMenuChangeRoom = 126;
constexpr int32_t kMsgMenuKick = 127;
constexpr int32_t kMsgMenuGiveOwner = 128;
constexpr int32_t kMsgMenuViewInfo = 129;
constexpr int32_t kMsgEnglishOnly = 190;
constexpr int32_t kMsgNotSupported = 191;
constexpr int32_t kMsgMenuSaveLog = 312;
constexpr int32_t kMsgMenuAddFriend = 358;
constexpr int32_t kMsgForbiddenContent = 3042;

// The popup menu window and its messages; the room settings window.
constexpr int32_t kMenuWnd = 18;
constexpr int32_t kMenuMsgShow = 30;
constexpr int32_t kMenuMsgAddLine = 31;
constexpr int32_t kMenuMsgOwner = 83;
constexpr int32_t kRoomChangeWnd = 30;

// Chat kinds the room sends in place of the parser's.
constexpr int32_t kChatKindRoom = 49;
// The room's replacement for kind 50 from the parser; the next constant does the same for kind
// 113.
constexpr int32_t kChatKindRoomFrom50 = 51;
constexpr int32_t kChatKindRoomFrom113 = 114;

constexpr int32_t kServiceTypeEnglishOnly = 1;
constexpr int32_t kServiceTypeLocalNames = 19;
// On this server type the member menu leaves out the add-friend entry.
constexpr int32_t kServerTypeNoFriends = 3;

constexpr uint32_t kRefusalColour = 255;
constexpr uint32_t kRoomCreatedColour = 0xFFFF00;
// Resize messages from a grip in another direction are left to the base class.
constexpr int32_t kGripDirection = UIResizer::kBottomRight;

// Both texts start with the ")" that closes the name, so the position where one is found is also
// the end of the name.
constexpr std::string_view kEnteredText = ")님이 입장 하였습니다.";
constexpr std::string_view kLeftText = ")님이 퇴장 하였습니다.";
constexpr std::string_view kSpeakerMark = " :";
// The speaker mark of a "name :" line stands before this position.
constexpr size_t kMaxSpeakerMarkPosition = 24;

CClientState& State() { return GetClientState(); }

// Packs a text pointer into a message argument without copying the text, so the string must stay
// alive for the whole call. ChatRoomTextArg is the reverse.
intptr_t TextValue(const char* text) { return reinterpret_cast<intptr_t>(text); }

const char* ChatRoomTextArg(intptr_t value) { return reinterpret_cast<const char*>(value); }

// The message is dropped silently when there is no game mode.
void SendToGameMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0);
}

// The text with the manner filter's words masked.
std::string Filtered(const std::string& text) { return CMannerFilter::GetInstance().MaskedText(text); }

// Takes its length from the record, so the payload needs no terminator. A longer payload is cut at
// `limit` bytes, without regard to character boundaries.
std::string PayloadText(const ReplayRecord& record, size_t limit) {
    return std::string(reinterpret_cast<const char*>(record.payload), std::min(record.size, limit));
}

// Reads four bytes at `offset`. The placement record holds x, y, w and h as consecutive 32-bit
// values, so its offsets are 0, 4, 8 and 12.
int32_t PayloadInt(int32_t current, const ReplayRecord& record, size_t offset = 0) {
    return static_cast<int32_t>(ReplayPayloadOver(static_cast<uint32_t>(current), record, 4, offset));
}

}  // namespace

// Tries the entering text, then the leaving text, then the " :" mark, so an entry notice that also
// contains " :" is still read as a notice.
std::string FindChatRoomSpeaker(const std::string& text, int32_t serviceType, bool localLanguage) {
    const bool localNames = serviceType == kServiceTypeLocalNames && localLanguage;
    std::string name;
    size_t p = text.find(kEnteredText);
    if (p == std::string::npos) p = text.find(kLeftText);
    if (p != std::string::npos && p > 0) {
        // In "(Bob)님이 입장 하였습니다." the ")" is at p = 4, so substr(1, 3) skips the "(" and yields
        // "Bob".
        name = localNames ? text.substr(p + 1) : text.substr(1, p - 1);
    } else {
        p = text.find(kSpeakerMark);
        // A mark at position 0 has no name before it, and one at 24 or later is taken as part of
        // the message. "Bob : hi" has its mark at 3 and gives "Bob".
        if (p == std::string::npos || p == 0 || p >= kMaxSpeakerMarkPosition) return "";
        name = localNames ? text.substr(p) : text.substr(0, p);
    }
    return name.size() <= UIChatRoomWnd::kMaxNameLength ? name : "";
}

UIChatRoomWnd::UIChatRoomWnd() {
    m_id = kWindowId;
    // The default button shares its id with the send command, so pressing Enter ends up in
    // SendInputLine.
    m_defPushId = kSendId;
}

UIChatRoomWnd::~UIChatRoomWnd() = default;

void UIChatRoomWnd::SaveInfo() { SavePlacement(); }

void UIChatRoomWnd::OnCreate(int32_t w, int32_t h) {
    MakeResizeGrip(w, h);
    // Creates m_input, which the next line already uses.
    MakeInputLine(w, h, kInputId);
    m_input->SetBackColor(242, 242, 242);

    m_history = new UIChatHisBox2();
    // The width is split into history, a one-pixel divider and a member list of one fifth. With w
    // = 400 the history covers x 1 to 317, the divider 318 and the list 319 to 398. ResizeTo and
    // OnDraw repeat these formulas, so a change here must be made there too.
    m_history->Create(1, 17, w - w / 5 - 3, h - 38, 0);
    m_history->m_id = kSendId;
    AddChild(m_history);

    m_memberList = new UIMemberListBox();
    m_memberList->Create(w - w / 5 - 1, 17, w / 5, h - 38, 0);
    m_memberList->m_id = kSendId;
    AddChild(m_memberList);

    m_closeButton = MakeCloseButton("/q", w);

    m_titleLabel = new UIStaticText();
    m_titleLabel->Create(w - 30, 15);
    m_titleLabel->Move(9, 2);
    m_titleLabel->SetFont(0, 12, 0, 0);
    m_titleLabel->SetText("", 0);
    AddChild(m_titleLabel);
}

void UIChatRoomWnd::OnDraw() {
    const int32_t w = m_width;
    const int32_t h = m_height;
    const int32_t titleHeight = DrawTitleBar(false, "", w);
    DrawPanelBack(titleHeight, w, nullptr);
    // Fills the one-pixel gap that the layout leaves between the history and the member list.
    FillBox(w - w / 5 - 2, 17, 1, h - 38, GetColorChipGdi(20, 6));
    DrawButtonBar(0, w, 1);
}

intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kMsgPageUp:
        case kMsgPageDown:
            PageHistory(message);
            return 0;
        case kMsgCommand:
            if (a1 == kSendId) SendInputLine();
            // Just asks the game mode to leave the room; the window is not closed here.
            if (a1 == kCloseButtonId) SendToGameMode(kModeMsgLeaveRoom);
            if (a1 == kWhisperNameId && a2 != 0) g_windowMgr.AddWhisperName(ChatRoomTextArg(a2));
            return 0;
        case kMsgResize:
            if (a1 != kGripDirection) break;
            ResizeTo(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgSetRoom:
            // SetRoom copies the description, so the sender may pass a local object, as Restore
            // does.
            if (a1 != 0) SetRoom(*reinterpret_cast<const ChatRoomInfo*>(a1));
            return 0;
        case kMsgAddLine:
            if (a1 != 0) AddChatLine(ChatRoomTextArg(a1), static_cast<uint32_t>(a2));
            return 0;
        case kMsgClearMembers:
            m_members.clear();
            m_memberList->ClearItems();
            return 0;
        case kMsgAddMember:
            if (a1 != 0) SetMemberRole(ChatRoomTextArg(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgRemoveMember:
            // The list is rebuilt only when the name was known; removing an unknown member changes
            // nothing.
            if (a1 != 0 && m_members.erase(ChatRoomTextArg(a1)) != 0) ShowMemberList();
            return 0;
        case kMsgSetRole:
            if (a1 != 0) {
                const auto member = m_members.find(ChatRoomTextArg(a1));
                // An unknown name is not added here; members enter the map through kMsgAddMember.
                if (member != m_members.end()) member->second = static_cast<int32_t>(a2);
            }
            ShowMemberList();
            return 0;
        case kMsgMenuChoice:
            // a1 is the row in the popup, not a command id. If an owner selects another member who
            // is already a friend, the rows are kick, give owner, view info, change room, so row 3
            // maps to kCommandChangeRoom, which is 2. m_menu must therefore stay as it was when
            // the popup was filled.
            if (a1 >= 0 && static_cast<size_t>(a1) < m_menu.size())
                RunMenuCommand(m_menu[static_cast<size_t>(a1)].command);
            return 0;
        case kMsgMemberMenu:
            ShowMemberMenu();
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgRestore:
            // The size is tested while still signed, because a negative value cast to size_t would
            // become huge.
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// The row is checked against the current items, so a selection left over from a longer list gives
// an empty name instead of reading past the end.
std::string UIChatRoomWnd::GetSelectedMember() const {
    const int32_t row = m_memberList->m_selected;
    if (row < 0 || static_cast<size_t>(row) >= m_memberList->m_items.size()) return "";
    return m_memberList->m_items[static_cast<size_t>(row)];
}

// ---- Sending ----

void UIChatRoomWnd::SendInputLine() {
    const std::string typed = m_input->GetText();
    if (typed.empty()) return;
    // Text with link tags is refused before anything is sent, and the input is emptied.
    if (CTagMgr::HasLinkTag(typed)) {
        m_input->SetText("");
        PrintChatLine(MsgStr(kMsgForbiddenContent), kRefusalColour);
        return;
    }
    const std::string line = TakeLineToSend();
    // This refusal leaves the input as it is, so the player can correct the line.
    if (State().m_serviceType == kServiceTypeEnglishOnly && !CClientState::IsAsciiText(line.c_str())) {
        PrintChatLine(MsgStr(kMsgEnglishOnly), kRefusalColour);
        return;
    }
    const std::string member = GetSelectedMember();
    // A line starting with "/" takes the room path even with a member selected, because that is
    // where commands are parsed. Selecting oneself also counts as talking to the room. Otherwise a
    // selected member turns the line into a whisper.
    if (member.empty() || line[0] == '/' || member == State().m_charName) {
        SendRoomLine(line);
    } else {
        SendWhisper(line, member);
    }
    // AddToHistory is given no text, so it has to run before the input is cleared. Both steps also
    // follow a line that the command parser kept from being sent.
    m_input->AddToHistory();
    m_input->SetText("");
    g_windowMgr.SetFocusEdit(m_input);
}

// Text from link buttons comes first, then the item tag's send text if the line contains "<", and
// otherwise the plain input. The replacement is for the whole line, and the cut comes last so that
// it applies to whichever form was chosen.
std::string UIChatRoomWnd::TakeLineToSend() {
    std::string line = m_input->GetText();
    const std::string tagged = m_input->GetTaggedText();
    if (!m_input->m_linkButtons.empty() && !tagged.empty()) {
        line = tagged;
    } else if (line.find('<') != std::string::npos && m_input->m_itemTag != nullptr &&
               !m_input->m_itemTag->m_sendText.empty()) {
        line = m_input->m_itemTag->m_sendText;
    }
    return CutToWholeChars(line, kMaxSendLength);
}

void UIChatRoomWnd::SendRoomLine(const std::string& line) {
    int32_t kind = 0;
    std::array<std::string, 3> args;
    // When the parser returns false, nothing goes to the game mode.
    if (!ParseCommandLine(line, kind, args)) return;
    // Kinds 0, 50 and 113 become 49, 51 and 114; other kinds pass unchanged. No result matches a
    // later test, so a kind is replaced at most once.
    if (kind == 0) kind = kChatKindRoom;
    if (kind == 50) kind = kChatKindRoomFrom50;
    if (kind == 113) kind = kChatKindRoomFrom113;
    // The mode reads the three argument texts through the pointer during the call.
    SendToGameMode(kModeMsgChatCommand, kind, reinterpret_cast<intptr_t>(&args));
}

void UIChatRoomWnd::SendWhisper(const std::string& line, const std::string& member) {
    // The message carries only the recipient's name, so the text is left with the window manager
    // first.
    g_windowMgr.SetChatSendText(line);
    SendToGameMode(kModeMsgWhisper, TextValue(member.c_str()));
}

// ---- Size, room and lines ----

void UIChatRoomWnd::ResizeTo(int32_t width, int32_t height) {
    const int32_t w = ClampWidth(width);
    const int32_t h = ClampHeight(height);
    // Compares the clamped size, so dragging beyond a limit does not lay the controls out again.
    if (w != m_width || h != m_height) {
        Resize(w, h);
        PlaceFrameControls(w, h);
        m_history->Resize(w - w / 5 - 3, h - 38);
        m_history->Move(1, 17);
        m_memberList->ResizeAndRewrap(w / 5, h - 38, false);
        m_memberList->Move(w - w / 5 - 1, 17);
        m_titleLabel->Resize(w - 30, 12);
        // Starts again from the full text, since the place where the ellipsis falls depends on the
        // new width; shortening the shown text again would lose characters for good.
        m_titleLabel->SetTextWithEllipsis(m_titleLabel->m_fullText.c_str());
    }
    // Recorded even when the size did not change.
    g_windowMgr.RecordWindowRect(this);
}

void UIChatRoomWnd::SetRoom(const ChatRoomInfo& room) {
    m_room = room;
    // Drops everything from the first carriage return on. The cut title is what m_room keeps, so
    // saved state and the log file name use it too.
    const size_t cut = m_room.title.find('\r');
    if (cut != std::string::npos) m_room.title.resize(cut);
    const char* prefix = MsgStr(m_room.roomType != 0 ? kMsgPublicPrefix : kMsgPrivatePrefix);
    // Title "Hunt" with 3 of 20 users gives the prefix followed by "Hunt (3/20)". The word filter
    // runs on this finished text, while m_room keeps the unmasked title.
    const std::string title = prefix + m_room.title + " (" + std::to_string(m_room.userCount) + "/" +
                              std::to_string(m_room.userLimit) + ")";
    m_titleLabel->SetTextWithEllipsis(Filtered(title).c_str());
    Invalidate();
}

void UIChatRoomWnd::AddChatLine(const char* text, uint32_t colour) {
    const std::string line = Filtered(text);
    // The speaker is taken from the masked line, so a name the filter alters is stored in its
    // altered form.
    std::string speaker = FindChatRoomSpeaker(line, State().m_serviceType, g_isLocalLanguage != 0);
    // The player's own lines carry no speaker name.
    if (speaker == State().m_charName) speaker.clear();
    std::vector<std::string> lines;
    // A line with an item tag stays in one piece, since wrapping could split the tag.
    if (line.find("<ITEML>") != std::string::npos || line.find("</ITEML>") != std::string::npos) {
        lines.push_back(line);
    } else {
        // The wrap limit grows with the window, 80 at a width of 640 and 50 at 400. The
        // multiplication comes first, as 80 / 640 in integers would be 0.
        WrapTextToLines(line.c_str(), lines, m_width * 80 / 640);
    }
    // Every wrapped part gets the speaker, so continuation rows know it as well.
    for (const std::string& part : lines) m_history->AddLine(part.c_str(), colour, speaker.c_str());
}

// ---- Members and their menu ----

void UIChatRoomWnd::SetMemberRole(const std::string& name, int32_t role) {
    m_members[name] = role;
    if (role != kOwnerRole) {
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    }
    m_memberList->AddLine(name.c_str(), role == kOwnerRole ? kOwnerColour : 0, nullptr);
}

void UIChatRoomWnd::ShowMemberList() {
    m_memberList->ClearItems();
    for (const auto& [name, role] : m_members)
        m_memberList->AddLine(name.c_str(), role == kOwnerRole ? kOwnerColour : 0, nullptr);
}

// The old popup is deleted along with the entries its rows pointed to, and nothing opens when no
// entry applies. The rows are added before the popup is shown, and it is told this window's id as
// its owner.
void UIChatRoomWnd::ShowMemberMenu() {
    m_menu.clear();
    g_windowMgr.DeleteWindow(kMenuWnd);
    BuildMemberMenu();
    if (m_menu.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (menu == nullptr) return;
    for (const MenuEntry& entry : m_menu) menu->SendMsg(this, kMenuMsgAddLine, TextValue(entry.text.c_str()));
    menu->SendMsg(this, kMenuMsgOwner, kWindowId);
    menu->SendMsg(this, kMenuMsgShow);
    const ScreenSize screen = CurrentScreenSize();
    // Keeps the popup on screen: with a screen 800 wide, a menu 120 wide and the mouse at 750, x
    // is min(751, 680) = 680. The outer max gives 1 when the menu is wider than the screen.
    const int32_t x = std::max(std::min(g_mouse.GetXPos() + 1, screen.width - menu->m_width), 1);
    const int32_t y = std::max(std::min(g_mouse.GetYPos() + 1, screen.height - menu->m_height), 1);
    menu->Move(x, y);
}

void UIChatRoomWnd::BuildMemberMenu() {
    CClientState& state = State();
    const auto self = m_members.find(state.m_charName);
    // The entries depend on the player's own role, so until the player is in the member map there
    // is no menu.
    if (self == m_members.end()) return;
    const bool isOwner = self->second == kOwnerRole;
    const std::string target = GetSelectedMember();
    if (target.empty()) {
        // With no member selected the menu concerns the room itself: the owner may change its
        // settings, and everyone may save the log.
        if (isOwner) m_menu.emplace_back(MsgStr(kMsgMenuChangeRoom), kCommandChangeRoom);
        m_menu.emplace_back(MsgStr(kMsgMenuSaveLog), kCommandSaveLog);
        return;
    }
    if (m_members.count(target) == 0) return;
    const bool targetIsSelf = target == state.m_charName;
    const bool mayAddFriend =
        !g_windowMgr.IsFriend(target) && !targetIsSelf && state.m_serverType != kServerTypeNoFriends;
    // Compares with role 1 directly, so a player whose role is neither 1 nor the owner's gets no
    // entries for a selected member.
    if (self->second == 1) {
        m_menu.emplace_back(MsgStr(kMsgMenuViewInfo), kCommandViewInfo);
        if (mayAddFriend) m_menu.emplace_back(MsgStr(kMsgMenuAddFriend), kCommandAddFriend);
    } else if (isOwner) {
        if (!targetIsSelf) {
            m_menu.emplace_back(MsgStr(kMsgMenuKick), kCommandKick);
            m_menu.emplace_back(MsgStr(kMsgMenuGiveOwner), kCommandGiveOwner);
        }
        m_menu.emplace_back(MsgStr(kMsgMenuViewInfo), kCommandViewInfo);
        if (mayAddFriend) m_menu.emplace_back(MsgStr(kMsgMenuAddFriend), kCommandAddFriend);
        m_menu.emplace_back(MsgStr(kMsgMenuChangeRoom), kCommandChangeRoom);
    }
}

void UIChatRoomWnd::RunMenuCommand(int32_t command) {
    // The target is read when the command runs, not when the menu was built, so a selection
    // changed in between decides who is affected. The commands that need a name do nothing when it
    // is empty.
    const std::string target = GetSelectedMember();
    switch (command) {
        case kCommandKick:
            if (!target.empty()) SendToGameMode(kModeMsgKick, TextValue(target.c_str()));
            break;
        case kCommandGiveOwner:
            if (!target.empty()) SendToGameMode(kModeMsgGiveOwner, TextValue(target.c_str()));
            break;
        case kCommandChangeRoom:
            // The settings window is given the game mode's copy of the room, not m_room, and is
            // left unfilled when there is no live game mode.
            if (UIWindow* change = g_windowMgr.MakeWindow(kRoomChangeWnd);
                change != nullptr && g_liveGameMode)
                change->SendMsg(this, kMsgSetRoom,
                                reinterpret_cast<intptr_t>(&g_liveGameMode->m_currentChatRoom));
            break;
        case kCommandViewInfo:
            // This entry only reports that the function is not supported.
            g_windowMgr.ModalMsgBox(MsgStr(kMsgNotSupported), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                    120);
            break;
        case kCommandSaveLog:
            SaveChatLog();
            break;
        case kCommandAddFriend:
            if (!target.empty()) g_windowMgr.SendNamePacket(target.c_str());
            break;
        default:
            break;
    }
}

// ---- Placement, saved state and files ----

std::vector<uint8_t> UIChatRoomWnd::GetSaveData() {
    const PlacementRect rect =
        m_placement != nullptr ? m_placement->Rect() : PlacementRect{m_x, m_y, m_width, m_height};
    platform::ByteWriter rectBytes;
    for (int32_t value : {rect.x, rect.y, rect.w, rect.h}) rectBytes.U32(static_cast<uint32_t>(value));

    platform::ByteWriter writer;
    WriteReplayMarker(writer, kRecordBegin);
    WriteReplayBytes(writer, kRecordPlacement, rectBytes.Bytes().data(), rectBytes.Size());
    WriteReplayText(writer, kRecordTitle, m_room.title);
    WriteReplayValue(writer, kRecordRoomType, static_cast<uint32_t>(m_room.roomType), 4);
    WriteReplayValue(writer, kRecordUserCount, static_cast<uint32_t>(m_room.userCount), 4);
    WriteReplayValue(writer, kRecordUserLimit, static_cast<uint32_t>(m_room.userLimit), 4);
    WriteReplayValue(writer, kRecordRoomId, static_cast<uint32_t>(m_room.roomId), 4);
    for (const auto& [name, role] : m_members) {
        if (role == kOwnerRole) WriteReplayText(writer, kRecordOwner, name);
    }
    for (const auto& [name, role] : m_members) {
        if (role != kOwnerRole) WriteReplayText(writer, kRecordMember, name);
    }
    WriteReplayMarker(writer, kRecordEnd);
    return std::move(writer.Bytes());
}

void UIChatRoomWnd::Restore(const uint8_t* data, size_t size) {
    platform::ByteReader reader(data, size);
    ReplayRecord record;
    // Data that does not open with the begin record is ignored before anything on screen changes.
    if (!ReadReplayRecord(reader, record) || record.id != kRecordBegin) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    PrintChatLine(MsgStr(kMsgRoomCreated), kRoomCreatedColour);

    // Starts from the current room, so a field without a record keeps its value. The game mode's
    // copy is updated alongside when there is one.
    ChatRoomInfo room = m_room;
    ChatRoomInfo* modeRoom = g_liveGameMode != nullptr ? &g_liveGameMode->m_currentChatRoom : nullptr;
    // A record that runs past the data ends the walk.
    while (ReadReplayRecord(reader, record) && record.id != kRecordEnd) {
        switch (record.id) {
            case kRecordPlacement:
                if (m_placement != nullptr) {
                    m_placement->x = PayloadInt(m_placement->x, record, 0);
                    m_placement->y = PayloadInt(m_placement->y, record, 4);
                    m_placement->w = PayloadInt(m_placement->w, record, 8);
                    m_placement->h = PayloadInt(m_placement->h, record, 12);
                }
                break;
            case kRecordTitle:
                room.title = PayloadText(record, kMaxRestoredText);
                if (modeRoom != nullptr) modeRoom->title = room.title;
                break;
            case kRecordRoomType:
                room.roomType = PayloadInt(room.roomType, record);
                if (modeRoom != nullptr) modeRoom->roomType = room.roomType;
                break;
            case kRecordUserCount:
                room.userCount = PayloadInt(room.userCount, record);
                if (modeRoom != nullptr) modeRoom->userCount = room.userCount;
                break;
            case kRecordUserLimit:
                room.userLimit = PayloadInt(room.userLimit, record);
                if (modeRoom != nullptr) modeRoom->userLimit = room.userLimit;
                break;
            case kRecordRoomId:
                room.roomId = PayloadInt(room.roomId, record);
                if (modeRoom != nullptr) modeRoom->roomId = room.roomId;
                // The title is set here, once the records before it have filled `room`; a room
                // field read after this one would not reach the window.
                SendMsg(this, kMsgSetRoom, reinterpret_cast<intptr_t>(&room));
                break;
            case kRecordOwner:
                // Members known before the restore are dropped here, so data without an owner
                // record adds to the existing list instead.
                SendMsg(this, kMsgClearMembers);
                // The temporary string lives until the end of this full expression, so its pointer
                // stays valid throughout the call, and SetMemberRole copies the name into the map.
                SendMsg(this, kMsgAddMember, TextValue(PayloadText(record, kMaxRestoredText).c_str()),
                        kOwnerRole);
                break;
            case kRecordMember:
                // Ordinary members come back with role 1, whatever other non-owner role they had
                // when saved.
                SendMsg(this, kMsgAddMember, TextValue(PayloadText(record, kMaxRestoredText).c_str()), 1);
                break;
            default:
                break;
        }
    }
}

void UIChatRoomWnd::SaveChatLog() {
    SaveHistoryTo(MakeChatSavePath(ChatSaveKind::ChatRoom, m_room.title), false);
}

void UIChatRoomWnd::SaveReport() {
    // Differs from the chat log in its folder, in being named after the character instead of the
    // room, and in the true flag, which goes with the closing key line.
    SaveHistoryTo(MakeChatSavePath(ChatSaveKind::Report, State().m_charName), true);
}
