// The effect tuning of a map: the map's effect-tool script names global
// tables after the map, and its reader functions walk them and call the
// effect-tool natives (EffectToolNatives.h) on the effects that the world
// placed.

#include <string>
#include <string_view>

#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "script/CLuaBridge.h"

namespace {

constexpr std::string_view kEffectToolFolder = "Lua Files\\EffectTool\\";
// The instance copy prefix: three characters that start this many positions
// before the last '@', when the '@' stands at least this far in.
constexpr size_t kInstancePrefixDistance = 4;
constexpr size_t kInstancePrefixLength = 3;

// The table versions that have readers.
constexpr int32_t kEffectToolVersion0 = 0;
constexpr int32_t kEffectToolVersion1 = 1;
constexpr int32_t kEffectToolVersion2 = 2;

// A global name may not hold an '@': the first one goes.
std::string WithoutFirstAtSign(std::string name) {
    if (const size_t at = name.find('@'); at != std::string::npos) name.erase(at, 1);
    return name;
}

// Calls the reader function `reader` with the table name; a failed call has
// shown its error already.
void CallReader(CLuaBridge& script, const char* reader, const std::string& tableName) {
    script.CallFunc(reader, "s", tableName.c_str());
}

}  // namespace

std::string CEffectMgr::GetEffectMapName(std::string_view worldName) {
    std::string name(worldName);
    const size_t at = name.rfind('@');
    if (at != std::string::npos && at >= kInstancePrefixDistance)
        name.erase(at - kInstancePrefixDistance, kInstancePrefixLength);
    if (const size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

std::string CEffectMgr::MakeMapTableName(std::string_view map, std::string_view suffix) {
    std::string name = "_";
    name += map;
    name += '_';
    name += suffix;
    return WithoutFirstAtSign(std::move(name));
}

std::string CEffectMgr::MakeEffectTableName(std::string_view map) { return MakeMapTableName(map, "Effect"); }

std::string CEffectMgr::MakeEmitterTableName(std::string_view map) {
    return MakeMapTableName(map, "emitterInfo");
}

bool CEffectMgr::IsMapEffectInfoLoaded(CLuaBridge& script, std::string_view map) {
    bool exists = false;
    const std::string versionName = MakeMapTableName(map, "effect_version");
    if (script.CallFunc("IsExistValue", "s>b", versionName.c_str(), &exists) && exists) return true;
    exists = false;
    const std::string emitterName = MakeEmitterTableName(map);
    return script.CallFunc("IsExistValue", "s>b", emitterName.c_str(), &exists) && exists;
}

void CEffectMgr::ReadMapEffectInfoV1(CLuaBridge& script, std::string_view map) {
    CallReader(script, "ReadEmitterInfoz_ver_1_0", MakeEmitterTableName(map));
    CallReader(script, "ReadEffectInfoz", MakeEffectTableName(map));
}

void CEffectMgr::ReadMapEffectInfoV2(CLuaBridge& script, std::string_view map) {
    CallReader(script, "ReadEmitterInfoz", MakeEmitterTableName(map));
    CallReader(script, "ReadMagicFloorInfoz", MakeMapTableName(map, "magicfloorInfo"));
    CallReader(script, "ReadEvilsPawInfoz", MakeMapTableName(map, "evilsPawInfo"));
    CallReader(script, "ReadAnimatedEmitterInfoz", MakeMapTableName(map, "animatedEmitterInfo"));
    CallReader(script, "ReadEZ2STRInfoz", MakeMapTableName(map, "ez2strInfo"));
}

// The script path cannot leave the client folder: the map name holds no '.'
// (GetEffectMapName cuts there), so it cannot step out of the effect-tool
// folder, and LoadScript refuses disk names that are rooted or that leave
// the client folder.
void CEffectMgr::LoadMapEffectInfo(std::string_view worldName) {
    if (m_toolKinds.empty()) return;
    CLuaBridge* script = GetClientState().m_luaState;
    if (script == nullptr) return;
    const std::string map = GetEffectMapName(worldName);
    if (map.empty()) return;
    const std::string scriptPath = std::string(kEffectToolFolder) + map;
    if (!IsMapEffectInfoLoaded(*script, map) && !script->LoadScript(scriptPath, true, false)) return;

    int32_t version = 0;
    const std::string versionName = MakeMapTableName(map, "effect_version");
    if (!script->CallFunc("GetValue", "s>d", versionName.c_str(), &version)) version = 0;
    switch (version) {
        case kEffectToolVersion0:
        case kEffectToolVersion1:
            ReadMapEffectInfoV1(*script, map);
            break;
        case kEffectToolVersion2:
            ReadMapEffectInfoV2(*script, map);
            break;
        default:
            break;
    }
}
