/*
 * Feeds small scripts, one command per line, to the input script parser and compares the resulting
 * steps or the error text with expected values. A good script gives a vector of steps in line
 * order, each with a kind, the fields that kind uses and its source line. A bad script gives no
 * vector and puts a message in the caller's error string. The Korean code page goes into each
 * parse, because typed text comes out in that encoding rather than in that of the script. Key
 * names are also looked up directly, without a script around them.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/InputScript.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::InputScriptStep;

// The check is an EXPECT because gtest's ASSERT macros return without a value and so can't be used
// in a function that returns a vector. After a failed parse the caller gets an empty vector, which
// is why the tests assert the step count before they index into it.
std::vector<InputScriptStep> ParseInputScriptOrFail(std::string_view text) {
    std::string error;
    std::optional<std::vector<InputScriptStep>> steps =
        platform::ParseInputScript(text, platform::kCodePageKorean, error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps.value_or(std::vector<InputScriptStep>{});
}

TEST(InputScriptTest, ParsesEveryCommandWithItsLineNumber) {
    const std::vector<InputScriptStep> steps = ParseInputScriptOrFail(
        "# log in\n"
        "type demo user\n"
        "\n"
        "key Enter\r\n"
        "  click 512 384  \n"
        "wait 30\n"
        "wait-map\n"
        "screenshot after-walk_1\n"
        "quit\n"
        "wait-ms 2000");
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, InputScriptStep::Kind::Type);
    EXPECT_EQ(steps[0].text, "demo user");
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, InputScriptStep::Kind::Key);
    EXPECT_EQ(steps[1].key.virtualKey, platform::VK_RETURN);
    EXPECT_EQ(steps[1].key.character, 0x0Du);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].kind, InputScriptStep::Kind::Click);
    EXPECT_EQ(steps[2].x, 512);
    EXPECT_EQ(steps[2].y, 384);
    // The source kept with a step is the line without its outer blanks, while blanks inside it
    // stay.
    EXPECT_EQ(steps[2].source, "click 512 384");
    EXPECT_EQ(steps[3].kind, InputScriptStep::Kind::WaitFrames);
    EXPECT_EQ(steps[3].frames, 30);
    EXPECT_EQ(steps[4].kind, InputScriptStep::Kind::WaitMap);
    EXPECT_EQ(steps[5].kind, InputScriptStep::Kind::Screenshot);
    EXPECT_EQ(steps[5].text, "after-walk_1");
    EXPECT_EQ(steps[6].kind, InputScriptStep::Kind::Quit);
    EXPECT_EQ(steps[6].line, 9);
    EXPECT_EQ(steps[7].kind, InputScriptStep::Kind::WaitTime);
    EXPECT_EQ(steps[7].milliseconds, 2000);
}

// One blank ends the command word and what follows is text. With two blanks after "wait-chat", the
// second belongs to the text, so the expected string starts with a blank.
TEST(InputScriptTest, TypedAndAwaitedTextIsConvertedToTheGameCodePage) {
    const std::vector<InputScriptStep> steps = ParseInputScriptOrFail("type 가a\nwait-chat  : 가 b\n");
    ASSERT_EQ(steps.size(), 2u);
    // The literal is cut in two because a hex escape takes as many hex digits as follow it:
    // "\xA1a" would be read as one escape, since 'a' is a hex digit.
    EXPECT_EQ(steps[0].text,
              "\xB0\xA1"
              "a");
    EXPECT_EQ(steps[1].kind, InputScriptStep::Kind::WaitChat);
    // Everything after "wait-chat ", blanks inside included.
    EXPECT_EQ(steps[1].text,
              " : \xB0\xA1"
              " b");
}

// Names match in either case. A letter gives the upper-case virtual key but the lower-case
// character, so "A" is expected as 'A' with 'a'. Keys that type nothing, such as arrows and
// function keys, have character 0.
TEST(InputScriptTest, KeyNamesGiveTheirKeysScanCodesAndCharacters) {
    struct Case {
        const char* name;
        uint32_t virtualKey;
        uint32_t scanCode;
        uint32_t character;
    };
    // Scan codes follow the keyboard layout, not the names: '0' comes after '9' (0x0B after 0x0A),
    // and F12 is 0x58 although counting on from F1 at 0x3B would give 0x46. Computing them from
    // the first key of a range would fail here.
    const Case cases[] = {
        {"enter", platform::VK_RETURN, 0x1C, 0x0D},
        {"Escape", platform::VK_ESCAPE, 0x01, 0x1B},
        {"Tab", platform::VK_TAB, 0x0F, 0x09},
        {"Down", platform::VK_DOWN, 0x50, 0},
        {"A", 'A', 0x1E, 'a'},
        {"z", 'Z', 0x2C, 'z'},
        {"0", '0', 0x0B, '0'},
        {"9", '9', 0x0A, '9'},
        {"F1", platform::VK_F1, 0x3B, 0},
        {"F12", platform::VK_F12, 0x58, 0},
    };
    for (const Case& c : cases) {
        const std::optional<InputScriptStep::KeyInfo> key = platform::FindInputScriptKey(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->virtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(key->scanCode, c.scanCode) << c.name;
        EXPECT_EQ(key->character, c.character) << c.name;
    }
    // F0 and F13 lie just outside the function keys. "Ctrl" is a modifier and not a key by itself,
    // and a name of two letters must not match on its first one.
    for (const char* unknown : {"", "F0", "F13", "Ctrl", "AB", "!"})
        EXPECT_FALSE(platform::FindInputScriptKey(unknown).has_value()) << unknown;
}

// The messages are compared word for word, so a change of wording or of a limit in the parser has
// to be made here too.
TEST(InputScriptTest, AMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"wait 1\ntype", "line 2: type needs a text"},
        {"type   ", "line 1: type needs a text"},
        {"wait-chat", "line 1: wait-chat needs a text"},
        {"key", "line 1: key needs a key name"},
        {"key Hyper", "line 1: unknown key 'Hyper'"},
        {"key A B", "line 1: unknown key 'A B'"},
        // Control bytes of the line are shown escaped, never written as they are.
        {"\x1b[2Jrm", "line 1: unknown command '\\x1B[2Jrm'"},
        {"key \aA\x7F", "line 1: unknown key '\\x07A\\x7F'"},
        {"click 10", "line 1: click needs two window coordinates from 0 to 16383"},
        {"click -1 5", "line 1: click needs two window coordinates from 0 to 16383"},
        {"click 5 16384", "line 1: click needs two window coordinates from 0 to 16383"},
        {"click 1 2 3", "line 1: click needs two window coordinates from 0 to 16383"},
        {"click x 2", "line 1: click needs two window coordinates from 0 to 16383"},
        {"right-click 7", "line 1: right-click needs two window coordinates from 0 to 16383"},
        {"right-click 7 8 9", "line 1: right-click needs two window coordinates from 0 to 16383"},
        {"wait", "line 1: wait needs a number of frames from 1 to 1000000"},
        {"wait 0", "line 1: wait needs a number of frames from 1 to 1000000"},
        {"wait 1000001", "line 1: wait needs a number of frames from 1 to 1000000"},
        {"wait 5s", "line 1: wait needs a number of frames from 1 to 1000000"},
        {"wait-ms", "line 1: wait-ms needs a number of milliseconds from 1 to 3600000"},
        {"wait-ms 0", "line 1: wait-ms needs a number of milliseconds from 1 to 3600000"},
        {"wait-ms 3600001", "line 1: wait-ms needs a number of milliseconds from 1 to 3600000"},
        {"wait-ms 2 s", "line 1: wait-ms needs a number of milliseconds from 1 to 3600000"},
        {"# fine\n\nwait-map grove now", "line 3: wait-map takes at most one map name"},
        {"wait-cell 38", "line 1: wait-cell needs two map cell coordinates from 0 to 16383"},
        {"wait-item 37 -40", "line 1: wait-item needs two map cell coordinates from 0 to 16383"},
        {"wait-actor 37 40 1", "line 1: wait-actor needs two map cell coordinates from 0 to 16383"},
        {"wait-selection now", "line 1: wait-selection takes nothing after it"},
        {"quit please", "line 1: quit takes nothing after it"},
        {"screenshot", "line 1: screenshot needs one name of letters, digits, '-' and '_'"},
        {"screenshot ../x", "line 1: screenshot needs one name of letters, digits, '-' and '_'"},
        {"screenshot a b", "line 1: screenshot needs one name of letters, digits, '-' and '_'"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps a message left by an earlier case from passing for this
        // one.
        std::string error;
        EXPECT_FALSE(platform::ParseInputScript(c.script, platform::kCodePageKorean, error).has_value())
            << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

// The waits for what the game shows: a map by its name, what stands and lies
// on a map cell, the character selection.
TEST(InputScriptTest, WaitsForTheGameNameTheirMapOrCell) {
    const std::vector<InputScriptStep> steps = ParseInputScriptOrFail(
        "wait-map\n"
        "wait-map grove\n"
        "wait-cell 38 40\n"
        "wait-item 37 40\n"
        "wait-actor 0 16383\n"
        "wait-selection\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, InputScriptStep::Kind::WaitMap);
    // A map name is optional: without one the step is still valid and its text is empty, which
    // tells it apart from a wait for a named map.
    EXPECT_EQ(steps[0].text, "");
    EXPECT_EQ(steps[1].kind, InputScriptStep::Kind::WaitMap);
    EXPECT_EQ(steps[1].text, "grove");
    EXPECT_EQ(steps[2].kind, InputScriptStep::Kind::WaitCell);
    EXPECT_EQ(steps[3].kind, InputScriptStep::Kind::WaitItem);
    EXPECT_EQ(steps[4].kind, InputScriptStep::Kind::WaitActor);
    // Comparing pairs checks the order of the coordinates as well as their values. The last pair
    // holds both ends of the accepted range, 0 and 16383.
    EXPECT_EQ(std::make_pair(steps[2].x, steps[2].y), std::make_pair(38, 40));
    EXPECT_EQ(std::make_pair(steps[3].x, steps[3].y), std::make_pair(37, 40));
    EXPECT_EQ(std::make_pair(steps[4].x, steps[4].y), std::make_pair(0, 16383));
    EXPECT_EQ(steps[5].kind, InputScriptStep::Kind::WaitSelection);
}

// No steps is a valid result, not an error. The helper also returns an empty vector on failure,
// but then its own check has already failed the test.
TEST(InputScriptTest, AnEmptyScriptHasNoSteps) {
    EXPECT_TRUE(ParseInputScriptOrFail("").empty());
    EXPECT_TRUE(ParseInputScriptOrFail("\n# only a comment\n   \n").empty());
}

// Modifiers come before the key, joined by '+', in either case, and are combined as bit flags in
// the step. They don't change the key: "ctrl+SHIFT+f2" still gives the virtual key of F2, one
// after F1. A drag puts its first two numbers in x and y and the last two in x2 and y2.
TEST(InputScriptTest, ModifiersDragsAndRightClicksAreParsed) {
    const std::vector<InputScriptStep> steps =
        ParseInputScriptOrFail("key Alt+S\nkey ctrl+SHIFT+f2\ndrag 1 2 300 400\nright-click 640 480\n");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].key.virtualKey, platform::VK_A + ('S' - 'A'));
    EXPECT_EQ(steps[0].modifiers, InputScriptStep::kAlt);
    EXPECT_EQ(steps[1].key.virtualKey, platform::VK_F1 + 1);
    EXPECT_EQ(steps[1].modifiers, InputScriptStep::kCtrl | InputScriptStep::kShift);
    EXPECT_EQ(steps[2].kind, InputScriptStep::Kind::Drag);
    EXPECT_EQ(steps[2].x, 1);
    EXPECT_EQ(steps[2].y, 2);
    EXPECT_EQ(steps[2].x2, 300);
    EXPECT_EQ(steps[2].y2, 400);
    EXPECT_EQ(steps[3].kind, InputScriptStep::Kind::RightClick);
    EXPECT_EQ(steps[3].x, 640);
    EXPECT_EQ(steps[3].y, 480);
}

// The last part after '+' must be a key, so "Alt+" and "Alt+Alt" fail, and "Meta" is no known
// modifier. Only the presence of a message is checked here, so its wording can change freely.
TEST(InputScriptTest, BadModifiersAndDragsAreRefused) {
    for (const char* line :
         {"key Alt+", "key Meta+S", "key Alt+Alt", "drag 1 2 3", "drag 1 2 3 4 5", "drag -1 2 3 4"}) {
        std::string error;
        EXPECT_FALSE(platform::ParseInputScript(line, platform::kCodePageKorean, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
