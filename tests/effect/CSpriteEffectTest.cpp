#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CItem.h"
#include "actor/CPc.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CScatterEffect.h"
#include "effect/CSmokeEffect.h"
#include "effect/CSpriteEffect.h"
#include "effect/CSpriteParticle.h"
#include "effect/MapEffectFixture.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr int32_t kSpriteEffectTestOwner = 5100;
constexpr int32_t kSpriteEffectTestItem = 7700;
// A job whose mount offset is 6.
constexpr int32_t kSpriteEffectTestMountedJob = 13;
constexpr int32_t kSpriteEffectTestFrames = 3;
constexpr int32_t kSpriteEffectTestActions = 3;

// The sprite files of the sprite effects: "<folder>/<name>.spr" and ".act"
// under the sprite folder's effect folder, in the names the looks use.
std::string SpriteEffectTestPath(const std::string& name) {
    return std::string(reinterpret_cast<const char*>(u8"sprite/이팩트/")) + name;
}

// The colour of the layer of action `action`, frame `frame` of the fixture:
// red tells the action, green the frame.
uint32_t SpriteEffectTestColour(int32_t action, int32_t frame) {
    return 0xFF000000u | static_cast<uint32_t>(10 * (action + 1)) << 16 |
           static_cast<uint32_t>(10 * (frame + 1)) << 8 | 50u;
}

// A sprite effect test world: every sprite effect file is an 8 x 4 image and
// an action file of three actions of three frames, one centred layer each,
// coloured by SpriteEffectTestColour; an owner character of a mounted job at
// (0, 0, 100); the process-wide effect manager.
class SpriteEffectTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        m_owner = new CPc();
        m_owner->m_id = kSpriteEffectTestOwner;
        m_owner->m_job = kSpriteEffectTestMountedJob;
        m_owner->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_world.AddActor(m_owner);
    }
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }

    void WriteSpriteFiles(const std::string& name) {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData(SpriteEffectTestPath(name + ".spr"), sprite.Bytes());
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kSpriteEffectTestActions; ++a) {
            std::vector<testkit::ActionFileMotion> motions(kSpriteEffectTestFrames);
            for (int32_t f = 0; f < kSpriteEffectTestFrames; ++f) {
                testkit::ActionFileClip layer;
                layer.clip.spriteIndex = 0;
                // The file gives the layer's centre: (0, 0) centres it on the particle.
                layer.clip.x = 0;
                layer.clip.y = 0;
                const uint32_t colour = SpriteEffectTestColour(a, f);
                layer.clip.colour = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                     static_cast<uint8_t>(colour), 255};
                layer.width = 8;
                layer.height = 4;
                motions[static_cast<size_t>(f)].clips = {layer};
            }
            action.Action(motions);
        }
        WriteData(SpriteEffectTestPath(name + ".act"), action.Bytes());
    }

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    static CSpriteEffect* Launch(int32_t ownerId, int32_t effectId) {
        return dynamic_cast<CSpriteEffect*>(
            Manager().LaunchEffect(ownerId, effectId, 0.0f, 0.0f, 100.0f, 0, -1, false));
    }
    // One game frame: a logic step, the drawing, and what reached the device.
    std::vector<DrawnQuad> Frame() {
        Manager().ProcessAll();
        Manager().RenderAll();
        return DrawFrame();
    }

    CPc* m_owner = nullptr;
};

struct SpriteEffectLookCase {
    int32_t effectId;
    const char* name;
    float frameDelay;
    int32_t endMode;
    float depthBias;
    int32_t listedFlags;
    float scale;
    int32_t actionIndex;
};

constexpr int32_t kLoop = CSpriteParticle::kEndLoop;
constexpr int32_t kOnce = CSpriteParticle::kEndFinish;

