#include "ui/windows/navigation/NAVI_TARGET.h"

#include <cstring>

bool NAVI_TARGET::TextGreaterThan(const NAVI_TARGET& other) const {
    // std::string compares char_traits<char>, which compares as unsigned bytes.
    return text.compare(other.text) > 0;
}
