#pragma once

#include <string>

struct lua_State;

// A Lua state owned for the length of a scope. The data managers open one
// while they load their data script: they open the standard libraries in it,
// register their own native functions (lua_pushcclosure without upvalues,
// then lua_setfield on the globals), load the script, call its `main` through
// the Lua interface and let the state go when they return.
class NLuaState {
public:
    // Creates the state; IsValid tells whether that worked.
    NLuaState();
    // Closes the state when there is one.
    virtual ~NLuaState();

    NLuaState(const NLuaState&) = delete;
    NLuaState& operator=(const NLuaState&) = delete;

    lua_State* GetState() const { return m_state; }
    bool IsValid() const { return m_valid; }

    // Loads a script file of the client's folder (not the archives) like
    // luaL_loadfile: the file is read through the platform file system and a
    // precompiled chunk of the 32-bit layout is converted first. Returns 0
    // with the compiled function on the stack, or an error code with the
    // message on the stack (LUA_ERRFILE and "cannot open <name>" for a file
    // that cannot be read). Without a state: LUA_ERRFILE and nothing pushed.
    int LoadFile(const std::string& name);

private:
    lua_State* m_state = nullptr;
    bool m_valid = false;
};
