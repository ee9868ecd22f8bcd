#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "script/CLuaBridge.h"

// Running the data script of a game data manager and answering its natives.
//
// RunDataScript opens a Lua state of its own with the standard libraries,
// registers the natives (each with `owner`, the manager that loads, as its
// one upvalue: DataScriptOwner gives it back), loads the script file from the
// client folder (not the archives), runs it and calls its global `main`. The
// script succeeded when `main` answers a true value and a text (a number also
// counts as a text). Otherwise a box captioned `caption` shows the Lua error,
// "second return value is not string..." or "error : <second result>", and
// the answer is false. False without a box when no Lua state can be made.
bool RunDataScript(const char* scriptPath, std::span<const LuaNativeFunction> natives, void* owner,
                   const char* caption);

// The manager a native was registered for.
template <typename Manager>
Manager& DataScriptOwner(lua_State* state) {
    return *static_cast<Manager*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// The arguments of a native that expects `count` of them, taken as the last
// `count` values on the stack: with exactly that many, argument k is the
// script's argument k; with fewer, the first ones are missing. The natives
// never raise a script error: a missing or wrong argument only fails its test.
class DataScriptArgs {
public:
    DataScriptArgs(lua_State* state, int count) : m_state(state), m_count(count) {}

    // Lua's tests: a numeric text is a number, a number is a text.
    bool IsNumber(int argument) const;
    bool IsString(int argument) const;
    // The argument as a number truncated toward zero to 32 bits; a text that
    // is not numeric, and a missing argument, give 0.
    int32_t Number(int argument) const;
    // The argument as a text; empty unless it is a text or a number.
    std::string Text(int argument) const;

private:
    // The stack index of the argument; 0 when it is missing.
    int Index(int argument) const;

    lua_State* m_state;
    int m_count;
};

// The two answers of a native: (true, "good") and (false, text).
int AnswerGood(lua_State* state);
int AnswerFailure(lua_State* state, const std::string& text);
