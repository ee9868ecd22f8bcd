/*
 * Makes the sign boards of the sample world: three bitmaps and two Lua scripts. One script is a
 * table with a row for each sign, generated from the world's warp portals; the other is a fixed
 * function that returns the fields of a row. The table names bitmaps that are written here under
 * the same names, so a renamed picture has to change in both places. The first warp portal also
 * gets a picture sign, whose caption and table row both read entry 0 of the portal list.
 */
#include "sample_data/SampleSignBoards.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SamplePictures.h"
#include "sample_data/SampleWorld.h"
#include "support/ImageWriter.h"

namespace sample_data {

namespace {

constexpr const char* kSignFolder = "data/texture/유저인터페이스/signboard/";
constexpr const char* kScriptFile = "data/LuaFiles514/Lua Files/SignBoardList.lua";
constexpr const char* kFunctionFile = "data/LuaFiles514/Lua Files/SignBoardList_F.lua";

// The labelled sign's background and its small picture; the picture sign
// over the meadow's portal.
constexpr int32_t kBackWidth = 162;
constexpr int32_t kBackHeight = 36;
constexpr int32_t kIconSize = 24;
constexpr int32_t kPictureWidth = 120;
constexpr int32_t kPictureHeight = 48;
// A 24-bit bitmap has no alpha, so the pixels to leave out are marked with this colour and it must
// not be used for anything visible.
constexpr uint32_t kLeftOut = 0xFFFF00FF;
constexpr uint32_t kBoardWood = 0xFF6B4A2B;
constexpr uint32_t kBoardEdge = 0xFF3A2614;
constexpr uint32_t kArrowColour = 0xFFF0D060;
// The signs stand on the ground (a table height of 3), a cell beside their portal.
constexpr int32_t kGroundHeight = 3;
// The labelled sign stands this many cells to the right in x and the picture sign as many to the
// left, so the two at the first portal do not share a cell: a portal at x 50 would have them at 52
// and 48.
constexpr int32_t kSignOffsetX = 2;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Adds the quotes but escapes nothing, so a backslash or quote in `text` must already be written
// as Lua needs it.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Compares the contents of the names, not their pointers. An unknown map gives back the caller's
// own pointer, so the sign then shows the map's name and the result lives only as long as the
// argument.
const char* DisplayNameOf(const char* mapName) {
    for (const sample_world::SampleMap& map : sample_world::kSampleMaps) {
        if (std::string(map.name) == mapName) return map.displayName;
    }
    return mapName;
}

// A dark board with a lighter edge, its corners left out.
Picture DrawBoard(int32_t width, int32_t height) {
    Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), kBoardWood)};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
            uint32_t& pixel = picture.pixels[static_cast<size_t>(y * width + x)];
            // A corner also counts as an edge, so it has to be tested first or it would get the
            // edge colour.
            if (corner) {
                pixel = kLeftOut;
            } else if (edge) {
                pixel = kBoardEdge;
            }
        }
    }
    return picture;
}

// An arrow pointing right on the transparent key colour.
Picture DrawArrowIcon(int32_t size) {
    Picture picture{size, size, std::vector<uint32_t>(static_cast<size_t>(size * size), kLeftOut)};
    for (int32_t y = 0; y < size; ++y) {
        // The reach grows by one pixel a row up to the middle and then shrinks. At size 24, row 0
        // stays empty, row 12 fills x 6 to 17 and row 23 fills one pixel.
        const int32_t reach = size / 2 - std::abs(y - size / 2);
        for (int32_t x = size / 4; x < size / 4 + reach; ++x)
            picture.pixels[static_cast<size_t>(y * size + x)] = kArrowColour;
    }
    return picture;
}

void AddBitmap(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kSignFolder) + name, Text(testkit::WriteBmp24(picture.width, picture.height,
                                                                                picture.pixels))});
}

// Only the map name is quoted here. The last three arguments go into the script as they stand, so
// the caller passes either quoted text or the bare word nil.
std::string SignRow(const char* mapName, int32_t x, int32_t y, int32_t kind, const std::string& bitmap,
                    const std::string& text, const std::string& colour) {
    return "\t{ " + Quoted(mapName) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(kGroundHeight) + ", " + std::to_string(kind) + ", " + bitmap + ", " + text + ", " +
           colour + " },\n";
}

std::string SignBoardScript() {
    std::string script =
        "-- The sign boards of the sample world: map, cell x, cell y, height,\n"
        "-- kind (1 picture, 2 sprite, 3 labelled), picture, text, colour.\n"
        "-- The first row holds the defaults of the others.\n"
        "SignBoardList = {\n";
    // Lua tables count from 1, so the defaults are row 1 and the signs start at row 2. The four
    // backslashes become two in the script, which Lua reads as one.
    script += SignRow("", 0, 0, 1, Quoted("signboard\\\\arrow.bmp"), Quoted("This way"), Quoted("255,240,200"));
    for (const sample_world::WarpPortal& portal : sample_world::kWarpPortals) {
        const std::string label = std::string("To ") + DisplayNameOf(portal.toMapName);
        script += SignRow(portal.mapName, portal.x + kSignOffsetX, portal.y, 3, "nil", Quoted(label), "nil");
    }
    // Needs at least one portal in the list. The row leaves text and colour nil because the
    // caption is part of the picture.
    const sample_world::WarpPortal& meadowPortal = sample_world::kWarpPortals[0];
    script += SignRow(meadowPortal.mapName, meadowPortal.x - kSignOffsetX, meadowPortal.y, 1,
                      Quoted("signboard\\\\portal_grove.bmp"), "nil", "nil");
    script += "}\n";
    return script;
}

// The table is read when the function is called, so it must be loaded by then. An index past the
// end gives nil as the map, which tells a caller counting upwards where to stop.
constexpr const char* kSignBoardFunctions =
    "-- Row i of the sign board table: map, cell x, cell y, height, kind,\n"
    "-- picture, text and colour (nil where the row leaves them out).\n"
    "function GetSignBoardListTable(i)\n"
    "\tlocal row = SignBoardList[i]\n"
    "\tif row == nil then return nil, 0, 0, 0, 0, nil, nil, nil end\n"
    "\treturn row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]\n"
    "end\n";

}  // namespace

void AddSampleSignBoards(std::vector<GeneratedFile>& files) {
    AddBitmap(files, "bg_signboard.bmp", DrawBoard(kBackWidth, kBackHeight));
    AddBitmap(files, "arrow.bmp", DrawArrowIcon(kIconSize));
    Picture picture = DrawBoard(kPictureWidth, kPictureHeight);
    // Uses the same portal as the picture sign's row, so the caption names the map that portal
    // leads to.
    DrawCaption(picture, std::string("To ") + DisplayNameOf(sample_world::kWarpPortals[0].toMapName));
    AddBitmap(files, "portal_grove.bmp", picture);
    files.push_back({kFunctionFile, kSignBoardFunctions});
    files.push_back({kScriptFile, SignBoardScript()});
}

}  // namespace sample_data
