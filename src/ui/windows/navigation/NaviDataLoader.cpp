/*
 * Fills the manager's navigation tables by calling Lua query functions row by row, until a row
 * marks the end or a call fails. Load runs the steps in order of dependency: maps, then the
 * objects and links standing on them, then looks and distances, which refer to objects already
 * stored. The load has one budget of instructions, memory and calls; the Lua hook and allocator
 * charge it while scripts run. Overspending it clears the tables and fails the load, while a query
 * that merely fails ends its table and leaves the rows read so far.
 */
#include "ui/windows/navigation/NaviDataLoader.h"

#include <cstring>
#include <lua.hpp>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kLastMapRow = 9998;
constexpr int32_t kLastObjectRow = 99998;
constexpr int32_t kLastLookRow = 9998;
// The distance tables are read at rows 1, 4, 7 and so on; the last one below kDistanceRowEnd is
// 999997.
constexpr int32_t kDistanceRowStep = 3;
constexpr int32_t kDistanceRowEnd = 999999;
constexpr int32_t kLastScrollRow = 199;
// Both the interval of the count hook and the amount it charges per run; the two must stay equal
// for the totals to be right.
constexpr int32_t kHookStep = 1000;
constexpr size_t kErrorTextLength = 260;

// What the running load has spent. The hook and the allocator reach it
// through this pointer; scripts run on the main thread only.
struct LoadBudget {
    NaviLoadLimits limits;
    // Set back to zero by BeginCall, while loadInstructions and memoryGrown run on through the
    // whole load.
    int64_t callInstructions = 0;
    int64_t loadInstructions = 0;
    int64_t memoryGrown = 0;
    // Set when the load's instruction or memory limit is passed and not cleared again during the
    // load. A query that passes only its own limit leaves it false.
    bool exceeded = false;
    lua_Alloc originalAlloc = nullptr;
    void* originalUd = nullptr;
};
// Null outside a load, which the functions reading it have to allow for.
LoadBudget* g_budget = nullptr;

// Runs once per 1000 instructions, so an overrun is noticed with that delay. Once the load limit
// is passed, each further run of the hook raises an error again, so a script that catches the
// first one still cannot go on for long.
void CountInstructions(lua_State* state, lua_Debug* /*debug*/) {
    if (g_budget == nullptr) return;
    g_budget->callInstructions += kHookStep;
    g_budget->loadInstructions += kHookStep;
    if (g_budget->loadInstructions > g_budget->limits.loadInstructions) g_budget->exceeded = true;
    if (g_budget->exceeded || g_budget->callInstructions > g_budget->limits.callInstructions) {
        // Does not return: Lua unwinds to the nearest protected call.
        luaL_error(state, "navigation data: the query runs too long");
    }
}

// Forwards to the state's own allocator and refuses to grow beyond the
// load's memory limit (a refused allocation raises a Lua memory error).
void* LimitedAlloc(void* ud, void* block, size_t oldSize, size_t newSize) {
    LoadBudget& budget = *static_cast<LoadBudget*>(ud);
    // Negative when a block shrinks or is freed, so memoryGrown follows the net growth and freed
    // memory can be used again.
    const int64_t growth = static_cast<int64_t>(newSize) - static_cast<int64_t>(oldSize);
    // With a limit of 1000 and 900 already grown, a request for 100 more passes and one for 101 is
    // refused. Shrinking is never refused.
    if (growth > 0 && budget.memoryGrown + growth > budget.limits.loadMemory) {
        budget.exceeded = true;
        return nullptr;
    }
    void* result = budget.originalAlloc(budget.originalUd, block, oldSize, newSize);
    // Freeing returns null with newSize 0 and must still be counted; any other null is a failed
    // request that changed nothing.
    if (result != nullptr || newSize == 0) budget.memoryGrown += growth;
    return result;
}

