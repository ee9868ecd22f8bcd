#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The guild information and emblem versions. Stand-in: the game data managers add the guild data.
class CGuildMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CGuildMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CGuildMgr* GetInstance() { return s_instance; }

private:
    inline static CGuildMgr* s_instance = nullptr;

    // ---- Emblem versions (stand-in: records what it is told; the game data
    // managers keep the versions and request the emblems) ----
public:
    // The player's own guild has a new emblem version.
    void SetEmblemVersion(int32_t guildId, int32_t version) {
        m_emblemVersions.push_back({guildId, version});
    }
    std::vector<std::pair<int32_t, int32_t>> m_emblemVersions;
    // ---- end of the emblem versions ----

    // ---- Emblem images (stand-in: the game data managers name the emblem
    // files and request missing emblems from the server) ----
public:
    // The resource name of the guild's emblem image; empty while the emblem
    // is missing, which also requests it. Stand-in: the names set in
    // m_emblemResNames; a missing one is recorded in m_emblemRequests.
    std::string GetEmblemResName(int32_t guildId) {
        const auto found = m_emblemResNames.find(guildId);
        if (found != m_emblemResNames.end()) return found->second;
        m_emblemRequests.push_back(guildId);
        return {};
    }
    std::map<int32_t, std::string> m_emblemResNames;
    std::vector<int32_t> m_emblemRequests;
    // ---- end of the emblem images ----
};