const SpriteEffectLookCase kSpriteEffectLookCases[] = {
    {990, "m_ef03", 4.0f, kLoop, 0.0f, 512, 1.5f, 0},
    {1130, "bakuretsu_hadou/bakuretsu_hadou", 8.0f, kLoop, 0.0003f, 257, 1.0f, 0},
    {1147, "EF_POPCORN/EF_POPCORN", 8.0f, kOnce, 0.0003f, 512, 1.0f, 0},
    {1151, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_NOTHING", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1152, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WATER", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1153, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_GROUND", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1154, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_FIRE", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1155, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WIND", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1156, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_POISON", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1157, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_SAINT", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1158, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_DARKNESS", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1159, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_TELEKINESIS", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1160, "EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_UNDEAD", 2.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1184, "crow_aura/crow_aura", 8.0f, kLoop, 0.0003f, 512, 1.0f, 0},
    {1192, "random_opt_spr/yellow", 4.0f, kLoop, 0.0f, 512, 1.0f, 0},
    {1211, "subject_aura/subject_aura", 8.0f, kLoop, 0.0003f, 257, 1.0f, 2},
    {1212, "subject_aura/subject_aura", 8.0f, kLoop, 0.0003f, 257, 1.0f, 0},
    {1213, "subject_aura/subject_aura", 8.0f, kLoop, 0.0003f, 257, 1.0f, 1},
    {1231, "book_of_dimension/book_of_dimension", 4.0f, kOnce, 0.0f, 257, 1.0f, 0},
    {1232, "book_of_creatingstar/book_of_creatingstar", 4.0f, kOnce, 0.0f, 257, 1.0f, 0},
    {1233, "curse_explosion/curse_explosion", 4.0f, kOnce, 0.0f, 257, 1.0f, 0},
    {1234, "soul_reaper/soul_reaper", 4.0f, kOnce, 0.0f, 257, 1.0f, 0},
    {1235, "soul_shadow/soul_shadow", 4.0f, kOnce, 0.0003f, 257, 1.0f, 0},
    {1236, "soul_fairy/soul_fairy", 4.0f, kOnce, 0.0003f, 257, 1.0f, 0},
    {1237, "soul_falcon/soul_falcon", 4.0f, kOnce, 0.0003f, 257, 1.0f, 0},
    {1242, "soul_explosion/soul_explosion", 4.0f, kOnce, 0.0003f, 257, 1.0f, 0},
    {1419, "c_amdarais_effect", 6.0f, kLoop, 0.0001f, 1, 1.0f, 0},
    {1617, "black_bubble/small/blackbubble_small", 6.0f, kLoop, 0.0001f, 1, 1.0f, 0},
    {1618, "black_bubble/midium/blackbubble_midium", 6.0f, kLoop, 0.0001f, 1, 1.0f, 0},
    {1619, "black_bubble/large/blackbubble_large", 6.0f, kLoop, 0.0001f, 1, 1.0f, 0},
};

TEST_F(SpriteEffectTest, EveryIdTakesItsSpriteAndLook) {
    for (const SpriteEffectLookCase& c : kSpriteEffectLookCases) WriteSpriteFiles(c.name);
    for (const SpriteEffectLookCase& c : kSpriteEffectLookCases) {
        SCOPED_TRACE(c.effectId);
        CSpriteEffect* effect = Launch(CEffectMgr::kNoOwner, c.effectId);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->GetParticles().size(), 1u);
        const CSpriteParticle& particle = *effect->GetParticles()[0];
        // The files were found under the look's names.
        EXPECT_NE(particle.sprite, nullptr);
        EXPECT_NE(particle.action, nullptr);
        EXPECT_EQ(particle.effectId, c.effectId);
        EXPECT_EQ(particle.type, 1);
        EXPECT_EQ(particle.index, 1);
        EXPECT_EQ(particle.subIndex, 0);
        EXPECT_EQ(particle.flags & CParticle::kFlagLayerColour, CParticle::kFlagLayerColour);
        EXPECT_EQ(particle.alpha, 255);
        EXPECT_EQ(effect->m_duration, 100);
        EXPECT_FLOAT_EQ(particle.frameDelay, c.frameDelay);
        EXPECT_EQ(particle.endMode, c.endMode);
        EXPECT_FLOAT_EQ(particle.depthBias, c.depthBias);
        // The looks listed with 512 ("no depth test") are drawn as translucent too (513), so that their
        // layers blend by source alpha instead of going to the opaque, alpha-tested pass.
        EXPECT_EQ(particle.renderFlags, c.listedFlags == 512 ? 513 : c.listedFlags);
        EXPECT_FLOAT_EQ(particle.scale, c.scale);
        EXPECT_EQ(particle.actionIndex, c.actionIndex);
        Manager().RemoveEffect(effect);
    }
    Manager().FlushDeletes();
}

