#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct lua_State;

// The limits of one saved-settings file. A file that the client writes is a
// list of plain assignments of a few hundred values; anything beyond these
// is not such a file.
inline constexpr size_t kSavedSettingsMemoryCap = 8u * 1024 * 1024;  // bytes the file's Lua state may hold
inline constexpr int kSavedSettingsInstructionBudget = 1'000'000;    // Lua instructions it may run
inline constexpr size_t kSavedSettingsMaxRepeat = 4096;              // bytes one string.rep may make
inline constexpr size_t kSavedSettingsMaxValues = 16384;             // values and table entries copied
inline constexpr int kSavedSettingsMaxDepth = 8;                     // tables nested in a value
inline constexpr size_t kSavedSettingsMaxTextLength = 4096;          // bytes of one copied text
inline constexpr size_t kSavedSettingsMaxTextBytes = 1024 * 1024;    // bytes of all copied texts

// Runs a file that the client saved and that anyone may have edited (the
// options, the user's hotkeys, the chat window layout) as data, and copies
// what it assigns into the globals of `target`.
//
// The file runs in a Lua state of its own that holds only what plain
// assignments need (a few base functions and parts of string, table and
// math; no pcall, coroutine, load, require, os, io, debug, package, getfenv,
// rawset, metatables or pattern matching), under a memory cap and an
// instruction budget that the script cannot catch. Before it runs, the state
// gets copies of the data values of `target` whose names appear in the file,
// so that a file may extend a table that the data scripts made (such as
// "OptionInfoList"). Afterwards the globals it holds are copied into
// `target`: plain values only, bounded in count, depth and text length. A
// value lands only where `target` holds nil or data: a table merges into a
// table entry by entry, and nothing that holds code or a library changes.
//
// True when the file ran and its values were copied. Otherwise false with
// one message in `error`, and `target` is unchanged. Precompiled chunks are
// refused.
bool RunSavedSettings(lua_State* target, std::string_view chunk, const std::string& chunkName,
                      std::string& error);
