#include "script/SavedSettingsSandbox.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <lua.hpp>
#include <unordered_set>
#include <vector>

#include "script/CLuaBridge.h"
#include "script/PlainLuaValue.h"

namespace {

constexpr int kInstructionsPerHookCall = 1000;

constexpr PlainLuaLimits kCopyLimits{kSavedSettingsMaxValues, kSavedSettingsMaxDepth,
                                     kSavedSettingsMaxTextLength, kSavedSettingsMaxTextBytes};

// Stack room for copying a value into a state: a key and a slot per table
// level while merging, three per level while building a new table.
constexpr int kCopyStackSlots = 5 * kSavedSettingsMaxDepth + 8;

// What a saved file's state offers: enough for plain assignments and a
// little arithmetic on them. Every call here ends after work bounded by its
// arguments, which the memory cap bounds in turn.
constexpr std::string_view kBaseNames[] = {"assert", "error",    "ipairs",   "next", "pairs",
                                           "select", "tonumber", "tostring", "type", "unpack",
                                           "string", "table",    "math"};
constexpr std::string_view kStringNames[] = {"byte", "char",    "format", "len",  "lower",
                                             "rep",  "reverse", "sub",    "upper"};
constexpr std::string_view kTableNames[] = {"concat", "insert", "maxn", "remove", "sort"};
constexpr std::string_view kMathNames[] = {"abs",   "acos", "asin",  "atan",  "atan2", "ceil",  "cos",
                                           "cosh",  "deg",  "exp",   "floor", "fmod",  "frexp", "huge",
                                           "ldexp", "log",  "log10", "max",   "min",   "modf",  "pi",
                                           "pow",   "rad",  "sin",   "sinh",  "sqrt",  "tan",   "tanh"};

template <size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsSandboxName(std::string_view name) { return Contains(kBaseNames, name); }

// What the allocator and the hook of one file's state count, reached through
// the allocator's user data.
struct SandboxLimits {
    size_t memoryInUse = 0;
    size_t memoryCap = kSavedSettingsMemoryCap;
    int hookCallsLeft = kSavedSettingsInstructionBudget / kInstructionsPerHookCall;
    bool budgetExhausted = false;
};

SandboxLimits& LimitsOf(lua_State* state) {
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    return *static_cast<SandboxLimits*>(userData);
}

// Refuses every growth past the cap; Lua then raises its memory error.
void* Allocate(void* userData, void* block, size_t oldSize, size_t newSize) {
    SandboxLimits& limits = *static_cast<SandboxLimits*>(userData);
    if (newSize == 0) {
        std::free(block);
        limits.memoryInUse -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > limits.memoryCap - limits.memoryInUse) return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized == nullptr) return nullptr;
    limits.memoryInUse = limits.memoryInUse - oldSize + newSize;
    return resized;
}

// Raises once the budget is spent, and from then on at every instruction:
// the state has nothing that catches an error, and no script outlives this.
void CountInstructions(lua_State* state, lua_Debug* /*debug*/) {
    SandboxLimits& limits = LimitsOf(state);
    if (!limits.budgetExhausted && --limits.hookCallsLeft > 0) return;
    if (!limits.budgetExhausted) {
        limits.budgetExhausted = true;
        lua_sethook(state, CountInstructions, LUA_MASKCOUNT, 1);
    }
    luaL_error(state, "the saved settings run too long");
}

// string.rep with its result held to kSavedSettingsMaxRepeat bytes.
int CappedRep(lua_State* state) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Number count = luaL_checknumber(state, 2);
    if (!(count >= 1) || length == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    if (count > static_cast<lua_Number>(kSavedSettingsMaxRepeat / length)) {
        return luaL_error(state, "string.rep would make more than %d bytes",
                          static_cast<int>(kSavedSettingsMaxRepeat));
    }
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (size_t repeat = static_cast<size_t>(count); repeat > 0; --repeat)
        luaL_addlstring(&buffer, text, length);
    luaL_pushresult(&buffer);
    return 1;
}

