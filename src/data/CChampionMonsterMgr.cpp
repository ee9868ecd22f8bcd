/*
 * Keeps a size factor and effect list per monster job id, filled by two script callbacks and read
 * when a monster is scaled or given its effects. The callbacks write through the static instance,
 * so it has to be created before the script is loaded. Within the script, a job's AddItem has to
 * precede its AddEffect calls.
 */
#include "data/CChampionMonsterMgr.h"

#include <lua.hpp>

#include <new>
#include <string>

#include "app/SkillEffectLaunch.h"
#include "data/DataScript.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "script/LuaNumbers.h"

namespace {

// The callbacks address their arguments from the top of the stack (1 is the
// last argument), so extra leading arguments are ignored.
bool IsNumberArg(lua_State* state, int fromTop) {
    // The depth test comes first because a negative index below the bottom of the stack is not
    // valid for Lua. lua_isnumber also accepts text that converts to a number.
    return fromTop <= lua_gettop(state) && lua_isnumber(state, -fromTop) != 0;
}
double NumberArg(lua_State* state, int fromTop) { return lua_tonumber(state, -fromTop); }

int Answer(lua_State* state, bool ok, const char* message) {
    lua_pushboolean(state, ok ? 1 : 0);
    lua_pushstring(state, message);
    return 2;
}

// Checks the two numeric arguments of a callback, the last one first.
const char* CheckTwoNumbers(lua_State* state) {
    if (!IsNumberArg(state, 1)) return "2nd argment is must number";
    if (!IsNumberArg(state, 2)) return "1st argment is must number";
    return nullptr;
}

}  // namespace

// Creates an empty table only; the script is loaded by a separate call.
bool CChampionMonsterMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CChampionMonsterMgr();
    return s_instance != nullptr;
}

void CChampionMonsterMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CChampionMonsterMgr::LoadScript() {
    static constexpr LuaNativeFunction kNatives[] = {
        {"AddItem", &CChampionMonsterMgr::AddItem},
        {"AddEffect", &CChampionMonsterMgr::AddEffect},
    };
    return RunDataScript({kScriptName}, kNatives, this, kBoxTitle, MainResultCheck::kErrorFound);
}

float CChampionMonsterMgr::GetScale(int32_t jobId) const {
    const auto found = m_table.find(jobId);
    return found != m_table.end() ? found->second.m_scale : 0.0f;
}

int32_t CChampionMonsterMgr::LaunchEffects(int32_t jobId, CAbleToMakeEffect* actor, int32_t ownerId) const {
    const auto found = m_table.find(jobId);
    if (found == m_table.end()) return -1;
    SkillEffectLaunch& launch = GetSkillEffectLaunch();
    // Effects start in script order, and the actor's position is read anew for each one.
    for (const int32_t effectId : found->second.m_effectIds) {
        const C3dVector position = launch.GetActorPosition(actor);
        if (launch.LaunchManagerEffect(ownerId, effectId, position, 0, -1, 0) == nullptr) {
            launch.LaunchOnActor(actor, effectId);
        }
    }
    return -1;
}

int CChampionMonsterMgr::AddItem(lua_State* state) {
    if (const char* error = CheckTwoNumbers(state)) return Answer(state, false, error);
    if (s_instance != nullptr) {
        // For AddItem(1002, 1.5) the scale is 1 from the top and the job id 2 from the top.
        const int32_t jobId = TruncateToInt32(NumberArg(state, 2));
        // The first scale for a job id stands; a repeated AddItem changes nothing and still
        // answers "good".
        const auto [entry, inserted] = s_instance->m_table.try_emplace(jobId);
        if (inserted) entry->second.m_scale = static_cast<float>(NumberArg(state, 1));
    }
    return Answer(state, true, "good");
}

int CChampionMonsterMgr::AddEffect(lua_State* state) {
    if (const char* error = CheckTwoNumbers(state)) return Answer(state, false, error);
    if (s_instance != nullptr) {
        const auto found = s_instance->m_table.find(TruncateToInt32(NumberArg(state, 2)));
        // An effect for a job id without an entry is dropped, and the script still gets "good".
        // Repeated effect ids are kept, so each is launched again.
        if (found != s_instance->m_table.end()) {
            found->second.m_effectIds.push_back(TruncateToInt32(NumberArg(state, 1)));
        }
    }
    return Answer(state, true, "good");
}
