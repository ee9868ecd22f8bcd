#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UITagButton.h"
#include "ui/controls/UITagListBox.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"

namespace {

using listtest::RecordingParent;

using TagInfo = UITagListBox::STagInfoV2;

// The item the tag tests link to.
constexpr int32_t kTagListBladeId = 1201;
constexpr int32_t kTagListUnknownId = 1299;

// A tag list of 200 x 72 (four lines of 18) at (10, 10) of a top-level
// parent at (50, 40); the fake font is 6 pixels a character.
class UITagListBoxTest : public listtest::ListControlTest {
protected:
    static constexpr int32_t kTagListScreenX = 60;
    static constexpr int32_t kTagListScreenY = 50;

    UITagListBoxTest() {
        NAVI_MAP_RECORD* town = m_naviWorld.Map("town");
        m_naviWorld.Npc(town, "Guard", 150, 120);
        ITEM_DESC blade;
        blade.identifiedDisplayName = "Blade";
        SetItemDesc(kTagListBladeId, blade);
        ITEM_DESC unknown;
        unknown.identifiedDisplayName = "Unknown Item";
        SetItemDesc(kTagListUnknownId, unknown);
    }
    ~UITagListBoxTest() override {
        ClearItemDescs();
    }

    UITagListBox* OpenTagList(int32_t height = 72) {
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* list = new UITagListBox();
        list->Create(10, 10, 200, height, 0);
        m_parent->AddChild(list);
        return list;
    }
    static void AddTagText(UITagListBox& list, const std::string& text, int32_t width = 0) {
        list.SendMsg(nullptr, UITagListBox::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), width, 0, 0);
    }
    // The guide starts, with the player standing on the guard's cell of the
    // town so that every start succeeds.
    std::vector<navitest::GuideStart> NaviStarts() { return m_replay.GuideStarts(); }

    RecordingParent* m_parent = nullptr;
    navitest::NaviInstanceScope m_navi;
    navitest::NaviWorldBuilder m_naviWorld{m_navi.navi};
    navitest::ReplayRecordLog m_replay;
};

// Stands in for the item window: keeps the item record of message 24.
class TagListItemWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/,
                     intptr_t /*a4*/) override {
        if (message == 24 && a1 != 0) shown.push_back(*reinterpret_cast<const ITEM_RECORD*>(a1));
        return 0;
    }
    std::vector<ITEM_RECORD> shown;
};

// ---- Item-link codes ----

TEST_F(UITagListBoxTest, ShortLinkCodesDecodeNothingOrOnlyTheHead) {
    std::vector<int32_t> values = {7};
    UITagListBox::DecodeItemLink("0001", values);
    EXPECT_EQ(values, std::vector<int32_t>{7});

    UITagListBox::DecodeItemLink("0000za", values);
    ASSERT_EQ(values.size(), 260u);
    EXPECT_EQ(values[0], 35);  // 'z'
    EXPECT_EQ(values[1], 10);  // 'a'
    EXPECT_EQ(values[6], -1);  // no card list
    for (size_t k = 2; k < values.size(); ++k) {
        if (k != 6) {
            EXPECT_EQ(values[k], 0) << k;
        }
    }
}

