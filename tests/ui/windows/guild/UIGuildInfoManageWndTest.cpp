/*
 * Checks the guild information tab: the requests it makes when created, the text and boxes it
 * draws, its relation and castle menus, and the choice and upload of an emblem. The fixture fills
 * the shared guild store and creates the managers an upload needs. A test then changes the store,
 * opens the tab and acts on it by clicks or messages. Calls to the mode and message boxes are
 * recorded by ModeCallLog, so what should be recorded has to happen inside its Run. Windows are
 * removed between cases, because the store and the window manager are shared.
 */
#include <gtest/gtest.h>

#include <lauxlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "data/CGuildInfoStore.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/NMessageMgr.h"
#include "script/CLuaBridge.h"
#include "support/DiskFiles.h"
#include "support/GifWriter.h"
#include "support/ImageWriter.h"
#include "support/InterfaceBitmaps.h"
#include "ui/ScreenFixture.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/basic/UIMenuWnd.h"
#include "ui/windows/guild/UIAgitWnds.h"
#include "ui/windows/guild/UIGuildInfoManageWnd.h"

namespace {

using uitest::ModeCall;
using uitest::ModeCallLog;

constexpr int32_t kInfoTabGuildId = 4711;
// These sizes are used for the button pictures and again for the expected positions, as the tab
// places its buttons by their width and height.
constexpr int32_t kInfoTabEditWidth = 42;
constexpr int32_t kInfoTabDisbandWidth = 56;
constexpr int32_t kInfoTabButtonHeight = 20;

// A 24-bit bitmap file of width x height, padded with zero bytes to `size`
// bytes when that is larger (the decoder reads the pixels and ignores the rest).
std::string InfoTabBmp(int32_t width, int32_t height, size_t size = 0) {
    const std::vector<uint8_t> bmp =
        testkit::WriteBmp24(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF3060A0));
    std::string bytes(bmp.begin(), bmp.end());
    // Only ever lengthens: a `size` at or below the real length, such as the default 0, leaves the
    // file as it is.
    if (bytes.size() < size) bytes.resize(size, '\0');
    return bytes;
}

// A GIF with a single image in which each pixel has index 1, the second colour of the table.
std::string InfoTabGif(uint16_t width, uint16_t height) {
    testkit::GifWriter gif;
    gif.screenWidth = width;
    gif.screenHeight = height;
    gif.globalTable = {0xC03020, 0x2030C0};
    testkit::GifImage image;
    image.width = width;
    image.height = height;
    image.indices.assign(static_cast<size_t>(width) * height, 1);
    gif.images.push_back(image);
    const std::vector<uint8_t> bytes = gif.Build();
    return {bytes.begin(), bytes.end()};
}

// Holds the store, the emblem manager and the work queue for a test, and offers helpers to open
// the tab, add relations, write emblem files and pick calls from a log.
class UIGuildInfoManageWndTest : public uitest::DialogTest {
protected:
    UIGuildInfoManageWndTest() {
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
            WriteInterfaceBitmap(std::string("btn_edit") + suffix, kInfoTabEditWidth, kInfoTabButtonHeight, 0x808080);
            WriteInterfaceBitmap(std::string("btn_disBand") + suffix, kInfoTabDisbandWidth, kInfoTabButtonHeight,
                                 0x808080);
        }
        // The player is not the master here, because Clear is followed by no master flag. Tests
        // that need the master's buttons or menus set m_isMaster themselves before opening the
        // tab.
        CGuildInfoStore& store = g_guildInfoStore;
        store.Clear();
        store.m_guildId = kInfoTabGuildId;
        store.m_masterName = "Boss";
        store.m_memberStatus = 0;
        g_windowMgr.GetWindowLayout().guildWnd = GuildPlacement();
        CEmblemDataMgr::CreateInstance();
        // Its workers are not started: a queued upload waits in the queue.
        NMessageMgr::CreateInstance();
        EXPECT_TRUE(CAsyncWorkMgr::CreateInstance(1, std::make_unique<CAsyncWorkRecycleObjectPoolMgr>()));
        GetClientState().m_serviceType = 0;
    }
    ~UIGuildInfoManageWndTest() override {
        // The windows go first, while the managers they may use still exist. The managers are then
        // destroyed in the reverse order of their creation.
        g_windowMgr.RemoveAllWindows();
        CAsyncWorkMgr::DestroyInstance();
        NMessageMgr::DestroyInstance();
        CEmblemDataMgr::DestroyInstance();
        g_guildInfoStore.Clear();
        // Closing the tab stores its position in this shared layout, so it is reset for the next
        // test.
        g_windowMgr.GetWindowLayout().guildWnd = GuildPlacement();
        GetClientState().m_serviceType = 0;
    }

    static UIGuildInfoManageWnd* Open() {
        // The window is made under 59, while other tests here look it up, or find it named as the
        // owner of a list, under 60. A failed cast is recorded and gives null, which the callers
        // check before using it.
        auto* window = dynamic_cast<UIGuildInfoManageWnd*>(g_windowMgr.MakeWindow(59));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Kind 0 is an ally and kind 1 a hostile guild. The tab counts its rows per kind, in the order
    // in which the relations were added.
    static void AddRelation(int32_t guildId, int32_t kind, const std::string& name) {
        g_guildInfoStore.m_relations.push_back({guildId, kind, name});
    }
    void WriteEmblemFile(const std::string& name, const std::string& bytes) {
        testkit::WriteDiskFile(m_client.File("emblem/" + name), bytes);
    }
    // A right click at the point (x, y) of the window.
    void RightClickAt(const UIWindow& window, int32_t x, int32_t y) {
        // The variables go in as a point of the window and come back as the point of the screen
        // that the click needs.
        int32_t screenX = x;
        int32_t screenY = y;
        window.GetGlobalCoor(screenX, screenY);
        RightClick(screenX, screenY);
    }
    testkit::ScreenFixture m_screen{800, 600};

    // Keeps the order of the log, so that a test can compare the sequence of requests and not just
    // their number.
    static std::vector<ModeCall> CallsOf(const ModeCallLog& log, int message) {
        std::vector<ModeCall> calls;
        for (const ModeCall& call : log.calls) {
            if (call.message == message) calls.push_back(call);
        }
        return calls;
    }
};

