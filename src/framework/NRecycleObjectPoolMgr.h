#pragma once

#include <string>
#include <unordered_map>

#include "framework/NRecycleObjectPoolInter.h"

// The registry of recycle pools by class name. A derived manager registers its
// pools while it is constructed (and owns them); afterwards the map is only
// read, so Take and Return need no lock of their own and may be called from
// any thread (the pools lock themselves).
class NRecycleObjectPoolMgr {
public:
    NRecycleObjectPoolMgr();
    virtual ~NRecycleObjectPoolMgr();

    NRecycleObjectPoolMgr(const NRecycleObjectPoolMgr&) = delete;
    NRecycleObjectPoolMgr& operator=(const NRecycleObjectPoolMgr&) = delete;

    bool IsOk() const { return m_ok; }

    // An object of the named pool, or nothing when no pool has that name or the
    // pool has none to give.
    NRecycleObject* Take(const std::string& className);
    // Gives the object back to the named pool; without such a pool nothing
    // happens (the object is neither pooled nor freed).
    void Return(const std::string& className, NRecycleObject* object);
    // The pool registered under exactly that name (case-sensitive), or nothing.
    NRecycleObjectPoolInter* FindPool(const std::string& className) const;

protected:
    // Adds a pool (not owned); false, keeping the first, when the name is taken.
    bool RegisterPool(const std::string& className, NRecycleObjectPoolInter* pool);
    // A derived manager that could not build its pools marks itself not ok.
    void SetOk(bool ok) { m_ok = ok; }

private:
    bool m_ok = true;
    std::unordered_map<std::string, NRecycleObjectPoolInter*> m_pools;
};
