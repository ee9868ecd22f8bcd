#include "framework/NAsyncWorkPtr.h"

#include <utility>

NAsyncWorkPtr::NAsyncWorkPtr(NRecycleObjectPoolMgr* poolMgr, const std::string& className)
    : m_poolMgr(poolMgr) {
    if (m_poolMgr == nullptr) return;
    NRecycleObject* const object = m_poolMgr->Take(className);
    if (object == nullptr) return;
    m_work = dynamic_cast<NAsyncWork*>(object);
    // A pool of something that is not a work: give the object straight back.
    if (m_work == nullptr) m_poolMgr->Return(className, object);
}

NAsyncWorkPtr::NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept
    : m_poolMgr(std::exchange(other.m_poolMgr, nullptr)), m_work(std::exchange(other.m_work, nullptr)) {}

NAsyncWorkPtr& NAsyncWorkPtr::operator=(NAsyncWorkPtr&& other) noexcept {
    if (this != &other) {
        ReturnWork();
        m_poolMgr = std::exchange(other.m_poolMgr, nullptr);
        m_work = std::exchange(other.m_work, nullptr);
    }
    return *this;
}

NAsyncWorkPtr::~NAsyncWorkPtr() { ReturnWork(); }

void NAsyncWorkPtr::ReturnWork() {
    if (m_work == nullptr) return;
    // The name is copied first: once the pool has the work back, another thread
    // may take it and prepare it anew.
    const std::string className = m_work->name;
    NAsyncWork* const work = std::exchange(m_work, nullptr);
    if (m_poolMgr != nullptr) m_poolMgr->Return(className, work);
}
