/*
 * Exercises the window that lists recorded files, shows the header of the selected one and starts
 * its playback. The fixture writes three files whose names sort into rows 0 to 2: a good one, one
 * with an unknown server type and one that is no replay at all, and the tests rely on these row
 * numbers. The list box and CReplayFileMgr have to hold the same names in the same order, because
 * a row is what links the two. A press or a selection message refreshes the info lines; OK, cancel
 * and exit are judged by the mode messages, message boxes and open state they lead to.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTestSupport.h"
#include "ui/windows/replay/UISelectReplayDataWnd.h"

namespace {

using replaywndtest::SentModeMsg;
using ReplayInfoLines = std::vector<std::string>;

const ReplayInfoLines kNoLines = {"", "", "", "", ""};
// The notice stands in the second line and the others are blank. A file with an unknown server
// type gets the same lines as one that cannot be read.
const ReplayInfoLines kUnreadableLines = {"", "Unreadable", "", "", ""};

class UISelectReplayDataWndTest : public replaywndtest::ReplayWindowTest {
protected:
    static constexpr int32_t kWindowId = 186;

    void SetUp() override {
        // Client state is global and some tests overwrite it, so the value is kept here for the
        // destructor to put back.
        m_savedServerType = GetClientState().m_serverType;
        ReplayInfo good;
        good.serverType = 1;
        good.characterName = "Hero";
        good.mapName = "lowmarsh";
        good.year = 2026;
        good.month = 3;
        good.day = 4;
        good.hour = 5;
        good.minute = 6;
        good.second = 7;
        good.totalMs = 3'725'000;
        WriteReplayFile("a_good.mrf", good);
        ReplayInfo unknownServer = good;
        // One past the highest type that has a name (5), in a header that is otherwise the same as
        // the good one.
        unknownServer.serverType = 6;
        WriteReplayFile("b_server6.mrf", unknownServer);
        ASSERT_TRUE(m_files.WriteFileAtomically("Replay\\c_junk.mrf", "junk", 4));

        m_window = dynamic_cast<UISelectReplayDataWnd*>(g_windowMgr.MakeWindow(kWindowId));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use m_window
        // without checking it.
        ASSERT_NE(m_window, nullptr);
        // The login mode fills the list and the file controller with the same names.
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        // Has to come after the files are written, or their names would be missing from the list.
        files.RefreshFileList();
        for (const std::string& name : files.GetFileList()) m_window->m_list->AddItem(name.c_str());
        // -1 means no selection; tests begin without one, whatever adding the items did.
        m_window->m_list->m_selected = -1;
    }
    ~UISelectReplayDataWndTest() override {
        GetClientState().m_serverType = m_savedServerType;
        g_windowMgr.RemoveAllWindows();
    }

    ReplayInfoLines InfoLines() const {
        ReplayInfoLines lines;
        for (const UIStaticText* line : m_window->m_infoLines) lines.push_back(line->GetText());
        return lines;
    }

    // Presses the list at the middle of `row`.
    void PressRow(int32_t row) {
        UIListBox& list = *m_window->m_list;
        int32_t x = 20;
        int32_t y = row * list.m_lineHeight + list.m_lineHeight / 2;
        // Turns the list's own coordinates into screen coordinates in place, as mouse messages
        // need them.
        list.GetGlobalCoor(x, y);
        Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }

    // Goes on searching when a child has the id but is not a bitmap button, and gives null when
    // none fits.
    UIBitmapButton* Button(int32_t id) const {
        for (UIWindow* child : m_window->GetChildren()) {
            if (child->m_id == id) {
                if (auto* button = dynamic_cast<UIBitmapButton*>(child)) return button;
            }
        }
        return nullptr;
    }

    // Not a mere query: it runs an input pass of the manager first, so a close that waits for that
    // pass is counted too.
    bool IsOpen() {
        g_windowMgr.ProcessInput();
        return g_windowMgr.GetWindow(kWindowId) != nullptr;
    }

    UISelectReplayDataWnd* m_window = nullptr;
    int32_t m_savedServerType = 0;
};

TEST_F(UISelectReplayDataWndTest, TheFactoryCentresItForA640x480Layout) {
    // The screen is 800 x 600, so the smaller layout starts at 80, 60 and the window at 260, 140.
    EXPECT_EQ(m_window->m_x, (800 - 640) / 2 + 180);
    EXPECT_EQ(m_window->m_y, (600 - 480) / 2 + 80);
    EXPECT_EQ(m_window->m_width, 280);
    EXPECT_EQ(m_window->m_height, 311);
    EXPECT_EQ(m_window->m_defPushId, UISelectReplayDataWnd::kOkId);
}

TEST_F(UISelectReplayDataWndTest, PressingARowShowsTheHeaderOfItsFile) {
    struct Case {
        int32_t row;
        int32_t selected;
        ReplayInfoLines lines;
    };
    // Row 0's length comes from 3,725,000 ms: 1 h, 2 min and 5 s, with the hours not padded. Row 5
    // lies below the three items and has to clear both the selection and the lines of the row
    // before it.
    const Case cases[] = {
        {0, 0, {"Server Vantor", "Name Hero", "Map lowmarsh", "2026-03-04 05:06:07", "Length 1:02:05"}},
        {1, 1, kUnreadableLines},
        {2, 2, kUnreadableLines},
        // Below the last row: no selection and no lines.
        {5, -1, kNoLines},
    };
    for (const Case& c : cases) {
        PressRow(c.row);
        EXPECT_EQ(m_window->m_list->m_selected, c.selected) << c.row;
        EXPECT_EQ(InfoLines(), c.lines) << c.row;
    }
    // Nothing is left loaded by looking at the headers.
    EXPECT_FALSE(Replay().HasLoadedFile());
}

TEST_F(UISelectReplayDataWndTest, RefreshInfoRefusesOnlyAnUnknownServerType) {
    // False does not mean "unreadable": the junk file in row 2 and no selection at all both give
    // true.
    const std::pair<int32_t, bool> cases[] = {{0, true}, {1, false}, {2, true}, {-1, true}};
    for (const auto& [row, answer] : cases) {
        m_window->m_list->m_selected = row;
        EXPECT_EQ(m_window->RefreshInfo(), answer) << row;
    }
}

TEST_F(UISelectReplayDataWndTest, ArrowMessagesMoveTheSelectionAndRefreshAtOnce) {
    m_window->SendMsg(nullptr, UIListBox::kMsgSelectRow, 1);
    EXPECT_EQ(InfoLines(), kUnreadableLines);
    // No frame is run between a message and its check, so the lines have to be refreshed while the
    // message is handled.
    m_window->SendMsg(nullptr, UIListBox::kMsgSelectUp);
    EXPECT_EQ(m_window->m_list->m_selected, 0);
    EXPECT_EQ(InfoLines()[0], "Server Vantor");
    m_window->SendMsg(nullptr, UIListBox::kMsgSelectDown);
    m_window->SendMsg(nullptr, UIListBox::kMsgSelectDown);
    EXPECT_EQ(m_window->m_list->m_selected, 2);
    EXPECT_EQ(InfoLines(), kUnreadableLines);
}

TEST_F(UISelectReplayDataWndTest, OkStartsPlaybackOfAnAcceptedFile) {
    struct Case {
        int32_t clientServerType;
        int32_t row;
        std::vector<SentModeMsg> sent;
        std::vector<std::string> boxes;
        bool stillOpen;
        bool loaded;
    };
    // The good file has server type 1. A client of type 1 matches it and one of type 2 accepts it
    // as well, while 0 and 5 are refused. The junk file is reported as unreadable even though the
    // client's type is a good one.
    const Case cases[] = {
        {1, 0, {{10027, 0}}, {}, false, true},
        // A local client plays the files of the primary and the test servers.
        {2, 0, {{10027, 0}}, {}, false, true},
        {0, 0, {}, {"Wrong server"}, true, false},
        {5, 0, {}, {"Wrong server"}, true, false},
        {1, 2, {}, {"Unreadable"}, true, false},
        // Without a selection OK does nothing.
        {1, -1, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        // An accepted file closes the window, so each case makes its own.
        g_windowMgr.RemoveAllWindows();
        // Drops the file loaded by the case before; otherwise HasLoadedFile would still be true in
        // the refused cases.
        Replay().Reset();
        Replay().SetSnapshotSources({});
        m_window = dynamic_cast<UISelectReplayDataWnd*>(g_windowMgr.MakeWindow(kWindowId));
        ASSERT_NE(m_window, nullptr);
        for (const std::string& name : CReplayFileMgr::GetInstance().GetFileList()) {
            m_window->m_list->AddItem(name.c_str());
        }
        // Set directly, with no press or message, so OK has to work from the selection itself and
        // not from an earlier refresh of the lines.
        m_window->m_list->m_selected = c.row;
        // Set after the window is made: the client's type has to be read when OK is clicked.
        GetClientState().m_serverType = c.clientServerType;
        const replaywndtest::ModeRecord record =
            RunInMode([&] { ClickChild(*Button(UISelectReplayDataWnd::kOkId)); });
        EXPECT_EQ(record.sent, c.sent) << c.clientServerType << " " << c.row;
        EXPECT_EQ(record.boxTexts, c.boxes) << c.clientServerType << " " << c.row;
        EXPECT_EQ(Replay().HasLoadedFile(), c.loaded) << c.clientServerType << " " << c.row;
        EXPECT_EQ(IsOpen(), c.stillOpen) << c.clientServerType << " " << c.row;
    }
}

TEST_F(UISelectReplayDataWndTest, EnterActsAsOk) {
    GetClientState().m_serverType = 1;
    m_window->m_list->m_selected = 0;
    // Goes to the window and not to a button, with the same message as the result of an OK click.
    const replaywndtest::ModeRecord record = RunInMode([&] { m_window->SendMsg(nullptr, kWndMsgEnter); });
    EXPECT_EQ(record.sent, (std::vector<SentModeMsg>{{10027, 0}}));
}

TEST_F(UISelectReplayDataWndTest, CancelAndTheServerButtonGoBackAtNormalSpeed) {
    for (const int32_t id : {UISelectReplayDataWnd::kCancelId, UISelectReplayDataWnd::kServerId}) {
        g_windowMgr.RemoveAllWindows();
        m_window = dynamic_cast<UISelectReplayDataWnd*>(g_windowMgr.MakeWindow(kWindowId));
        ASSERT_NE(m_window, nullptr);
        // Starts from playing, so that the return to live mode below is a real change.
        Replay().SetSpeedMode(CReplayMgr::kModePlaying);
        // Both buttons lie out of sight: they answer the window's commands.
        const replaywndtest::ModeRecord record =
            RunInMode([&] { m_window->SendMsg(nullptr, kWndMsgCommand, id); });
        EXPECT_EQ(record.sent, (std::vector<SentModeMsg>{{10025, 0}})) << id;
        EXPECT_EQ(Replay().GetSpeedMode(), CReplayMgr::kModeLive) << id;
        EXPECT_FALSE(Replay().IsPlaying()) << id;
        EXPECT_FALSE(IsOpen()) << id;
    }
}

TEST_F(UISelectReplayDataWndTest, ExitQuitsOnlyWhenConfirmed) {
    // The answer for the "Quit?" box is passed in beforehand. Refusing must leave the window open,
    // because the second half clicks the same one.
    const replaywndtest::ModeRecord refused =
        RunInMode([&] { ClickChild(*m_window->m_exitButton); }, {kAnswerNo});
    EXPECT_EQ(refused.boxTexts, (std::vector<std::string>{"Quit?"}));
    EXPECT_TRUE(refused.sent.empty());
    EXPECT_TRUE(IsOpen());

    const replaywndtest::ModeRecord confirmed =
        RunInMode([&] { ClickChild(*m_window->m_exitButton); }, {kAnswerYes});
    EXPECT_EQ(confirmed.sent, (std::vector<SentModeMsg>{{2, 0}}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(UISelectReplayDataWndTest, TheExitButtonReturnsToItsColumn) {
    UIBitmapButton& exit = *m_window->m_exitButton;
    const int32_t y = exit.m_y;
    // The button stands 25 above the bottom edge of the 311 high window, at 286.
    EXPECT_EQ(y, 311 - 25);
    // Puts the button out of sight sideways. The message then has to bring back its x and leave y
    // alone.
    exit.Move(-100, y);
    m_window->SendMsg(nullptr, UISelectReplayDataWnd::kMsgShowExitButton);
    EXPECT_EQ(exit.m_x, 234);
    EXPECT_EQ(exit.m_y, y);
}

// Needs no fixture: the names come from a static function, without a window or files.
TEST(UISelectReplayDataWndNamesTest, ServerTypesHaveNamesFromZeroToFive) {
    const std::pair<int32_t, const char*> cases[] = {{0, "Primary"},      {1, "Vantor"}, {2, "Local"},
                                                     {3, "InstantEvent"}, {4, "PVP"},    {5, "PK"},
                                                     {6, nullptr},        {-1, nullptr}};
    // Null stands for a type without a name. Both sides turn it into "(none)", because a
    // std::string cannot be built from a null pointer and the contents have to be compared, not
    // the addresses.
    for (const auto& [type, name] : cases) {
        const char* given = UISelectReplayDataWnd::ServerTypeName(type);
        EXPECT_EQ(given == nullptr ? std::string("(none)") : std::string(given),
                  name == nullptr ? std::string("(none)") : std::string(name))
            << type;
    }
}

}  // namespace
