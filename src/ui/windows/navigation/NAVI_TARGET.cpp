/*
 * Orders targets by their text and names what they point at; when both pointers are set, the map's
 * name wins over the object's.
 */
#include "ui/windows/navigation/NAVI_TARGET.h"

#include "ui/windows/navigation/CNavi_Object.h"
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"

bool NAVI_TARGET::TextGreaterThan(const NAVI_TARGET& other) const {
    // std::string compares char_traits<char>, which compares as unsigned bytes.
    return text.compare(other.text) > 0;
}

const char* NAVI_TARGET::ObjectName() const {
    if (map != nullptr) return map->GetName();
    if (object != nullptr) return object->GetName();
    return "";
}
