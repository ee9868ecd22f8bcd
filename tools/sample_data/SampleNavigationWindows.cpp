#include "sample_data/SampleNavigationWindows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleWorld.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kTextureFolder = "data/texture/";
constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";
constexpr const char* kGuideFolder = "navigation_interface3/";
constexpr const char* kAirplaneFolder = "private_airplane/";

// The road-icon sets: set n (1 to 8) draws its arrows in colour n - 1.
constexpr int32_t kRoadIconSets = 8;
constexpr std::array<uint32_t, kRoadIconSets> kRoadIconColours = {
    0xFFF0D020, 0xFF30C0F0, 0xFF60E060, 0xFFF07070, 0xFFC080F0, 0xFFF0A040, 0xFFFFFFFF, 0xFF40E0C0};
// The ground arrows and the goal marker: squares the ground stretches
// over a cell.
constexpr int32_t kGroundPictureSize = 32;
constexpr int32_t kDirections = 8;
constexpr int32_t kGoalMarkerFrames = 4;
// The maps' pictures, the mini map's and the guide's: the map seen from
// above, square, with a rim and the portals marked.
constexpr int32_t kMapPictureSize = 512;
constexpr int32_t kMapRim = 16;
constexpr int32_t kMapPortalMark = 24;
// The stand-in pictures of a target without a picture of its own.
constexpr int32_t kTargetPictureSize = 126;

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kGrass = 0xFF5E9E48;
constexpr uint32_t kGrassEdge = 0xFF3E6E30;
constexpr uint32_t kPortalMark = 0xFF7040D0;
constexpr uint32_t kListBack = 0xFFF0F4FD;
constexpr uint32_t kTrack = 0xFFC8D0E0;
constexpr uint32_t kThumb = 0xFF6078A8;
constexpr uint32_t kMarkRed = 0xFFE04030;
constexpr uint32_t kMarkBlue = 0xFF3070E0;
constexpr uint32_t kDark = 0xFF202838;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void AddBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

void AddTarga(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteTga(picture.width, picture.height, picture.pixels, 32, false))});
}

Picture Captioned(Picture picture, const std::string& caption) {
    if (!caption.empty()) DrawCaption(picture, caption);
    return picture;
}

Picture ButtonFace(int32_t width, int32_t height, ButtonState state, const std::string& caption,
                   ButtonSymbol symbol = ButtonSymbol::None) {
    return Captioned(DrawButton(width, height, state, symbol), caption);
}

// A button of three faces: base + "_normal.bmp", "_over.bmp", "_press.bmp".
struct FacedButton {
    const char* base;
    int32_t width;
    int32_t height;
    const char* caption;
    ButtonSymbol symbol;
};

// The navigation window is 272 wide: its top row holds the back button at
// x 4, the category list (61) at 29, the search field (113) at 94, the
// search button at 207 and the data-file button at 236; the bottom row the
// route-list button at 203 and the road-icon button at 237; the results
// page the share (145, 263), find (207, 263) and move (145, 288) buttons.
// The compact strip (134 wide) has its close and maximize buttons at
// x 119 and 102.
constexpr FacedButton kFacedButtons[] = {
    {"navigation_interface3/btn_close", 13, 13, "", ButtonSymbol::Cross},
    {"navigation_interface3/btn_maximize", 13, 13, "+", ButtonSymbol::None},
    {"navigation_interface3/btn_roadlistwnd", 32, 18, "List", ButtonSymbol::None},
    {"navigation_interface3/btn_Navidata_Open", 32, 18, "File", ButtonSymbol::None},
    {"navigation_interface3/btn_searchbar", 28, 18, "Go", ButtonSymbol::None},
    {"private_airplane/btn_share", 58, 22, "Share", ButtonSymbol::None},
    {"private_airplane/btn_find", 58, 22, "Guide", ButtonSymbol::None},
    {"private_airplane/btn_move", 120, 22, "Fly there", ButtonSymbol::None},
};

void AddFacedButtons(std::vector<GeneratedFile>& files) {
    for (const FacedButton& button : kFacedButtons) {
        const std::string base = button.base;
        AddBitmap(
            files, base + "_normal.bmp",
            ButtonFace(button.width, button.height, ButtonState::Normal, button.caption, button.symbol));
        AddBitmap(files, base + "_over.bmp",
                  ButtonFace(button.width, button.height, ButtonState::Hover, button.caption, button.symbol));
        AddBitmap(
            files, base + "_press.bmp",
            ButtonFace(button.width, button.height, ButtonState::Pressed, button.caption, button.symbol));
    }
}

