/*
 * Fills m_targetList from parsed words or from replay bytes, and writes it back out as bytes.
 * ParseNaviDataLines adds one entry per call, whereas LoadTargetListBytes replaces the list. Both
 * find their map by name and leave the target's object unset, so GetTargetListMapName answers from
 * the map for such entries. Neither rebuilds m_targetGroups, whose indexes refer to the list as it
 * was last grouped.
 */
#include <algorithm>
#include <cstring>

#include "platform/ByteStream.h"
#include "ui/windows/navigation/CNaviMgr.h"

// The target list from other sources: the lines of a Navigationdata file and
// the byte list that replays carry (int32 count, then per entry int32 kind,
// char mapName[20], int32 x, int32 y, int32 text length and the text).

namespace {

constexpr size_t kListMapNameLength = 20;
constexpr int32_t kNpcWeight = 10000;


}  // namespace

// Expects the map name, the cell and then any number of text words. Nothing is added if the map is
// unknown or a coordinate is negative.
bool CNaviMgr::ParseNaviDataLines(const std::vector<std::string>& words) {
    if (words.size() < 2) return false;
    NAVI_MAP_RECORD* map = FindMapByName(words[0].c_str());
    const CellPos cell = SplitSlashField(words[1]);
    if (map == nullptr || cell.x < 0 || cell.y < 0) return false;
    NAVI_TARGET target;
    target.kind = kNaviTargetCell;
    target.map = map;
    target.x = cell.x;
    target.y = cell.y;
    // Each word brings its own leading blank, so "Old" and "Well" give " Old Well"; without
    // further words the text stays empty.
    for (size_t i = 2; i < words.size(); ++i) target.text += " " + words[i];
    m_targetList.push_back(target);
    return true;
}

std::vector<uint8_t> CNaviMgr::SerializeTargetList() const {
    // The count comes first in the result but is known only after the loop, so the entries are
    // gathered separately.
    platform::ByteWriter entries;
    int32_t count = 0;
    for (const NAVI_TARGET& target : m_targetList) {
        // Skipped entries are not counted either, which keeps the count equal to what follows it.
        if (!target.HasObject()) continue;
        entries.U32(static_cast<uint32_t>(target.kind));
        // A fixed field: the name cut at its length, zeros after it, no terminator when it fills it.
        char mapName[kListMapNameLength] = {};
        const char* name = target.ObjectName();
        std::memcpy(mapName, name, std::min(std::strlen(name), sizeof(mapName)));
        for (const char c : mapName) entries.U8(static_cast<uint8_t>(c));
        entries.U32(static_cast<uint32_t>(target.x));
        entries.U32(static_cast<uint32_t>(target.y));
        entries.U32(static_cast<uint32_t>(target.text.size()));
        for (const char c : target.text) entries.U8(static_cast<uint8_t>(c));
        ++count;
    }
    // LoadTargetListBytes refuses an empty result and keeps its list.
    if (count == 0) return {};
    platform::ByteWriter list;
    list.U32(static_cast<uint32_t>(count));
    list.Append(entries.Bytes());
    return list.Bytes();
}

// A list cut short keeps the entries read before the cut.
bool CNaviMgr::LoadTargetListBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    m_targetList.clear();
    platform::ByteReader reader(bytes.data(), bytes.size());
    // If even the count cannot be read, the list ends up empty and the call still returns true.
    const int32_t count = reader.I32().value_or(0);
    for (int32_t i = 0; i < count; ++i) {
        const std::optional<int32_t> kind = reader.I32();
        const uint8_t* nameBytes = reader.Bytes(kListMapNameLength);
        const std::optional<int32_t> x = reader.I32();
        const std::optional<int32_t> y = reader.I32();
        const std::optional<int32_t> length = reader.I32();
        // The negative check must precede the cast below, which would turn -1 into a huge size.
        if (!kind || nameBytes == nullptr || !x || !y || !length || *length < 0) break;
        const uint8_t* textBytes = reader.Bytes(static_cast<size_t>(*length));
        if (textBytes == nullptr) break;
        const char* name = reinterpret_cast<const char*>(nameBytes);
        // The field may be filled without a terminator, so strnlen stops at its 20 bytes.
        NAVI_MAP_RECORD* map = FindMapByName(std::string(name, strnlen(name, kListMapNameLength)).c_str());
        // The text has already been read, so skipping an unknown map leaves the reader at the next
        // entry.
        if (map == nullptr) continue;
        NAVI_TARGET target;
        target.kind = *kind;
        target.map = map;
        target.x = *x;
        target.y = *y;
        target.text.assign(reinterpret_cast<const char*>(textBytes), static_cast<size_t>(*length));
        m_targetList.push_back(target);
    }
    return true;
}

CNaviMgr::TargetMapName CNaviMgr::GetTargetListMapName(int32_t n) const {
    if (n < 0 || n >= GetTargetListCount()) return {};
    const NAVI_TARGET& target = m_targetList[static_cast<size_t>(n)];
    // A target with its own map has weight 0; only one known through its object is weighted by
    // kind.
    if (target.map != nullptr) return {target.map->GetName(), 0};
    if (target.object == nullptr || target.object->GetOwnerMap() == nullptr) return {};
    int32_t weight = 0;
    if (target.kind == kNaviTargetMonster) weight = static_cast<int32_t>(target.object->GetSubId());
    if (target.kind == kNaviTargetNpc) weight = kNpcWeight;
    return {target.object->GetOwnerMap()->GetName(), weight};
}
