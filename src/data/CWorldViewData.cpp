/*
 * Loads the world view's worlds, maps, fields and colours from Lua scripts and fits them to the
 * screen. LoadFromLua runs the scripts, then queries them row by row for the worlds and their
 * tables, and last for the style. PrepareTextures comes after that, since fitting needs the loaded
 * worlds and the size of their textures. Loading appends to m_worlds, so Reset has to come before
 * a second load; it also clears the flag that limits the fitting to one time.
 */
#include "data/CWorldViewData.h"

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"

namespace {

// LoadScripts runs these in array order and stops at the first failure, in which case neither
// worlds nor style are read.
constexpr const char* kWorldViewScripts[] = {
    "Lua Files\\worldviewdata\\worldviewdata_Language", "Lua Files\\worldviewdata\\worldviewdata_list",
    "Lua Files\\worldviewdata\\worldviewdata_table",    "Lua Files\\worldviewdata\\worldviewdata_f",
    "Lua Files\\worldviewdata\\worldviewdata_Info",
};

// The position is the search icon's index and runs parallel to searchColours in LoadStyle: 1 to 5
// are the Mob icons, 10 is Npc, and 11 to 15 are the Npc_Mob icons. Reordering the names would
// pair icons with the wrong colours.
constexpr const char* kSearchIconFiles[CWorldViewData::kSearchIconCount] = {
    "Map.bmp",     "Mob1.bmp",     "Mob2.bmp",     "Mob3.bmp",     "Mob4.bmp",     "Mob5.bmp",
    "NoImage.bmp", "NoImage.bmp",  "NoImage.bmp",  "NoImage.bmp",  "Npc.bmp",      "Npc_Mob1.bmp",
    "Npc_Mob2.bmp", "Npc_Mob3.bmp", "Npc_Mob4.bmp", "Npc_Mob5.bmp",
};
constexpr char kSearchIconPrefix[] = "유저인터페이스\\worldview_interface\\wv_Sreach";

// The display name of a map the map table does not name.
constexpr int32_t kMsgNoMapName = 187;

// Red in the lowest byte.
uint32_t TextColour(int32_t red, int32_t green, int32_t blue) {
    // Components have to be 0 to 255, as a larger one would carry into the next byte. (255, 128,
    // 0) gives 0x000080FF here and 0x00FF8000 from RgbColour.
    return static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 0x100u + static_cast<uint32_t>(blue) * 0x10000u;
}
// Red in the third byte.
uint32_t RgbColour(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red) * 0x10000u + static_cast<uint32_t>(green) * 0x100u + static_cast<uint32_t>(blue);
}
uint32_t ArgbColour(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    // Alpha fills the top byte: white with alpha 128 gives 0x80FFFFFF.
    return static_cast<uint32_t>(alpha) * 0x1000000u + RgbColour(red, green, blue);
}

bool HasDisplayName(const std::string& mapName) {
    const std::string display = GetClientState().GetMapDisplayName(mapName.c_str());
    // A map without a name can come back as the placeholder message instead of an empty text, so
    // both count as unnamed.
    return !display.empty() && display != MsgStr(kMsgNoMapName);
}

// Lets optional script texts be missing: building a std::string from a null pointer is undefined.
std::string WorldViewTextOrEmpty(const char* text) { return text != nullptr ? text : std::string(); }

}  // namespace

CWorldViewData& CWorldViewData::GetInstance() {
    static CWorldViewData instance;
    return instance;
}

CWorldViewData::CWorldViewData() {
    // Built once from constants, which is why Reset leaves these names alone.
    for (size_t i = 0; i < kSearchIconCount; ++i)
        m_searchIconNames[i] = std::string(kSearchIconPrefix) + kSearchIconFiles[i];
}

void CWorldViewData::Reset() {
    m_routeMarks.clear();
    m_targetMarks.clear();
    m_selectedMap = WorldViewMark();
    m_currentWorld = 0;
    m_sizeClass = 0;
    m_worlds.clear();
    m_style = WorldViewStyle();
    m_scaledToScreen = false;
}

void CWorldViewData::LoadFromLua(CLuaBridge* lua) {
    if (lua == nullptr || !LoadScripts(*lua)) return;
    LoadWorlds(*lua);
    LoadStyle(*lua);
}

bool CWorldViewData::LoadScripts(CLuaBridge& lua) {
    for (const char* script : kWorldViewScripts) {
        if (!lua.LoadScript(script, true, false)) return false;
    }
    return true;
}

