#pragma once

#include <cstdint>

// The byte source an archive reads through.
class CMemFile {
public:
    virtual ~CMemFile() = default;

    virtual uint32_t GetSize() = 0;
    // `length` bytes of the file starting at `offset`, or null when they are
    // not all there. The pointer stays valid until the next Read on the same
    // source.
    virtual const uint8_t* Read(uint32_t offset, uint32_t length) = 0;
};
