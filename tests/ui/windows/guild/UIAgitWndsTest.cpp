// The guild's castle list, its two-entry menu and the confirmation box, with
// the castle requests going through the real game mode to the server.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../UIWindowTestSupport.h"
#include "../basic/BasicWindowTestSupport.h"
#include "world/CWorld.h"
#include "data/CGuildInfoStore.h"
#include "mode/CGameMode.h"
#include "support/HotKeyScript.h"
#include "support/InterfaceBitmaps.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/UIAgitWnds.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Takes the castle's name, the cost now and the later cost, in this order.
constexpr const char* kCostFormat = "%s costs %d now and %d later.";
// The castle scripts: castle 3 is named and costs 50000 and 7000; castle 5
// has no name.
constexpr const char* kCastleScript =
    "function get_agit_name(id) if id == 3 then return 'Oak Keep' end return '' end\n"
    "function get_agit_costzeny(id, later) if later then return 7000 end return 50000 end\n";

// Builds the three bytes of a castle request, the id low byte first: 0x0B2C for castle 3 gives 2C
// 0B 03.
std::vector<uint8_t> CastlePacket(uint16_t packetId, uint8_t castleId) {
    return {static_cast<uint8_t>(packetId & 0xFF), static_cast<uint8_t>(packetId >> 8), castleId};
}

// Gives each test two castles, a script that names one of them, and a probe window as parent that
// records the messages its children send. Lists and menus are added to that parent, while the
// confirmation boxes are looked up in the window manager.
class UIAgitWndsTest : public BasicWindowTest {
protected:
    UIAgitWndsTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{3631, kCostFormat}}));
        LoadMsgStringTable();
        g_windowMgr.TakePendingChatLines();
        g_guildInfoStore.ClearCastles();
        // The order sets the index a menu refers to: index 0 is castle 5, which has no name, and
        // index 1 is castle 3.
        g_guildInfoStore.AddCastle(5);
        g_guildInfoStore.AddCastle(3);
        testkit::InstallHotKeyScript(kCastleScript);
        m_parent.Create(300, 200);
        g_windowMgr.AddWindow(&m_parent);
    }
    ~UIAgitWndsTest() override {
        // Also takes down the parent with the lists and menus added to it, so no test deletes them
        // itself.
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.ClearCastles();
    }

    // A menu of the parent at (40, 60), 100 x 32, for the castle at `index`.
    UIListBoxAgitMenu* AddMenu(int32_t index) {
        auto* menu = new UIListBoxAgitMenu();
        menu->Create(40, 60, 100, 32, 0);
        // Entry 0 leads to the confirmation and entry 1 sends its request directly. Two lines of
        // 16 fill the height of 32.
        menu->AddItem(M(3629).c_str());
        menu->AddItem(M(3630).c_str());
        menu->m_castleIndex = index;
        m_parent.AddChild(menu);
        return menu;
    }
    // Hovers and clicks entry `entry` of the menu, as the mouse does.
    static void ChooseEntry(UIListBoxAgitMenu& menu, int32_t entry) {
        // The 4 puts the pointer inside the line: with a line height of 16, entry 1 is hit at y
        // 20.
        menu.OnMouseHover(10, entry * menu.m_lineHeight + 4);
        menu.OnLBtnDown(10, entry * menu.m_lineHeight + 4);
    }
    // The confirmation boxes on screen.
    static std::vector<UIAgitMessageBox*> Boxes() {
        std::vector<UIAgitMessageBox*> boxes;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            if (auto* box = dynamic_cast<UIAgitMessageBox*>(window)) boxes.push_back(box);
        }
        return boxes;
    }
    std::vector<std::vector<uint8_t>> PacketsSince(size_t before) {
        // Copies the packets after the first `before` ones, so `before` has to be a count taken
        // earlier in the same test.
        return {m_server.SentPackets().begin() + static_cast<long>(before), m_server.SentPackets().end()};
    }
    std::vector<int32_t> ParentMessages() const {
        std::vector<int32_t> messages;
        for (const uitest::ReceivedMsg& msg : m_parent.received) messages.push_back(msg.message);
        return messages;
    }

    // Owned by the window manager once added; removed by it.
    uitest::ProbeWindow& m_parent = *new uitest::ProbeWindow();
};

