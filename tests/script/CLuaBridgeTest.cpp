/*
 * Exercises the script bridge with a live Lua state, real files in a temporary folder and message
 * boxes that are recorded instead of shown. A fixture installs the file and message box services,
 * then starts a bridge holding two C functions before the test body runs. Tests place scripts on
 * disk, in an archive or directly in the state, call the bridge, and compare the return value, the
 * recorded boxes and the height of the Lua stack. Calls are described by a format string: letters
 * before '>' are arguments, letters after it are results written through pointers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "support/ArchiveBuilder.h"
#include "support/DiskFiles.h"
#include "support/LuaChunkWriter.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::WriteDiskFile;

// On an argument that is neither a number nor numeric text, luaL_checknumber raises a Lua error
// and does not return, which FailedCallsAreShownCaptionedWithTheFunctionName uses to get a message
// out of a native. The returned 1 is the number of pushed results, not a status.
int Twice(lua_State* state) {
    lua_pushnumber(state, 2 * luaL_checknumber(state, 1));
    return 1;
}

// Reads no arguments, so it can be called with a format such as ">d" that has results only.
int Answer(lua_State* state) {
    lua_pushnumber(state, 42);
    return 1;
}

// A client folder with its data folder on disk, an empty archive set and a
// bridge with two natives.
class CLuaBridgeTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the services and the archive set are already
    // in place when the state is opened.
    CLuaBridgeTest() { m_bridge.Init(); }

    // Paths are relative to the folder m_files has as its root, so the bridge reaches
    // "client/data/x" as "data/x".
    void WriteClientFile(const std::string& relative, const std::string& content) {
        WriteDiskFile(m_folder.File("client/" + relative), content);
    }

    // Runs test set-up code in the bridge's state.
    void Run(const char* source) {
        // luaL_dostring gives nonzero on a compile or run error and leaves the message on top of
        // the stack. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(luaL_dostring(m_bridge.GetState(), source), 0) << lua_tostring(m_bridge.GetState(), -1);
    }

    std::string Global(const char* name) {
        lua_getglobal(m_bridge.GetState(), name);
        const char* text = lua_tostring(m_bridge.GetState(), -1);
        // The text belongs to Lua and may be collected once its value is popped, so it is copied
        // before lua_pop.
        std::string value = text ? text : "<none>";
        lua_pop(m_bridge.GetState(), 1);
        return value;
    }

    // The index of the top value equals the number of values, so 0 means an empty stack. Not
    // usable after Close, when GetState is null.
    int StackTop() { return lua_gettop(m_bridge.GetState()); }

    // Counts the fixture's own recorder over the whole test so far. The ASSERT on the size guards
    // the [0] accesses below it.
    void ExpectOneBox(const std::string& title, const std::string& text) {
        ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
        EXPECT_EQ(m_boxes.ShownBoxes()[0].title, title);
        EXPECT_EQ(m_boxes.ShownBoxes()[0].text, text);
        EXPECT_EQ(m_boxes.ShownBoxes()[0].style, platform::MB_OK);
    }

    // Declaration order matters here: m_files needs the folder's path, and m_services is given the
    // addresses of m_boxes and m_files. Members are destroyed in reverse, so the bridge goes
    // first, while the services it may use still exist.
    testkit::TempFolder m_folder;
    // The root is a subfolder, not the temporary folder itself, which leaves a place next to it
    // where a file written outside the client folder would show up.
    platform::PosixFileSystem m_files{m_folder.File("client")};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{{.messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
    // The strings are the global names under which scripts and CallFunc find the two functions.
    CLuaBridge m_bridge{{{"Twice", Twice}, {"Answer", Answer}}};
};

TEST_F(CLuaBridgeTest, WithoutAStateEveryOperationGivesItsNoStateResult) {
    // The script exists on disk, so the failed LoadScript below comes from the closed state and
    // not from a missing file.
    WriteClientFile("data/LuaFiles514/a.lua", "x = 1");
    m_bridge.Close();
    EXPECT_EQ(m_bridge.GetState(), nullptr);
    int32_t number = 7;
    EXPECT_FALSE(m_bridge.LoadScript("a", true, false));
    EXPECT_FALSE(m_bridge.CallFunc("Answer", ">d", &number));
    EXPECT_FALSE(m_bridge.CallTableFunc("string", "len", "s>d", "abc", &number));
    EXPECT_FALSE(m_bridge.IsTable("string"));
    // Without a state the number queries give 0. With a state, a name that holds no number gives
    // -1 instead.
    EXPECT_EQ(m_bridge.GetGlobalNumber("x"), 0);
    EXPECT_EQ(m_bridge.GetTableNumber("t", 1), 0);
    // The result pointer was never written: 7 is still the value set before the calls.
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CLuaBridgeTest, InitOpensTheStandardLibrariesAndRegistersTheNatives) {
    for (const char* library : {"string", "table", "math", "io", "os", "debug", "package", "coroutine"}) {
        EXPECT_TRUE(m_bridge.IsTable(library)) << library;
    }
    // In "d>d" the first letter takes 21 from the argument list and the second stores the result
    // through &doubled, so Twice gives 2 * 21 = 42.
    int32_t doubled = 0;
    EXPECT_TRUE(m_bridge.CallFunc("Twice", "d>d", 21, &doubled));
    EXPECT_EQ(doubled, 42);

    // A second Init starts over: script globals are gone, natives are back.
    Run("leftover = 1");
    m_bridge.Init();
    // -1 is the answer of a live state for an undefined global, so this also shows that the second
    // Init left a working state.
    EXPECT_EQ(m_bridge.GetGlobalNumber("leftover"), -1);
    int32_t answer = 0;
    EXPECT_TRUE(m_bridge.CallFunc("Answer", ">d", &answer));
    EXPECT_EQ(answer, 42);
}

// Scripts write their files with io.open, naming them as game paths of the
// client folder, whatever the process's working folder is.
TEST_F(CLuaBridgeTest, IoOpenFindsItsFilesInTheClientFolder) {
    // The file exists beforehand, so the script's "wb" has to replace its content rather than
    // create it.
    WriteClientFile("SaveData/OptionInfo.lua", "old part\r\n");
    WriteClientFile("data/Read.txt", "read me");
    // The raw string hands both backslashes to Lua, whose own string syntax turns them into one.
    // The read uses "DATA/read.TXT" for a file stored as data/Read.txt, so the lookup has to
    // accept either separator and ignore case.
    Run(R"(
        local file = io.open("SaveData\\OptionInfo.lua", "wb")
        file:write("new part\r\n")
        file:close()
        local read = io.open("DATA/read.TXT")
        Read = read:read("*a")
        read:close()
        Missing, MissingText = io.open("SaveData\\none.lua")
        Outside, OutsideText = io.open("..\\outside.txt", "wb")
        Absolute = io.open("/tmp/x.txt", "wb")
    )");
    // The exact "\r\n" shows that binary mode writes line ends unchanged.
    EXPECT_EQ(testkit::ReadDiskFile(m_folder.File("client/SaveData/OptionInfo.lua")), "new part\r\n");
    EXPECT_EQ(Global("Read"), "read me");
    // A failed io.open returns nil and a message, as in plain Lua, so scripts can test the first
    // result without an error being raised.
    EXPECT_EQ(Global("Missing"), "<none>");
    EXPECT_NE(Global("MissingText"), "<none>");
    EXPECT_EQ(Global("Outside"), "<none>");
    // The message begins with the path as the script wrote it, not with a resolved disk path.
    EXPECT_EQ(Global("OutsideText"), "..\\outside.txt: refused: outside the client folder");
    EXPECT_EQ(Global("Absolute"), "<none>");
    // "..\\outside.txt" would land next to the client folder. Checking the disk as well shows that
    // the refusal came before a file was created.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("outside.txt")));
    EXPECT_EQ(StackTop(), 0);
}

TEST_F(CLuaBridgeTest, LoadScriptPrefersThe32BitCompiledChunkOverTheSource) {
    // The source is compiled on the test host and then re-encoded into the default chunk layout.
    // Both files set the same global to different values, so its content tells which one was run.
    const std::string compiled =
        testkit::ReencodeLuaChunk(testkit::CompileLuaSource("which = 'lub'", "=compiled"), {});
    WriteClientFile("data/LuaFiles514/Lua Files/DataInfo/QuestInfo_f.lub", compiled);
    WriteClientFile("data/LuaFiles514/Lua Files/DataInfo/QuestInfo_f.lua", "which = 'lua'");
    // The name has no extension and no script folder; the bridge adds both, trying the .lub file
    // before the .lua file.
    EXPECT_TRUE(m_bridge.LoadScript("Lua Files\\DataInfo\\QuestInfo_f", true, false));
    EXPECT_EQ(Global("which"), "lub");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CLuaBridgeTest, LoadScriptRunsTheSourceWhenThereIsNoCompiledChunk) {
    WriteClientFile("data/LuaFiles514/Lua Files/a.lua", "which = 'lua'");
    EXPECT_TRUE(m_bridge.LoadScript("Lua Files\\a", true, false));
    EXPECT_EQ(Global("which"), "lua");
}

TEST_F(CLuaBridgeTest, LoadScriptOfAMissingScriptFailsSilently) {
    // A decoy: with the second argument true the script is looked for below data/LuaFiles514, so
    // this file in LuaFiles514 must not be picked up.
    WriteClientFile("LuaFiles514/a.lua", "which = 'outside the data folder'");
    EXPECT_FALSE(m_bridge.LoadScript("a", true, false));
    EXPECT_FALSE(m_bridge.LoadScript("missing", false, true));
    EXPECT_EQ(Global("which"), "<none>");
    // A script that is not found is reported by the return value alone. A script that is found but
    // fails also shows a box.
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CLuaBridgeTest, LoadScriptFindsScriptsInTheArchives) {
    // WriteTo needs the client folder, which otherwise comes into being only with the first
    // WriteClientFile. No script is on disk yet, so the first two loads can succeed only through
    // the archive.
    std::filesystem::create_directories(m_folder.File("client"));
    testkit::ArchiveBuilder(0x200)
        .Add("data\\LuaFiles514\\packed.lua", "which = 'data archive'", 0)
        .Add("LuaFiles514\\named.lua", "named = 'by its own name'", 0)
        .Add("SaveData\\UserKeys_s.lua", "keys = 'archived'", 0)
        .WriteTo(m_folder.File("client/data.vrk"));
    // The archive is named relative to the client folder. ASSERT is used because the loads below
    // mean nothing without it.
    ASSERT_TRUE(m_archives.Get().AddArchive("data.vrk"));

    // With true, "packed" becomes data\LuaFiles514\packed.lua. With both flags false, "named"
    // becomes LuaFiles514\named.lua.
    EXPECT_TRUE(m_bridge.LoadScript("packed", true, false));
    EXPECT_EQ(Global("which"), "data archive");
    EXPECT_TRUE(m_bridge.LoadScript("named", false, false));
    EXPECT_EQ(Global("named"), "by its own name");
    // Files the client saves itself are read from the disk only.
    EXPECT_FALSE(m_bridge.LoadScript("SaveData\\UserKeys_s", false, true));
    // The archived entry of the same name was just passed over, as the third argument is true.
    // Once the file is on disk the same call succeeds and yields 'saved', not 'archived'.
    WriteClientFile("SaveData/UserKeys_s.lua", "keys = 'saved'");
    EXPECT_TRUE(m_bridge.LoadScript("SaveData\\UserKeys_s", false, true));
    EXPECT_EQ(Global("keys"), "saved");
}

TEST_F(CLuaBridgeTest, ScriptErrorsAreShownCaptionedWithTheScriptName) {
    struct Case {
        const char* source;
        const char* text;
    };
    const Case cases[] = {
        {"x = 1\nx = = 2", "[string \"buf\"]:2: unexpected symbol near '='\n"},
        {"\nerror('no quest table')", "[string \"buf\"]:2: no quest table\n"},
        {"error({})", "(error object is a table value)\n"},
        {"error(12, 0)", "12\n"},
    };
    for (const Case& item : cases) {
        WriteClientFile("data/LuaFiles514/Lua Files/DataInfo/QuestInfo_f.lua", item.source);
        // A fresh recorder for each round lets the check expect exactly one box. Only the message
        // boxes are replaced; the script is still found through the fixture's files.
        testkit::RecordingMessageBoxes boxes;
        testkit::ScopedServices services{{.messageBoxes = &boxes}};
        EXPECT_FALSE(m_bridge.LoadScript("Lua Files\\DataInfo\\QuestInfo_f", true, false)) << item.source;
        ASSERT_EQ(boxes.ShownBoxes().size(), 1u) << item.source;
        EXPECT_EQ(boxes.ShownBoxes()[0].title, "Lua Files\\DataInfo\\QuestInfo_f");
        EXPECT_EQ(boxes.ShownBoxes()[0].text, item.text);
        // The error value must not stay behind on the stack after the box is shown.
        EXPECT_EQ(StackTop(), 0);
    }
}

TEST_F(CLuaBridgeTest, CompiledChunkOfAForeignLayoutIsRefused) {
    testkit::LuaChunkLayout bigEndian;
    // Only this header field differs from the default layout, so the refusal can be traced to the
    // byte order.
    bigEndian.endianness = 0;
    WriteClientFile("data/LuaFiles514/a.lub", testkit::LuaChunkWriter(bigEndian).Bytes());
    EXPECT_FALSE(m_bridge.LoadScript("a", true, false));
    ExpectOneBox("a", "buf: big-endian layout in precompiled chunk\n");
    EXPECT_EQ(StackTop(), 0);
}

TEST_F(CLuaBridgeTest, CallFuncPassesEachArgumentKind) {
    // Describe returns "type:value" for each argument it receives. The inner parentheses cut
    // select(i, ...) down to one value, since it otherwise returns everything from position i on.
    Run("function Describe(...) local t = {} "
        "for i = 1, select('#', ...) do t[i] = type((select(i, ...))) .. ':' .. tostring((select(i, ...))) "
        "end "
        "return table.concat(t, ' ') end");
    const char* text = nullptr;
    // 'l' takes eight bytes and the value after it still comes out right;
    // only the lowest byte of a 'b' value counts.
    ASSERT_TRUE(m_bridge.CallFunc("Describe", "dlsbbd>s", -3, 2.5, "txt", 0x100, 0x101, 77, &text));
    // 0x100 has the low byte 0 and becomes false; 0x101 has the low byte 1 and becomes true. The
    // final 77 is right only if each earlier letter took its proper width from the argument list.
    EXPECT_STREQ(text, "number:-3 number:2.5 string:txt boolean:false boolean:true number:77");
    ASSERT_TRUE(m_bridge.CallFunc("Describe", ">s", &text));
    // With no arguments, Describe joins an empty table, which gives an empty string and not a null
    // pointer.
    EXPECT_STREQ(text, "");
}

TEST_F(CLuaBridgeTest, CallFuncConvertsEachResultKind) {
    Run("function Values() return 2.9, -2.9, '7.8', {}, {}, 0, nil, false, '1.5', 12, {} end");
    // Each variable starts with a value other than the expected one, so a result that is not
    // written makes its check fail.
    int32_t positive = 0, negative = 0, numericText = 0, table = 5;
    bool tableFlag = false, zeroFlag = false, nilFlag = true, falseFlag = true;
    double real = 0;
    const char* number = nullptr;
    const char* notText = "untouched";
    ASSERT_TRUE(m_bridge.CallFunc("Values", ">ddddbbbblss", &positive, &negative, &numericText, &table,
                                  &tableFlag, &zeroFlag, &nilFlag, &falseFlag, &real, &number, &notText));
    EXPECT_EQ(positive, 2);
    // Numbers are cut toward zero: -2.9 gives -2, where rounding down would give -3. The text
    // '7.8' is first read as a number and then cut to 7.
    EXPECT_EQ(negative, -2);
    EXPECT_EQ(numericText, 7);
    EXPECT_EQ(table, 0);
    EXPECT_TRUE(tableFlag);
    EXPECT_TRUE(zeroFlag);  // only nil and false are false in Lua
    EXPECT_FALSE(nilFlag);
    EXPECT_FALSE(falseFlag);
    EXPECT_EQ(real, 1.5);
    EXPECT_STREQ(number, "12");
    // A table has no text, so 's' stores a null pointer. Callers have to check for it before using
    // the string.
    EXPECT_EQ(notText, nullptr);
}

TEST_F(CLuaBridgeTest, MissingResultsReadAsNil) {
    Run("function One() return 'only' end");
    const char* first = nullptr;
    const char* text = "stale";
    int32_t number = 9;
    bool flag = true;
    double real = 9.5;
    // The function returns one value but five are asked for. The missing four count as nil and
    // overwrite the old contents with null, 0, false and 0.0.
    ASSERT_TRUE(m_bridge.CallFunc("One", "d>ssdbl", 1, &first, &text, &number, &flag, &real));
    EXPECT_STREQ(first, "only");
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(real, 0.0);
}

TEST_F(CLuaBridgeTest, TwelveResults) {
    Run("function Many(n) return 'name', n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9, n "
        "+ 10 "
        "end");
    const char* name = nullptr;
    int32_t values[11] = {};
    // One name and eleven numbers make twelve results, matched to the pointers by position: with n
    // = 100, values[0] is 100 and values[10] is 110.
    ASSERT_TRUE(m_bridge.CallFunc("Many", "d>sddddddddddd", 100, &name, &values[0], &values[1], &values[2],
                                  &values[3], &values[4], &values[5], &values[6], &values[7], &values[8],
                                  &values[9], &values[10]));
    EXPECT_STREQ(name, "name");
    for (int index = 0; index < 11; ++index) EXPECT_EQ(values[index], 100 + index);
}

TEST_F(CLuaBridgeTest, StackIsEmptiedAfterResultsAndKeptWithout) {
    Run("calls = 0 function Count(a, b) calls = calls + (a or 0) + (b or 0) return calls end");
    // A marker from the caller, to see which kinds of call leave foreign values on the stack.
    lua_pushstring(m_bridge.GetState(), "caller's value");
    EXPECT_TRUE(m_bridge.CallFunc("Count", "dd", 1, 2));
    EXPECT_TRUE(m_bridge.CallFunc("Count", ""));
    EXPECT_EQ(StackTop(), 1);
    // The first call adds 1 + 2. The second passes nothing, so a and b are nil and count as 0, and
    // the total stays 3.
    EXPECT_EQ(m_bridge.GetGlobalNumber("calls"), 3);
    int32_t calls = 0;
    EXPECT_TRUE(m_bridge.CallFunc("Count", "dd>d", 3, 4, &calls));
    EXPECT_EQ(calls, 10);
    // A call that fetches results clears the whole stack, the caller's marker included. Code that
    // keeps values there must take them off before such a call.
    EXPECT_EQ(StackTop(), 0);
}

TEST_F(CLuaBridgeTest, FailedCallsAreShownCaptionedWithTheFunctionName) {
    // luaL_dostring uses the source text as the chunk name, which is why the expected message
    // quotes this whole line.
    Run("function Broken(n) error('no ' .. n) end");
    struct Case {
        const char* function;
        const char* text;
    };
    const Case cases[] = {
        {"Missing", "attempt to call a nil value\n"},
        {"Broken", "[string \"function Broken(n) error('no ' .. n) end\"]:1: no 5\n"},
        {"Twice", "bad argument #1 to '?' (number expected, got string)\n"},
    };
    for (const Case& item : cases) {
        testkit::RecordingMessageBoxes boxes;
        testkit::ScopedServices services{{.messageBoxes = &boxes}};
        // Pushed anew in each round, because a failed call empties the stack, including values it
        // did not push.
        lua_pushstring(m_bridge.GetState(), "caller's value");
        int32_t result = -1;
        // The variable arguments must match the letters in type, so a text argument needs a call
        // of its own with "s>d".
        const bool called = std::string(item.function) == "Twice"
                                ? m_bridge.CallFunc(item.function, "s>d", "text", &result)
                                : m_bridge.CallFunc(item.function, "d>d", 5, &result);
        EXPECT_FALSE(called) << item.function;
        // A failed call leaves the result variables as they were.
        EXPECT_EQ(result, -1) << item.function;
        ASSERT_EQ(boxes.ShownBoxes().size(), 1u) << item.function;
        EXPECT_EQ(boxes.ShownBoxes()[0].title, item.function);
        EXPECT_EQ(boxes.ShownBoxes()[0].text, item.text);
        EXPECT_EQ(StackTop(), 0);
    }
}

TEST_F(CLuaBridgeTest, UnknownArgumentLetterStopsTheCall) {
    Run("calls = 0 function Count() calls = calls + 1 return calls end");
    int32_t result = -1;
    // The arguments are read from left to right. The 'x' is met before the function runs, so calls
    // stays 0 and the result is not written.
    EXPECT_FALSE(m_bridge.CallFunc("Count", "dx>d", 1, &result));
    ExpectOneBox("Count", "invalid option (x)");
    EXPECT_EQ(m_bridge.GetGlobalNumber("calls"), 0);
    EXPECT_EQ(result, -1);
}

TEST_F(CLuaBridgeTest, UnknownResultLetterSkipsItsPosition) {
    Run("function Three() return 1, 2, 3, 4 end");
    int32_t first = 0, third = 0, fourth = 0;
    // Only the first '>' separates arguments from results. Positions 2 ('x') and 4 (the second
    // '>') are skipped without taking a pointer, so three pointers serve five positions. The last
    // 'd' reads the fifth result, which Three does not return, and gets 0. The call still counts
    // as a success.
    EXPECT_TRUE(m_bridge.CallFunc("Three", ">dxd>d", &first, &third, &fourth));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(fourth, 0);  // the second '>' took the fourth value's place
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "invalid option (x)");
    EXPECT_EQ(m_boxes.ShownBoxes()[1].text, "invalid option (>)");
    EXPECT_EQ(m_boxes.ShownBoxes()[1].title, "Three");
}

TEST_F(CLuaBridgeTest, CallTableFuncCallsAFunctionOfAGlobalTable) {
    Run("TB_Layer_Priority = { IsHelmRobe = function(id) return id == 2 end }");
    lua_pushstring(m_bridge.GetState(), "caller's value");
    EXPECT_TRUE(m_bridge.CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d", 2));
    // The table and the function fetched for the call are gone again, while the caller's value
    // remains because no results were asked for.
    EXPECT_EQ(StackTop(), 1);
    bool isRobe = false;
    EXPECT_TRUE(m_bridge.CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d>b", 2, &isRobe));
    EXPECT_TRUE(isRobe);
    EXPECT_EQ(StackTop(), 0);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CLuaBridgeTest, CallTableFuncOnAMissingTableFailsWithABox) {
    bool result = true;
    EXPECT_FALSE(m_bridge.CallTableFunc("tblLapineDdukddakBox", "get_need_item_count", "d>b", 1, &result));
    // The caption is the function's name, not the table's, although the table is what is missing.
    ExpectOneBox("get_need_item_count", "attempt to index a nil value\n");
    EXPECT_TRUE(result);
    EXPECT_EQ(StackTop(), 0);
}

TEST_F(CLuaBridgeTest, GlobalQueries) {
    // Prepares one global of each kind. Computed has no stored keys and answers through __index
    // with twice the key.
    Run("CanDragWnd = 1.9 Negative = -1.9 Text = '12' Name = 'abc' ChatSubWnd_1 = {} "
        "JobInheritTable = { [4001] = 7.5, [5] = 'x' } "
        "Computed = setmetatable({}, { __index = function(t, key) return key * 2 end })");
    EXPECT_EQ(m_bridge.GetGlobalNumber("CanDragWnd"), 1);
    // -1.9 is cut to -1, the same number that stands for "not a number", so the return value alone
    // does not tell the two apart.
    EXPECT_EQ(m_bridge.GetGlobalNumber("Negative"), -1);
    EXPECT_EQ(m_bridge.GetGlobalNumber("Text"), 12);
    EXPECT_EQ(m_bridge.GetGlobalNumber("Name"), -1);
    EXPECT_EQ(m_bridge.GetGlobalNumber("ChatSubWnd_1"), -1);
    EXPECT_EQ(m_bridge.GetGlobalNumber("Missing"), -1);
    EXPECT_TRUE(m_bridge.IsTable("ChatSubWnd_1"));
    EXPECT_FALSE(m_bridge.IsTable("Name"));
    EXPECT_FALSE(m_bridge.IsTable("Missing"));
    EXPECT_FALSE(m_bridge.IsFunction("ChatSubWnd_1"));
    EXPECT_FALSE(m_bridge.IsFunction("Missing"));
    // A function written in C counts as well as one written in Lua.
    EXPECT_TRUE(m_bridge.IsFunction("setmetatable"));
    EXPECT_EQ(m_bridge.GetTableNumber("JobInheritTable", 4001), 7);
    EXPECT_EQ(m_bridge.GetTableNumber("JobInheritTable", 5), -1);
    EXPECT_EQ(m_bridge.GetTableNumber("JobInheritTable", 6), -1);
    EXPECT_EQ(m_bridge.GetTableNumber("Name", 1), -1);
    // Table reads honour metamethods: key 21 is not stored, so __index computes 42.
    EXPECT_EQ(m_bridge.GetTableNumber("Computed", 21), 42);
    EXPECT_EQ(StackTop(), 0);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CLuaBridgeTest, ErrorsOfGlobalMetamethodsAreCaughtAndShown) {
    // A script that forbids reading undeclared globals.
    Run("setmetatable(_G, { __index = function(t, name) error('undeclared ' .. name, 2) end })");
    // From here on, merely looking up an undefined global raises an error, so the lookups
    // themselves have to run protected.
    lua_pushstring(m_bridge.GetState(), "caller's value");
    EXPECT_FALSE(m_bridge.IsTable("ChatSubWnd_1"));
    EXPECT_EQ(m_bridge.GetGlobalNumber("CanDragWnd"), -1);
    EXPECT_EQ(m_bridge.GetTableNumber("JobInheritTable", 1), -1);
    // The three failed queries restore the stack to what the caller had, unlike a failed CallFunc,
    // which empties it.
    EXPECT_EQ(StackTop(), 1);
    int32_t result = 0;
    EXPECT_FALSE(m_bridge.CallFunc("GetWindowInfo", "d>dddd", 1, &result, &result, &result, &result));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 4u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ChatSubWnd_1");
    // Level 2 blames the caller of the handler. That is C code without a line number, so the text
    // has no position in front.
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "undeclared ChatSubWnd_1\n");
    EXPECT_EQ(m_boxes.ShownBoxes()[3].title, "GetWindowInfo");
    EXPECT_EQ(m_boxes.ShownBoxes()[3].text, "undeclared GetWindowInfo\n");
}

TEST(CLuaBridgeShowErrorTest, FormatsAndCutsTheTextAt499Characters) {
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services{{.messageBoxes = &boxes}};
    // ShowError is static and needs neither a bridge nor a Lua state, which is why this test does
    // without the fixture.
    CLuaBridge::ShowError("Lua error", "%s = %d", "value", 5);
    CLuaBridge::ShowError("long", "%s", std::string(600, 'a').c_str());
    ASSERT_EQ(boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text, "value = 5");
    EXPECT_EQ(boxes.ShownBoxes()[0].title, "Lua error");
    EXPECT_EQ(boxes.ShownBoxes()[1].text, std::string(499, 'a'));
}

}  // namespace
