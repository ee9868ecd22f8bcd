// The small text tables that the client state reads at start-up (map music,
// indoor maps, map display names, fog and camera values per map, maps
// without a mini map, buying-store items, world-map rectangles, the map
// property grid) and the registry entry of the installation folder.

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "data/CMapInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "resource/CFile.h"
#include "script/MsgStr.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

constexpr const char* kDefaultBgmName = "bgm\\01.mp3";
constexpr size_t kReservedEntries = 512;

constexpr size_t kFogValueCount = 4;
constexpr size_t kViewPointValueCount = 9;

// The world-map rectangles are given for a 1280 x 1024 screen whose top 17
// rows stay free.
constexpr float kMapPosReferenceWidth = 1280.0f;
constexpr float kMapPosReferenceHeight = 1024.0f;
constexpr int32_t kMapPosTopMargin = 17;

// The map property grid: 30 rows of 27 columns.
constexpr int32_t kMapInfoColumns = 27;
constexpr int32_t kMapInfoRows = 30;

constexpr const char* kInstallKey = "Software\\Kestrel\\MorvaniaOnline";
constexpr int32_t kClientStateTextTablesTestServerType = 1;

// The number at the start of `text` as the C library's atoi reads it (blanks,
// an optional sign, digits); 0 when there is none. Values beyond 32 bits are
// held at the nearest limit.
int32_t LeadingInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), kLimit);
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The whole data file, found in the archives or the data folder; nothing
// when it cannot be read or is too large for a table.
std::optional<std::string> ReadWholeFile(std::string_view name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead, true, false, CFile::kMaxTableSize)) return std::nullopt;
    std::string text(file.GetSize(), '\0');
    if (!text.empty() && !file.Read(text.data(), file.GetSize())) return std::nullopt;
    return text;
}

// Cuts `text` into the fields that '#' ends. A line break only moves the
// start of the next field behind itself, so text after the last '#' of a
// line is dropped.
std::vector<std::string> SplitHashFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            start = at + 1;
        } else if (text[at] == '#') {
            fields.emplace_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return fields;
}

// Reads a table of records made of a name and `valueCount` values, each
// closed by '#'. A record left incomplete at the end of the file is dropped.
bool LoadNamedValueTable(std::string_view fileName, size_t valueCount, std::vector<NamedValueTexts>& table) {
    table.clear();
    const std::optional<std::string> text = ReadWholeFile(fileName);
    if (!text) return false;
    NamedValueTexts record;
    bool haveName = false;
    for (std::string& field : SplitHashFields(*text)) {
        if (!haveName) {
            record.name = std::move(field);
            record.values.clear();
            haveName = true;
            continue;
        }
        record.values.push_back(std::move(field));
        if (record.values.size() == valueCount) {
            table.push_back(std::move(record));
            record = NamedValueTexts{};
            haveName = false;
        }
    }
    std::stable_sort(table.begin(), table.end(),
                     [](const NamedValueTexts& a, const NamedValueTexts& b) { return a.name < b.name; });
    return true;
}

// The key under which the map tables store a map name. Of a four-byte
// instance prefix before the last '@' only its last byte stays: "0011@tower"
// becomes "1@tower"; names with the '@' at byte 0 to 3 stay as they are.
std::string MapNameKey(std::string_view mapName) {
    std::string key(mapName);
    const size_t at = key.rfind('@');
    if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
    return key;
}

// The record of `name` (after the map-name key rule) in a table sorted by
// name, or null.
const NamedValueTexts* FindNamedValues(const std::vector<NamedValueTexts>& table, const char* name) {
    const std::string key = MapNameKey(name);
    const auto found = std::lower_bound(
        table.begin(), table.end(), key,
        [](const NamedValueTexts& entry, const std::string& wanted) { return entry.name < wanted; });
    if (found == table.end() || found->name != key) return nullptr;
    return &*found;
}

