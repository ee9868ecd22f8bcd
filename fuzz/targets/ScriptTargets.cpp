// Precompiled script chunks: the converter that rewrites the game's 32-bit
// chunks for this program's Lua, and Lua's own loader after it. The input
// scripts that drive the client (--input-script). The pattern functions that
// the player's AI scripts run on their own text.

#include <lua.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "actor/BoundedStringLibrary.h"
#include "actor/ScriptRunBudget.h"
#include "platform/InputScript.h"
#include "script/LuaChunkConverter.h"
#include "script/NLuaState.h"
#include "support/LuaChunkWriter.h"

namespace fuzz {

namespace {

// Chunks as the game's 32-bit Lua writes them.
std::vector<Bytes> ChunkSeeds() {
    const testkit::LuaChunkLayout gameLayout;
    std::vector<Bytes> seeds;
    for (const char* source : {testkit::kLuaSourceWithEveryChunkField, "return 1"}) {
        const std::string chunk =
            testkit::ReencodeLuaChunk(testkit::CompileLuaSource(source, "@fuzz.lub"), gameLayout);
        seeds.push_back(TextBytes(chunk));
    }
    return seeds;
}

// Converts the chunk, then loads it as the script bridge does (converter and
// Lua's own loader), without running it.
bool LoadChunk(const Bytes& bytes) {
    const std::string_view chunk(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LuaChunkConverter converter;
    const bool converted = converter.Convert(chunk);
    NLuaState lua;
    LoadLuaChunk(lua.GetState(), chunk, "=fuzz");
    return converted;
}

// An input script with every command.
std::vector<Bytes> InputScriptSeeds() {
    return {
        TextBytes("wait 30\ntype demo\nkey Tab\ntype secret\nkey Enter\nclick 327 304\nwait-map\n"
                  "screenshot walked\nquit\n")};
}

bool ParseScript(const Bytes& bytes) {
    constexpr uint32_t kKoreanCodePage = 949;
    std::string error;
    return platform::ParseInputScript(
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kKoreanCodePage,
               error)
        .has_value();
}

// A subject, a line break and a pattern, with captures, sets and balances.
std::vector<Bytes> PatternSeeds() {
    return {TextBytes("key=value, other = 12\n(%w+)%s*=%s*(%w+)"), TextBytes("(a(b)c) [x]\n(%b())%s*%[x%]"),
            TextBytes("aaaaaaaaaaaaaaaab\na-a-a-a-a-a-a-b")};
}

int InstallBoundedStrings(lua_State* state) {
    auto* budget = static_cast<ScriptRunBudget*>(lua_touserdata(state, 1));
    luaopen_string(state);
    bounded_strings::Install(state, budget);
    return 0;
}

// Runs find, match and gsub of the bounded library on the subject and the
// pattern, as an AI script would, within a small budget.
bool RunPatterns(const Bytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const size_t split = text.find('\n');
    const std::string subject = text.substr(0, split);
    const std::string pattern = split == std::string::npos ? std::string() : text.substr(split + 1);
    constexpr int64_t kSteps = 200000;
    constexpr uint32_t kMilliseconds = 1000;
    ScriptRunBudget budget;
    lua_State* state = luaL_newstate();
    if (state == nullptr) return false;
    lua_pushcfunction(state, InstallBoundedStrings);
    lua_pushlightuserdata(state, &budget);
    bool matched = false;
    if (lua_pcall(state, 1, 0, 0) == 0) {
        for (const char* function : {"find", "match", "gsub"}) {
            budget.Start(kSteps, kMilliseconds);
            lua_getglobal(state, "string");
            lua_getfield(state, -1, function);
            lua_remove(state, -2);
            lua_pushlstring(state, subject.data(), subject.size());
            lua_pushlstring(state, pattern.data(), pattern.size());
            if (std::string_view(function) == "gsub") lua_pushstring(state, "<%0>");
            const int arguments = std::string_view(function) == "gsub" ? 3 : 2;
            if (lua_pcall(state, arguments, 1, 0) == 0 && !lua_isnil(state, -1)) matched = true;
            lua_pop(state, 1);
            budget.Stop();
        }
    }
    lua_close(state);
    return matched;
}

}  // namespace

std::vector<FuzzTarget> ScriptTargets() {
    return {
        {"lub", ChunkSeeds, LoadChunk},
        {"input-script", InputScriptSeeds, ParseScript},
        {"ai-patterns", PatternSeeds, RunPatterns},
    };
}

}  // namespace fuzz
