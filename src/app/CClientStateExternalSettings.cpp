// The limits that differ between the country services and between the live
// and test servers (level caps, whether the Doram race can be made, level
// aura effects) come from one settings script per service and server type.

#include <string>
#include <string_view>
#include <utility>

#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "script/CLuaBridge.h"

namespace {

constexpr int32_t kTestServerType = 1;
constexpr int32_t kLocalServerType = 2;
constexpr int32_t kPrimaryServerType = 0;
constexpr int32_t kMissingValue = -1;

constexpr const char* kLevelTable = "MaxLevelTable";
constexpr const char* kSettingsError = "Error ExternSettings Value";

// The settings scripts of the services other than korea: the test server's
// and the other servers' script.
struct ServiceSettingsScripts {
    int32_t serviceType;
    const char* testServer;
    const char* otherServers;
};

constexpr ServiceSettingsScripts kServiceScripts[] = {
    {1, "Lua Files\\service_usa\\ExternalSettings_usa_van", "Lua Files\\service_usa\\ExternalSettings_usa"},
    {2, "Lua Files\\service_japan\\ExternalSettings_jp_van", "Lua Files\\service_japan\\ExternalSettings_jp"},
    {3, "Lua Files\\service_china\\ExternalSettings_ch_van", "Lua Files\\service_china\\ExternalSettings_ch"},
    {4, "Lua Files\\service_taiwan\\ExternalSettings_tw_van",
     "Lua Files\\service_taiwan\\ExternalSettings_tw"},
    {5, "Lua Files\\service_thailand\\ExternalSettings_th_van",
     "Lua Files\\service_thailand\\ExternalSettings_th"},
    {6, "Lua Files\\service_indonesia\\ExternalSettings_id_van",
     "Lua Files\\service_indonesia\\ExternalSettings_id"},
    {7, "Lua Files\\service_philippine\\ExternalSettings_ph_van",
     "Lua Files\\service_philippine\\ExternalSettings_ph"},
    {12, "Lua Files\\service_brazil\\ExternalSettings_br_van",
     "Lua Files\\service_brazil\\ExternalSettings_br"},
    {15, "Lua Files\\service_vietnam\\ExternalSettings_vn_van",
     "Lua Files\\service_vietnam\\ExternalSettings_vn"},
    {18, "Lua Files\\service_france\\ExternalSettings_fr_van",
     "Lua Files\\service_france\\ExternalSettings_fr"},
};

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// The korea service has a script for the QM flavour of each server type.
const char* KoreaSettingsScript(int32_t serverType, const std::string& flavour) {
    if (serverType == kTestServerType) {
        return Contains(flavour, "QmVantor") ? "Lua Files\\service_korea\\ExternalSettings_kr_van_qm"
                                             : "Lua Files\\service_korea\\ExternalSettings_kr_van";
    }
    if (serverType == kLocalServerType) return "Lua Files\\service_korea\\ExternalSettings_kr_indoor";
    if (serverType == kPrimaryServerType && Contains(flavour, "Dev")) {
        return "Lua Files\\service_korea\\ExternalSettings_kr_qm";
    }
    return "Lua Files\\service_korea\\ExternalSettings_kr";
}

// The script of a service and server type; null for the services that have
// none.
const char* SettingsScript(int32_t serviceType, int32_t serverType, const std::string& flavour) {
    if (serviceType == 0) return KoreaSettingsScript(serverType, flavour);
    for (const ServiceSettingsScripts& scripts : kServiceScripts) {
        if (scripts.serviceType == serviceType) {
            return serverType == kTestServerType ? scripts.testServer : scripts.otherServers;
        }
    }
    return nullptr;
}

// Stores the script's value of table/key in `value`; a failed call leaves
// it as it was.
void ReadIntSetting(CLuaBridge& lua, const char* table, const char* key, int32_t& value) {
    lua.CallFunc("GetTableIntValueForC", "ss>d", table, key, &value);
}

}  // namespace

void CClientState::LoadExternalSettings() {
    if (m_luaState == nullptr) return;
    CLuaBridge& lua = *m_luaState;
    if (const char* script = SettingsScript(m_serviceType, m_serverType, m_launchFlavour)) {
        lua.LoadScript(script, true, false);
    }

    const std::pair<const char*, int32_t*> levelCaps[] = {
        {"BaseLevel", &m_maxBaseLevel},
        {"BaseLevel3rd", &m_maxBaseLevel3rd},
        {"BaseLevelExtend2", &m_maxBaseLevelExtend2},
        {"BaseLevelUpperJob", &m_maxBaseLevelUpperJob},
        {"BaseLevelHomun", &m_maxBaseLevelHomun},
        {"JobLevelNovice", &m_maxJobLevelNovice},
        {"JobLevelSuperNovice", &m_maxJobLevelSuperNovice},
        {"JobLevelBase", &m_maxJobLevelBase},
        {"JobLevel2nd", &m_maxJobLevel2nd},
        {"JobLevel3rd", &m_maxJobLevel3rd},
        {"JobLevelExtend2", &m_maxJobLevelExtend2},
        {"JobLevelUpperJob", &m_maxJobLevelUpperJob},
    };
    bool anyMissing = false;
    for (const auto& [key, member] : levelCaps) {
        ReadIntSetting(lua, kLevelTable, key, *member);
        if (*member == kMissingValue) anyMissing = true;
    }
    // One box tells that the table lacks values, however many.
    if (anyMissing) ErrorMsg(kSettingsError, platform::MB_OK);

    ReadIntSetting(lua, kLevelTable, "BaseLevelDoram", m_maxBaseLevelDoram);
    ReadIntSetting(lua, kLevelTable, "JobLevelDoram", m_maxJobLevelDoram);
    if (m_maxJobLevelDoram == kMissingValue) ErrorMsg(kSettingsError, platform::MB_OK);

    bool doramMakeable = false;
    if (lua.CallFunc("GetTableBoolValueForC", "ss>b", "MakeableRace", "Doram", &doramMakeable)) {
        m_bDoramMakeable = doramMakeable ? 1 : 0;
    }

    const char* const auraKeys99[] = {
        "Default99LvAura",  "Default99LvAura_sub", "Baby99LvAura",
        "Baby99LvAura_sub", "SecondHigh99LvAura",  "SecondHigh99LvAura_sub",
        "Homun99LvAura",    "Homun99LvAura_sub",   "Boss99LvAura_sub",
    };
    const char* const auraKeysMax[] = {
        "Default150LvAura", "Default150LvAura_sub", "Default160LvAura", "Default160LvAura_sub",
        "HomunMaxLvAura",   "HomunMaxLvAura_sub",   "Default185LvAura", "Default185LvAura_sub",
    };
    size_t aura = 0;
    for (const char* key : auraKeys99) ReadIntSetting(lua, "Level99AuraTable", key, m_levelAuraIds[aura++]);
    for (const char* key : auraKeysMax) ReadIntSetting(lua, "MaxLevelAuraTable", key, m_levelAuraIds[aura++]);
}
