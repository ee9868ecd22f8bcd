/*
 * Keeps two maps keyed by quest id, the ongoing and the recommended quests, and fills both with
 * the help of Lua scripts. Control runs both ways: the manager calls script functions through
 * CLuaBridge, and the scripts call back into the static natives, which reach the manager through
 * s_instance. CreateInstance comes first, then LoadScripts, which registers the natives and has
 * the catalogue loaded; QueryOngoingQuestInfo then completes one ongoing quest at a time. Without
 * a manager the natives check their arguments and store nothing.
 */
#include "data/CRenewQuestMgr.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>

#include "app/CClientState.h"
#include "resource/StringUtils.h"
#include "script/CLuaBridge.h"
#include "script/LuaNumbers.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kTitleWidth = 250;
constexpr int32_t kTitleFont = 0;
constexpr int32_t kTitleFontHeight = 12;

// The word is looked for anywhere inside an icon name; the caption is what the quest then shows as
// its kind.
struct KindCaption {
    const char* word;
    const char* caption;
};

constexpr KindCaption kKindCaptions[] = {
    {"ico_ep", "EPISODE QUEST"}, {"ico_dq", "DAILY QUEST"}, {"ico_lq", "LOCAL QUEST"},
    {"ico_jq", "JOB QUEST"},     {"ico_gq", "GUIDE QUEST"}, {"ico_ev", "EVENT QUEST"},
};

// A bit of a hunt's condition flags and the message that words it. Table order, not bit order,
// decides the order of the words in the text.
struct ConditionWord {
    int32_t bit;
    int32_t messageId;
};

// Condition words shown without their last two bytes.
constexpr ConditionWord kShortenedWords[] = {
    {0x20000, 2263},  {0x40000, 2266},  {0x80000, 2264},   {0x100000, 2265},  {0x200000, 2269},
    {0x400000, 2268}, {0x800000, 2267}, {0x1000000, 2270}, {0x2000000, 2272}, {0x4000000, 2271},
};

// Condition words shown whole.
constexpr ConditionWord kWholeWords[] = {
    {0x10, 2275},   {0x20, 2273},   {0x40, 2274},    {0x80, 2282},   {0x100, 2277},
    {0x200, 2279},  {0x400, 2280},  {0x800, 2278},   {0x1000, 2281}, {0x2000, 2283},
    {0x4000, 2276}, {0x8000, 2285}, {0x10000, 2284},
};

// The black triangles of the code page: level and below, level and above.
constexpr const char* kDownTriangle = "\xA1\xE5";
constexpr const char* kUpTriangle = "\xA1\xE3";

// Quest and item ids and counts come from the script's numbers as unsigned
// 32-bit values: truncated toward zero and taken modulo 2^32.
uint32_t ToUnsigned32(double value) {
    // std::clamp lets a NaN through, and converting a NaN to an integer is undefined, so it
    // becomes 0 here.
    if (std::isnan(value)) return 0;
    // The limit lies just inside the signed 64-bit range, which keeps the first cast defined for
    // huge values and infinities. The second cast then wraps: -1.0 becomes 4294967295, and
    // 4294967297.5 becomes 1.
    constexpr double kLimit = 9.0e18;
    return static_cast<uint32_t>(static_cast<int64_t>(std::clamp(value, -kLimit, kLimit)));
}

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : std::string(); }

CLuaBridge* MainScriptState() {
    CLuaBridge* lua = GetClientState().m_luaState;
    return lua != nullptr && lua->GetState() != nullptr ? lua : nullptr;
}

void RegisterNative(lua_State* state, const char* name, lua_CFunction function) {
    // A closure without upvalues is a plain C function. lua_setfield pops it again, so the Lua
    // stack is left as it was.
    lua_pushcclosure(state, function, 0);
    lua_setfield(state, LUA_GLOBALSINDEX, name);
}

}  // namespace

// The stored count may lie outside the hunts array, so loops over the hunts take their bound from
// here: a negative count gives 0, one above kMaxHunts gives kMaxHunts.
int QuestInfoEntry::HuntsInUse() const { return std::clamp<int>(huntCount, 0, kMaxHunts); }

std::string QuestKindText(const std::string& iconName) {
    // The first matching row wins and case matters. A name holding "ico_dq" gives "DAILY QUEST";
    // an empty name matches no row and falls through to the default.
    for (const KindCaption& kind : kKindCaptions) {
        if (iconName.find(kind.word) != std::string::npos) return kind.caption;
    }
    return "NORMAL QUEST";
}

