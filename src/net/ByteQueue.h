#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A queue of bytes: appended at the back, taken from the front. The unread
// bytes are always contiguous, so a packet can be read from Data() in place.
class ByteQueue {
public:
    explicit ByteQueue(size_t initialCapacity);

    size_t Size() const { return m_bytes.size() - m_readPosition; }
    bool Empty() const { return Size() == 0; }
    // The unread bytes; valid until the next change of the queue.
    const uint8_t* Data() const { return m_bytes.data() + m_readPosition; }

    void Append(const uint8_t* bytes, size_t count);
    // Puts `count` bytes in front of the unread bytes.
    void Prepend(const uint8_t* bytes, size_t count);
    // Drops up to `count` unread bytes from the front.
    void Consume(size_t count);
    // Empties the queue and gives its storage back down to the initial capacity.
    void Reset();

private:
    void DropReadBytes();

    std::vector<uint8_t> m_bytes;
    size_t m_readPosition = 0;
    size_t m_initialCapacity;
};
