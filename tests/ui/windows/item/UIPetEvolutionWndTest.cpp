/*
 * Opens the pet evolution window for a pair of eggs and checks its buttons, the request it sends
 * and what it draws. A Lua script supplies pet classes, names and picture names, and a written
 * recipe file feeds the evolution manager, which must be created before the window is opened. The
 * pair then decides the material list, which OK compares with the inventory in the client state
 * and with the accessory in the global pet record. The tests read the results from the window's
 * children, the fake server's packets, the pending chat lines and the drawn pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ItemCollectionTestSupport.h"
#include "app/ClientPetRecord.h"
#include "data/CPetEvolutionMgr.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/InterfaceBitmaps.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/item/UIItemCollectionWnd.h"
#include "ui/windows/item/UIPetEvolutionWnd.h"

namespace {

using namespace itemcollectiontest;

// Egg items 9001 to 9003 hold pet classes 1001 to 1003; 1003 has no name.
// Each class has a picture of its own name; 1003's file is missing.
constexpr const char* kEvolutionPetScript = R"lua(
function GetPetJTID_by_PetEggITID(egg)
  if egg >= 9001 and egg <= 9003 then return egg - 8000 end
  return -1
end
function GetPetString(class)
  if class == 1001 then return "Blob" end
  if class == 1002 then return "Bigblob" end
  return nil
end
function GetPetIllustName_V3(class, accessory) return "pet" .. class .. ".bmp" end
)lua";

// Egg 9001 becomes 9002 with two Red Potions, two Swords and three Fly
// Cards; it becomes 9003 without a recipe.
constexpr const char* kEvolutionRecipes =
    "InsertEvolutionRecipeLGU(9001, 9002, 501, 2)\n"
    "InsertEvolutionRecipeLGU(9001, 9002, 1201, 2)\n"
    "InsertEvolutionRecipeLGU(9001, 9002, 4001, 3)\n";

// In the requests the target eggs appear low byte first: 9002 is 0x232A, sent as 2A 23, and 9003
// is 0x232B, sent as 2B 23.
constexpr int32_t kPetEgg = 9001;
constexpr int32_t kEvolvedEgg = 9002;
// This egg leads to class 1003, which has neither a name nor a picture file, so it also serves the
// tests of those two cases.
constexpr int32_t kEggWithoutRecipe = 9003;

// Colours of the test pictures (0xAARRGGBB as the window's surface keeps them).
constexpr uint32_t kLeftPicture = 0x2040C0;
// The values leave out the alpha byte: it is added when a picture is written and masked off when a
// pixel is read.
constexpr uint32_t kRightPicture = 0x10A010;
constexpr uint32_t kArrow = 0x0000FF;
constexpr uint32_t kShadow = 0x9B9B9B;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// The pet record and the evolution manager are global, so both are cleaned up here to keep one
// test from shaping the next.
class UIPetEvolutionWndTest : public ItemCollectionTest {
protected:
    UIPetEvolutionWndTest() {
        // An accessory left in the record would make OK refuse, so it starts empty.
        g_petRecord = ClientPetRecord{};
        // luaL_dostring gives 0 on success. EXPECT is used because a gtest ASSERT returns from its
        // function, which a constructor does not allow.
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kEvolutionPetScript), 0);
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
            // OK and Cancel get different sizes, so the position test notices when one button is
            // placed by the size of the other.
            WriteInterfaceBitmap(std::string("btn_big_ok") + suffix, 60, 20, 0x808080);
            WriteInterfaceBitmap(std::string("btn_big_cancel") + suffix, 50, 24, 0x808080);
        }
    }
    ~UIPetEvolutionWndTest() override {
        // Each test loads its own recipes, so the manager must not live on with the old ones.
        CPetEvolutionMgr::DestroyInstance();
        g_petRecord = ClientPetRecord{};
    }

    void LoadRecipes(const std::string& recipes) {
        // The recipe lines run when the script is loaded, and main is added behind them to report
        // success. The script must be on disk before the manager is created.
        testkit::WriteDiskFile(m_client.File("system/PetEvolutionCln_van.lub"),
                               recipes + "function main() return true, \"good\" end\n");
        // A failure here ends just this helper, and the calling test goes on without recipes.
        ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    }

    // An inventory entry of `count` items of `id` at `index`.
    static void Hold(int32_t index, int32_t id, int32_t count, uint8_t identified = 1) {
        // Every call adds a stack of its own, so a test can hold the same item at two indexes, one
        // identified and one not.
        ITEM_RECORD item = Item(id, 2);
        item.m_index = index;
        item.m_count = count;
        item.m_identified = identified;
        GetClientState().AddItem(item, false);
    }

    // Window 261 as the pet window opens it: made, then told the pair.
    static UIPetEvolutionWnd* OpenEvolution(int32_t petEgg, int32_t evolvedEgg) {
        // If the window is already open the same one comes back and simply gets the new pair. Null
        // means it could not be made, so callers assert first.
        auto* window = dynamic_cast<UIPetEvolutionWnd*>(g_windowMgr.MakeWindow(UIPetEvolutionWnd::kWindowId));
        if (window != nullptr) window->SendMsg(nullptr, UIPetEvolutionWnd::kMsgSetPets, petEgg, evolvedEgg);
        return window;
    }

    static std::vector<UITextButton*> TextButtons(const UIWindow& window) {
        // The buttons keep the order of the window's children; the test of the names relies on the
        // current pet coming before the evolved one.
        std::vector<UITextButton*> buttons;
        for (UIWindow* child : window.GetChildren()) {
            if (auto* button = dynamic_cast<UITextButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }

    static std::vector<std::pair<std::string, uint32_t>> Notices() {
        std::vector<std::pair<std::string, uint32_t>> lines;
        // The lines are taken out of the queue, so a second call returns just what was added since
        // the first.
        for (const auto& line : g_windowMgr.TakePendingChatLines()) lines.emplace_back(line.text, line.colour);
        return lines;
    }

    static uint32_t Rgb(const UIWindow& window, int32_t x, int32_t y) { return Pixel(window, x, y) & 0xFFFFFFu; }
};

TEST_F(UIPetEvolutionWndTest, TheWindowIsCentredWithItsButtonsInTheLowerRightCorner) {
    LoadRecipes(kEvolutionRecipes);
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 290);
    EXPECT_EQ(window->m_height, 400);
    // On the 800 x 600 screen this gives 255, 100.
    EXPECT_EQ(window->m_x, (800 - 290) / 2);
    EXPECT_EQ(window->m_y, (600 - 400) / 2);
    UIWindow* ok = nullptr;
    UIWindow* cancel = nullptr;
    for (UIWindow* child : window->GetChildren()) {
        // The buttons are found by id, so the order of the children does not matter here.
        if (child->m_id == UIPetEvolutionWnd::kOkId) ok = child;
        if (child->m_id == UIPetEvolutionWnd::kCancelId) cancel = child;
    }
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    // OK leaves room for a button of its own width to its right.
    EXPECT_EQ(ok->m_x, 290 - 2 * 60 - 20);
    // The bottom edges line up 10 pixels above the window's edge although the heights differ: 370
    // + 20 and 366 + 24 are both 390.
    EXPECT_EQ(ok->m_y, 400 - 20 - 10);
    EXPECT_EQ(cancel->m_x, 290 - 50 - 10);
    EXPECT_EQ(cancel->m_y, 400 - 24 - 10);
}

TEST_F(UIPetEvolutionWndTest, ThePairGivesTheNameButtonsAndTheMaterialList) {
    LoadRecipes(kEvolutionRecipes);
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_petEggItem, kPetEgg);
    EXPECT_EQ(window->m_targetEggItem, kEvolvedEgg);
    // Each pair holds an item id and the needed count, in the order in which the script inserted
    // them.
    EXPECT_EQ(window->m_materials, (std::vector<std::pair<int32_t, int32_t>>{{501, 2}, {1201, 2}, {4001, 3}}));

    // The material buttons in recipe order, one row of 20 pixels each.
    ASSERT_EQ(window->m_materialButtons.size(), 3u);
    const char* const names[] = {"Red Potion", "Sword", "Fly Card"};
    const int32_t ids[] = {501, 1201, 4001};
    for (size_t k = 0; k < 3; ++k) {
        const UITextButton* button = window->m_materialButtons[k];
        EXPECT_EQ(button->m_caption, names[k]);
        // A button's id is the item id itself, which is how a click tells the window what to
        // describe.
        EXPECT_EQ(button->m_id, ids[k]);
        EXPECT_EQ(button->m_x, 10);
        // The rows lie at 230, 250 and 270.
        EXPECT_EQ(button->m_y, 230 + 20 * static_cast<int32_t>(k));
        EXPECT_EQ(button->m_textColour, 0xFF6464u);
        EXPECT_EQ(button->m_hoverColour, 0x9B9B9Bu);
        EXPECT_TRUE(button->m_outlined);
        EXPECT_TRUE(button->m_underlined);
    }

    // The two pet names, each centred in a 90-pixel box at its place.
    std::vector<const UITextButton*> petNames;
    for (const UITextButton* button : TextButtons(*window)) {
        // The name buttons carry the ids of the eggs, which sets them apart from the material
        // buttons.
        if (button->m_id == kPetEgg || button->m_id == kEvolvedEgg) petNames.push_back(button);
    }
    ASSERT_EQ(petNames.size(), 2u);
    EXPECT_EQ(petNames[0]->m_caption, "Blob");
    // A name 50 pixels wide would start at 10 + (90 - 50) / 2 = 30. The right box begins at 290 -
    // 100 = 190.
    EXPECT_EQ(petNames[0]->m_x, 10 + (90 - petNames[0]->m_width) / 2);
    EXPECT_EQ(petNames[0]->m_y, 171);
    EXPECT_EQ(petNames[1]->m_caption, "Bigblob");
    EXPECT_EQ(petNames[1]->m_x, 290 - 100 + (90 - petNames[1]->m_width) / 2);
    EXPECT_EQ(petNames[1]->m_y, 171);
    // The name must be narrower than its box, or the centring offset would no longer be positive.
    EXPECT_LT(petNames[1]->m_width, 90);
}

// A name or material click (message 98 from the text button) shows that
// item's description as an identified item.
TEST_F(UIPetEvolutionWndTest, AClickOnAMaterialShowsItsDescription) {
    LoadRecipes(kEvolutionRecipes);
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    // at() throws if the list is too short, so a missing button fails the test at this spot.
    UITextButton* sword = window->m_materialButtons.at(1);
    // A click is a press followed by a release on the button; both are needed before the
    // description window is looked up.
    sword->OnLBtnDown(1, 1);
    sword->OnLBtnUp(1, 1);
    auto* description = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(12));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(ItemIdOf(description->m_item), 1201);
    EXPECT_EQ(description->m_item.m_identified, 1);
}

// OK: every material in the needed count and no accessory, else a red
// notice and nothing sent.
TEST_F(UIPetEvolutionWndTest, OkChecksTheMaterialsAndTheAccessoryBeforeItSends) {
    // The index matters beyond the lookup: the request names each stack by its inventory index,
    // not by its item id.
    struct Held {
        int32_t index;
        int32_t id;
        int32_t count;
        uint8_t identified;
    };
    struct Case {
        const char* what;
        int32_t evolvedEgg;
        std::vector<Held> inventory;
        int32_t accessory;
        std::vector<uint8_t> sent;  // empty: nothing sent, the window stays
        const char* notice;         // null: none
    };
    // The length 20 is 8 bytes of header and egg plus 3 pairs of 4 bytes. The pairs are index and
    // count: 3 and 2, 4 and 2, 6 and 3. The counts are those of the recipe, so 2 is sent for the
    // stack of 5.
    const std::vector<uint8_t> allThree{0xFB, 0x09, 20, 0, 0x2A, 0x23, 0, 0,  // 0x09FB, 20, egg 9002
                                        3,    0,    2,  0, 4,    0,    2, 0, 6, 0, 3, 0};
    const std::vector<Held> enough{{3, 501, 5, 1}, {4, 1201, 2, 1}, {6, 4001, 4, 1}};
    // An unidentified stack is passed over, so the 9 pieces at index 2 are ignored and index 3 is
    // sent. The first identified stack then decides alone: 1 piece at index 3 refuses although
    // index 5 holds 9. With both a missing material and an accessory, the material notice is the
    // one shown.
    const Case cases[] = {
        {"the second material is short", kEvolvedEgg, {{3, 501, 5, 1}, {4, 1201, 1, 1}, {6, 4001, 4, 1}}, 0, {},
         "m2574"},
        {"the third material is missing", kEvolvedEgg, {{3, 501, 5, 1}, {4, 1201, 2, 1}}, 0, {}, "m2574"},
        {"every material is held: the needed counts are sent", kEvolvedEgg, enough, 0, allThree, nullptr},
        {"an unidentified stack does not count", kEvolvedEgg,
         {{2, 501, 9, 0}, {3, 501, 5, 1}, {4, 1201, 2, 1}, {6, 4001, 4, 1}}, 0, allThree, nullptr},
        {"only the first identified stack is tested", kEvolvedEgg,
         {{3, 501, 1, 1}, {5, 501, 9, 1}, {4, 1201, 2, 1}, {6, 4001, 4, 1}}, 0, {}, "m2574"},
        {"a worn accessory refuses", kEvolvedEgg, enough, 10013, {}, "m2607"},
        {"the materials are checked before the accessory", kEvolvedEgg, {{3, 501, 5, 1}}, 10013, {}, "m2574"},
        {"a pair without a recipe sends no materials", kEggWithoutRecipe, {}, 0,
         {0xFB, 0x09, 8, 0, 0x2B, 0x23, 0, 0}, nullptr},
    };
    LoadRecipes(kEvolutionRecipes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stacks of the case before would come first in the search, so the inventory is emptied
        // for each case.
        GetClientState().ClearItems();
        for (const Held& held : c.inventory) Hold(held.index, held.id, held.count, held.identified);
        g_petRecord.accessory = c.accessory;
        // A new connection for each case starts with an empty packet list.
        testkit::FakeServerConnection server;
        UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, c.evolvedEgg);
        ASSERT_NE(window, nullptr);
        // Lines still waiting from before the click are thrown away, so the check below sees the
        // notice of OK alone.
        Notices();

        ClickChild(*window, UIPetEvolutionWnd::kOkId);

        if (c.sent.empty()) {
            EXPECT_TRUE(server.SentPackets().empty());
            // A refusal leaves the same window open, so the player can still read the list.
            EXPECT_EQ(g_windowMgr.GetWindow(UIPetEvolutionWnd::kWindowId), window);
        } else {
            // Exactly one request goes out, and the window closes with it.
            EXPECT_EQ(server.SentPackets(), std::vector<std::vector<uint8_t>>{c.sent});
            EXPECT_EQ(g_windowMgr.GetWindow(UIPetEvolutionWnd::kWindowId), nullptr);
        }
        if (c.notice != nullptr) {
            EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, uint32_t>>{{c.notice, 0x0000FFu}}));
        } else {
            EXPECT_TRUE(Notices().empty());
        }
        // The refused cases leave their window open; removing it makes the next case start with a
        // new one.
        g_windowMgr.RemoveAllWindows();
    }
}

// The request holds at most 63 pairs; a longer recipe is checked in full but
// only its first 63 pairs are sent, with a length that matches them.
TEST_F(UIPetEvolutionWndTest, ARecipeLongerThanTheRequestSendsItsFirstPairs) {
    // The loop gives one recipe of 64 materials, the items 20001 to 20064, one piece each.
    LoadRecipes("for n = 1, 64 do InsertEvolutionRecipeLGU(9001, 9002, 20000 + n, 1) end\n");
    // The indexes run from 101 to 164, so each pair in the packet can be traced to its material.
    for (int32_t n = 1; n <= 64; ++n) Hold(100 + n, 20000 + n, 1);
    testkit::FakeServerConnection server;
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_materials.size(), 64u);
    window->SendMsg(nullptr, kWndMsgCommand, UIPetEvolutionWnd::kOkId);
    ASSERT_EQ(server.SentPackets().size(), 1u);
    const std::vector<uint8_t>& packet = server.SentPackets()[0];
    ASSERT_EQ(packet.size(), 8u + 4u * 63u);
    // 8 + 4 x 63 is 260, or 0x0104, so the value needs both length bytes. It must count the pairs
    // sent, not the 64 in the recipe.
    EXPECT_EQ(packet[2] | (packet[3] << 8), 260);
    // The last pair is the 63rd material: index 163, count 1.
    EXPECT_EQ(packet[packet.size() - 4], 163);
    // Each pair is two 16-bit numbers, low byte first, so the last count begins 2 bytes before the
    // end and its index 4 bytes before.
    EXPECT_EQ(packet[packet.size() - 2], 1);
}

TEST_F(UIPetEvolutionWndTest, CancelAndTheCloseButtonCloseWithoutSending) {
    LoadRecipes(kEvolutionRecipes);
    // Both ids must lead to the same result: the window is gone and no packet was sent.
    for (const int32_t id : {UIPetEvolutionWnd::kCancelId, kCloseButtonId}) {
        SCOPED_TRACE(id);
        testkit::FakeServerConnection server;
        UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, id);
        EXPECT_EQ(g_windowMgr.GetWindow(UIPetEvolutionWnd::kWindowId), nullptr);
        EXPECT_TRUE(server.SentPackets().empty());
        // A frame passes before the next round opens the window again.
        NextFrame();
    }
}

// A second pair while the window is open replaces the buttons of the first.
TEST_F(UIPetEvolutionWndTest, ASecondPairRebuildsTheList) {
    LoadRecipes(kEvolutionRecipes);
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    // Two pet names and three materials.
    ASSERT_EQ(TextButtons(*window).size(), 5u);

    // The open window is used again, so its old content has to be replaced and not added to.
    EXPECT_EQ(OpenEvolution(kPetEgg, kEggWithoutRecipe), window);
    EXPECT_EQ(window->m_targetEggItem, kEggWithoutRecipe);
    EXPECT_TRUE(window->m_materials.empty());
    EXPECT_TRUE(window->m_materialButtons.empty());
    // Only the current pet has a name; the evolved one has none.
    const std::vector<UITextButton*> buttons = TextButtons(*window);
    // The old buttons must be gone from the children at once, before the next frame, or they would
    // still be found here.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->m_caption, "Blob");
    NextFrame();  // the removed buttons go
}

// The pictures, the arrow and the texts where the window puts them: each
// picture with its shadow two pixels down and right and a black outline.
TEST_F(UIPetEvolutionWndTest, TheWindowDrawsBothPicturesTheArrowAndTheTexts) {
    LoadRecipes(kEvolutionRecipes);
    // The file name is the one the pet script returns for the class, looked up below the texture
    // folder.
    WriteDataFile("texture/pet1001.bmp", testkit::SolidBmpFile(40, 30, 0xFF000000 | kLeftPicture));
    WriteDataFile("texture/pet1002.bmp", testkit::SolidBmpFile(50, 30, 0xFF000000 | kRightPicture));
    WriteInterfaceBitmap("img_next.bmp", 20, 10, 0xFF000000 | kArrow);
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEvolvedEgg);
    ASSERT_NE(window, nullptr);
    // This call also draws the window, so the pixels below come from the same drawing as the
    // texts.
    const std::vector<std::string> texts = DrawnTexts(*window);

    // Left picture: 40 x 30 at (10, 27).
    EXPECT_EQ(Rgb(*window, 10, 27), kBlack);
    // The picture covers x 10 to 49 and y 27 to 56, so these points lie on the right and the lower
    // line of the outline.
    EXPECT_EQ(Rgb(*window, 49, 40), kBlack);
    EXPECT_EQ(Rgb(*window, 30, 56), kBlack);
    EXPECT_EQ(Rgb(*window, 30, 40), kLeftPicture);
    // The shadow is the same rectangle moved by 2 and covers x 12 to 51 and y 29 to 58. Thus 51 is
    // its last column, 52 is background again, and 11, 58 lies just left of it.
    EXPECT_EQ(Rgb(*window, 51, 40), kShadow);
    EXPECT_EQ(Rgb(*window, 30, 58), kShadow);
    EXPECT_EQ(Rgb(*window, 52, 40), kWhite);
    EXPECT_EQ(Rgb(*window, 11, 58), kWhite);
    // Right picture: 50 x 30 at (290 - 50 - 10, 27).
    EXPECT_EQ(Rgb(*window, 230, 27), kBlack);
    // The right picture is aligned by its own width: 50 pixels put it at x 230 to 279, with the
    // shadow ending at 281.
    EXPECT_EQ(Rgb(*window, 229, 40), kWhite);
    EXPECT_EQ(Rgb(*window, 250, 40), kRightPicture);
    EXPECT_EQ(Rgb(*window, 281, 40), kShadow);
    EXPECT_EQ(Rgb(*window, 282, 40), kWhite);
    // Arrow: 20 x 10 at ((290 - 20) / 2, (134 - 10) / 2 + 27).
    EXPECT_EQ(Rgb(*window, 135, 89), kArrow);
    // The arrow covers x 135 to 154 and y 89 to 98. Two opposite corners and the points just
    // outside them fix both position and size.
    EXPECT_EQ(Rgb(*window, 154, 98), kArrow);
    EXPECT_EQ(Rgb(*window, 134, 89), kWhite);
    EXPECT_EQ(Rgb(*window, 135, 88), kWhite);
    EXPECT_EQ(Rgb(*window, 155, 98), kWhite);

    EXPECT_TRUE(HasText(texts, "m2567"));
    EXPECT_TRUE(Has(texts, At("m2569", 10, 200)));
    EXPECT_TRUE(Has(texts, At("m2570", 10, 400 - 52)));
    // These are the counts the recipe needs; the inventory plays no part, as the test puts nothing
    // into it.
    const char* const counts[] = {"2", "2", "3"};
    for (size_t k = 0; k < 3; ++k) {
        const UITextButton* button = window->m_materialButtons[k];
        // The cast lets the UTF-8 literal be joined to a std::string also where u8 literals have
        // the type char8_t.
        const std::string count = counts[k] + std::string(reinterpret_cast<const char*>(u8"개"));
        // The count follows the name, 10 pixels behind the end of its button, so its place depends
        // on the width of the caption.
        EXPECT_TRUE(Has(texts, At(count, button->m_x + button->m_width + 10, button->m_y + 1))) << k;
    }
}

// A pet class whose picture is missing gets the no-picture bitmap.
TEST_F(UIPetEvolutionWndTest, APetWithoutAPictureShowsTheNoPictureBitmap) {
    LoadRecipes(kEvolutionRecipes);
    // Class 1001 keeps its own picture, so the test also shows that the replacement is chosen for
    // each side separately.
    WriteDataFile("texture/pet1001.bmp", testkit::SolidBmpFile(40, 30, 0xFF000000 | kLeftPicture));
    WriteDataFile("texture/userinterface/illust/pet_noimage.bmp",
                  testkit::SolidBmpFile(40, 30, 0xFF000000 | kRightPicture));
    // Egg 9003 gives class 1003 and the file name pet1003.bmp, which is never written.
    UIPetEvolutionWnd* window = OpenEvolution(kPetEgg, kEggWithoutRecipe);
    ASSERT_NE(window, nullptr);
    // Called for the drawing it does; the texts are not needed.
    DrawnTexts(*window);
    EXPECT_EQ(Rgb(*window, 30, 40), kLeftPicture);
    // The replacement is 40 pixels wide, so it is placed at 290 - 40 - 10 = 240 and covers x 240
    // to 279. It gets the black outline like any other picture, which the corner at 240, 27 shows.
    EXPECT_EQ(Rgb(*window, 260, 40), kRightPicture);
    EXPECT_EQ(Rgb(*window, 240, 27), kBlack);
}

}  // namespace
