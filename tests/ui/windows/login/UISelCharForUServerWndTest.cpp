#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "support/FakeServerConnection.h"
#include "support/LoginRecords.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/login/CharacterListTestSupport.h"
#include "ui/windows/login/UICharInfoBalloonText.h"
#include "ui/windows/login/UISelCharForUServerWnd.h"

namespace {

using logintest::BoxAnswer;

constexpr uint32_t kFirstId = 1000;
constexpr uint32_t kFewBackgroundColour = 0xFF102030;
constexpr uint32_t kManyBackgroundColour = 0xFF405060;

class UISelCharForUServerWndTest : public charlisttest::CharacterListTest {
protected:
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
            const int32_t serial = window->GetSerial();
            body(*window);
            NextFrame();
            m_open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
    }
    void Tick(UISelCharForUServerWnd& window, int32_t cell) {
        ClickOn(*window.m_checkBoxes[static_cast<size_t>(cell)]);
    }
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

    bool m_open = false;
};

// ---- The grid ----

struct GridCase {
    int32_t count;
    int32_t width;
    int32_t columns;
    uint32_t background;
};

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
            const UISelCharForUServerWnd::Cell& cell = window.m_cells[static_cast<size_t>(last)];
            EXPECT_EQ(cell.x, 68 + 81 * column) << c.count;
            EXPECT_EQ(cell.y, 191 + 149) << c.count;
            EXPECT_EQ(cell.job, 1) << c.count;
            Draw(window);
            EXPECT_EQ(Pixel(window, 0, 0), c.background) << c.count;
        });
    }
}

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
    const std::vector<uint8_t> expected = {
        0x8C, 0x02, 0x0D, 0x0C, 0x0B, 0x0A, 3, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xEA, 0x03, 0, 0, 0xED, 3, 0, 0, 0,
        0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0,    0, 0, 0, 0};
    EXPECT_EQ(server.SentPackets()[0], expected);
    EXPECT_FALSE(m_open);
}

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
    character.baseExperience = 0xFFFFFFFB;
    character.hp = 1234;
    character.sp = -3;
    character.stats = {1, 2, 3, 4, 5, 99};
    AddCharacter(character);
    WithWindow([&](UISelCharForUServerWnd& window) {
        // Column 1, row 0.
        Hover(window, 27 + 81 + 10, 150);
        UICharInfoBalloonText* balloon = BalloonOf(window);
        ASSERT_NE(balloon, nullptr);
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
        EXPECT_EQ(BalloonOf(window)->m_width, 140);
        EXPECT_EQ(BalloonOf(window)->m_lines[1], "Char0");
    });
}

TEST_F(UISelCharForUServerWndTest, TheBandBetweenTheRowsAndEmptySlotsShowNoBalloon) {
    AddCharacters(8);
    WithWindow([&](UISelCharForUServerWnd& window) {
        for (int32_t y : {211, 230, 249}) {
            Hover(window, 27 + 10, 150);
            ASSERT_NE(BalloonOf(window), nullptr) << y;
            Hover(window, 27 + 10, y);
            EXPECT_EQ(BalloonOf(window), nullptr) << y;
        }
        // Second row: slot 6 has a character, slot 8 none.
        Hover(window, 27 + 10, 250);
        ASSERT_NE(BalloonOf(window), nullptr);
        EXPECT_EQ(BalloonOf(window)->m_lines[1], "Char6");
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
        EXPECT_EQ(balloon->m_x, kScreenWidth - 140 + 3);
        // Low on the screen: the balloon goes up.
        Hover(window, 27 + 10, 364);
        balloon = BalloonOf(window);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->m_y, kScreenHeight - 200 + 3);
    });
}

TEST_F(UISelCharForUServerWndTest, TheBalloonDrawsLabelAndValuePairsInRows) {
    UICharInfoBalloonText balloon;
    balloon.Create(140, 200);
    balloon.m_lines = {"Name", "Hero", "Job", "Novice", "odd"};
    Draw(balloon);
    EXPECT_EQ(Pixel(balloon, 139, 199), controltest::kKey);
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

}  // namespace