bool TextLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// Whether the sorted texts hold `key` exactly.
bool SortedTextsContain(const std::vector<const char*>& texts, const std::string& key) {
    const auto found = std::lower_bound(texts.begin(), texts.end(), key.c_str(), TextLess);
    return found != texts.end() && key == *found;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Scans the map property grid text and hands every number to `store` with
// its row and column (see LoadMapInfoTable).
template <typename Store>
void ScanMapInfoGrid(std::string_view text, Store store) {
    int32_t row = 0;
    int32_t column = 0;
    size_t at = 0;
    while (at < text.size() && row < kMapInfoRows) {
        const char c = text[at];
        // A line feed without a carriage return before it separates like a
        // blank, so that files with plain line feeds keep all their numbers.
        if (IsBlankOrTab(c) || c == '\n') {
            ++at;
        } else if (c == '\r') {
            at += 2;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            const size_t end = text.find('\n', at + 2);
            at = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '/') {
            ++at;
        } else {
            size_t end = at;
            while (end < text.size() && !IsBlankOrTab(text[end]) && text[end] != '\r' && text[end] != '\n') {
                ++end;
            }
            store(row, column, LeadingInt(text.substr(at, end - at)));
            at = end;
            if (++column == kMapInfoColumns) {
                column = 0;
                ++row;
            }
        }
    }
}

// Every group of the world-map table needs a record of several bytes, so a
// group count that the file could not hold is damaged: it gives no groups
// rather than a huge allocation.
int32_t CheckedGroupCount(int32_t count, size_t fileSize) {
    if (count < 0 || static_cast<size_t>(count) > fileSize) return 0;
    return count;
}

// The screen coordinate of a reference coordinate: scaled in single
// precision, rounded by adding 0.5 in double precision and truncating.
int32_t ScaleCoordinate(int32_t value, float factor, int32_t offset) {
    const float scaled = static_cast<float>(value) * factor;
    return static_cast<int32_t>(static_cast<double>(scaled) + 0.5) + offset;
}

void ScaleMapPosRect(MAP_POS_RECT& rect, float xFactor, float yFactor) {
    rect.left = ScaleCoordinate(rect.left, xFactor, 0);
    rect.right = ScaleCoordinate(rect.right, xFactor, 0);
    rect.top = ScaleCoordinate(rect.top, yFactor, kMapPosTopMargin);
    rect.bottom = ScaleCoordinate(rect.bottom, yFactor, kMapPosTopMargin);
}

void GrowRect(MAP_POS_RECT& bounds, const MAP_POS_RECT& rect) {
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
}

}  // namespace

bool CClientState::LoadMp3NameTable() {
    m_mp3NameTable.clear();
    m_mp3NameTable.reserve(kReservedEntries);
    std::vector<char*> fields;
    const bool loaded = m_commonObject.LoadTextLines(fields, "mp3NameTable.txt", 0);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) m_mp3NameTable.emplace_back(fields[i], fields[i + 1]);
    std::stable_sort(m_mp3NameTable.begin(), m_mp3NameTable.end(),
                     [](const auto& a, const auto& b) { return TextLess(a.first, b.first); });
    return loaded;
}

bool CClientState::LoadIndoorMapTable() {
    m_indoorMapTable.clear();
    std::vector<char*> fields;
    const bool loaded = m_commonObject.LoadTextLines(fields, "indoorRswTable.txt", 0);
    m_indoorMapTable.assign(fields.begin(), fields.end());
    std::stable_sort(m_indoorMapTable.begin(), m_indoorMapTable.end(), TextLess);
    return loaded;
}

bool CClientState::LoadMapNameTable() {
    std::vector<char*> fields;
    const bool loaded = m_commonObject.LoadTextLines(fields, "mapNameTable.txt", 0);
    CMapInfoMgr* mapInfo = CMapInfoMgr::GetInstance();
    if (mapInfo == nullptr) return loaded;
    for (size_t i = 0; i + 1 < fields.size(); i += 2) mapInfo->SetDisplayName(fields[i], fields[i + 1], false);
    return loaded;
}

