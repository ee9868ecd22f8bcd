#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"

// Posts a screenshot and its text to the microblog upload service: form
// "image" (the picture file), "tweet", "AID", "AuthToken" and "submit". Any
// answer of the service counts as success; only a failed transfer does not.
class CTwitterDataSendAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "TwitterData_Send";

    CTwitterDataSendAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(uint32_t accountId, std::string authToken, std::string url, std::string tweet,
               std::string imagePath);
    bool Process() override;
    void OnComplete() override;

private:
    uint32_t m_accountId = 0;
    std::string m_url;
    std::string m_tweet;
    std::string m_imagePath;
    std::string m_authToken;
};
