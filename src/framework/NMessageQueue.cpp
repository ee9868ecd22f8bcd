#include "framework/NMessageQueue.h"

#include "framework/NSyncObject.h"

NMessageQueue::NMessageQueue() : m_semaphore(platform::Semaphore::Create(0, kMaxMessages)) {
    m_ok = m_semaphore != nullptr;
}

NMessageQueue::~NMessageQueue() = default;

void NMessageQueue::Push(uint32_t messageId, uint32_t param1, uint32_t param2) {
    NSyncObject lock(&m_criticalSection);
    m_messages.push_back(NMessage{messageId, param1, param2});
    if (m_semaphore) m_semaphore->Release(1);
}

bool NMessageQueue::Pop(NMessage& message) {
    NSyncObject lock(&m_criticalSection);
    if (m_messages.empty()) {
        message = NMessage{};
        return false;
    }
    message = m_messages.front();
    m_messages.pop_front();
    return true;
}

void NMessageQueue::Clear() {
    NSyncObject lock(&m_criticalSection);
    m_messages.clear();
}
