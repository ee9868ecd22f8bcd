#include "3dlib/RenderPrimList.h"

#include <algorithm>

void RenderPrimList::Grow(std::size_t capacity) {
    const std::size_t grown = std::max(capacity, 2 * m_capacity);
    auto prims = std::make_unique_for_overwrite<RPRIM*[]>(grown);
    std::copy(m_prims.get(), m_prims.get() + m_size, prims.get());
    m_prims = std::move(prims);
    m_capacity = grown;
}
