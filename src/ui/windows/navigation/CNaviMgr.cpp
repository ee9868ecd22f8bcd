/*
 * Holds the navigation maps and scroll links in one shared instance, answers lookups on them and
 * parses the text fields of the chat command. NaviDataLoader is handed the manager to load into,
 * and the lookups then return plain pointers to records that the tables own. Such pointers, the
 * cached player map included, are valid only until the tables are cleared.
 */
#include "ui/windows/navigation/CNaviMgr.h"

#include <cerrno>
#include <cstdlib>

#include "app/CClientState.h"
#include "ui/windows/navigation/NaviDataLoader.h"

namespace {

CNaviMgr* g_naviMgr = nullptr;

constexpr uint32_t kMaxNaviCell = 500;

// The number of the leading sign and digits of a text; 0 when it starts
// with none, and -1 (out of every range here) when it does not fit.
int64_t LeadingNumber(const std::string& text) {
    // strtoll sets errno only on failure, so an older ERANGE would otherwise be taken for this
    // call's result.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return -1;
    return value;
}

// The parts of a text between "/" characters.
std::vector<std::string> SlashParts(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        // Empty parts are kept: "1//0" gives "1", "" and "0", and an empty text gives one empty
        // part.
        parts.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// 0 or 1 as a switch; nothing for any other number.
std::optional<bool> SwitchValue(const std::string& text) {
    const int64_t value = LeadingNumber(text);
    if (value != 0 && value != 1) return std::nullopt;
    return value == 1;
}

}  // namespace

CNaviMgr* CNaviMgr::CreateInstance() {
    if (g_naviMgr == nullptr) g_naviMgr = new CNaviMgr();
    return g_naviMgr;
}

void CNaviMgr::DestroyInstance() {
    delete g_naviMgr;
    g_naviMgr = nullptr;
}

CNaviMgr* CNaviMgr::GetInstance() { return g_naviMgr; }


bool CNaviMgr::LoadNaviData(CLuaBridge& lua) {
    NaviDataLoader(lua, *this).Load();
    return true;
}

void CNaviMgr::ClearTables() {
    // The route search is reset while the maps and links still exist. The player map cache points
    // into m_maps, so it has to be cleared along with them.
    ResetRouteSearch();
    m_scrollLinks.clear();
    m_maps.clear();
    m_playerMapCache = nullptr;
}

bool CNaviMgr::AddMap(NAVI_MAP_RECORD* record) {
    if (record == nullptr) return false;
    // The table takes ownership of the record, so the caller must not delete it.
    m_maps.emplace_back(record);
    return true;
}

bool CNaviMgr::AddScrollLink(CNavi_Link* link) {
    if (link == nullptr) return false;
    m_scrollLinks.emplace_back(link);
    return true;
}

NAVI_MAP_RECORD* CNaviMgr::FindMapByName(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const auto& record : m_maps) {
        // The first match in insertion order wins, so a later map with an equal name is never
        // returned.
        if (record->NameEquals(name)) return record.get();
    }
    return nullptr;
}

CNavi_Link* CNaviMgr::FindScrollLink(int32_t n, bool byIndex) const {
    // Without byIndex, n is a position in the table; with it, n is compared with each link's own
    // index.
    if (!byIndex) {
        return n >= 0 && static_cast<size_t>(n) < m_scrollLinks.size() ? m_scrollLinks[static_cast<size_t>(n)].get()
                                                                        : nullptr;
    }
    for (const auto& link : m_scrollLinks) {
        if (link->GetIndex() == n) return link.get();
    }
    return nullptr;
}

NAVI_MAP_RECORD* CNaviMgr::GetPlayerMapRecord() {
    const std::string& mapName = GetClientState().m_curMapName;
    // The name is compared on every call, so a map change refreshes the cache. An unknown map
    // leaves it null and is searched again next time.
    if (m_playerMapCache == nullptr || !m_playerMapCache->NameEqualsString(mapName)) {
        m_playerMapCache = FindMapByName(mapName.c_str());
    }
    return m_playerMapCache;
}

// ---- Chat command fields ----

CNaviMgr::CellPos CNaviMgr::SplitSlashField(const std::string& text) {
    const size_t slash = text.find('/');
    // Both sides must have text: "/5" and "5/" give {-1, -1}.
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return {-1, -1};
    const int64_t x = LeadingNumber(text.substr(0, slash));
    const int64_t y = LeadingNumber(text.substr(slash + 1));
    // Compared unsigned, a negative number is out of range too.
    if (static_cast<uint64_t>(x) > kMaxNaviCell || static_cast<uint64_t>(y) > kMaxNaviCell) return {-1, -1};
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

std::optional<CNaviMgr::ChatCommandFlags> CNaviMgr::ParseChatCommand(const std::string& text) {
    const std::vector<std::string> parts = SlashParts(text);
    if (parts.size() < 3) return std::nullopt;
    for (size_t i = 0; i < 3; ++i) {
        if (parts[i].empty()) return std::nullopt;
    }
    const std::optional<bool> scroll = SwitchValue(parts[0]);
    const std::optional<bool> zido = SwitchValue(parts[1]);
    // The third part runs to the end of the text.
    const std::optional<bool> plane = SwitchValue(text.substr(parts[0].size() + parts[1].size() + 2));
    if (!scroll || !zido || !plane) return std::nullopt;
    return ChatCommandFlags{*scroll, *zido, *plane};
}