TEST_F(UIGuildInfoManageWndTest, CreationAsksForTheGuildInformationItNeeds) {
    struct Case {
        const char* label;
        std::string masterName;
        std::vector<intptr_t> kinds;
    };
    // An empty master name stands for basic information that has not arrived, and puts one more
    // request of kind 0 in front of the usual 4, 0, 1.
    const std::vector<Case> cases = {
        {"basic information received", "Boss", {4, 0, 1}},
        {"no basic information yet", "", {0, 4, 0, 1}},
    };
    for (const Case& c : cases) {
        // Clears the flags that the case before left set, which would otherwise satisfy the checks
        // at the end. The member status and the name have to be set again afterwards.
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_memberStatus = 0;
        g_guildInfoStore.m_masterName = c.masterName;
        ModeCallLog log;
        // The tab makes its requests while it is being created, so opening it inside Run is all
        // that is needed to record them.
        ModeCallLog::Run(MODE_GAME, log, [&] {
            Open();
            g_windowMgr.RemoveAllWindows();
        });
        std::vector<intptr_t> kinds;
        for (const ModeCall& call : CallsOf(log, UIGuildInfoManageWnd::kModeMsgAskGuildInfo)) kinds.push_back(call.a1);
        EXPECT_EQ(kinds, c.kinds) << c.label;
        // The kinds asked for are marked, so their later updates are applied.
        EXPECT_EQ(g_guildInfoStore.m_relationsFlag, 1) << c.label;
        EXPECT_EQ(g_guildInfoStore.m_membersFlag, 1) << c.label;
        EXPECT_EQ(g_guildInfoStore.m_windowFlag, 1) << c.label;
        EXPECT_EQ(g_guildInfoStore.m_positionsFlag, 0) << c.label;
        EXPECT_EQ(g_guildInfoStore.m_infoFlag, 0) << c.label;
    }
}

