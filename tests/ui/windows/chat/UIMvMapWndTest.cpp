#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldMapTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

using windowtest::M;
using worldmaptest::DrawnQuad;
using worldmaptest::Interface;
using worldmaptest::WorldView;

constexpr int32_t kMvMapTestNavigationWnd = 203;
constexpr int32_t kMvMapTestPopupWnd = 26;

class UIMvMapWndTest : public worldmaptest::WorldMapTest {
protected:
    static std::pair<int32_t, int32_t> PlaceOf(const UIWindow* window) { return {window->m_x, window->m_y}; }
    // The rectangle a child of the world map covers.
    static bool IsAt(const UIWindow* window, int32_t x, int32_t y) { return window->m_x == x && window->m_y == y; }
    static uint32_t Rgb(const UIWindow& window, int32_t x, int32_t y) { return Pixel(window, x, y) & 0xFFFFFF; }
};

TEST_F(UIMvMapWndTest, OpensFullScreenOnThePageOfThePlayersMap) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        EXPECT_EQ(PlaceOf(&window), (std::pair<int32_t, int32_t>{0, 0}));
        EXPECT_EQ(window.m_width, 800);
        EXPECT_EQ(window.m_height, 600);
        ASSERT_NE(window.m_pageCombo, nullptr);
        EXPECT_EQ(window.m_pageCombo->GetSelectedText(), "Outer");
        EXPECT_EQ(CWorldViewData::GetInstance().GetCurrentWorldIndex(), 1);
        // 800 pixels wide: the second zoom step; the pictures fitted 17 rows down.
        EXPECT_EQ(CWorldViewData::GetInstance().GetSizeClass(), 1);
        EXPECT_EQ(CWorldViewData::GetInstance().GetWorlds()[0]->FindMap("town.rsw")->rect,
                  (WorldViewRect{100, 117, 200, 217}));
        ASSERT_NE(window.m_monsterInfoBox, nullptr);
        EXPECT_TRUE(IsAt(window.m_monsterInfoBox, 700, 3));
        EXPECT_EQ(window.m_monsterInfoBox->m_toolTip, "Tab");
        // Without the navigation window the guide's controls sit in the title bar.
        EXPECT_TRUE(IsAt(window.m_naviSearchButton, 335, 0));
        EXPECT_TRUE(IsAt(window.m_listButton, 375, 3));
        EXPECT_TRUE(IsAt(window.m_searchEdit, 131, 0));
        EXPECT_EQ(window.m_searchEdit->m_maxLength, 60);
        EXPECT_STREQ(window.m_searchEdit->GetText(), M(2210).c_str());
        EXPECT_TRUE(m_navi.navi.m_windowless);
        const UIWindow* close = nullptr;
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id == kCloseButtonId) close = child;
        }
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->m_x + 18, 800);

        // The combo's choice shows another page.
        window.SendMsg(window.m_pageCombo, UIMvMapWnd::kMsgChoice, 0);
        EXPECT_EQ(CWorldViewData::GetInstance().GetCurrentWorldIndex(), 0);
        // The close button closes it.
        window.SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
        EXPECT_EQ(UIMvMapWnd::GetOpen(), nullptr);
    }, "far.rsw");
}

TEST_F(UIMvMapWndTest, ASoloPlayerIsOneMarkWithHisOwnName) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        ASSERT_EQ(window.m_partyMarks.size(), 1u);
        const WORLD_MAP_MARK& mark = window.m_partyMarks[0];
        EXPECT_EQ(mark.mapName, "town.rsw");
        EXPECT_EQ(mark.pageIndex, 0);
        EXPECT_EQ(mark.mapRect, (WorldViewRect{100, 117, 200, 217}));
        EXPECT_EQ(mark.names, (std::vector<std::string>{"Hero"}));
    });
}

