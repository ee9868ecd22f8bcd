#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

// One animation of a tip page: the seven numbers after the tip id of
// AddPageEx. For kind 6 the tip window moves a marker in a straight line from
// (values[2], values[3]) to (values[4], values[5]) in `steps` steps.
struct TipPageAnimation {
    int32_t kind = 0;
    int32_t values[5] = {};
    float steps = 0.0f;
};

// One illustrated tip of the tip box window.
struct TipEntry {
    std::string title;
    // Listed tips are searched and, with an id below 1000, picked at random.
    bool listed = false;
    // A name holding the interface folder prefix is a bitmap path without
    // extension; any other name a sprite name below "sprite\".
    std::string pictureName;
    std::vector<std::string> pages;
    // 1 to 9, row by row in a 3 x 3 grid.
    int32_t cell = 0;
    // Percent.
    int32_t scale = 0;
    std::vector<TipPageAnimation> pageAnimations;
};

// The tips of the tip box window, from the data script "System/tipbox.lua"
// (or "System/tipbox.lub"), the tip shown and the placement of its picture.
class CTipBoxMgr {
public:
    // Picture kinds.
    static constexpr int32_t kPictureBitmap = 0;
    static constexpr int32_t kPictureSprite = 1;
    static constexpr int32_t kPictureNone = 2;
    // Tips from this id on are never picked at random.
    static constexpr int32_t kFirstUnlistedId = 1000;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CTipBoxMgr* GetInstance() { return s_instance; }

    virtual ~CTipBoxMgr() = default;
    CTipBoxMgr(const CTipBoxMgr&) = delete;
    CTipBoxMgr& operator=(const CTipBoxMgr&) = delete;

    // Runs the tip script; false after a box captioned "TipBox".
    bool LoadScript();

    // Makes a random listed tip with an id below 1000 current and returns
    // it; with no such tip the current tip is left as it is.
    const TipEntry& GetRandomTip();
    // Makes the tip current when the id exists; places the picture in any case.
    void SelectTip(int32_t id);
    // The tip, or an empty tip.
    const TipEntry& GetTip(int32_t id) const;
    // The ids (ascending) of listed tips whose title holds the keyword.
    const std::vector<int32_t>& SearchTips(const std::string& keyword);
    bool IsLastPage() const;
    bool HasPageAnimations() const { return !m_currentTip.pageAnimations.empty(); }
    bool HasSearchResults() const { return !m_candidates.empty(); }

    const TipEntry& GetCurrentTip() const { return m_currentTip; }
    const std::vector<int32_t>& GetCandidates() const { return m_candidates; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int32_t page) { m_currentPage = page; }
    int32_t GetPictureKind() const { return m_pictureKind; }
    float GetPictureLeft() const { return m_pictureLeft; }
    float GetPictureTop() const { return m_pictureTop; }
    float GetPictureWidth() const { return m_pictureWidth; }
    float GetPictureHeight() const { return m_pictureHeight; }
    int32_t GetLeftClip() const { return m_leftClip; }
    int32_t GetTopClip() const { return m_topClip; }
    float GetPictureScale() const { return m_pictureScale; }
    const std::string& GetPicturePath() const { return m_picturePath; }

    // The script's natives (public for the native table).
    static int AddTip(lua_State* state);
    static int AddImgcoord(lua_State* state);
    static int AddPage(lua_State* state);
    static int AddPageEx(lua_State* state);

private:
    CTipBoxMgr() = default;
    // The centre of a grid cell in window pixels.
    static void CellCentre(int32_t cell, float& x, float& y);
    void PlacePicture();
    void PlaceBitmap(float centreX, float centreY, float scale);
    void PlaceSprite(float centreX, float centreY, float scale);

    std::map<int32_t, TipEntry> m_tips;
    std::vector<int32_t> m_candidates;
    TipEntry m_currentTip;
    int32_t m_pictureKind = kPictureNone;
    float m_pictureLeft = 0.0f;
    float m_pictureTop = 0.0f;
    float m_pictureWidth = 0.0f;
    float m_pictureHeight = 0.0f;
    int32_t m_leftClip = 0;
    int32_t m_topClip = 0;
    float m_pictureScale = 0.0f;
    std::string m_picturePath;
    int32_t m_currentPage = 0;
    uint8_t m_initialised = 1;
    TipEntry m_defaultTip;
    static CTipBoxMgr* s_instance;
};
