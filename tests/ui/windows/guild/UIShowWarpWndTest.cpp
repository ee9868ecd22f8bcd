/*
 * Checks two windows: the warp list, filled from a server packet with map display names, and the
 * transparent menu, which draws its items over a backing box. The fixture registers display names,
 * and the packet test runs inside a game mode because the packet handler belongs to CGameMode. The
 * menu tests set size and items directly and then compare the recorded text draws, the pixels and
 * the hovered row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "data/CMapInfoMgr.h"
#include "platform/ByteStream.h"
#include "support/LoginRecords.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/guild/UIShowWarpWnd.h"
#include "ui/windows/guild/UITransMenuWnd.h"

namespace {

using windowtest::M;

class UIShowWarpWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // ASSERT cannot be used in a constructor, hence EXPECT. Names are registered under .rsw while
    // the packets carry .gat, so a lookup has to swap the last three letters.
    UIShowWarpWndTest() {
        EXPECT_TRUE(CMapInfoMgr::CreateInstance());
        CMapInfoMgr::GetInstance()->SetDisplayName("meadow.rsw", "Green Meadow", false);
        CMapInfoMgr::GetInstance()->SetDisplayName("grove.rsw", "Old Grove", false);
        // Matches the 16-letter name sent below: its first 15 letters are kept, "abcdefghijklmno",
        // and the last three become "rsw".
        CMapInfoMgr::GetInstance()->SetDisplayName("abcdefghijklrsw", "Fifteen", false);
    }
    ~UIShowWarpWndTest() override { CMapInfoMgr::DestroyInstance(); }

    // The warp-list packet with these 16-byte names.
    static std::vector<uint8_t> WarpList(const std::vector<std::string>& names) {
        platform::ByteWriter writer;
        writer.U16(0x0ABF);
        // The length counts the 4 bytes of the header too: four names give 4 + 4 x 16 = 68.
        writer.U16(static_cast<uint16_t>(4 + 16 * names.size()));
        for (const std::string& name : names) testkit::WriteFixedText(writer, name, 16);
        return writer.Bytes();
    }
    // Looked up anew at each call, because a second list replaces the window and an older pointer
    // must not be used.
    static UIShowWarpWnd* WarpWindow() {
        return dynamic_cast<UIShowWarpWnd*>(g_windowMgr.GetWindow(UIShowWarpWnd::kWindowId));
    }
};

TEST_F(UIShowWarpWndTest, TheWarpListPacketShowsDisplayNamesAndTheCancelText) {
    RunInGameMode([&] {
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetGameMode());
        ASSERT_NE(game, nullptr);
        const std::vector<uint8_t> packet = WarpList({"meadow.gat", "grove.gat", "cancel", ""});
        game->OnWarpNameList(packet.data(), static_cast<int32_t>(packet.size()));
        UIShowWarpWnd* warp = WarpWindow();
        ASSERT_NE(warp, nullptr);
        // The empty fourth name gives no row, and "cancel" becomes message 218.
        EXPECT_EQ(warp->m_list->m_items, (std::vector<std::string>{"Green Meadow", "Old Grove", M(218)}));
        EXPECT_EQ(warp->m_width, 280);
        EXPECT_EQ(warp->m_height, 120);
        EXPECT_EQ(warp->m_x, 200 + (800 - 640) / 2);
        EXPECT_EQ(warp->m_y, 300 * 600 / 480);

        // A second list replaces the window and its rows; a name filling all
        // 16 bytes keeps its first 15, "Random" shows its text.
        const std::vector<uint8_t> second = WarpList({"abcdefghijklmnop", "Random"});
        game->OnWarpNameList(second.data(), static_cast<int32_t>(second.size()));
        EXPECT_EQ(WarpWindow()->m_list->m_items, (std::vector<std::string>{"Fifteen", M(212)}));
    });
}

TEST_F(UIShowWarpWndTest, TheListIsInsetAndRowsCannotBeSelected) {
    auto* warp = Open<UIShowWarpWnd>();
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->m_list->m_x, 12);
    EXPECT_EQ(warp->m_list->m_y, 20);
    EXPECT_EQ(warp->m_list->m_width, 280 - 24);
    EXPECT_EQ(warp->m_list->m_height, 120 - 50);
    EXPECT_EQ(warp->m_list->m_selected, -1);
    EXPECT_EQ(warp->m_list->m_selectable, 0);
    EXPECT_EQ(warp->m_defPushId, 169);
}

TEST_F(UIShowWarpWndTest, CloseClosesTheListAndEnterOnlyClicks169) {
    auto* warp = Open<UIShowWarpWnd>();
    ASSERT_NE(warp, nullptr);
    // 169 is the id that Enter presses by default, as m_defPushId shows. Nothing answers it, so
    // the list stays open.
    Press(*warp, 169);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIShowWarpWnd::kWindowId));
    Press(*warp, kCloseButtonId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIShowWarpWnd::kWindowId));
}

TransMenuItem MenuItem(const char* name, int32_t command, bool enabled) {
    TransMenuItem item;
    // Cuts a long name to the size of the item's array and still ends it with a zero.
    std::snprintf(item.name.data(), item.name.size(), "%s", name);
    item.commandId = command;
    item.enabled = enabled ? 1 : 0;
    return item;
}

TEST_F(UIShowWarpWndTest, TheTransparentMenuKeepsItsBackingBoxOnTheWindow) {
    auto* menu = Open<UITransMenuWnd>();
    ASSERT_NE(menu, nullptr);
    menu->Move(50, 60);
    menu->Resize(100, 45);
    BackRect back;
    // The box is read after Move and Resize, so it has to follow the window and not keep the place
    // it had on opening.
    ASSERT_TRUE(menu->GetBackRect(back));
    EXPECT_EQ(back.x, 50);
    EXPECT_EQ(back.y, 60);
    EXPECT_EQ(back.width, 100);
    EXPECT_EQ(back.height, 45);
    EXPECT_EQ(back.colour, 0x66000000u);

    // Without items only the backing box shows: the surface is all key.
    Draw(*menu);
    EXPECT_EQ(Pixel(*menu, 10, 10), controltest::kKey);
    EXPECT_TRUE(DrawnTexts(*menu).empty());
}

TEST_F(UIShowWarpWndTest, TheTransparentMenuHighlightsTheHoveredItemAndGreysDisabledOnes) {
    auto* menu = Open<UITransMenuWnd>();
    ASSERT_NE(menu, nullptr);
    menu->Resize(100, 45);
    menu->m_items = {MenuItem("One", 7, true), MenuItem("Two", 8, false)};
    // Pitch (45 - 10) / 2 = 17; rows at y 5 and 5 + 19 = 24.
    std::vector<std::string> draws = DrawnTexts(*menu);
    EXPECT_TRUE(Has(draws, At("One", 5, 5, "FFFFFF")));
    EXPECT_TRUE(Has(draws, At("Two", 5, 24, "646464")));

    // y 30: (30 - 5) / 17 = row 1; the highlight covers y 5 + 2 * 0 + 17 = 22 to 41.
    menu->OnMouseMove(20, 30);
    EXPECT_EQ(menu->m_hovered, 1);
    draws = DrawnTexts(*menu);
    // A disabled item can be hovered too; its text then turns from 646464 to 282828.
    EXPECT_TRUE(Has(draws, At("Two", 5, 24, "282828")));
    // x 90 lies right of the text, so these pixels show the highlight alone; y 21, just above it,
    // still holds the key colour.
    EXPECT_EQ(Pixel(*menu, 90, 22), 0xFFC8C8C8u);
    EXPECT_EQ(Pixel(*menu, 90, 40), 0xFFC8C8C8u);
    EXPECT_EQ(Pixel(*menu, 90, 21), controltest::kKey);

    // Off every item (beyond 5 + 2 * (2 + 12) = 33): none hovered.
    menu->OnMouseMove(20, 34);
    EXPECT_EQ(menu->m_hovered, -1);
}

}  // namespace