// The road-icon button of set n: "R" and the set's number over a strip of
// the set's colour.
Picture RoadIconButton(int32_t set, ButtonState state) {
    Picture picture = DrawButton(32, 18, state, ButtonSymbol::None);
    FillBox(picture, 4, 14, 24, 2, kRoadIconColours[static_cast<size_t>(set - 1)]);
    DrawCaption(picture, "R" + std::to_string(set));
    return picture;
}

// The road-icon window's back (158 wide, below its 17-pixel title bar): a
// cell of 32 x 32 for each set, at x 10 + 36 (n - 1) mod 4 and y 7 in the
// first row, 43 in the second, with the set's colour and number.
Picture RoadIconBack() {
    Picture picture = DrawPanel(158, 85);
    for (int32_t set = 1; set <= kRoadIconSets; ++set) {
        const int32_t left = 10 + 36 * ((set - 1) % 4);
        const int32_t top = set <= 4 ? 7 : 43;
        Picture cell = Filled(32, 32, kRoadIconColours[static_cast<size_t>(set - 1)]);
        DrawCaption(cell, std::to_string(set));
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 32; ++x)
                picture.pixels[static_cast<size_t>((top + y) * picture.width + left + x)] =
                    cell.pixels[static_cast<size_t>(y * 32 + x)];
        }
    }
    return picture;
}

// The highlight around the chosen cell: a frame, magenta (left out) inside.
Picture RoadIconHighlight() {
    Picture picture = Filled(34, 34, kMarkRed);
    FillBox(picture, 2, 2, 30, 30, 0xFFFF00FF);
    return picture;
}

// An arrow of `colour` on a clear square, pointing in `direction`, the
// path's direction: 0 south (down the picture, which the ground lays with
// its top to the north), then an eighth of a turn clockwise each, 2 west.
Picture GroundArrow(uint32_t colour, int32_t direction) {
    Picture picture = Filled(kGroundPictureSize, kGroundPictureSize, kClear);
    const double angle = (direction + kDirections / 2) * std::numbers::pi / 4.0;
    const double centre = (kGroundPictureSize - 1) / 2.0;
    for (int32_t y = 0; y < kGroundPictureSize; ++y) {
        for (int32_t x = 0; x < kGroundPictureSize; ++x) {
            // The point in the arrow's own frame: `along` towards the tip,
            // `across` to its side.
            const double dx = x - centre;
            const double dy = centre - y;
            const double along = dx * std::sin(angle) + dy * std::cos(angle);
            const double across = dx * std::cos(angle) - dy * std::sin(angle);
            const bool head = along >= 0 && along <= 12 && std::abs(across) <= 12 - along;
            const bool shaft = along < 0 && along >= -12 && std::abs(across) <= 4;
            if (head || shaft) picture.pixels[static_cast<size_t>(y * kGroundPictureSize + x)] = colour;
        }
    }
    return picture;
}

// The goal marker's frame n (1 to 4): a red ring that grows frame by frame.
Picture GoalMarker(int32_t frame) {
    Picture picture = Filled(kGroundPictureSize, kGroundPictureSize, kClear);
    const double centre = (kGroundPictureSize - 1) / 2.0;
    const double outer = 6.0 + 2.5 * frame;
    for (int32_t y = 0; y < kGroundPictureSize; ++y) {
        for (int32_t x = 0; x < kGroundPictureSize; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            if (distance <= outer && distance >= outer - 3.0)
                picture.pixels[static_cast<size_t>(y * kGroundPictureSize + x)] = kMarkRed;
            if (distance <= 3.0) picture.pixels[static_cast<size_t>(y * kGroundPictureSize + x)] = kMarkRed;
        }
    }
    return picture;
}

void AddGroundPictures(std::vector<GeneratedFile>& files) {
    const std::string folder = kGuideFolder;
    for (int32_t set = 1; set <= kRoadIconSets; ++set) {
        const std::string name = folder + "btn_roadIocn_select" + std::to_string(set);
        AddBitmap(files, name + "_normal.bmp", RoadIconButton(set, ButtonState::Normal));
        AddBitmap(files, name + "_over.bmp", RoadIconButton(set, ButtonState::Hover));
        AddBitmap(files, name + "_press.bmp", RoadIconButton(set, ButtonState::Pressed));
        for (int32_t direction = 0; direction < kDirections; ++direction) {
            AddTarga(files,
                     folder + "navi_grid" + std::to_string(set) + "_" + std::to_string(direction) + ".tga",
                     GroundArrow(kRoadIconColours[static_cast<size_t>(set - 1)], direction));
        }
    }
    for (int32_t frame = 1; frame <= kGoalMarkerFrames; ++frame)
        AddTarga(files, folder + "location" + std::to_string(frame) + ".tga", GoalMarker(frame));
    AddBitmap(files, folder + "bg_roadIocn_select.bmp", RoadIconBack());
    AddBitmap(files, folder + "img_roadIocn_bg_select.bmp", RoadIconHighlight());
}

