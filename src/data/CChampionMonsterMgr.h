#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct lua_State;
class CAbleToMakeEffect;

// The monsters drawn larger than normal and carrying extra effects, by job
// id: a size factor and a list of effect ids, filled once at start-up by the
// data script "System/monster_size_effect_van_new.lub" through its callbacks
// AddItem(jobId, scale) and AddEffect(jobId, effectId).
class CChampionMonsterMgr {
public:
    static constexpr const char* kScriptName = "System/monster_size_effect_van_new.lub";
    static constexpr const char* kBoxTitle = "ChampionMonsterMgr";

    class lcData {
    public:
        virtual ~lcData() = default;
        float m_scale = 0.0f;
        std::vector<int32_t> m_effectIds;  // in the order the script added them
    };

    virtual ~CChampionMonsterMgr() = default;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CChampionMonsterMgr* GetInstance() { return s_instance; }

    // Runs the data script in a state of its own. A load, run or `main`
    // failure shows the Lua error (or the script's own answer) in a box
    // titled "ChampionMonsterMgr" and gives false; entries added before the
    // failure stay.
    bool LoadScript();

    bool HasEntry(int32_t jobId) const { return m_table.count(jobId) != 0; }
    // The entry's size factor; 0 for a job id without an entry.
    float GetScale(int32_t jobId) const;
    // Launches the entry's effects on `actor` for `ownerId`, each through the
    // effect manager at the actor's position, or on the actor itself when the
    // manager makes nothing. Always -1.
    int32_t LaunchEffects(int32_t jobId, CAbleToMakeEffect* actor, int32_t ownerId) const;

    const std::map<int32_t, lcData>& GetTable() const { return m_table; }

private:
    CChampionMonsterMgr() = default;

    // Script callbacks; each answers (true, "good") or (false, reason).
    static int AddItem(lua_State* state);
    static int AddEffect(lua_State* state);

    inline static CChampionMonsterMgr* s_instance = nullptr;
    std::map<int32_t, lcData> m_table;
};
