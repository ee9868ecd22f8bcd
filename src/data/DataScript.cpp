/*
 * Runs a data script from start to finish and gives its natives their argument and answer helpers.
 * RunDataScript chains its steps through one status: libraries, natives, loading, the script body,
 * then `main`. The first failure skips the rest and leaves its error on top of the stack, where
 * the message box text is taken from. While the script runs, its natives read their arguments
 * through DataScriptArgs and return what AnswerGood or AnswerFailure pushed.
 */
#include "data/DataScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "script/LuaNumbers.h"
#include "script/NLuaState.h"

namespace {

// The whole text, however long, in a box with an OK button.
void ShowScriptError(const char* caption, const std::string& text) {
    platform::GetMessageBoxes().Show(text, caption, platform::MB_OK);
}

// Runs under lua_cpcall, because lua_call passes errors on and needs a protected caller to catch
// them.
int OpenDataLibraries(lua_State* state) {
    for (const lua_CFunction open : {luaopen_base, luaopen_string, luaopen_table, luaopen_math}) {
        lua_pushcfunction(state, open);
        lua_call(state, 0, 0);
    }
    return 0;
}

struct Registration {
    std::span<const LuaNativeFunction> natives;
    void* owner;
};

int RegisterNatives(lua_State* state) {
    // lua_cpcall hands its pointer over as a light userdata, the sole argument at index 1.
    const auto* registration = static_cast<const Registration*>(lua_touserdata(state, 1));
    for (const LuaNativeFunction& native : registration->natives) {
        lua_pushlightuserdata(state, registration->owner);
        lua_pushcclosure(state, native.function, 1);
        lua_setglobal(state, native.name);
    }
    return 0;
}

// Loads the first file that loads; the function (status 0) or the last
// error is left on the stack.
int LoadFirst(NLuaState& lua, const std::vector<std::string>& files) {
    int status = LUA_ERRFILE;
    for (const std::string& file : files) {
        // Drops the error of the file before, so that one value is left at the end. If both of two
        // files fail, the second one's error is reported.
        lua_settop(lua.GetState(), 0);
        status = lua.LoadFile(file);
        if (status == 0) break;
    }
    // Without files the loop pushes nothing, yet the caller expects an error text on the stack.
    if (files.empty()) lua_pushliteral(lua.GetState(), "no script file");
    return status;
}

bool CheckMainResults(lua_State* state, const char* caption, MainResultCheck check) {
    if (check == MainResultCheck::kIgnored) return true;
    // The second result is at -1, the first at -2. The text is tested first, so a `main` that
    // returns just true fails here: Lua fills the missing result with nil.
    if (!lua_isstring(state, -1)) {
        ShowScriptError(caption, "second return value is not string...");
        return false;
    }
    if (!lua_toboolean(state, -2)) {
        const std::string text = CLuaBridge::ErrorText(state, -1);
        const char* prefix = check == MainResultCheck::kErrorFound ? "error found :" : "error : ";
        ShowScriptError(caption, std::string(prefix) + text);
        return false;
    }
    return true;
}

}  // namespace

bool RunDataScript(const std::vector<std::string>& files, std::span<const LuaNativeFunction> natives,
                   void* owner, const char* caption, MainResultCheck check) {
    NLuaState lua;
    lua_State* state = lua.GetState();
    if (!lua.IsValid() || state == nullptr) return false;
    Registration registration{natives, owner};
    int status = lua_cpcall(state, OpenDataLibraries, nullptr);
    if (status == 0) status = lua_cpcall(state, RegisterNatives, &registration);
    if (status == 0) status = LoadFirst(lua, files);
    // Running the body defines the global `main`, so it must come before the lookup. If there is
    // no `main`, the call on nil fails and is reported like other script errors.
    if (status == 0) status = lua_pcall(state, 0, 0, 0);
    if (status == 0) {
        lua_getglobal(state, "main");
        status = lua_pcall(state, 0, 2, 0);
    }
    if (status != 0) {
        const std::string text = CLuaBridge::ErrorText(state, -1);
        ShowScriptError(caption, text);
        return false;
    }
    return CheckMainResults(state, caption, check);
}

int DataScriptArgs::Index(int argument) const {
    // With a count of 3 and four values on the stack, argument 1 is at -3, the second value. With
    // two values, argument 1 is missing and argument 2 is at -2. 0 is no valid index, so callers
    // test for it before asking Lua.
    const int below = m_count - argument + 1;
    if (argument < 1 || below < 1 || below > lua_gettop(m_state)) return 0;
    return -below;
}

bool DataScriptArgs::IsNumber(int argument) const {
    const int index = Index(argument);
    return index != 0 && lua_isnumber(m_state, index);
}

bool DataScriptArgs::IsString(int argument) const {
    const int index = Index(argument);
    return index != 0 && lua_isstring(m_state, index);
}

bool DataScriptArgs::IsBoolean(int argument) const {
    const int index = Index(argument);
    return index != 0 && lua_isboolean(m_state, index);
}

int32_t DataScriptArgs::Integer(int argument) const {
    return IsNumber(argument) ? TruncateToInt32(lua_tonumber(m_state, Index(argument))) : 0;
}

float DataScriptArgs::Float(int argument) const {
    if (!IsNumber(argument)) return 0.0f;
    const double value = lua_tonumber(m_state, Index(argument));
    // NaN must go first, as clamp would let it through. The clamp then keeps the cast in range:
    // 1e300 becomes the largest float.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, double{std::numeric_limits<float>::lowest()},
                                         double{std::numeric_limits<float>::max()}));
}

std::string DataScriptArgs::Text(int argument) const {
    if (!IsString(argument)) return std::string();
    size_t length = 0;
    // A number is turned into a string in its stack slot; it still passes IsNumber afterwards. The
    // length keeps zero bytes inside the text.
    const char* text = lua_tolstring(m_state, Index(argument), &length);
    return text != nullptr ? std::string(text, length) : std::string();
}

bool DataScriptArgs::Boolean(int argument) const {
    const int index = Index(argument);
    // Follows Lua's truth rule: anything but nil and false is true, even 0.
    return index != 0 && lua_toboolean(m_state, index);
}

int AnswerGood(lua_State* state) {
    lua_pushboolean(state, 1);
    lua_pushliteral(state, "good");
    return 2;
}

int AnswerFailure(lua_State* state, const std::string& text) {
    lua_pushboolean(state, 0);
    lua_pushlstring(state, text.data(), text.size());
    return 2;
}
