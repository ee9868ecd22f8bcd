#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One command of an input script: what a scripted run of the client types,
// presses and clicks, and what it waits for.
struct InputScriptStep {
    enum class Kind {
        Type,           // `text`, in the game's code page, typed character by character
        Key,            // press and release `key`
        Click,          // left click at (x, y) in window coordinates
        RightClick,     // right click at (x, y) in window coordinates
        Drag,           // left button down at (x, y), moved to (x2, y2) and released there
        WaitFrames,     // let `frames` frames pass
        WaitTime,       // let `milliseconds` pass on the game's clock
        WaitMap,        // wait until the game mode has entered its map (the map `text` when not empty)
        WaitChat,       // wait until a chat line holding `text` (in the game's code page) is shown
        WaitCell,       // wait until the own player stands on map cell (x, y)
        WaitItem,       // wait until an item lies on the ground on map cell (x, y)
        WaitActor,      // wait until a living actor other than the own player stands on map cell (x, y)
        WaitSelection,  // wait until the character selection is shown
        Screenshot,     // the mode's own screenshot, named `text`; waits until it is saved
        Quit,           // close the window, as the player does
    };

    // A key the script can press: its virtual key, the keyboard's scan code
    // and the character Windows makes for it (0: none).
    struct KeyInfo {
        uint32_t virtualKey = 0;
        uint32_t scanCode = 0;
        uint32_t character = 0;
    };
    // Modifier keys held around a Key step.
    static constexpr uint32_t kShift = 1;
    static constexpr uint32_t kCtrl = 2;
    static constexpr uint32_t kAlt = 4;

    Kind kind = Kind::WaitFrames;
    int line = 0;            // line number in the script, from 1
    std::string source;      // the line as written, for the run's log
    std::string text;        // Type, WaitMap, WaitChat, Screenshot
    KeyInfo key;             // Key
    uint32_t modifiers = 0;  // Key: kShift, kCtrl and kAlt held around it
    int x = 0;               // Click, RightClick, Drag; WaitCell, WaitItem, WaitActor
    int y = 0;               // Click, RightClick, Drag; WaitCell, WaitItem, WaitActor
    int x2 = 0;              // Drag
    int y2 = 0;              // Drag
    long frames = 0;         // WaitFrames
    long milliseconds = 0;   // WaitTime
};

// The most frames one wait may ask for.
inline constexpr long kMaxInputScriptWaitFrames = 1000000;
// The longest one timed wait may be: an hour.
inline constexpr long kMaxInputScriptWaitMilliseconds = 3600000;
// The largest window coordinate a click, or map cell coordinate a wait, may name.
inline constexpr int kMaxInputScriptCoordinate = 16383;
// How long a wait for something the game shows (the map, a chat line, a
// cell, an item, an actor, the character selection) may take before the
// step fails and the script goes on: a minute.
inline constexpr long kMaxInputScriptConditionWaitMilliseconds = 60000;

// Parses an input script: one command a line; blank lines and lines that
// start with '#' are skipped. Commands:
//   type TEXT         types TEXT (UTF-8; everything after "type ")
//   key NAME          presses and releases a key: Enter, Tab, Escape,
//                     Backspace, Space, Delete, Insert, Home, End, PageUp,
//                     PageDown, Up, Down, Left, Right, F1..F12, A..Z, 0..9,
//                     after any of "Shift+", "Ctrl+" and "Alt+" (held around it;
//                     a key with modifiers makes no character)
//   click X Y         left click at window point X, Y
//   right-click X Y   right click at window point X, Y
//   drag X Y X2 Y2    left button down at X, Y, moved to X2, Y2 and released
//   wait N            lets N frames pass
//   wait-ms N         lets N milliseconds pass (the frames go on meanwhile)
//   wait-map [NAME]   waits until the game mode has entered its map (the map
//                     NAME, without its extension and in any case, when given)
//   wait-chat TEXT    waits until the chat window shows a line holding TEXT
//                     (UTF-8; everything after "wait-chat ")
//   wait-cell X Y     waits until the own player stands on map cell X, Y
//   wait-item X Y     waits until an item lies on the ground on map cell X, Y
//   wait-actor X Y    waits until a living actor other than the own player
//                     stands on map cell X, Y
//   wait-selection    waits until the character selection is shown
// A wait-map, wait-chat, wait-cell, wait-item, wait-actor or wait-selection
// that has waited kMaxInputScriptConditionWaitMilliseconds fails, and the
// script goes on with the next step.
//   screenshot NAME   takes the game's screenshot, named NAME (letters,
//                     digits, '-' and '_'), and waits until it is saved
//   quit              closes the window
// `codePage` is the code page typed text is converted to. On the first bad
// line, returns nothing and sets `error` to "line N: why".
std::optional<std::vector<InputScriptStep>> ParseInputScript(std::string_view text, uint32_t codePage,
                                                             std::string& error);

// The key of a name the script accepts (case-insensitive), or nothing.
std::optional<InputScriptStep::KeyInfo> FindInputScriptKey(std::string_view name);

}  // namespace platform
