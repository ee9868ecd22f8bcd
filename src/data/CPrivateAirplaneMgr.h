#pragma once

#include <cstdint>
#include <set>
#include <string>

struct lua_State;

// The rules of the private airship service from the data script
// "System\PrivateAirplane_Vantor.lub": the maps where a flight may start and
// end (map file names ending in ".gat") and the items a flight needs.
class CPrivateAirplaneMgr {
public:
    // Creates the manager and loads its script; false (and no manager) when
    // the manager exists already or the script fails.
    static bool CreateInstance();
    static void DestroyInstance();
    // Null when the script failed to load.
    static CPrivateAirplaneMgr* GetInstance() { return s_instance; }

    virtual ~CPrivateAirplaneMgr() = default;
    CPrivateAirplaneMgr(const CPrivateAirplaneMgr&) = delete;
    CPrivateAirplaneMgr& operator=(const CPrivateAirplaneMgr&) = delete;

    // Runs the data script; false after a box captioned "CPrivateAirplaneMgr".
    bool LoadScript();

    bool IsStartableMap(const std::string& mapFileName) const {
        return m_startableMaps.count(mapFileName) > 0;
    }
    bool IsEndableMap(const std::string& mapFileName) const { return m_endableMaps.count(mapFileName) > 0; }
    int32_t GetNeedItemCount() const { return static_cast<int32_t>(m_needItems.size()); }
    // The item id at the index of the ascending order; 0 for an index out of range.
    int32_t GetNeedItem(int32_t index) const;

    // The script's natives (public for the native table).
    static int InsertStartableMap(lua_State* state);
    static int InsertEndableMap(lua_State* state);
    static int InsertNeedItem(lua_State* state);

private:
    CPrivateAirplaneMgr() = default;

    uint8_t m_initialised = 1;
    std::set<std::string> m_startableMaps;
    std::set<std::string> m_endableMaps;
    std::set<int32_t> m_needItems;
    static CPrivateAirplaneMgr* s_instance;
};
