/*
 * Turns the text of an input script into a list of steps, or into one error message that carries
 * the line number. ParseInputScript cuts the text into lines and hands each line that holds a
 * command to ParseCommand, which takes the first word as the command and reads its arguments off
 * the front of a shrinking view. The helpers work on pieces of the caller's text without copying
 * them, and the finished step keeps its own strings, so the text has to stay alive only during the
 * parse. FindInputScriptKey resolves key names for the key command and can also be called by
 * itself.
 */
#include "platform/InputScript.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/VirtualKeys.h"

namespace platform {

namespace {

// One row of the table below. The values in `key` are the virtual key, the scan code and the
// character, in that order.
struct NamedKey {
    std::string_view name;
    InputScriptStep::KeyInfo key;
};

// The keys with a name of their own, with their scan codes of the standard
// keyboard and the characters Windows makes for them.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"Enter", {VK_RETURN, 0x1C, 0x0D}},
    {"Tab", {VK_TAB, 0x0F, 0x09}},
    {"Escape", {VK_ESCAPE, 0x01, 0x1B}},
    {"Backspace", {VK_BACK, 0x0E, 0x08}},
    {"Space", {VK_SPACE, 0x39, ' '}},
    {"Delete", {VK_DELETE, 0x53, 0}},
    {"Insert", {VK_INSERT, 0x52, 0}},
    {"Home", {VK_HOME, 0x47, 0}},
    {"End", {VK_END, 0x4F, 0}},
    {"PageUp", {VK_PRIOR, 0x49, 0}},
    {"PageDown", {VK_NEXT, 0x51, 0}},
    {"Up", {VK_UP, 0x48, 0}},
    {"Down", {VK_DOWN, 0x50, 0}},
    {"Left", {VK_LEFT, 0x4B, 0}},
    {"Right", {VK_RIGHT, 0x4D, 0}},
}};

// Scan codes of the letters A to Z and of the digits 0 to 9.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, not by its place on the keyboard: '0' comes first with 0x0B, the
// code that follows 0x0A of '9'.
constexpr std::array<uint8_t, 10> kDigitScanCodes = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                                     0x06, 0x07, 0x08, 0x09, 0x0A};
// Scan codes of F1 to F12.
constexpr std::array<uint8_t, 12> kFunctionScanCodes = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                                        0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // A '\r' is dropped at the end only, so a script with CRLF line ends parses like one with
    // plain '\n'.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits off the first blank-separated word of `text`.
std::string_view TakeWord(std::string_view& text) {
    text = TrimBlanks(text);
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string_view word = text.substr(0, end);
    // The blanks after the word go too, so a caller can test `text.empty()` to learn whether
    // anything is left over. From "10  20" the word is "10" and `text` becomes "20"; an empty text
    // gives an empty word.
    text = TrimBlanks(text.substr(end));
    return word;
}

// Accepts `word` only when the number fills it to the end and lies from `lowest` to `highest`,
// both included. "12px" stops std::from_chars early and fails the pointer test, a number too large
// for a long comes back as an error code, and "+5" is refused because from_chars takes no plus
// sign. `value` may already be overwritten when the range test fails, so it counts only after
// true.
bool ParseWholeNumber(std::string_view word, long lowest, long highest, long& value) {
    if (word.empty()) return false;
    const std::from_chars_result result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= lowest &&
           value <= highest;
}

bool IsScreenshotNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A word of the script as an error message quotes it: control bytes are
// written as \xNN, so that a malformed line cannot drive the terminal.
std::string ScriptQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char character : text) {
        const auto byte = static_cast<uint8_t>(character);
        // Compared as an unsigned byte, so the bytes from 0x80 up that UTF-8 text uses pass
        // through unchanged. The control byte 0x1B becomes \x1B, its high half giving '1' and its
        // low half 'B'.
        if (byte >= 0x20 && byte != 0x7F) {
            quoted += character;
            continue;
        }
        constexpr char kDigits[] = "0123456789ABCDEF";
        quoted += "\\x";
        quoted += kDigits[byte >> 4];
        quoted += kDigits[byte & 0x0F];
    }
    return quoted + "'";
}

// Splits the modifier prefixes ("Shift+", "Ctrl+", "Alt+", in any case and
// order) off a key name and returns them as InputScriptStep modifier bits.
uint32_t TakeModifiers(std::string_view& name) {
    constexpr std::array<std::pair<std::string_view, uint32_t>, 3> kPrefixes = {{
        {"Shift+", InputScriptStep::kShift},
        {"Ctrl+", InputScriptStep::kCtrl},
        {"Alt+", InputScriptStep::kAlt},
    }};
    uint32_t modifiers = 0;
    // Goes round until a whole pass finds no prefix, which is what allows any order:
    // "Ctrl+Shift+A" loses "Ctrl+" in the first pass and "Shift+" in the second, and the third
    // ends the loop with "A". A repeated prefix sets the same bit again.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : kPrefixes) {
            // The name must be longer than the prefix, so at least one character is left to look
            // up. A bare "Shift+" stays whole and is then refused as an unknown key.
            if (name.size() > prefix.size() &&
                EqualsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
                modifiers |= bit;
                name.remove_prefix(prefix.size());
                found = true;
            }
        }
    }
    return modifiers;
}

