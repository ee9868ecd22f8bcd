#pragma once

#include <cstddef>
#include <vector>

#include "3dlib/TextureGrouping.h"

class CTexture;

// The primitives of a render list drawn by texture, put in one bucket per
// texture (or texture pair) as they are added. Drawing visits the buckets in
// the textures' address order, each in the order its primitives were added.
// Buckets keep their capacity from frame to frame.
template <typename Prim>
class TextureBuckets {
public:
    void Add(Prim* prim, const CTexture* texture0, const CTexture* texture1) {
        const uint32_t group = m_grouping.GroupOf(texture0, texture1);
        if (group == m_buckets.size()) m_buckets.emplace_back();
        m_buckets[group].push_back(prim);
    }

    template <typename Visit>
    void ForEachInTextureOrder(Visit visit) {
        for (uint32_t group : m_grouping.GroupsInTextureOrder()) {
            for (Prim* prim : m_buckets[group]) visit(prim);
        }
    }

    // Calls `visit` with each bucket (never empty; its primitives share their
    // textures) in the textures' address order.
    template <typename Visit>
    void ForEachBucketInTextureOrder(Visit visit) {
        for (uint32_t group : m_grouping.GroupsInTextureOrder()) visit(m_buckets[group]);
    }

    bool Empty() const { return m_grouping.GroupCount() == 0; }

    void Clear() {
        for (std::size_t group = 0; group < m_grouping.GroupCount(); ++group) m_buckets[group].clear();
        m_grouping.Clear();
    }

private:
    TextureGrouping m_grouping;
    // Indexed by group number; buckets past the group count are empty spares.
    std::vector<std::vector<Prim*>> m_buckets;
};
