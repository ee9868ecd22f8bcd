#include "script/LuaChunkConverter.h"

#include <bit>
#include <limits>
#include <lua.hpp>
#include <utility>

static_assert(std::endian::native == std::endian::little, "precompiled chunks are written little-endian");

namespace {

// The fixed part of a Lua 5.1 chunk header: the signature, then version,
// format, endianness (1 little), sizes of int, size_t, instruction and
// number, and the integral-number flag.
constexpr char kSignature[] = "\x1bLua";
constexpr size_t kSignatureSize = 4;
constexpr size_t kHeaderSize = 12;
constexpr uint8_t kVersion = 0x51;
constexpr uint8_t kFormat = 0;
constexpr uint8_t kLittleEndian = 1;
constexpr size_t kInstructionSize = 4;
constexpr size_t kNumberSize = 8;

constexpr size_t kNativeIntSize = sizeof(int);
constexpr size_t kNativeSizeTSize = sizeof(size_t);
static_assert(sizeof(LUAI_UINT32) == kInstructionSize, "Lua instructions are 32-bit");
static_assert(sizeof(lua_Number) == kNumberSize, "Lua numbers are doubles");

// Constant tags of a chunk's constant list.
constexpr uint8_t kConstantNil = LUA_TNIL;
constexpr uint8_t kConstantBoolean = LUA_TBOOLEAN;
constexpr uint8_t kConstantNumber = LUA_TNUMBER;
constexpr uint8_t kConstantString = LUA_TSTRING;

// The four bytes of a function record between its line numbers and its code:
// upvalue count, parameter count, vararg flags, stack size.
constexpr size_t kFunctionFlagBytes = 4;

bool IsSupportedFieldSize(size_t size) { return size == 4 || size == 8; }

}  // namespace

bool LuaChunkConverter::IsPrecompiled(std::string_view bytes) {
    return !bytes.empty() && bytes[0] == kSignature[0];
}

bool LuaChunkConverter::Convert(std::string_view chunk) {
    m_input = chunk;
    m_position = 0;
    m_output.clear();
    m_output.reserve(chunk.size() + chunk.size() / 2);
    m_error.clear();
    return ConvertHeader() && ConvertFunction(0);
}

bool LuaChunkConverter::ConvertHeader() {
    if (m_input.size() < kHeaderSize) return Fail("truncated chunk");
    if (m_input.substr(0, kSignatureSize) != std::string_view(kSignature, kSignatureSize)) {
        return Fail("bad signature");
    }
    const auto byteAt = [this](size_t index) { return static_cast<uint8_t>(m_input[index]); };
    if (byteAt(4) != kVersion) return Fail("unsupported version (not Lua 5.1)");
    if (byteAt(5) != kFormat) return Fail("unsupported format");
    if (byteAt(6) != kLittleEndian) return Fail("big-endian layout");
    m_intSize = byteAt(7);
    m_sizeTSize = byteAt(8);
    if (!IsSupportedFieldSize(m_intSize)) return Fail("unsupported int size " + std::to_string(m_intSize));
    if (!IsSupportedFieldSize(m_sizeTSize)) {
        return Fail("unsupported size_t size " + std::to_string(m_sizeTSize));
    }
    if (byteAt(9) != kInstructionSize)
        return Fail("unsupported instruction size " + std::to_string(byteAt(9)));
    if (byteAt(10) != kNumberSize) return Fail("unsupported number size " + std::to_string(byteAt(10)));
    if (byteAt(11) != 0) return Fail("integral numbers");

    m_output.append(m_input.substr(0, 7));
    m_output.push_back(static_cast<char>(kNativeIntSize));
    m_output.push_back(static_cast<char>(kNativeSizeTSize));
    m_output.append(m_input.substr(9, 3));
    m_position = kHeaderSize;
    return true;
}

// One function record: source name, first and last line, four flag bytes,
// code, constants (with the nested functions) and debug information.
bool LuaChunkConverter::ConvertFunction(int depth) {
    if (depth >= kMaxFunctionDepth) return Fail("functions nested too deeply");
    int32_t lineDefined = 0;
    int32_t lastLineDefined = 0;
    if (!ConvertString() || !ConvertInt(lineDefined) || !ConvertInt(lastLineDefined)) return false;
    if (!CopyBytes(kFunctionFlagBytes)) return false;
    int32_t codeSize = 0;
    if (!ConvertCount(codeSize) || !CopyBytes(static_cast<size_t>(codeSize) * kInstructionSize)) return false;
    return ConvertConstants() && ConvertFunctions(depth) && ConvertDebugInfo();
}

// A string is its size (size_t, counting the terminating zero; 0 for no
// string) followed by that many bytes.
bool LuaChunkConverter::ConvertString() {
    uint64_t size = 0;
    if (!ReadUnsigned(m_sizeTSize, size)) return false;
    if (size > m_input.size() - m_position) return Fail("bad string size");
    WriteUnsigned(size, kNativeSizeTSize);
    return CopyBytes(static_cast<size_t>(size));
}

