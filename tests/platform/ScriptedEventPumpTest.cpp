/*
 * Checks, frame by frame, how a script of text commands turns into window messages. The script is
 * parsed into steps, which a pump plays ahead of the messages of an inner pump, asking a host
 * about conditions such as an entered map or a finished screenshot. One frame is one drain of the
 * pump, so the tests compare successive drains with what should arrive in them. The clock and the
 * conditions stand still until a test changes them in the host, which the pump goes on consulting
 * after it is built. One drain more or less shifts the later expectations of a test.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/QueuedEventPump.h"
#include "platform/ScriptedEventPump.h"
#include "platform/VirtualKeys.h"

namespace {

using namespace platform;

// A host whose conditions the test sets, and that records what the pump asked.
class ScriptedPumpHost final : public InputScriptHost {
public:
    bool IsMapEntered(const std::string& mapName) override {
        // Recorded even while the answer is false, so back() gives the latest name asked for
        // although the map is never entered.
        mapNamesAsked.push_back(mapName);
        return mapEntered;
    }
    bool HasShownChatLine(const std::string& text) override {
        chatTextsAsked.push_back(text);
        return chatShown;
    }
    // Cell is declared further down; that works because member function bodies are compiled as if
    // the class were complete. Both coordinates must match.
    bool IsPlayerOnCell(int x, int y) override { return playerCell == Cell{x, y}; }
    bool IsItemOnCell(int x, int y) override { return itemCell == Cell{x, y}; }
    bool IsActorOnCell(int x, int y) override { return actorCell == Cell{x, y}; }
    bool IsCharacterSelectionShown() override { return selectionShown; }
    // Only notes the request. The picture counts as taken once the test sets screenshotTaken,
    // which keeps the request apart from its completion.
    bool RequestScreenshot(const std::string& name) override {
        screenshotsAsked.push_back(name);
        return canTakeScreenshot;
    }
    bool IsScreenshotTaken() override { return screenshotTaken; }
    // This clock moves only when a test moves it, so waits can be checked to the millisecond. It
    // is 32 bits wide and unsigned, and wraps to 0 after 0xFFFFFFFF.
    uint32_t NowMs() override { return nowMs; }
    // Steps are noted by script line, counted from 1, so a step reported twice would show as a
    // repeated number.
    void OnStepStarted(const InputScriptStep& step) override { startedLines.push_back(step.line); }
    void OnStepFailed(const InputScriptStep& step, const std::string& /*why*/) override {
        failedLines.push_back(step.line);
    }

    using Cell = std::pair<int, int>;
    bool mapEntered = false;
    std::vector<std::string> mapNamesAsked;
    bool chatShown = false;
    // Where the player stands, an item lies and an actor stands.
    Cell playerCell{-1, -1};
    // No script here waits for a cell with a negative coordinate, so (-1, -1) keeps a cell wait
    // unmet until the test sets a real cell.
    Cell itemCell{-1, -1};
    Cell actorCell{-1, -1};
    bool selectionShown = false;
    std::vector<std::string> chatTextsAsked;
    // Starts as true, unlike the conditions, so that only the test of a refused request has to
    // change it.
    bool canTakeScreenshot = true;
    bool screenshotTaken = false;
    uint32_t nowMs = 0;
    std::vector<std::string> screenshotsAsked;
    std::vector<int> startedLines;
    std::vector<int> failedLines;
};

