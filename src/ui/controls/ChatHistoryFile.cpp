/*
 * Saves chat lines as a text file in two independent steps: one picks a free path in the folder
 * for the kind of save, the other joins the lines, optionally appends a key computed from the
 * joined bytes, and writes the result. The key is built from the MD5 digest, one group of
 * characters for each 32-bit number.
 */
#include "ui/controls/ChatHistoryFile.h"

#include <cstdio>

#include "app/CMode.h"
#include "platform/FileSystem.h"
#include "platform/Md5.h"
#include "platform/Services.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kKeyDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t kKeyGroupLength = 7;

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
    // The bytes are widened before shifting, so a high top byte cannot overflow a signed int. The
    // explicit order gives the same key on any host.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

const char* FolderOf(ChatSaveKind kind) {
    switch (kind) {
        case ChatSaveKind::ChatTab:
        case ChatSaveKind::ChatRoom:
            return "Chat";
        case ChatSaveKind::Whisper:
            return "Whisper";
        case ChatSaveKind::Report:
            return "Report";
    }
    return "Chat";
}

// The file name of the counter's try: 0 is the plain name.
std::string SaveFileName(ChatSaveKind kind, const std::string& name, int counter) {
    // Chat tabs and chat rooms share a folder, and the prefix tells them apart. For the name
    // "Main" and counter 2, a tab gives "Chat_Main_002.txt" and the other kinds give
    // "Main002.txt".
    const std::string prefix = kind == ChatSaveKind::ChatTab ? "Chat_" + name : name;
    if (counter == 0) return prefix + ".txt";
    char number[16];
    std::snprintf(number, sizeof(number), kind == ChatSaveKind::ChatTab ? "_%03d" : "%03d", counter);
    return prefix + number + ".txt";
}

}  // namespace

std::string MakeChatReportKeyGroup(uint32_t value) {
    std::string group;
    // Seven base-36 digits can hold any 32-bit value, so nothing is cut off. The value 37 gives
    // "1100000".
    for (size_t i = 0; i < kKeyGroupLength; ++i) {
        group += kKeyDigits[value % kKeyDigits.size()];
        value /= static_cast<uint32_t>(kKeyDigits.size());
    }
    return group;
}

std::string MakeChatReportKey(std::string_view content) {
    const platform::Md5::Digest digest = platform::Md5::Of(content);
    std::string key;
    for (size_t i = 0; i < digest.size(); i += 4)
        key += MakeChatReportKeyGroup(ReadLittleEndian32(&digest[i]));
    return key;
}

std::string JoinChatLogLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

bool WriteChatHistoryFile(const std::vector<std::string>& lines, std::string_view path, bool withKey,
                          std::string& error) {
    const std::string shown(path);
    platform::FileSystem& files = platform::GetFileSystem();
    if (files.HostPath(path).empty()) {
        error = shown + " is not saved: the path leaves the client folder";
        return false;
    }
    if (files.IsDirectory(path)) {
        error = shown + " is not saved: a folder has that name";
        return false;
    }
    std::string text = JoinChatLogLines(lines);
    if (withKey) {
        // The key must be taken before the label is added, because it covers only the joined lines
        // with their line ends.
        const std::string key = MakeChatReportKey(text);
        text += kChatReportKeyLabel;
        text += key;
    }
    if (!files.WriteFileAtomically(path, text.data(), text.size())) {
        error = shown + " is not saved: the file cannot be written";
        return false;
    }
    error.clear();
    return true;
}

std::string MakeChatSavePath(ChatSaveKind kind, std::string_view name) {
    platform::FileSystem& files = platform::GetFileSystem();
    const std::string folder = FolderOf(kind);
    if (!files.IsDirectory(folder) && !files.CreateDirectories(folder)) return "";
    const std::string cleanName = SanitiseFileNamePart(std::string(name));
    // The path is only picked, not reserved: until a file is written there, a second call with the
    // same name returns the same path.
    for (int counter = 0;; ++counter) {
        std::string path = folder + "\\" + SaveFileName(kind, cleanName, counter);
        // A dangling link counts as taken too: the name is not free.
        if (!files.Exists(path) && !files.IsSymbolicLink(path)) return path;
    }
}
