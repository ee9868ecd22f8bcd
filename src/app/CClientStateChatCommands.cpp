// The chat command tables of the client state: the command table searched by
// the parser, the lists of the command-list window, the emotion shortcut
// texts, and the greeting sent to every friend.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ChatCommandTable.h"
#include "app/ClientInfoConfig.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;

// The subkey of the client's registry key that holds the emotion shortcut overrides.
constexpr const char* kShortCutListSubkey = "\\ShortCutList\\";
// A shortcut value is read into a buffer of this many bytes, terminator included.
constexpr size_t kShortCutValueBufferSize = 50;
// The mode message that whispers the window manager's chat text to a player.
constexpr int kMsgWhisperTo = 11;
constexpr int32_t kMaxPendingWhispers = 40;
constexpr const char* kGreetingPrefix = "(Hi) ";
constexpr const char* kDefaultGreeting = "*^_^*";

bool LoweredTextLess(const std::pair<std::string, int32_t>& left,
                     const std::pair<std::string, int32_t>& right) {
    return CompareLoweredChatTexts(left.first, right.first) < 0;
}

}  // namespace

void CClientState::InitChatCommandTables() {
    m_chatCommandTable.clear();
    for (const ChatCommandRow& row : kChatCommandRows) {
        if (row.skipOnServerType3 && m_serverType == kServerTypeWithoutShortcutToggles) continue;
        const char* text = row.text != nullptr ? row.text : MsgStr(row.messageId);
        m_chatCommandTable.emplace_back(text, row.kind);
    }
    // Stable, so that of two equal texts the first inserted is found first.
    std::stable_sort(m_chatCommandTable.begin(), m_chatCommandTable.end(), LoweredTextLess);

    m_commandListCommands.clear();
    m_commandListWindows.clear();
    m_commandListShortcutLabels.clear();
    for (const CHAT_COMMAND_ENTRY& entry : kCommandListCommands) {
        m_commandListCommands.emplace_back(entry.text, entry.kind);
    }
    const bool brazil = m_serviceType == kServiceTypeBrazil;
    for (const CommandListWindowRow& row : kCommandListWindows) {
        m_commandListWindows.emplace_back(brazil ? row.brazilTitle : row.title, row.key);
    }
    for (const char* label : kCommandListShortcutLabels) m_commandListShortcutLabels.emplace_back(label);
}

int32_t CClientState::FindChatCommandKind(const char* word) const {
    constexpr int32_t kUnknownCommand = 3;
    if (word == nullptr) return kUnknownCommand;
    const std::string_view wanted(word);
    const auto found =
        std::lower_bound(m_chatCommandTable.begin(), m_chatCommandTable.end(), wanted,
                         [](const std::pair<std::string, int32_t>& entry, std::string_view text) {
                             return CompareLoweredChatTexts(entry.first, text) < 0;
                         });
    if (found == m_chatCommandTable.end() || CompareLoweredChatTexts(found->first, wanted) != 0)
        return kUnknownCommand;
    return found->second;
}

void CClientState::InitEmotionShortcuts() {
    m_emotionShortcutTexts.clear();
    for (int32_t messageId : kEmotionShortcutMessageIds)
        m_emotionShortcutTexts.emplace_back(MsgStr(messageId));

    const platform::SettingsStore& settings = platform::GetSettings();
    const std::string key = std::string(kProductRegistryKey) + kShortCutListSubkey;
    if (settings.KeyExists(RegistryRoot::LocalMachine, key)) {
        for (size_t slot = 0; slot < kEmotionShortcutCount; ++slot) {
            const std::optional<std::string> value =
                platform::ReadString(settings, RegistryRoot::LocalMachine, key, std::to_string(slot));
            // A text that does not fit the buffer with its terminator is not read.
            if (!value || value->empty() || value->size() >= kShortCutValueBufferSize) continue;
            m_emotionShortcutTexts[slot] = *value;
        }
    }

    for (size_t slot = 0; slot < kEmotionShortcutCount; ++slot) {
        if (m_emotionShortcutTexts[slot] == kEmotionShortcutLegacyTexts[slot])
            m_emotionShortcutTexts[slot] = MsgStr(kEmotionShortcutMessageIds[slot]);
    }
}

bool CClientState::EmotionShortcutsChanged() const {
    if (m_savedEmotionShortcutTexts.empty()) return true;
    for (size_t slot = 0; slot < kEmotionShortcutCount; ++slot) {
        // A list shorter than ten reads as empty texts past its end.
        const std::string current =
            slot < m_emotionShortcutTexts.size() ? m_emotionShortcutTexts[slot] : std::string();
        const std::string saved =
            slot < m_savedEmotionShortcutTexts.size() ? m_savedEmotionShortcutTexts[slot] : std::string();
        if (current != saved) return true;
    }
    return false;
}

void CClientState::SendGreetingToFriends(const char* text) {
    const std::string greeting = std::string(kGreetingPrefix) + (text != nullptr ? text : kDefaultGreeting);
    for (const PARTY_MEMBER_RECORD& friendRecord : m_friendList) {
        g_windowMgr.SetChatSendText(greeting);
        CMode* mode = g_modeHost.GetCurrentMode();
        if (mode != nullptr)
            mode->SendMsg(kMsgWhisperTo, reinterpret_cast<intptr_t>(friendRecord.m_name.c_str()), 0, 0);
        if (m_pendingWhisperCount < kMaxPendingWhispers) ++m_pendingWhisperCount;
    }
}

std::vector<std::pair<std::string, int32_t>> CClientState::GetCommandListCommands() const {
    return m_commandListCommands;
}

std::vector<std::pair<std::string, char>> CClientState::GetCommandListWindows() const {
    return m_commandListWindows;
}

std::vector<std::string> CClientState::GetCommandListShortcutLabels() const {
    return m_commandListShortcutLabels;
}

std::vector<std::string> CClientState::GetEmotionShortcutTexts() const { return m_emotionShortcutTexts; }
