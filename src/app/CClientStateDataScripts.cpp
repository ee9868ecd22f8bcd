// The data scripts of the main script state: the fixed list of game tables
// that start-up loads into one Lua state, with the few values read back out
// of it on the way, and the pulse of transparent items.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CClientState.h"
#include "data/CWorldViewData.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/StringUtils.h"
#include "script/CLuaBridge.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

// Data scripts are looked up as "LuaFiles514\" + name in the archives and
// the data folder; plain scripts by their own path on disk only. Saved
// settings go through the client state's sandboxed load.
bool LoadDataScript(CLuaBridge& lua, const char* name) { return lua.LoadScript(name, true, false); }
bool LoadPlainScript(CLuaBridge& lua, const char* name) { return lua.LoadScript(name, false, true); }

template <size_t N>
void LoadDataScriptList(CLuaBridge& lua, const char* const (&names)[N]) {
    for (const char* name : names) LoadDataScript(lua, name);
}

constexpr const char* kBaseScripts[] = {
    "Lua Files\\DataInfo\\ChangeDirectoryList",
    "Lua Files\\MsgString_KR_S",
    "Lua Files\\Common",
    "Lua Files\\wndInfo",
    "Lua Files\\HotKey",
};

constexpr const char* kIdentityScripts[] = {
    "Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
    "Lua Files\\DataInfo\\NPCIdentity",  "Lua Files\\DataInfo\\jobName_F",
    "Lua Files\\DataInfo\\jobName",      "Lua Files\\DataInfo\\PetInfo",
    "Lua Files\\DataInfo\\AccessoryId",  "Lua Files\\DataInfo\\accName_F",
    "Lua Files\\DataInfo\\accName",      "xofyldas",
};

constexpr const char* kSkillAndStateScripts[] = {
    "Lua Files\\SkillInfoz\\jobinheritlist",
    "Lua Files\\SkillInfoz\\SkillID",
    "Lua Files\\SkillInfoz\\SkillInfoList",
    "Lua Files\\SkillInfoz\\SkillDescript",
    "Lua Files\\SkillInfoz\\SkillInfo_F",
    "Lua Files\\SkillInfoz\\skilltreeview",
    "Lua Files\\StateIcon\\EFSTIDs",
    "Lua Files\\StateIcon\\StateIconInfo",
    "Lua Files\\StateIcon\\StateIconInfo_F",
    "Lua Files\\StateIcon\\StateIconImgInfo",
    "lua files\\seekparty\\party_booking_config",
    "lua files\\seekparty\\party_booking_function",
};

constexpr const char* kLayerScripts[] = {
    "Lua Files\\DataInfo\\SpriteRobeId",          "Lua Files\\DataInfo\\SpriteRobeName_F",
    "Lua Files\\DataInfo\\SpriteRobeName",        "Lua Files\\SprEditInfo\\2DLayerDir_F",
    "Lua Files\\SprEditInfo\\BigLayerDir_male",   "Lua Files\\SprEditInfo\\BigLayerDir_female",
    "Lua Files\\SprEditInfo\\SmallLayerDir_male", "Lua Files\\SprEditInfo\\SmallLayerDir_female",
};

constexpr const char* kNewLayerDirectionScript = "Lua Files\\SprEditInfo\\_New_2DLayerDir_F";

constexpr const char* kNewLayerScripts[] = {
    "Lua Files\\SprEditInfo\\_New_BigLayerDir_male",
    "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female",
};

constexpr const char* kEffectScripts[] = {
    "Lua Files\\DataInfo\\NpcLocationRadius",
    "Lua Files\\DataInfo\\NpcLocationRadius_F",
    "Lua Files\\EffectTool\\effectmsgid",
    "Lua Files\\EffectTool\\effectfunc",
    "Lua Files\\EffectTool\\EffectToolUtil_ver_2",
    "Lua Files\\SkillEffectInfo\\EffectID",
    "Lua Files\\SkillEffectInfo\\ActorState",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
    "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
    "Lua Files\\DataInfo\\RuvezMoveMapServiceList",
    "Lua Files\\DataInfo\\RuvezMoveMapServiceList_F",
};

