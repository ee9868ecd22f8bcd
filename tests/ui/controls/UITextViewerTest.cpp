/*
 * Drives a UITextViewer through its messages and checks each stage: text is wrapped into m_items,
 * link markup is taken out and becomes child buttons over the link words, and a click on a button
 * sends its id and line index to the viewer, which opens a page, a window or a route. Texts add up
 * until ClearItems, so a test that reuses a viewer for a new case clears it first. Scrolling
 * moves, shows and hides the buttons with their lines. The process launcher and the game mode that
 * clicks reach are replaced by recorders.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mode/CGameMode.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/OpenUIRecordingGameMode.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using listtest::kKey;
using listtest::RecordingParent;

// A viewer of 200 x 90 (five rows of 18) at (10, 10) of a top-level parent at
// (50, 40); the fake rasterizer measures 6 pixels a character.
class UITextViewerTest : public listtest::ListControlTest {
protected:
    static constexpr int32_t kViewerScreenX = 60;
    static constexpr int32_t kViewerScreenY = 50;

    void TearDown() override {
        // The navigation manager is one shared instance, destroyed here so that no later test
        // starts with its state. The base clean-up has to be called by hand, since this override
        // replaces it.
        CNaviMgr::DestroyInstance();
        listtest::ListControlTest::TearDown();
    }

    UITextViewer* OpenViewer() {
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* viewer = new UITextViewer();
        viewer->Create(10, 10, 200, 90, 0);
        m_parent->AddChild(viewer);
        return viewer;
    }
    // perLine chooses the wrapping: 0 for the default, a byte count, or a value of the split form;
    // a non-zero pixelWrap wraps by measured width. The text only has to live for the call, as the
    // viewer keeps its own lines: tests pass the characters of strings that are gone before the
    // drawing.
    static void Add(UITextViewer& viewer, const char* text, intptr_t perLine = 0, intptr_t barFlag = 0,
                    intptr_t pixelWrap = 0) {
        viewer.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text), perLine, barFlag,
                       pixelWrap);
    }
    // Clicks the button as the window manager routes a click to it.
    void ClickButton(const UITextButton& button) {
        int32_t x = 0;
        int32_t y = 0;
        // The point is taken from the button's present place on the screen, so the button has to
        // be in view and not covered by another window.
        button.GetGlobalCoor(x, y);
        Click(x + 2, y + 2);
    }

    RecordingParent* m_parent = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    // The brackets make blanks and line feeds at the end of a line visible in a comparison.
    for (const std::string& line : lines) all += "[" + line + "]";
    return all;
}

TEST_F(UITextViewerTest, TextsAreWrappedByTheirFormOfMessage29) {
    struct Case {
        const char* name;
        const char* text;
        intptr_t perLine;
        intptr_t pixelWrap;
        const char* lines;
    };
    // Byte wrapping leaves the blank on the line it ends: three words of ten with their blanks are
    // 33 bytes, and a fourth would make 43, over 35. Pixel wrapping moves the blank down, since 32
    // characters fill 192 of 196 pixels and it needs 6 more. The split form cuts inside words: 42
    // bytes become 38 and 4.
    const Case cases[] = {
        {"0 means 35 bytes", "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd", 0, 0,
         "[aaaaaaaaaa bbbbbbbbbb cccccccccc ][dddddddddd]"},
        {"a byte count", "aaaa bbbb cccc", 10, 0, "[aaaa bbbb ][cccc]"},
        {"the split form cuts 38-byte pieces", "0123456789012345678901234567890123456789AB", 138, 0,
         "[01234567890123456789012345678901234567][89AB]"},
        // 200 - 4 pixels hold 32 characters of 6 pixels.
        {"pixel width less 4", "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd", 0, 1,
         "[aaaaaaaaaa bbbbbbbbbb cccccccccc][ dddddddddd]"},
        {"escapes stay without link markup", "one\\ntwo", 0, 0, "[one\\ntwo]"},
        {"escapes break a text with links", "one\\ntwo <URL>x<INFO>http://a</INFO></URL>", 0, 0,
         "[one\n][two x]"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Texts add up, so each case gets a viewer of its own, and its windows are removed before
        // the next.
        UITextViewer* viewer = OpenViewer();
        Add(*viewer, test.text, test.perLine, 0, test.pixelWrap);
        EXPECT_EQ(Joined(viewer->m_items), test.lines);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UITextViewerTest, TheCallersTextIsNeverWritten) {
    UITextViewer* viewer = OpenViewer();
    // A constant text: writing the unescaped text back into it would fault.
    static const char kConstant[] = "a\\nb <ITEM>sword<INFO>1201,4</INFO></ITEM>";
    // The escape and the markup both change the text, so the viewer needs a copy to work in. The
    // comparison also catches a write that does not fault.
    const std::string before = kConstant;
    Add(*viewer, kConstant);
    EXPECT_EQ(std::string(kConstant), before);
    EXPECT_EQ(Joined(viewer->m_items), "[a\n][b sword]");
}

TEST_F(UITextViewerTest, TwoTextsFollowEachOtherAndClearingRemovesLinesAndButtons) {
    UITextViewer* viewer = OpenViewer();
    Add(*viewer, "first");
    Add(*viewer, "see <URL>site<INFO>http://a.example/</INFO></URL>");
    EXPECT_EQ(Joined(viewer->m_items), "[first][see site]");
    ASSERT_EQ(viewer->GetLinkButtons().size(), 1u);
    // Counted while one link button is present, so clearing must lower it by exactly one: the
    // button goes and the other children stay.
    const size_t children = viewer->GetChildren().size();
    viewer->ClearItems();
    EXPECT_TRUE(viewer->m_items.empty());
    EXPECT_TRUE(viewer->GetLinkButtons().empty());
    EXPECT_EQ(viewer->GetChildren().size(), children - 1);
}

TEST_F(UITextViewerTest, ColourCodesCarryOverLinesAboveTheFirstRowShown) {
    UITextViewer* viewer = OpenViewer();
    for (int32_t i = 0; i < 12; ++i) {
        const std::string line =
            (i == 3) ? "^FF0000red" : (i == 5 ? "x^00FF00green" : "line" + std::to_string(i));
        Add(*viewer, line.c_str());
    }
    viewer->UpdateSurface(1);
    std::vector<std::string> draws = TakeTextDraws();
    ASSERT_GE(draws.size(), 4u);
    EXPECT_EQ(draws[0], "line0@3,4#000000");
    // Row 3 lies at 4 + 3 * 18 = 58. The code is written red first and the draw log blue first, so
    // ^FF0000 is logged as 0000FF.
    EXPECT_EQ(draws[3], "red@3,58#0000FF");
    // Line 3 turns red and line 5 green: the green carries on to line 10.
    viewer->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 7);
    viewer->UpdateSurface(1);
    draws = TakeTextDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0], "line7@3,4#00FF00");
}

TEST_F(UITextViewerTest, TheSplitFormDrawsWhiteOutlinedLinesWithoutReadingColourCodes) {
    UITextViewer* viewer = OpenViewer();
    // In this form the code stays in the line as plain characters, and the whole line has one
    // colour.
    Add(*viewer, "^FF0000abc", UITextViewer::kSplitForm);
    viewer->UpdateSurface(1);
    const std::vector<std::string> draws = TakeTextDraws();
    ASSERT_EQ(draws.size(), 5u);  // four black outline copies, then the text
    EXPECT_EQ(draws.back(), "^FF0000abc@3,4#FFFFFF");
    EXPECT_EQ(draws.front().substr(draws.front().find('#')), "#000000");
}

TEST_F(UITextViewerTest, LinkButtonsLieOverTheirWordsAndFollowTheScroll) {
    UITextViewer* viewer = OpenViewer();
    Add(*viewer,
        "l0\nl1\nl2\nl3\nl4\nl5\nl6\nab ^FF0000<NAVI>town<INFO>prt,150,99</INFO></NAVI> end\nl8\nl9\nl10", 0,
        1);
    ASSERT_EQ(viewer->m_items.size(), 11u);
    ASSERT_EQ(viewer->GetLinkButtons().size(), 1u);
    UITextButton* button = viewer->GetLinkButtons()[0];
    EXPECT_EQ(button->m_id, UITextViewer::kNaviLinkId);
    // The index in m_items of the line that holds the link. The button's row is this index less
    // the top line: 7 - 5 = 2 after the scroll below.
    EXPECT_EQ(button->m_linkParam, 7);
    EXPECT_EQ(button->m_linkArgs, (std::vector<std::string>{"prt", "150", "99"}));
    EXPECT_EQ(button->m_caption, "town");
    EXPECT_EQ(button->m_width, 4 * 6 + 1);
    // Line 7 is below the five rows shown: hidden and disabled.
    EXPECT_EQ(button->m_isShown, 0);
    EXPECT_TRUE(button->m_disabled);

    viewer->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 5);
    EXPECT_EQ(button->m_isShown, 1);
    EXPECT_FALSE(button->m_disabled);
    // "ab " is 18 pixels, + 2; row 2 of the view, + 3.
    EXPECT_EQ(button->m_x, 20);
    EXPECT_EQ(button->m_y, 2 * 18 + 3);

    viewer->SendMsg(nullptr, UIListBox::kMsgScrollVertical, -5);
    EXPECT_EQ(button->m_isShown, 0);
    for (int32_t i = 0; i < 3; ++i) viewer->SendMsg(nullptr, UIListBox::kMsgSelectDown);  // one line each
    EXPECT_EQ(viewer->m_topLine, 3);
    EXPECT_EQ(button->m_isShown, 1);
    EXPECT_EQ(button->m_x, 20);
    EXPECT_EQ(button->m_y, 4 * 18 + 3);
}

// Item and quest links in one text each get their button over their own
// words, whichever kind comes first.
TEST_F(UITextViewerTest, MixedLinkKindsArePlacedOverTheirWords) {
    UITextViewer* viewer = OpenViewer();
    Add(*viewer,
        "<QUEST>quest<INFO>7</INFO></QUEST> and <ITEM>apple<INFO>512,0</INFO></ITEM> or "
        "<QUEST>other<INFO>8</INFO></QUEST>",
        40);
    ASSERT_EQ(Joined(viewer->m_items), "[quest and apple or other]");
    struct Expected {
        int32_t id;
        const char* caption;
        int32_t x;
    };
    // Item links are made first, then quest links.
    const Expected expected[] = {{UITextViewer::kItemLinkId, "apple", 10 * 6 + 2},
                                 {UITextViewer::kQuestLinkId, "quest", 2},
                                 {UITextViewer::kQuestLinkId, "other", 19 * 6 + 2}};
    // The buttons come by kind and not in text order, so each must find its own words. Places
    // count visible characters without the markup: "quest and " is 10, which puts apple at 62, and
    // "quest and apple or " is 19, which puts other at 116.
    ASSERT_EQ(viewer->GetLinkButtons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].caption);
        const UITextButton* button = viewer->GetLinkButtons()[i];
        EXPECT_EQ(button->m_id, expected[i].id);
        EXPECT_EQ(button->m_caption, expected[i].caption);
        EXPECT_EQ(button->m_x, expected[i].x);
        EXPECT_EQ(button->m_y, 3);
        EXPECT_EQ(button->m_linkParam, 0);
    }
}

TEST_F(UITextViewerTest, SplitTipLinksGetOnePieceOnEachLine) {
    UITextViewer* viewer = OpenViewer();
    // Has to be set before the text is added, because the buttons are made at that moment.
    viewer->m_splitTipLinks = 1;
    Add(*viewer, "12345 <TIPBOX>a tip that runs over<INFO>3</INFO></TIPBOX> x", 16);
    // The link's words run over the end of the line, so one button could not cover them. The first
    // piece starts after the six characters of "12345 " at 38, the second at the left edge of the
    // next line at 2. The second also carries the link's arguments, so it can act as a link by
    // itself.
    ASSERT_EQ(Joined(viewer->m_items), "[12345 a tip that ][runs over x]");
    ASSERT_EQ(viewer->GetLinkButtons().size(), 2u);
    const UITextButton& first = *viewer->GetLinkButtons()[0];
    const UITextButton& second = *viewer->GetLinkButtons()[1];
    EXPECT_EQ(first.m_caption, "a tip that ");
    EXPECT_EQ(first.m_linkParam, 0);
    EXPECT_EQ(first.m_x, 6 * 6 + 2);
    EXPECT_EQ(second.m_caption, "runs over");
    EXPECT_EQ(second.m_linkParam, 1);
    EXPECT_EQ(second.m_x, 2);
    EXPECT_EQ(second.m_linkArgs, (std::vector<std::string>{"3"}));
}

TEST_F(UITextViewerTest, WebLinksOpenOnlyHttpAndHttpsAddressesThroughTheLauncher) {
    struct Case {
        const char* address;
        bool opened;
    };
    // The scheme is matched in either letter case and the address is passed on as written.
    // Something must follow the slashes, and a blank or a control character keeps the address from
    // being opened. In the last row the hex escape ends at 01, as x is no hex digit.
    const Case cases[] = {
        {"http://www.morvania.example/news", true},
        {"HTTPS://www.morvania.example/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"\\\\server\\share\\run.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.example", false},
        {"http://", false},
        {"http://a.example/ --new-window", false},
        {"https://a.example/\x01x", false},
    };
    // Declared before the services that point to it, so that it is destroyed after them.
    testkit::RecordingProcessLauncher launcher;
    testkit::ScopedServices services{platform::Services{.processes = &launcher}};
    UITextViewer* viewer = OpenViewer();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.address);
        viewer->ClearItems();
        const std::string text = std::string("go <URL>there<INFO>") + test.address + "</INFO></URL>";
        Add(*viewer, text.c_str());
        // An address that will not be opened still gets its button; the choice is made at the
        // click.
        ASSERT_EQ(viewer->GetLinkButtons().size(), 1u);
        UITextButton* button = viewer->GetLinkButtons()[0];
        EXPECT_EQ(button->m_id, UITextViewer::kUrlLinkId);
        const size_t before = launcher.OpenedUrls().size();
        ClickButton(*button);
        // Fatal on a mismatch, because back() below needs at least one entry.
        ASSERT_EQ(launcher.OpenedUrls().size(), before + (test.opened ? 1 : 0));
        if (test.opened) {
            EXPECT_EQ(launcher.OpenedUrls().back(), test.address);
        }
    }
    // Addresses go through the launcher's way of opening a URL; no row may start a program.
    EXPECT_TRUE(launcher.StartedPrograms().empty());
}

TEST_F(UITextViewerTest, NavigationLinksStartTheRouteGuide) {
    struct Case {
        const char* parameters;
        const char* target;
        int32_t kind;
        int32_t options;
        int32_t toggle;
        int32_t x;
        int32_t y;
        int32_t value;
    };
    // Parameters run map, x, y, kind, option digits, a switch and an id. In these rows a 1 in the
    // hundreds adds 1, in the tens 2 and in the units 4, so 101 becomes 1 + 4 = 5 and a lone 1
    // becomes 4. A switch of 0 or left empty starts the guide hidden, 1 shows it, and an empty id
    // counts as 0. With just map and place, the kind is 2, the options are 5 and the guide is
    // shown.
    const Case cases[] = {
        {"lowmarsh,150,99", "lowmarsh", 2, 5, 0, 150, 99, 1002},
        {"tarrow,10,20,3,111,0,7", "tarrow", 3, 7, 1, 10, 20, 7},
        {"tarrow,10,20,3,101,0,7", "tarrow", 3, 5, 1, 10, 20, 7},
        {"tarrow,10,20,3,10,1,7", "tarrow", 3, 2, 0, 10, 20, 7},
        {"tarrow,10,20,3,1,,", "tarrow", 3, 4, 1, 10, 20, 0},
        {"blobby,0,0,1,-222", "$$DB blobby", 1, 0, 0, 0, 0, 0},
    };
    // The guard of the low marsh and the tarrow's monsters of ids 7 and 0; the
    // player stands on each target, so that every start succeeds and is recorded.
    navitest::NaviInstanceScope navi;
    navitest::NaviWorldBuilder world(navi.navi);
    world.Npc(world.Map("lowmarsh"), "Guard", 150, 99);
    NAVI_MAP_RECORD* tarrow = world.Map("tarrow");
    world.Monster(tarrow, "Toad", 10, "TOAD", 7);
    world.Monster(tarrow, "Frog", 10, "FROG", 0);
    navitest::ReplayRecordLog replay;
    UITextViewer* viewer = OpenViewer();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.parameters);
        navi.StandAt(test.target, test.x, test.y);
        // The records and the search text last from case to case, so both are emptied before the
        // click; otherwise an earlier start could count for this row.
        replay.records.clear();
        navi.navi.m_searchText.clear();
        viewer->ClearItems();
        const std::string text = std::string("<NAVI>go<INFO>") + test.parameters + "</INFO></NAVI>";
        Add(*viewer, text.c_str());
        ASSERT_EQ(viewer->GetLinkButtons().size(), 1u);
        ClickButton(*viewer->GetLinkButtons()[0]);
        const std::vector<navitest::GuideStart> starts = replay.GuideStarts();
        // Such a target goes to the search and not to a route: text and kind are set and no guide
        // starts, so the other columns of the row are not checked.
        if (std::string(test.target).starts_with("$$DB")) {
            EXPECT_TRUE(starts.empty());
            EXPECT_EQ(navi.navi.m_searchText, test.target);
            EXPECT_EQ(navi.navi.m_searchKind, test.kind);
            continue;
        }
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].map, test.target);
        EXPECT_EQ(starts[0].kind, test.kind);
        EXPECT_EQ(starts[0].options, test.options);
        EXPECT_EQ(starts[0].hidden, test.toggle != 0);
        EXPECT_EQ(starts[0].x, test.x);
        EXPECT_EQ(starts[0].y, test.y);
        EXPECT_EQ(starts[0].id, test.value);
    }
}

TEST_F(UITextViewerTest, ItemTipAndQuestLinksOpenTheirWindows) {
    listtest::OpenUIRecordingGameMode gameMode;
    // Global state now points to a local object; it is reset below before that object goes out of
    // scope.
    SetLiveGameMode(&gameMode);
    UITextViewer* viewer = OpenViewer();
    Add(*viewer,
        "<ITEM>apple<INFO>512,3</INFO></ITEM> <TIPBOX>tip<INFO>4</INFO></TIPBOX> "
        "<QUEST>q<INFO>77</INFO></QUEST> <ITEM>none</ITEM>",
        60);
    ASSERT_EQ(viewer->GetLinkButtons().size(), 4u);
    // Buttons are made by kind, so both item links come first (0 and 1), then the tip (2) and the
    // quest (3), although the second item link stands last in the text.
    ClickButton(*viewer->GetLinkButtons()[3]);
    ASSERT_EQ(gameMode.requests.size(), 1u);
    EXPECT_EQ(gameMode.requests[0].kind, 6);
    EXPECT_EQ(gameMode.requests[0].value, 77);
    ClickButton(*viewer->GetLinkButtons()[1]);  // an item link without parameters
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(12));
    ClickButton(*viewer->GetLinkButtons()[0]);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(12));
    // The description window may now lie over the viewer: the tip link's click as its button sends it.
    UITextButton* tip = viewer->GetLinkButtons()[2];
    viewer->SendMsg(tip, UITextButton::kMsgLeftClick, tip->m_id, tip->m_linkParam);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(315));
    SetLiveGameMode(nullptr);
    // A quest link hands its request to the live game mode. With none set, the click must be
    // harmless and the count stays at 1.
    UITextButton* quest = viewer->GetLinkButtons()[3];
    viewer->SendMsg(quest, UITextButton::kMsgLeftClick, quest->m_id,
                    quest->m_linkParam);  // outside the game mode
    EXPECT_EQ(gameMode.requests.size(), 1u);
}

TEST_F(UITextViewerTest, CopyTextNeverWritesMoreThanTheLines) {
    UITextViewer* viewer = OpenViewer();
    Add(*viewer, "abcdef ghij", 7);
    ASSERT_EQ(Joined(viewer->m_items), "[abcdef ][ghij]");
    ASSERT_EQ(viewer->GetTextLength(), 11);
    struct Case {
        int32_t length;
        const char* copied;
    };
    // A length of 0 copies everything, and 500 is cut to the 11 bytes there are. With 9, the first
    // line gives 7 bytes and the second 2.
    const Case cases[] = {
        {0, "abcdef ghij"}, {3, "abc"}, {9, "abcdef gh"}, {11, "abcdef ghij"}, {500, "abcdef ghij"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.length);
        // The four bytes past the text reveal a write beyond it. No end zero is written either:
        // the byte after the copied part stays #, so a caller has to end the string itself.
        std::string buffer(11 + 4, '#');
        EXPECT_TRUE(viewer->CopyText(buffer.data(), test.length));
        const std::string copied = test.copied;
        EXPECT_EQ(buffer.substr(0, copied.size()), copied);
        EXPECT_EQ(buffer.substr(copied.size()), std::string(buffer.size() - copied.size(), '#'));
    }
    EXPECT_FALSE(viewer->CopyText(nullptr, 3));
}

// An opaque viewer with colour codes and a web link: the background colour,
// the link's underline over its words, the text runs in their colours.
TEST_F(UITextViewerTest, ColouredTextWithALinkPicture) {
    UITextViewer* viewer = OpenViewer();
    // Red and blue are the other way round in the surface's pixels: E0F0F0 here is read back below
    // as F0F0E0.
    viewer->m_colour = 0xFFE0F0F0;
    Add(*viewer, "^0000FFblue then <URL>link<INFO>http://a.example</INFO></URL>\\n^00A000green", 0);
    viewer->UpdateSurface(1);
    // Drawn after the viewer, so the caption comes last in the log. It lands exactly on the same
    // word in the viewer's line: the button at (62, 3) draws at (1, 1), which is (63, 4), and the
    // line starts at 3 with ten characters before the word, 3 + 60 = 63.
    for (UIWindow* child : viewer->GetChildren()) child->UpdateSurface(1);
    // The line feed of the escape ends the first line; the link button draws its caption.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"blue then link\n@3,4#FF0000", "green@3,22#00A000",
                                                         "link@1,1#E6A300"}));
    EXPECT_EQ(Pixel(*viewer, 1, 1), 0xFFF0F0E0u);
    const UITextButton& button = *viewer->GetLinkButtons()[0];
    EXPECT_EQ(button.m_x, 10 * 6 + 2);
    EXPECT_EQ(button.m_y, 3);
    EXPECT_EQ(MatchExpected(*viewer, "text_viewer_colours.png"), "");
    EXPECT_EQ(Pixel(button, 0, 0), kKey);
}

}  // namespace
