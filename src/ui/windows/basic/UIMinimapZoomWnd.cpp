/*
 * Runs the strip of buttons and cell coordinates that goes with the minimap, together with the
 * town markers laid over it. OnCreate makes the fixed buttons and one hidden button per town entry
 * of the current map; later commands place, hide or click those markers. SendMsg passes commands
 * to OnCommand, which changes the zoom and the marker switch in the window manager's shared
 * layout, toggles windows or starts a guide. A marker's index n links three things: the town
 * entry, the key in m_markerButtons and the button id kFirstMarkerId + n.
 */
#include "ui/windows/basic/UIMinimapZoomWnd.h"

#include <cstdio>
#include <string>

#include "app/CClientState.h"
#include "data/CTownInfoMgr.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/BasicWindowAids.h"
#include "ui/windows/chat/MapViewPlace.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kZoomStripWorldMapWnd = 140;
constexpr int32_t kZoomStripButtonsY = 128;
constexpr int32_t kZoomStripTextX = 19;
constexpr int32_t kZoomStripTextY = 128;
constexpr int32_t kZoomStripFontHeight = 12;
constexpr uint32_t kZoomStripKey = 0xFFFF00FF;
constexpr uint32_t kZoomStripBlack = 0x000000;
constexpr uint32_t kZoomStripWhite = 0xFFFFFF;

// The guide a marker click starts: a cell (kind 0), options 5, without the
// navigation window, as the game's own marker id 1002.
constexpr int32_t kZoomStripGuideKind = 0;
constexpr int32_t kZoomStripGuideOptions = 5;
constexpr int32_t kZoomStripGuideId = 1002;

struct ZoomStripButton {
    const char* name;
    int32_t id;
    int32_t offsetFromRight;  // x = w - offset; 0 for the one at x = 1
    int32_t toolTip;
};

constexpr ZoomStripButton kZoomStripButtons[] = {
    {"object", UIMinimapZoomWnd::kMarkersId, 0, 2855},  {"plus", UIMinimapZoomWnd::kZoomInId, 55, 2856},
    {"minus", UIMinimapZoomWnd::kZoomOutId, 41, 2857},  {"mini", UIMinimapZoomWnd::kMiniMapId, 27, 2858},
    {"viewon", UIMinimapZoomWnd::kWorldMapId, 13, 2859},
};

}  // namespace

UIMinimapZoomWnd::UIMinimapZoomWnd() = default;

// Clearing the containers drops only the pointers; the buttons themselves are not deleted here.
UIMinimapZoomWnd::~UIMinimapZoomWnd() {
    m_markerButtons.clear();
    m_buttons.clear();
}

bool UIMinimapZoomWnd::IsMouseTransparent() { return true; }

// Left empty so that a press on the strip does not start the base class's handling.
void UIMinimapZoomWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

// The formula comes to zoom * 4/3, which one step of ZoomedOut (times 3/4) takes back: 3 becomes
// 4, and 4 becomes 3 again. Where a limit cuts a step short, the way back no longer meets the old
// value.
float UIMinimapZoomWnd::ZoomedIn(float zoom) {
    const float next = zoom + (zoom / 3.0f + zoom) * 0.25f;
    return next > kMaxZoom ? kMaxZoom : next;
}

// Takes a quarter off and stops at kMinZoom.
float UIMinimapZoomWnd::ZoomedOut(float zoom) {
    const float next = zoom - zoom * 0.25f;
    return next < kMinZoom ? kMinZoom : next;
}

void UIMinimapZoomWnd::OnCreate(int32_t w, int32_t /*h*/) {
    m_buttons.clear();
    for (const ZoomStripButton& spec : kZoomStripButtons) {
        const std::string base = std::string("minimap\\i_") + spec.name;
        // With w = 128, "plus" stands at 128 - 55 = 73 and "viewon" at 115, while "object" stays
        // at 1. All but the first follow the right edge.
        const int32_t x = spec.offsetFromRight == 0 ? 1 : w - spec.offsetFromRight;
        UIBitmapButton* button =
            MakeNumberedButton(spec.id, x, kZoomStripButtonsY, base.c_str(), MsgStr(spec.toolTip), 1);
        m_buttons.push_back(button);
    }
    // Sent after the loop because it walks m_buttons to show or hide them by the player's option.
    SendMsg(nullptr, kWndMsgCommand, kApplyButtonsOptionId);
    MakeMarkerButtons();
}

// Makes the marker buttons for the map that is current at creation. Without the town table the
// strip simply has none.
void UIMinimapZoomWnd::MakeMarkerButtons() {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (towns == nullptr) return;
    const std::string mapName = MapViewPlace::Read().mapName;
    for (uint32_t n = 0;; ++n) {
        const TownInfoEntry entry = towns->GetTownInfo(mapName, n);
        // An entry without an icon marks the end of the map's list, so the loop needs no count.
        if (entry.icon.empty()) break;
        auto* button = new UIBitmapButton();
        // Markers look the same in all three states: normal, hover and pressed.
        button->SetBitmapName(entry.icon.c_str(), 0);
        button->SetBitmapName(entry.icon.c_str(), 1);
        button->SetBitmapName(entry.icon.c_str(), 2);
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(0, 0);
        // Hidden at 0, 0 until PlaceMarker gives the button a position.
        button->SetActive(false);
        // ClickMarker subtracts kFirstMarkerId again to find the entry.
        button->m_id = kFirstMarkerId + static_cast<int32_t>(n);
        button->SetToolTip(entry.name.c_str());
        AddChild(button);
        m_markerButtons[static_cast<int32_t>(n)] = button;
    }
}