// Parses a script and fails the calling test with the parser's message if that does not work. The
// check is an EXPECT because ASSERT returns without a value and cannot be used in a function that
// returns one. After a failed parse the empty list lets the test run on without reading an empty
// optional.
std::vector<InputScriptStep> ScriptedPumpSteps(std::string_view script) {
    std::string error;
    std::optional<std::vector<InputScriptStep>> steps = ParseInputScript(script, kCodePageKorean, error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps.value_or(std::vector<InputScriptStep>{});
}

// What the game takes from the pump in one frame: everything until it runs dry.
std::vector<WindowMessage> ScriptedPumpFrame(EventPump& pump) {
    std::vector<WindowMessage> messages;
    WindowMessage message;
    while (pump.PeekMessage(message)) messages.push_back(message);
    return messages;
}

// Typed text delivers all its characters in one frame, each as press, character and release. A
// named key spans two frames, with its release in the second.
TEST(ScriptedEventPumpTest, KeysGoDownInOneFrameAndUpInTheNext) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("type ab\nkey Enter\n"), host);

    // Bits 30 and 31 mark a release, and the low word is a repeat count of 1. Going through
    // int32_t extends the sign where intptr_t has 64 bits, giving 0xFFFFFFFFC0000001; widening the
    // unsigned value directly would leave the upper half 0 and not compare equal.
    const intptr_t release = static_cast<intptr_t>(static_cast<int32_t>(0xC0000001u));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_KEYDOWN, VK_PACKET, 1},
                                                                   {WM_CHAR, 'a', 1},
                                                                   {WM_KEYUP, VK_PACKET, release},
                                                                   {WM_KEYDOWN, VK_PACKET, 1},
                                                                   {WM_CHAR, 'b', 1},
                                                                   {WM_KEYUP, VK_PACKET, release}}));
    EXPECT_EQ(ScriptedPumpFrame(pump),
              (std::vector<WindowMessage>{{WM_KEYDOWN, VK_RETURN, 0x001C0001}, {WM_CHAR, 0x0D, 0x001C0001}}));
    // Both steps have started by now, but the release of Enter is still due, so the script does
    // not count as finished.
    EXPECT_FALSE(pump.IsFinished());
    const std::vector<WindowMessage> enterUp = ScriptedPumpFrame(pump);
    ASSERT_EQ(enterUp.size(), 1u);
    EXPECT_EQ(enterUp[0].message, WM_KEYUP);
    EXPECT_EQ(enterUp[0].wParam, VK_RETURN);
    // Cut to 32 bits so that a sign extension plays no part: the release bits 0xC0000000 plus the
    // 0x001C0001 of the press, where 0x1C is Enter's scan code.
    EXPECT_EQ(static_cast<uint32_t>(enterUp[0].lParam), 0xC01C0001u);
    EXPECT_TRUE(pump.IsFinished());
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    EXPECT_EQ(host.startedLines, (std::vector<int>{1, 2}));
    // A frame without messages counts too: the text, Enter down, Enter up and the empty drain make
    // 4.
    EXPECT_EQ(pump.GetFrameCount(), 4);
}

TEST(ScriptedEventPumpTest, AClickMovesPressesAndReleasesOverThreeFrames) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("click 300 200\nquit\n"), host);
    // x goes into the low word and y into the high one: 200 * 65536 + 300 = 13107500.
    const intptr_t point = MakeLParam(300, 200);
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_MOUSEMOVE, 0, point}}));
    // wParam names the buttons that are down after the event, hence MK_LBUTTON on the press and 0
    // on the release.
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_LBUTTONDOWN, MK_LBUTTON, point}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_LBUTTONUP, 0, point}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_CLOSE, 0, 0}}));
}

TEST(ScriptedEventPumpTest, ARightClickMovesPressesAndReleasesTheRightButton) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("right-click 40 700\n"), host);
    const intptr_t point = MakeLParam(40, 700);
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_MOUSEMOVE, 0, point}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_RBUTTONDOWN, MK_RBUTTON, point}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_RBUTTONUP, 0, point}}));
    // Nothing follows the click, so the script is finished in the very frame that delivers the
    // release.
    EXPECT_TRUE(pump.IsFinished());
}

// Alt goes down a frame before S and comes up a frame after it, so the chord takes four frames. No
// character message is expected with S.
TEST(ScriptedEventPumpTest, AltHeldAroundAKeyMakesSystemKeysWithTheContextBit) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("key Alt+S\n"), host);
    // Alt's scan code is 0x38, S's 0x1F; bit 29 marks the Alt context, bits
    // 30 and 31 a release.
    const auto bits = [](uint32_t value) { return static_cast<intptr_t>(static_cast<int32_t>(value)); };
    EXPECT_EQ(ScriptedPumpFrame(pump),
              (std::vector<WindowMessage>{{WM_SYSKEYDOWN, VK_MENU, bits(0x20380001)}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_SYSKEYDOWN, 'S', bits(0x201F0001)}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_SYSKEYUP, 'S', bits(0xE01F0001)}}));
    EXPECT_EQ(ScriptedPumpFrame(pump),
              (std::vector<WindowMessage>{{WM_SYSKEYUP, VK_MENU, bits(0xE0380001)}}));
    EXPECT_TRUE(pump.IsFinished());
}

// The script names shift first, yet Control is pressed first: the order of the presses does not
// follow the order in the script. The releases mirror the presses, so F1 is up before either
// modifier, and F1 brings no WM_CHAR.
TEST(ScriptedEventPumpTest, CtrlAndShiftAreOrdinaryKeysReleasedInReverseOrder) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("key shift+ctrl+F1\n"), host);
    std::vector<std::pair<uint32_t, uintptr_t>> keys;
    // Six drains leave room for three presses and three releases at one key a frame, as in the Alt
    // test.
    for (int frame = 0; frame < 6; ++frame)
        for (const WindowMessage& message : ScriptedPumpFrame(pump))
            keys.emplace_back(message.message, message.wParam);
    EXPECT_EQ(keys, (std::vector<std::pair<uint32_t, uintptr_t>>{{WM_KEYDOWN, VK_CONTROL},
                                                                 {WM_KEYDOWN, VK_SHIFT},
                                                                 {WM_KEYDOWN, VK_F1},
                                                                 {WM_KEYUP, VK_F1},
                                                                 {WM_KEYUP, VK_SHIFT},
                                                                 {WM_KEYUP, VK_CONTROL}}));
}

