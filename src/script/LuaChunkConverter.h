#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

// Rewrites a precompiled Lua 5.1 chunk into the layout of the Lua library
// this program runs on.
//
// The game's compiled scripts come from a 32-bit Lua: 4-byte int and size_t,
// little-endian, 8-byte floating-point numbers. Our Lua has an 8-byte size_t,
// so every string length in the chunk has to be widened before Lua's own
// loader can read it. The converter walks the whole chunk (header, functions,
// constants, nested functions and debug information) and writes each field
// again in the native sizes. Any other layout (big-endian, other number size,
// integral numbers, other version or format) is refused, and so is a chunk
// that is truncated or damaged: every read is checked against the end of the
// input first.
class LuaChunkConverter {
public:
    // Functions nested deeper than this are refused (Lua itself cannot
    // compile more than this many nested calls).
    static constexpr int kMaxFunctionDepth = 200;

    // True when the bytes start like a precompiled chunk (Lua tells a
    // precompiled chunk from source text by its first byte).
    static bool IsPrecompiled(std::string_view bytes);

    // Converts `chunk`; on success GetChunk holds the native chunk, otherwise
    // GetError says why the chunk was refused ("big-endian layout" ...).
    bool Convert(std::string_view chunk);

    const std::string& GetChunk() const { return m_output; }
    const std::string& GetError() const { return m_error; }

private:
    bool ConvertHeader();
    bool ConvertFunction(int depth);
    bool ConvertString();
    bool ConvertConstants();
    bool ConvertFunctions(int depth);
    bool ConvertDebugInfo();
    bool ConvertInt(int32_t& value);
    bool ConvertCount(int32_t& count);
    bool CopyBytes(size_t count);
    bool ReadUnsigned(size_t size, uint64_t& value);
    void WriteUnsigned(uint64_t value, size_t size);
    bool Fail(std::string reason);

    std::string_view m_input;
    size_t m_position = 0;
    size_t m_intSize = 0;
    size_t m_sizeTSize = 0;
    std::string m_output;
    std::string m_error;
};

// Loads a chunk like luaL_loadbuffer: source text is compiled as it is, a
// precompiled chunk is converted first. Returns 0 with the compiled function
// on the stack, or an error code with the message on the stack. A refused
// chunk gives LUA_ERRSYNTAX and "<name>: <reason> in precompiled chunk",
// the form Lua uses for its own chunk errors.
int LoadLuaChunk(lua_State* state, std::string_view bytes, const char* chunkName);
