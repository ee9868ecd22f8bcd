/*
 * Connects script calls to the client: natives take their arguments from the Lua stack by number,
 * turn them into plain C++ values and pass them to global state such as the chat tab lists, the
 * skill bundle, the current mode, a window or the entry queues. A result is pushed and announced
 * by the returned count. Arguments of the wrong type raise a Lua error, while values that fail a
 * native's own tests are dropped without one. Call order matters to scripts: a chat tab must exist
 * before its options are set, a skill before its needed skills, and a window before its banners or
 * ingredients. The table at the end pairs script names with functions.
 */
#include "script/MainStateNatives.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "effect/EffectToolNatives.h"
#include "mode/CGameMode.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "script/LuaNumbers.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/RuvezServiceLists.h"
#include "ui/windows/feature2/UICashShopWnd.h"
#include "ui/windows/feature2/UICheckAttendanceWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

// Every native reads all its arguments (luaL_check*, which raise Lua errors
// by unwinding past C++ frames) before it makes any object with a
// destructor, and calls nothing after that which could raise.

namespace {

constexpr int32_t kMaxChatTabs = 10;
constexpr int32_t kMsgEmotion = 31;
constexpr int32_t kLapineBoxWnd = 290;
constexpr int32_t kLapineUpgradeBoxWnd = 302;
constexpr int32_t kCashShopWnd = 318;
constexpr int32_t kCheckAttendanceWnd = 328;
constexpr int32_t kNotOnOffCommandValue = -1;

// Fractions are cut and large values clamped: 3.9 gives 3, -3.9 gives -3 and 1e12 gives
// 2147483647. As with other luaL_check calls, a numeric string such as "12" is accepted too.
int32_t CheckInt(lua_State* state, int index) { return TruncateToInt32(luaL_checknumber(state, index)); }

// Hands back the last argument as the one result. Without arguments the
// result is nil.
int AnswerLastArgument(lua_State* state) {
    // Returning 1 makes Lua take whatever is on top of the stack, so a call with ("x", 5) answers
    // 5. On an empty stack there is nothing to take, hence the pushed nil.
    if (lua_gettop(state) == 0) lua_pushnil(state);
    return 1;
}

// The tab list for the selector "On" (exactly those two bytes), else the
// detached list.
std::map<int32_t, CHAT_TAB_INFO>& ChatListOfSelector(const char* selector, size_t length) {
    CClientState& client = GetClientState();
    // The length is compared first, so memcmp never reads past a shorter selector, and "on" or "On
    // " selects the detached list.
    const bool on = length == 2 && std::memcmp(selector, "On", 2) == 0;
    return on ? client.m_chatTabList : client.m_detachedChatList;
}

// Shows the text in a message box, then answers the last argument; with a single argument that is
// the text itself.
int TraceValue(lua_State* state) {
    const char* text = luaL_checkstring(state, 1);
    platform::GetMessageBoxes().Show(text, "Lua error", platform::MB_OK);
    return AnswerLastArgument(state);
}

// A negative id never reaches MsgStr, whereas an id above the table does and answers, for example,
// "NO MSG : 4000". lua_pushstring copies the text, so the script's value survives a later
// overwrite of MsgStr's shared buffer.
int GetMsgString(lua_State* state) {
    const int32_t id = CheckInt(state, 1);
    lua_pushstring(state, id >= 0 ? MsgStr(id) : "");
    return 1;
}

// Adds a tab to the selected list and answers its key, which the script passes to
// SetSubChatWndOption together with the same selector.
int SetSubChatWndList(lua_State* state) {
    const CClientState& client = GetClientState();
    // The limit counts both lists together: with 6 tabs in one and 4 in the other, nothing more is
    // added to either. This test comes before the arguments are read, so at the limit they are not
    // checked, and the script gets its last argument back instead of a key.
    if (client.m_chatTabList.size() + client.m_detachedChatList.size() >= kMaxChatTabs) {
        return AnswerLastArgument(state);
    }
    size_t selectorLength = 0;
    const char* selector = luaL_checklstring(state, 1, &selectorLength);
    size_t titleLength = 0;
    const char* title = luaL_checklstring(state, 2, &titleLength);
    const int32_t x = CheckInt(state, 3);
    const int32_t y = CheckInt(state, 4);
    const int32_t width = CheckInt(state, 5);
    const int32_t height = CheckInt(state, 6);

    std::map<int32_t, CHAT_TAB_INFO>& list = ChatListOfSelector(selector, selectorLength);
    // The list size serves as the next key, so a list filled only here has the keys 0, 1, 2 and so
    // on.
    const int32_t key = static_cast<int32_t>(list.size());
    CHAT_TAB_INFO& tab = list[key];
    // If the key was already present, operator[] returns the old tab; the assignment clears its
    // options and other fields before the new values go in.
    tab = CHAT_TAB_INFO();
    tab.TabName.assign(title, titleLength);
    tab.XPos = x;
    tab.YPos = y;
    tab.Width = width;
    tab.Height = height;
    lua_pushnumber(state, key);
    return 1;
}

// Option numbers count from 1 to 22; others change nothing.
int SetSubChatWndOption(lua_State* state) {
    size_t selectorLength = 0;
    const char* selector = luaL_checklstring(state, 1, &selectorLength);
    const int32_t key = CheckInt(state, 2);
    const int32_t option = CheckInt(state, 3);
    const int32_t on = CheckInt(state, 4);

    std::map<int32_t, CHAT_TAB_INFO>& list = ChatListOfSelector(selector, selectorLength);
    // find is used rather than operator[], because an unknown key would otherwise create an empty
    // tab that counts toward the limit.
    const auto found = list.find(key);
    if (found != list.end() && option >= 1 && option <= CHAT_TAB_INFO::kOptionCount) {
        // Script options start at 1 and the array at 0, so option 1 lands in option[0]. Any
        // nonzero fourth argument is stored as 1.
        found->second.option[option - 1] = on != 0 ? 1 : 0;
    }
    return AnswerLastArgument(state);
}

// Emotions 58 and 81 stand for a family of six and seven emotions; one of
// them is picked at random.
int ReqEmotion(lua_State* state) {
    int32_t emotion = CheckInt(state, 1);
    // A negative emotion is answered unchanged and not sent. Otherwise the picked number goes to
    // the current mode, if there is one, and back to the script. The first pick adds at most 5, so
    // 58 ends at 63 or below and cannot run into the test for 81.
    if (emotion >= 0) {
        if (emotion == 58) emotion += platform::GetRandom().Rand() % 6;
        if (emotion == 81) emotion += platform::GetRandom().Rand() % 7;
        if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kMsgEmotion, emotion, 0, 0);
    }
    lua_pushnumber(state, emotion);
    return 1;
}

