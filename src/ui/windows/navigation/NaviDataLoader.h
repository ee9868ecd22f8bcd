#pragma once

#include <cstdint>
#include <string>

#include "script/CLuaBridge.h"

class CNaviMgr;
class CNavi_Link;
class CNavi_Object;
class NAVI_MAP_RECORD;

// What a load of the navigation scripts may spend.
struct NaviLoadLimits {
    // Lua instructions one query may run.
    int64_t callInstructions = 2'000'000;
    // Lua instructions, calls and bytes of growth the whole load may take.
    int64_t loadInstructions = 400'000'000;
    int64_t loadCalls = 3'000'000;
    int64_t loadMemory = 64 * 1024 * 1024;
};

// Reads the navigation database of CNaviMgr from the query functions of the
// navigation scripts, one call per row. The scroll links are read before the
// NPC distances, which may name them.
//
// The scripts are data from the client folder, so they are held to limits:
// every text is cut to kMaxTextLength bytes, every list the scripts count
// themselves is cut to its table's row limit, an inner list that keeps
// failing ends, and the load as a whole may spend only so many Lua
// instructions, calls and bytes. A call that goes beyond the instruction or
// memory limit fails like any failing call; a load that goes beyond a total
// limit is refused as a whole: a message says so and the database stays
// empty, so the rest of the client and the guide's windows go on without it.
class NaviDataLoader {
public:
    static constexpr size_t kMaxTextLength = 255;
    // An inner list ends after this many failing calls in a row, or at
    // this many rows.
    static constexpr int32_t kMaxFailedRowsInARow = 8;
    static constexpr int32_t kMaxInnerRows = 9999;

    NaviDataLoader(CLuaBridge& lua, CNaviMgr& manager, const NaviLoadLimits& limits = NaviLoadLimits{})
        : m_lua(lua), m_manager(manager), m_limits(limits) {}

    // Empties the database and reads every table in order. False when the
    // load was refused as a whole (the database is then empty).
    bool Load();

private:
    void LoadMaps();
    void LoadObjects(const char* query, const char* errorText, bool monsters);
    void LoadLinks();
    void LoadNpcLooks();
    void LoadLinkDistances();
    void LoadLinkPasses(int32_t row, int32_t linkRow, CNavi_Link& link, NAVI_MAP_RECORD& map);
    void LoadNpcDistances();
    void LoadNpcPasses(int32_t row, int32_t npcRow, CNavi_Object& npc);
    void LoadScrollLinks();
    void LoadScrollPasses(int32_t row, CNavi_Link& scroll);

    // One call through the bridge, within the limits. False when the call
    // failed or the load has been refused.
    template <typename... Values>
    bool Call(const char* function, const char* signature, Values... values) {
        if (!BeginCall()) return false;
        return m_lua.CallFunc(function, signature, values...) && !Refused();
    }
    bool BeginCall();
    void ShowTableError(const char* text, int32_t row, const char* caption = "Error");
    bool Refused() const;

    CLuaBridge& m_lua;
    CNaviMgr& m_manager;
    NaviLoadLimits m_limits;
    int64_t m_calls = 0;
};

// A copy of a result text, cut to the loader's limit; empty for none.
std::string NaviScriptText(const char* text);
