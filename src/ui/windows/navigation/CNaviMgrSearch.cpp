/*
 * Turns the search text into a sorted target list and into groups of rows over it. The first word
 * decides the kind of query, each map record appends its matches, and RunSearch sorts the list
 * before grouping it. Groups hold indexes into m_targetList, not targets, so reordering or
 * replacing the list makes them stale until it is grouped again. By convention the first index of
 * a group is its head, and the head alone decides what may join.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "script/MsgStr.h"
#include "ui/windows/navigation/CNaviMgr.h"

// The target search: the query's words against the database, the results
// sorted by text and grouped so that a map heads the monsters listed under
// it and same-named NPCs or monsters of several maps share a group.

namespace {

constexpr int32_t kMsgQueryPrefix = 2322;       // "$$"
constexpr int32_t kMsgLevelQuery = 2323;        // "$$lv"
constexpr int32_t kMsgLevelSeparator = 2324;    // "~"
constexpr int32_t kMsgListAllQuery = 2325;      // "$$all"
constexpr const char* kKeyQuery = "$$DB";
constexpr int32_t kLowestLevel = 1;
constexpr int32_t kHighestLevel = 200;
// An open upper bound ("$$lv30~") reads as this level.
constexpr int32_t kOpenUpperLevel = 199;

bool StartsWith(const std::string& text, const char* prefix) {
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Runs of blanks yield no empty words: "ab  cd" gives "ab" and "cd", and a text of blanks alone
// gives an empty list.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t blank = text.find(' ', start);
        if (blank == std::string::npos) blank = text.size();
        if (blank > start) words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

bool IsLevel(int32_t level) { return level >= kLowestLevel && level <= kHighestLevel; }


}  // namespace

// Picks the query mode from the first word and, for a level query, replaces words with the two
// bounds. With the message texts noted above, "$$lv30~40" becomes "30" and "40", "$$lv30" becomes
// "30" twice, and "$$lv30~" becomes "30" and "199". "$$lv~30" is unknown, since its empty lower
// bound reads as 0.
int32_t CNaviMgr::ClassifyQuery(std::vector<std::string>& words) {
    if (words.empty()) return kQueryUnknown;
    const std::string& first = words.front();
    if (!StartsWith(first, MsgStr(kMsgQueryPrefix))) return kQueryKeywords;
    const std::string levelQuery = MsgStr(kMsgLevelQuery);
    if (first.size() > levelQuery.size() && StartsWith(first, levelQuery.c_str())) {
        const std::string rest = first.substr(levelQuery.size());
        const std::string separator = MsgStr(kMsgLevelSeparator);
        // An empty separator would be found at position 0 and leave no lower bound, so it counts
        // as absent.
        const size_t split = separator.empty() ? std::string::npos : rest.find(separator);
        std::string lowText = rest;
        std::string highText = rest;
        if (split != std::string::npos) {
            lowText = rest.substr(0, split);
            highText = rest.substr(split + separator.size());
        }
        const int32_t low = std::atoi(lowText.c_str());
        const int32_t high = highText.empty() ? kOpenUpperLevel : std::atoi(highText.c_str());
        if (!IsLevel(low) || !IsLevel(high) || high < low) return kQueryUnknown;
        // first refers into words and dangles after this assignment, so the bounds are computed
        // beforehand.
        words = {std::to_string(low), std::to_string(high)};
        return kQueryLevels;
    }
    if (StartsWith(first, MsgStr(kMsgListAllQuery))) return kQueryAll;
    if (StartsWith(first, kKeyQuery)) return kQueryKey;
    return kQueryUnknown;
}

// Returns false only for a text without words, and out then keeps its old content; a search
// without matches still returns true with out empty. The kind plays no part in level and key
// queries.
bool CNaviMgr::Search(const std::string& text, int32_t kind, std::vector<NAVI_TARGET>& out) {
    if (text.empty()) return false;
    std::vector<std::string> words = SplitAtBlanks(text);
    if (words.empty()) return false;
    const int32_t mode = ClassifyQuery(words);
    out.clear();
    for (const auto& record : m_maps) {
        switch (mode) {
            case kQueryAll: record->ListAll(kind, out); break;
            case kQueryLevels:
                record->ListMonstersByLevel(std::atoi(words[0].c_str()), std::atoi(words[1].c_str()), out);
                break;
            case kQueryKey:
                // A key query needs exactly one word after the prefix word; otherwise it finds
                // nothing.
                if (words.size() == 2) record->FindMonstersByKey(words[1], out);
                break;
            // Unknown queries end up here together with plain keywords, and their words are
            // searched as typed.
            default: record->SearchWords(kind, words, out); break;
        }
    }
    return true;
}

bool CNaviMgr::RunSearch() {
    m_guideState = 0;
    // The kind passed is 0, so m_searchKind takes effect only in GroupTargets. On failure the
    // previous list and groups stay.
    if (!Search(m_searchText, 0, m_targetList)) return false;
    // Stable, so entries that compare equal keep the order in which the map records supplied them.
    std::stable_sort(m_targetList.begin(), m_targetList.end(),
                     [](const NAVI_TARGET& a, const NAVI_TARGET& b) { return a.TextGreaterThan(b); });
    GroupTargets();
    if (m_searchText.empty() || m_targetGroups.size() < 2) return true;
    // Moves the first group whose head text equals the search text to the front by a swap. If the
    // third of three groups matches, the order 0, 1, 2 becomes 2, 1, 0.
    for (size_t g = 0; g < m_targetGroups.size(); ++g) {
        const std::vector<int32_t>& group = m_targetGroups[g];
        if (group.empty()) continue;
        if (m_targetList[static_cast<size_t>(group.front())].text == m_searchText) {
            std::swap(m_targetGroups[g], m_targetGroups[0]);
            break;
        }
    }
    return true;
}

// Returns the size of the whole list, entries dropped by the kind filter included, and not the
// number of groups.
int32_t CNaviMgr::GroupTargets() {
    ClearGroups();
    const int32_t filter = m_searchKind;
    const int32_t count = GetTargetListCount();
    // Maps get their groups in a pass of their own, so a monster listed under a map finds its head
    // wherever sorting placed the two.
    if (filter == 0 || filter == kNaviTargetMap) {
        for (int32_t i = 0; i < count; ++i) {
            if (m_targetList[static_cast<size_t>(i)].kind == kNaviTargetMap) m_targetGroups.push_back({i});
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = m_targetList[static_cast<size_t>(i)].kind;
        if (kind == kNaviTargetMap || (filter != 0 && kind != filter)) continue;
        const int32_t group = FindGroupFor(i);
        // Also the case for a monster listed under a map when the filter leaves maps out: it then
        // forms its own group.
        if (group == -1) {
            m_targetGroups.push_back({i});
        } else {
            m_targetGroups[static_cast<size_t>(group)].push_back(i);
        }
    }
    return count;
}

// Ignores m_searchKind: row n is simply entry n of the list.
int32_t CNaviMgr::GroupTargetsOnePerRow() {
    ClearGroups();
    for (int32_t i = 0; i < GetTargetListCount(); ++i) m_targetGroups.push_back({i});
    return GetTargetListCount();
}

int32_t CNaviMgr::FindGroupFor(int32_t entry) const {
    if (entry < 0 || entry >= GetTargetListCount()) return -1;
    const NAVI_TARGET& target = m_targetList[static_cast<size_t>(entry)];
    // Cells and maps never join a group.
    if (target.kind == kNaviTargetCell || target.kind == kNaviTargetMap) return -1;
    // Both coordinates must hold the marker value; a monster with a real position is grouped by
    // name instead.
    const bool listedUnderMap = target.kind == kNaviTargetMonster && target.x == kNaviListedUnderMap &&
                                target.y == kNaviListedUnderMap;
    for (size_t g = 0; g < m_targetGroups.size(); ++g) {
        const std::vector<int32_t>& group = m_targetGroups[g];
        if (group.empty() || group.front() < 0 || group.front() >= GetTargetListCount()) return -1;
        const NAVI_TARGET& head = m_targetList[static_cast<size_t>(group.front())];
        if (listedUnderMap) {
            const NAVI_MAP_RECORD* owner = target.object != nullptr ? target.object->GetOwnerMap() : nullptr;
            if (head.kind == kNaviTargetMap && head.map != nullptr && owner != nullptr &&
                std::strcmp(head.map->GetName(), owner->GetName()) == 0) {
                return static_cast<int32_t>(g);
            }
            // A monster listed under a map joins only a map head, never a group of its namesakes.
            continue;
        }
        // The kind is compared as well, so an NPC and a monster of the same name stay apart.
        if (head.kind == target.kind && std::strcmp(head.ObjectName(), target.ObjectName()) == 0) {
            return static_cast<int32_t>(g);
        }
    }
    return -1;
}

// n counts entries in list order, not groups; out of range gives a default target.
NAVI_TARGET CNaviMgr::GetSearchResult(int32_t n) const {
    if (n < 0 || n >= GetTargetListCount()) return {};
    return m_targetList[static_cast<size_t>(n)];
}

// Returns 0 once the selection has become the guide target; on a negative result m_guide is
// unchanged. The range test depends on the numeric order of the kNaviTarget values.
int32_t CNaviMgr::GuideToSelected() {
    if (m_selected.kind >= kNaviTargetCell && m_selected.kind <= kNaviTargetMonster && m_selected.HasObject()) {
        m_guide = m_selected;
        return 0;
    }
    if (m_selected.kind == kNaviTargetRouteStep) return -92;
    return -97;
}