int SetCmdOnOffList(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const int32_t value = CheckInt(state, 2);
    CGameMode::SetOnOffCommand(name, value);
    return 0;
}

// Looks the command up by name and reads its setting; an unknown command and one without a setting
// both give -1.
int32_t OnOffValue(const char* name) {
    const CGameMode::OnOffCommand command = CGameMode::FindOnOffCommand(name);
    if (command.kind == CGameMode::kNotOnOffCommand || command.setting == nullptr)
        return kNotOnOffCommandValue;
    // The mask keeps the result within 0 to 255, so a real setting can never be mistaken for the
    // -1 above.
    return command.setting->read() & 0xFF;
}

int GetCmdOnOffValue(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    lua_pushnumber(state, OnOffValue(name));
    return 1;
}

// Takes plain values and no lua_State, so no Lua error can unwind past the skill object while it
// is alive.
void AddTreeSkill(int32_t listKey, int32_t skillId, const char* idName, int32_t position, int32_t maxLevel,
                  int32_t learnable) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = skillId;
    skill.m_idName = idName;
    skill.m_layout1 = position;
    skill.m_layout2 = maxLevel;
    skill.m_order = learnable;
    GetClientState().m_skillBundle.AddTreeSkill(listKey, skill);
}

int AddSkillList(lua_State* state) {
    const int32_t listKey = CheckInt(state, 1);
    const int32_t skillId = CheckInt(state, 2);
    const char* idName = luaL_checkstring(state, 3);
    const int32_t position = CheckInt(state, 4);
    const int32_t maxLevel = CheckInt(state, 5);
    const int32_t learnable = CheckInt(state, 6);
    // An empty id name, or -1 as position or maximum level, makes the call do nothing. The list
    // key, skill id and learnable value are passed on untested.
    if (idName[0] != '\0' && position != -1 && maxLevel != -1) {
        AddTreeSkill(listKey, skillId, idName, position, maxLevel, learnable);
    }
    return AnswerLastArgument(state);
}

// Attaches a needed skill and its level to a skill that is already in the bundle. Nothing is
// remembered for a skill that is added later, so the order of the script's calls matters.
int AddNeedSkillList(lua_State* state) {
    const int32_t skillId = CheckInt(state, 1);
    const int32_t needId = CheckInt(state, 2);
    const int32_t needLevel = CheckInt(state, 3);
    if (skillId != -1 && needId != -1 && needLevel != -1) {
        CSkillInfo* skill = GetClientState().m_skillBundle.FindSkill(skillId);
        // Entries are appended without a search for duplicates, so repeating a call lists the same
        // need twice.
        if (skill != nullptr && skill->m_isValid != 0) skill->m_needSkillList.emplace_back(needId, needLevel);
    }
    return AnswerLastArgument(state);
}

