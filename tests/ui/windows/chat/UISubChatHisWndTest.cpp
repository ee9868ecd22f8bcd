/*
 * Tests the detached chat windows and the small window with the two chat pictures. A detached
 * window works on one entry of the client state's m_detachedChatList, found by its index: moves,
 * resizes and renames are written to that entry, and closing a window renumbers the ones after it.
 * Requests to reattach go to the chat window, here a recording subclass that notes them and does
 * not carry them out. The fixtures prepare files, client state and layout flags before any window
 * is made, and remove the windows before that state is reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/chat/UIBattleMsgOptionWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/chat/UISubChatHisWnd.h"
#include "ui/windows/chat/UISubChatMiniWnd.h"

namespace {

// Surface pixels are compared whole, so these constants carry the zero top byte that the drawn
// lines have.
constexpr uint32_t kSubChatWhitePixel = 0x00FFFFFF;
constexpr uint32_t kSubChatShadePixel = 0x008E8E8E;

CHAT_TAB_INFO SubChatEntry(const std::string& name) {
    CHAT_TAB_INFO entry;
    entry.TabName = name;
    return entry;
}

// The chat window, noting the messages it is sent before it handles them;
// it keeps a re-attach request to itself, so that the detached window the
// test drags stays.
class SubChatRecordingChatWnd : public UINewChatWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        // Noted before the early return below, so a swallowed reattach request is still counted.
        messages.push_back(message);
        if (message == UISubChatHisWnd::kMsgReattach) return 0;
        return UINewChatWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }

    std::vector<int32_t> messages;
};

// Detached chat windows on an 800 x 600 screen, unlocked, with the chat
// window (noting its messages) at (0, 400), 400 x 150.
class UISubChatHisWndTest : public controltest::ControlTest {
protected:
    // The order matters: the message table is written before it is loaded, the bitmaps exist
    // before a window asks for them, and the client state is reset before the screen size and the
    // drag flag are set, since a later reset would undo them.
    UISubChatHisWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        // The 12-pixel width of these pictures is the button width that the layout expectations
        // below count with.
        for (const char* name : {"stickon", "battle_option2", "wnd_mini"}) {
            WriteInterfaceBitmap(std::string("basic_interface/") + name + "_a.bmp", 12, 12, 0xFF404040);
            WriteInterfaceBitmap(std::string("basic_interface/") + name + "_b.bmp", 12, 12, 0xFF606060);
        }
        WriteInterfaceBitmap("btn_resize.bmp", 14, 14, 0xFF808080);
        ResetClientStateForTests();
        Client().m_screenWidth = 800;
        Client().m_screenHeight = 600;
        Client().m_bCanDragWnd = 1;
        // The chat window is made before the detached entries exist, so that
        // it opens none of their windows itself.
        m_chat = new SubChatRecordingChatWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
        m_chat->Create(400, 150);
        m_chat->Resize(400, 150);
        m_chat->Move(0, 400);
        // The keys run from 0 without gaps; an entry's key is the index its window is opened with.
        Client().m_detachedChatList = {{0, SubChatEntry("A")}, {1, SubChatEntry("B")}, {2, SubChatEntry("C")}};
    }
    ~UISubChatHisWndTest() override {
        // The windows go first, while the client state they work on still holds their entries.
        g_windowMgr.RemoveAllWindows();
        ResetClientStateForTests();
    }

    static CClientState& Client() { return GetClientState(); }

    static UISubChatHisWnd* Open(int32_t index, int32_t x = 50, int32_t y = 50) {
        // 300 x 95 is not one of the grip's steps (280, 312 and 74, 106), so a window keeps the
        // size it is opened with until it is resized.
        return g_windowMgr.OpenSubChatWnd(index, x, y, 300, 95);
    }

    // Counts since m_chat->messages was last cleared; a test that expects exact numbers over
    // several actions has to clear the list between them.
    int32_t ReattachRequests() const {
        int32_t count = 0;
        for (const int32_t message : m_chat->messages) count += message == UISubChatHisWnd::kMsgReattach ? 1 : 0;
        return count;
    }

    testkit::ScreenFixture m_screen{800, 600};
    // Handed to the window manager in the constructor; the fixture does not delete it and leaves
    // it to RemoveAllWindows.
    SubChatRecordingChatWnd* m_chat = nullptr;
};

// Sizes round down to 280 + 32n wide and 74 + 32n high, held between 280 x 74 and 504 x 362. For
// example 345 x 200 gives 280 + 2 * 32 = 344 and 74 + 3 * 32 = 170, while 311 x 105 is one pixel
// short of the next step both ways and stays at the minimum.
TEST_F(UISubChatHisWndTest, GripSnapsTheSizeToItsSteps) {
    const struct {
        int32_t proposedWidth;
        int32_t proposedHeight;
        int32_t width;
        int32_t height;
    } cases[] = {
        {1000, 1000, 504, 362}, {100, 50, 280, 74},   {311, 105, 280, 74},  {312, 106, 312, 106},
        {345, 200, 344, 170},   {512, 384, 504, 362}, {-5, -5, 280, 74},
    };
    UISubChatHisWnd* window = Open(0);
    ASSERT_NE(window, nullptr);
    for (const auto& item : cases) {
        window->SendMsg(window->m_grip, UIResizer::kMsgResize, UIResizer::kBottomRight, item.proposedWidth,
                        item.proposedHeight);
        EXPECT_EQ(window->m_width, item.width) << item.proposedWidth;
        EXPECT_EQ(window->m_height, item.height) << item.proposedHeight;
        // The children are laid out again on each resize: at 344 x 170 the history box is 336 x
        // 135 and the grip stands at (329, 155).
        EXPECT_EQ(window->m_historyBox->m_width, item.width - 8);
        EXPECT_EQ(window->m_historyBox->m_height, item.height - 35);
        EXPECT_EQ(window->m_grip->m_x, item.width - 15);
        EXPECT_EQ(window->m_grip->m_y, item.height - 15);
        // The new size is also stored in the entry at once, without a separate save.
        EXPECT_EQ(Client().m_detachedChatList.at(0).Width, item.width);
        EXPECT_EQ(Client().m_detachedChatList.at(0).Height, item.height);
    }

    // Locked windows cannot be resized.
    Client().m_bCanDragWnd = 0;
    window->SendMsg(window->m_grip, UIResizer::kMsgResize, UIResizer::kBottomRight, 504, 362);
    // The last case left the window at the minimum, so a resize that got through would show as 504
    // x 362.
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 74);
}

// Only the window's lower-left corner decides. The chat window covers x 0 to 400 and y 400 to 550,
// and its edges count as inside, as the two corner cases show.
TEST_F(UISubChatHisWndTest, DroppingTheLowerLeftCornerOnTheChatWindowReattaches) {
    const struct {
        const char* what;
        int32_t left;
        int32_t bottom;
        bool locked;
        bool reattached;
    } cases[] = {
        {"top-left corner of the chat window", 0, 400, false, true},
        {"middle", 200, 470, false, true},
        {"bottom-right corner", 400, 550, false, true},
        {"right of it", 420, 470, false, false},
        {"above it", 200, 380, false, false},
        {"below it", 200, 570, false, false},
        {"locked", 200, 470, true, false},
    };
    UISubChatHisWnd* window = Open(1);
    ASSERT_NE(window, nullptr);
    const int32_t startX = 500;
    const int32_t startY = 100;
    for (const auto& item : cases) {
        Client().m_bCanDragWnd = item.locked ? 0 : 1;
        // Move works on a locked window too, as only dragging is blocked: the locked case expects
        // the entry at the start place although the case before it left x at 200.
        window->Move(startX, startY);
        // Drops what earlier cases sent, so that the count below covers this drag alone.
        m_chat->messages.clear();
        // Drag by the title strip so that the lower-left corner lands on (left, bottom).
        const int32_t targetY = item.bottom - window->m_height;
        // (10, 8) lies in the title strip, which ends at the line on row 16.
        window->OnLBtnDown(10, 8);
        // Mouse positions are relative to the window. In the first case the window goes from (500,
        // 100) to (0, 305), so the pointer moves to 0 + 10 - 500 = -490 and 305 + 8 - 100 = 213.
        window->OnMouseMove(item.left + 10 - window->m_x, targetY + 8 - window->m_y);
        // m_x and m_y are read again because the drag has moved the window; the release then falls
        // on the grabbed point (10, 8). A locked window has stayed, so there the release lies
        // outside it.
        window->OnLBtnUp(item.left + 10 - window->m_x, targetY + 8 - window->m_y);
        EXPECT_EQ(ReattachRequests(), item.reattached ? 1 : 0) << item.what;
        // A locked window does not move; otherwise the entry keeps the new place.
        EXPECT_EQ(Client().m_detachedChatList.at(1).XPos, item.locked ? startX : item.left) << item.what;
        EXPECT_EQ(Client().m_detachedChatList.at(1).YPos, item.locked ? startY : targetY) << item.what;
    }
}

TEST_F(UISubChatHisWndTest, ButtonsFollowTheLockAndTheAttachButtonReattaches) {
    UISubChatHisWnd* window = Open(0);
    ASSERT_NE(window, nullptr);
    // Unlocked: close at the right edge, attach and options left of it.
    EXPECT_EQ(window->m_closeButton->m_x, 300 - 12 - 2);
    // Each button is 12 wide with a gap of 2, counted from the right edge: close at 286, attach at
    // 272, options at 258.
    EXPECT_EQ(window->m_attachButton->m_x, 300 - 12 - 2 - 2 - 12);
    EXPECT_EQ(window->m_optionsButton->m_x, 300 - 12 - 2 - 2 - 12 - 2 - 12);
    EXPECT_EQ(window->m_closeButton->m_y, 4);

    Client().m_bCanDragWnd = 0;
    // The flag is set directly in the client state, so the buttons have to be placed again for the
    // change to show.
    window->PlaceButtons();
    EXPECT_EQ(window->m_closeButton->m_x, -100);
    EXPECT_EQ(window->m_attachButton->m_y, -100);
    // With close and attach parked outside the window, options takes over the slot at the right
    // edge.
    EXPECT_EQ(window->m_optionsButton->m_x, 300 - 12 - 2);

    // 6 is the button command with the button's id as its argument. It is sent straight to the
    // window, so it works although the attach button is parked.
    window->SendMsg(window->m_attachButton, 6, UISubChatHisWnd::kAttachId);
    EXPECT_EQ(ReattachRequests(), 1);
}

// Entries and windows are renumbered together: with B gone, C moves from index 2 to 1 in the list,
// in the window manager's lookup and in the window's own index.
TEST_F(UISubChatHisWndTest, ClosingRenumbersTheOthersAndClosesTheirBoundOptionWindow) {
    UISubChatHisWnd* first = Open(0);
    UISubChatHisWnd* second = Open(1);
    UISubChatHisWnd* third = Open(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->GetTitle(), "B");

    // The options button opens window 132 bound to this entry.
    second->SendMsg(second->m_optionsButton, 6, UISubChatHisWnd::kOptionsId);
    auto* options = dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.GetWindow(UIBattleMsgOptionWnd::kWindowId));
    ASSERT_NE(options, nullptr);
    // The option window holds an index, not a name, so it would point at another entry once the
    // list is renumbered; the end of the test checks that it has closed.
    EXPECT_EQ(options->m_boundIndex, 1);
    EXPECT_FALSE(options->m_boundToTabs);
    EXPECT_EQ(options->m_title, "B" + windowtest::M(1777));

    second->SendMsg(second->m_closeButton, 6, UISubChatHisWnd::kCloseId);
    // The results are checked after an input pass of the window manager has followed the close
    // command.
    g_windowMgr.ProcessInput();
    ASSERT_EQ(Client().m_detachedChatList.size(), 2u);
    EXPECT_EQ(Client().m_detachedChatList.at(0).TabName, "A");
    EXPECT_EQ(Client().m_detachedChatList.at(1).TabName, "C");
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(0), first);
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(1), third);
    // The old last index must not find a window any more, or the third window would answer to two
    // indices.
    EXPECT_EQ(g_windowMgr.GetSubChatWnd(2), nullptr);
    EXPECT_EQ(third->GetIndex(), 1);
    EXPECT_EQ(g_windowMgr.GetWindow(UIBattleMsgOptionWnd::kWindowId), nullptr);
}

TEST_F(UISubChatHisWndTest, RenameTakesANameThatFitsAndLeavesTheOptionsBoundToTheWindow) {
    UISubChatHisWnd* window = Open(0);
    ASSERT_NE(window, nullptr);
    // The tab is the title's width, at least 15, plus 10: one 6-pixel character gives 15 + 10 =
    // 25.
    EXPECT_EQ(window->GetTitleTabWidth(), 25);  // "A" is narrower than 15 pixels

    // A double click on the title strip opens the rename field over the tab, 10 pixels narrower
    // than the tab.
    window->OnLBtnDblClk(10, 8);
    ASSERT_EQ(window->m_renameEdit->m_isShown, 1);
    EXPECT_EQ(window->m_renameEdit->m_x, 5);
    EXPECT_EQ(window->m_renameEdit->m_y, 2);
    EXPECT_EQ(window->m_renameEdit->m_width, 25 - 10);
    window->m_renameEdit->SetText("Trade");
    // Message 0 is Enter; with the rename field as its sender it takes the typed name, stores it
    // in the entry and hides the field.
    window->SendMsg(window->m_renameEdit, 0);

    EXPECT_EQ(window->GetTitle(), "Trade");
    EXPECT_EQ(Client().m_detachedChatList.at(0).TabName, "Trade");
    // Five 6-pixel characters exceed the minimum of 15, so the tab grows to 30 + 10 = 40.
    EXPECT_EQ(window->GetTitleTabWidth(), 5 * 6 + 10);
    EXPECT_EQ(window->m_renameEdit->m_isShown, 0);

    // Enter from anywhere else goes to the chat window.
    m_chat->messages.clear();
    window->SendMsg(nullptr, 0);
    ASSERT_FALSE(m_chat->messages.empty());
    EXPECT_EQ(m_chat->messages[0], 0);
}

TEST_F(UISubChatHisWndTest, ChatLinesGoToTheHistoryBox) {
    UISubChatHisWnd* window = Open(0);
    ASSERT_NE(window, nullptr);
    // Message 37 carries the text, the colour and the speaker's name. The name is not put in front
    // of the stored line.
    window->SendMsg(nullptr, 37, reinterpret_cast<intptr_t>("hello there"), 0xFF00,
                    reinterpret_cast<intptr_t>("Speaker"));
    ASSERT_FALSE(window->m_historyBox->m_items.empty());
    EXPECT_EQ(window->m_historyBox->m_items.back(), "hello there");
}

TEST_F(UISubChatHisWndTest, DrawsTheTitleTwiceAndTheTabOutline) {
    UISubChatHisWnd* window = Open(0);
    ASSERT_NE(window, nullptr);
    // Text drawn while the window was being opened would shift the indices checked below.
    m_rasterizer.draws.clear();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    ASSERT_GE(draws.size(), 2u);
    // The black copy, one pixel right and down, must come first, or it would cover the white title
    // instead of shading it.
    EXPECT_EQ(draws[0], "A@5,4#000000");
    EXPECT_EQ(draws[1], "A@4,3#FFFFFF");

    // Title tab 25 wide: its top from x 2, its right side at x 24; the line
    // under the strip from there to width - 3; shaded corners.
    EXPECT_EQ(Pixel(*window, 2, 0), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 1, 0), controltest::kKey);
    EXPECT_EQ(Pixel(*window, 1, 1), kSubChatShadePixel);
    EXPECT_EQ(Pixel(*window, 24, 10), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 25, 16), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 296, 16), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 297, 16), controltest::kKey);
    EXPECT_EQ(Pixel(*window, 60, 10), controltest::kKey);
    EXPECT_EQ(Pixel(*window, 0, 50), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 299, 50), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 150, 94), kSubChatWhitePixel);
    EXPECT_EQ(Pixel(*window, 1, 93), kSubChatShadePixel);

    // The shaded area starts at the line under the title strip: the window stands at y 50, so it
    // begins at 50 + 16 = 66 and is 95 - 16 = 79 high.
    BackRect area;
    ASSERT_TRUE(window->GetAltBackRect(area));
    EXPECT_EQ(area.x, 50);
    EXPECT_EQ(area.y, 66);
    EXPECT_EQ(area.width, 300);
    EXPECT_EQ(area.height, 79);
    EXPECT_EQ(area.colour, 0x66000000u);
}

// A window made by its id has no list entry and so no index; its place is kept in a placement
// record, which SaveInfo fills.
TEST_F(UISubChatHisWndTest, FixedWindowsTakeTheirPlacementRecord) {
    auto* window = dynamic_cast<UISubChatHisWnd*>(g_windowMgr.MakeWindow(130));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetIndex(), UISubChatHisWnd::kNoIndex);
    EXPECT_NE(window->m_placement, nullptr);
    window->Move(33, 44);
    window->SaveInfo();
    EXPECT_EQ(window->m_placement->x, 33);
    EXPECT_EQ(window->m_placement->y, 44);
}

// ---- The chat pictures, window 133 ----

class UISubChatMiniWndTest : public controltest::ControlTest {
protected:
    UISubChatMiniWndTest() {
        // Static because the cache is given its address and the object must outlive a single
        // fixture.
        static CBitmapRes targaType;
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &targaType);
        // The "_a" pictures are the bright ones for a flag that is on, the "_b" pictures the dark
        // ones for off, which lets a single pixel tell the state.
        for (const auto& [name, colour] : std::map<std::string, uint32_t>{{"st_a", 0xFF00FF00u},
                                                                         {"st_b", 0xFF004000u},
                                                                         {"bt_a", 0xFF0000FFu},
                                                                         {"bt_b", 0xFF000040u}}) {
            const std::vector<uint8_t> tga =
                testkit::WriteTga(32, 32, std::vector<uint32_t>(32 * 32, colour), 32, false);
            WriteDataFile(testkit::InterfaceBitmapDataPath("basic_interface/" + name + ".tga"),
                          std::string(tga.begin(), tga.end()));
        }
        // The flags belong to the window manager's layout and outlive a test, so they are cleared
        // here and again in the destructor.
        Layout().onStSubChat = 0;
        Layout().onBtSubChat = 0;
    }
    ~UISubChatMiniWndTest() override {
        g_windowMgr.RemoveAllWindows();
        Layout().onStSubChat = 0;
        Layout().onBtSubChat = 0;
    }
    static WindowLayout& Layout() { return g_windowMgr.GetWindowLayout(); }

    testkit::ScreenFixture m_screen{800, 600};
};

TEST_F(UISubChatMiniWndTest, ClicksToggleTheFlagsAndThePictures) {
    auto* window = dynamic_cast<UISubChatMiniWnd*>(g_windowMgr.MakeWindow(UISubChatMiniWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    // Two pictures of 32 x 32 side by side.
    EXPECT_EQ(window->m_width, 64);
    EXPECT_EQ(window->m_height, 32);

    Draw(*window);
    EXPECT_EQ(Pixel(*window, 5, 5) & 0xFFFFFF, 0x004000u);
    EXPECT_EQ(Pixel(*window, 40, 5) & 0xFFFFFF, 0x000040u);

    // The clicks build on each other, each one flipping a single flag. x 1 to 32 belongs to the
    // left picture; x 0 counts for the right one, so the fourth click turns the right flag off
    // again.
    const struct {
        int32_t x;
        uint8_t left;
        uint8_t right;
    } clicks[] = {{1, 1, 0}, {32, 0, 0}, {33, 0, 1}, {0, 0, 0}, {63, 0, 1}};
    for (const auto& click : clicks) {
        window->OnLBtnDown(click.x, 5);
        EXPECT_EQ(Layout().onStSubChat, click.left) << click.x;
        EXPECT_EQ(Layout().onBtSubChat, click.right) << click.x;
    }
    // The toggle command flips the left flag, which the clicks left at 0; the right flag is still
    // 1 from the last click, so both pictures are bright afterwards.
    window->SendMsg(nullptr, 6, UISubChatMiniWnd::kToggleId, 0);
    EXPECT_EQ(Layout().onStSubChat, 1);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 5, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Pixel(*window, 40, 5) & 0xFFFFFF, 0x0000FFu);

    // It follows the chat window's lower-right corner.
    window->SendMsg(nullptr, 6, UISubChatMiniWnd::kFollowChatId, 500, 400);
    EXPECT_EQ(window->m_x, 500);
    // The window's bottom edge lines up with the given corner: 400 - 32 = 368.
    EXPECT_EQ(window->m_y, 368);
}

}  // namespace