// ---- The castle list ----

TEST_F(UIAgitWndsTest, RightClickOnACastleAsksForTheMenuBesideItsLineAndBelowTheLastHidesIt) {
    auto* list = new UIListBoxAgit();
    list->Create(20, 30, 150, 80, 0);
    m_parent.AddChild(list);
    list->AddItem("Keep A");
    list->AddItem("Keep B");
    const int32_t line = list->m_lineHeight;

    list->OnRBtnDown(10, line + 5);
    EXPECT_EQ(list->m_selected, 1);
    ASSERT_EQ(m_parent.received.size(), 1u);
    EXPECT_EQ(m_parent.received[0].message, UIListBoxAgit::kMsgShowMenu);
    // The place is given in the parent's coordinates: x is 20 + 150 - 3 = 167, just inside the
    // list's right edge, and y is two pixels below the top of the clicked line.
    EXPECT_EQ(m_parent.received[0].a1, 20 + 150 - 3);
    EXPECT_EQ(m_parent.received[0].a2, 30 + line + 2);

    m_parent.received.clear();
    list->OnRBtnDown(10, 2 * line + 5);
    EXPECT_EQ(list->m_selected, -1);
    EXPECT_EQ(ParentMessages(), (std::vector<int32_t>{UIListBoxAgit::kMsgHideMenu}));

    m_parent.received.clear();
    // A left click selects the castle too, but hides the menu instead of asking for it.
    list->OnLBtnDown(10, 5);
    EXPECT_EQ(list->m_selected, 0);
    EXPECT_EQ(ParentMessages(), (std::vector<int32_t>{UIListBoxAgit::kMsgHideMenu}));
}

// ---- The castle menu ----

TEST_F(UIAgitWndsTest, HoverPicksTheEntryUnderThePointerWithinTheMenu) {
    UIListBoxAgitMenu* menu = AddMenu(1);
    const struct {
        int32_t x, y, hovered;
    } cases[] = {{5, 2, 0}, {5, 20, 1}, {99, 31, 1}, {100, 5, -1}, {5, 32, -1}, {-1, 5, -1}};
    // The menu is 100 x 32, so (99, 31) is its last point inside, while x 100, y 32 and x -1 are
    // outside and leave no entry hovered.
    for (const auto& c : cases) {
        menu->OnMouseHover(c.x, c.y);
        EXPECT_EQ(menu->m_hovered, c.hovered) << c.x << "," << c.y;
    }
}

// The menu's picture: the frame in chip (6, 6), the inside in chip (2, 2),
// the corner pictures, and a bar in chip (6, 2) under the hovered entry
// from one pixel below its line's top, two pixels shorter than the line.
TEST_F(UIAgitWndsTest, TheMenuDrawsItsFrameCornersAndABarUnderTheHoveredEntry) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFF4F0E8}, {6, 6, 0xFF607080}, {6, 2, 0xFFB0C8F0}}));
    WriteInterfaceBitmap("basic_interface/sysboxs_lu.bmp", 3, 3, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/sysboxs_rd.bmp", 3, 3, 0xFF405060);
    UIListBoxAgitMenu* menu = AddMenu(1);
    // The pixel rows checked below hold only for this line height.
    ASSERT_EQ(menu->m_lineHeight, 16);
    menu->OnMouseHover(10, 20);
    ASSERT_EQ(menu->m_hovered, 1);
    TakeTextDraws();
    Draw(*menu);

    const struct {
        int32_t x, y;
        uint32_t rgb;
    } pixels[] = {
        {0, 10, 0x607080},  {99, 10, 0x607080}, {50, 0, 0x607080},  {1, 1, 0x203040},
        {98, 30, 0x405060}, {50, 5, 0xF4F0E8},  {50, 16, 0xF4F0E8}, {50, 17, 0xB0C8F0},
        {50, 30, 0xB0C8F0}, {2, 20, 0xF4F0E8},  {97, 20, 0xF4F0E8},
    };
    // The second line starts at 16, so the bar covers rows 17 to 30: row 16 still shows the inside
    // colour, as do x 2 and x 97 at the bar's sides.
    for (const auto& p : pixels) {
        EXPECT_EQ(Pixel(*menu, p.x, p.y) & 0xFFFFFFu, p.rgb) << p.x << "," << p.y;
    }
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_TRUE(Has(draws, At(M(3629), 3, 1)));
    EXPECT_TRUE(Has(draws, At(M(3630), 3, 17)));
}

