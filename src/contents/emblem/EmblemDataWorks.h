#pragma once

#include <cstdint>
#include <string>

#include "contents/CWebAsyncWork.h"

// Downloads the emblem of a guild at a version: form "AID", "AuthToken",
// "WorldName", "GDID", "Version"; the body is kept byte for byte with the
// HTTP status for CEmblemDataMgr.
class CEmblemDataDownloadAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "Emblem_Download";
    // The status until a transfer completes.
    static constexpr long kNoStatus = 500;

    CEmblemDataDownloadAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(std::string url, uint32_t accountId, std::string authToken, std::string worldName, uint32_t guildId,
               uint32_t version);
    bool Process() override;
    void OnComplete() override;

private:
    std::string m_url;
    uint32_t m_accountId = 0;
    std::string m_authToken;
    std::string m_worldName;
    uint32_t m_guildId = 0;
    uint32_t m_version = 0;
    std::string m_answer;
    long m_httpStatus = kNoStatus;
};

// Uploads a guild's new emblem: form "AID", "AuthToken", "WorldName",
// "GDID", "ImgType" and the picture as the file part "Img".
class CEmblemDataUploadAsyncWork : public CWebAsyncWork {
public:
    static constexpr const char* kPoolName = "Emblem_Upload";

    CEmblemDataUploadAsyncWork() : CWebAsyncWork(kPoolName) {}

    void Setup(std::string url, uint32_t accountId, std::string authToken, std::string worldName, uint32_t guildId,
               std::string filePath, std::string picture);
    bool Process() override;
    void OnComplete() override;

private:
    std::string m_url;
    uint32_t m_accountId = 0;
    std::string m_authToken;
    std::string m_worldName;
    uint32_t m_guildId = 0;
    std::string m_filePath;
    std::string m_picture;
    std::string m_answer;
};
