/*
 * Turns party entries into display rows and keeps them by id in two lists: the shown one, and the
 * rows held back while list pages are still outstanding. LoadRegionsAndMaps has to run first,
 * since FormatEntry refuses an entry whose region or map it cannot look up, and a refused entry
 * gets no row. AddListPage adds a page and, once the last page is in, merges held rows through
 * ProcessPending. If more is left, a pseudo row with its more flag set follows the last id, and
 * ShowPending continues the merging.
 */
#include "data/CSeekPartyData.h"

#include <algorithm>
#include <cstdio>

#include "app/CClientState.h"
#include "framework/CSoundMgr.h"
#include "framework/ReportSink.h"
#include "platform/ByteStream.h"
#include "platform/LocalTime.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"

namespace {

constexpr int32_t kFirstRegionId = 2;
constexpr int32_t kMsgFirstBasicJob = 1711;
constexpr int32_t kMsgJobBase = 1624;
constexpr int32_t kFirstJobOfSecondTable = 5;
constexpr int32_t kMsgNewEntryAlarm = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int32_t kAlarmChatKind = 14;
constexpr int32_t kLevelSpan = 15;
constexpr size_t kMaxJobText = 254;
constexpr size_t kNameLength = 24;
// The first job of the tier whose base level cap bounds the bookings.
constexpr int32_t kThirdTierJob = 4054;

std::string TimeText(uint32_t time) {
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(time);
    // A time that cannot be broken down shows as 00 : 00.
    const int hour = local ? static_cast<int>(local->hour) : 0;
    const int minute = local ? static_cast<int>(local->minute) : 0;
    char text[32];
    std::snprintf(text, sizeof(text), " %02d : %02d ", hour, minute);
    return text;
}

std::string LevelText(int32_t level, int32_t maxBaseLevel) {
    char text[32];
    // The upper end stops at the level cap: with a cap of 99, level 50 gives "50~65" and level 90
    // gives "90~99".
    std::snprintf(text, sizeof(text), "%02d~%02d", level, std::min(maxBaseLevel, level + kLevelSpan));
    return text;
}

}  // namespace

std::optional<SeekPartyEntry> SeekPartyEntry::Read(const uint8_t* bytes, size_t size) {
    // This size check is what allows the reads below to be dereferenced untested. A longer buffer
    // is accepted and its tail ignored.
    if (bytes == nullptr || size < kSize) return std::nullopt;
    platform::ByteReader reader(bytes, kSize);
    SeekPartyEntry entry;
    entry.id = static_cast<int32_t>(*reader.U32());
    const char* name = reinterpret_cast<const char*>(bytes + 4);
    // A name that fills all 24 bytes has no terminating zero, so the search is bounded by the
    // field. The reader then skips the field to stay in step.
    entry.characterName.assign(name, std::find(name, name + kNameLength, '\0'));
    reader.Skip(kNameLength);
    entry.time = *reader.U32();
    entry.level = static_cast<int16_t>(*reader.U16());
    entry.mapIndex = *reader.U8();
    entry.regionNumber = *reader.U8();
    for (int16_t& job : entry.jobs) job = static_cast<int16_t>(*reader.U16());
    return entry;
}

void CSeekPartyData::Reset() {
    m_more = true;
    // With -1 as the last id, a pseudo row after an empty list gets id 0.
    m_lastId = -1;
    ClearLists();
}

void CSeekPartyData::ClearLists() {
    m_list.clear();
    m_pending.clear();
}

void CSeekPartyData::SetFilters(int32_t level, int32_t location, int32_t job) {
    m_levelFilter = level;
    m_locationFilter = location;
    m_jobFilter = job;
}