TEST_F(UIMvMapWndTest, PartyMembersShareTheMarkOfTheirMapInPartyOrder) {
    auto member = [](const char* name, const char* map, int32_t valid, int32_t offline) {
        PARTY_MEMBER_RECORD record;
        record.m_valid = valid;
        record.m_name = name;
        record.m_mapName = map;
        record.m_offline = offline;
        return record;
    };
    GetClientState().m_partyList = {member("Hero", "town.rsw", 1, 0),    member("Ally", "west.rsw", 1, 0),
                                    member("Sage", "town.rsw", 1, 0),    member("Gone", "west.rsw", 1, 1),
                                    member("Void", "west.rsw", 0, 0),    member("Lost", "nowhere.rsw", 1, 0)};
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        ASSERT_EQ(window.m_partyMarks.size(), 2u);
        EXPECT_EQ(window.m_partyMarks[0].mapName, "town.rsw");
        EXPECT_EQ(window.m_partyMarks[0].names, (std::vector<std::string>{"Hero", "Sage"}));
        EXPECT_EQ(window.m_partyMarks[1].mapName, "west.rsw");
        EXPECT_EQ(window.m_partyMarks[1].names, (std::vector<std::string>{"Ally"}));

        // The box turns gold only on the player's own map.
        Draw(window);
        EXPECT_EQ(Rgb(window, 103, 117), 0xE8AE23u);
        EXPECT_EQ(Rgb(window, 3, 117), 0xF7E27Eu);
        // Elsewhere the surface is the colour key, under the blue band of the title.
        EXPECT_EQ(Pixel(window, 150, 167), controltest::kKey);
        EXPECT_EQ(Rgb(window, 400, 16), 0xC6DFF7u);

        // Message 60 builds the marks again from the party list.
        GetClientState().m_partyList.pop_front();
        window.SendMsg(nullptr, UIMvMapWnd::kMsgPartyChanged);
        ASSERT_EQ(window.m_partyMarks.size(), 2u);
        EXPECT_EQ(window.m_partyMarks[0].mapName, "west.rsw");
        EXPECT_EQ(window.m_partyMarks[1].names, (std::vector<std::string>{"Sage"}));
    });
}

TEST_F(UIMvMapWndTest, TheMapUnderTheMouseIsHoveredAndPreviewed) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        // Points on an edge are outside.
        for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{100, 150}, {150, 117}, {200, 150}}) {
            window.OnMouseMove(x, y);
            EXPECT_FALSE(window.m_hoveredMap.has_value()) << x << "," << y;
        }
        window.OnMouseMove(150, 167);
        ASSERT_TRUE(window.m_hoveredMap.has_value());
        EXPECT_EQ(window.m_hoveredMap->mapName, "town.rsw");
        EXPECT_EQ(window.m_hoveredMap->groupKey, 150);
        EXPECT_EQ(window.m_hoveredMap->mapRect, (WorldViewRect{100, 117, 200, 217}));
        EXPECT_EQ(window.m_hoveredParty, 0);

        // The preview stands right of and below the map: (210, 127).
        std::vector<std::string> texts = DrawnTexts(window);
        ASSERT_TRUE(window.m_previewBox.has_value());
        EXPECT_EQ(*window.m_previewBox, (WorldViewRect{210, 127, 340, 257}));
        EXPECT_TRUE(Has(texts, At("town", 213, 242, "FFFFFF")));
        EXPECT_TRUE(Has(texts, At("D-town", 213, 130, "00D2FF")));
        EXPECT_EQ(Pixel(window, 250, 200), controltest::kKey);
        // The hovered map is outlined in the selection colour.
        EXPECT_EQ(Rgb(window, 103, 117), 0xC86432u);

        // With the preview known, the tooltip of the party mark goes right of it:
        // (350, 144), names 15 pixels apart, the player's own in pink.
        texts = DrawnTexts(window);
        ASSERT_TRUE(window.m_tooltipBox.has_value());
        EXPECT_EQ(*window.m_tooltipBox, (WorldViewRect{350, 144, 384, 166}));
        EXPECT_TRUE(Has(texts, At("Hero", 355, 149, "8080F0")));

        // Near the bottom right the preview goes left of the map and up.
        window.OnMouseMove(750, 550);
        ASSERT_TRUE(window.m_hoveredMap.has_value());
        EXPECT_EQ(window.m_hoveredMap->mapName, "east.rsw");
        EXPECT_EQ(window.m_hoveredParty, -1);
        texts = DrawnTexts(window);
        EXPECT_EQ(*window.m_previewBox, (WorldViewRect{560, 470, 690, 600}));
        EXPECT_TRUE(Has(texts, At("east", 563, 585, "FFFFFF")));
        // The tooltip and its dark back go with the party mark.
        EXPECT_FALSE(window.m_tooltipBox.has_value());
    });
}

