#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"

// Loads the saved shop of a character and kind from the merchant-store
// service: form "AID", "GID", "AuthToken", "Type", "WorldName"; the answer
// goes to the client state's CMCStoreInfoBackup.
class CMCStoreInfoBackupLoadAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "MerchantStoreInformation_Load";

    CMCStoreInfoBackupLoadAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(std::string url, uint32_t accountId, uint32_t characterId, std::string worldName,
               std::string authToken, int32_t shopKind);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    uint32_t m_characterId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_authToken;
    std::string m_answer;
    int32_t m_shopKind = 0;
};

// Stores a shop record: form "AID", "GID", "AuthToken", "WorldName", "Type",
// "data"; the answer goes to the client state's CMCStoreInfoBackup.
class CMCStoreInfoBackupSaveAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "MerchantStoreInformation_Save";

    CMCStoreInfoBackupSaveAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(std::string url, uint32_t accountId, uint32_t characterId, std::string worldName,
               std::string authToken, std::string data, int32_t shopKind);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    uint32_t m_characterId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_data;
    std::string m_authToken;
    std::string m_answer;
    int32_t m_shopKind = 0;
};
