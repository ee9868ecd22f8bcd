#pragma once

#include <cstdint>
#include <list>

#include "framework/NAsyncWorkPtr.h"
#include "platform/Sync.h"

// The finished works, oldest first. The main thread polls it; workers push.
class NAsyncWorkResponseQueue {
public:
    NAsyncWorkResponseQueue();
    virtual ~NAsyncWorkResponseQueue();

    NAsyncWorkResponseQueue(const NAsyncWorkResponseQueue&) = delete;
    NAsyncWorkResponseQueue& operator=(const NAsyncWorkResponseQueue&) = delete;

    bool IsOk() const { return m_ok; }

    void Push(NAsyncWorkPtr work);
    // Moves the oldest work into `work`; false, leaving it empty, when there is none.
    bool Pop(NAsyncWorkPtr& work);

    uint32_t GetCount();

private:
    std::list<NAsyncWorkPtr> m_finished;
    uint32_t m_count = 0;
    platform::CriticalSection m_criticalSection;
    bool m_ok = false;
};