bool CRenewQuestMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    // This runs no script; the lists stay empty until LoadScripts or other calls fill them.
    s_instance = new CRenewQuestMgr();
    return true;
}

void CRenewQuestMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The saved choices are files anyone may edit: they run as data through the
// saved-settings loader, like the other files of "SaveData".
bool CRenewQuestMgr::LoadScripts() {
    CLuaBridge* lua = MainScriptState();
    if (lua == nullptr) return false;
    lua_State* state = lua->GetState();
    // The natives go in before any script is run, because scripts reach them as globals and a call
    // to an unregistered name would raise a Lua error.
    RegisterNative(state, "AddOngoingDescription", AddOngoingDescription);
    RegisterNative(state, "AddOngoingRewardInfo", AddOngoingRewardInfo);
    RegisterNative(state, "InsertRecommededQuestInfo", InsertRecommededQuestInfo);
    RegisterNative(state, "AddRecommendedQuestInfo", AddRecommendedQuestInfo);
    RegisterNative(state, "SetRecommendedQuestActive", SetRecommendedQuestActive);

    lua->LoadScript("Lua Files\\DataInfo\\QuestInfo_f", true, false);
    GetClientState().LoadSavedSettingsScript("savedata\\OngoingSimpleViewList");
    GetClientState().LoadSavedSettingsScript("savedata\\RecommendedActiveList");
    lua->LoadScript("system\\OngoingQuestInfoList_Vantor", false, true);
    lua->LoadScript("system\\RecommendedQuestInfoList_Vantor", false, true);

    // The catalogue is loaded before the active choices: SetRecommendedQuestActive changes
    // existing entries and ignores an unknown id, so in the reverse order the choices would be
    // lost. This call's own result is not reported.
    lua->CallFunc("RecommendedQuestInfoLoad", "");
    return lua->CallFunc("RecommendedQuestActiveLoad", "");
}

bool CRenewQuestMgr::QueryOngoingQuestInfo(uint32_t questId, QuestInfoEntry entry) {
    CLuaBridge* lua = MainScriptState();
    // The id crosses into Lua as a signed number and the natives turn it back with ToUnsigned32:
    // 4294967295 goes out as -1 and returns as 4294967295.
    const int32_t scriptId = static_cast<int32_t>(questId);
    bool simpleView = true;
    const char* texts[7] = {};
    int32_t value1 = 0;
    int32_t value2 = 0;
    // The output pointers must follow the format letter by letter: after ">" one bool, seven
    // strings and two integers. When the call fails, the entry keeps what the caller put in it,
    // including its inScript value.
    if (lua != nullptr &&
        lua->CallFunc("GetOngoingQuestInfoByID", "d>bsssssssdd", scriptId, &simpleView, &texts[0], &texts[1],
                      &texts[2], &texts[3], &texts[4], &texts[5], &texts[6], &value1, &value2)) {
        entry.title = TextOrEmpty(texts[0]);
        entry.iconName = TextOrEmpty(texts[1]);
        entry.summary = TextOrEmpty(texts[2]);
        entry.auxText = TextOrEmpty(texts[3]);
        entry.npcSpriteName = TextOrEmpty(texts[4]);
        entry.infoText1 = TextOrEmpty(texts[5]);
        entry.infoText2 = TextOrEmpty(texts[6]);
        entry.npcSpriteValue1 = value1;
        entry.npcSpriteValue2 = value2;
        entry.simpleView = simpleView ? 1 : 0;
        // The kind is derived from the icon name, so it has to follow that assignment.
        entry.kindText = QuestKindText(entry.iconName);
        entry.inScript = 1;
    }
    // The basic information window only serves as the surface the texts are
    // measured on.
    if (UIWindow* measure = g_windowMgr.GetWindow(UIWindowMgr::kBasicInfoWnd)) {
        // Both texts are cut to the same pixel width before they are stored, so readers of the
        // entry get the shortened form. If the window is absent they stay whole.
        entry.title =
            measure->EllipsizeTaggedString(entry.title.c_str(), kTitleWidth, kTitleFont, kTitleFontHeight, 1);
        entry.summary = measure->EllipsizeTaggedString(entry.summary.c_str(), kTitleWidth, kTitleFont,
                                                       kTitleFontHeight, 0);
    }
    // The entry must be stored before the two script calls below, since their natives append to
    // the stored entry through QuestEntryFor; storing it afterwards would overwrite the new lines.
    // Replacing the former entry also drops its old description and reward lines, so a repeated
    // query does not pile them up.
    m_ongoing.insert_or_assign(questId, std::move(entry));
    if (lua == nullptr) return false;
    lua->CallFunc("GetOngoingDescription", "d", scriptId);
    return lua->CallFunc("GetOngoingRewardInfo", "d", scriptId);
}

