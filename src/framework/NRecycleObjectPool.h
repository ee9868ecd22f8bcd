#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "framework/NRecycleObjectPoolInter.h"
#include "framework/NSyncObject.h"
#include "platform/Sync.h"

// The recycle pool of one class T (derived from NRecycleObject). It owns every
// object it has made and hands released objects out again, oldest first, once
// at least `reserveCount` of them wait; below that it makes a new one, so a
// just-released object is not handed out again at once.
template <typename T>
class NRecycleObjectPool final : public NRecycleObjectPoolInter {
public:
    explicit NRecycleObjectPool(uint32_t reserveCount) : m_reserveCount(reserveCount) {}
    ~NRecycleObjectPool() override = default;

    NRecycleObjectPool(const NRecycleObjectPool&) = delete;
    NRecycleObjectPool& operator=(const NRecycleObjectPool&) = delete;

    bool IsOk() const { return m_ok; }

    NRecycleObject* Get() override {
        NSyncObject lock(&m_criticalSection);
        T* object = nullptr;
        if (m_freeObjects.size() < m_reserveCount) {
            object = MakeObject();
            if (object == nullptr) return nullptr;
        } else {
            object = m_freeObjects.front();
            m_freeObjects.pop_front();
        }
        object->Reset();
        return object;
    }

    void Release(NRecycleObject* object) override {
        NSyncObject lock(&m_criticalSection);
        T* const own = FindOwn(object);
        if (own == nullptr) return;
        // A second release of the same object would let two users share it later.
        if (std::find(m_freeObjects.begin(), m_freeObjects.end(), own) != m_freeObjects.end()) return;
        m_freeObjects.push_back(own);
    }

    // Every object the pool has made, free or handed out.
    size_t GetObjectCount() {
        NSyncObject lock(&m_criticalSection);
        return m_allObjects.size();
    }
    size_t GetFreeCount() {
        NSyncObject lock(&m_criticalSection);
        return m_freeObjects.size();
    }

private:
    T* MakeObject() {
        std::unique_ptr<T> object(new (std::nothrow) T());
        if (object == nullptr) return nullptr;
        m_allObjects.push_back(std::move(object));
        return m_allObjects.back().get();
    }

    T* FindOwn(const NRecycleObject* object) const {
        if (object == nullptr) return nullptr;
        for (const std::unique_ptr<T>& own : m_allObjects) {
            if (own.get() == object) return own.get();
        }
        return nullptr;
    }

    bool m_ok = true;
    std::deque<T*> m_freeObjects;
    std::vector<std::unique_ptr<T>> m_allObjects;
    uint32_t m_reserveCount;
    platform::CriticalSection m_criticalSection;
};