// Packs the colour with red in the lowest byte: (255, 128, 0) gives 255 + 128 * 256 = 33023. Each
// part keeps only its low byte, so 256 counts as 0 and -1 as 255.
int Rgb(lua_State* state) {
    const uint32_t red = static_cast<uint32_t>(CheckInt(state, 1)) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(CheckInt(state, 2)) & 0xFF;
    const uint32_t blue = static_cast<uint32_t>(CheckInt(state, 3)) & 0xFF;
    lua_pushnumber(state, red | green << 8 | blue << 16);
    return 1;
}

// Moves oldDir\file to newDir\file, making newDir, unless the target exists
// or the source does not. Every path must stay inside the client folder.
void MoveDataFile(const char* file, const char* oldDir, const char* newDir) {
    const std::string oldPath = std::string(oldDir) + "\\" + file;
    const std::string newPath = std::string(newDir) + "\\" + file;
    for (const std::string* path : {&oldPath, &newPath}) {
        if (!CArchiveSet::IsSafeDiskName(*path)) return;
    }
    // The folder is tested by itself as well, since CreateDirectories receives it without the file
    // name.
    if (!CArchiveSet::IsSafeDiskName(newDir)) return;
    platform::FileSystem& files = platform::GetFileSystem();
    // Both existence tests come before CreateDirectories, so a call with nothing to move leaves no
    // new folder behind. They also make repeated calls harmless: once the file has moved, the
    // target exists and the function returns.
    if (files.Exists(newPath) || !files.Exists(oldPath)) return;
    if (!files.CreateDirectories(newDir)) return;
    files.Rename(oldPath, newPath);
}

int ChangeDirectoryOfDatas(lua_State* state) {
    const char* file = luaL_checkstring(state, 1);
    const char* oldDir = luaL_checkstring(state, 2);
    const char* newDir = luaL_checkstring(state, 3);
    MoveDataFile(file, oldDir, newDir);
    return 0;
}

int AddIngredient(lua_State* state) {
    const int32_t a = CheckInt(state, 1);
    const int32_t b = CheckInt(state, 2);
    // dynamic_cast gives null both for a null pointer and for a window of another class, so one
    // test covers both cases and the ingredient is then dropped. The natives below use the same
    // pattern.
    if (auto* window = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.GetWindow(kLapineBoxWnd))) {
        window->AddIngredient(a, b);
    }
    return 0;
}

int AddIngredientLapineUpgradeBox(lua_State* state) {
    const int32_t a = CheckInt(state, 1);
    if (auto* window = dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.GetWindow(kLapineUpgradeBoxWnd))) {
        window->AddIngredient(a);
    }
    return 0;
}

int AddCashShopBanner(lua_State* state) {
    const char* first = luaL_checkstring(state, 1);
    const char* second = luaL_checkstring(state, 2);
    if (auto* window = dynamic_cast<UICashShopWnd*>(g_windowMgr.GetWindow(kCashShopWnd))) {
        window->AddBanner(first, second);
    }
    return 0;
}

int AddCheckAttendanceBanner(lua_State* state) {
    const char* first = luaL_checkstring(state, 1);
    const char* second = luaL_checkstring(state, 2);
    // These two numbers go through luaL_checkinteger and a cast, not through CheckInt, so the
    // clamping of TruncateToInt32 does not apply to them.
    const int32_t m = static_cast<int32_t>(luaL_checkinteger(state, 3));
    const int32_t n = static_cast<int32_t>(luaL_checkinteger(state, 4));
    if (auto* window = dynamic_cast<UICheckAttendanceWnd*>(g_windowMgr.GetWindow(kCheckAttendanceWnd))) {
        window->AddBanner(first, second, m, n);
    }
    return 0;
}

// A script text into a 260-byte field: its first 259 bytes, then zeros.
void CopyQueueText(char (&field)[ENTRY_QUEUE_INFO::kTextSize], const char* text) {
    std::strncpy(field, text, ENTRY_QUEUE_INFO::kTextSize - 1);
    // strncpy writes no terminator when the text has 259 bytes or more, so the last byte is set
    // here.
    field[ENTRY_QUEUE_INFO::kTextSize - 1] = '\0';
}

