#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/DepthKeySort.h"
#include "3dlib/RenderPrim.h"
#include "platform/RecordingRenderDevice.h"
#include "support/GraphicsFixture.h"

namespace {

using SortEntry = DepthKeySort::Entry;

// The order a keyed list is drawn in: ascending key, equal keys (0.0 and
// -0.0 among them) by the primitive's address.
bool DepthDrawnBefore(const SortEntry& a, const SortEntry& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RPRIM*>()(a.second, b.second);
}

// Entries over `records` (whose addresses ascend with their index) with the
// keys given, in the order given.
std::vector<SortEntry> SortEntriesOf(std::vector<RPRIM>& records, const std::vector<float>& keys) {
    records.assign(keys.size(), RPRIM{});
    std::vector<SortEntry> entries;
    for (size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], &records[i]);
    return entries;
}

// The order a list's entries are given to the sort in.
enum class Listing { Shuffled, AsAdded, LastTwoSwapped };

const char* ListingName(Listing listing) {
    switch (listing) {
        case Listing::Shuffled:
            return "shuffled";
        case Listing::AsAdded:
            return "in address order";
        case Listing::LastTwoSwapped:
            return "in address order but for the last two";
    }
    return "";
}

std::vector<size_t> SortedIndexesOf(const std::vector<RPRIM>& records,
                                    const std::vector<SortEntry>& entries) {
    std::vector<size_t> indexes;
    for (const SortEntry& entry : entries)
        indexes.push_back(static_cast<size_t>(entry.second - records.data()));
    return indexes;
}

// A short list and a long one (which is sorted by the key's bytes), both
// worked out by hand: keys of both signs, zeros of both signs, infinities,
// keys one bit apart, and runs of equal keys given in descending address
// order, then the same lists given in ascending address order.
TEST(DepthKeySortTest, OrdersByKeyThenByAddress) {
    const float inf = std::numeric_limits<float>::infinity();
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    // Index:                   0     1      2     3      4           5      6     7      8
    const std::vector<float> keys = {0.5f, -0.0f, 1.0f, -2.0f, justAboveOne, 0.0f, inf, -inf, 1.0f};
    // The keys from the least, equal keys together: -0.0 and 0.0, and the two 1.0.
    const std::vector<std::vector<size_t>> expectedClasses = {{7}, {3}, {1, 5}, {0}, {2, 8}, {4}, {6}};
    for (const bool reversed : {true, false})
        for (const size_t copies : {size_t{1}, size_t{128}}) {
            SCOPED_TRACE(std::to_string(copies) + " copies of each key" +
                         (reversed ? ", last first" : ", first first"));
            // Copy c of key i is record c * 9 + i; the list holds the copies
            // last first, or first first.
            std::vector<float> listed;
            for (size_t c = 0; c < copies; ++c) listed.insert(listed.end(), keys.begin(), keys.end());
            std::vector<RPRIM> records;
            std::vector<SortEntry> entries = SortEntriesOf(records, listed);
            if (reversed) std::reverse(entries.begin(), entries.end());
            DepthKeySort sort;
            sort.Sort(entries);

            // Within a class of equal keys, by address: copy after copy, and within
            // a copy by key index.
            std::vector<size_t> expectedIndexes;
            for (const std::vector<size_t>& equalKeys : expectedClasses)
                for (size_t c = 0; c < copies; ++c)
                    for (const size_t key : equalKeys) expectedIndexes.push_back(c * keys.size() + key);
            EXPECT_EQ(SortedIndexesOf(records, entries), expectedIndexes);
        }
}

