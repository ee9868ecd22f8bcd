/*
 * Keeps the town markers declared by a data script and hands them out one at a time. LoadScript
 * runs the script with a single native; each script call passes through AddTownInfoNative, which
 * checks the arguments, into AddTownInfo, which files the marker under its map's name. GetTownInfo
 * reads that same table, so CreateInstance and LoadScript come first.
 */
#include "data/CTownInfoMgr.h"

#include <array>

#include "data/DataScript.h"

CTownInfoMgr* CTownInfoMgr::s_instance = nullptr;

namespace {

const std::array<LuaNativeFunction, 1> kTownNatives = {{
    {"AddTownInfo", CTownInfoMgr::AddTownInfoNative},
}};

// Indexed by kind, so the order is fixed: entry 8 is the warp icon, matching kKindWarp. A list
// shorter than kKindCount would still compile but end in null pointers, from which IconOf cannot
// build a string.
const std::array<const char*, CTownInfoMgr::kKindCount> kIcons = {
    "유저인터페이스\\Information\\Store.bmp",      "유저인터페이스\\Information\\Weaponshop.bmp",
    "유저인터페이스\\Information\\ArmorShops.bmp", "유저인터페이스\\Information\\Smithy.bmp",
    "유저인터페이스\\Information\\Guide.bmp",      "유저인터페이스\\Information\\Inn.bmp",
    "유저인터페이스\\Information\\ruvez.bmp",      "유저인터페이스\\Information\\style.bmp",
    "유저인터페이스\\Information\\warp.bmp",       "유저인터페이스\\minimap\\Quest.bmp",
};

}  // namespace

bool CTownInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CTownInfoMgr();
    if (s_instance->m_initialised) return true;
    DestroyInstance();
    return false;
}

void CTownInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CTownInfoMgr::LoadScript() {
    return RunDataScript({"System/Towninfo.lub"}, kTownNatives, this, "CTownInfoMgr",
                         MainResultCheck::kErrorFound);
}

std::string CTownInfoMgr::IconOf(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) return std::string();
    return kIcons[static_cast<size_t>(kind)];
}

void CTownInfoMgr::AddTownInfo(const std::string& mapName, const std::string& markerName, int32_t x,
                               int32_t y, int32_t kind) {
    std::string icon = IconOf(kind);
    if (icon.empty()) return;
    m_towns[mapName].push_back(TownInfoEntry{kind, markerName, x, y, std::move(icon)});
}

TownInfoEntry CTownInfoMgr::GetTownInfo(const std::string& mapName, uint32_t index) const {
    // Without a dot, find gives npos and substr keeps the whole name. AddTownInfo stores names
    // uncut, so the script has to give them without an extension.
    const auto found = m_towns.find(mapName.substr(0, mapName.find('.')));
    if (found == m_towns.end() || index >= found->second.size()) return TownInfoEntry{};
    return found->second[index];
}

int CTownInfoMgr::AddTownInfoNative(lua_State* state) {
    const DataScriptArgs args(state, 5);
    // Checked from the last argument to the first: with several wrong ones, the highest-numbered
    // is reported.
    if (!args.IsNumber(5)) return AnswerFailure(state, "5th argment is must number");
    if (!args.IsNumber(4)) return AnswerFailure(state, "4th argment is must number");
    if (!args.IsNumber(3)) return AnswerFailure(state, "3th argment is must number");
    if (!args.IsString(2)) return AnswerFailure(state, "2nd argment is must string");
    if (!args.IsString(1)) return AnswerFailure(state, "1st argment is must string");
    DataScriptOwner<CTownInfoMgr>(state).AddTownInfo(args.Text(1), args.Text(2), args.Integer(3),
                                                     args.Integer(4), args.Integer(5));
    return AnswerGood(state);
}
