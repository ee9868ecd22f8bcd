#include "script/CLuaBridge.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CFile.h"
#include "script/LuaChunkConverter.h"
#include "script/LuaNumbers.h"
#include "script/MainStateNatives.h"

// The functions run through lua_cpcall below are the only code that calls
// Lua functions able to raise an error. An error unwinds them with longjmp,
// so they keep no objects with destructors alive across those calls.

namespace {

constexpr size_t kErrorBufferSize = 500;
constexpr char kScriptFolder[] = "LuaFiles514\\";
constexpr char kChunkName[] = "buf";

bool IsValueLetter(char letter) { return letter == 'b' || letter == 'd' || letter == 'l' || letter == 's'; }

// What a protected call needs; it lives in the caller's frame.
struct CallRequest {
    const char* tableName;  // null for a global function
    const char* functionName;
    const char* signature;
    va_list* values;
    int resultCount;
};

void PushFunction(lua_State* state, const CallRequest& request) {
    if (!request.tableName) {
        lua_getfield(state, LUA_GLOBALSINDEX, request.functionName);
        return;
    }
    // Indexing a global that is not a table raises Lua's error, which is
    // reported like a failed call.
    lua_getfield(state, LUA_GLOBALSINDEX, request.tableName);
    lua_getfield(state, -1, request.functionName);
    lua_remove(state, -2);
}

void PushArgument(lua_State* state, char letter, va_list* values) {
    switch (letter) {
        case 'b':
            lua_pushboolean(state, (va_arg(*values, int) & 0xFF) != 0);
            break;
        case 'd':
            lua_pushnumber(state, va_arg(*values, int32_t));
            break;
        case 'l':
            lua_pushnumber(state, va_arg(*values, double));
            break;
        case 's':
            lua_pushstring(state, va_arg(*values, const char*));
            break;
    }
}

// Stores the value at `index` through the next result pointer. A letter that
// names no type takes no pointer.
void StoreResult(lua_State* state, char letter, int index, va_list* values) {
    switch (letter) {
        case 'b':
            *va_arg(*values, bool*) = lua_toboolean(state, index) != 0;
            break;
        case 'd':
            *va_arg(*values, int32_t*) = TruncateToInt32(lua_tonumber(state, index));
            break;
        case 'l':
            *va_arg(*values, double*) = lua_tonumber(state, index);
            break;
        case 's':
            *va_arg(*values, const char**) =
                lua_isstring(state, index) ? lua_tostring(state, index) : nullptr;
            break;
    }
}

int ProtectedCall(lua_State* state) {
    CallRequest& request = *static_cast<CallRequest*>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    PushFunction(state, request);
    const char* letter = request.signature;
    int argumentCount = 0;
    for (; *letter != '\0' && *letter != '>'; ++letter) {
        luaL_checkstack(state, 1, "too many arguments");
        PushArgument(state, *letter, request.values);
        ++argumentCount;
    }
    const char* results = *letter == '>' ? letter + 1 : letter;
    luaL_checkstack(state, request.resultCount, "too many results");
    lua_call(state, argumentCount, request.resultCount);
    const int first = lua_gettop(state) - request.resultCount + 1;
    for (int offset = 0; offset < request.resultCount; ++offset) {
        StoreResult(state, results[offset], first + offset, request.values);
    }
    return 0;
}

struct GlobalQuery {
    const char* name;
    int32_t key;
    int32_t number;
    bool isTable;
    bool isFunction = false;
};

int ProtectedIsTable(lua_State* state) {
    GlobalQuery& query = *static_cast<GlobalQuery*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, query.name);
    query.isTable = lua_type(state, -1) == LUA_TTABLE;
    return 0;
}

int ProtectedIsFunction(lua_State* state) {
    GlobalQuery& query = *static_cast<GlobalQuery*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, query.name);
    query.isFunction = lua_type(state, -1) == LUA_TFUNCTION;
    return 0;
}

int ProtectedGetGlobalNumber(lua_State* state) {
    GlobalQuery& query = *static_cast<GlobalQuery*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, query.name);
    query.number = lua_isnumber(state, -1) ? TruncateToInt32(lua_tonumber(state, -1)) : -1;
    return 0;
}

