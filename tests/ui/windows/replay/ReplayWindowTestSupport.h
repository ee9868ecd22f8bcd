#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "net/ReplayFile.h"
#include "script/MsgStr.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"

namespace replaywndtest {

// One message the test mode was sent.
struct SentModeMsg {
    int message = 0;
    intptr_t a1 = 0;

    bool operator==(const SentModeMsg&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentModeMsg& sent) {
    return out << "{" << sent.message << ", " << sent.a1 << "}";
}

// What the test mode saw: the messages it was sent and the texts of the
// modal message boxes it answered.
struct ModeRecord {
    std::vector<SentModeMsg> sent;
    std::vector<std::string> boxTexts;
};

// The current mode while a test body runs: it records what it is sent,
// starts a recording when asked to (message 274) if told to, and answers
// each modal message box with the next queued answer (170 once they are
// used up).
class ReplayTestMode final : public CMode {
public:
    explicit ReplayTestMode(ModeRecord& record) : m_record(record) {}

    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
        if (box == nullptr) return;
        m_record.boxTexts.push_back(box->m_shownText);
        int32_t answer = kAnswerCancel;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        g_windowMgr.m_modalAnswer = answer;
    }
    intptr_t SendMsg(int message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/, intptr_t /*arg4*/) override {
        m_record.sent.push_back({message, a1});
        if (message == 274 && startsRecording) CReplayMgr::GetInstance().StartRecording();
        return 0;
    }

    std::function<void()> body;
    bool startsRecording = false;
    std::deque<int32_t> answers;

private:
    ModeRecord& m_record;
};

// The message-table texts the replay windows use, with their arguments
// visible.
inline const std::map<int32_t, std::string>& ReplayTexts() {
    static const std::map<int32_t, std::string> texts = {
        {17, "Quit?"},
        {1955, "%d:%02d:%02d / %d:%02d:%02d"},
        {1956, "x0.25"},
        {1957, "x0.5"},
        {1958, "x1"},
        {1959, "x2"},
        {1960, "x4"},
        {1961, "x8"},
        {1962, "x16"},
        {1963, "x?"},
        {1964, "Server %s"},
        {1965, "Name %s"},
        {1966, "Map %s"},
        {1967, "%04d-%02d-%02d %02d:%02d:%02d"},
        {1968, "Length %d:%02d:%02d"},
        {1969, "Unreadable"},
        {1970, "Wrong server"},
        {1971, "Options"},
        {1972, "Name missing"},
        {1977, "tip record"},
        {1978, "tip stop"},
        {1979, "tip record named"},
        {1980, "tip options"},
        {1981, "tip options close"},
        {1982, "tip close"},
        {2812, "No item links"},
    };
    return texts;
}

// An 800 x 600 screen, a client folder with the replay windows' bitmaps and texts, a recorder
// and file controller back at their start-up state, and a way to run a
// body inside a current mode.
class ReplayWindowTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kButtonWidth = 20;
    static constexpr int32_t kButtonHeight = 18;

    ReplayWindowTest() {
        Replay().Reset();
        Replay().SetSnapshotSources({});
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.SetReplayMgr(&Replay());
        files.m_useFileName = 0;
        files.m_checkRepeat = 0;
        files.SetFileName("");
        WriteTexts(ReplayTexts());
        for (const char* base :
             {"replay_start_", "replay_pause_", "replay_stop_", "replay_end_", "replay_speedadd_",
              "replay_speedmin_", "btn_start_", "btn_stop_", "btn_save_", "btn_setup_", "btn_close_"}) {
            WriteReplayBitmap(std::string(base) + "a.bmp", kButtonWidth, kButtonHeight);
            WriteReplayBitmap(std::string(base) + "b.bmp", kButtonWidth, kButtonHeight);
        }
        for (int frame = 1; frame <= 5; ++frame) {
            WriteReplayBitmap("replay_recrun_" + std::to_string(frame) + ".bmp", 20, 20);
        }
        for (const char* name : {"checkbox_1.bmp", "checkbox_0.bmp"})
            WriteInterfaceBitmap(name, 10, 10, 0xFF808080);
        for (const char* base :
             {"btn_ok", "btn_cancel", "login_interface/btn_exit", "replay_interface/btn_selectserver"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
                WriteInterfaceBitmap(std::string(base) + suffix, 42, 20, 0xFF606060);
            }
        }
        EXPECT_TRUE(CConfigMgr::CreateInstance());
    }
    ~ReplayWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory({});
        g_modeHost.Reset();
        CConfigMgr::DestroyInstance();
        Replay().Reset();
        CReplayFileMgr::GetInstance().m_useFileName = 0;
        CReplayFileMgr::GetInstance().m_checkRepeat = 0;
        CReplayFileMgr::GetInstance().SetFileName("");
        WriteTexts({});
    }

    static CReplayMgr& Replay() { return CReplayMgr::GetInstance(); }

    void WriteReplayBitmap(const std::string& name, int32_t width, int32_t height) {
        WriteInterfaceBitmap("replay_interface/" + name, width, height, 0xFF4080C0);
    }

    // A message table holding `texts` and "x" everywhere else up to the last id.
    void WriteTexts(const std::map<int32_t, std::string>& texts) {
        std::string table;
        const int32_t last = texts.empty() ? -1 : texts.rbegin()->first;
        for (int32_t id = 0; id <= last; ++id) {
            const auto found = texts.find(id);
            table += (found != texts.end() ? found->second : std::string("x")) + "#\r\n";
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    // Writes "Replay\<name>": a replay file of only its header.
    void WriteReplayFile(const std::string& name, const ReplayInfo& info) {
        ASSERT_TRUE(m_files.CreateDirectories(kReplayFolder));
        const std::vector<uint8_t> bytes = EncodeReplayHeader(info);
        ASSERT_TRUE(m_files.WriteFileAtomically(std::string(kReplayFolder) + "\\" + name, bytes.data(),
                                                bytes.size()));
    }

    // Loads a replay of `totalMs` into a player back at its start-up state.
    void LoadReplayOfLength(uint32_t totalMs) {
        Replay().Reset();
        Replay().SetSnapshotSources({});
        ReplayInfo info;
        info.totalMs = totalMs;
        WriteReplayFile("loaded.mrf", info);
        std::string error;
        ASSERT_TRUE(Replay().LoadReplayFile("Replay\\loaded.mrf", error)) << error;
    }

    // Runs `body` as the frame loop of a current game mode; answers what the mode saw.
    static ModeRecord RunInMode(const std::function<void()>& body, std::deque<int32_t> answers = {},
                                bool startsRecording = false) {
        ModeRecord record;
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<ReplayTestMode>(record);
            mode->body = body;
            mode->answers = answers;
            mode->startsRecording = startsRecording;
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        return record;
    }

    // Clicks the centre of a child of a top-level window through the manager.
    void ClickChild(const UIWindow& child) {
        int32_t x = child.m_width / 2;
        int32_t y = child.m_height / 2;
        child.GetGlobalCoor(x, y);
        Click(x, y);
    }

    // An 800 x 600 screen; the client folder's clock stays the windows' clock.
    testkit::ScreenFixture m_screen{800, 600};
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
};

}  // namespace replaywndtest
