#include <gtest/gtest.h>

#include <array>

#include "effect/CMapEnvironment.h"

namespace {

using Colour = std::array<float, 3>;

void ExpectColour(const Colour& actual, const Colour& expected) {
    for (size_t channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(actual[channel], expected[channel], 1e-5f) << "channel " << channel;
    }
}

TEST(CMapEnvironmentTest, StartsWithFullLightAndNoCeiling) {
    const CMapEnvironment environment;
    EXPECT_EQ(environment.m_darken, 0);
    EXPECT_EQ(environment.m_diffuse, (Colour{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(environment.m_mapDiffuse, (Colour{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(environment.m_ambient, (Colour{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(environment.m_lightColor, (Colour{1.0f, 1.0f, 1.0f}));
}

TEST(CMapEnvironmentTest, TheDiffuseColourClimbsToItsCeilingButNotPastFull) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.5f, 0.990f, 0.5f};
    environment.m_mapDiffuse = {0.51f, 2.0f, 0.4f};
    environment.Update();
    // Red and green climb a step; blue is above its ceiling and stays.
    ExpectColour(environment.m_diffuse, {0.505f, 0.995f, 0.5f});
    for (int update = 0; update < 20; ++update) environment.Update();
    // Red stops at its ceiling and green at full, each at most one step past.
    EXPECT_GE(environment.m_diffuse[0], 0.51f);
    EXPECT_LT(environment.m_diffuse[0], 0.51f + CMapEnvironment::kLightStep);
    EXPECT_GE(environment.m_diffuse[1], 1.0f);
    EXPECT_LT(environment.m_diffuse[1], 1.0f + CMapEnvironment::kLightStep);
    EXPECT_EQ(environment.m_diffuse[2], 0.5f);
}

TEST(CMapEnvironmentTest, DarkeningDimsRedAndGreenToHalf) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.52f, 0.8f, 0.9f};
    environment.m_mapDiffuse = {1.0f, 1.0f, 1.0f};
    environment.SetDarken();
    for (int update = 0; update < 100; ++update) environment.Update();
    // Each stops at the first value not above 0.5; blue is left alone.
    EXPECT_LE(environment.m_diffuse[0], 0.5f);
    EXPECT_GT(environment.m_diffuse[0], 0.5f - CMapEnvironment::kLightStep);
    EXPECT_LE(environment.m_diffuse[1], 0.5f);
    EXPECT_GT(environment.m_diffuse[1], 0.5f - CMapEnvironment::kLightStep);
    EXPECT_EQ(environment.m_diffuse[2], 0.9f);

    environment.ClearDarken();
    environment.Update();
    EXPECT_GT(environment.m_diffuse[0], 0.5f);
}

TEST(CMapEnvironmentTest, TheLightColourCombinesAmbientAndDiffuse) {
    CMapEnvironment environment;
    environment.m_diffuse = {0.5f, 1.0f, 0.0f};
    environment.m_mapDiffuse = {0.5f, 1.0f, 0.0f};
    environment.m_ambient = {0.5f, 0.2f, 0.3f};
    environment.Update();
    // 1 - (1 - ambient) x (1 - diffuse)
    ExpectColour(environment.m_lightColor, {0.75f, 1.0f, 0.3f});
}

}  // namespace