// The manager gives the world map one last move when the mouse goes onto
// a window above it; the map under that window is not hovered, so the
// preview goes, and comes back once the mouse is beside the window again.
TEST_F(UIMvMapWndTest, AWindowAboveTheMapTakesTheHoverAndThePreviewAway) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        window.OnMouseMove(150, 167);
        ASSERT_TRUE(window.m_hoveredMap.has_value());
        UIWindow* navigation = g_windowMgr.MakeWindow(kMvMapTestNavigationWnd);
        ASSERT_NE(navigation, nullptr);
        navigation->Move(120, 140);
        window.OnMouseMove(151, 168);
        EXPECT_FALSE(window.m_hoveredMap.has_value());
        EXPECT_EQ(window.m_hoveredParty, -1);
        DrawnTexts(window);
        TakeQuads();
        window.DrawWorldView();
        EXPECT_TRUE(WithColour(TakeQuads(), 0x88000000u).empty()) << "no preview back";
        // Beside the window, on the same map: hovered again.
        window.OnMouseMove(110, 167);
        ASSERT_TRUE(window.m_hoveredMap.has_value());
        EXPECT_EQ(window.m_hoveredMap->mapName, "town.rsw");
    });
}

TEST_F(UIMvMapWndTest, AClickOnAMapMakesItTheGuidesTarget) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        // Nothing under the mouse: nothing happens.
        window.OnMouseMove(700, 100);
        window.OnLBtnUp(700, 100);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMvMapTestNavigationWnd));
        EXPECT_TRUE(m_navi.navi.m_searchText.empty());

        m_navi.navi.m_compactWindow = true;
        window.OnMouseMove(150, 167);
        window.OnLBtnUp(150, 167);
        EXPECT_EQ(m_navi.navi.m_searchText, "town");
        EXPECT_EQ(m_navi.navi.m_searchKind, 0);
        EXPECT_FALSE(m_navi.navi.m_compactWindow);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(kMvMapTestNavigationWnd));
        // The navigation window shows the guide's controls now.
        EXPECT_TRUE(IsAt(window.m_naviSearchButton, -100, -100));
        EXPECT_TRUE(IsAt(window.m_searchEdit, -100, -100));
    });
}

TEST_F(UIMvMapWndTest, NamesLoseTheirExtensionOnlyWhenLongerThanFourCharacters) {
    EXPECT_EQ(UIMvMapWnd::WithoutExtension("town.rsw"), "town");
    EXPECT_EQ(UIMvMapWnd::WithoutExtension("a.rsw"), "a");
    EXPECT_EQ(UIMvMapWnd::WithoutExtension("abcd"), "abcd");
    EXPECT_EQ(UIMvMapWnd::WithoutExtension(""), "");
}

