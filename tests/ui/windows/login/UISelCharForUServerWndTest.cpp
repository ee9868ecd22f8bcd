/*
 * Tests the window in which up to nine characters are ticked and sent to the server by id, with
 * its hover balloon and the character pictures in its cells. The fixture fills the records with
 * AddCharacter, and WithWindow then makes the window through the window manager, runs the test
 * body and notes in m_open whether it is still there a frame later. Input goes in as clicks and
 * pointer frames; message boxes and packets are compared after the run. The picture fixture adds
 * small action and sprite files with known offsets, so drawn corners can be computed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/FakeServerConnection.h"
#include "support/LoginRecords.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/login/CharacterListTestSupport.h"
#include "ui/windows/login/UICharInfoBalloonText.h"
#include "ui/windows/login/UISelCharForUServerWnd.h"

namespace {

using logintest::BoxAnswer;

// Slot n gets the id 1000 + n, so a sent id tells which cell it came from.
constexpr uint32_t kFirstId = 1000;
constexpr uint32_t kFewBackgroundColour = 0xFF102030;
constexpr uint32_t kManyBackgroundColour = 0xFF405060;

class UISelCharForUServerWndTest : public charlisttest::CharacterListTest {
protected:
    // The pictures are written before a test makes the window. The wide background is 783 pixels,
    // which is 540 plus three more columns of 81. Job 1 finds Swordman at index 1 of the name
    // list.
    UISelCharForUServerWndTest() {
        WriteInterfaceBitmap("login_interface/selCharForIntergration.bmp", 540, 400, kFewBackgroundColour);
        WriteInterfaceBitmap("login_interface/selCharForIntergration2.bmp", 783, 400, kManyBackgroundColour);
        WriteInterfaceBitmap("checkbox_1.bmp", 10, 10, 0xFF00FF00);
        WriteInterfaceBitmap("checkbox_0.bmp", 10, 10, 0xFF000000);
        GetClientState().m_jobNames = {"Novice", "Swordman"};
    }

    // Characters in slots 0 to count - 1, ids from 1000, all Swordmen.
    void AddCharacters(int32_t count) {
        for (int32_t slot = 0; slot < count; ++slot) {
            testkit::TestCharacter character;
            character.id = kFirstId + static_cast<uint32_t>(slot);
            character.name = "Char" + std::to_string(slot);
            character.slot = static_cast<uint8_t>(slot);
            character.job = 1;
            AddCharacter(character);
        }
    }
    // Makes window 127 through the window manager and runs `body` with it;
    // after one more frame tells whether the window is still open.
    void WithWindow(const std::function<void(UISelCharForUServerWnd&)>& body) {
        RunWithCharacters([&] {
            auto* window = dynamic_cast<UISelCharForUServerWnd*>(
                g_windowMgr.MakeWindow(UISelCharForUServerWnd::kWindowId));
            ASSERT_NE(window, nullptr);
            // The serial is taken before body runs, because body may close the window and the
            // pointer is then no longer usable; IsOpen asks by serial instead.
            const int32_t serial = window->GetSerial();
            body(*window);
            NextFrame();
            m_open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
    }
    // Clicks the box as a user would, so the window's own limit and counting apply. The cell must
    // have a box: cells beyond the character count hold a null pointer.
    void Tick(UISelCharForUServerWnd& window, int32_t cell) {
        ClickOn(*window.m_checkBoxes[static_cast<size_t>(cell)]);
    }
    // Counts from the boxes themselves, so a test can compare the result with m_checkedCount,
    // which the window keeps separately. Null entries are cells beyond the character count.
    static int32_t TickedCount(const UISelCharForUServerWnd& window) {
        int32_t ticked = 0;
        for (const UICheckBox* box : window.m_checkBoxes)
            ticked += box != nullptr && box->m_state == 1 ? 1 : 0;
        return ticked;
    }
    // Moves the pointer to window point (x, y).
    void Hover(const UIWindow& window, int32_t x, int32_t y) {
        Frame({Move(window.m_x + x, window.m_y + y)});
    }
    static UICharInfoBalloonText* BalloonOf(const UISelCharForUServerWnd& window) {
        return dynamic_cast<UICharInfoBalloonText*>(window.GetBalloon());
    }

    // Set by WithWindow at the end of a run, so it has meaning only after that call.
    bool m_open = false;
};

// ---- The grid ----

struct GridCase {
    int32_t count;
    int32_t width;
    int32_t columns;
    uint32_t background;
};

// 12 is the last count that gets six columns and 13 the first that gets nine. The twelfth
// character, index 11, stands in column 11 % 6 = 5 with its box at x 63 + 405 = 468; the
// thirteenth, index 12, in column 12 % 9 = 3 with its box at x 306.
TEST_F(UISelCharForUServerWndTest, GridSizeColumnsAndBackgroundFollowTheCharacterCount) {
    for (const GridCase& c :
         {GridCase{12, 540, 6, kFewBackgroundColour}, GridCase{13, 783, 9, kManyBackgroundColour}}) {
        m_records.clear();
        AddCharacters(c.count);
        WithWindow([&](UISelCharForUServerWnd& window) {
            EXPECT_EQ(window.m_width, c.width) << c.count;
            EXPECT_EQ(window.m_height, 400) << c.count;
            // The wide window is 8 pixels from each screen edge, where the frame snaps it.
            if (c.count == 12) {
                EXPECT_EQ(window.m_x, (kScreenWidth - c.width) / 2);
            }
            EXPECT_EQ(window.m_y, (kScreenHeight - 400) / 2) << c.count;
            EXPECT_EQ(window.m_columns, c.columns) << c.count;
            // The last cell sits in the second row.
            const int32_t last = c.count - 1;
            const int32_t column = last % c.columns;
            const UICheckBox* box = window.m_checkBoxes[static_cast<size_t>(last)];
            EXPECT_EQ(box->m_x, 63 + 81 * column) << c.count;
            EXPECT_EQ(box->m_y, 77 + 149) << c.count;
            EXPECT_EQ(box->m_width, 10) << c.count;
            // The anchor of the picture lies 5 pixels right of the box and 114 below it, and like
            // the box it moves by 81 per column and 149 per row.
            const UISelCharForUServerWnd::Cell& cell = window.m_cells[static_cast<size_t>(last)];
            EXPECT_EQ(cell.x, 68 + 81 * column) << c.count;
            EXPECT_EQ(cell.y, 191 + 149) << c.count;
            EXPECT_EQ(cell.job, 1) << c.count;
            Draw(window);
            EXPECT_EQ(Pixel(window, 0, 0), c.background) << c.count;
        });
    }
}

// Two kinds of empty cell differ here. Cell 2 is within the count but lacks its record: it is
// flagged and its box is parked at (-100, -100), outside the window. Cell 4 is beyond the count
// and has no box at all.
TEST_F(UISelCharForUServerWndTest, ACellWithoutARecordStaysEmptyWithItsBoxOffTheWindow) {
    AddCharacters(4);
    m_records.erase(2);
    m_characterCount = 4;
    WithWindow([&](UISelCharForUServerWnd& window) {
        EXPECT_EQ(window.m_emptyFlags[2], 1);
        EXPECT_EQ(window.m_emptyFlags[3], 0);
        EXPECT_EQ(window.m_checkBoxes[2]->m_x, -100);
        EXPECT_EQ(window.m_checkBoxes[2]->m_y, -100);
        EXPECT_EQ(window.m_checkBoxes[4], nullptr);
    });
}

// ---- Ticking and confirming ----

TEST_F(UISelCharForUServerWndTest, ATenthTickShowsTheLimitAndLeavesNineTicked) {
    AddCharacters(12);
    WithWindow([&](UISelCharForUServerWnd& window) {
        // Cells 0 to 8 fill the limit of nine; the click on cell 9 raises m1212 and leaves its box
        // unticked.
        for (int32_t cell = 0; cell < 10; ++cell) Tick(window, cell);
        EXPECT_EQ(window.m_checkBoxes[9]->m_state, 0);
        EXPECT_EQ(TickedCount(window), 9);
        EXPECT_EQ(window.m_checkedCount, 9);
        // Unticking counts down.
        Tick(window, 0);
        EXPECT_EQ(window.m_checkedCount, 8);
        Tick(window, 11);
        EXPECT_EQ(window.m_checkedCount, 9);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1212"});
}

// The ticks come in the order 5, 0, 2, but the packet lists the ids 1000, 1002 and 1005, as the
// cells stand.
TEST_F(UISelCharForUServerWndTest, ConfirmedChoiceSendsTheIdsInCellOrderAndCloses) {
    AddCharacters(8);
    GetClientState().m_aid = 0x0A0B0C0D;
    testkit::FakeServerConnection server;
    WithWindow([&](UISelCharForUServerWnd& window) {
        for (int32_t cell : {5, 0, 2}) Tick(window, cell);
        ClickButton(window, UISelCharForUServerWnd::kOkId);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1211"});
    ASSERT_EQ(server.SentPackets().size(), 1u);
    // The packet has 46 bytes: 2 for the command 0x028C, 4 for m_aid, 4 for the count 3, and nine
    // ids of 4 bytes, low byte first, so E8 03 is 1000. Unused ids are 0, and the room for nine
    // matches the tick limit.
    const std::vector<uint8_t> expected = {
        0x8C, 0x02, 0x0D, 0x0C, 0x0B, 0x0A, 3, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xEA, 0x03, 0, 0, 0xED, 3, 0, 0, 0,
        0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0,    0, 0, 0, 0};
    EXPECT_EQ(server.SentPackets()[0], expected);
    EXPECT_FALSE(m_open);
}

// The question m1211 comes before the check for ticks, so an empty choice shows it and then m1217.
// Both cases leave the window open. Where m_answers is not set, the question counts as accepted.
TEST_F(UISelCharForUServerWndTest, ConfirmingWithoutATickOrWithNoSendsNothing) {
    AddCharacters(3);
    {
        testkit::FakeServerConnection server;
        WithWindow(
            [&](UISelCharForUServerWnd& window) { ClickButton(window, UISelCharForUServerWnd::kOkId); });
        EXPECT_EQ(m_boxTexts, (std::vector<std::string>{"m1211", "m1217"}));
        EXPECT_TRUE(server.SentPackets().empty());
        EXPECT_TRUE(m_open);
    }
    {
        m_answers = {BoxAnswer::Escape};
        testkit::FakeServerConnection server;
        WithWindow([&](UISelCharForUServerWnd& window) {
            Tick(window, 1);
            ClickButton(window, UISelCharForUServerWnd::kOkId);
        });
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1211"});
        EXPECT_TRUE(server.SentPackets().empty());
        EXPECT_TRUE(m_open);
    }
}

// ---- The hover balloon ----

TEST_F(UISelCharForUServerWndTest, HoveringACharacterShowsItsDetailsBesideThePointer) {
    AddCharacters(2);
    testkit::TestCharacter character;
    character.id = 77;
    character.name = "AVeryLongNameOf20Chr";
    character.slot = 1;
    character.job = 1;
    character.baseLevel = 42;
    // Shown as a signed 32-bit number: 0xFFFFFFFB is 4294967291 unsigned and -5 signed.
    character.baseExperience = 0xFFFFFFFB;
    character.hp = 1234;
    character.sp = -3;
    character.stats = {1, 2, 3, 4, 5, 99};
    AddCharacter(character);
    // Columns start at x 27 and are 81 wide, so x 118 lies 10 pixels inside column 1.
    WithWindow([&](UISelCharForUServerWnd& window) {
        // Column 1, row 0.
        Hover(window, 27 + 81 + 10, 150);
        UICharInfoBalloonText* balloon = BalloonOf(window);
        ASSERT_NE(balloon, nullptr);
        // Labels and values alternate, so an even index holds a label and the index after it the
        // value. The longest value, here the name, decides the width.
        EXPECT_EQ(balloon->m_lines, (std::vector<std::string>{"Name", "AVeryLongNameOf20Chr",
                                                              "Job",  "Swordman",
                                                              "Lv. ", "42",
                                                              "EXP",  "-5",
                                                              "HP",   "1234",
                                                              "SP",   "-3",
                                                              "STR",  "1",
                                                              "AGI",  "2",
                                                              "VIT",  "3",
                                                              "INT",  "4",
                                                              "DEX",  "5",
                                                              "LUK",  "99"}));
        // 20 characters of 6 pixels, and the margin.
        EXPECT_EQ(balloon->m_width, 20 * 6 + 60);
        EXPECT_EQ(balloon->m_height, 200);
        EXPECT_EQ(balloon->m_x, window.m_x + 27 + 81 + 10 + 20);
        EXPECT_EQ(balloon->m_y, window.m_y + 150);
        EXPECT_EQ(balloon->m_textColor, 0xFFFFFFu);
        EXPECT_EQ(balloon->m_shadowColor, 0u);
        EXPECT_EQ(balloon->m_backRect.colour, 0x88000000u);

        // A short name keeps the least width.
        Hover(window, 27 + 10, 150);
        ASSERT_NE(BalloonOf(window), nullptr);
        // Five characters would need 5 * 6 + 60 = 90 pixels, less than the minimum of 140.
        EXPECT_EQ(BalloonOf(window)->m_width, 140);
        EXPECT_EQ(BalloonOf(window)->m_lines[1], "Char0");
    });
}

TEST_F(UISelCharForUServerWndTest, TheBandBetweenTheRowsAndEmptySlotsShowNoBalloon) {
    AddCharacters(8);
    WithWindow([&](UISelCharForUServerWnd& window) {
        // Three heights between the rows are tried; 250, one pixel below the last of them, already
        // belongs to the second row.
        for (int32_t y : {211, 230, 249}) {
            // A balloon is brought up first each time, so the null check after it shows that
            // leaving the cell removes it.
            Hover(window, 27 + 10, 150);
            ASSERT_NE(BalloonOf(window), nullptr) << y;
            Hover(window, 27 + 10, y);
            EXPECT_EQ(BalloonOf(window), nullptr) << y;
        }
        // Second row: slot 6 has a character, slot 8 none.
        Hover(window, 27 + 10, 250);
        ASSERT_NE(BalloonOf(window), nullptr);
        EXPECT_EQ(BalloonOf(window)->m_lines[1], "Char6");
        // Eight characters use six columns, so slot 8 would be column 2 of the second row, which x
        // 199 falls into.
        Hover(window, 27 + 2 * 81 + 10, 300);
        EXPECT_EQ(BalloonOf(window), nullptr);
        // Left of the grid.
        Hover(window, 26, 150);
        EXPECT_EQ(BalloonOf(window), nullptr);
    });
}

TEST_F(UISelCharForUServerWndTest, TheBalloonStaysOnTheScreenWithinThreePixels) {
    AddCharacters(13);
    WithWindow([&](UISelCharForUServerWnd& window) {
        // The last column of the wide grid, near the screen's right edge.
        Hover(window, 27 + 8 * 81 + 70, 150);
        UICharInfoBalloonText* balloon = BalloonOf(window);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->m_lines[1], "Char8");
        // Without the limit the balloon would start 20 pixels right of the pointer and run off the
        // screen. It is moved left until only 3 of its 140 pixels lie outside.
        EXPECT_EQ(balloon->m_x, kScreenWidth - 140 + 3);
        // Low on the screen: the balloon goes up.
        Hover(window, 27 + 10, 364);
        balloon = BalloonOf(window);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->m_y, kScreenHeight - 200 + 3);
    });
}

// WithWindow is not used because the balloon is a window of its own and has to be looked for after
// its owner has closed.
TEST_F(UISelCharForUServerWndTest, ClosingUnderThePointerTakesTheBalloonAlong) {
    AddCharacters(3);
    bool balloonShown = false;
    // -1 stays when the lambda stops before the windows are counted, so the comparison with 0 then
    // fails.
    int32_t balloonsLeft = -1;
    RunWithCharacters([&] {
        auto* window =
            dynamic_cast<UISelCharForUServerWnd*>(g_windowMgr.MakeWindow(UISelCharForUServerWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        Tick(*window, 0);
        Hover(*window, 27 + 10, 150);
        balloonShown = BalloonOf(*window) != nullptr;
        // Enter confirms with the pointer still over the character.
        window->SendMsg(nullptr, kWndMsgEnter);
        NextFrame();
        NextFrame();
        balloonsLeft = 0;
        // The list is searched by type, because the window pointer may no longer be used once the
        // window has closed.
        for (UIWindow* open : g_windowMgr.GetWindowList()) {
            if (dynamic_cast<UISelCharForUServerWnd*>(open) != nullptr) ADD_FAILURE() << "the window is open";
            if (dynamic_cast<UICharInfoBalloonText*>(open) != nullptr) ++balloonsLeft;
        }
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_TRUE(balloonShown);
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1211"});
    EXPECT_EQ(balloonsLeft, 0);
}

TEST_F(UISelCharForUServerWndTest, TheBalloonDrawsLabelAndValuePairsInRows) {
    UICharInfoBalloonText balloon;
    balloon.Create(140, 200);
    // Five strings make two pairs and a label without a value; the last one must not be drawn.
    balloon.m_lines = {"Name", "Hero", "Job", "Novice", "odd"};
    Draw(balloon);
    // The corner still has the key colour, so the back of the balloon is not painted into its
    // surface there.
    EXPECT_EQ(Pixel(balloon, 139, 199), controltest::kKey);
    // Rows are a text height plus 4 apart. Each string is drawn twice, in black one pixel right
    // and down and then in white, with labels at x 6 and values at x 50.
    const int32_t rowHeight = balloon.GetTextHeight("Hero", 0, 0, 12, 0, 0) + 4;
    const std::vector<std::string> draws = TakeTextDraws();
    const std::vector<std::string> expected = {
        "Name@7,7#000000",
        "Name@6,6#FFFFFF",
        "Hero@51,7#000000",
        "Hero@50,6#FFFFFF",
        "Job@7," + std::to_string(7 + rowHeight) + "#000000",
        "Job@6," + std::to_string(6 + rowHeight) + "#FFFFFF",
        "Novice@51," + std::to_string(7 + rowHeight) + "#000000",
        "Novice@50," + std::to_string(6 + rowHeight) + "#FFFFFF",
    };
    EXPECT_EQ(draws, expected);
}

// ---- The characters' pictures ----

// The character builder with the client's name tables; the client sex is 1
// ("남"). The data folder holds the action and sprite files of a Swordman
// (job 1) and of the Doram job 4218, both with hair style 7 (hair number 6,
// and 7 for the Doram), and of robe "천사날개" on a Swordman. The body's
// motion has clip 0 and the head's clip 1, each with an attach point of
// kind 0; the robe has clip 0 at (1, 2); every sprite is one 4 x 4 image.
class UISelCharForUServerWndPictureTest : public UISelCharForUServerWndTest {
protected:
    // The order matters: the types are registered before files are loaded, and the name tables are
    // filled before at(11) and at(12), which throw for an index beyond the table.
    UISelCharForUServerWndPictureTest() {
        // Static, because the cache is a single shared object and is given their addresses, which
        // have to stay valid after this constructor.
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
        GetClientState().InitSpriteNameTables();
        // Headgear names that tell the layers apart.
        GetClientState().m_accessoryNames.at(11) = "_리본";
        GetClientState().m_accessoryNames.at(12) = "_고글";
        CUIResourceMgr::CreateInstance();
        testkit::ActionFileMotion body;
        body.clips = {Clip(0, -5, -10)};
        body.attachPoints = {{3, -40, 0}};
        testkit::ActionFileMotion head;
        // The first clip names no image, so the picture of the head comes from clip 1 with its
        // offset (2, 4).
        head.clips = {Clip(-1, 0, 0), Clip(0, 2, 4)};
        head.attachPoints = {{1, -2, 0}};
        testkit::ActionFileMotion robe;
        robe.clips = {Clip(0, 1, 2)};
        WriteLayer(u8"인간족/몸통/남/검사_남", body);
        WriteLayer(u8"인간족/머리통/남/6_남", head);
        WriteLayer(u8"도람족/몸통/남/summoner_남", body);
        WriteLayer(u8"도람족/머리통/남/7_남", head);
        WriteLayer(u8"로브/천사날개/남/검사_남", robe);
        // The two values differ so that a path built from m_sex instead of m_charSex would be
        // noticed.
        GetClientState().m_sex = 0;
        GetClientState().m_charSex = 1;
    }
    ~UISelCharForUServerWndPictureTest() override {
        // The bridge is a local object of the test and is gone by now, while the client state
        // lives on.
        GetClientState().m_luaState = nullptr;
        CUIResourceMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
    }

    static testkit::ActionFileClip Clip(int32_t image, int32_t x, int32_t y) {
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = image;
        clip.clip.x = x;
        clip.clip.y = y;
        return clip;
    }
    // The action file of one motion and a sprite file of one 4 x 4 image,
    // below "data/sprite/", named without their extensions in UTF-8 as they
    // lie on disk.
    void WriteLayer(const char8_t* stem, const testkit::ActionFileMotion& motion) {
        const std::string name = "sprite/" + std::string(reinterpret_cast<const char*>(stem));
        WriteDataFile(name + ".act", testkit::ActionWriter(0x0205).Action({motion}).Bytes());
        WriteDataFile(name + ".spr",
                      testkit::SpriteWriter(0x0101).RawImage(4, 4, std::vector<uint8_t>(16, 1)).Bytes());
    }
    // The character of slot 0 with the given job, value at 68 (the body
    // builders' costume), head, headgears (at 82, 80, 76), palettes and robe.
    void AddLook(int32_t job, int32_t costume, int32_t head, std::array<int16_t, 3> headgears,
                 uint16_t hairColour, uint16_t clothesColour, uint32_t robe) {
        testkit::TestCharacter character;
        character.id = kFirstId;
        character.name = "Looks";
        character.job = static_cast<int16_t>(job);
        character.hairStyle = static_cast<int16_t>(head);
        character.hairColour = hairColour;
        character.clothesColour = clothesColour;
        // The remaining looks are written straight into the record by offset, after AddCharacter
        // has built it. The headgears argument is ordered middle, upper, lower.
        CharacterRecord& record = AddCharacter(character);
        record.SetU16(CharacterRecord::kBodyStyleOffset, static_cast<uint16_t>(costume));
        record.SetU16(CharacterRecord::kMiddleHeadgearOffset, static_cast<uint16_t>(headgears[0]));
        record.SetU16(CharacterRecord::kUpperHeadgearOffset, static_cast<uint16_t>(headgears[1]));
        record.SetU16(CharacterRecord::kLowerHeadgearOffset, static_cast<uint16_t>(headgears[2]));
        record.SetU32(CharacterRecord::kRobeOffset, robe);
    }
    // Installs a script whose robe name function answers "천사날개" and
    // writes each asked robe id into the global `asked`.
    void UseRobeScript(CLuaBridge& bridge) {
        // The bridge must outlive the drawing that follows, since the client state keeps only its
        // address.
        bridge.Init();
        GetClientState().m_luaState = &bridge;
        ASSERT_EQ(luaL_dostring(bridge.GetState(),
                                "asked = ''\n"
                                "function ReqRobSprName(id)\n"
                                "  asked = asked .. id .. ';'\n"
                                "  return '천사날개'\n"
                                "end\n"),
                  0);
    }
    static std::string TakeAsked(CLuaBridge& bridge) {
        lua_getglobal(bridge.GetState(), "asked");
        // The text is copied before lua_pop, because Lua guarantees the pointer only while the
        // value is on the stack.
        const std::string asked = lua_tostring(bridge.GetState(), -1);
        lua_pop(bridge.GetState(), 1);
        EXPECT_EQ(luaL_dostring(bridge.GetState(), "asked = ''"), 0);
        return asked;
    }
    // The top-left corners of the sprite quads that one draw of `window` queues.
    static std::vector<std::pair<float, float>> DrawnCorners(UISelCharForUServerWnd& window) {
        // Old quads are cleared first, and the new ones are flushed into the lists before they are
        // read. Corners come list by list, and within a list in the order of its entries.
        g_renderer->ClearRenderLists();
        Draw(window);
        window.FlushSpriteQuads();
        std::vector<std::pair<float, float>> corners;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto id = static_cast<RenderListId>(list);
            for (size_t index = 0; index < g_renderer->GetListSize(id); ++index) {
                const TLVERTEX* vertices = g_renderer->GetListEntry(id, index)->vertices;
                corners.emplace_back(vertices[0].x, vertices[0].y);
            }
        }
        return corners;
    }
};

// Expected paths, the action and sprite files without their extension.
struct LookCase {
    const char* what;
    int32_t job;
    int32_t costume;
    int32_t head;
    uint16_t hairColour;
    uint16_t clothesColour;
    const char* body;
    const char* headPath;
    const char* duelHeadgear;
    // This is an expected value, unlike the two colours above, which are inputs; hairColour also
    // serves as the expected head palette.
    int32_t bodyPalette;
    const char* bodyPaletteName;
    const char* headPaletteName;
    const char* imf;
};

// Only names are compared. Style 7 gives the hair number 6, which appears in the head path, the
// head palette and the name of headgear 185. A costume adds a folder and a suffix to the body path
// and its palette but not to the imf name.
TEST_F(UISelCharForUServerWndPictureTest, PathsAreBuiltFromTheRecordWithTheClientSex) {
    const std::vector<LookCase> cases = {
        {"a costume and both palettes", 1, 3, 7, 4, 5, "인간족\\몸통\\남\\costume_3\\검사_남_3",
         "인간족\\머리통\\남\\6_남", "악세사리\\남\\남_결투광장6", 5, "몸\\costume_3\\검사_남_5_3.pal",
         "머리\\머리6_남_4.pal", "검사_남.imf"},
        {"no palettes", 1, 3, 7, 0, 0, "인간족\\몸통\\남\\costume_3\\검사_남_3", "인간족\\머리통\\남\\6_남",
         "악세사리\\남\\남_결투광장6", 0, "", "", "검사_남.imf"},
        {"a job whose body palette is at least 1", 4001, 0, 7, 0, 0, "인간족\\몸통\\남\\초보자_남",
         "인간족\\머리통\\남\\6_남", "악세사리\\남\\남_결투광장6", 1, "몸\\초보자_남_1.pal", "", "초보자_남.imf"},
        {"that job with a costume", 4001, 2, 7, 0, 0, "인간족\\몸통\\남\\costume_2\\초보자_남_2",
         "인간족\\머리통\\남\\6_남", "악세사리\\남\\남_결투광장6", 0, "", "", "초보자_남.imf"},
        // The head builders correct style 40 to 13; the headgears and the
        // head palette take the corrected style.
        {"a hair style past the range", 1, 0, 40, 4, 0, "인간족\\몸통\\남\\검사_남", "인간족\\머리통\\남\\13_남",
         "악세사리\\남\\남_결투광장13", 0, "", "머리\\머리13_남_4.pal", "검사_남.imf"},
    };
    // Job 4001 gets body palette 1 for clothes colour 0, but only without a costume: with costume
    // 2 the palette stays 0.
    for (const LookCase& c : cases) {
        m_records.clear();
        AddLook(c.job, c.costume, c.head, {11, 12, 185}, c.hairColour, c.clothesColour, 0);
        WithWindow([&](UISelCharForUServerWnd& window) {
            EXPECT_EQ(window.m_headgear2[0], 12) << c.what;
            const UISelCharForUServerWnd::Cell& cell = window.m_cells[0];
            // The order of this array is the layer order: body, head, then the three headgears.
            // The first two layers therefore have the headgear id 0 below.
            const std::string stems[] = {c.body, c.headPath, "악세사리\\남\\남_리본", "악세사리\\남\\남_고글",
                                         c.duelHeadgear};
            for (size_t layer = 0; layer < std::size(stems); ++layer) {
                EXPECT_EQ(cell.actNames[layer], stems[layer] + ".act") << c.what << " layer " << layer;
                EXPECT_EQ(cell.sprNames[layer], stems[layer] + ".spr") << c.what << " layer " << layer;
            }
            EXPECT_EQ(cell.headgearIds,
                      (std::array<int32_t, UISelCharForUServerWnd::kLayerCount>{0, 0, 11, 12, 185}))
                << c.what;
            EXPECT_EQ(cell.bodyPalette, c.bodyPalette) << c.what;
            EXPECT_EQ(cell.bodyPaletteName, c.bodyPaletteName) << c.what;
            EXPECT_EQ(cell.headPalette, c.hairColour) << c.what;
            EXPECT_EQ(cell.headPaletteName, c.headPaletteName) << c.what;
            EXPECT_EQ(cell.imfName, c.imf) << c.what;
        });
    }
}

TEST_F(UISelCharForUServerWndPictureTest, OnlyARobeOfOneOrMoreIsLookedUpAndDrawnBehindTheCharacter) {
    CLuaBridge bridge;
    UseRobeScript(bridge);
    for (const uint32_t robe : {0u, 5u}) {
        m_records.clear();
        AddLook(1, 0, 7, {0, 0, 0}, 0, 0, robe);
        std::vector<std::pair<float, float>> corners;
        std::string asked;
        WithWindow([&](UISelCharForUServerWnd& window) {
            // Drops look-ups made while the window was built, so asked holds those of a single
            // draw.
            TakeAsked(bridge);
            corners = DrawnCorners(window);
            asked = TakeAsked(bridge);
        });
        // One look-up for the action file and one for the sprite file.
        EXPECT_EQ(asked, robe == 0 ? "" : "5;5;") << robe;
        ASSERT_EQ(corners.size(), robe == 0 ? 2u : 3u) << robe;
        if (robe == 0) continue;
        // The robe first, at the cell anchor and its clip (1, 2); the body at its clip (-5, -10).
        EXPECT_FLOAT_EQ(corners[1].first - corners[0].first, -5.0f - 1.0f);
        EXPECT_FLOAT_EQ(corners[1].second - corners[0].second, -10.0f - 2.0f);
    }
}

TEST_F(UISelCharForUServerWndPictureTest, TheHeadSitsOnTheBodysAttachPoint) {
    AddLook(1, 0, 7, {0, 0, 0}, 0, 0, 0);
    WithWindow([&](UISelCharForUServerWnd& window) {
        const std::vector<std::pair<float, float>> corners = DrawnCorners(window);
        ASSERT_EQ(corners.size(), 2u);
        // Body: the cell anchor (68, 191) and the clip offset (-5, -10).
        const float bodyX = corners[0].first - static_cast<float>(window.m_x + 68 - 5);
        const float bodyY = corners[0].second - static_cast<float>(window.m_y + 191 - 10);
        // The corner may lie a fraction of a pixel past the whole-number position, so a range from
        // 0 to below 1 is checked.
        EXPECT_GE(bodyX, 0.0f);
        EXPECT_LT(bodyX, 1.0f);
        EXPECT_GE(bodyY, 0.0f);
        EXPECT_LT(bodyY, 1.0f);
        // Head: its clip (2, 4) moved by body point (3, -40) minus head point (1, -2).
        EXPECT_FLOAT_EQ(corners[1].first - corners[0].first, 2.0f + 2.0f + 5.0f);
        // The differences are 9 and -24: the head's own offset, plus the difference of the attach
        // points, minus the body's offset.
        EXPECT_FLOAT_EQ(corners[1].second - corners[0].second, 4.0f - 38.0f + 10.0f);
    });
}

// Job 1 is the counter-check: the script function is installed for both jobs but is called only
// for 4218, once for the body and once for the head, with id 0, direction 0 and sex 1.
TEST_F(UISelCharForUServerWndPictureTest, ADoramJobAsksTheScriptForEveryDrawnLayersOffset) {
    CLuaBridge bridge;
    bridge.Init();
    GetClientState().m_luaState = &bridge;
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "asked = ''\n"
                            "function OffsetItemPos_GetOffsetForDoram(id, dir, sex)\n"
                            "  asked = asked .. id .. ',' .. dir .. ',' .. sex .. ';'\n"
                            "  return 10, 20\n"
                            "end\n"),
              0);
    for (const int32_t job : {1, 4218}) {
        m_records.clear();
        AddLook(job, 0, 7, {0, 0, 0}, 0, 0, 0);
        ASSERT_EQ(luaL_dostring(bridge.GetState(), "asked = ''"), 0);
        std::vector<std::pair<float, float>> corners;
        WithWindow([&](UISelCharForUServerWnd& window) {
            corners = DrawnCorners(window);
            // The window's place is saved as a third pair, because the window is gone when the
            // corners are checked.
            corners.emplace_back(static_cast<float>(window.m_x), static_cast<float>(window.m_y));
        });
        ASSERT_EQ(corners.size(), 3u) << job;
        lua_getglobal(bridge.GetState(), "asked");
        const std::string asked = lua_tostring(bridge.GetState(), -1);
        lua_pop(bridge.GetState(), 1);
        // Job 4218 expects the body at x 68 - 5 + 10 = 73 and y 191 - 10 + 20 = 201 from the
        // window's corner, job 1 at 63 and 181.
        const float shift = job == 4218 ? 1.0f : 0.0f;
        EXPECT_EQ(asked, job == 4218 ? "0,0,1;0,0,1;" : "") << job;
        // Both layers move by the script's offset.
        EXPECT_LT(corners[0].first - (corners[2].first + 68 - 5 + 10 * shift), 1.0f) << job;
        EXPECT_GE(corners[0].first - (corners[2].first + 68 - 5 + 10 * shift), 0.0f) << job;
        EXPECT_LT(corners[0].second - (corners[2].second + 191 - 10 + 20 * shift), 1.0f) << job;
        EXPECT_GE(corners[0].second - (corners[2].second + 191 - 10 + 20 * shift), 0.0f) << job;
        // Body and head move together, so their distance is the same 9 and -24 as without a
        // script.
        EXPECT_FLOAT_EQ(corners[1].first - corners[0].first, 9.0f) << job;
        EXPECT_FLOAT_EQ(corners[1].second - corners[0].second, -24.0f) << job;
    }
}

}  // namespace
