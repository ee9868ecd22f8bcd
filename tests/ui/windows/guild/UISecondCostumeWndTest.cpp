/*
 * Checks the dressing window, which offers hair colours, hair styles, clothes colours and costumes
 * read from Lua functions and shows the character turning through eight directions. The fixture
 * puts a Lua bridge and the player's current looks into the global client state; a test then loads
 * the script before it opens the window, because the lists are read on opening. The window keeps
 * one chosen index per category and shows the current category in a single list control. The
 * second fixture adds sprite files so that the drawn figure can be checked by its pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"
#include "script/CLuaBridge.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIListBoxNavi.h"
#include "ui/windows/guild/UISecondCostumeWnd.h"


namespace {

using basicwindowtest::BasicWindowTest;

// Three hair colours (values 0-2), two hair styles (11, 12), no clothes
// colours (the function is missing) and two costumes whose text names the
// sex and job the script was asked with.
constexpr const char* kDressScript = R"(
function _get_DressHeadPaletteList(sex, i)
  local names = { "Black", "Red", "Blue" }
  if names[i] then return names[i], i - 1 end
end
function _get_Headstylelist(sex, i)
  if i <= 2 then return "Style " .. i, i + 10 end
end
function _get_dresslist(sex, job, i)
  if i == 1 then return "Plain", 0 end
  if i == 2 then return "Wedding " .. sex .. "/" .. job, 7 end
end
)";

using Costume = UISecondCostumeWnd;

class UISecondCostumeWndTest : public BasicWindowTest {
protected:
    // The looks are given as values, not as list positions. Hair style 12 is the second entry, so
    // the window has to turn it into index 1; hair colour 2 happens to be index 2 as well.
    UISecondCostumeWndTest() {
        m_lua.Init();
        CClientState& state = GetClientState();
        state.m_luaState = &m_lua;
        state.m_charSex = 1;
        state.m_sex = 1;
        state.m_job = 4;
        state.m_headPalette = 2;  // "Blue"
        state.m_headType = 12;    // "Style 2"
        state.m_bodyPalette = 5;
        state.m_bodyStyle = 9;  // not a costume of the list
    }
    // The client state holds a plain pointer to m_lua. The destructor body runs before the members
    // are destroyed, so the pointer is cleared while the bridge still exists.
    ~UISecondCostumeWndTest() override { GetClientState().m_luaState = nullptr; }

    // luaL_dostring gives 0 on success. A failed ASSERT leaves this helper but not the calling
    // test, which goes on without the script functions.
    void LoadScript(const char* script) { ASSERT_EQ(luaL_dostring(m_lua.GetState(), script), 0); }
    static Costume* OpenDressRoom() { return Open<Costume>(); }
    static std::vector<std::string> Texts(const std::vector<Costume::Entry>& list) {
        std::vector<std::string> texts;
        for (const Costume::Entry& entry : list) texts.push_back(entry.text);
        return texts;
    }
    static std::vector<std::string> ListRows(const UIListBoxNavi& list) { return list.m_items; }

    CLuaBridge m_lua;
};

TEST_F(UISecondCostumeWndTest, OpensOnceWithTheScriptListsAndThePlayersCurrentLooks) {
    LoadScript(kDressScript);
    Costume* window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    // A second opening gives the same window back instead of a new one with fresh lists.
    EXPECT_EQ(OpenDressRoom(), window);
    EXPECT_EQ(window->m_width, 395);
    EXPECT_EQ(window->m_height, 205);
    EXPECT_EQ(window->m_x, 280);  // 200 + (800 - 640) / 2
    EXPECT_EQ(window->m_y, 296);  // 200 x 600 / 480 + 46

    EXPECT_EQ(Texts(window->GetList(Costume::kHairColour)), (std::vector<std::string>{"Black", "Red", "Blue"}));
    EXPECT_EQ(Texts(window->GetList(Costume::kHairStyle)), (std::vector<std::string>{"Style 1", "Style 2"}));
    EXPECT_TRUE(window->GetList(Costume::kClothesColour).empty());
    // The text proves that the script was asked with the player's sex 1 and job 4. The reading
    // stops after two entries, where the function returns nothing for the third.
    EXPECT_EQ(Texts(window->GetList(Costume::kCostume)), (std::vector<std::string>{"Plain", "Wedding 1/4"}));

    EXPECT_EQ(window->GetSelectedIndex(Costume::kHairColour), 2);
    EXPECT_EQ(window->GetSelectedIndex(Costume::kHairStyle), 1);
    // The player's clothes colour is 5, but an empty list has no entry to match, so the index
    // falls back to 0.
    EXPECT_EQ(window->GetSelectedIndex(Costume::kClothesColour), 0);
    EXPECT_EQ(window->GetSelectedIndex(Costume::kCostume), 0);  // 9 is not offered: the first
    EXPECT_EQ(window->SelectedValue(Costume::kHairColour), 2);
    EXPECT_EQ(window->SelectedValue(Costume::kHairStyle), 12);
    EXPECT_EQ(window->SelectedValue(Costume::kClothesColour), 0);  // an empty list gives 0

    // The controls: the hair colours listed with "Blue" chosen, the four
    // category names in the combo.
    UIListBoxNavi* list = window->GetEntryList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_id, Costume::kEntryListId);
    EXPECT_EQ(list->m_x, 4);
    EXPECT_EQ(list->m_y, 40);
    EXPECT_EQ(list->m_width, 183);
    EXPECT_EQ(list->m_height, 160);
    EXPECT_EQ(ListRows(*list), (std::vector<std::string>{"Black", "Red", "Blue"}));
    EXPECT_EQ(list->m_selected, 2);
    UIComboBoxDefWnd* combo = window->GetCategoryBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->m_x, 4);
    EXPECT_EQ(combo->m_y, 20);
    EXPECT_EQ(combo->GetSelectedText(), "m2763");
}

TEST_F(UISecondCostumeWndTest, ACategoryRefillsTheListAndAClickChoosesAnEntry) {
    LoadScript(kDressScript);
    Costume* window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    window->SendMsg(window->GetCategoryBox(), Costume::kMsgCategory, Costume::kCostume);
    EXPECT_EQ(window->GetCategory(), Costume::kCostume);
    // The pointer can be kept through the whole test, because changing the category refills this
    // same control.
    UIListBoxNavi* list = window->GetEntryList();
    EXPECT_EQ(ListRows(*list), (std::vector<std::string>{"Plain", "Wedding 1/4"}));
    EXPECT_EQ(list->m_selected, 0);

    // The list marks the row itself before it tells the window, so a click is played by setting
    // the row and then sending the list's id. Row 1 is "Wedding", whose value is 7.
    list->m_selected = 1;
    Press(*window, Costume::kEntryListId);
    EXPECT_EQ(window->GetSelectedIndex(Costume::kCostume), 1);
    EXPECT_EQ(window->SelectedValue(Costume::kCostume), 7);
    // A click beside the rows leaves the choice as it was.
    list->m_selected = -1;
    Press(*window, Costume::kEntryListId);
    EXPECT_EQ(window->GetSelectedIndex(Costume::kCostume), 1);

    // Back in the hair styles, their own choice is kept.
    window->SendMsg(window->GetCategoryBox(), Costume::kMsgCategory, Costume::kHairStyle);
    EXPECT_EQ(ListRows(*list), (std::vector<std::string>{"Style 1", "Style 2"}));
    // Index 1 was chosen here on opening from style 12. It survives the visit to the costumes
    // because each category has its own index.
    EXPECT_EQ(list->m_selected, 1);
    window->SendMsg(window->GetCategoryBox(), Costume::kMsgCategory, Costume::kClothesColour);
    EXPECT_TRUE(ListRows(*list).empty());
}

TEST_F(UISecondCostumeWndTest, TheArrowsTurnThroughEightDirections) {
    Costume* window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDirection(), 0);
    Press(*window, Costume::kTurnLeftId);
    // Left from 0 wraps round to 7 instead of going below zero.
    EXPECT_EQ(window->GetDirection(), 7);
    Press(*window, Costume::kTurnRightId);
    EXPECT_EQ(window->GetDirection(), 0);
    // Seven turns to the right lead from 0 to 7; the eighth, below, wraps back to 0.
    for (int i = 0; i < 7; ++i) Press(*window, Costume::kTurnRightId);
    EXPECT_EQ(window->GetDirection(), 7);
    Press(*window, Costume::kTurnRightId);
    EXPECT_EQ(window->GetDirection(), 0);
    Press(*window, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(Costume::kWindowId), nullptr);
}

// No script is loaded at first: the window still opens, each list is empty and each selected value
// is 0.
TEST_F(UISecondCostumeWndTest, WithoutTheScriptFunctionsEveryListIsEmpty) {
    Costume* window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    for (int32_t category = 0; category < Costume::kCategoryCount; ++category) {
        EXPECT_TRUE(window->GetList(category).empty()) << category;
        EXPECT_EQ(window->SelectedValue(category), 0) << category;
    }
    // Reopening reads the lists again.
    g_windowMgr.DeleteWindow(Costume::kWindowId);
    LoadScript(kDressScript);
    window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetList(Costume::kHairColour).size(), 3u);
}

// A female novice whose body shows a 4 x 4 green image standing in every
// direction but 7, where it is grey; its point lies 40 pixels above the feet.
class UISecondCostumeFigureTest : public UISecondCostumeWndTest {
protected:
    // The base constructor has already set up Lua and the looks; sex and job are replaced here so
    // that the client looks for the body files written below.
    UISecondCostumeFigureTest() {
        // Registered with the cache by address, so they are static and outlive each test's
        // fixture.
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
        GetClientState().InitSpriteNameTables();
        CUIResourceMgr::CreateInstance();
        CClientState& state = GetClientState();
        state.m_charSex = 0;
        state.m_sex = 0;
        state.m_job = 0;
        testkit::ActionWriter writer(0x0205);
        // One action for each direction, in order. Only direction 7 uses the second, grey image;
        // the y of -40 lifts the clip above the feet.
        for (int32_t direction = 0; direction < Costume::kDirections; ++direction) {
            testkit::ActionFileClip clip;
            clip.clip.spriteIndex = direction == 7 ? 1 : 0;
            clip.clip.spriteType = CSprRes::kTrueColourList;
            clip.clip.y = -40;
            testkit::ActionFileMotion motion;
            motion.clips = {clip};
            writer.Action({motion});
        }
        // A u8 literal has its own character type in C++20, hence the cast to the plain characters
        // that WriteDataFile takes. The files must exist before a test opens the window.
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/인간족/몸통/여/초보자_여.act"), writer.Bytes());
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/인간족/몸통/여/초보자_여.spr"),
                      testkit::SpriteWriter(0x0200)
                          .TrueColourImage(4, 4, std::vector<uint32_t>(16, 0xFF00F000))
                          .TrueColourImage(4, 4, std::vector<uint32_t>(16, 0xFF808080))
                          .Bytes());
    }
    ~UISecondCostumeFigureTest() override { CUIResourceMgr::DestroyInstance(); }
};

// The character stands with its feet at (395 - 104, 205 - 35) = (291, 170):
// its image, centred on the point 40 pixels higher, covers 289-292 x 128-131.
TEST_F(UISecondCostumeFigureTest, TheCharacterStandsAtItsPlaceAndTurnsWithTheArrows) {
    Costume* window = OpenDressRoom();
    ASSERT_NE(window, nullptr);
    Draw(*window);
    // Two opposite corners of the 4 x 4 image, then the pixels just right of and just below it,
    // pin down both place and size. The mask leaves the alpha byte out.
    EXPECT_EQ(Pixel(*window, 289, 128) & 0xFFFFFF, 0x00F000u);
    EXPECT_EQ(Pixel(*window, 292, 131) & 0xFFFFFF, 0x00F000u);
    EXPECT_NE(Pixel(*window, 293, 131) & 0xFFFFFF, 0x00F000u);
    EXPECT_NE(Pixel(*window, 289, 132) & 0xFFFFFF, 0x00F000u);
    // One left turn wraps from 0 to 7, the one direction with the grey image.
    Press(*window, Costume::kTurnLeftId);  // direction 7
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 290, 129) & 0xFFFFFF, 0x808080u);
}

}  // namespace
