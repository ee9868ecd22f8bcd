/*
 * Runs the item info script, whose calls to the native callbacks fill one entry per item id, and
 * merges the result into the client's item table. The callbacks are static and reach the entries
 * through s_instance, so CreateInstance has to come before LoadScript, and LoadScript before
 * SetItemInfo. Each callback checks its arguments before it stores anything, then hands the script
 * a success flag and a text. An entry comes into being when its id is first used, so the callbacks
 * for one item may run in any order.
 */
#include "data/CItemInfoMgr.h"

#include <lua.hpp>
#include <string>

#include "data/DataScript.h"
#include "script/LuaNumbers.h"

CItemInfoMgr* CItemInfoMgr::s_instance = nullptr;

namespace {

constexpr const char* kBoxTitle = "CItemInfoMgr";

// The checks of the callbacks address their arguments from the top of the
// stack: 1 is the last argument. A position below the first argument holds
// nothing.
bool HasArgument(lua_State* state, int fromTop) { return fromTop <= lua_gettop(state); }
// Lua's own test also accepts a string that converts to a number, so "512" passes as 512. The
// position is checked first because Lua does not allow a negative index below the stack's bottom.
bool IsItemInfoNumberArg(lua_State* state, int fromTop) {
    return HasArgument(state, fromTop) && lua_isnumber(state, -fromTop) != 0;
}
// Numbers pass as well, since Lua counts them as convertible to strings.
bool IsStringArg(lua_State* state, int fromTop) {
    return HasArgument(state, fromTop) && lua_isstring(state, -fromTop) != 0;
}
// Only a real boolean passes; nil and 0 are refused.
bool IsBooleanArg(lua_State* state, int fromTop) {
    return HasArgument(state, fromTop) && lua_isboolean(state, -fromTop);
}
int32_t ItemInfoNumberArg(lua_State* state, int fromTop) {
    return IsItemInfoNumberArg(state, fromTop) ? TruncateToInt32(lua_tonumber(state, -fromTop)) : 0;
}
// The text is copied out while the value is still on the Lua stack, which keeps the pointer valid.
// The copy ends at the first zero byte.
std::string StringArg(lua_State* state, int fromTop) {
    const char* text = HasArgument(state, fromTop) ? lua_tostring(state, -fromTop) : nullptr;
    return text != nullptr ? text : "";
}

// Returns the number of results for Lua. The two pushes shift every position counted from the top,
// so arguments have to be read before this call.
int Answer(lua_State* state, bool ok, const std::string& message) {
    lua_pushboolean(state, ok ? 1 : 0);
    lua_pushlstring(state, message.data(), message.size());
    return 2;
}
int Good(lua_State* state) { return Answer(state, true, "good"); }
int Fail(lua_State* state, const char* message) { return Answer(state, false, message); }

}  // namespace

bool CItemInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CItemInfoMgr();
    return true;
}

void CItemInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CItemInfoMgr::LoadScript() {
    static constexpr LuaNativeFunction kNatives[] = {
        {"AddItem", &CItemInfoMgr::AddItem},
        {"AddItemUnidentifiedDesc", &CItemInfoMgr::AddItemUnidentifiedDesc},
        {"AddItemIdentifiedDesc", &CItemInfoMgr::AddItemIdentifiedDesc},
        {"AddItemEffectInfo", &CItemInfoMgr::AddItemEffectInfo},
        {"AddItemIsCostume", &CItemInfoMgr::AddItemIsCostume},
    };
    // Entries are not cleared beforehand: a second run would replace names and numbers but add the
    // description lines again.
    return RunDataScript({kScriptName}, kNatives, this, kBoxTitle, MainResultCheck::kErrorFound);
}

void CItemInfoMgr::SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const {
    for (const auto& [itemId, data] : m_items) {
        ITEM_DESC& desc = table[itemId];
        desc.identifiedDisplayName = data.identifiedDisplayName;
        desc.identifiedResName = data.identifiedResName;
        // Lines are added behind those already in the table, while names and numbers are replaced:
        // two lines there and three here make five.
        desc.identifiedDescLines.insert(desc.identifiedDescLines.end(), data.identifiedDescLines.begin(),
                                        data.identifiedDescLines.end());
        desc.unidentifiedDisplayName = data.unidentifiedDisplayName;
        desc.unidentifiedResName = data.unidentifiedResName;
        desc.unidentifiedDescLines.insert(desc.unidentifiedDescLines.end(),
                                          data.unidentifiedDescLines.begin(),
                                          data.unidentifiedDescLines.end());
        desc.slotCount = data.slotCount;
        desc.classNum = data.classNum;
    }
}