// Reads a window point (two whole numbers) off the front of `rest`.
bool TakePoint(std::string_view& rest, int& x, int& y) {
    long xValue = 0;
    long yValue = 0;
    const std::string_view xWord = TakeWord(rest);
    const std::string_view yWord = TakeWord(rest);
    // A missing word arrives here empty and is refused like a malformed one. `x` and `y` are
    // written only when both numbers are good.
    if (!ParseWholeNumber(xWord, 0, kMaxInputScriptCoordinate, xValue) ||
        !ParseWholeNumber(yWord, 0, kMaxInputScriptCoordinate, yValue))
        return false;
    x = static_cast<int>(xValue);
    y = static_cast<int>(yValue);
    return true;
}

// Parses the command of one line (without the line number); false with
// `error` set when it is malformed.
bool ParseCommand(std::string_view line, uint32_t codePage, InputScriptStep& step, std::string& error) {
    std::string_view rest = line;
    const std::string_view command = TakeWord(rest);
    if (command == "type") {
        // The text is everything after "type ", blanks included.
        const std::string_view text = TrimBlanks(line).substr(command.size());
        // What is left starts with the blank after the command, so one character of text makes two
        // bytes: "type a" leaves " a". Only that one blank is cut off below, and further blanks
        // before the text are typed.
        if (text.size() < 2) {
            error = "type needs a text";
            return false;
        }
        step.kind = InputScriptStep::Kind::Type;
        step.text = Utf8ToCodePage(codePage, text.substr(1));
        return true;
    }
    if (command == "wait-chat") {
        // Cut from the line like the text of "type", not taken with TakeWord, because the chat
        // text may hold several words.
        const std::string_view text = TrimBlanks(line).substr(command.size());
        if (text.size() < 2) {
            error = "wait-chat needs a text";
            return false;
        }
        step.kind = InputScriptStep::Kind::WaitChat;
        step.text = Utf8ToCodePage(codePage, text.substr(1));
        return true;
    }
    if (command == "key") {
        std::string_view name = TakeWord(rest);
        // The modifiers have to come off before the lookup, which knows bare key names only:
        // "Ctrl+F5" is looked up as "F5".
        const uint32_t modifiers = TakeModifiers(name);
        const std::optional<InputScriptStep::KeyInfo> key = FindInputScriptKey(name);
        if (name.empty() || !rest.empty() || !key) {
            // Quotes everything after "key" and its blank, so that surplus words show up in the
            // message as well. substr(4) stays within the line because a name was found there and
            // the caller passes the line already trimmed.
            error = name.empty() ? "key needs a key name" : "unknown key " + ScriptQuoted(line.substr(4));
            return false;
        }
        step.kind = InputScriptStep::Kind::Key;
        step.key = *key;
        step.modifiers = modifiers;
        return true;
    }
    if (command == "click") {
        // Anything after the second number is an error, so "click 10 20 30" is refused instead of
        // clicking at 10, 20.
        if (!TakePoint(rest, step.x, step.y) || !rest.empty()) {
            error =
                "click needs two window coordinates from 0 to " + std::to_string(kMaxInputScriptCoordinate);
            return false;
        }
        step.kind = InputScriptStep::Kind::Click;
        return true;
    }
    if (command == "right-click") {
        if (!TakePoint(rest, step.x, step.y) || !rest.empty()) {
            error = "right-click needs two window coordinates from 0 to " +
                    std::to_string(kMaxInputScriptCoordinate);
            return false;
        }
        step.kind = InputScriptStep::Kind::RightClick;
        return true;
    }
    if (command == "drag") {
        // The order of the two calls matters: the first takes the start point off `rest` and
        // leaves the end point for the second. With "drag 1 2 3" the second finds no fourth word
        // and the command fails.
        if (!TakePoint(rest, step.x, step.y) || !TakePoint(rest, step.x2, step.y2) || !rest.empty()) {
            error =
                "drag needs four window coordinates from 0 to " + std::to_string(kMaxInputScriptCoordinate);
            return false;
        }
        step.kind = InputScriptStep::Kind::Drag;
        return true;
    }
    if (command == "wait") {
        const std::string_view word = TakeWord(rest);
        // The number goes straight into the step, even one out of range; the caller drops the step
        // when this gives false. The lowest count is 1, so "wait 0" is refused.
        if (!ParseWholeNumber(word, 1, kMaxInputScriptWaitFrames, step.frames) || !rest.empty()) {
            error = "wait needs a number of frames from 1 to " + std::to_string(kMaxInputScriptWaitFrames);
            return false;
        }
        step.kind = InputScriptStep::Kind::WaitFrames;
        return true;
    }
    if (command == "wait-ms") {
        const std::string_view word = TakeWord(rest);
        if (!ParseWholeNumber(word, 1, kMaxInputScriptWaitMilliseconds, step.milliseconds) || !rest.empty()) {
            error = "wait-ms needs a number of milliseconds from 1 to " +
                    std::to_string(kMaxInputScriptWaitMilliseconds);
            return false;
        }
        step.kind = InputScriptStep::Kind::WaitTime;
        return true;
    }
    if (command == "screenshot") {
        const std::string_view name = TakeWord(rest);
        bool valid = !name.empty() && rest.empty();
        // An empty name is already invalid before the loop. The accepted characters leave out dots
        // and slashes, so the name cannot spell a path to another folder.
        for (const char c : name) valid = valid && IsScreenshotNameCharacter(c);
        if (!valid) {
            error = "screenshot needs one name of letters, digits, '-' and '_'";
            return false;
        }
        step.kind = InputScriptStep::Kind::Screenshot;
        step.text = name;
        return true;
    }
    if (command == "wait-map") {
        const std::string_view name = TakeWord(rest);
        if (!rest.empty()) {
            error = "wait-map takes at most one map name";
            return false;
        }
        step.kind = InputScriptStep::Kind::WaitMap;
        // Without a name the text stays empty, which stands for any map.
        step.text = name;
        return true;
    }
    if (command == "wait-cell" || command == "wait-item" || command == "wait-actor") {
        if (!TakePoint(rest, step.x, step.y) || !rest.empty()) {
            error = std::string(command) + " needs two map cell coordinates from 0 to " +
                    std::to_string(kMaxInputScriptCoordinate);
            return false;
        }
        // `command` is one of the three words here, so the last branch can only be "wait-actor".
        step.kind = command == "wait-cell"   ? InputScriptStep::Kind::WaitCell
                    : command == "wait-item" ? InputScriptStep::Kind::WaitItem
                                             : InputScriptStep::Kind::WaitActor;
        return true;
    }
    if (command == "wait-selection" || command == "quit") {
        if (!rest.empty()) {
            error = std::string(command) + " takes nothing after it";
            return false;
        }
        step.kind = command == "quit" ? InputScriptStep::Kind::Quit : InputScriptStep::Kind::WaitSelection;
        return true;
    }
    error = "unknown command " + ScriptQuoted(command);
    return false;
}

}  // namespace

