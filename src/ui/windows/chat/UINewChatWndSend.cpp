/*
 * Takes the line typed into the chat input, checks it and sends it to one destination.
 * SendTypedLine first settles which text counts, refusing typed link tags, then cuts it, stores it
 * in the history and empties the input. The routes are tried in a fixed order: whisper, emotion,
 * then command parsing, after which a plain line may go to the party or guild and the rest goes to
 * the game mode as a chat command. Except for emotions, the text travels through SetChatSendText,
 * which therefore has to run before the mode is messaged.
 */
#include <array>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIItemTagOnChat.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

constexpr int32_t kChatSendMsgLinkRefused = 3042;
constexpr int32_t kChatSendMsgAsciiOnly = 190;
constexpr int32_t kChatSendMsgNoLinkInCommand = 2812;
constexpr uint32_t kChatSendRefusalColour = 255;
constexpr uint32_t kChatSendCommandRefusalColour = 0x64FFFF;
constexpr int32_t kChatSendAsciiOnlyService = 1;
constexpr int32_t kChatSendBlockCommand = 17;     // "/ex"
constexpr int32_t kChatSendUnblockCommand = 18;   // "/in"
constexpr int32_t kChatSendOrganizeCommand = 25;  // "/organize"
constexpr int32_t kChatSendGuildCommand = 54;     // "/guild"
constexpr int32_t kChatSendNoText = -1;
constexpr int32_t kChatSendPlainLine = 0;
constexpr int32_t kChatSendPartyChannel = 1;
constexpr int32_t kChatSendGuildChannel = 2;

// At most `limit` bytes of `text`, ending on a whole character.
std::string CutChatLine(const std::string& text, size_t limit) {
    // Advances by whole characters, so a multibyte one is never split: with two-byte characters
    // and a limit of 5 the cut falls at 4. The test for next <= end stops the loop if the scan
    // makes no progress.
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = NextServiceChar(text, end);
        if (next > limit || next <= end) break;
        end = next;
    }
    return text.substr(0, end);
}

bool HoldsItemLinkTag(const std::string& text) {
    return text.find("<ITEML>") != std::string::npos || text.find("</ITEML>") != std::string::npos;
}

void SendToCurrentGameMode(int32_t message, intptr_t a1, intptr_t a2) {
    // Without a game mode the message is dropped.
    if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(message, a1, a2, 0);
}

}  // namespace

void UINewChatWnd::RefuseLine(int32_t message) {
    // The refused text is lost from the input, and it does not reach the history, since
    // SendTypedLine refuses before AddToHistory.
    m_chatInput->SetText("");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(message), kChatSendRefusalColour);
}

void UINewChatWnd::SendTypedLine() {
    if (!IsInputShown() && g_windowMgr.m_changeChatMode != 0) return;
    const std::string raw = m_chatInput->GetText();
    // Only the text up to the first line break is sent; with no break, substr takes everything.
    std::string line = raw.substr(0, raw.find('\n'));
    // Link tags typed by hand are refused. Links are taken from the item tag control or the tagged
    // text below.
    if (UIEditCtrl::HasItemLinkTag(raw)) {
        RefuseLine(kChatSendMsgLinkRefused);
        return;
    }
    // Prepared text in the item tag control replaces the typed line. It is cleared as it is taken,
    // so that it goes out once, and tagged text left over after ClearTags refuses the line.
    if (m_chatInput->m_itemTag != nullptr && !m_chatInput->m_itemTag->m_sendText.empty()) {
        line = m_chatInput->m_itemTag->m_sendText;
        m_chatInput->m_itemTag->m_sendText.clear();
        m_chatInput->m_itemTag->ClearTags();
        if (!m_chatInput->GetTaggedText().empty()) {
            RefuseLine(kChatSendMsgLinkRefused);
            return;
        }
    }
    if (const std::string tagged = m_chatInput->GetTaggedText(); !tagged.empty()) line = tagged;
    if (UIEditCtrl::HasNaviLinkTag(raw)) {
        RefuseLine(kChatSendMsgLinkRefused);
        return;
    }
    line = CutChatLine(line, kMaxSentLine);
    // The history call takes no text, so it must come before the input is emptied.
    m_chatInput->AddToHistory();
    m_lastFocusedInput = m_chatInput;
    g_windowMgr.SetFocusEdit(m_chatInput);
    m_chatInput->SetText("");
    // An empty line still clears the input and returns the focus to it, but sends nothing.
    if (line.empty()) return;

    CClientState& state = GetClientState();
    if (state.m_serviceType == kChatSendAsciiOnlyService && !CClientState::IsAsciiText(line.c_str())) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kChatSendMsgAsciiOnly), kChatSendRefusalColour);
        return;
    }
    const std::string whisperName = m_whisperInput->GetText();
    // A line starting with a slash skips the whisper, so commands work while a name is filled in.
    if (!whisperName.empty() && line[0] != '/') {
        g_windowMgr.SetChatSendText(line);
        SendToCurrentGameMode(UIGameModeLink::kMsgWhisper, reinterpret_cast<intptr_t>(whisperName.c_str()), 0);
        return;
    }
    if (state.GetEmotionByText(line.c_str())) return;

    int32_t kind = 0;
    std::array<std::string, 3> args;
    // Fills kind and args and returns where the text to send begins, or -1 if there is none.
    const int32_t textStart = state.ParseChatCommand(line.c_str(), kind, args);
    const bool linkForbidden = kind == kChatSendBlockCommand || kind == kChatSendOrganizeCommand ||
                               kind == kChatSendGuildCommand;
    if (linkForbidden && HoldsItemLinkTag(line)) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kChatSendMsgNoLinkInCommand),
                            kChatSendCommandRefusalColour);
        return;
    }
    // The block list is updated here, and the command still goes on to the game mode below.
    if (CWhisperBlockMgr* block = CWhisperBlockMgr::GetInstance()) {
        if (kind == kChatSendBlockCommand) block->AddName(args[0]);
        if (kind == kChatSendUnblockCommand) block->RemoveName(args[0]);
    }
    // An offset equal to the line length is allowed and sets an empty text.
    if (textStart != kChatSendNoText && textStart >= 0 && static_cast<size_t>(textStart) <= line.size()) {
        g_windowMgr.SetChatSendText(line.substr(static_cast<size_t>(textStart)));
    }
    // A plain line in the party or guild chat mode goes to the party or the
    // guild, as a chat macro does.
    if (kind == kChatSendPlainLine && state.m_chatChannel == kChatSendPartyChannel && !state.m_partyList.empty()) {
        SendToCurrentGameMode(UIGameModeLink::kMsgPartyChat, 0, 0);
        return;
    }
    if (kind == kChatSendPlainLine && state.m_chatChannel == kChatSendGuildChannel && state.m_isInGuild != 0) {
        SendToCurrentGameMode(UIGameModeLink::kMsgGuildChat, 0, 0);
        return;
    }
    // The mode reads the three argument texts through the pointer during the call.
    SendToCurrentGameMode(UIGameModeLink::kMsgChatCommand, kind, reinterpret_cast<intptr_t>(&args));
}