void CSeekPartyData::LoadRegionsAndMaps() {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    m_regionNames.clear();
    m_mapLists.clear();
    int32_t endId = kFirstRegionId;
    // A failed call skips its id, and a success resets the counter, so it takes kMaxFailedCalls
    // failures in a row to stop the walk. The regular end is a successful call without a name;
    // endId is then one past the last region.
    for (int32_t failures = 0; endId < kWalkLimit && failures < kMaxFailedCalls; ++endId) {
        int32_t unused = 0;
        const char* name = nullptr;
        if (!lua->CallFunc("queryRegionInfo", "d>ds", endId, &unused, &name)) {
            ++failures;
            continue;
        }
        if (name == nullptr) break;
        failures = 0;
        m_regionNames.emplace_back(name);
    }
    for (int32_t regionId = kFirstRegionId; regionId < endId; ++regionId)
        m_mapLists[regionId] = LoadMaps(*lua, regionId);
}

std::vector<SeekPartyMap> CSeekPartyData::LoadMaps(CLuaBridge& lua, int32_t regionId) {
    std::vector<SeekPartyMap> maps;
    // Scripts number the maps from 1 while the vector counts from 0, so map index 0 of an entry
    // normally means map number 1.
    for (int32_t number = 1, failures = 0; number < kWalkLimit && failures < kMaxFailedCalls; ++number) {
        int32_t first = 0, second = 0, fourth = 0, fifth = 0, sixth = 0;
        const char* name = nullptr;
        if (!lua.CallFunc("queryMapInfo", "dd>ddsddd", regionId, number, &first, &second, &name, &fourth,
                          &fifth, &sixth)) {
            ++failures;
            continue;
        }
        if (name == nullptr) break;
        failures = 0;
        // The fourth value lands in the low byte: fourth 3, fifth 2 and sixth 1 pack to 0x010203.
        const int32_t packed = ((sixth & 0xFF) << 16) | ((fifth & 0xFF) << 8) | (fourth & 0xFF);
        maps.push_back(SeekPartyMap{name, packed});
    }
    return maps;
}

int32_t CSeekPartyData::LevelCap() { return GetClientState().GetBaseLevelCap(kThirdTierJob); }

std::string CSeekPartyData::JobName(int32_t code) {
    if (code < 0) return {};
    // Codes below 5 and the rest use different message bases: code 4 gives message 1715, code 5
    // gives 1629.
    return MsgStr(code < kFirstJobOfSecondTable ? kMsgFirstBasicJob + code : kMsgJobBase + code);
}

std::string CSeekPartyData::MakeJobText(const std::array<int16_t, SeekPartyEntry::kJobCount>& jobs) {
    std::string text;
    for (const int16_t job : jobs) {
        if (job < 0) continue;
        text += JobName(job);
        text += ',';
    }
    // Each name was followed by a comma, so the last one is taken off before the text is cut to
    // its byte limit.
    if (text.size() > 2) text.pop_back();
    if (text.size() > kMaxJobText) text.resize(kMaxJobText);
    return text;
}

bool CSeekPartyData::FormatEntry(const SeekPartyEntry& entry, SeekPartyRow& row) const {
    // Region number 1 is the first name, at index 0, but its maps are stored under script id 2,
    // hence minus one here and plus one below. The row is not touched until both lookups succeed.
    const size_t regionIndex = entry.regionNumber == 0 ? 0 : entry.regionNumber - 1u;
    if (regionIndex >= m_regionNames.size()) return false;
    const auto maps = m_mapLists.find(entry.regionNumber + 1);
    if (maps == m_mapLists.end() || entry.mapIndex >= maps->second.size()) return false;
    row.timeText = TimeText(entry.time);
    row.characterName = entry.characterName;
    row.levelText = LevelText(entry.level, GetClientState().m_maxBaseLevel);
    row.locationText = m_regionNames[regionIndex] + " " + maps->second[entry.mapIndex].name;
    row.jobText = MakeJobText(entry.jobs);
    row.characterNameAgain = entry.characterName;
    row.more = 0;
    return true;
}