TEST_F(UIAgitWndsTest, SecondEntrySendsItsRequestAtOnceAndHidesTheMenu) {
    // Counted first, so that packets sent before the menu was used don't matter.
    const size_t before = m_server.SentPackets().size();
    RunInGameMode([this] {
        UIListBoxAgitMenu* menu = AddMenu(1);
        ChooseEntry(*menu, 1);
    });
    // The menu holds the index 1, but the packet carries the id stored there, castle 3.
    EXPECT_EQ(PacketsSince(before), (std::vector<std::vector<uint8_t>>{CastlePacket(0x0B2C, 3)}));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ParentMessages(), (std::vector<int32_t>{UIListBoxAgit::kMsgHideMenu}));
}

TEST_F(UIAgitWndsTest, FirstEntryOpensTheConfirmationWithTheNameAndCostsAndOkSendsOnce) {
    const size_t before = m_server.SentPackets().size();
    RunInGameMode([this] {
        ChooseEntry(*AddMenu(1), 0);
        const std::vector<UIAgitMessageBox*> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        UIAgitMessageBox& box = *boxes[0];
        EXPECT_EQ(box.m_castleId, 3);
        EXPECT_EQ(box.m_width, 310);
        EXPECT_EQ(box.m_height, 130);
        EXPECT_EQ(box.m_x, (800 - 310) / 2);
        EXPECT_EQ(box.m_y, (600 - 130) / 2);
        // The viewer may keep the text in several lines, so they are joined before the comparison.
        std::string shown;
        for (const std::string& item : box.m_textViewer->m_items) shown += item;
        EXPECT_EQ(shown, "Oak Keep costs 50000 now and 7000 later.");

        box.SendMsg(nullptr, kWndMsgCommand, UIAgitMessageBox::kOkId);
        // The box is looked for again only after a frame has run.
        Frame({});
        EXPECT_TRUE(Boxes().empty());
    });
    EXPECT_EQ(PacketsSince(before), (std::vector<std::vector<uint8_t>>{CastlePacket(0x0B28, 3)}));
}

TEST_F(UIAgitWndsTest, CancelClosesTheConfirmationWithoutARequest) {
    const size_t before = m_server.SentPackets().size();
    RunInGameMode([this] {
        ChooseEntry(*AddMenu(1), 0);
        ASSERT_EQ(Boxes().size(), 1u);
        Boxes()[0]->SendMsg(nullptr, kWndMsgCommand, UIAgitMessageBox::kCancelId);
        Frame({});
        EXPECT_TRUE(Boxes().empty());
    });
    EXPECT_TRUE(PacketsSince(before).empty());
}

TEST_F(UIAgitWndsTest, ACastleWithoutANameOpensNoConfirmation) {
    // Index 0 is castle 5, for which the script returns an empty name.
    ChooseEntry(*AddMenu(0), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UIAgitWndsTest, OnAGuildWarMapTheFirstEntryOnlyPrintsTheRefusal) {
    CGameMode mode;
    CWorld world{&mode};
    world.m_isGuildWarMap = 1;
    mode.m_world = &world;
    SetLiveGameMode(&mode);
    ChooseEntry(*AddMenu(1), 0);
    // The live mode is a local of this test and must be unhooked before it goes out of scope.
    SetLiveGameMode(nullptr);
    // `world` is destroyed before `mode`, so the mode must not keep a pointer to it.
    mode.m_world = nullptr;

    EXPECT_TRUE(Boxes().empty());
    std::vector<std::string> lines;
    // Joins text and colour, so that one comparison covers both; 255 is the colour 0x0000FF.
    for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
        lines.push_back(line.text + "#" + std::to_string(line.colour));
    EXPECT_EQ(lines, (std::vector<std::string>{M(3633) + "#255"}));
}

}  // namespace