// Head 00001 and 1, the id g1 (16 x 62 + 1), refine '%' 3, '&' 0, four
// cards of 0 and one option group 1, 0, 5.
TEST_F(UITagListBoxTest, ALinkCodeDecodesHeadFieldsCardsAndOptions) {
    struct Case {
        const char* code;
        std::vector<std::pair<size_t, int32_t>> entries;
    };
    const std::vector<Case> cases = {
        {"000011g1%3&0)0)0)0)0+1,0-5",
         {{0, 1}, {1, 1}, {2, 993}, {3, 3}, {4, 0}, {6, 4}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {12, 1}, {13, 1},
          {14, 0}, {15, 5}}},
        // Two cards move the option groups two entries down; a second group
        // follows the first.
        {"000020A%2)b)c+1,2-3+4,5-6", {{0, 2}, {1, 0}, {2, 36}, {3, 2}, {6, 2}, {7, 11}, {8, 12}, {10, 2},
                                        {11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {16, 6}}},
        // Without a card list the groups start at entry 8.
        {"0000005+7,1-9", {{2, 5}, {6, -1}, {8, 1}, {9, 7}, {10, 1}, {11, 9}}},
        // Characters below '0' outside the separators are skipped.
        {"000000 5 ", {{2, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> values;
        UITagListBox::DecodeItemLink(c.code, values);
        ASSERT_EQ(values.size(), 260u) << c.code;
        for (const auto& [entry, value] : c.entries) EXPECT_EQ(values[entry], value) << c.code << " " << entry;
    }
}

TEST_F(UITagListBoxTest, LinkCodesThatOverrunTheValuesAreCutNotWrittenPast) {
    std::string code = "0000000z";
    for (int n = 0; n < 300; ++n) code += ")1";
    code += "+1,2-3";
    std::vector<int32_t> values;
    UITagListBox::DecodeItemLink(code, values);
    ASSERT_EQ(values.size(), 260u);
    EXPECT_EQ(values[6], 300);
    EXPECT_EQ(values[259], 1);
    ITEM_RECORD item;
    values[2] = kTagListBladeId;
    EXPECT_TRUE(UITagListBox::FillItemFromLink(values, item));
    EXPECT_EQ(item.m_cards[3], 1);
    EXPECT_EQ(item.m_optionCount, 0);
}

TEST_F(UITagListBoxTest, ALinkFillsTheItemRecordUnlessTheItemIsUnknown) {
    std::vector<int32_t> values;
    // Location 3, slotted, the blade (1201 = 19 x 62 + 23 = "jn"), refine 7,
    // word 9, two cards, one option 5/2/300 ("4Q" = 4 x 62 + 52).
    UITagListBox::DecodeItemLink("000031jn%7&9)b)c+5,2-4Q", values);
    ITEM_RECORD item;
    ASSERT_TRUE(UITagListBox::FillItemFromLink(values, item));
    EXPECT_EQ(item.m_location, 3);
    EXPECT_EQ(item.m_idText, "1201");
    EXPECT_EQ(item.m_nameText, "Blade");
    EXPECT_EQ(item.m_type, 4);
    EXPECT_EQ(item.m_refine, 7);
    EXPECT_EQ(item.m_extraValue, 9);
    EXPECT_EQ(item.m_cards[0], 11);
    EXPECT_EQ(item.m_cards[1], 12);
    EXPECT_EQ(item.m_cards[2], 0);
    EXPECT_EQ(item.m_optionCount, 1);
    EXPECT_EQ(item.m_options[0].m_id, 5);
    EXPECT_EQ(item.m_options[0].m_param, 2);
    EXPECT_EQ(item.m_options[0].m_value, 300);
    EXPECT_EQ(item.m_identified, 1);

    ITEM_RECORD unknown;
    values.clear();
    UITagListBox::DecodeItemLink("000000kX", values);  // 1299
    EXPECT_FALSE(UITagListBox::FillItemFromLink(values, unknown));
    EXPECT_EQ(unknown.m_nameText, "Unknown Item");
    EXPECT_TRUE(unknown.m_idText.empty());
    EXPECT_FALSE(UITagListBox::FillItemFromLink({}, unknown));
}

// ---- Parsing ----

TEST_F(UITagListBoxTest, TaggedTextsShowTheirDisplayTextsInTextOrder) {
    struct Case {
        std::string raw;
        std::string shown;
        std::vector<int32_t> ids;
        std::vector<std::string> displays;
        std::vector<std::string> data;
        std::vector<int32_t> starts;
    };
    const std::vector<Case> cases = {
        {"go <NAVI>Town<INFO>town,150,120</INFO></NAVI> now", "go Town now", {423}, {"Town"}, {"town,150,120"},
         {3}},
        // Kinds are laid out in text order, whatever the search order.
        {"<ITEM>Cap<INFO>501,4</INFO></ITEM> to <NAVI>Port<INFO>port,1,2</INFO></NAVI>!",
         "Cap to Port!",
         {449, 423},
         {"Cap", "Port"},
         {"501,4", "port,1,2"},
         {0, 7}},
        {"a <ITEML>000000jn</ITEML> b", "a <Blade> b", {486}, {"<Blade>"}, {"000000jn"}, {2}},
        // An unknown item still shows the table's name.
        {"<ITEML>000000kX</ITEML>", "<Unknown Item>", {486}, {"<Unknown Item>"}, {"000000kX"}, {0}},
        // Without <INFO> the tag vanishes.
        {"x<NAVI>Town</NAVI>y", "xy", {423}, {""}, {""}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<TagInfo> tags;
        EXPECT_EQ(UITagListBox::ParseTaggedText(c.raw, tags), c.shown) << c.raw;
        ASSERT_EQ(tags.size(), c.ids.size()) << c.raw;
        for (size_t n = 0; n < tags.size(); ++n) {
            EXPECT_EQ(tags[n].id, c.ids[n]) << c.raw;
            EXPECT_EQ(tags[n].display, c.displays[n]) << c.raw;
            EXPECT_EQ(tags[n].data, c.data[n]) << c.raw;
            EXPECT_EQ(tags[n].start, c.starts[n]) << c.raw;
            EXPECT_EQ(tags[n].end, c.starts[n] + static_cast<int32_t>(c.displays[n].size())) << c.raw;
        }
    }
}

TEST_F(UITagListBoxTest, UnclosedOrStrayTagsStayTextWithoutTags) {
    for (const std::string raw : {"a <NAVI>b<INFO>c</INFO>", "plain text", "</NAVI>x<NAVI>y", ""}) {
        std::vector<TagInfo> tags = {TagInfo{}};
        const std::string shown = UITagListBox::ParseTaggedText(raw, tags);
        if (raw.rfind("</NAVI>", 0) == 0) {
            // A stray closing tag yields no whole tag; nothing is read past the text.
            EXPECT_LE(shown.size(), raw.size());
            continue;
        }
        EXPECT_EQ(shown, raw);
        EXPECT_EQ(tags.size(), 1u) << raw;  // left as it was
    }
}

// ---- The list ----

// The button lies under the word: x = width of "go " + 2, y = 3 on line 0;
// a click starts the route guide with kind 2, flags 5, flag 0 and 1002.
TEST_F(UITagListBoxTest, ANavigationTagGetsAButtonThatStartsTheRouteGuide) {
    UITagListBox* list = OpenTagList();
    AddTagText(*list, "go <NAVI>Town<INFO>town,150,120</INFO></NAVI> now");
    EXPECT_EQ(list->m_items, std::vector<std::string>{"go Town now"});
    ASSERT_EQ(list->m_tagButtons.size(), 1u);
    UITagButton* town = list->m_tagButtons[0];
    EXPECT_EQ(town->m_caption, "Town");
    EXPECT_EQ(town->m_id, 423);
    EXPECT_EQ(town->m_x, 20);
    EXPECT_EQ(town->m_y, 3);
    EXPECT_EQ(town->m_width, 25);
    EXPECT_EQ(town->m_textColour, 0xF4934Au);
    EXPECT_EQ(town->m_hoverColour, 0xFF7864u);
    EXPECT_TRUE(town->m_underlined);
    EXPECT_EQ(town->m_tagStrings, (std::vector<std::string>{"town", "150", "120"}));

    m_navi.StandAt("town", 150, 120);
    Click(kTagListScreenX + 25, kTagListScreenY + 8);
    ASSERT_EQ(NaviStarts().size(), 1u);
    const navitest::GuideStart request = NaviStarts()[0];
    EXPECT_EQ(request.map, "town");
    EXPECT_EQ(request.kind, 2);
    EXPECT_EQ(request.options, 5);
    EXPECT_FALSE(request.hidden);
    EXPECT_EQ(request.x, 150);
    EXPECT_EQ(request.y, 120);
    EXPECT_EQ(request.id, 1002);
}

TEST_F(UITagListBoxTest, LongNavigationDataChoosesKindFlagsOrTheSearch) {
    UITagListBox* list = OpenTagList();
    AddTagText(*list, "<NAVI>A<INFO>town,150,120,1,101,0,7</INFO></NAVI> <NAVI>B<INFO>town,0,0,3,-222</INFO></NAVI>");
    ASSERT_EQ(list->m_tagButtons.size(), 2u);
    m_navi.StandAt("town", 10, 10);
    for (UITagButton* button : list->m_tagButtons) list->SendMsg(button, UITagListBox::kMsgTagClick, button->m_id);
    ASSERT_EQ(NaviStarts().size(), 1u);
    EXPECT_EQ(NaviStarts()[0].map, "town");
    EXPECT_EQ(NaviStarts()[0].kind, 1);
    EXPECT_EQ(NaviStarts()[0].options, 5);
    EXPECT_TRUE(NaviStarts()[0].hidden);
    EXPECT_EQ(NaviStarts()[0].x, 150);
    EXPECT_EQ(NaviStarts()[0].y, 120);
    EXPECT_EQ(NaviStarts()[0].id, 7);
    // The second asks for a search of the monsters' key names.
    EXPECT_EQ(m_navi.navi.m_searchText, "$$DB town");
    EXPECT_EQ(m_navi.navi.m_searchKind, 3);
    // Without a sending button a click does nothing.
    m_navi.navi.m_searchText.clear();
    list->SendMsg(nullptr, UITagListBox::kMsgTagClick, 423);
    EXPECT_EQ(NaviStarts().size(), 1u);
    EXPECT_TRUE(m_navi.navi.m_searchText.empty());
}

TEST_F(UITagListBoxTest, ItemTagsOpenTheItemWindowOnTheirItem) {
    auto* itemWnd = new TagListItemWnd();
    g_windowMgr.RegisterWindow(12, itemWnd);
    g_windowMgr.AddWindow(itemWnd);
    UITagListBox* list = OpenTagList();
    AddTagText(*list, "<ITEM>Cap<INFO>501,4</INFO></ITEM> <ITEML>000031jn%7</ITEML>");
    ASSERT_EQ(list->m_tagButtons.size(), 2u);
    for (UITagButton* button : list->m_tagButtons) list->SendMsg(button, UITagListBox::kMsgTagClick, button->m_id);
    ASSERT_EQ(itemWnd->shown.size(), 2u);
    EXPECT_EQ(itemWnd->shown[0].m_idText, "501");
    EXPECT_EQ(itemWnd->shown[0].m_type, 4);
    EXPECT_EQ(itemWnd->shown[0].m_identified, 1);
    EXPECT_EQ(itemWnd->shown[1].m_idText, "1201");
    EXPECT_EQ(itemWnd->shown[1].m_refine, 7);
    EXPECT_EQ(itemWnd->shown[1].m_location, 3);
}

// A break inside a tag moves back to the tag's start; the tag's button goes
// with it to the next line, at x 2, y 18 + 3.
TEST_F(UITagListBoxTest, LinesBreakBeforeATagThatWouldBeCut) {
    UITagListBox* list = OpenTagList();
    AddTagText(*list, "aaaa <NAVI>Town<INFO>t,1,2</INFO></NAVI> b", 6);
    EXPECT_EQ(list->m_items, (std::vector<std::string>{"aaaa ", "Town b"}));
    ASSERT_EQ(list->m_tagButtons.size(), 1u);
    EXPECT_EQ(list->m_tagButtons[0]->m_lineIndex, 1);
    EXPECT_EQ(list->m_tagButtons[0]->m_x, 2);
    EXPECT_EQ(list->m_tagButtons[0]->m_y, 21);

    // A tag longer than the width at a line's start stays whole.
    list->ClearItems();
    EXPECT_TRUE(list->m_tagButtons.empty());
    AddTagText(*list, "<NAVI>Harborside<INFO>h,1,2</INFO></NAVI>", 4);
    EXPECT_EQ(list->m_items, std::vector<std::string>{"Harborside"});
    // Colour codes do not count against the width.
    list->ClearItems();
    AddTagText(*list, "^FF0000abc^000000def", 6);
    EXPECT_EQ(list->m_items, std::vector<std::string>{"^FF0000abc^000000def"});
}

// Four lines of 18 show; scrolling shows the buttons of the lines in view
// and hides the others.
TEST_F(UITagListBoxTest, ScrollingPlacesTheButtonsOfTheLinesInView) {
    UITagListBox* list = OpenTagList();
    list->SendMsg(nullptr, UITagListBox::kMsgLineDown);
    EXPECT_EQ(list->m_topLine, 0);  // no active scroll bar yet
    AddTagText(*list, "l0\nl1\nl2\nl3\n<NAVI>Far<INFO>f,1,2</INFO></NAVI>", 10);
    EXPECT_EQ(list->m_items, (std::vector<std::string>{"l0\n", "l1\n", "l2\n", "l3\n", "Far"}));
    ASSERT_EQ(list->m_tagButtons.size(), 1u);
    UITagButton* far = list->m_tagButtons[0];
    EXPECT_EQ(far->m_lineIndex, 4);
    EXPECT_EQ(far->m_isShown, 0);
    list->SendMsg(nullptr, UITagListBox::kMsgLineDown);
    EXPECT_EQ(list->m_topLine, 1);
    EXPECT_NE(far->m_isShown, 0);
    EXPECT_EQ(far->m_y, 3 * 18 + 3);
    list->SendMsg(nullptr, UITagListBox::kMsgLineUp);
    EXPECT_EQ(list->m_topLine, 0);
    EXPECT_EQ(far->m_isShown, 0);
}

TEST_F(UITagListBoxTest, ColourCodesRunOnIntoTheFirstVisibleLine) {
    UITagListBox* list = OpenTagList(36);
    for (const char* line : {"^FF0000red", "after", "more", "end"}) list->AddItem(line);
    list->SendMsg(nullptr, UITagListBox::kMsgScrollVertical, 1);
    TakeTextDraws();
    Draw(*list);
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_EQ(draws, (std::vector<std::string>{"after@3,4#0000FF", "more@3,22#0000FF"}));
}

// Width 138 ignores tags: the text as written, 38 bytes a line, black letters
// outlined in white.
TEST_F(UITagListBoxTest, Width138ShowsTheTextAsWrittenOutlined) {
    UITagListBox* list = OpenTagList();
    const std::string text = "<NAVI>T<INFO>t</INFO></NAVI> is written as it is here now";
    AddTagText(*list, text, 138);
    ASSERT_EQ(list->m_items.size(), 2u);
    EXPECT_EQ(list->m_items[0] + list->m_items[1], text);
    EXPECT_LE(list->m_items[0].size(), 38u);
    EXPECT_TRUE(list->m_tagButtons.empty());
    TakeTextDraws();
    Draw(*list);
    const std::vector<std::string> draws = TakeTextDraws();
    const std::string first = list->m_items[0] + "@3,4#000000";
    EXPECT_NE(std::find(draws.begin(), draws.end(), first), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), list->m_items[0] + "@2,4#FFFFFF"), draws.end());
}

TEST_F(UITagListBoxTest, TheBackColourFillsTheList) {
    UITagListBox* list = OpenTagList();
    EXPECT_EQ(list->m_lineHeight, 18);
    list->SetBackColor(0x00332211);
    Draw(*list);
    EXPECT_EQ(Pixel(*list, 100, 60) & 0xFFFFFF, 0x112233u);
}

}  // namespace