void CSeekPartyData::AddListPage(const std::vector<SeekPartyEntry>& entries, uint8_t more) {
    m_more = more != 0;
    bool localMore = m_more;
    for (const SeekPartyEntry& entry : entries) {
        SeekPartyRow row;
        if (!FormatEntry(entry, row)) continue;
        // emplace keeps an existing row, so a repeated id does not replace what is shown.
        m_list.emplace(entry.id, std::move(row));
        m_lastId = entry.id;
        // On the last page each added row also lets one batch of held rows in. Once a batch leaves
        // rows behind, localMore turns true and the merging stops for this page.
        if (!localMore) localMore = ProcessPending();
    }
    if (!localMore) return;
    SeekPartyRow pseudoRow;
    pseudoRow.more = 1;
    // The id after the last one, wrapping rather than overflowing.
    m_list.emplace(static_cast<int32_t>(static_cast<uint32_t>(m_lastId) + 1u), std::move(pseudoRow));
}

void CSeekPartyData::AddAcceptedEntry(const SeekPartyEntry& entry) {
    // While pages are outstanding the row is held back, so that it does not appear ahead of them;
    // otherwise it is added like a last page with one entry.
    if (!m_more) {
        AddListPage({entry}, 0);
        return;
    }
    SeekPartyRow row;
    if (FormatEntry(entry, row)) m_pending.emplace(entry.id, std::move(row));
}

bool CSeekPartyData::PassesFilters(const SeekPartyEntry& entry) const {
    // A filter of 0 or less is off. A level filter of 50 lets levels 50 to 65 pass, both ends
    // included.
    if (m_levelFilter > 0 && (entry.level < m_levelFilter || entry.level > m_levelFilter + kLevelSpan))
        return false;
    if (m_locationFilter > 0 && entry.Location() != m_locationFilter) return false;
    if (m_jobFilter > 0 && std::find(entry.jobs.begin(), entry.jobs.end(), m_jobFilter) == entry.jobs.end()) {
        return false;
    }
    return true;
}

void CSeekPartyData::AddNewEntry(const SeekPartyEntry& entry) {
    // The filters count once a list has been received; before that any new entry may sound the
    // alarm. The entry itself is not added to a list here.
    if (m_listReceived && !PassesFilters(entry)) return;
    if (m_alarm) PlayAlarm();
}

void CSeekPartyData::PlayAlarm() {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave("party_alarm.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    ReportChatLine(MsgStr(kMsgNewEntryAlarm), kAlarmColour, kAlarmChatKind);
}

void CSeekPartyData::ShowPending() {
    // A pseudo row is needed just when a batch left rows behind; once the held rows are used up
    // there is nothing further to offer.
    if (!ProcessPending() || m_list.empty()) return;
    SeekPartyRow pseudoRow;
    pseudoRow.more = 1;
    const int32_t lastKey = m_list.rbegin()->first;
    m_list.emplace(static_cast<int32_t>(static_cast<uint32_t>(lastKey) + 1u), std::move(pseudoRow));
}

void CSeekPartyData::UpdateJobs(int32_t id, const std::array<int16_t, SeekPartyEntry::kJobCount>& jobs) {
    auto found = m_list.find(id);
    if (found == m_list.end()) {
        // The row may still be held back, so both lists are searched; an id in neither is ignored.
        found = m_pending.find(id);
        if (found == m_pending.end()) return;
    }
    found->second.jobText = MakeJobText(jobs);
}

void CSeekPartyData::RemoveEntry(int32_t id) {
    m_list.erase(id);
    m_pending.erase(id);
}

// Unlike RemoveEntry, this leaves a held row with the same id in place.
void CSeekPartyData::EraseRow(int32_t id) { m_list.erase(id); }

bool CSeekPartyData::ProcessPending() {
    int32_t moved = 0;
    while (!m_pending.empty()) {
        const auto first = m_pending.begin();
        m_list.emplace(first->first, first->second);
        m_pending.erase(first);
        // Emptiness is tested before the batch count, so true means that rows are still held:
        // exactly kPendingBatch rows give false, one more gives true with one row left.
        if (m_pending.empty()) return false;
        if (++moved == kPendingBatch) return true;
    }
    return false;
}