TEST_F(UIGuildInfoManageWndTest, OnlyTheMasterSeesTheEmblemAndDisbandButtons) {
    g_guildInfoStore.m_isMaster = 0;
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_emblemButton, nullptr);
    ASSERT_NE(window->m_disbandButton, nullptr);
    EXPECT_EQ(window->m_emblemButton->m_id, 263);
    EXPECT_EQ(window->m_disbandButton->m_id, 434);
    // For others than the master the buttons exist but are parked at (-200, -200), outside the
    // window. The pointers are therefore set in both cases.
    EXPECT_EQ(window->m_emblemButton->m_x, -200);
    EXPECT_EQ(window->m_emblemButton->m_y, -200);
    EXPECT_EQ(window->m_disbandButton->m_x, -200);
    EXPECT_EQ(window->m_disbandButton->m_y, -200);

    // The refresh after the player became the master places them.
    g_guildInfoStore.m_isMaster = 1;
    window->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
    // Both buttons are placed from the right edge of the 400 wide tab: 400 - 42 - 8 = 350 here,
    // and 400 - 56 - 15 = 329 for the disband button, whose y is 317 - 20 - 5 = 292.
    EXPECT_EQ(window->m_emblemButton->m_x, 400 - kInfoTabEditWidth - 8);
    EXPECT_EQ(window->m_emblemButton->m_y, 69);
    EXPECT_EQ(window->m_disbandButton->m_x, 400 - kInfoTabDisbandWidth - 15);
    EXPECT_EQ(window->m_disbandButton->m_y, 317 - kInfoTabButtonHeight - 5);

    // Losing the master's place must park the buttons again, so the refresh works in both
    // directions.
    g_guildInfoStore.m_isMaster = 0;
    window->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
    EXPECT_EQ(window->m_emblemButton->m_x, -200);
    EXPECT_EQ(window->m_disbandButton->m_y, -200);
}

// A click point with the rows expected to be selected after it, -1 for none, and whether the
// relation menu is open.
struct InfoTabRowCase {
    const char* label;
    int32_t x;
    int32_t y;
    int32_t allyRow;
    int32_t hostileRow;
    bool menu;
};

