#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "script/CLuaBridge.h"
#include "script/SavedSettingsSandbox.h"
#include "support/TempFolder.h"

namespace {

// A main script state as the data scripts leave it: an option table with
// defaults, the option query, and a helper that indexes the globals by name
// as the external-settings scripts do.
constexpr const char* kDataScripts = R"(
OptionInfoList = { WIDTH = 1024, Bgm_Volume = 80 }
LoadOrder = { "data" }
Helper = { value = 1, run = function() return "helper" end }
function l_GetOptionValue(key)
    local value = OptionInfoList[key]
    if value == nil then return -1 end
    return value
end
function GetTableIntValueForC(tableName, key) return _G[tableName][key] end
)";

// What must hold in the main state after a refused file: the defaults, the
// real functions and libraries, the string metatable, nothing of the file.
constexpr const char* kMainUntouched =
    "OptionInfoList.WIDTH == 1024 and OptionInfoList.Bgm_Volume == 80 and Injected == nil and "
    "l_GetOptionValue('WIDTH') == 1024 and type(os.execute) == 'function' and package.path ~= '/tmp/?.lua' "
    "and "
    "getmetatable('').__index == string and ('x'):upper() == 'X' and type(_G) == 'table' and _G.os == os";

// Every hostile file first writes an option and a new global, so that a
// refused file shows that none of its values arrived.
constexpr const char* kPrefix = "OptionInfoList['WIDTH'] = 1\r\nInjected = 1\r\n";

class SavedSettingsSandboxTest : public ::testing::Test {
protected:
    SavedSettingsSandboxTest() {
        m_main.Init();
        Run(kDataScripts);
    }

    void Run(const std::string& source) {
        ASSERT_EQ(luaL_dostring(m_main.GetState(), source.c_str()), 0) << lua_tostring(m_main.GetState(), -1);
    }

