#include "ui/windows/chat/ChatLayoutFile.h"

#include <cstdio>
#include <string_view>

#include "app/CClientState.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

constexpr const char* kChatLayoutFolder = "SaveData";

// A byte that a double-quoted Lua string cannot hold as it is: the quote and
// the backslash (which may also be the trail byte of a double-byte
// character), line ends and the other control bytes.
bool ChatLayoutNeedsEscape(unsigned char byte) { return byte == '"' || byte == '\\' || byte < 0x20 || byte == 0x7F; }

bool ChatLayoutHasControlByte(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// Between "[[" and "]]" Lua keeps every byte as it is, apart from line ends
// (translated) and a first line end (dropped); the text ends at the first
// "]]", so it may neither hold "]]" nor end in ']'.
bool ChatLayoutFitsLongBrackets(std::string_view name) {
    return name.find("]]") == std::string_view::npos && !name.ends_with(']') && !ChatLayoutHasControlByte(name);
}

// A double-quoted Lua string that reads back as exactly `name`. Unsafe bytes
// become three-digit decimal escapes, which cannot run into a following
// digit.
std::string ChatLayoutQuotedString(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (ChatLayoutNeedsEscape(byte)) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\%03u", static_cast<unsigned>(byte));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string ChatLayoutNameLiteral(std::string_view name, bool tab) {
    if (tab && ChatLayoutFitsLongBrackets(name)) return "[[" + std::string(name) + "]]";
    return ChatLayoutQuotedString(name);
}

// One "\t<name> = <value>,\r\n" line.
void AppendChatLayoutValue(std::string& text, const std::string& name, int value) {
    text += "\t" + name + " = " + std::to_string(value) + ",\r\n";
}

void AppendChatLayoutBlock(std::string& text, int number, const CHAT_TAB_INFO& entry, bool tab) {
    text += "ChatSubWnd_" + std::to_string(number) + " = {\r\n";
    AppendChatLayoutValue(text, "XPos", tab ? 0 : entry.XPos);
    AppendChatLayoutValue(text, "YPos", tab ? 0 : entry.YPos);
    AppendChatLayoutValue(text, "Width", tab ? 0 : entry.Width);
    AppendChatLayoutValue(text, "Height", tab ? 0 : entry.Height);
    text += tab ? "\tTabState = \"On\",\r\n" : "\tTabState = \"Off\",\r\n";
    text += "\tTabName = " + ChatLayoutNameLiteral(entry.TabName, tab) + ",\r\n";
    for (int option = 1; option <= CHAT_TAB_INFO::kOptionCount; ++option) {
        AppendChatLayoutValue(text, "option" + std::to_string(option), entry.option[static_cast<size_t>(option - 1)]);
    }
    text += "}\r\n\r\n";
}

}  // namespace

std::string FormatChatLayout(uint8_t canDragWnd, const std::map<int32_t, CHAT_TAB_INFO>& tabs,
                             const std::map<int32_t, CHAT_TAB_INFO>& detached) {
    std::string text;
    text += canDragWnd == 1 ? "CanDragWnd = 1\r\n\r\n" : "CanDragWnd = 0\r\n\r\n";
    int number = 1;
    for (const auto& [index, entry] : tabs) AppendChatLayoutBlock(text, number++, entry, true);
    for (const auto& [index, entry] : detached) AppendChatLayoutBlock(text, number++, entry, false);
    return text;
}

bool SaveChatWndInfo() {
    const CClientState& client = GetClientState();
    const std::string text = FormatChatLayout(client.m_bCanDragWnd, client.m_chatTabList, client.m_detachedChatList);
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kChatLayoutFolder) && !files.CreateDirectories(kChatLayoutFolder)) {
        std::fprintf(stderr, "chat layout: the folder %s cannot be made; the layout is not saved\n",
                     kChatLayoutFolder);
        return false;
    }
    if (!files.WriteFileAtomically(kChatLayoutFilePath, text.data(), text.size())) {
        std::fprintf(stderr, "chat layout: %s cannot be written; the layout is not saved\n", kChatLayoutFilePath);
        return false;
    }
    return true;
}