TEST_F(UIMvMapWndTest, ADungeonClickListsItsFloorsAndAChoiceTargetsTheFloor) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        window.OnMouseMove(420, 332);
        window.OnLBtnUp(420, 332);
        EXPECT_EQ(window.m_popupTexts, (std::vector<std::string>{"Cave F1", "Cave F2"}));
        UIWindow* popup = g_windowMgr.GetWindow(kMvMapTestPopupWnd);
        ASSERT_NE(popup, nullptr);
        // Seven characters of 6 pixels, two rows of 16; beside the click.
        EXPECT_EQ(popup->m_width, 42);
        EXPECT_EQ(popup->m_height, 32);
        EXPECT_EQ(PlaceOf(popup), (std::pair<int32_t, int32_t>{422, 333}));
        EXPECT_TRUE(m_navi.navi.m_searchText.empty());

        // A choice outside the list is ignored; a floor becomes the target.
        window.SendMsg(popup, UIMvMapWnd::kMsgChoice, 2);
        EXPECT_TRUE(m_navi.navi.m_searchText.empty());
        window.SendMsg(popup, UIMvMapWnd::kMsgChoice, 1);
        EXPECT_EQ(m_navi.navi.m_searchText, "cave2");

        // A right click closes the list.
        window.OnRBtnUp(10, 300);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMvMapTestPopupWnd));
        EXPECT_EQ(window.m_popupGroup, 0);
    });
}

TEST_F(UIMvMapWndTest, TenFloorsOrMoreMakeAListOfTenRows) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        struct Case {
            int32_t x;
            size_t floors;
            int32_t height;
        };
        for (const Case& c : {Case{120, 10, 160}, Case{220, 9, 144}}) {
            window.OnLBtnUp(c.x, 130);
            EXPECT_EQ(window.m_popupTexts.size(), c.floors);
            const UIWindow* popup = g_windowMgr.GetWindow(kMvMapTestPopupWnd);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->m_height, c.height);
        }
    }, "far.rsw");
}

TEST_F(UIMvMapWndTest, TabShowsTheFieldMonstersAlternatingBottomAndTop) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        std::vector<std::string> texts = DrawnTexts(window);
        EXPECT_FALSE(HasText(texts, "Poring"));
        // The dungeon's name, centred on its first floor, with its shadow.
        EXPECT_TRUE(Has(texts, At("Cave", 409, 320, "060504")));
        EXPECT_TRUE(Has(texts, At("Cave", 408, 319, "030201")));
        EXPECT_FALSE(HasText(texts, "Deep cave"));

        // The key handler's message for Tab.
        window.SendMsg(nullptr, kWndMsgCommand, UIMvMapWnd::kMonsterInfoBoxId);
        EXPECT_TRUE(window.m_monsterInfo);
        EXPECT_EQ(window.m_monsterInfoBox->m_state, 1);
        texts = DrawnTexts(window);
        // "town" first, at the bottom: monster font 11, level font 9.
        EXPECT_TRUE(Has(texts, At("Poring", 133, 204, "0C0B0A")));
        EXPECT_TRUE(Has(texts, At("Poring", 131, 202, "0C0B0A")));
        EXPECT_TRUE(Has(texts, At("Poring", 132, 203, "090807")));
        EXPECT_TRUE(Has(texts, At("Lv 1", 138, 191, "0F0E0D")));
        // "west" second, at the top.
        EXPECT_TRUE(Has(texts, At("Lunatic", 29, 120, "090807")));
        EXPECT_TRUE(Has(texts, At("Lv 3", 38, 134, "0F0E0D")));
        // The dungeon's second text below its name.
        EXPECT_TRUE(Has(texts, At("Deep cave", 393, 331, "030201")));
        // The field maps are boxed in the box-line colour.
        EXPECT_EQ(Rgb(window, 3, 117), 0x5A5B5Cu);

        window.SendMsg(nullptr, kWndMsgCommand, UIMvMapWnd::kMonsterInfoBoxId);
        EXPECT_FALSE(window.m_monsterInfo);
        EXPECT_EQ(window.m_monsterInfoBox->m_state, 0);
    });
}

