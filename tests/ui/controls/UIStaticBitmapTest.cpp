/*
 * Checks how bitmap controls take their size from picture files, what they draw, and what a click
 * on them sends to the parent. Pictures are written to disk first, because the controls read their
 * sizes while being set up. The parent is a recording window with id 300, whose log the tests
 * compare as text, so the order and number of messages count as well as their values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UISlotBitmap.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

using controltest::ControlTest;

constexpr uint32_t kStaticBitmapRed = 0xFFC02020;

class UIStaticBitmapTest : public ControlTest {
protected:
    // The messages of window 300 as "message a b".
    std::vector<std::string> ParentMessages() const {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId != 300) continue;
            found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                            std::to_string(m.values[1]));
        }
        return found;
    }
};

TEST_F(UIStaticBitmapTest, TakesTheBitmapSizeAndKeepsItWhenTheBitmapIsMissing) {
    // Has to be written before SetBitmapName, which reads the size from the file at once and does
    // not wait for the first draw.
    WriteInterfaceBitmap("pic.bmp", 12, 7, kStaticBitmapRed);
    UIStaticBitmap bitmap;
    bitmap.SetBitmapName("유저인터페이스\\pic.bmp");
    EXPECT_EQ(bitmap.m_width, 12);
    EXPECT_EQ(bitmap.m_height, 7);
    EXPECT_EQ(bitmap.GetSurface(), nullptr);  // the owner creates the window afterwards

    // The new name is stored even though its file is missing, while the size stays at the 12 x 7
    // of the previous picture.
    bitmap.SetBitmapName("유저인터페이스\\missing.bmp");
    EXPECT_EQ(bitmap.m_bitmapName, "유저인터페이스\\missing.bmp");
    EXPECT_EQ(bitmap.m_width, 12);
    EXPECT_EQ(bitmap.m_height, 7);
    bitmap.Create(bitmap.m_width, bitmap.m_height);
    Draw(bitmap);  // a missing bitmap draws nothing
    EXPECT_EQ(Pixel(bitmap, 0, 0), controltest::kKey);
}

TEST_F(UIStaticBitmapTest, StateOneBlanksTheBitmapButClicksStillReachTheParent) {
    WriteInterfaceBitmap("pic.bmp", 12, 7, kStaticBitmapRed);
    testkit::RecordingWindow& parent = m_windows.Open(300, 20, 30, 200, 100);
    auto* bitmap = new UIStaticBitmap();
    bitmap->SetBitmapName("유저인터페이스\\pic.bmp");
    bitmap->Create(bitmap->m_width, bitmap->m_height);
    bitmap->Move(4, 6);
    parent.AddChild(bitmap);
    Draw(*bitmap);
    // This is the bottom right pixel of the 12 x 7 picture, so it is red only if the bitmap
    // reaches the far corner.
    EXPECT_EQ(Pixel(*bitmap, 11, 6), kStaticBitmapRed);
    bitmap->m_state = UIStaticBitmap::kStateBlank;
    Draw(*bitmap);
    EXPECT_EQ(Pixel(*bitmap, 11, 6), controltest::kKey);

    m_windows.log.events.clear();
    // The parent is at 20, 30, so the point is 5, 7 in it, inside the bitmap that starts at 4, 6.
    // Both the press and the release must arrive there although the bitmap is blank.
    Click(25, 37);
    std::vector<std::string> buttons;
    for (const std::string& event : m_windows.log.events) {
        if (event.find("Btn") != std::string::npos) buttons.push_back(event);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"300 OnLBtnDown 5,7", "300 OnLBtnUp 5,7"}));
}

TEST_F(UIStaticBitmapTest, SlotPressesBecomeSlotMessages) {
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    auto* slot = new UISlotBitmap(3);
    slot->Create(40, 40);
    slot->Move(10, 10);
    slot->m_id = 77;
    parent.AddChild(slot);
    Click(15, 15);
    RightClick(15, 15);
    slot->OnLBtnDblClk(1, 1);
    // Each click sends a 13 with the slot number 3, then a 6 with the m_id 77. The second value of
    // the 6 tells the buttons apart, 0 for left and 211 for right. The double click sends a single
    // 6 that carries 169 in place of the m_id.
    EXPECT_EQ(ParentMessages(),
              (std::vector<std::string>{"13 3 0", "6 77 0", "13 3 0", "6 77 211", "6 169 0"}));
    EXPECT_EQ(slot->m_addButton, nullptr);

    // 13 sets the face without a message; 6 from anything but the add button is ignored.
    m_windows.log.messages.clear();
    slot->SendMsg(nullptr, 13, 1);
    slot->SendMsg(nullptr, 6, 5);
    // Still 1 after both calls: the ignored message must not store its 5.
    EXPECT_EQ(slot->m_state, 1);
    EXPECT_TRUE(ParentMessages().empty());
}

TEST_F(UIStaticBitmapTest, ASlotWithAnAddButtonCentresItAndForwardsItsClick) {
    WriteInterfaceBitmap("select_character/btn_add_out.bmp", 20, 10, kStaticBitmapRed);
    WriteInterfaceBitmap("select_character/btn_add_over.bmp", 22, 10, kStaticBitmapRed);
    WriteInterfaceBitmap("select_character/btn_add_press.bmp", 20, 12, kStaticBitmapRed);
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 100);
    auto* slot = new UISlotBitmap(2, UISlotBitmap::kKindWithAddButton);
    slot->Create(60, 41);
    parent.AddChild(slot);
    ASSERT_NE(slot->m_addButton, nullptr);
    // Each dimension is the largest among the three pictures: 22 from the "over" one and 12 from
    // the "press" one.
    EXPECT_EQ(slot->m_addButton->m_width, 22);
    EXPECT_EQ(slot->m_addButton->m_height, 12);
    EXPECT_EQ(slot->m_addButton->m_x, 19);
    // Centring rounds down: (41 - 12) / 2 gives 14, and across it is (60 - 22) / 2 = 19. The odd
    // slot height is what makes the rounding visible.
    EXPECT_EQ(slot->m_addButton->m_y, 14);
    EXPECT_EQ(slot->m_addButton->m_id, UISlotBitmap::kAddButtonId);

    Click(25, 20);
    // The slot passes on one message, with its number 2 as the second value. The 13 and 6 pair of
    // a plain slot press must not appear beside it.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 188 2"}));
}

}  // namespace
