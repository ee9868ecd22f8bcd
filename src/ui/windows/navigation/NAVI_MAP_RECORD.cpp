/*
 * Stores one map's NPCs, monsters and links and answers lookups and searches over them. The Add
 * methods take ownership, so the raw pointers that lookups and result rows hand out stay valid
 * only until ClearObjects or the record's end. Single lookups scan in insertion order and return
 * the first match or null. The searches turn matches into NAVI_TARGET rows, after comparing folded
 * UTF-16 text for keywords or exact bytes for keys.
 */
#include "ui/windows/navigation/NAVI_MAP_RECORD.h"

#include <cstring>
#include <string_view>

#include "platform/CodePage.h"

namespace {

// The keyword search compares at most this many characters of a text.
constexpr size_t kMaxWordChars = 99;

// The mark counts anywhere in the name, not only at its end, and the test is case-sensitive.
bool HasInteriorMark(const char* name) { return std::strstr(name, "_in") != nullptr; }

// Folds only the basic Latin capitals and their fullwidth forms (U+FF21 to U+FF3A), independent of
// the locale; Hangul and other characters pass through unchanged.
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    if (c >= u'\uFF21' && c <= u'\uFF3A') return static_cast<char16_t>(c - u'\uFF21' + u'\uFF41');
    return c;
}

// Works on UTF-16 instead of code page bytes, so a match cannot begin in the middle of a
// double-byte character. Candidate and word are both cut to 99 units, so a word that occurs only
// beyond that point of the candidate is not found.
std::u16string FoldedWide(const std::string& text) {
    std::u16string wide = platform::CodePageToUtf16(platform::kCodePageKorean, text);
    if (wide.size() > kMaxWordChars) wide.resize(kMaxWordChars);
    for (char16_t& c : wide) c = FoldCase(c);
    return wide;
}

// Every word occurs in the candidate, ignoring case; no word matches all.
bool MatchesAllWords(const std::string& candidate, const std::vector<std::string>& words) {
    const std::u16string text = FoldedWide(candidate);
    for (const std::string& word : words) {
        // Words may occur in any order, may overlap and may be parts of longer words; the first
        // one missing decides.
        if (text.find(FoldedWide(word)) == std::u16string::npos) return false;
    }
    return true;
}

// Takes the cell separately from the object because rows listed under a map carry
// kNaviListedUnderMap instead of a position. The map pointer stays null, which makes ObjectName
// use the object.
NAVI_TARGET ObjectRow(int32_t kind, CNavi_Object* object, int32_t x, int32_t y) {
    NAVI_TARGET row;
    row.kind = kind;
    row.object = object;
    row.x = x;
    row.y = y;
    row.text = object->GetName();
    return row;
}

NAVI_TARGET ObjectRowAtPos(int32_t kind, CNavi_Object* object) {
    const NaviCell pos = object->GetPos();
    return ObjectRow(kind, object, pos.x, pos.y);
}

// By position, a negative or too large n gives null. By index, the list is scanned and the first
// of several equal indexes wins; n = -1 finds the first object whose index was never set.
template <typename Object>
Object* FindInList(const std::vector<std::unique_ptr<Object>>& list, int32_t n, bool byIndex) {
    if (!byIndex) return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)].get() : nullptr;
    for (const auto& object : list) {
        if (object->GetIndex() == n) return object.get();
    }
    return nullptr;
}

// Compares names, not pointers, so two separate records of the same map count as equal. A null on
// either side is no match, even when both are null.
bool SameMapName(const NAVI_MAP_RECORD* a, const NAVI_MAP_RECORD* b) {
    return a != nullptr && b != nullptr && std::strcmp(a->GetName(), b->GetName()) == 0;
}

}  // namespace

bool IsOutdoorMapName(const char* name) { return std::strcmp(name, "gl_in01") == 0 || !HasInteriorMark(name); }

NAVI_MAP_RECORD::NAVI_MAP_RECORD(int32_t index, const char* name, const char* secondName, int32_t width,
                                 int32_t height, int32_t type)
    : m_index(index),
      m_type(type),
      m_name(name != nullptr ? name : ""),
      m_secondName(secondName != nullptr ? secondName : ""),
      m_width(width),
      m_height(height) {}

void NAVI_MAP_RECORD::SetVisited(bool visited) {
    if (m_type == kNaviFieldMapType) m_visited = visited;
}

// The pointer must come from new and must not be in another list, since this record deletes it.
bool NAVI_MAP_RECORD::AddNpc(CNavi_Object* npc) {
    if (npc == nullptr) return false;
    m_npcs.emplace_back(npc);
    return true;
}

bool NAVI_MAP_RECORD::AddMonster(CNavi_Object* monster) {
    if (monster == nullptr) return false;
    m_monsters.emplace_back(monster);
    return true;
}

bool NAVI_MAP_RECORD::AddLink(CNavi_Link* link) {
    if (link == nullptr) return false;
    m_links.emplace_back(link);
    return true;
}

// Link entries of other objects, even on other maps, and result rows may still point at the
// objects destroyed here; they must be dropped or not used afterwards.
void NAVI_MAP_RECORD::ClearObjects() {
    m_npcs.clear();
    m_monsters.clear();
    m_links.clear();
}

CNavi_Object* NAVI_MAP_RECORD::FindNpc(int32_t n, bool byIndex) const { return FindInList(m_npcs, n, byIndex); }

CNavi_Object* NAVI_MAP_RECORD::FindMonster(int32_t n, bool byIndex) const {
    return FindInList(m_monsters, n, byIndex);
}

CNavi_Link* NAVI_MAP_RECORD::FindLink(int32_t n, bool byIndex) const { return FindInList(m_links, n, byIndex); }