// Puts the limits on the state for the time of the load.
class ScopedLoadLimits {
public:
    ScopedLoadLimits(lua_State* state, LoadBudget& budget) : m_state(state) {
        // Set even without a Lua state, so that Refused and BeginCall work on this load's budget
        // either way.
        g_budget = &budget;
        if (m_state == nullptr) return;
        // The original allocator and its user data must be saved before they are replaced, because
        // LimitedAlloc forwards to them and the destructor puts them back.
        budget.originalAlloc = lua_getallocf(m_state, &budget.originalUd);
        lua_setallocf(m_state, LimitedAlloc, &budget);
        lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, kHookStep);
    }
    // The Lua state outlives the budget, which is a local of Load, so neither hook nor allocator
    // may stay behind. Blocks obtained meanwhile came from the original allocator, which can
    // therefore go on to resize and free them.
    ~ScopedLoadLimits() {
        if (m_state != nullptr) {
            lua_sethook(m_state, nullptr, 0, 0);
            lua_setallocf(m_state, g_budget->originalAlloc, g_budget->originalUd);
        }
        g_budget = nullptr;
    }
    ScopedLoadLimits(const ScopedLoadLimits&) = delete;
    ScopedLoadLimits& operator=(const ScopedLoadLimits&) = delete;

private:
    lua_State* m_state;
};

// Matches the text "NULL", which the scripts use as an end mark. Callers have already dealt with
// null pointers.
bool IsNullName(const std::string& text) { return text == "NULL"; }

}  // namespace

// Makes an own copy of at most kMaxTextLength bytes; strnlen reads no further even when no
// terminator comes earlier. Null becomes an empty string.
std::string NaviScriptText(const char* text) {
    if (text == nullptr) return {};
    return std::string(text, strnlen(text, NaviDataLoader::kMaxTextLength));
}

bool NaviDataLoader::Load() {
    m_manager.ClearTables();
    // Declared outside the inner block because its exceeded flag is read after the limits have
    // been taken off the state.
    LoadBudget budget;
    budget.limits = m_limits;
    {
        ScopedLoadLimits limits(m_lua.GetState(), budget);
        LoadMaps();
        LoadObjects("queryNavi_NpcInfo", "Npc 루아 읽기 실패 ", false);
        LoadObjects("queryNavi_MobInfo", "몬스터 루아 읽기 실패 ", true);
        LoadLinks();
        LoadNpcLooks();
        LoadLinkDistances();
        // Has to follow LoadLinks, since a scroll's onward entries are links of its destination
        // map, and precede LoadNpcDistances, whose rows can refer to scroll links.
        LoadScrollLinks();
        LoadNpcDistances();
    }
    // Drops a player map looked up before the tables were complete.
    m_manager.m_playerMapCache = nullptr;
    // Only the budget decides the result. A table that ended with an error message still counts as
    // loaded.
    if (!budget.exceeded && m_calls <= m_limits.loadCalls) return true;
    m_manager.ClearTables();
    platform::GetMessageBoxes().Show("Navigation data refused: the navigation scripts run beyond their limits.",
                                     "Error", platform::MB_OK);
    return false;
}

// Tells a spent budget from an ordinary query failure. Loops use it to stop at once, and without a
// table error, since Load then shows its own message.
bool NaviDataLoader::Refused() const { return (g_budget != nullptr && g_budget->exceeded) || m_calls > m_limits.loadCalls; }

// The comparison in Refused is strict: with loadCalls at 10 the eleventh call still begins, but it
// raises m_calls to 11, which refuses the twelfth and makes Load fail.
bool NaviDataLoader::BeginCall() {
    if (Refused()) return false;
    ++m_calls;
    if (g_budget != nullptr) g_budget->callInstructions = 0;
    return true;
}

// The table's text ends in the row number.
void NaviDataLoader::ShowTableError(const char* text, int32_t row, const char* caption) {
    std::string message = std::string(text) + std::to_string(row);
    // Keeps the message to 259 bytes; the row number is at the end and would be the first part
    // lost.
    if (message.size() >= kErrorTextLength) message.resize(kErrorTextLength - 1);
    platform::GetMessageBoxes().Show(message, caption, platform::MB_OK, platform::kCodePageKorean);
}

