#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contents/AsyncWorkResult.h"

// Guild emblems on the emblem web service. An upload sends the picture the
// guild master chose and, once the service has stored it, tells the map
// server the guild's new emblem version (0x0B46). A download fetches the
// emblem of a guild at a version and hands it to the packet dispatch as a
// run of emblem-data packets (0x0B36), which the guild code assembles and
// caches. The service's answers are untrusted: a downloaded emblem is used
// only when it is a 24 x 24 BMP or GIF picture of at most kMaxEmblemBytes.
class CEmblemDataMgr {
public:
    static constexpr uint16_t kEmblemDataPacket = 0x0B36;
    static constexpr uint16_t kEmblemVersionPacket = 0x0B46;
    // The kinds of the emblem-data packets.
    static constexpr uint16_t kEmblemStart = 0;
    static constexpr uint16_t kEmblemData = 1;
    static constexpr uint16_t kEmblemFinish = 2;
    static constexpr size_t kEmblemPacketHeader = 14;
    static constexpr size_t kEmblemPieceBytes = 1010;
    // The largest emblem picture, uploaded or downloaded.
    static constexpr size_t kMaxEmblemBytes = 51200;
    // The box of a refused upload.
    static constexpr int32_t kMsgUploadRefused = 3586;
    static constexpr int32_t kRefusedBoxWidth = 280;
    static constexpr int32_t kRefusedBoxHeight = 120;
    // The service paths.
    static constexpr const char* kUploadPath = "/emblem/upload";
    static constexpr const char* kDownloadPath = "/emblem/download";

    // False when the manager exists already or was not made completely.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEmblemDataMgr* GetInstance() { return s_instance; }

    virtual ~CEmblemDataMgr() = default;

    // Takes the two service addresses from the client-info file (empty when
    // it names no web service: requests then fail without a transfer).
    void LoadServiceUrls();
    // Asks for the emblem of a guild in that version.
    void RequestDownload(uint32_t guildId, uint32_t version);
    // Queues the upload of a guild's new emblem: `bytes` are the picture the
    // guild window read and checked from `path` (relative to the client
    // folder). False, queuing nothing, while an upload is under way or no
    // work manager runs.
    bool RequestUpload(uint32_t guildId, const std::string& path, std::vector<uint8_t> bytes);

    // Main thread: the download's result, HTTP status and body.
    void OnDownloadComplete(const AsyncWorkResult& result, long httpStatus, const std::string& answer,
                            uint32_t guildId, uint32_t version);
    // Main thread: the upload's result and answer.
    void OnUploadComplete(const AsyncWorkResult& result, const std::string& answer, uint32_t guildId);

    // The emblem-data packets of a body, in the order the dispatch reads
    // them: start, the body's pieces from its first byte (the first piece
    // holds what is left over from cutting pieces of kEmblemPieceBytes from
    // the end), finish.
    static std::vector<std::vector<uint8_t>> BuildEmblemPackets(uint32_t guildId, uint32_t version,
                                                               const std::string& body);
    // Whether a downloaded body is an emblem picture the client may use.
    static bool IsEmblemPicture(const std::string& body);
    // "BMP" for "emblem\a.Bmp": the last three characters, upper case.
    static std::string ImageTypeOf(const std::string& path);

    bool m_created = false;
    std::string m_uploadUrl;
    std::string m_downloadUrl;
    // Set while an upload is under way: a second upload is refused until the
    // first has completed, whatever its outcome.
    bool m_uploadPending = false;

private:
    CEmblemDataMgr();

    inline static CEmblemDataMgr* s_instance = nullptr;
};
