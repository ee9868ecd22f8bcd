/*
 * Builds Lua 5.1 binary chunks in memory, field by field or by translating a chunk from the linked
 * Lua into another layout. The constructor puts down the 12-byte header and later calls append
 * fields at the layout's widths, so callers must keep to chunk order. Reencoder reads a native
 * chunk front to back and passes each value to its own LuaChunkWriter; CompileLuaSource produces
 * such native chunks.
 */
#include "support/LuaChunkWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <lua.hpp>
#include <stdexcept>

namespace testkit {

namespace {

constexpr uint32_t kOpLoadConstant = 1;
constexpr uint32_t kOpReturn = 30;
constexpr int kOpcodeBits = 6;
constexpr int kFieldBShift = 23;
constexpr int kFieldBxShift = 14;

constexpr uint8_t kTagBoolean = 1;
constexpr uint8_t kTagNumber = 3;
constexpr uint8_t kTagString = 4;

int AppendToString(lua_State*, const void* bytes, size_t size, void* target) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// Walks a chunk in this machine's layout and writes every field again.
class Reencoder {
public:
    Reencoder(std::string_view chunk, const LuaChunkLayout& layout) : m_chunk(chunk), m_writer(layout) {}

    std::string Run() {
        Take(12);  // the native header; the writer wrote the new one
        Function();
        return m_writer.Bytes();
    }

private:
    std::string_view Take(size_t size) {
        // Comparing with the bytes left, not with m_position + size, keeps a huge size from
        // wrapping past the check. m_position never passes the end, so the subtraction cannot wrap
        // either.
        if (size > m_chunk.size() - m_position) throw std::out_of_range("chunk cut short");
        const std::string_view bytes = m_chunk.substr(m_position, size);
        m_position += size;
        return bytes;
    }

    template <typename T>
    T Native() {
        T value;
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }

    int CopyInt() {
        const int value = Native<int>();
        m_writer.Int(value);
        return value;
    }

    void CopyString() {
        // The size counts the terminating zero, so Take copies that too; an absent string has size
        // 0 and no bytes.
        const size_t size = Native<size_t>();
        m_writer.SizeT(size);
        for (char byte : Take(size)) m_writer.Byte(static_cast<uint8_t>(byte));
    }

    void CopyBytes(size_t size) {
        for (char byte : Take(size)) m_writer.Byte(static_cast<uint8_t>(byte));
    }

    // Follows the order of lua_dump: source name, line range, four single bytes, then code,
    // constants, nested functions, line numbers, locals and upvalue names. CopyInt both copies a
    // list's count and returns it as the loop's limit.
    void Function() {
        CopyString();
        CopyInt();
        CopyInt();
        CopyBytes(4);
        for (int count = CopyInt(); count > 0; --count) m_writer.Instruction(Native<uint32_t>());
        for (int count = CopyInt(); count > 0; --count) Constant();
        for (int count = CopyInt(); count > 0; --count) Function();
        for (int count = CopyInt(); count > 0; --count) CopyInt();
        for (int count = CopyInt(); count > 0; --count) {
            CopyString();
            CopyInt();
            CopyInt();
        }
        for (int count = CopyInt(); count > 0; --count) CopyString();
    }

    void Constant() {
        const uint8_t tag = Native<uint8_t>();
        m_writer.Byte(tag);
        // A nil constant has no bytes after its tag.
        if (tag == kTagBoolean) CopyBytes(1);
        if (tag == kTagNumber) m_writer.Number(Native<double>());
        if (tag == kTagString) CopyString();
    }

    std::string_view m_chunk;
    size_t m_position = 0;
    LuaChunkWriter m_writer;
};

}  // namespace

LuaChunkWriter::LuaChunkWriter(const LuaChunkLayout& layout) : m_layout(layout) {
    m_bytes = "\x1bLua";
    for (uint8_t field : {layout.version, layout.format, layout.endianness, layout.intSize, layout.sizeTSize,
                          layout.instructionSize, layout.numberSize, layout.integral}) {
        m_bytes.push_back(static_cast<char>(field));
    }
}

LuaChunkWriter& LuaChunkWriter::Byte(uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
}

LuaChunkWriter& LuaChunkWriter::Int(int64_t value) {
    Little(static_cast<uint64_t>(value), m_layout.intSize);
    return *this;
}

LuaChunkWriter& LuaChunkWriter::SizeT(uint64_t value) {
    Little(value, m_layout.sizeTSize);
    return *this;
}

LuaChunkWriter& LuaChunkWriter::String(std::string_view text) {
    SizeT(text.size() + 1);
    m_bytes.append(text);
    m_bytes.push_back('\0');
    return *this;
}

LuaChunkWriter& LuaChunkWriter::NoString() { return SizeT(0); }

LuaChunkWriter& LuaChunkWriter::Instruction(uint32_t value) {
    Little(value, m_layout.instructionSize);
    return *this;
}

LuaChunkWriter& LuaChunkWriter::Number(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Little(bits, m_layout.numberSize);
    return *this;
}

// LoadConstant(1, 2) gives 1 | 1 << 6 | 2 << 14 = 0x8041. Nothing is masked, so a register above
// 255 would spill into the constant's bits.
uint32_t LuaChunkWriter::LoadConstant(uint32_t targetRegister, uint32_t constant) {
    return kOpLoadConstant | (targetRegister << kOpcodeBits) | (constant << kFieldBxShift);
}

// Return(0, 1) returns no values and gives 30 | 1 << 23 = 0x0080001E.
uint32_t LuaChunkWriter::Return(uint32_t firstRegister, uint32_t countPlusOne) {
    return kOpReturn | (firstRegister << kOpcodeBits) | (countPlusOne << kFieldBShift);
}

// Writes the low byte first whatever endianness the layout names: 0x0102 at size 4 becomes 02 01
// 00 00. Bytes beyond size are dropped, and size must not exceed 8, since shifting by 64 is
// undefined.
void LuaChunkWriter::Little(uint64_t value, size_t size) {
    for (size_t index = 0; index < size; ++index) {
        m_bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    }
}

std::string CompileLuaSource(std::string_view source, const char* chunkName) {
    lua_State* state = luaL_newstate();
    std::string chunk;
    if (luaL_loadbuffer(state, source.data(), source.size(), chunkName) == 0) {
        lua_dump(state, AppendToString, &chunk);
    } else {
        // Marks the test failed but goes on, so the state is still closed and an empty chunk
        // returned. The message belongs to the state and must be read before lua_close.
        ADD_FAILURE() << lua_tostring(state, -1);
    }
    lua_close(state);
    return chunk;
}

std::string ReencodeLuaChunk(std::string_view nativeChunk, const LuaChunkLayout& layout) {
    return Reencoder(nativeChunk, layout).Run();
}

}  // namespace testkit
