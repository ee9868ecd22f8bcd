/*
 * Checks that NLuaState owns a bare Lua state and that LoadFile reads scripts from the client
 * folder. Like Lua's own file loader, LoadFile returns a status and leaves either the compiled
 * chunk or an error message on top of the stack. The caller therefore runs the chunk itself with
 * lua_pcall, or reads the message and clears the stack.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/NLuaState.h"
#include "support/ArchiveBuilder.h"
#include "support/DiskFiles.h"
#include "support/LuaChunkWriter.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::WriteDiskFile;

// A client folder "client" beside a file that no name may reach.
class NLuaStateTest : public ::testing::Test {
protected:
    testkit::TempFolder m_folder;
    // The root is a subfolder, so a test can put a real file next to it, outside the client folder
    // but inside the temp folder.
    platform::PosixFileSystem m_files{m_folder.File("client")};
    testkit::ScopedServices m_services{{.files = &m_files}};
    ScopedArchiveSet m_archives;
    NLuaState m_lua;
};

TEST_F(NLuaStateTest, OwnsAFreshState) {
    ASSERT_TRUE(m_lua.IsValid());
    ASSERT_NE(m_lua.GetState(), nullptr);
    EXPECT_EQ(lua_gettop(m_lua.GetState()), 0);
    lua_getglobal(m_lua.GetState(), "string");
    EXPECT_TRUE(lua_isnil(m_lua.GetState(), -1));  // the user opens the libraries
}

TEST_F(NLuaStateTest, LoadFileRunsA32BitCompiledScriptOfTheClientFolder) {
    const char* source = "function main() return true, 'ok ' .. string.rep('x', 2) end";
    WriteDiskFile(m_folder.File("client/System/iteminfo_Van.lub"),
                  testkit::ReencodeLuaChunk(testkit::CompileLuaSource(source, "=iteminfo"), {}));
    lua_State* state = m_lua.GetState();
    // main calls string.rep, and a new state has no libraries, so they must be opened before main
    // runs.
    luaL_openlibs(state);
    ASSERT_EQ(m_lua.LoadFile("System/iteminfo_Van.lub"), 0) << lua_tostring(state, -1);
    // Running the loaded chunk only defines main; the function itself is called afterwards. Its
    // two results then lie at -2 (true) and -1 ("ok " plus "xx").
    ASSERT_EQ(lua_pcall(state, 0, 0, 0), 0);
    lua_getglobal(state, "main");
    ASSERT_EQ(lua_pcall(state, 0, 2, 0), 0);
    EXPECT_TRUE(lua_toboolean(state, -2));
    EXPECT_STREQ(lua_tostring(state, -1), "ok xx");
}

TEST_F(NLuaStateTest, LoadFileReportsErrorsLikeLuasFileLoader) {
    WriteDiskFile(m_folder.File("client/System/bad.lua"), "main = = 1");
    WriteDiskFile(m_folder.File("client/System/cut.lub"), testkit::LuaChunkWriter().Bytes());
    testkit::ArchiveBuilder(0x200)
        .Add("System\\archived.lua", "main = 1", 0)
        .WriteTo(m_folder.File("client/data.vrk"));
    // The archive must really be open, so that the "cannot open" for archived.lua shows that
    // LoadFile does not look into archives.
    ASSERT_TRUE(m_archives.Get().AddArchive("data.vrk"));

    struct Case {
        const char* name;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"System/missing.lub", LUA_ERRFILE, "cannot open System/missing.lub"},
        {"System/archived.lua", LUA_ERRFILE, "cannot open System/archived.lua"},
        {"../outside.lua", LUA_ERRFILE, "cannot open ../outside.lua"},
        {"System/bad.lua", LUA_ERRSYNTAX, "System/bad.lua:1: unexpected symbol near '='"},
        {"System/cut.lub", LUA_ERRSYNTAX, "System/cut.lub: truncated chunk in precompiled chunk"},
    };
    // This file exists, so the error for "../outside.lua" comes from the path leaving the client
    // folder and not from an absent file.
    WriteDiskFile(m_folder.File("outside.lua"), "main = 1");
    for (const Case& item : cases) {
        EXPECT_EQ(m_lua.LoadFile(item.name), item.status) << item.name;
        EXPECT_STREQ(lua_tostring(m_lua.GetState(), -1), item.message);
        // Clears the message, so that the next case cannot read an old one if its call pushes
        // nothing.
        lua_settop(m_lua.GetState(), 0);
    }
}

}  // namespace
