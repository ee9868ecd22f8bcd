#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/WorldViewWorld.h"
#include "ui/UIFrameWnd.h"
#include "ui/windows/chat/CFlyingShipRouteInfo.h"
#include "ui/windows/chat/CRuvezMoveMapServiceInfo.h"
#include "ui/windows/chat/ROUTE_POINT.h"

class CTexture;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;

// A map marked on the world map: where the party stands, or the map under
// the mouse.
struct WORLD_MAP_MARK {
    int32_t pageIndex = 0;
    int32_t groupKey = 0;
    int32_t strength = 0;
    WorldViewRect groupRect;
    std::string mapName;  // with ".rsw"
    WorldViewRect mapRect;
    std::vector<std::string> names;  // the party members on that map
};

// The full-screen world map (window 140): one page of the world with every
// map as a rectangle on it, the party's faces, the dungeons, the route and
// search results of the route guide, the map under the mouse with its
// preview, and the map-move services and air routes. A click makes a map
// the route guide's target.
//
// It draws in two layers each frame: screen quads (DrawWorldView: the page
// picture and every picture-like mark) and, over them, its own surface with
// texts, outlines and controls, left in the colour key everywhere else.
class UIMvMapWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 140;
    // Controls.
    static constexpr int32_t kMonsterInfoBoxId = 177;
    static constexpr int32_t kListButtonId = 185;
    static constexpr int32_t kNaviSearchButtonId = 306;
    // Messages.
    static constexpr int32_t kMsgChoice = 39;
    static constexpr int32_t kMsgPartyChanged = 60;
    // The drop-down list window of the dungeon floors.
    static constexpr int32_t kPopupListWnd = 26;
    // Rows of the screen above the page picture.
    static constexpr int32_t kPageTop = 17;
    static constexpr int32_t kPreviewSize = 130;
    // Groups whose key is below this are dungeons.
    static constexpr int32_t kFirstFieldGroupKey = 100;
    static constexpr uint32_t kColourKey = 0xFFFF00FF;

    UIMvMapWnd();
    ~UIMvMapWnd() override;

    // The open world map, or null.
    static UIMvMapWnd* GetOpen();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // The quads lie under the surface: the manager draws them before it.
    bool GetAltBackRect(BackRect& rect) override;
    void DrawAltBack() override;

    // ---- Party marks ----
    void RebuildPartyMarks();
    // Finds the mark's map on the pages; true when found.
    bool LocateMark(WORLD_MAP_MARK& mark) const;
    void ClearPartyMarks();
    // The map under (x, y) on the current page becomes the hovered map.
    void UpdateHoveredMap(int32_t x, int32_t y);

    // ---- Route guide ----
    void PlaceNaviButtons();
    void ShowNaviDestination();
    void ShowNaviTargetMap();
    void MarkNaviTargetMaps();

    // ---- The surface (UIMvMapWndDrawing.cpp) ----
    void DrawDungeonNames();
    void DrawMonsterInfo();
    void DrawPartyTooltip();
    void DrawHoverPreview();
    // The outline, dark back and display name of a route point, unless
    // skipHovered is set and it is the hovered map.
    void DrawStopLabel(const ROUTE_POINT& point, bool skipHovered);

    // ---- The screen quads (UIMvMapWndOverlay.cpp) ----
    void DrawWorldView();
    // An arrow from the edge of `source` toward `target`, grown to `progress` (0 to 1).
    void DrawArrow(WorldMapPoint start, WorldMapPoint end, const WorldViewRect& source, const WorldViewRect& target,
                   float bodyWidth, const char* bodyTexture, float headSize, const char* headTexture, float progress,
                   uint32_t colour);
    // The dashes an airship leaves on a leg `fraction` of the way along, and the airship.
    void DrawFlightTrail(WorldMapPoint start, WorldMapPoint end, float dashLength, float dashWidth,
                         const char* dashTexture, float planeSize, const char* planeTexture, float fraction,
                         uint32_t planeColour, float sideOffset);
    // The map-move service NPC standing at (x, y).
    void DrawRuvezSprite(int32_t x, int32_t y);

    // The player's current map (a world file name); empty outside the game.
    static std::string CurrentMapName();
    // The map name without its last four characters (".rsw") when longer than four.
    static std::string WithoutExtension(const std::string& mapName);

    std::vector<WORLD_MAP_MARK> m_partyMarks;
    int32_t m_hoveredParty = -1;  // index into m_partyMarks
    std::optional<WORLD_MAP_MARK> m_hoveredMap;
    std::optional<WorldViewRect> m_tooltipBox;
    std::optional<WorldViewRect> m_previewBox;
    CTexture* m_previewTexture = nullptr;  // owned by the texture cache
    bool m_monsterInfo = false;
    uint32_t m_lastFrameTime = 0;
    bool m_firstFrame = true;
    CRuvezMoveMapServiceInfo m_serviceInfo;
    std::array<CFlyingShipRouteInfo, 2> m_airRoutes;
    int32_t m_lastMouseX = 0;
    int32_t m_lastMouseY = 0;
    int32_t m_comboHeight = 18;
    UIComboBoxDefWnd* m_pageCombo = nullptr;  // children
    UICheckBox* m_monsterInfoBox = nullptr;
    UIBitmapButton* m_naviSearchButton = nullptr;
    UIBitmapButton* m_listButton = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    std::vector<std::string> m_popupTexts;
    int32_t m_popupGroup = 0;
    WorldViewRect m_serviceSpriteRect;

private:
    void MakeControls(int32_t w);
    void OnCommand(int32_t id);
    void OnPopupChoice(intptr_t index);
    // Opens the floor list of a dungeon group at the click (x, y).
    void OpenFloorPopup(int32_t x, int32_t y);
    // Makes `mapName` (without ".rsw") the route guide's target.
    void TargetMap(const std::string& mapName);
    // The navigation window shows the new target and its first step.
    static void RefreshNavigationWindow();
    // The groups of the current page; null when there is no page.
    static const WorldViewWorld* CurrentPage();
};