TEST_F(UIGuildInfoManageWndTest, RightClicksSelectRelationRowsAndOpenTheMenuOnARelation) {
    // Two allies and one hostile guild.
    const std::vector<InfoTabRowCase> cases = {
        {"first ally row", 210, 158, 0, -1, true},
        {"second ally row", 287, 188, 1, -1, true},
        {"third ally row, no third ally", 201, 204, 2, -1, false},
        {"first hostile row", 250, 232, -1, 0, true},
        {"second hostile row, no second", 250, 248, -1, 1, false},
        {"left of the rows", 200, 160, 1, -1, false},
        {"right of the rows", 288, 160, 1, -1, false},
        {"above the ally rows", 250, 157, 1, -1, false},
        {"below the ally rows", 250, 205, 1, -1, false},
        {"below the hostile rows", 250, 279, 1, -1, false},
    };
    // The hostile guild is added between the allies, so ally row 1 is the third relation of the
    // store. With two allies, row 2 can still be selected, but no menu opens for it.
    g_guildInfoStore.m_isMaster = 1;
    AddRelation(11, 0, "Oaks");
    AddRelation(21, 1, "Wolves");
    AddRelation(12, 0, "Elms");
    for (const InfoTabRowCase& c : cases) {
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr) << c.label;
        // Rows of a miss keep what the click before it selected.
        window->m_selectedAllyRow = 1;
        window->m_selectedHostileRow = -1;
        RightClickAt(*window, c.x, c.y);
        EXPECT_EQ(window->m_selectedAllyRow, c.allyRow) << c.label;
        EXPECT_EQ(window->m_selectedHostileRow, c.hostileRow) << c.label;
        EXPECT_EQ(g_windowMgr.GetWindow(UIMenuWnd::kWindowId) != nullptr, c.menu) << c.label;
        // The menu must not stay open, or the next case would find it even when its own click
        // opened none.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIGuildInfoManageWndTest, AnEmptyBoxSelectsNothingAndANonMasterGetsNoMenu) {
    AddRelation(11, 0, "Oaks");
    struct Case {
        const char* label;
        int32_t master;
        int32_t y;
        int32_t allyRow;
        int32_t hostileRow;
    };
    // With no hostile guild at all, the click selects nothing, unlike a click below the last entry
    // of a box that has some. A player who is not the master still selects the row, but gets
    // neither a menu nor entries for one.
    for (const Case& c : {Case{"hostile box without hostiles", 1, 232, -1, -1},
                          Case{"ally row of a non-master", 0, 158, 0, -1}}) {
        g_guildInfoStore.m_isMaster = c.master;
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        RightClickAt(*window, 250, c.y);
        EXPECT_EQ(window->m_selectedAllyRow, c.allyRow) << c.label;
        EXPECT_EQ(window->m_selectedHostileRow, c.hostileRow) << c.label;
        EXPECT_EQ(g_windowMgr.GetWindow(UIMenuWnd::kWindowId), nullptr) << c.label;
        EXPECT_TRUE(window->m_menuEntries.empty()) << c.label;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIGuildInfoManageWndTest, TheMenuEndsTheSelectedRelationAmongTheFirstThree) {
    struct Case {
        const char* label;
        int32_t x;
        int32_t y;
        std::vector<intptr_t> request;  // guild id, relation kind; empty: none
    };
    const std::vector<Case> cases = {
        {"third ally", 250, 190, {13, 0}},
        {"first ally", 250, 160, {11, 0}},
        {"first hostile", 250, 235, {21, 1}},
        {"an ally with guild id 0", 250, 175, {}},
    };
    g_guildInfoStore.m_isMaster = 1;
    // The rows of allies are 11, 0, 13 and 14. A click at y 190 falls in the third row and must
    // end guild 13, although that is the fourth relation in the store. For the ally with guild id
    // 0 the menu opens, but its entry sends nothing.
    AddRelation(11, 0, "Oaks");
    AddRelation(0, 0, "Nameless");
    AddRelation(21, 1, "Wolves");
    AddRelation(13, 0, "Elms");
    AddRelation(14, 0, "Ashes");
    for (const Case& c : cases) {
        ModeCallLog log;
        std::vector<std::string> menuRows;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIGuildInfoManageWnd* window = Open();
            // A failed assertion leaves only this lambda, so the checks after Run are still
            // reached, with whatever was recorded up to then.
            ASSERT_NE(window, nullptr);
            RightClickAt(*window, c.x, c.y);
            auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.GetWindow(UIMenuWnd::kWindowId));
            ASSERT_NE(menu, nullptr) << c.label;
            // Copied out, because the menu is removed before the rows are checked after the run.
            menuRows = menu->m_rows;
            EXPECT_EQ(menu->m_targetId, UIGuildInfoManageWnd::kWindowId) << c.label;
            // The menu reports its one entry back to the window.
            window->SendMsg(menu, UIGuildInfoManageWnd::kMsgMenuCommand, 0);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_NE(std::find(menuRows.begin(), menuRows.end(), Msg(351)), menuRows.end()) << c.label;
        const std::vector<ModeCall> ends = CallsOf(log, UIGuildInfoManageWnd::kModeMsgEndRelation);
        if (c.request.empty()) {
            EXPECT_TRUE(ends.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(ends.size(), 1u) << c.label;
        // The request carries the guild id first and the relation kind second.
        EXPECT_EQ(ends[0].a1, c.request[0]) << c.label;
        EXPECT_EQ(ends[0].a2, c.request[1]) << c.label;
    }
}

TEST_F(UIGuildInfoManageWndTest, TheFourthAllyIsNeitherDrawnNorSelectable) {
    for (int32_t id = 1; id <= 4; ++id) AddRelation(id, 0, "Ally" + std::to_string(id));
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Throws away the texts drawn so far, so that the list below comes from this one drawing.
    TakeTextDraws();
    Draw(*window);
    std::vector<std::string> allies;
    for (const std::string& draw : TakeTextDraws()) {
        // rfind with position 0 can match only at the start, so this keeps the texts that begin
        // with "Ally". The three rows are 16 pixels apart, at 157, 173 and 189.
        if (draw.rfind("Ally", 0) == 0) allies.push_back(draw);
    }
    EXPECT_EQ(allies, (std::vector<std::string>{"Ally1@204,157#000000", "Ally2@204,173#000000",
                                                "Ally3@204,189#000000"}));
}

TEST_F(UIGuildInfoManageWndTest, TheFiguresAndTheOnlineCountFollowTheServiceType) {
    CGuildInfoStore& store = g_guildInfoStore;
    store.m_guildName = "Lions";
    // The name is drawn as "m581" alone, so the ending "<NAMELESS>" must not reach the screen.
    store.m_masterName = std::string(MsgStr(581)) + "<NAMELESS>";
    store.m_memberCount = 12;
    store.m_maxMembers = 56;
    store.m_onlineCount = 3;
    store.m_averageLevel = 71;
    store.m_landName = "Moor";
    store.m_exp = 1234;
    WriteInterfaceBitmap("basic_interface/grp_online.bmp", 11, 11, 0x20C040);
    struct Case {
        // On service type 0 the count is padded to four places and drawn at x 138. On type 1 it is
        // padded to two and follows the members line: 14 * 6 + 16 + 11 = 111. The experience line
        // changes its colour between level 49 and level 50.
        int32_t serviceType;
        int32_t level;
        std::string onlineText;
        std::string expColour;
    };
    // The members line "m331 : 12 / 56" is 14 characters of 6 pixels.
    const std::vector<Case> cases = {
        {0, 49, "   3@138,97#000000", "000000"},
        {0, 50, "   3@138,97#000000", "0000FF"},
        {1, 50, " 3@" + std::to_string(14 * 6 + 16 + 11) + ",97#000000", "0000FF"},
    };
    for (const Case& c : cases) {
        GetClientState().m_serviceType = c.serviceType;
        store.m_level = c.level;
        // Opened after the level and the service type are set, so each case is drawn by a new
        // window.
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        TakeTextDraws();
        Draw(*window);
        const std::vector<std::string> draws = TakeTextDraws();
        const auto has = [&draws](const std::string& text) {
            return std::find(draws.begin(), draws.end(), text) != draws.end();
        };
        EXPECT_TRUE(has("m328 : Lions@8,49#000000")) << c.serviceType;
        EXPECT_TRUE(has("m329 : " + std::to_string(c.level) + "@8,65#000000")) << c.serviceType;
        EXPECT_TRUE(has("m330 : m581@8,81#000000")) << c.serviceType;
        EXPECT_TRUE(has("m331 : 12 / 56@8,97#000000")) << c.serviceType;
        EXPECT_TRUE(has(c.onlineText)) << c.serviceType;
        EXPECT_TRUE(has("m332 : 71@8,113#000000")) << c.serviceType;
        EXPECT_TRUE(has("m333 : Moor@8,129#000000")) << c.serviceType;
        EXPECT_TRUE(has("m335 : 1234@200,49#" + c.expColour)) << c.serviceType << " level " << c.level;
        EXPECT_TRUE(has("m336@200,73#000000")) << c.serviceType;
        EXPECT_TRUE(has("m338@200,139#000000")) << c.serviceType;
        EXPECT_TRUE(has("m339@200,213#000000")) << c.serviceType;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIGuildInfoManageWndTest, OnServiceTypeZeroTheOnlineCountStaysAtItsPlaceBesideALongLine) {
    // The members line now has 28 characters and reaches 8 + 28 * 6 = 176, past x 138. The count
    // must stay at 138 nevertheless, as its place doesn't depend on the line on this service type.
    g_guildInfoStore.m_memberCount = 123456789;
    g_guildInfoStore.m_maxMembers = 987654321;
    g_guildInfoStore.m_onlineCount = 7;
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    EXPECT_NE(std::find(draws.begin(), draws.end(), "   7@138,97#000000"), draws.end());
}

TEST_F(UIGuildInfoManageWndTest, TheBodyShowsTheEmblemFrameAndTheRelationBoxes) {
    constexpr uint32_t kBody = 0xFFF0E8D0;
    constexpr uint32_t kBoxBack = 0xFF607080;
    constexpr uint32_t kSelection = 0xFFB0C8F0;
    constexpr uint32_t kStrip = 0xFF102030;
    // Each colour sits at the chart position the tab is expected to take it from, and all four
    // differ, so a part painted with the wrong chip shows up.
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, kBody}, {14, 6, kBoxBack}, {6, 2, kSelection}, {10, 2, kStrip}}));
    AddRelation(11, 0, "Oaks");
    AddRelation(12, 0, "Elms");
    AddRelation(21, 1, "Wolves");
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Row 1 is selected directly, without a click, so that row 0 can show the plain box colour
    // beside it.
    window->m_selectedAllyRow = 1;
    Draw(*window);
    // The chart colours carry 0xFF in their top byte, which is dropped for the comparison with the
    // drawn pixel.
    const auto rgb = [](uint32_t colour) { return colour & 0x00FFFFFFu; };
    struct Spot {
        const char* what;
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    // The spots sit on the edges. The ally box runs from (200, 155) to (367, 202), 168 x 48, which
    // is three rows of 16. The selected bar runs from (204, 173) to (283, 188), 80 x 16, and x 284
    // shows the box again. The emblem frame covers 26 x 26 pixels from (299, 64).
    const std::vector<Spot> spots = {
        {"strip", 200, 17, kStrip},
        {"open tab", 10, 30, kBody},
        {"other tab", 80, 30, kBoxBack},
        {"body", 150, 60, kBody},
        {"emblem frame corner", 299, 64, kSelection},
        {"emblem frame, no emblem", 324, 89, kSelection},
        {"beside the emblem frame", 325, 89, kBody},
        {"ally box corner", 200, 155, kBoxBack},
        {"ally box far corner", 367, 202, kBoxBack},
        {"ally row 0, not selected", 204, 160, kBoxBack},
        {"selected ally row 1", 204, 173, kSelection},
        {"selected bar's end", 283, 188, kSelection},
        {"past the selected bar", 284, 180, kBoxBack},
        {"hostile box", 200, 229, kBoxBack},
        {"hostile box far corner", 367, 276, kBoxBack},
        {"between the boxes", 250, 215, kBody},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(Pixel(*window, spot.x, spot.y), rgb(spot.colour)) << spot.what;
    }
}