const QuestInfoEntry& CRenewQuestMgr::GetQuestInfo(uint32_t questId) const {
    // One static default serves every miss, so a lookup returns a valid reference without adding
    // an entry to the map.
    static const QuestInfoEntry kDefault;
    const auto found = m_ongoing.find(questId);
    return found != m_ongoing.end() ? found->second : kDefault;
}

QuestInfoEntry* CRenewQuestMgr::FindQuestInfo(uint32_t questId) {
    const auto found = m_ongoing.find(questId);
    // Map nodes do not move, so the pointer survives later inserts; it dangles once this entry is
    // erased or the map is cleared.
    return found != m_ongoing.end() ? &found->second : nullptr;
}

QuestInfoEntry& CRenewQuestMgr::QuestEntryFor(uint32_t questId) { return m_ongoing[questId]; }

bool CRenewQuestMgr::SetQuestActive(uint32_t questId, uint8_t flag) {
    QuestInfoEntry* entry = FindQuestInfo(questId);
    // An unknown id is refused rather than inserted, unlike in QuestEntryFor.
    if (entry == nullptr) return false;
    entry->active = flag;
    return true;
}

bool CRenewQuestMgr::SetSimpleView(uint32_t questId, uint8_t flag) {
    QuestInfoEntry* entry = FindQuestInfo(questId);
    if (entry == nullptr) return false;
    entry->simpleView = flag;
    return true;
}

void CRenewQuestMgr::EraseOngoingQuest(uint32_t questId) { m_ongoing.erase(questId); }

void CRenewQuestMgr::ClearOngoingQuests() { m_ongoing.clear(); }

void CRenewQuestMgr::NotifyQuestWindows() {
    g_windowMgr.InvalidateWindow(kQuestDisplayWnd);
    g_windowMgr.SendMsgIfOpen(kRenewQuestWnd, kMsgRefresh, 1);
}

const RecommendedQuestEntry& CRenewQuestMgr::GetRecommendedInfo(uint32_t questId) const {
    static const RecommendedQuestEntry kDefault;
    const auto found = m_recommended.find(questId);
    return found != m_recommended.end() ? found->second : kDefault;
}

RecommendedQuestEntry* CRenewQuestMgr::FindRecommendedInfo(uint32_t questId) {
    const auto found = m_recommended.find(questId);
    return found != m_recommended.end() ? &found->second : nullptr;
}

RecommendedQuestEntry& CRenewQuestMgr::RecommendedEntryFor(uint32_t questId) {
    return m_recommended[questId];
}

void CRenewQuestMgr::AddRecommendedQuest(uint32_t questId, const RecommendedQuestEntry& entry) {
    m_recommended.insert_or_assign(questId, entry);
}

bool CRenewQuestMgr::SetRecommendedInactive(uint32_t questId, uint8_t flag) {
    RecommendedQuestEntry* entry = FindRecommendedInfo(questId);
    if (entry == nullptr) return false;
    // The flag is inverted: 0 means active, which is what SetRecommendedQuestActive passes and
    // what SaveRecommendedActiveList looks for.
    entry->inactive = flag;
    return true;
}

// A shortened word loses its last two bytes: one double-byte character or
// two single-byte ones. A word shorter than that is left out.
std::string CRenewQuestMgr::MakeConditionText(int32_t flags, int16_t minLevel, int16_t maxLevel) {
    // Flags 0x20010 with levels 10 and 20 give message 2263 less two bytes, a space, message 2275
    // whole, a space, and then " Lv.10~Lv.20".
    std::string text;
    if (flags != 0) {
        for (const ConditionWord& word : kShortenedWords) {
            if ((flags & word.bit) == 0) continue;
            const std::string whole = MsgStr(word.messageId);
            if (whole.size() >= 2) text += whole.substr(0, whole.size() - 2);
            text += ' ';
        }
        for (const ConditionWord& word : kWholeWords) {
            if ((flags & word.bit) == 0) continue;
            text += MsgStr(word.messageId);
            text += ' ';
        }
    }
    // A zero bound means open on that side: 0 and 50 give " Lv.50" with the down triangle, 50 and
    // 0 the up triangle. With both at 0 no level is added.
    if (minLevel == 0 && maxLevel > 0) {
        text += " Lv." + std::to_string(maxLevel) + kDownTriangle;
    } else if (minLevel > 0 && maxLevel == 0) {
        text += " Lv." + std::to_string(minLevel) + kUpTriangle;
    } else if (minLevel > 0 && maxLevel > minLevel) {
        text += " Lv." + std::to_string(minLevel) + "~Lv." + std::to_string(maxLevel);
    }
    return text;
}

