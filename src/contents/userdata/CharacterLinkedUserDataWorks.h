#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"

// Loads the character's chosen skill use levels: form "AID", "GID",
// "AuthToken", "WorldName"; the answer is kept for the manager.
class CCharacterLinkedUserDataLoadAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "CharacterLinkedUserData_Load";

    CCharacterLinkedUserDataLoadAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
               std::string authToken);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    uint32_t m_characterId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_authToken;
    std::string m_answer;
};

// Stores the chosen use levels: form "AID", "GID", "AuthToken", "WorldName",
// "data"; the answer is not read.
class CCharacterLinkedUserDataSaveAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "CharacterLinkedUserData_Save";

    CCharacterLinkedUserDataSaveAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(uint32_t accountId, uint32_t characterId, std::string worldName, std::string url,
               std::string authToken, std::string data);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    uint32_t m_characterId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_authToken;
    std::string m_data;
};
