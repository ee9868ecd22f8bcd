#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CNavi_Object;
class CNavi_Link;
class NAVI_MAP_RECORD;

// A walking distance from the owner of the entry to its target.
struct NAVI_LINK_ENTRY {
    CNavi_Object* target = nullptr;
    int32_t distance = 0;
};

// A cell, or for monsters the level and the packed attribute word.
struct NaviCell {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const NaviCell&) const = default;
};

// Type codes of the navigation database.
inline constexpr int32_t kNaviBareObjectType = 101;
inline constexpr int32_t kNaviDefaultLinkType = 200;
inline constexpr int32_t kNaviLastLinkType = 206;
inline constexpr int32_t kNaviMonsterType = 300;
inline constexpr int32_t kNaviBossMonsterType = 301;
inline constexpr int32_t kNaviScrollLinkType = 400;

// An NPC or a monster of the navigation database, and the base of a link.
// The owner map and the link entries point into the database and are not
// owned.
class CNavi_Object {
public:
    using Look = std::array<int32_t, 9>;

    CNavi_Object() = default;
    CNavi_Object(int32_t type, int32_t id, const char* name, const char* secondName, int32_t x, int32_t y,
                 NAVI_MAP_RECORD* ownerMap);
    virtual ~CNavi_Object() = default;

    CNavi_Object(const CNavi_Object&) = delete;
    CNavi_Object& operator=(const CNavi_Object&) = delete;

    int32_t GetIndex() const { return m_index; }
    int32_t GetType() const { return m_type; }
    // The whole id word; for monsters only its low half, the monster id.
    uint32_t GetId() const;
    // The high half of the id word (a monster's population on its map).
    uint32_t GetSubId() const { return static_cast<uint32_t>(m_id) >> 16; }
    const char* GetName() const { return m_name.c_str(); }
    const char* GetSecondName() const { return m_secondName.c_str(); }
    NaviCell GetPos() const { return {m_x, m_y}; }
    virtual NAVI_MAP_RECORD* GetOwnerMap() const { return m_ownerMap; }
    // Null for an object that is not a link.
    virtual CNavi_Link* AsLink() { return nullptr; }

    // Stores n only while the index is unset (-1).
    bool SetIndex(int32_t n);
    // A plain object always has the bare type.
    virtual void SetType(int32_t type);
    // Both values must be >= 0.
    bool SetPos(int32_t x, int32_t y);
    void SetId(int32_t id) { m_id = id; }

    const std::vector<NAVI_LINK_ENTRY>& GetLinks() const { return m_links; }
    size_t LinkCount() const { return m_links.size(); }
    void AddLink(const NAVI_LINK_ENTRY& entry) { m_links.push_back(entry); }
    void EraseLink(size_t position);
    void ClearLinks() { m_links.clear(); }
    std::vector<NAVI_LINK_ENTRY> CopyLinks() const { return m_links; }
    CNavi_Object* FindLinkByPos(int32_t x, int32_t y) const;
    CNavi_Object* FindLinkByDest(int32_t destX, int32_t destY) const;

    const Look& GetLook() const { return m_look; }
    void SetLook(const Look& look) { m_look = look; }

protected:
    int32_t m_index = -1;
    int32_t m_type = kNaviBareObjectType;
    int32_t m_id = 0;
    std::string m_name;
    std::string m_secondName;
    NAVI_MAP_RECORD* m_ownerMap = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::vector<NAVI_LINK_ENTRY> m_links;
    Look m_look{};
};

// The copy of the n-th entry, or {null, 0} when there is none.
NAVI_LINK_ENTRY LinkEntryAt(const std::vector<NAVI_LINK_ENTRY>& entries, size_t n);
