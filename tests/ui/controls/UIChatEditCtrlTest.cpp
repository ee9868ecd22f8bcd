/*
 * Tests the chat input, its item links and the whisper-name field by typing into focused fields
 * inside a small form. Type and Key act on whichever field has the focus, so the fixtures click a
 * field first. On Enter the chat input messages its parent, and the parent calls back into
 * AddToHistory, so the history tests depend on both sides. Item links appear in the line as a
 * plain name, while a control made at draw time holds the text to send and the buttons. The
 * whisper field has no such exchange and takes a name when it loses the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UIItemTagOnChat.h"

namespace {

// A chat window as far as its input needs one: on Enter from the chat
// input it reads the line, then keeps it in the input's history, and
// records what the input showed right after; it records the clicks passed
// on to it.
class ChatForm : public edittest::FormWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        // Null for any other kind of sender, whose messages go straight to the base class.
        auto* input = dynamic_cast<UIChatEditCtrl*>(sender);
        if (input != nullptr && message == kWndMsgEnter) {
            // Read before AddToHistory, which may replace the text with the next history line. The
            // text is read again right after, because by the time Enter has been handled the input
            // is empty and that state could no longer be seen.
            sent.push_back(input->GetText());
            addResults.push_back(input->AddToHistory());
            shownAfterAdd = input->GetText();
        }
        return FormWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    // Replaces the form's own handling; positions arrive in the form's coordinates.
    void OnLBtnDown(int32_t x, int32_t y) override { clicks.push_back({x, y}); }

    std::vector<std::string> sent;
    std::vector<int32_t> addResults;
    std::string shownAfterAdd;
    std::vector<std::pair<int32_t, int32_t>> clicks;
};

class ChatEditTest : public edittest::EditCtrlTest {
protected:
    ChatEditTest() {
        m_chat = new ChatForm();
        m_chat->Create(300, 60);
        g_windowMgr.AddWindow(m_chat);
        m_input = new UIChatEditCtrl();
        m_input->Create(200, 18);
        m_input->Move(10, 20);
        m_chat->AddChild(m_input);
        // Gives the input the focus, which Type and Key rely on. The click is passed on to the
        // form as well, so the form's record is emptied afterwards.
        m_input->OnLBtnDown(1, 1);
        m_chat->clicks.clear();
    }
    // An empty line types nothing and only presses Enter.
    void Send(const std::string& line) {
        Type(line);
        Key(platform::VK_RETURN);
    }

    ChatForm* m_chat = nullptr;
    UIChatEditCtrl* m_input = nullptr;
};

using History = std::vector<std::string>;

// One step of the player at the chat input and what follows it.
struct HistoryStep {
    enum Action { Send, TypeText, Up, Down } action;
    std::string text;  // typed for Send and TypeText
    History history;
    // Position in the history; a value equal to the history's size means the new line, not an old
    // one.
    int32_t index;
    std::string shown;  // the input's text after the step
};

struct Walk {
    const char* name;
    std::vector<HistoryStep> steps;
};

// Each step lists the full state expected after it. In the first walk the index goes 2, 1, 0 and
// back to 2, where the half-typed "hal" returns. In the second, "B" is sent while index 1 is
// shown, so it overwrites "b" there and the index moves to 2, the entry after it, not to the end
// at 3; that is why the next Up finds "B" again.
const Walk kWalks[] = {
    {"the half-typed line comes back and Up stops at the oldest line",
     {{HistoryStep::Send, "one", {"one"}, 1, ""},
      {HistoryStep::Send, "two", {"one", "two"}, 2, ""},
      {HistoryStep::TypeText, "hal", {"one", "two"}, 2, "hal"},
      {HistoryStep::Up, "", {"one", "two"}, 1, "two"},
      {HistoryStep::Up, "", {"one", "two"}, 0, "one"},
      {HistoryStep::Up, "", {"one", "two"}, 0, "one"},
      {HistoryStep::Down, "", {"one", "two"}, 1, "two"},
      {HistoryStep::Down, "", {"one", "two"}, 2, "hal"},
      {HistoryStep::Down, "", {"one", "two"}, 2, "hal"}}},
    {"an older line sent again, edited, takes that line's place",
     {{HistoryStep::Send, "a", {"a"}, 1, ""},
      {HistoryStep::Send, "b", {"a", "b"}, 2, ""},
      {HistoryStep::Send, "c", {"a", "b", "c"}, 3, ""},
      {HistoryStep::Up, "", {"a", "b", "c"}, 2, "c"},
      {HistoryStep::Up, "", {"a", "b", "c"}, 1, "b"},
      // The shown line is all selected: typing replaces it.
      {HistoryStep::Send, "B", {"a", "B", "c"}, 2, ""},
      {HistoryStep::Up, "", {"a", "B", "c"}, 1, "B"}}},
    {"an empty line leaves the history alone",
     {{HistoryStep::Send, "x", {"x"}, 1, ""},
      {HistoryStep::Send, "", {"x"}, 1, ""},
      {HistoryStep::Up, "", {"x"}, 0, "x"}}},
    {"Up and Down without a history do nothing",
     {{HistoryStep::TypeText, "draft", {}, 0, "draft"},
      {HistoryStep::Up, "", {}, 0, "draft"},
      {HistoryStep::Down, "", {}, 0, "draft"}}},
};

TEST_F(ChatEditTest, WalksAndKeepsTheSentLines) {
    for (const Walk& walk : kWalks) {
        SCOPED_TRACE(walk.name);
        // One input serves all walks, so history, index and text are put back to empty, or a walk
        // would start from the lines of the one before.
        m_input->m_history.clear();
        m_input->m_historyIndex = 0;
        m_input->SetText("");
        for (size_t i = 0; i < walk.steps.size(); ++i) {
            const HistoryStep& step = walk.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            switch (step.action) {
                case HistoryStep::Send:
                    Send(step.text);
                    break;
                case HistoryStep::TypeText:
                    Type(step.text);
                    break;
                case HistoryStep::Up:
                    Key(platform::VK_UP);
                    break;
                case HistoryStep::Down:
                    Key(platform::VK_DOWN);
                    break;
            }
            EXPECT_EQ(m_input->m_history, step.history);
            EXPECT_EQ(m_input->m_historyIndex, step.index);
            EXPECT_EQ(std::string(m_input->GetText()), step.shown);
        }
    }
}

// The selection from 0 to 5 spans all of "hello", which is why typing after Up replaces the line
// instead of adding to it.
TEST_F(ChatEditTest, AWalkedToLineShowsWholeAndSelected) {
    Send("hello");
    Key(platform::VK_UP);
    EXPECT_EQ(m_language->GetText(), "hello");
    EXPECT_EQ(LanguageSelection(), std::make_pair(0, 5));
}

// Three Ups reach index 0. Sending "a" unchanged adds no second "a", moves the index to 1 and puts
// "b" into the input while Enter is still being handled. The four results of 1 belong to the three
// lines typed and this repeat.
TEST_F(ChatEditTest, SendingAnOlderLineShowsTheLineAfterIt) {
    for (const char* line : {"a", "b", "c"}) Send(line);
    Key(platform::VK_UP);
    Key(platform::VK_UP);
    Key(platform::VK_UP);
    Key(platform::VK_RETURN);
    EXPECT_EQ(m_chat->sent.back(), "a");
    EXPECT_EQ(m_chat->shownAfterAdd, "b");
    EXPECT_EQ(m_input->m_history, (History{"a", "b", "c"}));
    EXPECT_EQ(m_input->m_historyIndex, 1);
    EXPECT_EQ(m_chat->addResults, (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST_F(ChatEditTest, ThirtyOneLinesKeepTheLastThirty) {
    // The 31st line pushes out "line1", and the index ends at 30, the size after the removal, not
    // 31.
    for (int i = 1; i <= 31; ++i) Send("line" + std::to_string(i));
    ASSERT_EQ(m_input->m_history.size(), UIChatEditCtrl::kHistoryLimit);
    EXPECT_EQ(m_input->m_history.front(), "line2");
    EXPECT_EQ(m_input->m_history.back(), "line31");
    EXPECT_EQ(m_input->m_historyIndex, 30);
    // More presses than there are lines, so the walk has to stop at the oldest one that is left.
    for (int i = 0; i < 40; ++i) Key(platform::VK_UP);
    EXPECT_EQ(std::string(m_input->GetText()), "line2");
    EXPECT_EQ(m_chat->addResults.back(), 1);
}

TEST_F(ChatEditTest, AnEmptyLineAddsNothing) {
    Key(platform::VK_RETURN);
    // The 0 tells the caller that nothing was kept; lines that were kept give 1.
    EXPECT_EQ(m_chat->addResults, std::vector<int32_t>{0});
    EXPECT_TRUE(m_input->m_history.empty());
    EXPECT_EQ(m_input->m_historyIndex, 0);
}

TEST_F(ChatEditTest, AClickTakesTheFocusUnlessReadOnlyAndReachesTheParent) {
    auto* other = new UIEditCtrl();
    other->Create(50, 18);
    m_chat->AddChild(other);
    struct Case {
        uint8_t readOnly;
        bool focused;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        // The focus goes elsewhere before each case, so the check depends on the next click alone.
        // The form's record is cleared after this click so that only the input's own click is
        // counted.
        other->OnLBtnDown(1, 1);
        m_chat->clicks.clear();
        m_input->m_readOnly = c.readOnly;
        m_input->OnLBtnDown(5, 3);
        EXPECT_EQ(g_windowMgr.GetFocusEdit() == m_input, c.focused) << int{c.readOnly};
        // The input stands at (10,20), so its (5,3) reaches the form as (10 + 5, 20 + 3),
        // read-only or not.
        EXPECT_EQ(m_chat->clicks, (std::vector<std::pair<int32_t, int32_t>>{{15, 23}}));
    }
}

// ---- item links ----

// An identified item whose name is in the item table.
ITEM_RECORD MakeItem(const std::string& name, int32_t itemId) {
    ITEM_DESC desc;
    desc.identifiedDisplayName = name;
    // Puts the name into the global item table, which outlives the test; ChatItemLinkTest clears
    // the table in its destructor.
    SetItemDesc(itemId, desc);
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    return item;
}

// The marked-up form in which an item is sent, as opposed to the "<Sword>" the player sees in the
// line.
std::string Link(const ITEM_RECORD& item) {
    return std::string(kItemLinkOpenTag) + CTagMgr::BuildItemLinkBody(item) + std::string(kItemLinkCloseTag);
}

// The chat input as the chat room's input line, with chat input of the
// main chat window off.
class ChatItemLinkTest : public ChatEditTest {
protected:
    ChatItemLinkTest() {
        // The flag belongs to the global window manager, so its value is saved here and put back
        // by the destructor. Links are accepted only while a chat input has the focus, and the id
        // set below makes this input count as one.
        m_savedChatInputOpen = g_windowMgr.m_chatInputOpen;
        g_windowMgr.m_chatInputOpen = 0;
        m_input->m_id = UIItemTagCtrl::kChatRoomInputId;
    }
    ~ChatItemLinkTest() override {
        g_windowMgr.m_chatInputOpen = m_savedChatInputOpen;
        ClearItemDescs();
    }

    std::vector<UIItemTagButton*> TagButtons(const UIWindow& holder) const {
        std::vector<UIItemTagButton*> buttons;
        // Goes through direct children only and skips those of other kinds.
        for (UIWindow* child : holder.GetChildren()) {
            if (auto* button = dynamic_cast<UIItemTagButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }

    // Built before the constructor body runs, so the item's name is in the table by the time a
    // test adds a link.
    const ITEM_RECORD m_sword = MakeItem("Sword", 1101);
    uint8_t m_savedChatInputOpen = 0;
};

TEST_F(ChatItemLinkTest, ALinkEndsTheLineWithItsButtonAndGoesWithTheLastName) {
    Type("buy ");
    // "buy " has 4 characters and "<Sword>" has 7, so the caret ends at 11 with nothing selected.
    m_input->AddItemLink(&m_sword);
    EXPECT_EQ(std::string(m_input->GetText()), "buy <Sword>");
    EXPECT_EQ(LanguageSelection(), std::make_pair(11, 11));

    // The tag control and its button are checked only after a draw, which brings them in line with
    // the text.
    m_input->OnDraw();
    ASSERT_NE(m_input->m_itemTag, nullptr);
    // Only the name is replaced by the marked-up link; the typed words before it stay as they are.
    EXPECT_EQ(m_input->m_itemTag->m_sendText, "buy " + Link(m_sword));
    const std::vector<UIItemTagButton*> buttons = TagButtons(*m_input);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->m_caption, "<Sword>");
    EXPECT_EQ(buttons[0]->m_textColour, UIItemTagOnChat::kTagColour);
    EXPECT_EQ(buttons[0]->m_x, 4 * kAdvance + 2);

    // The line is sent and emptied: the links and their control go at the next draw.
    Key(platform::VK_RETURN);
    m_input->OnDraw();
    EXPECT_EQ(m_input->m_itemTag, nullptr);
    EXPECT_TRUE(TagButtons(*m_input).empty());
    // The history keeps the line as shown, without the link's markup, so walking back to it brings
    // plain text.
    EXPECT_EQ(m_input->m_history, History{"buy <Sword>"});
}

TEST_F(ChatItemLinkTest, ARefusedLinkLeavesTheLine) {
    struct Case {
        const char* name;
        int32_t maxLength;
        int32_t id;
        int32_t linksBefore;
        bool controlAfterDraw;
    };
    // Each case breaks one condition. Three links are already the most a line takes. With a limit
    // of 9, "hi " and "<Sword>" would need 3 + 7 = 10 characters. With id 0 the focused field is
    // not a known chat input.
    const Case cases[] = {
        {"a fourth link", 255, UIItemTagCtrl::kChatRoomInputId, 3, true},
        {"no room left in the line", 9, UIItemTagCtrl::kChatRoomInputId, 0, false},
        {"the focus in no chat input", 255, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same input is used for all cases, so the links and text of the previous one are
        // removed first.
        m_input->m_itemTag.reset();
        m_input->SetText("");
        m_input->m_maxLength = c.maxLength;
        m_input->m_id = c.id;
        Type("hi ");
        for (int32_t i = 0; i < c.linksBefore; ++i) m_input->AddItemLink(&m_sword);
        const std::string before = m_input->GetText();

        m_input->AddItemLink(&m_sword);
        EXPECT_EQ(std::string(m_input->GetText()), before);
        // The text being edited has to stay the same too, not only the input's own copy, or the
        // two would drift apart.
        EXPECT_EQ(m_language->GetText(), before);
        m_input->OnDraw();
        EXPECT_EQ(m_input->m_itemTag != nullptr, c.controlAfterDraw);
        EXPECT_EQ(TagButtons(*m_input).size(), static_cast<size_t>(c.linksBefore));
    }
}

TEST_F(ChatItemLinkTest, AnInputWithoutTheFocusLeavesTheFocusedFieldsText) {
    auto* focused = new UIChatEditCtrl();
    focused->Create(200, 18);
    focused->Move(10, 40);
    // The focused field counts as a chat input through this id, so the link is accepted although
    // m_input itself has no focus.
    focused->m_id = UIItemTagCtrl::kWhisperInputId;
    m_chat->AddChild(focused);
    focused->OnLBtnDown(1, 1);
    Type("typing");
    m_input->SetText("mine ");

    // Only the input called gets the name. Writing it to the shared editing text as well would
    // overwrite "typing" in the focused field.
    m_input->AddItemLink(&m_sword);
    EXPECT_EQ(std::string(m_input->GetText()), "mine <Sword>");
    EXPECT_EQ(std::string(focused->GetText()), "typing");
    EXPECT_EQ(m_language->GetText(), "typing");
    // A null item is ignored and leaves the line as it was.
    m_input->AddItemLink(nullptr);
    EXPECT_EQ(std::string(m_input->GetText()), "mine <Sword>");
}

// ---- the whisper-name field ----

class WhisperEditTest : public edittest::EditCtrlTest {
protected:
    WhisperEditTest() {
        // The second field exists to take the focus away, since a name is stored only when its
        // field is left.
        m_name = AddEdit<UIWhisperEditCtrl>(10, 10, 100, 18);
        m_line = AddEdit(10, 40, 200, 18);
    }
    // Types a name into the focused field and leaves it for the chat line.
    void EnterName(const std::string& name) {
        Type(name);
        m_line->OnLBtnDown(1, 1);
    }
    void FocusName() { m_name->OnLBtnDown(1, 1); }

    UIWhisperEditCtrl* m_name = nullptr;
    UIEditCtrl* m_line = nullptr;
};

TEST_F(WhisperEditTest, NamesAreTakenWhenTheFieldIsLeft) {
    FocusName();
    EnterName("Ann");
    FocusName();
    // The field then holds "Bob", not "AnnBob": clicking into it selects the old name, so typing
    // replaces it.
    EnterName("Bob");
    EXPECT_EQ(m_name->m_names, (History{"Ann", "Bob"}));
    EXPECT_EQ(m_name->m_nameIndex, 1);
    EXPECT_EQ(std::string(m_name->GetText()), "Bob");

    // A name already in the list changes nothing.
    FocusName();
    EnterName("Ann");
    EXPECT_EQ(m_name->m_names, (History{"Ann", "Bob"}));
    // The index stays at 1 and does not move to Ann's place at 0.
    EXPECT_EQ(m_name->m_nameIndex, 1);

    // Leaving it empty puts the index on the new entry.
    FocusName();
    // The click selected the whole name, so one Backspace empties the field.
    Backspace();
    m_line->OnLBtnDown(1, 1);
    EXPECT_EQ(m_name->m_nameIndex, 2);
}

TEST_F(WhisperEditTest, UpAndDownWalkTheNamesToAnEmptyNewEntry) {
    m_name->m_names = {"Ann", "Bob"};
    // Setting an empty text puts the index behind the last name, 2 for two names, so the names
    // have to be assigned first.
    m_name->SetText("");
    ASSERT_EQ(m_name->m_nameIndex, 2);
    FocusName();
    struct Case {
        uint32_t key;
        int32_t index;
        const char* shown;
    };
    // Both ends hold: a further Up stays at 0 and a further Down stays at 2, the new entry, which
    // shows an empty text.
    const Case cases[] = {
        {platform::VK_UP, 1, "Bob"},   {platform::VK_UP, 0, "Ann"}, {platform::VK_UP, 0, "Ann"},
        {platform::VK_DOWN, 1, "Bob"}, {platform::VK_DOWN, 2, ""},  {platform::VK_DOWN, 2, ""},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(m_name->m_nameIndex, c.index);
        EXPECT_EQ(std::string(m_name->GetText()), c.shown);
        EXPECT_EQ(m_language->GetText(), c.shown);
    }
}

TEST_F(WhisperEditTest, ANewNameDropsTheOldestOnlyAtThirty) {
    struct Case {
        const char* name;
        size_t before;       // names in the list
        bool walkBack;       // the name is typed over an older entry
        std::string oldest;  // the first name afterwards
        size_t after;
    };
    // A name typed over an older entry is appended, not put in its place as in the chat history,
    // so 10 names become 11. Only a full list of 30 drops its first name: "n0" goes, "n1" becomes
    // the oldest and the size stays 30.
    const Case cases[] = {
        {"new entry, 29 before", 29, false, "n0", 30},
        {"new entry, 30 before", 30, false, "n1", 30},
        {"edited older entry, 10 before", 10, true, "n0", 11},
        {"edited older entry, 30 before", 30, true, "n1", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_name->m_names.clear();
        for (size_t i = 0; i < c.before; ++i) m_name->m_names.push_back("n" + std::to_string(i));
        // Has to follow the filling of the list, as it moves the index to the new list's end; the
        // index of the previous case would otherwise carry over.
        m_name->SetText("");
        FocusName();
        // Shows the last name, all selected, so that "Zed" is typed over an existing entry.
        if (c.walkBack) Key(platform::VK_UP);
        EnterName("Zed");
        EXPECT_EQ(m_name->m_names.size(), c.after);
        EXPECT_EQ(m_name->m_names.front(), c.oldest);
        EXPECT_EQ(m_name->m_names.back(), "Zed");
        // The index ends on the name just added, for example 29 in a list of 30, even when the
        // first name was removed.
        EXPECT_EQ(m_name->m_nameIndex, static_cast<int32_t>(c.after) - 1);
        EXPECT_EQ(std::string(m_name->GetText()), "Zed");
    }
}

}  // namespace
