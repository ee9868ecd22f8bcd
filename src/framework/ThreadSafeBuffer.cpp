/*
 * Gives each thread its own text buffer and formats messages into it. The two format functions
 * hold separate buffer sets, so a call to one leaves the other's text intact.
 */
#include "framework/ThreadSafeBuffer.h"

#include <cstdarg>
#include <cstdio>

#include "framework/NSyncObject.h"

ThreadSafeBuffer::ThreadSafeBuffer() = default;

ThreadSafeBuffer::~ThreadSafeBuffer() = default;

char* ThreadSafeBuffer::GetBuffer() {
    NSyncObject lock(&m_criticalSection);
    // A first call inserts a null entry here. Later insertions by other threads don't move the
    // heap array, so the returned pointer stays good after the lock ends.
    std::unique_ptr<std::array<char, kBufferSize>>& buffer = m_buffers[std::this_thread::get_id()];
    if (buffer == nullptr) buffer = std::make_unique<std::array<char, kBufferSize>>();
    return buffer->data();
}

const char* ThreadSafeFormat(const char* format, ...) {
    // Made on the first call (safely, even when several threads call first at
    // once) and freed at process exit.
    static ThreadSafeBuffer buffers;
    char* const buffer = buffers.GetBuffer();
    va_list arguments;
    va_start(arguments, format);
    // No argument may point to this thread's earlier result, which is the buffer being written.
    std::vsnprintf(buffer, ThreadSafeBuffer::kBufferSize, format, arguments);
    va_end(arguments);
    return buffer;
}

const char* FormatSourceError(const SourceError& error) {
    static ThreadSafeBuffer buffers;
    char* const buffer = buffers.GetBuffer();
    std::snprintf(buffer, ThreadSafeBuffer::kBufferSize, "%s\n%s(%d)", error.message.c_str(),
                  error.file.c_str(), static_cast<int>(error.line));
    return buffer;
}