// A small icon of the list rows (10 x 12): a letter on a coloured square.
Picture ListIcon(uint32_t colour, const std::string& letter) {
    return Captioned(Filled(10, 12, colour), letter);
}

// A pin: a round head of `colour` over a dark stem, on magenta.
Picture Pin(int32_t width, int32_t height, uint32_t colour) {
    Picture picture = Filled(width, height, 0xFFFF00FF);
    const double centreX = (width - 1) / 2.0;
    const double radius = width / 2.0 - 1.0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool head = std::hypot(x - centreX, y - radius) <= radius;
            const bool stem = y > radius && std::abs(x - centreX) <= 1.0;
            if (head) picture.pixels[static_cast<size_t>(y * width + x)] = colour;
            if (stem) picture.pixels[static_cast<size_t>(y * width + x)] = kDark;
        }
    }
    return picture;
}

void AddGuideWindowPictures(std::vector<GeneratedFile>& files) {
    const std::string folder = kGuideFolder;
    AddFacedButtons(files);
    AddBitmap(files, folder + "bt_back.bmp", ButtonFace(22, 18, ButtonState::Normal, "<"));
    AddBitmap(files, folder + "bt_back_on.bmp", ButtonFace(22, 18, ButtonState::Hover, "<"));
    AddBitmap(files, folder + "bg_search.bmp", Filled(113, 18, 0xFFFFFFFF));
    AddBitmap(files, folder + "bg_combo.bmp", Filled(61, 18, 0xFFE8E8E8));
    AddBitmap(files, folder + "dropdown_on_out.bmp",
              DrawButton(13, 18, ButtonState::Normal, ButtonSymbol::ArrowDown));
    AddBitmap(files, folder + "dropdown_on_over.bmp",
              DrawButton(13, 18, ButtonState::Hover, ButtonSymbol::ArrowDown));
    AddBitmap(files, folder + "dropdown_on_press.bmp",
              DrawButton(13, 18, ButtonState::Pressed, ButtonSymbol::ArrowDown));
    AddBitmap(files, folder + "bg_down.bmp", DrawPanel(272, 24));
    AddBitmap(files, folder + "bg_dot.bmp", Filled(130, 20, kListBack));
    AddBitmap(files, folder + "ico_destination.bmp", Pin(16, 21, kMarkRed));
    AddBitmap(files, folder + "ico_location.bmp", Pin(18, 17, kMarkBlue));
    AddBitmap(files, folder + "back.bmp", Filled(16, 16, kDark));
    AddBitmap(files, folder + "icon_mouse.bmp",
              Captioned(DrawButton(20, 20, ButtonState::Normal, ButtonSymbol::None), "M"));
    // The list rows' icons and the list's scroll bar (12 wide, pieces of 7
    // for the track and 3 for the thumb).
    AddBitmap(files, folder + "icon_list_map.bmp", ListIcon(0xFF40A040, "M"));
    AddBitmap(files, folder + "icon_list_npc.bmp", ListIcon(0xFF3070E0, "N"));
    AddBitmap(files, folder + "icon_list_mob.bmp", ListIcon(0xFFD04040, "X"));
    AddBitmap(files, folder + "icon_list_Start.bmp", ListIcon(0xFF40A040, "S"));
    AddBitmap(files, folder + "icon_list_Riute.bmp", ListIcon(0xFF3070E0, "R"));
    AddBitmap(files, folder + "icon_list_Target.bmp", ListIcon(0xFFD04040, "T"));
    AddBitmap(files, folder + "Navi_scroll_up.bmp",
              DrawButton(12, 7, ButtonState::Normal, ButtonSymbol::None));
    AddBitmap(files, folder + "Navi_scroll_mid.bmp", Filled(12, 7, kTrack));
    AddBitmap(files, folder + "Navi_scroll_down.bmp",
              DrawButton(12, 7, ButtonState::Normal, ButtonSymbol::None));
    AddBitmap(files, folder + "Navi_bar_up.bmp", Filled(12, 3, kThumb));
    AddBitmap(files, folder + "Navi_bar_mid.bmp", Filled(12, 3, kThumb));
    AddBitmap(files, folder + "Navi_bar_down.bmp", Filled(12, 3, kThumb));
    // The help button, the check boxes and the backing of a sprite picture.
    AddBitmap(files, "navigation_interface/NaviHelp_off.bmp", ButtonFace(12, 12, ButtonState::Normal, "?"));
    AddBitmap(files, "navigation_interface/NaviHelp_on.bmp", ButtonFace(12, 12, ButtonState::Hover, "?"));
    AddBitmap(files, "checkbox_1.bmp", DrawCheckBox(12, true));
    AddBitmap(files, "checkbox_0.bmp", DrawCheckBox(12, false));
    const Picture backing = DrawPanel(116, 116);
    files.push_back({std::string(kTextureFolder) + "Anibackground.bmp",
                     Text(testkit::WriteBmp24(backing.width, backing.height, backing.pixels))});
    // What a target without a picture of its own shows.
    AddBitmap(files, "navigation_interface/Interior.bmp",
              Captioned(DrawPanel(kTargetPictureSize, kTargetPictureSize), "Indoors"));
    AddBitmap(files, "navigation_interface/NoImage.bmp",
              Captioned(DrawPanel(kTargetPictureSize, kTargetPictureSize), "No picture"));
    AddBitmap(files, "collection/불의주문서.bmp",
              Captioned(DrawPanel(kTargetPictureSize, kTargetPictureSize), "Scroll"));
}

