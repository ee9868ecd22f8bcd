/*
 * Holds the state shared by NPCs, monsters and links and searches an object's link entries. Names
 * are copied, while the owner map and the entry targets stay raw pointers that must remain valid
 * as long as they are used. The lookups scan in insertion order and return the first match, or
 * null.
 */
#include "ui/windows/navigation/CNavi_Object.h"

#include "ui/windows/navigation/CNavi_Link.h"

// Stores the type as given; SetType would turn a monster into the bare type 101.
CNavi_Object::CNavi_Object(int32_t type, int32_t id, const char* name, const char* secondName, int32_t x,
                           int32_t y, NAVI_MAP_RECORD* ownerMap)
    : m_type(type),
      m_id(id),
      m_name(name != nullptr ? name : ""),
      m_secondName(secondName != nullptr ? secondName : ""),
      m_ownerMap(ownerMap),
      m_x(x),
      m_y(y) {}

uint32_t CNavi_Object::GetId() const {
    // The id word 0x000503EA gives monster id 1002, and GetSubId gives 5.
    if (m_type == kNaviMonsterType || m_type == kNaviBossMonsterType) return static_cast<uint32_t>(m_id) & 0xFFFF;
    return static_cast<uint32_t>(m_id);
}

bool CNavi_Object::SetIndex(int32_t n) {
    if (m_index != -1) return false;
    m_index = n;
    return true;
}

void CNavi_Object::SetType(int32_t /*type*/) { m_type = kNaviBareObjectType; }

bool CNavi_Object::SetPos(int32_t x, int32_t y) {
    if (x < 0 || y < 0) return false;
    m_x = x;
    m_y = y;
    return true;
}

void CNavi_Object::EraseLink(size_t position) {
    if (position < m_links.size()) m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(position));
}

CNavi_Object* CNavi_Object::FindLinkByPos(int32_t x, int32_t y) const {
    for (const NAVI_LINK_ENTRY& entry : m_links) {
        if (entry.target != nullptr && entry.target->GetPos() == NaviCell{x, y}) return entry.target;
    }
    return nullptr;
}

CNavi_Object* CNavi_Object::FindLinkByDest(int32_t destX, int32_t destY) const {
    for (const NAVI_LINK_ENTRY& entry : m_links) {
        // AsLink filters out plain objects, which have no destination cell to compare.
        const CNavi_Link* link = entry.target != nullptr ? entry.target->AsLink() : nullptr;
        if (link != nullptr && link->GetDestPos() == NaviCell{destX, destY}) return entry.target;
    }
    return nullptr;
}

NAVI_LINK_ENTRY LinkEntryAt(const std::vector<NAVI_LINK_ENTRY>& entries, size_t n) {
    if (n >= entries.size()) return {};
    return entries[n];
}
