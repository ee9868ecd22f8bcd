#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/TextureGrouping.h"

// Group numbers of textures and texture pairs. Every texture remembers the
// last number any grouping gave it, so these cases mix several groupings,
// pairs that share a first texture and groupings emptied in between: a
// remembered number must never stand for the wrong textures.

namespace {

using TexturePair = std::pair<const CTexture*, const CTexture*>;

// The numbering a grouping must give: distinct pairs numbered from 0 in the
// order they first appear since the last Clear.
class GroupingReference {
public:
    uint32_t GroupOf(const CTexture* texture0, const CTexture* texture1) {
        const auto [entry, added] =
            m_numbers.emplace(TexturePair{texture0, texture1}, static_cast<uint32_t>(m_numbers.size()));
        (void)added;
        return entry->second;
    }
    std::size_t GroupCount() const { return m_numbers.size(); }
    void Clear() { m_numbers.clear(); }

private:
    std::map<TexturePair, uint32_t> m_numbers;
};

class TextureGroupingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 0; i < 6; ++i)
            m_textures.push_back(std::make_unique<CTexture>(32, 32, PIXELKIND_1555, CTexture::NoSurface{}));
    }

    const CTexture* Texture(int32_t index) const {
        return index < 0 ? nullptr : m_textures[static_cast<std::size_t>(index)].get();
    }

    std::vector<std::unique_ptr<CTexture>> m_textures;
};

// One request: grouping `grouping` is asked for the pair (texture0, texture1);
// -1 stands for no texture. A grouping of -1 empties grouping `texture0`.
struct GroupingStep {
    int32_t grouping;
    int32_t texture0;
    int32_t texture1;
};

TEST_F(TextureGroupingTest, NumbersFollowFirstAppearanceWhateverTheTexturesRemember) {
    constexpr int32_t kGroupings = 3;
    const std::vector<GroupingStep> steps = {
        // The same textures in two groupings at different numbers.
        {0, 0, -1},
        {0, 1, -1},
        {1, 1, -1},
        {0, 0, -1},
        {1, 0, -1},
        {0, 1, -1},
        {1, 1, -1},
        {1, 0, -1},
        // Pairs sharing a first texture, and a first texture alone.
        {2, 2, 3},
        {2, 2, 4},
        {2, 2, -1},
        {2, 2, 3},
        {2, -1, 3},
        {2, 2, 4},
        {2, -1, -1},
        {2, 2, -1},
        // The same texture single in one grouping and paired in another.
        {0, 2, -1},
        {2, 2, 3},
        {0, 2, -1},
        {2, 2, -1},
        // An emptied grouping numbers anew, while the textures still remember the old numbers.
        {-1, 0, 0},
        {0, 5, -1},
        {0, 1, -1},
        {0, 0, -1},
        {0, 2, -1},
        {0, 1, -1},
        {0, 5, -1},
        // A number remembered from a larger grouping lies past the groups of a smaller one.
        {-1, 1, 0},
        {1, 4, -1},
        {2, 5, -1},
        {1, 5, -1},
        {1, 4, -1},
        {2, 4, -1},
        {1, 5, -1}};

    TextureGrouping groupings[kGroupings];
    GroupingReference references[kGroupings];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GroupingStep& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (step.grouping < 0) {
            groupings[step.texture0].Clear();
            references[step.texture0].Clear();
            continue;
        }
        const CTexture* texture0 = Texture(step.texture0);
        const CTexture* texture1 = Texture(step.texture1);
        const uint32_t expected = references[step.grouping].GroupOf(texture0, texture1);
        ASSERT_EQ(expected, groupings[step.grouping].GroupOf(texture0, texture1));
        ASSERT_EQ(references[step.grouping].GroupCount(), groupings[step.grouping].GroupCount());
        EXPECT_EQ(texture0, groupings[step.grouping].FirstTextureOf(expected));
    }
}

TEST_F(TextureGroupingTest, ManyTexturesKeepTheirNumbersThroughTableGrowth) {
    std::vector<std::unique_ptr<CTexture>> textures;
    for (int32_t i = 0; i < 300; ++i)
        textures.push_back(std::make_unique<CTexture>(32, 32, PIXELKIND_1555, CTexture::NoSurface{}));
    TextureGrouping grouping;
    TextureGrouping pairs;
    for (int32_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < textures.size(); ++i) {
            ASSERT_EQ(i, grouping.GroupOf(textures[i].get(), nullptr));
            // The pair grouping gives each texture a number one less than the single one.
            ASSERT_EQ(i, pairs.GroupOf(textures[(i + 1) % textures.size()].get(), textures[i].get()));
        }
    }
    EXPECT_EQ(textures.size(), grouping.GroupCount());
    EXPECT_EQ(textures.size(), pairs.GroupCount());
}

}  // namespace
