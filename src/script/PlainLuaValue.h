#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct lua_State;

// A script value that holds no code: a boolean, a number, a text, or a table
// of such values keyed by booleans, numbers and texts. Data crosses between
// two Lua states that share nothing as a tree of these; functions, userdata,
// threads and metatables never do.
struct PlainLuaEntry;
struct PlainLuaValue {
    int type = 0;  // LUA_TNIL, LUA_TBOOLEAN, LUA_TNUMBER, LUA_TSTRING or LUA_TTABLE
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<PlainLuaEntry> entries;  // the entries of a table
};

struct PlainLuaEntry {
    PlainLuaValue key;
    PlainLuaValue value;
};

// How much one copy may take.
struct PlainLuaLimits {
    size_t maxValues;      // named values and table entries together
    int maxDepth;          // tables inside tables, the outermost counting 1
    size_t maxTextLength;  // bytes of one text, key or value
    size_t maxTextBytes;   // bytes of all texts together
};

enum class PlainReadStatus { Read, NotPlain, TooMany, TooDeep, TooLong };

// Reads values out of a Lua state without running any of its code (raw
// access only) and without allocating in it. The caller makes room for
// StackSlotsNeeded() values on the state's stack first.
class PlainLuaReader {
public:
    // `skipOther`: entries that are not plain (and tables listed in
    // `excludedTables`) are left out; otherwise they stop the read.
    PlainLuaReader(const PlainLuaLimits& limits, bool skipOther,
                   std::vector<const void*> excludedTables = {});

    // Reads the value at `index`. When that value itself is not plain, or
    // (without skipping) one inside it is not, the answer is NotPlain and
    // OffendingType() tells the type that was met.
    PlainReadStatus Read(lua_State* state, int index, PlainLuaValue& value);
    // Counts one named value against the limit of values.
    bool CountValue();

    int StackSlotsNeeded() const;
    int OffendingType() const { return m_offendingType; }

    // The counts taken so far, to undo a read that failed.
    struct Usage {
        size_t values = 0;
        size_t textBytes = 0;
    };
    Usage GetUsage() const { return m_usage; }
    void SetUsage(Usage usage) { m_usage = usage; }

private:
    PlainReadStatus ReadAtDepth(lua_State* state, int index, int depth, PlainLuaValue& value);
    PlainReadStatus ReadTable(lua_State* state, int index, int depth, PlainLuaValue& value);
    bool IsExcluded(lua_State* state, int index) const;

    PlainLuaLimits m_limits;
    bool m_skipOther;
    std::vector<const void*> m_excludedTables;
    Usage m_usage;
    int m_offendingType = 0;
};

// Pushes a copy of `value` (a new table for a table). Allocates in the state,
// so it runs inside a protected call.
void PushPlainValue(lua_State* state, const PlainLuaValue& value);

// Stores `value` under `key` in the table at `tableIndex` without touching
// anything that is not data: a slot that holds nil or a boolean, number or
// text takes the value; a table in the slot takes the entries of a table
// value one by one, unless it is one of `protectedTables`; a slot that holds
// a function, userdata or thread, or a table where the value is no table,
// is a conflict.
// With `apply` false nothing changes and the answer tells whether the whole
// value can be stored without conflict; with `apply` true the value is
// stored, and slots that conflict are left as they are. Raw access only;
// allocates, so it runs inside a protected call.
bool MergePlainEntry(lua_State* state, int tableIndex, const PlainLuaValue& key, const PlainLuaValue& value,
                     const std::vector<const void*>& protectedTables, bool apply);

// The tables of a state that saved data may never change: its globals table
// and every loaded library and module (the registry's "_LOADED" table).
std::vector<const void*> LibraryTables(lua_State* state);