bool CClientState::LoadBuyingStoreItemList() {
    m_buyingStoreItemIds.clear();
    m_buyingStoreItemIds.reserve(kReservedEntries);
    std::vector<char*> fields;
    const bool loaded = m_commonObject.LoadTextLines(fields, "BuyingStoreItemList.txt", 0);
    for (const char* field : fields) m_buyingStoreItemIds.push_back(LeadingInt(field));
    return loaded;
}

bool CClientState::LoadMinimapExceptionTable() {
    m_minimapExceptionTable.clear();
    m_minimapExceptionTable.reserve(kReservedEntries);
    std::vector<char*> fields;
    const bool loaded = m_commonObject.LoadTextLines(fields, "ExceptionMinimapNameTable.txt", 0);
    m_minimapExceptionTable.assign(fields.begin(), fields.end());
    std::sort(m_minimapExceptionTable.begin(), m_minimapExceptionTable.end());
    return loaded;
}

bool CClientState::LoadFogParameterTable() {
    return LoadNamedValueTable("fogParameterTable.txt", kFogValueCount, m_fogParameterTable);
}

bool CClientState::LoadViewPointTable() {
    return LoadNamedValueTable("ViewPointTable.txt", kViewPointValueCount, m_viewPointTable);
}

// The file starts with the group count and "@", then records of six fields
// closed by '#': group number, map name, left, top, right, bottom. Groups
// are numbered from 0 in rising order; each gets a bounding rectangle.
bool CClientState::LoadMapPosTable() {
    m_mapPosAll.clear();
    m_mapPosGroupRects.clear();
    const std::optional<std::string> file = ReadWholeFile("mapPosTable.txt");
    if (!file) return false;
    const std::string_view text = *file;

    int32_t group = 0;
    bool groupHasEntry = false;
    MAP_POS_RECT bounds;
    int fieldIndex = 0;
    std::string mapName;
    MAP_POS_RECT rect;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            start = at + 1;
        } else if (c == '@') {
            if (m_mapPosCount == -1) {
                m_mapPosCount = CheckedGroupCount(LeadingInt(text.substr(start, at - start)), text.size());
                m_mapPosGroups.assign(static_cast<size_t>(m_mapPosCount), {});
            }
        } else if (c == '#') {
            const std::string_view field = text.substr(start, at - start);
            start = at + 1;
            switch (fieldIndex++) {
                case 0: {
                    const int32_t number = LeadingInt(field);
                    if (number != group && groupHasEntry) {
                        m_mapPosGroupRects.push_back(bounds);
                        groupHasEntry = false;
                        group = number;
                    }
                    break;
                }
                case 1:
                    mapName.assign(field);
                    break;
                case 2:
                    rect.left = LeadingInt(field);
                    break;
                case 3:
                    rect.top = LeadingInt(field);
                    break;
                case 4:
                    rect.right = LeadingInt(field);
                    break;
                default:
                    rect.bottom = LeadingInt(field);
                    rect.valid = 1;
                    // A group number outside the announced count has no group map to go to.
                    if (group >= 0 && group < static_cast<int32_t>(m_mapPosGroups.size())) {
                        m_mapPosGroups[static_cast<size_t>(group)][mapName] = rect;
                    }
                    m_mapPosAll[mapName] = rect;
                    if (groupHasEntry) {
                        GrowRect(bounds, rect);
                    } else {
                        bounds = rect;
                    }
                    groupHasEntry = true;
                    fieldIndex = 0;
                    mapName.clear();
                    rect = MAP_POS_RECT{};
                    break;
            }
        }
    }
    if (groupHasEntry) m_mapPosGroupRects.push_back(bounds);
    return true;
}

