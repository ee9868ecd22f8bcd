/*
 * Checks item icons, clickable text pieces, the captcha picture and a window that draws itself as
 * textured quads. The first three are drawn to a surface and compared by pixel, or clicked with
 * recording windows open under the ids that the controls send to. Those windows must be open
 * before the click, since the tests read the result from their log. The quad window has its own
 * graphics fixture and is checked through its list of quads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/TempFolder.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UICaptchaImage.h"
#include "ui/controls/UIRPImageWnd.h"
#include "ui/controls/UIStaticItem.h"
#include "ui/controls/UIString.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

class UIStaticItemTest : public ControlTest {
protected:
    // Item descriptions are set through a free function and are not held by the fixture, so they
    // are cleared here to keep item 501 out of later tests.
    ~UIStaticItemTest() override { ClearItemDescs(); }

    // The messages the recording window `id` received as "message a".
    std::vector<std::string> Messages(int32_t id) const {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == id)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]));
        }
        return found;
    }
};

TEST_F(UIStaticItemTest, IconsFallBackToTheAppleAndIllustrationsToTheirOwnApple) {
    ITEM_DESC desc501;
    desc501.identifiedResName = "potion";
    desc501.unidentifiedResName = "unknown_potion";
    SetItemDesc(501, desc501);
    WriteInterfaceBitmap("item/potion.bmp", 24, 24, 0xFF20C020);
    // From C++20 on a u8 literal consists of char8_t, which does not convert to const char*, hence
    // the cast. The bytes stay UTF-8.
    WriteInterfaceBitmap(reinterpret_cast<const char*>(u8"item/사과.bmp"), 24, 24, 0xFFC02020);
    WriteInterfaceBitmap("collection/potion.bmp", 30, 30, 0xFF2020C0);
    WriteInterfaceBitmap(reinterpret_cast<const char*>(u8"collection/사과.bmp"), 30, 30, 0xFFC0C020);
    UIStaticItem icon;
    icon.Create(24, 24);
    icon.m_item.m_idText = "501";
    icon.m_item.m_identified = 1;
    Draw(icon);
    EXPECT_EQ(Pixel(icon, 0, 0), 0xFF20C020u);
    icon.m_item.m_identified = 0;  // no "unknown_potion" picture: the apple
    Draw(icon);
    EXPECT_EQ(Pixel(icon, 0, 0), 0xFFC02020u);

    UIStaticItem_Illust illust;
    illust.Create(30, 30);
    // Copied while m_identified is 0, so the first draw takes the fallback. All four pictures
    // differ in colour, so the pixel also shows that the illustration comes from "collection" and
    // not from "item".
    illust.m_item = icon.m_item;
    Draw(illust);
    EXPECT_EQ(Pixel(illust, 0, 0), 0xFFC0C020u);
    illust.m_item.m_identified = 1;
    Draw(illust);
    EXPECT_EQ(Pixel(illust, 29, 29), 0xFF2020C0u);
}

TEST_F(UIStaticItemTest, ARightClickSendsTheRecordToTheItemWindow) {
    testkit::RecordingWindow& owner = m_windows.Open(300, 0, 0, 100, 100);
    m_windows.Open(12, 200, 0, 10, 10);
    auto* icon = new UIStaticItem();
    icon->Create(24, 24);
    icon->m_item.m_idText = "501";
    owner.AddChild(icon);
    RightClick(5, 5);
    // Exactly one message in the whole log, so the owner window gets none. The assertion also
    // guards the indexing below.
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 12);
    EXPECT_EQ(m_windows.log.messages[0].message, 24);
    // The message carries the address of the icon's own record, not of a copy, so it is valid only
    // as long as the icon exists.
    EXPECT_EQ(m_windows.log.messages[0].values[0], reinterpret_cast<intptr_t>(&icon->m_item));
}

TEST_F(UIStaticItemTest, ClickingAPieceWithALinkOpensOnlyTheMonsterWindowNextToTheQuestWindow) {
    testkit::RecordingWindow& viewer = m_windows.Open(300, 40, 50, 300, 200);
    testkit::RecordingWindow& monster = m_windows.Open(201, 0, 0, 50, 50);
    // Window 12 is open on purpose: its empty log then shows that the link took precedence over
    // the image, and not that there was no receiver.
    m_windows.Open(12, 0, 0, 10, 10);
    m_windows.Open(321, 100, 20, 10, 10);
    auto* piece = new UIString();
    piece->SetString(100, 20, "<link=\"jelly\" image=\"501\">Jelly");
    piece->Move(7, 9);
    viewer.AddChild(piece);
    // The viewer is at 40, 50 and the piece at 7, 9, so it starts at 47, 59 on the screen and the
    // click hits it at 3, 1.
    Click(50, 60);
    EXPECT_EQ(Messages(201), (std::vector<std::string>{
                                 "62 " + std::to_string(reinterpret_cast<intptr_t>(piece->m_link.c_str()))}));
    EXPECT_TRUE(Messages(12).empty());
    // Adds the position of window 321, of the viewer and of the piece, then goes 100 right and 60
    // up: x is 247 and y is 19.
    EXPECT_EQ(monster.m_x, 100 + 40 + 7 + 100);
    EXPECT_EQ(monster.m_y, 20 + 50 + 9 - 60);

    // An item piece opens the item window instead.
    auto* item = new UIString();
    item->SetString(100, 20, "<image=\"501\">Potion");
    item->Move(7, 40);
    viewer.AddChild(item);
    Click(50, 92);
    EXPECT_EQ(Messages(12).size(), 1u);
}

TEST_F(UIStaticItemTest, CaptchaDrawsItsOwnPictureAndHovers) {
    testkit::ScreenFixture screen(640, 480);
    UICaptchaImage captcha;
    captcha.Create(UICaptchaImage::kWidth, UICaptchaImage::kHeight);
    captcha.m_image.Create(4, 3);
    Draw(captcha);
    // The last pixel of the 4 x 3 picture, which is white as created. The mask leaves the top byte
    // out of the comparison, and the pixel at 4, 3 just outside must still be the key.
    EXPECT_EQ(Pixel(captcha, 3, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(captcha, 4, 3), kKey);
    captcha.m_hoverText = "Type the letters";
    std::string shown;
    // Hovering writes to the balloon of the current mode, so it has to run inside one. The text is
    // copied out there and compared after the mode has ended.
    testkit::RunInMode(MODE_LOGIN, [&] {
        captcha.OnMouseHover(1, 1);
        shown = controltest::BalloonText(*g_modeHost.GetCurrentMode()->GetBalloon());
    });
    EXPECT_EQ(shown, "Type the letters");
}

class UIRPImageWndTest : public testkit::GraphicsFixture {
protected:
    testkit::TempFolder m_client;
    // The order matters: the folder must exist before its path is taken, and the service refers to
    // m_files. Destruction runs in reverse, so the service goes first.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileService{platform::Services{.files = &m_files}};
};

TEST_F(UIRPImageWndTest, ABlackBaseQuadThenOneTextureQuadPerCopy) {
    for (int32_t count : {0, 3}) {
        // The file does not exist, yet each copy must still get a texture that is not null. A
        // count of 0 leaves only the base quad.
        UIRPImageWnd image("no such texture.bmp", count);
        image.Create(40, 20);
        EXPECT_EQ(image.GetDrawMode(), 1);
        image.OnDraw();
        ASSERT_EQ(image.GetQuads().size(), static_cast<size_t>(1 + count));
        EXPECT_EQ(image.GetQuads()[0]->texture, nullptr);
        // Corner 3 is the bottom right one, so the base quad spans the full 40 x 20 window. Its
        // diffuse is 0, while the copies use 0xFFFFFFFF.
        EXPECT_EQ(image.GetQuads()[0]->quad[3].x, 40.0f);
        EXPECT_EQ(image.GetQuads()[0]->quad[3].y, 20.0f);
        EXPECT_EQ(image.GetQuads()[0]->quad[0].diffuse, 0u);
        for (int32_t copy = 1; copy <= count; ++copy) {
            EXPECT_NE(image.GetQuads()[static_cast<size_t>(copy)]->texture, nullptr);
            EXPECT_EQ(image.GetQuads()[static_cast<size_t>(copy)]->quad[0].diffuse, 0xFFFFFFFFu);
        }
    }
}

}  // namespace