// Immunity mark 1151 over its mounted owner, frame by frame through the
// manager: nothing before the first step; then the layer of frame 0, 1, 1,
// 2, 2, 0, 0 (a new action frame every second drawn frame, looping), blended
// by source alpha, hanging trunc(6 + 25) = 31 units over the owner, sorted
// 0.0003 in front; it follows the owner and ends with it.
TEST_F(SpriteEffectTest, ImmunityMarkPlaysOverItsOwnerAndEndsWithIt) {
    WriteSpriteFiles("EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_NOTHING");
    CSpriteEffect* effect = Launch(kSpriteEffectTestOwner, 1151);
    ASSERT_NE(effect, nullptr);
    Manager().RenderAll();
    EXPECT_TRUE(DrawFrame().empty());

    const int32_t expectedFrames[] = {0, 1, 1, 2, 2, 0, 0};
    for (int32_t step = 0; step < static_cast<int32_t>(std::size(expectedFrames)); ++step) {
        SCOPED_TRACE(step + 1);
        const std::vector<DrawnQuad> drawn = Frame();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].srcBlend, 5u);
        EXPECT_EQ(drawn[0].destBlend, 6u);
        ASSERT_EQ(drawn[0].vertices.size(), 4u);
        EXPECT_EQ(drawn[0].vertices[0].diffuse, SpriteEffectTestColour(0, expectedFrames[step]));
        // Corner 0 of the 8 x 4 layer (1/7 unit a pixel) centred 31 units above (0, 0, 100).
        const mapeffecttest::ScreenVertex corner = Projected(-4.0f / 7.0f, -31.0f + 2.0f / 7.0f, 101.0f);
        EXPECT_NEAR(drawn[0].vertices[0].x, corner.x, 0.01f);
        EXPECT_NEAR(drawn[0].vertices[0].y, corner.y, 0.01f);
        EXPECT_NEAR(drawn[0].vertices[0].rhw, corner.rhw + 0.0003f, 1e-6f);
    }

    m_owner->m_pos = C3dVector{10.0f, 0.0f, 90.0f};
    Frame();
    const CSpriteParticle& particle = *effect->GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.pos.x, 10.0f);
    EXPECT_FLOAT_EQ(particle.pos.y, -31.0f);
    EXPECT_FLOAT_EQ(particle.pos.z, 90.0f);

    ASSERT_TRUE(m_world.RemoveActor(kSpriteEffectTestOwner));
    Manager().ProcessAll();
    Manager().FlushDeletes();
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
}

struct SpriteEffectPlaceCase {
    int32_t effectId;
    bool withOwner;
    float height;  // above the effect position
};

TEST_F(SpriteEffectTest, ParticleHeightByIdWithAndWithoutOwner) {
    // The mounted owner adds its offset of 6 to heights 8 and 25.
    const SpriteEffectPlaceCase cases[] = {
        {1130, true, 14.0f}, {1130, false, 8.0f},  {1147, true, 10.0f}, {1192, false, 10.0f},
        {1151, true, 31.0f}, {1160, false, 25.0f}, {1211, true, 14.0f}, {1213, true, 14.0f},
        {990, true, 0.0f},   {1184, true, 0.0f},   {1419, false, 0.0f}, {1242, true, 0.0f},
    };
    for (const SpriteEffectPlaceCase& c : cases) {
        SCOPED_TRACE(c.effectId);
        SCOPED_TRACE(c.withOwner);
        CSpriteEffect effect;
        effect.m_effectId = c.effectId;
        effect.SetOwner(c.withOwner ? kSpriteEffectTestOwner : 0);
        effect.m_pos = C3dVector{1.0f, 2.0f, 100.0f};
        effect.Init();
        ASSERT_EQ(effect.GetParticles().size(), 1u);
        effect.Process();
        const CSpriteParticle& particle = *effect.GetParticles()[0];
        EXPECT_EQ(particle.age, 1);
        EXPECT_FLOAT_EQ(particle.pos.x, 1.0f);
        EXPECT_FLOAT_EQ(particle.pos.y, 2.0f - c.height);
        EXPECT_FLOAT_EQ(particle.pos.z, 100.0f);
        effect.Release();
    }
}

