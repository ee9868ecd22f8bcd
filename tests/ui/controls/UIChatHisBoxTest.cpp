/*
 * Drives chat boxes under a recording parent window and checks that lines, colours, extras and
 * link buttons stay in step. AddLine and AddText put text on view, StoreLine keeps the raw text,
 * and RewrapAll rebuilds the view from the stored texts alone, so lines added but never stored are
 * gone after it. Colours and extras sit in vectors indexed like m_items, and link buttons name
 * their line by m_lineIndex, so a drop of old lines has to move them all together. The message and
 * item tables outlive a test, so the fixture loads them before it and resets them after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIChatHisBoxVariants.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UINaviLinkButton.h"

namespace {

using listtest::RecordingParent;

constexpr int32_t kVisibleRows = 5;  // a box 70 pixels high, rows of 14

// Chat boxes of 200 x 70 in a parent at (50, 40); characters measure 6
// pixels; message 581 is the name-pending text.
class UIChatHisBoxTest : public listtest::ListControlTest {
protected:
    void SetUp() override {
        listtest::ListControlTest::SetUp();
        std::string table;
        // A message is found by its position among the '#' endings, so the filler entries matter:
        // id 580 writes "-#" and id 581 writes "(wait)#".
        for (int32_t id = 0; id < 600; ++id)
            table += (id == UIChatHisBox::kNamePendingMsg ? "(wait)" : "-") + std::string("#");
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        // Loaded tables answer "Unknown Item" for ids they lack.
        WriteDataFile("ItemMoveInfoV5.txt", "// none\r\n");
        LoadItemTables();
    }
    void TearDown() override {
        // Loading an empty file over the test table keeps "(wait)" from reaching later tests. Item
        // names and client state are global too and are cleared before the base fixture closes
        // down.
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        ClearItemDescs();
        ResetClientStateForTests();
        listtest::ListControlTest::TearDown();
    }

    // The box lands at (60, 50) on screen, 50 + 10 and 40 + 10, which is what mouse tests must add
    // to local positions. No test deletes the parent or the box. A second call replaces m_parent,
    // so only the newest parent can be inspected.
    template <typename Box = UIChatHisBox>
    Box* OpenBox(int32_t width = 200) {
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* box = new Box();
        box->Create(10, 10, width, 70, 0);
        m_parent->AddChild(box);
        return box;
    }
    // Text, colour and extra all carry the same number, so after a drop a test can tell whether
    // the three vectors moved by the same amount.
    static void AddNumbered(UIChatHisBox& box, int32_t first, int32_t count) {
        for (int32_t i = first; i < first + count; ++i) {
            const std::string text = "line " + std::to_string(i);
            const std::string extra = "who" + std::to_string(i);
            box.AddLine(text.c_str(), static_cast<uint32_t>(i), extra.c_str());
        }
    }
    // An item link to item 1201 with cards 3 and 4 naming the character
    // 4 x 65536 + 3.
    static std::string SwordLink() {
        ITEM_RECORD sword;
        sword.SetItemId(1201);
        sword.m_type = 4;
        sword.SetCard(2, 3);
        sword.SetCard(3, 4);
        return "<ITEML>" + CTagMgr::BuildItemLinkBody(sword) + "</ITEML>";
    }
    // A link to item 1201 is turned into a caption only once this name exists; calling it again
    // replaces the name for later layouts.
    static void NameSword(const char* name) {
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        SetItemDesc(1201, desc);
    }
    // Lists the navigation links first and the item links after them, so with both kinds present
    // the result is not in line order.
    static std::vector<int32_t> LineIndexes(const UIChatHisBox& box) {
        std::vector<int32_t> indexes;
        for (const auto& group : box.m_naviLinkGroups) {
            for (const UINaviLinkButton* button : group) indexes.push_back(button->m_lineIndex);
        }
        for (const auto& group : box.m_itemLinkGroups) {
            for (const UIItemTagButton* button : group) indexes.push_back(button->m_lineIndex);
        }
        return indexes;
    }

    RecordingParent* m_parent = nullptr;
};

TEST_F(UIChatHisBoxTest, AtTheLimitTheOldestHalfGoesAndAScrolledReaderKeepsHisLines) {
    UIChatHisBox* box = OpenBox();
    AddNumbered(*box, 0, 240);
    EXPECT_EQ(box->m_topLine, 240 - kVisibleRows);  // a reader at the bottom follows
    // From the bottom at 235 this scrolls by -85 lines, to 150. The amount counts lines, not
    // pixels.
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, -(240 - kVisibleRows - 150));
    ASSERT_EQ(box->m_topLine, 150);

    // The 241st line first drops the oldest 120 of 240 and is then appended, which leaves 121. The
    // top line moves back by the same 120, from 150 to 30, so the view does not jump.
    AddNumbered(*box, 240, 1);
    ASSERT_EQ(box->m_items.size(), 121u);
    EXPECT_EQ(box->m_items.front(), "line 120");
    EXPECT_EQ(box->m_items.back(), "line 240");
    EXPECT_EQ(box->m_lineColours.front(), 120u);
    EXPECT_EQ(box->m_lineExtras.front(), "who120");
    EXPECT_EQ(box->m_lineColours.size(), 121u);
    EXPECT_EQ(box->m_lineExtras.size(), 121u);
    // The reader still sees line 150 at the top.
    EXPECT_EQ(box->m_topLine, 30);
    EXPECT_EQ(box->m_items[static_cast<size_t>(box->m_topLine)], "line 150");

    // A reader at the bottom stays there across a drop.
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 1000);
    AddNumbered(*box, 241, 119);
    ASSERT_EQ(box->m_items.size(), 240u);
    AddNumbered(*box, 360, 1);
    EXPECT_EQ(box->m_items.size(), 121u);
    EXPECT_EQ(box->m_topLine, 121 - kVisibleRows);
}

TEST_F(UIChatHisBoxTest, AReaderNearTheTopIsClampedToTheFirstLine) {
    UIChatHisBox* box = OpenBox();
    AddNumbered(*box, 0, 240);
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, -1000);
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 40);
    // The top line is 40 here, and 40 - 120 would be -80, so it has to stop at 0.
    AddNumbered(*box, 240, 1);
    EXPECT_EQ(box->m_topLine, 0);
}

TEST_F(UIChatHisBoxTest, LinkButtonsFollowTheirLinesAcrossADropAndARewrap) {
    UIChatHisBox* box = OpenBox();
    const std::string navi = "go " + CTagMgr::BuildNaviLink("lowmarsh", 150, 99) + " now";
    AddNumbered(*box, 0, 100);
    box->AddLine(navi.c_str(), 7, "guide");  // line 100: dropped
    AddNumbered(*box, 101, 49);
    box->AddLine(navi.c_str(), 7, "guide");  // line 150: kept as line 30
    AddNumbered(*box, 151, 89);
    ASSERT_EQ(box->m_items.size(), 240u);
    ASSERT_EQ(LineIndexes(*box), (std::vector<int32_t>{100, 150}));
    EXPECT_EQ(box->m_items[150], "go <lowmarsh 150,99> now");
    const size_t children = box->GetChildren().size();

    AddNumbered(*box, 240, 1);
    EXPECT_EQ(LineIndexes(*box), (std::vector<int32_t>{30}));
    EXPECT_EQ(box->m_naviLinkGroups.size(), 1u);
    EXPECT_EQ(box->GetChildren().size(), children - 1);

    // Drawn with line 30 in view, the button lies over its caption.
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, -1000);
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 28);
    // Buttons are placed while the box is drawn, so their positions are only worth checking after
    // UpdateSurface.
    box->UpdateSurface(1);
    const UINaviLinkButton* button = box->m_naviLinkGroups[0][0];
    EXPECT_EQ(button->m_x, 3 * 6 + 1);
    EXPECT_EQ(button->m_y, 2 * 14 + 2);
    EXPECT_EQ(button->m_caption, "<lowmarsh 150,99>");
    EXPECT_EQ(button->GetLinkTag(), CTagMgr::BuildNaviLink("lowmarsh", 150, 99));
    box->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 20);
    box->UpdateSurface(1);
    EXPECT_EQ(button->m_y, -100);  // out of view: parked

    // Stored texts come back on their own lines, with new buttons.
    box->StoreLine("first", 1, "a");
    box->StoreLine(navi.c_str(), 7, "guide");
    box->RewrapAll();
    EXPECT_EQ(box->m_items, (std::vector<std::string>{"first", "go <lowmarsh 150,99> now"}));
    EXPECT_EQ(LineIndexes(*box), (std::vector<int32_t>{1}));
    EXPECT_EQ(box->m_lineExtras, (std::vector<std::string>{"a", "guide"}));
}

TEST_F(UIChatHisBoxTest, ItemLinksShowTheirCaptionAndWaitForAPendingName) {
    NameSword("(wait)'s Sword");
    UIChatHisBox* box = OpenBox();
    const std::string text = "look " + SwordLink() + "!";
    // Stored as well as added: the refresh below lays out stored texts, and without this call the
    // line would vanish instead of changing its caption.
    box->StoreLine(text.c_str(), 5, "kim");
    box->AddLine(text.c_str(), 5, "kim");
    ASSERT_EQ(box->m_items, (std::vector<std::string>{"look <(wait)'s Sword>!"}));
    ASSERT_EQ(box->m_itemLinkGroups.size(), 1u);
    const UIItemTagButton* button = box->m_itemLinkGroups[0][0];
    EXPECT_EQ(button->m_caption, "<(wait)'s Sword>");
    EXPECT_EQ(button->m_id, UIItemTagButton::kWindowId);
    EXPECT_EQ(button->m_xOffset, 5 * 6);
    EXPECT_EQ(ItemIdOf(button->m_item), 1201);
    // Card 3 is the low half of the owner's id and card 4 the high half, giving 262147. The same
    // id is queued in the client state while the name is pending.
    EXPECT_EQ(button->m_nameOwnerId, 4 * 65536 + 3);
    EXPECT_EQ(GetClientState().m_itemLinkNameWaits, (std::vector<int32_t>{4 * 65536 + 3}));

    // The name arrives: the lines are laid out again with the new caption.
    NameSword("Kim's Sword");
    box->RefreshItemTags("Kim");
    EXPECT_EQ(box->m_items, (std::vector<std::string>{"look <Kim's Sword>!"}));
    ASSERT_EQ(box->m_itemLinkGroups.size(), 1u);
    EXPECT_EQ(box->m_itemLinkGroups[0][0]->m_caption, "<Kim's Sword>");
    // Once the name is known the new button waits for nobody, so its owner id is 0.
    EXPECT_EQ(box->m_itemLinkGroups[0][0]->m_nameOwnerId, 0);
    EXPECT_EQ(box->ItemLinksToDisplay(text), "look <Kim's Sword>!");
}

TEST_F(UIChatHisBoxTest, UnreadableOrHalfItemLinksStayAsText) {
    UIChatHisBox* box = OpenBox();
    const std::string unknown = "see " + SwordLink();  // item 1201 is not in the table
    box->AddLine(unknown.c_str(), 1, nullptr);
    box->AddLine("only <ITEML>open", 1, nullptr);
    // The unread link is wrapped as it is.
    ASSERT_EQ(box->m_items.size(), 3u);
    // Joining the two pieces gives back the whole link, so wrapping lost no character.
    EXPECT_EQ(box->m_items[0] + box->m_items[1], unknown);
    EXPECT_EQ(box->m_items[2], "only <ITEML>open");
    EXPECT_TRUE(box->m_itemLinkGroups.empty());
    // A null extra given to AddLine reads back as null.
    EXPECT_EQ(box->GetLineExtra(0), nullptr);
}

TEST_F(UIChatHisBoxTest, AWrappedTextSharesItsColourAndExtraAndADoubleClickSendsIt) {
    UIChatHisBox* box = OpenBox();
    // 200 - 16 pixels hold 30 characters.
    box->AddText("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff", 9, "sam");
    ASSERT_EQ(box->m_items.size(), 3u);
    EXPECT_EQ(box->m_lineColours, (std::vector<uint32_t>{9, 9, 9}));
    EXPECT_EQ(box->m_lineExtras, (std::vector<std::string>{"sam", "sam", "sam"}));
    // Row 1 covers y 14 to 27 inside the box, and the click falls at 19. The extra reaches the
    // parent as a pointer in a2.
    DoubleClick(60 + 20, 50 + 14 + 5);  // the second line
    ASSERT_FALSE(m_parent->received.empty());
    const listtest::Received& sent = m_parent->received.back();
    EXPECT_EQ(sent.message, 6);
    EXPECT_EQ(sent.a1, UIChatHisBox::kWhisperTargetId);
    EXPECT_STREQ(reinterpret_cast<const char*>(sent.a2), "sam");
}

// Texts wrap at the box width less 16 (the scroll bar's room): a line may
// fill that width exactly, one more pixel of text goes on the next line.
TEST_F(UIChatHisBoxTest, TextsWrapAtTheWidthLeftBesideTheScrollBar) {
    struct Case {
        int32_t boxWidth;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string thirty = "abcdefghij klmnopqrs tuvwxyzab";  // 30 characters, 180 pixels
    const std::vector<Case> cases = {
        {196, thirty, {thirty}},                                // ends exactly at 196 - 16
        {196, thirty + "c", {thirty, "c"}},                     // one character past it
        {195, thirty, {"abcdefghij klmnopqrs tuvwxyza", "b"}},  // 179 pixels hold 29
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxWidth << " " << c.text);
        // A new box for each case, since the expected lines are compared with everything the box
        // holds.
        UIChatHisBox* box = OpenBox(c.boxWidth);
        box->AddText(c.text.c_str(), 9, "sam");
        EXPECT_EQ(box->m_items, c.lines);
    }
}

TEST_F(UIChatHisBoxTest, StoredTextsAreCappedAndClearingKeepsThem) {
    UIChatHisBox* box = OpenBox();
    for (int32_t i = 0; i < 240; ++i) box->StoreLine(("s" + std::to_string(i)).c_str(), 0, "");
    // The 241st text drops the oldest 120 stored ones, s0 to s119, and rewraps the rest. Until
    // then nothing was on view, because StoreLine alone shows no line.
    box->StoreLine("s240", 0, "");
    ASSERT_EQ(box->m_storedTexts.size(), 121u);
    EXPECT_EQ(box->m_storedTexts.front(), "s120");
    // The kept 120 were laid out again before the new text was stored.
    EXPECT_EQ(box->m_items.size(), 120u);
    box->ClearItems();
    EXPECT_TRUE(box->m_items.empty());
    box->RewrapAll();
    EXPECT_EQ(box->m_items.size(), 121u);

    auto* other = new UIChatHisBox();
    other->Create(0, 0, 100, 70, 0);
    m_parent->AddChild(other);
    // The copy takes the stored texts and lays them out for its own width of 100; at four
    // characters or fewer, each still fits on one line.
    other->CopyLinesFrom(*box);
    EXPECT_EQ(other->m_storedTexts, box->m_storedTexts);
    EXPECT_EQ(other->m_items.size(), 121u);
}

TEST_F(UIChatHisBoxTest, RowsAreDrawnWithShadowsOrFromTheRightEdge) {
    UIChatHisBox* box = OpenBox();
    box->AddLine("hi", 0x0000FF, nullptr);
    box->UpdateSurface(1);
    // The black shadow is drawn first, one pixel right and down, so the coloured text lies over
    // it.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"hi@3,4#000000", "hi@2,3#0000FF"}));
    EXPECT_EQ(m_parent->Messages(), (std::vector<int32_t>{UIChatHisBox::kMsgRedrawBehind}));
    GetClientState().m_rightToLeftText = 1;
    // The text direction changes outside the box, so the box has to be invalidated before it is
    // drawn again.
    box->Invalidate();
    box->UpdateSurface(1);
    // "hi" is 12 pixels wide and ends at 169 + 12 = 181, 3 pixels short of the 184 left beside the
    // scroll bar.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"hi@170,4#000000", "hi@169,3#0000FF"}));

    auto* plain = new UIChatHisBox2();
    plain->Create(0, 100, 200, 70, 1);
    m_parent->AddChild(plain);
    plain->AddLine("yo", 0x00FF00, nullptr);
    plain->UpdateSurface(1);
    // This variant draws no shadow. It still starts from the right edge, because the client state
    // has not been reset.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"yo@169,3#00FF00"}));
    EXPECT_EQ(plain->m_transparent, 0);
    EXPECT_EQ(Pixel(*plain, 0, 0), 0xFFFFFFu);
}

TEST_F(UIChatHisBoxTest, TheMemberListHighlightsItsSelectionAndShowsLongNames) {
    auto* members = OpenBox<UIMemberListBox>();
    members->AddLine("ann", 0, nullptr);
    members->AddLine("a name far too long for the box", 0, nullptr);
    members->SendMsg(nullptr, UIListBox::kMsgSelectRow, 1);
    members->UpdateSurface(1);
    // Rows count from 0, so row 1 starts at y 14. Its highlight begins one pixel lower, and y 14
    // itself stays white.
    EXPECT_EQ(Pixel(*members, 5, 14 + 1), 50u << 16 | 200u << 8 | 200u);  // the surface keeps RGB
    EXPECT_EQ(Pixel(*members, 5, 14), 0xFFFFFFu);
    // Forgets what the parent received up to now, so that the menu request is the only message
    // compared.
    m_parent->received.clear();
    members->OnRBtnUp(3, 3);
    ASSERT_EQ(m_parent->Messages(), (std::vector<int32_t>{UIMemberListBox::kMsgMemberMenu}));
    EXPECT_EQ(m_parent->received[0].sender, nullptr);
}

}  // namespace
