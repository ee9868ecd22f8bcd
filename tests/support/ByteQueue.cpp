/*
 * Keeps the read offset within the storage; Append, Consume and Clear can each invalidate a
 * pointer obtained from Data().
 */
#include "support/ByteQueue.h"

#include <algorithm>

namespace testkit {

void ByteQueue::Append(const uint8_t* bytes, size_t size) {
    // With 6 bytes taken and 4 unread the 6 are erased; with 4 taken and 6 unread they stay.
    if (m_readOffset > 0 && m_readOffset >= Size()) {
        m_storage.erase(m_storage.begin(), m_storage.begin() + static_cast<std::ptrdiff_t>(m_readOffset));
        m_readOffset = 0;
    }
    m_storage.insert(m_storage.end(), bytes, bytes + size);
}

void ByteQueue::Consume(size_t size) {
    m_readOffset += std::min(size, Size());
    if (m_readOffset == m_storage.size()) Clear();
}

void ByteQueue::Clear() {
    m_storage.clear();
    m_readOffset = 0;
}

}  // namespace testkit
