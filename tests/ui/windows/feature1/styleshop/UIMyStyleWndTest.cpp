/*
 * Tests the favourites page together with the text file that keeps its looks between two openings
 * of the shop. A test usually writes the file first, opens the shop so that the records fill the
 * three slots, works on the slots, closes the shop and compares the file with the expected text.
 * That order matters: the file must be there before the shop opens, and it is compared only after
 * the shop has closed. Tests that delete a look run through RunWithBoxes, which answers the
 * question.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StyleShopTestSupport.h"
#include "support/DiskFiles.h"
#include "ui/UIMessageBox.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/styleshop/LikeListFile.h"
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"
#include "ui/windows/feature1/styleshop/UIMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UISlotOfMyStyleWnd.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

using styleshoptest::StyleShopTest;
using Shop = UIStylingShopWnd;

// One record as the file stores it.
std::string Record(const std::string& name, int32_t slot, int32_t palette, int32_t style, int32_t body,
                   int32_t bodyPalette, int32_t top, int32_t mid, int32_t bottom, int32_t robe,
                   const char* end = "\r\n") {
    const std::string e = end;
    // The order of the lines and the star that closes the record must match LikeListFile::Format
    // exactly, because whole files are compared with this text. The line end is a parameter so
    // that a test can write bare line feeds.
    return "characterName:" + name + e + "slotNum:" + std::to_string(slot) + e +
           "headPaletteNum:" + std::to_string(palette) + e + "headStyle:" + std::to_string(style) + e +
           "bodyStyle:" + std::to_string(body) + e + "bodyPaletteNum:" + std::to_string(bodyPalette) + e +
           "topAccNum:" + std::to_string(top) + e + "midAccNum:" + std::to_string(mid) + e +
           "bottomAccNum:" + std::to_string(bottom) + e + "Robe:" + std::to_string(robe) + e + "*" + e;
}

class UIMyStyleWndTest : public StyleShopTest {
protected:
    std::string FilePath() const { return m_client.File("savedata/LikeListInfoFile.lua"); }
    void WriteFavourites(const std::string& text) const { testkit::WriteDiskFile(FilePath(), text); }
    std::string ReadFavourites() const { return testkit::ReadDiskFile(FilePath()); }
    static UIMyStyleWnd& Favourites(Shop& shop) { return *shop.GetFavouritePage(); }
    // Returns null for an empty slot. The pointer leads into the slot's own preview, so it is good
    // only until the look is deleted or the shop closes.
    static const StyleLook* SlotLook(UIMyStyleWnd& page, int32_t slot) {
        const UISlotOfMyStyleWnd* window = page.GetSlot(slot);
        return window != nullptr ? &window->GetPreview()->Look() : nullptr;
    }
    // Removes every window, message boxes included. Pointers taken from the shop are dead
    // afterwards, so a test that goes on must open it again.
    static void CloseShop() { g_windowMgr.RemoveAllWindows(); }
};

TEST_F(UIMyStyleWndTest, TheFileHoldsOneTextRecordPerLookWithCarriageReturns) {
    LikeListRecord record;
    record.characterName = "Mira";
    record.slotNum = 1;
    record.headPaletteNum = 4;
    record.headStyle = 8;
    record.bodyStyle = 1;
    record.bodyPaletteNum = 2;
    // The three accessory numbers are headgear views, not item ids. The items have to be looked up
    // again when a record is loaded.
    record.topAccNum = 31;
    record.midAccNum = 41;
    record.bottomAccNum = 51;
    record.robe = 9;
    EXPECT_EQ(LikeListFile::Format(record), Record("Mira", 1, 4, 8, 1, 2, 31, 41, 51, 9));
}

TEST_F(UIMyStyleWndTest, SavedLooksComeBackInTheirPlacesWithTheirAccessoryItems) {
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIDisplayCharacter& preview = *shop->GetPage(Shop::kHairTabId)->GetPreview();
    // Each look wears an accessory in a different position, so the way from view to item is tried
    // for top, mid and bottom. The values are given by position, so a member added to StyleLook
    // before the last one would shift them.
    const StyleLook looks[] = {
        {0, 0, 0, 5, 0, 4, 1, styleshoptest::kTopView2, 0, 0, 5002, 0, 0},
        {0, 0, 9, 8, 1, 7, 2, 0, styleshoptest::kMidView, 0, 0, 5101, 0},
        {0, 0, 0, 3, 0, 9, 0, 0, 0, styleshoptest::kBottomView, 0, 0, 5201},
    };
    for (const StyleLook& look : looks) {
        preview.SetLook(look);
        // The page takes the first empty slot each time, so the look at index n must come back in
        // slot n.
        ASSERT_TRUE(shop->AddToMyStyle());
    }
    CloseShop();

    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (int32_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const StyleLook* look = SlotLook(Favourites(*shop), slot);
        ASSERT_NE(look, nullptr);
        const StyleLook& saved = looks[slot];
        EXPECT_EQ(look->slotNumber, slot);
        EXPECT_TRUE(look->SameStyleAs(saved));
        // SameStyleAs leaves out the robe and the items, so they are compared one by one.
        EXPECT_EQ(look->robe, saved.robe);
        EXPECT_EQ(look->topItem, saved.topItem);
        EXPECT_EQ(look->midItem, saved.midItem);
        EXPECT_EQ(look->bottomItem, saved.bottomItem);
        EXPECT_EQ(Favourites(*shop).GetDeleteButton(slot)->m_isShown, 1);
        // A slot is 112 x 204 at 362 x 0.33 x slot + 4.
        EXPECT_EQ(Favourites(*shop).GetSlot(slot)->m_width, 112);
        // The fraction is cut off: slot 1 is at 123 (119.46 + 4) and slot 2 at 242 (238.92 + 4).
        EXPECT_EQ(Favourites(*shop).GetSlot(slot)->m_x, static_cast<int32_t>(362 * 0.33 * slot + 4));
        EXPECT_EQ(Favourites(*shop).GetSlot(slot)->GetPreview()->GetShadowX(), 30);
    }
}

TEST_F(UIMyStyleWndTest, OtherCharactersRecordsStayFirstAndUnchanged) {
    // Bram's slot 0 is the same number as Mira's, which is no conflict because places are counted
    // per character.
    const std::string others =
        Record("Bram", 0, 3, 5, 0, 1, 0, 0, 0, 0) + Record("Cleo", 2, 1, 8, 1, 0, 0, 0, 0, 4);
    // Mira's record stands first here, so the expected text also shows that her looks are moved
    // behind those of the others.
    WriteFavourites(Record("Mira", 0, 9, 9, 0, 0, 0, 0, 0, 0) + others +
                    Record("Dana", 7, 1, 1, 1, 1, 1, 1, 1, 1));
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(SlotLook(Favourites(*shop), 0), nullptr);
    EXPECT_EQ(SlotLook(Favourites(*shop), 0)->hairPalette, 9);
    UIDisplayCharacter& preview = *shop->GetPage(Shop::kHairTabId)->GetPreview();
    // Only the hair colour is changed, so the new record has hair style 3 and zeros from the
    // fixture's character. Slot 0 is taken, so it goes to slot 1.
    preview.Look().hairPalette = 4;
    ASSERT_TRUE(shop->AddToMyStyle());
    CloseShop();
    // Mira's looks follow the others in slot order; Dana's slot 7 is dropped.
    EXPECT_EQ(ReadFavourites(),
              others + Record("Mira", 0, 9, 9, 0, 0, 0, 0, 0, 0) + Record("Mira", 1, 4, 3, 0, 0, 0, 0, 0, 0));
}

TEST_F(UIMyStyleWndTest, DeletingTheMiddleLookFreesItsPlaceForTheNextFavourite) {
    WriteFavourites(Record("Mira", 0, 1, 3, 0, 0, 0, 0, 0, 0) + Record("Mira", 1, 2, 5, 0, 0, 0, 0, 0, 0) +
                    Record("Mira", 2, 3, 8, 0, 0, 0, 0, 0, 0));
    // The mode keeps a reference to m_answer, so the value must be set before the question comes
    // up.
    m_answer = kAnswerYes;
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        UIMyStyleWnd& page = Favourites(*shop);
        // The values sent are the same for every slot; only the button passed as the sender tells
        // the page which look to delete.
        page.SendMsg(page.GetDeleteButton(1), kWndMsgCommand, UIMyStyleWnd::kDeleteId, 0, 0, 0);
        EXPECT_NE(page.GetSlot(0), nullptr);
        EXPECT_EQ(page.GetSlot(1), nullptr);
        EXPECT_NE(page.GetSlot(2), nullptr);
        EXPECT_EQ(page.GetDeleteButton(1)->m_isShown, 0);
        EXPECT_EQ(page.GetTurnRightButton(1)->m_isShown, 0);
        // The look in slot 2 is not moved down to close the gap, so the free place is 1 and the
        // next favourite goes there.
        EXPECT_EQ(page.FirstEmptySlot(), 1);
        ASSERT_TRUE(shop->AddToMyStyle());
        EXPECT_NE(page.GetSlot(1), nullptr);
        EXPECT_EQ(page.GetDeleteButton(1)->m_isShown, 1);
        g_windowMgr.RemoveAllWindows();
    });
    // Only the delete question is recorded. AddToMyStyle is called directly here and opens no box,
    // unlike a press on the favourite button.
    EXPECT_EQ(m_modalTexts, (std::vector<std::string>{"m2816"}));
}

TEST_F(UIMyStyleWndTest, ANoToTheDeleteQuestionKeepsTheLook) {
    WriteFavourites(Record("Mira", 0, 1, 3, 0, 0, 0, 0, 0, 0));
    m_answer = kAnswerNo;
    RunWithBoxes([this] {
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        UIMyStyleWnd& page = Favourites(*shop);
        page.SendMsg(page.GetDeleteButton(0), kWndMsgCommand, UIMyStyleWnd::kDeleteId, 0, 0, 0);
        EXPECT_NE(page.GetSlot(0), nullptr);
        g_windowMgr.RemoveAllWindows();
    });
}

TEST_F(UIMyStyleWndTest, TheScanSkipsUnknownLinesAndNeedsTheClosingStar) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> palettes;  // the hair colour of slots 0 to 2; -1 for an empty slot
        std::string rewritten;          // the file after the shop closes
    };
    // The first line, characterName:Mira with its line end, is 20 characters long, so the unknown
    // key lands right behind it, inside the record.
    const std::string withNoise =
        "noise line\r\n" + Record("Mira", 0, 6, 3, 0, 0, 0, 0, 0, 0).insert(20, "colour:red\r\n");
    // In the line feed case the last value read as a name is the robe's 0. The record therefore
    // ends up under the name 0 with its numbers still 0, fills no slot of Mira's and is written
    // back as another character's. In the last case Miranda's look is written back under the name
    // Mira.
    const Case cases[] = {
        {"unknown keys and lines without a colon are passed over",
         withNoise,
         {6, -1, -1},
         Record("Mira", 0, 6, 3, 0, 0, 0, 0, 0, 0)},
        {"a last record without its star",
         Record("Mira", 1, 6, 3, 0, 0, 0, 0, 0, 0) + "characterName:Bram\r\nslotNum:2\r\n",
         {-1, 6, -1},
         Record("Mira", 1, 6, 3, 0, 0, 0, 0, 0, 0)},
        // After a name line ended by a line feed the key "characterName" stays
        // at the line start: every later value is read as the name.
        {"lines ended by a line feed alone lose the record's values",
         Record("Mira", 1, 6, 3, 0, 0, 0, 0, 0, 0, "\n"),
         {-1, -1, -1},
         Record("0", 0, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"a later record for the same place takes it",
         Record("Mira", 2, 6, 3, 0, 0, 0, 0, 0, 0) + Record("Mira", 2, 7, 3, 0, 0, 0, 0, 0, 0),
         {-1, -1, 7},
         Record("Mira", 2, 7, 3, 0, 0, 0, 0, 0, 0)},
        {"names that contain the character's name count as its own",
         Record("Miranda", 0, 5, 3, 0, 0, 0, 0, 0, 0),
         {5, -1, -1},
         Record("Mira", 0, 5, 3, 0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole file is replaced for each case, so what the previous case wrote back does not
        // carry over.
        WriteFavourites(c.text);
        Shop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        for (int32_t slot = 0; slot < 3; ++slot) {
            const StyleLook* look = SlotLook(Favourites(*shop), slot);
            EXPECT_EQ(look != nullptr ? look->hairPalette : -1, c.palettes[static_cast<size_t>(slot)])
                << slot;
        }
        CloseShop();
        // Nothing was changed in the slots, so opening and closing the shop is enough to rewrite
        // the file and drop whatever the scan passed over.
        EXPECT_EQ(ReadFavourites(), c.rewritten);
    }
}

TEST_F(UIMyStyleWndTest, APressPicksTheSlotUnderItAndTheRightEdgeNone) {
    WriteFavourites(Record("Mira", 0, 6, 5, 0, 0, 0, 0, 0, 0) + Record("Mira", 2, 7, 8, 0, 0, 0, 0, 0, 0));
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIMyStyleWnd& page = Favourites(*shop);
    // The favourites tab is shown first so that the checks below can tell whether a double click
    // changed the page.
    Press(*shop, Shop::kFavouriteTabId);
    page.SendMsg(nullptr, kWndMsgCommand, 189, 250, 40, 0);  // 250 / 120 = 2
    EXPECT_EQ(page.GetSelectedSlot(), 2);
    EXPECT_EQ(page.GetSlot(2)->GetPreview()->GetShadowBitmap(), std::string(UIDisplayCharacter::kShadowOn));
    EXPECT_EQ(page.GetSlot(0)->GetPreview()->GetShadowBitmap(), std::string(UIDisplayCharacter::kShadowOff));
    page.SendMsg(nullptr, kWndMsgCommand, 189, 361, 40, 0);  // 361 / 120 = 3: no slot
    // 3 is one past the last slot. It is stored as it is, and the shadow of the slot chosen before
    // goes off.
    EXPECT_EQ(page.GetSelectedSlot(), 3);
    EXPECT_EQ(page.GetSlot(2)->GetPreview()->GetShadowBitmap(), std::string(UIDisplayCharacter::kShadowOff));
    // The double click carries no position and works on the slot chosen by the press before it.
    // That is 3 here, so no look is carried over and the tab stays.
    page.SendMsg(nullptr, 121, 0, 0, 0, 0);
    EXPECT_EQ(shop->GetShownTabId(), Shop::kFavouriteTabId);

    // A double click on a saved look carries it to the hair page.
    page.SendMsg(nullptr, kWndMsgCommand, 189, 10, 40, 0);
    page.SendMsg(nullptr, 121, 0, 0, 0, 0);
    EXPECT_EQ(shop->GetShownTabId(), Shop::kHairTabId);
    EXPECT_EQ(shop->GetPage(Shop::kHairTabId)->GetPreview()->Look().hairPalette, 6);
    EXPECT_EQ(shop->GetPage(Shop::kHairTabId)->GetPreview()->Look().hairStyle, 5);
}

TEST_F(UIMyStyleWndTest, ADamagedFileIsReportedAndLeftAsItIs) {
    // The length 9 is needed because the text starts with a zero byte; without it the string would
    // end there and nothing would be appended. The record in front is well formed, so the empty
    // slot below shows that damage anywhere discards the whole file.
    const std::string damaged = Record("Mira", 0, 6, 3, 0, 0, 0, 0, 0, 0) + std::string("\0\x01garbage", 9);
    WriteFavourites(damaged);
    const size_t before = g_windowMgr.GetWindowList().size();
    Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(SlotLook(Favourites(*shop), 0), nullptr);
    EXPECT_TRUE(Favourites(*shop).IsFileDamaged());
    bool reported = false;
    // No game mode is running here to answer a modal box, so the report is looked for among the
    // open windows.
    for (UIWindow* window : g_windowMgr.GetWindowList()) {
        if (const auto* box = dynamic_cast<const UIMessageBox*>(window))
            reported = reported || box->m_formatText.find("LikeListInfoFile.lua") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    // The shop itself accounts for one new window; anything beyond that includes the report.
    EXPECT_GT(g_windowMgr.GetWindowList().size(), before + 1);
    UIDisplayCharacter& preview = *shop->GetPage(Shop::kHairTabId)->GetPreview();
    preview.Look().hairPalette = 4;
    // The page still accepts a look after the damage, but closing must not write it, or the
    // player's file would be lost.
    ASSERT_TRUE(shop->AddToMyStyle());
    CloseShop();
    EXPECT_EQ(ReadFavourites(), damaged);
}

}  // namespace
