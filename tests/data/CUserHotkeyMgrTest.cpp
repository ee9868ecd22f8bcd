/*
 * Checks how user key bindings pass between a Lua hotkey script, the manager singleton and the key
 * file on disk. A hand-written stub script pins down the rules for sets, defaults and
 * descriptions, while the sample client's script is used for saving, clearing and reloading. The
 * client state and the manager are global, so the base fixture replaces both around a test. A
 * restart is played in a fixed order: reset the state, recreate the manager, install the script,
 * and only then run the key file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CUserHotkeyMgr.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/HotKeyScript.h"
#include "support/SourceTree.h"

// GoogleTest finds this by argument-dependent lookup in the namespace of the record type, so it
// has to stay outside the anonymous namespace. It makes a failed vector comparison readable, for
// example {0,2,113,18,"third"}.
void PrintTo(const USER_HOTKEY_RECORD& r, std::ostream* out) {
    *out << "{" << r.set << "," << r.position << "," << r.key1 << "," << r.key2 << ",\"" << r.description
         << "\"}";
}

namespace {

// A hotkey script of lists written out by hand. Script sets 1 to 4 are the
// program's sets 0 to 3. ChangeUserHotKey records its arguments.
constexpr const char* kHotkeyMgrStubScript = R"(
Sizes = { [1] = 3, [2] = 0, [3] = 2, [4] = 2 }
User = {
  [1] = { [0] = { 112, 0, "first" }, [2] = { 113, 18, "third" } },
  [3] = { [0] = { 66, 0, "" }, [1] = { 67, 0, "emotion" } },
  [4] = { [1] = { 65, 17, "second bar" } },
}
Original = {
  [1] = { [0] = "a", [1] = "b", [2] = "" },
  [3] = { [0] = "e0", [1] = "" },
  [4] = { [0] = "s0", [1] = "" },
}
function GetOriginalHotKeyListSize(set) return Sizes[set] end
function GetUserHotKeyInfo(set, position)
  local binding = User[set] and User[set][position]
  if binding == nil then return 0, 0, "", "" end
  return binding[1], binding[2], "text", binding[3]
end
function GetOriginalHotKeyInfo(set, position)
  local description = Original[set] and Original[set][position] or ""
  return 1, 0, "", description
end
Changes = {}
function ChangeUserHotKey(set, position, description, key, modifier)
  Changes[#Changes + 1] = set .. "/" .. position .. "/" .. description .. "/" .. key .. "/" .. modifier
end
)";

class CUserHotkeyMgrTest : public testkit::ClientFolderTest {
protected:
    // Start-up makes the manager in its chain of managers.
    CUserHotkeyMgrTest() {
        ResetClientStateForTests();
        EXPECT_TRUE(CUserHotkeyMgr::CreateInstance());
    }
    ~CUserHotkeyMgrTest() override {
        ResetClientStateForTests();
        CUserHotkeyMgr::DestroyInstance();
    }

    // Holds only while a manager exists, and a reference taken before a restart is dangling
    // afterwards, so look it up again.
    static CUserHotkeyMgr& Manager() { return *CUserHotkeyMgr::GetInstance(); }
    static lua_State* Lua() { return GetClientState().m_luaState->GetState(); }
    static void RunLua(const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(Lua(), chunk.c_str()), 0) << chunk;
    }
    // Evaluates a Lua expression by way of a global; tostring turns numbers and nil into text. The
    // text is copied before the pop, since Lua's pointer is valid only while the value is on the
    // stack.
    static std::string LuaString(const std::string& expression) {
        RunLua("HotkeyMgrTestValue = tostring(" + expression + ")");
        lua_getglobal(Lua(), "HotkeyMgrTestValue");
        std::string value = lua_tostring(Lua(), -1);
        lua_pop(Lua(), 1);
        return value;
    }
};

TEST_F(CUserHotkeyMgrTest, TabsMapToTheSetsInTheWindowsOrder) {
    // Tabs outside 0 to 3, such as 4 and -1, fall back to set 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {4, 0}, {-1, 0}};
    for (const auto& [tab, set] : cases) EXPECT_EQ(CUserHotkeyMgr::TabToSetIndex(tab), set) << tab;
}

TEST_F(CUserHotkeyMgrTest, CreatingASecondInstanceFailsAndKeepsTheFirst) {
    CUserHotkeyMgr* first = &Manager();
    first->m_changeCount = 5;
    EXPECT_FALSE(CUserHotkeyMgr::CreateInstance());
    EXPECT_EQ(CUserHotkeyMgr::GetInstance(), first);
    EXPECT_EQ(CUserHotkeyMgr::GetInstance()->m_changeCount, 5);
}

TEST_F(CUserHotkeyMgrTest, CollectsUserBindingsBySetInTabOrderAndSkipsEmptyDescriptions) {
    testkit::InstallHotKeyScript(kHotkeyMgrStubScript);
    CUserHotkeyMgr& manager = Manager();
    manager.CollectUserHotkeys();
    // Tab order visits the sets as 0, 3, 1, 2, so "second bar" of set 3 precedes "emotion" of set
    // 2, and set 1 adds nothing because its size is 0. Key 66 is left out for its empty
    // description, position 1 of set 0 because it has no user binding.
    const std::vector<USER_HOTKEY_RECORD> expected = {{0, 0, 112, 0, "first"},
                                                      {0, 2, 113, 18, "third"},
                                                      {3, 1, 65, 17, "second bar"},
                                                      {2, 1, 67, 0, "emotion"}};
    EXPECT_EQ(manager.GetUserHotkeys(), expected);

    manager.Reset();
    EXPECT_TRUE(manager.GetUserHotkeys().empty());
}

TEST_F(CUserHotkeyMgrTest, UserBindingsCountOnlyWhereTheDefaultIsARealBinding) {
    testkit::InstallHotKeyScript(kHotkeyMgrStubScript);
    // Set 0 position 0 has a user binding over the default "a".
    EXPECT_TRUE(Manager().HasUserHotkeys());

    // Every user binding sits on a position whose default has no description.
    RunLua(R"(Original[1][0] = "")");
    EXPECT_FALSE(Manager().HasUserHotkeys());
    // A user binding without a description is none, even over a real default.
    RunLua(R"(Original[3][0] = "e0")");
    EXPECT_FALSE(Manager().HasUserHotkeys());
    // Script set 4 is the program's set 3; with a described default under "second bar" that
    // binding counts.
    RunLua(R"(Original[4][1] = "s1")");
    EXPECT_TRUE(Manager().HasUserHotkeys());
}

TEST_F(CUserHotkeyMgrTest, ServerSaveIsNeededAfterAnApplyOrForUnsentUserBindings) {
    testkit::InstallHotKeyScript(kHotkeyMgrStubScript);
    CUserHotkeyMgr& manager = Manager();
    manager.m_serverHadHotkeys = true;
    // The stub does hold user bindings, yet they are no reason to save once the server had
    // hotkeys, until something is applied.
    EXPECT_FALSE(manager.NeedsServerSave());
    ++manager.m_changeCount;  // one apply in the settings window
    EXPECT_TRUE(manager.NeedsServerSave());

    // Reset clears the manager's flag and counter but leaves the script alone, so its bindings are
    // still there for the check below.
    manager.Reset();
    EXPECT_FALSE(manager.m_serverHadHotkeys);
    EXPECT_EQ(manager.m_changeCount, 0);
    // The server had none and the script reports user bindings.
    EXPECT_TRUE(manager.NeedsServerSave());
    manager.m_serverHadHotkeys = true;
    EXPECT_FALSE(manager.NeedsServerSave());
}

TEST_F(CUserHotkeyMgrTest, ChangeHotkeyPassesTheSetPlusOneAndAnswersWhetherTheScriptRan) {
    testkit::InstallHotKeyScript(kHotkeyMgrStubScript);
    // The script takes the description before key and modifier, unlike ChangeHotkey, and counts
    // sets from 1, so set 3 arrives as 4.
    EXPECT_TRUE(Manager().ChangeHotkey(3, 7, 81, 18, "bar two"));
    EXPECT_EQ(LuaString("Changes[1]"), "4/7/bar two/81/18");

    RunLua("ChangeUserHotKey = nil");
    EXPECT_FALSE(Manager().ChangeHotkey(0, 1, 82, 0, "x"));
    EXPECT_EQ(LuaString("#Changes"), "1");
}

// The sample client's hotkey script, which keeps default and user bindings
// and writes the user key file, in a client folder with "SaveData".
class UserKeyFileTest : public CUserHotkeyMgrTest {
protected:
    UserKeyFileTest() {
        // The folder has to exist before a save, because opening a file for writing in Lua does
        // not create folders.
        std::filesystem::create_directories(m_client.File("SaveData"));
        InstallSampleScript();
    }

    // Has to run again after a reset of the client state, since the new Lua state knows none of
    // these functions.
    static void InstallSampleScript() {
        testkit::InstallHotKeyScript(testkit::ReadDiskFile(
            testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    }
    std::string KeyFile() const { return m_client.File("SaveData/UserKeys_s.lua"); }
    std::string ScratchFile() const { return m_client.File("SaveData/UserKeys_s.lua.new"); }

    // Restarts the client: a new client state (and manager) whose script
    // starts from its defaults and then runs the user key file.
    bool Restart() {
        ResetClientStateForTests();
        CUserHotkeyMgr::DestroyInstance();
        EXPECT_TRUE(CUserHotkeyMgr::CreateInstance());
        InstallSampleScript();
        // The key file lays the user's bindings over the defaults just installed. The answer is
        // false for a missing file as well as for a damaged one.
        return GetClientState().LoadSavedSettingsScript("SaveData\\UserKeys_s");
    }

    // The binding in force as "key,modifier,key text,description".
    static std::string Binding(int32_t set, int32_t position) {
        // Reads through the client state, not the manager's collected list, so it shows what the
        // script has in force: key 81 with modifier 17 reads "81,17,Ctrl+Q,Skill bar 1 1".
        const CClientState::HOTKEY_RECORD record = GetClientState().GetHotKey(set, position);
        return std::to_string(record.keyCode) + "," + std::to_string(record.modifier) + "," + record.keyName +
               "," + record.description;
    }

    // User bindings of several sets, with texts the key file must quote.
    void ChangeSomeBindings() {
        CUserHotkeyMgr& manager = Manager();
        ASSERT_TRUE(manager.ChangeHotkey(0, 0, 81, 17, "Skill bar 1 1"));
        // The quote, the backslash and the line break would each spoil a Lua string literal
        // written without escaping.
        ASSERT_TRUE(manager.ChangeHotkey(3, 4, 90, 0, "Bar \"two\" \\ 5\nnext"));
        // Key 0 takes the default Alt+Q away; it is still a user binding and is saved like the
        // others.
        ASSERT_TRUE(manager.ChangeHotkey(1, 1, 0, 0, "Equipment"));
        ASSERT_TRUE(manager.ChangeHotkey(2, 9, 48, 18, "감정 10"));
    }
};

TEST_F(UserKeyFileTest, SavedBindingsHoldAfterARestart) {
    ChangeSomeBindings();
    Manager().CollectUserHotkeys();
    // A copy, because the manager that owns the list is destroyed below. Four changes give four
    // records, the one with key 0 included.
    const std::vector<USER_HOTKEY_RECORD> before = Manager().GetUserHotkeys();
    ASSERT_EQ(before.size(), 4u);

    ASSERT_TRUE(Manager().SaveHotkeyFile());
    EXPECT_TRUE(std::filesystem::exists(KeyFile()));
    EXPECT_FALSE(std::filesystem::exists(ScratchFile()));

    // The restart is spelled out here so that the default can be checked between installing the
    // script and running the key file.
    ResetClientStateForTests();
    CUserHotkeyMgr::DestroyInstance();
    ASSERT_TRUE(CUserHotkeyMgr::CreateInstance());
    InstallSampleScript();
    EXPECT_EQ(Binding(0, 0), "112,0,F1,Skill bar 1 1");  // the default before the file runs
    ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\UserKeys_s"));

    EXPECT_EQ(Binding(0, 0), "81,17,Ctrl+Q,Skill bar 1 1");
    EXPECT_EQ(Binding(3, 4), "90,0,Z,Bar \"two\" \\ 5\nnext");
    EXPECT_EQ(Binding(1, 1), "0,0,,Equipment");
    EXPECT_EQ(Binding(2, 9), "48,18,Alt+0,감정 10");
    EXPECT_EQ(Binding(0, 1), "113,0,F2,Skill bar 1 2");  // untouched positions keep their defaults
    Manager().CollectUserHotkeys();
    EXPECT_EQ(Manager().GetUserHotkeys(), before);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(UserKeyFileTest, ClearingDropsTheBindingsAndTheFileRestoresNone) {
    ChangeSomeBindings();
    ASSERT_TRUE(Manager().SaveHotkeyFile());
    ASSERT_TRUE(Manager().ClearHotkeyFile());
    EXPECT_EQ(Binding(0, 0), "112,0,F1,Skill bar 1 1");

    // True means that a loadable file is still there after clearing, as a missing one would give
    // false.
    ASSERT_TRUE(Restart());
    Manager().CollectUserHotkeys();
    EXPECT_TRUE(Manager().GetUserHotkeys().empty());
    EXPECT_EQ(Binding(1, 1), "81,18,Alt+Q,Equipment");
}

// A file that is damaged leaves the defaults and every other value of the
// script as they were, with one message, and the file itself unchanged.
struct DamagedKeyFileCase {
    const char* name;
    std::string (*damage)(const std::string& good);
};

// The order matters: the test reads the second message as the one for "wrong layout". The garbage
// text holds a zero byte, so its length of 16 is given explicitly. "not data" puts a call before
// otherwise good bindings, and the whole file must still be refused.
const DamagedKeyFileCase kDamagedKeyFileCases[] = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"wrong layout",
     [](const std::string& good) {
         std::string changed = good;
         const size_t at = changed.find("UserKeyFileFormat == 2");
         // 22 is the length of the searched text, so just the digit changes. Were the text absent,
         // the file would stay good; the test asserts beforehand that it is there.
         if (at != std::string::npos) changed.replace(at, 22, "UserKeyFileFormat == 3");
         return changed;
     }},
    {"garbage", [](const std::string&) { return std::string("\x1bLua\xff\x00\x17 }}{{ = =", 16); }},
    {"not data", [](const std::string& good) { return "os.remove('x')\n" + good; }},
};

TEST_F(UserKeyFileTest, ADamagedFileGivesTheDefaultsAndOneMessage) {
    ChangeSomeBindings();
    ASSERT_TRUE(Manager().SaveHotkeyFile());
    const std::string good = testkit::ReadDiskFile(KeyFile());
    ASSERT_NE(good.find("UserKeyFileFormat == 2"), std::string::npos);

    for (const DamagedKeyFileCase& c : kDamagedKeyFileCases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = c.damage(good);
        testkit::WriteDiskFile(KeyFile(), damaged);
        ResetClientStateForTests();
        CUserHotkeyMgr::DestroyInstance();
        ASSERT_TRUE(CUserHotkeyMgr::CreateInstance());
        InstallSampleScript();
        // Set before the load, to show that a refused file leaves unrelated globals alone.
        RunLua("UnrelatedSetting = 7");
        const size_t boxesBefore = BoxTexts().size();

        EXPECT_FALSE(GetClientState().LoadSavedSettingsScript("SaveData\\UserKeys_s"));

        EXPECT_EQ(BoxTexts().size(), boxesBefore + 1);
        EXPECT_EQ(Binding(0, 0), "112,0,F1,Skill bar 1 1");
        EXPECT_EQ(Binding(1, 1), "81,18,Alt+Q,Equipment");
        Manager().CollectUserHotkeys();
        EXPECT_TRUE(Manager().GetUserHotkeys().empty());
        EXPECT_EQ(LuaString("UnrelatedSetting"), "7");
        EXPECT_EQ(testkit::ReadDiskFile(KeyFile()), damaged);
    }
    const std::string wrongLayoutMessage = BoxTexts()[1];
    EXPECT_NE(wrongLayoutMessage.find("layout 2"), std::string::npos) << wrongLayoutMessage;
}

TEST_F(UserKeyFileTest, AWriterThatFailsMidwayLeavesTheOldFile) {
    ChangeSomeBindings();
    ASSERT_TRUE(Manager().SaveHotkeyFile());
    const std::string good = testkit::ReadDiskFile(KeyFile());
    // Replaces the script's writer by one that closes a half-written file before raising, so the
    // partial text is really on disk when the error reaches the manager.
    RunLua(R"(
function SaveUserHotKeys2(path)
  local file = io.open(path, "w")
  file:write("UserHotKeyList = { [1] = {")
  file:close()
  error("the disk is full")
end)");
    // Makes the current bindings differ from the saved ones, so a save that went through would
    // change the file.
    ASSERT_TRUE(Manager().ChangeHotkey(0, 0, 87, 0, "Skill bar 1 1"));

    EXPECT_FALSE(Manager().SaveHotkeyFile());

    EXPECT_EQ(testkit::ReadDiskFile(KeyFile()), good);
    EXPECT_FALSE(std::filesystem::exists(ScratchFile()));
}

TEST_F(UserKeyFileTest, WithoutAFileTheDefaultsStayAndNothingIsShown) {
    EXPECT_FALSE(Restart());
    EXPECT_EQ(Binding(0, 8), "120,0,F9,Skill bar 1 9");
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