void AddAirplaneWindowPictures(std::vector<GeneratedFile>& files) {
    const std::string folder = kAirplaneFolder;
    AddBitmap(files, folder + "bg_pay.bmp", DrawPanel(208, 110));
    AddBitmap(files, folder + "ico_notic.bmp", DrawBadge(16, kMarkRed, ""));
}

// The picture of a map: grass with a darker rim and the map's portals as
// purple squares; the map's y axis points up the picture. It carries no
// text: the navigation window writes the map's names over its top and the
// goal over its bottom.
Picture MapPicture(const sample_world::SampleMap& map) {
    Picture picture = Filled(kMapPictureSize, kMapPictureSize, kGrassEdge);
    FillBox(picture, kMapRim, kMapRim, kMapPictureSize - 2 * kMapRim, kMapPictureSize - 2 * kMapRim, kGrass);
    for (const sample_world::WarpPortal& portal : sample_world::kWarpPortals) {
        if (std::string(portal.mapName) != map.name) continue;
        const int32_t x = portal.x * kMapPictureSize / map.cellsX;
        const int32_t y = kMapPictureSize - 1 - portal.y * kMapPictureSize / map.cellsY;
        FillBox(picture, x - kMapPortalMark / 2, y - kMapPortalMark / 2, kMapPortalMark, kMapPortalMark,
                kPortalMark);
    }
    return picture;
}

void AddMapPictures(std::vector<GeneratedFile>& files) {
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps)
        AddBitmap(files, std::string("map/") + map.name + ".bmp", MapPicture(map));
}

constexpr MessageText kNavigationTexts[] = {
    // The navigation window's tooltips, categories and texts.
    {2196, "Search"},
    {2197, "Start the guide"},
    {2201, "Open a Navigationdata file"},
    {2203, "Full size"},
    {2204, "Minimize"},
    {2205, "Help"},
    {2206, "All"},
    {2207, "Maps"},
    {2208, "NPCs"},
    {2209, "Monsters"},
    {2221, "Navigation"},
    {2239, "Stop the guide?"},
    {2293, "The guide does not cover this place."},
    {2449, "horde"},
    {2450, "lots"},
    {2451, "many"},
    {2452, "some"},
    {2453, "few"},
    {3203, "Road icons"},
    {3204, "Route"},
    {3205, "Route list"},
    {3206, "Share the place"},
    {3207, "Results"},
    {3208, "Back"},
    {3210, "%d found"},
    {3211, "Road icons"},
    {3212, "Use services"},
    {3215, "Click the map to share a place in the chat."},
    {3585, "Goal"},
    // The guide's results, as the chat reports them.
    {2294, "That is not a place."},
    {2296, "No link of this map can be reached."},
    {2297, "The target cannot be reached."},
    {2298, "No route was found."},
    {2300, "That target is not on the map."},
    {2301, "The guide does not know this map."},
    {2307, "Use the scroll to go on."},
    {2308, "Follow the arrows to the next link."},
    {2309, "You have arrived."},
    {2310, "Follow the arrows to the NPC."},
    {2311, "The monsters are on this map."},
    {2312, "Follow the arrows to the place."},
    {2313, "Follow the arrows to the place."},
    {2314, "You are already there."},
    {2315, "Navigation >: %s"},
    {2316, "Navigation >: take the %s"},
    {2317, "Navigation >: and go to the map%s"},
    {2319, "Navigation >: and fly by airship."},
    {2320, "Navigation >: take the warp to the next map."},
};

}  // namespace

void AddNavigationWindowPictures(std::vector<GeneratedFile>& files) {
    AddGuideWindowPictures(files);
    AddGroundPictures(files);
    AddAirplaneWindowPictures(files);
    AddMapPictures(files);
}

std::span<const MessageText> NavigationMessageTexts() { return kNavigationTexts; }

}  // namespace sample_data
