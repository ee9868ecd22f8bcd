#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "script/CLuaBridge.h"

// Running the data script of a game data manager in a Lua state of its own,
// and the argument rules its natives share.

// How the two results of the script's `main` are judged.
enum class MainResultCheck {
    // The results are not looked at: the script succeeded when it ran.
    kIgnored,
    // A second result that is not a text fails with "second return value is
    // not string..."; a false first result fails with "error found :"
    // followed directly by the second result.
    kErrorFound,
    // As kErrorFound, but the failure text is "error : " and the second result.
    kErrorColon,
};

// Runs a data script in a Lua state of its own: opens the base, string, table
// and math libraries (a data script needs no files, processes or native
// modules), registers `natives` as globals (each with `owner` as its one
// upvalue, see DataScriptOwner), loads the first of `files` that loads from the
// client folder (not the archives), runs it and calls its global `main` with
// no arguments and two results. A failure shows one box captioned `caption`
// (the Lua error text, or the texts of `check`) and answers false. False
// without a box when no Lua state can be made.
bool RunDataScript(const std::vector<std::string>& files, std::span<const LuaNativeFunction> natives,
                   void* owner, const char* caption, MainResultCheck check);

// The manager a native was registered for.
template <typename Manager>
Manager& DataScriptOwner(lua_State* state) {
    return *static_cast<Manager*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// The arguments of a native that expects `count` of them, read from the top
// of the stack: argument k (from 1) is the value count - k + 1 places below
// the top, so extra leading arguments are ignored and a short list shifts
// them. An argument below the bottom of the stack is missing and fails every
// test. Reading never raises a script error.
class DataScriptArgs {
public:
    DataScriptArgs(lua_State* state, int count) : m_state(state), m_count(count) {}

    // Lua's own tests: a numeric text is a number, a number is a text.
    bool IsNumber(int argument) const;
    bool IsString(int argument) const;
    bool IsBoolean(int argument) const;
    // The number truncated toward zero to 32 bits; 0 when not a number.
    int32_t Integer(int argument) const;
    // The number as a single-precision float; 0 when not a number.
    float Float(int argument) const;
    // The text (a number as its text); empty when not a text.
    std::string Text(int argument) const;
    bool Boolean(int argument) const;

private:
    // The stack index of the argument; 0 when it is missing.
    int Index(int argument) const;

    lua_State* m_state;
    int m_count;
};

// The answers of a native: (true, "good") and (false, text).
int AnswerGood(lua_State* state);
int AnswerFailure(lua_State* state, const std::string& text);
