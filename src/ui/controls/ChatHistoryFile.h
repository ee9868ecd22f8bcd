#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text files a chat history box is saved to: a plain chat log, and a
// report copy that ends in a key line. Both hold the box's display lines as
// they are stored (code-page bytes, colour codes and link captions
// included), each followed by CR LF. The report's key line is "Key value:"
// and 28 characters rendered from the MD5 of the bytes before it: a
// checksum that anyone can compute again, so it shows accidental changes
// only, not deliberate ones.

inline constexpr std::string_view kChatReportKeyLabel = "Key value:";
inline constexpr size_t kChatReportKeyLength = 28;

// The 7-character group of one number of the key: its base-36 digits
// ("0"-"9", "A"-"Z"), least significant first, filled up with "0".
std::string MakeChatReportKeyGroup(uint32_t value);
// The 28-character key over `content`: the groups of the four little-endian
// 32-bit numbers of its MD5 digest, in order.
std::string MakeChatReportKey(std::string_view content);
// The lines, each followed by CR LF.
std::string JoinChatLogLines(const std::vector<std::string>& lines);

// Replaces the file at the game path `path` with the lines, and with the key
// line when `withKey` is set. The file is written whole or not at all: an
// existing file stays as it was when the write fails. False with a sentence
// in `error` when the file cannot be written.
bool WriteChatHistoryFile(const std::vector<std::string>& lines, std::string_view path, bool withKey,
                          std::string& error);

// The kinds of saves and the folders they go to.
enum class ChatSaveKind {
    ChatTab,   // "Chat\Chat_<tab name>.txt", then "Chat\Chat_<name>_001.txt" ...
    ChatRoom,  // "Chat\<room title>.txt", then "Chat\<title>001.txt" ...
    Whisper,   // "Whisper\<partner name>.txt", then "Whisper\<name>001.txt" ...
    Report,    // "Report\<report name>.txt", then "Report\<name>001.txt" ...
};

// The first free game path (relative to the client folder) for a save of
// that kind under `name`, its folder created when missing; an existing file
// is never chosen. The name goes through SanitiseFileNamePart, so that it
// stays one name inside its folder. Empty when the folder can be neither
// found nor created.
std::string MakeChatSavePath(ChatSaveKind kind, std::string_view name);
