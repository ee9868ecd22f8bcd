/*
 * Opens the character creation window in a logged login mode and checks its name rules, the record
 * it fills, its layout, the hair bars and the preview. The tests go through WithWindow, which
 * makes the window, runs the test's body on it, gives it one more frame, notes whether it is still
 * open and then removes it. Live window state is read inside the body; calls, boxes, the open flag
 * and the global new character record are read afterwards. The preview fixture adds small action
 * and layer files whose offsets make the placement easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "mode/CLoginMode.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CResourceCache.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/login/UIMakeCharWnd.h"

namespace {

using uitest::ModeCall;
using uitest::ModeCallLog;

constexpr int32_t kMakeCharWnd = 4;
// Not zero, so that a slot lost on the way to the record differs from a byte that was merely
// cleared.
constexpr int32_t kSlot = 3;

// "한글이름" in code page 949 (the tests are compiled in the game's code page).
const std::string kHangulName = "한글이름";

class UIMakeCharWndTest : public uitest::DialogTest {
protected:
    UIMakeCharWndTest() {
        // These sizes reach the layout test: it expects the name field to be 80 x 18 and the
        // arrows to be 13 x 13.
        WriteInterfaceBitmap("login_interface/name-edit.bmp", 80, 18, 0xFFFFFF);
        WriteInterfaceBitmap("scroll1left.bmp", 13, 13, 0x404040);
        WriteInterfaceBitmap("scroll1right.bmp", 13, 13, 0x404040);
        // The record is a global that outlives a test. It is cleared first and given the slot
        // afterwards, and both must happen before the window opens, because the slot has to turn
        // up again in the finished record.
        g_newCharacterRecord.fill(0);
        g_newCharacterRecord[UIMakeCharWnd::kSlotOffset] = kSlot;
        // Tells the log which messages carry a pointer and what it points to: text for the name, a
        // row of numbers for the values. The rest are logged without looking behind their
        // arguments.
        m_log.describe = [](int message, int32_t& count) {
            if (message == kLoginMsgStoreNewCharName) return ModeCallLog::Pointee::kText;
            if (message == kLoginMsgStoreMakeCharValues) {
                // Matches the length of m_stored: six base values, the hair colour and the hair
                // style.
                count = 8;
                return ModeCallLog::Pointee::kValues;
            }
            return ModeCallLog::Pointee::kNone;
        };
        // Plays the mode's part when the window asks for stored values. A result of 0 means that
        // there are none. The array belongs to the fixture, so the address stays valid for the
        // whole run.
        m_log.answer = [this](int message) -> intptr_t {
            if (message != kLoginMsgGetMakeCharValues || !m_hasStoredValues) return 0;
            return reinterpret_cast<intptr_t>(m_stored.data());
        };
    }
    // The tests change the service type and the sex in the client state, and the window writes the
    // global record; neither may reach the next test.
    ~UIMakeCharWndTest() override {
        g_newCharacterRecord.fill(0);
        ResetClientStateForTests();
    }

    // Runs `body` with the window open in the login mode.
    void WithWindow(const std::function<void(UIMakeCharWnd&)>& body) {
        ModeCallLog::Run(MODE_LOGIN, m_log, [&] {
            auto* window = dynamic_cast<UIMakeCharWnd*>(g_windowMgr.MakeWindow(kMakeCharWnd));
            // Leaves just the lambda when the window is missing, so the body is skipped and the
            // caller's later checks still run.
            ASSERT_NE(window, nullptr);
            // The serial is taken before the body runs, because the body may close the window and
            // leave the pointer dangling. IsOpen can look up a serial without touching the window.
            m_serial = window->GetSerial();
            body(*window);
            // A requested close takes effect with a frame, so m_open is read after this one. It
            // must also be read before RemoveAllWindows, which would make it false in each case.
            NextFrame();
            m_open = IsOpen(m_serial);
            // Lets a test call WithWindow in a loop and get a new window, opened with the current
            // state, on each pass.
            g_windowMgr.RemoveAllWindows();
        });
    }

    // The stored values: six base values, the hair colour, the hair style.
    std::array<int32_t, 8> m_stored = {9, 8, 7, 6, 5, 4, 3, 5};
    bool m_hasStoredValues = true;
    ModeCallLog m_log;
    int32_t m_serial = 0;
    bool m_open = false;
};

// ---- The name check ----

struct MakeCharWndNameCase {
    const char* name;
    std::string text;
    int32_t serviceType;
    // In the order in which they appear: one name can break several rules and bring up several
    // boxes.
    std::vector<std::string> boxes;
    std::vector<int> messages;  // after the 10016 of the opening
    // True when the window is expected to empty the field, as it does for a name that is too long
    // or holds an item link.
    bool cleared;
};

TEST_F(UIMakeCharWndTest, NameCheckShowsItsBoxesStoresAndMakesInOrder) {
    // The request to make the character goes out before the name and the values are stored. The
    // list is compared in order, so swapping them fails the test.
    const std::vector<int> make = {kLoginMsgMakeCharacter, kLoginMsgStoreNewCharName,
                                   kLoginMsgStoreMakeCharValues};
    // For names that bring up a warning but are still kept: name and values are stored, no
    // character is made, and the window stays open.
    const std::vector<int> store = {kLoginMsgStoreNewCharName, kLoginMsgStoreMakeCharValues};
    // Names end in one of three ways: made, stored after a warning, or refused with no message to
    // the mode. A refusal for length or an item link shows a box and empties the field; one for a
    // reserved word or an early "[gm" is silent and leaves the text. That tag counts at the first
    // three positions, in either case, and passes at the fourth. The control character's literal
    // is split because c and d are hex digits and would become part of the escape.
    const std::vector<MakeCharWndNameCase> cases = {
        {"four characters", "Hero", 0, {}, make, false},
        {"three characters", "Abc", 0, {Msg(21)}, store, false},
        {"23 characters", std::string(23, 'a'), 0, {}, make, false},
        {"24 characters", std::string(24, 'a'), 0, {Msg(531)}, {}, true},
        {"an item link", "ab<ITEML>cd", 0, {Msg(2812)}, {}, true},
        {"an item link's end", "ab</ITEML>cd", 0, {Msg(2812)}, {}, true},
        {"a control character and a trailing blank",
         "ab\x01"
         "cd ",
         0,
         {Msg(20), Msg(199)},
         store,
         false},
        {"a leading blank", " abcd", 0, {Msg(199)}, store, false},
        {"Hangul on the ASCII-only service", kHangulName, 1, {Msg(190)}, store, false},
        {"Hangul on another service", kHangulName, 0, {}, make, false},
        {"Hangul and a blank on the ASCII-only service",
         kHangulName + " ",
         1,
         {Msg(190), Msg(199)},
         store,
         false},
        {"'[GM' at the start", "[GMtest", 0, {}, {}, false},
        {"'[gm' at the third character", "ab[gmtest", 0, {}, {}, false},
        {"'[gm' at the fourth character", "abc[gmtest", 0, {}, make, false},
        {"the reserved Latin name in capitals", "xKESTRELx", 0, {}, {}, false},
        {"the reserved Hangul name", std::string(UIMakeCharWnd::kReservedHangulName) + "a", 0, {}, {}, false},
    };
    for (const MakeCharWndNameCase& c : cases) {
        m_log.calls.clear();
        m_log.boxes.clear();
        // Set before the window opens for each case: service type 1 accepts ASCII names alone,
        // while 0 lets Hangul through.
        GetClientState().m_serviceType = c.serviceType;
        std::string fieldAfter;
        WithWindow([&](UIMakeCharWnd& window) {
            window.m_nameEdit->SetText(c.text.c_str());
            ClickChild(window, UIMakeCharWnd::kOkId);
            // Read directly after the click, while the window still exists; the frame that follows
            // may destroy it.
            fieldAfter = window.m_nameEdit->GetText();
        });
        // Opening the window asks for the stored values once, ahead of whatever the name causes.
        std::vector<int> expected = {kLoginMsgGetMakeCharValues};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(m_log.boxes, c.boxes) << c.name;
        EXPECT_EQ(m_log.Messages(), expected) << c.name;
        EXPECT_EQ(fieldAfter, c.cleared ? "" : c.text) << c.name;
        // The window is expected to close exactly when a character is made. A name that was merely
        // stored leaves it open for another try.
        const bool made =
            std::find(c.messages.begin(), c.messages.end(), kLoginMsgMakeCharacter) != c.messages.end();
        EXPECT_EQ(m_open, !made) << c.name;
        for (const ModeCall& call : m_log.calls) {
            if (call.message == kLoginMsgStoreNewCharName) {
                // The name must reach the mode unchanged: the blanks and the control character
                // that caused a warning are not stripped.
                EXPECT_EQ(call.text, c.text) << c.name;
            }
        }
    }
}

// ---- The record ----

TEST_F(UIMakeCharWndTest, OkCopiesTheFilledRecordIntoTheNewCharacterRecord) {
    WithWindow([&](UIMakeCharWnd& window) {
        // The colour starts at 0 although the stored values hold 3, so a scroll by 2 gives 2. This
        // makes the colour in the result differ from both the start and the stored number.
        window.SendMsg(window.m_hairColourBar, UIScrollBar::kMsgScrollHorizontal, 2);
        window.m_nameEdit->SetText("Hero");
        ClickChild(window, UIMakeCharWnd::kOkId);
    });
    // Starts with zeros and is compared as a whole, so a stray write to a byte not set below fails
    // the test too.
    std::array<uint8_t, kCharacterRecordSize> expected{};
    // Writes the low byte first, whatever the byte order of the machine: 100 at offset 50 becomes
    // 0x64 at 50 and 0 at 51.
    const auto put16 = [&](size_t offset, uint16_t value) {
        expected[offset] = static_cast<uint8_t>(value);
        expected[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    put16(50, 100);
    put16(54, 100);
    put16(58, 100);
    put16(60, 100);
    put16(66, 5);  // hair style
    put16(72, 1);
    put16(74, 1);
    put16(84, 2);  // hair colour
    const std::string name = "Hero";
    // The name starts at 88 and the base values at 112, which leaves 24 bytes. That fits 23
    // letters and a closing zero, the same limit as in the name check. No terminator is written
    // here because the array is already zero.
    std::copy(name.begin(), name.end(), expected.begin() + 88);
    // The base values take one byte each, unlike the 16-bit fields above.
    for (size_t i = 0; i < 6; ++i) expected[112 + i] = static_cast<uint8_t>(m_stored[i]);
    // Comes from the record the fixture prepared, so the window must carry the slot over when it
    // writes its own record back.
    expected[118] = kSlot;
    EXPECT_EQ(g_newCharacterRecord, expected);

    const ModeCall& values = m_log.calls.back();
    ASSERT_EQ(values.message, kLoginMsgStoreMakeCharValues);
    // The mode gets the values back with the new colour 2 in place of the stored 3; the six base
    // values and style 5 are unchanged.
    EXPECT_EQ(values.values, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 2, 5}));
}

TEST_F(UIMakeCharWndTest, EnterTakesTheNameIntoTheRecordAndActsAsOk) {
    WithWindow([&](UIMakeCharWnd& window) {
        window.m_nameEdit->SetText("Knight");
        // Goes through the focused name field instead of the OK button, so it shows that the field
        // passes Enter on and that the name is in the record by the time OK acts.
        PressKey(platform::VK_RETURN);  // the window is gone after this frame
    });
    // Reads up to the first zero byte, so letters left behind the name would show up in the
    // comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_newCharacterRecord.data() + 88)), "Knight");
    EXPECT_EQ(m_log.Messages(), (std::vector<int>{kLoginMsgGetMakeCharValues, kLoginMsgMakeCharacter,
                                                  kLoginMsgStoreNewCharName, kLoginMsgStoreMakeCharValues}));
    EXPECT_FALSE(m_open);
}

TEST_F(UIMakeCharWndTest, WithoutStoredValuesEveryValueStartsAtZero) {
    m_hasStoredValues = false;
    WithWindow([&](UIMakeCharWnd& window) {
        EXPECT_EQ(window.GetHairStyle(), 0);
        // The bar position is otherwise the style minus 1. Style 0 has to give position 0 here and
        // not -1.
        EXPECT_EQ(window.m_hairStyleBar->m_pos, 0);
        const std::vector<uint8_t>& record = window.GetRecord();
        EXPECT_TRUE(
            std::all_of(record.begin() + 112, record.begin() + 118, [](uint8_t v) { return v == 0; }));
    });
}

TEST_F(UIMakeCharWndTest, HairStyle13BecomesStyle14ForSex1) {
    // Index 7 is the hair style in the stored values. The array is changed before the window
    // opens, as that is when it is read.
    m_stored[7] = 13;
    for (int32_t sex : {0, 1}) {
        GetClientState().m_charSex = sex;
        int32_t style = 0;
        int32_t barPos = 0;
        WithWindow([&](UIMakeCharWnd& window) {
            style = window.GetHairStyle();
            barPos = window.m_hairStyleBar->m_pos;
        });
        // Style 13 stays for sex 0 and turns into 14 for sex 1. The bar must follow the corrected
        // style: position 12 in the first case and 13 in the second.
        EXPECT_EQ(style, sex == 1 ? 14 : 13) << sex;
        EXPECT_EQ(barPos, style - 1) << sex;
    }
}

TEST_F(UIMakeCharWndTest, CancelGoesBackToTheCharacterList) {
    WithWindow([&](UIMakeCharWnd& window) { ClickChild(window, UIMakeCharWnd::kCancelId); });
    // Cancel sends message 0 with its target in the first argument, so the check needs both this
    // list and the argument below. The ASSERT also protects the access to the second call.
    ASSERT_EQ(m_log.Messages(), (std::vector<int>{kLoginMsgGetMakeCharValues, 0}));
    EXPECT_EQ(m_log.calls[1].a1, kLoginMsgBackToCharacterList);
    EXPECT_FALSE(m_open);
}

// ---- Layout ----

struct ChildCase {
    const char* name;
    // A function and not a pointer, because the table is filled before a window exists and the
    // child is looked up once it is open.
    std::function<UIWindow*(UIMakeCharWnd&)> child;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

TEST_F(UIMakeCharWndTest, ChildrenSitWhereTheLayoutPutsThem) {
    // Builds a lookup for one button id. The cast skips a child that has the same id but is not a
    // button.
    const auto button = [](int32_t id) {
        return [id](UIMakeCharWnd& window) -> UIWindow* {
            for (UIWindow* child : window.GetChildren()) {
                if (child->m_id == id && dynamic_cast<UIButton*>(child) != nullptr) return child;
            }
            return nullptr;
        };
    };
    // The window is 150 x 286; OK and Cancel are 40 x 20, the arrows 13 x 13.
    const std::vector<ChildCase> cases = {
        {"name field", [](UIMakeCharWnd& w) -> UIWindow* { return w.m_nameEdit; }, 40, 142, 80, 18},
        {"OK", button(UIMakeCharWnd::kOkId), 57, 261, 40, 20},
        {"Cancel", button(UIMakeCharWnd::kCancelId), 104, 261, 40, 20},
        {"left arrow", button(UIMakeCharWnd::kTurnLeftId), 20, 80, 13, 13},
        {"right arrow", button(UIMakeCharWnd::kTurnRightId), 110, 80, 13, 13},
        {"hair-style bar", [](UIMakeCharWnd& w) -> UIWindow* { return w.m_hairStyleBar; }, 10, 190, 130, 13},
        {"hair-colour bar", [](UIMakeCharWnd& w) -> UIWindow* { return w.m_hairColourBar; }, 10, 230, 130,
         13},
    };
    WithWindow([&](UIMakeCharWnd& window) {
        EXPECT_EQ(window.m_width, 150);
        EXPECT_EQ(window.m_height, 286);
        for (const ChildCase& c : cases) {
            UIWindow* child = c.child(window);
            // Ends the body at the first missing child, since the lines after it would dereference
            // null.
            ASSERT_NE(child, nullptr) << c.name;
            EXPECT_EQ(child->m_x, c.x) << c.name;
            EXPECT_EQ(child->m_y, c.y) << c.name;
            EXPECT_EQ(child->m_width, c.width) << c.name;
            EXPECT_EQ(child->m_height, c.height) << c.name;
        }
        EXPECT_EQ(window.m_nameEdit->m_maxLength, 24);
        // Focus lies in the name field from the start, so a player can type without clicking
        // first.
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), window.m_nameEdit);
        EXPECT_EQ(window.m_turnLeftButton->m_toolTip, Msg(2174));
        EXPECT_EQ(window.m_turnRightButton->m_toolTip, Msg(2175));
        // Positions run from 0 to this number, so the style bar covers 23 styles, 1 to 23, and the
        // colour bar nine colours, 0 to 8.
        EXPECT_EQ(window.m_hairStyleBar->m_maximum, 22);
        EXPECT_EQ(window.m_hairColourBar->m_maximum, 8);
        // The window fades in from half opacity.
        EXPECT_EQ(window.m_alpha, 128u);
        EXPECT_EQ(window.m_targetAlpha, 255u);
        // Throws away the text drawn so far, so that the search below sees just what this Draw
        // produces.
        TakeTextDraws();
        Draw(window);
        const std::vector<std::string> draws = TakeTextDraws();
        // A match at position 0 makes this a test of how the entry begins. The text has to be
        // drawn, but where it lands is left open.
        EXPECT_NE(std::find_if(draws.begin(), draws.end(),
                               [](const std::string& draw) { return draw.rfind(Msg(2368) + "@", 0) == 0; }),
                  draws.end());
    });
}

// ---- The hair bars ----

struct BarCase {
    const char* name;
    bool colourBar;
    int32_t message;
    intptr_t amount;
    // The steps really taken, not the steps asked for: the two differ when the bar stops at an
    // end.
    int32_t answer;
    int32_t style;
    int32_t colour;
};

// The bars clamp and answer with the distance they moved. From position 4, asking for 100 stops at
// 22, so the answer is 18 and the style 23; asking for -100 stops at 0, with answer -4 and style
// 1. The colour bar at 0 answers a step left with 0.
TEST_F(UIMakeCharWndTest, HairBarsStepAndStopAtTheirEnds) {
    // The window opens with style 5 (bar position 4) and colour 0.
    const std::vector<BarCase> cases = {
        {"style: a step right", false, UIScrollBar::kMsgPageRight, 0, 1, 6, 0},
        {"style: a step left", false, UIScrollBar::kMsgPageLeft, 0, -1, 4, 0},
        {"style: dragged by 3", false, UIScrollBar::kMsgScrollHorizontal, 3, 3, 8, 0},
        {"style: past the right end", false, UIScrollBar::kMsgScrollHorizontal, 100, 18, 23, 0},
        {"style: past the left end", false, UIScrollBar::kMsgScrollHorizontal, -100, -4, 1, 0},
        {"colour: a step right", true, UIScrollBar::kMsgPageRight, 0, 1, 5, 1},
        {"colour: a step left at 0", true, UIScrollBar::kMsgPageLeft, 0, 0, 5, 0},
        {"colour: past the right end", true, UIScrollBar::kMsgScrollHorizontal, 50, 8, 5, 8},
    };
    for (const BarCase& c : cases) {
        WithWindow([&](UIMakeCharWnd& window) {
            UIScrollBar* bar = c.colourBar ? window.m_hairColourBar : window.m_hairStyleBar;
            EXPECT_EQ(window.SendMsg(bar, c.message, c.amount), c.answer) << c.name;
            EXPECT_EQ(window.GetHairStyle(), c.style) << c.name;
            EXPECT_EQ(window.GetHairColour(), c.colour) << c.name;
            // The colour equals its bar position, while styles count from 1 and so lie one above
            // theirs.
            EXPECT_EQ(bar->m_pos, c.colourBar ? c.colour : c.style - 1) << c.name;
            // The record follows each step at once, so OK finds the current hair in it without
            // reading the bars again.
            const std::vector<uint8_t>& record = window.GetRecord();
            EXPECT_EQ(record[UIMakeCharWnd::kHairStyleOffset], c.style) << c.name;
            EXPECT_EQ(record[UIMakeCharWnd::kHairColourOffset], c.colour) << c.name;
        });
    }
}

// The window tells the two bars apart by the sender, so a message from neither of them must leave
// both style and colour alone.
TEST_F(UIMakeCharWndTest, TheSameMessagesFromAnotherSenderAreNotBarSteps) {
    WithWindow([&](UIMakeCharWnd& window) {
        window.SendMsg(nullptr, UIScrollBar::kMsgPageRight);
        window.SendMsg(window.m_nameEdit, UIScrollBar::kMsgScrollHorizontal, 4);
        EXPECT_EQ(window.GetHairStyle(), 5);
        EXPECT_EQ(window.GetHairColour(), 0);
    });
}

// ---- Turning the preview ----

TEST_F(UIMakeCharWndTest, TheArrowsTurnThePreviewThroughEightDirections) {
    WithWindow([&](UIMakeCharWnd& window) {
        // Right counts down and left counts up, both modulo 8. From action 0, one turn right
        // therefore wraps to 7, and the turn left brings it back to 0.
        ClickChild(window, UIMakeCharWnd::kTurnRightId);
        EXPECT_EQ(window.GetCurrentAction(), 7);
        ClickChild(window, UIMakeCharWnd::kTurnLeftId);
        EXPECT_EQ(window.GetCurrentAction(), 0);
        std::vector<int32_t> seen;
        for (int i = 0; i < 8; ++i) {
            ClickChild(window, UIMakeCharWnd::kTurnLeftId);
            seen.push_back(window.GetCurrentAction());
        }
        EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 0}));
    });
}

// ---- The preview's placement ----

// Body and head action files of one action (one motion) with attach points,
// and a layer-order file with an offset per layer.
class UIMakeCharWndPreviewTest : public UIMakeCharWndTest {
protected:
    UIMakeCharWndPreviewTest() {
        // Static because the cache is a singleton that is handed this address and lives longer
        // than a single fixture.
        static CActRes actType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        RegisterImfResType(CResourceCache::GetInstance());
        GetClientState().InitSpriteNameTables();
        // Created before a test opens the window and destroyed again in the destructor, so each
        // preview test starts with its own manager.
        CUIResourceMgr::CreateInstance();
        // A human novice in sex 0 with the stored hair style 5.
        WriteDataFile(
            Utf8(u8"imf/초보자_여.imf"),
            testkit::LayerPriorityWriter().AddLayer({{{0, 1, 2}}}).AddLayer({{{1, 10, 20}}}).Bytes());
    }
    ~UIMakeCharWndPreviewTest() override { CUIResourceMgr::DestroyInstance(); }

    // Gives file names as UTF-8 bytes. The names that the window builds are compared with ordinary
    // literals in the game's code page, so the two kinds cannot be swapped.
    static std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

    static testkit::ActionFileClip Clip(int32_t image, int32_t x, int32_t y) {
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = image;
        clip.clip.x = x;
        clip.clip.y = y;
        return clip;
    }
    // The body's clip of layer 0 and the head's clip of layer 1, with one
    // attach point each.
    void WriteActions(int32_t bodyAttr, int32_t headAttr, int32_t headImage) {
        testkit::ActionFileMotion body;
        body.clips = {Clip(0, -5, -10)};
        // Attach point as x, y and kind. The head is moved by the difference between the body's
        // point and its own when the kinds match.
        body.attachPoints = {{3, -40, bodyAttr}};
        testkit::ActionFileMotion head;
        // The first clip has image -1 and is there to fill index 0, because layer 1 takes the clip
        // at index 1.
        head.clips = {Clip(-1, 0, 0), Clip(headImage, 2, 4)};
        head.attachPoints = {{1, -2, headAttr}};
        WriteDataFile(Utf8(u8"sprite/인간족/몸통/여/초보자_여.act"),
                      testkit::ActionWriter(0x0205).Action({body}).Bytes());
        // The file name must be the one the window builds for sex 0 and style 5. The other sex
        // leads to a different folder and number.
        WriteDataFile(Utf8(u8"sprite/인간족/머리통/여/5_여.act"),
                      testkit::ActionWriter(0x0205).Action({head}).Bytes());
    }
};

struct PlacementCase {
    const char* name;
    int32_t bodyAttr;
    int32_t headAttr;
    int32_t headImage;
    // Expected for the head alone, since the body's placement does not depend on the attach kinds
    // and is the same in the three cases.
    UIMakeCharWnd::LayerPlacement head;
};

TEST_F(UIMakeCharWndPreviewTest, LayersSitAtTheOriginMovedByClipOffsetAndMatchingAttachPoints) {
    const std::vector<PlacementCase> cases = {
        // 70 + 2 + 10 + (3 - 1), 123 + 4 + 20 + (-40 - -2)
        {"same attach kind", 0, 0, 0, {true, 84, 109, 0}},
        {"different attach kinds", 0, 1, 0, {true, 82, 147, 0}},
        {"a head clip without an image", 0, 0, -1, {false, 0, 0, -1}},
    };
    for (const PlacementCase& c : cases) {
        WriteActions(c.bodyAttr, c.headAttr, c.headImage);
        // The cases write to the same file names, so without this the cache could hand out the
        // action data of the case before.
        CResourceCache::GetInstance().ReleaseAll();
        WithWindow([&](UIMakeCharWnd& window) {
            // The sums are the origin (70, 123), the clip at (-5, -10) and the layer offset (1,
            // 2), which gives 66 and 115. The body takes no attach point into account.
            const UIMakeCharWnd::LayerPlacement body = window.PlaceLayer(0);
            EXPECT_TRUE(body.drawn) << c.name;
            EXPECT_EQ(body.x, 70 - 5 + 1) << c.name;
            EXPECT_EQ(body.y, 123 - 10 + 2) << c.name;
            // With matching kinds the attach points add (2, -38) and the head lands at 84, 109.
            // With different kinds that part drops out and leaves 82, 147.
            const UIMakeCharWnd::LayerPlacement head = window.PlaceLayer(1);
            EXPECT_EQ(head.drawn, c.head.drawn) << c.name;
            EXPECT_EQ(head.spriteIndex, c.head.spriteIndex) << c.name;
            // A layer that is not drawn has no position worth checking, so the zeros in that
            // case's row are not compared.
            if (head.drawn) {
                EXPECT_EQ(head.x, c.head.x) << c.name;
                EXPECT_EQ(head.y, c.head.y) << c.name;
            }
        });
    }
}

TEST_F(UIMakeCharWndPreviewTest, ADirectionTheActionFileLacksDrawsNothing) {
    WriteActions(0, 0, 0);
    WithWindow([&](UIMakeCharWnd& window) {
        // Turns to action 1, while the files hold one action, number 0. Both layers must report
        // that they are not drawn instead of reading past the end.
        ClickChild(window, UIMakeCharWnd::kTurnLeftId);
        EXPECT_FALSE(window.PlaceLayer(0).drawn);
        EXPECT_FALSE(window.PlaceLayer(1).drawn);
        Draw(window);  // and drawing it is harmless
    });
}

TEST_F(UIMakeCharWndPreviewTest, HairChangesRebuildTheHeadNamesAndOnlyAColourBuildsAPalette) {
    // Set before the window opens, because the names checked first are built on opening.
    GetClientState().m_charSex = 1;
    WithWindow([&](UIMakeCharWnd& window) {
        // Opening: body and head names for job 0, sex 1 and style 5 (hair number 4); no palette.
        EXPECT_EQ(window.m_bodyActName, "인간족\\몸통\\남\\초보자_남.act");
        // The number in the file name is looked up and not calculated from the style: styles 5, 6
        // and 7 give 4, 3 and 6.
        EXPECT_EQ(window.m_headActName, "인간족\\머리통\\남\\4_남.act");
        EXPECT_EQ(window.m_imfName, "초보자_남.imf");
        EXPECT_EQ(window.m_bodyPaletteName, "");
        EXPECT_EQ(window.m_headPaletteName, "");
        window.SendMsg(window.m_hairStyleBar, UIScrollBar::kMsgPageRight);
        EXPECT_EQ(window.m_headActName, "인간족\\머리통\\남\\3_남.act");  // style 6
        EXPECT_EQ(window.m_headPaletteName, "");
        window.SendMsg(window.m_hairColourBar, UIScrollBar::kMsgPageRight);
        // The palette name joins the looked-up hair number 3 for style 6 with colour 1.
        EXPECT_EQ(window.m_headPaletteName, "머리\\머리3_남_1.pal");
        // With a colour, a style change rebuilds the palette too.
        window.SendMsg(window.m_hairStyleBar, UIScrollBar::kMsgPageRight);
        EXPECT_EQ(window.m_headPaletteName, "머리\\머리6_남_1.pal");  // style 7
        // Colour 0 builds no palette name.
        window.SendMsg(window.m_hairColourBar, UIScrollBar::kMsgPageLeft);
        // Going back to colour 0 leaves the last name standing, so the string stays what it was
        // and does not become empty.
        EXPECT_EQ(window.m_headPaletteName, "머리\\머리6_남_1.pal");
    });
}

}  // namespace
