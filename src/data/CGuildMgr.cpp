/*
 * Maps each guild to its emblem version, and that version to a cache file name. Asking for a name
 * whose picture cannot be loaded queues a download, and the per-frame ProcessRequests starts the
 * queued ones singly. SaveEmblem packs a received picture into a file named by the same rule, so
 * that later lookups can find it. CreateInstance has to run first, since it also makes the request
 * queue that lookups and pumping use.
 */
#include "data/CGuildMgr.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "app/CClientState.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "platform/AsciiCase.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kVersionOffset = 2147483647u;
constexpr const char* kEmblemExtension = ".ebm";

// True when `name` is "<prefix><decimal digits>.ebm".
bool IsEmblemFileOf(const std::string& name, const std::string& prefix) {
    const std::string suffix = kEmblemExtension;
    // The length is checked first so that prefix, digits and suffix cannot overlap: with the
    // prefix "w_5_", the eight characters of "w_5_.ebm" leave no room for a digit and are refused.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The part of a path after its last backslash, its ASCII letters lowered:
// the resource cache hands the loader lowered names, while the manager
// builds the names with the world name as it is spelt.
std::string BadEmblemKey(const std::string& path) {
    const size_t slash = path.rfind('\\');
    std::string key = slash == std::string::npos ? path : path.substr(slash + 1);
    platform::FoldAsciiInPlace(key);
    return key;
}

}  // namespace

// ---- CGuildEmblemReqBundle ----

void CGuildEmblemReqBundle::Enqueue(int32_t guildId, int32_t version) {
    const std::pair<int32_t, int32_t> pair{guildId, version};
    if (std::find(m_queued.begin(), m_queued.end(), pair) == m_queued.end()) m_queued.push_back(pair);
}

void CGuildEmblemReqBundle::Pump() {
    // Downloads are appended with the current time, so the oldest is in front and the loop can
    // stop at the first young one. The unsigned difference survives the timer's wrap: sent at
    // 4294967196 and now 100 gives 200 ms.
    const uint32_t now = platform::GetClock().TimeGetTime();
    while (!m_inFlight.empty() && now - m_inFlight.front().sentAt >= kInFlightMs) m_inFlight.pop_front();
    while (!m_queued.empty() && IsInFlight(m_queued.front())) m_queued.pop_front();
    if (m_queued.empty()) return;
    const auto [guildId, version] = m_queued.front();
    m_queued.pop_front();
    if (guildId == 0) return;
    if (m_downloadStarter) {
        m_downloadStarter(guildId, version);
    } else if (CEmblemDataMgr* downloads = CEmblemDataMgr::GetInstance()) {
        downloads->RequestDownload(static_cast<uint32_t>(guildId), static_cast<uint32_t>(version));
    }
    // An entry leaves this list by age alone, so a pair whose download brought nothing can be
    // asked for again after 60 seconds.
    m_inFlight.push_back({guildId, version, now});
}

bool CGuildEmblemReqBundle::IsInFlight(const std::pair<int32_t, int32_t>& pair) const {
    return std::any_of(m_inFlight.begin(), m_inFlight.end(), [&pair](const InFlight& entry) {
        return entry.guildId == pair.first && entry.version == pair.second;
    });
}

// ---- CGuildMgr ----

CGuildMgr::~CGuildMgr() = default;

bool CGuildMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    CGuildMgr* manager = new (std::nothrow) CGuildMgr();
    if (manager == nullptr) return false;
    manager->m_requests.reset(new (std::nothrow) CGuildEmblemReqBundle());
    if (manager->m_requests == nullptr) {
        delete manager;
        return false;
    }
    // The instance is published only with its request queue in place, so the other methods use
    // m_requests without a null check.
    s_instance = manager;
    SetEmblemGuildServices(manager);
    return true;
}

void CGuildMgr::DestroyInstance() {
    // The services are unhooked before the delete, or the loader would keep a pointer to a dead
    // manager.
    if (s_instance != nullptr) SetEmblemGuildServices(nullptr);
    delete s_instance;
    s_instance = nullptr;
}