TEST_F(UIMvMapWndTest, EnterSearchesOnlyWithText) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        m_navi.navi.m_searchText = "before";
        window.m_searchEdit->SetText("");
        window.SendMsg(window.m_searchEdit, kWndMsgEnter);
        EXPECT_EQ(m_navi.navi.m_searchText, "before");
        window.m_searchEdit->SetText("merchant");
        window.SendMsg(window.m_searchEdit, kWndMsgEnter);
        EXPECT_EQ(m_navi.navi.m_searchText, "merchant");
        // The search stays without the navigation window.
        EXPECT_TRUE(m_navi.navi.m_windowless);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(kMvMapTestNavigationWnd));
    });
}

// ---- The screen quads ----

TEST_F(UIMvMapWndTest, TheRenderPassDrawsThePageAndTheFacesUnderTheSurface) {
    InGame([&] {
        OpenWorldMap();
        TakeQuads();
        g_windowMgr.Render();
        const std::vector<DrawnQuad> quads = TakeQuads();
        const std::vector<DrawnQuad> page = WithTexture(quads, Interface("w1.bmp"));
        ASSERT_EQ(page.size(), 1u);
        EXPECT_TRUE(IsRect(page[0], 0, 17, 800, 583));
        // The player's face on his map: 2 x 10 pixels at zoom 1.
        const std::vector<DrawnQuad> faces = WithTexture(quads, WorldView("wv_face1.bmp"));
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_TRUE(IsRect(faces[0], 140, 157, 20, 20));
        EXPECT_EQ(faces[0].colour, 0xEEFFFFFFu);
        EXPECT_TRUE(WithTexture(quads, WorldView("wv_face.bmp")).empty());
    });
}

TEST_F(UIMvMapWndTest, DungeonMarkersLightUpWhileTheirFirstFloorIsHovered) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        struct Case {
            int32_t mouseX;
            uint32_t tint;
            uint32_t line;
        };
        for (const Case& c : {Case{700, worldmaptest::kDungeonTint, worldmaptest::kDungeonLine},
                              Case{420, 0xFFFFFFFF, worldmaptest::kDungeonSelected}}) {
            SCOPED_TRACE(c.mouseX);
            window.OnMouseMove(c.mouseX, 332);
            TakeQuads();
            window.DrawWorldView();
            const std::vector<DrawnQuad> quads = TakeQuads();
            const std::vector<DrawnQuad> icons = WithTexture(quads, WorldView("wv_dunPos.bmp"));
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_TRUE(IsRect(icons[0], 600, 67, 20, 20));
            EXPECT_EQ(icons[0].colour, c.tint);
            const std::vector<DrawnQuad> frames = WithTexture(quads, WorldView("wv_dunSelect.bmp"));
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_TRUE(IsRect(frames[0], 400, 317, 40, 30));
            EXPECT_EQ(frames[0].colour, c.tint);
            // A line of half-width 1 from the floor's centre to just below the marker's.
            const std::vector<DrawnQuad> lines = WithColour(quads, c.line);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NEAR((lines[0].x[0] + lines[0].x[1]) / 2, 420.0f, 0.01f);
            EXPECT_NEAR((lines[0].y[0] + lines[0].y[1]) / 2, 332.0f, 0.01f);
            EXPECT_NEAR((lines[0].x[2] + lines[0].x[3]) / 2, 610.0f, 0.01f);
            EXPECT_NEAR((lines[0].y[2] + lines[0].y[3]) / 2, 78.0f, 0.01f);
        }
    });
}

TEST_F(UIMvMapWndTest, TheHoveredMapGetsItsBoxPreviewAndTooltipBacks) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        window.OnMouseMove(150, 167);
        Draw(window);
        Draw(window);
        TakeQuads();
        window.DrawWorldView();
        const std::vector<DrawnQuad> quads = TakeQuads();
        EXPECT_TRUE(HasRect(WithColour(quads, worldmaptest::kSelectBox), 100, 117, 100, 100));
        EXPECT_TRUE(HasRect(WithColour(quads, 0x88000000), 210, 127, 130, 130));
        const std::vector<DrawnQuad> preview = WithTexture(quads, Interface("map\\town.bmp"));
        ASSERT_EQ(preview.size(), 1u);
        EXPECT_TRUE(IsRect(preview[0], 210, 127, 130, 130));
        EXPECT_TRUE(HasRect(WithColour(quads, 0x66000000), 350, 144, 34, 22));
    });
}

