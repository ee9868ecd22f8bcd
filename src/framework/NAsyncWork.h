#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/NRecycleObject.h"

// The exclusion key of a work: two works with equal keys never run at the same
// time.
struct NAsyncWorkKey {
    uint32_t first = 0;
    uint32_t second = 0;

    bool operator==(const NAsyncWorkKey&) const = default;
};

// One slow job for the asynchronous work manager. It is taken from the recycle
// pool of its class, prepared on the main thread (which also sets its key),
// processed on a worker thread and completed on the main thread.
class NAsyncWork : public NRecycleObject {
public:
    explicit NAsyncWork(std::string className) : NRecycleObject(std::move(className)) {}
    ~NAsyncWork() override = default;

    // Runs on a worker thread; true asks to be run again.
    virtual bool Process() { return false; }
    // Runs on the main thread once the work has finished.
    virtual void OnComplete() {}

    NAsyncWorkKey runKey;
};
