#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

// One objective of an achievement.
struct AchieveResource {
    std::string text;
    int32_t targetCount = 0;  // the goal the tracker shows
    int32_t value2 = 0;
};

// One achievement of the catalogue.
struct AchieveInfo {
    std::string name;  // shown by the completion balloon
    std::string text2;
    std::string text3;
    int32_t points = 0;
    int32_t rewardItem = -1;
    int32_t rewardTitle = -1;
    int32_t rewardBuff = -1;
    std::vector<AchieveResource> resources;  // no text twice
    // 0: objectives shown as plain lines, 1: with their progress.
    int32_t uiType = 0;
    std::string iconName;  // "achievement_re\icon_<name>.bmp" of the interface folder
};

// The achievement catalogue of the data script "system\Achievement_list.lub":
// each achievement's texts, points, rewards and objectives, and the ids filed
// under the tabs and sub-tabs of the achievement window (tab key = tab x 10 +
// sub-tab). The player's progress lives in the client state. Filled once
// while the client state is built.
class CAchievementMgr {
public:
    static constexpr const char* kScriptName = "system\\Achievement_list.lub";
    static constexpr int32_t kTabUnit = 10;

    // Creates the manager and loads its script. False when one exists, and
    // when the script did not load (no manager is left then).
    static bool CreateInstance();
    static void DestroyInstance();
    static CAchievementMgr* GetInstance() { return s_instance; }

    virtual ~CAchievementMgr() = default;

    // Runs the data script; false after a box captioned "CAchievementMgr".
    bool LoadScript();

    // Copies the record into `out`; false, leaving it untouched, when absent.
    bool GetAchieveInfo(AchieveInfo& out, int32_t id) const;
    std::string GetAchieveText2(int32_t id) const;
    std::string GetAchieveIconName(int32_t id) const;
    int32_t GetAchievePoints(int32_t id) const;       // -1 when absent
    int32_t GetAchieveRewardTitle(int32_t id) const;  // -1 when absent
    bool HasAchieveReward(int32_t id) const;

    // The achievements of a tab and sub-tab (sub-tab -1: all ten sub-tabs),
    // copied into `out` by id. False when an id is filed twice in the
    // selection; the copying stops there.
    bool GetAchieveList(std::map<int32_t, AchieveInfo>& out, int32_t tab, int32_t subTab);
    // Tab 0 counts every achievement.
    int32_t GetAchieveCount(int32_t tab, int32_t subTab);
    // The same selection, counting the achievements the player completed.
    int32_t GetCompletedCount(int32_t tab, int32_t subTab);
    // The first tab (in key order) that files the id.
    bool FindAchieveTab(int32_t id, int32_t& tab, int32_t& subTab) const;

    // The id under which the achievement is tracked; -1 when it cannot be
    // tracked. Stand-in: the tracking ids are set directly until the
    // achievement window's subsystem says where they come from.
    int32_t GetTrackableId(int32_t achievementId) const {
        const auto found = m_trackableIds.find(achievementId);
        return found != m_trackableIds.end() ? found->second : -1;
    }
    std::map<int32_t, int32_t> m_trackableIds;

    // The natives of the data script.
    static int InsertAchieveInfo(lua_State* state);
    static int InsertAchieveResource(lua_State* state);
    static int InsertAchieveRewardItem(lua_State* state);
    static int InsertAchieveRewardTitle(lua_State* state);
    static int InsertAchieveRewardBuff(lua_State* state);
    static int InsertAchieveUIType(lua_State* state);
    static int SetAchieveIDByTab(lua_State* state);

    // The catalogue by achievement id (the client state's tests fill it directly).
    std::map<int32_t, AchieveInfo> m_infos;

private:
    CAchievementMgr() = default;

    const AchieveInfo* Find(int32_t id) const;
    // The lists of the selection: one key, or the ten sub-tabs of the tab for
    // sub-tab -1. A key without a list gets an empty one.
    std::vector<const std::vector<int32_t>*> SelectLists(int32_t tab, int32_t subTab);
    static int SetReward(lua_State* state, const char* operation, int32_t AchieveInfo::*field);

    inline static CAchievementMgr* s_instance = nullptr;

    std::map<int32_t, std::vector<int32_t>> m_tabs;  // no id twice in one list
};