// Tries the named keys first, then single letters and digits, then the function keys. An empty
// name matches none of them and gives nothing.
std::optional<InputScriptStep::KeyInfo> FindInputScriptKey(std::string_view name) {
    for (const NamedKey& named : kNamedKeys) {
        if (EqualsIgnoringAsciiCase(named.name, name)) return named.key;
    }
    if (name.size() == 1) {
        const char c = name[0];
        // Either case of a letter gives the same key with the lower-case character, since a
        // capital is asked for with "Shift+". Both 'c' and 'C' give VK_A + 2, scan code 0x2E and
        // the character 'c'.
        if (c >= 'a' && c <= 'z')
            return InputScriptStep::KeyInfo{VK_A + (c - 'a'), kLetterScanCodes[c - 'a'],
                                            static_cast<uint32_t>(c)};
        if (c >= 'A' && c <= 'Z')
            return InputScriptStep::KeyInfo{VK_A + (c - 'A'), kLetterScanCodes[c - 'A'],
                                            static_cast<uint32_t>(c - 'A' + 'a')};
        if (c >= '0' && c <= '9')
            return InputScriptStep::KeyInfo{VK_0 + (c - '0'), kDigitScanCodes[c - '0'],
                                            static_cast<uint32_t>(c)};
    }
    // At least two characters, because "F" alone is the letter and was answered above. "F12" gives
    // number 12, so VK_F1 + 11 and the last scan code, 0x58; "F13" is out of range and falls
    // through to nothing.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        long number = 0;
        if (ParseWholeNumber(name.substr(1), 1, 12, number))
            return InputScriptStep::KeyInfo{VK_F1 + static_cast<uint32_t>(number - 1),
                                            kFunctionScanCodes[number - 1], 0};
    }
    return std::nullopt;
}

// Stops at the first bad line and drops the steps before it, so a caller gets the whole script or
// none of it. An empty script is a success with no steps, and `error` is written only on failure.
std::optional<std::vector<InputScriptStep>> ParseInputScript(std::string_view text, uint32_t codePage,
                                                             std::string& error) {
    std::vector<InputScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its '\n'. When it has one, nothing follows it and no extra empty
        // line is counted.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that the number matches the one
        // an editor shows.
        ++lineNumber;
        const std::string_view content = TrimBlanks(line);
        if (content.empty() || content.front() == '#') continue;
        InputScriptStep step;
        step.line = lineNumber;
        step.source = content;
        std::string why;
        if (!ParseCommand(content, codePage, step, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace platform