TEST_F(SpriteEffectTest, SubjectAuraWithoutOwnerKeepsItsLastPlace) {
    CSpriteEffect effect;
    effect.m_effectId = 1212;
    effect.SetOwner(kSpriteEffectTestOwner);
    effect.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    effect.Init();
    effect.Process();
    ASSERT_TRUE(m_world.RemoveActor(kSpriteEffectTestOwner));
    effect.m_pos = C3dVector{30.0f, 5.0f, 60.0f};
    effect.Process();
    const CSpriteParticle& particle = *effect.GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.pos.x, 0.0f);
    EXPECT_FLOAT_EQ(particle.pos.y, -14.0f);
    EXPECT_FLOAT_EQ(particle.pos.z, 100.0f);
    EXPECT_EQ(particle.age, 2);
    EXPECT_FALSE(effect.IsAlive());
    effect.Release();
}

TEST_F(SpriteEffectTest, SubjectAurasDrawTheirOwnActions) {
    WriteSpriteFiles("subject_aura/subject_aura");
    const struct {
        int32_t effectId;
        int32_t action;
    } cases[] = {{1211, 2}, {1212, 0}, {1213, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectId);
        CSpriteEffect* effect = Launch(kSpriteEffectTestOwner, c.effectId);
        ASSERT_NE(effect, nullptr);
        const std::vector<DrawnQuad> drawn = Frame();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].vertices[0].diffuse, SpriteEffectTestColour(c.action, 0));
        EXPECT_EQ(drawn[0].srcBlend, 5u);
        EXPECT_EQ(drawn[0].destBlend, 6u);
        Manager().RemoveEffect(effect);
        Manager().FlushDeletes();
    }
}

// Popcorn 1147 plays its three frames once with 8 frames each: the layer is
// drawn at ages 1 to 23; the drawing at age 24 passes the last frame, ends
// the action and draws nothing; the next step removes the effect.
TEST_F(SpriteEffectTest, PlayOnceSpriteEndsWithItsAction) {
    WriteSpriteFiles("EF_POPCORN/EF_POPCORN");
    CSpriteEffect* effect = Launch(CEffectMgr::kNoOwner, 1147);
    ASSERT_NE(effect, nullptr);
    for (int32_t step = 1; step <= 23; ++step) {
        SCOPED_TRACE(step);
        const std::vector<DrawnQuad> drawn = Frame();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].vertices[0].diffuse, SpriteEffectTestColour(0, step / 8));
    }
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(effect->GetParticles()[0]->life, -1.0f);
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 1147), effect);
    Manager().ProcessAll();
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 1147), nullptr);
    Manager().FlushDeletes();
}

TEST_F(SpriteEffectTest, LoopingSpriteOf990EndsAfterHundredFrames) {
    WriteSpriteFiles("m_ef03");
    CSpriteEffect* effect = Launch(CEffectMgr::kNoOwner, 990);
    ASSERT_NE(effect, nullptr);
    for (int32_t step = 1; step <= 100; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(Frame().size(), 1u);
    }
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 990), effect);
    Manager().ProcessAll();
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 990), nullptr);
    Manager().FlushDeletes();
}

TEST_F(SpriteEffectTest, ItemGlowLivesWhileItsGroundItemLies) {
    auto* item = new CItem();
    item->m_groundId = kSpriteEffectTestItem;
    m_world.AddItem(item);
    CSpriteEffect glow;
    glow.m_effectId = 1192;
    glow.SetOwner(kSpriteEffectTestItem);
    glow.Init();
    EXPECT_TRUE(glow.IsAlive());
    ASSERT_TRUE(m_world.RemoveItem(kSpriteEffectTestItem));
    EXPECT_FALSE(glow.IsAlive());

    CSpriteEffect ownerless;
    ownerless.m_effectId = 1192;
    ownerless.Init();
    EXPECT_FALSE(ownerless.IsAlive());
    glow.Release();
    ownerless.Release();

    // Without a world there is no item either.
    CSpriteEffect lost;
    lost.m_effectId = 1192;
    lost.SetOwner(kSpriteEffectTestItem);
    m_mode.m_world = nullptr;
    EXPECT_FALSE(lost.IsAlive());
    m_mode.m_world = &m_world;
}

