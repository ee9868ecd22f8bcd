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
        if (capacity > Capacity()) Grow(capacity);
    }
    void PushBack(RPRIM* prim) {
        if (m_end == m_roomEnd) [[unlikely]]
            Grow(Size() + 1);
        *m_end++ = prim;
    }
    // `count` places at the end of the list, in order, for primitives the
    // caller puts in before the list is read; what they hold until then is
    // not set.
    RPRIM** TakePlaces(std::size_t count) {
        if (static_cast<std::size_t>(m_roomEnd - m_end) < count) [[unlikely]]
            Grow(Size() + count);
        RPRIM** places = m_end;
        m_end += count;
        return places;
    }
    void Clear() { m_end = m_prims.get(); }

    std::size_t Size() const { return static_cast<std::size_t>(m_end - m_prims.get()); }
    RPRIM* operator[](std::size_t index) const { return m_prims[index]; }
    RPRIM* const* begin() const { return m_prims.get(); }
    RPRIM* const* end() const { return m_end; }

private:
    std::size_t Capacity() const { return static_cast<std::size_t>(m_roomEnd - m_prims.get()); }
    // Room for at least `capacity` primitives, keeping those listed: at
    // least twice the room there was, so that a list filled one primitive
    // at a time grows seldom.
    void Grow(std::size_t capacity);

    // The places, the end of those listed and the end of the room, as a
    // vector holds them, so that adding one reads and writes the same.
    std::unique_ptr<RPRIM*[]> m_prims;
    RPRIM** m_end = nullptr;
    RPRIM** m_roomEnd = nullptr;
};
