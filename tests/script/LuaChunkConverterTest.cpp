/*
 * Feeds precompiled Lua 5.1 chunks with differing int and size_t widths to LuaChunkConverter and
 * expects the chunk in this machine's own layout, or a refusal with a reason. Good chunks come
 * from HandWrittenChunk, which spells out the fields, or from ReencodeLuaChunk, which rewrites a
 * chunk compiled from source. Results are compared byte by byte, and the chunks are also run
 * through LoadLuaChunk in a fresh NLuaState. Damage is done at fixed offsets, which hold for the
 * default layout with its 4-byte int and size_t.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "script/LuaChunkConverter.h"
#include "script/NLuaState.h"
#include "support/LuaChunkWriter.h"

namespace {

using testkit::LuaChunkLayout;
using testkit::LuaChunkWriter;

constexpr LuaChunkLayout kNativeLayout{.intSize = sizeof(int), .sizeTSize = sizeof(size_t)};

// The leading @ marks the name as a file name for Lua, so errors read roundtrip.lua:14: and not
// [string ...].
std::string CompileRoundTripSource() {
    return testkit::CompileLuaSource(testkit::kLuaSourceWithEveryChunkField, "@roundtrip.lua");
}

// The values from `first` to the top of the stack as "type:value" texts.
std::string DescribeValues(lua_State* state, int first) {
    std::string text;
    for (int index = first; index <= lua_gettop(state); ++index) {
        text += luaL_typename(state, index);
        if (lua_type(state, index) == LUA_TSTRING || lua_type(state, index) == LUA_TNUMBER) {
            size_t size = 0;
            // lua_tolstring turns a number on the stack into a string in place, so it works on a
            // copy; the size it gives keeps zeros inside strings.
            lua_pushvalue(state, index);
            const char* value = lua_tolstring(state, -1, &size);
            text += ":" + std::string(value, size);
            lua_pop(state, 1);
        } else if (lua_type(state, index) == LUA_TBOOLEAN) {
            text += lua_toboolean(state, index) ? ":true" : ":false";
        }
        text += ";";
    }
    return text;
}

// Loads the chunk through the converter, runs it and reports what outer()
// and fails() give.
std::string RunRoundTripChunk(const std::string& chunk) {
    // A new state for each call, so that globals left by one chunk can't make the next one pass.
    NLuaState lua;
    lua_State* state = lua.GetState();
    luaL_openlibs(state);
    if (LoadLuaChunk(state, chunk, "=chunk") != 0 || lua_pcall(state, 0, 0, 0) != 0) {
        return std::string("load failed: ") + lua_tostring(state, -1);
    }
    lua_getglobal(state, "outer");
    lua_pushnumber(state, 5);
    lua_pushstring(state, "x");
    lua_pushstring(state, "y");
    if (lua_pcall(state, 3, LUA_MULTRET, 0) != 0)
        return std::string("outer failed: ") + lua_tostring(state, -1);
    std::string text = DescribeValues(state, 1);
    lua_settop(state, 0);
    lua_getglobal(state, "fails");
    lua_pcall(state, 0, 0, 0);
    return text + " error " + lua_tostring(state, -1);
}

// A main function returning "hello" and 42, with a nested function that has
// a local, an upvalue name and nil and boolean constants, written field by
// field in `layout`.
std::string HandWrittenChunk(const LuaChunkLayout& layout) {
    LuaChunkWriter chunk(layout);
    chunk.String("=hand").Int(0).Int(0);
    chunk.Byte(0).Byte(0).Byte(2).Byte(2);  // upvalues, parameters, vararg flags, stack size
    // Return(0, 3) hands back two registers: Lua stores the count plus one, as 0 means up to the
    // top.
    chunk.Int(3)
        .Instruction(LuaChunkWriter::LoadConstant(0, 0))
        .Instruction(LuaChunkWriter::LoadConstant(1, 1))
        .Instruction(LuaChunkWriter::Return(0, 3));
    chunk.Int(2).Byte(LUA_TSTRING).String("hello").Byte(LUA_TNUMBER).Number(42);
    chunk.Int(1);  // one nested function
    // The nested function sits between the constants and main's debug data. Main has no
    // instruction that makes a closure of it, so it is converted and loaded but doesn't run.
    chunk.NoString().Int(2).Int(4).Byte(1).Byte(1).Byte(0).Byte(2);
    chunk.Int(1).Instruction(LuaChunkWriter::Return(0, 1));
    // A nil constant is its tag alone, while a boolean has one byte after the tag.
    chunk.Int(2).Byte(LUA_TNIL).Byte(LUA_TBOOLEAN).Byte(1);
    chunk.Int(0);                                   // no further nesting
    chunk.Int(1).Int(3);                            // line of each instruction
    chunk.Int(1).String("x").Int(0).Int(1);         // local x
    chunk.Int(1).String("up");                      // upvalue name
    chunk.Int(3).Int(1).Int(1).Int(2);              // main: line of each instruction
    chunk.Int(1).String("greeting").Int(1).Int(3);  // main: one local
    chunk.Int(0);                                   // main: no upvalues
    return chunk.Bytes();
}

// A chain of `depth` functions, each holding the next, written without
// recursion so that the test itself copes with any depth.
std::string NestedChunk(int depth) {
    LuaChunkWriter chunk;
    // This loop writes the heads from the outside in, each ending in its count of nested functions
    // (0 for the innermost). The second loop adds the empty line, local and upvalue name lists
    // from the inside out; being alike, they need no bookkeeping.
    for (int level = 0; level < depth; ++level) {
        chunk.NoString().Int(0).Int(0).Byte(0).Byte(0).Byte(2).Byte(2);
        chunk.Int(1).Instruction(LuaChunkWriter::Return(0, 1));
        chunk.Int(0).Int(level + 1 < depth ? 1 : 0);
    }
    for (int level = 0; level < depth; ++level) chunk.Int(0).Int(0).Int(0);
    return chunk.Bytes();
}

TEST(LuaChunkConverterTest, HandWritten32BitChunkBecomesTheNativeChunkAndRuns) {
    const std::string chunk = HandWrittenChunk({});
    LuaChunkConverter converter;
    ASSERT_TRUE(converter.Convert(chunk)) << converter.GetError();
    EXPECT_EQ(converter.GetChunk(), HandWrittenChunk(kNativeLayout));

    NLuaState lua;
    ASSERT_EQ(LoadLuaChunk(lua.GetState(), chunk, "=hand"), 0) << lua_tostring(lua.GetState(), -1);
    ASSERT_EQ(lua_pcall(lua.GetState(), 0, LUA_MULTRET, 0), 0) << lua_tostring(lua.GetState(), -1);
    EXPECT_EQ(DescribeValues(lua.GetState(), 1), "string:hello;number:42;");
}

TEST(LuaChunkConverterTest, NativeChunkComesBackUnchanged) {
    const std::string native = CompileRoundTripSource();
    LuaChunkConverter converter;
    ASSERT_TRUE(converter.Convert(native)) << converter.GetError();
    EXPECT_EQ(converter.GetChunk(), native);
}

class LuaChunkLayoutTest : public ::testing::TestWithParam<LuaChunkLayout> {};

TEST_P(LuaChunkLayoutTest, ReencodedChunkConvertsBackAndRunsIdentically) {
    const std::string native = CompileRoundTripSource();
    const std::string foreign = testkit::ReencodeLuaChunk(native, GetParam());
    LuaChunkConverter converter;
    ASSERT_TRUE(converter.Convert(foreign)) << converter.GetError();
    EXPECT_EQ(converter.GetChunk(), native);

    const std::string expected = RunRoundTripChunk(native);
    // Checked against a literal first, as two runs that both end in "load failed" would compare
    // equal below. The zero is added as a char because it would end a literal turned into
    // std::string.
    EXPECT_EQ(expected, std::string("string:n") + '\0' +
                            "ul22.5;number:2;nil;boolean:true;boolean:false;number:1.5e+300;" +
                            " error roundtrip.lua:14: attempt to index field 'missing' (a nil value)");
    EXPECT_EQ(RunRoundTripChunk(foreign), expected);
}

// Where int has 4 bytes and size_t 8, these are the four pairings of 4 and 8.
INSTANTIATE_TEST_SUITE_P(Layouts, LuaChunkLayoutTest,
                         ::testing::Values(LuaChunkLayout{}, LuaChunkLayout{.intSize = 8, .sizeTSize = 4},
                                           LuaChunkLayout{.intSize = 8, .sizeTSize = 8}, kNativeLayout));

struct HeaderCase {
    size_t offset;
    uint8_t value;
    const char* reason;
};

class LuaChunkHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LuaChunkHeaderTest, ForeignHeaderIsRefused) {
    std::string chunk = HandWrittenChunk({});
    // One byte of the 12-byte header is replaced and the rest stays valid, so the reason must come
    // from that byte.
    chunk[GetParam().offset] = static_cast<char>(GetParam().value);
    LuaChunkConverter converter;
    EXPECT_FALSE(converter.Convert(chunk));
    EXPECT_EQ(converter.GetError(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Headers, LuaChunkHeaderTest,
                         ::testing::Values(HeaderCase{1, 'X', "bad signature"},
                                           HeaderCase{4, 0x52, "unsupported version (not Lua 5.1)"},
                                           HeaderCase{5, 1, "unsupported format"},
                                           HeaderCase{6, 0, "big-endian layout"},
                                           HeaderCase{7, 2, "unsupported int size 2"},
                                           HeaderCase{8, 16, "unsupported size_t size 16"},
                                           HeaderCase{9, 8, "unsupported instruction size 8"},
                                           HeaderCase{10, 4, "unsupported number size 4"},
                                           HeaderCase{11, 1, "integral numbers"}));

TEST(LuaChunkConverterTest, EveryTruncationIsRefused) {
    const std::string chunk = testkit::ReencodeLuaChunk(CompileRoundTripSource(), {});
    // The loop stops one short of the whole chunk, which is valid. The reason depends on the field
    // that the cut hits, so the test just asks for some text.
    for (size_t size = 1; size < chunk.size(); ++size) {
        // A copy of exactly `size` bytes, so that the sanitizer sees any read past it.
        const std::vector<char> prefix(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(size));
        LuaChunkConverter converter;
        EXPECT_FALSE(converter.Convert({prefix.data(), prefix.size()})) << "size " << size;
        EXPECT_FALSE(converter.GetError().empty());
    }
}

TEST(LuaChunkConverterTest, DamagedFieldsAreRefused) {
    struct Damage {
        const char* name;
        std::string chunk;
        const char* reason;
    };
    // After the header: source name size (4), first line (4), last line (4),
    // four flag bytes, the code count.
    const std::string good = HandWrittenChunk({});
    const size_t sourceSize = 12;
    // 12 header bytes, 4 for the name's size, 6 for "=hand" with its closing zero, 8 for two line
    // numbers and 4 flag bytes put the code count at 34. The first constant's tag follows at 34 +
    // 4 + 12 + 4 = 54.
    const size_t codeCount = 12 + 4 + 6 + 8 + 4;
    const size_t firstConstantTag = codeCount + 4 + 3 * 4 + 4;
    std::vector<Damage> cases;
    cases.push_back({"huge string", good, "bad string size"});
    // 0xFFFFFFF0 added to position 16 wraps to 0 in 32 bits, so a bounds check done as such a sum
    // would let it through.
    cases.back().chunk.replace(sourceSize, 4, "\xF0\xFF\xFF\xFF", 4);
    cases.push_back({"negative count", good, "bad count"});
    cases.back().chunk.replace(codeCount, 4, "\xFF\xFF\xFF\xFF", 4);
    cases.push_back({"count beyond the end", good, "bad count"});
    // 65536 instructions of 4 bytes are far more than the chunk holds. The length is passed
    // because the literal starts with zeros.
    cases.back().chunk.replace(codeCount, 4, "\x00\x00\x01\x00", 4);
    cases.push_back({"unknown constant", good, "bad constant type 9"});
    cases.back().chunk[firstConstantTag] = 9;

    for (const Damage& damage : cases) {
        LuaChunkConverter converter;
        EXPECT_FALSE(converter.Convert(damage.chunk)) << damage.name;
        EXPECT_EQ(converter.GetError(), damage.reason) << damage.name;
    }
}

TEST(LuaChunkConverterTest, Int64ValueBeyond32BitsIsRefused) {
    LuaChunkWriter chunk(LuaChunkLayout{.intSize = 8});
    // 2^40 in the first line field has to be refused; cut to 32 bits it would turn into 0
    // unnoticed.
    chunk.NoString().Int(int64_t{1} << 40);
    LuaChunkConverter converter;
    EXPECT_FALSE(converter.Convert(chunk.Bytes()));
    EXPECT_EQ(converter.GetError(), "int value out of range");
}

TEST(LuaChunkConverterTest, NestingIsBoundedWithoutExhaustingTheStack) {
    LuaChunkConverter converter;
    EXPECT_TRUE(converter.Convert(NestedChunk(LuaChunkConverter::kMaxFunctionDepth))) << converter.GetError();
    // One level past the limit is refused, and 100000 levels must be refused too, before recursion
    // gets that deep.
    EXPECT_FALSE(converter.Convert(NestedChunk(LuaChunkConverter::kMaxFunctionDepth + 1)));
    EXPECT_EQ(converter.GetError(), "functions nested too deeply");
    EXPECT_FALSE(converter.Convert(NestedChunk(100000)));
}

TEST(LoadLuaChunkTest, RefusedChunkGivesASyntaxErrorNamingTheChunk) {
    std::string chunk = HandWrittenChunk({});
    chunk[6] = 0;  // big-endian
    NLuaState lua;
    EXPECT_EQ(LoadLuaChunk(lua.GetState(), chunk, "buf"), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(lua.GetState(), -1), "buf: big-endian layout in precompiled chunk");
    // A leading @ is dropped from the name in the message, while buf is used as it stands.
    EXPECT_EQ(LoadLuaChunk(lua.GetState(), chunk, "@System/a.lub"), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(lua.GetState(), -1), "System/a.lub: big-endian layout in precompiled chunk");
}

TEST(LoadLuaChunkTest, SourceTextIsCompiledAsItIs) {
    NLuaState lua;
    ASSERT_EQ(LoadLuaChunk(lua.GetState(), "return 6 * 7", "buf"), 0);
    ASSERT_EQ(lua_pcall(lua.GetState(), 0, 1, 0), 0);
    EXPECT_EQ(lua_tonumber(lua.GetState(), -1), 42);
    // Text is compiled by Lua itself, which shows the name of a chunk without a prefix as [string
    // "buf"].
    EXPECT_EQ(LoadLuaChunk(lua.GetState(), "return +", "buf"), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(lua.GetState(), -1), "[string \"buf\"]:1: unexpected symbol near '+'");
}

}  // namespace