TEST(ScriptedEventPumpTest, ADragHoldsTheButtonWhileThePointerMovesToTheEnd) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("drag 100 100 140 20\n"), host);
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_MOUSEMOVE, 0, MakeLParam(100, 100)}}));
    EXPECT_EQ(ScriptedPumpFrame(pump),
              (std::vector<WindowMessage>{{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(100, 100)}}));
    // The way is cut into four equal moves: x grows by 40 / 4 = 10 and y changes by -80 / 4 = -20
    // a frame. The last move lands on the end point itself, so the release happens without a jump.
    for (const auto& [x, y] :
         {std::pair{110, 80}, std::pair{120, 60}, std::pair{130, 40}, std::pair{140, 20}})
        EXPECT_EQ(ScriptedPumpFrame(pump),
                  (std::vector<WindowMessage>{{WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x, y)}}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_LBUTTONUP, 0, MakeLParam(140, 20)}}));
    EXPECT_TRUE(pump.IsFinished());
}

TEST(ScriptedEventPumpTest, TheInnerPumpsMessagesFollowTheScriptsInTheSameFrame) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("type x\n"), host);
    // Posted through the scripted pump, which hands it to the inner one. "type x" makes three
    // messages, so the paint message is expected at index 3.
    pump.PostMessage({WM_PAINT, 0, 0});
    const std::vector<WindowMessage> frame = ScriptedPumpFrame(pump);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[1], (WindowMessage{WM_CHAR, 'x', 1}));
    EXPECT_EQ(frame[3], (WindowMessage{WM_PAINT, 0, 0}));
    // An empty inner queue shows that the message was taken out and not merely copied.
    EXPECT_EQ(inner.Pending(), 0u);
}

TEST(ScriptedEventPumpTest, AWaitLetsItsFramesPassBeforeTheNextStep) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait 3\ntype z\n"), host);
    // This wait counts drains, not milliseconds: three are empty and the text comes with the
    // fourth, while the host's clock stays at 0.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    const std::vector<WindowMessage> typed = ScriptedPumpFrame(pump);
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[1], (WindowMessage{WM_CHAR, 'z', 1}));
}

// The wait runs on the clock, however many frames pass; it is over once its
// time has come, also across the clock's wrap.
TEST(ScriptedEventPumpTest, ATimedWaitHoldsTheScriptUntilItsTimeHasPassed) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    // This is 256 milliseconds before the wrap, so the wait ends at clock value 744. The unsigned
    // difference 744 - 0xFFFFFF00 is still 1000, whereas comparing the clock with an end time of
    // 744 would end the wait at once.
    host.nowMs = 0xFFFFFF00u;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-ms 1000\nkey A\n"), host);
    for (int frame = 0; frame < 50; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    host.nowMs += 999;
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    EXPECT_FALSE(pump.IsFinished());
    host.nowMs += 1;
    // The next step starts in the frame that ends the wait, without an empty frame between them.
    const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
}

TEST(ScriptedEventPumpTest, WaitMapHoldsTheScriptUntilTheMapIsEntered) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-map\nkey A\n"), host);
    // The clock does not move here, so the time limit of condition waits cannot end this one; only
    // mapEntered does.
    for (int frame = 0; frame < 50; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    EXPECT_FALSE(pump.IsFinished());
    host.mapEntered = true;
    const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
}

TEST(ScriptedEventPumpTest, WaitMapAsksForTheNamedMap) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-map grove\nkey A\n"), host);
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    ASSERT_FALSE(host.mapNamesAsked.empty());
    EXPECT_EQ(host.mapNamesAsked.back(), "grove");
}

