#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;

// The transparent strip over the top-right corner of the screen where the
// game draws its mini map (window id 14): five small buttons (town markers
// on or off, zoom in, zoom out, the mini-map window, the world map), the
// player's cell as text, and one hidden button per town marker of the
// current map, which the game's mini-map drawing places on the drawn map. A
// marker click starts the route guide to that place. Only the buttons take
// the mouse; clicks elsewhere on the strip reach the world.
class UIMinimapZoomWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 14;

    static constexpr int32_t kMarkersId = 437;
    static constexpr int32_t kZoomInId = 201;
    static constexpr int32_t kZoomOutId = 202;
    static constexpr int32_t kMiniMapId = 174;
    static constexpr int32_t kWorldMapId = 439;
    // Messages of the game's mini-map drawing and of the buttons option.
    static constexpr int32_t kPlaceMarkerId = 438;
    static constexpr int32_t kHideMarkerId = 440;
    static constexpr int32_t kApplyButtonsOptionId = 487;
    // Marker n has the id kFirstMarkerId + n.
    static constexpr int32_t kFirstMarkerId = 1000;

    static constexpr float kMinZoom = 1.0f;
    static constexpr float kMaxZoom = 4.0f;
    static constexpr int32_t kMsgStrNoMiniMap = 2767;

    UIMinimapZoomWnd();
    ~UIMinimapZoomWnd() override;

    bool IsMouseTransparent() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The zoom after one step in or out, within 1.0 to 4.0.
    static float ZoomedIn(float zoom);
    static float ZoomedOut(float zoom);

    // Town-marker buttons by the index of their town-information entry.
    std::map<int32_t, UIBitmapButton*> m_markerButtons;
    // The five buttons, in creation order.
    std::vector<UIBitmapButton*> m_buttons;

private:
    // Message 6: a1 is the id; 438 carries the marker index and the screen x and y.
    void OnCommand(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
    void ToggleMarkers();
    void ToggleMiniMapWindow();
    void ApplyButtonsOption();
    void PlaceMarker(int32_t index, int32_t screenX, int32_t screenY);
    void HideMarker(int32_t index);
    void ClickMarker(int32_t id);
    void MakeMarkerButtons();
};