bool CClientState::ScaleMapPosTable() {
    if (g_renderer == nullptr) return true;
    const float xFactor = static_cast<float>(g_renderer->GetWidth()) / kMapPosReferenceWidth;
    const float yFactor =
        static_cast<float>(g_renderer->GetHeight() - kMapPosTopMargin) / kMapPosReferenceHeight;
    for (auto& groupMaps : m_mapPosGroups) {
        for (auto& entry : groupMaps) ScaleMapPosRect(entry.second, xFactor, yFactor);
    }
    for (MAP_POS_RECT& rect : m_mapPosGroupRects) ScaleMapPosRect(rect, xFactor, yFactor);
    return true;
}

// Numbers separated by blanks, tabs and line breaks, with "//" and "/* */"
// comments; 27 numbers make a row, 30 rows fill the grid.
void CClientState::LoadMapInfoTable() {
    const std::optional<std::string> text = ReadWholeFile("MapInfoTable.scp");
    if (!text) {
        if (m_serviceType == 0) {
            ErrorMsg("Load MapInfoTable Failed!", platform::MB_OK);
        } else if (CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance()) {
            properties->Clear();
        }
        return;
    }
    CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    if (properties == nullptr) return;
    ScanMapInfoGrid(*text, [properties](int32_t row, int32_t column, int32_t value) {
        properties->SetProperty(row, column, value);
    });
}

const char* CClientState::GetMapBgmName(const char* mapName) const {
    const std::string key = MapNameKey(mapName);
    const auto found =
        std::lower_bound(m_mp3NameTable.begin(), m_mp3NameTable.end(), key.c_str(),
                         [](const auto& entry, const char* wanted) { return TextLess(entry.first, wanted); });
    if (found == m_mp3NameTable.end() || key != found->first) return kDefaultBgmName;
    return found->second;
}

const std::vector<std::string>& CClientState::GetFogParameters(const char* mapName, int32_t* found) const {
    static const std::vector<std::string> kNoValues(kFogValueCount);
    const NamedValueTexts* record = FindNamedValues(m_fogParameterTable, mapName);
    if (found != nullptr) *found = record != nullptr ? 1 : 0;
    return record != nullptr ? record->values : kNoValues;
}

const std::vector<std::string>& CClientState::GetViewPointValues(const char* mapName, int32_t* found) const {
    static const std::vector<std::string> kNoValues(kViewPointValueCount);
    const NamedValueTexts* record = FindNamedValues(m_viewPointTable, mapName);
    if (found != nullptr) *found = record != nullptr ? 1 : 0;
    return record != nullptr ? record->values : kNoValues;
}

bool CClientState::IsIndoorMap(const char* mapName) const {
    return SortedTextsContain(m_indoorMapTable, MapNameKey(mapName));
}

bool CClientState::IsMinimapShown() const {
    const std::string_view current(m_curMapName);
    return std::find(m_minimapExceptionTable.begin(), m_minimapExceptionTable.end(), current) ==
           m_minimapExceptionTable.end();
}

bool CClientState::IsBuyingStoreItem(int32_t itemId) const {
    return std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), itemId) !=
           m_buyingStoreItemIds.end();
}

// The language switch of service type 19 reloads the tables that exist in
// both languages.
void CClientState::ReloadLanguageTables() {
    LoadMsgStringTable();
    CMannerFilter::GetInstance().Load("manner.txt");
    LoadTalkTables();
    LoadMapNameTable();
    LoadItemTables();
}

// The installation folder is the client folder, written with a trailing
// separator under the value of the configured server type.
void CClientState::WriteInstallPath() {
    std::string folder = platform::GetFileSystem().HostPath("");
    if (folder.empty()) return;
    if (folder.back() != '/') folder.push_back('/');
    platform::SettingsStore& settings = platform::GetSettings();
    if (!settings.CreateKey(platform::RegistryRoot::CurrentUser, kInstallKey)) return;
    const char* valueName = m_serverType == kClientStateTextTablesTestServerType ? "VantorPath" : "MorPath";
    platform::RegistryValue value{.type = platform::REG_SZ, .data = {folder.begin(), folder.end()}};
    settings.SetValue(platform::RegistryRoot::CurrentUser, kInstallKey, valueName, value);
}
