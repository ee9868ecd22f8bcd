#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "data/QuestInfoEntry.h"

struct lua_State;

// The renewed quest system as the client sees it: the character's ongoing
// quests (from the server's packets, completed with the texts of the quest
// scripts) and the catalogue of recommended quests (from the scripts). The
// quest scripts run in the main script state, into which LoadScripts
// registers the manager's natives. Main thread only.
class CRenewQuestMgr {
public:
    using OngoingList = std::map<uint32_t, QuestInfoEntry>;
    using RecommendedList = std::map<uint32_t, RecommendedQuestEntry>;

    // Window ids and the message the manager sends.
    static constexpr int32_t kQuestDisplayWnd = 204;
    static constexpr int32_t kRenewQuestWnd = 321;
    static constexpr int32_t kMsgRefresh = 23;

    static constexpr const char* kSimpleViewFile = "SaveData\\OngoingSimpleViewList.lua";
    static constexpr const char* kRecommendedActiveFile = "SaveData\\RecommendedActiveList.lua";
    static constexpr size_t kSnapshotHeadSize = 24;
    static constexpr size_t kSnapshotHuntSize = 44;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CRenewQuestMgr* GetInstance() { return s_instance; }

    virtual ~CRenewQuestMgr() = default;

    // Registers the natives in the client state's main script state, loads
    // the quest scripts and lets them fill the recommended list; the result
    // of the last script call (false without a main script state).
    bool LoadScripts();

    // ---- Ongoing quests ----
    // Completes `entry` with the script texts of the quest and stores it as
    // the quest's entry, replacing a former one; the scripts then add the
    // description and reward lines. The success of the last script call.
    bool QueryOngoingQuestInfo(uint32_t questId, QuestInfoEntry entry);
    // The stored entry, or a shared default entry (empty title).
    const QuestInfoEntry& GetQuestInfo(uint32_t questId) const;
    QuestInfoEntry* FindQuestInfo(uint32_t questId);
    // The stored entry; a default one is inserted first when absent.
    QuestInfoEntry& QuestEntryFor(uint32_t questId);
    bool SetQuestActive(uint32_t questId, uint8_t flag);
    bool SetSimpleView(uint32_t questId, uint8_t flag);
    void EraseOngoingQuest(uint32_t questId);
    void ClearOngoingQuests();
    // Redraws the quest tracker and has the renewed-quest window rebuild its
    // ongoing tab, each when it is open.
    void NotifyQuestWindows();
    const OngoingList& GetOngoingList() const { return m_ongoing; }

    // ---- Recommended quests ----
    const RecommendedQuestEntry& GetRecommendedInfo(uint32_t questId) const;
    RecommendedQuestEntry* FindRecommendedInfo(uint32_t questId);
    RecommendedQuestEntry& RecommendedEntryFor(uint32_t questId);
    void AddRecommendedQuest(uint32_t questId, const RecommendedQuestEntry& entry);
    bool SetRecommendedInactive(uint32_t questId, uint8_t flag);
    const RecommendedList& GetRecommendedList() const { return m_recommended; }

    // The requirement text of a hunt for "any monster": condition words from
    // the message table, then the level range.
    static std::string MakeConditionText(int32_t flags, int16_t minLevel, int16_t maxLevel);

    // ---- Saved choices and the replay snapshot (CRenewQuestMgrFiles.cpp) ----
    // Each rewrites its file whole; false (after an "Error" box naming the
    // file) when it could not be written.
    bool SaveSimpleViewList() const;
    bool SaveRecommendedActiveList() const;
    // The size of the ongoing-quest payload of the replay snapshot.
    uint32_t OngoingSnapshotSize() const;
    // Writes the payload into `buffer`; false, writing nothing, when the
    // buffer is smaller than OngoingSnapshotSize.
    bool WriteOngoingSnapshot(std::span<uint8_t> buffer) const;
    // Rebuilds ongoing entries from a payload. Entries read before a damaged
    // or cut record are kept; false when the payload was not read whole.
    bool ReadOngoingSnapshot(std::span<const uint8_t> payload);

    // The natives of the main script state.
    static int AddOngoingDescription(lua_State* state);
    static int AddOngoingRewardInfo(lua_State* state);
    static int InsertRecommededQuestInfo(lua_State* state);
    static int AddRecommendedQuestInfo(lua_State* state);
    static int SetRecommendedQuestActive(lua_State* state);

private:
    CRenewQuestMgr() = default;

    inline static CRenewQuestMgr* s_instance = nullptr;

    OngoingList m_ongoing;
    RecommendedList m_recommended;
};
