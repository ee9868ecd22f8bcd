#include <string>

#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ChatHistoryFile.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"

namespace {

constexpr uint32_t kChatLogSavedColour = 0xFF00;

// Writes the lines into the first free chat log file of `name` and reports
// the file in the chat. A file that cannot be written is skipped quietly.
void WriteChatLogFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = MakeChatSavePath(ChatSaveKind::ChatTab, name);
    if (path.empty()) return;
    std::string error;
    if (!WriteChatHistoryFile(lines, path, false, error)) return;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    const std::string report = path + " is Saved.";
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, report.c_str(), kChatLogSavedColour);
}

}  // namespace

void UINewChatWnd::SaveChatLog() {
    // A tab without a list entry keeps the name of the tab before it.
    std::string name;
    const CClientState& state = GetClientState();
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        if (const auto entry = state.m_chatTabList.find(i); entry != state.m_chatTabList.end()) {
            name = entry->second.TabName;
        }
        if (name.empty()) continue;
        // The report lines go into the boxes too: write from a copy.
        const std::vector<std::string> lines = GetHistoryBox(i)->m_items;
        WriteChatLogFile(name, lines);
    }
    // Every open detached window, under its title even when that is empty.
    for (const auto& [index, entry] : state.m_detachedChatList) {
        const UISubChatHisWnd* window = g_windowMgr.GetSubChatWnd(index);
        if (window == nullptr || window->m_historyBox == nullptr) continue;
        const std::vector<std::string> lines = window->m_historyBox->m_items;
        WriteChatLogFile(window->GetTitle(), lines);
    }
}
