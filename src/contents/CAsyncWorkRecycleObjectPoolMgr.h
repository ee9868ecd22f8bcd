#pragma once

#include <memory>
#include <vector>

#include "framework/NRecycleObjectPoolMgr.h"

// The recycle pools of the web works, one per work class, registered under
// the class's pool name. It owns the pools (and so every work they made);
// the work manager deletes it after its queues have given their works back.
class CAsyncWorkRecycleObjectPoolMgr : public NRecycleObjectPoolMgr {
public:
    // A released work is handed out again once this many wait in its pool.
    static constexpr uint32_t kReserveCount = 2;

    CAsyncWorkRecycleObjectPoolMgr();
    ~CAsyncWorkRecycleObjectPoolMgr() override;

private:
    template <typename Work>
    bool AddPool();

    std::vector<std::unique_ptr<NRecycleObjectPoolInter>> m_pools;
};
