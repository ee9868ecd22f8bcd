/*
 * Passes numbered requests, many of them chat text, on to the windows that show them, and keeps
 * track of the chat, whisper and sub chat windows. SendMsg acts only on the main thread; chat
 * lines from other threads wait in a locked queue until DrainQueuedChatLines feeds them to
 * ShowChatLine. Lines that come while no chat window exists are wrapped and held in
 * m_pendingChatLines until TakePendingChatLines hands them over. Whisper and sub chat windows sit
 * in two maps of plain pointers, by name and by index, so an entry has to go when its window does.
 * The last part sends refresh and Escape messages to windows that are open.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CSoundMgr.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UIChatRoomWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/chat/UIWhisperWnd.h"
#include "ui/windows/item/UIItemDropCntWnd.h"

namespace {

// Messages the manager sends to its windows (message 1, cancel, is the
// window's Escape message).
constexpr int32_t kWndMsgLoadingText = 17;
// Goes out without arguments to the guild, clan, roulette and stop watch windows alike, so each
// must take it as a bare request to refresh.
constexpr int32_t kWndMsgRefreshGroup = 60;

constexpr int32_t kWhisperWndWidth = 280;
constexpr int32_t kWhisperWndHeight = 120;
// Each further whisper window opens this much lower and further right.
constexpr int32_t kWhisperCascadeStep = 17;

// Stand in for a width or height that is 0 or larger than the screen.
constexpr int32_t kSubChatDefaultWidth = 300;
constexpr int32_t kSubChatDefaultHeight = 95;
constexpr int32_t kSubChatFallbackY = 100;

constexpr int32_t kMsgFriendSubtitle = 102;
constexpr int32_t kMsgLikeFriendName = 917;
constexpr int32_t kMsgLikeGuildMemberName = 919;
constexpr uint32_t kNoticeColour = 0xFFFF;
constexpr intptr_t kWhisperLineKind = 2;
constexpr const char* kGuildMemberSubtitle = "GuildMember";
constexpr const char* kNewWhisperSound = "..\\..\\BGM\\Msg_NewMsg.wav";

constexpr uint16_t kPacketNameRequest = 0x0202;
// Fixed width of the name in the packet: shorter names are padded with zeros, longer ones are cut.
constexpr size_t kPacketNameField = 24;

constexpr int32_t kGuildWindows[] = {60, 61, 62, 63, 64, 65, 66};
constexpr int32_t kClanInfoManageWnd = 237;
constexpr int32_t kRouletteWnd = 269;
constexpr int32_t kStopWatchWnd = 202;

// True only while a replay is playing with its chat option at 0; in normal play the option has no
// effect.
bool IsReplayChatHidden() {
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    return replay.IsPlaying() && replay.m_options[CReplayMgr::kOptionChat] == 0;
}

// Matches exactly these two spellings; "No msg", for example, is treated as ordinary text.
bool IsNoMsgText(const char* text) {
    return std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0;
}

// Text travels through the integer message arguments as a bare pointer, so the sender must keep
// the characters alive until the call returns. TextValue is the reverse.
const char* TextArg(intptr_t value) { return reinterpret_cast<const char*>(value); }

// True while the game mode's dragged item follows the pointer: its record is
// held and no count window asks about a drop already made.
bool IsItemDragInFlight() {
    const auto* game = GetGameModeLink();
    // Without a game mode there is no drag, so windows are raised as usual.
    if (game == nullptr || !game->IsDragging()) return false;
    const UIWindow* count = g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId);
    return count == nullptr || count->m_isShown == 0;
}

// While an item is dragged, a window that shows an arriving line stays where
// it lies in the order: brought to the top, it could cover the window that
// the item is about to be dropped on and take the drop.
void RaiseForIncomingLine(UIWindow& window) {
    if (!IsItemDragInFlight()) g_windowMgr.BringToTop(&window);
}

void PlayInterfaceSound(const char* name) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->PlayWave(name, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

intptr_t TextValue(const char* text) { return reinterpret_cast<intptr_t>(text); }

}  // namespace

// ---- The message entry ----

int UIWindowMgr::SendMsg(int message, const char* text, intptr_t a, intptr_t b, intptr_t c) {
    if (std::this_thread::get_id() != m_mainThread) {
        // Windows belong to the main thread: a chat line waits for its next
        // frame, every other request is refused.
        const bool chatLine = message == kMsgChatLine || message == kMsgSecondChatLine;
        // A null text is dropped here because a queued line keeps its text as a string, which
        // cannot be built from null.
        if (chatLine && text != nullptr) {
            const std::lock_guard<std::mutex> lock(m_queuedChatLinesLock);
            m_queuedChatLines.push_back({message, text, a, b, c});
        }
        return 0;
    }
    switch (message) {
        case kMsgChatLine:
        case kMsgSecondChatLine:
            ShowChatLine(message, text, a, b, c);
            return 0;
        case kMsgChatCommand:
            SendMsgIfOpen(kChatWnd, UINewChatWnd::kMsgCommandText, TextValue(text));
            return 0;
        case kMsgShowChatWnd:
            ShowChatWindow();
            return 0;
        case kMsgLoadingProgress:
            SendMsgIfOpen(kLoadingWnd, kWndMsgLoadingText, TextValue(text));
            return 0;
        case kMsgChatRoomLine:
            SendMsgIfOpen(kChatRoomWnd, UIChatRoomWnd::kMsgAddLine, TextValue(text), a);
            return 0;
        case kMsgSaveChatLog:
            if (UINewChatWnd* chat = GetChatWnd()) chat->SaveChatLog();
            return 0;
        case kMsgSaveChatRoomLog:
            if (auto* room = dynamic_cast<UIChatRoomWnd*>(GetWindow(kChatRoomWnd)))
                room->SaveChatLog();
            return 0;
        case kMsgShowCandidates:
        case kMsgShowCandidates2:
            if (UIWindow* candidates = MakeWindow(kCandidateWnd)) {
                candidates->SendMsg(nullptr, kMsgCandidates, TextValue(text), a);
            }
            return 0;
        case kMsgCloseCandidates:
            DeleteWindow(kCandidateWnd);
            return 0;
        case kMsgOpenWhisperWnd:
            // The one message whose result carries meaning: 1 when a window was opened, 0 when it
            // was not.
            return OpenWhisperWnd(text, TextArg(a), TextArg(b));
        case kMsgChatRoomReport:
            if (auto* room = dynamic_cast<UIChatRoomWnd*>(GetWindow(kChatRoomWnd))) room->SaveReport();
            return 0;
        case kMsgWhisperName: {
            // A whisper window may close itself from the handler.
            std::vector<UIWhisperWnd*> windows;
            // Closing a whisper window can remove its entry from m_whisperWnds, which would break
            // a loop over the map itself. The loop therefore walks a copy of the pointers and
            // looks each one up in the window list before using it.
            for (const auto& entry : m_whisperWnds) windows.push_back(entry.second);
            for (UIWhisperWnd* window : windows) {
                if (IsInWindowList(window))
                    window->SendMsg(nullptr, UIWhisperWnd::kMsgWhisperName, TextValue(text));
            }
            return 0;
        }
        default:
            return 0;
    }
}

// The form for a number instead of text. It knows only the loading progress; any other message is
// ignored, and a call from another thread is refused without being queued.
int UIWindowMgr::SendMsg(int message, intptr_t value, intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/) {
    if (std::this_thread::get_id() != m_mainThread) return 0;
    if (message == kMsgLoadingProgress) SendMsgIfOpen(kLoadingWnd, kWndMsgLoadingText, value);
    return 0;
}

std::vector<UIWindowMgr::PendingChatLine> UIWindowMgr::TakePendingChatLines() {
    std::vector<PendingChatLine> lines = std::move(m_pendingChatLines);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly to let the next
    // pending lines start from an empty list.
    m_pendingChatLines.clear();
    return lines;
}

void UIWindowMgr::DrainQueuedChatLines() {
    std::vector<QueuedChatLine> lines;
    {
        const std::lock_guard<std::mutex> lock(m_queuedChatLinesLock);
        // Swapping keeps the lock short and lets ShowChatLine run without it. Other threads can go
        // on queueing meanwhile; what they add waits for the next drain.
        lines.swap(m_queuedChatLines);
    }
    for (const QueuedChatLine& line : lines) {
        ShowChatLine(line.message, line.text.c_str(), line.colour, line.kind, line.extra);
    }
}

// Can be called from any thread, since SendMsg queues the line when it is not on the main one.
void UIWindowMgr::ReportChatLine(const char* text, uint32_t colour, int32_t kind) {
    SendMsg(kMsgChatLine, text, static_cast<intptr_t>(colour), kind);
}

// Null when the window is not open or is of another type, so callers have to check the result.
UINewChatWnd* UIWindowMgr::GetChatWnd() const { return dynamic_cast<UINewChatWnd*>(GetWindow(kChatWnd)); }

void UIWindowMgr::ShowChatLine(int message, const char* text, intptr_t colour, intptr_t kind,
                               intptr_t extra) {
    if (text == nullptr) return;
    if (IsReplayChatHidden()) return;
    // Colour 0 means that none was given and becomes white; a line in true black cannot be asked
    // for with 0.
    const intptr_t shownColour = colour == 0 ? static_cast<intptr_t>(kColourWhite) : colour;
    if (UIWindow* chat = GetWindow(kChatWnd)) {
        if (IsNoMsgText(text)) return;
        const int32_t chatMessage =
            message == kMsgChatLine ? UINewChatWnd::kMsgAddLine : UINewChatWnd::kMsgAddSecondLine;
        chat->SendMsg(nullptr, chatMessage, TextValue(text), shownColour, kind, extra);
        return;
    }
    // No chat window yet: the text is split into pieces of limited byte length, each with the same
    // colour. The kind and extra values are not kept, so a pending line has only text and colour.
    std::vector<std::string> lines;
    WrapTextToLines(text, lines, kPendingLineBytes);
    for (std::string& line : lines) {
        m_pendingChatLines.push_back({std::move(line), static_cast<uint32_t>(shownColour)});
    }
}

void UIWindowMgr::ShowChatWindow() {
    if (!IsReplayChatHidden()) {
        // Records the window as shown in the saved layout too. HideChatWindow does not touch this
        // field.
        m_windowLayout.chatWndShow = 1;
        UIWindow* chat = GetWindow(kChatWnd);
        if (chat == nullptr) chat = MakeWindow(kChatWnd);
        if (chat != nullptr) {
            chat->SetShow(1);
            RaiseForIncomingLine(*chat);
        }
    }
    // Sent outside the replay check, so a chat window that is already open gets it even when the
    // replay hides chat.
    SendMsgIfOpen(kChatWnd, UINewChatWnd::kMsgShown);
}

// ---- Whisper windows ----

int32_t UIWindowMgr::OpenWhisperWnd(const char* name, const char* subtitle, const char* accountCode) {
    // One window per name: a second request for the same name changes nothing and returns 0, which
    // OnWhisperReceived reads as "not newly opened".
    if (name == nullptr || m_whisperWnds.contains(name)) return 0;
    // Counted before the new window enters the map, so the first opens at offset 0, the second at
    // 17 and the third at 34.
    const auto offset = static_cast<int32_t>(m_whisperWnds.size()) * kWhisperCascadeStep;

    auto* window = new UIWhisperWnd();
    window->Create(kWhisperWndWidth, kWhisperWndHeight);
    AddWindow(window);
    window->SendMsg(nullptr, UIWhisperWnd::kMsgPlacement,
                    reinterpret_cast<intptr_t>(&m_windowLayout.whisperWnd));
    window->SetShow(1);
    window->SetName(name);
    window->m_id = kWhisperWndId;
    window->m_title = name;
    if (subtitle != nullptr) window->m_title += std::string("  (") + subtitle + ")  *^_^*";
    if (accountCode != nullptr) window->m_accountCode = accountCode;
    PlaceWhisperWnd(*window, offset);

    // The entry makes the window findable by name and counts towards the offset of the next one.
    m_whisperWnds[name] = window;
    KeepWhisperName(name);
    return 1;
}

void UIWindowMgr::PlaceWhisperWnd(UIWindow& window, int32_t offset) const {
    const ScreenSize screen = CurrentScreenSize();
    const WindowPlacement& record = m_windowLayout.whisperWnd;
    const int32_t x = record.x + offset;
    const int32_t y = record.y + offset;
    const int32_t right = screen.width - kWhisperCascadeStep;
    const int32_t bottom = screen.height - kWhisperCascadeStep;
    // The window must fit with a margin of 17 pixels at the right and bottom. On an 800x600 screen
    // the limits are 783 and 583: a record at x 600 with width 280 ends at 880 and fails. The
    // second window, with offset 17, then goes to (17, 17), because 17 + 280 is below 783 (given a
    // height that fits). The first has offset 0, so it is not moved here at all.
    if (x > 0 && x + record.w < right && y > 0 && y + record.h < bottom) {
        window.Move(x, y);
    } else if (offset > 0 && offset + record.w < right && offset + record.h < bottom) {
        window.Move(offset, offset);
    }
}

// Returns 1 when a whisper window took the line and 0 when there is none for this name, so the
// caller can tell whether the text was shown.
int32_t UIWindowMgr::OnWhisperReceived(const char* name, const char* text, uint32_t colour,
                                       int32_t senderId) {
    if (name == nullptr) return 0;
    CClientState& state = GetClientState();
    const bool isFriend = IsFriend(name);
    const bool autoOpen = state.m_isShowWhisperWnd != 0;
    const bool autoOpenFriend = state.m_isShowWhisperWnd_Friend != 0;
    bool opened = false;
    // The two options are independent: with only m_isShowWhisperWnd set, a whisper from a friend
    // opens no window.
    if ((autoOpen && !isFriend) || (autoOpenFriend && isFriend)) {
        const char* subtitle = nullptr;
        // The first match wins, so a real friend or guild member gets a subtitle, and only other
        // senders are checked for a name that resembles or equals a known one, which puts a notice
        // in the chat.
        if (isFriend) {
            subtitle = MsgStr(kMsgFriendSubtitle);
        } else if (state.IsGuildMemberByAid(senderId)) {
            subtitle = kGuildMemberSubtitle;
        } else if (state.IsFriendNameLike(name)) {
            SendMsg(kMsgChatLine, MsgStr(kMsgLikeFriendName), kNoticeColour);
        } else if (state.IsGuildMemberByName(name)) {
            SendMsg(kMsgChatLine, MsgStr(kMsgLikeGuildMemberName), kNoticeColour);
        }
        // Kept in a named local because only its pointer goes through SendMsg; the characters must
        // live until that call is over.
        const std::string code = CClientState::MakeNumberCode(static_cast<uint32_t>(senderId));
        opened = SendMsg(kMsgOpenWhisperWnd, name, TextValue(subtitle), TextValue(code.c_str())) != 0;
        if (opened) PlayWhisperOpenSound();
    }
    if (autoOpen && opened) KeepWhisperName(name);

    // Looked up again instead of relying on `opened`: a window that was already open takes the
    // line too, even when both options are off.
    UIWhisperWnd* window = GetWhisperWnd(name);
    if (window == nullptr) return 0;
    window->SendMsg(nullptr, UIWhisperWnd::kMsgAddLine, TextValue(text), static_cast<intptr_t>(colour),
                    kWhisperLineKind);
    RaiseForIncomingLine(*window);
    return 1;
}

// The sound file, when it exists, plays whatever m_isPlayWhisperOpenSound says; the option decides
// only about the button sound used in its place.
void UIWindowMgr::PlayWhisperOpenSound() const {
    if (CResourceCache::GetInstance().IsExist(kNewWhisperSound)) {
        PlayInterfaceSound(kNewWhisperSound);
    } else if (GetClientState().m_isPlayWhisperOpenSound != 0) {
        PlayInterfaceSound(CSoundMgr::kButtonSoundName);
    }
}

void UIWindowMgr::SetWhisperWnd(const std::string& name, UIWhisperWnd* window) {
    m_whisperWnds[name] = window;
}

// Drops the map entry only; the window itself is not closed.
void UIWindowMgr::ForgetWhisperWnd(const std::string& name) { m_whisperWnds.erase(name); }

void UIWindowMgr::NotifyWhisperWnd(const std::string& name) {
    if (UIWhisperWnd* window = GetWhisperWnd(name)) window->SendMsg(nullptr, UIWhisperWnd::kMsgNotify);
}

UIWhisperWnd* UIWindowMgr::GetWhisperWnd(const std::string& name) const {
    const auto found = m_whisperWnds.find(name);
    return found != m_whisperWnds.end() ? found->second : nullptr;
}

// Makes the name the selected one in the chat window's list, adding it at the end if it is new,
// and tells the window the index. KeepWhisperName adds a name without selecting it.
void UIWindowMgr::AddWhisperName(const char* name) {
    UINewChatWnd* chat = GetChatWnd();
    if (name == nullptr || chat == nullptr) return;
    std::vector<std::string>& names = chat->m_whisperNames;
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) found = names.insert(names.end(), name);
    chat->m_whisperNameIndex = static_cast<int32_t>(std::distance(names.begin(), found));
    chat->SendMsg(nullptr, UINewChatWnd::kMsgWhisperNameIndex, chat->m_whisperNameIndex);
}

void UIWindowMgr::KeepWhisperName(const char* name) {
    UINewChatWnd* chat = GetChatWnd();
    if (name == nullptr || chat == nullptr) return;
    std::vector<std::string>& names = chat->m_whisperNames;
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.emplace_back(name);
    const auto length = static_cast<int32_t>(names.size());
    // An index one past the last name stays one past the last. With three names and index 3, a
    // fourth name makes the length 4 and the index moves to 4; an index of 1 stays, so the user's
    // selection is not disturbed.
    if (chat->m_whisperNameIndex >= length - 1) chat->m_whisperNameIndex = length;
}

// ---- Sub chat windows and the chat window ----

UISubChatHisWnd* UIWindowMgr::OpenSubChatWnd(int32_t index, int32_t x, int32_t y, int32_t width,
                                             int32_t height) {
    const ScreenSize screen = CurrentScreenSize();
    // Both coordinates at -1 mean that no position is known, and the index spreads the windows
    // out: index 2 gives (120, 140). A single -1 is taken as a real coordinate.
    if (x == -1 && y == -1) {
        x = 10 * index + 100;
        y = 20 * index + 100;
    }
    if (width == 0 || width > screen.width) width = kSubChatDefaultWidth;
    if (height == 0 || height > screen.height) height = kSubChatDefaultHeight;
    // Uses the width corrected above, so it has to come after it: x 900 with width 300 on an 800
    // pixel wide screen becomes 500.
    if (x > screen.width) x = screen.width - width;

    // Position and size count only for a new window; one that is already open under this index is
    // just shown again where it is.
    UISubChatHisWnd* window = GetSubChatWnd(index);
    if (window == nullptr) {
        window = new UISubChatHisWnd();
        window->SetIndex(index);
        window->Create(width, height);
        window->Move(x, y > screen.height ? kSubChatFallbackY : y);
        AddWindow(window);
        m_subChatWnds[index] = window;
    }
    window->SetShow(1);
    return window;
}

void UIWindowMgr::CloseSubChatWnd(int32_t index) {
    const auto found = m_subChatWnds.find(index);
    if (found == m_subChatWnds.end()) return;
    // The pointer is taken from the entry before the erase, which makes `found` invalid.
    PostRemoveWindow(found->second);
    m_subChatWnds.erase(found);
}

// Closes the gaps that closed windows leave: indices 0, 2 and 5 become 0, 1 and 2, in the same
// order. The new map is built separately so that the one being walked does not change.
void UIWindowMgr::RenumberSubChatWnds() {
    std::map<int32_t, UISubChatHisWnd*> renumbered;
    int32_t index = 0;
    for (const auto& [oldIndex, window] : m_subChatWnds) {
        window->SetIndex(index);
        renumbered[index++] = window;
    }
    m_subChatWnds = std::move(renumbered);
}

UISubChatHisWnd* UIWindowMgr::GetSubChatWnd(int32_t index) const {
    const auto found = m_subChatWnds.find(index);
    return found != m_subChatWnds.end() ? found->second : nullptr;
}

// Searches by pointer because the caller need not know the name or index. The pointer is only
// compared, not followed, and a window in neither map is no error.
void UIWindowMgr::ForgetChatWindow(const UIWindow* window) {
    std::erase_if(m_whisperWnds, [window](const auto& entry) { return entry.second == window; });
    std::erase_if(m_subChatWnds, [window](const auto& entry) { return entry.second == window; });
}

void UIWindowMgr::HideChatWindow() {
    if (UIWindow* chat = GetWindow(kChatWnd)) chat->SetShow(0);
}

void UIWindowMgr::ResetChatInput() {
    const UINewChatWnd* chat = GetChatWnd();
    if (chat == nullptr || m_focusEdit == nullptr) return;
    if (m_focusEdit == chat->GetInput(0)) {
        chat->GetInput(0)->SetText("");
    } else if (UIEditCtrl* names = chat->GetInput(1); m_focusEdit == names) {
        // The name field gets its own text set again from a copy, so SetText does not depend on
        // the buffer it is replacing. Input 0, by contrast, is emptied.
        const std::string own = names->GetText();
        names->SetText(own.c_str());
    }
}

bool UIWindowMgr::IsFriend(const std::string& name) const { return GetClientState().IsFriendName(name); }

void UIWindowMgr::SendNamePacket(const char* name) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    // Starting from zeros gives the padding, and a null name sends the field as all zeros. A name
    // of 24 bytes or more fills the field with no closing zero.
    std::vector<uint8_t> field(kPacketNameField, 0);
    if (name != nullptr) std::copy_n(name, std::min(std::strlen(name), kPacketNameField), field.begin());
    platform::ByteWriter writer;
    writer.U16(kPacketNameRequest);
    writer.Append(field);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

// ---- Broadcasts and refreshes ----

void UIWindowMgr::RefreshGuildWindows() {
    for (int32_t id : kGuildWindows) SendMsgIfOpen(id, kWndMsgRefreshGroup);
}

void UIWindowMgr::RefreshClanWindow() { SendMsgIfOpen(kClanInfoManageWnd, kWndMsgRefreshGroup); }

void UIWindowMgr::RefreshRouletteWindow() { SendMsgIfOpen(kRouletteWnd, kWndMsgRefreshGroup); }

void UIWindowMgr::RefreshStopWatchWindow() { SendMsgIfOpen(kStopWatchWnd, kWndMsgRefreshGroup); }

// Exactly one level reacts: the edit field with the focus, otherwise the modal window, otherwise
// the open frame windows. With a focused field inside a modal window, only the field gets the
// message.
void UIWindowMgr::CancelTopWindows() {
    if (m_focusEdit != nullptr) {
        m_focusEdit->SendMsg(nullptr, kWndMsgEscape);
    } else if (m_modalWnd != nullptr) {
        m_modalWnd->SendMsg(nullptr, kWndMsgEscape);
    } else {
        BroadcastFrameMsg(kWndMsgEscape, 0);
    }
}

void UIWindowMgr::BroadcastFrameMsg(int32_t message, intptr_t a) {
    // Handlers may open or close windows: only the windows of the list as
    // it was, and still open, get the message.
    const std::vector<UIWindow*> windows = m_windowList;
    for (UIWindow* window : windows) {
        // The list check must come first: it only compares the pointer, while IsFrameWnd would
        // follow it into a window that an earlier handler may have destroyed.
        if (IsInWindowList(window) && window->IsFrameWnd()) window->SendMsg(nullptr, message, a);
    }
}
