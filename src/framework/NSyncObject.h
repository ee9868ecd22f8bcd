#pragma once

#include "platform/Sync.h"

// Holds a critical section for the life of one function body: entered on
// construction, left on destruction. The critical section is not owned.
class NSyncObject {
public:
    explicit NSyncObject(platform::CriticalSection* criticalSection) : m_criticalSection(criticalSection) {
        m_criticalSection->Enter();
    }
    virtual ~NSyncObject() { m_criticalSection->Leave(); }

    NSyncObject(const NSyncObject&) = delete;
    NSyncObject& operator=(const NSyncObject&) = delete;

private:
    platform::CriticalSection* m_criticalSection;
};
