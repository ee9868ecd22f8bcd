/*
 * Copies Lua values into plain C++ trees and writes such trees back, limited to booleans, numbers,
 * strings and tables of these. PlainLuaReader walks a table recursively and stops at its depth,
 * count and text limits. PushPlainValue rebuilds a value on the stack, and MergePlainEntry uses it
 * to put entries into an existing table without replacing functions or protected tables.
 * LibraryTables collects table addresses that can serve as the excluded or protected list. The
 * functions that push values reserve no stack space themselves, so callers must provide it.
 */
#include "script/PlainLuaValue.h"

#include <algorithm>
#include <lua.hpp>
#include <string_view>
#include <utility>

namespace {

bool IsScalarType(int type) { return type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING; }

// Turns a relative index into one that stays right while more is pushed: with 5 values on the
// stack, -1 becomes 5 - 1 + 1 = 5. Pseudo-indices such as the registry pass through unchanged.
int AbsoluteIndex(lua_State* state, int index) {
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
}

// Tables are compared by address, so a copy with equal contents does not match.
bool IsOneOf(lua_State* state, int index, const std::vector<const void*>& tables) {
    const void* table = lua_topointer(state, index);
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

}  // namespace

PlainLuaReader::PlainLuaReader(const PlainLuaLimits& limits, bool skipOther,
                               std::vector<const void*> excludedTables)
    : m_limits(limits), m_skipOther(skipOther), m_excludedTables(std::move(excludedTables)) {}

// Each open table level holds a key and a value, hence two slots per level; a depth limit of 8
// gives 20.
int PlainLuaReader::StackSlotsNeeded() const { return 2 * m_limits.maxDepth + 4; }

// The usage totals are not reset here, so they add up over several reads with one reader. Table
// entries are appended, so `value` should start out fresh.
PlainReadStatus PlainLuaReader::Read(lua_State* state, int index, PlainLuaValue& value) {
    return ReadAtDepth(state, AbsoluteIndex(state, index), 0, value);
}

bool PlainLuaReader::CountValue() { return ++m_usage.values <= m_limits.maxValues; }

bool PlainLuaReader::IsExcluded(lua_State* state, int index) const {
    return IsOneOf(state, index, m_excludedTables);
}

PlainReadStatus PlainLuaReader::ReadAtDepth(lua_State* state, int index, int depth, PlainLuaValue& value) {
    value.type = lua_type(state, index);
    switch (value.type) {
        case LUA_TBOOLEAN:
            value.boolean = lua_toboolean(state, index) != 0;
            return PlainReadStatus::Read;
        case LUA_TNUMBER:
            value.number = lua_tonumber(state, index);
            return PlainReadStatus::Read;
        case LUA_TSTRING: {
            // A string converts nothing, so this allocates nothing in Lua.
            size_t length = 0;
            const char* text = lua_tolstring(state, index, &length);
            if (length > m_limits.maxTextLength) return PlainReadStatus::TooLong;
            m_usage.textBytes += length;
            if (m_usage.textBytes > m_limits.maxTextBytes) return PlainReadStatus::TooMany;
            value.text.assign(text, length);
            return PlainReadStatus::Read;
        }
        case LUA_TTABLE:
            if (!IsExcluded(state, index)) return ReadTable(state, index, depth + 1, value);
            break;
        default:
            break;
    }
    // Reached for functions, userdata, threads, nil and excluded tables; the type is kept to
    // explain the refusal.
    m_offendingType = value.type;
    return PlainReadStatus::NotPlain;
}

PlainReadStatus PlainLuaReader::ReadTable(lua_State* state, int index, int depth, PlainLuaValue& value) {
    // The outermost table has depth 1, so a limit of 1 accepts a flat table and refuses a nested
    // one. This also ends the walk through a table that contains itself.
    if (depth > m_limits.maxDepth) return PlainReadStatus::TooDeep;
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        PlainLuaEntry entry;
        PlainReadStatus status = PlainReadStatus::NotPlain;
        if (IsScalarType(lua_type(state, -2))) {
            status = ReadAtDepth(state, lua_gettop(state) - 1, depth, entry.key);
        } else {
            m_offendingType = lua_type(state, -2);
        }
        if (status == PlainReadStatus::Read)
            status = ReadAtDepth(state, lua_gettop(state), depth, entry.value);
        // Only the value is popped; lua_next needs the key to find the next entry.
        lua_pop(state, 1);
        // Just NotPlain can be skipped, and a skipped entry is not counted; an exceeded limit
        // still ends the whole read.
        if (status == PlainReadStatus::NotPlain && m_skipOther) continue;
        if (status == PlainReadStatus::Read && !CountValue()) status = PlainReadStatus::TooMany;
        if (status != PlainReadStatus::Read) {
            // Leaving early, the key must go too, so that the stack is as it was before the loop.
            lua_pop(state, 1);
            return status;
        }
        value.entries.push_back(std::move(entry));
    }
    return PlainReadStatus::Read;
}