TEST_F(UIGuildInfoManageWndTest, TheCastleListNamesTheGuildsCastlesThatTheScriptKnows) {
    CLuaBridge lua;
    lua.Init();
    ASSERT_EQ(luaL_dostring(lua.GetState(), R"(
function get_agit_name(id)
  if id == 1 then return "North Keep" end
  if id == 2 then return "River Fort" end
  return ""
end
)"),
              0);
    GetClientState().m_luaState = &lua;
    // Castle 3 has no name in the script and is left out. The others keep the order of the store,
    // so castle 2 comes before castle 1.
    g_guildInfoStore.AddCastle(2);
    g_guildInfoStore.AddCastle(3);
    g_guildInfoStore.AddCastle(1);
    UIGuildInfoManageWnd* window = Open();
    // The script object is a local of this test. The pointer is taken back before the assertions,
    // since a failed one returns at once and would leave it pointing at a destroyed object.
    GetClientState().m_luaState = nullptr;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_castleList, nullptr);
    EXPECT_EQ(window->m_castleList->m_items, (std::vector<std::string>{"River Fort", "North Keep"}));
    EXPECT_EQ(window->m_castleList->m_id, 543);
    EXPECT_EQ(window->m_castleList->m_lineHeight, 13);
    EXPECT_EQ(window->m_castleList->m_width, 95);
    EXPECT_EQ(window->m_castleList->m_height, 158);
    // Just behind the territory label "m333" (4 characters of 6 pixels).
    EXPECT_EQ(window->m_castleList->m_x, 4 * 6 + 19);
    EXPECT_EQ(window->m_castleList->m_y, 129);

    // A refresh without a script empties it.
    window->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
    EXPECT_TRUE(window->m_castleList->m_items.empty());
}

