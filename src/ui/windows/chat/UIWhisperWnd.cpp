/*
 * Holds a private conversation with one partner: typed lines go out through the game mode, and
 * incoming ones are masked and added to the history. SendMsg is the hub, taking the send and close
 * commands, paging, resizing, placement, new lines and the popup menu's answers. An input line is
 * checked and cleared, then either sent as a whisper to m_name or run as a chat command. The
 * menu's rows stay in m_menu between opening it and the answer, which carries just a row number.
 */
#include "ui/windows/chat/UIWhisperWnd.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/SizeGrid.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/ChatHistoryFile.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIItemTagOnChat.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// Game-mode messages.
constexpr int32_t kWhisperModeMsgWhisper = 11;
constexpr int32_t kWhisperModeMsgChatCommand = 42;
constexpr int32_t kWhisperModeMsgPopupTarget = 101;

// Message-table texts.
constexpr int32_t kWhisperMsgEnglishOnly = 190;
constexpr int32_t kWhisperMsgMenuSaveLog = 312;
constexpr int32_t kWhisperMsgMenuAddFriend = 358;
constexpr int32_t kWhisperMsgForbiddenContent = 3042;

// The popup menu window and its messages.
constexpr int32_t kWhisperMenuWnd = 18;
constexpr int32_t kWhisperMenuMsgShow = 30;
constexpr int32_t kWhisperMenuMsgAddLine = 31;

// Chat command kinds the window runs itself or passes on with a side effect.
constexpr int32_t kWhisperCommandBlock = 17;
constexpr int32_t kWhisperCommandUnblock = 18;
constexpr int32_t kWhisperCommandClose = 23;
constexpr int32_t kWhisperCommandSaveChat = 50;
constexpr int32_t kWhisperCommandReport = 113;

constexpr int32_t kWhisperServiceTypeEnglishOnly = 1;
constexpr uint32_t kWhisperRefusalColour = 0xFF;
constexpr uint32_t kWhisperCopiedColour = 0x64FFFF;
constexpr uint32_t kWhisperFrameColour = 0xC0C0C0;
constexpr uint32_t kWhisperCaptionColour = 0xFFFFFF;
constexpr uint32_t kWhisperBackingColour = 0x66000000;
constexpr uint32_t kWhisperTitleStripColour = 0x449EB6E4;
constexpr int32_t kWhisperGripDirection = UIResizer::kBottomRight;

void SendToWhisperGameMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    // Without a game mode the message is dropped.
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0);
}

}  // namespace

UIWhisperWnd::UIWhisperWnd() {
    m_id = kWindowId;
    // The command id that SendMsg answers by sending the input line.
    m_defPushId = kSendId;
}

UIWhisperWnd::~UIWhisperWnd() = default;

// The manager finds whisper windows by partner name, so the name is given up as the placement is
// saved.
void UIWhisperWnd::SaveInfo() {
    SavePlacement();
    g_windowMgr.ForgetWhisperWnd(m_name);
}

void UIWhisperWnd::OnCreate(int32_t w, int32_t h) {
    m_defPushId = kSendId;

    MakeResizeGrip(w, h);
    // Sets up m_input, which the lines after it use, so it has to come first.
    MakeInputLine(w, h, kInputId);
    m_input->SetBackColor(255, 0, 255);
    m_input->SetTextColor(255, 255, 255, -1);

    m_history = new UIChatHisBox2();
    // The box starts at y 17 and is h - 38 high. In a window 200 high it covers y 17 through 178,
    // just above the dividing line that OnDraw puts at 180. ResizeTo repeats these numbers and
    // must change with them.
    m_history->Create(0, 0, w - 2, h - 38, 0);
    m_history->Move(1, 17);
    m_history->m_id = kSendId;
    m_history->m_boxColorR = 255;
    m_history->m_boxColorG = 0;
    m_history->m_boxColorB = 255;
    AddChild(m_history);

    m_closeButton = MakeCloseButton("/q", w);
}

std::string UIWhisperWnd::GetCaption() const {
    // A caption longer than the buffer is cut short, and snprintf still terminates it.
    char caption[kCaptionSize];
    if (!m_accountCode.empty()) {
        std::snprintf(caption, sizeof(caption), "With  %s [%s]", m_title.c_str(), m_accountCode.c_str());
    } else {
        std::snprintf(caption, sizeof(caption), "With  %s", m_title.c_str());
    }
    return caption;
}

void UIWhisperWnd::OnDraw() {
    const std::string caption = GetCaption();
    DrawRoundBox(0, 0, m_width, m_height, kWhisperFrameColour);
    FillBox(1, m_height - 20, m_width - 2, 1, kWhisperFrameColour);
    DrawTextAt(10, 3, caption.c_str(), 0, 0, 12, kWhisperCaptionColour, 0, 0);
}

