/*
 * Fills one manager with the flight rules from its data script and then answers lookups from them.
 * CreateInstance makes the object and runs LoadScript, which passes the three natives and the
 * object itself as owner to the script run. Each native checks its arguments, gets that owner back
 * through the Lua state and inserts into one of its sets.
 */
#include "data/CPrivateAirplaneMgr.h"

#include <array>
#include <iterator>

#include "data/DataScript.h"

CPrivateAirplaneMgr* CPrivateAirplaneMgr::s_instance = nullptr;

namespace {

const std::array<LuaNativeFunction, 3> kAirplaneNatives = {{
    {"InsertStartableMap", CPrivateAirplaneMgr::InsertStartableMap},
    {"InsertEndableMap", CPrivateAirplaneMgr::InsertEndableMap},
    {"InsertNeedItem", CPrivateAirplaneMgr::InsertNeedItem},
}};

}  // namespace

bool CPrivateAirplaneMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CPrivateAirplaneMgr();
    if (s_instance->m_initialised && s_instance->LoadScript()) return true;
    // A partly filled manager is not kept, so GetInstance returns null after a failed load.
    DestroyInstance();
    return false;
}

void CPrivateAirplaneMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CPrivateAirplaneMgr::LoadScript() {
    return RunDataScript({"System\\PrivateAirplane_Vantor.lub"}, kAirplaneNatives, this,
                         "CPrivateAirplaneMgr", MainResultCheck::kErrorColon);
}

int32_t CPrivateAirplaneMgr::GetNeedItem(int32_t index) const {
    if (index < 0 || index >= GetNeedItemCount()) return 0;
    // A set has no indexing, so this walks up from the smallest id: after inserts of 7, 3 and 7
    // the count is 2, index 0 gives 3 and index 1 gives 7.
    return *std::next(m_needItems.begin(), index);
}

int CPrivateAirplaneMgr::InsertStartableMap(lua_State* state) {
    const DataScriptArgs args(state, 1);
    if (!args.IsString(1)) return AnswerFailure(state, "[InsertStartableMap] argument 1st is must string");
    // Lookups must carry the suffix too: "prontera" from the script is stored as "prontera.gat".
    DataScriptOwner<CPrivateAirplaneMgr>(state).m_startableMaps.insert(args.Text(1) + ".gat");
    return AnswerGood(state);
}

int CPrivateAirplaneMgr::InsertEndableMap(lua_State* state) {
    const DataScriptArgs args(state, 1);
    if (!args.IsString(1)) return AnswerFailure(state, "[InsertEndableMap] argument 1st is must string");
    DataScriptOwner<CPrivateAirplaneMgr>(state).m_endableMaps.insert(args.Text(1) + ".gat");
    return AnswerGood(state);
}

int CPrivateAirplaneMgr::InsertNeedItem(lua_State* state) {
    const DataScriptArgs args(state, 2);
    if (!args.IsString(2)) return AnswerFailure(state, "[InsertNeedItem] argument 1st is must string");
    DataScriptOwner<CPrivateAirplaneMgr>(state).m_needItems.insert(args.Integer(1));
    return AnswerGood(state);
}