int ProtectedGetTableNumber(lua_State* state) {
    GlobalQuery& query = *static_cast<GlobalQuery*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, query.name);
    if (lua_type(state, -1) != LUA_TTABLE) return 0;
    lua_pushnumber(state, query.key);
    lua_gettable(state, -2);
    query.number = lua_isnumber(state, -1) ? TruncateToInt32(lua_tonumber(state, -1)) : -1;
    return 0;
}

// Pushes the path on disk of a game path of the client folder; false, with
// nothing pushed, for a name that could leave the client folder.
bool PushHostPath(lua_State* state, const char* name) {
    if (!CArchiveSet::IsSafeDiskName(name)) return false;
    const std::string hostPath = platform::GetFileSystem().HostPath(name);
    if (hostPath.empty()) return false;
    lua_pushlstring(state, hostPath.data(), hostPath.size());
    return true;
}

// io.open of the scripts: the name is a game path of the client folder, found
// by the file layer's path rule ('\' or '/' between parts, parts matched
// without case), as the scripts name their files. The standard io.open (the
// upvalue) then opens the file on disk.
int OpenClientFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const char* mode = luaL_optstring(state, 2, "r");
    const int base = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    if (!PushHostPath(state, name)) {
        lua_pushnil(state);
        lua_pushfstring(state, "%s: refused: outside the client folder", name);
        return 2;
    }
    lua_pushstring(state, mode);
    lua_call(state, 2, LUA_MULTRET);
    return lua_gettop(state) - base;
}

// Replaces io.open with OpenClientFile, which keeps the standard one.
void RouteIoOpenThroughFileSystem(lua_State* state) {
    lua_getfield(state, LUA_GLOBALSINDEX, "io");
    lua_getfield(state, -1, "open");
    lua_pushcclosure(state, OpenClientFile, 1);
    lua_setfield(state, -2, "open");
    lua_pop(state, 1);
}

void RegisterNatives(lua_State* state, std::span<const LuaNativeFunction> natives) {
    for (const LuaNativeFunction& native : natives) {
        lua_pushcclosure(state, native.function, 0);
        lua_setfield(state, LUA_GLOBALSINDEX, native.name);
    }
}

int ProtectedOpen(lua_State* state) {
    const auto& natives = *static_cast<const std::vector<LuaNativeFunction>*>(lua_touserdata(state, 1));
    luaL_openlibs(state);
    RouteIoOpenThroughFileSystem(state);
    RegisterNatives(state, MainStateNatives());
    RegisterNatives(state, natives);
    return 0;
}

// The existence test of LoadScript: below the data folder through the file
// layer, or the name as it is through the archive set.
bool ScriptExists(const std::string& path, bool inDataFolder, bool plainFile) {
    if (inDataFolder) return CFile::IsExist(path, plainFile);
    return GetArchiveSet().Exists(path, plainFile);
}

}  // namespace

CLuaBridge::CLuaBridge(std::vector<LuaNativeFunction> natives) : m_natives(std::move(natives)) {}

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Init() {
    Close();
    m_state = luaL_newstate();
    if (!m_state) return;
    if (lua_cpcall(m_state, ProtectedOpen, &m_natives) != 0) Close();
}

void CLuaBridge::Close() {
    if (!m_state) return;
    lua_close(m_state);
    m_state = nullptr;
}

bool CLuaBridge::LoadScript(const std::string& name, bool inDataFolder, bool plainFile) {
    if (!m_state) return false;
    const std::string prefix = plainFile ? "" : kScriptFolder;
    std::string path = prefix + name + ".lub";
    if (!ScriptExists(path, inDataFolder, plainFile)) {
        path = prefix + name + ".lua";
        if (!ScriptExists(path, inDataFolder, plainFile)) return false;
    }
    CFile file;
    if (!file.Open(path, CFile::kModeRead, inDataFolder, plainFile)) return false;
    const uint8_t* bytes = file.Advance(file.GetSize());
    if (!bytes) return false;
    const std::string_view chunk(reinterpret_cast<const char*>(bytes), file.GetSize());

    int status = LoadLuaChunk(m_state, chunk, kChunkName);
    if (status == 0) status = lua_pcall(m_state, 0, 0, 0);
    if (status == 0) return true;
    const std::string text = ErrorText(m_state, -1);
    lua_pop(m_state, 1);
    ShowError(name, "%s\n", text.c_str());
    return false;
}