TEST_F(UIGuildInfoManageWndTest, TheCastleMenuShowsForTheSelectedCastleAndHidesOnAClick) {
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    UIListBoxAgitMenu* menu = window->m_castleMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_id, 544);
    EXPECT_EQ(menu->m_isShown, 0);
    EXPECT_EQ(menu->m_width, 120);
    EXPECT_EQ(menu->m_height, 35);
    EXPECT_EQ(menu->m_items, (std::vector<std::string>{Msg(3629), Msg(3630)}));

    // The selection has to be set before the message, because the menu takes its castle index from
    // it. The message itself carries only the place for the menu.
    window->m_castleList->m_selected = 1;
    window->SendMsg(window->m_castleList, UIGuildInfoManageWnd::kMsgShowCastleMenu, 120, 150);
    EXPECT_EQ(menu->m_isShown, 1);
    EXPECT_EQ(menu->m_x, 120);
    EXPECT_EQ(menu->m_y, 150);
    EXPECT_EQ(menu->m_castleIndex, 1);

    // A left click elsewhere in the window hides it and forgets the castle.
    int32_t x = 150;
    int32_t y = 60;
    window->GetGlobalCoor(x, y);
    Click(x, y);
    EXPECT_EQ(menu->m_isShown, 0);
    // Without this reset a menu that was hidden would still refer to castle 1.
    EXPECT_EQ(menu->m_castleIndex, -1);

    // Shown once more, so that the hide message has something to hide.
    window->SendMsg(window->m_castleList, UIGuildInfoManageWnd::kMsgShowCastleMenu, 10, 20);
    window->SendMsg(window->m_castleList, UIGuildInfoManageWnd::kMsgHideCastleMenu);
    EXPECT_EQ(menu->m_isShown, 0);
}

TEST_F(UIGuildInfoManageWndTest, TheCloseButtonClosesTheWholeGuildWindow) {
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // An open list window belongs to what the close button has to take away, so one is made first.
    ASSERT_NE(g_windowMgr.MakeWindow(UIComboBoxWnd::kWindowId), nullptr);
    // Moves the tab to a place of its own, so that the stored position can only come from this
    // window.
    window->Move(25, 45);
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(60), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().guildWnd.x, 25);
    EXPECT_EQ(g_windowMgr.GetWindowLayout().guildWnd.y, 45);
}