void UIMinimapZoomWnd::OnDraw() {
    ClearDC(kZoomStripKey);
    const MapViewPlace place = MapViewPlace::Read();
    char text[32];
    // Two 32-bit numbers take at most 11 characters each, so with the 3 spaces and the terminator
    // 26 of the 32 bytes are used. Cell 150, 87 gives " 150  87".
    std::snprintf(text, sizeof text, " %d  %d", place.cellX, place.cellY);
    // The black text goes first and the white one a pixel to the right over it, leaving a dark
    // edge on the left.
    DrawTextAt(kZoomStripTextX, kZoomStripTextY, text, 0, 0, kZoomStripFontHeight, kZoomStripBlack, 0, 0);
    DrawTextAt(kZoomStripTextX + 1, kZoomStripTextY, text, 0, 0, kZoomStripFontHeight, kZoomStripWhite, 0, 0);
}

// Commands end here with 0 and do not reach the base class; all other messages go straight to it.
intptr_t UIMinimapZoomWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    OnCommand(static_cast<int32_t>(a1), a2, a3, a4);
    return 0;
}

void UIMinimapZoomWnd::OnCommand(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4) {
    // A reference into the shared layout, so the zoom commands store their result there directly.
    float& zoom = g_windowMgr.GetWindowLayout().minimapZoom;
    switch (id) {
        case kMarkersId:
            ToggleMarkers();
            return;
        case kZoomInId:
            zoom = ZoomedIn(zoom);
            return;
        case kZoomOutId:
            zoom = ZoomedOut(zoom);
            return;
        case kMiniMapId:
            ToggleMiniMapWindow();
            return;
        case kWorldMapId:
            ToggleWindowById(kZoomStripWorldMapWnd);
            return;
        case kPlaceMarkerId:
            // a2 is the marker index, a3 and a4 are its screen position.
            PlaceMarker(static_cast<int32_t>(a2), static_cast<int32_t>(a3), static_cast<int32_t>(a4));
            return;
        case kHideMarkerId:
            HideMarker(static_cast<int32_t>(a2));
            return;
        case kApplyButtonsOptionId:
            ApplyButtonsOption();
            // Then as any other id: no marker has it, so nothing follows.
            ClickMarker(id);
            return;
        default:
            // Any other id is tried as a marker; ClickMarker sorts out those that are none.
            ClickMarker(id);
            return;
    }
}

// The switch lives in the window manager's layout, not in this window. Any value other than 0
// counts as on and becomes 0.
void UIMinimapZoomWnd::ToggleMarkers() {
    uint8_t& markersOn = g_windowMgr.GetWindowLayout().minimapMarkersOn;
    markersOn = markersOn != 0 ? 0 : 1;
    for (auto& [index, button] : m_markerButtons) button->SetActive(markersOn != 0);
    Invalidate();
}

// On a map without a minimap a message box explains why no window opens.
void UIMinimapZoomWnd::ToggleMiniMapWindow() {
    if (GetClientState().IsMinimapShown()) {
        ToggleWindowById(kMiniMapWnd);
        return;
    }
    g_windowMgr.ModalMsgBox(MsgStr(kMsgStrNoMiniMap), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
}

// Affects only the fixed buttons; markers follow their own switch and commands.
void UIMinimapZoomWnd::ApplyButtonsOption() {
    const bool shown = GetClientState().m_bShowMiniMapButtons != 0;
    for (UIBitmapButton* button : m_buttons) {
        if (button != nullptr) button->SetActive(shown);
    }
    Invalidate();
}

// An index without a button is ignored.
void UIMinimapZoomWnd::PlaceMarker(int32_t index, int32_t screenX, int32_t screenY) {
    const auto found = m_markerButtons.find(index);
    if (found == m_markerButtons.end()) return;
    found->second->SetActive(true);
    // Child positions are relative to the strip: with the strip at 600, 20, the screen point 650,
    // 60 becomes 50, 40.
    found->second->Move(screenX - m_x, screenY - m_y);
    Invalidate();
}

// The button is only switched off; it stays in the map and PlaceMarker can show it again.
void UIMinimapZoomWnd::HideMarker(int32_t index) {
    const auto found = m_markerButtons.find(index);
    if (found == m_markerButtons.end()) return;
    found->second->SetActive(false);
    Invalidate();
}

// Looks the town entry up again from the button id and starts the guide to its cell.
void UIMinimapZoomWnd::ClickMarker(int32_t id) {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    const int32_t index = id - kFirstMarkerId;
    // Ids below kFirstMarkerId are rejected before the cast, which would turn a negative index
    // into a huge one.
    if (towns == nullptr || index < 0) return;
    const std::string mapName = MapViewPlace::Read().mapName;
    const TownInfoEntry entry = towns->GetTownInfo(mapName, static_cast<uint32_t>(index));
    // An index past the end of the map's list yields an entry without an icon and is ignored.
    if (entry.icon.empty()) return;
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) {
        // The town lookup takes the map name as read, while the guide takes its BaseName form.
        navi->StartNavigation(MapViewPlace::BaseName(mapName), kZoomStripGuideKind, kZoomStripGuideOptions, true,
                              entry.x, entry.y, kZoomStripGuideId);
    }
}
