/*
 * Turns map names into marks and answers what the world map shows: the current world, the selected
 * map, the route and the targets. Names are looked up by MakeMark, which stores world, field and
 * rectangle in the mark; MarkAt reads marks back by list position. A mark keeps the rectangle as
 * it was when made, so the worlds must be loaded and fitted to the screen first.
 */
#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CWorldViewData.h"

namespace {

// The game mode's answer to this message is the current world file name.
constexpr int kModeMsgCurrentWorldName = 9;

// Search icons: the count icons follow the base (0, or 10 with an NPC).
constexpr int32_t kNpcIconBase = 10;

// Thresholds are tested from the highest down, so the first hit decides: 4 gives 1, 5 gives 2, 100
// gives 5.
int32_t CountIconStep(int32_t count) {
    if (count >= 100) return 5;
    if (count >= 50) return 4;
    if (count >= 20) return 3;
    if (count >= 5) return 2;
    if (count >= 1) return 1;
    return 0;
}

}  // namespace

int32_t CWorldViewData::SelectCurrentWorld() {
    // Set first, so that the early returns and a search without a hit answer 0, not the world
    // shown before.
    m_currentWorld = 0;
    CMode* gameMode = g_modeHost.GetGameMode();
    if (gameMode == nullptr) return m_currentWorld;
    const char* current = reinterpret_cast<const char*>(gameMode->SendMsg(kModeMsgCurrentWorldName, 0, 0, 0));
    if (current == nullptr) return m_currentWorld;
    for (size_t i = 0; i < m_worlds.size(); ++i) {
        if (m_worlds[i]->FindMap(current) != nullptr) {
            m_currentWorld = static_cast<int32_t>(i);
            break;
        }
    }
    return m_currentWorld;
}

WorldViewWorld* CWorldViewData::GetCurrentWorld() {
    if (m_currentWorld < 0 || static_cast<size_t>(m_currentWorld) >= m_worlds.size()) return nullptr;
    return m_worlds[static_cast<size_t>(m_currentWorld)].get();
}

int32_t CWorldViewData::DrawCurrentWorld(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (m_worlds.empty()) return 0;
    // The clamped index is stored back, so marks filtered by world follow it: 7 with three worlds
    // becomes 2. The empty check must come first, as clamp needs an upper bound of at least 0.
    m_currentWorld = std::clamp(m_currentWorld, 0, static_cast<int32_t>(m_worlds.size()) - 1);
    return m_worlds[static_cast<size_t>(m_currentWorld)]->Draw(x, y, width, height);
}

void CWorldViewData::ResetRouteState() { m_selectedMap = WorldViewMark(); }

// The first hit in world, field and map order wins. On failure `mark` is left untouched.
bool CWorldViewData::MakeMark(const std::string& mapName, int32_t value, WorldViewMark& mark) const {
    for (size_t worldIndex = 0; worldIndex < m_worlds.size(); ++worldIndex) {
        const std::vector<std::unique_ptr<WorldViewField>>& fields = m_worlds[worldIndex]->GetFields();
        for (size_t fieldIndex = 0; fieldIndex < fields.size(); ++fieldIndex) {
            if (!fields[fieldIndex]->IsMarkable()) continue;
            for (const std::unique_ptr<WorldViewMap>& map : fields[fieldIndex]->maps) {
                if (map->mapName != mapName) continue;
                mark = WorldViewMark();
                mark.worldIndex = static_cast<int32_t>(worldIndex);
                mark.fieldIndex = static_cast<int32_t>(fieldIndex);
                mark.value = value;
                mark.mapName = map->mapName;
                mark.rect = map->rect;
                return true;
            }
        }
    }
    return false;
}

bool CWorldViewData::SetSelectedMap(const char* mapName) {
    ResetRouteState();
    if (mapName == nullptr || m_worlds.empty()) return false;
    return MakeMark(mapName, 0, m_selectedMap);
}

bool CWorldViewData::AddRouteMark(const char* mapName) {
    if (mapName == nullptr) return false;
    const auto same = [mapName](const WorldViewMark& mark) { return mark.mapName == mapName; };
    // A map already on the route counts as success and keeps its place.
    if (std::any_of(m_routeMarks.begin(), m_routeMarks.end(), same)) return true;
    WorldViewMark mark;
    if (!MakeMark(mapName, 0, mark)) return false;
    m_routeMarks.push_back(std::move(mark));
    return true;
}

const WorldViewMark* CWorldViewData::MarkAt(const std::vector<WorldViewMark>& marks, int32_t index,
                                            bool currentWorldOnly) const {
    // `index` counts the marks of all worlds, so with `currentWorldOnly` a null answer need not
    // mean the end of the list. The pointer is lost once the list grows or is cleared.
    if (index < 0 || static_cast<size_t>(index) >= marks.size()) return nullptr;
    const WorldViewMark& mark = marks[static_cast<size_t>(index)];
    if (currentWorldOnly && mark.worldIndex != m_currentWorld) return nullptr;
    return &mark;
}

const WorldViewMark* CWorldViewData::GetRouteMark(int32_t index, bool currentWorldOnly) const {
    return MarkAt(m_routeMarks, index, currentWorldOnly);
}

const WorldViewRect* CWorldViewData::GetRouteMarkRect(int32_t index, bool currentWorldOnly) const {
    const WorldViewMark* mark = MarkAt(m_routeMarks, index, currentWorldOnly);
    return mark != nullptr ? &mark->rect : nullptr;
}

bool CWorldViewData::AddTargetMark(const char* mapName, int32_t value) {
    if (mapName == nullptr) return false;
    const auto same = [mapName](const WorldViewMark& mark) { return mark.mapName == mapName; };
    const auto found = std::find_if(m_targetMarks.begin(), m_targetMarks.end(), same);
    if (found == m_targetMarks.end()) {
        WorldViewMark mark;
        if (!MakeMark(mapName, value, mark)) return false;
        m_targetMarks.push_back(std::move(mark));
        return true;
    }
    // The value packs a count, plus kNpcPresent once if an NPC is there. The larger count is kept:
    // 3 then 7 gives 7, an NPC makes it 7 + kNpcPresent, and a later 5 changes nothing.
    int32_t& markValue = found->value;
    if (value == WorldViewMark::kNpcPresent) {
        if (markValue < WorldViewMark::kNpcPresent) markValue += WorldViewMark::kNpcPresent;
    } else if (value != 0) {
        if (markValue < WorldViewMark::kNpcPresent) {
            markValue = std::max(markValue, value);
        } else if (markValue - WorldViewMark::kNpcPresent < value) {
            markValue = value + WorldViewMark::kNpcPresent;
        }
    }
    return true;
}

const WorldViewRect* CWorldViewData::GetTargetMarkRect(int32_t& iconIndex, int32_t index,
                                                       bool currentWorldOnly) const {
    const WorldViewMark* mark = MarkAt(m_targetMarks, index, currentWorldOnly);
    if (mark == nullptr) return nullptr;
    // `iconIndex` is also an input: the base for marks without an NPC, to be set again before each
    // call. A count of 25 on base 0 gives icon 3; with an NPC it gives 10 + 3 = 13.
    const int32_t base = mark->value >= WorldViewMark::kNpcPresent ? kNpcIconBase : iconIndex;
    iconIndex = base + CountIconStep(mark->value % WorldViewMark::kNpcPresent);
    return &mark->rect;
}
