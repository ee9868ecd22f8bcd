/*
 * Checks the escape menu and the basic-window button strip by creating the real windows, sending
 * them command messages and reading back positions, heights, open windows, recorded game-mode
 * calls and sent packets. The menu and strip logic tests share one fixture; tests that need a game
 * mode run their body through RunInGame, which records the mode's calls in m_calls. The strip's
 * fixture builds on it by writing button bitmaps before a strip is created. The drawing test
 * instead uses a graphics fixture and inspects the vertices that reach a recording device. The
 * window manager, resource cache and client state are global, so each fixture clears them when a
 * test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CRenderer.h"
#include "ShortcutTestGameMode.h"
#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "data/ItemRecord.h"
#include "platform/PosixFileSystem.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/PlayerStatuses.h"
#include "support/ClientFolderTest.h"
#include "support/FakeServerConnection.h"
#include "support/FakeTextRasterizer.h"
#include "support/GraphicsFixture.h"
#include "support/InterfaceBitmaps.h"
#include "support/TempFolder.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/chat/UIButtonsOfBasicWnd.h"
#include "ui/windows/chat/UIEscOptionWnd.h"

namespace {

// Base for the expected positions in the menu layout table: button rows and heights are written as
// offsets from it, so the first button is expected at y = 17 + 5 = 22.
constexpr int32_t kEscMenuTitle = 17;

// Fixture for tests that touch global window, mode and client state. The constructor makes bitmaps
// loadable and the destructor puts the globals back, so a test may leave its windows open.
class UIEscOptionWndTest : public testkit::ClientFolderTest {
protected:
    UIEscOptionWndTest() {
        // Static because the cache is given its address and outlives each fixture object; a local
        // or a member would leave a dangling pointer after the test.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
    }
    // This body runs before the members are destroyed, so windows are removed while the text
    // rasterizer is still installed. Windows also go before the mode, cached resources and client
    // state are reset.
    ~UIEscOptionWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.Reset();
        SetLiveGameMode(nullptr);
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
    }

    // Runs body with a recording game mode set as the live one, collecting the mode's calls in
    // m_calls. boxAnswer is passed on as the reply to message boxes. The mode reference is meant
    // for use inside body only.
    void RunInGame(const std::function<void(CGameMode&)>& body, int32_t boxAnswer = 0) {
        shortcuttest::RunRecordingGameMode(
            m_calls,
            [&] {
                auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
                // A fatal assertion returns only from this lambda: body is skipped, but the test
                // carries on after RunInGame.
                ASSERT_NE(mode, nullptr);
                SetLiveGameMode(mode);
                body(*mode);
                // Reached even when an ASSERT inside body fails, because that only returns from
                // body.
                SetLiveGameMode(nullptr);
            },
            boxAnswer);
    }

    static UIEscOptionWnd* OpenMenu() {
        // Gives null when the manager returns no window or one of another type, so callers that
        // use the pointer further assert on it first.
        return dynamic_cast<UIEscOptionWnd*>(g_windowMgr.MakeWindow(UIEscOptionWnd::kWindowId));
    }

    // The ids of the buttons placed in the menu, top to bottom, with their y.
    static std::vector<std::pair<int32_t, int32_t>> PlacedButtons(const UIEscOptionWnd& menu) {
        std::vector<std::pair<int32_t, int32_t>> placed;
        for (const UIBitmapButton* button : menu.m_buttons) {
            // A button at (-100, -100) is parked off the menu, which is how the menu hides it, so
            // it is left out of the result.
            if (button->m_x == -100 && button->m_y == -100) continue;
            // Non-fatal on purpose: ASSERT macros need a function returning void, and this one
            // returns the list.
            EXPECT_EQ(button->m_x, 29);
            // The y comes first in the pair so that sorting orders by position, whatever the order
            // in m_buttons.
            placed.emplace_back(button->m_y, button->m_id);
        }
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    // Must stay declared before m_textServices, which holds its address; members are destroyed in
    // reverse order, so the services are released first.
    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    std::vector<shortcuttest::ModeCall> m_calls;
};

// ---- Escape menu ----

struct EscLayoutCase {
    const char* what;
    bool dead;
    int32_t carriedItem;  // 0: none
    bool escapeStatus;
    // Must be listed in ascending y, since it is compared with the sorted result of PlacedButtons
    // element by element.
    std::vector<std::pair<int32_t, int32_t>> placed;  // (y, id)
    int32_t height;
};

// Buttons sit 23 pixels apart and the height is the last y plus 25. Alive gives 22, 45, 68, 91 and
// 114 with height 139; dead gives 22 and 45 with height 70.
TEST_F(UIEscOptionWndTest, TheMenuShowsTheButtonsOfThePlayersState) {
    const int32_t t = kEscMenuTitle;
    // Button 338 appears on top, pushing the others down one row, when the player is dead and has
    // either item 25310 or status 580. Item 501 does not bring it up, and neither does item 7621
    // for a living player.
    const EscLayoutCase cases[] = {
        {"alive",
         false,
         7621,
         false,
         {{t + 5, 356}, {t + 28, 443}, {t + 51, 355}, {t + 74, 236}, {t + 97, 170}},
         t + 122},
        {"dead", true, 0, false, {{t + 5, 357}, {t + 28, 170}}, t + 53},
        {"dead with an escape item",
         true,
         25310,
         false,
         {{t + 5, 338}, {t + 28, 357}, {t + 51, 170}},
         t + 76},
        {"dead with another item", true, 501, false, {{t + 5, 357}, {t + 28, 170}}, t + 53},
        {"dead with the escape status", true, 0, true, {{t + 5, 338}, {t + 28, 357}, {t + 51, 170}}, t + 76},
    };
    for (const EscLayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The item list is global and outlives an iteration, so an item from the previous case
        // would otherwise still be carried.
        GetClientState().m_itemList.clear();
        if (c.carriedItem != 0) {
            ITEM_RECORD item;
            item.m_index = 30;
            item.SetItemId(c.carriedItem);
            item.m_count = 1;
            GetClientState().m_itemList.push_back(item);
        }
        RunInGame([&](CGameMode& mode) {
            // Death, status and items must be set before OpenMenu: the layout is read right after
            // creation, with no message in between to refresh it.
            mode.m_playerDead = c.dead ? 1 : 0;
            testkit::SetPlayerStatusTypes(c.escapeStatus ? std::vector<int32_t>{580} : std::vector<int32_t>{});
            UIEscOptionWnd* menu = OpenMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(PlacedButtons(*menu), c.placed);
            EXPECT_EQ(menu->m_height, c.height);
            EXPECT_EQ(menu->m_width, 280);
            // Closes the menu so that the next case builds its own from the new player state.
            g_windowMgr.DeleteWindow(UIEscOptionWnd::kWindowId);
        });
    }
}

TEST_F(UIEscOptionWndTest, TheMenuButtonsCloseItAndAskTheGameMode) {
    CCharacterLinkedUserDataMgr::CreateInstance();
    CAdventurerAgencyMgr::CreateInstance();
    // A loaded character with chosen use levels and an own board entry.
    CCharacterLinkedUserDataMgr::GetInstance()->m_loaded = true;
    CAdventurerAgencyMgr::GetInstance()->myPartyRegistered = true;
    // Both values are changed for the test and put back at the end. A failed ASSERT in the lambda
    // below leaves only the lambda, so the restore still runs.
    const int32_t savedOption = GetClientState().m_characterOptions[CCharacterLinkedUserDataMgr::kOptionSaveUseLevels];
    const int32_t savedAid = GetClientState().m_aid;
    GetClientState().m_characterOptions[CCharacterLinkedUserDataMgr::kOptionSaveUseLevels] = 1;
    GetClientState().m_aid = 2000001;
    RunInGame([&](CGameMode&) {
        // Each row gives a button, the game-mode messages expected in order, and the first
        // argument of each. Exit sends two messages, 88 then 128, while close sends none.
        const struct {
            int32_t button;
            std::vector<int32_t> messages;
            std::vector<intptr_t> firstValues;
        } rows[] = {
            {UIEscOptionWnd::kCloseId, {}, {}},
            {UIEscOptionWnd::kExitGameId, {88, 128}, {0, 0}},
            {UIEscOptionWnd::kEscapeItemId, {250}, {0}},
            {UIEscOptionWnd::kCharacterSelectId, {25}, {1}},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.button);
            UIEscOptionWnd* menu = OpenMenu();
            ASSERT_NE(menu, nullptr);
            // Drops whatever was recorded while opening the menu or by the previous row, so only
            // the button's own calls are compared.
            m_calls.clear();
            menu->SendMsg(nullptr, kWndMsgCommand, row.button);
            // Looked up by id rather than through menu, because the command is expected to have
            // closed that window and the pointer may no longer be valid.
            EXPECT_EQ(g_windowMgr.GetWindow(UIEscOptionWnd::kWindowId), nullptr);
            std::vector<int32_t> messages;
            std::vector<intptr_t> values;
            for (const auto& call : m_calls) {
                messages.push_back(call.message);
                values.push_back(call.a1);
            }
            EXPECT_EQ(messages, row.messages);
            EXPECT_EQ(values, row.firstValues);
        }
    });
    // Checked after all four rows, so this is the total over the whole run and not the effect of
    // one particular button.
    EXPECT_EQ(CCharacterLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), 1);
    EXPECT_EQ(CAdventurerAgencyMgr::GetInstance()->stopTargetAid, 2000001u) << "the own entry is withdrawn";
    GetClientState().m_characterOptions[CCharacterLinkedUserDataMgr::kOptionSaveUseLevels] = savedOption;
    GetClientState().m_aid = savedAid;
    CAdventurerAgencyMgr::DestroyInstance();
    CCharacterLinkedUserDataMgr::DestroyInstance();
}

// The same button is pressed under both answers. No must leave the menu open with nothing sent to
// the mode; Yes must close it and send one message.
TEST_F(UIEscOptionWndTest, QuittingAsksFirstAndANoKeepsTheMenu) {
    RunInGame(
        [&](CGameMode&) {
            OpenMenu()->SendMsg(nullptr, kWndMsgCommand, UIEscOptionWnd::kReturnToSavePointId);
            EXPECT_NE(g_windowMgr.GetWindow(UIEscOptionWnd::kWindowId), nullptr);
        },
        UIWindowMgr::kAnswerNo);
    EXPECT_TRUE(m_calls.empty());
    RunInGame(
        [&](CGameMode&) {
            OpenMenu()->SendMsg(nullptr, kWndMsgCommand, UIEscOptionWnd::kReturnToSavePointId);
            EXPECT_EQ(g_windowMgr.GetWindow(UIEscOptionWnd::kWindowId), nullptr);
        },
        kAnswerYes);
    // Fatal, because the next lines index the first element.
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].message, 25);
    // Returning to the save point and going to character select both send message 25; the first
    // argument tells them apart, 0 here and 1 for character select.
    EXPECT_EQ(m_calls[0].a1, 0);
}

TEST_F(UIEscOptionWndTest, TheGraphicsButtonTogglesItsWindowAndTheMenuStays) {
    UIEscOptionWnd* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, kWndMsgCommand, UIEscOptionWnd::kGraphicsId);
    EXPECT_NE(g_windowMgr.GetWindow(305), nullptr);
    menu->SendMsg(nullptr, kWndMsgCommand, UIEscOptionWnd::kGraphicsId);
    EXPECT_EQ(g_windowMgr.GetWindow(305), nullptr);
    // Compares with the original pointer, so a menu that was closed and made again would normally
    // be noticed too.
    EXPECT_EQ(g_windowMgr.GetWindow(UIEscOptionWnd::kWindowId), menu);
}

// ---- Basic-window buttons ----

class UIButtonsOfBasicWndTest : public UIEscOptionWndTest {
protected:
    // Width of each button face in pixels; with the height of 15 it fixes the expected grid. A
    // strip 100 wide holds 100 / 20 = 5 faces a row.
    static constexpr int32_t kFace = 20;

    UIButtonsOfBasicWndTest() {
        const char* const names[] = {
            "basic_interface/info1.bmp",
            "basic_interface/skill1.bmp",
            "basic_interface/item1.bmp",
            "basic_interface/map1.bmp",
            "basic_interface/party1.bmp",
            "basic_interface/guild1.bmp",
            "basic_interface/quest1.bmp",
            "basic_interface/option1.bmp",
            "basic_interface/booking1.bmp",
            "replay_interface/rec1.bmp",
            "basic_interface/btn_battle_field1.bmp",
            "navigation_interface/btn_Navigation_a.bmp",
            "basic_interface/btn_bank_a.bmp",
            "basic_interface/btn_status_a.bmp",
            "basic_interface/quorosystem/renewal/mail_1.bmp",
            "MV_menu_icon/achievement_1.bmp",
        };
        // Every face gets the same size, so a button's position follows from its place in the flow
        // alone. The files must exist before a strip is created and loads them.
        for (const char* name : names)
            WriteDataFile(testkit::InterfaceBitmapDataPath(name),
                          testkit::SolidBmpFile(kFace, 15, 0xFF406080));
    }

    static std::unique_ptr<UIButtonsOfBasicWnd> Strip(int32_t width) {
        auto strip = std::make_unique<UIButtonsOfBasicWnd>();
        // The starting height of 10 is less than one row of faces, so a correct final height has
        // to come from the layout.
        strip->Create(width, 10);
        return strip;
    }
    static std::pair<int32_t, int32_t> At(const UIButtonsOfBasicWnd& strip,
                                          UIButtonsOfBasicWnd::Button button) {
        // The Button value is used directly as the index into m_buttons; a hidden button reports
        // (-100, -100).
        const UIBitmapButton* face = strip.m_buttons[button];
        return {face->m_x, face->m_y};
    }
};

using Strip = UIButtonsOfBasicWnd;

// With n counted from 0, a button lands at x = (n % 5) * 20 and y = (n / 5) * 15. Map is n = 9,
// giving (80, 15); mail is n = 14, giving (80, 30).
TEST_F(UIButtonsOfBasicWndTest, ANarrowStripWrapsItsButtonsAndGrows) {
    // Has to be set before the strip is made, since creation already lays the buttons out.
    GetClientState().m_bShowBattleFieldIcon = 1;
    auto strip = Strip(100);
    // Five 20-pixel buttons a row, in the flow order.
    EXPECT_EQ(At(*strip, Strip::kStatus), std::make_pair(0, 0));
    EXPECT_EQ(At(*strip, Strip::kBooking), std::make_pair(80, 0));
    EXPECT_EQ(At(*strip, Strip::kParty), std::make_pair(0, 15));
    EXPECT_EQ(At(*strip, Strip::kBattlefield), std::make_pair(40, 15));
    EXPECT_EQ(At(*strip, Strip::kMap), std::make_pair(80, 15));
    EXPECT_EQ(At(*strip, Strip::kNavigation), std::make_pair(0, 30));
    EXPECT_EQ(At(*strip, Strip::kMail), std::make_pair(80, 30));
    EXPECT_EQ(At(*strip, Strip::kAchievement), std::make_pair(0, 45));
    // Sixteen visible buttons at five a row need four rows, and 4 * 15 = 60.
    EXPECT_EQ(strip->m_height, 60);

    // Wider, laid out again: ten a row.
    strip->Resize(200, strip->m_height);
    // The positions are checked after this message, not after Resize alone. At ten a row, map (n =
    // 9) ends the first row at x = 180 and achievement (n = 15) lands at (100, 15).
    strip->SendMsg(nullptr, Strip::kMsgLayOut);
    EXPECT_EQ(At(*strip, Strip::kMap), std::make_pair(180, 0));
    EXPECT_EQ(At(*strip, Strip::kNavigation), std::make_pair(0, 15));
    EXPECT_EQ(At(*strip, Strip::kAchievement), std::make_pair(100, 15));
}

// Buttons after the hidden one move up one place instead of leaving a gap: navigation goes from n
// = 10 to n = 9, so from (0, 30) to (80, 15).
TEST_F(UIButtonsOfBasicWndTest, AHiddenBattlefieldButtonTakesNoPlace) {
    GetClientState().m_bShowBattleFieldIcon = 0;
    auto strip = Strip(100);
    EXPECT_EQ(At(*strip, Strip::kBattlefield), std::make_pair(-100, -100));
    EXPECT_EQ(At(*strip, Strip::kQuest), std::make_pair(40, 15));
    EXPECT_EQ(At(*strip, Strip::kNavigation), std::make_pair(80, 15));
    EXPECT_EQ(At(*strip, Strip::kAchievement), std::make_pair(80, 30));
}

// The first command must open the window and the second close it, so each row leaves nothing open
// for the next. The bank button is not in the table because it sends a packet, which the next test
// covers.
TEST_F(UIButtonsOfBasicWndTest, EachButtonTogglesItsWindow) {
    const std::pair<Strip::Button, int32_t> rows[] = {
        {Strip::kInfo, 10},   {Strip::kSkill, 37},  {Strip::kItem, 8},          {Strip::kMap, 140},
        {Strip::kGuild, 212}, {Strip::kQuest, 321}, {Strip::kOption, 155},      {Strip::kBooking, 169},
        {Strip::kStatus, 11}, {Strip::kMail, 263},  {Strip::kAchievement, 270},
    };
    auto strip = Strip(100);
    for (const auto& [button, windowId] : rows) {
        SCOPED_TRACE(windowId);
        // Commands carry control ids, not Button values, so the enum has to be converted first.
        const int32_t controlId = Strip::ControlIdOf(button);
        strip->SendMsg(nullptr, kWndMsgCommand, controlId);
        EXPECT_NE(g_windowMgr.GetWindow(windowId), nullptr);
        strip->SendMsg(nullptr, kWndMsgCommand, controlId);
        EXPECT_EQ(g_windowMgr.GetWindow(windowId), nullptr);
    }
}

TEST_F(UIButtonsOfBasicWndTest, TheBankButtonAsksTheServer) {
    // Declared before the strip so that it is in place when the button sends, and destroyed after
    // it.
    testkit::FakeServerConnection server;
    // Four different bytes make the byte order visible: the packet must end in 04 03 02 01, the id
    // with its lowest byte first.
    GetClientState().m_aid = 0x01020304;
    auto strip = Strip(100);
    strip->SendMsg(nullptr, kWndMsgCommand, Strip::ControlIdOf(Strip::kBank));
    ASSERT_EQ(server.SentPackets().size(), 1u);
    EXPECT_EQ(server.SentPackets()[0], (std::vector<uint8_t>{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
}

// The strip on a recording device: the window manager's render pass puts
// the buttons on the screen in the strip's colour, not the strip's surface.
class UIButtonsOfBasicWndDrawingTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, and TearDown mirrors it by clearing windows, resources and
        // client state before the base tear-down.
        testkit::GraphicsFixture::SetUp();
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        // Only the two faces whose positions the test checks are written.
        for (const char* name : {"basic_interface/info1.bmp", "basic_interface/btn_status_a.bmp"}) {
            testkit::WriteDiskFile(m_client.File("data/" + testkit::InterfaceBitmapDataPath(name)),
                                   testkit::SolidBmpFile(20, 15, 0xFF406080));
        }
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CResourceCache::GetInstance().ReleaseAll();
        ResetClientStateForTests();
        testkit::GraphicsFixture::TearDown();
    }

    // The first corner of every draw that reached the device in one scene.
    std::vector<std::pair<std::pair<float, float>, uint32_t>> StripDrawCorners() {
        // Forgets earlier draws so that the list holds just the scene drawn next.
        Device().ClearDraws();
        EXPECT_TRUE(g_renderer->DrawScene());
        std::vector<std::pair<std::pair<float, float>, uint32_t>> corners;
        for (const platform::RecordedDraw& draw : Device().GetDraws()) {
            // The reads below go up to byte 16 + 4 = 20, so a shorter draw is skipped to stay
            // inside its buffer.
            if (draw.vertexBytes.size() < 20) continue;
            float x = 0.0f;
            float y = 0.0f;
            uint32_t diffuse = 0;
            // Takes x at byte 0, y at byte 4 and the colour at byte 16 of the first vertex.
            // Copying avoids reading floats through a byte pointer that may not be aligned.
            std::memcpy(&x, draw.vertexBytes.data(), 4);
            std::memcpy(&y, draw.vertexBytes.data() + 4, 4);
            std::memcpy(&diffuse, draw.vertexBytes.data() + 16, 4);
            corners.push_back({{x, y}, diffuse});
        }
        return corners;
    }

    // The order of these three matters: the file system takes the folder's path and the services
    // hold the file system's address, so they must be built in this order and destroyed in
    // reverse.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files}};
};

TEST_F(UIButtonsOfBasicWndDrawingTest, TheRenderPassDrawsTheButtonsInTheStripColour) {
    // Not deleted here: the strip is handed to g_windowMgr, and TearDown removes all windows.
    auto* strip = new UIButtonsOfBasicWnd();
    strip->Create(100, 10);
    // Moves the strip off the origin so that the expected corners must include its position: 50 +
    // 0 for status and 50 + 20 for info, both at y = 60.
    strip->Move(50, 60);
    g_windowMgr.AddWindow(strip);
    g_windowMgr.RegisterWindow(UIButtonsOfBasicWnd::kWindowId, strip);
    // Must come before StripDrawCorners, which draws the scene; the buttons are expected to reach
    // the device there, after the earlier draws are cleared.
    g_windowMgr.Render();
    const auto corners = StripDrawCorners();
    // Exact float comparison works because the expected coordinates are small whole numbers, which
    // a float holds exactly.
    const auto has = [&corners](float x, float y, uint32_t diffuse) {
        return std::find(corners.begin(), corners.end(), std::make_pair(std::make_pair(x, y), diffuse)) !=
               corners.end();
    };
    // Status leads the flow at (0, 0), info follows at (20, 0).
    EXPECT_TRUE(has(50.0f, 60.0f, UIButtonsOfBasicWnd::kDrawColour));
    EXPECT_TRUE(has(70.0f, 60.0f, UIButtonsOfBasicWnd::kDrawColour));
    // The strip's own surface (half alpha) is not drawn.
    EXPECT_FALSE(has(50.0f, 60.0f, 0x80FFFFFF));
}

}  // namespace