bool UIWhisperWnd::GetAltBackRect(BackRect& /*rect*/) { return true; }

// The title strip is filled a second time on top of the backing, so the order of the two calls
// matters.
void UIWhisperWnd::DrawAltBack() {
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    RenderFillRect(x + 1, y + 1, m_width - 2, m_height, kWhisperBackingColour);
    RenderFillRect(x + 1, y + 1, m_width - 2, kTitleStripHeight, kWhisperTitleStripColour);
}

void UIWhisperWnd::OnLBtnDblClk(int32_t /*x*/, int32_t y) {
    // Only a double click on the title strip copies the code, and only when the partner has one.
    if (y < kTitleStripHeight && !m_accountCode.empty()) CopyAccountCode();
}

// Goes through SendMsg, so a right click and a message from elsewhere open the menu the same way.
void UIWhisperWnd::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) { SendMsg(this, kMsgOpenMenu); }

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kMsgPageUp:
        case kMsgPageDown:
            PageHistory(message);
            return 0;
        case kWndMsgCommand:
            if (a1 == kSendId) SendInputLine();
            // The removal is posted instead of done here, because the window is still handling its
            // own button's message.
            if (a1 == kCloseButtonId) g_windowMgr.PostRemoveWindow(this);
            return 0;
        case kMsgResize:
            if (a1 == kWhisperGripDirection) ResizeTo(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgAddLine:
            if (a1 != 0) AddConversationLine(reinterpret_cast<const char*>(a1), a2);
            return 0;
        case kMsgNotify:
            // The answer is a row number, looked up in m_menu because the rows differ from one
            // opening to the next. The range test rejects negative numbers and any number while
            // the menu is empty.
            if (a1 >= 0 && static_cast<size_t>(a1) < m_menu.size() &&
                m_menu[static_cast<size_t>(a1)].command == kMenuSaveLog)
                SaveWhisperLog();
            return 0;
        case kMsgOpenMenu:
            OpenMenu();
            return 0;
        case kMsgWhisperName:
            m_history->RefreshItemTags(reinterpret_cast<const char*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Sending ----

void UIWhisperWnd::SendInputLine() {
    // A link tag typed by hand is refused here. Real links are kept beside the text by the input
    // line and are added in TextToSend.
    const std::string typed = m_input->GetText();
    if (UIEditCtrl::HasItemLinkTag(typed)) {
        m_input->SetText("");
        PrintChatLine(MsgStr(kWhisperMsgForbiddenContent), kWhisperRefusalColour);
        return;
    }
    const std::string line = CutToWholeChars(typed, kMaxLineLength);
    // Must be taken before the input is cleared, because it reads the links held there.
    const std::string sendText = TextToSend(line);
    m_input->AddToHistory();
    m_input->SetText("");
    g_windowMgr.SetFocusEdit(m_input);
    // An empty line ends here, after the focus has been set, so line[0] below is valid.
    if (line.empty()) return;
    // For this service type a line with non-ASCII characters is refused. The input has been
    // cleared by now, but the line was added to its history first.
    if (GetClientState().m_serviceType == kWhisperServiceTypeEnglishOnly &&
        !CClientState::IsAsciiText(line.c_str())) {
        PrintChatLine(MsgStr(kWhisperMsgEnglishOnly), kWhisperRefusalColour);
        return;
    }
    // The text is left with the window manager before the mode is told; the message itself carries
    // just the partner's name. A line starting with a slash, or any line when there is no partner
    // name, is treated as a command.
    if (!m_name.empty() && line[0] != '/') {
        g_windowMgr.SetChatSendText(sendText);
        SendToWhisperGameMode(kWhisperModeMsgWhisper, reinterpret_cast<intptr_t>(m_name.c_str()));
        return;
    }
    RunCommandLine(line);
}

// Chooses what is really sent: the tagged text if the input has link buttons, else the send text
// of its item tag, else the plain line. The first two are cut to kMaxLineLength again, since tags
// can make them longer than what was typed.
std::string UIWhisperWnd::TextToSend(const std::string& line) const {
    const std::string tagged = m_input->GetTaggedText();
    if (!m_input->m_linkButtons.empty() && !tagged.empty()) return CutToWholeChars(tagged, kMaxLineLength);
    if (m_input->m_itemTag != nullptr && !m_input->m_itemTag->m_sendText.empty())
        return CutToWholeChars(m_input->m_itemTag->m_sendText, kMaxLineLength);
    return line;
}

void UIWhisperWnd::RunCommandLine(const std::string& line) {
    int32_t kind = 0;
    std::array<std::string, 3> args;
    if (!ParseCommandLine(line, kind, args)) return;
    if (CWhisperBlockMgr* blocks = CWhisperBlockMgr::GetInstance()) {
        // Blocking and unblocking change the list here and still reach the default case below, so
        // the game mode gets the command as well.
        if (kind == kWhisperCommandBlock) blocks->AddName(args[0]);
        if (kind == kWhisperCommandUnblock) blocks->RemoveName(args[0]);
    }
    switch (kind) {
        case kWhisperCommandClose:
            g_windowMgr.PostRemoveWindow(this);
            break;
        case kWhisperCommandSaveChat:
            SaveWhisperLog();
            break;
        case kWhisperCommandReport:
            SaveReportLog();
            break;
        default:
            // The mode reads the three argument texts through the pointer during the call.
            SendToWhisperGameMode(kWhisperModeMsgChatCommand, kind, reinterpret_cast<intptr_t>(&args));
            break;
    }
}

// ---- Lines, size and placement ----

void UIWhisperWnd::AddConversationLine(const char* text, intptr_t lineKind) {
    // Masked before anything else, so the shown line and the stored one are the same.
    const std::string line = CMannerFilter::GetInstance().MaskedText(text);
    const uint32_t colour = lineKind == kOwnLineKind ? kOwnLineColour : kPartnerLineColour;
    if (line.find("<ITEML>") != std::string::npos) {
        m_history->AddLine(line.c_str(), colour, "");
    } else {
        m_history->AddText(line.c_str(), colour, "");
    }
    m_history->StoreLine(line.c_str(), colour, "");
}

void UIWhisperWnd::ResizeTo(int32_t width, int32_t height) {
    const int32_t w = ClampWidth(width);
    const int32_t h = ClampHeight(height);
    // The layout is redone only when the clamped size differs, which spares a rewrap; the
    // rectangle is recorded either way.
    if (w != m_width || h != m_height) {
        Resize(w, h);
        PlaceFrameControls(w, h);
        m_history->ResizeAndRewrap(w - 2, h - 38, true);
        m_history->Move(1, 17);
    }
    g_windowMgr.RecordWindowRect(this);
}

// ---- Popup menu and clipboard ----

void UIWhisperWnd::OpenMenu() {
    m_menu.clear();
    // An old menu is removed first, so that its rows do not mix with the new ones.
    g_windowMgr.DeleteWindow(kWhisperMenuWnd);
    m_menu.emplace_back(MsgStr(kWhisperMsgMenuSaveLog), kMenuSaveLog);
    // The add-friend row is left out for a partner who is already a friend.
    if (!g_windowMgr.IsFriend(m_name)) m_menu.emplace_back(MsgStr(kWhisperMsgMenuAddFriend), kMenuAddFriend);
    SendToWhisperGameMode(kWhisperModeMsgPopupTarget, reinterpret_cast<intptr_t>(m_name.c_str()));

    UIWindow* menu = g_windowMgr.MakeWindow(kWhisperMenuWnd);
    if (menu == nullptr) return;
    // The rows are sent once the list is complete, because adding to m_menu could move the texts
    // these pointers refer to.
    for (const MenuEntry& entry : m_menu)
        menu->SendMsg(this, kWhisperMenuMsgAddLine, reinterpret_cast<intptr_t>(entry.text.c_str()));
    menu->SendMsg(this, kWhisperMenuMsgShow);
    const ScreenSize screen = CurrentScreenSize();
    // Opens one pixel beyond the mouse but keeps the menu on the screen: on a screen 1024 wide
    // with a menu 100 wide, a mouse at 1000 gives 924. The menu's size is read after its rows have
    // been added.
    const int32_t x = std::min(std::max(g_mouse.GetXPos() + 1, 1), screen.width - menu->m_width);
    const int32_t y = std::min(std::max(g_mouse.GetYPos() + 1, 1), screen.height - menu->m_height);
    menu->Move(x, y);
}

void UIWhisperWnd::CopyAccountCode() {
    // The code is held in the client's code page, while the clipboard is given UTF-8. If the
    // clipboard refuses the text, no notice is printed.
    const std::string text = platform::CodePageToUtf8(GetLanguageSettings().codePage, m_accountCode);
    if (!platform::GetClipboard().SetText(text)) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    PrintChatLine("C-Code copied to clipboard", kWhisperCopiedColour);
}

// ---- Files ----

void UIWhisperWnd::SaveWhisperLog() { SaveHistoryTo(MakeChatSavePath(ChatSaveKind::Whisper, m_name), false); }

// Named after the player's own character, while the ordinary log is named after the partner.
void UIWhisperWnd::SaveReportLog() {
    SaveHistoryTo(MakeChatSavePath(ChatSaveKind::Report, GetClientState().m_charName), true);
}
