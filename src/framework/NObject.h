#pragma once

#include <cstdint>

// The base of framework objects that need a number. Each object takes the next
// value of a process-wide counter, so the first object gets 1 and no id is
// ever used twice.
class NObject {
public:
    NObject();
    virtual ~NObject();

    NObject(const NObject&) = delete;
    NObject& operator=(const NObject&) = delete;

    uint32_t GetObjectId() const { return m_objectId; }

private:
    uint32_t m_objectId;
};
