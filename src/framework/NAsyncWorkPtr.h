#pragma once

#include <string>

#include "framework/NAsyncWork.h"
#include "framework/NRecycleObjectPoolMgr.h"

// The owning handle of one work. It can only be moved: moving hands on the work
// and its pool manager and leaves the source empty. Destroying a handle that
// still holds a work gives the work back to its pool.
class NAsyncWorkPtr {
public:
    // An empty handle.
    NAsyncWorkPtr() = default;
    // Takes a work from the pool of `className`; empty when there is no pool
    // manager, no such pool, or the pool has nothing to give.
    NAsyncWorkPtr(NRecycleObjectPoolMgr* poolMgr, const std::string& className);
    NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept;
    NAsyncWorkPtr& operator=(NAsyncWorkPtr&& other) noexcept;
    virtual ~NAsyncWorkPtr();

    NAsyncWorkPtr(const NAsyncWorkPtr&) = delete;
    NAsyncWorkPtr& operator=(const NAsyncWorkPtr&) = delete;

    NAsyncWork* Get() const { return m_work; }

private:
    void ReturnWork();

    NRecycleObjectPoolMgr* m_poolMgr = nullptr;
    NAsyncWork* m_work = nullptr;
};
