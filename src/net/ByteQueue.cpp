#include "net/ByteQueue.h"

#include <algorithm>

ByteQueue::ByteQueue(size_t initialCapacity) : m_initialCapacity(initialCapacity) {
    m_bytes.reserve(m_initialCapacity);
}

void ByteQueue::Append(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    // Bytes already read are dropped once they make up half the storage, so
    // the storage stays within twice the unread bytes.
    if (m_readPosition > 0 && m_readPosition >= m_bytes.size() / 2) DropReadBytes();
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void ByteQueue::Prepend(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    // Built anew, so that `bytes` may even point into this queue.
    std::vector<uint8_t> rebuilt;
    rebuilt.reserve(std::max(m_initialCapacity, count + Size()));
    rebuilt.insert(rebuilt.end(), bytes, bytes + count);
    rebuilt.insert(rebuilt.end(), Data(), Data() + Size());
    m_bytes.swap(rebuilt);
    m_readPosition = 0;
}

void ByteQueue::Consume(size_t count) {
    m_readPosition += std::min(count, Size());
    if (m_readPosition == m_bytes.size()) {
        m_bytes.clear();
        m_readPosition = 0;
    }
}

void ByteQueue::Reset() {
    std::vector<uint8_t>().swap(m_bytes);
    m_bytes.reserve(m_initialCapacity);
    m_readPosition = 0;
}

void ByteQueue::DropReadBytes() {
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_readPosition));
    m_readPosition = 0;
}