void CWorldViewData::LoadWorlds(CLuaBridge& lua) {
    // Rows count from 1 and end at the first null name; kMaxListRows bounds a script that never
    // returns one. A failed call shows a box and ends the list, but the worlds read so far stay.
    for (int32_t number = 1; number <= kMaxListRows; ++number) {
        const char* name = nullptr;
        const char* mapTable = nullptr;
        const char* fieldTable = nullptr;
        const char* picture = nullptr;
        if (!lua.CallFunc("queryWorld_List", "d>ssss", number, &name, &mapTable, &fieldTable, &picture)) {
            CLuaBridge::ShowError("Error", "queryWorld_List // Line %d 읽기 실패", number);
            return;
        }
        if (name == nullptr) return;
        // The texts live on the Lua stack only until the next call.
        const std::string mapTableName = WorldViewTextOrEmpty(mapTable);
        const std::string fieldTableName = WorldViewTextOrEmpty(fieldTable);
        m_worlds.push_back(std::make_unique<WorldViewWorld>(name, WorldViewTextOrEmpty(picture)));
        WorldViewWorld& world = *m_worlds.back();
        // Maps go in before fields, because LoadFieldTable only fills in fields that FindField can
        // return and skips the rows of all others.
        if (!mapTableName.empty()) LoadMapTable(lua, world, mapTableName.c_str(), number);
        if (!fieldTableName.empty()) LoadFieldTable(lua, world, fieldTableName.c_str(), number);
    }
}

void CWorldViewData::LoadMapTable(CLuaBridge& lua, WorldViewWorld& world, const char* tableName,
                                  int32_t worldNumber) {
    for (int32_t row = 1; row <= kMaxListRows; ++row) {
        int32_t fieldId = 0;
        const char* mapName = nullptr;
        WorldViewRect rect;
        const char* second = nullptr;
        const char* third = nullptr;
        if (!lua.CallFunc("querymaptable_load", "sd>dsddddss", tableName, row, &fieldId, &mapName, &rect.left,
                          &rect.top, &rect.right, &rect.bottom, &second, &third)) {
            CLuaBridge::ShowError("Error", "querymaptable_load // %s Line %d 읽기 실패", tableName, worldNumber);
            return;
        }
        if (mapName == nullptr) return;
        auto map = std::make_unique<WorldViewMap>(WorldViewMap{rect, mapName, WorldViewTextOrEmpty(second), WorldViewTextOrEmpty(third)});
        // Leaves out maps the client has no name for and goes on with the next row; only a null
        // map name ends the table.
        if (!HasDisplayName(map->mapName)) continue;
        // Copied before the call because the order in which arguments are evaluated is not fixed,
        // and map may already be moved from when its name is read.
        const std::string fieldName = map->mapName;
        world.AddMap(fieldId, fieldName, std::move(map));
    }
}

void CWorldViewData::LoadFieldTable(CLuaBridge& lua, WorldViewWorld& world, const char* tableName,
                                    int32_t worldNumber) {
    for (int32_t row = 1; row <= kMaxListRows; ++row) {
        int32_t fieldId = 0;
        WorldViewRect rect;
        const char* fieldName = nullptr;
        const char* second = nullptr;
        if (!lua.CallFunc("queryfieldtable_load", "sd>dddddss", tableName, row, &fieldId, &rect.left, &rect.top,
                          &rect.right, &rect.bottom, &fieldName, &second)) {
            CLuaBridge::ShowError("Error", "queryfieldtable_load // %s Line %d 읽기 실패", tableName, worldNumber);
            return;
        }
        if (fieldName == nullptr) return;
        WorldViewField* field = world.FindField(fieldId);
        // The id belongs to no field of this world, for instance when its maps were all left out
        // above.
        if (field == nullptr) continue;
        field->name = fieldName;
        field->secondText = WorldViewTextOrEmpty(second);
        field->rect = rect;
    }
}

