/*
 * Checks the monster information window from the outside: a test builds a raw packet, sends it as
 * a window message, and compares the texts and positions that reach the fake rasterizer. The
 * inspected monster's id and name come from a game mode the fixture owns, so they are set before a
 * window is opened. Balloon tests run their steps inside a second, recording game mode, while the
 * sprite test counts pixels on the window's own surface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "InfoWindowTestSupport.h"
#include "actor/CActorNameCard.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/info/UIMonsterInfoWnd.h"

namespace {

// The monster information packet: class, level, size, HP, defence, race,
// magic defence, element code and the nine resistances 11, 12, ... 19.
std::vector<uint8_t> InfoPacket(int16_t classId, int16_t level, int16_t size, int32_t hp, int16_t defence,
                                int16_t race, int16_t magicDefence, int16_t elementCode) {
    std::vector<uint8_t> bytes;
    // Appends the low byte first and drops everything above 16 bits, so -7 becomes F9 FF. The
    // 32-bit HP therefore takes two calls: 70000 is 0x11170 and goes out as 70 11 01 00.
    auto u16 = [&bytes](int32_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    u16(0x018C);
    u16(classId);
    u16(level);
    u16(size);
    u16(hp);
    u16(hp >> 16);
    u16(defence);
    u16(race);
    u16(magicDefence);
    u16(elementCode);
    // These nine single bytes follow ten 16-bit values, which makes the packet 29 bytes long.
    for (uint8_t k = 1; k <= 9; ++k) bytes.push_back(static_cast<uint8_t>(10 + k));
    return bytes;
}

class UIMonsterInfoWndTest : public infotest::InfoWindowTest {
protected:
    // The base set-up goes first because it resets the client state and mode host. With no formats
    // given, text i reads "m<i>", so an expected "m406" names the message id directly.
    void SetUp() override {
        InfoWindowTest::SetUp();
        WriteMessageTable({});
        SetLiveGameMode(&m_gameMode);
        m_gameMode.GetNameCards().SetName(3001, "Abc#2");
        m_gameMode.GetNameCards().SetName(3002, std::string(20, 'W'));  // 120 pixels wide
        m_gameMode.m_inspectedMonsterId = 3001;
    }
    // The live mode pointer is cleared before the base class removes the windows; the mode itself
    // lives until the fixture is destroyed.
    void TearDown() override {
        SetLiveGameMode(nullptr);
        InfoWindowTest::TearDown();
    }

    // The result is null if the manager returns no window or one of another type, so each test
    // asserts on it before use.
    static UIMonsterInfoWnd* OpenMonsterWindow() {
        return dynamic_cast<UIMonsterInfoWnd*>(g_windowMgr.MakeWindow(UIMonsterInfoWnd::kWindowId));
    }
    // Only the address is passed, without a length. Callers hand in a temporary packet that dies
    // at the end of their statement, so the pointer is good just for the duration of the message.
    static void SendInfo(UIWindow* window, const std::vector<uint8_t>& packet) {
        window->SendMsg(nullptr, UIMonsterInfoWnd::kMsgSetInfo, reinterpret_cast<intptr_t>(packet.data()));
    }
    // Clearing the list first limits the result to this one draw. DrawnAt reads the same list, so
    // it can be used afterwards too.
    std::vector<std::string> Draw(UIMonsterInfoWnd* window) {
        m_rasterizer.draws.clear();
        window->OnDraw();
        return TextDraws();
    }

    CGameMode m_gameMode;
};

// Both windows stay open together, so a record or monster id shared between them would show up in
// the first window's values. The HP of 70000 needs both halves of the field: the low one alone
// would read 4464.
TEST_F(UIMonsterInfoWndTest, EveryRequestMakesANewWindowWithItsOwnRecordAndMonster) {
    UIMonsterInfoWnd* first = OpenMonsterWindow();
    ASSERT_NE(first, nullptr);
    SendInfo(first, InfoPacket(1002, 5, 1, 70000, 10, 3, 7, 2));
    m_gameMode.m_inspectedMonsterId = 3002;
    UIMonsterInfoWnd* second = OpenMonsterWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    SendInfo(second, InfoPacket(1003, 9, 2, 5, 1, 1, 1, 1));

    EXPECT_EQ(first->m_width, 400);
    EXPECT_EQ(first->m_height, 200);
    EXPECT_EQ(first->m_x, 0);
    EXPECT_EQ(first->m_y, 0);
    EXPECT_EQ(first->GetActorId(), 3001);
    EXPECT_EQ(second->GetActorId(), 3002);
    EXPECT_EQ(first->GetInfo().level, 5);
    EXPECT_EQ(first->GetInfo().hp, 70000);
    EXPECT_EQ(second->GetInfo().level, 9);
    EXPECT_EQ(first->GetMonsterName(), "Abc");
    EXPECT_EQ(second->GetMonsterName(), std::string(20, 'W'));
}

TEST_F(UIMonsterInfoWndTest, TheRecordIsDrawnInItsTwoColumnsAndNineBoxes) {
    UIMonsterInfoWnd* window = OpenMonsterWindow();
    ASSERT_NE(window, nullptr);
    // Size 1 is expected as m444 (443 + 1), and element code 47 as m421, since 47 modulo 20 is 7
    // and 414 + 7 is 421. The -7 shows that magic defence keeps its sign.
    SendInfo(window, InfoPacket(1002, 5, 1, 70000, 10, 3, -7, 47));
    const std::vector<std::string> draws = Draw(window);
    for (const char* draw :
         {"m406@17,3", "m406@16,2", "m407@120,30", "Abc@160,30", "m408@120,50", "5@160,50", "m409@120,70",
          "70000@160,70", "m270@120,90", "10@160,90", "m410@260,30", "m444@300,30", "m411@260,50",
          "Plant@300,50", "m412@260,70", "-7@300,70", "m413@260,90", "m421@300,90",
          // "m415:11" is 42 pixels wide: centred in 70 at +14, 2 down.
          "m415:11@134,112", "m416:12@134,130", "m417:13@134,148", "m418:14@214,112", "m419:15@214,130",
          "m420:16@214,148", "m421:17@294,112", "m422:18@294,130", "m423:19@294,148"}) {
        // Only presence is checked, so extra texts or another drawing order would still pass.
        EXPECT_NE(std::find(draws.begin(), draws.end(), draw), draws.end()) << draw;
    }
}

// The expected texts are lists because DrawnAt returns every text at a spot. An empty list means
// nothing may be drawn there, and a text drawn twice fails as well.
struct ValueCase {
    int16_t size;
    int16_t race;
    int16_t elementCode;
    std::vector<std::string> sizeText;
    std::vector<std::string> raceText;
    std::vector<std::string> elementText;
};

class UIMonsterInfoWndValueTest : public UIMonsterInfoWndTest,
                                  public testing::WithParamInterface<ValueCase> {};

TEST_P(UIMonsterInfoWndValueTest, ValuesOutsideTheirNamesAreLeftOut) {
    const ValueCase& c = GetParam();
    UIMonsterInfoWnd* window = OpenMonsterWindow();
    ASSERT_NE(window, nullptr);
    SendInfo(window, InfoPacket(1002, 1, c.size, 1, 1, c.race, 1, c.elementCode));
    Draw(window);
    EXPECT_EQ(DrawnAt(300, 30), c.sizeText);
    EXPECT_EQ(DrawnAt(300, 50), c.raceText);
    EXPECT_EQ(DrawnAt(300, 90), c.elementText);
}

// Sizes 0 to 2 and races 0 to 9 have names; the values just outside, -1 with 3 or 10, draw
// nothing. Element codes go by their remainder modulo 20: 20 gives 0 and m414, 29 gives 9 and
// m423, while 15 and 30 leave 15 and 10, which have no name.
INSTANTIATE_TEST_SUITE_P(Values, UIMonsterInfoWndValueTest,
                         testing::Values(ValueCase{0, 0, 0, {"m443"}, {"Unknown"}, {"m414"}},
                                         ValueCase{2, 9, 20, {"m445"}, {"Dragon"}, {"m414"}},
                                         ValueCase{1, 1, 47, {"m444"}, {"Undead"}, {"m421"}},
                                         ValueCase{3, 10, 15, {}, {}, {}}, ValueCase{-1, -1, -3, {}, {}, {}},
                                         ValueCase{0, 5, 29, {"m443"}, {"Marine"}, {"m423"}},
                                         ValueCase{0, 5, 30, {"m443"}, {"Marine"}, {}}));

TEST_F(UIMonsterInfoWndTest, ANullRecordKeepsTheOldValuesAndRedraws) {
    UIMonsterInfoWnd* window = OpenMonsterWindow();
    ASSERT_NE(window, nullptr);
    SendInfo(window, InfoPacket(1002, 42, 1, 1, 1, 1, 1, 1));
    // Updating the surface between the two messages is meant to keep the redraw flag checked below
    // from being a leftover of the first record.
    window->UpdateSurface(0);
    window->SendMsg(nullptr, UIMonsterInfoWnd::kMsgSetInfo, 0);
    EXPECT_EQ(window->m_needRedraw, 1);
    EXPECT_EQ(window->GetInfo().level, 42);
    const std::vector<std::string> draws = Draw(window);
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42@160,50"), draws.end());
}

TEST_F(UIMonsterInfoWndTest, ALongNameIsShortenedAndShownWholeInTheBalloonOnHover) {
    m_gameMode.m_inspectedMonsterId = 3002;
    UIMonsterInfoWnd* window = nullptr;
    std::vector<std::string> outside;
    std::vector<std::string> inside;
    std::vector<std::string> shown;
    // A failed assertion in the lambda leaves just the lambda, so the results are gathered in
    // outer variables and checked after the run. If the window is missing, `shown` stays empty and
    // the size check below stops the test.
    RunInGame([&] {
        window = OpenMonsterWindow();
        ASSERT_NE(window, nullptr);
        // The hover points below are relative to the window. Off the origin, a mix-up with screen
        // coordinates would show: y 31 on the screen lies above a window placed at y 60.
        window->Move(50, 60);
        Draw(window);
        shown = DrawnAt(160, 30);
        CMode* mode = g_modeHost.GetCurrentMode();
        window->OnMouseHover(160, 35);  // left of the name line
        window->OnMouseHover(200, 42);  // below it
        // No balloon and a balloon without lines both count as nothing shown.
        if (mode->GetBalloon() != nullptr) outside = mode->GetBalloon()->m_lines;
        window->OnMouseHover(259, 31);
        ASSERT_NE(mode->GetBalloon(), nullptr);
        inside = mode->GetBalloon()->m_lines;
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown[0].size(), 20u);
    EXPECT_EQ(shown[0].substr(shown[0].size() - 3), "...");
    EXPECT_TRUE(outside.empty());
    EXPECT_EQ(inside, (std::vector<std::string>{std::string(20, 'W')}));
}

TEST_F(UIMonsterInfoWndTest, AShortNameShowsNoBalloon) {
    // Starts as true so that the test fails if the body ends before it reads the balloon.
    bool balloon = true;
    RunInGame([&] {
        UIMonsterInfoWnd* window = OpenMonsterWindow();
        ASSERT_NE(window, nullptr);
        window->OnMouseHover(200, 35);
        balloon = g_modeHost.GetCurrentMode()->GetBalloon() != nullptr;
    });
    EXPECT_FALSE(balloon);
}

TEST_F(UIMonsterInfoWndTest, OkAndEnterRemoveTheWindowOtherButtonsDoNot) {
    UIMonsterInfoWnd* window = OpenMonsterWindow();
    ASSERT_NE(window, nullptr);
    // The serial is taken while the window exists, so later lookups need not touch a pointer to a
    // removed window.
    const int32_t serial = window->GetSerial();
    window->SendMsg(nullptr, kWndMsgCommand, 170);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(serial), window);
    window->SendMsg(nullptr, kWndMsgEnter);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.FindWindowBySerial(serial), nullptr);
}

TEST_F(UIMonsterInfoWndTest, TheSpriteIsDrawnOnlyWhenBothItsFilesExist) {
    // The cache is a singleton that is given the addresses of these objects, so they must outlast
    // the test.
    static CActRes actType;
    static CSprRes sprType;
    CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
    CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
    // 1003 entries make 1002, the class id sent below, the last valid index.
    GetClientState().m_jobNames.assign(1003, "");
    GetClientState().m_jobNames[1002] = "blobby";
    const std::string folder = reinterpret_cast<const char*>(u8"sprite/몬스터/");
    // All 64 pixels use palette entry 1, red 200, which is the 0xC80000 counted below.
    WriteDataFile(folder + "blobby.spr", testkit::SpriteWriter(0x0101)
                                             .RawImage(8, 8, std::vector<uint8_t>(64, 1))
                                             .PaletteEntry(1, 200, 0, 0)
                                             .Bytes());

    UIMonsterInfoWnd* window = OpenMonsterWindow();
    ASSERT_NE(window, nullptr);
    SendInfo(window, InfoPacket(1002, 1, 0, 1, 1, 0, 1, 0));
    // Counts the sprite's red pixels inside its box.
    auto redPixels = [window] {
        int32_t count = 0;
        const CDCBitmap* surface = window->GetSurface();
        for (int32_t y = 19; y < 19 + 152; ++y) {
            for (int32_t x = 2; x < 2 + 116; ++x) {
                const uint32_t pixel = surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + x];
                // The mask ignores the top byte, so only the colour is compared.
                if ((pixel & 0xFFFFFF) == 0xC80000) ++count;
            }
        }
        return count;
    };
    // Only the .spr file exists at this point, so the box must hold no red.
    window->OnDraw();
    EXPECT_EQ(redPixels(), 0);

    testkit::ActionFileClip clip;
    clip.clip.spriteIndex = 0;
    testkit::ActionFileMotion motion;
    motion.clips = {clip};
    WriteDataFile(folder + "blobby.act", testkit::ActionWriter(0x0205).Action({motion}).Bytes());
    // The same window is drawn again without a new record, so the files must be looked up again
    // after the earlier miss. The expected 64 is the full 8 x 8 image, unscaled and entirely
    // inside the box.
    window->OnDraw();
    EXPECT_EQ(redPixels(), 64);
}

}  // namespace
