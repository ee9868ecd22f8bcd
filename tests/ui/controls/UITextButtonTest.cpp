/*
 * Checks how text buttons size and shorten their captions and which messages the kinds of button
 * send for presses, releases and hovering. The buttons are children of a recording parent, and
 * most tests call their mouse methods directly and then read the list of messages the parent
 * received. That list is not cleared between steps, so later counts include earlier messages.
 * Mouse capture, focus, held keys and the language settings are global, and the fixture puts them
 * back for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "platform/KeyboardState.h"
#include "platform/MemorySettingsStore.h"
#include "platform/VirtualKeys.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/UIWindowTestSupport.h"
#include "ui/controls/UIItemMoveInfo.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UITVTextButton.h"
#include "ui/controls/UITagButton.h"
#include "ui/controls/UITextButton.h"

namespace {

// Text buttons on a recording parent, with a fake rasterizer whose
// characters are 6 pixels wide.
class TextButtonTest : public uitest::WindowTest {
protected:
    // The settings are copied before the body changes the code page, so the destructor can restore
    // them. The Korean code page is needed for the caption of two-byte characters in the size
    // table.
    TextButtonTest() : m_savedLanguage(GetLanguageSettings()) {
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        rasterizer.advance = 6;
        m_parent.Create(200, 100);
    }
    ~TextButtonTest() override {
        // A test may end with a button still pressed, so the capture is released while the buttons
        // exist. The font table also goes here, before the members, because the rasterizer must
        // still be alive then.
        g_windowMgr.ReleaseCapture();
        g_windowMgr.RemoveAllWindows();
        platform::GetKeyboardState().Clear();
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    // Adds a button to the parent; the parent owns it.
    template <typename Button>
    Button* Add(const char* text) {
        auto* button = new Button();
        button->SetTextAndStyle(text, 0x112233, 0, 12, false, false);
        // The id and the link parameter come back as the first two arguments of a click message,
        // which is how the tests recognise the button.
        button->m_id = 449;
        button->m_linkParam = 5;
        m_parent.AddChild(button);
        return button;
    }

    // The order of these members matters: the services take the rasterizer's address, and the
    // parent with its buttons is destroyed before both.
    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &rasterizer}};
    uitest::ProbeWindow m_parent;

private:
    LanguageSettings m_savedLanguage;
};

struct SizeCase {
    const char* text;
    int32_t fontHeight;
    bool outlined;
    int32_t width;
    int32_t height;
};

TEST_F(TextButtonTest, SetTextAndStyleSizeTable) {
    // Width is half the font height for each byte, plus 4 if outlined, plus a fixed 12: "abc" at
    // 11 gives 16 + 12 = 28. Height is the font height plus 2, outlined or not. An empty caption
    // still leaves a button 12 wide.
    const std::vector<SizeCase> cases = {
        {"abcdefghi", 12, true, 70, 14},  // 9 x 12 / 2 + 4 + 12
        {"abcdefghi", 12, false, 66, 14},
        {"Open", 12, false, 36, 14},
        {"abc", 11, false, 28, 13},               // 16.5 truncated
        {"\xB0\xA1\xB3\xAA", 12, false, 36, 14},  // two Korean syllables count four bytes
        {"", 12, false, 12, 14},
    };
    for (const SizeCase& c : cases) {
        UITextButton button;
        button.SetTextAndStyle(c.text, 0x10, 0, c.fontHeight, c.outlined, false);
        EXPECT_EQ(button.m_width, c.width) << c.text;
        EXPECT_EQ(button.m_height, c.height) << c.text;
        EXPECT_EQ(button.m_displayText, c.text);
        // Without a hover colour of its own the button takes the text colour for it.
        EXPECT_EQ(button.m_hoverColour, 0x10U);
    }
}

TEST_F(TextButtonTest, FitToWidthShortensOnlyWhatDoesNotFit) {
    UITextButton button;
    button.SetTextAndStyle("Longsword", 0, 0, 12, false, false);  // 54 pixels
    // The text alone is compared with the width, without the 12 extra pixels: 54 fits into 56. The
    // height stays 14 here, while the shortened case below takes the height it is given.
    button.FitToWidth(56, 30);
    EXPECT_EQ(button.m_displayText, "Longsword");
    EXPECT_EQ(button.m_width, 56);
    EXPECT_EQ(button.m_height, 14);
    button.FitToWidth(40, 16);
    EXPECT_EQ(button.m_width, 40);
    EXPECT_EQ(button.m_height, 16);
    EXPECT_NE(button.m_displayText, "Longsword");
    EXPECT_TRUE(button.m_displayText.ends_with("...")) << button.m_displayText;
    // Six characters of 6 pixels fit into 40, so at most three letters remain before the dots.
    EXPECT_LE(static_cast<int32_t>(button.m_displayText.size()) * 6, 40);
    EXPECT_EQ(button.m_caption, "Longsword");
    // Shortening changes only the displayed text, so the full one can be restored from the
    // caption.
    button.SizeToText();
    EXPECT_EQ(button.m_displayText, "Longsword");
}

TEST_F(TextButtonTest, CentreInMovesWithinTheBoxAtItsCorner) {
    UITextButton* button = Add<UITextButton>("Open");  // 36 x 14
    button->Move(10, 10);
    // Half of the spare room is added to the present position: 10 + (100 - 36) / 2 = 42 and 10 +
    // (20 - 14) / 2 = 13.
    button->CentreIn(100, 20);
    EXPECT_EQ(button->m_x, 42);
    EXPECT_EQ(button->m_y, 13);
    // The button is put back first, because a second centring would otherwise start from 42, 13.
    button->Move(10, 10);
    button->CentreIn(21, 9);  // -7.5 and -2.5 truncate toward zero
    EXPECT_EQ(button->m_x, 3);
    EXPECT_EQ(button->m_y, 8);
}

TEST_F(TextButtonTest, RightReleaseWithoutALeftPressDoesNothing) {
    UITextButton* button = Add<UITextButton>("Open");
    button->OnRBtnDown(2, 2);
    button->OnRBtnUp(2, 2);
    // The one message comes from the press; the release adds none as no left press is under way.
    ASSERT_EQ(m_parent.received.size(), 1U);
    EXPECT_EQ(m_parent.received[0].message, UITextButton::kMsgRightClick);
    // During a left press the right release reports again and ends the press.
    button->OnLBtnDown(2, 2);
    button->OnRBtnUp(2, 2);
    ASSERT_EQ(m_parent.received.size(), 2U);
    EXPECT_EQ(m_parent.received[1].message, UITextButton::kMsgRightClick);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(button->m_state, UIButton::kStateHover);
}

TEST_F(TextButtonTest, ItemTagButtonActsOnThePressWithItsItem) {
    auto* tag = Add<UIItemTagButton>("<Sword>");
    tag->m_item.SetItemId(1201);
    tag->OnLBtnDown(60, 5);  // outside (54 wide): no message
    EXPECT_TRUE(m_parent.received.empty());
    EXPECT_EQ(tag->m_state, UIButton::kStateNormal);
    tag->OnLBtnDown(2, 2);
    ASSERT_EQ(m_parent.received.size(), 1U);
    EXPECT_EQ(m_parent.received[0].message, UITextButton::kMsgLeftClick);
    EXPECT_EQ(m_parent.received[0].a1, 449);
    EXPECT_EQ(m_parent.received[0].a2, 5);
    // The message carries the address of the button's own item, not a copy, so a receiver may use
    // it only while the button exists.
    EXPECT_EQ(m_parent.received[0].a3, reinterpret_cast<intptr_t>(&tag->m_item));
    EXPECT_EQ(tag->m_state, UIButton::kStateHover);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);  // the release does nothing
    tag->m_disabled = true;
    tag->OnLBtnDown(2, 2);
    EXPECT_EQ(m_parent.received.size(), 1U);
}

TEST_F(TextButtonTest, ItemTagButtonHoversOnlyWhenItsNameIsShortened) {
    auto* tag = Add<UIItemTagButton>("<Sword>");
    tag->m_toolTip = "Sword";
    tag->OnMouseHover(2, 2);
    EXPECT_EQ(tag->m_state, UIButton::kStateNormal);  // the whole name is shown
    // The tool tip stays the same while the shown name is cut, so the shortening alone makes the
    // button react.
    tag->SetTextAndStyle("<Swo...>", 0x112233, 0, 12, false, false);
    tag->OnMouseHover(2, 2);
    EXPECT_EQ(tag->m_state, UIButton::kStateHover);
}

TEST_F(TextButtonTest, TagButtonShiftClickHandsTheItemToTheFocusedEdit) {
    auto* tag = Add<UITagButton>("<Sword>");
    tag->AddTagString("first");
    EXPECT_EQ(tag->GetTagStringCount(), 1);
    EXPECT_EQ(tag->GetTagString(0), "first");
    // An index at the count or below zero gives an empty string, so callers need no range check of
    // their own.
    EXPECT_EQ(tag->GetTagString(1), "");
    EXPECT_EQ(tag->GetTagString(-1), "");

    auto* edit = new uitest::ProbeWindow();
    edit->Create(50, 20);
    m_parent.AddChild(edit);
    // The item link needs both a focused edit and a held Shift; the item must also be identified,
    // which the first click leaves out.
    g_windowMgr.SetFocusEdit(edit);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
    // Not identified: nothing is sent.
    tag->OnLBtnDown(2, 2);
    tag->OnLBtnUp(2, 2);
    EXPECT_TRUE(edit->received.empty());
    // The press is ended properly even though nothing was sent.
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    tag->m_item.m_identified = 1;
    tag->OnLBtnDown(2, 2);
    tag->OnLBtnUp(2, 2);
    ASSERT_EQ(edit->received.size(), 1U);
    EXPECT_EQ(edit->received[0].message, UITagButton::kMsgInsertItemLink);
    EXPECT_EQ(edit->received[0].a1, reinterpret_cast<intptr_t>(&tag->m_item));
    EXPECT_EQ(edit->received[0].sender, nullptr);
    // Covers both clicks with Shift: neither the refused nor the accepted one reaches the parent
    // as a normal click.
    EXPECT_TRUE(m_parent.received.empty());
    // Without Shift: the click goes to the parent.
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, false);
    tag->OnLBtnDown(2, 2);
    tag->OnLBtnUp(2, 2);
    ASSERT_EQ(m_parent.received.size(), 1U);
    EXPECT_EQ(m_parent.received[0].message, UITextButton::kMsgLeftClick);
    // Unlike the item tag button, a plain click here passes no item.
    EXPECT_EQ(m_parent.received[0].a3, 0);
}

TEST_F(TextButtonTest, TreeTextButtonReportsItsNode) {
    auto* button = new UITVTextButton();
    button->Create(40, 14);
    auto* node = reinterpret_cast<UITreeNode*>(&m_parent);  // any address stands for the node
    button->m_node = node;
    m_parent.AddChild(button);
    button->OnLBtnUp(1, 1);  // no press before it
    button->OnMouseMove(3, 3);
    button->OnMouseMove(4, 4);  // still inside: entered once
    button->OnLBtnDown(3, 3);
    button->OnLBtnUp(5, 6);
    button->OnLBtnDblClk(7, 8);
    button->OnRBtnDown(1, 2);
    button->OnRBtnUp(3, 4);
    std::vector<std::vector<intptr_t>> got;
    for (const uitest::ReceivedMsg& m : m_parent.received) {
        EXPECT_EQ(m.a1, reinterpret_cast<intptr_t>(node));
        got.push_back({m.message, m.a2, m.a3});
    }
    // The left release reports 98 with its point, the double click 97, and the right button 99 for
    // both press and release. There are two left releases but a single 98, so the one without a
    // press is no click. The node was already compared for each message and is left out of the
    // rows.
    const std::vector<std::vector<intptr_t>> expected = {{109, 0, 0}, {108, 0, 0}, {107, 0, 0}, {98, 5, 6},
                                                         {97, 7, 8},  {99, 1, 2},  {99, 3, 4}};
    EXPECT_EQ(got, expected);
}

// The item move-restriction tooltip window is made by the window manager.
class ItemMoveInfoTest : public TextButtonTest {
protected:
    // Windows must go before this class's screen and settings do. The base destructor also removes
    // them, but it runs only after these members are destroyed.
    ~ItemMoveInfoTest() override { g_windowMgr.RemoveAllWindows(); }

    testkit::ScreenFixture m_screen{800, 600};
    platform::MemorySettingsStore m_store;
    testkit::ScopedServices m_settings{platform::Services{.settings = &m_store}};
};

TEST_F(ItemMoveInfoTest, HoverOpensTheTooltipWindowAndLeavingHidesIt) {
    auto* info = Add<UIItemMoveInfo>("Sword");
    info->m_itemId = 1201;
    ASSERT_EQ(g_windowMgr.GetWindow(UIItemMoveInfo::kTooltipWindowId), nullptr);
    info->OnMouseHover(2, 2);
    UIWindow* tooltip = g_windowMgr.GetWindow(UIItemMoveInfo::kTooltipWindowId);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(info->m_state, UIButton::kStateNormal);  // no colour or state change
    info->OnMouseHover(3, 3);
    // A second hover must find the existing window by its id and reuse it.
    EXPECT_EQ(g_windowMgr.GetWindow(UIItemMoveInfo::kTooltipWindowId), tooltip);  // made once
    info->OnHoverGroupLeave();
    // The window is hidden and not destroyed, so the pointer taken above can still be read.
    EXPECT_EQ(tooltip->m_isShown, 0);
}

}  // namespace