void NaviDataLoader::LoadMaps() {
    for (int32_t row = 1; row <= kLastMapRow; ++row) {
        const char* name = nullptr;
        const char* secondName = nullptr;
        int32_t type = 0;
        int32_t width = 0;
        int32_t height = 0;
        if (!Call("queryNavi_MapInfo", "d>ssddd", row, &name, &secondName, &type, &width, &height)) {
            if (!Refused()) ShowTableError("Map 루아 읽기 실패 ", row);
            return;
        }
        // A row without a map name is the regular end of the table, so no error is shown.
        if (name == nullptr) return;
        const std::string mapName = NaviScriptText(name);
        const std::string displayName = NaviScriptText(secondName);
        // The index is the number of maps stored before this one.
        m_manager.AddMap(new NAVI_MAP_RECORD(m_manager.GetMapCount(), mapName.c_str(), displayName.c_str(), width,
                                             height, type));
    }
}

void NaviDataLoader::LoadObjects(const char* query, const char* errorText, bool monsters) {
    for (int32_t row = 1; row <= kLastObjectRow; ++row) {
        const char* mapName = nullptr;
        int32_t index = 0;
        int32_t type = 0;
        int32_t id = 0;
        const char* name = nullptr;
        const char* secondName = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        if (!Call(query, "d>sdddssdd", row, &mapName, &index, &type, &id, &name, &secondName, &x, &y)) {
            if (!Refused()) ShowTableError(errorText, row);
            return;
        }
        if (mapName == nullptr) return;
        NAVI_MAP_RECORD* map = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        // A row for an unknown map is skipped before anything is allocated; the rows after it are
        // still read.
        if (map == nullptr) continue;
        auto* object = new CNavi_Object(type, id, NaviScriptText(name).c_str(), NaviScriptText(secondName).c_str(),
                                        x, y, map);
        // Distance rows refer to this script number, not to the position in the list, since
        // skipped rows would shift positions.
        object->SetIndex(index);
        if (monsters) {
            map->AddMonster(object);
        } else {
            map->AddNpc(object);
        }
    }
}

void NaviDataLoader::LoadLinks() {
    for (int32_t row = 1; row <= kLastObjectRow; ++row) {
        const char* mapName = nullptr;
        int32_t index = 0;
        int32_t type = 0;
        int32_t id = 0;
        const char* name = nullptr;
        const char* secondName = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        const char* destName = nullptr;
        int32_t destX = 0;
        int32_t destY = 0;
        if (!Call("queryNavi_LinkInfo", "d>sdddssddsdd", row, &mapName, &index, &type, &id, &name, &secondName,
                  &x, &y, &destName, &destX, &destY)) {
            if (!Refused()) ShowTableError("Link 루아 읽기 실패 ", row);
            return;
        }
        if (mapName == nullptr) return;
        const std::string linkName = NaviScriptText(name);
        const std::string linkSecondName = NaviScriptText(secondName);
        NAVI_MAP_RECORD* owner = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        NAVI_MAP_RECORD* dest = m_manager.FindMapByName(NaviScriptText(destName).c_str());
        // Both ends must be known, so each link stored here has an owner and a destination map.
        if (owner == nullptr || dest == nullptr) continue;
        auto* link = new CNavi_Link(type, id, linkName.c_str(), linkSecondName.c_str(), x, y, owner, dest, destX, destY);
        link->SetIndex(index);
        owner->AddLink(link);
    }
}

void NaviDataLoader::LoadNpcLooks() {
    for (int32_t row = 1; row <= kLastLookRow; ++row) {
        const char* mapName = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        CNavi_Object::Look look{};
        if (!Call("queryNavi_PickNpc", "d>sddddddddddd", row, &mapName, &x, &y, &look[0], &look[1], &look[2],
                  &look[3], &look[4], &look[5], &look[6], &look[7], &look[8])) {
            if (!Refused()) ShowTableError("Failed to read Link lua ", row, "Error queryNavi_PickNpc ");
            return;
        }
        if (mapName == nullptr) return;
        NAVI_MAP_RECORD* map = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        if (map == nullptr) continue;
        // Looks are matched by cell, not by index. If several NPCs share a cell, only the first
        // one stored gets the look.
        if (CNavi_Object* npc = map->FindNpcAt(x, y)) npc->SetLook(look);
    }
}

