/*
 * Owns one Lua state and loads script files into it by reading the bytes itself and handing them
 * to LoadLuaChunk.
 */
#include "script/NLuaState.h"

#include <lua.hpp>

#include "resource/CFile.h"
#include "script/LuaChunkConverter.h"

NLuaState::NLuaState() : m_state(luaL_newstate()), m_valid(m_state != nullptr) {}

NLuaState::~NLuaState() {
    if (m_state) lua_close(m_state);
}

int NLuaState::LoadFile(const std::string& name) {
    if (!m_state) return LUA_ERRFILE;
    // Lua takes a chunk name starting with "@" as a file name, so its messages begin with
    // "name:line:".
    const std::string chunkName = "@" + name;
    CFile file;
    const bool opened = file.Open(name, CFile::kModeRead, false, true);
    const uint8_t* bytes = opened ? file.Advance(file.GetSize()) : nullptr;
    if (!bytes) {
        const std::string message = "cannot open " + name;
        lua_pushlstring(m_state, message.data(), message.size());
        return LUA_ERRFILE;
    }
    return LoadLuaChunk(m_state, {reinterpret_cast<const char*>(bytes), file.GetSize()}, chunkName.c_str());
}
