/*
 * Checks an effect that circles orbs around a point, building each orb from a pair of particles
 * that share one angle and one bob. Most tests launch the orbs by hand on a fixture that scripts
 * the random draws, step them frame by frame, and compare particle fields or drawn quads with
 * values worked out separately in double precision. The effect id has to be set before the orb
 * count, because setting the count is what creates the particles and gives them their look. The
 * last test goes through the effect manager instead, covering launch, following an owner and
 * deletion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CParticle.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kEnergyOrbTestRadiansPerDegree = 3.14159265358979 / 180.0;

double EnergyOrbTestSin(double degrees) { return std::sin(degrees * kEnergyOrbTestRadiansPerDegree); }
double EnergyOrbTestCos(double degrees) { return std::cos(degrees * kEnergyOrbTestRadiansPerDegree); }

// The userData slots are unsigned integers, and some of them carry the bit pattern of a float.
// This reads such a slot back without converting the number. The bob phase is stored as a plain
// integer, so the tests read that slot directly.
float EnergyOrbTestSlot(const CParticle* particle, size_t slot) {
    return std::bit_cast<float>(particle->userData[slot]);
}

// The matrix an orb particle should have after a frame: scale (with the
// pulse, plus a tenth of the scale for the lower particle of the orb), the
// camera pitch and a half turn about x, then the orbit position.
struct EnergyOrbTestMatrix {
    // Rows 0 to 2 are the scaled and turned axes, row 3 is the position.
    double m[4][3];
};

// The orbit angle and the bob phase are whole degrees, so callers cut off any fraction first. One
// sine drives both the pulse and the bob. With scale 0.8 and phase 41 the sine is about 0.656,
// which makes the upper particle about 0.852 and the lower one, with its extra tenth, about 0.932.
EnergyOrbTestMatrix EnergyOrbExpectedMatrix(double scale, bool lower, int32_t phase, int32_t orbit,
                                            double radius, double bobStep, double height, double pitch) {
    const double sine = EnergyOrbTestSin(phase);
    double pulse = scale * 0.1 * sine;
    if (lower) pulse += scale * 0.1;
    const double s = scale + pulse;
    // The bob widens the orbit for every orb, but it reaches the height only through bobStep, so a
    // step of 0 keeps the height fixed.
    const double bob = 0.6 * sine;
    // A turn by pitch + 180 degrees about x, row-vector form.
    const double c = EnergyOrbTestCos(pitch + 180.0);
    const double n = EnergyOrbTestSin(pitch + 180.0);
    return {{{s, 0.0, 0.0},
             {0.0, s * c, s * n},
             {0.0, -s * n, s * c},
             {EnergyOrbTestCos(orbit) * (radius + bob), bobStep * bob + height,
              EnergyOrbTestSin(orbit) * (radius + bob)}}};
}

// Uses non-fatal checks, so one failure still reports every differing entry with its row and
// column. The tolerance allows for the float matrix being compared with double results.
void ExpectEnergyOrbMatrix(const C3dMatrix& actual, const EnergyOrbTestMatrix& expected) {
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-4) << row << ", " << column;
    }
}

// Orb effects at (0, 0, 100), made by hand as the manager would; every orb
// draws 400 (bob phase 40) and 7 (bob step 1).
class EnergyOrbTest : public MapEffectTest {
protected:
    // 400 is reduced to a phase of 40 (modulo 360) and 7 to a step of 1 (modulo 3).
    void SetUp() override {
        MapEffectTest::SetUp();
        ScriptRandom({400, 7});
    }
    // The member's destructor runs only after TearDown, so the orbs are released here, while the
    // base fixture is still set up.
    void TearDown() override {
        m_orbs.Release();
        MapEffectTest::TearDown();
    }
    // The id and position come first because the particles copy both when SetOrbCount creates
    // them.
    void Launch(int32_t effectId, int32_t orbCount) {
        m_orbs.m_effectId = effectId;
        m_orbs.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_orbs.Init();
        m_orbs.SetOrbCount(orbCount);
    }
    // Frames add up over calls: Run(1) followed by Run(2) leaves the particles at age 3.
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_orbs.Process();
    }
    // The index counts particles, not orbs: orb i has its lower particle at 2 * i and its upper
    // one at 2 * i + 1.
    const CParticle& Orb(size_t index) const { return *m_orbs.GetOrbs()[index]; }

    CEnergyOrbEffect m_orbs;
};

// What differs between effect ids. The lower particle's destination blend is 6 for every id, so
// only the upper one needs a field.
struct EnergyOrbLookCase {
    int32_t effectId;
    const char* texture;
    float scale;
    float speed;
    float radius;
    float bobStep;
    float height;
    int32_t upperDestBlend;
    uint32_t lowerColour;
    uint32_t upperColour;
};

TEST_F(EnergyOrbTest, EachOrbIsTwoParticlesWithTheLookOfTheEffectId) {
    const std::vector<EnergyOrbLookCase> cases = {
        {228, "effect\\thunder_center.bmp", 0.8f, 0.15f, 8.0f, 1.0f, -12.0f, 2, 0x0000FFu, 0xFFFF00u},
        {735, "effect\\FireOrb.bmp", 2.3f, 0.15f, 8.0f, 1.0f, -12.0f, 2, 0xFFFFFFu, 0xFFFFFFu},
        {736, "effect\\LightningOrb.bmp", 2.3f, 0.15f, 8.0f, 1.0f, -12.0f, 2, 0xFFFFFFu, 0xFFFFFFu},
        {737, "effect\\WaterOrb.bmp", 1.3f, 0.15f, 8.0f, 1.0f, -12.0f, 2, 0xFFFFFFu, 0xFFFFFFu},
        {738, "effect\\StoneOrb.bmp", 2.3f, 0.15f, 8.0f, 1.0f, -12.0f, 2, 0xFFFFFFu, 0xFFFFFFu},
        {1005, "effect\\fog1.tga", 6.0f, 0.05f, 4.0f, 0.0f, -8.0f, 6, 0xFFFFFFu, 0xFFFFFFu},
    };
    for (const EnergyOrbLookCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        CEnergyOrbEffect orbs;
        orbs.m_effectId = c.effectId;
        orbs.m_pos = C3dVector{1.0f, 2.0f, 3.0f};
        orbs.Init();
        EXPECT_TRUE(orbs.GetOrbs().empty()) << "no orbs before the count is set";
        orbs.SetOrbCount(2);
        ASSERT_EQ(orbs.GetOrbs().size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            const CParticle& particle = *orbs.GetOrbs()[k];
            const bool lower = k % 2 == 0;
            EXPECT_EQ(particle.effectId, c.effectId);
            EXPECT_EQ(particle.type, 1);
            EXPECT_EQ(particle.index, lower ? 0 : 1);
            EXPECT_EQ(particle.subIndex, static_cast<int32_t>(k / 2));
            EXPECT_EQ(particle.renderFlags, 5);
            EXPECT_EQ(particle.pos, orbs.m_pos);
            EXPECT_EQ(TextureName(&particle), c.texture);
            // Orbs start fully transparent, and the frames fade them in.
            EXPECT_EQ(particle.alpha, 0);
            EXPECT_FLOAT_EQ(particle.scale, c.scale);
            EXPECT_FLOAT_EQ(particle.speed, c.speed);
            EXPECT_EQ(EnergyOrbTestSlot(&particle, CEnergyOrbEffect::kOrbitRadiusSlot), c.radius);
            // The scripted 400 wrapped to 40 degrees.
            EXPECT_EQ(particle.userData[CEnergyOrbEffect::kBobPhaseSlot], 40u);
            EXPECT_EQ(EnergyOrbTestSlot(&particle, CEnergyOrbEffect::kBobStepSlot), c.bobStep);
            EXPECT_EQ(EnergyOrbTestSlot(&particle, CEnergyOrbEffect::kHeightSlot), c.height);
            EXPECT_EQ(particle.srcBlend, 5);
            EXPECT_EQ(particle.destBlend, lower ? 6 : c.upperDestBlend);
            // The mask drops the alpha byte, which is checked on its own above.
            EXPECT_EQ(particle.GetArgb() & 0xFFFFFFu, lower ? c.lowerColour : c.upperColour);
        }
        // TearDown releases only m_orbs, so a local effect has to be released inside its own case.
        orbs.Release();
    }
}

// Angles are start positions in degrees. The step is 360 / orbCount in integer division, so with 7
// orbs the gap from 306 back to 0 is 54 degrees instead of 51.
struct EnergyOrbAngleCase {
    int32_t orbCount;
    std::vector<float> angles;  // per orb
};

TEST_F(EnergyOrbTest, OrbsStartEvenlySpreadInWholeDegreesWithTheirOwnRandomBob) {
    const std::vector<EnergyOrbAngleCase> cases = {
        {1, {0.0f}},
        {3, {0.0f, 120.0f, 240.0f}},
        {7, {0.0f, 51.0f, 102.0f, 153.0f, 204.0f, 255.0f, 306.0f}},  // 360 / 7 = 51
    };
    for (const EnergyOrbAngleCase& c : cases) {
        SCOPED_TRACE(c.orbCount);
        // Orb i draws 10 + i for its bob phase and i for its bob step.
        ScriptRandom({10, 0, 11, 1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6});
        CEnergyOrbEffect orbs;
        orbs.m_effectId = 737;
        orbs.SetOrbCount(c.orbCount);
        // Two draws per orb, not per particle: both particles of a pair share the phase and step.
        // The count starts again with each ScriptRandom call, otherwise later cases would not
        // match.
        EXPECT_EQ(RandomDraws(), static_cast<size_t>(2 * c.orbCount));
        ASSERT_EQ(orbs.GetOrbs().size(), 2 * c.angles.size());
        for (size_t k = 0; k < orbs.GetOrbs().size(); ++k) {
            const CParticle& particle = *orbs.GetOrbs()[k];
            const size_t orb = k / 2;
            EXPECT_EQ(particle.angle, c.angles[orb]) << k;
            EXPECT_EQ(particle.userData[CEnergyOrbEffect::kBobPhaseSlot], 10u + orb) << k;
            EXPECT_EQ(EnergyOrbTestSlot(&particle, CEnergyOrbEffect::kBobStepSlot),
                      static_cast<float>(orb % 3))
                << k;
        }
        orbs.Release();
    }
}

TEST_F(EnergyOrbTest, SettingTheSameCountKeepsTheOrbsAndANewCountReplacesThem) {
    Launch(737, 3);
    // A copy of the pointer list, since the effect's own list changes with the count. The old
    // pointers are compared as addresses only.
    const std::vector<CParticle*> first = m_orbs.GetOrbs();
    const size_t drawsAfterFirstSet = RandomDraws();
    m_orbs.SetOrbCount(3);
    EXPECT_EQ(m_orbs.GetOrbs(), first) << "no second set of particles";
    // An unchanged count must not draw again either, or the orbs would jump to a new bob.
    EXPECT_EQ(RandomDraws(), drawsAfterFirstSet);

    m_orbs.SetOrbCount(2);
    EXPECT_EQ(m_orbs.GetOrbCount(), 2);
    ASSERT_EQ(m_orbs.GetOrbs().size(), 4u) << "the two new orbs only";
    // The old particles went back to the pool and the new set reuses them.
    for (CParticle* particle : m_orbs.GetOrbs())
        EXPECT_NE(std::find(first.begin(), first.end(), particle), first.end());
    // Particle 2 is the lower one of orb 1, and 360 / 2 puts that orb at 180 degrees.
    EXPECT_EQ(Orb(2).angle, 180.0f);
}

struct EnergyOrbCountCase {
    int32_t requested;
    int32_t orbCount;
};

TEST_F(EnergyOrbTest, OrbCountsFromTheServerAreLimitedToTwenty) {
    // Covers zero, a negative count that becomes 0, the limit itself, one above it and a huge
    // value.
    const std::vector<EnergyOrbCountCase> cases = {{0, 0}, {-4, 0}, {20, 20}, {21, 20}, {1000000, 20}};
    for (const EnergyOrbCountCase& c : cases) {
        SCOPED_TRACE(c.requested);
        CEnergyOrbEffect orbs;
        orbs.m_effectId = 736;
        orbs.SetOrbCount(c.requested);
        EXPECT_EQ(orbs.GetOrbCount(), c.orbCount);
        EXPECT_EQ(orbs.GetOrbs().size(), static_cast<size_t>(2 * c.orbCount));
        orbs.Release();
    }
}

// Having no orbs does not end the effect. Its life depends on the owner: alive with none set or
// with one that exists, over when the owner id matches nobody.
TEST_F(EnergyOrbTest, WithoutACountNothingIsDrawnAndTheEffectLivesWithItsOwner) {
    m_orbs.m_effectId = 738;
    m_orbs.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    m_orbs.Init();
    m_orbs.SetOrbCount(0);
    Run(3);
    m_orbs.Render();
    EXPECT_TRUE(DrawFrame().empty());
    EXPECT_TRUE(m_orbs.IsAlive()) << "no owner";
    m_orbs.SetOwner(kPlayerAid);
    EXPECT_TRUE(m_orbs.IsAlive());
    m_orbs.SetOwner(9999);  // nobody
    EXPECT_FALSE(m_orbs.IsAlive());
}

// Expected state after a total number of frames since launch, not since the previous case.
struct EnergyOrbFrameCase {
    int32_t frames;
    int32_t alpha;
    float orbitAngle;  // of orb 1 (start 120)
    int32_t phase;
};

TEST_F(EnergyOrbTest, OrbsFadeInOrbitBobAndPulseFrameByFrame) {
    // The other matrix checks use pitch 0, where the sign of the pitch makes no difference. At -45
    // the turn about x is 135 degrees, so a wrong sign would show.
    m_view.Reset();  // camera pitch -45
    ASSERT_EQ(m_view.GetLatitude(), -45.0f);
    Launch(737, 3);
    // Alpha +1 while the age is at most 200; angle +0.75 a frame, less 360
    // once above 360; bob phase (40 + frames) mod 360 with step 1.
    const std::vector<EnergyOrbFrameCase> cases = {
        {1, 1, 120.75f, 41},     {2, 2, 121.5f, 42},    {200, 200, 270.0f, 240}, {201, 201, 270.75f, 241},
        {202, 201, 271.5f, 242}, {320, 201, 360.0f, 0}, {321, 201, 0.75f, 1},    {400, 201, 60.0f, 80},
    };
    int32_t done = 0;
    for (const EnergyOrbFrameCase& c : cases) {
        SCOPED_TRACE(c.frames);
        // Runs just the frames missing since the last case, for example 198 to get from 2 to 200.
        Run(c.frames - done);
        done = c.frames;
        // Both particles of orb 1, the lower and then the upper.
        for (size_t k : {size_t{2}, size_t{3}}) {
            const CParticle& particle = Orb(k);
            const bool lower = k == 2;
            EXPECT_EQ(particle.alpha, c.alpha);
            // The angle grows by five times the speed each frame, 0.15 * 5 = 0.75. Frame 320 gives
            // 120 + 240 = 360, which stays because only values above 360 wrap; frame 321 gives
            // 360.75 and becomes 0.75.
            EXPECT_FLOAT_EQ(particle.angle, c.orbitAngle);
            EXPECT_EQ(particle.userData[CEnergyOrbEffect::kBobPhaseSlot], static_cast<uint32_t>(c.phase));
            EXPECT_EQ(particle.age, c.frames);
            // The particle's position stays at the effect's centre; the orbit offset exists only
            // in the matrix.
            EXPECT_EQ(particle.pos, m_orbs.m_pos);
            // The cast matches the whole-degree orbit: an angle of 120.75 is placed at 120.
            ExpectEnergyOrbMatrix(particle.matrix, EnergyOrbExpectedMatrix(1.3, lower, c.phase,
                                                                           static_cast<int32_t>(c.orbitAngle),
                                                                           8.0, 1.0, -12.0, -45.0));
        }
    }
}

TEST_F(EnergyOrbTest, FogPuffsOrbitSlowlyWithoutBobbing) {
    Launch(1005, 10);
    ASSERT_EQ(m_orbs.GetOrbs().size(), 20u);
    Run(4);
    // Orb 3 starts at 108 degrees and turns 0.25 a frame; the phase stays 40.
    const CParticle& particle = Orb(6);
    // Ten orbs stand 36 degrees apart, so orb 3 starts at 108, and four frames of 0.05 * 5 add 1
    // degree.
    EXPECT_FLOAT_EQ(particle.angle, 109.0f);
    EXPECT_EQ(particle.userData[CEnergyOrbEffect::kBobPhaseSlot], 40u);
    // The frozen phase still counts: sin 40 is about 0.643, which holds the orbit radius near 4.39
    // and the lower puff's scale near 6.99.
    ExpectEnergyOrbMatrix(particle.matrix, EnergyOrbExpectedMatrix(6.0, true, 40, 109, 4.0, 0.0, -8.0, 0.0));
}

// The lower particle has to be drawn first, so the order of the quads is part of what is checked.
TEST_F(EnergyOrbTest, TwoColourOrbDrawsABlueParticleUnderAYellowOne) {
    Launch(228, 1);
    Run(1);
    m_orbs.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 2u);
    const int32_t thunder = TextureId(Orb(0).texture);
    EXPECT_EQ(TextureName(&Orb(0)), "effect\\thunder_center.bmp");
    EXPECT_EQ(drawn[0].textureId, thunder);
    EXPECT_EQ(drawn[1].textureId, thunder);
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    EXPECT_EQ(drawn[1].srcBlend, 5u);
    EXPECT_EQ(drawn[1].destBlend, 2u);
    // The top byte is the alpha, which is 1 after a single frame of fading in.
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0x010000FFu) << "alpha 1, blue";
    EXPECT_EQ(drawn[1].vertices[0].diffuse, 0x01FFFF00u) << "alpha 1, yellow";

    // Corner (-1, 1, 1) through scale s, the half turn ((x, y, z) -> (x, -y, -z))
    // and the orbit point at 0 degrees, then moved to (0, 0, 100).
    for (size_t k = 0; k < 2; ++k) {
        // One frame moves the phase from 40 to 41 and the angle to 0.75, which is placed at 0
        // degrees.
        const EnergyOrbTestMatrix m = EnergyOrbExpectedMatrix(0.8, k == 0, 41, 0, 8.0, 1.0, -12.0, 0.0);
        // The turn about x leaves the x axis alone, so this entry is the plain scale.
        const double s = m.m[0][0];
        const auto x = static_cast<float>(-s + m.m[3][0]);
        const auto y = static_cast<float>(-s + m.m[3][1]);
        const auto z = static_cast<float>(-s + m.m[3][2] + 100.0);
        ExpectScreenVertex(drawn[k].vertices[0], Projected(x, y, z));
    }
    // Both quads share the same centre, so the width on screen compares their scales directly.
    EXPECT_GT(drawn[0].vertices[1].x - drawn[0].vertices[0].x,
              drawn[1].vertices[1].x - drawn[1].vertices[0].x)
        << "the blue particle is the larger one";
}

// The process-wide effect manager (with the game's registry) for one test.
struct EnergyOrbTestManager {
    // A fatal gtest assertion cannot be used in a constructor, so the test checks the instance
    // again before using it.
    EnergyOrbTestManager() { EXPECT_TRUE(CEffectMgr::CreateInstance()); }
    ~EnergyOrbTestManager() { CEffectMgr::DestroyInstance(); }
};

TEST_F(EnergyOrbTest, LaunchedOrbsFollowTheirOwnerAndEndWithIt) {
    // Destroys the manager on every way out, including the early return of a failed ASSERT.
    const EnergyOrbTestManager scope;
    ASSERT_NE(CEffectMgr::GetInstance(), nullptr);
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    // The test never deletes the actor itself, and it does not touch this pointer after
    // RemoveActor.
    auto* owner = new CGameActor;
    owner->m_id = 501;
    owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    m_world.AddActor(owner);

    auto* orbs =
        dynamic_cast<CEnergyOrbEffect*>(manager.LaunchEffect(501, 735, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(orbs, nullptr);
    orbs->SetOrbCount(2);
    ASSERT_EQ(orbs->GetOrbs().size(), 4u);
    // Kept separately because the orbs pointer is no longer usable once the effect is deleted,
    // while this address is still needed for the pool check.
    CParticle* firstParticle = orbs->GetOrbs()[0];

    manager.ProcessAll();
    manager.RenderAll();
    std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u);
    for (const DrawnQuad& quad : drawn) EXPECT_EQ(quad.textureId, TextureId(firstParticle->texture));
    EXPECT_EQ(TextureName(firstParticle), "effect\\FireOrb.bmp");

    owner->m_pos = C3dVector{10.0f, -5.0f, 90.0f};
    manager.ProcessAll();
    // The new position reaches the particles with the next ProcessAll, not at the moment the owner
    // moves.
    for (const CParticle* particle : orbs->GetOrbs()) EXPECT_EQ(particle->pos, owner->m_pos);
    EXPECT_EQ(firstParticle->age, 2);

    // Removal takes two stages: the next ProcessAll notices the missing owner and moves the effect
    // from live to pending, and the object itself stays until the frame is drawn.
    ASSERT_TRUE(m_world.RemoveActor(501));
    manager.ProcessAll();
    EXPECT_EQ(manager.GetLiveEffectCount(), 0u);
    EXPECT_EQ(manager.GetPendingDeleteCount(), 1u);
    DrawFrame();  // the renderer's list clearing deletes the effect
    EXPECT_EQ(manager.GetPendingDeleteCount(), 0u);
    // Taking a particle from the pool should hand back the one released last or first in line,
    // here the effect's first particle; it is returned straight after the check.
    CParticle* reused = GetParticle(0.0f, 0.0f, 0.0f, 5);
    EXPECT_EQ(reused, firstParticle) << "the particles went back to the pool";
    ReleaseParticle(reused);
}

}  // namespace