void NaviDataLoader::LoadLinkDistances() {
    for (int32_t row = 1; row < kDistanceRowEnd; row += kDistanceRowStep) {
        const char* mapName = nullptr;
        int32_t count = 0;
        if (!Call("queryNavi_Distance_Map", "d>sd", row, &mapName, &count)) {
            if (!Refused()) ShowTableError("워프 길 정보 읽기 실패 ", row);
            return;
        }
        if (mapName == nullptr) return;
        NAVI_MAP_RECORD* map = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        if (map == nullptr) continue;
        int32_t failedInARow = 0;
        // The script's count is capped by kMaxInnerRows, so a huge value cannot keep the loop
        // going; zero or less skips the map.
        for (int32_t linkRow = 1; linkRow <= count && linkRow <= kMaxInnerRows; ++linkRow) {
            // Too many failures in a row end the whole table, not just this map. A single failed
            // row is passed over, and the next success restarts the count.
            if (Refused() || failedInARow >= kMaxFailedRowsInARow) return;
            int32_t linkIndex = 0;
            if (!Call("queryNavi_Distance_Link", "dd>d", row, linkRow, &linkIndex)) {
                ++failedInARow;
                continue;
            }
            failedInARow = 0;
            // An index this map does not have is ignored; its passes are then not queried at all.
            CNavi_Link* link = map->FindLink(linkIndex, true);
            if (link != nullptr) LoadLinkPasses(row, linkRow, *link, *map);
        }
    }
}

void NaviDataLoader::LoadLinkPasses(int32_t row, int32_t linkRow, CNavi_Link& link, NAVI_MAP_RECORD& map) {
    int32_t failedInARow = 0;
    for (int32_t passRow = 1; passRow <= kMaxInnerRows && failedInARow < kMaxFailedRowsInARow; ++passRow) {
        const char* kind = nullptr;
        int32_t targetIndex = 0;
        int32_t distance = 0;
        if (!Call("queryNavi_Distance_Pass", "ddd>sdd", row, linkRow, passRow, &kind, &targetIndex, &distance)) {
            // With the budget spent each further call would fail too, so there is no point in
            // counting up to the failure limit.
            if (Refused()) return;
            ++failedInARow;
            continue;
        }
        failedInARow = 0;
        if (kind == nullptr) return;
        const std::string kindText = NaviScriptText(kind);
        // The list has no count of its own: a null or "NULL" kind ends it, with kMaxInnerRows as
        // the upper bound.
        if (IsNullName(kindText)) return;
        // "P" leads to another link on the same map and goes to the inherited list. Other kinds
        // besides "P" and "E" are ignored without ending the list.
        if (kindText == "P") {
            if (CNavi_Link* target = map.FindLink(targetIndex, true)) link.AddLink({target, distance});
        } else if (kindText == "E") {
            // "E" indexes the links of the destination map, where the walk continues after
            // arrival. That map can be any one, so the links of all maps must be loaded before
            // this runs.
            NAVI_MAP_RECORD* dest = link.GetDestMap();
            CNavi_Link* target = dest != nullptr ? dest->FindLink(targetIndex, true) : nullptr;
            if (target != nullptr) link.AddOnward({target, distance});
        }
    }
}

void NaviDataLoader::LoadNpcDistances() {
    for (int32_t row = 1; row < kDistanceRowEnd; row += kDistanceRowStep) {
        const char* mapName = nullptr;
        int32_t count = 0;
        if (!Call("queryNavi_NpcDistance_Map", "d>sd", row, &mapName, &count)) {
            if (!Refused()) ShowTableError("Npc 워프 길 정보 읽기 실패 ", row);
            return;
        }
        if (mapName == nullptr) return;
        NAVI_MAP_RECORD* map = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        if (map == nullptr) continue;
        int32_t failedInARow = 0;
        for (int32_t npcRow = 1; npcRow <= count && npcRow <= kMaxInnerRows; ++npcRow) {
            if (Refused() || failedInARow >= kMaxFailedRowsInARow) return;
            int32_t npcIndex = 0;
            if (!Call("queryNavi_NpcDistance_Link", "dd>d", row, npcRow, &npcIndex)) {
                ++failedInARow;
                continue;
            }
            failedInARow = 0;
            // Works like LoadLinkDistances, except that the inner rows name NPCs and each pass
            // names the map of its link.
            if (CNavi_Object* npc = map->FindNpc(npcIndex, true)) LoadNpcPasses(row, npcRow, *npc);
        }
    }
}