// One queue definition: 1 id, 2 name, 3 title, 4 member limit, 5 second
// count, 6 to 9 four values, 10 info kind, 11 and 12 info values, 13 to 16
// texts 1 to 4, 17 image. Numbers are cut toward zero; the bytes keep their
// low byte. An id already defined keeps its first definition.
int AddEntryQueue(lua_State* state) {
    constexpr int kArgumentCount = 17;
    // One extra element lets Lua's argument numbers, which start at 1, index both arrays directly;
    // element 0 stays unused. A slot is filled in only one of the two arrays, depending on its
    // argument's type.
    int32_t numbers[kArgumentCount + 1] = {};
    const char* texts[kArgumentCount + 1] = {};
    for (int index = 1; index <= kArgumentCount; ++index) {
        const bool isText = index == 2 || index == 3 || index >= 13;
        if (isText) {
            texts[index] = luaL_checkstring(state, index);
        } else {
            numbers[index] = CheckInt(state, index);
        }
    }
    // The record is built only after the loop has checked all 17 arguments, so a bad argument
    // cannot leave a half-filled queue behind.
    ENTRY_QUEUE_INFO info;
    info.id = static_cast<uint32_t>(numbers[1]);
    CopyQueueText(info.name, texts[2]);
    CopyQueueText(info.title, texts[3]);
    info.memberLimit = numbers[4];
    info.secondCount = numbers[5];
    // Arguments 6 to 9 become values[0] to values[3]; a value of 300 is stored as 300 - 256 = 44.
    for (int k = 0; k < 4; ++k) info.values[k] = static_cast<uint8_t>(numbers[6 + k]);
    info.infoKind = static_cast<uint8_t>(numbers[10]);
    info.infoValue1 = numbers[11];
    info.infoValue2 = numbers[12];
    CopyQueueText(info.text1, texts[13]);
    CopyQueueText(info.text2, texts[14]);
    CopyQueueText(info.text3, texts[15]);
    CopyQueueText(info.text4, texts[16]);
    CopyQueueText(info.image, texts[17]);
    CEntryQueueMgr::AddEntryQueue(info);
    return 0;
}

// The strings are the names scripts call, so changing one breaks the scripts that use it. The C++
// function beside it can be renamed freely.
constexpr std::array kMainStateNatives{
    LuaNativeFunction{"TraceValue", TraceValue},
    LuaNativeFunction{"c_GetMsgString", GetMsgString},
    LuaNativeFunction{"SetSubChatWndList", SetSubChatWndList},
    LuaNativeFunction{"SetSubChatWndOption", SetSubChatWndOption},
    LuaNativeFunction{"c_ReqEmotion", ReqEmotion},
    LuaNativeFunction{"c_SetCmdOnOffList", SetCmdOnOffList},
    LuaNativeFunction{"c_GetCmdOnOffValue", GetCmdOnOffValue},
    LuaNativeFunction{"c_AddSkillList", AddSkillList},
    LuaNativeFunction{"c_AddNeedSkillList", AddNeedSkillList},
    LuaNativeFunction{"RGB", Rgb},
    LuaNativeFunction{"c_ChangeDirectoryOfDatas", ChangeDirectoryOfDatas},
    LuaNativeFunction{"SetEmitterInfo", EffectToolSetEmitterInfo},
    LuaNativeFunction{"SetMagicFloorInfo", EffectToolSetMagicFloorInfo},
    LuaNativeFunction{"SetEvilsPawInfo", EffectToolSetEvilsPawInfo},
    LuaNativeFunction{"SetOtherEffectInfo", EffectToolSetOtherEffectInfo},
    LuaNativeFunction{"SetAnimatedEmitterInfo", EffectToolSetAnimatedEmitterInfo},
    LuaNativeFunction{"SetEZ2STRInfo", EffectToolSetEZ2STRInfo},
    LuaNativeFunction{"AddItmeTokafraServiceMapList", AddItmeTokafraServiceMapList},
    LuaNativeFunction{"AddItmeToExceptionMiniMapPosList", AddItmeToExceptionMiniMapPosList},
    LuaNativeFunction{"AddEntryQueue", AddEntryQueue},
    LuaNativeFunction{"add_ingredient", AddIngredient},
    LuaNativeFunction{"add_ingredient_lapine_upgrade_box", AddIngredientLapineUpgradeBox},
    LuaNativeFunction{"add_cashshop_banner", AddCashShopBanner},
    LuaNativeFunction{"add_checkAttendance_banner", AddCheckAttendanceBanner},
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const LuaNativeFunction> MainStateNatives() { return kMainStateNatives; }