// The natives read every argument first: a bad one raises Lua's argument
// error, which must not unwind past live C++ objects.

int CRenewQuestMgr::AddOngoingDescription(lua_State* state) {
    const uint32_t questId = ToUnsigned32(luaL_checknumber(state, 1));
    size_t length = 0;
    const char* text = luaL_checklstring(state, 2, &length);
    if (s_instance == nullptr) return 0;
    // The explicit length keeps zero bytes inside a Lua string. The copy is made after the last
    // argument check, when no Lua error from those checks can skip its destructor.
    std::string line(text, length);
    UnescapeText(line);
    // A line for a quest without an entry creates a default one first. Lines keep the order of the
    // script's calls.
    s_instance->QuestEntryFor(questId).descriptions.push_back(std::move(line));
    return 0;
}

int CRenewQuestMgr::AddOngoingRewardInfo(lua_State* state) {
    const uint32_t questId = ToUnsigned32(luaL_checknumber(state, 1));
    const uint32_t itemId = ToUnsigned32(luaL_checknumber(state, 2));
    const uint32_t count = ToUnsigned32(luaL_checknumber(state, 3));
    if (s_instance == nullptr) return 0;
    s_instance->QuestEntryFor(questId).rewards.push_back(
        QuestReward{static_cast<int32_t>(itemId), static_cast<int32_t>(count)});
    return 0;
}

int CRenewQuestMgr::InsertRecommededQuestInfo(lua_State* state) {
    const uint32_t questId = ToUnsigned32(luaL_checknumber(state, 1));
    const char* texts[6] = {};
    size_t lengths[6] = {};
    // Arguments 2 to 7 are the texts. Raw pointers are enough here because the strings stay on the
    // Lua stack, and so stay alive, until the native returns.
    for (int k = 0; k < 6; ++k) texts[k] = luaL_checklstring(state, 2 + k, &lengths[k]);
    const int32_t value1 = TruncateToInt32(luaL_checknumber(state, 8));
    const int32_t value2 = TruncateToInt32(luaL_checknumber(state, 9));
    if (s_instance == nullptr) return 0;
    RecommendedQuestEntry entry;
    entry.title.assign(texts[0], lengths[0]);
    entry.iconName.assign(texts[1], lengths[1]);
    entry.summary.assign(texts[2], lengths[2]);
    entry.imageName.assign(texts[3], lengths[3]);
    entry.auxText.assign(texts[4], lengths[4]);
    entry.npcSpriteName.assign(texts[5], lengths[5]);
    entry.npcSpriteValue1 = value1;
    entry.npcSpriteValue2 = value2;
    entry.kindText = QuestKindText(entry.iconName);
    // This replaces the entry whole, with empty line lists, so a script has to insert a quest
    // before it adds lines with AddRecommendedQuestInfo.
    s_instance->AddRecommendedQuest(questId, entry);
    return 0;
}

// An entry holds three line lists; a line for any other index is dropped.
int CRenewQuestMgr::AddRecommendedQuestInfo(lua_State* state) {
    const uint32_t questId = ToUnsigned32(luaL_checknumber(state, 1));
    const int32_t index = TruncateToInt32(luaL_checknumber(state, 2));
    size_t length = 0;
    const char* text = luaL_checklstring(state, 3, &length);
    // The range check comes before the entry lookup, so a dropped line does not create an empty
    // recommended quest as a side effect.
    if (s_instance == nullptr || index < 0 || index >= RecommendedQuestEntry::kLineListCount) return 0;
    std::string line(text, length);
    UnescapeText(line);
    s_instance->RecommendedEntryFor(questId).lines[static_cast<size_t>(index)].push_back(std::move(line));
    return 0;
}

int CRenewQuestMgr::SetRecommendedQuestActive(lua_State* state) {
    const uint32_t questId = ToUnsigned32(luaL_checknumber(state, 1));
    // Clearing the inactive flag is all this does; an id outside the catalogue is ignored without
    // an error to the script.
    if (s_instance != nullptr) s_instance->SetRecommendedInactive(questId, 0);
    return 0;
}
