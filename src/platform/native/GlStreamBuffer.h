#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A GL buffer that the device streams vertices or indices through: each
// write goes after the previous one, without waiting for draws that still
// read the earlier parts; when the store is full it is replaced by a fresh
// one (the GL keeps the old one until its draws are done) and writing starts
// at the front again. One buffer object serves the whole run.
class GlStreamBuffer {
public:
    // `target`: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    GlStreamBuffer(uint32_t target, size_t capacity);
    ~GlStreamBuffer();

    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Makes the GL buffer (the GL context must be current).
    void Create();
    // Binds the buffer to its target.
    void Bind();
    // Copies `bytes` bytes into the buffer at an offset that is a multiple of
    // `alignment` and answers that offset. The buffer must be bound (the
    // device binds its two buffers once and for all).
    size_t Write(const void* data, size_t bytes, size_t alignment);

    uint32_t GetName() const { return m_buffer; }
    // How often the store was replaced because it was full.
    uint32_t GetRenewalCount() const { return m_renewals; }

private:
    void Renew(size_t capacity);

    uint32_t m_target = 0;
    uint32_t m_buffer = 0;
    size_t m_capacity = 0;
    size_t m_used = 0;
    uint32_t m_renewals = 0;
};

}  // namespace platform
