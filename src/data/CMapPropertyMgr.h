#pragma once

#include <cstdint>
#include <map>
#include <utility>

// The map property grid: per map key a set of numbered properties. The game
// data managers add the property packets that fill it during play.
class CMapPropertyMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CMapPropertyMgr* GetInstance() { return s_instance; }

    // The value of a property of a map; 0 when either is absent.
    int32_t GetProperty(int32_t mapKey, int32_t property) const;
    // Inserts or replaces one property.
    void SetProperty(int32_t mapKey, int32_t property, int32_t value);
    void Clear() { m_properties.clear(); }

private:
    static CMapPropertyMgr* s_instance;
    std::map<std::pair<int32_t, int32_t>, int32_t> m_properties;
};
