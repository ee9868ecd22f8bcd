/*
 * Checks the info windows of the homunculus and the mercenary: opening, drawing, renaming,
 * removing, feeding and the self-feeding check box. The windows read the global records
 * g_homunRecord and g_mercenaryRecord, so a test fills these first and may change them between two
 * draws. Actions that ask the player through a modal box need a current mode: RunInMode runs the
 * test body inside InfoTestMode, whose OnUpdate answers each box from a list given beforehand and
 * whose SendMsg records what the windows ask for. The fixture resets the shared globals before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../UIWindowTestSupport.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/CompanionRecords.h"
#include "framework/CConfigMgr.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/windows/guild/UINormalMB.h"
#include "ui/windows/info/UIHomunInfoWnd.h"
#include "ui/windows/info/UIMerInfoWnd.h"

namespace {

using windowtest::M;

// One message the current mode was sent; `text` holds the first value as a
// text for the rename request.
struct ModeMsg {
    int message = 0;
    // For the rename request this is the address of the text, so its value differs from run to
    // run; `text` is what a test can compare.
    intptr_t a1 = 0;
    std::string text;
    bool operator==(const ModeMsg&) const = default;
};

// The current mode while a test body runs: it records its messages, and each
// frame of a modal loop notes the box's text and answers with the next
// scripted answer. What it records goes to the test, which outlives it.
struct ModeLog {
    // Used up from the front, one answer per box, in the order in which the boxes appear.
    std::deque<int32_t> answers;
    std::vector<std::string> boxes;
    std::vector<ModeMsg> messages;
};

class InfoTestMode : public CMode {
public:
    // Keeps a reference to the log, since the host owns the mode and the results are read after
    // the mode has gone.
    InfoTestMode(std::function<void()> body, ModeLog& log) : m_body(std::move(body)), m_log(log) {}

    int Run() override {
        if (m_body) m_body();
        // Ends the host's loop once the body is done, so that g_modeHost.Run returns to the test.
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
        // Frames also pass without a modal box; these use up no answer.
        if (box == nullptr) return;
        m_log.boxes.push_back(box->m_shownText);
        // An unexpected box would keep its modal loop waiting for ever. The test is marked as
        // failed and g_sysQuit ends the loop.
        if (m_log.answers.empty()) {
            ADD_FAILURE() << "a box nobody answers: " << box->m_shownText;
            g_sysQuit = 1;
            return;
        }
        const int32_t answer = m_log.answers.front();
        // Taken off before the box gets it, so that a box opened in reply finds the next answer at
        // the front.
        m_log.answers.pop_front();
        box->SendMsg(nullptr, kWndMsgCommand, answer);
    }
    intptr_t SendMsg(int message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
        ModeMsg received{message, a1, {}};
        // Only message 185 carries a text address in a1; for 184 and 186 it is a small number and
        // must not be read as a pointer. The text is copied because the sender's buffer need not
        // outlive the call.
        if (message == 185 && a1 != 0) received.text = reinterpret_cast<const char*>(a1);
        m_log.messages.push_back(received);
        return 0;
    }

private:
    std::function<void()> m_body;
    ModeLog& m_log;
};

class CompanionInfoWndTest : public controltest::ControlTest {
protected:
    CompanionInfoWndTest() {
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1260, "%m/%d %H:%M"}, {2977, "rename to %s?"}}));
        LoadMsgStringTable();
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        g_modeHost.Reset();
        g_sysQuit = 0;
        g_homunRecord = HomunRecord();
        g_mercenaryRecord = MercenaryRecord();
        // An id other than -1 means that the unit exists; without one the windows refuse to open.
        GetClientState().m_homunId = 5001;
        GetClientState().m_mercenaryId = 5002;
        // Throws away chat lines that an earlier test left, so that counts start from nothing.
        g_windowMgr.TakePendingChatLines();
    }
    // The windows go first, while the records and the config manager they may use still exist. The
    // table is then written and loaded again so that later tests do not see this fixture's texts.
    ~CompanionInfoWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        // The factory captured `this` and the address of a body that has ended, so it must not
        // stay with the host.
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        ResetClientStateForTests();
        g_homunRecord = HomunRecord();
        g_mercenaryRecord = MercenaryRecord();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Runs `body` in a current mode that answers its boxes with `answers`.
    void RunInMode(std::function<void()> body, std::deque<int32_t> answers = {}) {
        m_log = ModeLog{std::move(answers), {}, {}};
        // Capturing the body by reference works because Run comes back before RunInMode ends. The
        // mode gets its own copy of the body.
        g_modeHost.SetModeFactory([this, &body](int) { return std::make_unique<InfoTestMode>(body, m_log); });
        g_modeHost.Run(MODE_GAME, "");
        // Copied out after the run, when the mode has finished, for the checks in the test itself.
        m_boxes = m_log.boxes;
        m_modeMessages = m_log.messages;
        // A leftover answer means that fewer boxes appeared than the test expected.
        EXPECT_TRUE(m_log.answers.empty()) << "answers left over";
    }

    template <typename Window>
    static Window* Open() {
        return dynamic_cast<Window*>(g_windowMgr.MakeWindow(Window::kWindowId));
    }
    static void Press(UIWindow& window, int32_t id) { window.SendMsg(nullptr, kWndMsgCommand, id); }

    // The texts drawn by one draw pass of `window`.
    std::vector<std::string> DrawnTexts(UIWindow& window) {
        // The first call empties the record of earlier draws; what the second returns comes from
        // this draw alone.
        TakeTextDraws();
        Draw(window);
        return TakeTextDraws();
    }
    static bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
    // Compares from the start up to the "@", whatever the place and colour: "61" matches
    // "61@170,133#000000" but not "610@170,133#000000".
    static bool HasText(const std::vector<std::string>& draws, const std::string& text) {
        return std::any_of(draws.begin(), draws.end(),
                           [&text](const std::string& draw) { return draw.rfind(text + "@", 0) == 0; });
    }
    // The form in which draws are recorded: At("42", 135, 47) gives "42@135,47#000000".
    static std::string At(const std::string& text, int32_t x, int32_t y, const char* colour = "000000") {
        return text + "@" + std::to_string(x) + "," + std::to_string(y) + "#" + colour;
    }
    // A text whose right edge is at `right`, in the numbers' font.
    static std::string RightAt(UIWindow& window, const std::string& text, int32_t right, int32_t y) {
        return At(text, right - window.GetTextWidth(text.c_str(), 0, 1, 14, 0, 0), y);
    }

    ModeLog m_log;
    std::vector<std::string> m_boxes;
    std::vector<ModeMsg> m_modeMessages;
    testkit::FakeServerConnection m_server;
};

// ---- Opening ----

TEST_F(CompanionInfoWndTest, TheWindowsOpenOnlyWhileTheUnitExists) {
    GetClientState().m_homunId = -1;
    GetClientState().m_mercenaryId = -1;
    EXPECT_EQ(g_windowMgr.MakeWindow(UIHomunInfoWnd::kWindowId), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(UIMerInfoWnd::kWindowId), nullptr);

    GetClientState().m_homunId = 7;
    GetClientState().m_mercenaryId = 8;
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(mercenary, nullptr);
    EXPECT_EQ(homun->m_width, 280);
    EXPECT_EQ(homun->m_height, 208);
    EXPECT_EQ(mercenary->m_width, 280);
    EXPECT_EQ(mercenary->m_height, 180);
}

TEST_F(CompanionInfoWndTest, TheNameInputShowsTheNameOrElseTheClassName) {
    g_homunRecord.m_name = "Lif";
    UIHomunInfoWnd* named = Open<UIHomunInfoWnd>();
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->m_nameEdit->GetText(), "Lif");
    // The input takes up to 50 characters, more than a rename accepts, so the length is checked
    // again when the button is pressed.
    EXPECT_EQ(named->m_nameEdit->m_maxLength, 50);
    // The old window has to be gone before the name is cleared and the window made again, as the
    // name is put into the input on opening.
    g_windowMgr.DeleteWindow(UIHomunInfoWnd::kWindowId);
    g_windowMgr.ProcessInput();

    g_homunRecord.m_name.clear();
    g_homunRecord.m_classId = 6001;
    UIHomunInfoWnd* unnamed = Open<UIHomunInfoWnd>();
    ASSERT_NE(unnamed, nullptr);
    const std::string className = GetClientState().GetJobName(6001, -1);
    EXPECT_EQ(unnamed->m_nameEdit->GetText(), className);
    // The class name is not just shown: opening the window also writes it into the record.
    EXPECT_EQ(g_homunRecord.m_name, className);
}

TEST_F(CompanionInfoWndTest, EnterDoesNothingAndTheCloseButtonCloses) {
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(mercenary, nullptr);
    homun->SendMsg(nullptr, kWndMsgEnter);
    mercenary->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIHomunInfoWnd::kWindowId));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIMerInfoWnd::kWindowId));
    // 186 is the id of the close button in both windows.
    Press(*homun, 186);
    Press(*mercenary, 186);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIHomunInfoWnd::kWindowId));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIMerInfoWnd::kWindowId));
}

TEST_F(CompanionInfoWndTest, TheSkillButtonsToggleTheSkillWindows) {
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(mercenary, nullptr);
    Press(*homun, UIHomunInfoWnd::kSkillId);
    Press(*mercenary, UIMerInfoWnd::kSkillId);
    // 114 is the homunculus's skill window and 126 the mercenary's. A second press on the same
    // button closes what the first one opened.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(114));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(126));
    Press(*homun, UIHomunInfoWnd::kSkillId);
    Press(*mercenary, UIMerInfoWnd::kSkillId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(114));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(126));
}

TEST_F(CompanionInfoWndTest, ClosingWritesTheRectangleIntoThePlacementRecord) {
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(mercenary, nullptr);
    mercenary->Move(33, 44);
    g_windowMgr.DeleteWindow(UIMerInfoWnd::kWindowId);
    g_windowMgr.ProcessInput();
    // The place is written when the window closes, not when it moves, so the test reads it after
    // the deletion.
    const WindowPlacement& record = g_windowMgr.GetWindowLayout().merInfoWnd;
    EXPECT_EQ(record.x, 33);
    EXPECT_EQ(record.y, 44);
    EXPECT_EQ(record.w, 280);
    EXPECT_EQ(record.h, 180);
}

// ---- Drawing ----

TEST_F(CompanionInfoWndTest, TheStatusColumnAndSpeedAreRightAligned) {
    g_homunRecord.m_status = {11, 22, 33, 44, 55, 66, 77};
    g_homunRecord.m_motion = 500;
    g_homunRecord.m_level = 42;
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*homun);
    // Seven values, 18 pixels apart: the first stands at y 24 and the last at 24 + 18 x 6 = 132.
    for (int32_t i = 0; i < 7; ++i) {
        const std::string value = std::to_string(11 * (i + 1));
        EXPECT_TRUE(Has(draws, RightAt(*homun, value, 79, 24 + 18 * i))) << value;
    }
    // Both speeds checked here fit (2000 - motion) / 10: 500 gives 150, and 1990 gives 1.
    EXPECT_TRUE(Has(draws, RightAt(*homun, "150", 79, 150)));
    EXPECT_TRUE(Has(draws, At("42", 135, 47)));
    EXPECT_TRUE(Has(draws, At(M(936), 5, 2)));
    EXPECT_TRUE(Has(draws, At(M(407), 100, 24)));
    EXPECT_TRUE(Has(draws, At(M(408), 100, 47)));

    // The record is read at each draw, so the open window shows the new value without being made
    // again.
    g_homunRecord.m_motion = 1990;
    EXPECT_TRUE(Has(DrawnTexts(*homun), RightAt(*homun, "1", 79, 150)));
}

struct IntimacyCase {
    int32_t intimacy;
    int32_t message;
};

class CompanionInfoIntimacyTest : public CompanionInfoWndTest,
                                  public testing::WithParamInterface<IntimacyCase> {};

TEST_P(CompanionInfoIntimacyTest, TheIntimacyTextFollowsTheBands) {
    // The text is drawn only when the record has a unit class, so the class is set as well.
    g_homunRecord.m_classId = 6001;
    g_homunRecord.m_intimacy = GetParam().intimacy;
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    EXPECT_TRUE(Has(DrawnTexts(*homun), At(M(GetParam().message), 150, 159)));
}

// Both ends of each band are tested: 0 to 3, 4 to 10, 11 to 100, 101 to 250, 251 to 750, 751 to
// 910 and 911 to 1000. Values outside, -1 and 1001, share message 676.
INSTANTIATE_TEST_SUITE_P(Bands, CompanionInfoIntimacyTest,
                         testing::Values(IntimacyCase{-1, 676}, IntimacyCase{0, 1022}, IntimacyCase{3, 1022},
                                         IntimacyCase{4, 1021}, IntimacyCase{10, 1021}, IntimacyCase{11, 672},
                                         IntimacyCase{100, 672}, IntimacyCase{101, 673},
                                         IntimacyCase{250, 673}, IntimacyCase{251, 669},
                                         IntimacyCase{750, 669}, IntimacyCase{751, 674},
                                         IntimacyCase{910, 674}, IntimacyCase{911, 675},
                                         IntimacyCase{1000, 675}, IntimacyCase{1001, 676}));

TEST_F(CompanionInfoWndTest, TheHomunculusValuesAreDrawnOnlyWithAUnitClass) {
    g_homunRecord.m_name = "Amistr";
    // With this flag the name is also drawn as a green label over a dark shadow; the test after
    // this one leaves it unset and finds no label.
    g_homunRecord.m_flags = 1;
    g_homunRecord.m_expMax = 98765;
    g_homunRecord.m_fullness = 37;
    g_homunRecord.m_intimacy = 500;
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);

    std::vector<std::string> draws = DrawnTexts(*homun);
    for (const std::string& expected :
         {At(M(1019), 100, 105), At(M(585), 100, 131), At(M(586), 100, 159), At(":", 140, 159),
          At("Amistr", 135, 24, "00FF00"), At("Amistr", 136, 24, "1E1E1E")}) {
        EXPECT_TRUE(Has(draws, expected)) << expected;
    }
    // The record holds these values already, but without a unit class only the labels are drawn.
    // The class set below makes them appear in the same window.
    for (const std::string& absent : {std::string("98765"), std::string("37 / 100"), M(669)}) {
        EXPECT_FALSE(HasText(draws, absent)) << absent;
    }
    EXPECT_FALSE(Has(draws, At("m", 225, 136)));
    EXPECT_FALSE(Has(draws, At("m", 8, 180, "0000FF")));

    g_homunRecord.m_classId = 6002;
    draws = DrawnTexts(*homun);
    EXPECT_TRUE(Has(draws, RightAt(*homun, "98765", 200, 104)));
    EXPECT_TRUE(Has(draws, RightAt(*homun, "37 / 100", 200, 130)));
    EXPECT_TRUE(Has(draws, At(M(669), 150, 159)));
    // The two notes go through the tagged-line drawing, one character at a time.
    EXPECT_TRUE(Has(draws, At("m", 225, 136)));
    EXPECT_TRUE(Has(draws, At("m", 8, 180, "0000FF")));
}

TEST_F(CompanionInfoWndTest, AnUnchangedNameIsNotDrawnAsALabel) {
    g_homunRecord.m_name = "Vanil";
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*homun);
    EXPECT_FALSE(Has(draws, At("Vanil", 135, 24, "00FF00")));
}

struct TitleCase {
    int32_t classId;
    int32_t message;
};

class CompanionInfoTitleTest : public CompanionInfoWndTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(CompanionInfoTitleTest, TheMercenaryTitleFollowsItsClass) {
    g_mercenaryRecord.m_classId = GetParam().classId;
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(mercenary, nullptr);
    EXPECT_TRUE(Has(DrawnTexts(*mercenary), At(M(GetParam().message), 5, 2)));
}

// Three runs of ten classes have titles of their own: 6017 to 6026, 6027 to 6036 and 6037 to 6046.
// The classes just outside, and -1, get message 1367.
INSTANTIATE_TEST_SUITE_P(Classes, CompanionInfoTitleTest,
                         testing::Values(TitleCase{6017, 1181}, TitleCase{6026, 1181}, TitleCase{6027, 1183},
                                         TitleCase{6036, 1183}, TitleCase{6037, 1182}, TitleCase{6046, 1182},
                                         TitleCase{6047, 1367}, TitleCase{6016, 1367}, TitleCase{-1, 1367}));

// The process's time zone set for the length of a test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied at once, because the setenv below may make the pointer from getenv invalid.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ when tzset runs, so each change is followed by
        // this call.
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            // A variable that was not set is removed again, since an empty TZ is not the same as
            // none.
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would put the old zone back a second time, possibly in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> m_old;
};

TEST_F(CompanionInfoWndTest, TheMercenaryValuesAreDrawnOnlyWithAUnitClass) {
    // The window formats the expiry as local time, so the expected hour holds only in a fixed
    // zone.
    ScopedTimeZone utc("UTC");
    g_mercenaryRecord.m_name = "Merc";
    g_mercenaryRecord.m_gauge1 = 120;
    g_mercenaryRecord.m_gauge1Max = 300;
    g_mercenaryRecord.m_gauge2 = 7;
    g_mercenaryRecord.m_gauge2Max = 40;
    // 31 full days after 1 January is 1 February, and the pattern from message 1260 turns this
    // into "02/01 05:07".
    g_mercenaryRecord.m_expiryTime = 31 * 86400 + 5 * 3600 + 7 * 60;  // 1 February 1970, 05:07
    g_mercenaryRecord.m_faith = 61;
    g_mercenaryRecord.m_summonCount = 62;
    g_mercenaryRecord.m_killCount = 63;
    UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
    ASSERT_NE(mercenary, nullptr);

    std::vector<std::string> draws = DrawnTexts(*mercenary);
    for (const std::string& expected :
         {At("Merc", 136, 24, "646464"), At("Merc", 135, 24), At(M(1184), 100, 111), At(M(1185), 100, 135),
          At(M(1186), 100, 159), At(M(1187), 230, 133)}) {
        EXPECT_TRUE(Has(draws, expected)) << expected;
    }
    // The shadow goes first, under the name.
    const auto shadow = std::find(draws.begin(), draws.end(), At("Merc", 136, 24, "646464"));
    const auto name = std::find(draws.begin(), draws.end(), At("Merc", 135, 24));
    // Draws are recorded in order, so an earlier position means painted earlier; the other way
    // round, the shadow would cover the name.
    EXPECT_LT(shadow, name);
    for (const char* absent : {"120 / 300", "02/01 05:07", "61"})
        EXPECT_FALSE(HasText(draws, absent)) << absent;

    g_mercenaryRecord.m_classId = 6020;
    draws = DrawnTexts(*mercenary);
    for (const std::string& expected :
         {At("120 / 300", 218, 70), At("7 / 40", 218, 85), At("02/01 05:07", 155, 111, "0000FF"),
          At("61", 170, 133), At("62", 170, 157), At("63", 245, 157)}) {
        EXPECT_TRUE(Has(draws, expected)) << expected;
    }
}

// ---- Rename ----

struct RenameCase {
    // Becomes part of the test's name, where only letters, digits and underscores may stand.
    const char* name;
    std::string typed;
    // One answer for each box expected: the question when the name is accepted, or the refusal
    // when it is not.
    std::deque<int32_t> answers;
    std::vector<std::string> boxes;
    bool sent;
    // The name input afterwards.
    std::string shownAfter;
};

class CompanionInfoRenameTest : public CompanionInfoWndTest,
                                public testing::WithParamInterface<RenameCase> {};

TEST_P(CompanionInfoRenameTest, ANewNameIsCheckedAndConfirmedBeforeItIsSent) {
    const RenameCase& c = GetParam();
    g_homunRecord.m_name = "Old";
    RunInMode(
        [&] {
            UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
            ASSERT_NE(homun, nullptr);
            homun->m_nameEdit->SetText(c.typed.c_str());
            Press(*homun, UIHomunInfoWnd::kRenameId);
            // A refused name stays in the input so that it can be corrected; answering No puts the
            // old name back.
            EXPECT_EQ(homun->m_nameEdit->GetText(), c.shownAfter);
        },
        c.answers);
    EXPECT_EQ(m_boxes, c.boxes);
    std::vector<ModeMsg> expected;
    // The address cannot be known beforehand, so it is taken from the recorded message, and the
    // comparison rests on the number 185 and the text. If nothing was sent, the list lengths
    // differ and the check fails.
    if (c.sent) expected.push_back({185, m_modeMessages.empty() ? 0 : m_modeMessages[0].a1, c.typed});
    EXPECT_EQ(m_modeMessages, expected);
    EXPECT_EQ(g_homunRecord.m_name, c.sent ? c.typed : "Old");
}

// 23 bytes is the longest name accepted; 24 is refused with message 938. An opening or closing
// item-link tag is refused with message 2812, before the question is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionInfoRenameTest,
    testing::Values(
        RenameCase{"Confirmed", "Newname", {kAnswerYes}, {"rename to Newname?"}, true, "Newname"},
        RenameCase{"TwentyThreeBytes",
                   std::string(23, 'n'),
                   {kAnswerYes},
                   {"rename to " + std::string(23, 'n') + "?"},
                   true,
                   std::string(23, 'n')},
        RenameCase{
            "TwentyFourBytes", std::string(24, 'n'), {kAnswerOk}, {M(938)}, false, std::string(24, 'n')},
        RenameCase{"ItemLink", "a<ITEML>b", {kAnswerOk}, {M(2812)}, false, "a<ITEML>b"},
        RenameCase{"ItemLinkEnd", "a</ITEML>", {kAnswerOk}, {M(2812)}, false, "a</ITEML>"},
        RenameCase{"Declined", "Other", {kAnswerNo}, {"rename to Other?"}, false, "Old"}),
    [](const testing::TestParamInfo<RenameCase>& param) { return std::string(param.param.name); });

TEST_F(CompanionInfoWndTest, ARenameAskedWithoutACurrentModeSendsNothing) {
    g_homunRecord.m_name = "Old";
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    homun->m_nameEdit->SetText("Newname");
    // No mode runs the confirmation box, so it is never answered Yes.
    Press(*homun, UIHomunInfoWnd::kRenameId);
    EXPECT_EQ(g_homunRecord.m_name, "Old");
    // An unanswered question counts as No, so the input goes back to the name in the record.
    EXPECT_STREQ(homun->m_nameEdit->GetText(), "Old");
}

// ---- Remove ----

TEST_F(CompanionInfoWndTest, RemovingAfterYesClosesBothWindowsAndForgetsTheUnit) {
    g_homunRecord.m_presence = 1;
    g_mercenaryRecord.m_presence = 1;
    // Set to something other than 0, so that the zeros checked at the end show that removing
    // really resets them.
    GetClientState().m_homunInfo.m_resetValues[0] = 5;
    GetClientState().m_mercenaryInfo.m_resetValues[0] = 6;
    RunInMode(
        [&] {
            UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
            UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
            ASSERT_NE(homun, nullptr);
            ASSERT_NE(mercenary, nullptr);
            g_windowMgr.MakeWindow(114);
            g_windowMgr.MakeWindow(126);
            // The first answer belongs to the homunculus's box and the second to the mercenary's,
            // because each press waits for its own box before the next line runs.
            Press(*homun, UIHomunInfoWnd::kRemoveId);
            Press(*mercenary, UIMerInfoWnd::kRemoveId);
        },
        {kAnswerYes, kAnswerYes});
    EXPECT_EQ(m_boxes, (std::vector<std::string>{M(955), M(1370)}));
    // 184 goes out for the homunculus and 186 for the mercenary, both with 2 for removing; feeding
    // sends 184 with 1.
    EXPECT_EQ(m_modeMessages, (std::vector<ModeMsg>{{184, 2, {}}, {186, 2, {}}}));
    // 113 and 125 are the info windows, 114 and 126 the skill windows that were opened along with
    // them.
    for (int32_t id : {113, 114, 125, 126}) EXPECT_FALSE(g_windowMgr.IsWindowOpen(id)) << id;
    EXPECT_EQ(g_homunRecord.m_presence, 0);
    EXPECT_EQ(g_mercenaryRecord.m_presence, 0);
    EXPECT_EQ(GetClientState().m_homunInfo.m_resetValues[0], 0);
    EXPECT_EQ(GetClientState().m_mercenaryInfo.m_resetValues[0], 0);
}

TEST_F(CompanionInfoWndTest, AnsweringNoToTheRemoveBoxKeepsEverything) {
    g_homunRecord.m_presence = 1;
    g_mercenaryRecord.m_presence = 1;
    RunInMode(
        [&] {
            UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
            UIMerInfoWnd* mercenary = Open<UIMerInfoWnd>();
            ASSERT_NE(homun, nullptr);
            ASSERT_NE(mercenary, nullptr);
            g_windowMgr.MakeWindow(114);
            g_windowMgr.MakeWindow(126);
            Press(*homun, UIHomunInfoWnd::kRemoveId);
            Press(*mercenary, UIMerInfoWnd::kRemoveId);
        },
        {kAnswerNo, kAnswerNo});
    // The boxes were shown and answered, since RunInMode checks that both answers were used, yet
    // no request went out.
    EXPECT_TRUE(m_modeMessages.empty());
    for (int32_t id : {113, 114, 125, 126}) EXPECT_TRUE(g_windowMgr.IsWindowOpen(id)) << id;
    EXPECT_EQ(g_homunRecord.m_presence, 1);
    EXPECT_EQ(g_mercenaryRecord.m_presence, 1);
}

// ---- Feeding ----

TEST_F(CompanionInfoWndTest, FeedingAsksFirstAndIgnoresEverythingElseMeanwhile) {
    // No answers are given: the feed box is not modal, so OnUpdate does not see it and the body
    // answers it itself.
    RunInMode([&] {
        UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
        ASSERT_NE(homun, nullptr);
        Press(*homun, UIHomunInfoWnd::kFeedId);
        UINormalMB* box = homun->GetFeedBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetMessageText(), M(601));
        EXPECT_EQ(box->m_width, 280);
        EXPECT_EQ(box->m_height, 120);

        // While the feed box is open the window ignores its own close button too.
        Press(*homun, 186);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIHomunInfoWnd::kWindowId));
        // Kept because the box is gone after ProcessInput and its pointer must not be used then; a
        // serial can still be looked up.
        const int32_t boxSerial = box->m_serial;
        box->SendMsg(nullptr, kWndMsgCommand, kAnswerYes);
        EXPECT_EQ(homun->GetFeedBox(), nullptr);
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.FindWindowBySerial(boxSerial), nullptr);
    });
    EXPECT_EQ(m_modeMessages, (std::vector<ModeMsg>{{184, 1, {}}}));
}

TEST_F(CompanionInfoWndTest, FeedingIsRefusedWhileTradingAndSkippedOnNo) {
    auto* exchange = new uitest::ProbeWindow();
    g_windowMgr.AddWindow(exchange);
    // Feeding looks for the trade window by id 31, so any window registered under it counts as an
    // open trade.
    g_windowMgr.RegisterWindow(31, exchange);
    RunInMode([&] {
        UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
        ASSERT_NE(homun, nullptr);
        Press(*homun, UIHomunInfoWnd::kFeedId);
        ASSERT_NE(homun->GetFeedBox(), nullptr);
        // Yes during a trade sends nothing and leaves a chat line instead; the No further down
        // leaves neither.
        homun->GetFeedBox()->SendMsg(nullptr, kWndMsgCommand, kAnswerYes);
        Press(*homun, UIHomunInfoWnd::kFeedId);
        ASSERT_NE(homun->GetFeedBox(), nullptr);
        homun->GetFeedBox()->SendMsg(nullptr, kWndMsgCommand, kAnswerNo);
        EXPECT_EQ(homun->GetFeedBox(), nullptr);
    });
    EXPECT_TRUE(m_modeMessages.empty());
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    // One line for two boxes: it comes from the refused Yes.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, M(3551));
    EXPECT_EQ(lines[0].colour, 255u);
}

TEST_F(CompanionInfoWndTest, ClosingTheWindowTakesTheOpenFeedBoxAlong) {
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    Press(*homun, UIHomunInfoWnd::kFeedId);
    const int32_t boxSerial = homun->GetFeedBox()->m_serial;
    g_windowMgr.DeleteWindow(UIHomunInfoWnd::kWindowId);
    g_windowMgr.ProcessInput();
    g_windowMgr.ProcessInput();
    // The feed box stands in the manager's list as a window of its own, so closing the info window
    // has to remove it too. The empty list afterwards shows that neither is left.
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(boxSerial), nullptr);
    EXPECT_TRUE(g_windowMgr.GetWindowList().empty());
}

// ---- Self-feeding ----

TEST_F(CompanionInfoWndTest, TheSelfFeedingBoxShowsAndSendsTheSetting) {
    g_homunRecord.m_selfFeeding = 1;
    UIHomunInfoWnd* homun = Open<UIHomunInfoWnd>();
    ASSERT_NE(homun, nullptr);
    EXPECT_EQ(homun->m_selfFeedCheck->m_state, 1);
    // Setting the box to the stored state on opening must not look like a click, or each opening
    // would send the setting back to the server.
    EXPECT_TRUE(m_server.SentPackets().empty());

    homun->m_selfFeedCheck->SetCheck(0);
    homun->m_selfFeedCheck->SetCheck(1);
    // The same id from another sender is not the check box.
    homun->SendMsg(nullptr, kWndMsgCommand, UIHomunInfoWnd::kSelfFeedId, 1);
    // Packet 0x02D8, low byte first, then the number 3 and the new state, four bytes each: off
    // first, then on.
    const std::vector<std::vector<uint8_t>> expected = {{0xD8, 0x02, 3, 0, 0, 0, 0, 0, 0, 0},
                                                        {0xD8, 0x02, 3, 0, 0, 0, 1, 0, 0, 0}};
    EXPECT_EQ(m_server.SentPackets(), expected);
}

}  // namespace
