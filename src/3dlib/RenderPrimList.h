#pragma once

#include <cstddef>
#include <memory>

struct RPRIM;

// The primitives of one render list, in the order they were added. A
// growable array of pointers, as a vector, that can also take places for
// many primitives at once: a caller that adds a run of them checks the room
// once for the run rather than once a primitive.
class RenderPrimList {
public:
    RenderPrimList() = default;
    RenderPrimList(const RenderPrimList&) = delete;
    RenderPrimList& operator=(const RenderPrimList&) = delete;

    // Room for `capacity` primitives in all, without growing again.
    void Reserve(std::size_t capacity) {
        if (capacity > m_capacity) Grow(capacity);
    }
    void PushBack(RPRIM* prim) {
        if (m_size == m_capacity) Grow(m_size + 1);
        m_prims[m_size++] = prim;
    }
    // `count` places at the end of the list, in order, for primitives the
    // caller puts in before the list is read; what they hold until then is
    // not set.
    RPRIM** TakePlaces(std::size_t count) {
        if (m_capacity - m_size < count) Grow(m_size + count);
        RPRIM** places = m_prims.get() + m_size;
        m_size += count;
        return places;
    }
    void Clear() { m_size = 0; }

    std::size_t Size() const { return m_size; }
    RPRIM* operator[](std::size_t index) const { return m_prims[index]; }
    RPRIM* const* begin() const { return m_prims.get(); }
    RPRIM* const* end() const { return m_prims.get() + m_size; }

private:
    // Room for at least `capacity` primitives, keeping those listed: at
    // least twice the room there was, so that a list filled one primitive
    // at a time grows seldom.
    void Grow(std::size_t capacity);

    std::unique_ptr<RPRIM*[]> m_prims;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