// A wait for a map cell holds the script while the player, an item or an
// actor is elsewhere, and lets it go on once it is on that very cell.
TEST(ScriptedEventPumpTest, ACellWaitHoldsTheScriptUntilItsCellIsReached) {
    // Pairs a script with the host member that holds the cell it waits for, so that one test body
    // serves all three kinds of wait.
    struct Case {
        const char* script;
        ScriptedPumpHost::Cell ScriptedPumpHost::*where;
    };
    const Case cases[] = {
        {"wait-cell 38 40\nkey A\n", &ScriptedPumpHost::playerCell},
        {"wait-item 38 40\nkey A\n", &ScriptedPumpHost::itemCell},
        {"wait-actor 38 40\nkey A\n", &ScriptedPumpHost::actorCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QueuedEventPump inner;
        ScriptedPumpHost host;
        ScriptedEventPump pump(inner, ScriptedPumpSteps(c.script), host);
        // (40, 38) swaps the coordinates and (38, 41) differs in y alone, so neither a mix-up of x
        // and y nor a check of x only would pass.
        for (const ScriptedPumpHost::Cell& elsewhere :
             {ScriptedPumpHost::Cell{40, 38}, ScriptedPumpHost::Cell{38, 41}}) {
            // The dot in c.where binds tighter than .*, so this writes the host member that the
            // case points to.
            host.*c.where = elsewhere;
            for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
        }
        EXPECT_FALSE(pump.IsFinished());
        host.*c.where = {38, 40};
        const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
        ASSERT_FALSE(press.empty());
        EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
        EXPECT_TRUE(host.failedLines.empty());
    }
}

TEST(ScriptedEventPumpTest, WaitSelectionHoldsTheScriptUntilTheSelectionIsShown) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-selection\nkey A\n"), host);
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    host.selectionShown = true;
    const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
}

// What the game never shows is waited for a minute on the clock; then the
// step fails and the script goes on, so that a run ends with the failed
// step named instead of hanging. A condition that comes true in time does
// not fail.
TEST(ScriptedEventPumpTest, AConditionWaitFailsAfterItsLimitAndTheScriptGoesOn) {
    for (const char* wait : {"wait-map", "wait-map grove", "wait-chat gone", "wait-cell 1 2", "wait-item 1 2",
                             "wait-actor 1 2", "wait-selection"}) {
        SCOPED_TRACE(wait);
        QueuedEventPump inner;
        ScriptedPumpHost host;
        host.nowMs = 0xFFFF0000u;  // the limit lies across the clock's wrap
        ScriptedEventPump pump(inner, ScriptedPumpSteps(std::string(wait) + "\nkey A\n"), host);
        EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
        // One millisecond short of the limit the step is still waiting; the next millisecond makes
        // it fail.
        host.nowMs += kMaxInputScriptConditionWaitMilliseconds - 1;
        EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
        EXPECT_TRUE(host.failedLines.empty());
        host.nowMs += 1;
        const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
        // The failure is reported once, and key A starts in the same frame.
        EXPECT_EQ(host.failedLines, (std::vector<int>{1}));
        ASSERT_FALSE(press.empty());
        EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
    }
}

TEST(ScriptedEventPumpTest, AConditionMetJustInTimeDoesNotFail) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-item 37 40\nkey A\n"), host);
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    // The next drain finds the limit reached and the item on its cell as well. The condition has
    // to be asked before the limit is judged, or the step would fail here.
    host.nowMs += kMaxInputScriptConditionWaitMilliseconds;
    host.itemCell = {37, 40};
    EXPECT_FALSE(ScriptedPumpFrame(pump).empty());
    EXPECT_TRUE(host.failedLines.empty());
}

TEST(ScriptedEventPumpTest, WaitChatHoldsTheScriptUntilTheLineIsShown) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("wait-chat Alder : hi\nkey A\n"), host);
    for (int frame = 0; frame < 20; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    ASSERT_FALSE(host.chatTextsAsked.empty());
    // The argument is the rest of the line with its blanks and colon, not just its first word.
    EXPECT_EQ(host.chatTextsAsked.back(), "Alder : hi");
    host.chatShown = true;
    const std::vector<WindowMessage> press = ScriptedPumpFrame(pump);
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(press[0], (WindowMessage{WM_KEYDOWN, 'A', 0x001E0001}));
}

TEST(ScriptedEventPumpTest, AScreenshotIsAskedForOnceAndWaitedFor) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("screenshot map\nquit\n"), host);
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(ScriptedPumpFrame(pump).empty()) << frame;
    // Five drains lead to one request: after asking, the step only checks whether the picture has
    // been taken.
    EXPECT_EQ(host.screenshotsAsked, (std::vector<std::string>{"map"}));
    host.screenshotTaken = true;
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_CLOSE, 0, 0}}));
    EXPECT_TRUE(host.failedLines.empty());
}

TEST(ScriptedEventPumpTest, AScreenshotWithoutAModeFailsAndTheScriptGoesOn) {
    QueuedEventPump inner;
    ScriptedPumpHost host;
    host.canTakeScreenshot = false;
    ScriptedEventPump pump(inner, ScriptedPumpSteps("screenshot map\nquit\n"), host);
    // A refused request fails the step and uses up its frame, so quit comes with the next drain. A
    // condition wait that runs out lets the next step start in the same frame instead.
    EXPECT_TRUE(ScriptedPumpFrame(pump).empty());
    EXPECT_EQ(host.failedLines, (std::vector<int>{1}));
    EXPECT_EQ(ScriptedPumpFrame(pump), (std::vector<WindowMessage>{{WM_CLOSE, 0, 0}}));
}

}  // namespace
