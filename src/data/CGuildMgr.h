#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resource/CEmblemRes.h"

// What the client knows of one guild: the version of its emblem.
class CGuild {
public:
    virtual ~CGuild() = default;
    int32_t m_emblemVersion = 0;
};

// The emblem downloads asked for and those on their way. A download that
// was sent blocks the same (guild, version) for kInFlightMs.
class CGuildEmblemReqBundle {
public:
    static constexpr uint32_t kInFlightMs = 60'000;

    struct InFlight {
        int32_t guildId = 0;
        int32_t version = 0;
        uint32_t sentAt = 0;  // multimedia timer milliseconds
    };

    virtual ~CGuildEmblemReqBundle() = default;

    // Queues (guild id, version) unless that pair is queued already.
    void Enqueue(int32_t guildId, int32_t version);
    // Once per frame: forgets downloads sent kInFlightMs ago or earlier, then
    // starts the download of the first queued pair that is not on its way
    // (queued pairs that are on their way are dropped). Guild id 0 is dropped
    // without a download. At most one download per call.
    void Pump();

    const std::deque<std::pair<int32_t, int32_t>>& GetQueued() const { return m_queued; }
    const std::deque<InFlight>& GetInFlight() const { return m_inFlight; }

    // Where the downloads go: by default CEmblemDataMgr's RequestDownload.
    using DownloadStarter = std::function<void(int32_t guildId, int32_t version)>;
    void SetDownloadStarter(DownloadStarter starter) { m_downloadStarter = std::move(starter); }

private:
    bool IsInFlight(const std::pair<int32_t, int32_t>& pair) const;

    std::deque<std::pair<int32_t, int32_t>> m_queued;
    std::deque<InFlight> m_inFlight;
    DownloadStarter m_downloadStarter;
};

// The guild emblems: the emblem version of every guild the client has heard
// of, the emblem cache folder "_tmpEmblem" of the client folder and the
// downloads of missing emblems. An emblem file is named
// "<world>_<guild id>_<version + 2147483647>.ebm" (both numbers as unsigned
// 32-bit decimals) and holds the emblem's picture packed by zlib's compress.
// The world name is made safe for a file name first, so that no name built
// from it leaves the cache folder.
class CGuildMgr : public EmblemGuildServices {
public:
    static constexpr const char* kEmblemFolder = "_tmpEmblem";
    static constexpr uint32_t kEmblemBufferBase = 51200;
    // Window message to the actors' emblem windows, and the guild window
    // that shows the player's own emblem.
    static constexpr int32_t kGuildInfoManageWnd = 60;

    ~CGuildMgr() override;

    // False when the manager exists already or cannot be made. Installs the
    // manager as the emblem loader's guild services.
    static bool CreateInstance();
    static void DestroyInstance();
    static CGuildMgr* GetInstance() { return s_instance; }

    // Enters the guild with that emblem version, or replaces the version.
    void SetEmblemVersion(int32_t guildId, int32_t version);
    // The known version; 0 for a guild not heard of.
    int32_t GetEmblemVersion(int32_t guildId) const;
    // The emblem's cache file name, or empty text for a guild not heard of or
    // with a version of 0 or less. An emblem missing from the cache is
    // queued for download, except while a replay plays.
    std::string GetEmblemResName(int32_t guildId);
    // "<world>_<guild id>_<version + 2147483647>.ebm", without the folder.
    static std::string BuildEmblemFileName(int32_t guildId, int32_t version);
    // Packs the picture into the cache as the guild's emblem of that version
    // and deletes the guild's other cached versions. A picture that cannot
    // be packed into the emblem buffer is remembered as a bad emblem; a
    // folder or file that cannot be made writes nothing.
    void SaveEmblem(const uint8_t* data, int32_t size, int32_t guildId, int32_t version);
    // Tells the actors' emblem windows and the guild information window that
    // the guild's emblem changed.
    void RefreshEmblem(int32_t guildId);
    // Once per frame: starts at most one emblem download.
    void ProcessRequests();

    // Bad emblems are known by the name after the last backslash of the
    // path, without regard to the case of ASCII letters.
    bool IsBadEmblem(const std::string& path) const override;
    void AddBadEmblem(const std::string& path) override;
    uint32_t GetEmblemBufferBase() const override { return m_emblemBufferBase; }

    CGuildEmblemReqBundle& GetRequests() { return *m_requests; }

    // The emblem being received in pieces, filled by its packet handler,
    // which keeps at most GetEmblemBufferSize bytes.
    int32_t m_recvGuildId = 0;
    int32_t m_recvVersion = 0;
    std::vector<uint8_t> m_recvData;
    // The size of the buffers that pack and unpack an emblem (1.2 times the base).
    uint32_t GetEmblemBufferSize() const { return m_emblemBufferBase / 5 * 6; }

private:
    CGuildMgr() = default;

    // The cache folder's files of earlier versions of the guild's emblem.
    void DeleteCachedVersions(int32_t guildId);
    // The world name as it stands in the emblem file names.
    static std::string WorldFileName();

    inline static CGuildMgr* s_instance = nullptr;
    std::map<int32_t, CGuild> m_guilds;
    std::unique_ptr<CGuildEmblemReqBundle> m_requests;
    std::set<std::string> m_badEmblems;
    uint32_t m_emblemBufferBase = kEmblemBufferBase;
};
