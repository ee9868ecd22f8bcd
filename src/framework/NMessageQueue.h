#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/Sync.h"

// The message that ends a framework worker thread.
constexpr uint32_t NMSG_STOP_THREAD = 0x50000;

// One framework message.
struct NMessage {
    uint32_t messageId = 0;
    uint32_t param1 = 0;
    uint32_t param2 = 0;
};

// The message queue of one thread: first in, first out, with a semaphore whose
// count equals the messages pushed and not yet waited for. The owner waits on the
// semaphore (alone or together with other objects) and then pops one message.
class NMessageQueue {
public:
    // The semaphore's largest count.
    static constexpr int32_t kMaxMessages = 0x7FFFFFFF;

    NMessageQueue();
    virtual ~NMessageQueue();

    NMessageQueue(const NMessageQueue&) = delete;
    NMessageQueue& operator=(const NMessageQueue&) = delete;

    // False when the semaphore could not be created.
    bool IsOk() const { return m_ok; }

    void Push(uint32_t messageId, uint32_t param1, uint32_t param2);
    // Takes the oldest message without waiting. Returns false, with all values 0,
    // when the queue is empty.
    bool Pop(NMessage& message);
    void Clear();

    // The semaphore to wait on; empty when the queue is not ok.
    platform::Semaphore* GetSemaphore() const { return m_semaphore.get(); }

private:
    platform::CriticalSection m_criticalSection;
    std::deque<NMessage> m_messages;
    std::unique_ptr<platform::Semaphore> m_semaphore;
    bool m_ok = false;
};
