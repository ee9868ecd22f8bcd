// The sample folder's option scripts with the client's option load and save:
// the chat commands' switches, the light maps among them, are written into
// the saved options when the client ends and restored at the next start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/SourceTree.h"
#include "world/CMapEnvironment.h"

namespace {

constexpr int32_t kLightmapCommand = 116;
constexpr int32_t kEffectCommand = 8;

class SampleOptionScriptsTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_client.File("SaveData"));
        Start();
    }
    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        GetClientOptions() = ClientOptions{};
        g_mapEnvironment.m_noLightmap = 1;
    }

    // A start as the client makes it: fresh options and client state, the
    // sample's option scripts, the saved options and the option load.
    void Start() {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        GetClientOptions() = ClientOptions{};
        CClientState& state = GetClientState();
        state.InitChatCommandTables();
        state.m_isEffectOn = 1;  // as the run defaults give it
        m_lua.Init();
        for (const char* script : {"tools/sample-client/System/LuaFiles514/OptionInfo.lua",
                                   "tools/sample-client/data/LuaFiles514/Lua Files/OptionInfo/CmdInfo.lua",
                                   "tools/sample-client/data/LuaFiles514/Lua Files/OptionInfo/OptionInfo_F.lua"}) {
            ASSERT_EQ(luaL_dofile(m_lua.GetState(), testkit::SourcePath(script).c_str()), 0)
                << lua_tostring(m_lua.GetState(), -1);
        }
        state.m_luaState = &m_lua;
        state.LoadSavedSettingsScript("SaveData\\OptionInfo");
        state.LoadOptions();
    }

    std::string SavedFile() const { return testkit::ReadDiskFile(m_client.File("SaveData/OptionInfo.lua")); }

    CLuaBridge m_lua;
    CGameMode m_mode;
};

TEST_F(SampleOptionScriptsTest, SwitchesTurnedOffStayOffAtTheNextStart) {
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_EQ(GetClientState().m_isEffectOn, 1);
    m_mode.ProcessTextCommand(kLightmapCommand, "", "", "");
    m_mode.ProcessTextCommand(kEffectCommand, "", "", "");
    ASSERT_EQ(GetClientOptions().lightmap, 0);
    ASSERT_EQ(GetClientState().m_isEffectOn, 0);
    GetClientState().m_isItemSnap = 1;
    ASSERT_TRUE(GetClientState().SaveOptions());
    const std::string saved = SavedFile();
    EXPECT_NE(saved.find("CmdOnOffValueList[\"/lightmap\"] = 0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CmdOnOffValueList[\"/effect\"] = 0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CmdOnOffValueList[\"/itemsnap\"] = 1\r\n"), std::string::npos) << saved;

    Start();
    EXPECT_EQ(GetClientOptions().lightmap, 0);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 1);
    EXPECT_EQ(GetClientState().m_isEffectOn, 0);
    EXPECT_EQ(GetClientState().m_isItemSnap, 1);

    // Turned on again, they are on at the start after.
    m_mode.ProcessTextCommand(kLightmapCommand, "", "", "");
    ASSERT_TRUE(GetClientState().SaveOptions());
    Start();
    EXPECT_EQ(GetClientOptions().lightmap, 1);
    EXPECT_EQ(g_mapEnvironment.m_noLightmap, 0);
}

// A saved file of an earlier client has no switches, and an edited one may
// hold anything: a value that is no state leaves the client's own. A file
// that would replace the scripts' table is refused whole, with a box.
TEST_F(SampleOptionScriptsTest, AMissingOrDamagedSavedSwitchKeepsTheClientsState) {
    struct SavedCase {
        const char* file;
        const char* box;  // a text the box names, or null for no box
    };
    const SavedCase cases[] = {
        {"OptionInfoList[\"WIDTH\"] = 1024\r\n", nullptr},
        {"CmdOnOffValueList[\"/lightmap\"] = \"off\"\r\nCmdOnOffValueList[\"/effect\"] = -1\r\n", nullptr},
        {"CmdOnOffValueList = 0\r\n", "CmdOnOffValueList"},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t boxesBefore = BoxTexts().size();
        testkit::WriteDiskFile(m_client.File("SaveData/OptionInfo.lua"), c.file);
        Start();
        EXPECT_EQ(GetClientOptions().lightmap, 1);
        EXPECT_EQ(GetClientState().m_isEffectOn, 1);
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.box != nullptr ? 1 : 0));
        if (c.box != nullptr) {
            EXPECT_NE(boxes.back().find(c.box), std::string::npos) << boxes.back();
        }
    }
}

}  // namespace
