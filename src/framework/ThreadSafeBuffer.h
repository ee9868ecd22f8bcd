#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/Sync.h"

// One fixed text buffer per calling thread. A thread's buffer is made on its
// first call and reused by each later call on that thread; buffers live until
// the ThreadSafeBuffer goes. Only the map is locked: each thread then writes its
// own buffer without a lock.
class ThreadSafeBuffer {
public:
    static constexpr size_t kBufferSize = 2048;

    ThreadSafeBuffer();
    virtual ~ThreadSafeBuffer();

    ThreadSafeBuffer(const ThreadSafeBuffer&) = delete;
    ThreadSafeBuffer& operator=(const ThreadSafeBuffer&) = delete;

    // The calling thread's kBufferSize-byte buffer, zero-filled when new.
    char* GetBuffer();

private:
    platform::CriticalSection m_criticalSection;
    std::map<std::thread::id, std::unique_ptr<std::array<char, kBufferSize>>> m_buffers;
};

// Formats into the calling thread's buffer and returns it. The text stays
// valid until the same thread calls ThreadSafeFormat again; output beyond
// ThreadSafeBuffer::kBufferSize - 1 characters is cut off.
const char* ThreadSafeFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A reported error: where it happened and what it says.
struct SourceError {
    int32_t line = 0;
    std::string file;
    std::string message;
};

// "<message>\n<file>(<line>)" in the calling thread's buffer of its own,
// valid until the same thread calls FormatSourceError again.
const char* FormatSourceError(const SourceError& error);
