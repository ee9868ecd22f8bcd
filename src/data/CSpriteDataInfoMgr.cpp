#include "data/CSpriteDataInfoMgr.h"

#include <new>

#include "data/ActionDelayTable.h"

bool CSpriteDataInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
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

// Stand-in: the motion-count table is not built yet; the map stays empty.
void CSpriteDataInfoMgr::BuildMotionCountTable() {}

void CSpriteDataInfoMgr::BuildDelayTable() {
    for (const ActionDelayList& list : ActionDelayLists()) {
        std::vector<float> row(static_cast<size_t>(list.length));
        for (const ActionDelayRun& run : list.runs) {
            for (int32_t index = run.first; index <= run.last; ++index)
                row[static_cast<size_t>(index)] = run.value;
        }
        for (const char* key : list.keys) m_delayTable.emplace(key, row);
    }
}

float CSpriteDataInfoMgr::GetDelay(std::string actName, int32_t action) const {
    const auto found = m_delayTable.find(actName);
    if (found == m_delayTable.end()) return 0.0f;
    const uint32_t index = static_cast<uint32_t>(action);
    if (index >= found->second.size()) return 0.0f;
    return found->second[index];
}
