/*
 * Drives a tagged text viewer with the messages and clicks of a running interface and checks what
 * it lays out, scrolls and opens. Each test opens a viewer inside a recording parent; texts go in
 * as messages and come out as children of the viewer, which are text runs and link buttons beside
 * its scroll bar. Expected layouts are written as one string of texts and positions. The link
 * tests click by screen position and then look at what a recording launcher, window, game mode or
 * replay log received. The window manager, the live game mode and two singletons are shared by the
 * whole process, so teardown has to reset them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CTipBoxMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "support/DiskFiles.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/controls/CCreateLineInfo.h"
#include "ui/controls/LineCutterUIText.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/OpenUIRecordingGameMode.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/basic/UITipboxWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using listtest::RecordingParent;

// A viewer of 200 x 60 at (10, 10) of a top-level parent at (50, 40): its
// layout width is 200 - 3 - 13 = 184 pixels, 30 characters of the fake
// rasterizer (6 pixels each, 12 high).
class UITagTextViewerTest : public listtest::ListControlTest {
protected:
    // The parent's corner plus the viewer's: 50 + 10 across and 40 + 10 down. These must change
    // along with the Move calls in OpenViewer, or the wheel test points at the wrong place.
    static constexpr int32_t kViewerScreenX = 60;
    static constexpr int32_t kViewerScreenY = 50;

    // The live game mode can be a local of a test that an ASSERT ended early, so the global
    // pointer is dropped here as well as in the test. The base teardown comes last, after the
    // singletons are gone.
    void TearDown() override {
        CNaviMgr::DestroyInstance();
        CTipBoxMgr::DestroyInstance();
        SetLiveGameMode(nullptr);
        listtest::ListControlTest::TearDown();
    }

    // The parent goes to the window manager and the viewer to the parent; no test deletes either.
    // The viewer is created with its size here, because its first text fixes the layout width from
    // it.
    UITagTextViewer* OpenViewer() {
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* viewer = new UITagTextViewer();
        viewer->Create(200, 60);
        viewer->Move(10, 10);
        m_parent->AddChild(viewer);
        return viewer;
    }
    // The address of the text travels as an integer in the message, so the string must live at
    // least until SendMsg returns. The result is the viewer's own answer, 0 for a text and for
    // null alike.
    static intptr_t Add(UITagTextViewer& viewer, const char* text) {
        return viewer.SendMsg(nullptr, UITagTextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text));
    }
    // The viewer's children other than the scroll bar, in order.
    static std::vector<UIWindow*> Content(const UITagTextViewer& viewer) {
        std::vector<UIWindow*> content;
        for (UIWindow* child : viewer.GetChildren()) {
            // The bar is a child like the others, so it is told apart by its address and not by
            // its type.
            if (child != viewer.m_scrollBar) content.push_back(child);
        }
        return content;
    }
    static std::vector<UITextButton*> LinkButtons(const UITagTextViewer& viewer) {
        std::vector<UITextButton*> buttons;
        for (UIWindow* child : viewer.GetChildren()) {
            if (auto* button = dynamic_cast<UITextButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }
    // "text@x,y" of every text run and link button shown.
    static std::string Places(const UITagTextViewer& viewer) {
        // Positions are relative to the viewer, not the screen. Each child must be a run or a link
        // button: whatever is not a run is read as a button without a further check.
        std::string all;
        for (const UIWindow* child : Content(viewer)) {
            const auto* run = dynamic_cast<const LineCutter::UIText*>(child);
            const auto* button = dynamic_cast<const UITextButton*>(child);
            if (!all.empty()) all += " ";
            all += (run != nullptr ? run->m_text : "<" + button->m_caption + ">") + "@" +
                   std::to_string(child->m_x) + "," + std::to_string(child->m_y);
        }
        return all;
    }
    // Clicks the button as the window manager routes a click to it.
    void ClickButton(const UITextButton& button) {
        int32_t x = 0;
        int32_t y = 0;
        button.GetGlobalCoor(x, y);
        // Two pixels inside the corner, in screen coordinates. The click finds its target by
        // position, so the button has to lie in the visible part of the viewer with no other
        // window over it.
        Click(x + 2, y + 2);
    }
    // Lays out one link and clicks it.
    void AddAndClickLink(UITagTextViewer& viewer, const std::string& text) {
        // Clearing first leaves a single button and puts it at the top of the view, where a click
        // can reach it. A failed ASSERT here leaves only this helper; the calling test goes on
        // with its own checks.
        viewer.ClearText();
        Add(viewer, text.c_str());
        const std::vector<UITextButton*> buttons = LinkButtons(viewer);
        ASSERT_EQ(buttons.size(), 1u);
        ClickButton(*buttons[0]);
    }

    RecordingParent* m_parent = nullptr;
};

TEST_F(UITagTextViewerTest, TextsFollowEachOtherBelowTheMarginsAndTheLineGap) {
    UITagTextViewer* viewer = OpenViewer();
    EXPECT_EQ(Add(*viewer, "first line"), 0);
    EXPECT_EQ(viewer->m_layoutWidth, 184);
    // The blank belongs to the first run: six characters of 6 pixels put the next one at 3 + 36 =
    // 39.
    EXPECT_EQ(Places(*viewer), "first @3,4 line@39,4");
    // The second text starts 6 pixels below the bottom of the first (16).
    Add(*viewer, "second\nthird");
    // A line break inside one text moves down by the same step as a new text: 22 + 12 + 6 = 40.
    // The content then ends at 40 + 12 = 52.
    EXPECT_EQ(Places(*viewer), "first @3,4 line@39,4 second@3,22 third@3,40");
    EXPECT_EQ(viewer->GetContentHeight(), 52);
    // The viewer keeps whole texts as they were sent, not the lines it made of them.
    EXPECT_EQ(viewer->m_texts, (std::vector<std::string>{"first line", "second\nthird"}));
    for (UIWindow* child : Content(*viewer)) EXPECT_EQ(child->GetParent(), viewer);
}

TEST_F(UITagTextViewerTest, TheLayoutWidthIsTakenOnceAtTheFirstText) {
    UITagTextViewer* viewer = OpenViewer();
    Add(*viewer, "aaaaa bbbbb ccccc ddddd eeeee fffff");
    // Five words with their blanks take 30 characters, 180 of the 184 pixels. The sixth would end
    // at 180 + 30 = 210, so it wraps to the next line.
    EXPECT_EQ(Places(*viewer), "aaaaa @3,4 bbbbb @39,4 ccccc @75,4 ddddd @111,4 eeeee @147,4 fffff@3,22");
    viewer->Resize(400, 60);
    Add(*viewer, "aaaaa bbbbb ccccc ddddd eeeee fffff");
    EXPECT_EQ(viewer->m_layoutWidth, 184);
    // In a width taken anew from 400 pixels the 210 pixels would fit on one line, at 40. The last
    // run at 58 shows that the text still wrapped at 184.
    EXPECT_EQ(Content(*viewer).back()->m_y, 58);
}

TEST_F(UITagTextViewerTest, TheViewersTextSettingsGoToEveryRun) {
    UITagTextViewer* viewer = OpenViewer();
    // The settings are made before the text is added, since the runs receive them as they are laid
    // out. The style word 0x0100 gives italic without bold, as the checks on each run show.
    viewer->m_textColour = 0x204060;
    viewer->m_fontHeight = 14;
    viewer->m_styleWord = 0x0100;
    viewer->m_outlined = 1;
    viewer->m_outlineColour = 0x101010;
    viewer->m_lineGap = 3;
    viewer->m_leftMargin = 8;
    viewer->m_topMargin = 1;
    Add(*viewer, "one\ntwo");
    // Outlined runs are two pixels larger: lines 16 high, 3 apart.
    EXPECT_EQ(Places(*viewer), "one@8,1 two@8,20");
    for (UIWindow* child : Content(*viewer)) {
        const auto& run = dynamic_cast<const LineCutter::UIText&>(*child);
        EXPECT_EQ(run.m_colour, 0x204060u);
        EXPECT_EQ(run.m_fontHeight, 14);
        EXPECT_EQ(run.m_bold, 0);
        EXPECT_EQ(run.m_italic, 1);
        EXPECT_EQ(run.m_outlined, 1);
        EXPECT_EQ(run.m_outlineColour, 0x101010u);
        EXPECT_EQ(run.m_height, 16);
    }
    // The layout width follows the left margin in use, 8 here instead of 3, so it comes to 179.
    EXPECT_EQ(viewer->m_layoutWidth, 200 - 8 - 13);
}

TEST_F(UITagTextViewerTest, TheBackColourFillsTheViewerAndTheTransparentOneRedrawsTheParent) {
    UITagTextViewer* viewer = OpenViewer();
    viewer->m_backColour = 0xFFE0D0C0;
    // Cleared first, so that a 1 found later can only come from drawing the viewer.
    m_parent->m_needRedraw = 0;
    Draw(*viewer);
    // The colour is held with red and blue the other way round from the pixel: E0 D0 C0 is drawn
    // as C0 D0 E0.
    EXPECT_EQ(Pixel(*viewer, 100, 30), 0xFFC0D0E0u);
    EXPECT_EQ(m_parent->m_needRedraw, 0);
    viewer->m_backColour = UITagTextViewer::kTransparentBack;
    Draw(*viewer);
    EXPECT_EQ(m_parent->m_needRedraw, 1);
}

TEST_F(UITagTextViewerTest, ANullTextChangesNothing) {
    UITagTextViewer* viewer = OpenViewer();
    EXPECT_EQ(Add(*viewer, nullptr), 0);
    EXPECT_TRUE(viewer->m_texts.empty());
    EXPECT_TRUE(Content(*viewer).empty());
    // The width is still untaken after a null text, so the first real text will take it from the
    // size the viewer has then.
    EXPECT_EQ(viewer->m_layoutWidth, 0);
}

TEST_F(UITagTextViewerTest, ATallTextShowsTheBarAndScrollingStopsAtBothEnds) {
    UITagTextViewer* viewer = OpenViewer();
    Add(*viewer, "short");
    EXPECT_EQ(viewer->m_scrollBar->m_isShown, 0);
    // Line tops 4, 22, 40, 58, 76, 94: the content is 106 high, 46 more than the view.
    Add(*viewer, "a\nb\nc\nd\ne");
    ASSERT_EQ(viewer->GetContentHeight(), 106);
    const UIScrollBar& bar = *viewer->m_scrollBar;
    EXPECT_EQ(bar.m_isShown, 1);
    // The furthest offset is the content less the view, 106 - 60 = 46; there the last line ends at
    // the lower edge.
    EXPECT_EQ(bar.m_maximum, 46);
    EXPECT_EQ(bar.m_visible, 60);
    EXPECT_EQ(bar.m_total, 106);
    // The bar stands in the 13 pixels at the right that the layout width leaves free.
    EXPECT_EQ(bar.m_x, 200 - 13);

    struct Step {
        int32_t message;
        intptr_t amount;
        intptr_t answer;
        int32_t position;
    };
    // Messages 10 and 9 move 10 pixels down and up, and 7 moves by its amount. These three answer
    // with the distance really moved: from 10, a request for 100 stops at 46 and answers 36, and
    // another step down answers 0. Messages 19 and 18 also move 10 pixels down and up but answer
    // 0. The rows build on each other's position, so their order matters.
    const Step steps[] = {
        {10, 0, 10, 10}, {7, 100, 36, 46}, {10, 0, 0, 46}, {9, 0, -10, 36}, {7, -500, -36, 0},
        {9, 0, 0, 0},    {7, 0, 0, 0},     {19, 0, 0, 10}, {18, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "message " << step.message << " amount " << step.amount);
        EXPECT_EQ(viewer->SendMsg(nullptr, step.message, step.amount), step.answer);
        EXPECT_EQ(viewer->m_scrollPos, step.position);
        EXPECT_EQ(bar.m_pos, step.position);
        // The first run is shown at its unscrolled place less the offset.
        EXPECT_EQ(Content(*viewer)[0]->m_y, 4 - step.position);
    }
    // The wheel over a text run: down 10 pixels, then up.
    Frame({Move(kViewerScreenX + 5, kViewerScreenY + 6), Wheel(-120)});
    EXPECT_EQ(viewer->m_scrollPos, 10);
    Frame({Wheel(120)});
    EXPECT_EQ(viewer->m_scrollPos, 0);
}

TEST_F(UITagTextViewerTest, ScrollingAViewerThatHoldsItsWholeTextDoesNothing) {
    UITagTextViewer* viewer = OpenViewer();
    Add(*viewer, "one line");
    // The content is 16 high in a view of 60, so the difference is negative; the offset must stay
    // at 0 and not follow it.
    EXPECT_EQ(viewer->SendMsg(nullptr, 10), 0);
    EXPECT_EQ(viewer->SendMsg(nullptr, 7, 25), 0);
    EXPECT_EQ(viewer->m_scrollPos, 0);
    EXPECT_EQ(Content(*viewer)[0]->m_y, 4);
}

TEST_F(UITagTextViewerTest, ClearTextRemovesTheTextsButKeepsTheBar) {
    UITagTextViewer* viewer = OpenViewer();
    // Runs, a link and a scrolled position together, so that clearing has each kind of state to
    // undo.
    Add(*viewer, "a\nb\nc\nd\ne\n<URL>x<INFO>http://a</INFO></URL>");
    viewer->SendMsg(nullptr, 7, 20);
    UIScrollBar* bar = viewer->m_scrollBar;
    viewer->ClearText();
    // The very same bar object must remain, not a new one, as the viewer holds a pointer to it.
    EXPECT_EQ(viewer->GetChildren(), (std::vector<UIWindow*>{bar}));
    EXPECT_TRUE(viewer->m_childPositions.empty());
    EXPECT_TRUE(viewer->m_texts.empty());
    EXPECT_EQ(bar->m_isShown, 0);
    EXPECT_EQ(viewer->m_scrollPos, 0);
    EXPECT_EQ(viewer->GetContentHeight(), 0);
    Add(*viewer, "again");
    // The new text starts at the top margin again, with nothing left of the old height or offset.
    EXPECT_EQ(Places(*viewer), "again@3,4");
}

TEST_F(UITagTextViewerTest, WebLinksOpenOnlyHttpAndHttpsAddressesThroughTheLauncher) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"http://www.morvania.example/news", true},
        {"HTTPS://www.morvania.example/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"http://a.example/ --new-window", false},
    };
    // Declared before the services that point to it, so it is destroyed after them.
    testkit::RecordingProcessLauncher launcher;
    testkit::ScopedServices services{platform::Services{.processes = &launcher}};
    UITagTextViewer* viewer = OpenViewer();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.address);
        // The launcher keeps its list across the cases, so each one is judged by how much the list
        // grew: by one or not at all.
        const size_t before = launcher.OpenedUrls().size();
        AddAndClickLink(*viewer, std::string("go <URL>there<INFO>") + test.address + "</INFO></URL>");
        ASSERT_EQ(launcher.OpenedUrls().size(), before + (test.opened ? 1 : 0));
        if (test.opened) {
            // The address arrives letter for letter, with the capitals of HTTPS kept.
            EXPECT_EQ(launcher.OpenedUrls().back(), test.address);
        }
    }
    EXPECT_TRUE(launcher.StartedPrograms().empty());
}

TEST_F(UITagTextViewerTest, NavigationLinksStartTheRouteGuide) {
    struct Case {
        const char* arguments;
        const char* target;
        int32_t kind;
        int32_t options;
        int32_t toggle;
        int32_t x;
        int32_t y;
        int32_t value;
    };
    // The arguments are map, x, y, kind, options, a switch and an id. The options are digits read
    // as binary, so 111 gives 7, 101 gives 5 and 10 gives 2. The switch is inverted: 0 starts the
    // guide hidden, 1 does not. With the map and position alone, kind 2 and options 5 are used and
    // the guide is not hidden; with a kind but no options, options are 0 and it is hidden. The
    // last row becomes a search text instead of a route.
    const Case cases[] = {
        {"lowmarsh,150,99", "lowmarsh", 2, 5, 0, 150, 99, 1002},
        {"tarrow,10,20,3,111,0,7", "tarrow", 3, 7, 1, 10, 20, 7},
        {"tarrow,10,20,3,101,0,7", "tarrow", 3, 5, 1, 10, 20, 7},
        {"tarrow,10,20,3,10,1,7", "tarrow", 3, 2, 0, 10, 20, 7},
        {"tarrow,10,20,1", "tarrow", 1, 0, 1, 10, 20, 0},
        {"blobby,0,0,1,-222", "$$DB blobby", 1, 0, 0, 0, 0, 0},
    };
    // The guard of the low marsh and the tarrow's monster of id 7; the player
    // stands on each target, so that every start succeeds and is recorded.
    navitest::NaviInstanceScope navi;
    navitest::NaviWorldBuilder world(navi.navi);
    world.Npc(world.Map("lowmarsh"), "Guard", 150, 99);
    world.Monster(world.Map("tarrow"), "Toad", 10, "TOAD", 7);
    navitest::ReplayRecordLog replay;
    UITagTextViewer* viewer = OpenViewer();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        navi.StandAt(test.target, test.x, test.y);
        // Both the log and the search text are emptied for each case; otherwise a result of the
        // case before could satisfy the checks.
        replay.records.clear();
        navi.navi.m_searchText.clear();
        AddAndClickLink(*viewer, std::string("<NAVI>go<INFO>") + test.arguments + "</INFO></NAVI>");
        const std::vector<navitest::GuideStart> starts = replay.GuideStarts();
        // A row whose target has this prefix expects a search and no start, so its options,
        // toggle, position and value are not compared.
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

TEST_F(UITagTextViewerTest, ItemTipAndQuestLinksOpenTheirWindows) {
    auto* description = new RecordingParent();
    description->Create(100, 100);
    // Far enough from the viewer, which covers 60 to 260 across and 50 to 110 down, not to catch
    // the clicks meant for its links.
    description->Move(400, 300);
    g_windowMgr.AddWindow(description);
    // The item link reaches its window by the number 12, so a recording window under that number
    // receives the message in place of a real description window.
    g_windowMgr.RegisterWindow(12, description);
    listtest::OpenUIRecordingGameMode gameMode;
    SetLiveGameMode(&gameMode);
    UITagTextViewer* viewer = OpenViewer();

    AddAndClickLink(*viewer, "<ITEM>apple<INFO>512,3</INFO></ITEM>");
    ASSERT_EQ(description->Messages(), (std::vector<int32_t>{24}));
    // The record is read through the recorded pointer after the click has returned, so it must
    // outlive the message itself. The id is kept as text, the type as a number.
    const auto* item = reinterpret_cast<const ITEM_RECORD*>(description->received[0].a1);
    EXPECT_EQ(item->m_idText, "512");
    EXPECT_EQ(item->m_type, 3);
    EXPECT_EQ(item->m_identified, 1);

    AddAndClickLink(*viewer, "<QUEST>q<INFO>77</INFO></QUEST>");
    ASSERT_EQ(gameMode.requests.size(), 1u);
    EXPECT_EQ(gameMode.requests[0].kind, 6);
    EXPECT_EQ(gameMode.requests[0].value, 77);
    // Outside the game mode a quest link does nothing.
    SetLiveGameMode(nullptr);
    AddAndClickLink(*viewer, "<QUEST>q<INFO>78</INFO></QUEST>");
    EXPECT_EQ(gameMode.requests.size(), 1u);

    // Last, as the tip box may open over the viewer: it shows tip 4.
    testkit::WriteDiskFile(m_client.File("System/tipbox.lua"),
                           "function main() AddTip(3, 'three', 1, '') AddTip(4, 'four', 1, '') "
                           "return true, 'good' end\n");
    // The script file has to be on disk before LoadScript reads it, and the tips must be loaded
    // before the link asks for one.
    ASSERT_TRUE(CTipBoxMgr::CreateInstance());
    ASSERT_TRUE(CTipBoxMgr::GetInstance()->LoadScript());
    testkit::ScriptedRandom random{0};  // the box opens on tip 3 before it shows tip 4
    testkit::ScopedServices randomService{platform::Services{.random = &random}};
    AddAndClickLink(*viewer, "<TIPBOX>tip<INFO>4</INFO></TIPBOX>");
    EXPECT_EQ(CTipBoxMgr::GetInstance()->GetCurrentTip().title, "four");
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UITipboxWnd::kWindowId));
}

TEST_F(UITagTextViewerTest, OnlyTheViewersOwnLinkButtonsAreAnswered) {
    testkit::RecordingProcessLauncher launcher;
    testkit::ScopedServices services{platform::Services{.processes = &launcher}};
    UITagTextViewer* viewer = OpenViewer();
    Add(*viewer, "<URL>mine<INFO>http://mine.example</INFO></URL> plain");
    UITextButton stranger;
    // The stranger has a link's id and an address that would open; it only lacks being a child of
    // the viewer. It is the sender that must decide, not the id.
    stranger.m_id = CCreateLineInfo::kUrlSpan;
    stranger.m_linkArgs = {"http://stranger.example"};
    viewer->SendMsg(&stranger, UITagTextViewer::kMsgLinkClicked, stranger.m_id);
    // A text run is no link button.
    UIWindow* run = Content(*viewer).back();
    viewer->SendMsg(run, UITagTextViewer::kMsgLinkClicked, CCreateLineInfo::kUrlSpan);
    viewer->SendMsg(nullptr, UITagTextViewer::kMsgLinkClicked, CCreateLineInfo::kUrlSpan);
    EXPECT_TRUE(launcher.OpenedUrls().empty());
    // The same message from the viewer's own button does open its address, which proves that the
    // three refusals above came from the sender and not from a malformed message.
    UITextButton* mine = LinkButtons(*viewer).at(0);
    viewer->SendMsg(mine, UITagTextViewer::kMsgLinkClicked, mine->m_id);
    EXPECT_EQ(launcher.OpenedUrls(), (std::vector<std::string>{"http://mine.example"}));
}

}  // namespace
