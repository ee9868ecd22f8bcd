#include "framework/NRecycleObjectPoolMgr.h"

namespace {
constexpr size_t kInitialBuckets = 8;
}  // namespace

NRecycleObjectPoolMgr::NRecycleObjectPoolMgr() {
    m_pools.max_load_factor(1.0f);
    m_pools.rehash(kInitialBuckets);
}

NRecycleObjectPoolMgr::~NRecycleObjectPoolMgr() = default;

NRecycleObject* NRecycleObjectPoolMgr::Take(const std::string& className) {
    NRecycleObjectPoolInter* const pool = FindPool(className);
    return pool != nullptr ? pool->Get() : nullptr;
}

void NRecycleObjectPoolMgr::Return(const std::string& className, NRecycleObject* object) {
    NRecycleObjectPoolInter* const pool = FindPool(className);
    if (pool != nullptr) pool->Release(object);
}

NRecycleObjectPoolInter* NRecycleObjectPoolMgr::FindPool(const std::string& className) const {
    const auto entry = m_pools.find(className);
    return entry != m_pools.end() ? entry->second : nullptr;
}

bool NRecycleObjectPoolMgr::RegisterPool(const std::string& className, NRecycleObjectPoolInter* pool) {
    return m_pools.emplace(className, pool).second;
}
