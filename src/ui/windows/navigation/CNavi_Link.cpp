/*
 * Adds to a navigation object a destination map and cell, plus a second list of entries, the
 * onward ones, kept apart from the inherited links. Lookups return the first match or null.
 */
#include "ui/windows/navigation/CNavi_Link.h"

#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"

CNavi_Link::CNavi_Link(int32_t type, int32_t id, const char* name, const char* secondName, int32_t x, int32_t y,
                       NAVI_MAP_RECORD* ownerMap, NAVI_MAP_RECORD* destMap, int32_t destX, int32_t destY)
    : CNavi_Object(type, id, name, secondName, x, y, ownerMap), m_destMap(destMap), m_destX(destX), m_destY(destY) {}

NAVI_MAP_RECORD* CNavi_Link::GetOwnerMap() const {
    // Other types keep their fixed map. A scroll link gets its map from the manager at each call,
    // so the result can change between calls and can be null.
    if (m_type != kNaviScrollLinkType) return m_ownerMap;
    CNaviMgr* manager = CNaviMgr::GetInstance();
    return manager != nullptr ? manager->GetPlayerMapRecord() : nullptr;
}

// The constructor stores its type without this clamp, so a scroll link can hold 400; SetType(400)
// would store 200.
void CNavi_Link::SetType(int32_t type) {
    m_type = type >= kNaviDefaultLinkType && type <= kNaviLastLinkType ? type : kNaviDefaultLinkType;
}

const char* CNavi_Link::GetDestMapName() const { return m_destMap != nullptr ? m_destMap->GetName() : ""; }

void CNavi_Link::EraseOnward(size_t position) {
    if (position < m_onward.size()) m_onward.erase(m_onward.begin() + static_cast<std::ptrdiff_t>(position));
}

CNavi_Object* CNavi_Link::FindOnwardByDest(int32_t destX, int32_t destY) const {
    for (const NAVI_LINK_ENTRY& entry : m_onward) {
        const CNavi_Link* link = entry.target != nullptr ? entry.target->AsLink() : nullptr;
        if (link != nullptr && link->GetDestPos() == NaviCell{destX, destY}) return entry.target;
    }
    return nullptr;
}