TEST_F(UIMvMapWndTest, TheGuidesRouteSearchResultsAndTargetAreMarked) {
    NAVI_MAP_RECORD* town = m_world.Map("town");
    NAVI_MAP_RECORD* west = m_world.Map("west");
    CNavi_Link* intoTown = m_world.Link("gate", west, town);
    CNavi_Link* intoWest = m_world.Link("back", town, west);
    CNavi_Object* merchant = m_world.Npc(town, "Merchant", 5, 5);
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        CNaviMgr& navi = m_navi.navi;
        // Guiding, with the navigation window on its guide page.
        navi.m_route = {intoTown, intoWest};
        navi.m_viewMode = 2;
        navi.m_guideState = 1;
        window.ShowNaviDestination();
        navi.m_targetList = {NAVI_TARGET{kNaviTargetNpc, nullptr, merchant, -1, -1, ""}};
        ASSERT_TRUE(navi.SelectTargetListEntry(0));
        window.MarkNaviTargetMaps();
        window.ShowNaviTargetMap();

        TakeQuads();
        window.DrawWorldView();
        const std::vector<DrawnQuad> quads = TakeQuads();
        // The route: west, then town (the player's map, once), boxes inside
        // the maps, a line between their centres and the end flag on town.
        const std::vector<DrawnQuad> boxes = WithColour(quads, worldmaptest::kRouteFill);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(HasRect(boxes, 1, 118, 98, 98));
        EXPECT_TRUE(HasRect(boxes, 101, 118, 98, 98));
        const std::vector<DrawnQuad> lines = WithTexture(quads, WorldView("wv_Airf2.bmp"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].colour, 0x99FFFFFFu);
        ExpectCorners(lines[0], {{50, 162}, {50, 172}, {150, 162}, {150, 172}});
        const std::vector<DrawnQuad> flag = WithTexture(quads, WorldView("wv_End.bmp"));
        ASSERT_EQ(flag.size(), 1u);
        EXPECT_TRUE(IsRect(flag[0], 138, 157, 12, 10));
        EXPECT_EQ(flag[0].colour, 0xCCFFFFFFu);
        // The NPC found on town: the NPC style's colour and icon.
        EXPECT_TRUE(HasRect(WithColour(quads, worldmaptest::kNpcSearchFill), 101, 118, 98, 98));
        const std::vector<DrawnQuad> icon = WithTexture(quads, WorldView("wv_SreachNpc.bmp"));
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_TRUE(IsRect(icon[0], 101, 118, 98, 98));
        // The selected target's map is framed.
        const std::vector<DrawnQuad> target = WithTexture(quads, WorldView("wv_Select.bmp"));
        ASSERT_EQ(target.size(), 1u);
        EXPECT_TRUE(IsRect(target[0], 100, 117, 100, 100));
        EXPECT_EQ(target[0].colour, 0xEEFFFFFFu);

        // A route of one map (the step's map is the player's): its box, no line.
        navi.m_route = {intoWest};
        window.ShowNaviDestination();
        EXPECT_EQ(CWorldViewData::GetInstance().GetRouteMarkCount(), 1);
        window.DrawWorldView();
        const std::vector<DrawnQuad> single = TakeQuads();
        EXPECT_EQ(WithColour(single, worldmaptest::kRouteFill).size(), 1u);
        EXPECT_TRUE(WithTexture(single, WorldView("wv_Airf2.bmp")).empty());

        // Search results shown, not guiding, whichever page the navigation
        // window is on: no route.
        for (const int32_t page : {0, 1, 2}) {
            navi.m_viewMode = 1;
            navi.m_guideState = page;
            window.ShowNaviDestination();
            EXPECT_EQ(CWorldViewData::GetInstance().GetRouteMarkCount(), 0) << page;
        }
    });
}