TEST_F(UIGuildInfoManageWndTest, DisbandingShowsTheNoticeThenTheDisbandForm) {
    g_guildInfoStore.m_isMaster = 1;
    ModeCallLog log;
    // Starts as false, so that a run that ends early can't pass the check below.
    bool formOpen = false;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        ClickChild(*window, UIGuildInfoManageWnd::kDisbandButtonId);
        // Asked before the windows are removed, as the form would be gone after the run. The
        // notice is found in the log of boxes.
        formOpen = g_windowMgr.GetWindow(215) != nullptr;
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(log.boxes, std::vector<std::string>{Msg(2564)});
    EXPECT_TRUE(formOpen);
}

// ---- The emblem choice and upload ----

TEST_F(UIGuildInfoManageWndTest, TheEmblemButtonListsTheBmpFilesThenTheGifFiles) {
    g_guildInfoStore.m_isMaster = 1;
    // Written with the GIF first and one ending in capitals, so that the list has to sort by kind
    // and ignore the case of the ending. The text file must not appear.
    WriteEmblemFile("b.gif", InfoTabGif(24, 24));
    WriteEmblemFile("a.bmp", InfoTabBmp(24, 24));
    WriteEmblemFile("c.BMP", InfoTabBmp(24, 24));
    WriteEmblemFile("notes.txt", "not a picture");
    UIGuildInfoManageWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->Move(30, 40);
    ClickChild(*window, UIGuildInfoManageWnd::kEmblemButtonId);

    ASSERT_EQ(window->m_emblemFiles.size(), 3u);
    // The order of the two bitmaps among themselves is left open, so they are compared as a set.
    // Only the GIF has a fixed place, after them.
    EXPECT_EQ(std::set<std::string>(window->m_emblemFiles.begin(), window->m_emblemFiles.begin() + 2),
              (std::set<std::string>{"a.bmp", "c.BMP"}));
    EXPECT_EQ(window->m_emblemFiles[2], "b.gif");
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_list, nullptr);
    EXPECT_EQ(list->m_list->m_items, window->m_emblemFiles);
    EXPECT_EQ(list->m_list->m_ownerWndId, 60);
    EXPECT_EQ(list->m_width, 160);
    // One line of 16 for each file: three files give 48.
    EXPECT_EQ(list->m_height, 3 * 16);
    // The list opens relative to the moved tab: x is 30 + 400 - 163 + 1 = 268 and y is 40 + 86 + 1
    // = 127.
    EXPECT_EQ(list->m_x, 30 + 400 - 163 + 1);
    EXPECT_EQ(list->m_y, 40 + 86 + 1);
}

TEST_F(UIGuildInfoManageWndTest, TheFileListIsAtMost160High) {
    struct Case {
        int32_t files;
        int32_t height;
    };
    g_guildInfoStore.m_isMaster = 1;
    int32_t written = 0;
    // Ten files fill the limit exactly, 10 * 16 = 160. Eleven would need 176 and twelve 192, and
    // both stay at 160.
    for (const Case& c : {Case{10, 160}, Case{11, 160}, Case{12, 160}}) {
        // `written` runs on across the cases, so each one adds only the files still lacking. The
        // content can be a single letter, because files are listed without being read as pictures.
        for (; written < c.files; ++written) WriteEmblemFile("e" + std::to_string(written) + ".bmp", "x");
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UIGuildInfoManageWnd::kEmblemButtonId);
        UIWindow* list = g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId);
        ASSERT_NE(list, nullptr) << c.files;
        EXPECT_EQ(list->m_height, c.height) << c.files;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIGuildInfoManageWndTest, AnEmptyEmblemFolderGivesACautionAndNoList) {
    g_guildInfoStore.m_isMaster = 1;
    ModeCallLog log;
    // Starts as true, so that the check below holds only if the run got as far as looking for the
    // list.
    bool listOpen = true;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UIGuildInfoManageWnd::kEmblemButtonId);
        listOpen = g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId) != nullptr;
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(log.boxes, std::vector<std::string>{Msg(3037)});
    EXPECT_FALSE(listOpen);
}

// One choice of a file: whether an upload is already pending, the message boxes it must raise, and
// whether it ends up in the queue.
struct InfoTabUploadCase {
    const char* file;
    bool uploadUnderWay;
    std::vector<std::string> boxes;
    bool uploaded;
};

