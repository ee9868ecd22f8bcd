#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testkit {

// The header fields of a precompiled Lua 5.1 chunk. The defaults describe a
// chunk made by a 32-bit Lua: little-endian, 4-byte int and size_t, 4-byte
// instructions, 8-byte floating-point numbers.
struct LuaChunkLayout {
    uint8_t version = 0x51;
    uint8_t format = 0;
    uint8_t endianness = 1;  // 1 little-endian
    uint8_t intSize = 4;
    uint8_t sizeTSize = 4;
    uint8_t instructionSize = 4;
    uint8_t numberSize = 8;
    uint8_t integral = 0;
};

// Writes a precompiled chunk field by field in a chosen layout, for tests
// that need chunks of another machine or damaged ones.
//
//   LuaChunkWriter chunk;                 // header of the 32-bit layout
//   chunk.String("=test").Int(0).Int(0);  // source name, first and last line
class LuaChunkWriter {
public:
    explicit LuaChunkWriter(const LuaChunkLayout& layout = {});

    LuaChunkWriter& Byte(uint8_t value);
    // An int of the layout's int size (sign-extended to 8 bytes).
    LuaChunkWriter& Int(int64_t value);
    // A size_t of the layout's size_t size.
    LuaChunkWriter& SizeT(uint64_t value);
    // A string: its size counting a terminating zero, the bytes, the zero.
    LuaChunkWriter& String(std::string_view text);
    // The absent string (size 0), as stripped source names are written.
    LuaChunkWriter& NoString();
    LuaChunkWriter& Instruction(uint32_t value);
    LuaChunkWriter& Number(double value);

    const std::string& Bytes() const { return m_bytes; }

    // Lua 5.1 instructions for hand-written code.
    static uint32_t LoadConstant(uint32_t targetRegister, uint32_t constant);
    static uint32_t Return(uint32_t firstRegister, uint32_t countPlusOne);

private:
    void Little(uint64_t value, size_t size);

    std::string m_bytes;
    LuaChunkLayout m_layout;
};

// Source whose chunk has every field a chunk can have: nested functions,
// upvalues, varargs, locals, every constant type and a string with a zero
// byte inside; fails() ends in a run-time error at its line 14.
inline constexpr char kLuaSourceWithEveryChunkField[] = R"(
local prefix = "n\0ul"
local scale = 2.5
function outer(a, ...)
    local count = select("#", ...)
    local function inner(b)
        return prefix .. tostring(a * scale + b), count, nil, true, false, 1.5e300
    end
    return inner(10)
end

function fails()
    local t = {}
    return t.missing.field
end
)";

// The precompiled chunk this process's Lua makes of `source` (lua_dump), with
// `chunkName` as its source name. The test fails when the source does not
// compile.
std::string CompileLuaSource(std::string_view source, const char* chunkName);

// Re-encodes a chunk made by this process's Lua (lua_dump or string.dump) in
// `layout`. Throws std::out_of_range when the chunk is cut short.
std::string ReencodeLuaChunk(std::string_view nativeChunk, const LuaChunkLayout& layout);

}  // namespace testkit