TEST_F(UIMvMapWndTest, TheNavigationWindowsSearchMarksTheOpenWorldMap) {
    NAVI_MAP_RECORD* town = m_world.Map("town");
    m_world.Npc(town, "Merchant", 5, 5);
    InGame([&] {
        OpenWorldMap();
        ASSERT_TRUE(m_navi.navi.SetTarget("Merchant", 0, false));
        ASSERT_GT(m_navi.navi.GetTargetListCount(), 0);
        EXPECT_EQ(CWorldViewData::GetInstance().GetTargetMarkCount(), 1);
    });
}

// ---- Arrows and trails ----

TEST_F(UIMvMapWndTest, AGrownArrowHasNoHeadAndEndsAtTheTargetsEdge) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        const WorldViewRect source{0, 40, 20, 60};
        const WorldViewRect target{100, 40, 120, 60};
        TakeQuads();
        window.DrawArrow({10, 50}, {110, 50}, source, target, 8, "body.bmp", 20, "head.bmp", 1.0f, 0xAAFFFFFF);
        std::vector<DrawnQuad> quads = TakeQuads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectCorners(quads[0], {{20, 50}, {20, 58}, {100, 50}, {100, 58}});
        EXPECT_EQ(quads[0].colour, 0xAAFFFFFFu);

        // Half grown: the body to the middle, and a head of 20 on it.
        window.DrawArrow({10, 50}, {110, 50}, source, target, 8, "body.bmp", 20, "head.bmp", 0.5f, 0xAAFFFFFF);
        quads = TakeQuads();
        ASSERT_EQ(quads.size(), 2u);
        ExpectCorners(quads[0], {{20, 50}, {20, 58}, {60, 50}, {60, 58}});
        ExpectCorners(quads[1], {{52, 54}, {52, 44}, {52, 64}, {72, 54}});
        EXPECT_EQ(quads[1].texture, "head.bmp");
    });
}

TEST_F(UIMvMapWndTest, TheFlightTrailFadesBehindTheAirship) {
    InGame([&] {
        UIMvMapWnd& window = OpenWorldMap();
        TakeQuads();
        // Half of a 200-pixel leg: dashes at 0, 24, 48, 72 along the lane 6
        // pixels aside; the first lies more than 100 pixels from the tip.
        window.DrawFlightTrail({0, 0}, {200, 0}, 16, 16, "dash.bmp", 20, "plane.bmp", 0.5f, 0xFFFFFFFF, 6);
        const std::vector<DrawnQuad> quads = TakeQuads();
        const std::vector<DrawnQuad> dashes = WithTexture(quads, "dash.bmp");
        ASSERT_EQ(dashes.size(), 3u);
        const uint32_t alphas[3] = {0x33FFFFFF, 0x66FFFFFF, 0x99FFFFFF};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const float start = 24.0f * static_cast<float>(i + 1);
            ExpectCorners(dashes[i], {{start, -6}, {start, 10}, {start + 16, -6}, {start + 16, 10}});
            EXPECT_EQ(dashes[i].colour, alphas[i]);
        }
        // The airship at the end of the dash beyond the tip (112, -6).
        const std::vector<DrawnQuad> plane = WithTexture(quads, "plane.bmp");
        ASSERT_EQ(plane.size(), 1u);
        ExpectCorners(plane[0], {{136, 22}, {136, -18}, {96, 22}, {96, -18}});

        // A finished leg has no airship.
        window.DrawFlightTrail({0, 0}, {200, 0}, 16, 16, "dash.bmp", 20, "plane.bmp", 1.0f, 0xFFFFFFFF, 6);
        EXPECT_TRUE(WithTexture(TakeQuads(), "plane.bmp").empty());
    });
}

}  // namespace