int32_t CItemInfoMgr::IsCostume(int32_t itemId) { return m_items[itemId].isCostume; }

// An entry whose effect was never set gives the default 0, not -1.
int32_t CItemInfoMgr::GetEffectInfo(int32_t itemId) const {
    const auto found = m_items.find(itemId);
    return found != m_items.end() ? found->second.effectInfo : -1;
}

// Positions count from the last argument while the messages count from the first, so position p is
// reported as 8 - p: a bad position 3, the identified resource name, is named as the 5th.
int CItemInfoMgr::AddItem(lua_State* state) {
    // Arguments from the top: 7 slot count ... 1 class number; 7 is the id.
    const int32_t itemId = ItemInfoNumberArg(state, 7);
    const auto fail = [state, itemId](const char* message) {
        return Answer(state, false, std::string(message) + " [itemID:" + std::to_string(itemId) + "]");
    };
    if (!IsItemInfoNumberArg(state, 1)) return Fail(state, "7th argment is must number");
    if (!IsItemInfoNumberArg(state, 2)) return fail("6th argment is must number");
    if (!IsStringArg(state, 3)) return fail("5th argment is must string");
    if (!IsStringArg(state, 4)) return fail("4th argment is must string");
    if (!IsStringArg(state, 5)) return fail("3th argment is must string");
    if (!IsStringArg(state, 6)) return fail("2nd argment is must string");
    if (!IsItemInfoNumberArg(state, 7)) return fail("1st argment is must number");
    if (s_instance == nullptr) return Good(state);
    // A repeated id overwrites the six values below and keeps the entry's description lines,
    // costume flag and effect.
    lcData& data = s_instance->m_items[itemId];
    data.unidentifiedDisplayName = StringArg(state, 6);
    data.unidentifiedResName = StringArg(state, 5);
    data.identifiedDisplayName = StringArg(state, 4);
    data.identifiedResName = StringArg(state, 3);
    data.slotCount = ItemInfoNumberArg(state, 2);
    data.classNum = ItemInfoNumberArg(state, 1);
    return Good(state);
}

int CItemInfoMgr::AddItemUnidentifiedDesc(lua_State* state) {
    if (!IsStringArg(state, 1)) return Fail(state, "2nd argment is must string");
    if (!IsItemInfoNumberArg(state, 2)) return Fail(state, "1st argment is must number");
    if (s_instance != nullptr) {
        // Each call adds one line, so the script's call order is the order of the text.
        s_instance->m_items[ItemInfoNumberArg(state, 2)].unidentifiedDescLines.push_back(StringArg(state, 1));
    }
    return Good(state);
}

int CItemInfoMgr::AddItemIdentifiedDesc(lua_State* state) {
    if (!IsStringArg(state, 1)) return Fail(state, "2nd argment is must string");
    if (!IsItemInfoNumberArg(state, 2)) return Fail(state, "1st argment is must number");
    if (s_instance != nullptr) {
        s_instance->m_items[ItemInfoNumberArg(state, 2)].identifiedDescLines.push_back(StringArg(state, 1));
    }
    return Good(state);
}

int CItemInfoMgr::AddItemEffectInfo(lua_State* state) {
    if (!IsItemInfoNumberArg(state, 1)) return Fail(state, "2nd argment is must number");
    if (!IsItemInfoNumberArg(state, 2)) return Fail(state, "1st argment is must number");
    if (s_instance != nullptr) s_instance->m_items[ItemInfoNumberArg(state, 2)].effectInfo = ItemInfoNumberArg(state, 1);
    return Good(state);
}

int CItemInfoMgr::AddItemIsCostume(lua_State* state) {
    if (!IsBooleanArg(state, 1)) return Fail(state, "2nd argment is must boolean");
    if (!IsItemInfoNumberArg(state, 2)) return Fail(state, "1st argment is must number");
    if (s_instance != nullptr) {
        // Index -1 is the argument checked above as position 1.
        s_instance->m_items[ItemInfoNumberArg(state, 2)].isCostume = lua_toboolean(state, -1) != 0 ? 1 : 0;
    }
    return Good(state);
}
