#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "resource/CMemFile.h"

namespace testkit {

// An archive byte source over bytes in memory. It counts its reads, so that a
// test can see how an archive reaches its bytes.
class BufferMemFile final : public CMemFile {
public:
    BufferMemFile() = default;
    explicit BufferMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }

    const uint8_t* Read(uint32_t offset, uint32_t length) override {
        ++m_readCount;
        if (offset > m_bytes.size() || length > m_bytes.size() - offset) return nullptr;
        return m_bytes.data() + offset;
    }

    std::vector<uint8_t>& Bytes() { return m_bytes; }
    int ReadCount() const { return m_readCount; }

private:
    std::vector<uint8_t> m_bytes;
    int m_readCount = 0;
};

}  // namespace testkit
