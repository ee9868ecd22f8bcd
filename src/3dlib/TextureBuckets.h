#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/TextureGrouping.h"

class CTexture;

// The records of a render list drawn by texture, put in one bucket per
// texture (or texture pair) as they are added, so that each texture's records
// lie side by side. Drawing visits the buckets in the textures' address
// order, each in the order its records were added. The order of adding is
// kept apart as one group number per record, so that the records can also
// be listed as added. Buckets keep their capacity from frame to frame.
template <typename Record>
class TextureBuckets {
public:
    // Called for every primitive of a frame: a texture already seen this
    // frame costs a remembered-group check and two appends.
    void Add(const Record& record, const CTexture* texture0, const CTexture* texture1) {
        uint32_t group = m_grouping.RememberedGroup(texture0, texture1);
        if (group == TextureGrouping::kNoGroup) group = SearchGroup(texture0, texture1);
        m_buckets[group].push_back(record);
        m_addedGroups.push_back(group);
    }

    // The number of records added since Clear.
    std::size_t Size() const { return m_addedGroups.size(); }

    // The record added index-th since Clear (index < Size()). It counts the
    // earlier records of the same bucket, so it is meant for tests and
    // diagnostics, not for drawing.
    const Record& AddedRecord(std::size_t index) const {
        const uint32_t group = m_addedGroups[index];
        std::size_t position = 0;
        for (std::size_t i = 0; i < index; ++i) {
            if (m_addedGroups[i] == group) ++position;
        }
        return m_buckets[group][position];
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

    bool Empty() const { return m_grouping.GroupCount() == 0; }

    void Clear() {
        for (std::size_t group = 0; group < m_grouping.GroupCount(); ++group) m_buckets[group].clear();
        m_grouping.Clear();
        m_addedGroups.clear();
    }

private:
    // The uncommon case of Add: the grouping's search, and a bucket for a
    // group numbered for the first time.
    uint32_t SearchGroup(const CTexture* texture0, const CTexture* texture1) {
        const uint32_t group = m_grouping.SearchGroup(texture0, texture1);
        if (group == m_buckets.size()) m_buckets.emplace_back();
        return group;
    }

    TextureGrouping m_grouping;
    // Indexed by group number; buckets past the group count are empty spares.
    std::vector<std::vector<Record>> m_buckets;
    // The group of every record, in the order added.
    std::vector<uint32_t> m_addedGroups;
};