// Clears every field of the table at `table` whose name is not listed.
// Clearing a field while traversing is allowed.
template <size_t N>
void KeepOnly(lua_State* state, int table, const std::string_view (&names)[N]) {
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        lua_pop(state, 1);
        const bool kept = lua_type(state, -1) == LUA_TSTRING && Contains(names, lua_tostring(state, -1));
        if (kept) continue;
        lua_pushvalue(state, -1);
        lua_pushnil(state);
        lua_rawset(state, table);
    }
}

template <size_t N>
void KeepLibraryFields(lua_State* state, const char* library, const std::string_view (&names)[N]) {
    lua_getfield(state, LUA_GLOBALSINDEX, library);
    KeepOnly(state, lua_gettop(state), names);
    lua_pop(state, 1);
}

int OpenLibraries(lua_State* state) {
    for (const lua_CFunction open : {luaopen_base, luaopen_string, luaopen_table, luaopen_math}) {
        lua_pushcfunction(state, open);
        lua_call(state, 0, 0);
    }
    KeepOnly(state, LUA_GLOBALSINDEX, kBaseNames);
    KeepLibraryFields(state, "string", kStringNames);
    KeepLibraryFields(state, "table", kTableNames);
    KeepLibraryFields(state, "math", kMathNames);
    lua_getfield(state, LUA_GLOBALSINDEX, "string");
    lua_pushcfunction(state, CappedRep);
    lua_setfield(state, -2, "rep");
    return 0;
}

// Stores the given values as globals; they are copies of the target's data.
int StoreGlobals(lua_State* state) {
    const auto& values = *static_cast<std::vector<PlainLuaEntry>*>(lua_touserdata(state, 1));
    luaL_checkstack(state, kCopyStackSlots, "saved settings");
    for (const PlainLuaEntry& entry : values) {
        PushPlainValue(state, entry.key);
        PushPlainValue(state, entry.value);
        lua_rawset(state, LUA_GLOBALSINDEX);
    }
    return 0;
}

struct MergeRequest {
    const std::vector<PlainLuaEntry>* values;
    const std::vector<const void*>* libraries;
    const std::string* conflict;  // the name of the first value that may not be stored
};

int CheckMerge(lua_State* state) {
    MergeRequest& request = *static_cast<MergeRequest*>(lua_touserdata(state, 1));
    luaL_checkstack(state, kCopyStackSlots, "saved settings");
    for (const PlainLuaEntry& entry : *request.values) {
        if (!MergePlainEntry(state, LUA_GLOBALSINDEX, entry.key, entry.value, *request.libraries, false)) {
            request.conflict = &entry.key.text;
            return 0;
        }
    }
    return 0;
}

int ApplyMerge(lua_State* state) {
    MergeRequest& request = *static_cast<MergeRequest*>(lua_touserdata(state, 1));
    luaL_checkstack(state, kCopyStackSlots, "saved settings");
    for (const PlainLuaEntry& entry : *request.values) {
        MergePlainEntry(state, LUA_GLOBALSINDEX, entry.key, entry.value, *request.libraries, true);
    }
    return 0;
}

std::string MemoryMessage() {
    return "the saved settings need more than " + std::to_string(kSavedSettingsMemoryCap) +
           " bytes of memory";
}

std::string ReadFailureMessage(lua_State* state, PlainReadStatus status, const std::string& name, int type) {
    switch (status) {
        case PlainReadStatus::NotPlain:
            return "the saved value '" + name + "' holds a " + lua_typename(state, type) +
                   "; saved settings hold data only";
        case PlainReadStatus::TooDeep:
            return "the saved value '" + name + "' nests tables more than " +
                   std::to_string(kSavedSettingsMaxDepth) + " deep";
        case PlainReadStatus::TooLong:
            return "the saved value '" + name + "' holds a text longer than " +
                   std::to_string(kSavedSettingsMaxTextLength) + " bytes";
        case PlainReadStatus::TooMany:
        case PlainReadStatus::Read:
            break;
    }
    return "the saved settings hold more than " + std::to_string(kSavedSettingsMaxValues) + " values or " +
           std::to_string(kSavedSettingsMaxTextBytes) + " bytes of text";
}

