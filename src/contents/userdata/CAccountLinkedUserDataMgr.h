#pragma once

#include <cstdint>
#include <string>

#include "contents/AsyncWorkResult.h"

namespace Json {
class Value;
}  // namespace Json

// The player's settings that belong to the account (the whisper-block list,
// the ten emotion hotkey texts and the user hotkey bindings), kept on the
// account-data web service. The record is loaded once a world is chosen,
// applied to the three owners, and the parts that changed are saved when the
// player leaves. Saves are made only after a load was applied, so a record
// that was never read is never overwritten.
class CAccountLinkedUserDataMgr {
public:
    static constexpr size_t kEmotionHotkeyCount = 10;
    // Names and hotkey texts from the service are checked before use: longer
    // names cannot be characters, and the list is replayed on every map entry.
    static constexpr size_t kMaxBlockedNames = 500;
    static constexpr size_t kMaxNameBytes = 24;
    static constexpr size_t kMaxHotkeyDescBytes = 64;
    // The services' paths below the web-service base address.
    static constexpr const char* kLoadPath = "/accountdata/load";
    static constexpr const char* kSavePath = "/accountdata/save";

    static bool CreateInstance();
    static void DestroyInstance();
    static CAccountLinkedUserDataMgr* GetInstance() { return s_instance; }

    virtual ~CAccountLinkedUserDataMgr() = default;

    // Forgets the applied record, resets the three owners and takes the two
    // service addresses (the account login screen).
    void LoadServiceUrls();
    // Queues a load unless this account's record of this world is applied.
    void RequestLoad(uint32_t accountId, const std::string& worldName);
    // Queues a save of what changed since the load; nothing when nothing
    // changed or nothing was loaded.
    void RequestSave();
    void OnLoadComplete(const AsyncWorkResult& result, uint32_t accountId, const std::string& worldName,
                        const std::string& answer);
    void OnSaveComplete();

    int32_t GetPendingSaveCount() const { return m_pendingSaves; }

    bool m_created = false;
    uint32_t m_accountId = 0;
    std::string m_worldName = "unknown";
    bool m_loaded = false;
    int32_t m_pendingSaves = 0;
    std::string m_saveUrl;
    std::string m_loadUrl;

private:
    CAccountLinkedUserDataMgr();

    static void ApplyWhisperBlockList(const Json::Value& data);
    static void ApplyEmotionHotkeys(const Json::Value& data);
    static void ApplyUserHotkeys(const Json::Value& data);
    static void WriteUserHotkeys(Json::Value& data);

    inline static CAccountLinkedUserDataMgr* s_instance = nullptr;
};
