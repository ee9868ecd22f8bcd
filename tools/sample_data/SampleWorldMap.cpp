/*
 * Builds the files of a one-page world map from a list of maps. ReadMapNameTable turns the name
 * table's text into places, and WorldMapFiles turns these into Lua scripts, 24-bit pictures and an
 * NPC sprite with its actions. A place's position in the list decides its box, and both the drawn
 * page and the list script get that box from BoxOf, so both must be given the same places in the
 * same order. Nothing is kept between calls, so the same places give the same files.
 */
#include "sample_data/SampleWorldMap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleFont.h"
#include "sample_data/SamplePictures.h"
#include "support/ActionWriter.h"
#include "support/ImageWriter.h"
#include "support/SpriteWriter.h"

namespace sample_data {

namespace {

// File names are appended straight to both folders, so each must end in a slash.
constexpr const char* kInterfaceFolder = "data/texture/유저인터페이스/";
constexpr const char* kScriptFolder = "data/LuaFiles514/Lua Files/worldviewdata/";
// Used twice: as the name the list script returns and as the name the page picture is stored
// under. The two must match for the page to be found.
constexpr const char* kPagePicture = "worldview_sample.bmp";
constexpr const char* kPageName = "Sample World";
// The map whose map-move service goes to every other map.
constexpr const char* kServiceTown = "sample.rsw";

// The page picture and its grid: three boxes a row.
constexpr int32_t kPageWidth = 640;
constexpr int32_t kMinPageHeight = 400;
constexpr int32_t kColumns = 3;
constexpr int32_t kBoxWidth = 150;
constexpr int32_t kBoxHeight = 100;
constexpr int32_t kFirstBoxLeft = 40;
constexpr int32_t kFirstBoxTop = 60;
// A step of 200 leaves 50 pixels between boxes, 38 of them sea once the six-pixel land margin on
// either side is drawn. The third box ends at 40 + 2 * 200 + 150 = 590, or 596 with its margin,
// inside the page width of 640. A fourth column would not fit.
constexpr int32_t kColumnStep = 200;
constexpr int32_t kRowStep = 150;
// The badge of a search icon and its distance from the icon's edges.
constexpr int32_t kSearchBadgeWidth = 32;
constexpr int32_t kSearchBadgeHeight = 16;
constexpr int32_t kSearchBadgeInset = 8;
// Field groups start at 100: each map is a field of its own.
constexpr int32_t kFirstFieldGroup = 100;

// Colours hold alpha in the top byte, then red, green and blue. The 24-bit pictures store no
// alpha, so they use magenta for clear areas, while the NPC's true-colour pictures use a pixel
// value of 0.
constexpr uint32_t kSea = 0xFF2E5A87;
constexpr uint32_t kLand = 0xFF6F9E4F;
constexpr uint32_t kLandEdge = 0xFF3E5E2A;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kDark = 0xFF202838;
constexpr uint32_t kGold = 0xFFFFD200;

// The map-move service's NPC, which the world map stands at the corner of
// a town with the service: two true-colour pictures (its action 0 swaps
// them) of a figure captioned with what it is.
constexpr const char* kServiceNpcSprite = "data/sprite/npc/4_f_ruvez6";
constexpr const char* kServiceNpcCaption = "Map Mover";
constexpr int32_t kServiceNpcWidth = 44;
constexpr int32_t kServiceNpcHeight = 52;
constexpr uint32_t kServiceNpcBody = 0xFFC85A28;
constexpr uint32_t kServiceNpcRim = 0xFF3A1A0C;
constexpr uint16_t kServiceNpcSpriteVersion = 0x0200;
constexpr uint16_t kServiceNpcActionVersion = 0x0205;
constexpr int32_t kTrueColourList = 1;

constexpr MessageText kWorldMapTexts[] = {
    {2196, "Search the route guide"},
    {2210, "Search"},
    {2440, "Monsters"},
    {3213, "Route guide list"},
};

// Built from the byte range, so zero bytes inside a picture are kept and do not end the string.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Draws a one-pixel outline that lies wholly inside the rectangle: a 32 by 32 frame at 0, 0 paints
// rows and columns 0 and 31. Width and height must be at least 1.
void Frame(Picture& picture, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t colour) {
    FillBox(picture, left, top, width, 1, colour);
    FillBox(picture, left, top + height - 1, width, 1, colour);
    FillBox(picture, left, top, 1, height, colour);
    FillBox(picture, left + width - 1, top, 1, height, colour);
}

// A picture on magenta (which the textures leave out) with a caption.
Picture Captioned(int32_t width, int32_t height, uint32_t face, const std::string& caption) {
    Picture picture = Filled(width, height, kMagenta);
    // The face stops one pixel short of each edge, so a clear rim stays around it. A 16 by 16
    // picture gets a 14 by 14 face.
    FillBox(picture, 1, 1, width - 2, height - 2, face);
    DrawCaption(picture, caption);
    return picture;
}

// A search icon: the world map stretches it over a found map's box, so it
// is drawn at a box's size, clear but for a small captioned badge in its
// lower right corner.
Picture SearchIcon(const std::string& caption) {
    // Two pixels smaller than the box each way, 148 by 98, which is the area inside the box's
    // white frame.
    Picture icon = Filled(kBoxWidth - 2, kBoxHeight - 2, kMagenta);
    const Picture badge = Captioned(kSearchBadgeWidth, kSearchBadgeHeight, kDark, caption);
    // With the sizes above, the badge's top left corner is at 148 - 32 - 8 = 108 and 98 - 16 - 8 =
    // 74. The copy below checks no bounds, so badge and inset together must stay smaller than the
    // icon.
    const int32_t left = icon.width - kSearchBadgeWidth - kSearchBadgeInset;
    const int32_t top = icon.height - kSearchBadgeHeight - kSearchBadgeInset;
    for (int32_t y = 0; y < badge.height; ++y) {
        for (int32_t x = 0; x < badge.width; ++x)
            icon.pixels[static_cast<size_t>((top + y) * icon.width + left + x)] =
                badge.pixels[static_cast<size_t>(y * badge.width + x)];
    }
    return icon;
}

void AddInterface(std::vector<GeneratedFile>& files, const std::string& name, const Picture& picture) {
    files.push_back({std::string(kInterfaceFolder) + name,
                     Text(testkit::WriteBmp24(picture.width, picture.height, picture.pixels))});
}

// The rectangle of map `index` on the page picture: left, top, right, bottom.
std::array<int32_t, 4> BoxOf(size_t index) {
    // Boxes fill a row from left to right before the next row starts. Index 4 is column 1, row 1,
    // which gives left 240, top 210, right 390, bottom 310. Right and bottom lie one past the last
    // pixel of the box.
    const auto column = static_cast<int32_t>(index % kColumns);
    const auto row = static_cast<int32_t>(index / kColumns);
    const int32_t left = kFirstBoxLeft + column * kColumnStep;
    const int32_t top = kFirstBoxTop + row * kRowStep;
    return {left, top, left + kBoxWidth, top + kBoxHeight};
}

// Tall enough for every row of boxes.
int32_t PageHeight(size_t count) {
    const auto columns = static_cast<size_t>(kColumns);
    // Rounds up, so a part-filled row counts as a whole one. Seven maps need (7 + 2) / 3 = 3 rows
    // and a height of 60 + 3 * 150 = 510. Six maps need only 360, so the minimum of 400 applies,
    // as it does for an empty list.
    const auto rows = static_cast<int32_t>((count + columns - 1) / columns);
    return std::max(kMinPageHeight, kFirstBoxTop + rows * kRowStep);
}

Picture DrawPage(const std::vector<WorldMapPlace>& places) {
    Picture page = Filled(kPageWidth, PageHeight(places.size()), kSea);
    DrawText(page, 8, 6, kPageName, kWhite);
    for (size_t i = 0; i < places.size(); ++i) {
        const std::array<int32_t, 4> box = BoxOf(i);
        // The darker rectangle goes first and is one pixel larger on each side than the land drawn
        // over it, which leaves a thin outline. In the other order it would cover the land.
        FillBox(page, box[0] - 6, box[1] - 6, kBoxWidth + 12, kBoxHeight + 12, kLandEdge);
        FillBox(page, box[0] - 5, box[1] - 5, kBoxWidth + 10, kBoxHeight + 10, kLand);
        // The name is drawn on a strip of its own, because DrawCaption is given a whole picture
        // and no position. The strip is 130 by 20, so the offsets of 10 and 40 in the copy below
        // centre it in the 150 by 100 box.
        Picture label = Filled(kBoxWidth - 20, 20, kDark);
        DrawCaption(label, places[i].displayName);
        for (int32_t y = 0; y < label.height; ++y) {
            for (int32_t x = 0; x < label.width; ++x) {
                page.pixels[static_cast<size_t>((box[1] + 40 + y) * kPageWidth + box[0] + 10 + x)] =
                    label.pixels[static_cast<size_t>(y * label.width + x)];
            }
        }
        // The white outline runs along the edges of the rectangle that the list script gives for
        // this map.
        Frame(page, box[0], box[1], kBoxWidth, kBoxHeight, kWhite);
    }
    return page;
}

// What the world map shows when the mouse rests on a map: a little landscape with its name.
Picture DrawPreview(const WorldMapPlace& place) {
    Picture preview = Filled(128, 128, kLand);
    FillBox(preview, 0, 0, 128, 40, 0xFF8EC5E8);
    FillBox(preview, 20, 70, 30, 30, kLandEdge);
    FillBox(preview, 80, 60, 24, 40, kLandEdge);
    // The strip's width of 120 is repeated as the row length in the copy below, as is the
    // preview's 128. Change them together, or the rows will shear. Starting at column 4 leaves 4
    // pixels on either side.
    Picture label = Filled(120, 20, kDark);
    DrawCaption(label, place.displayName);
    for (int32_t y = 0; y < label.height; ++y) {
        for (int32_t x = 0; x < label.width; ++x)
            preview.pixels[static_cast<size_t>((10 + y) * 128 + 4 + x)] = label.pixels[static_cast<size_t>(y * 120 + x)];
    }
    return preview;
}

// Writes one Lua row per map with eight values: field number, file name, the four box edges, and
// two texts that are filled only for the service town. File names go between single quotes
// unescaped, so they must not contain a quote or a backslash.
std::string WorldListScript(const std::vector<WorldMapPlace>& places) {
    std::string rows;
    for (size_t i = 0; i < places.size(); ++i) {
        // Lua counts list entries from 1, so place i is row i + 1: the first map is row 1 with
        // field number 100. The box comes from the same index that DrawPage uses.
        const std::array<int32_t, 4> box = BoxOf(i);
        // Compares the text of the names, case included, so only a map named exactly sample.rsw
        // gets the monster name and level.
        const bool meadow = places[i].fileName == kServiceTown;
        rows += "    {" + std::to_string(kFirstFieldGroup + static_cast<int32_t>(i)) + ", '" + places[i].fileName +
                "', " + std::to_string(box[0]) + ", " + std::to_string(box[1]) + ", " + std::to_string(box[2]) +
                ", " + std::to_string(box[3]) + ", '" + (meadow ? "Training Slime" : "") + "', '" +
                (meadow ? "Lv 1" : "") + "'},\n";
    }
    // The script answers only for page 1, and the 'sample_maps' it returns is the key of the table
    // below it. Asking for a row past the end, or for an unknown name, returns 0 and nil. The
    // field query returns zeros whatever it is asked.
    return "-- The sample world: one page with every map of the map name table.\n"
           "function queryWorld_List(n)\n"
           "  if n == 1 then return '" +
           std::string(kPageName) + "', 'sample_maps', 'sample_fields', '" + kPagePicture +
           "' end\n"
           "end\n"
           "local maps = {\n  sample_maps = {\n" +
           rows +
           "  },\n}\n"
           "function querymaptable_load(name, row)\n"
           "  local list = maps[name]\n"
           "  local r = list and list[row]\n"
           "  if r == nil then return 0, nil end\n"
           "  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]\n"
           "end\n"
           "function queryfieldtable_load(name, row)\n"
           "  return 0, 0, 0, 0, 0, nil\n"
           "end\n";
}

// Writes one call for each map other than the service town, all starting from that town. For
// sample.rsw and two more maps that is two calls. The script calls AddItmeTokafraServiceMapList
// without defining it, so whatever runs the script has to provide it.
std::string ServiceScript(const std::vector<WorldMapPlace>& places) {
    std::string calls;
    // Without the town in the list there is nowhere to start from, so no calls are written. The
    // function is then empty but still valid Lua.
    const bool hasTown = std::any_of(places.begin(), places.end(),
                                     [](const WorldMapPlace& place) { return place.fileName == kServiceTown; });
    for (const WorldMapPlace& place : places) {
        if (hasTown && place.fileName != kServiceTown)
            calls += "  AddItmeTokafraServiceMapList('" + std::string(kServiceTown) + "', '" + place.fileName + "')\n";
    }
    return "-- The map-move service of the meadow goes to every other map.\n"
           "function ReadRuvezMoveMapServiceInfo()\n" +
           calls +
           "end\n"
           "function ReadRuvezMiniMapPosInfo()\n"
           "end\n";
}

// The adjacent literals join into one script, in which each function returns fixed numbers.
// Get_Worldview_info_Sreach_Color ignores its argument, so every value gets the same colour. The
// function names are looked up by text, so their spelling must stay as it is.
constexpr const char* kStyleScript =
    "-- How the world map draws: colours (red, green, blue, alpha) and font sizes per zoom step.\n"
    "function Get_Worldview_info_Dungeon() return 255, 255, 255, 200 end\n"
    "function Get_Worldview_info_Dungeon_FontColor() return 255, 255, 255, 0, 0, 0 end\n"
    "function Get_Worldview_info_Dungeon_FontSize() return 12, 12, 13, 14 end\n"
    "function Get_Worldview_info_Dungeon_SelectColor() return 255, 210, 0 end\n"
    "function Get_Worldview_info_Mob_Color() return 255, 255, 255, 0, 0, 0 end\n"
    "function Get_Worldview_info_Mob_font() return 11, 11, 12, 13 end\n"
    "function Get_Worldview_info_MobLv_Color() return 255, 230, 120, 0, 0, 0 end\n"
    "function Get_Worldview_info_MobLv_font() return 10, 10, 11, 12 end\n"
    "function Get_Worldview_info_BoxLine_Color() return 40, 40, 40 end\n"
    "function Get_Worldview_info_Sreach_Alpha() return 120, 120, 120, 120, 120, 120, 120 end\n"
    "function Get_Worldview_info_Sreach_Color(i) return 255, 150, 50 end\n"
    "function Get_Worldview_info_Run() return 255, 80, 80, 120 end\n"
    "function Get_Worldview_info_Run_fontColor() return 255, 255, 255, 0, 0, 0 end\n"
    "function Get_Worldview_info_Run_font() return 12, 12, 13, 14 end\n"
    "function Get_Worldview_info_SelectBox_Color() return 255, 255, 255, 60 end\n";

// The world map's controls and marks, each with a caption that says what it is.
void AddMarks(std::vector<GeneratedFile>& files) {
    AddInterface(files, "basic_interface/world_close_off.bmp", DrawButton(16, 16, ButtonState::Normal, ButtonSymbol::Cross));
    AddInterface(files, "basic_interface/world_close_on.bmp", DrawButton(16, 16, ButtonState::Hover, ButtonSymbol::Cross));
    // The three pictures share size and caption and differ only in the shade of the face.
    AddInterface(files, "navigation_interface/NaviSearch_A.bmp", Captioned(36, 18, 0xFF4A6FA5, "Find"));
    AddInterface(files, "navigation_interface/NaviSearch_B.bmp", Captioned(36, 18, 0xFF5B85C4, "Find"));
    AddInterface(files, "navigation_interface/NaviSearch_C.bmp", Captioned(36, 18, 0xFF35507A, "Find"));
    AddInterface(files, "scroll0down.bmp", DrawButton(13, 13, ButtonState::Normal, ButtonSymbol::ArrowDown));
    AddInterface(files, "worldview_interface/wv_face.bmp", Captioned(16, 16, 0xFF3C8DDE, "P"));
    AddInterface(files, "worldview_interface/wv_face1.bmp", Captioned(16, 16, 0xFFE8AE23, "Me"));
    AddInterface(files, "worldview_interface/wv_End.bmp", Captioned(24, 16, 0xFFC0392B, "End"));
    AddInterface(files, "worldview_interface/wv_dunPos.bmp", Captioned(16, 16, 0xFF6B4F3A, "D"));
    // Two nested outlines make a gold border two pixels thick, with a magenta middle that stays
    // clear. The same picture serves both files below.
    Picture frame = Filled(32, 32, kMagenta);
    Frame(frame, 0, 0, 32, 32, kGold);
    Frame(frame, 1, 1, 30, 30, kGold);
    AddInterface(files, "worldview_interface/wv_dunSelect.bmp", frame);
    AddInterface(files, "worldview_interface/wv_Select.bmp", frame);
    AddInterface(files, "worldview_interface/wv_Airf.bmp", Filled(16, 16, kWhite));
    AddInterface(files, "worldview_interface/wv_Airf2.bmp", Filled(16, 16, kWhite));
    AddInterface(files, "worldview_interface/wv_Airf3.bmp", Filled(16, 16, kWhite));
    AddInterface(files, "worldview_interface/wv_airplen32.bmp", Captioned(32, 32, 0xFF7F8C8D, "Ship"));
    // Each pair is a file name part and the caption shown: Mob3 becomes wv_SreachMob3.bmp with the
    // caption 20. The array size must equal the number of rows, since a spare entry would hold
    // null pointers that cannot be made into strings.
    const std::array<std::pair<const char*, const char*>, 11> searchIcons = {{
        {"Map", "Map"},
        {"Mob1", "1"},
        {"Mob2", "5"},
        {"Mob3", "20"},
        {"Mob4", "50"},
        {"Mob5", "99"},
        {"Npc", "NPC"},
        {"Npc_Mob1", "N1"},
        {"Npc_Mob2", "N5"},
        {"Npc_Mob3", "N20"},
        {"Npc_Mob4", "N50"},
    }};
    for (const auto& [name, caption] : searchIcons)
        AddInterface(files, std::string("worldview_interface/wv_Sreach") + name + ".bmp", SearchIcon(caption));
    AddInterface(files, "worldview_interface/wv_SreachNpc_Mob5.bmp", SearchIcon("N99"));
    AddInterface(files, "worldview_interface/wv_SreachNoImage.bmp", SearchIcon("?"));
    // The service arrows are looked up by their bare names.
    files.push_back({"data/texture/mapArrow_body.bmp", Text(testkit::WriteBmp24(16, 16, Filled(16, 16, kWhite).pixels))});
    const Picture head = Captioned(16, 16, kWhite, ">");
    files.push_back({"data/texture/mapArrow_head.bmp", Text(testkit::WriteBmp24(16, 16, head.pixels))});
}

}  // namespace

// Reads lines of the form name#display#, so "sample.rsw#Sample Field#" gives sample.rsw and Sample
// Field. Order and duplicates are kept, and the order later decides each map's box. Empty text
// gives an empty list.
std::vector<WorldMapPlace> ReadMapNameTable(const std::string& table) {
    std::vector<WorldMapPlace> places;
    size_t start = 0;
    while (start < table.size()) {
        size_t end = table.find('\n', start);
        // The last line may lack a line break; it then runs to the end of the text.
        if (end == std::string::npos) end = table.size();
        std::string line = table.substr(start, end - start);
        // Moves on before the line is examined, so that skipping a line below cannot repeat it
        // forever.
        start = end + 1;
        // Drops the carriage return of a Windows line ending, which would otherwise end up in the
        // display name when the second '#' is absent.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find('#');
        // Skips lines without a '#', blank ones among them, and lines that start with one, as
        // these have no file name.
        if (first == std::string::npos || first == 0) continue;
        const size_t second = line.find('#', first + 1);
        // Takes the text between the two marks. With marks at 10 and 23 that is 12 characters from
        // position 11. Without a second mark, the rest of the line is the name.
        const std::string display = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        places.push_back({line.substr(0, first), display});
    }
    return places;
}

namespace {

// The service NPC's picture: an outlined oval body `lift` rows above the
// picture's foot, captioned, on a clear background.
Picture DrawServiceNpc(int32_t lift) {
    // Two rows shorter than the finished picture, which leaves room to raise the body by up to 2
    // rows without cutting it. Pixels outside the oval keep the value 0, which is fully
    // transparent.
    Picture body = Filled(kServiceNpcWidth, kServiceNpcHeight - 2, 0);
    // The centre lies between pixels when the size is even: columns 0 to 43 have their middle at
    // 21.5. This keeps the oval symmetrical.
    const float centreX = (static_cast<float>(body.width) - 1.0f) / 2.0f;
    const float centreY = (static_cast<float>(body.height) - 1.0f) / 2.0f;
    for (int32_t y = 0; y < body.height; ++y) {
        for (int32_t x = 0; x < body.width; ++x) {
            const float dx = (static_cast<float>(x) - centreX) / (static_cast<float>(body.width) / 2.0f);
            const float dy = (static_cast<float>(y) - centreY) / (static_cast<float>(body.height) / 2.0f);
            // The squared distance, scaled so that 1 is the oval's edge; no square root is needed.
            // The rim starts at 0.8, about 89 percent of the way out from the centre.
            const float distance = dx * dx + dy * dy;
            if (distance <= 1.0f)
                body.pixels[static_cast<size_t>(y * body.width + x)] = distance > 0.8f ? kServiceNpcRim : kServiceNpcBody;
        }
    }
    DrawCaption(body, kServiceNpcCaption);
    // A lift of 0 puts the body 2 rows down, resting on the foot of the picture, and a lift of 2
    // puts it at the top. The canvas size stays the same, so both pictures can share one clip
    // position.
    return PlaceOnCanvas(body, kServiceNpcWidth, kServiceNpcHeight, 0, 2 - lift);
}

void AddServiceNpc(std::vector<GeneratedFile>& files) {
    testkit::SpriteWriter sprite(kServiceNpcSpriteVersion);
    testkit::ActionWriter action(kServiceNpcActionVersion);
    std::vector<testkit::ActionFileMotion> motions;
    // The loop runs with 0 and 1, giving body heights of 0 and 2 rows. The same number serves as
    // the picture's index below, so pictures must be added in loop order.
    for (int32_t lift = 0; lift < 2; ++lift) {
        const Picture picture = DrawServiceNpc(lift * 2);
        sprite.TrueColourImage(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height),
                               picture.pixels);
        testkit::ActionFileClip clip;
        // The picture's centre above the NPC's feet.
        clip.clip.x = 0;
        // Half the height upwards, -26, puts the foot of the 52-row picture at the NPC's position.
        clip.clip.y = -kServiceNpcHeight / 2;
        clip.clip.spriteIndex = lift;
        clip.clip.spriteType = kTrueColourList;
        clip.width = picture.width;
        clip.height = picture.height;
        testkit::ActionFileMotion motion;
        motion.clips.push_back(clip);
        motions.push_back(motion);
    }
    // Both motions go into one action, which is why a single delay is given.
    action.Action(motions);
    action.Delays({4.0f});
    // The sprite and its actions share one path and differ only in the ending, so they have to be
    // renamed together.
    files.push_back({std::string(kServiceNpcSprite) + ".spr", sprite.Bytes()});
    files.push_back({std::string(kServiceNpcSprite) + ".act", action.Bytes()});
}

}  // namespace

