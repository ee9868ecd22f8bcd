/*
 * Records a small replay and then runs the login mode on its replay sub-states. The constructor
 * goes through the shared replay manager and file list, so one real file exists before each test
 * starts. RunLogin calls the given script while the mode runs and notes each sub-state entered,
 * which the tests compare with the path they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoginModeHarness.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "ui/windows/replay/UISelectReplayDataWnd.h"

namespace {

using logintest::HarnessLoginMode;

constexpr int32_t kRecordedAccountId = 3000007;

// A client folder with one replay recorded on the map "lowmarsh" by account
// kRecordedAccountId.
class LoginModeReplayTest : public logintest::LoginModeFixture {
protected:
    LoginModeReplayTest() {
        // The manager is a singleton, so whatever an earlier test left in it is cleared first.
        Replay().Reset();
        Replay().SetSnapshotSources({});
        CReplayFileMgr::GetInstance().SetReplayMgr(&Replay());
        CReplayFileMgr::GetInstance().SetFileName("");
        m_files.CreateDirectories(kReplayFolder);
        CClientState& state = GetClientState();
        state.m_curMapName = "lowmarsh";
        // Map, account and sex have to be set before recording starts, since playback is expected
        // to bring them back.
        state.m_aid = kRecordedAccountId;
        state.SetSex(1);
        EXPECT_TRUE(Replay().StartRecording());
        Replay().StopRecording();
        // Zeroed after recording, so a later 3000007 and sex 1 can only come from the replay.
        state.m_aid = 0;
        state.SetSex(0);
        CReplayFileMgr::GetInstance().RefreshFileList();
        // RecordedFile takes entry 0, which is the new recording only if the list holds nothing
        // else.
        EXPECT_EQ(CReplayFileMgr::GetInstance().GetFileList().size(), 1u);
    }
    ~LoginModeReplayTest() override {
        Replay().Reset();
        GetClientState().m_curMapName.clear();
    }

    static CReplayMgr& Replay() { return CReplayMgr::GetInstance(); }
    static std::string RecordedFile() { return CReplayFileMgr::GetInstance().GetFileList().at(0); }
};

TEST_F(LoginModeReplayTest, TheReplayListShowsTheFilesAndLeadsBackToTheServerList) {
    std::vector<std::string> rows;
    RunLogin(CLoginMode::kSubStateReplayList, [&](HarnessLoginMode& mode) {
        // The first call finds the list and asks to go back; reaching the server list ends the
        // run.
        if (mode.GetSubState() == CLoginMode::kSubStateServerList) return mode.Stop();
        auto* window = dynamic_cast<UISelectReplayDataWnd*>(g_windowMgr.GetWindow(CLoginMode::kReplayListWnd));
        ASSERT_NE(window, nullptr);
        for (int32_t row = 0; row < window->m_list->GetItemCount(); ++row)
            rows.push_back(window->m_list->m_items.at(static_cast<size_t>(row)));
        mode.SendMsg(CLoginMode::kMsgBackFromReplayList, 0, 0, 0);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{RecordedFile()}));
    // 29 is the replay list and 31 the server list.
    EXPECT_EQ(m_run.states, (std::vector<int>{29, 31}));
}

TEST_F(LoginModeReplayTest, TheNamedReplayFileStartsPausedOnItsMapAsItsPlayer) {
    GetLaunchSettings().replayFileName = RecordedFile();
    // The script does nothing, so the mode must leave for the game without help.
    RunLogin(CLoginMode::kSubStateReplayFile, [](HarnessLoginMode&) {});
    ASSERT_TRUE(m_game.entered);
    EXPECT_EQ(m_game.worldName, "lowmarsh.rsw");
    EXPECT_EQ(Replay().GetSpeedMode(), CReplayMgr::kModePaused);
    EXPECT_EQ(GetClientState().m_aid, kRecordedAccountId);
    EXPECT_EQ(GetClientState().m_sex, 1);
}

TEST_F(LoginModeReplayTest, AMissingReplayFileFallsBackToTheReplayList) {
    GetLaunchSettings().replayFileName = "missing.mrf";
    RunLogin(CLoginMode::kSubStateReplayFile, [](HarnessLoginMode& mode) {
        if (mode.GetSubState() == CLoginMode::kSubStateReplayList) mode.Stop();
    });
    EXPECT_FALSE(m_game.entered);
    // 33, the replay file state, is entered first and gives way to the list, 29, where the script
    // stops the run.
    EXPECT_EQ(m_run.states, (std::vector<int>{33, 29}));
}

}  // namespace
