#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CDCBitmap;
class CTexture;
struct lua_State;

// What the client knows of one map: its display name and the material of the
// banner shown when the player enters it.
struct MapInfoEntry {
    std::string displayName;
    // The banner is shown for this map only when set.
    bool showBanner = false;
    // The small first line and the large second line of the banner.
    std::pair<std::string, std::string> signName;
    // The base name of the banner's PNG background picture.
    std::string backgroundBmp;
};

// The map-name banner on screen: a picture and a bitmap with the two lines.
struct MapNameBanner {
    MapNameBanner() = default;
    ~MapNameBanner();
    MapNameBanner(const MapNameBanner&) = delete;
    MapNameBanner& operator=(const MapNameBanner&) = delete;

    // From the texture cache (not owned); the banner is dropped when null.
    CTexture* picture = nullptr;
    // Owned.
    CDCBitmap* textBitmap = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    // Milliseconds of the timer when the banner was built.
    uint32_t startTime = 0;
};

// The display names of the maps ("mapNameTable.txt" first, then the data
// script "system\mapInfo_van.lub") and the map-name banner.
class CMapInfoMgr {
public:
    // The banner is opaque this long, then fades out.
    static constexpr uint32_t kBannerOpaqueTime = 5000;
    static constexpr uint32_t kBannerEndTime = 5255;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CMapInfoMgr* GetInstance() { return s_instance; }

    virtual ~CMapInfoMgr();
    CMapInfoMgr(const CMapInfoMgr&) = delete;
    CMapInfoMgr& operator=(const CMapInfoMgr&) = delete;

    // Takes message 187 as the default display name, then runs the data
    // script; false after a box captioned "CMapInfoMgr" when it fails.
    bool LoadScript();

    // Creates the entry when absent; sets its display name and banner flag.
    void SetDisplayName(const std::string& mapKey, const std::string& displayName, bool showBanner);
    // The entry of a map name after the instance-prefix rule, or null: the
    // three characters four places before the last '@' are removed when
    // that '@' stands at index 4 or later ("001x@prt.rsw" finds "x@prt.rsw").
    MapInfoEntry* FindMapInfo(std::string mapName);
    // The entry's display name; the default display name for no entry.
    std::string GetDisplayName(const std::string& mapName) const;
    // The map key a map name is looked up by (the instance-prefix rule).
    static std::string MapKeyOf(std::string mapName);

    // Replaces the banner by the banner of a map whose entry has its banner
    // flag set; nothing for other maps.
    void ShowMapNameBanner(const std::string& mapKey);
    // Draws and ages the banner once a frame; deletes it once it expired.
    void DrawMapNameBanner();

    const std::string& GetDefaultDisplayName() const { return m_defaultDisplayName; }
    const MapNameBanner* GetBanner() const { return m_banner; }
    // The banner's alpha at `elapsed` milliseconds of age; 0 or less when expired.
    static int32_t BannerAlpha(uint32_t elapsed);

    // The script's natives (public for the native table).
    static int AddMapDisplayName(lua_State* state);
    static int AddMapSignName(lua_State* state);
    static int AddMapBackgroundBmp(lua_State* state);

private:
    CMapInfoMgr() = default;
    MapInfoEntry& Entry(const std::string& mapKey) { return m_mapTable[mapKey]; }
    void DeleteBanner();
    void BuildBanner(const std::string& firstLine, const std::string& secondLine, const std::string& picture);

    uint8_t m_initialised = 1;
    std::map<std::string, MapInfoEntry> m_mapTable;
    std::string m_defaultDisplayName;
    MapNameBanner* m_banner = nullptr;
    static CMapInfoMgr* s_instance;
};