TEST_F(SpriteEffectTest, WithoutAParticleNothingIsDrawnAndPlayOnceIdsEnd) {
    CEffectMemoryMgr::DestroyInstance();
    CSpriteEffect once;
    once.m_effectId = 1233;
    once.Init();
    CSpriteEffect mark;
    mark.m_effectId = 1151;
    mark.Init();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    EXPECT_TRUE(once.GetParticles().empty());
    EXPECT_EQ(once.m_duration, CEffect::kDefaultDuration);
    EXPECT_FALSE(once.IsAlive());
    EXPECT_TRUE(mark.IsAlive());  // no owner to lose
    mark.Process();
    mark.Render();
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(SpriteEffectTest, ReleaseGivesTheSpriteAndActionUsesBack) {
    WriteSpriteFiles("crow_aura/crow_aura");
    CSpriteEffect* effect = Launch(kSpriteEffectTestOwner, 1184);
    ASSERT_NE(effect, nullptr);
    CSprRes* sprite = effect->GetParticles()[0]->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetUseCount(), 1);
    Manager().ClearAll();
    Manager().FlushDeletes();
    EXPECT_EQ(sprite->GetUseCount(), 0);
    // The pooled particle comes back without resources.
    CSpriteParticle* reused = GetSpriteParticle(0.0f, 0.0f, 0.0f, 1);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->sprite, nullptr);
    ReleaseParticle(reused);
}

// ---- Falling petals ----

// Petals draw scale, speed, spin and heading in this order: 27/70, 0.6, 30
// and 90 degrees for even petals, 22/70, 0.3, 0 and 0 degrees for odd ones.
TEST_F(SpriteEffectTest, PetalsFallAndDriftFromFortyUnitsUp) {
    WriteSpriteFiles("sakura01");
    ScriptRandom({5, 2, 30, 90, 0, 0, 0, 0});
    auto* scatter = dynamic_cast<CScatterEffect*>(
        Manager().LaunchEffect(CEffectMgr::kNoOwner, 1002, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(scatter, nullptr);
    ASSERT_EQ(scatter->GetParticles().size(), 50u);
    EXPECT_EQ(scatter->m_duration, 300);
    const CSpriteParticle& even = *scatter->GetParticles()[0];
    const CSpriteParticle& odd = *scatter->GetParticles()[1];
    EXPECT_NE(even.sprite, nullptr);
    EXPECT_EQ(even.renderFlags, 1);
    EXPECT_EQ(odd.index, 1);
    EXPECT_EQ(scatter->GetParticles()[49]->index, 49);
    EXPECT_FLOAT_EQ(even.scale, 27.0f / 70.0f);
    EXPECT_FLOAT_EQ(odd.scale, 22.0f / 70.0f);
    EXPECT_FLOAT_EQ(even.frameDelay, 0.6f);
    EXPECT_FLOAT_EQ(odd.frameDelay, 0.3f);
    EXPECT_FLOAT_EQ(even.angle, 30.0f);
    EXPECT_FLOAT_EQ(odd.angle, 0.0f);

    // Every petal is drawn from the first frame on, blended by source alpha.
    const std::vector<DrawnQuad> drawn = Frame();
    ASSERT_EQ(drawn.size(), 50u);
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    for (int32_t step = 1; step < 10; ++step) Frame();
    // Ten frames: even petals fell 6 and drifted 2 along +z (heading 90),
    // odd petals fell 3 and drifted 2 along +x.
    const float expected[2][3] = {{0.0f, 6.0f - 40.0f, 2.0f}, {2.0f, 3.0f - 40.0f, 0.0f}};
    const CSpriteParticle* petals[2] = {&even, &odd};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(petals[i]->age, 10);
        EXPECT_FLOAT_EQ(petals[i]->pos.z, 100.0f);
        for (int32_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(petals[i]->matrix.m[3][axis], expected[i][axis], 1e-4f) << axis;
        EXPECT_FLOAT_EQ(petals[i]->matrix.m[0][0], 1.0f);
    }
    for (int32_t step = 10; step < 300; ++step) Manager().ProcessAll();
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 1002), scatter);
    Manager().ProcessAll();
    EXPECT_EQ(Manager().FindEffect(CEffectMgr::kNoOwner, 1002), nullptr);
    Manager().FlushDeletes();
}

TEST_F(SpriteEffectTest, PetalsWithoutParticlesKeepTheDefaultLifeAndDrawNothing) {
    CEffectMemoryMgr::DestroyInstance();
    CScatterEffect scatter;
    scatter.Init();
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    EXPECT_TRUE(scatter.GetParticles().empty());
    EXPECT_EQ(scatter.m_duration, CEffect::kDefaultDuration);
    EXPECT_EQ(RandomDraws(), 0u);
    scatter.Process();
    scatter.Render();
    EXPECT_TRUE(DrawFrame().empty());
    scatter.m_frameCount = 59;
    EXPECT_TRUE(scatter.IsAlive());
    scatter.m_frameCount = 60;
    EXPECT_FALSE(scatter.IsAlive());
}