void PushPlainValue(lua_State* state, const PlainLuaValue& value) {
    switch (value.type) {
        case LUA_TBOOLEAN:
            lua_pushboolean(state, value.boolean ? 1 : 0);
            return;
        case LUA_TNUMBER:
            lua_pushnumber(state, value.number);
            return;
        case LUA_TSTRING:
            lua_pushlstring(state, value.text.data(), value.text.size());
            return;
        case LUA_TTABLE:
            // The size is only a hint for preallocation, capped at 65536; larger tables still grow
            // as needed.
            lua_createtable(state, 0, static_cast<int>(std::min<size_t>(value.entries.size(), 1u << 16)));
            for (const PlainLuaEntry& entry : value.entries) {
                PushPlainValue(state, entry.key);
                PushPlainValue(state, entry.value);
                lua_rawset(state, -3);
            }
            return;
        default:
            lua_pushnil(state);
            return;
    }
}

// Replaces nil and scalars, merges a table into a table, and refuses everything else. With `apply`
// false nothing is changed and the result tells whether all of it would be stored. Merging {a=2,
// f=3} into {a=1, f=<function>} sets a to 2, leaves f alone and returns false.
bool MergePlainEntry(lua_State* state, int tableIndex, const PlainLuaValue& key, const PlainLuaValue& value,
                     const std::vector<const void*>& protectedTables, bool apply) {
    tableIndex = AbsoluteIndex(state, tableIndex);
    PushPlainValue(state, key);
    // lua_rawget replaces the key it looks up, so a copy is used and the original stays for
    // lua_rawset.
    lua_pushvalue(state, -1);
    lua_rawget(state, tableIndex);
    const int current = lua_type(state, -1);
    if (current == LUA_TNIL || IsScalarType(current)) {
        lua_pop(state, 1);
        if (!apply) {
            lua_pop(state, 1);
            return true;
        }
        PushPlainValue(state, value);
        lua_rawset(state, tableIndex);
        return true;
    }
    bool stored = false;
    if (current == LUA_TTABLE && value.type == LUA_TTABLE && !IsOneOf(state, -1, protectedTables)) {
        const int inner = lua_gettop(state);
        stored = true;
        for (const PlainLuaEntry& entry : value.entries) {
            const bool entryStored =
                MergePlainEntry(state, inner, entry.key, entry.value, protectedTables, apply);
            stored = stored && entryStored;
            // A trial run can stop at the first refusal, while a real one goes on to store the
            // remaining entries.
            if (!stored && !apply) break;
        }
    }
    lua_pop(state, 2);
    return stored;
}

// Returns the globals table and every table in the registry's _LOADED. These are bare addresses
// that keep no table alive, so they are meaningful only while the tables exist.
std::vector<const void*> LibraryTables(lua_State* state) {
    std::vector<const void*> tables{lua_topointer(state, LUA_GLOBALSINDEX)};
    lua_pushnil(state);
    while (lua_next(state, LUA_REGISTRYINDEX) != 0) {
        // The key type is tested first because lua_tostring would turn a number key into a string
        // in place and confuse lua_next.
        const bool loaded = lua_type(state, -2) == LUA_TSTRING &&
                            std::string_view(lua_tostring(state, -2)) == "_LOADED" && lua_istable(state, -1);
        if (loaded) {
            lua_pushnil(state);
            while (lua_next(state, -2) != 0) {
                if (lua_istable(state, -1)) tables.push_back(lua_topointer(state, -1));
                lua_pop(state, 1);
            }
        }
        lua_pop(state, 1);
    }
    return tables;
}