bool CLuaBridge::CallFunc(const std::string& name, const char* signature, ...) {
    if (!m_state) return false;
    va_list values;
    va_start(values, signature);
    const bool called = Call(nullptr, name, signature, values);
    va_end(values);
    return called;
}

bool CLuaBridge::CallTableFunc(const std::string& tableName, const std::string& functionName,
                               const char* signature, ...) {
    if (!m_state) return false;
    va_list values;
    va_start(values, signature);
    const bool called = Call(tableName.c_str(), functionName, signature, values);
    va_end(values);
    return called;
}

// A wrong letter among the arguments would misread every value after it, so
// the call is not made at all. A wrong letter among the results is reported
// and its stack position skipped; the call still succeeds.
bool CLuaBridge::Call(const char* tableName, const std::string& functionName, const char* signature,
                      va_list values) {
    const char* letter = signature;
    for (; *letter != '\0' && *letter != '>'; ++letter) {
        if (!IsValueLetter(*letter)) {
            ShowError(functionName, "invalid option (%c)", *letter);
            return false;
        }
    }
    const char* results = *letter == '>' ? letter + 1 : letter;

    va_list copy;
    va_copy(copy, values);
    CallRequest request{tableName, functionName.c_str(), signature, &copy,
                        static_cast<int>(std::strlen(results))};
    const bool called = RunProtected(ProtectedCall, &request, functionName);
    va_end(copy);
    if (!called || request.resultCount > 0) lua_settop(m_state, 0);
    if (!called) return false;
    for (; *results != '\0'; ++results) {
        if (!IsValueLetter(*results)) ShowError(functionName, "invalid option (%c)", *results);
    }
    return true;
}

bool CLuaBridge::IsTable(const std::string& name) {
    if (!m_state) return false;
    GlobalQuery query{name.c_str(), 0, 0, false};
    return RunProtected(ProtectedIsTable, &query, name) && query.isTable;
}

bool CLuaBridge::IsFunction(const std::string& name) {
    if (!m_state) return false;
    GlobalQuery query{name.c_str(), 0, 0, false};
    return RunProtected(ProtectedIsFunction, &query, name) && query.isFunction;
}

int32_t CLuaBridge::GetGlobalNumber(const std::string& name) {
    if (!m_state) return 0;
    GlobalQuery query{name.c_str(), 0, -1, false};
    RunProtected(ProtectedGetGlobalNumber, &query, name);
    return query.number;
}

int32_t CLuaBridge::GetTableNumber(const std::string& tableName, int32_t key) {
    if (!m_state) return 0;
    GlobalQuery query{tableName.c_str(), key, -1, false};
    RunProtected(ProtectedGetTableNumber, &query, tableName);
    return query.number;
}

std::string CLuaBridge::ErrorText(lua_State* state, int index) {
    const int type = lua_type(state, index);
    if (type == LUA_TSTRING) return lua_tostring(state, index);
    if (type == LUA_TNUMBER) {
        char number[32];
        std::snprintf(number, sizeof(number), LUA_NUMBER_FMT, lua_tonumber(state, index));
        return number;
    }
    return std::string("(error object is a ") + lua_typename(state, type) + " value)";
}

void CLuaBridge::ShowError(std::string_view caption, const char* format, ...) {
    char text[kErrorBufferSize];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof(text), format, values);
    va_end(values);
    platform::GetMessageBoxes().Show(text, caption, platform::MB_OK);
}

// Runs `function` with `request` as its one argument. Whatever it leaves on
// the stack is dropped, so the stack ends as it was. An error is shown in a
// box with `caption` and gives false.
bool CLuaBridge::RunProtected(lua_CFunction function, void* request, std::string_view caption) {
    if (lua_cpcall(m_state, function, request) == 0) return true;
    const std::string text = ErrorText(m_state, -1);
    lua_pop(m_state, 1);
    ShowError(caption, "%s\n", text.c_str());
    return false;
}
