#pragma once

#include <cstdarg>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <string_view>
#include <vector>

// A native function offered to the scripts as the global `name`.
//
// Natives read their arguments with the luaL_check* functions; a wrong
// argument raises a Lua error, which unwinds to the bridge's protected call
// and is reported there. Because that unwinding skips C++ destructors, a
// native must not hold objects with destructors (strings, containers) while
// it calls a Lua function that can raise.
struct LuaNativeFunction {
    const char* name;
    lua_CFunction function;
};

// The main script state of the client: owns one Lua state, loads data scripts
// by name, calls Lua functions by a signature string and reads a few globals.
//
// A signature is zero or more argument letters, optionally '>', then zero or
// more result letters: 'd' a 32-bit integer, 'b' a boolean, 'l' a double, 's'
// a text. After the signature come one value per argument letter (an int for
// 'b', of which only the lowest byte counts; a const char* for 's') and then
// one pointer per result letter (int32_t*, bool*, double*, const char**). A
// result text points into the Lua state and stays valid only until the next
// operation on the bridge, so callers copy it at once.
//
// Every Lua operation runs protected: a script error, an error raised by a
// global's metamethod or by a native never unwinds through the caller's
// frames. Errors are shown in a message box captioned with the script or
// function name, and the operation answers its failure result.
class CLuaBridge {
public:
    // Every Init registers the main state's natives (MainStateNatives), then
    // `natives`, as globals in order.
    explicit CLuaBridge(std::vector<LuaNativeFunction> natives = {});
    ~CLuaBridge();

    CLuaBridge(const CLuaBridge&) = delete;
    CLuaBridge& operator=(const CLuaBridge&) = delete;

    // Closes an existing state and creates a new one with all standard
    // libraries and the natives. When that fails the bridge has no state.
    // io.open takes game paths of the client folder ("SaveData\OptionInfo.lua")
    // through the file layer, and refuses names that could leave it.
    void Init();
    void Close();

    // Loads and runs "LuaFiles514\" + name (no prefix with `plainFile`) with
    // ".lub", or ".lua" when there is no ".lub". `inDataFolder` looks the file
    // up below the data folder, otherwise by the name as it is; `plainFile`
    // reads the disk only. False without a message when neither file is
    // there; false after a box captioned `name` when the chunk is refused,
    // does not compile or raises an error.
    bool LoadScript(const std::string& name, bool inDataFolder, bool plainFile);

    // Calls the global function `name` as the signature says. True when the
    // call succeeded (results are stored); false after an error box.
    bool CallFunc(const std::string& name, const char* signature, ...);
    // The same for the function `functionName` of the global table `tableName`.
    bool CallTableFunc(const std::string& tableName, const std::string& functionName, const char* signature,
                       ...);

    // True when the global `name` is a table.
    bool IsTable(const std::string& name);
    // True when the global `name` is a function (a call of a missing
    // function would show an error box).
    bool IsFunction(const std::string& name);
    // The global's value truncated toward zero when it is a number or a
    // numeric string; -1 when it is not; 0 without a state.
    int32_t GetGlobalNumber(const std::string& name);
    // The number stored under `key` in the global table `tableName`,
    // truncated toward zero; -1 when the global is not a table or the value
    // is not a number; 0 without a state.
    int32_t GetTableNumber(const std::string& tableName, int32_t key);

    // Formats the message (at most 499 characters; longer text is cut) and
    // shows it in a modal box with an OK button and the given caption.
    static void ShowError(std::string_view caption, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // The text of the error object at `index`. Reading it allocates nothing
    // in Lua, so it is safe outside a protected call.
    static std::string ErrorText(lua_State* state, int index);

    // The owned state; null before Init and after Close.
    lua_State* GetState() const { return m_state; }

private:
    bool Call(const char* tableName, const std::string& functionName, const char* signature, va_list values);
    bool RunProtected(lua_CFunction function, void* request, std::string_view caption);

    std::vector<LuaNativeFunction> m_natives;
    lua_State* m_state = nullptr;
};