bool IsWordStart(char letter) {
    return letter == '_' || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}
bool IsWordLetter(char letter) { return IsWordStart(letter) || (letter >= '0' && letter <= '9'); }

// The globals of `target` that hold data (no library) and whose names appear
// in the chunk as words. A word in a comment or a text counts too: that only
// copies a value the file does not use.
std::unordered_set<std::string_view> DataGlobalsNamedIn(lua_State* target, std::string_view chunk,
                                                        const std::vector<const void*>& libraries) {
    std::unordered_set<std::string_view> dataNames;
    lua_pushnil(target);
    while (lua_next(target, LUA_GLOBALSINDEX) != 0) {
        const int type = lua_type(target, -1);
        const bool data = type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING ||
                          (type == LUA_TTABLE && std::find(libraries.begin(), libraries.end(),
                                                           lua_topointer(target, -1)) == libraries.end());
        if (data && lua_type(target, -2) == LUA_TSTRING) {
            size_t length = 0;
            const char* name = lua_tolstring(target, -2, &length);
            if (!IsSandboxName({name, length})) dataNames.emplace(name, length);
        }
        lua_pop(target, 1);
    }
    std::unordered_set<std::string_view> named;
    for (size_t start = 0; start < chunk.size();) {
        if (!IsWordStart(chunk[start])) {
            ++start;
            continue;
        }
        size_t end = start + 1;
        while (end < chunk.size() && IsWordLetter(chunk[end])) ++end;
        const std::string_view word = chunk.substr(start, end - start);
        if (dataNames.contains(word)) named.insert(word);
        start = end;
    }
    return named;
}

// Copies of the target's data globals that the chunk names, as far as they
// are plain; parts that are not (functions, libraries) are left out, and a
// value beyond the copy limits is not copied at all.
std::vector<PlainLuaEntry> ReadSeeds(lua_State* target, std::string_view chunk,
                                     const std::vector<const void*>& libraries) {
    const std::unordered_set<std::string_view> named = DataGlobalsNamedIn(target, chunk, libraries);
    std::vector<PlainLuaEntry> seeds;
    PlainLuaReader reader(kCopyLimits, true, libraries);
    lua_pushnil(target);
    while (lua_next(target, LUA_GLOBALSINDEX) != 0) {
        size_t length = 0;
        const char* name = lua_type(target, -2) == LUA_TSTRING ? lua_tolstring(target, -2, &length) : nullptr;
        if (name != nullptr && named.contains({name, length})) {
            const PlainLuaReader::Usage before = reader.GetUsage();
            PlainLuaEntry seed;
            seed.key.type = LUA_TSTRING;
            seed.key.text.assign(name, length);
            if (reader.CountValue() && reader.Read(target, -1, seed.value) == PlainReadStatus::Read) {
                seeds.push_back(std::move(seed));
            } else {
                reader.SetUsage(before);
            }
        }
        lua_pop(target, 1);
    }
    return seeds;
}

// The Lua state of one saved file, with its limits.
class SandboxState {
public:
    SandboxState() : m_state(lua_newstate(Allocate, &m_limits)) {}
    ~SandboxState() {
        if (m_state != nullptr) lua_close(m_state);
    }
    SandboxState(const SandboxState&) = delete;
    SandboxState& operator=(const SandboxState&) = delete;

    bool Open(std::string& error) {
        if (m_state != nullptr && lua_cpcall(m_state, OpenLibraries, nullptr) == 0) return true;
        error = "the saved settings could not be run: no script state";
        return false;
    }

    // Leaves the compiled chunk on the stack.
    bool Compile(std::string_view chunk, const std::string& chunkName, std::string& error) {
        const int status = luaL_loadbuffer(m_state, chunk.data(), chunk.size(), chunkName.c_str());
        return status == 0 || Fail(status, error);
    }