bool LuaChunkConverter::ConvertConstants() {
    int32_t count = 0;
    if (!ConvertCount(count)) return false;
    for (int32_t index = 0; index < count; ++index) {
        uint64_t tag = 0;
        if (!ReadUnsigned(1, tag)) return false;
        WriteUnsigned(tag, 1);
        bool converted = true;
        switch (tag) {
            case kConstantNil:
                break;
            case kConstantBoolean:
                converted = CopyBytes(1);
                break;
            case kConstantNumber:
                converted = CopyBytes(kNumberSize);
                break;
            case kConstantString:
                converted = ConvertString();
                break;
            default:
                return Fail("bad constant type " + std::to_string(tag));
        }
        if (!converted) return false;
    }
    return true;
}

bool LuaChunkConverter::ConvertFunctions(int depth) {
    int32_t count = 0;
    if (!ConvertCount(count)) return false;
    for (int32_t index = 0; index < count; ++index) {
        if (!ConvertFunction(depth + 1)) return false;
    }
    return true;
}

// Line numbers (one int per instruction), local variables (name, first and
// last instruction) and upvalue names.
bool LuaChunkConverter::ConvertDebugInfo() {
    int32_t lineCount = 0;
    if (!ConvertCount(lineCount)) return false;
    int32_t line = 0;
    for (int32_t index = 0; index < lineCount; ++index) {
        if (!ConvertInt(line)) return false;
    }
    int32_t localCount = 0;
    if (!ConvertCount(localCount)) return false;
    int32_t pc = 0;
    for (int32_t index = 0; index < localCount; ++index) {
        if (!ConvertString() || !ConvertInt(pc) || !ConvertInt(pc)) return false;
    }
    int32_t upvalueCount = 0;
    if (!ConvertCount(upvalueCount)) return false;
    for (int32_t index = 0; index < upvalueCount; ++index) {
        if (!ConvertString()) return false;
    }
    return true;
}

// An int of the chunk's size, written as a native int; an 8-byte value must
// fit in 32 bits.
bool LuaChunkConverter::ConvertInt(int32_t& value) {
    uint64_t raw = 0;
    if (!ReadUnsigned(m_intSize, raw)) return false;
    int64_t wide = static_cast<int64_t>(raw);
    if (m_intSize == 4) wide = static_cast<int32_t>(static_cast<uint32_t>(raw));
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        return Fail("int value out of range");
    }
    value = static_cast<int32_t>(wide);
    WriteUnsigned(static_cast<uint32_t>(value), kNativeIntSize);
    return true;
}

// A count of list elements: an int that may not be negative. Each element
// takes at least one byte, so a count beyond the bytes left is refused
// before any element is read.
bool LuaChunkConverter::ConvertCount(int32_t& count) {
    if (!ConvertInt(count)) return false;
    if (count < 0 || static_cast<size_t>(count) > m_input.size() - m_position) return Fail("bad count");
    return true;
}

bool LuaChunkConverter::CopyBytes(size_t count) {
    if (count > m_input.size() - m_position) return Fail("truncated chunk");
    m_output.append(m_input.substr(m_position, count));
    m_position += count;
    return true;
}

bool LuaChunkConverter::ReadUnsigned(size_t size, uint64_t& value) {
    if (size > m_input.size() - m_position) return Fail("truncated chunk");
    value = 0;
    for (size_t index = 0; index < size; ++index) {
        value |= static_cast<uint64_t>(static_cast<uint8_t>(m_input[m_position + index])) << (8 * index);
    }
    m_position += size;
    return true;
}

void LuaChunkConverter::WriteUnsigned(uint64_t value, size_t size) {
    for (size_t index = 0; index < size; ++index) {
        m_output.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    }
}

bool LuaChunkConverter::Fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

int LoadLuaChunk(lua_State* state, std::string_view bytes, const char* chunkName) {
    if (!LuaChunkConverter::IsPrecompiled(bytes)) {
        return luaL_loadbuffer(state, bytes.data(), bytes.size(), chunkName);
    }
    LuaChunkConverter converter;
    if (converter.Convert(bytes)) {
        const std::string& chunk = converter.GetChunk();
        return luaL_loadbuffer(state, chunk.data(), chunk.size(), chunkName);
    }
    // Lua's own loader names a chunk in its errors without the '@' or '='
    // of a file or literal name.
    std::string_view name = chunkName;
    if (!name.empty() && (name[0] == '@' || name[0] == '=')) name.remove_prefix(1);
    const std::string message = std::string(name) + ": " + converter.GetError() + " in precompiled chunk";
    lua_pushlstring(state, message.data(), message.size());
    return LUA_ERRSYNTAX;
}
