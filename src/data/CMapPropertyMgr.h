#pragma once

#include <cstdint>
#include <map>

// The numbered properties of one map type; an absent key reads 0.
class CMapProperty {
public:
    virtual ~CMapProperty() = default;

    // Inserts or replaces a value.
    void Set(int32_t key, int32_t value) { m_values[key] = value; }
    int32_t Get(int32_t key) const;

private:
    std::map<int32_t, int32_t> m_values;
};

// The map properties of every map type: rules of the current map switched on
// or off (whether a window may open, and the like). Filled from the start-up
// table and changed by the map-type packets.
class CMapPropertyMgr {
public:
    virtual ~CMapPropertyMgr() = default;

    // False when the manager exists already or cannot be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CMapPropertyMgr* GetInstance() { return s_instance; }

    // The value of a property of a map type; 0 when either is absent.
    int32_t GetProperty(int32_t mapType, int32_t key) const;
    // Inserts or replaces one property, making the map type's entry first.
    void SetProperty(int32_t mapType, int32_t key, int32_t value);
    // Removes every map type's properties.
    void Clear() { m_properties.clear(); }

private:
    CMapPropertyMgr() = default;

    inline static CMapPropertyMgr* s_instance = nullptr;
    uint8_t m_initialised = 1;
    std::map<int32_t, CMapProperty> m_properties;
};