constexpr const char* kBeforeWorldViewScripts[] = {
    "Lua Files\\DataInfo\\HelpMsgStr",    "Lua Files\\EntryQueue\\EntryQueueList",
    "Lua Files\\DataInfo\\WeaponTable",   "Lua Files\\DataInfo\\WeaponTable_F",
    "Lua Files\\DataInfo\\JobIdentity",   "Lua Files\\DataInfo\\ShadowTable",
    "Lua Files\\DataInfo\\ShadowTable_F",
};

constexpr const char* kAfterWorldViewScripts[] = {
    "Lua Files\\DataInfo\\EnumVAR",
    "Lua Files\\DataInfo\\AddRandomOptionNameTable",
    "Lua Files\\DataInfo\\AddRandomOption_F",
    "Lua Files\\DressRoom\\Dress_f",
    "Lua Files\\DressRoom\\jobDressList",
    "Lua Files\\DataInfo\\TitleTable",
    "Lua Files\\HatEffectInfo\\HatEffectInfo",
    "Lua Files\\SignBoardList_F",
    "Lua Files\\SignBoardList",
    "Lua Files\\StylingShop\\StylingShopInfo_F",
    "Lua Files\\StylingShop\\StylingShopInfo",
    "Lua Files\\EffectTool\\ForceRenderEffect",
    "Lua Files\\OffsetItemPos\\OffsetItemPos_F",
    "Lua Files\\OffsetItemPos\\OffsetItemPos",
    "Lua Files\\datainfo\\LapineDdukDDakBox",
    "Lua Files\\datainfo\\LapineUpgradeBox",
    "Lua Files\\transparentItem\\transparentItem",
    "Lua Files\\transparentItem\\transparentItem_f",
};

constexpr const char* kClosingScripts[] = {
    "Lua Files\\DataInfo\\TB_Layer_Priority",
    "Lua Files\\datainfo\\tb_cashshop_banner",
    "Lua Files\\Agit\\AgitConfig",
    "Lua Files\\Agit\\AgitConfig_F",
    "Lua Files\\datainfo\\tb_checkAttendance_banner",
};

// The navigation scripts after the first one; each name gets the server
// type's suffix.
constexpr const char* kNaviScriptStems[] = {
    "Lua Files\\Navigation\\Navi_Map_",          "Lua Files\\Navigation\\Navi_Npc_",
    "Lua Files\\Navigation\\Navi_Mob_",          "Lua Files\\Navigation\\Navi_Link_",
    "Lua Files\\Navigation\\Navi_LinkDistance_", "Lua Files\\Navigation\\Navi_NpcDistance_",
    "Lua Files\\Navigation\\Navi_Scroll_",       "Lua Files\\Navigation\\navi_picknpc_",
};
constexpr const char* kNpcDistanceStem = "Lua Files\\Navigation\\Navi_NpcDistance_";
// The local servers' copy of this script is spelled with a small n.
constexpr const char* kLocalNpcDistanceScript = "Lua Files\\Navigation\\Navi_npcDistance_krLoc";

constexpr int32_t kLastTransparentItemRow = 999;

}  // namespace

