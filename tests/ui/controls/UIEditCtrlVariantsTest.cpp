/*
 * Checks what the specialised edit controls do differently from the plain one: passing the focus
 * along a form, hints, reports to the parent, alignment and grouped money amounts. They share the
 * fixture, so a click gives the focus, typed text goes through m_language, and m_form and
 * m_rasterizer record messages and draws. Custom fields settle their text in OnDraw, and the money
 * field regroups its digits in OnProcess, so those tests run that step before they read the text.
 * CurrencyTest bundles this in TypeFramed and Start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIEditCtrlCustom.h"
#include "ui/controls/UIEditCtrlVariants.h"

namespace {

using edittest::EditCtrlTest;

// ---- form chains ----

TEST_F(EditCtrlTest, EnterInAFormChainMovesTheFocusOnAndTellsTheParent) {
    auto* account = AddEdit<UIEditCtrl2>(10, 10, 100, 18);
    auto* password = AddEdit<UIEditCtrl5>(10, 40, 100, 18);
    auto* last = AddEdit<UIEditCtrl_Custom>(10, 70, 100, 18);
    account->OnLBtnDown(1, 1);
    Type("me");
    Key(platform::VK_RETURN);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), password);
    ASSERT_EQ(m_form->received.size(), 1u);
    EXPECT_EQ(m_form->received[0].sender, account);
    EXPECT_EQ(m_form->received[0].message, kWndMsgEnter);
    EXPECT_EQ(std::string(account->GetText()), "me");

    // The password field is empty, yet its Enter is reported as well; it is the second of the
    // three messages counted below.
    Key(platform::VK_RETURN);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), last);
    // After the last field the chain starts again at the first; the text stays.
    Type("end");
    Key(platform::VK_RETURN);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), account);
    ASSERT_EQ(m_form->received.size(), 3u);
    EXPECT_EQ(m_form->received[2].sender, last);
    EXPECT_EQ(m_form->received[2].senderText, "end");
    EXPECT_EQ(std::string(last->GetText()), "end");
}

// ---- hints ----

TEST_F(EditCtrlTest, AHintFieldShowsItsHintWhenEmptyAndIsEmptiedByTheFocus) {
    auto* edit = AddEdit<UIEditCtrl4>(10, 10, 100, 18);
    edit->SetHintText("search");
    edit->SetHintColor(0x646464);
    edit->SetHintMode(1);
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].text, u"search");
    EXPECT_EQ(m_rasterizer.draws[0].colour, 0x646464u);

    edit->SetText("abc");
    m_rasterizer.draws.clear();
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].text, u"abc");
    EXPECT_EQ(m_rasterizer.draws[0].colour, 0x646464u);

    // Hint mode 0 draws the text in the text colour.
    edit->SetHintMode(0);
    m_rasterizer.draws.clear();
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].colour, 0u);

    // Taking the focus empties the field even though "abc" was real text and hint mode is off.
    edit->OnLBtnDown(1, 1);
    EXPECT_EQ(std::string(edit->GetText()), "");
    EXPECT_EQ(m_language->GetText(), "");
}

// ---- parent notification and the wheel ----

TEST_F(EditCtrlTest, AVarIdFieldReportsItsIdOnEnterAndWhenTheFocusLeaves) {
    auto* minutes = AddEdit<UIEditCtrlVarId>(10, 10, 100, 18);
    minutes->m_id = 169;
    auto* seconds = AddEdit<UIEditCtrlVarId>(10, 40, 100, 18);
    seconds->m_id = 170;
    minutes->OnLBtnDown(1, 1);
    Type("12");
    Key(platform::VK_RETURN);
    ASSERT_EQ(m_form->received.size(), 1u);
    EXPECT_EQ(m_form->received[0].message, kWndMsgCommand);
    EXPECT_EQ(m_form->received[0].a1, 169);
    EXPECT_EQ(std::string(minutes->GetText()), "12");

    // Tab out of the field: the same message.
    Key(platform::VK_TAB);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), seconds);
    ASSERT_EQ(m_form->received.size(), 2u);
    EXPECT_EQ(m_form->received[1].message, kWndMsgCommand);
    EXPECT_EQ(m_form->received[1].a1, 169);
    EXPECT_EQ(m_form->received[1].sender, minutes);

    // The wheel goes on to the parent although this field no longer has the focus.
    minutes->OnWheel(-120);
    EXPECT_EQ(m_form->wheels, std::vector<int32_t>{-120});
}

TEST_F(EditCtrlTest, AWheelFieldPassesTheWheelToItsParent) {
    auto* edit = AddEdit<UIEditCtrlWheel>(10, 10, 100, 18);
    edit->OnWheel(240);
    EXPECT_EQ(m_form->wheels, std::vector<int32_t>{240});
}

// When the bitmap cannot be loaded, the name is still stored and the size given at creation stays.
// The text is drawn at y 3, one lower than in a plain control.
TEST_F(EditCtrlTest, ABitmapFieldWithoutItsBitmapKeepsItsSize) {
    auto* edit = AddEdit<UIBitmapEditCtrl>(10, 10, 100, 18);
    edit->SetBitmapName("유저인터페이스\\bg_search.bmp");
    EXPECT_EQ(edit->m_bitmapName, "유저인터페이스\\bg_search.bmp");
    EXPECT_EQ(edit->m_width, 100);
    EXPECT_EQ(edit->m_height, 18);
    edit->SetText("abc");
    edit->OnDraw();
    EXPECT_EQ(edit->m_textY, 3);
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].y, 3);
}

// ---- custom drawing ----

struct AlignCase {
    int32_t align;
    int32_t offsetX;
    int32_t textWidth;
    int32_t expectedX;
};

// The margin is 3 on both sides and the offset always moves the text inwards. Left: 3 + 4 = 7.
// Right: 100 - 18 - 3 - 2 = 77. The middle ignores the offset and rounds down: (100 - 31) / 2 =
// 34.
TEST_F(EditCtrlTest, CustomFieldsAlignTheirText) {
    auto* edit = AddEdit<UIEditCtrl_Custom>(10, 10, 100, 18);
    for (const AlignCase& c : {AlignCase{0, 0, 31, 3}, AlignCase{0, 4, 31, 7}, AlignCase{1, 0, 31, 66},
                               AlignCase{1, 2, 18, 77}, AlignCase{2, 9, 31, 34}, AlignCase{2, 0, 18, 41}}) {
        edit->m_align = c.align;
        edit->m_offsetX = c.offsetX;
        EXPECT_EQ(edit->AlignedX(c.textWidth), c.expectedX)
            << c.align << " " << c.offsetX << " " << c.textWidth;
    }

    // Drawn: "abc" is 18 wide, right-aligned 2 from the edge, 3 lower.
    edit->m_align = UIEditCtrl_Custom::kAlignRight;
    edit->m_offsetX = 2;
    edit->m_offsetY = 3;
    edit->SetText("abc");
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].x, 77);
    EXPECT_EQ(m_rasterizer.draws[0].y, 5);
}

// A plain control leaves text past the limit in the language object; this one cuts it there as
// well. Typing "x" at 2 makes "abxcde", 6 bytes, and the draw cuts it to "abxcd". The caret then
// stands at the end, 5, and not behind the "x" at 3.
TEST_F(EditCtrlTest, ACustomFieldCutsTheLanguageTextAtItsLimit) {
    auto* edit = AddEdit<UIEditCtrl_Custom>(10, 10, 100, 18);
    edit->m_maxLength = 5;
    edit->SetText("abcde");
    edit->OnLBtnDown(1, 1);
    Key(platform::VK_HOME);
    Key(platform::VK_RIGHT);
    Key(platform::VK_RIGHT);
    Type("x");
    edit->OnDraw();
    EXPECT_EQ(std::string(edit->GetText()), "abxcd");
    EXPECT_EQ(m_language->GetText(), "abxcd");
    EXPECT_EQ(LanguageSelection(), std::make_pair(5, 5));
}

// ---- money amounts ----

class CurrencyTest : public EditCtrlTest {
protected:
    CurrencyTest() {
        m_field = AddEdit<UIEditCtrl_Currency>(10, 10, 100, 18);
        m_field->OnLBtnDown(1, 1);
    }
    // Each character is followed by one frame of the owning window.
    void TypeFramed(const std::string& text) {
        for (const char c : text) {
            Type(std::string(1, c));
            // The grouping is redone here, so every further character meets a text that already
            // has its commas.
            m_field->OnProcess();
        }
    }
    // The selection is set last, because SetText selects the whole text and would undo it.
    void Start(const std::string& amount, int caret) {
        m_field->SetText(amount.c_str());
        m_field->OnProcess();
        m_language->SetSelection(caret, caret);
    }
    int Caret() const { return LanguageSelection().second; }
    UIEditCtrl_Currency* m_field = nullptr;
};

// Commas shift the caret: behind "1234" it would be at 4, and with the comma it is at 5. Seven
// digits take two commas, which makes 9.
TEST_F(CurrencyTest, TypedDigitsAreGroupedWithTheCaretBehindTheLastOne) {
    EXPECT_EQ(m_field->m_align, UIEditCtrl_Custom::kAlignRight);
    TypeFramed("1234");
    EXPECT_EQ(std::string(m_field->GetText()), "1,234");
    EXPECT_EQ(Caret(), 5);
    TypeFramed("567");
    EXPECT_EQ(std::string(m_field->GetText()), "1,234,567");
    EXPECT_EQ(Caret(), 9);
    // A letter goes again.
    TypeFramed("a");
    EXPECT_EQ(std::string(m_field->GetText()), "1,234,567");
}

// A comma is never removed by itself; the key takes the digit beyond it and the rest is grouped
// anew. In "12,345" at 2, Delete skips the comma and takes the 3, leaving 1245, shown as "1,245".
// In "1,234,567" at 6, Backspace takes the 4.
TEST_F(CurrencyTest, BackspaceAndDeleteStepOverTheCommas) {
    struct Case {
        const char* amount;
        int caret;
        uint32_t key;
        const char* expected;
    };
    for (const Case& c :
         {Case{"1,234", 2, platform::VK_BACK, "234"}, Case{"12,345", 2, platform::VK_DELETE, "1,245"},
          Case{"1,234,567", 6, platform::VK_BACK, "123,567"}, Case{"1,234", 0, platform::VK_DELETE, "234"},
          Case{"1,234", 5, platform::VK_BACK, "123"}}) {
        Start(c.amount, c.caret);
        // VK_BACK merely picks the branch here; the fixture has its own helper for Backspace.
        if (c.key == platform::VK_BACK) {
            Backspace();
        } else {
            Key(platform::VK_DELETE);
        }
        m_field->OnProcess();
        EXPECT_EQ(std::string(m_field->GetText()), c.expected) << c.amount << " at " << c.caret;
    }
}

// Removing the last digit leaves no empty field: the amount becomes 0, and with the caret behind
// it the next digit is typed after the zero.
TEST_F(CurrencyTest, AnEmptiedFieldShowsZeroWithTheCaretBehindIt) {
    Start("12", 2);
    Backspace();
    m_field->OnProcess();
    Backspace();
    m_field->OnProcess();
    EXPECT_EQ(std::string(m_field->GetText()), "0");
    EXPECT_EQ(Caret(), 1);
}

// An amount too large for int64_t stops at the largest value instead of wrapping round to a
// negative one. Leading zeros are dropped and an empty text counts as 0.
TEST_F(CurrencyTest, AmountsBeyondSixtyFourBitsStayAtTheLargest) {
    EXPECT_EQ(UIEditCtrl_Currency::ParseAmount("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(UIEditCtrl_Currency::ParseAmount("9223372036854775808"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(UIEditCtrl_Currency::ParseAmount("007"), 7);
    EXPECT_EQ(UIEditCtrl_Currency::ParseAmount(""), 0);
    // Eighteen nines still fit and nineteen do not, so from there on each further digit is added
    // to the largest amount and brought back to it.
    TypeFramed("99999999999999999999999");
    EXPECT_EQ(std::string(m_field->GetText()), "9,223,372,036,854,775,807");
}

}  // namespace
