/*
 * Moves a render list's pointers into a larger array; the old array is freed, so places taken
 * earlier become invalid.
 */
#include "3dlib/RenderPrimList.h"

#include <algorithm>

void RenderPrimList::Grow(std::size_t capacity) {
    const std::size_t size = Size();
    const std::size_t grown = std::max(capacity, 2 * Capacity());
    auto prims = std::make_unique_for_overwrite<RPRIM*[]>(grown);
    std::copy(m_prims.get(), m_end, prims.get());
    m_prims = std::move(prims);
    m_end = m_prims.get() + size;
    m_roomEnd = m_prims.get() + grown;
}