void NaviDataLoader::LoadNpcPasses(int32_t row, int32_t npcRow, CNavi_Object& npc) {
    int32_t failedInARow = 0;
    for (int32_t passRow = 1; passRow <= kMaxInnerRows && failedInARow < kMaxFailedRowsInARow; ++passRow) {
        const char* mapName = nullptr;
        int32_t linkIndex = 0;
        int32_t distance = 0;
        if (!Call("queryNavi_NpcDistance_Pass", "ddd>sdd", row, npcRow, passRow, &mapName, &linkIndex, &distance)) {
            if (Refused()) return;
            ++failedInARow;
            continue;
        }
        failedInARow = 0;
        // Index and distance both zero end the list; a row with index 0 and distance 5 is still
        // processed.
        if (linkIndex == 0 && distance == 0) return;
        NAVI_MAP_RECORD* map = m_manager.FindMapByName(NaviScriptText(mapName).c_str());
        // If no map is found under the name, the index is taken as that of a scroll link.
        CNavi_Link* link = map != nullptr ? map->FindLink(linkIndex, true) : m_manager.FindScrollLink(linkIndex, true);
        if (link != nullptr) npc.AddLink({link, distance});
    }
}

void NaviDataLoader::LoadScrollLinks() {
    for (int32_t row = 1; row <= kLastScrollRow; ++row) {
        const char* name = nullptr;
        int32_t index = 0;
        int32_t id = 0;
        const char* destName = nullptr;
        int32_t destX = 0;
        int32_t destY = 0;
        if (!Call("queryNavi_Scroll", "d>sddsdd", row, &name, &index, &id, &destName, &destX, &destY)) {
            if (!Refused()) ShowTableError("Scroll 정보 읽기 실패 ", row);
            return;
        }
        // Rows without names have no end row of their own; they end the table.
        if (name == nullptr || destName == nullptr) return;
        const std::string scrollName = NaviScriptText(name);
        const std::string destMapName = NaviScriptText(destName);
        // Both names must be "NULL" to end the table. With only one of them the row goes on to the
        // map lookup and is skipped if that fails.
        if (IsNullName(scrollName) && IsNullName(destMapName)) return;
        NAVI_MAP_RECORD* dest = m_manager.FindMapByName(destMapName.c_str());
        if (dest == nullptr) continue;
        // The owner is null because GetOwnerMap asks the manager for type 400, and the cell 0, 0
        // is only a filler, as a scroll is not tied to a place.
        auto* scroll = new CNavi_Link(kNaviScrollLinkType, id, scrollName.c_str(), nullptr, 0, 0, nullptr, dest, destX,
                                      destY);
        scroll->SetIndex(index);
        // The manager gets the scroll before its passes are read, so a scroll whose passes fail is
        // kept, with fewer onward entries.
        m_manager.AddScrollLink(scroll);
        LoadScrollPasses(row, *scroll);
    }
}

void NaviDataLoader::LoadScrollPasses(int32_t row, CNavi_Link& scroll) {
    int32_t failedInARow = 0;
    for (int32_t passRow = 1; passRow <= kMaxInnerRows && failedInARow < kMaxFailedRowsInARow; ++passRow) {
        int32_t targetIndex = 0;
        int32_t distance = 0;
        if (!Call("queryNavi_Scroll_Pass", "dd>dd", row, passRow, &targetIndex, &distance)) {
            if (Refused()) return;
            ++failedInARow;
            continue;
        }
        failedInARow = 0;
        if (targetIndex == 0 && distance == 0) return;
        // The destination is not tested because LoadScrollLinks creates scrolls only with a known
        // one. The entries go to the onward list alone, since the walk starts on arrival.
        if (CNavi_Link* target = scroll.GetDestMap()->FindLink(targetIndex, true)) scroll.AddOnward({target, distance});
    }
}