    bool Seed(std::vector<PlainLuaEntry> seeds, std::string& error) {
        const int status = lua_cpcall(m_state, StoreGlobals, &seeds);
        return status == 0 || Fail(status, error);
    }

    // Runs the compiled chunk within the budget. From then on the work is
    // the client's own (reading the results), so the memory cap is lifted.
    bool Run(std::string& error) {
        lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, kInstructionsPerHookCall);
        const int status = lua_pcall(m_state, 0, 0, 0);
        lua_sethook(m_state, nullptr, 0, 0);
        if (status != 0) return Fail(status, error);
        m_limits.memoryCap = std::numeric_limits<size_t>::max();
        return true;
    }

    // The globals the chunk left, its own libraries aside.
    bool TakeGlobals(std::vector<PlainLuaEntry>& values, std::string& error) {
        PlainLuaReader reader(kCopyLimits, false);
        if (lua_checkstack(m_state, reader.StackSlotsNeeded() + 2) == 0) {
            error = MemoryMessage();
            return false;
        }
        lua_pushnil(m_state);
        while (lua_next(m_state, LUA_GLOBALSINDEX) != 0) {
            size_t length = 0;
            const char* name =
                lua_type(m_state, -2) == LUA_TSTRING ? lua_tolstring(m_state, -2, &length) : nullptr;
            if (name != nullptr && !IsSandboxName({name, length})) {
                PlainLuaEntry entry;
                entry.key.type = LUA_TSTRING;
                entry.key.text.assign(name, length);
                const PlainReadStatus status =
                    reader.CountValue() ? reader.Read(m_state, -1, entry.value) : PlainReadStatus::TooMany;
                if (status != PlainReadStatus::Read) {
                    error = ReadFailureMessage(m_state, status, entry.key.text, reader.OffendingType());
                    lua_pop(m_state, 2);
                    return false;
                }
                values.push_back(std::move(entry));
            }
            lua_pop(m_state, 1);
        }
        return true;
    }

private:
    bool Fail(int status, std::string& error) {
        m_limits.memoryCap = std::numeric_limits<size_t>::max();
        error = status == LUA_ERRMEM ? MemoryMessage() : CLuaBridge::ErrorText(m_state, -1);
        lua_pop(m_state, 1);
        return false;
    }

    SandboxLimits m_limits;  // before m_state: the state counts in it until it is closed
    lua_State* m_state;
};

bool MergeIntoGlobals(lua_State* target, const std::vector<PlainLuaEntry>& values,
                      const std::vector<const void*>& libraries, std::string& error) {
    MergeRequest request{&values, &libraries, nullptr};
    int status = lua_cpcall(target, CheckMerge, &request);
    if (status == 0 && request.conflict != nullptr) {
        error = "the saved settings may not change '" + *request.conflict + "'";
        return false;
    }
    if (status == 0) status = lua_cpcall(target, ApplyMerge, &request);
    if (status == 0) return true;
    error = "the saved settings could not be copied: " + CLuaBridge::ErrorText(target, -1);
    lua_pop(target, 1);
    return false;
}

}  // namespace

bool RunSavedSettings(lua_State* target, std::string_view chunk, const std::string& chunkName,
                      std::string& error) {
    if (!chunk.empty() && chunk.front() == LUA_SIGNATURE[0]) {
        error = "precompiled saved settings are not loaded";
        return false;
    }
    // Reading the target takes a few stack slots and allocates nothing.
    if (lua_checkstack(target, 2 * kSavedSettingsMaxDepth + 8) == 0) {
        error = "the saved settings could not be run: no stack";
        return false;
    }
    const std::vector<const void*> libraries = LibraryTables(target);
    SandboxState sandbox;
    std::vector<PlainLuaEntry> values;
    if (!sandbox.Open(error) || !sandbox.Compile(chunk, chunkName, error) ||
        !sandbox.Seed(ReadSeeds(target, chunk, libraries), error) || !sandbox.Run(error) ||
        !sandbox.TakeGlobals(values, error)) {
        return false;
    }
    return MergeIntoGlobals(target, values, libraries, error);
}
