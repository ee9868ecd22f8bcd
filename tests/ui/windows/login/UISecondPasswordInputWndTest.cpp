/*
 * Tests a code-entry window whose ten digit keys are shuffled by a seed. The window stores the
 * position a digit has in the seeded layout, not the digit, so expected entries and packets go
 * through Positions(seed, digits). The window tests open it inside RunInLoginMode, act on it with
 * clicks and messages, and often compare the recorded boxes, requests and packets after that call
 * returns. The announcement's code selects the flow: 2 checks one code, 3 followed by kChangeId
 * asks for the current, new and confirmed code, and 5 in the edit window starts at the new code.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SecondPasswordTestSupport.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "support/ScriptedRandom.h"
#include "ui/ScreenFixture.h"
#include "net/UIReplayRecorder.h"
#include "ui/controls/UIStaticText.h"

namespace {

using logintest::BoxAnswer;
using logintest::ModeRequest;
using secondpasswordtest::Announcement;
using secondpasswordtest::Bytes;

class UISecondPasswordInputWndTest : public secondpasswordtest::SecondPasswordTest {};

// ---- The keypad ----

struct LayoutCase {
    uint32_t seed;
    std::vector<int> layout;  // the digit at positions 0 to 9
};

// The layouts are written out as literals, so this test notices a change that comparing two calls
// of ShuffledDigits would miss. For seed 1 the digit 4 stands at position 0 and the digit 0 at
// position 6.
TEST(CSecondPwdRandomTest, TheSeedFixesTheKeypadLayout) {
    const LayoutCase cases[] = {
        {0x0000'0000, {0, 6, 2, 9, 4, 7, 5, 8, 3, 1}}, {0x0000'0001, {4, 6, 7, 1, 5, 8, 0, 3, 9, 2}},
        {0x0000'3039, {5, 2, 7, 0, 8, 1, 3, 4, 9, 6}}, {0x2468'ACE0, {0, 9, 1, 2, 3, 8, 6, 5, 7, 4}},
        {0xFFFF'FFFF, {8, 6, 0, 4, 5, 1, 2, 3, 9, 7}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.seed);
        const CSecondPwdRandom::Digits digits = CSecondPwdRandom::ShuffledDigits(c.seed);
        EXPECT_EQ(std::vector<int>(digits.begin(), digits.end()), c.layout);
        EXPECT_EQ(CSecondPwdRandom::ShuffledDigits(c.seed), digits) << "the same seed, the same layout";
    }
}

// The expected value is computed in uint32_t, so the product and the sum wrap modulo 2 to the 32
// as the generator's state must. The bound reduces only the returned value: the second draw
// continues from the full first state, not from first % 1000.
TEST(CSecondPwdRandomTest, DrawsStepTheStateAndTakeItModuloTheBound) {
    CSecondPwdRandom random(7);
    const uint32_t first = 7u * CSecondPwdRandom::kMultiplier + CSecondPwdRandom::kIncrement;
    EXPECT_EQ(random.Draw(1000), first % 1000);
    EXPECT_EQ(random.Draw(0xFFFF'FFFFu),
              (first * CSecondPwdRandom::kMultiplier + CSecondPwdRandom::kIncrement) % 0xFFFF'FFFFu);
}

// With seed 0x3039 the layout starts 5, 2, 7, 0. Position 0 therefore carries the id kFirstDigitId
// + 5 at (219, 78), and position 3 the id kFirstDigitId + 0 one row lower at (219, 138).
TEST_F(UISecondPasswordInputWndTest, KeysStandWhereTheSeedPutsThem) {
    const uint32_t seed = 0x0000'3039;
    // ASSERT macros inside the lambda return from the lambda alone, so the code after
    // RunInLoginMode still runs when one of them fails.
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.seed = seed});
        ASSERT_NE(window, nullptr);
        const CSecondPwdRandom::Digits layout = CSecondPwdRandom::ShuffledDigits(seed);
        EXPECT_EQ(window->m_permutation, layout);
        for (int32_t position = 0; position < 10; ++position) {
            const UIBitmapButton* key = window->m_digitKeys[static_cast<size_t>(position)];
            EXPECT_EQ(key->m_id, UISecondPasswordInputWnd::kFirstDigitId + layout[static_cast<size_t>(position)]) << position;
            // Three keys to a row, 60 pixels apart both ways: position 9 begins the fourth row at
            // (219, 258), and the reset key takes the place to its right at x 279.
            EXPECT_EQ(key->m_x, 219 + 60 * (position % 3)) << position;
            EXPECT_EQ(key->m_y, 78 + 60 * (position / 3)) << position;
        }
        EXPECT_EQ(window->m_resetKey->m_id, UISecondPasswordInputWnd::kResetId);
        EXPECT_EQ((std::vector<int32_t>{window->m_resetKey->m_x, window->m_resetKey->m_y}),
                  (std::vector<int32_t>{279, 258}));
        EXPECT_EQ(window->m_width, 540);
        EXPECT_EQ(window->m_height, 365);
    });
}

TEST_F(UISecondPasswordInputWndTest, ADigitRecordsItsPositionInTheBuiltOrder) {
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {});
        ASSERT_NE(window, nullptr);
        window->m_permutation = {3, 7, 0, 9, 1, 4, 8, 2, 6, 5};
        EXPECT_EQ(window->FindDigitPosition(1), 4);
        EXPECT_EQ(window->FindDigitPosition(3), 0);
        // 10 is no digit, and the search reports a miss with -1 rather than a position that could
        // be stored.
        EXPECT_EQ(window->FindDigitPosition(10), -1);
        // The commands carry the digits 1 and 3, while the entry gets the characters of their
        // positions in the order set above, 4 and then 0.
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kFirstDigitId + 1);
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kFirstDigitId + 3);
        EXPECT_STREQ(window->GetEntry(1), "40");
    });
}

// ---- Entry and deletion ----

TEST_F(UISecondPasswordInputWndTest, AFifthDigitIsRefusedEachTimeAndChangesNothing) {
    // Seed 1 puts the digits 1, 2, 3 and 4 at positions 3, 9, 7 and 0, so entry 1 holds 3970
    // before and after the refused keys.
    const uint32_t seed = 0x0000'0001;
    std::vector<std::string> entries;
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.seed = seed});
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "1234");
        EXPECT_TRUE(m_mode->boxes.empty());
        ClickDigits(*window, "5");
        ClickDigits(*window, "6");
        entries = Entries(*window);
    });
    EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"m1887", "m1887"}));
    EXPECT_EQ(entries, (std::vector<std::string>{Positions(seed, "1234"), "", ""}));
}

// Two orders are in play after a reset. The new one only moves the key controls on the window;
// m_permutation keeps the seeded one, and entries go on being written with it, because the
// positions in a request refer to the announced seed.
TEST_F(UISecondPasswordInputWndTest, TheResetKeyEmptiesTheEntriesAndMovesTheKeysButNotTheirPositions) {
    const uint32_t seed = 0x2468'ACE0;
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.seed = seed});
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "98");
        // The new layout is drawn from the clock.
        const CSecondPwdRandom::Digits moved =
            CSecondPwdRandom::ShuffledDigits(platform::GetClock().TimeGetTime());
        // The clock must give another layout than the seed. If they were equal, the check that
        // m_permutation stays as seeded could not tell whether the reset had replaced it.
        ASSERT_NE(moved, CSecondPwdRandom::ShuffledDigits(seed));
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kResetId);
        EXPECT_EQ(Entries(*window), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(window->m_digitCount, 0);
        EXPECT_EQ(window->m_permutation, CSecondPwdRandom::ShuffledDigits(seed));
        for (size_t slot = 0; slot < 10; ++slot) {
            const UISecondPasswordInputWnd::Place place = UISecondPasswordInputWnd::KeyPosition(moved[slot]);
            EXPECT_EQ(window->m_digitKeys[slot]->m_x, place.x) << slot;
            EXPECT_EQ(window->m_digitKeys[slot]->m_y, place.y) << slot;
        }
        g_windowMgr.ProcessWindows();
        // Under seed 0x2468ACE0 the digits 0, 9, 1 and 8 have positions 0, 1, 2 and 5, so the
        // entry must read 0125 although the keys have been moved.
        ClickDigits(*window, "0918");
        EXPECT_STREQ(window->GetEntry(1), Positions(seed, "0918").c_str());
    });
    EXPECT_TRUE(m_boxTexts.empty());
}

struct ResetCase {
    const char* name;
    int32_t windowId;
    Announcement announcement;
    std::vector<std::string> steps;  // digits clicked, with OK or Next between them
    int32_t state;
    bool okShown;
};

// Resetting goes back to the first step of the flow, not to the step being typed. In the change
// flow 1234 is accepted and 12 is typed as the new code, yet the reset empties both and asks for
// the current code again; in the new-code flow it returns from the confirmation to the new code.
TEST_F(UISecondPasswordInputWndTest, TheResetKeyReturnsToTheStartOfItsFlow) {
    const ResetCase cases[] = {
        {"check stays in the check", UISecondPasswordInputWnd::kWindowId, {.code = 2}, {"12"}, UISecondPasswordInputWnd::kStateCheck, true},
        {"change flow back to the current code",
         UISecondPasswordInputWnd::kWindowId,
         {.code = 3},
         {"1234", "12"},
         UISecondPasswordInputWnd::kStateCurrentCode,
         false},
        {"new code stays at the new code",
         UISecondPasswordEditWnd::kWindowId,
         {.code = 5, .newPassword = 1},
         {"1234", "12"},
         UISecondPasswordInputWnd::kStateNewCode,
         true},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunInLoginMode([&] {
            UISecondPasswordInputWnd* window = Open(c.windowId, c.announcement);
            ASSERT_NE(window, nullptr);
            if (c.announcement.code == 3) window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kChangeId);
            for (size_t step = 0; step < c.steps.size(); ++step) {
                // Advancing comes before each step except the first, which leaves the last entry
                // unfinished when the reset key is clicked.
                if (step > 0) ClickAdvance(*window);
                ClickDigits(*window, c.steps[step]);
            }
            ClickId(*window, UISecondPasswordInputWnd::kResetId);
            EXPECT_EQ(window->m_entryState, c.state);
            EXPECT_EQ(Entries(*window), (std::vector<std::string>{"", "", ""}));
            EXPECT_EQ(window->m_okButton->m_isShown != 0, c.okShown);
            EXPECT_EQ(window->m_nextButton->m_isShown != 0, !c.okShown);
        });
        EXPECT_TRUE(m_boxTexts.empty());
        EXPECT_TRUE(m_server.SentPackets().empty());
        // The window is removed between cases because opening the input window while it is still
        // open returns the same window, as a later test checks.
        g_windowMgr.RemoveAllWindows();
    }
}

// ---- Requests ----

TEST_F(UISecondPasswordInputWndTest, OkInTheCheckSendsTheValueAndTheCodePositions) {
    // Seed 0x3039 puts 2, 5, 8 and 0 at positions 1, 0, 4 and 3, so the request carries 1043
    // together with the announced value.
    const Announcement announcement{.code = 2, .seed = 0x0000'3039, .value = 0x1234'5678};
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, announcement);
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window->m_okButton->m_isShown, 0);
        EXPECT_EQ(window->m_nextButton->m_isShown, 0);
        ClickDigits(*window, "2580");
        ClickAdvance(*window);
    });
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_EQ(m_server.SentPackets(),
              (std::vector<Bytes>{Request(0x08B8, 0x1234'5678, {Positions(announcement.seed, "2580")})}));
}

TEST_F(UISecondPasswordInputWndTest, TheChangeFlowSendsTheCurrentCodeAndTheConfirmation) {
    // Seed 0xFFFFFFFF turns 1111 into 5555 and 9876 into 8091. The repeated digit shows that a key
    // may be used more than once in a code.
    const Announcement announcement{.code = 3, .seed = 0xFFFF'FFFF, .value = 77};
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, announcement);
        ASSERT_NE(window, nullptr);
        // The login mode starts the change flow for code 3.
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kChangeId);
        EXPECT_TRUE(window->m_changeButton->m_disabled);
        ClickDigits(*window, "1111");
        ClickAdvance(*window);
        EXPECT_EQ(window->m_entryState, UISecondPasswordInputWnd::kStateNewCode);
        ClickDigits(*window, "9876");
        ClickAdvance(*window);
        EXPECT_EQ(window->m_entryState, UISecondPasswordInputWnd::kStateConfirm);
        EXPECT_NE(window->m_okButton->m_isShown, 0);
        ClickDigits(*window, "9876");
        ClickAdvance(*window);
    });
    EXPECT_TRUE(m_boxTexts.empty());
    // Three codes were typed but two are sent: the new code and its confirmation are equal by now,
    // so the request holds that code once, after the current one.
    EXPECT_EQ(
        m_server.SentPackets(),
        (std::vector<Bytes>{Request(
            0x08BE, 77, {Positions(announcement.seed, "1111"), Positions(announcement.seed, "9876")})}));
}

// A second click must not produce a second request. The disabled flag is checked on fifteen
// controls, the ten digit keys and five more, and then clicks are made anyway to see that they
// have no effect.
TEST_F(UISecondPasswordInputWndTest, AfterARequestEveryControlIsDisabledAndNothingMoreIsSent) {
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2});
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "1357");
        ClickAdvance(*window);
        std::vector<const UIBitmapButton*> controls(window->m_digitKeys.begin(), window->m_digitKeys.end());
        for (const UIBitmapButton* button : {window->m_resetKey, window->m_okButton, window->m_changeButton,
                                             window->m_nextButton, window->m_cancelButton}) {
            controls.push_back(button);
        }
        for (const UIBitmapButton* control : controls) EXPECT_TRUE(control->m_disabled) << control->m_id;
        // Digit 2 would be a fifth digit and cancel would raise a question, so the empty box list
        // below shows that the clicks were ignored instead of refused.
        ClickDigits(*window, "2");
        ClickId(*window, UISecondPasswordInputWnd::kResetId);
        ClickAdvance(*window);
        ClickId(*window, UISecondPasswordInputWnd::kCancelId);
        EXPECT_STREQ(window->GetEntry(1), Positions(Announcement{}.seed, "1357").c_str());
    });
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_TRUE(m_requests.empty());
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
}

// ---- Refusals ----

TEST_F(UISecondPasswordInputWndTest, OkWithThreeDigitsEmptiesEverythingAndShowsNext) {
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2});
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "123");
        ClickAdvance(*window);
        EXPECT_EQ(Entries(*window), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(window->m_entryState, UISecondPasswordInputWnd::kStateCheck);
        EXPECT_EQ(window->m_okButton->m_isShown, 0);
        EXPECT_NE(window->m_nextButton->m_isShown, 0);
        // Next now checks the entry as OK did.
        ClickDigits(*window, "1234");
        ClickAdvance(*window);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1887"});
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // 0xB8 is the low byte of the check request 0x08B8, which is sent first, so Next sent the
    // check and not the change request 0x08BE.
    EXPECT_EQ(m_server.SentPackets()[0][0], 0xB8);
}

// The last of the steps is the one refused; state and entries tell where the window waits
// afterwards and what it still holds.
struct RefusalCase {
    const char* name;
    std::vector<std::string> steps;  // digits typed before each OK or Next
    std::string box;
    int32_t state;
    std::vector<std::string> entries;  // in digits
};

// A short entry empties only itself and repeats its own step. A confirmation that differs falls
// back one step further: 5678 followed by 5679 clears both and asks for the new code again, while
// the current code 1234 is kept.
TEST_F(UISecondPasswordInputWndTest, TheChangeFlowRestartsTheStepThatWasRefused) {
    const RefusalCase cases[] = {
        {"short current code", {"12"}, "m1887", UISecondPasswordInputWnd::kStateCurrentCode, {"", "", ""}},
        {"short new code", {"1234", "567"}, "m1887", UISecondPasswordInputWnd::kStateNewCode, {"1234", "", ""}},
        {"short confirmation", {"1234", "5678", "56"}, "m1887", UISecondPasswordInputWnd::kStateConfirm, {"1234", "5678", ""}},
        {"confirmation off by one digit",
         {"1234", "5678", "5679"},
         "m1016",
         UISecondPasswordInputWnd::kStateNewCode,
         {"1234", "", ""}},
    };
    const uint32_t seed = Announcement{}.seed;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunInLoginMode([&] {
            UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 3});
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kChangeId);
            for (const std::string& digits : c.steps) {
                ClickDigits(*window, digits);
                ClickAdvance(*window);
            }
            EXPECT_EQ(window->m_entryState, c.state);
            // m_digitCount belongs to the entry now being typed, so it is 0 even where earlier
            // entries hold four digits.
            EXPECT_EQ(window->m_digitCount, 0);
            EXPECT_EQ(Entries(*window),
                      (std::vector<std::string>{Positions(seed, c.entries[0]), Positions(seed, c.entries[1]),
                                                Positions(seed, c.entries[2])}));
            EXPECT_EQ(window->m_okButton->m_isShown != 0, c.state == UISecondPasswordInputWnd::kStateConfirm);
        });
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{c.box});
        EXPECT_TRUE(m_server.SentPackets().empty());
        g_windowMgr.RemoveAllWindows();
    }
}

// Four digits are entered by mouse first, so a working Enter would send a request and a working
// digit key would raise the box for a fifth digit. Empty lists therefore mean the keyboard was
// ignored, not that its input was refused.
TEST_F(UISecondPasswordInputWndTest, TheKeyboardEntersNothing) {
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2});
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "1234");
        PressKey(platform::VK_RETURN);
        // Escape on the keyboard is the window manager's (it asks to quit the
        // login); the window's own Escape does nothing.
        window->SendMsg(nullptr, kWndMsgEscape);
        window->SendMsg(nullptr, kWndMsgEnter);
        Type("5678");
        EXPECT_STREQ(window->GetEntry(1), Positions(Announcement{}.seed, "1234").c_str());
        EXPECT_EQ(window->m_digitCount, 4);
    });
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_server.SentPackets().empty());
}

// Cancel asks m17 first. Escape answers no and leaves the window and its digits; Enter answers
// yes, requests MM_QUIT from the mode and closes the window.
TEST_F(UISecondPasswordInputWndTest, CancelQuitsOnlyWhenConfirmed) {
    for (const BoxAnswer answer : {BoxAnswer::Escape, BoxAnswer::Enter}) {
        m_answers = {answer};
        // Declared outside the lambda because the pointer is compared after the run. It may be
        // stale by then, so it is compared with the result of GetWindow but not dereferenced.
        UISecondPasswordInputWnd* window = nullptr;
        std::vector<std::string> entries;
        RunInLoginMode([&] {
            window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2});
            ASSERT_NE(window, nullptr);
            ClickDigits(*window, "12");
            ClickId(*window, UISecondPasswordInputWnd::kCancelId);
            entries = Entries(*window);
        });
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m17"});
        const bool quits = answer == BoxAnswer::Enter;
        const std::vector<ModeRequest> expected =
            quits ? std::vector<ModeRequest>{{MM_QUIT, 0, ""}} : std::vector<ModeRequest>{};
        EXPECT_EQ(m_requests, expected);
        EXPECT_EQ(entries[0], Positions(Announcement{}.seed, "12"));
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.GetWindow(UISecondPasswordInputWnd::kWindowId) == window, !quits);
        g_windowMgr.RemoveAllWindows();
    }
}

// ---- Opening ----

TEST_F(UISecondPasswordInputWndTest, OpeningAgainFollowsTheNewSeedWithoutDoublingTheControls) {
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2, .seed = 1});
        ASSERT_NE(window, nullptr);
        const size_t controls = window->GetChildren().size();
        EXPECT_EQ(window->m_prompt->GetText(), "m2566");
        EXPECT_EQ(window->m_hint->GetText(), "m1906");
        EXPECT_EQ(Open(UISecondPasswordInputWnd::kWindowId, {.code = 2, .seed = 0xFFFF'FFFF}), window);
        EXPECT_EQ(window->GetChildren().size(), controls);
        EXPECT_EQ(window->m_permutation, CSecondPwdRandom::ShuffledDigits(0xFFFF'FFFF));
        // Digit 0 tells the two layouts apart: it has position 2 under seed 0xFFFFFFFF and
        // position 6 under seed 1.
        ClickDigits(*window, "0");
        EXPECT_STREQ(window->GetEntry(1), Positions(0xFFFF'FFFF, "0").c_str());
        EXPECT_EQ(window->m_mode, 0);
    });
}

struct KeypadPlacementCase {
    const char* name;
    int32_t width;
    int32_t height;
    std::initializer_list<int> draws;
    int32_t x;
    int32_t y;
    size_t drawsTaken;
};

// x and y are drawn as a pair and both are dropped when either fails: 10, 200 is rejected for its
// x alone, 1, 2 for both, and 131, 118 is taken after six draws. The limits are exclusive, so 130,
// 150 is rejected as well. Where no draw can succeed or 4000 draws have failed, the window goes to
// the lower right corner of the free area.
TEST(UISecondPasswordPlacementTest, OpensInTheLowerRightOfTheFreeArea) {
    // 800 x 600 leaves 260 x 235: x must pass 130 and y 117.
    const KeypadPlacementCase cases[] = {
        {"first pair accepted", 800, 600, {200, 150}, 200, 150, 2},
        {"a rejected pair drops two more draws", 800, 600, {10, 200, 1, 2, 131, 118}, 131, 118, 6},
        {"the half itself is rejected", 800, 600, {130, 150, 0, 0, 259, 234}, 259, 234, 6},
        {"no room beyond the half", 542, 600, {}, 2, 235, 0},
        {"window as large as the screen", 540, 365, {}, 0, 0, 0},
        {"screen smaller than the window", 320, 240, {}, 0, 0, 0},
        {"a source that never lands takes the corner", 800, 600, {0}, 260, 235, 4000},
    };
    for (const KeypadPlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ScriptedRandom random(c.draws);
        // services holds a pointer to random, so it is declared after it and is destroyed first.
        testkit::ScopedServices services{platform::Services{.random = &random}};
        const UISecondPasswordInputWnd::Place place = UISecondPasswordInputWnd::PlaceAtRandom(c.width, c.height);
        EXPECT_EQ((std::vector<int32_t>{place.x, place.y}), (std::vector<int32_t>{c.x, c.y}));
        EXPECT_EQ(random.Draws(), c.drawsTaken);
    }
}

TEST_F(UISecondPasswordInputWndTest, TheWindowManagerPlacesItAtRandomOnce) {
    testkit::ScreenFixture screen{800, 600};
    // Three pairs are needed for the first placement. The last pair, 250 and 230, would be
    // accepted as well, so a second placement would move the window there and raise the count to
    // 8.
    testkit::ScriptedRandom random{10, 200, 1, 2, 131, 118, 250, 230};
    testkit::ScopedServices services{platform::Services{.random = &random}};
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 2});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ((std::vector<int32_t>{window->m_x, window->m_y}), (std::vector<int32_t>{131, 118}));
        EXPECT_EQ(Open(UISecondPasswordInputWnd::kWindowId, {.code = 2}), window);
        EXPECT_EQ((std::vector<int32_t>{window->m_x, window->m_y}), (std::vector<int32_t>{131, 118}));
    });
    EXPECT_EQ(random.Draws(), 6u);
}

// ---- Secrets ----

// Counts what the windows hand to a replay being recorded.
class CountingRecorder : public UIReplayRecorder {
public:
    bool IsRecording() const override { return true; }
    bool IsPlayingBack() const override { return false; }
    bool RecordPacket(const std::vector<uint8_t>& /*record*/, int32_t /*stamp*/, int32_t /*extra*/) override {
        ++records;
        return true;
    }
    int records = 0;
};

