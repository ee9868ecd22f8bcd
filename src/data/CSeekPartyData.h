#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CLuaBridge;

// One map of a party-seek region: its name and the low bytes of the last
// three numbers of queryMapInfo, packed as sixth x 65536 + fifth x 256 + fourth.
struct SeekPartyMap {
    std::string name;
    int32_t packed = 0;
};

// The display form of one party-seek entry.
struct SeekPartyRow {
    std::string timeText;
    std::string characterName;
    std::string levelText;
    std::string locationText;
    std::string jobText;
    std::string characterNameAgain;
    // 1 for the pseudo-row at the end of the list that stands for further entries.
    int32_t more = 0;
};

// A party-seek entry as the server sends it (48 bytes, little-endian).
struct SeekPartyEntry {
    static constexpr size_t kSize = 48;
    static constexpr size_t kJobCount = 6;

    int32_t id = 0;
    std::string characterName;
    // Seconds since 1970.
    uint32_t time = 0;
    int16_t level = 0;
    uint8_t mapIndex = 0;
    // The region id - 1.
    uint8_t regionNumber = 0;
    // Negative values are empty slots.
    std::array<int16_t, kJobCount> jobs{};

    // The map index and region number read together.
    uint16_t Location() const { return static_cast<uint16_t>(mapIndex | (regionNumber << 8)); }
    // The entry at the start of `bytes`; nothing when fewer than 48 bytes are there.
    static std::optional<SeekPartyEntry> Read(const uint8_t* bytes, size_t size);
};

// What the party-seek windows show: the recruiting entries from the map
// server, the entries that arrived while more pages were outstanding, the
// region and map names, the list window's filters and the new-entry alarm.
class CSeekPartyData {
public:
    // The party-seek list window.
    static constexpr int32_t kListWindow = 169;
    // Entries moved from pending into the list by one ProcessPending.
    static constexpr int32_t kPendingBatch = 11;
    // Region ids and map numbers are walked at most this far: a region
    // number and a map index are one byte each, so no entry names more.
    static constexpr int32_t kWalkLimit = 512;
    // A walk also ends after this many failed calls in a row (a missing
    // query function would otherwise fail, with a box, for every id).
    static constexpr int32_t kMaxFailedCalls = 3;

    void Reset();
    void ClearLists();
    void SetFilters(int32_t level, int32_t location, int32_t job);
    // Reads region and map names from the main Lua state (queryRegionInfo and
    // queryMapInfo); a failed call skips that id, see kMaxFailedCalls.
    void LoadRegionsAndMaps();

    // The display row of an entry; false when its region or map is not loaded.
    bool FormatEntry(const SeekPartyEntry& entry, SeekPartyRow& row) const;
    // A list page: each entry found joins the list (an id there keeps its
    // row); a pseudo-row follows while the server or pending has more.
    void AddListPage(const std::vector<SeekPartyEntry>& entries, uint8_t more);
    // A new entry while the list window is open and its level filter took
    // it: pending while more pages are outstanding, else a one-entry page.
    void AddAcceptedEntry(const SeekPartyEntry& entry);
    // A new entry while the list window is closed: the alarm, when it is on
    // and the filters (once a list arrived) take the entry.
    void AddNewEntry(const SeekPartyEntry& entry);
    void UpdateJobs(int32_t id, const std::array<int16_t, SeekPartyEntry::kJobCount>& jobs);
    void RemoveEntry(int32_t id);
    void EraseRow(int32_t id);
    // Moves up to 11 pending entries into the list; true when some remain.
    bool ProcessPending();
    // Moves up to 11 pending entries into the list, followed by the
    // pseudo-row while more remain pending.
    void ShowPending();
    // The new-booking alarm: its sound and its chat line.
    static void PlayAlarm();

    // The job names of six job values, separated by commas.
    static std::string MakeJobText(const std::array<int16_t, SeekPartyEntry::kJobCount>& jobs);
    // True when the filters take the entry.
    bool PassesFilters(const SeekPartyEntry& entry) const;

    // The highest level a booking covers: the base level cap of the third
    // job tier, whatever the player's own job.
    static int32_t LevelCap();
    // The job name of a code: codes 0 to 4 and 5 up have separate name
    // tables; a negative code has none.
    static std::string JobName(int32_t code);

    // The maps of one region, from queryMapInfo.
    static std::vector<SeekPartyMap> LoadMaps(CLuaBridge& lua, int32_t regionId);

    uint8_t m_alarm = 0;
    uint8_t m_listReceived = 0;
    std::vector<std::string> m_regionNames;
    std::map<int32_t, std::vector<SeekPartyMap>> m_mapLists;
    std::map<int32_t, SeekPartyRow> m_list;
    std::map<int32_t, SeekPartyRow> m_pending;
    bool m_more = true;
    int32_t m_lastId = -1;
    uint32_t m_registrationTime = 0;
    int32_t m_levelFilter = -1;
    int32_t m_locationFilter = -1;
    int32_t m_jobFilter = -1;
    // The level of the player's own booking, as last offered.
    int16_t m_ownLevel = 0;
    // The own booking's wanted jobs: job code to 1 while still wanted.
    std::map<int16_t, uint8_t> m_wantedJobs;
};
