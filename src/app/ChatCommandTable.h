#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fixed vocabulary of the chat commands that the client state builds its
// command tables from.

// One pair of the quick-command list: a command text and its kind.
struct CHAT_COMMAND_ENTRY {
    const char* text;
    int32_t kind;
};

// One row of the command table in insertion order. The text is either the
// literal `text` or, when that is null, the message-table text of `messageId`
// at the moment the table is built.
struct ChatCommandRow {
    const char* text;
    int32_t messageId;
    int32_t kind;
    // True for the rows that are left out when the server type is 3.
    bool skipOnServerType3;
};

// One window of the command-list window: its title for the "brazil" service
// type, its title for every other service type and its Alt-shortcut letter.
struct CommandListWindowRow {
    const char* brazilTitle;
    const char* title;
    char key;
};

inline constexpr size_t kChatCommandRowCount = 303;
inline constexpr size_t kCommandListCommandCount = 20;
inline constexpr size_t kCommandListWindowCount = 17;
inline constexpr size_t kEmotionShortcutCount = 10;

// The kind of "/pinglog", which switches the ping log on and off.
inline constexpr int32_t kChatCommandPingLog = 900;

// The server type whose command table lacks the rows marked above.
inline constexpr int32_t kServerTypeWithoutShortcutToggles = 3;
// The service type whose command-list window shows the Portuguese titles.
inline constexpr int32_t kServiceTypeBrazil = 12;

extern const ChatCommandRow kChatCommandRows[kChatCommandRowCount];
extern const CHAT_COMMAND_ENTRY kCommandListCommands[kCommandListCommandCount];
extern const CommandListWindowRow kCommandListWindows[kCommandListWindowCount];
extern const char* const kCommandListShortcutLabels[kCommandListWindowCount];
// The messages whose texts the ten emotion shortcuts start with, and the
// spelling each shortcut slot had before the message texts replaced them.
extern const int32_t kEmotionShortcutMessageIds[kEmotionShortcutCount];
extern const char* const kEmotionShortcutLegacyTexts[kEmotionShortcutCount];

// Command words and table texts are compared lower-cased by one rule: every
// ASCII capital becomes its small letter, and a byte of 0x80 or above is kept
// together with the byte after it (the second byte of a double-byte
// character may look like a capital).
std::string LowerChatText(std::string_view text);
// Compares two texts as lowered by that rule, unsigned byte by byte, a text
// before a longer one that it begins: negative, 0 or positive.
int CompareLoweredChatTexts(std::string_view left, std::string_view right);
