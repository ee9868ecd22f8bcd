/*
 * Tests item tags in text inputs: a bracketed item name in the text, a button laid over it, and an
 * item link that replaces the name in the text to send. The fixtures play the host's part. They
 * ask the tag control whether a tag fits, insert its text, register the item, and on a draw hand
 * over the current text so that the control can rebuild tags, buttons and send text. The same
 * cycle runs for chat inputs, the NPC text dialog and the mail body. Tests must draw after an edit
 * before they look at buttons or links.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UIItemTagOnChat.h"
#include "ui/controls/UIItemTagOnMail.h"
#include "ui/controls/UIItemTagOnMegaPhone.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"

namespace {

using edittest::EditCtrlTest;

// Puts the item's name into the item table.
void NameItem(const std::string& name, int32_t itemId) {
    ITEM_DESC desc;
    desc.identifiedDisplayName = name;
    SetItemDesc(itemId, desc);
}

// An identified item whose name is in the item table.
ITEM_RECORD MakeTaggedItem(const std::string& name, int32_t itemId) {
    // The item table is changed as a side effect, so the name must be registered before
    // GetDisplayName can be expected to find it.
    NameItem(name, itemId);
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    item.m_index = 2;
    return item;
}

// Building these constants also enters their names in the item table during static initialisation.
// The fixture's destructor clears that table, which is why its constructor enters the names again
// for the next test.
const ITEM_RECORD kSword = MakeTaggedItem("Sword", 1101);
const ITEM_RECORD kKnife = MakeTaggedItem("Knife", 1201);
const ITEM_RECORD kBow = MakeTaggedItem("Bow", 1701);
const ITEM_RECORD kShield = MakeTaggedItem("Shield", 2101);

// The form a tag takes in the send text: the encoded item between the link's open and close tags,
// in place of the bracketed name.
std::string TagLink(const ITEM_RECORD& item) {
    return std::string(kItemLinkOpenTag) + CTagMgr::BuildItemLinkBody(item) + std::string(kItemLinkCloseTag);
}

// A single-line input that keeps item tags the way the chat inputs do: it
// makes its tag control on the first item, inserts the tag text through the
// language object, lays the tags out after drawing its text and deletes the
// control when no tag is left.
class TaggedInput : public UIEditCtrl {
public:
    ~TaggedInput() override { delete m_itemTag; }

    // Returns false and leaves the text alone when the tag is refused. The control may have been
    // created by then; the next draw deletes it if it holds no tags.
    bool AddItemLink(const ITEM_RECORD& item) {
        if (m_itemTag == nullptr) m_itemTag = new UIItemTagOnChat();
        const std::string name = item.GetDisplayName();
        if (!m_itemTag->CanAddTag(name, m_width)) return false;
        // CanAddTag leaves the tag text appended to the control's source text when it accepts, so
        // the input's present text is set again before AppendTagText runs.
        m_itemTag->SetSourceText(GetText(), m_width);
        // For chat this is the tag text alone, inserted at the caret. The dialog and mail controls
        // return the complete new text from the same call, so their hosts use SetText.
        const std::string text = m_itemTag->AppendTagText(name);
        // An unfinished composition is dropped first, so the tag text goes into settled text.
        Language()->CancelComposition();
        Language()->InsertText(text);
        m_itemTag->AddItemTag(item, UIItemTagOnChat::kTagColour);
        return true;
    }
    void OnDraw() override {
        // The input draws its own text before the tags are laid out, because button positions
        // depend on where that text now stands, including its scroll position.
        UIEditCtrl::OnDraw();
        if (m_itemTag == nullptr) return;
        m_itemTag->SetSourceText(GetText(), m_width);
        m_itemTag->BuildDisplayText();
        // The count is that of the layout just made. Clearing the pointer matters: AddItemLink
        // creates a new control when it finds null.
        if (m_itemTag->m_lastTagCount == 0) {
            delete m_itemTag;
            m_itemTag = nullptr;
        }
    }
    // The send text dates from the last draw, so callers draw after an edit. Without a control, or
    // with an empty send text, the plain text is sent.
    std::string SendText() {
        return m_itemTag != nullptr && !m_itemTag->m_sendText.empty() ? m_itemTag->m_sendText : GetText();
    }
    // The pointers are borrowed from the child list and become invalid once a tag and its button
    // are removed.
    std::vector<UIItemTagButton*> TagButtons() const {
        std::vector<UIItemTagButton*> buttons;
        for (UIWindow* child : GetChildren()) {
            if (auto* button = dynamic_cast<UIItemTagButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }

    // Owned by this input, and null while it has no tag control.
    UIItemTagOnChat* m_itemTag = nullptr;
};

class ItemTagTest : public EditCtrlTest {
protected:
    ItemTagTest() {
        // The flag belongs to the global window manager, so it is saved here and put back in the
        // destructor; otherwise one test's chat state would leak into the next.
        m_savedChatInputOpen = g_windowMgr.m_chatInputOpen;
        g_windowMgr.m_chatInputOpen = 0;
        for (const auto& [name, itemId] :
             {std::pair{"Sword", 1101}, {"Knife", 1201}, {"Bow", 1701}, {"Shield", 2101}})
            NameItem(name, itemId);
    }
    ~ItemTagTest() override {
        g_windowMgr.m_chatInputOpen = m_savedChatInputOpen;
        ClearItemDescs();
    }

    // A focused whisper input of 200 pixels: names are cut to 100 pixels.
    TaggedInput* AddInput(int32_t width = 200, int32_t id = UIItemTagCtrl::kWhisperInputId) {
        auto* input = AddEdit<TaggedInput>(10, 10, width, 18);
        input->m_id = id;
        // The click gives the input the focus. Without it CanAddTag would refuse the item.
        input->OnLBtnDown(1, 1);
        return input;
    }
    // The x the chat tag control gives a button whose name starts after
    // `bytesBefore` visible bytes.
    static int32_t ButtonX(int32_t bytesBefore) { return bytesBefore * kAdvance + 2; }

    uint8_t m_savedChatInputOpen = 0;
};

TEST_F(ItemTagTest, ThreeItemsGetTagsAndAFourthIsRefused) {
    TaggedInput* input = AddInput();
    Type("buy ");
    EXPECT_TRUE(input->AddItemLink(kSword));
    EXPECT_TRUE(input->AddItemLink(kKnife));
    EXPECT_TRUE(input->AddItemLink(kBow));
    // Three tags are the limit. The refused fourth item leaves the text and the caret as they
    // were, as the checks below show.
    EXPECT_FALSE(input->AddItemLink(kShield));
    input->OnDraw();

    EXPECT_EQ(std::string(input->GetText()), "buy <Sword><Knife><Bow>");
    // The caret stands after the last tag: 4 bytes of "buy " plus 7, 7 and 5 for the bracketed
    // names make 23.
    EXPECT_EQ(LanguageSelection(), std::make_pair(23, 23));
    EXPECT_EQ(input->SendText(), "buy " + TagLink(kSword) + TagLink(kKnife) + TagLink(kBow));
    ASSERT_NE(input->m_itemTag, nullptr);
    EXPECT_EQ(input->m_itemTag->m_lastTagCount, 3u);

    const std::vector<UIItemTagButton*> buttons = input->TagButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const std::vector<std::string> captions = {"<Sword>", "<Knife>", "<Bow>"};
    // "buy " is 4 bytes and the first two names are 7 each, so the names start at 4, 4 + 7 = 11
    // and 11 + 7 = 18. With characters 6 pixels wide the first button stands at 4 x 6 + 2 = 26.
    const std::vector<int32_t> starts = {4, 11, 18};
    for (size_t n = 0; n < buttons.size(); ++n) {
        EXPECT_EQ(buttons[n]->m_id, UIItemTagButton::kWindowId);
        EXPECT_EQ(buttons[n]->m_caption, captions[n]);
        EXPECT_EQ(buttons[n]->m_toolTip, captions[n]);
        EXPECT_EQ(buttons[n]->m_textColour, 0x12B8A4u);
        EXPECT_EQ(buttons[n]->m_x, ButtonX(starts[n])) << captions[n];
        EXPECT_EQ(buttons[n]->m_y, input->m_textY - 1);
    }
    EXPECT_EQ(buttons[1]->m_item.m_idText, "1201");
    // The key is the item id in base 62 with digits, small letters, then capitals: 1101 = 17 x 62
    // + 47, which is "h" and "L". The same two characters appear in the link body.
    EXPECT_EQ(input->m_itemTag->m_tags.front().itemKey, CTagMgr::EncodeBase62(1101));
}

TEST_F(ItemTagTest, TheLinkBodyIsTheCodecsBodyOfTheItem) {
    TaggedInput* input = AddInput();
    input->AddItemLink(kSword);
    input->OnDraw();
    // Location "00000", not a slotted kind, id 1101 in base 62, extra value, four cards.
    EXPECT_EQ(input->SendText(), "<ITEML>000000hL&00)00)00)00)00</ITEML>");
}

TEST_F(ItemTagTest, TypingAroundTagsKeepsButtonsOverTheirNamesAndLinksInPlace) {
    TaggedInput* input = AddInput();
    input->AddItemLink(kSword);
    Type(" and ");
    input->AddItemLink(kKnife);
    input->OnDraw();
    Type("!");
    Key(platform::VK_HOME);
    Type("I sell ");
    input->OnDraw();

    EXPECT_EQ(std::string(input->GetText()), "I sell <Sword> and <Knife>!");
    EXPECT_EQ(input->SendText(), "I sell " + TagLink(kSword) + " and " + TagLink(kKnife) + "!");
    const std::vector<UIItemTagButton*> buttons = input->TagButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_x, ButtonX(7));
    EXPECT_EQ(buttons[1]->m_x, ButtonX(19));

    // Text typed between the tags moves only the second button.
    for (int n = 0; n < 9; ++n) Key(platform::VK_RIGHT);
    // The nine key presses had no draw between them, so the caret went one byte at a time from 7
    // to 16, straight through the tag, and now stands behind the "a" of "and".
    Type("xyz");
    input->OnDraw();
    EXPECT_EQ(std::string(input->GetText()), "I sell <Sword> axyznd <Knife>!");
    // These are the button pointers fetched before the edit: a redraw moves existing buttons and
    // does not replace them. The second goes from 19 to 19 + 3 = 22.
    EXPECT_EQ(buttons[0]->m_x, ButtonX(7));
    EXPECT_EQ(buttons[1]->m_x, ButtonX(22));
    EXPECT_EQ(input->SendText(), "I sell " + TagLink(kSword) + " axyznd " + TagLink(kKnife) + "!");
}

struct EraseCase {
    const char* name;
    // Keys after "a<Sword>b<Knife>" with the caret at the end.
    std::vector<uint32_t> keys;
    bool backspace;  // Backspace after the keys, else Delete
    std::string text;
    std::string sendText;
};

TEST_F(ItemTagTest, ErasingABracketBesideTheCaretDeletesTheWholeName) {
    // In "a<Sword>b<Knife>" the first name runs from 1 to 8 and the second from 9 to 16. Home and
    // two Rights therefore give 0, 1 and 8, and one Left from the end gives 9.
    const std::vector<EraseCase> cases = {
        {"Backspace after the first '>'",
         {platform::VK_HOME, platform::VK_RIGHT, platform::VK_RIGHT},
         true,
         "ab<Knife>",
         "ab" + TagLink(kKnife)},
        {"Delete before the first '<'",
         {platform::VK_HOME, platform::VK_RIGHT},
         false,
         "ab<Knife>",
         "ab" + TagLink(kKnife)},
        {"Backspace after the last '>'", {}, true, "a<Sword>b", "a" + TagLink(kSword) + "b"},
        {"Delete before the last '<'", {platform::VK_LEFT}, false, "a<Sword>b", "a" + TagLink(kSword) + "b"},
    };
    for (const EraseCase& c : cases) {
        TaggedInput* input = AddInput();
        Type("a");
        input->AddItemLink(kSword);
        Type("b");
        input->AddItemLink(kKnife);
        input->OnDraw();
        for (const uint32_t key : c.keys) {
            Key(key);
            // The draw after a key carries the caret over a tag. Without it the second Right would
            // stop at 2, inside the name, and the wrong character would be erased.
            input->OnDraw();
        }
        if (c.backspace) {
            Backspace();
        } else {
            Key(platform::VK_DELETE);
        }
        // The key removed one bracket; this draw finds the damaged name beside the caret and
        // removes the rest of it.
        input->OnDraw();
        // The draw edits through the language object, so its text is checked first. The input's
        // own text is compared after one more draw.
        EXPECT_EQ(m_language->GetText(), c.text) << c.name;
        // The send text of that very draw carries the remaining link.
        EXPECT_EQ(input->SendText(), c.sendText) << c.name;
        ASSERT_NE(input->m_itemTag, nullptr) << c.name;
        EXPECT_EQ(input->m_itemTag->m_tags.size(), 1u) << c.name;
        EXPECT_EQ(input->TagButtons().size(), 1u) << c.name;
        input->OnDraw();
        EXPECT_EQ(std::string(input->GetText()), c.text) << c.name;
        // The input leaves the form so that the next case starts with a fresh one at the same
        // place.
        m_form->RemoveChild(input, 1);
    }
}

TEST_F(ItemTagTest, TheCaretCrossesATagInOneStep) {
    // "ab<Sword>cd": the tag text runs from 2 to 9.
    TaggedInput* input = AddInput();
    Type("ab");
    input->AddItemLink(kSword);
    Type("cd");
    input->OnDraw();
    struct Step {
        uint32_t key;
        int expected;
    };
    Key(platform::VK_HOME);
    for (const Step& step :
         {Step{platform::VK_RIGHT, 1}, Step{platform::VK_RIGHT, 2}, Step{platform::VK_RIGHT, 9},
          Step{platform::VK_RIGHT, 10}, Step{platform::VK_LEFT, 9}, Step{platform::VK_LEFT, 2},
          Step{platform::VK_LEFT, 1}}) {
        Key(step.key);
        // A key moves the caret by one byte and the draw then pushes it out of the tag in the
        // direction of travel: Right from 2 reaches 3 and ends at 9, Left from 9 reaches 8 and
        // ends at 2.
        input->OnDraw();
        EXPECT_EQ(LanguageSelection().second, step.expected);
    }
    EXPECT_EQ(std::string(input->GetText()), "ab<Sword>cd");
}

TEST_F(ItemTagTest, ALongNameIsCutToHalfTheInputAndStillRecognised) {
    // 60 pixels: names are cut to 30 pixels, five characters with the "...".
    TaggedInput* input = AddInput(60);
    const ITEM_RECORD item = MakeTaggedItem("Bastard Sword of the North", 1119);
    input->AddItemLink(item);
    input->OnDraw();
    const std::string shown = input->GetText();
    // 30 pixels hold five characters of 6 pixels, which are "Ba" and the three dots. The brackets
    // come on top, so the tag text has seven characters.
    EXPECT_EQ(shown, "<Ba...>");
    const std::vector<UIItemTagButton*> buttons = input->TagButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->m_caption, "<Ba...>");
    EXPECT_EQ(buttons[0]->m_toolTip, "<Bastard Sword of the North>");
    // Another edit and draw make the control find the shortened name again. The link must still
    // carry the complete item, not the cut caption.
    Type("!");
    input->OnDraw();
    ASSERT_NE(input->m_itemTag, nullptr);
    EXPECT_EQ(input->SendText(), TagLink(item) + "!");
}

TEST_F(ItemTagTest, TheSameItemTwiceGivesTwoTagsEachOwningItsOccurrence) {
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;  // from the end of "<Sword> <Sword>"
        bool backspace;
        std::string text;
        size_t keptButton;  // index of the button that stays, in insertion order
        int32_t keptStart;
    };
    // The text is 15 bytes long with names at 0 and 8. Backspace at the end breaks the second
    // name, Delete at 0 breaks the first.
    const std::vector<Case> cases = {
        {"second occurrence's '>'", {}, true, "<Sword> ", 0, 0},
        {"first occurrence's '<'", {platform::VK_HOME}, false, " <Sword>", 1, 1},
    };
    for (const Case& c : cases) {
        TaggedInput* input = AddInput();
        input->AddItemLink(kSword);
        Type(" ");
        input->AddItemLink(kSword);
        input->OnDraw();
        const std::vector<UIItemTagButton*> buttons = input->TagButtons();
        ASSERT_EQ(buttons.size(), 2u) << c.name;
        EXPECT_EQ(buttons[1]->m_x, ButtonX(8)) << c.name;
        for (const uint32_t key : c.keys) Key(key);
        if (c.backspace) {
            Backspace();
        } else {
            Key(platform::VK_DELETE);
        }
        input->OnDraw();
        EXPECT_EQ(std::string(m_language->GetText()), c.text) << c.name;
        const std::vector<UIItemTagButton*> left = input->TagButtons();
        ASSERT_EQ(left.size(), 1u) << c.name;
        // Both captions are equal, so comparing the button pointers is what shows which of the two
        // tags survived.
        EXPECT_EQ(left[0], buttons[c.keptButton]) << c.name;
        // The position is checked after a further draw, once the shortened text has been laid out:
        // the second button moves from byte 8 to byte 1.
        input->OnDraw();
        EXPECT_EQ(left[0]->m_x, ButtonX(c.keptStart)) << c.name;
        m_form->RemoveChild(input, 1);
    }
}

TEST_F(ItemTagTest, ANameBrokenAwayFromTheCaretStaysAsPlainTextWithoutItsLink) {
    TaggedInput* input = AddInput();
    input->AddItemLink(kSword);
    Type(" x ");
    input->AddItemLink(kKnife);
    input->OnDraw();
    // The first name loses its '>' while the caret is elsewhere: the tag of
    // order 0 keeps the half-bracketed name.
    input->SetText("<Sword x <Knife>");
    // Caret 3 is inside the broken name but not at its damaged end, so the draw does not take this
    // for an erased bracket and leaves the rest of the name standing.
    m_language->SetSelection(3, 3);
    input->OnDraw();
    EXPECT_EQ(std::string(input->GetText()), "<Sword x <Knife>");
    EXPECT_EQ(input->TagButtons().size(), 2u);
    // A name that is gone takes its tag and button with it.
    input->SetText("x <Knife>");
    input->OnDraw();
    // The first tag finds nothing of its name in the new text and goes; the second keeps its
    // button and its link.
    EXPECT_EQ(input->TagButtons().size(), 1u);
    EXPECT_EQ(input->SendText(), "x " + TagLink(kKnife));
}

TEST_F(ItemTagTest, AnInputScrolledPastATagsStartHidesItsButton) {
    TaggedInput* input = AddInput(100);
    input->AddItemLink(kBow);
    Type(" and some more words");
    // 25 characters of 6 pixels are 150 pixels in an input of 100, so with the caret at the end
    // the text has scrolled past the tag's start.
    input->OnDraw();
    ASSERT_GT(input->m_scrollPos, 0);
    const std::vector<UIItemTagButton*> buttons = input->TagButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // Hiding changes x alone here and y stays on the text row. The mail control moves both
    // coordinates away.
    EXPECT_EQ(buttons[0]->m_x, UIItemTagCtrl::kHiddenPosition);
    EXPECT_EQ(buttons[0]->m_y, input->m_textY - 1);
    Key(platform::VK_HOME);
    input->OnDraw();
    EXPECT_EQ(input->m_scrollPos, 0);
    EXPECT_EQ(buttons[0]->m_x, ButtonX(0));
}

TEST_F(ItemTagTest, AnEmptiedInputLosesItsTagsAndTheControl) {
    TaggedInput* input = AddInput();
    input->AddItemLink(kSword);
    input->AddItemLink(kKnife);
    input->OnDraw();
    // No tag finds its name in an empty text, so the draw drops both, and the count of 0 makes the
    // input delete its control.
    input->SetText("");
    input->OnDraw();
    EXPECT_EQ(input->m_itemTag, nullptr);
    EXPECT_TRUE(input->TagButtons().empty());
    EXPECT_EQ(input->SendText(), "");
}

TEST_F(ItemTagTest, ChatTagsAreAddedOnlyWhileTheFocusIsInAChatInput) {
    struct Case {
        const char* name;
        int32_t focusId;  // 0: no edit has the focus
        uint8_t chatInputOn;
        int32_t maxLength;
        bool accepted;
        bool tagsKept;
    };
    // A refusal has two forms. With the focus in a field that does not count as a chat input, the
    // tags already held are dropped as well; with no focus while chat input is on, or with too
    // little room, they stay. For the length, "abc" and "<Bow>" are 3 + 5 = 8 bytes, which fit a
    // limit of 8 but not 7.
    const std::vector<Case> cases = {
        {"whisper input", UIItemTagCtrl::kWhisperInputId, 0, 255, true, true},
        {"chat room input", UIItemTagCtrl::kChatRoomInputId, 0, 255, true, true},
        {"main chat input, chat input off", UIItemTagCtrl::kChatInputId, 0, 255, false, false},
        {"main chat input, chat input on", UIItemTagCtrl::kChatInputId, 1, 255, true, true},
        {"other field, chat input off", 600, 0, 255, false, false},
        {"no focus, chat input on", 0, 1, 255, false, true},
        {"text and tag fill the field exactly", UIItemTagCtrl::kWhisperInputId, 0, 8, true, true},
        {"one byte too many", UIItemTagCtrl::kWhisperInputId, 0, 7, false, true},
    };
    for (const Case& c : cases) {
        UIEditCtrl* field = AddEdit(10, 40, 200, 18);
        field->m_id = c.focusId;
        field->m_maxLength = c.maxLength;
        field->SetText("abc");
        if (c.focusId != 0) field->OnLBtnDown(1, 1);
        g_windowMgr.m_chatInputOpen = c.chatInputOn;

        UIItemTagOnChat tags;
        // The tag has no button, so dropping it involves no window.
        tags.m_tags.push_back(ItemTag{nullptr, "", "Knife", "", 0});
        EXPECT_EQ(tags.CanAddTag("Bow", 200), c.accepted) << c.name;
        EXPECT_EQ(tags.m_tags.size(), c.tagsKept ? 1u : 0u) << c.name;
        if (c.accepted) {
            EXPECT_EQ(tags.m_sourceText, "abc<Bow>") << c.name;
        }

        // Removing the field also takes the focus away, which the case without a focus relies on.
        m_form->RemoveChild(field, 1);
    }
}

TEST_F(ItemTagTest, ATagControlWhoseInputLostTheFocusLeavesTheOtherFieldAlone) {
    TaggedInput* input = AddInput();
    input->AddItemLink(kSword);
    Type("b");
    input->AddItemLink(kKnife);
    input->OnDraw();
    // The first name lost its '<' away from the caret: it stays a tag.
    input->SetText("Sword>b<Knife>");
    input->OnDraw();
    ASSERT_EQ(std::string(input->GetText()), "Sword>b<Knife>");
    ASSERT_EQ(input->TagButtons().size(), 2u);

    UIEditCtrl* other = AddEdit(10, 40, 200, 18);
    other->OnLBtnDown(1, 1);
    Type("hello world");
    // The other field's caret where the broken '<' was, then inside "<Knife>".
    for (const int caret : {0, 9}) {
        // The language object now serves the other field. Caret 0 would count as beside the broken
        // first name and 9 lies inside "<Knife>", which runs from 7 to 14. In the tags' own input
        // these carets would trigger an erase and a caret move, so text and caret must both stay
        // unchanged here.
        m_language->SetSelection(caret, caret);
        input->OnDraw();
        EXPECT_EQ(m_language->GetText(), "hello world") << caret;
        EXPECT_EQ(LanguageSelection(), std::make_pair(caret, caret));
    }
    EXPECT_EQ(input->TagButtons().size(), 2u);
}

TEST_F(ItemTagTest, WithNoFocusAndChatInputOnTheChatWindowGivesUpTheButtonsOfItsInput) {
    UIWindow* chat = g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd);
    ASSERT_NE(chat, nullptr);
    auto* input = new TaggedInput();
    input->Create(200, 18);
    input->m_id = UIItemTagCtrl::kChatInputId;
    chat->AddChild(input);
    // This must be set before the item is added, because the main chat input accepts tags only
    // while the flag is on.
    g_windowMgr.m_chatInputOpen = 1;
    input->OnLBtnDown(1, 1);
    ASSERT_TRUE(input->AddItemLink(kSword));
    input->OnDraw();
    ASSERT_EQ(input->TagButtons().size(), 1u);
    // The focus goes with a field that closes.
    UIEditCtrl* field = AddEdit(10, 40, 200, 18);
    field->OnLBtnDown(1, 1);
    m_form->RemoveChild(field, 1);
    ASSERT_EQ(g_windowMgr.GetFocusEdit(), nullptr);

    // With no focused edit to lead to the input, the control must still reach it through the chat
    // window and remove its button there.
    input->SetText("");
    input->OnDraw();
    EXPECT_EQ(input->m_itemTag, nullptr);
    EXPECT_TRUE(input->TagButtons().empty());
}

// ---- The NPC text input dialog ----

class MegaPhoneTest : public ItemTagTest {
protected:
    // The dialog's own input, narrowed to 120 pixels at (20, 14).
    MegaPhoneTest() {
        auto* dialog =
            dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.MakeWindow(UIItemTagOnMegaPhone::kDialogWndId));
        m_dialog = dialog;
        m_input = dialog != nullptr ? dialog->m_edit : nullptr;
        // A constructor cannot use the ASSERT macros, so a failed lookup is recorded here and the
        // next line returns before the null input is used.
        EXPECT_NE(m_input, nullptr);
        if (m_input == nullptr) return;
        EXPECT_EQ(m_input->m_id, UIItemTagCtrl::kNpcTextInputId);
        // The tests calculate button positions from this place and width, so a change here changes
        // their numbers.
        m_input->Resize(120, 18);
        m_input->Move(20, 14);
        m_input->OnLBtnDown(1, 1);
    }
    ~MegaPhoneTest() override { delete m_tags; }

    // The dialog's side of an item link: insert, then draw.
    bool Insert(const ITEM_RECORD& item) {
        if (m_tags == nullptr) m_tags = new UIItemTagOnMegaPhone();
        const std::string name = item.GetDisplayName();
        if (!m_tags->CanAddTag(name, m_input->m_width)) return false;
        m_tags->SetSourceText(m_input->GetText(), m_input->m_width);
        // AppendTagText returns the whole text with the tag at its end. SetText replaces
        // everything, so the caret is moved to the end afterwards.
        m_input->SetText(m_tags->AppendTagText(name).c_str());
        m_input->MoveCaretToEnd();
        m_tags->AddItemTag(item, UIItemTagOnMegaPhone::kTagColour);
        return true;
    }
    void DrawDialog() {
        m_input->OnDraw();
        if (m_tags == nullptr) return;
        m_tags->SetSourceText(m_input->GetText(), m_input->m_width);
        m_tags->BuildDisplayText();
        // As in the chat input, a layout without tags ends the control. m_tags can be null after
        // any draw, and Insert makes a new one.
        if (m_tags->m_lastTagCount == 0) {
            delete m_tags;
            m_tags = nullptr;
        }
    }
    // No edit control keeps the focus.
    void DropFocus() {
        // A temporary field takes the focus by a click and is then removed, which leaves no edit
        // focused.
        UIEditCtrl* field = AddEdit(10, 40, 200, 18);
        field->OnLBtnDown(1, 1);
        m_form->RemoveChild(field, 1);
        ASSERT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    }
    std::vector<UIItemTagButton*> DialogButtons() const {
        std::vector<UIItemTagButton*> buttons;
        for (UIWindow* child : m_dialog->GetChildren()) {
            if (auto* button = dynamic_cast<UIItemTagButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }

    // The dialog and its input belong to the window manager's window and are borrowed; the tag
    // control is owned by this fixture.
    UIWindow* m_dialog = nullptr;
    UIEditCtrl* m_input = nullptr;
    UIItemTagOnMegaPhone* m_tags = nullptr;
};

TEST_F(MegaPhoneTest, TheDialogHoldsTheButtonsBesideItsInput) {
    ASSERT_NE(m_dialog, nullptr);
    Type("hi ");
    ASSERT_TRUE(Insert(kSword));
    EXPECT_EQ(m_tags->m_tagTextWidth, 7 * kAdvance);
    DrawDialog();
    const std::vector<UIItemTagButton*> buttons = DialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    // The buttons are children of the dialog, so the input's own place is added: 20 + 3 x 6 + 2 =
    // 40.
    EXPECT_EQ(buttons[0]->m_x, 20 + 3 * kAdvance + 2);
    EXPECT_EQ(buttons[0]->m_y, 14 + 1);
    EXPECT_EQ(m_tags->m_sendText, "hi " + TagLink(kSword));
    EXPECT_TRUE(m_input->GetChildren().empty());
}

TEST_F(MegaPhoneTest, ATagThatWouldStandPastTheInputsRightEdgeIsHidden) {
    // Without the focus the input does not scroll. 120 pixels: "<Sword>"
    // (42) fits behind at most 78 pixels of text.
    DropFocus();
    struct Case {
        std::string before;
        int32_t x;
    };
    // 13 characters are 78 pixels, and 78 + 42 = 120 just fits. 14 are 84 pixels, and 84 + 42 =
    // 126 passes the right edge, so that button is hidden.
    for (const Case& c : {Case{std::string(13, 'a'), 20 + 13 * kAdvance + 2},
                          Case{std::string(14, 'a'), UIItemTagCtrl::kHiddenPosition}}) {
        m_input->SetText(c.before.c_str());
        m_input->MoveCaretToEnd();
        ASSERT_TRUE(Insert(kSword));
        DrawDialog();
        const std::vector<UIItemTagButton*> buttons = DialogButtons();
        ASSERT_EQ(buttons.size(), 1u) << c.before.size();
        EXPECT_EQ(buttons[0]->m_x, c.x) << c.before.size();
        // Emptying the input and drawing deletes the control, so the second case begins without
        // tags from the first.
        m_input->SetText("");
        DrawDialog();
        EXPECT_EQ(m_tags, nullptr);
        EXPECT_TRUE(DialogButtons().empty());
    }
}

TEST_F(MegaPhoneTest, WithoutAFocusedFieldEachButtonStandsAfterAllTheTextBeforeIt) {
    DropFocus();
    m_input->SetText("a ");
    ASSERT_TRUE(Insert(kSword));
    // There is no focus for typed keys to go to, so the space is appended through SetText. "<Bow>"
    // then starts at 2 + 7 + 1 = 10, which puts its button at 20 + 60 + 2 = 82.
    m_input->SetText((std::string(m_input->GetText()) + " ").c_str());
    ASSERT_TRUE(Insert(kBow));
    DrawDialog();
    EXPECT_EQ(std::string(m_input->GetText()), "a <Sword> <Bow>");
    const std::vector<UIItemTagButton*> buttons = DialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_x, 20 + 2 * kAdvance + 2);
    EXPECT_EQ(buttons[1]->m_x, 20 + 10 * kAdvance + 2);
    EXPECT_EQ(m_tags->m_sendText, "a " + TagLink(kSword) + " " + TagLink(kBow));
}

TEST_F(MegaPhoneTest, NothingIsAddedOrTouchedWhileTheDialogIsClosed) {
    ASSERT_TRUE(Insert(kSword));
    DrawDialog();
    g_windowMgr.DeleteWindow(UIItemTagOnMegaPhone::kDialogWndId);
    // The window is expected to be gone once ProcessInput has run. From here m_dialog and m_input
    // must not be used; the control itself lives on in m_tags.
    g_windowMgr.ProcessInput();
    ASSERT_FALSE(g_windowMgr.IsWindowOpen(UIItemTagOnMegaPhone::kDialogWndId));
    // The dialog took its buttons with it: the control neither moves nor deletes them.
    m_tags->SetSourceText("", 120);
    m_tags->BuildDisplayText();
    EXPECT_EQ(m_tags->m_lastTagCount, 0u);
    EXPECT_FALSE(m_tags->CanAddTag("Bow", 120));
}

// ---- The mail compose window ----

// A compose window whose body, 66 pixels wide, holds 10 characters on a
// line (60 pixels), lines of 14 pixels.
class MailTagTest : public ItemTagTest {
protected:
    static constexpr int32_t kBodyX = 10;
    static constexpr int32_t kBodyY = 30;

    MailTagTest() { m_compose = g_windowMgr.MakeWindow(UIWindowMgr::kQuoroComposeWnd); }
    ~MailTagTest() override { delete m_tags; }

    // The cases lay out a body of their own size and place: the compose
    // window's own body gives up its id so that the tags find this one.
    UIEditCtrl3* AddBody(int32_t height) {
        for (UIWindow* child : m_compose->GetChildren()) {
            if (child->m_id == UIItemTagCtrl::kMailBodyId) child->m_id = 0;
        }
        auto* body = new UIEditCtrl3();
        body->Create(66, height);
        body->Move(kBodyX, kBodyY);
        body->m_fixedStart = 1;
        body->m_id = UIItemTagCtrl::kMailBodyId;
        m_compose->AddChild(body);
        // The click gives the body the focus, so that Type and Backspace act on it.
        body->OnLBtnDown(1, 1);
        m_body = body;
        return body;
    }
    // The compose window's side of an item link.
    bool Insert(const ITEM_RECORD& item) {
        if (m_tags == nullptr) m_tags = new UIItemTagOnMail();
        const std::string name = item.GetDisplayName();
        if (!m_tags->CanAddTag(name, m_body->m_width)) return false;
        m_tags->SetSourceText(m_body->GetText(), m_body->m_width);
        // As with the dialog, the complete text comes back and replaces the body's text, so an
        // item goes to the end wherever the caret was.
        m_body->SetText(m_tags->AppendTagText(name).c_str());
        m_body->MoveCaretToEnd();
        m_tags->AddItemTag(item, UIItemTagOnMail::kTagColour);
        return true;
    }
    // The compose window's draw: the body, then the tags.
    void DrawCompose() {
        CaretPhase(true);
        // The body draws first because that brings m_lines up to date with the text. The control
        // needs those wrapped lines to find the row and column of a name.
        m_body->OnDraw();
        if (m_tags == nullptr) return;
        m_tags->SetBodyLines(m_body->m_lines);
        m_tags->SetSourceText(m_body->GetText(), m_body->m_width);
        m_tags->BuildDisplayText();
        if (m_tags->m_lastTagCount == 0) {
            delete m_tags;
            m_tags = nullptr;
        }
    }
    std::vector<UIItemTagButton*> ComposeButtons() const {
        std::vector<UIItemTagButton*> buttons;
        for (UIWindow* child : m_compose->GetChildren()) {
            if (auto* button = dynamic_cast<UIItemTagButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }

    UIWindow* m_compose = nullptr;
    UIEditCtrl3* m_body = nullptr;
    UIItemTagOnMail* m_tags = nullptr;
};

TEST_F(MailTagTest, AButtonStandsOnTheBodyLineOfItsName) {
    ASSERT_NE(m_compose, nullptr);
    AddBody(98);
    Type("hi ");
    ASSERT_TRUE(Insert(kBow));
    Type(" and ");
    ASSERT_TRUE(Insert(kKnife));
    DrawCompose();
    // The wrap counts characters and may split a word: both lines hold exactly 10, so "and" is
    // divided after its "a".
    ASSERT_EQ(m_body->m_lines, (std::vector<std::string>{"hi <Bow> a", "nd <Knife>"}));
    const std::vector<UIItemTagButton*> buttons = ComposeButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_textColour, UIItemTagOnMail::kTagColour);
    // Both names start at column 3 of their own line, so both buttons stand at 10 + 2 + 18 = 30
    // and differ in y alone.
    EXPECT_EQ(buttons[0]->m_x, kBodyX + 2 + 3 * kAdvance);
    EXPECT_EQ(buttons[0]->m_y, kBodyY);
    // "<Knife>" follows "nd " on the second line.
    EXPECT_EQ(buttons[1]->m_x, kBodyX + 2 + 3 * kAdvance);
    EXPECT_EQ(buttons[1]->m_y, kBodyY + m_body->m_lineHeight);
    EXPECT_EQ(m_tags->m_sendText, "hi " + TagLink(kBow) + " and " + TagLink(kKnife));
}

TEST_F(MailTagTest, ANameOnALineScrolledOutOfTheBodyHidesItsButton) {
    // Two lines in view.
    AddBody(28);
    ASSERT_TRUE(Insert(kBow));
    // "<Bow> one two three four" has 24 characters and needs three lines of 10. With two in view
    // and the caret at the end, the line with the name scrolls out.
    Type(" one two three four");
    DrawCompose();
    ASSERT_GT(m_body->m_firstVisibleLine, 0);
    const std::vector<UIItemTagButton*> buttons = ComposeButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->m_x, UIItemTagCtrl::kHiddenPosition);
    EXPECT_EQ(buttons[0]->m_y, UIItemTagCtrl::kHiddenPosition);
    // Hiding concerns the button only: the link is still sent for a name that is out of view.
    EXPECT_EQ(m_tags->m_sendText, TagLink(kBow) + " one two three four");
}

TEST_F(MailTagTest, BackspaceAfterANameInTheBodyDeletesItAndWithoutTheWindowNothingIsAdded) {
    AddBody(98);
    Type("a");
    ASSERT_TRUE(Insert(kSword));
    DrawCompose();
    // Backspace erases the closing bracket, and the draw after it removes the rest of the name,
    // the button and, with no tag left, the control.
    Backspace();
    DrawCompose();
    EXPECT_EQ(m_language->GetText(), "a");
    EXPECT_EQ(m_tags, nullptr);
    EXPECT_TRUE(ComposeButtons().empty());

    g_windowMgr.DeleteWindow(UIWindowMgr::kQuoroComposeWnd);
    g_windowMgr.ProcessInput();
    // A new control is used because the last draw deleted the fixture's one. With the compose
    // window closed there is nowhere to put a button, so CanAddTag refuses.
    UIItemTagOnMail tags;
    EXPECT_FALSE(tags.CanAddTag("Bow", 66));
    // A tag whose button no window took still carries its link.
    tags.SetSourceText("<Bow>", 66);
    tags.AddItemTag(kBow, UIItemTagOnMail::kTagColour);
    // AddItemTag still records the tag when there is no window for its button, so code that uses
    // tag.button must allow for null.
    EXPECT_EQ(tags.m_tags.front().button, nullptr);
    tags.BuildDisplayText();
    EXPECT_EQ(tags.m_sendText, TagLink(kBow));
}

}  // namespace
