#include "platform/native/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace platform {

GlStreamBuffer::GlStreamBuffer(uint32_t target, size_t capacity) : m_target(target), m_capacity(capacity) {}

GlStreamBuffer::~GlStreamBuffer() = default;  // the GL context takes the buffer with it

void GlStreamBuffer::Create() {
    glGenBuffers(1, &m_buffer);
    Bind();
    Renew(m_capacity);
    m_renewals = 0;
}

void GlStreamBuffer::Bind() { glBindBuffer(static_cast<GLenum>(m_target), m_buffer); }

void GlStreamBuffer::Renew(size_t capacity) {
    m_capacity = capacity;
    glBufferData(static_cast<GLenum>(m_target), static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    m_used = 0;
    ++m_renewals;
}

size_t GlStreamBuffer::Write(const void* data, size_t bytes, size_t alignment) {
    size_t offset = (m_used + alignment - 1) / alignment * alignment;
    if (offset + bytes > m_capacity) {
        // Draws still reading the old store keep it; a write larger than the
        // whole store gets a store of twice its size.
        Renew(bytes > m_capacity ? 2 * bytes : m_capacity);
        offset = 0;
    }
    void* target = glMapBufferRange(
        static_cast<GLenum>(m_target), static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target != nullptr) {
        std::memcpy(target, data, bytes);
        glUnmapBuffer(static_cast<GLenum>(m_target));
    } else {
        glBufferSubData(static_cast<GLenum>(m_target), static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(bytes), data);
    }
    m_used = offset + bytes;
    return offset;
}

}  // namespace platform
