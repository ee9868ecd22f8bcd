#pragma once

#include "framework/NRecycleObject.h"

// One recycle pool as the pool registry sees it. Both calls may come from any
// thread; each pool locks itself.
class NRecycleObjectPoolInter {
public:
    virtual ~NRecycleObjectPoolInter() = default;

    // A reset object of the pool's class, or nothing when none can be had.
    virtual NRecycleObject* Get() = 0;
    // Takes back an object that this pool handed out; others are ignored.
    virtual void Release(NRecycleObject* object) = 0;
};
