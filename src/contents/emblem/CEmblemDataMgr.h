#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The guild emblem downloads. Stand-in: the web-service client adds the downloads.
class CEmblemDataMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CEmblemDataMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CEmblemDataMgr* GetInstance() { return s_instance; }

private:
    inline static CEmblemDataMgr* s_instance = nullptr;

    // ---- Download requests (stand-in: records the requests; the web-service
    // client downloads the emblems) ----
public:
    // Asks for the emblem of a guild in that version.
    void RequestDownload(int32_t guildId, int32_t version) { m_downloadRequests.push_back({guildId, version}); }
    std::vector<std::pair<int32_t, int32_t>> m_downloadRequests;
    // ---- end of the download requests ----

    // ---- Upload requests (stand-in: records the requests; the web-service
    // client uploads the emblems) ----
public:
    struct UploadRequest {
        int32_t guildId = 0;
        std::string path;            // relative to the client folder
        std::vector<uint8_t> bytes;  // the file's bytes as the guild window checked them
    };
    // Queues the upload of a guild's new emblem; false, queuing nothing,
    // while the manager blocks requests.
    bool RequestUpload(int32_t guildId, const std::string& path, std::vector<uint8_t> bytes) {
        if (m_blocking) return false;
        m_uploadRequests.push_back({guildId, path, std::move(bytes)});
        return true;
    }
    bool m_blocking = false;
    std::vector<UploadRequest> m_uploadRequests;
    // ---- end of the upload requests ----
};
