/*
 * Checks the item description window, which UIItemCollectionWnd::Show fills from an item record.
 * Showing another item reuses the open window, so a test can keep its pointer and watch the same
 * object change, while showing the same item again closes it unless the keep-open argument is
 * true. The window's height follows from the description rows, card row, option boxes and extra
 * buttons, and many expected positions are worked out from that height. A close becomes visible in
 * the window manager only after NextFrame. Book, card and preview buttons are followed into the
 * windows they open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "ItemCollectionTestSupport.h"
#include "actor/CCharacterRender.h"
#include "actor/CPlayer.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIItemMoveInfo.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/item/UIBookWnd.h"
#include "ui/windows/feature1/UIPreviewEquipWnd.h"
#include "ui/windows/item/UIItemCollectionWnd.h"

namespace {

using itemcollectiontest::ItemCollectionTest;
using namespace itemcollectiontest;

class UIItemCollectionWndTest : public ItemCollectionTest {
protected:
    // Looks the window up afresh, so it shows whether the window is still open even when a test
    // holds an older pointer.
    static UIItemCollectionWnd* Description() {
        return dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(UIItemCollectionWnd::kWindowId));
    }
};

TEST_F(UIItemCollectionWndTest, ARightClickOpensTheWindowAtItsRecordAndTheSameItemAgainClosesIt) {
    const ITEM_RECORD potion = Item(kPotionId, 2);
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(potion);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(12), window);
    // The default record {280, 126, 280, 120} fits an 800 x 600 screen.
    EXPECT_EQ(window->m_x, 280);
    EXPECT_EQ(window->m_y, 126);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 120);
    EXPECT_EQ(window->m_descViewer->m_items,
              (std::vector<std::string>{"line one", "line two", "line three"}));
    EXPECT_EQ(window->m_collectionBmp, "유저인터페이스\\collection\\red_potion.bmp");
    // Not a card: the view button is out of sight.
    EXPECT_EQ(window->m_viewButton->m_y, -94);

    // Kept open, the same item only refreshes.
    EXPECT_EQ(UIItemCollectionWnd::Show(potion, true), window);
    // A frame passes first, so a close that had been queued by mistake would show up in the next
    // check.
    NextFrame();
    EXPECT_EQ(Description(), window);
    EXPECT_EQ(window->m_viewButton->m_y, -100);

    // Same id, refine and cards without keep-open: a toggle.
    EXPECT_EQ(UIItemCollectionWnd::Show(potion), nullptr);
    // Show has already answered null, but the window leaves the manager only with the next frame.
    NextFrame();
    EXPECT_EQ(Description(), nullptr);
}

TEST_F(UIItemCollectionWndTest, AnotherRefineOrCardIsAnotherItem) {
    ITEM_RECORD sword = Item(kSwordId, 4);
    ASSERT_NE(UIItemCollectionWnd::Show(sword), nullptr);
    // The caller's own record is changed between the calls, so this passes only when the window
    // compares against values it kept from the last Show.
    sword.m_refine = 4;
    EXPECT_NE(UIItemCollectionWnd::Show(sword), nullptr);
    sword.m_cards[1] = kCardId;
    EXPECT_NE(UIItemCollectionWnd::Show(sword), nullptr);
    NextFrame();
    EXPECT_NE(Description(), nullptr);
}

// Heights worked out from the rules: 120 without card row, the card row's
// minimum of 175, 18 pixels per viewer row beyond four, and at most 450.
TEST_F(UIItemCollectionWndTest, TheHeightFollowsTheCardRowAndTheDescriptionRows) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t type;
        int32_t expectedHeight;
    };
    // Rows beyond four add 18 pixels each: six rows give 120 + 2 x 18 = 156, eight with a card row
    // 175 + 4 x 18 = 247. Forty rows would need 120 + 36 x 18 = 768 and are held at 450. Type 4
    // brings the card row, type 2 does not.
    const std::vector<Case> cases = {
        {"three rows", {"1", "2", "3"}, 2, 120},
        {"six rows grow by 36", {"1", "2", "3", "4", "5", "6"}, 2, 156},
        {"card row, two rows", {"1", "2"}, 4, 175},
        {"card row, eight rows", {"1", "2", "3", "4", "5", "6", "7", "8"}, 4, 175 + 4 * 18},
        {"forty rows stop at 450", std::vector<std::string>(40, "x"), 2, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the sword's description in each round, so one item id serves every case.
        AddDesc(kSwordId, "Sword", "sword", c.lines, 2, 2);
        UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kSwordId, c.type));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_height, c.expectedHeight);
        EXPECT_GE(window->m_height, window->m_showCardRow ? 175 : 120);
        // The viewer and the grip follow the height.
        const int32_t viewerLess = window->m_showCardRow ? 69 : 40;
        // The card row takes 29 pixels off the bottom, which is the difference between 69 and 40
        // here and between 46 and 17 for the grip.
        EXPECT_EQ(window->m_descViewer->m_height, c.expectedHeight - viewerLess);
        EXPECT_EQ(window->m_descViewer->m_width, 280 - 98);
        const int32_t gripLess = window->m_showCardRow ? 46 : 17;
        EXPECT_EQ(window->m_resizeGrip->m_y, c.expectedHeight - gripLess);
        // Needed between rounds: the next Show has the same id, refine and cards and would
        // otherwise close the window and return null.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIItemCollectionWndTest, TheGripSetsOnlyTheHeightWithinItsLimits) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    // The width of 500 is ignored while the height of 300 is taken.
    window->SendMsg(window->m_resizeGrip, UIResizer::kMsgResize, UIResizer::kBottomRight, 500, 300);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 300);
    // 40 is below the minimum for an item without a card row and becomes 120; the 9000 that
    // follows is cut to 450.
    window->SendMsg(window->m_resizeGrip, UIResizer::kMsgResize, UIResizer::kBottomRight, 280, 40);
    EXPECT_EQ(window->m_height, 120);
    window->SendMsg(window->m_resizeGrip, UIResizer::kMsgResize, UIResizer::kBottomRight, 280, 9000);
    EXPECT_EQ(window->m_height, 450);
    // Another direction changes nothing.
    window->SendMsg(window->m_resizeGrip, UIResizer::kMsgResize, UIResizer::kRight, 280, 200);
    EXPECT_EQ(window->m_height, 450);
}

TEST_F(UIItemCollectionWndTest, MoveRestrictionsMakeRoomForTheirButton) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kBoundId, 2));
    ASSERT_NE(window, nullptr);
    // The button's height is read from the window instead of being written as a number; the item's
    // window grows by that height and a gap of 3.
    const int32_t extra = window->m_moveInfoButton->m_height + 3;
    EXPECT_GT(window->m_moveInfoButton->m_height, 0);
    EXPECT_EQ(window->m_height, 120 + extra);
    EXPECT_EQ(window->m_moveInfoButton->m_itemId, kBoundId);
    EXPECT_EQ(window->m_moveInfoButton->m_caption, "m2796");
    // The button's place is read after a draw, here and for the second item.
    Draw(*window);
    // Below the viewer.
    EXPECT_EQ(window->m_moveInfoButton->m_x, 91);
    EXPECT_EQ(window->m_moveInfoButton->m_y, 31 + window->m_descViewer->m_height);

    // Without restrictions the button is out of sight.
    UIItemCollectionWnd::Show(Item(kPotionId, 2));
    Draw(*window);
    // Moved far off to the left; the button object itself stays.
    EXPECT_EQ(window->m_moveInfoButton->m_x, -1000);
}

TEST_F(UIItemCollectionWndTest, ATimeLimitedItemStartsWithItsExpiryLine) {
    ITEM_RECORD potion = Item(kPotionId, 2);
    potion.m_expire = 1'700'000'000;  // November 2023 in every time zone
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(potion);
    ASSERT_NE(window, nullptr);
    // The expiry line is added to the potion's own three lines and replaces none of them.
    ASSERT_EQ(window->m_descViewer->m_items.size(), 4u);
    EXPECT_EQ(window->m_descViewer->m_items[0], "X2023");
    EXPECT_EQ(window->m_descViewer->m_items[1], "line one");
}

TEST_F(UIItemCollectionWndTest, APetEggEndsWithTheIntimacyOfItsSlotTwo) {
    // Classes 1 to 5 have a word each, and their message numbers do not run in step with the
    // class: 3 gives 669, 4 gives 674. Values outside that range, here 0 and 9, share 2866.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "m672"}, {2, "m673"}, {3, "m669"}, {4, "m674"}, {5, "m675"}, {0, "m2866"}, {9, "m2866"}};
    for (const auto& [intimacyClass, word] : cases) {
        SCOPED_TRACE(intimacyClass);
        ITEM_RECORD egg = Item(kEggId, 2);
        // For a pet egg this card slot holds an intimacy class and not a card id.
        egg.m_cards[2] = intimacyClass;
        UIItemCollectionWnd* window = UIItemCollectionWnd::Show(egg, true);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->m_descViewer->m_items.empty());
        EXPECT_EQ(window->m_descViewer->m_items.back(), "I:" + word);
    }
}

TEST_F(UIItemCollectionWndTest, PetDataComesBeforeTheDescription) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kEggId, 2));
    ASSERT_NE(window, nullptr);
    // The pet fields are set by hand first; the message below then rebuilds the list from them.
    window->m_petLevel = 12;
    window->m_petName = "Puppy";
    window->m_petNameChanged = 1;
    window->m_petFullness = 50;
    window->m_petIntimacy = 500;
    window->m_petAccessory = 0;
    window->SendMsg(nullptr, UIItemCollectionWnd::kMsgShowPetData);
    const std::vector<std::string>& lines = window->m_descViewer->m_items;
    // Six pet lines and the egg's single description line. The intimacy line that a plain Show
    // adds at the end is not there in this form.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Puppy");
    EXPECT_EQ(lines[1], "이름 변경됨");
    EXPECT_EQ(lines[2], "레벨 : 12");
    // Only the label is compared for fullness and intimacy; the wording after it is left open.
    EXPECT_EQ(lines[3].rfind("만복도 : ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("친밀도 : ", 0), 0u);
    EXPECT_EQ(lines[5], "악세사리 : 장착안됨");
    EXPECT_EQ(lines[6], "An egg.");
}

// Options 1 and 3 have texts; option 2's script call fails and gets no box.
// Option 3's 52 letters break after 42 (252 of 254 pixels).
TEST_F(UIItemCollectionWndTest, RandomOptionsGetBoxesBelowTheDescription) {
    ITEM_RECORD sword = Item(kSwordId, 4);
    sword.m_optionCount = 3;
    // The arguments are slot, option id, value and parameter; slot 0 therefore reads "Atk +5 (2)".
    sword.SetOption(0, 1, 5, 2);
    sword.SetOption(1, 2, 9, 0);
    sword.SetOption(2, 3, 7, 0);
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(sword);
    ASSERT_NE(window, nullptr);
    // Entries are stored by option slot, so the failed script call leaves a hole: two entries,
    // under 0 and 2.
    ASSERT_EQ(window->m_optionLines.size(), 2u);
    EXPECT_EQ(window->m_optionLines[0], (std::vector<std::string>{"Atk +5 (2)"}));
    EXPECT_EQ(window->m_optionLines[2], (std::vector<std::string>{std::string(42, 'w'), "wwwwwwww 7"}));
    // Each box is 15 pixels per line plus 14: 29 for the first and 44 for the second, together 73.
    EXPECT_EQ(window->m_optionHeight, (15 + 14) + (2 * 15 + 14));
    EXPECT_EQ(window->m_height, 175 + 73);

    // Main part 248 - 73 - 29 = 146 high; the option lines 15 pixels apart.
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, "Atk +5 (2)@12,154#000000"));
    EXPECT_TRUE(Has(draws, std::string(42, 'w') + "@12,183#000000"));
    EXPECT_TRUE(Has(draws, "wwwwwwww 7@12,198#000000"));

    // An unidentified item has no option boxes.
    sword.m_identified = 0;
    // Keep-open is needed because the id, refine and cards are unchanged; without it this call
    // would close the window.
    UIItemCollectionWnd::Show(sword, true);
    EXPECT_TRUE(window->m_optionLines.empty());
    EXPECT_EQ(window->m_optionHeight, 0);
}

TEST_F(UIItemCollectionWndTest, TheNameIsDrawnRightOfThePictureAndALongNameIsCut) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasText(DrawnTexts(*window), "Red Potion"));
    std::vector<std::string> draws = DrawnTexts(*window);
    // A match at position 0 makes this a prefix test, so the rest of the entry, such as the
    // colour, does not matter.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(),
                            [](const std::string& d) { return d.rfind("Red Potion@90,10", 0) == 0; }));

    // 80 letters need 480 pixels; the room right of the picture is 182. The
    // name breaks onto a second line and ends in "...": no letter is drawn
    // right of the window.
    AddDesc(kLongPotionId, std::string(80, 'N'), "long_potion", {"x"}, 0, 0);
    UIItemCollectionWnd::Show(Item(kLongPotionId, 2));
    draws = DrawnTexts(*window);
    bool ellipsis = false;
    for (const std::string& draw : draws) {
        // An entry reads text@x,y#colour. The number conversion stops at the comma, which leaves
        // just x.
        const size_t at = draw.find('@');
        const int32_t x = std::stoi(draw.substr(at + 1));
        const std::string text = draw.substr(0, at);
        // The right end of each piece must stay within the window's width of 280.
        EXPECT_LE(x + WidthOf(text), 280) << draw;
        if (text == "...") ellipsis = true;
    }
    EXPECT_TRUE(ellipsis);
}

TEST_F(UIItemCollectionWndTest, TheCardRowShowsCardsEmptySlotsAndSlotsTheItemLacks) {
    // Two clearly different colours tell an empty slot from one the item does not have.
    constexpr uint32_t kEmpty = 0x20C020;
    constexpr uint32_t kDisabled = 0xC02020;
    WriteInterfaceBitmap("empty_card_slot.bmp", 20, 20, 0xFF000000 | kEmpty);
    WriteInterfaceBitmap("disable_card_slot.bmp", 20, 20, 0xFF000000 | kDisabled);
    // Drops the top byte, as the two colours above are written without it.
    auto rgb = [](const UIWindow& w, int32_t x, int32_t py) { return Pixel(w, x, py) & 0xFFFFFFu; };
    ITEM_RECORD sword = Item(kSwordId, 4);
    sword.m_cards[0] = kCardId;
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(sword);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_height, 175);
    Draw(*window);
    // The row's box starts at 175 - 29; each slot 2 pixels below its top, 25 apart from x 4.
    const int32_t y = 146 + 2 + 10;
    // Reads the middle of the 20-pixel slot. The card's icon has no file, so the test can only say
    // that neither slot picture was drawn here.
    EXPECT_NE(rgb(*window, 4 + 10, y), kEmpty);  // slot 0 holds a card (its icon is missing)
    EXPECT_NE(rgb(*window, 4 + 10, y), kDisabled);
    EXPECT_EQ(rgb(*window, 29 + 10, y), kEmpty);     // slot 1 of 2
    EXPECT_EQ(rgb(*window, 54 + 10, y), kDisabled);  // beyond the item's slots
    EXPECT_EQ(rgb(*window, 79 + 10, y), kDisabled);

    // A signed item keeps the row's room but draws no slots.
    ITEM_RECORD signedSword = Item(kSwordId, 4);
    // 255 in the first card slot marks a signed item; the value is not treated as a card id.
    signedSword.m_cards[0] = 255;
    // The first card slot differs from the last item's, so this counts as another item and the
    // window stays open.
    UIItemCollectionWnd::Show(signedSword);
    EXPECT_EQ(window->m_height, 175);
    Draw(*window);
    EXPECT_NE(rgb(*window, 29 + 10, y), kEmpty);
    EXPECT_NE(rgb(*window, 54 + 10, y), kDisabled);
}

TEST_F(UIItemCollectionWndTest, ACardShowsItsViewButtonWhichOpensTheIllustration) {
    // Written before the window is made; the 30-pixel width of the pictures is the button width
    // checked below.
    for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
        WriteInterfaceBitmap(std::string("btn_view") + suffix, 30, 14, 0xFF808080);
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kCardId, 6));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_viewButton->m_x, 6);
    EXPECT_EQ(window->m_viewButton->m_y, 6);
    EXPECT_EQ(window->m_viewButton->m_width, 30);
    ClickChild(*window, UIItemCollectionWnd::kViewButtonId);
    EXPECT_NE(g_windowMgr.GetWindow(47), nullptr);
}

TEST_F(UIItemCollectionWndTest, BookButtonsShowOnlyForABookThePlayerCarries) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kBookId, 2));
    ASSERT_NE(window, nullptr);
    // Neither the read button nor its neighbour is in view, and an animation time of 0 means that
    // nothing is being redrawn.
    EXPECT_EQ(window->m_bookButtons[0]->m_y, -100);
    EXPECT_EQ(window->m_bookButtons[1]->m_y, -100);
    EXPECT_EQ(window->m_bookAnimTime, 0u);

    ITEM_RECORD carried = Item(kBookId, 2);
    carried.m_index = 7;
    // Only the inventory changes here; the item shown next is the same book as before, which is
    // why that call asks to keep the window open.
    GetClientState().AddItem(carried, false);
    UIItemCollectionWnd::Show(Item(kBookId, 2), true);
    UISpriteButton* read = window->m_bookButtons[0];
    UISpriteButton* aloud = window->m_bookButtons[1];
    EXPECT_EQ(read->m_x, 6);
    EXPECT_EQ(read->m_y, 6);
    // Directly right of the first button, which starts at x 6.
    EXPECT_EQ(aloud->m_x, read->m_width + 6);
    EXPECT_EQ(aloud->m_y, 6);
    EXPECT_EQ(aloud->m_animate, 1);
    EXPECT_EQ(read->m_toolTip, "m1294");
    EXPECT_EQ(aloud->m_toolTip, "m1295");

    // The second button is redrawn every 100 ms.
    const uint32_t start = window->m_bookAnimTime;
    // Exactly 100 ms is not enough; the redraw comes once more than 100 have passed, so one extra
    // millisecond moves the time to start + 101.
    m_itemClock.AdvanceMilliseconds(100);
    window->OnProcess();
    EXPECT_EQ(window->m_bookAnimTime, start);
    m_itemClock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_EQ(window->m_bookAnimTime, start + 101);

    // A carried item that is no book hides them again.
    ITEM_RECORD potion = Item(kPotionId, 2);
    potion.m_index = 8;
    GetClientState().AddItem(potion, false);
    // Being carried is not sufficient, as the potion is in the inventory too.
    UIItemCollectionWnd::Show(potion);
    EXPECT_EQ(read->m_y, -94);
    EXPECT_EQ(window->m_bookAnimTime, 0u);
    EXPECT_EQ(aloud->m_animate, 0);
}

TEST_F(UIItemCollectionWndTest, ABookWithoutItsFileSaysSoInTheChatAndOpensNoWindow) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kBookId, 2));
    ASSERT_NE(window, nullptr);
    // Sent as a command and not clicked, since the button is out of view for a book that is not
    // carried.
    window->SendMsg(nullptr, kWndMsgCommand, UIItemCollectionWnd::kReadButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIBookWnd::kWindowId), nullptr);
    // The chat window is shown with the line.
    const std::vector<ShownChatLine> lines = ChatLines();
    // Text and colour must both match, and the line must appear exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ShownChatLine{"책이 없습니다", 0x0000FF}), 1);

    // With the file the book window opens on its first page.
    WriteDataFile("book/7001.txt", "Once upon a time.");
    window->SendMsg(nullptr, kWndMsgCommand, UIItemCollectionWnd::kReadButtonId);
    auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.GetWindow(UIBookWnd::kWindowId));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_title, "Old Tales");
    EXPECT_EQ(book->m_currentPage, 1);
    // No second "no book" line (the folder's missing pictures may add lines
    // of their own).
    const std::vector<ShownChatLine> after = ChatLines();
    // The chat still holds the earlier line, so a count of 1 means that the second command added
    // none.
    EXPECT_EQ(std::count(after.begin(), after.end(), ShownChatLine{"책이 없습니다", 0x0000FF}), 1);
}

TEST_F(UIItemCollectionWndTest, BookPathsAreOnlyMadeFromPlainItemNumbers) {
    EXPECT_EQ(UIItemCollectionWnd::BookFilePath("7001"), "book\\7001.txt");
    // Digits alone are accepted, and not too many: the empty text, separators, a letter, a sign, a
    // drive prefix and an eleven-digit number all give an empty path.
    for (const char* bad : {"", "..\\..\\x", "7001\\..\\a", "12a", "-5", "C:7", "12345678901"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(UIItemCollectionWnd::BookFilePath(bad), "");
    }
}

TEST_F(UIItemCollectionWndTest, HeadGearGetsThePreviewButtonUnlessTheScriptSaysEffectHat) {
    // The third argument decides about the button: a potion gets it with 256 and loses it with 2,
    // as shown below.
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kHelmId, 5, 256));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_previewButton, nullptr);
    EXPECT_EQ(window->m_previewButton->m_x, 9);
    EXPECT_EQ(window->m_previewButton->m_y, 117);
    EXPECT_EQ(window->m_previewButton->m_width, 77);
    EXPECT_EQ(window->m_previewButton->m_caption, "m2922");
    EXPECT_EQ(window->m_height, 175);  // already above 172

    UIItemCollectionWnd::Show(Item(2202, 2, 256));
    // The button is removed and not just moved away, so code that uses m_previewButton has to
    // check it for null.
    EXPECT_EQ(window->m_previewButton, nullptr);
    UIItemCollectionWnd::Show(Item(kPotionId, 2, 256));
    ASSERT_NE(window->m_previewButton, nullptr);
    // An item without a card row would be 120 high; the button at y 117 needs more room and raises
    // the minimum to 172.
    EXPECT_EQ(window->m_height, 172);
    // The same potion again, so keep-open stops the call from closing the window.
    UIItemCollectionWnd::Show(Item(kPotionId, 2, 2), true);
    EXPECT_EQ(window->m_previewButton, nullptr);
}

TEST_F(UIItemCollectionWndTest, ThePreviewButtonPutsTheHeadGearOnThePlayerInThePreviewWindow) {
    RunInGameMode([this] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(mode, nullptr);
        CWorld world(mode);
        // The mode borrows a world that lives in this lambda, so the pointer has to be cleared
        // before the lambda ends.
        mode->m_world = &world;
        world.CreatePlayer();
        // The player starts with different top and middle head gear. Only the top one may change
        // to the helm's view id 40, because 256 is 0x0100, the place reported as occupied; the
        // middle one stays 8.
        world.GetPlayer()->m_headgearTop = 7;
        world.GetPlayer()->m_headgearMid = 8;
        ITEM_RECORD helm = Item(kHelmId, 5, 256);
        helm.m_viewId = 40;
        UIItemCollectionWnd* window = UIItemCollectionWnd::Show(helm);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->m_previewButton, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UIItemCollectionWnd::kPreviewButtonId);
        auto* preview = dynamic_cast<UIPreviewEquipWnd*>(g_windowMgr.GetWindow(UIPreviewEquipWnd::kWindowId));
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->GetRender(), nullptr);
        EXPECT_EQ(preview->GetRender()->m_headgearTop, 40);
        EXPECT_EQ(preview->GetRender()->m_topOccupant, 0x0100u);
        EXPECT_EQ(preview->GetRender()->m_headgearMid, 8);
        // The windows go first, while the world and its player still exist.
        g_windowMgr.RemoveAllWindows();
        mode->m_world = nullptr;
    });
}

TEST_F(UIItemCollectionWndTest, AnInvalidPlacementRecordIsResetToItsDefault) {
    // A height of 200 makes the whole record invalid, so x 100 and y 50 are dropped with it.
    g_windowMgr.GetWindowLayout().itemCollectionWnd.SetRect({100, 50, 280, 200});
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    // (800 - 640) / 2 + 280 and 126 x 800 / 640.
    EXPECT_EQ(window->m_x, 360);
    // 126 x 800 / 640 is 157.5, cut to 157.
    EXPECT_EQ(window->m_y, 157);
    // The stored record gets the plain default values, while the window itself stands at the
    // adjusted position.
    const PlacementRect reset = g_windowMgr.GetWindowLayout().itemCollectionWnd.Rect();
    EXPECT_EQ(reset.x, 280);
    EXPECT_EQ(reset.h, 120);

    // Closed while taller than 120, the saved record is invalid next time.
    window->SendMsg(nullptr, UIResizer::kMsgResize, UIResizer::kBottomRight, 280, 200);
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    NextFrame();
    // Closing saves the current height as it is, and the next Show then falls back to the default
    // place again.
    EXPECT_EQ(g_windowMgr.GetWindowLayout().itemCollectionWnd.Rect().h, 200);
    window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 360);
}

TEST_F(UIItemCollectionWndTest, DraggingWorksOnlyInTheStripRightOfThePicture) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    // Left of x 61: nothing moves.
    Frame({Move(280 + 40, 126 + 5), Message(platform::WM_LBUTTONDOWN)});
    // A move of 100 pixels both ways, so a drag started by mistake could not go unnoticed.
    Frame({Move(280 + 140, 126 + 105)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, 280);
    EXPECT_EQ(window->m_y, 126);
    // In the strip the window follows the pointer.
    Frame({Move(280 + 100, 126 + 5), Message(platform::WM_LBUTTONDOWN)});
    // The pointer moves by 50 and 40, and the window goes from (280, 126) to (330, 166).
    Frame({Move(280 + 150, 126 + 45)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, 330);
    EXPECT_EQ(window->m_y, 166);
}

TEST_F(UIItemCollectionWndTest, WrappingByPixelWidthKeepsDoubleByteCharactersWhole) {
    UIItemCollectionWnd* window = UIItemCollectionWnd::Show(Item(kPotionId, 2));
    ASSERT_NE(window, nullptr);
    struct Case {
        std::string text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // 6 pixels a character, one or two bytes.
    const std::vector<Case> cases = {
        {"short", 254, {"short"}},
        {"abcdefgh", 24, {"abcd", "efgh"}},
        {"가나다라", 18, {"가나다", "라"}},
        {"ab\n\ncd", 254, {"ab", "", "cd"}},
        {"abcdefgh\nxy", 36, {"abcdef", "gh", "xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh list for each case, so that no lines from the previous text are left in it.
        std::vector<std::string> lines;
        window->WrapTextToList(c.text, c.width, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