void CClientState::LoadDataScripts() {
    if (m_luaState == nullptr) {
        m_luaState = new CLuaBridge();
        m_luaState->Init();
    }
    CLuaBridge& lua = *m_luaState;

    LoadDataScriptList(lua, kBaseScripts);

    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.Exists("data")) files.CreateDirectories("data");

    LoadSavedSettingsScript("SaveData\\UserKeys_s");
    ResetTheHotKey();

    LoadDataScriptList(lua, kIdentityScripts);

    // A saved chat layout replaces the default one only when it defines the
    // first sub-window.
    const bool savedLayout = LoadSavedSettingsScript("SaveData\\ChatWndInfo_U");
    if (!savedLayout || !lua.IsTable("ChatSubWnd_1")) {
        if (files.Exists("SaveData\\ChatWndInfo_U.lua") || files.Exists("SaveData\\ChatWndInfo_U.lub")) {
            std::fprintf(stderr, "chat layout: SaveData\\ChatWndInfo_U is damaged; the default layout is used\n");
        }
        LoadDataScript(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo");
    }
    LoadDataScript(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo_F");
    m_bCanDragWnd = lua.GetGlobalNumber("CanDragWnd") == 1 ? 1 : 0;

    LoadDataScriptList(lua, kSkillAndStateScripts);

    LoadPlainScript(lua, "System\\LuaFiles514\\OptionInfo");
    LoadDataScript(lua, "Lua Files\\OptionInfo\\CmdInfo");
    LoadDataScript(lua, "Lua Files\\OptionInfo\\OptionInfo_F");
    LoadSavedSettingsScript("SaveData\\OptionInfo");

    LoadDataScriptList(lua, kLayerScripts);
    if (LoadDataScript(lua, kNewLayerDirectionScript)) {
        LoadDataScriptList(lua, kNewLayerScripts);
        m_bNewDrawOnTop = 1;
    } else {
        platform::GetMessageBoxes().Show("NO!! 2D_LAYER_NEW_TABLE", "알림", platform::MB_OK);
    }

    LoadDataScriptList(lua, kEffectScripts);
    LoadNaviScripts();
    LoadDataScriptList(lua, kBeforeWorldViewScripts);
    CWorldViewData::GetInstance().LoadFromLua(&lua);
    LoadDataScriptList(lua, kAfterWorldViewScripts);

    LoadTransparentItemInfo();
    LoadExternalSettings();
    LoadDataScriptList(lua, kClosingScripts);
    // Data without the party booking scripts has no regions (a call of a
    // missing function would show error boxes).
    if (lua.IsFunction("queryRegionInfo")) m_seekPartyData.LoadRegionsAndMaps();
}

void CClientState::LoadNaviScripts() {
    if (m_luaState == nullptr) return;
    CLuaBridge& lua = *m_luaState;
    const std::string suffix = m_serverType == 0 ? "rodaz" : m_serverType == 1 ? "krVan" : "krLoc";
    if (!LoadDataScript(lua, ("Lua Files\\Navigation\\Navi_f_" + suffix).c_str())) return;
    for (const char* stem : kNaviScriptStems) {
        std::string name = std::string(stem) + suffix;
        if (suffix == "krLoc" && std::string_view(stem) == kNpcDistanceStem) name = kLocalNpcDistanceScript;
        LoadDataScript(lua, name.c_str());
    }
    if (CNaviMgr* navigation = CNaviMgr::GetInstance()) navigation->LoadNaviData(lua);
}

// Rows 1 to 999 of "querytransparentiteminfo" give a key and the three
// values of its pulse; a key of 0 ends the table.
void CClientState::LoadTransparentItemInfo() {
    if (m_luaState == nullptr) return;
    for (int32_t row = 1; row <= kLastTransparentItemRow; ++row) {
        int32_t key = 0;
        TransparentItemInfo info;
        if (!m_luaState->CallFunc("querytransparentiteminfo", "d>dddd", row, &key, &info.boundA, &info.boundB,
                                  &info.period)) {
            std::string text;
            FormatString(text, "querytransparentiteminfo // %d 읽기 실패", row);
            platform::GetMessageBoxes().Show(text, "Error", platform::MB_OK, platform::kCodePageKorean);
            return;
        }
        if (key == 0) return;
        m_transparentItemInfo.emplace(key, info);
    }
}

// A triangle wave over the period: from the lower bound up to the upper one
// in the first half and back in the second.
int32_t CClientState::GetPulseAlpha(int32_t key) const {
    constexpr int32_t kOpaque = 255;
    const auto found = m_transparentItemInfo.find(key);
    // An item without a pulse is drawn opaque.
    if (found == m_transparentItemInfo.end()) return kOpaque;
    const TransparentItemInfo& info = found->second;
    // The bounds come from a script: their distance is taken in 64 bits.
    const int64_t range = std::llabs(int64_t{info.boundB} - int64_t{info.boundA});
    if (range == 0) return info.boundB;
    // A period too short to rise and fall has no wave: the second bound holds.
    if (info.period < 2) return std::clamp(info.boundB, 0, kOpaque);

    const uint32_t period = static_cast<uint32_t>(info.period);
    const uint32_t time = platform::GetClock().TimeGetTime() % period;
    const int32_t half = static_cast<int32_t>(static_cast<float>(info.period) * 0.5f);
    const int32_t rise = time <= static_cast<uint32_t>(half) ? static_cast<int32_t>(time)
                                                             : static_cast<int32_t>(period - time);
    const float value = static_cast<float>(rise) / static_cast<float>(half) * static_cast<float>(range) +
                        static_cast<float>(std::min(info.boundA, info.boundB));
    return static_cast<int32_t>(std::clamp(value, 0.0f, static_cast<float>(kOpaque)));
}