    // The truth of a Lua expression in the main state.
    bool MainHolds(const std::string& expression) {
        lua_State* state = m_main.GetState();
        if (luaL_dostring(state, ("return " + expression).c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(state, -1);
            lua_pop(state, 1);
            return false;
        }
        const bool holds = lua_toboolean(state, -1) != 0;
        lua_settop(state, 0);
        return holds;
    }

    bool RunFile(const std::string& chunk, std::string& error) {
        return RunSavedSettings(m_main.GetState(), chunk, "SaveData\\OptionInfo", error);
    }

    testkit::TempFolder m_folder;
    CLuaBridge m_main;
};

TEST_F(SavedSettingsSandboxTest, HostileFilesGiveOneMessageAndLeaveTheMainStateAsItWas) {
    const std::string marker = m_folder.File("command-ran");
    const std::string command = "'touch " + marker + "'";
    const struct {
        std::string script;
        const char* message;  // a part of the one message
    } cases[] = {
        // Ways to the process and file libraries.
        {"GetTableIntValueForC('_G', 'os').execute(" + command + ")",
         "attempt to call global 'GetTableIntValueForC'"},
        {"os.execute(" + command + ")", "attempt to index global 'os'"},
        {"_G.os.execute(" + command + ")", "attempt to index global '_G'"},
        {"getfenv(0).os.execute(" + command + ")", "attempt to call global 'getfenv'"},
        {"getmetatable('').__index.os = 1", "attempt to call global 'getmetatable'"},
        {"loadstring('os.execute(" + std::string("\\'touch ") + marker + "\\')')()",
         "attempt to call global 'loadstring'"},
        {"load(function() return nil end)", "attempt to call global 'load'"},
        {"require('os').execute(" + command + ")", "attempt to call global 'require'"},
        {"module('evil')", "attempt to call global 'module'"},
        {"dofile('/etc/passwd')", "attempt to call global 'dofile'"},
        {"io.popen(" + command + ")", "attempt to index global 'io'"},
        {"package.loadlib('libc.so.6', 'system')", "attempt to index global 'package'"},
        {"debug.getregistry()", "attempt to index global 'debug'"},
        {"rawset(OptionInfoList, 'WIDTH', 2)", "attempt to call global 'rawset'"},
        {"setmetatable({}, {})", "attempt to call global 'setmetatable'"},
        {"string.dump(print)", "attempt to call field 'dump'"},
        {"coroutine.wrap(function() end)()", "attempt to index global 'coroutine'"},
        // Scripts that would never end.
        {"while true do pcall(function() while true do end end) end", "attempt to call global 'pcall'"},
        {"while true do xpcall(function() while true do end end, print) end",
         "attempt to call global 'xpcall'"},
        {"while true do end", "the saved settings run too long"},
        {"local t = { 3, 2, 1 } table.sort(t, function(a, b) while true do end end)",
         "the saved settings run too long"},
        {"local function f() return f() end f()", "the saved settings run too long"},
        {"local function f() f() end f()", "stack overflow"},
        // Unbounded work and memory in library code.
        {"x = string.rep('x', 2^34)", "string.rep would make more than 4096 bytes"},
        {"x = ('x'):rep(1e300)", "string.rep would make more than 4096 bytes"},
        {"x = ('a'):rep(4000):find(('.-'):rep(20) .. 'b')", "attempt to call method 'find'"},
        {"x = string.gsub(('a'):rep(4000), '(.-)*b', '')", "attempt to call field 'gsub'"},
        {"for w in string.gmatch('aaa', 'a') do end", "attempt to call field 'gmatch'"},
        {"x = unpack({}, 1, 1e8)", "too many results to unpack"},
        {"t = {} for i = 1, 1e9 do t[i] = i end", "bytes of memory"},
        {"s = 'x' for i = 1, 40 do s = s .. s end", "bytes of memory"},
        // Values that may not cross into the main state.
        {"t = {} for i = 1, 100 do t = { t } end", "the saved value 't' nests tables more than 8 deep"},
        {"t = {} t[1] = t", "the saved value 't' nests tables more than 8 deep"},
        {"t = {} for i = 1, 20000 do t[i] = i end", "more than 16384 values"},
        {"s = ('x'):rep(4096) .. 'y'", "the saved value 's' holds a text longer than 4096 bytes"},
        {"l_GetOptionValue = function() while true do end end",
         "the saved value 'l_GetOptionValue' holds a function"},
        {"Options = { query = tostring }", "the saved value 'Options' holds a function"},
        {"l_GetOptionValue = 5", "the saved settings may not change 'l_GetOptionValue'"},
        {"os = { execute = 1 }", "the saved settings may not change 'os'"},
        {"package = { path = '/tmp/?.lua' }", "the saved settings may not change 'package'"},
        {"_G = { Injected = 2 }", "the saved settings may not change '_G'"},
        {"Helper = { run = 1 }", "the saved settings may not change 'Helper'"},
        {"OptionInfoList = 1", "the saved settings may not change 'OptionInfoList'"},
        // Damaged files.
        {"x = " + std::string(300, '{') + std::string(300, '}'), "syntax levels"},
        {"error({})", "(error object is a table value)"},
    };
    for (const auto& item : cases) {
        std::string error;
        EXPECT_FALSE(RunFile(kPrefix + item.script, error)) << item.script;
        EXPECT_NE(error.find(item.message), std::string::npos) << item.script << "\n" << error;
        EXPECT_TRUE(MainHolds(kMainUntouched)) << item.script;
        EXPECT_FALSE(std::filesystem::exists(marker)) << item.script;
    }
}

TEST_F(SavedSettingsSandboxTest, PrecompiledFilesAreRefused) {
    std::string error;
    EXPECT_FALSE(RunFile(std::string("\x1bLua\x51") + "junk", error));
    EXPECT_EQ(error, "precompiled saved settings are not loaded");
    EXPECT_TRUE(MainHolds(kMainUntouched));
}

TEST_F(SavedSettingsSandboxTest, FilesTheClientWritesLoadTheirValues) {
    std::string error;
    // The option lines as the option writer makes them.
    ASSERT_TRUE(
        RunFile("CmdOnOffList = { [\"/snap\"] = 1 }\r\n"
                "OptionInfoList[\"WIDTH\"] = 1280\r\n"
                "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n"
                "OptionInfoList[\"SkinName\"] = \"Dark\\\"Skin\"\r\n",
                error))
        << error;
    EXPECT_TRUE(MainHolds(
        "l_GetOptionValue('WIDTH') == 1280 and OptionInfoList.Bgm_Volume == 80 and "
        "OptionInfoList.Outdoor_ViewLatitude == -45 and OptionInfoList.SkinName == 'Dark\"Skin' and "
        "CmdOnOffList['/snap'] == 1"));

    // A chat window layout as the chat window writes it.
    ASSERT_TRUE(RunFile(
        "CanDragWnd = 1\r\n\r\n"
        "ChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n"
        "\tTabState = \"On\",\r\n\tTabName = [[General]],\r\n\toption1 = 1,\r\n\toption22 = 0,\r\n}\r\n\r\n"
        "ChatSubWnd_2 = {\r\n\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 300,\r\n\tHeight = 200,\r\n"
        "\tTabState = \"Off\",\r\n\tTabName = \"Party\",\r\n\toption1 = 0,\r\n}\r\n\r\n",
        error))
        << error;
    EXPECT_TRUE(
        MainHolds("CanDragWnd == 1 and ChatSubWnd_1.TabName == 'General' and ChatSubWnd_1.option1 == 1 and "
                  "ChatSubWnd_2.TabState == 'Off' and ChatSubWnd_2.Width == 300"));

    // Nested tables, a table the data scripts made and extended by the file,
    // and the little arithmetic a file may do.
    ASSERT_TRUE(RunFile(
        "UserHotKeys = { [1] = { [2] = { key = 65, modifier = 0, text = 'Attack' } } }\r\n"
        "LoadOrder = LoadOrder or {}\r\nLoadOrder[#LoadOrder + 1] = 'saved'\r\n"
        "Computed = string.format('%d-%s', math.floor(2.5), ('ab'):upper()) .. #('xyz') .. ('-'):rep(3)\r\n"
        "HelperType = type(Helper.run)\r\nHelper.value = 2\r\n",
        error))
        << error;
    EXPECT_TRUE(
        MainHolds("UserHotKeys[1][2].key == 65 and UserHotKeys[1][2].text == 'Attack' and "
                  "#LoadOrder == 2 and LoadOrder[1] == 'data' and LoadOrder[2] == 'saved' and "
                  "Computed == '2-AB3---'"));
    // Copies of the main state's data hold no functions; its own are kept.
    EXPECT_TRUE(MainHolds("HelperType == 'nil' and Helper.value == 2 and Helper.run() == 'helper'"));
}

TEST_F(SavedSettingsSandboxTest, EveryFileRunsInAFreshStateAndMainTablesKeepTheirMetatables) {
    Run("setmetatable(OptionInfoList, { __index = { Effect_Volume = 70 } })");
    std::string error;
    // Changes to the file's own libraries are neither copied nor kept.
    ASSERT_TRUE(
        RunFile("string.upper = nil\r\ntable = 5\r\ntype = 1\r\nOptionInfoList.WIDTH = 800\r\n", error))
        << error;
    ASSERT_TRUE(RunFile("Upper = ('a'):upper()\r\nTableType = type(table)\r\n", error)) << error;
    EXPECT_TRUE(
        MainHolds("Upper == 'A' and TableType == 'table' and type(type) == 'function' and "
                  "type(table.insert) == 'function' and OptionInfoList.WIDTH == 800 and "
                  "OptionInfoList.Effect_Volume == 70"));
}

}  // namespace
