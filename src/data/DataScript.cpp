#include "data/DataScript.h"

#include <lua.hpp>

#include "script/LuaNumbers.h"
#include "script/NLuaState.h"

namespace {

struct SetupRequest {
    std::span<const LuaNativeFunction> natives;
    void* owner;
};

// Opening the libraries and registering may raise (out of memory), so it
// runs protected.
int ProtectedSetup(lua_State* state) {
    const SetupRequest& request = *static_cast<const SetupRequest*>(lua_touserdata(state, 1));
    luaL_openlibs(state);
    for (const LuaNativeFunction& native : request.natives) {
        lua_pushlightuserdata(state, request.owner);
        lua_pushcclosure(state, native.function, 1);
        lua_setfield(state, LUA_GLOBALSINDEX, native.name);
    }
    return 0;
}

bool FailWithError(lua_State* state, const char* caption) {
    const std::string text = CLuaBridge::ErrorText(state, -1);
    CLuaBridge::ShowError(caption, "%s", text.c_str());
    return false;
}

}  // namespace

bool RunDataScript(const char* scriptPath, std::span<const LuaNativeFunction> natives, void* owner,
                   const char* caption) {
    NLuaState lua;
    lua_State* state = lua.GetState();
    if (!lua.IsValid() || state == nullptr) return false;
    SetupRequest request{natives, owner};
    if (lua_cpcall(state, ProtectedSetup, &request) != 0) return FailWithError(state, caption);
    if (lua.LoadFile(scriptPath) != 0 || lua_pcall(state, 0, 0, 0) != 0) return FailWithError(state, caption);
    lua_getfield(state, LUA_GLOBALSINDEX, "main");
    if (lua_pcall(state, 0, 2, 0) != 0) return FailWithError(state, caption);
    if (lua_isstring(state, -1) == 0) {
        CLuaBridge::ShowError(caption, "%s", "second return value is not string...");
        return false;
    }
    if (lua_toboolean(state, -2) != 0) return true;
    CLuaBridge::ShowError(caption, "error : %s", lua_tostring(state, -1));
    return false;
}

int DataScriptArgs::Index(int argument) const {
    const int fromTop = m_count - argument + 1;
    if (argument < 1 || fromTop < 1 || fromTop > lua_gettop(m_state)) return 0;
    return lua_gettop(m_state) - fromTop + 1;
}

bool DataScriptArgs::IsNumber(int argument) const {
    const int index = Index(argument);
    return index != 0 && lua_isnumber(m_state, index) != 0;
}

bool DataScriptArgs::IsString(int argument) const {
    const int index = Index(argument);
    return index != 0 && lua_isstring(m_state, index) != 0;
}

int32_t DataScriptArgs::Number(int argument) const {
    const int index = Index(argument);
    return index != 0 ? TruncateToInt32(lua_tonumber(m_state, index)) : 0;
}

// lua_tolstring turns a number argument into a text in place; that changes
// only this native's own stack slot.
std::string DataScriptArgs::Text(int argument) const {
    const int index = Index(argument);
    if (index == 0 || lua_isstring(m_state, index) == 0) return std::string();
    size_t length = 0;
    const char* text = lua_tolstring(m_state, index, &length);
    return std::string(text, length);
}

namespace {

int Answer(lua_State* state, bool ok, const std::string& text) {
    lua_pushboolean(state, ok ? 1 : 0);
    lua_pushlstring(state, text.data(), text.size());
    return 2;
}

}  // namespace

int AnswerGood(lua_State* state) { return Answer(state, true, "good"); }

int AnswerFailure(lua_State* state, const std::string& text) { return Answer(state, false, text); }