TEST_F(UISecondPasswordInputWndTest, NothingOfTheCodeGoesToARecordedReplay) {
    CountingRecorder recorder;
    SetUIReplayRecorder(&recorder);
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 3});
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kChangeId);
        for (const char* digits : {"1234", "5678", "5678"}) {
            ClickDigits(*window, digits);
            ClickAdvance(*window);
        }
        EXPECT_TRUE(window->GetSaveData().empty());
    });
    // recorder is a local object, so the global pointer has to be cleared before this function
    // ends.
    SetUIReplayRecorder(nullptr);
    // One sent packet shows that the flow ran to its end; without it a count of 0 would prove
    // little.
    EXPECT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(recorder.records, 0);
}

// ---- Picture ----

struct FieldCase {
    const char* name;
    int32_t windowId;
    Announcement announcement;
    // Surface colours (0xRRGGBB) of the three field boxes' edges and insides.
    std::vector<uint32_t> boxes;
    // Read inside the box, away from its edge, because the two are coloured separately: in the
    // new-code case the current code has a grey edge but a white inside.
    std::vector<uint32_t> insides;
    std::string secondLabel;  // the draws of entry 2's label
};

// Grey depends on the flow and not on what was typed, as both windows are drawn without any
// digits. A greyed label changes its colours to F0F0F0 and E6E6E6 but is still drawn in the same
// two places.
TEST_F(UISecondPasswordInputWndTest, FieldsAreGreyedOutsideTheirFlow) {
    const FieldCase cases[] = {
        {"check: only the current code is active",
         UISecondPasswordInputWnd::kWindowId,
         {.code = 2},
         {0xAAC8FA, 0xE6E6E6, 0xE6E6E6},
         {0xFFFFFF, 0xE6E6E6, 0xE6E6E6},
         "m1013@414,112#F0F0F0 m1013@413,112#E6E6E6"},
        {"new code: the current code is greyed",
         UISecondPasswordEditWnd::kWindowId,
         {.code = 5, .newPassword = 1},
         {0xE6E6E6, 0xC8E6FA, 0xC8E6FA},
         {0xFFFFFF, 0xFFFFFF, 0xC8E6FA},
         "m1013@414,112#E6E6E6 m1013@413,112#000000"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunInLoginMode([&] {
            UISecondPasswordInputWnd* window = Open(c.windowId, c.announcement);
            ASSERT_NE(window, nullptr);
            // Drops the text draws recorded so far, so the later call returns those of this one
            // Draw.
            TakeTextDraws();
            Draw(*window);
            std::vector<uint32_t> boxes;
            std::vector<uint32_t> insides;
            for (const int32_t boxY : {89, 127, 166}) {
                boxes.push_back(Pixel(*window, 414, boxY) & 0xFFFFFF);
                insides.push_back(Pixel(*window, 464, boxY + 8) & 0xFFFFFF);
            }
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(insides, c.insides);
            std::string secondLabel;
            for (const std::string& draw : TakeTextDraws()) {
                // rfind with start position 0 can match only at the beginning, so this is a prefix
                // test. Drawing order is kept, so the copy at x 414 comes before the one at x 413.
                if (draw.rfind("m1013@", 0) == 0) secondLabel += (secondLabel.empty() ? "" : " ") + draw;
            }
            EXPECT_EQ(secondLabel, c.secondLabel);
        });
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UISecondPasswordInputWndTest, WindowPicture) {
    // The pictures are written before the window is opened. The heights of title bar, background
    // and button bar, 17 + 320 + 28, add up to the window height of 365.
    WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 10, 17, 0xFF5060A0);
    WriteInterfaceBitmap("basic_interface/titlebar_right.bmp", 8, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/sys_base_off.bmp", 9, 9, 0xFFF0C020);
    WriteInterfaceBitmap("basic_interface/2ndpassword_bg.bmp", 540, 320, 0xFF8090A0);
    WriteInterfaceBitmap("basic_interface/btnbar_left2.bmp", 6, 28, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/btnbar_mid2.bmp", 10, 28, 0xFF405060);
    WriteInterfaceBitmap("basic_interface/btnbar_right2.bmp", 6, 28, 0xFF203040);
    // Stays in place if the lambda stops early, so the comparison with an empty string below fails
    // instead of passing by default.
    std::string match = "not drawn";
    std::vector<std::string> texts;
    RunInLoginMode([&] {
        UISecondPasswordInputWnd* window = Open(UISecondPasswordInputWnd::kWindowId, {.code = 3, .seed = 1});
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UISecondPasswordInputWnd::kChangeId);
        ClickDigits(*window, "1234");
        ClickAdvance(*window);
        ClickDigits(*window, "56");
        TakeTextDraws();
        window->InvalidateAll();
        window->UpdateSurface(1);
        match = MatchExpected(*window, "second_password_window.png");
        texts = TakeTextDraws();
    });
    EXPECT_EQ(match, "");
    // The title, the bold labels of the three entries (active: the change
    // flow runs), four stars of entry 1 and two of entry 2, then the prompts.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "m1899@19,4#FFFFFF", "m1899@18,3#000000", "m1012@414,76#E6E6E6",
                         "m1012@413,76#000000", "m1013@414,112#E6E6E6", "m1013@413,112#000000",
                         "m1014@414,152#E6E6E6", "m1014@413,152#000000", "*@416,91#000000", "*@421,91#000000",
                         "*@426,91#000000", "*@431,91#000000", "*@416,130#000000", "*@421,130#000000",
                         "m2566@0,0#000000", "m1906@0,0#000000"}));
}

}  // namespace
