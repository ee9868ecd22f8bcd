// Precompiled script chunks: the converter that rewrites the game's 32-bit
// chunks for this program's Lua, and Lua's own loader after it. The input
// scripts that drive the client (--input-script).

#include <lua.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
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

}  // namespace

std::vector<FuzzTarget> ScriptTargets() {
    return {
        {"lub", ChunkSeeds, LoadChunk},
        {"input-script", InputScriptSeeds, ParseScript},
    };
}

}  // namespace fuzz