void CWorldViewData::LoadStyle(CLuaBridge& lua) {
    WorldViewStyle& s = m_style;
    // Shared by most queries below, including those in textPair, so each result has to be used
    // before the next query overwrites it.
    int32_t v[7] = {};
    if (lua.CallFunc("Get_Worldview_info_Dungeon", ">dddd", &v[0], &v[1], &v[2], &v[3])) {
        s.dungeonColour = ArgbColour(v[0], v[1], v[2], v[3]);
        // White with the same alpha as the dungeon colour, so both are equally see-through.
        s.dungeonWhite = ArgbColour(0xFF, 0xFF, 0xFF, v[3]);
    }
    // A text colour and its second colour.
    auto textPair = [&lua, &v](const char* function, uint32_t& first, uint32_t& second) {
        // Sets both colours or neither: after a failed query the style keeps the values it had.
        if (!lua.CallFunc(function, ">dddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5])) return;
        first = TextColour(v[0], v[1], v[2]);
        second = TextColour(v[3], v[4], v[5]);
    };
    auto font = [&lua](const char* function, std::array<int32_t, 4>& values) {
        // Read into a local array first, so that a failed query cannot leave the font half
        // changed.
        int32_t read[4] = {};
        if (!lua.CallFunc(function, ">dddd", &read[0], &read[1], &read[2], &read[3])) return;
        for (size_t i = 0; i < 4; ++i) values[i] = read[i];
    };
    textPair("Get_Worldview_info_Dungeon_FontColor", s.dungeonTextColour, s.dungeonTextSecondColour);
    font("Get_Worldview_info_Dungeon_FontSize", s.dungeonFont);
    if (lua.CallFunc("Get_Worldview_info_Dungeon_SelectColor", ">ddd", &v[0], &v[1], &v[2])) {
        // The same colour is kept in both byte orders: pure red becomes 0x000000FF for text and
        // 0x00FF0000 for the other.
        s.dungeonSelectTextColour = TextColour(v[0], v[1], v[2]);
        s.dungeonSelectColour = RgbColour(v[0], v[1], v[2]);
    }
    textPair("Get_Worldview_info_Mob_Color", s.mobTextColour, s.mobTextSecondColour);
    font("Get_Worldview_info_Mob_font", s.mobFont);
    textPair("Get_Worldview_info_MobLv_Color", s.mobLevelTextColour, s.mobLevelTextSecondColour);
    font("Get_Worldview_info_MobLv_font", s.mobLevelFont);
    if (lua.CallFunc("Get_Worldview_info_BoxLine_Color", ">ddd", &v[0], &v[1], &v[2]))
        s.boxLineColour = RgbColour(v[0], v[1], v[2]);
    if (lua.CallFunc("Get_Worldview_info_Sreach_Alpha", ">ddddddd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                     &v[6])) {
        // The alphas go in first, since the colour queries below reuse v. They leave the low 24
        // bits zero, so adding a colour cannot disturb them: alpha 128 gives 0x80000000, and
        // adding red makes 0x80FF0000. The seventh alpha belongs to slot 10.
        for (size_t i = 0; i < 6; ++i) s.searchColours[i] = static_cast<uint32_t>(v[i]) * 0x1000000u;
        s.searchColours[10] = static_cast<uint32_t>(v[6]) * 0x1000000u;
        for (int32_t index = 0; index < static_cast<int32_t>(kSearchIconCount); ++index) {
            if (lua.CallFunc("Get_Worldview_info_Sreach_Color", "d>ddd", index, &v[0], &v[1], &v[2]))
                s.searchColours[static_cast<size_t>(index)] += RgbColour(v[0], v[1], v[2]);
        }
        // Slots 11 to 15 repeat 1 to 5, alpha included, replacing what the loop put there. This
        // has to follow the loop, or the copies would lack their colours.
        for (size_t i = 11; i < 16; ++i) s.searchColours[i] = s.searchColours[i - 10];
    }
    if (lua.CallFunc("Get_Worldview_info_Run", ">dddd", &v[0], &v[1], &v[2], &v[3]))
        s.runColour = ArgbColour(v[0], v[1], v[2], v[3]);
    textPair("Get_Worldview_info_Run_fontColor", s.runTextColour, s.runTextSecondColour);
    font("Get_Worldview_info_Run_font", s.runFont);
    if (lua.CallFunc("Get_Worldview_info_SelectBox_Color", ">dddd", &v[0], &v[1], &v[2], &v[3]))
        s.selectBoxColour = ArgbColour(v[0], v[1], v[2], v[3]);
}

// The limits belong to the lower class: width 1024 gives 2 and 1025 gives 3. At 640 or less the
// current class stays, which is 0 after Reset.
int32_t CWorldViewData::SizeClassFor(int32_t screenWidth, int32_t current) {
    if (screenWidth > 1024) return 3;
    if (screenWidth > 800) return 2;
    if (screenWidth > 640) return 1;
    return current;
}

void CWorldViewData::PrepareTextures() {
    if (g_renderer != nullptr) m_sizeClass = SizeClassFor(g_renderer->GetWidth(), m_sizeClass);
    for (const std::unique_ptr<WorldViewWorld>& world : m_worlds) world->LoadTexture();
    // The size class and the textures are handled on every call, but the fitting is done once per
    // load, so coordinates already fitted are not fitted again.
    if (m_scaledToScreen) return;
    m_scaledToScreen = ScaleToScreen();
    GetClientState().ScaleMapPosTable();
}

bool CWorldViewData::ScaleToScreen() {
    if (g_renderer == nullptr) return true;
    for (const std::unique_ptr<WorldViewWorld>& world : m_worlds) {
        const CTexture* texture = world->GetTexture();
        // Without a texture there is no picture size to fit to, so this world keeps the
        // coordinates from the script.
        if (texture == nullptr) continue;
        world->FitToScreen(g_renderer->GetWidth(), g_renderer->GetHeight(), texture->GetUsedWidth(),
                           texture->GetUsedHeight());
    }
    return true;
}