CNavi_Object* NAVI_MAP_RECORD::FindNpcAt(int32_t x, int32_t y) const {
    for (const auto& npc : m_npcs) {
        if (npc->GetPos() == NaviCell{x, y}) return npc.get();
    }
    return nullptr;
}

CNavi_Link* NAVI_MAP_RECORD::FindLinkAt(int32_t x, int32_t y) const {
    for (const auto& link : m_links) {
        if (link->GetPos() == NaviCell{x, y}) return link.get();
    }
    return nullptr;
}

CNavi_Object* NAVI_MAP_RECORD::FindNpcByName(const char* text) const {
    if (text == nullptr) return nullptr;
    for (const auto& npc : m_npcs) {
        if (std::strcmp(npc->GetName(), text) == 0) return npc.get();
    }
    return nullptr;
}

// For types 300 and 301 GetId is the low half of the id word, so pass the bare monster id: 1002
// finds a monster stored as 0x000503EA.
CNavi_Object* NAVI_MAP_RECORD::FindMonsterById(uint32_t id) const {
    for (const auto& monster : m_monsters) {
        if (monster->GetId() == id) return monster.get();
    }
    return nullptr;
}

CNavi_Object* NAVI_MAP_RECORD::FindMonsterByName(const char* text) const {
    if (text == nullptr) return nullptr;
    for (const auto& monster : m_monsters) {
        if (std::strcmp(monster->GetName(), text) == 0) return monster.get();
    }
    return nullptr;
}

CNavi_Object* NAVI_MAP_RECORD::FindMonsterBySecondName(const std::string& text) const {
    for (const auto& monster : m_monsters) {
        if (text == monster->GetSecondName()) return monster.get();
    }
    return nullptr;
}

// The given link may belong to another record. The two cells are compared first and rule out most
// candidates before any map name is read; for scroll links the owner is the map the player is on
// now.
CNavi_Link* NAVI_MAP_RECORD::FindSameLink(const CNavi_Link& link) const {
    for (const auto& own : m_links) {
        if (own->GetPos() != link.GetPos() || own->GetDestPos() != link.GetDestPos()) continue;
        if (SameMapName(own->GetOwnerMap(), link.GetOwnerMap()) && SameMapName(own->GetDestMap(), link.GetDestMap())) {
            return own.get();
        }
    }
    return nullptr;
}

// The row points back at this record, which is why the searches are not const; x and y keep their
// default of -1.
void NAVI_MAP_RECORD::AppendMapRow(std::vector<NAVI_TARGET>& out) {
    NAVI_TARGET row;
    row.kind = kNaviTargetMap;
    row.map = this;
    row.text = m_name;
    out.push_back(row);
}

void NAVI_MAP_RECORD::SearchWords(int32_t kind, const std::vector<std::string>& words, std::vector<NAVI_TARGET>& out) {
    // The map is matched whatever kind was asked for. Joining both names with spaces lets one word
    // match the first name and another word the second.
    if (IsOutdoorMapName(m_name.c_str()) && MatchesAllWords(m_name + " " + m_secondName + " ", words)) {
        AppendMapRow(out);
        for (const auto& monster : m_monsters) {
            // Every monster of a matching map follows its map row, whether its own name matches or
            // not. The value -1000 tells these rows from those below, where the same monster can
            // appear a second time.
            out.push_back(ObjectRow(kNaviTargetMonster, monster.get(), kNaviListedUnderMap, kNaviListedUnderMap));
        }
    }
    // Kind 0 means every kind here, although the same number is kNaviTargetCell in a row.
    if (kind == kNaviTargetMonster || kind == 0) {
        for (const auto& monster : m_monsters) {
            if (MatchesAllWords(monster->GetName(), words)) out.push_back(ObjectRowAtPos(kNaviTargetMonster, monster.get()));
        }
    }
    if (kind == kNaviTargetNpc || kind == 0) {
        for (const auto& npc : m_npcs) {
            if (MatchesAllWords(npc->GetName(), words)) out.push_back(ObjectRowAtPos(kNaviTargetNpc, npc.get()));
        }
    }
}

void NAVI_MAP_RECORD::ListAll(int32_t kind, std::vector<NAVI_TARGET>& out) {
    // Tests the mark directly instead of calling IsOutdoorMapName, so "gl_in01" gets no map row
    // here, while SearchWords can list it.
    if ((kind == kNaviTargetMap || kind == 0) && !HasInteriorMark(m_name.c_str())) AppendMapRow(out);
    if (kind == kNaviTargetNpc || kind == 0) {
        for (const auto& npc : m_npcs) out.push_back(ObjectRowAtPos(kNaviTargetNpc, npc.get()));
    }
    if (kind == kNaviTargetMonster || kind == 0) {
        for (const auto& monster : m_monsters) out.push_back(ObjectRowAtPos(kNaviTargetMonster, monster.get()));
    }
}

void NAVI_MAP_RECORD::ListMonstersByLevel(int32_t low, int32_t high, std::vector<NAVI_TARGET>& out) {
    for (const auto& monster : m_monsters) {
        // A monster's x holds its level. Both bounds are included: 10 to 20 lists levels 10 and
        // 20, and a low above high lists nothing.
        const int32_t level = monster->GetPos().x;
        if (low <= level && level <= high) out.push_back(ObjectRowAtPos(kNaviTargetMonster, monster.get()));
    }
}

void NAVI_MAP_RECORD::FindMonstersByKey(const std::string& key, std::vector<NAVI_TARGET>& out) {
    for (const auto& monster : m_monsters) {
        // Lists every monster whose whole second name equals the key, byte for byte, where
        // FindMonsterBySecondName stops at the first.
        if (key == monster->GetSecondName()) out.push_back(ObjectRowAtPos(kNaviTargetMonster, monster.get()));
    }
}
