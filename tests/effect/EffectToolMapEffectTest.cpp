/*
 * Runs short Lua chunks and checks that the effect-tool functions change the fields of live
 * effects. SetUp makes the manager and the script state; Place then launches effects through the
 * first, and Run executes chunks in the second. A setter takes an index, a property number and the
 * values. The index starts at 0 and counts the launched effects that the setter serves, so
 * emitters, animated emitters and paws are counted apart.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "effect/CAnimatedEmitterEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CEmitterEffect.h"
#include "effect/CEvilsPawEffect.h"
#include "effect/MapEffectFixture.h"
#include "script/CLuaBridge.h"

namespace {

// The effect manager with its registry and a main script state, over the
// map effects' graphics: the effect-tool natives on real emitters and paws.
class EffectToolMapEffectTest : public mapeffecttest::MapEffectTest {
protected:
    // The base set-up runs first and its tear-down last, so the manager goes while everything the
    // base class provides is still there.
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        auto* lua = new CLuaBridge();
        lua->Init();
        GetClientState().m_luaState = lua;
        ASSERT_EQ(Run("function IsForceRenderEffect(id) return false end"), "");
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    // Gives an empty string on success and the Lua error text otherwise, so a test can expect
    // either.
    static std::string Run(const std::string& chunk) {
        lua_State* lua = GetClientState().m_luaState->GetState();
        if (luaL_dostring(lua, chunk.c_str()) == 0) return "";
        // Copied before the pop, because the text belongs to Lua and may be collected once it
        // leaves the stack.
        std::string error = lua_tostring(lua, -1);
        lua_pop(lua, 1);
        return error;
    }
    // Effect must be the class registered for kind, or a base of it, since the cast gives null for
    // anything else.
    template <typename Effect>
    static Effect& Place(int32_t kind) {
        auto* effect = dynamic_cast<Effect*>(CEffectMgr::GetInstance()->LaunchEffect(
            CEffectMgr::kNoOwner, kind, 0.0f, 0.0f, 100.0f, 0, -1, false));
        EXPECT_NE(effect, nullptr);
        return *effect;
    }
};

void ExpectEffectToolVector(const C3dVector& actual, float x, float y, float z) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

TEST_F(EffectToolMapEffectTest, EmitterSettersWriteTheEmitterSettings) {
    // Index 0, which the chunks leave alone to show that a setter changes only the emitter it
    // names.
    CEmitterEffect& first = Place<CEmitterEffect>(974);
    CEmitterEffect& emitter = Place<CEmitterEffect>(974);
    ASSERT_EQ(
        Run("SetEmitterInfo(1, 1, -1, 2, -3) SetEmitterInfo(1, 2, 4, 5, 6) SetEmitterInfo(1, 3, 0.5, -1, 0)"
            " SetEmitterInfo(1, 4, 10, 20, 30) SetEmitterInfo(1, 5, 1, 1, 2)"),
        "");
    ExpectEffectToolVector(emitter.m_velocityMin, -1.0f, 2.0f, -3.0f);
    ExpectEffectToolVector(emitter.m_velocityMax, 4.0f, 5.0f, 6.0f);
    ExpectEffectToolVector(emitter.m_acceleration, 0.5f, -1.0f, 0.0f);
    ExpectEffectToolVector(emitter.m_pos, 10.0f, 20.0f, 30.0f);
    ExpectEffectToolVector(emitter.m_spawnSpread, 1.0f, 1.0f, 2.0f);

    ASSERT_EQ(
        Run("SetEmitterInfo(1, 6, 300, 10, 10, 255) SetEmitterInfo(1, 7, 5, 9) SetEmitterInfo(1, 8, 1.5, 2.5)"
            " SetEmitterInfo(1, 9, 3, 4) SetEmitterInfo(1, 10, 'effect\\\\spark.bmp')"
            " SetEmitterInfo(1, 11, 2.5) SetEmitterInfo(1, 12, 6.9) SetEmitterInfo(1, 13, 1.2)"
            " SetEmitterInfo(1, 14, 12.7) SetEmitterInfo(1, 43, 0) SetEmitterInfo(1, 45, 1)"
            " SetEmitterInfo(1, 46, 90, 0, 45)"),
        "");
    // The red value 300 is limited to 255, while the values already in range stay as given.
    EXPECT_EQ(emitter.m_color, (std::array<int32_t, 4>{255, 10, 10, 255}));
    EXPECT_FLOAT_EQ(emitter.m_spawnRate.first, 5.0f);
    EXPECT_FLOAT_EQ(emitter.m_spawnRate.second, 9.0f);
    EXPECT_FLOAT_EQ(emitter.m_sizeRange.first, 1.5f);
    EXPECT_FLOAT_EQ(emitter.m_sizeRange.second, 2.5f);
    EXPECT_FLOAT_EQ(emitter.m_lifeRange.second, 4.0f);
    // C++ halves the four backslashes and Lua halves the remaining two, which leaves the single
    // one expected here.
    EXPECT_EQ(emitter.m_textureName, "effect\\spark.bmp");
    EXPECT_FLOAT_EQ(emitter.m_particleSpeed, 2.5f);
    // Whole-number settings drop the fraction and don't round: 6.9 gives 6, and 12.7 below gives
    // 12 particles.
    EXPECT_EQ(emitter.m_srcBlend, 6);
    EXPECT_EQ(emitter.m_destBlend, 1);
    EXPECT_EQ(emitter.GetParticleCount(), 12);
    EXPECT_FALSE(emitter.m_depthTest);
    EXPECT_TRUE(emitter.m_fixedOrientation);
    ExpectEffectToolVector(emitter.m_orientation, 90.0f, 0.0f, 45.0f);

    // The first emitter kept its defaults; an index past the two finds nothing.
    EXPECT_EQ(first.m_color, (std::array<int32_t, 4>{255, 255, 255, 255}));
    // Index 2 has no emitter, so the call does nothing; the text in the second call raises no
    // error because the values aren't read.
    ASSERT_EQ(Run("SetEmitterInfo(2, 6, 1, 2, 3, 4) SetEmitterInfo(2, 1, 'x')"), "");
    EXPECT_EQ(first.m_color, (std::array<int32_t, 4>{255, 255, 255, 255}));

    // Property 0 restarts the particles from the settings.
    ASSERT_EQ(Run("SetEmitterInfo(1, 0)"), "");
    // The particle now shows the texture named by property 10, so the restart took over the stored
    // settings.
    EXPECT_EQ(TextureName(emitter.GetParticles()[0]), "effect\\spark.bmp");

    // A wrong value raises the argument error and leaves the colour whole.
    EXPECT_NE(Run("SetEmitterInfo(1, 6, 1, 2, 'blue', 4)").find("bad argument #5"), std::string::npos);
    // The values 1 and 2 before the bad one were valid but aren't stored either: a colour is
    // written only once all its parts have been read.
    EXPECT_EQ(emitter.m_color, (std::array<int32_t, 4>{255, 10, 10, 255}));
}

TEST_F(EffectToolMapEffectTest, TheAnimatedEmitterHasNoOrientationProperties) {
    CAnimatedEmitterEffect& animated = Place<CAnimatedEmitterEffect>(1073);
    // Properties 45 and 46 are accepted without an error and change nothing here, while 43 still
    // switches the depth test off.
    ASSERT_EQ(Run("SetAnimatedEmitterInfo(0, 6, 1, 2, 3, 4) SetAnimatedEmitterInfo(0, 43, 0)"
                  " SetAnimatedEmitterInfo(0, 45, 1) SetAnimatedEmitterInfo(0, 46, 9, 9, 9)"),
              "");
    EXPECT_EQ(animated.m_color, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(animated.m_depthTest);
    EXPECT_FALSE(animated.m_fixedOrientation);
    ExpectEffectToolVector(animated.m_orientation, 0.0f, 0.0f, 0.0f);
    // The plain emitter's setter does not reach the animated one.
    ASSERT_EQ(Run("SetEmitterInfo(0, 6, 9, 9, 9, 9)"), "");
    EXPECT_EQ(animated.m_color, (std::array<int32_t, 4>{1, 2, 3, 4}));
}

TEST_F(EffectToolMapEffectTest, EvilsPawSettersWriteItsSizeDelayAndOffset) {
    CEvilsPawEffect& paw = Place<CEvilsPawEffect>(1039);
    // Property numbers have their own meaning for each setter: 8 is the paw's scale, not a size
    // range. Fractions are dropped, so 70.9 gives 70. Property 9 is ignored even with text, and
    // index 1 finds no paw, so the scale stays 70.
    ASSERT_EQ(Run("SetEvilsPawInfo(0, 8, 70.9) SetEvilsPawInfo(0, 11, 3.5) SetEvilsPawInfo(0, 44, 1, -50, 2)"
                  " SetEvilsPawInfo(0, 9, 'x') SetEvilsPawInfo(1, 8, 1)"),
              "");
    EXPECT_EQ(paw.m_pawScale, 70);
    EXPECT_EQ(paw.m_animDelay, 3);
    ExpectEffectToolVector(paw.m_pawOffset, 1.0f, -50.0f, 2.0f);
}

}  // namespace
