// The skill effect answers of the client state: begin, hit and caster
// effects with the caster's action, the effects a data script describes, the
// skinned-model skill tables and the status icon images.

#include <string>

#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "app/SkillEffectTables.h"
#include "script/CLuaBridge.h"

namespace {

// Both skill value tables get this many slots, so the ids they can hold run from 0 to 5389.
constexpr int32_t kSkillValueCount = 5390;
// A row's hit effect of 12 is open to replacement by hit kind; GetSkillAttackEffectParams leaves
// other ids alone.
constexpr int32_t kGenericHitEffect = 12;

// Caster actions that a few skills always start from, in the attack and in
// the use table; every other skill starts from the table's default.
bool IsComboFinishSkill(int32_t skillId) {
    switch (skillId) {
        case 3011:
        case 3013:
        case 3014:
        case 3015:
        case 3016:
        case 3017:
        case 3018:
        case 3021:
        case 3026:
        case 3027:
        case 3029:
            return true;
        default:
            return false;
    }
}

// The attack presets differ from the use presets: 3005 starts from 8 here but from 36 in
// PresetUseAction, while 3006 gives 36 in both. A skill changed in one function usually has to be
// checked in the other.
int32_t PresetAttackAction(int32_t skillId) {
    if (skillId == 3006 || skillId == 3009) return 36;
    if (IsComboFinishSkill(skillId)) return 37;
    return 8;
}

int32_t PresetUseAction(int32_t skillId) {
    switch (skillId) {
        case 3004:
            return 9;
        case 3005:
        case 3006:
        case 3007:
        case 3009:
        case 3020:
        case 3022:
        case 3023:
            return 36;
        default:
            // The ids in the cases above are not combo finish ids, so the order of the two checks
            // does not affect the result.
            return IsComboFinishSkill(skillId) ? 37 : 7;
    }
}

// The hit kind of a skill-damage notification picks the kind-specific hit
// effect in place of the generic one.
int32_t HitEffectForKind(int32_t hitKind) {
    // The ids do not rise with the kind: 2 gives 56 and 3 gives 55, 5 gives 59 and 6 gives 58. An
    // offset added to the kind cannot replace the switch.
    switch (hitKind) {
        case 1:
            return 54;
        case 2:
            return 56;
        case 3:
            return 55;
        case 4:
            return 57;
        case 5:
            return 59;
        case 6:
            return 58;
        default:
            return kGenericHitEffect;
    }
}

bool IsMountedIconJob(int32_t job) {
    // The ranges include both ends: 4049 matches, 4050 does not.
    return (job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || (job >= 4238 && job <= 4244);
}

int32_t GetSkillValue(const std::vector<int32_t>& table, int32_t skillId) {
    // Compared unsigned so that negative ids fall out too; an unfilled
    // table answers -1 as well.
    if (static_cast<uint32_t>(skillId) >= table.size()) return -1;
    // Slots that were never filled hold -1 too, so a caller cannot tell an id outside the table
    // from one without a value.
    return table[static_cast<size_t>(skillId)];
}

// Calls a script function of signature "d>s" and copies the answer; empty
// when the call fails.
std::string CallNameQuery(CLuaBridge* lua, const char* function, int32_t skillId) {
    // The result is returned as a std::string, so it stays valid through the further script calls
    // that the launch functions make.
    const char* name = "";
    if (lua == nullptr || !lua->CallFunc(function, "d>s", skillId, &name) || name == nullptr) return {};
    return name;
}

// True when the data scripts describe the skill entirely; a failed call
// counts as no.
bool ScriptDescribesSkill(CLuaBridge* lua, int32_t skillId) {
    // Starts as false, so a call that succeeds without writing an answer also counts as not
    // described.
    bool described = false;
    if (lua == nullptr || !lua->CallFunc("HaveSkillEffectInfo", "d>b", skillId, &described)) return false;
    return described;
}

}  // namespace

// Answers -1 both for a skill the scripts do not describe and for one they describe without a
// begin effect; callers treat -1 as "use the tables".
int32_t CClientState::GetBeginEffectId(int32_t skillId) {
    int32_t effectId = -1;
    // This also covers a null script bridge, which makes the call below legal without a check of
    // its own.
    if (!ScriptDescribesSkill(m_luaState, skillId)) return -1;
    m_luaState->CallFunc("GetBeginEffectID", "d>d", skillId, &effectId);
    return effectId;
}

// Works from weakest to strongest source: the presets, then the table row, while a script's begin
// effect ends the search early. Although it reads like a query, it also plays the row's sound, so
// calling it twice plays the sound twice.
void CClientState::GetSkillAttackEffectParams(int32_t skillId, int32_t* hitEffectId, int32_t* action,
                                              int32_t hitKind, int32_t casterJob) {
    *hitEffectId = 16;
    *action = PresetAttackAction(skillId);

    const int32_t beginEffect = GetBeginEffectId(skillId);
    if (beginEffect != -1) {
        *hitEffectId = beginEffect;
        // The preset action stays, and neither the row's sound nor the hit kind applies, even if
        // the script answers 12.
        return;
    }

    if (const SkillAttackEffectRow* row = FindSkillAttackEffectRow(skillId)) {
        *hitEffectId = row->hitEffectId;
        *action = row->action;
        // The variant replaces only the hit effect; the row's action stays as set above.
        if (row->variant == SkillAttackVariant::kMinEffect && m_minEffect == 1) *hitEffectId = 1430;
        if (row->variant == SkillAttackVariant::kCasterJob && casterJob >= 4016) *hitEffectId = 510;
        if (row->sound != nullptr) GetSkillEffectLaunch().PlayWave(row->sound);
    }

    // Runs last because the 12 can only come from the row, the default being 16. A row with 12 and
    // hit kind 4 ends as 57; with hit kind 0 it stays 12.
    if (*hitEffectId == kGenericHitEffect) *hitEffectId = HitEffectForKind(hitKind);
}

// The same order of sources as for attacks, but with no variants, sound or hit kind.
void CClientState::GetSkillEffectParams(int32_t skillId, int32_t* casterEffectId, int32_t* action) {
    *casterEffectId = 16;
    *action = PresetUseAction(skillId);

    const int32_t beginEffect = GetBeginEffectId(skillId);
    if (beginEffect != -1) {
        *casterEffectId = beginEffect;
        return;
    }

    if (const SkillUseEffectRow* row = FindSkillUseEffectRow(skillId)) {
        *casterEffectId = row->casterEffectId;
        *action = row->action;
    }
}

// Returns false when the scripts do not describe the skill or the effect count cannot be read;
// single effects that fail are skipped and do not change the result.
bool CClientState::LaunchScriptSkillEffects(int32_t skillId, int32_t /*level*/, CAbleToMakeEffect* caster,
                                            CAbleToMakeEffect* target) {
    SkillEffectLaunch& launch = GetSkillEffectLaunch();
    // A missing actor is stood for by id 0, and a missing caster by a default position, so effects
    // for the effect manager can still launch.
    const int32_t casterId = caster != nullptr ? launch.GetActorId(caster) : 0;
    const C3dVector casterPos = caster != nullptr ? launch.GetActorPosition(caster) : C3dVector{};
    const int32_t targetId = target != nullptr ? launch.GetActorId(target) : 0;

    if (!ScriptDescribesSkill(m_luaState, skillId)) return false;

    const std::string wave = CallNameQuery(m_luaState, "GetEffectWaveFileName", skillId);
    if (!wave.empty()) launch.PlayWave(wave.c_str());

    int32_t count = 0;
    if (!m_luaState->CallFunc("GetEffectNum", "d>d", skillId, &count)) return false;

    // The script numbers its effects from 1, so the last index equals the count; a count of zero
    // or less launches nothing.
    for (int32_t index = 1; index <= count; ++index) {
        int32_t effectId = -1;
        if (!m_luaState->CallFunc("GetEffectID", "dd>d", skillId, index, &effectId) || effectId == -1)
            continue;
        if (launch.IsRegistered(effectId)) {
            // The second id is sent only for a distinct target: caster 100 with target 200 sends
            // 200, caster 100 with target 100 sends 0.
            const int32_t secondId = targetId == casterId ? 0 : targetId;
            launch.LaunchManagerEffect(casterId, effectId, casterPos, secondId, -1, 0);
            continue;
        }
        // Effects outside the effect manager need an actor to hang on, so they are dropped without
        // a caster.
        if (caster == nullptr) continue;
        CGameObject* effect = launch.LaunchOnActor(caster, effectId);
        if (effect == nullptr) continue;
        bool onTarget = false;
        // The script is asked by skill and not by effect index, so the answer concerns the skill
        // as a whole.
        m_luaState->CallFunc("IsOnTarget", "d>b", skillId, &onTarget);
        if (onTarget && target != nullptr) SkillEffectLaunch::AimAt(effect, launch.GetActorPosition(target));
    }
    return true;
}

// The target must not be null, as its id and position are read unchecked; LaunchSkillTargetEffects
// tests it before calling.
bool CClientState::LaunchScriptTargetEffects(int32_t skillId, int32_t /*level*/,
                                             CAbleToMakeEffect* /*caster*/, CAbleToMakeEffect* target) {
    if (!ScriptDescribesSkill(m_luaState, skillId)) return false;
    SkillEffectLaunch& launch = GetSkillEffectLaunch();

    const std::string wave = CallNameQuery(m_luaState, "GetTargetEffectWaveFileName", skillId);
    if (!wave.empty()) launch.PlayWave(wave.c_str());

    int32_t count = 0;
    // Still true, because the skill is described: LaunchSkillTargetEffects then leaves its own
    // tables alone even though no effect was shown.
    if (!m_luaState->CallFunc("GetTargetEffectNum", "d>d", skillId, &count) || count <= 0) return true;

    for (int32_t index = 1; index <= count; ++index) {
        int32_t effectId = -1;
        m_luaState->CallFunc("GetTargetEffectID", "dd>d", skillId, index, &effectId);
        if (effectId == -1) continue;
        if (launch.IsRegistered(effectId)) {
            launch.LaunchManagerEffect(launch.GetActorId(target), effectId, launch.GetActorPosition(target),
                                       0, -1, 0);
        } else {
            launch.LaunchOnActor(target, effectId);
        }
    }
    return true;
}

// Uses the same wave query as LaunchScriptSkillEffects, but its own count and ids. Nothing here
// belongs to an actor, so the owner id is 0.
bool CClientState::LaunchScriptGroundEffects(int32_t skillId, float x, float y, float z) {
    if (!ScriptDescribesSkill(m_luaState, skillId)) return false;
    SkillEffectLaunch& launch = GetSkillEffectLaunch();

    const std::string wave = CallNameQuery(m_luaState, "GetEffectWaveFileName", skillId);
    if (!wave.empty()) launch.PlayWave(wave.c_str());

    int32_t count = 0;
    if (!m_luaState->CallFunc("GetGroundEffectNum", "d>d", skillId, &count)) return true;

    const C3dVector point{x, y, z};
    for (int32_t index = 1; index <= count; ++index) {
        int32_t effectId = -1;
        m_luaState->CallFunc("GetGroundEffectID", "dd>d", skillId, index, &effectId);
        if (effectId == -1) continue;
        if (launch.IsRegistered(effectId)) {
            launch.LaunchManagerEffect(0, effectId, point, 0, -1, 0);
        } else {
            // A dummy launcher outlives its effect by ten frames.
            launch.MakeDummyEffectLauncher(point, effectId, launch.GetEffectDuration(effectId) + 10, 0);
        }
    }
    return true;
}

void CClientState::InitSkillEffectIdTables() {
    // Assigning the whole range first drops earlier contents, so a repeated call rebuilds the
    // tables. Entry ids index directly and must lie below kSkillValueCount; for a repeated id the
    // later entry wins.
    m_skillValueB.assign(kSkillValueCount, -1);
    m_skillValueA.assign(kSkillValueCount, -1);
    for (const SkillValueEntry& entry : GetSkillValueBEntries()) {
        m_skillValueB[static_cast<size_t>(entry.skillId)] = entry.value;
    }
    for (const SkillValueEntry& entry : GetSkillValueAEntries()) {
        m_skillValueA[static_cast<size_t>(entry.skillId)] = entry.value;
    }
}

int32_t CClientState::GetSkillValueB(int32_t skillId) const { return GetSkillValue(m_skillValueB, skillId); }

int32_t CClientState::GetSkillValueA(int32_t skillId) const { return GetSkillValue(m_skillValueA, skillId); }

// The script's answer wins over the table. A name from the script points into a member and is good
// only until the next call here that the script answers; null means neither source has an icon.
const char* CClientState::GetStatusIconImageName(int32_t statusId, int32_t iconType) {
    const char* scriptName = "";
    if (m_luaState != nullptr &&
        m_luaState->CallFunc("GetEFSTImgFileName", "dd>s", statusId, iconType, &scriptName) &&
        scriptName != nullptr && scriptName[0] != '\0') {
        // The script's text lives only until the next script call.
        m_statusIconScriptName = scriptName;
        return m_statusIconScriptName.c_str();
    }

    const StatusIconRow* row = FindStatusIconRow(iconType, statusId);
    if (row == nullptr) return nullptr;
    // Only rows with a second name depend on the job: job 4047 gets the plain name, job 4050 the
    // unmounted one.
    if (row->unmountedName != nullptr && !IsMountedIconJob(GetMountedJob())) return row->unmountedName;
    return row->name;
}
