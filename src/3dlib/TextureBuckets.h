#pragma once

#include <cstddef>
#include <vector>

#include "3dlib/TextureGrouping.h"

class CTexture;

// The records of a render list drawn by texture, put in one bucket per
// texture (or texture pair) as they are added, so that each texture's records
// lie side by side. Drawing visits the buckets in the textures' address
// order, each in the order its records were added. Buckets keep their
// capacity from frame to frame.
template <typename Record>
class TextureBuckets {
public:
    void Add(const Record& record, const CTexture* texture0, const CTexture* texture1) {
        const uint32_t group = m_grouping.GroupOf(texture0, texture1);
        if (group == m_buckets.size()) m_buckets.emplace_back();
        m_buckets[group].push_back(record);
    }

    template <typename Visit>
    void ForEachInTextureOrder(Visit visit) {
        for (uint32_t group : m_grouping.GroupsInTextureOrder()) {
            for (Record& record : m_buckets[group]) visit(record);
        }
    }

    // Calls `visit` with each bucket's first texture and its records (never
    // empty) in the textures' address order.
    template <typename Visit>
    void ForEachBucketInTextureOrder(Visit visit) {
        for (uint32_t group : m_grouping.GroupsInTextureOrder())
            visit(m_grouping.FirstTextureOf(group),
                  static_cast<const std::vector<Record>&>(m_buckets[group]));
    }

    // Calls `visit` with every record, in no particular order.
    template <typename Visit>
    void ForEachRecord(Visit visit) {
        for (std::size_t group = 0; group < m_grouping.GroupCount(); ++group) {
            for (Record& record : m_buckets[group]) visit(record);
        }
    }

    bool Empty() const { return m_grouping.GroupCount() == 0; }

    void Clear() {
        for (std::size_t group = 0; group < m_grouping.GroupCount(); ++group) m_buckets[group].clear();
        m_grouping.Clear();
    }

private:
    TextureGrouping m_grouping;
    // Indexed by group number; buckets past the group count are empty spares.
    std::vector<std::vector<Record>> m_buckets;
};
