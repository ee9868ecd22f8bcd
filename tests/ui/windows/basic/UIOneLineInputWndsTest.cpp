/*
 * Checks three one-line input boxes: the auto message box, the skill rename box and the ground
 * text box, and then the width rule for names. The boxes are opened through the shared fixture and
 * driven by clicks, keys or messages. The auto message ends in the global client state, so its
 * tests read it there, while the other two boxes send a mode request that RunInMode returns in its
 * log. The width rule is a static function and is tested without a window.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "InputWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/UIOneLineInputWnds.h"
#include "ui/windows/login/UIChangeNameWnd.h"

namespace {

using inputwndtest::ModeRequest;

class UIOneLineInputWndsTest : public inputwndtest::InputWindowTest {
protected:
    // The auto message is written to the global client state and would otherwise be there for the
    // next test.
    ~UIOneLineInputWndsTest() override { ResetClientStateForTests(); }

    // Looks at direct children and gives the first match, or null when none has the id, so callers
    // assert first.
    static const UIWindow* ChildWithId(const UIWindow& window, int32_t id) {
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return child;
        }
        return nullptr;
    }
};

// ---- The auto message box ----

TEST_F(UIOneLineInputWndsTest, TheAutoMessageBoxOpensWithTheStoredTextSelectedAndOkStoresTheNewOne) {
    GetClientState().m_autoReplyText = "away for lunch";
    auto* box = OpenWindow<UIAutoMessageWnd>();
    ASSERT_NE(box, nullptr);
    // 280 x 48 at (185 + (800 - 640) / 2, 180 + (600 - 480) / 2).
    EXPECT_EQ(box->m_width, 280);
    EXPECT_EQ(box->m_height, 48);
    EXPECT_EQ(box->m_x, 265);
    EXPECT_EQ(box->m_y, 240);
    EXPECT_STREQ(box->m_edit->GetText(), "away for lunch");
    // An anchor at 0 and a caret at 14, the length of "away for lunch", mean that the whole text
    // is selected and typing replaces it.
    EXPECT_EQ(box->m_edit->m_selAnchor, 0);
    EXPECT_EQ(box->m_edit->m_caret, 14);
    // Unlike the other two boxes, this one opens without giving its edit the focus.
    EXPECT_NE(g_windowMgr.GetFocusEdit(), box->m_edit);
    EXPECT_EQ(box->m_edit->m_maxLength, 100);
    const UIWindow* ok = ChildWithId(*box, UIAutoMessageWnd::kOkId);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->m_x, 280 - 55);
    EXPECT_EQ(ok->m_y, 48 - 32);

    TakeTextDraws();
    Draw(*box);
    // The prompt, then the edit's text.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"m944@15,6#000000", "away for lunch@3,2#000000"}));

    const int32_t serial = box->GetSerial();
    box->m_edit->SetText("back soon");
    // Emptied before the click, so that the list below holds nothing but the line OK prints.
    TakeChatLines();
    ClickChild(*box, UIAutoMessageWnd::kOkId);
    NextFrame();
    EXPECT_FALSE(IsOpen(serial));
    EXPECT_EQ(GetClientState().m_autoReplyText, "back soon");
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"m942#64FFFF"});
}

TEST_F(UIOneLineInputWndsTest, OtherButtonsAndEscapeLeaveTheAutoMessageUnchanged) {
    GetClientState().m_autoReplyText = "kept";
    auto* box = OpenWindow<UIAutoMessageWnd>();
    ASSERT_NE(box, nullptr);
    const int32_t serial = box->GetSerial();
    // The edit now differs from the stored text, so any path that stores without OK would show.
    box->m_edit->SetText("changed");
    box->SendMsg(nullptr, kWndMsgEscape);
    // A command whose id isn't that of OK must neither store the text nor close the box.
    box->SendMsg(nullptr, kWndMsgCommand, 170);
    NextFrame();
    EXPECT_TRUE(IsOpen(serial));
    EXPECT_EQ(GetClientState().m_autoReplyText, "kept");
}

// ---- The skill rename box ----

TEST_F(UIOneLineInputWndsTest, TheSkillRenameBoxShowsTheSkillsNameAndSendsANonEmptyNewName) {
    constexpr int32_t kSkillId = 28;
    // Asked from the same lookup the box is compared with, so the test doesn't depend on which
    // name the skill data holds.
    const std::string currentName = GetSkillNameById(kSkillId);
    std::string shownText;
    std::vector<std::string> prompt;
    const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
        auto* box = OpenWindow<UISkillNameChangeWnd>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_edit->m_maxLength, 29);
        // This message fills the edit with the skill's name, sets the prompt and decides the id
        // sent later, so it has to come before the reads below.
        box->SendMsg(nullptr, UISkillNameChangeWnd::kMsgSetSkill, kSkillId);
        shownText = box->m_edit->GetText();
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_edit);
        TakeTextDraws();
        Draw(*box);
        prompt = TakeTextDraws();
        box->m_edit->SetText("Mend");
        PressKey(platform::VK_RETURN);
        NextFrame();
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UISkillNameChangeWnd::kWindowId));
    });
    EXPECT_EQ(shownText, currentName);
    ASSERT_FALSE(prompt.empty());
    EXPECT_EQ(prompt[0], currentName + "@15,6#000000");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, UISkillNameChangeWnd::kModeMsgRenameSkill);
    EXPECT_EQ(log[0].a1, kSkillId);
    EXPECT_EQ(log[0].text2, "Mend");
}

TEST_F(UIOneLineInputWndsTest, TheSkillRenameBoxClosesWithoutSendingForAnEmptyTextOrNoSkill) {
    // Covers the two halves of the condition for sending. The first pass types a name but sets no
    // skill, the second sets skill 5 but empties the text. Both must close the box and send
    // nothing.
    for (const bool named : {false, true}) {
        bool closed = false;
        const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
            auto* box = OpenWindow<UISkillNameChangeWnd>();
            ASSERT_NE(box, nullptr);
            if (named) {
                box->SendMsg(nullptr, UISkillNameChangeWnd::kMsgSetSkill, 5);
                box->m_edit->SetText("");
            } else {
                box->m_edit->SetText("Name");
            }
            ClickChild(*box, UISkillNameChangeWnd::kOkId);
            NextFrame();
            closed = !g_windowMgr.IsWindowOpen(UISkillNameChangeWnd::kWindowId);
        });
        EXPECT_TRUE(closed) << named;
        EXPECT_TRUE(log.empty()) << named;
    }
}

// ---- The ground text box ----

TEST_F(UIOneLineInputWndsTest, TheGroundTextBoxSendsItsSkillValuesWithTheTextAndCancelSendsNothing) {
    // Handed to the box by address. It is declared outside the loop, so it stays valid until OK
    // has been handled.
    const std::array<int32_t, 4> skill = {220, 150, 87, 3};
    for (const bool ok : {true, false}) {
        std::string kept;
        bool closed = false;
        const std::vector<ModeRequest> log = RunInMode(MODE_GAME, [&] {
            auto* box = OpenWindow<UIGraffiStrboxWnd>();
            ASSERT_NE(box, nullptr);
            // 280 x 120 at (185 + 80, 300 * 600 / 480 - 60).
            EXPECT_EQ(box->m_width, 280);
            EXPECT_EQ(box->m_height, 120);
            EXPECT_EQ(box->m_x, 265);
            EXPECT_EQ(box->m_y, 315);
            EXPECT_EQ(g_windowMgr.GetFocusEdit(), box->m_edit);
            const int32_t serial = box->GetSerial();
            box->SendMsg(nullptr, UIGraffiStrboxWnd::kMsgSetSkill, reinterpret_cast<intptr_t>(skill.data()));
            // One character more than the box takes: 21 go in and 20 stay.
            box->m_edit->SetText("123456789012345678901");
            kept = box->m_edit->GetText();
            ClickChild(*box, ok ? UIGraffiStrboxWnd::kOkId : UIGraffiStrboxWnd::kCancelId);
            NextFrame();
            closed = !IsOpen(serial);
        });
        EXPECT_EQ(kept, "12345678901234567890");
        EXPECT_TRUE(closed) << ok;
        if (!ok) {
            // Cancel gets the same skill and text as OK, so the empty log is due to the button
            // alone.
            EXPECT_TRUE(log.empty());
            continue;
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].message, UIGraffiStrboxWnd::kModeMsgGroundText);
        EXPECT_EQ(log[0].values, std::vector<int32_t>(skill.begin(), skill.end()));
        EXPECT_EQ(log[0].text1, "12345678901234567890");
    }
}

TEST_F(UIOneLineInputWndsTest, TheGroundTextBoxDrawsItsPromptWithAShadow) {
    auto* box = OpenWindow<UIGraffiStrboxWnd>();
    ASSERT_NE(box, nullptr);
    TakeTextDraws();
    Draw(*box);
    const std::vector<std::string> draws = TakeTextDraws();
    // White goes first at (17, 23), then black one pixel up and to the left, which leaves the
    // white as a shadow's edge.
    const std::vector<std::string> expected = {"m436@17,23#FFFFFF", "m436@16,22#000000"};
    // Protects the end() - 2 below. Texts drawn before the last two are not compared.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(draws.end() - 2, draws.end()), expected);
}

// ---- The name width test of the rename window ----

TEST(UIChangeNameWndWidthTest, DoubleByteCharactersCountTwoAndStrayBytesNothing) {
    const std::string ga = "\xB0\xA1";  // one double-byte character of code page 949
    std::string eleven;
    std::string twelve;
    for (int i = 0; i < 11; ++i) eleven += ga;
    twelve = eleven + ga;
    // The limit is exclusive: eleven pairs make 22 and pass under 24, twelve make 24 and fail. The
    // stray lead bytes stand beside 23 bytes that count, so 23 is still below 24; if the stray
    // byte counted as one, the width would be 24 and the row would fail.
    const struct {
        const char* name;
        std::string text;
        int32_t limit;
        bool below;
    } cases[] = {
        {"eleven double-byte", eleven, 24, true},          // width 22
        {"twelve double-byte", twelve, 24, false},         // width 24
        {"23 ASCII", std::string(23, 'a'), 24, true},
        {"24 ASCII", std::string(24, 'a'), 24, false},
        {"mixed", "ab" + ga + "c", 6, true},                // width 5
        {"mixed at the limit", "ab" + ga + "cd", 6, false}, // width 6
        {"lone lead byte at the end", std::string(23, 'a') + "\xB0", 24, true},
        {"lead byte before a non-trail byte", "\xB0" + std::string(1, '\x30') + std::string(22, 'a'), 24, true},
        {"empty", "", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIChangeNameWnd::IsNameWidthBelow(c.text.c_str(), c.limit), c.below) << c.name;
    }
}

}  // namespace
