#pragma once

#include <cstdint>
#include <string>

#include "contents/AsyncWorkResult.h"

namespace Json {
class Value;
}  // namespace Json

// The character's chosen skill use levels (its own skills and its
// homunculus'), kept on the character-data web service so that they follow
// the character. They are loaded when the character enters the game and saved
// when the player leaves, but only after a load succeeded, so levels that were
// never read never overwrite the stored ones. Character options 7 and 8 (set
// by the skill windows) choose which list a save carries.
class CCharacterLinkedUserDataMgr {
public:
    static constexpr const char* kLoadPath = "/charconfig/load";
    static constexpr const char* kSavePath = "/charconfig/save";
    static constexpr size_t kOptionSaveUseLevels = 7;
    static constexpr size_t kOptionSaveHomunUseLevels = 8;

    static bool CreateInstance();
    static void DestroyInstance();
    static CCharacterLinkedUserDataMgr* GetInstance() { return s_instance; }

    virtual ~CCharacterLinkedUserDataMgr() = default;

    // Forgets the loaded character and takes the two service addresses (a
    // server type without web services keeps the previous ones).
    void SelectServiceUrls();
    // Queues a load when both ids are set.
    void RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName);
    // Queues a save of the lists the character options ask for; nothing
    // before a load succeeded.
    void RequestSave();
    void OnLoadComplete(const AsyncWorkResult& result, uint32_t accountId, uint32_t characterId,
                        const std::string& worldName, const std::string& answer);
    void OnSaveComplete();

    std::string GetLoadUrl() const { return m_loadUrl; }
    std::string GetSaveUrl() const { return m_saveUrl; }
    int32_t GetPendingSaveCount() const { return m_pendingSaves; }

    bool m_created = false;
    uint32_t m_aid = 0;
    uint32_t m_gid = 0;
    std::string m_worldName = "unknown";
    bool m_loaded = false;
    int32_t m_pendingSaves = 0;
    std::string m_saveUrl;
    std::string m_loadUrl;

private:
    CCharacterLinkedUserDataMgr();

    static void ParseUseSkillInfo(const Json::Value& list);
    static void ParseHomunSkillInfo(const Json::Value& list);

    inline static CCharacterLinkedUserDataMgr* s_instance = nullptr;
};
