#pragma once

#include <string>
#include <vector>

#include "ui/windows/navigation/CNaviMgr.h"

namespace navitest {

// Builds a navigation database in code: maps, links between them and the
// walking distances of the route graph.
class NaviWorldBuilder {
public:
    explicit NaviWorldBuilder(CNaviMgr& manager) : m_manager(manager) {}

    NAVI_MAP_RECORD* Map(const std::string& name, int32_t type = kNaviFieldMapType,
                         const std::string& secondName = "") {
        auto* record = new NAVI_MAP_RECORD(m_manager.GetMapCount(), name.c_str(), secondName.c_str(), 100, 100, type);
        m_manager.AddMap(record);
        return record;
    }

    // A link named `name` on `owner` leading into `dest`.
    CNavi_Link* Link(const std::string& name, NAVI_MAP_RECORD* owner, NAVI_MAP_RECORD* dest,
                     int32_t type = kNaviDefaultLinkType, int32_t x = 0, int32_t y = 0) {
        auto* link = new CNavi_Link(type, 0, name.c_str(), "", x, y, owner, dest, 0, 0);
        link->SetIndex(static_cast<int32_t>(owner->LinkCount()) + 1);
        owner->AddLink(link);
        return link;
    }

    // A link standing at (x, y) of `owner` that puts the player on (destX,
    // destY) of `dest`.
    CNavi_Link* Portal(const std::string& name, NAVI_MAP_RECORD* owner, int32_t x, int32_t y, NAVI_MAP_RECORD* dest,
                       int32_t destX, int32_t destY, int32_t type = kNaviDefaultLinkType) {
        auto* link = new CNavi_Link(type, 0, name.c_str(), "", x, y, owner, dest, destX, destY);
        link->SetIndex(static_cast<int32_t>(owner->LinkCount()) + 1);
        owner->AddLink(link);
        return link;
    }

    CNavi_Link* Scroll(const std::string& name, NAVI_MAP_RECORD* dest) {
        auto* link = new CNavi_Link(kNaviScrollLinkType, 0, name.c_str(), nullptr, 0, 0, nullptr, dest, 0, 0);
        m_manager.AddScrollLink(link);
        return link;
    }

    // After arriving by `from`, `to` is `distance` cells away.
    static void Onward(CNavi_Link* from, CNavi_Link* to, int32_t distance) { from->AddOnward({to, distance}); }

    CNavi_Object* Npc(NAVI_MAP_RECORD* map, const std::string& name, int32_t x, int32_t y) {
        auto* npc = new CNavi_Object(100, 0, name.c_str(), "", x, y, map);
        map->AddNpc(npc);
        return npc;
    }

    // A monster of `level` whose key name is `key`.
    CNavi_Object* Monster(NAVI_MAP_RECORD* map, const std::string& name, int32_t level, const std::string& key = "",
                          int32_t id = 0) {
        auto* monster = new CNavi_Object(kNaviMonsterType, id, name.c_str(), key.c_str(), level, 0, map);
        map->AddMonster(monster);
        return monster;
    }

private:
    CNaviMgr& m_manager;
};

// The names of the links of a route, in travel order.
inline std::vector<std::string> RouteNames(const std::vector<CNavi_Object*>& route) {
    std::vector<std::string> names;
    for (const CNavi_Object* step : route) names.push_back(step->GetName());
    return names;
}

}  // namespace navitest
