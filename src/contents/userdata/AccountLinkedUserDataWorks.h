#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"

// Loads the account's record from the account-data service: form "AID",
// "WorldName", "AuthToken"; the answer is kept for the manager.
class CAccountLinkedUserDataLoadAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "AccountLinkedUserData_Load";

    CAccountLinkedUserDataLoadAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(uint32_t accountId, std::string worldName, std::string url, std::string authToken);
    bool Process() override;
    void OnComplete() override;

    const std::string& GetAnswer() const { return m_answer; }

private:
    uint32_t m_accountId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_authToken;
    std::string m_answer;
};

// Stores the changed parts of the account's record: form "AID", "AuthToken",
// "WorldName", "data"; the answer is not read.
class CAccountLinkedUserDataSaveAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "AccountLinkedUserData_Save";

    CAccountLinkedUserDataSaveAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(uint32_t accountId, std::string worldName, std::string url, std::string authToken, std::string data);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    std::string m_worldName;
    std::string m_url;
    std::string m_data;
    std::string m_authToken;
};