TEST_F(UIGuildInfoManageWndTest, AChosenEmblemIsCheckedBeforeItIsUploaded) {
    // 51200 bytes is the largest size accepted, and one byte more is refused. The padding behind
    // the pixels lets the same 24 x 24 picture serve for both sides of the limit.
    const std::string limit = InfoTabBmp(24, 24, 51200);
    WriteEmblemFile("fits.bmp", InfoTabBmp(24, 24));
    WriteEmblemFile("limit.bmp", limit);
    WriteEmblemFile("over.bmp", InfoTabBmp(24, 24, 51201));
    WriteEmblemFile("wide.bmp", InfoTabBmp(25, 24));
    WriteEmblemFile("tall.gif", InfoTabGif(24, 25));
    WriteEmblemFile("moving.gif", InfoTabGif(24, 24));
    WriteEmblemFile("text.gif", "GIF but not a picture");
    // 100 bytes can't hold the 24 * 24 * 3 = 1728 bytes of pixels, so the file starts as a bitmap
    // but can't be decoded. Like the GIF that is only text, it shows that the name's ending isn't
    // enough.
    WriteEmblemFile("broken.bmp", limit.substr(0, 100));
    const std::vector<InfoTabUploadCase> cases = {
        {"fits.bmp", false, {}, true},
        {"limit.bmp", false, {}, true},
        {"moving.gif", false, {}, true},
        {"over.bmp", false, {Msg(3587)}, false},
        {"wide.bmp", false, {Msg(3587)}, false},
        {"tall.gif", false, {Msg(3587)}, false},
        {"text.gif", false, {Msg(3587)}, false},
        {"broken.bmp", false, {Msg(3587)}, false},
        {"fits.bmp", true, {Msg(3586)}, false},
    };
    g_guildInfoStore.m_isMaster = 1;
    for (const InfoTabUploadCase& c : cases) {
        CEmblemDataMgr& uploads = *CEmblemDataMgr::GetInstance();
        // Set for each case, because an accepted upload leaves it true and would make the next
        // choice fail with message 3586.
        uploads.m_uploadPending = c.uploadUnderWay;
        // The workers never run, so accepted uploads pile up over the cases. Only the difference
        // to this count belongs to the case.
        const uint32_t queuedBefore = InstanceCAsyncWorkMgr()->GetPendingRequestCount();
        ModeCallLog log;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIGuildInfoManageWnd* window = Open();
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, kWndMsgCommand, UIGuildInfoManageWnd::kEmblemButtonId);
            // The row is looked up by name, since the order of files of the same kind isn't fixed.
            const auto chosen = std::find(window->m_emblemFiles.begin(), window->m_emblemFiles.end(), c.file);
            ASSERT_NE(chosen, window->m_emblemFiles.end()) << c.file;
            // The row chosen in the list and taken with Enter goes to the list's
            // owner, the window.
            auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId));
            ASSERT_NE(list, nullptr);
            list->m_list->SendMsg(nullptr, UIListBox::kMsgSelectRow, chosen - window->m_emblemFiles.begin());
            list->m_list->SendMsg(nullptr, kWndMsgEnter);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(log.boxes, c.boxes) << c.file;
        // An accepted picture is queued as an upload, which holds back the next one.
        EXPECT_EQ(InstanceCAsyncWorkMgr()->GetPendingRequestCount() - queuedBefore, c.uploaded ? 1u : 0u)
            << c.file;
        // Stays true when an upload was already pending, so a refused choice must not clear the
        // mark of the earlier one.
        EXPECT_EQ(uploads.m_uploadPending, c.uploaded || c.uploadUnderWay) << c.file;
    }
}

TEST_F(UIGuildInfoManageWndTest, AChoiceOutsideTheListDoesNothing) {
    WriteEmblemFile("fits.bmp", InfoTabBmp(24, 24));
    g_guildInfoStore.m_isMaster = 1;
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UIGuildInfoManageWnd* window = Open();
        ASSERT_NE(window, nullptr);
        // Before the list was made, and past its end.
        window->SendMsg(nullptr, UIGuildInfoManageWnd::kMsgEmblemFileChosen, 0);
        window->SendMsg(nullptr, kWndMsgCommand, UIGuildInfoManageWnd::kEmblemButtonId);
        // The folder holds one file, so 1 is the first index past the end. Neither it nor -1 may
        // reach the list, raise a box or queue an upload.
        window->SendMsg(nullptr, UIGuildInfoManageWnd::kMsgEmblemFileChosen, 1);
        window->SendMsg(nullptr, UIGuildInfoManageWnd::kMsgEmblemFileChosen, -1);
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_EQ(InstanceCAsyncWorkMgr()->GetPendingRequestCount(), 0u);
    EXPECT_FALSE(CEmblemDataMgr::GetInstance()->m_uploadPending);
}

}  // namespace
