#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/navigation/CNavi_Link.h"
#include "ui/windows/navigation/NAVI_TARGET.h"

// Map type codes the guide itself tells apart.
inline constexpr int32_t kNaviFieldMapType = 5001;
inline constexpr int32_t kNaviScrollPictureMapType = 5004;
inline constexpr int32_t kNaviPictureMapType = 5005;

// True for "gl_in01" and every name without "_in".
bool IsOutdoorMapName(const char* name);

// One map of the navigation database with the NPCs, monsters and links that
// stand on it; it owns them.
class NAVI_MAP_RECORD {
public:
    NAVI_MAP_RECORD(int32_t index, const char* name, const char* secondName, int32_t width, int32_t height,
                    int32_t type);

    NAVI_MAP_RECORD(const NAVI_MAP_RECORD&) = delete;
    NAVI_MAP_RECORD& operator=(const NAVI_MAP_RECORD&) = delete;

    int32_t GetIndex() const { return m_index; }
    int32_t GetType() const { return m_type; }
    const char* GetName() const { return m_name.c_str(); }
    const char* GetSecondName() const { return m_secondName.c_str(); }
    size_t GetNameLength() const { return m_name.size(); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool NameEquals(const char* text) const { return text != nullptr && m_name == text; }
    bool NameEqualsString(const std::string& text) const { return m_name == text; }

    bool IsVisited() const { return m_visited; }
    // Only field maps (type 5001) keep the mark.
    void SetVisited(bool visited);

    // Take ownership; false for null.
    bool AddNpc(CNavi_Object* npc);
    bool AddMonster(CNavi_Object* monster);
    bool AddLink(CNavi_Link* link);
    void ClearObjects();

    // By index (the script's number) or by position in the list.
    CNavi_Object* FindNpc(int32_t n, bool byIndex) const;
    CNavi_Object* FindMonster(int32_t n, bool byIndex) const;
    CNavi_Link* FindLink(int32_t n, bool byIndex) const;
    CNavi_Object* FindNpcAt(int32_t x, int32_t y) const;
    CNavi_Link* FindLinkAt(int32_t x, int32_t y) const;
    CNavi_Object* FindNpcByName(const char* text) const;
    CNavi_Object* FindMonsterById(uint32_t id) const;
    CNavi_Object* FindMonsterByName(const char* text) const;
    CNavi_Object* FindMonsterBySecondName(const std::string& text) const;
    // This record's link with the same cells and the same map names.
    CNavi_Link* FindSameLink(const CNavi_Link& link) const;

    const std::vector<std::unique_ptr<CNavi_Object>>& GetNpcs() const { return m_npcs; }
    const std::vector<std::unique_ptr<CNavi_Object>>& GetMonsters() const { return m_monsters; }
    const std::vector<std::unique_ptr<CNavi_Link>>& GetLinks() const { return m_links; }
    size_t NpcCount() const { return m_npcs.size(); }
    size_t MonsterCount() const { return m_monsters.size(); }
    size_t LinkCount() const { return m_links.size(); }

    // The searches append rows to `out` in list order and never clear it.
    // The keyword search: every word must occur, ignoring case.
    void SearchWords(int32_t kind, const std::vector<std::string>& words, std::vector<NAVI_TARGET>& out);
    void ListAll(int32_t kind, std::vector<NAVI_TARGET>& out);
    void ListMonstersByLevel(int32_t low, int32_t high, std::vector<NAVI_TARGET>& out);
    void FindMonstersByKey(const std::string& key, std::vector<NAVI_TARGET>& out);

private:
    void AppendMapRow(std::vector<NAVI_TARGET>& out);

    int32_t m_index;
    int32_t m_type;
    std::string m_name;
    std::string m_secondName;
    int32_t m_width;
    int32_t m_height;
    bool m_visited = false;
    std::vector<std::unique_ptr<CNavi_Object>> m_npcs;
    std::vector<std::unique_ptr<CNavi_Object>> m_monsters;
    std::vector<std::unique_ptr<CNavi_Link>> m_links;
};
