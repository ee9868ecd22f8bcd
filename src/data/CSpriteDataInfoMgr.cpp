/*
 * Expands the compact motion-count and delay lists into two maps from act name to a row of values,
 * then answers lookups by name and action index. Creating the instance leaves both maps empty;
 * Init must run before lookups find anything. All three queries go through FindValue, which treats
 * an unknown name and an index outside the row alike.
 */
#include "data/CSpriteDataInfoMgr.h"

#include <new>

#include "data/ActionDelayTable.h"
#include "data/MotionCountTable.h"

bool CSpriteDataInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    // The nothrow form turns a failed allocation into a null pointer, which the return value
    // reports.
    s_instance = new (std::nothrow) CSpriteDataInfoMgr();
    return s_instance != nullptr;
}

void CSpriteDataInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CSpriteDataInfoMgr::Init() {
    BuildMotionCountTable();
    BuildDelayTable();
    return true;
}

void CSpriteDataInfoMgr::BuildMotionCountTable() {
    for (const MotionCountList& list : MotionCountLists()) {
        const std::vector<int32_t> row = MotionCountRow(list);
        // Each key gets its own copy of the row. emplace keeps an existing entry, so the first
        // list that names a key wins and building again changes nothing.
        for (const char* key : list.keys) m_motionCountTable.emplace(key, row);
    }
}

void CSpriteDataInfoMgr::BuildDelayTable() {
    for (const ActionDelayList& list : ActionDelayLists()) {
        // The row starts at 0.0, which remains for indexes that no run covers.
        std::vector<float> row(static_cast<size_t>(list.length));
        for (const ActionDelayRun& run : list.runs) {
            // run.last is included, so it must be below list.length; a later run overwrites an
            // earlier one where they overlap.
            for (int32_t index = run.first; index <= run.last; ++index)
                row[static_cast<size_t>(index)] = run.value;
        }
        for (const char* key : list.keys) m_delayTable.emplace(key, row);
    }
}

namespace {

// The value of a table row at `action`, or null when the name has no row or
// the index lies outside it.
template <typename Table>
const typename Table::mapped_type::value_type* FindValue(const Table& table, const std::string& actName,
                                                         int32_t action) {
    const auto found = table.find(actName);
    if (found == table.end()) return nullptr;
    // The cast folds two checks into one: -1 becomes 4294967295 and fails the size test.
    const uint32_t index = static_cast<uint32_t>(action);
    if (index >= found->second.size()) return nullptr;
    return &found->second[index];
}

}  // namespace

float CSpriteDataInfoMgr::GetDelay(std::string actName, int32_t action) const {
    const float* delay = FindValue(m_delayTable, actName, action);
    return delay != nullptr ? *delay : 0.0f;
}

int32_t CSpriteDataInfoMgr::GetMotionCount(std::string actName, int32_t action) const {
    const int32_t* count = FindValue(m_motionCountTable, actName, action);
    return count != nullptr ? *count : 0;
}

bool CSpriteDataInfoMgr::IsMotionCountDifferent(std::string actName, int32_t action, int32_t value) const {
    const int32_t* count = FindValue(m_motionCountTable, actName, action);
    // A missing entry answers false whatever the value, which a comparison with GetMotionCount's 0
    // would not do.
    return count != nullptr && *count != value;
}