// ---- Chimney smoke ----

std::string SmokeEffectTestName() { return reinterpret_cast<const char*>(u8"굴뚝연기"); }

// Each restart of a puff draws its speed, its tilt, its turn and the
// visible count, in this order.
TEST_F(SpriteEffectTest, SmokeShowsNothingForFiftyFramesThenRisesAlongItsSlant) {
    WriteSpriteFiles(SmokeEffectTestName());
    // Speed 0.3, tilt 75 degrees, no turn, visible count trunc(1.0 + 2.9) = 3.
    ScriptRandom({0, 0, 0, 29});
    auto* smoke = dynamic_cast<CSmokeEffect*>(
        Manager().LaunchEffect(CEffectMgr::kNoOwner, 44, 0.0f, 0.0f, 100.0f, 0, -1, false));
    ASSERT_NE(smoke, nullptr);
    ASSERT_EQ(smoke->GetParticles().size(), 4u);
    for (int32_t step = 1; step <= 50; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(Frame().empty());
    }
    EXPECT_EQ(RandomDraws(), 0u);

    // Frame 51: all four puffs start again; three are shown.
    std::vector<DrawnQuad> drawn = Frame();
    EXPECT_EQ(RandomDraws(), 16u);
    EXPECT_EQ(smoke->GetVisibleCount(), 3);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].srcBlend, 5u);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    const CSpriteParticle& puff = *smoke->GetParticles()[0];
    EXPECT_EQ(puff.age, 1);
    EXPECT_FLOAT_EQ(puff.scale, 1.5f);
    EXPECT_FLOAT_EQ(puff.frameDelay, 0.3f);
    EXPECT_NEAR(puff.matrix.m[3][1], -9.0f, 1e-5f);

    // Frame 52: up and away along (0, -sin 75, cos 75) by 0.3, turning 0.75 degrees.
    Frame();
    EXPECT_NEAR(puff.matrix.m[3][0], 0.0f, 1e-5f);
    EXPECT_NEAR(puff.matrix.m[3][1], -9.0f - 0.3f * 0.9659258f, 1e-4f);
    EXPECT_NEAR(puff.matrix.m[3][2], 0.3f * 0.2588190f, 1e-4f);
    EXPECT_FLOAT_EQ(puff.angle, 0.75f);
    EXPECT_EQ(puff.age, 2);

    // The next restart comes 50 frames after the last one.
    for (int32_t step = 53; step <= 100; ++step) Manager().ProcessAll();
    EXPECT_EQ(RandomDraws(), 16u);
    Manager().ProcessAll();
    EXPECT_EQ(RandomDraws(), 32u);
    EXPECT_EQ(puff.age, 1);
    Manager().RenderAll();
    EXPECT_EQ(DrawFrame().size(), 3u);
}

TEST_F(SpriteEffectTest, SmokeShowsOneToFourPuffsAfterARestart) {
    WriteSpriteFiles(SmokeEffectTestName());
    // The last draw of a restart picks the count: RandomRange(1, 4) in tenths, cut to whole puffs.
    const struct {
        int32_t draw;
        int32_t visible;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 3}, {30, 4}, {61, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        ScriptRandom({0, 0, 0, c.draw});
        CSmokeEffect smoke;
        smoke.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        smoke.Init();
        for (int32_t step = 0; step <= CSmokeEffect::kPuffFrames; ++step) smoke.Process();
        EXPECT_EQ(smoke.GetVisibleCount(), c.visible);
        smoke.Render();
        EXPECT_EQ(DrawFrame().size(), static_cast<size_t>(c.visible));
        smoke.Release();
    }
}

TEST_F(SpriteEffectTest, SmokeLivesWithItsOwnerOrWithoutOne) {
    CSmokeEffect owned;
    owned.SetOwner(kSpriteEffectTestOwner);
    CSmokeEffect unowned;
    EXPECT_TRUE(owned.IsAlive());
    EXPECT_TRUE(unowned.IsAlive());
    ASSERT_TRUE(m_world.RemoveActor(kSpriteEffectTestOwner));
    EXPECT_FALSE(owned.IsAlive());
    unowned.m_frameCount = 100000;
    EXPECT_TRUE(unowned.IsAlive());
}

}  // namespace
