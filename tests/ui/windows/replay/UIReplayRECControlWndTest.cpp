/*
 * Drives the replay recording window through the window manager's factory, its window messages and
 * clicks on its children, then compares three places that must agree: the window's own fields, the
 * recorder behind Replay() and the CReplayFileMgr singleton. Tests usually put state into the
 * recorder or file controller first and open the window afterwards, because the window takes its
 * mode and box states from them as it is made. A click or command then changes the window's mode,
 * and RunInMode hands back the mode messages and message boxes it caused. The window manager and
 * both replay objects outlive a single window, so tests undo what they change in them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTestSupport.h"
#include "ui/windows/replay/UIReplayButton.h"
#include "ui/windows/replay/UIReplayRECControlWnd.h"

namespace {

using replaywndtest::SentModeMsg;
using Flags = std::array<uint8_t, UIReplayRECControlWnd::kOptionCount>;

// The id under which the factory makes the window and GetWindow finds it again.
constexpr int32_t kWindowId = 198;
constexpr Flags kNone{};
// One entry per option. Too many entries would not compile, but too few would silently leave the
// last options at 0.
constexpr Flags kAll{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class UIReplayRECControlWndTest : public replaywndtest::ReplayWindowTest {
protected:
    ~UIReplayRECControlWndTest() override {
        // Removal has to come first. Were the layout reset before it, the closing window would
        // leave its last rectangle there for the next test.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.GetWindowLayout() = WindowLayout();  // closing writes the window's place into it
    }

    // Opens the window as the factory does, with the recorder's options.
    UIReplayRECControlWnd& Open(const Flags& options = kNone) {
        // Has to precede MakeWindow: the boxes take their states from the recorder while the
        // window is being made.
        Replay().SetRecordOptions(options.data(), options.size());
        m_window = dynamic_cast<UIReplayRECControlWnd*>(g_windowMgr.MakeWindow(kWindowId));
        EXPECT_NE(m_window, nullptr);
        return *m_window;
    }

    // What the boxes themselves show, read apart from the window's m_options so that a test can
    // catch the two drifting apart.
    Flags BoxStates() const {
        Flags states{};
        for (size_t i = 0; i < states.size(); ++i)
            states[i] = static_cast<uint8_t>(m_window->m_optionBoxes[i]->m_state);
        return states;
    }
    // The recorder's copy of the options. The copy runs to the end of the recorder's container, so
    // that may hold no more than kOptionCount entries.
    Flags RecorderOptions() const {
        Flags options{};
        std::copy(Replay().m_options.begin(), Replay().m_options.end(), options.begin());
        return options;
    }
    // The box of `option` clicked.
    void ClickOption(int32_t option) {
        // Calls the handler directly with a point inside the box, so no hit test or screen
        // position is involved.
        m_window->m_optionBoxes[static_cast<size_t>(option)]->OnLBtnDown(1, 1);
    }

    // Children are hidden by moving them to negative coordinates, not by a visibility flag, so a
    // position is enough to tell.
    static bool Shown(const UIWindow* child) { return child->m_x >= 0 && child->m_y >= 0; }
    static std::string Place(const UIWindow* child) {
        return std::to_string(child->m_x) + "," + std::to_string(child->m_y);
    }

    // Set by Open and not owned here. It is stale once RemoveAllWindows has run, until the next
    // Open.
    UIReplayRECControlWnd* m_window = nullptr;
};

TEST_F(UIReplayRECControlWndTest, TheFactoryOpensItReadyOrRecordingAsTheRecorderIs) {
    UIReplayRECControlWnd& ready = Open();
    EXPECT_EQ(ready.GetMode(), UIReplayRECControlWnd::kModeReady);
    // Its placement record (at its default here) decides where it goes.
    EXPECT_EQ(Place(&ready), "259,230");
    EXPECT_NE(ready.m_placement, nullptr);
    // The window goes before a second one is opened under the same id; `ready` must not be used
    // after this.
    g_windowMgr.RemoveAllWindows();

    Replay().SetSpeedMode(CReplayMgr::kModeRecording);
    EXPECT_EQ(Open().GetMode(), UIReplayRECControlWnd::kModeRecording);
    // The recorder outlives the window, so its mode is put back by hand.
    Replay().SetSpeedMode(CReplayMgr::kModeLive);
}

// The shown children of a window made in `mode`, as "name@x,y" in child order.
std::vector<std::string> ShownChildren(UIReplayRECControlWnd& window) {
    // Children are recognised by address, so this table ties each pointer to a readable name for
    // the failure output.
    std::vector<std::pair<const UIWindow*, std::string>> names = {
        {window.m_recordButton, "record"},
        {window.m_stopButton, "stop"},
        {window.m_recordWithNameButton, "recordNamed"},
        {window.m_optionsButton, "options"},
        {window.m_optionsCloseButton, "optionsClose"},
        {window.m_closeButton, "close"},
        {window.m_timeLabel, "time"},
        {window.m_panelTitle, "title"},
        {window.m_namingBox, "naming"},
        {window.m_repeatBox, "repeat"},
        {window.m_nameEdit, "edit"},
    };
    // Frames are counted from 0 in the array but named from 1: m_indicator[0] is "frame1".
    for (int32_t frame = 0; frame < UIReplayRECControlWnd::kIndicatorFrames; ++frame) {
        names.push_back(
            {window.m_indicator[static_cast<size_t>(frame)], "frame" + std::to_string(frame + 1)});
    }
    for (int32_t option = 0; option < UIReplayRECControlWnd::kOptionCount; ++option) {
        names.push_back({window.m_optionBoxes[static_cast<size_t>(option)], UIReplayRECControlWnd::OptionLabel(option)});
    }
    std::vector<std::string> shown;
    for (const UIWindow* child : window.GetChildren()) {
        // Only the exact parking place counts as hidden. A child moved off by one coordinate alone
        // is still listed and fails the comparison.
        if (child->m_x == -100 && child->m_y == -100) continue;
        // A shown child that is absent from the table appears as "?@x,y", so a newly added control
        // breaks the test instead of going unnoticed.
        std::string name = "?";
        for (const auto& [pointer, given] : names) {
            if (pointer == child) name = given;
        }
        shown.push_back(name + "@" + std::to_string(child->m_x) + "," + std::to_string(child->m_y));
    }
    return shown;
}

TEST_F(UIReplayRECControlWndTest, EachModeShowsItsOwnChildren) {
    struct Case {
        int32_t mode;
        int32_t height;
        std::vector<std::string> shown;
        bool barButtonsEnabled;
        bool editFocused;
    };
    // The lists are in child order, not in screen order. In options mode eight of the ten option
    // boxes appear, in two columns with rows 18 apart (63, 81, 99, 117); Guild and Status have
    // boxes too, but these stay parked.
    const Case cases[] = {
        {UIReplayRECControlWnd::kModeReady,
         34,
         {"record@110,5", "options@136,5", "close@162,5", "frame1@6,5", "time@32,12"},
         true,
         false},
        {UIReplayRECControlWnd::kModeRecording,
         34,
         {"stop@110,5", "options@136,5", "close@162,5", "frame1@6,5", "time@32,12"},
         false,
         false},
        {UIReplayRECControlWnd::kModeOptions,
         200,
         {"optionsClose@162,5", "frame5@6,5", "title@42,12", "Basicinfo@17,63", "Equip@17,81", "Item@17,99",
          "Skill@17,117", "Party@104,81", "Chatting@104,99", "Shortcut@104,117", "ALL@104,63",
          "naming@17,160", "repeat@17,178"},
         true,
         false},
        {UIReplayRECControlWnd::kModeNameEntry, 34, {"recordNamed@162,5", "edit@7,8"}, true, true},
    };
    for (const Case& c : cases) {
        // Made directly with its mode, since the factory opens the window ready or recording, and
        // the other two modes are wanted here as starting points as well.
        auto* window = new UIReplayRECControlWnd(c.mode);
        g_windowMgr.AddWindow(window);
        // The same height is passed for each mode, yet options mode must end up 200 high: the mode
        // decides the height, not the caller.
        window->Create(194, 34);
        EXPECT_EQ(window->m_width, 194) << c.mode;
        EXPECT_EQ(window->m_height, c.height) << c.mode;
        EXPECT_EQ(ShownChildren(*window), c.shown) << c.mode;
        EXPECT_EQ(window->m_optionsButton->m_disabled, !c.barButtonsEnabled) << c.mode;
        EXPECT_EQ(window->m_closeButton->m_disabled, !c.barButtonsEnabled) << c.mode;
        // Comparing two booleans also proves that the edit does not hold the focus in the modes
        // that hide it.
        EXPECT_EQ(g_windowMgr.GetFocusEdit() == window->m_nameEdit, c.editFocused) << c.mode;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIReplayRECControlWndTest, TheBoxesStartFromTheRecorderAndTheFileController) {
    CReplayFileMgr::GetInstance().m_useFileName = 1;
    // A mixed pattern, so that a shifted or swapped index shows up. It is taken over as given: the
    // rules that tie the boxes together act on clicks, not on opening.
    const Flags options{1, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    UIReplayRECControlWnd& window = Open(options);
    EXPECT_EQ(BoxStates(), options);
    EXPECT_EQ(window.m_options, options);
    EXPECT_EQ(window.m_namingBox->m_state, 1);
    EXPECT_EQ(window.m_repeatBox->m_state, 0);
    // Index 4 is one of the hidden boxes; it still carries its label.
    EXPECT_EQ(window.m_optionBoxes[4]->m_label, "Guild");
    EXPECT_EQ(window.m_timeLabel->GetText(), "000:00:00");
    EXPECT_EQ(window.m_panelTitle->GetText(), "Options");
    EXPECT_EQ(window.m_recordButton->m_toolTip, "tip record");
    EXPECT_EQ(window.m_closeButton->m_toolTip, "tip close");
    EXPECT_EQ(window.m_nameEdit->m_maxLength, 80);
}

// The rules: ticking any option also ticks Basicinfo, unticking Basicinfo clears everything, and
// ALL cannot stay ticked once another option is unticked. Unticking ALL itself clears nothing
// else.
TEST_F(UIReplayRECControlWndTest, OptionBoxesKeepBasicInfoAndAllConsistent) {
    struct Case {
        const char* name;
        Flags before;
        int32_t clicked;
        Flags after;
    };
    // Index 0 is Basicinfo and index 9 is ALL. For example, clicking Party (index 5) from all
    // zeros sets 5 and also 0, while clicking Equip (index 1) from all ones clears 1 and also 9.
    const Case cases[] = {
        {"ticking Party ticks Basicinfo", kNone, CReplayMgr::kOptionParty, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"unticking Basicinfo unticks all", kAll, CReplayMgr::kOptionBasicInfo, kNone},
        {"unticking Equip unticks ALL", kAll, CReplayMgr::kOptionEquip, {1, 0, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"ticking ALL ticks the hidden Guild and Status too", kNone, CReplayMgr::kOptionAll, kAll},
        {"unticking ALL leaves the others", kAll, CReplayMgr::kOptionAll, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"ticking Basicinfo alone", kNone, CReplayMgr::kOptionBasicInfo, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ticking Skill with Basicinfo on",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         CReplayMgr::kOptionSkill,
         {1, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"unticking Chatting without ALL",
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         CReplayMgr::kOptionChat,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Open(c.before);
        ClickOption(c.clicked);
        // The window's array, the boxes and the recorder are three separate copies, and a click
        // has to update them all.
        EXPECT_EQ(m_window->m_options, c.after) << c.name;
        EXPECT_EQ(BoxStates(), c.after) << c.name;
        EXPECT_EQ(RecorderOptions(), c.after) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIReplayRECControlWndTest, TheFileBoxesSetOnlyTheFileController) {
    UIReplayRECControlWnd& window = Open({1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    window.m_namingBox->OnLBtnDown(1, 1);
    EXPECT_EQ(files.m_useFileName, 1);
    EXPECT_EQ(window.m_useFileName, 1);
    window.m_repeatBox->OnLBtnDown(1, 1);
    EXPECT_EQ(files.m_checkRepeat, 1);
    // A second click on the same box takes the setting back, in the controller as well as in the
    // window's own copy.
    window.m_repeatBox->OnLBtnDown(1, 1);
    EXPECT_EQ(files.m_checkRepeat, 0);
    EXPECT_EQ(window.m_checkRepeat, 0);
    // The recorder still holds what Open gave it, so the two file boxes do not leak into the
    // recording options.
    EXPECT_EQ(RecorderOptions(), (Flags{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UIReplayRECControlWndTest, RecordStopOptionsAndCloseFollowTheStateTable) {
    UIReplayRECControlWnd& window = Open();
    std::vector<int32_t> modes;
    // The mode is noted after each click, because the clicks build on one another: stop needs the
    // recording that the first click began.
    const replaywndtest::ModeRecord record = RunInMode([&] {
        ClickChild(*window.m_recordButton);
        modes.push_back(window.GetMode());
        ClickChild(*window.m_stopButton);
        modes.push_back(window.GetMode());
        ClickChild(*window.m_optionsButton);
        modes.push_back(window.GetMode());
        ClickChild(*window.m_optionsCloseButton);
        modes.push_back(window.GetMode());
        ClickChild(*window.m_closeButton);
        modes.push_back(window.GetMode());
    });
    // Ready is 0, recording 1 and options 2. The final 0 is read after the close click, which
    // leaves the mode as it was.
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 0, 2, 0, 0}));
    // Five clicks cause just two messages; opening and closing the options and closing the window
    // send none.
    EXPECT_EQ(record.sent, (std::vector<SentModeMsg>{{274, 0}, {275, 0}}));
    EXPECT_EQ(g_windowMgr.GetWindow(kWindowId), nullptr);
}

TEST_F(UIReplayRECControlWndTest, WhileRecordingOptionsAndCloseDoNothing) {
    Replay().SetSpeedMode(CReplayMgr::kModeRecording);
    UIReplayRECControlWnd& window = Open();
    // Back to live before the clicks, so that the refusal rests on the mode the window took when
    // it opened, not on the recorder's current one.
    Replay().SetSpeedMode(CReplayMgr::kModeLive);
    RunInMode([&] {
        ClickChild(*window.m_optionsButton);
        ClickChild(*window.m_closeButton);
    });
    EXPECT_EQ(window.GetMode(), UIReplayRECControlWnd::kModeRecording);
    EXPECT_EQ(g_windowMgr.GetWindow(kWindowId), &window);
}

TEST_F(UIReplayRECControlWndTest, TheFileNameIsAskedFirstWhenNamingIsOn) {
    CReplayFileMgr::GetInstance().m_useFileName = 1;
    // One window serves all the cases, so the end of each pass has to restore what the next one
    // starts from.
    UIReplayRECControlWnd& window = Open();
    struct Case {
        const char* name;
        bool starts;
        std::vector<std::string> boxes;
        int32_t modeAfter;
        std::string fileName;
    };
    // A refused name brings a box, sends nothing and leaves the controller's file name empty. The
    // closing tag alone is enough for refusal, as "a </ITEML> b" shows.
    const Case cases[] = {
        {"", true, {"Name missing"}, UIReplayRECControlWnd::kModeNameEntry, ""},
        {"my <ITEML>sword</ITEML>", true, {"No item links"}, UIReplayRECControlWnd::kModeNameEntry, ""},
        {"a </ITEML> b", true, {"No item links"}, UIReplayRECControlWnd::kModeNameEntry, ""},
        // The recorder could not start: the name is asked for again.
        {"first", false, {}, UIReplayRECControlWnd::kModeNameEntry, "first"},
        {"duel", true, {}, UIReplayRECControlWnd::kModeRecording, "duel"},
    };
    for (const Case& c : cases) {
        const replaywndtest::ModeRecord record = RunInMode(
            [&] {
                ClickChild(*window.m_recordButton);
                // Inside a lambda a failed ASSERT leaves just the lambda, so the checks after
                // RunInMode still run for that case.
                ASSERT_EQ(window.GetMode(), UIReplayRECControlWnd::kModeNameEntry) << c.name;
                EXPECT_EQ(g_windowMgr.GetFocusEdit(), window.m_nameEdit);
                window.m_nameEdit->SetText(c.name);
                ClickChild(*window.m_recordWithNameButton);
            },
            {}, c.starts);
        // An accepted name sends its one message even when the recorder then fails to start, so
        // the count depends on the boxes and not on c.starts.
        const bool sent = c.boxes.empty();
        EXPECT_EQ(record.boxTexts, c.boxes) << c.name;
        EXPECT_EQ(record.sent.size(), sent ? 1u : 0u) << c.name;
        EXPECT_EQ(window.GetMode(), c.modeAfter) << c.name;
        EXPECT_EQ(CReplayFileMgr::GetInstance().GetFileName(), c.fileName) << c.name;
        if (sent) {
            EXPECT_STREQ(window.m_nameEdit->GetText(), "") << c.name;
        }
        // The "duel" case leaves the recorder running, and it would go on into later tests.
        if (Replay().IsRecording()) Replay().StopRecording();
        // Takes the window out of name entry, so that the record button can ask for a name again
        // in the next case.
        window.SendMsg(nullptr, kWndMsgCommand, UIReplayRECControlWnd::kOptionsCloseId);
        CReplayFileMgr::GetInstance().SetFileName("");
    }
}

TEST_F(UIReplayRECControlWndTest, TheElapsedTimeAndTheIndicatorFollowTheClock) {
    UIReplayRECControlWnd& window = Open();
    ASSERT_TRUE(Replay().StartRecording());
    // The recorder was started directly above; this command brings the window itself into
    // recording.
    window.SendMsg(nullptr, kWndMsgCommand, UIReplayRECControlWnd::kRecordId);
    struct Case {
        double advanceMs;
        std::string time;
        int32_t frame;
    };
    const uint32_t start = Replay().GetStartTick();
    // The advances add up: 3,725,000 ms is 1 h 2 min 5 s, then 3,725,150 and 3,726,150, which is
    // one second more. The frame follows the absolute tick, not the elapsed time: with a start
    // tick of 400 the first case gives 400 / 250 = 1, so frame 2.
    const Case cases[] = {
        {3'725'000.0, "001:02:05", 1 + static_cast<int32_t>((start + 3'725'000u) % 1000 / 250)},
        // Within 200 ms the time is not written again.
        {150.0, "001:02:05", 1 + static_cast<int32_t>((start + 3'725'150u) % 1000 / 250)},
        {1'000.0, "001:02:06", 1 + static_cast<int32_t>((start + 3'726'150u) % 1000 / 250)},
    };
    for (const Case& c : cases) {
        m_clock.AdvanceMilliseconds(c.advanceMs);
        window.SendMsg(nullptr, UIReplayRECControlWnd::kMsgRefreshRecordTime);
        // The label is narrower than the text in the test font: its whole text is kept.
        EXPECT_EQ(window.m_timeLabel->m_fullText, c.time) << c.advanceMs;
        // Checks all four frames, so that exactly one is shown and the previous one has been
        // hidden.
        for (int32_t frame = 1; frame <= 4; ++frame) {
            EXPECT_EQ(Shown(window.m_indicator[static_cast<size_t>(frame - 1)]), frame == c.frame)
                << c.advanceMs << " frame " << frame;
        }
    }
    Replay().StopRecording();
}

TEST_F(UIReplayRECControlWndTest, TheIndicatorShowsFrameOneInTheFirstQuarterOfEachSecond) {
    UIReplayRECControlWnd& window = Open();
    // The outer modulo matters on a whole second: 12,340 needs 660 ms more, but 12,000 needs 0 and
    // not 1000.
    const uint32_t now = m_clock.TimeGetTime();
    // To the next whole second, then through its quarters.
    m_clock.AdvanceMilliseconds((1000 - now % 1000) % 1000);
    for (int32_t quarter = 0; quarter < 4; ++quarter) {
        // Called in ready mode with nothing being recorded: the indicator turns with the clock
        // alone.
        window.RefreshRecordTime();
        EXPECT_EQ(Place(window.m_indicator[static_cast<size_t>(quarter)]), "6,5") << quarter;
        m_clock.AdvanceMilliseconds(250);
    }
}

TEST_F(UIReplayRECControlWndTest, ThePlacementRecordPlacesAndKeepsTheWindow) {
    UIReplayRECControlWnd& window = Open();
    // The last argument is the default rectangle. The position set below differs from it, so the
    // test can tell which of the two was used.
    WindowPlacement record(WindowPlacement::Rule::Exact, 194, 34, PlacementRect{100, 120, 194, 34});
    record.x = 300;
    record.y = 200;
    record.w = 194;
    record.h = 34;
    // The message carries a bare pointer that the window keeps and later writes through, so the
    // record has to outlive the window or be replaced.
    window.SendMsg(nullptr, UIReplayRECControlWnd::kMsgPlacement, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(Place(&window), "300,200");
    window.Move(310, 220);
    window.SaveInfo();
    EXPECT_EQ(record.Rect(), (PlacementRect{310, 220, 194, 34}));

    // A record that does not fit the screen goes back to its defaults.
    WindowPlacement offScreen(WindowPlacement::Rule::Exact, 194, 34, PlacementRect{100, 120, 194, 34});
    offScreen.x = 5000;
    offScreen.y = 5000;
    window.SendMsg(nullptr, UIReplayRECControlWnd::kMsgPlacement, reinterpret_cast<intptr_t>(&offScreen));
    // The exact fallback position is left open; what matters is that the window is not left out of
    // sight and that the record itself was corrected.
    EXPECT_NE(Place(&window), "5000,5000");
    EXPECT_TRUE(offScreen.IsValid());

    // No record: nothing to take.
    window.SendMsg(nullptr, UIReplayRECControlWnd::kMsgPlacement, 0);
    EXPECT_EQ(window.m_placement, &offScreen);
    // Closing writes the window's rectangle into the record it kept.
    window.Move(40, 50);
    // The window must close inside the test body. offScreen is a local, and leaving the closing to
    // the fixture's destructor would write through a dead pointer.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(offScreen.Rect(), (PlacementRect{40, 50, 194, 34}));
}

TEST_F(UIReplayRECControlWndTest, TheWindowPositionGoesIntoTheRecorder) {
    UIReplayRECControlWnd& window = Open();
    window.Move(123, 45);
    // Moving the window does not show that the recorder was told; the position is checked after
    // this message has asked for it.
    window.SendMsg(nullptr, UIReplayRECControlWnd::kMsgStoreWindowPosition);
    EXPECT_EQ(Replay().m_windowX, 123);
    EXPECT_EQ(Replay().m_windowY, 45);
}

}  // namespace
