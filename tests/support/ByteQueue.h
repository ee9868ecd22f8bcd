#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testkit {

// Bytes waiting on one side of a connection: appended at the back, taken
// from the front by moving a read offset, so that taking one small packet
// after another costs nothing per byte still waiting. The storage is
// compacted (the unread bytes moved to its start) only once the taken part
// is at least as large as the unread part.
class ByteQueue {
public:
    void Append(const uint8_t* bytes, size_t size);
    void Append(const std::vector<uint8_t>& bytes) { Append(bytes.data(), bytes.size()); }
    // Drops `size` bytes (at most Size()) from the front.
    void Consume(size_t size);
    void Clear();

    // The unread bytes.
    const uint8_t* Data() const { return m_storage.data() + m_readOffset; }
    size_t Size() const { return m_storage.size() - m_readOffset; }
    bool Empty() const { return Size() == 0; }

private:
    std::vector<uint8_t> m_storage;
    size_t m_readOffset = 0;
};

}  // namespace testkit