void CGuildMgr::SetEmblemVersion(int32_t guildId, int32_t version) { m_guilds[guildId].m_emblemVersion = version; }

int32_t CGuildMgr::GetEmblemVersion(int32_t guildId) const {
    const auto found = m_guilds.find(guildId);
    return found != m_guilds.end() ? found->second.m_emblemVersion : 0;
}

std::string CGuildMgr::GetEmblemResName(int32_t guildId) {
    const int32_t version = GetEmblemVersion(guildId);
    if (version <= 0) return {};
    const std::string name = BuildEmblemFileName(guildId, version);
    if (CResourceCache::GetInstance().GetRes(name.c_str()) == nullptr && !CReplayMgr::GetInstance().IsPlaying()) {
        // Repeated lookups do not pile up: Enqueue skips a queued pair and Pump drops one that is
        // on its way.
        m_requests->Enqueue(guildId, GetEmblemVersion(guildId));
    }
    return name;
}

std::string CGuildMgr::BuildEmblemFileName(int32_t guildId, int32_t version) {
    // The sum is made unsigned because it leaves the signed range: version 1 gives 2147483648.
    const uint32_t versionPart = static_cast<uint32_t>(version) + kVersionOffset;
    return WorldFileName() + "_" + std::to_string(static_cast<uint32_t>(guildId)) + "_" +
           std::to_string(versionPart) + kEmblemExtension;
}

void CGuildMgr::SaveEmblem(const uint8_t* data, int32_t size, int32_t guildId, int32_t version) {
    const std::string fileName = BuildEmblemFileName(guildId, version);
    std::vector<uint8_t> packed(GetEmblemBufferSize());
    // compress reads the buffer's capacity from this variable and leaves the packed length in it.
    // The capacity is 51200 / 5 * 6 = 61440 bytes; a picture that packs to more fails.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    const bool validInput = size >= 0 && (data != nullptr || size == 0);
    if (!validInput ||
        compress(packed.data(), &packedSize, data, static_cast<uLong>(validInput ? size : 0)) != Z_OK) {
        m_badEmblems.insert(BadEmblemKey(fileName));
        return;
    }
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.CreateDirectories(kEmblemFolder)) return;
    // Old files go only after the packing succeeded and the folder exists, so a failure up to here
    // leaves them in place.
    DeleteCachedVersions(guildId);
    files.WriteFileAtomically(std::string(kEmblemFolder) + "\\" + fileName, packed.data(), packedSize);
}

void CGuildMgr::DeleteCachedVersions(int32_t guildId) {
    platform::FileSystem& files = platform::GetFileSystem();
    const std::string folder = std::string(kEmblemFolder) + "\\";
    // The closing underscore keeps guild 5 from matching the files of guild 51.
    const std::string prefix = WorldFileName() + "_" + std::to_string(static_cast<uint32_t>(guildId)) + "_";
    for (const platform::DirectoryEntry& entry : files.List(folder + prefix + "*" + kEmblemExtension)) {
        if (IsEmblemFileOf(entry.name, prefix)) files.RemoveFile(folder + entry.name);
    }
}

void CGuildMgr::RefreshEmblem(int32_t guildId) {
    if (g_liveGameMode != nullptr) g_liveGameMode->RefreshActorEmblems(guildId);
    g_windowMgr.InvalidateWindow(kGuildInfoManageWnd);
}

void CGuildMgr::ProcessRequests() { m_requests->Pump(); }

bool CGuildMgr::IsBadEmblem(const std::string& path) const { return m_badEmblems.count(BadEmblemKey(path)) != 0; }

void CGuildMgr::AddBadEmblem(const std::string& path) { m_badEmblems.insert(BadEmblemKey(path)); }

std::string CGuildMgr::WorldFileName() { return CClientState::MakeServerFileName(GetClientState().m_serverName); }
