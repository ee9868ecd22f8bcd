/*
 * Drives a CLanguage as a window procedure would, with key presses, characters and input method
 * messages, and checks its text, selection, clipboard use and candidate list. Text is held as
 * bytes in the configured code page, and positions are byte offsets, so many tests use double-byte
 * characters whose second byte looks like ASCII. The fake input method and clipboard speak UTF-8,
 * which makes each exchange with them a conversion too. The settings and the focus query are
 * shared beyond one object: a test sets the code page before making its object, and TearDown
 * removes the query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CLanguage.h"
#include "platform/Services.h"
#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/FakeClipboard.h"
#include "support/FakeTextInput.h"
#include "support/ScopedServices.h"

namespace {

using namespace platform;

// A plain byte copy from char8_t to char, with no conversion.
std::string LanguageUtf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// A language object over a fake input method and clipboard, with the
// configured code page of the test.
class CLanguageTest : public ::testing::Test {
protected:
    // The query is held by the class, so a focus given in one test would otherwise last into the
    // next.
    void TearDown() override {
        CLanguage::SetFocusEditQuery({});
        DestroyLanguages();
    }

    // The code page is configured first because a new object starts with it. Calling this again
    // destroys the former object, so references returned earlier must not be used afterwards.
    CLanguage& Make(uint32_t codePage) {
        GetLanguageSettings().codePage = codePage;
        language = std::make_unique<CLanguage>();
        return *language;
    }

    // Text with the caret at `caret` and the anchor at `anchor`.
    CLanguage& MakeWith(uint32_t codePage, const std::string& text, int anchor, int caret) {
        // The object is new and empty, so the inserted text becomes its whole text. The selection
        // has to follow, because it is clamped to the text that exists.
        Make(codePage).InsertText(text);
        language->SetSelection(anchor, caret);
        return *language;
    }

    std::string Text() const { return language->GetText(); }
    // Returns the anchor first and the caret second. Neither can be -1 after clamping, so that
    // value would reveal an output that was not written.
    std::pair<int, int> Selection() const {
        int anchor = -1;
        int caret = -1;
        language->GetSelection(anchor, caret);
        return {anchor, caret};
    }

    // The object asks the text input for the modifiers during the key press. They are cleared
    // afterwards so that they do not leak into later calls.
    void Key(uint32_t virtualKey, bool shift = false, bool ctrl = false) {
        textInput.modifiers = {shift, ctrl};
        language->OnKeyDown(virtualKey);
        textInput.modifiers = {};
    }

    // Also expects a result of 0 for each message, handled or not; the return value here is the
    // handled flag.
    bool Message(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        bool handled = false;
        EXPECT_EQ(language->OnImeMessage(message, wParam, lParam, handled), 0);
        return handled;
    }

    // Pasting needs a query that reports a focused edit; without this call a paste does nothing.
    void GiveEditFocus() {
        CLanguage::SetFocusEditQuery([] { return true; });
    }

    // The fakes come before services, which stores their addresses, and the language object comes
    // last so that it is destroyed first.
    testkit::FakeTextInput textInput;
    testkit::FakeClipboard clipboard;
    testkit::ScopedServices services{Services{.textInput = &textInput, .clipboard = &clipboard}};
    std::unique_ptr<CLanguage> language;
};

// Two Japanese characters whose second bytes are '\' (0x5C) and one whose
// second byte is 'a', as code page 932 writes them.
const std::string kShiftJis =
    "\x83\x5C\x95\x5C"
    "\x82\x61";
// Hangul in code page 949: a character of the extended range with the trail
// byte 'A' (0x41), a plain one, then a Latin letter.
const std::string kHangul =
    "\x81\x41\xB0\xA1"
    "b";

// ---- editing keys and characters ----

TEST_F(CLanguageTest, BackspaceRemovesTheSelectionOrTheCharacterBeforeTheCaret) {
    // Each MakeWith starts over with a fresh object. Here "bc" is selected and goes as a whole,
    // leaving the caret at 1.
    MakeWith(1252, "abc", 1, 3).OnChar(VK_BACK);
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(Selection(), std::make_pair(1, 1));

    MakeWith(1252, "abc", 3, 3).OnChar(VK_BACK);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(Selection(), std::make_pair(2, 2));

    // At the start there is nothing to remove, and the key is ignored.
    MakeWith(1252, "abc", 0, 0).OnChar(VK_BACK);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(CLanguageTest, BackspaceAndDeleteTakeWholeDoubleByteCharacters) {
    // The caret after the second character; its trail byte is '\'.
    MakeWith(932, kShiftJis, 4, 4).OnChar(VK_BACK);
    // Bytes 2 and 3 are gone together. Taking byte 3 for a real backslash would have left the lead
    // byte 0x95 behind.
    EXPECT_EQ(Text(),
              "\x83\x5C"
              "\x82\x61");
    EXPECT_EQ(Selection(), std::make_pair(2, 2));

    MakeWith(949, kHangul, 0, 0);
    // The caret is before 0x81 0x41; both bytes must go, or a stray 'A' would remain. The second
    // press takes 0xB0 0xA1 the same way.
    Key(VK_DELETE);
    EXPECT_EQ(Text(),
              "\xB0\xA1"
              "b");
    Key(VK_DELETE);
    EXPECT_EQ(Text(), "b");
}

TEST_F(CLanguageTest, CharactersReplaceTheSelectionAndControlCharactersAreIgnored) {
    MakeWith(949, "abcd", 1, 3);
    // A double-byte character in one value, lowest byte first.
    language->OnChar(0xA1B0);
    // The low byte 0xB0 is stored first and then 0xA1, in place of the selected "bc". The literal
    // is split before "d" because d is a hex digit and would be read as part of the escape.
    EXPECT_EQ(Text(),
              "a\xB0\xA1"
              "d");
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    // The window procedure gets the bytes of a typed character one by one.
    language->OnChar(0x81);
    // 0x41 on its own would be a plain 'A'; after 0x81 it completes one character. Each byte moves
    // the caret by one, from 3 to 5.
    language->OnChar(0x41);
    EXPECT_EQ(Text(),
              "a\xB0\xA1\x81\x41"
              "d");
    for (const uint32_t control : {0x09u, 0x0Du, 0x1Bu, 0x01u}) language->OnChar(control);
    EXPECT_EQ(Text(),
              "a\xB0\xA1\x81\x41"
              "d");
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
}

// One press of an arrow key without modifiers: left chooses Left or Right, and caret and expected
// are byte offsets. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct CaretCase {
    const char* name;
    uint32_t codePage;
    std::string text;
    int caret;
    bool left;
    int expected;
};

// CLanguageTest already derives from ::testing::Test, so just the parameter interface is added.
class CLanguageCaretTest : public CLanguageTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CLanguageCaretTest, CaretStepsOverWholeCharacters) {
    const CaretCase& c = GetParam();
    MakeWith(c.codePage, c.text, c.caret, c.caret);
    Key(c.left ? VK_LEFT : VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(c.expected, c.expected));
}

// kShiftJis is 6 bytes long and kHangul 5. Stepping left is the harder direction: from 4 in
// kShiftJis the byte before is 0x5C, and just the lead byte 0x95 in front of it shows that the
// step must go to 2. In code page 1252 a similar pair is two characters, so the step from 2 goes
// to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CLanguageCaretTest,
    ::testing::Values(CaretCase{"Cp932LeftOverBackslashTrail", 932, kShiftJis, 4, true, 2},
                      CaretCase{"Cp932LeftFromTheEnd", 932, kShiftJis, 6, true, 4},
                      CaretCase{"Cp932RightOverBackslashTrail", 932, kShiftJis, 2, false, 4},
                      CaretCase{"Cp949RightOverAsciiTrail", 949, kHangul, 0, false, 2},
                      CaretCase{"Cp949LeftOverAsciiTrail", 949, kHangul, 2, true, 0},
                      CaretCase{"Cp949LeftOverLatin", 949, kHangul, 5, true, 4},
                      CaretCase{"SingleBytePageStepsBytes", 1252, "\x83\x5C", 2, true, 1},
                      CaretCase{"LeftAtTheStartStays", 949, kHangul, 0, true, 0},
                      CaretCase{"RightAtTheEndStays", 949, kHangul, 5, false, 5}),
    [](const ::testing::TestParamInfo<CaretCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CLanguageTest, ShiftExtendsTheSelectionAndCtrlLeavesTheCaret) {
    MakeWith(949, kHangul, 2, 2);
    // The anchor stays at 2 throughout. Right passes the two bytes 0xB0 0xA1 to 4, Home goes to 0,
    // End to 5, and Left goes back over the one-byte "b" to 4.
    Key(VK_RIGHT, true);
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    Key(VK_HOME, true);
    EXPECT_EQ(Selection(), std::make_pair(2, 0));
    Key(VK_END, true);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    Key(VK_LEFT, true);
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    for (const uint32_t key : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_DELETE, VK_INSERT}) {
        // With Ctrl none of these keys may move the caret or drop the selection; the text check at
        // the end covers Delete as well.
        Key(key, false, true);
        EXPECT_EQ(Selection(), std::make_pair(2, 4)) << key;
    }
    // Without Shift the anchor follows the caret, so the selection collapses.
    Key(VK_HOME);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    Key(VK_END);
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    EXPECT_EQ(Text(), kHangul);
}

TEST_F(CLanguageTest, ShiftEndSelectsTheRestAndShiftDeleteCutsIt) {
    MakeWith(1252, "abcdef", 1, 1);
    Key(VK_END, true);
    EXPECT_EQ(Selection(), std::make_pair(1, 6));
    // Shift+Delete copies bytes 1 to 6 to the clipboard and then removes them, unlike Delete
    // alone.
    Key(VK_DELETE, true);
    EXPECT_EQ(clipboard.text, "bcdef");
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(CLanguageTest, MovingTheCaretByBytesStaysInsideTheText) {
    MakeWith(1252, "abcdef", 1, 1);
    // Counts here are bytes, from 1 to 4. A move that would pass either end is dropped as a whole
    // and not shortened: 4 + 3 is 7, beyond the length of 6.
    language->MoveCaretForward(3);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    // Beyond the end: the caret stays.
    language->MoveCaretForward(3);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    // Set by hand because these moves do not go through Key. They read Shift themselves to decide
    // whether the anchor stays.
    textInput.modifiers.shift = true;
    language->MoveCaretBack(2);
    EXPECT_EQ(Selection(), std::make_pair(4, 2));
    // Three bytes back from 2 would be before the start, so nothing moves.
    language->MoveCaretBack(3);
    EXPECT_EQ(Selection(), std::make_pair(4, 2));
    textInput.modifiers.shift = false;
    language->MoveCaretBack(2);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    // At the start nothing changes, not even the anchor.
    language->SetSelection(3, 0);
    // Collapsing the selection is part of a successful move, so a move that cannot happen leaves 3
    // and 0 as they are.
    language->MoveCaretBack(1);
    EXPECT_EQ(Selection(), std::make_pair(3, 0));
    // Negative counts move nowhere.
    language->MoveCaretForward(-1);
    EXPECT_EQ(Selection(), std::make_pair(3, 0));
    language->SetSelection(3, 3);
    language->MoveCaretBack(-2);
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
}

TEST_F(CLanguageTest, SetSelectionClampsToTheText) {
    // -4 becomes 0 and 9 becomes 3, so the whole text is selected and the insertion below replaces
    // it.
    MakeWith(1252, "abc", -4, 9);
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    language->InsertText("xy");
    EXPECT_EQ(Text(), "xy");
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

// ---- clipboard ----

TEST_F(CLanguageTest, CopyPutsTheSelectionOnTheClipboardAsUtf8) {
    // Bytes 1 to 5 are two characters of code page 949; the clipboard receives them as UTF-8,
    // while the text keeps its own bytes.
    MakeWith(949, "x\xC7\xD1\xB1\xDBy", 1, 5);
    Key(VK_C, false, true);
    EXPECT_EQ(clipboard.text, LanguageUtf8(u8"한글"));
    EXPECT_EQ(Text(), "x\xC7\xD1\xB1\xDBy");

    // An empty selection leaves the clipboard as it was.
    language->SetSelection(2, 2);
    language->Copy();
    EXPECT_EQ(clipboard.text, LanguageUtf8(u8"한글"));
}

// The stars hide the content but not its length: 7 selected bytes give 7 stars.
TEST_F(CLanguageTest, CopyInPasswordModeGivesOneStarPerByte) {
    MakeWith(1252, "secret7", 0, 7);
    language->SetPasswordMode(true);
    Key(VK_C, false, true);
    EXPECT_EQ(clipboard.text, "*******");
}

// The removal does not depend on the copy. With a broken clipboard the selected "bc" is lost from
// the text and the clipboard still holds nothing.
TEST_F(CLanguageTest, CutRemovesTheSelectionEvenWhenTheClipboardFails) {
    MakeWith(1252, "abcd", 1, 3);
    clipboard.broken = true;
    Key(VK_X, false, true);
    EXPECT_EQ(Text(), "ad");
    EXPECT_EQ(clipboard.text, std::nullopt);
}

TEST_F(CLanguageTest, PasteConvertsTheClipboardTextIntoTheCodePage) {
    clipboard.text = LanguageUtf8(u8"日本");
    MakeWith(932, "ab", 1, 1);
    // Must come before the key, since a paste without a focused edit is ignored.
    GiveEditFocus();
    Key(VK_V, false, true);
    EXPECT_EQ(Text(),
              "a\x93\xFA\x96\x7B"
              "b");
    // The two characters take four bytes in code page 932, so the caret goes from 1 to 5.
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    // Shift+Insert pastes too; characters the code page lacks become '?'.
    clipboard.text = LanguageUtf8(u8"é");
    Key(VK_INSERT, true);
    EXPECT_EQ(Text(), "a\x93\xFA\x96\x7B?b");
}

TEST_F(CLanguageTest, PasteDoesNothingWithoutAFocusedEditOrWithoutClipboardText) {
    clipboard.text = "pasted";
    MakeWith(1252, "ab", 1, 1);
    // The clipboard has text here, so just the missing focus stops the paste.
    Key(VK_V, false, true);
    EXPECT_EQ(Text(), "ab");

    GiveEditFocus();
    // The focus is there now. The first paste finds no text, and the second finds text behind a
    // clipboard that fails; neither may touch "ab".
    clipboard.text.reset();
    language->Paste();
    clipboard.text = "pasted";
    clipboard.broken = true;
    language->Paste();
    EXPECT_EQ(Text(), "ab");
}

// ---- input method ----

TEST_F(CLanguageTest, CompositionIsShownAtTheCaretAndTheResultIsInserted) {
    MakeWith(949, "abcd", 1, 3);
    // Starting a composition removes the selected "bc" at once, which leaves the caret at 1 for
    // the composition.
    EXPECT_TRUE(Message(WM_IME_STARTCOMPOSITION, 0, 0));
    EXPECT_EQ(Text(), "ad");

    textInput.composition = LanguageUtf8(u8"하");
    // The flag in the message tells which string to fetch from the input method.
    EXPECT_TRUE(Message(WM_IME_COMPOSITION, 0, GCS_COMPSTR));
    EXPECT_EQ(language->GetCompositionText(), "\xC7\xCF");
    std::string display;
    // The display text is the stored text with the composition put in at the caret. The stored
    // text stays "ad" until a result is committed.
    language->GetDisplayText(display);
    EXPECT_EQ(display,
              "a\xC7\xCF"
              "d");
    EXPECT_EQ(Text(), "ad");

    // A committed result and the next composition can come in one message.
    textInput.result = LanguageUtf8(u8"한");
    textInput.composition = LanguageUtf8(u8"ㄱ");
    // The result goes into the text at 1 and moves the caret to 3, and the new composition
    // replaces the old one instead of being added to the text.
    EXPECT_TRUE(Message(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_RESULTSTR));
    EXPECT_EQ(Text(),
              "a\xC7\xD1"
              "d");
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    EXPECT_EQ(language->GetCompositionText(), "\xA4\xA1");

    EXPECT_TRUE(Message(WM_IME_ENDCOMPOSITION, 0, 0));
    EXPECT_EQ(language->GetCompositionText(), "");
    language->GetDisplayText(display);
    EXPECT_EQ(display,
              "a\xC7\xD1"
              "d");
}

TEST_F(CLanguageTest, LongInputMethodTextsAreCutToWholeCharacters) {
    Make(949);
    std::string syllables;
    // 200 syllables are 400 bytes in code page 949, more than either limit.
    for (int i = 0; i < 200; ++i) syllables += LanguageUtf8(u8"가");
    textInput.result = syllables;
    Message(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    // 255 bytes hold 127 two-byte characters.
    ASSERT_EQ(Text().size(), 254u);
    // The last two bytes form a whole character, so the cut did not split one.
    EXPECT_EQ(Text().substr(252), "\xB0\xA1");

    textInput.composition = syllables;
    Message(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    // The composition has a limit of its own: 256 bytes, which is 128 whole characters here.
    EXPECT_EQ(language->GetCompositionText().size(), 256u);
}

TEST_F(CLanguageTest, CandidatesAreTakenFromTheInputMethodWithAtMostNinePerPage) {
    Make(932);
    for (int i = 0; i < 12; ++i) textInput.candidates.candidates.push_back("c" + std::to_string(i));
    textInput.candidates.candidates[1] = LanguageUtf8(u8"漢字");
    // The selection counts through the whole list and not within a page, so 10 is kept although a
    // page holds at most 9.
    textInput.candidates.selection = 10;
    textInput.candidates.pageSize = 10;
    EXPECT_TRUE(Message(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0));
    EXPECT_EQ(language->GetCandidateCount(), 12);
    EXPECT_EQ(language->GetCandidateSelection(), 10);
    // The input method asked for 10 per page and gets the maximum of 9.
    EXPECT_EQ(language->GetCandidatePageSize(), 9);
    EXPECT_EQ(language->GetCandidateText(1), "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(language->GetCandidateText(11), "c11");
    // An index outside the list, past the end or negative, gives an empty text.
    EXPECT_EQ(language->GetCandidateText(12), "");
    EXPECT_EQ(language->GetCandidateText(-1), "");

    // A change notification reads the list again, so an empty list must replace the twelve old
    // entries.
    textInput.candidates = {};
    EXPECT_TRUE(Message(WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 0));
    EXPECT_EQ(language->GetCandidateCount(), 0);

    textInput.candidates.candidates = {"a", "b"};
    Message(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
    EXPECT_EQ(language->GetCandidateCount(), 2);
    EXPECT_TRUE(Message(WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0));
    EXPECT_EQ(language->GetCandidateCount(), 0);
    // Closing drops the stored texts together with the count, although the fake input method still
    // offers them.
    EXPECT_EQ(language->GetCandidateText(0), "");
    // Other notifications are handled and change nothing.
    Message(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
    EXPECT_TRUE(Message(WM_IME_NOTIFY, 0x0F, 0));
    EXPECT_EQ(language->GetCandidateCount(), 2);
}

// The 'x' in WM_CHAR must not reach the text by this way; typed characters go through OnChar, and
// taking them here too would insert them twice.
TEST_F(CLanguageTest, OtherMessagesAreNotHandled) {
    MakeWith(949, "abc", 1, 1);
    for (const uint32_t message : {WM_CHAR, WM_KEYDOWN, WM_IME_SETCONTEXT, WM_IME_CHAR}) {
        EXPECT_FALSE(Message(message, 'x', 0)) << message;
    }
    EXPECT_EQ(Text(), "abc");
}

TEST_F(CLanguageTest, CancelCompositionEmptiesTheBuffer) {
    MakeWith(949, "abc", 1, 2);
    textInput.composition = "x";
    Message(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    textInput.candidates.candidates = {"a"};
    Message(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);

    // Cancelling clears more than the composition: the stored "abc", the selection and the
    // candidates go as well, and the input method is told once.
    language->CancelComposition();
    EXPECT_EQ(textInput.cancelCount, 1);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(language->GetCompositionText(), "");
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_EQ(language->GetCandidateCount(), 0);
}

TEST_F(CLanguageTest, KeyboardLayoutChangeMovesTheCodePageOnlyWithTheLayoutFlag) {
    constexpr uint32_t kInputLanguageChanged = 0x51;
    Make(949);
    // The language is in the low 16 bits of lParam, here 0x0411. The layout is remembered even
    // with the flag off, but the code page stays at 949.
    EXPECT_TRUE(Message(kInputLanguageChanged, 0, 0x04110411));
    EXPECT_EQ(language->GetKeyboardLayout(), 0x0411);
    EXPECT_EQ(language->GetCodePage(), 949u);

    GetLanguageSettings().layoutCodePage = true;
    // The same message with the flag on now moves the code page: 0x0411 leads to 932, and 0x0419
    // below to 1251.
    Message(kInputLanguageChanged, 0, 0x04110411);
    EXPECT_EQ(language->GetCodePage(), 932u);
    Message(kInputLanguageChanged, 0, 0x0419);
    EXPECT_EQ(language->GetCodePage(), 1251u);
}

TEST_F(CLanguageTest, CharNextStepsInTheConfiguredCodePage) {
    Make(949);
    // The bytes are 81 41 62 B0 and the terminator. The literal is split because b is a hex digit
    // and would join the escape before it.
    const char text[] =
        "\x81\x41"
        "b\xB0";
    // The second argument is the number of bytes left. With 4 left the pair 81 41 is one step, and
    // "b" after it is a single byte.
    EXPECT_EQ(language->CharNext(text, 4), text + 2);
    EXPECT_EQ(language->CharNext(text + 2, 2), text + 3);
    // A lead byte before the terminator or at the end of the range is alone.
    EXPECT_EQ(language->CharNext(text + 3, 2), text + 4);
    // With one byte left the trail byte is out of reach, so the lead byte counts as one step. At
    // the terminator, or with no bytes left, the pointer does not move.
    EXPECT_EQ(language->CharNext(text, 1), text + 1);
    EXPECT_EQ(language->CharNext(text + 4, 1), text + 4);
    EXPECT_EQ(language->CharNext(text, 0), text);

    // The same object follows the changed setting without being made again: in code page 1252 the
    // byte 0x81 stands alone, so the step is 1 instead of 2.
    GetLanguageSettings().codePage = 1252;
    EXPECT_EQ(language->CharNext(text, 4), text + 1);
}

}  // namespace