// Returns the files in a fixed order. With no places it still produces the scripts, a page with
// only its title, the marks and the NPC.
std::vector<GeneratedFile> WorldMapFiles(const std::vector<WorldMapPlace>& places) {
    std::vector<GeneratedFile> files;
    files.push_back({std::string(kScriptFolder) + "worldviewdata_list.lua", WorldListScript(places)});
    files.push_back({std::string(kScriptFolder) + "worldviewdata_Info.lua", kStyleScript});
    files.push_back({std::string(kScriptFolder) + "worldviewdata_f.lua", ServiceScript(places)});
    files.push_back({std::string(kScriptFolder) + "worldviewdata_Language.lua", "-- The world map speaks English.\n"});
    files.push_back({std::string(kScriptFolder) + "worldviewdata_table.lua", "-- No tables beyond the list.\n"});
    AddInterface(files, kPagePicture, DrawPage(places));
    for (const WorldMapPlace& place : places) {
        // Cuts the name at its last ".rsw", so sample.rsw gets its preview as map/sample.bmp. A
        // name without that ending, or with it in capitals, is kept whole, because the search then
        // finds nothing and the full text is taken.
        const std::string stem = place.fileName.substr(0, place.fileName.rfind(".rsw"));
        AddInterface(files, "map/" + stem + ".bmp", DrawPreview(place));
    }
    AddMarks(files);
    AddServiceNpc(files);
    return files;
}

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const MessageText> WorldMapMessageTexts() { return kWorldMapTexts; }

}  // namespace sample_data
