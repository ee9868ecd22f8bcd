/*
 * Opens two kinds of picture window and checks their path, size, pixels and closing: a card's
 * illustration under window id 47 and an NPC script's picture under id 78. The card test sends its
 * messages straight to the window, while the NPC tests run inside a game mode and go through that
 * mode's message, so its routing is covered too. Bitmaps of one known colour are written first and
 * a pixel is read back later, which shows that the file was found and drawn at the right offset. A
 * closed window is looked up again only after NextFrame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ItemCollectionTestSupport.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "ui/windows/item/UICardItemIllustWnd.h"
#include "ui/windows/item/UIIllustWnd.h"

namespace {

using namespace itemcollectiontest;

// The three channels differ, so a swap of red and blue would fail the pixel checks, which a grey
// fill could not reveal.
constexpr uint32_t kIllustPicture = 0x4080C0;

class UIIllustWndTest : public ItemCollectionTest {
protected:
    // What an NPC script's picture request does: game mode message 100.
    static void ShowPicture(const char* name, int32_t position) {
        // Needs a current mode, so callers stay inside RunInGameMode. The name travels as a bare
        // pointer and must stay valid during the call.
        g_modeHost.GetCurrentMode()->SendMsg(CGameMode::kMsgIllustration, reinterpret_cast<intptr_t>(name),
                                             position);
    }
    // Null means either that no window has the id or that it has another type.
    static UIIllustWnd* Picture() { return dynamic_cast<UIIllustWnd*>(g_windowMgr.GetWindow(78)); }
    static UICardItemIllustWnd* CardPicture() {
        return dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.GetWindow(47));
    }
    // Drops the top byte: the bitmaps are written with 0xFF there, while kIllustPicture has none.
    static uint32_t Rgb(const UIWindow& window, int32_t x, int32_t y) {
        return Pixel(window, x, y) & 0xFFFFFFu;
    }
};

TEST_F(UIIllustWndTest, TheViewOfACardShowsItsIllustrationAndTheSameCardAgainClosesIt) {
    WriteInterfaceBitmap("cardBmp/fly.bmp", 300, 400, 0xFF000000 | kIllustPicture);
    auto* window = dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.MakeWindow(47));
    ASSERT_NE(window, nullptr);
    // 800 - 640 leaves 160, so x is 80.
    EXPECT_EQ(window->m_x, (800 - 640) / 2);
    EXPECT_EQ(window->m_y, 0);
    EXPECT_EQ(window->m_width, 300);
    EXPECT_EQ(window->m_height, 417);
    EXPECT_EQ(window->m_cardIdText, "m527");

    // The card id is passed as a pointer to text, not as a number.
    window->SendMsg(nullptr, UICardItemIllustWnd::kMsgShowCard, reinterpret_cast<intptr_t>("4001"), 1);
    EXPECT_EQ(window->m_illustBmp, "유저인터페이스\\cardBmp\\fly.bmp");
    EXPECT_EQ(window->m_cardIdText, "4001");
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(),
                            [](const std::string& d) { return d.rfind("Fly Card@10,3", 0) == 0; }));
    // The picture below the 17-pixel title bar.
    EXPECT_EQ(Rgb(*window, 150, 17 + 200), kIllustPicture);

    // Another card replaces the picture; its file is missing: nothing is drawn there.
    window->SendMsg(nullptr, UICardItemIllustWnd::kMsgShowCard, reinterpret_cast<intptr_t>("4002"), 1);
    // The path is set from the card even though no such file was written.
    EXPECT_EQ(window->m_illustBmp, "유저인터페이스\\cardBmp\\ant.bmp");
    EXPECT_TRUE(HasText(DrawnTexts(*window), "Ant Card"));
    EXPECT_EQ(CardPicture(), window);

    // The same card again closes the window, and so does an item that is no card.
    window->SendMsg(nullptr, UICardItemIllustWnd::kMsgShowCard, reinterpret_cast<intptr_t>("4002"), 1);
    NextFrame();
    EXPECT_EQ(CardPicture(), nullptr);
    // The old pointer belongs to the closed window, so a new one is made before the next case.
    window = dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.MakeWindow(47));
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UICardItemIllustWnd::kMsgShowCard, reinterpret_cast<intptr_t>("501"), 1);
    NextFrame();
    EXPECT_EQ(CardPicture(), nullptr);
}

TEST_F(UIIllustWndTest, AnNpcPictureWithTitleAndCloseButtonCanBeClosedThroughTheGameMode) {
    WriteInterfaceBitmap("Illust/npc01.bmp", 200, 300, 0xFF000000 | kIllustPicture);
    WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF808080);
    WriteInterfaceBitmap("basic_interface/sys_close_off.bmp", 11, 11, 0xFF808080);
    WriteInterfaceBitmap("basic_interface/sys_close_on.bmp", 11, 11, 0xFF909090);
    RunInGameMode([this] {
        // Position 3 gives the title and close button, position 2 gives neither, and -1 hides the
        // picture.
        ShowPicture("npc01", 3);
        UIIllustWnd* window = Picture();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_picturePath, "유저인터페이스\\Illust\\npc01.bmp");
        EXPECT_EQ(window->m_titleShown, 1);
        EXPECT_EQ(window->m_closable, 1);
        EXPECT_TRUE(window->IsEnabled());
        EXPECT_EQ(window->m_width, 200);
        EXPECT_EQ(window->m_height, 300 + 17);
        // Behind every other window.
        EXPECT_EQ(g_windowMgr.GetWindowList().front(), window);
        Draw(*window);
        EXPECT_EQ(Rgb(*window, 100, 17 + 150), kIllustPicture);

        // Its close button asks the game mode to hide the picture.
        ASSERT_FALSE(window->GetChildren().empty());
        // The close button is expected as the last child, 16 pixels from the right edge: 200 - 16
        // = 184.
        UIWindow* close = window->GetChildren().back();
        EXPECT_EQ(close->m_id, kCloseButtonId);
        EXPECT_EQ(close->m_x, 200 - 16);
        ClickChild(*window, kCloseButtonId);
        NextFrame();
        EXPECT_EQ(Picture(), nullptr);
    });
}

TEST_F(UIIllustWndTest, APlainPictureIsFoundInTheCardFolderAndLetsTheMouseThrough) {
    WriteInterfaceBitmap("cardbmp/npc02.bmp", 120, 90, 0xFF000000 | kIllustPicture);
    RunInGameMode([this] {
        ShowPicture("npc02", 2);
        UIIllustWnd* window = Picture();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_picturePath, "유저인터페이스\\cardbmp\\npc02.bmp");
        EXPECT_EQ(window->m_width, 120);
        EXPECT_EQ(window->m_height, 90);
        EXPECT_FALSE(window->IsEnabled());
        EXPECT_EQ(window->m_closable, 0);
        Draw(*window);
        EXPECT_EQ(Rgb(*window, 0, 0), kIllustPicture);

        // Without a close button the window cannot be dragged.
        const int32_t x = window->m_x;
        // Presses inside the picture and moves 50 pixels both ways before the release; x must not
        // follow.
        Frame({Move(x + 10, window->m_y + 10), Message(platform::WM_LBUTTONDOWN)});
        Frame({Move(x + 60, window->m_y + 60)});
        Frame({Message(platform::WM_LBUTTONUP)});
        EXPECT_EQ(window->m_x, x);

        // Message -1 on the next picture resets title and button.
        ShowPicture("npc01", 3);
        // This test writes no bitmap for npc01 and checks just the flags, which change with the
        // position argument.
        EXPECT_EQ(window->m_closable, 1);
        ShowPicture("npc02", 2);
        EXPECT_EQ(window->m_closable, 0);
        EXPECT_EQ(window->m_titleShown, 0);
        EXPECT_TRUE(window->GetChildren().empty());

        ShowPicture("npc02", -1);
        NextFrame();
        EXPECT_EQ(Picture(), nullptr);
    });
}

TEST_F(UIIllustWndTest, AMissingPictureLeavesTheWindowAtItsSizeAndDrawsNothing) {
    RunInGameMode([this] {
        ShowPicture("nowhere", 2);
        UIIllustWnd* window = Picture();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, 4);
        EXPECT_EQ(window->m_height, 4);
        Draw(*window);
        // Compares the whole pixel, top byte included, with the key value that an unpainted
        // surface keeps.
        EXPECT_EQ(Pixel(*window, 1, 1), controltest::kKey);
        // No error box for a picture that is simply not there.
        EXPECT_TRUE(BoxTexts().empty());
    });
}

}  // namespace