// Long lists of every shape, each checked against a plain comparison sort:
// listed in random order, in address order (the order records are lent in)
// and in address order but for the last two.
TEST(DepthKeySortTest, LongListsComeOutAsAComparisonSortOrdersThem) {
    std::minstd_rand random(20261217);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    struct Shape {
        const char* name;
        std::function<float(size_t)> key;
    };
    const std::vector<Shape> shapes = {
        {"rhw-like keys", [&](size_t) { return uniform(0.0006f, 0.1f); }},
        {"both signs", [&](size_t) { return uniform(-5.0f, 5.0f); }},
        {"few distinct keys", [&](size_t) { return static_cast<float>(random() % 5) * 0.25f - 0.5f; }},
        {"one key", [](size_t) { return 0.03f; }},
        {"zeros of both signs",
         [&](size_t i) { return i % 3 == 0 ? 1.0f : (random() % 2 == 0 ? 0.0f : -0.0f); }},
        {"keys one bit apart",
         [](size_t i) { return std::bit_cast<float>(0x3F000000u + static_cast<uint32_t>(i % 300)); }},
        {"already in order", [](size_t i) { return static_cast<float>(i); }},
        {"in reverse order", [](size_t i) { return -static_cast<float>(i); }},
    };
    for (const Shape& shape : shapes) {
        for (const size_t count : {size_t{255}, size_t{256}, size_t{1023}, size_t{1024}, size_t{5000}})
            for (const Listing listing : {Listing::Shuffled, Listing::AsAdded, Listing::LastTwoSwapped}) {
                SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(count) + " entries, " +
                             ListingName(listing));
                std::vector<float> keys;
                for (size_t i = 0; i < count; ++i) keys.push_back(shape.key(i));
                std::vector<RPRIM> records;
                std::vector<SortEntry> entries = SortEntriesOf(records, keys);
                if (listing == Listing::Shuffled) std::shuffle(entries.begin(), entries.end(), random);
                if (listing == Listing::LastTwoSwapped) std::iter_swap(entries.end() - 2, entries.end() - 1);
                std::vector<SortEntry> expected = entries;
                std::sort(expected.begin(), expected.end(), DepthDrawnBefore);

                DepthKeySort sort;
                sort.Sort(entries);
                EXPECT_EQ(SortedIndexesOf(records, entries), SortedIndexesOf(records, expected));
            }
    }
}

TEST(DepthKeySortTest, TheSameSortServesListsOfEveryLengthOneAfterAnother) {
    DepthKeySort sort;
    for (const size_t count : {size_t{3000}, size_t{0}, size_t{1}, size_t{1500}, size_t{1100}, size_t{4000}}) {
        SCOPED_TRACE(count);
        std::vector<float> keys;
        for (size_t i = 0; i < count; ++i) keys.push_back(static_cast<float>((i * 7919) % 101));
        std::vector<RPRIM> records;
        std::vector<SortEntry> entries = SortEntriesOf(records, keys);
        std::vector<SortEntry> expected = entries;
        std::sort(expected.begin(), expected.end(), DepthDrawnBefore);
        sort.Sort(entries);
        EXPECT_EQ(SortedIndexesOf(records, entries), SortedIndexesOf(records, expected));
    }
}

// The renderer draws a long translucent list far to near.
class DepthKeySortRendererTest : public testkit::GraphicsFixture {};

TEST_F(DepthKeySortRendererTest, ALongAlphaListIsDrawnFarToNear) {
    constexpr int32_t kQuads = 1500;
    std::vector<std::pair<float, RPRIM*>> added;
    for (int32_t i = 0; i < kQuads; ++i) {
        RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
        // rhw grows toward the eye: a quad with a smaller rhw lies further away.
        const float rhw = 0.001f * static_cast<float>((i * 37) % 100 + 1);
        for (int32_t corner = 0; corner < 4; ++corner) {
            quad->quad[corner] = TLVERTEX{};
            quad->quad[corner].x = static_cast<float>(i);
            quad->quad[corner].rhw = rhw;
        }
        quad->texture = nullptr;
        quad->firstPass = 1;
        g_renderer->AddPrim(quad, RPF_SORTED);
        added.emplace_back(rhw, quad);
    }
    std::sort(added.begin(), added.end(), DepthDrawnBefore);

    Device().ClearDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<platform::RecordedDraw>& draws = Device().GetDraws();
    ASSERT_EQ(draws.size(), static_cast<size_t>(kQuads));
    for (size_t i = 0; i < draws.size(); ++i) {
        TLVERTEX first;
        ASSERT_GE(draws[i].vertexBytes.size(), sizeof(TLVERTEX));
        std::memcpy(&first, draws[i].vertexBytes.data(), sizeof(TLVERTEX));
        const auto* expected = static_cast<const RPRIM_QUAD*>(added[i].second);
        ASSERT_EQ(first.x, expected->quad[0].x) << "draw " << i;
    }
}

}  // namespace
