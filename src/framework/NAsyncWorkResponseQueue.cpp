#include "framework/NAsyncWorkResponseQueue.h"

#include <utility>

#include "framework/NSyncObject.h"

NAsyncWorkResponseQueue::NAsyncWorkResponseQueue() : m_ok(true) {}

// Finished works go back to their pools as the list is freed, without completing.
NAsyncWorkResponseQueue::~NAsyncWorkResponseQueue() = default;

void NAsyncWorkResponseQueue::Push(NAsyncWorkPtr work) {
    NSyncObject lock(&m_criticalSection);
    m_finished.push_back(std::move(work));
    ++m_count;
}

bool NAsyncWorkResponseQueue::Pop(NAsyncWorkPtr& work) {
    // Whatever `work` held goes back to its pool before the lock is taken, so that
    // no pool lock is ever taken under the queue's lock.
    work = NAsyncWorkPtr();
    NSyncObject lock(&m_criticalSection);
    if (m_finished.empty()) return false;
    work = std::move(m_finished.front());
    m_finished.pop_front();
    --m_count;
    return true;
}

uint32_t NAsyncWorkResponseQueue::GetCount() {
    NSyncObject lock(&m_criticalSection);
    return m_count;
}
