#pragma once

#include <cstdint>
#include <string>

class CNavi_Object;
class NAVI_MAP_RECORD;

// Kinds of a navigation target.
inline constexpr int32_t kNaviTargetNone = -1;
inline constexpr int32_t kNaviTargetCell = 0;
inline constexpr int32_t kNaviTargetMap = 1;
inline constexpr int32_t kNaviTargetNpc = 2;
inline constexpr int32_t kNaviTargetMonster = 3;
inline constexpr int32_t kNaviTargetRouteStep = 6;
// x and y of a monster listed under its map.
inline constexpr int32_t kNaviListedUnderMap = -1000;

// A search result, a target-list entry, the selected or the guide target.
// Kinds 0 and 1 point at a map record, kinds 2, 3 and 6 at an object (the
// step's link for 6); neither pointer is owned.
struct NAVI_TARGET {
    int32_t kind = kNaviTargetNone;
    NAVI_MAP_RECORD* map = nullptr;
    CNavi_Object* object = nullptr;
    int32_t x = -1;
    int32_t y = -1;
    std::string text;

    bool HasObject() const { return map != nullptr || object != nullptr; }
    // The name of the map or object pointed at; empty for none.
    const char* ObjectName() const;
    void Reset() { *this = NAVI_TARGET{}; }
    // Unsigned byte order of the texts; equal texts are not greater.
    bool TextGreaterThan(const NAVI_TARGET& other) const;
};
