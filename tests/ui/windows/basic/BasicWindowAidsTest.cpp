/*
 * Drives the child-building and text-measuring helpers of a real UIWindow and checks the controls
 * they return. The fixture creates one parent window, the tests call the Make... helpers on it,
 * and the results are read back from the children's fields. The parent counts the messages it
 * receives, so a test can also show that building a control stays silent. Bitmaps a test depends
 * on for size are written before the button is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "ui/UIWindow.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"

namespace {

using basicwindowtest::BasicWindowTest;

// A parent that counts the messages its children send it.
class AidsParentWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        // Counts first and then forwards, so the base class still handles the message as usual.
        ++messages;
        return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    int32_t messages = 0;
};

class BasicWindowAidsTest : public BasicWindowTest {
protected:
    BasicWindowAidsTest() { m_parent.Create(200, 100); }
    AidsParentWindow m_parent;
};

TEST_F(BasicWindowAidsTest, AStateButtonTakesItsThreeFacesAndItsLargestSize) {
    // No single face has the expected size: the width 24 comes from the over face and the height
    // 12 from the press face, so taking the size of any one bitmap would fail.
    WriteInterfaceBitmap("btn_ok_out.bmp", 20, 10, 0xFF102030);
    WriteInterfaceBitmap("btn_ok_over.bmp", 24, 8, 0xFF102030);
    WriteInterfaceBitmap("btn_ok_press.bmp", 18, 12, 0xFF102030);
    UIBitmapButton* button = m_parent.MakeStateButton(169, 5, 6, "btn_ok", "OK!");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_normalBitmap, "유저인터페이스\\btn_ok_out.bmp");
    EXPECT_EQ(button->m_hoverBitmap, "유저인터페이스\\btn_ok_over.bmp");
    EXPECT_EQ(button->m_pressedBitmap, "유저인터페이스\\btn_ok_press.bmp");
    EXPECT_EQ(button->m_width, 24);
    EXPECT_EQ(button->m_height, 12);
    EXPECT_EQ(button->m_x, 5);
    EXPECT_EQ(button->m_y, 6);
    EXPECT_EQ(button->m_id, 169);
    EXPECT_EQ(button->m_toolTip, "OK!");
    EXPECT_EQ(button->GetParent(), &m_parent);
}

TEST_F(BasicWindowAidsTest, ANullBaseNameBuildsNoButton) {
    EXPECT_EQ(m_parent.MakeStateButton(1, 0, 0, nullptr, "tip"), nullptr);
    EXPECT_EQ(m_parent.MakeNumberedButton(1, 0, 0, nullptr, "tip", 1), nullptr);
    // A refused button must not leave a half-built child behind in the parent.
    EXPECT_TRUE(m_parent.GetChildren().empty());
}

TEST_F(BasicWindowAidsTest, ANumberedButtonTakesTheFolderOnlyByTheFlagsLowByte) {
    for (const char* face : {"zoom_1.bmp", "zoom_2.bmp", "zoom_3.bmp"}) WriteInterfaceBitmap(face, 10, 10, 0xFF102030);
    WriteDataFile("texture/map/zoom_1.bmp", testkit::SolidBmpFile(12, 12, 0xFF102030));
    UIBitmapButton* inFolder = m_parent.MakeNumberedButton(2, 0, 0, "zoom", nullptr, 1);
    // 0x100 is non-zero but its low byte is 0, so the name is used as given; a test of the whole
    // integer would add the folder.
    UIBitmapButton* asGiven = m_parent.MakeNumberedButton(3, 0, 0, "map\\zoom", nullptr, 0x100);
    ASSERT_NE(inFolder, nullptr);
    ASSERT_NE(asGiven, nullptr);
    EXPECT_EQ(inFolder->m_normalBitmap, "유저인터페이스\\zoom_1.bmp");
    EXPECT_EQ(inFolder->m_hoverBitmap, "유저인터페이스\\zoom_2.bmp");
    EXPECT_EQ(inFolder->m_pressedBitmap, "유저인터페이스\\zoom_3.bmp");
    EXPECT_EQ(asGiven->m_normalBitmap, "map\\zoom_1.bmp");
    EXPECT_EQ(asGiven->m_toolTip, "");
}

TEST_F(BasicWindowAidsTest, CheckBoxesAreTickedWithoutTellingTheirParent) {
    // The low byte of 0x101 is 1, so the box starts ticked; 0x100 below has a low byte of 0 and
    // leaves its box unticked.
    UICheckBox* box = m_parent.MakeCheckBox(40, 12, 12, "Sound", 7, 8, 0x101, "tip");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_state, 1);
    EXPECT_EQ(m_parent.messages, 0);
    EXPECT_EQ(box->m_checkedBitmap, "유저인터페이스\\checkbox_1.bmp");
    EXPECT_EQ(box->m_uncheckedBitmap, "유저인터페이스\\checkbox_0.bmp");
    EXPECT_EQ(box->m_label, "Sound");
    EXPECT_EQ(box->m_labelFontHeight, 12);
    EXPECT_EQ(box->m_x, 7);
    EXPECT_EQ(box->m_id, 40);

    UICheckBox* custom = m_parent.MakeCheckBoxEx(41, 12, 12, "Mail", 0, 0, 0x100, nullptr, 14, 0x0000FF, "on.bmp",
                                                 "off.bmp");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->m_state, 0);
    EXPECT_EQ(custom->m_checkedBitmap, "on.bmp");
    EXPECT_EQ(custom->m_uncheckedBitmap, "off.bmp");
    EXPECT_EQ(custom->m_labelFontHeight, 14);
    EXPECT_EQ(custom->m_labelColor, 0x0000FFu);
    EXPECT_EQ(m_parent.GetChildren().size(), 2u);
}

TEST_F(BasicWindowAidsTest, StringWidthIsMeasuredInTheSmallFont) {
    // A count of 0 measures the whole text, 7 characters at 6 pixels or 42; a count of 3 stops
    // after three characters, at 18.
    EXPECT_EQ(m_parent.GetStringWidth("<Knife>", 0), 7 * 6);
    EXPECT_EQ(m_parent.GetStringWidth("<Knife>", 3), 3 * 6);
}

}  // namespace
