#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PrimFixture.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "framework/CSoundMgr.h"
#include "platform/NullSoundMixer.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ActionWriter.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
#include "support/WaveWriter.h"

namespace {

// A sprite quad the renderer received (four vertices in strip order: top
// left, top right, bottom left, bottom right).
struct TrailTestQuad {
    std::vector<TLVERTEX> vertices;
};

// A sprite file with one 8 x 4 image and an act file whose action 0 has
// three motions of one clip of that image (colour 10, 20, 30, alpha 128);
// the owner effect outlasts every primitive.
class SpriteTrailPrimsTest : public primtest::PrimTest {
protected:
    static constexpr int32_t kTrailTestMotions = 3;

    void SetUp() override {
        PrimTest::SetUp();
        m_effect->m_duration = 100000;
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(32, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/trailspark.spr", sprite.Bytes());
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.clip.x = -4;
        clip.clip.y = -2;
        clip.clip.colour = {10, 20, 30, 128};
        clip.width = 8;
        clip.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {clip};
        WriteData("sprite/trailspark.act",
                  testkit::ActionWriter(0x0205)
                      .Action(std::vector<testkit::ActionFileMotion>(kTrailTestMotions, motion))
                      .Bytes());
    }

    CEffectPrim* MakeSprite(int32_t primId) {
        CEffectPrim* prim = MakePrim(primId);
        prim->SetSprRes("trailspark.spr");
        prim->SetActRes("trailspark.act");
        EXPECT_NE(prim->GetSprRes(), nullptr);
        EXPECT_NE(prim->GetActRes(), nullptr);
        return prim;
    }

    // A trail sprite whose layer and position lie straight ahead at depth 100.
    CEffectPrim* MakeTrailAhead() {
        CEffectPrim* prim = MakeSprite(46);
        prim->m_layer[0].state = 1;
        prim->m_layer[0].point[2] = C3dVector{0.0f, 0.0f, 100.0f};
        prim->m_pos = prim->m_layer[0].point[2];
        return prim;
    }

    // The four-vertex quads now in the renderer's lists.
    static std::vector<TrailTestQuad> TrailTestQuads() {
        std::vector<TrailTestQuad> quads;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto listId = static_cast<RenderListId>(list);
            if (listId == RL_GROUND_MT || listId == RL_MT_PARTICLE) continue;
            for (size_t i = 0; i < g_renderer->GetListSize(listId); ++i) {
                const RPRIM* entry = g_renderer->GetListEntry(listId, i);
                if (entry == nullptr || entry->vertexCount != 4 || entry->vertices == nullptr) continue;
                quads.push_back({std::vector<TLVERTEX>(entry->vertices, entry->vertices + 4)});
            }
        }
        return quads;
    }
};

TEST_F(SpriteTrailPrimsTest, WanderingSparkHangsStillUntilItsMoveStartFrame) {
    CEffectPrim* prim = MakePrim(5);
    prim->m_moveStartFrame = 10;
    prim->m_speed = 1.0f;
    prim->m_rollSpeed = 2.0f;
    prim->m_scaleSpeed = 0.5f;
    ASSERT_TRUE(Process(*prim, 11));  // frames 0 to 10
    EXPECT_EQ(prim->m_pos, C3dVector(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(prim->m_roll, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_scale, 1.0f);
    ASSERT_TRUE(Process(*prim));  // frame 11: along m_matrix (identity: +z)
    EXPECT_FLOAT_EQ(prim->m_pos.z, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_roll, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_scale, 1.5f);
}

TEST_F(SpriteTrailPrimsTest, WanderingSparkEndsOnReachingTheOwnersTargetPoint) {
    struct Case {
        float targetX;
        bool ends;
    };
    const Case cases[] = {{2.0f, true}, {3.0f, true}, {3.5f, false}};
    for (const Case& c : cases) {
        m_effect->m_param = C3dVector{c.targetX, 0.0f, 0.0f};
        CEffectPrim* prim = MakePrim(5);
        prim->m_flags = 0x100;
        prim->m_alphaSpeed = -10.0f;
        prim->m_trailCount = 2;
        EXPECT_EQ(prim->OnProcess(), !c.ends) << c.targetX;
        // On the ending frame neither the alpha step nor the trail shift runs.
        EXPECT_FLOAT_EQ(prim->m_alpha, c.ends ? 254.0f : 244.0f) << c.targetX;
        EXPECT_EQ(prim->m_frame, c.ends ? 0 : 1) << c.targetX;
    }
}

TEST_F(SpriteTrailPrimsTest, WanderingSparkDriftsSideways) {
    ScriptRandom({3, 2, 4});
    CEffectPrim* prim = MakePrim(5);
    prim->m_flags = 0x2;
    prim->m_period = 5;
    prim->m_moveStartFrame = 100;  // no forward flight
    ASSERT_TRUE(Process(*prim));
    EXPECT_EQ(prim->m_period, 12 + 3);
    EXPECT_FLOAT_EQ(prim->m_drift.x, -0.07f);  // (5 + 2) / 100, negated for the even 4
    EXPECT_FLOAT_EQ(prim->m_pos.x, -0.07f);
    ASSERT_TRUE(Process(*prim));  // frame 1 is no multiple of 15: the same drift again
    EXPECT_FLOAT_EQ(prim->m_pos.x, -0.14f);
}

TEST_F(SpriteTrailPrimsTest, WanderingSparkSteersAtRandomEveryPeriod) {
    ScriptRandom({20, 50, 30, 7});
    CEffectPrim* prim = MakePrim(5);
    prim->m_flags = 0x4;
    prim->m_period = 1;
    prim->m_yaw = 100.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_speed, 0.35f);         // (15 + 20) / 100
    EXPECT_FLOAT_EQ(prim->m_yaw, 100.0f + 10.0f);  // 50 % 80 - 40
    EXPECT_FLOAT_EQ(prim->m_pitch, -10.0f);        // 30 % 80 - 40
    EXPECT_EQ(prim->m_period, 5 + 7);
    // The new heading: about y by 110 degrees, then about x by -10.
    C3dMatrix expected;
    expected.MakeRotateY(DegToRad(110));
    expected.AppendRotateX(DegToRad(-10));
    EXPECT_EQ(prim->m_matrix, expected);
}

TEST_F(SpriteTrailPrimsTest, WanderingSparkWobblesSlightlyEveryPeriod) {
    ScriptRandom({7, 3, 4});
    CEffectPrim* prim = MakePrim(5);
    prim->m_flags = 0x8;
    prim->m_period = 2;
    prim->m_yaw = 30.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_yaw, 30.0f + 2.0f);  // 7 % 10 - 5
    EXPECT_FLOAT_EQ(prim->m_pitch, -2.0f);       // 3 % 10 - 5
    EXPECT_EQ(prim->m_period, 5 + 4);
    // About x by the pitch first, then about y by the heading.
    C3dMatrix expected;
    expected.MakeRotateX(DegToRad(-2));
    expected.AppendRotateY(DegToRad(32));
    EXPECT_EQ(prim->m_matrix, expected);
}

TEST_F(SpriteTrailPrimsTest, SparkWithoutAPeriodNeitherDividesByZeroNorChangesCourse) {
    CEffectPrim* prim = MakePrim(5);
    prim->m_flags = 0x2 | 0x4 | 0x8;
    prim->m_speed = 1.0f;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_FLOAT_EQ(prim->m_speed, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 3.0f);
}

TEST_F(SpriteTrailPrimsTest, LaunchPointMoverStaysWhereTheOwnerWasWhileTheSparkFollows) {
    CEffectPrim* follower = MakePrim(5);
    CEffectPrim* anchored = MakePrim(21);
    for (CEffectPrim* prim : {follower, anchored}) {
        prim->m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
        prim->m_speed = 1.0f;
    }
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 20.0f};  // the owner moves after the launch
    ASSERT_TRUE(Process(*follower, 2));
    ASSERT_TRUE(Process(*anchored, 2));
    EXPECT_EQ(follower->m_pos, C3dVector(50.0f, -5.0f, 22.0f));
    EXPECT_EQ(anchored->m_pos, C3dVector(0.0f, -5.0f, 2.0f));
}

TEST_F(SpriteTrailPrimsTest, CoinBouncesOffTheGroundWithTwoThirdsOfItsSpeed) {
    CEffectPrim* prim = MakePrim(6);
    prim->m_relPos = C3dVector{0.0f, -20.0f, 0.0f};  // 20 units above flat ground at height 0
    prim->m_riseAccel = 0.5f;
    prim->m_soundDone = 1;
    ASSERT_TRUE(Process(*prim, 8));
    // Falling 0.5, 1.0, ... 4.0 per frame: y -2 after 8 frames.
    EXPECT_FLOAT_EQ(prim->m_pos.y, -2.0f);
    EXPECT_FLOAT_EQ(prim->m_riseSpeed, 4.0f);
    const size_t drawsBefore = RandomDraws();
    ASSERT_TRUE(Process(*prim));  // y 2.5: below the ground, it bounces
    EXPECT_FLOAT_EQ(prim->m_pos.y, 2.5f);
    EXPECT_FLOAT_EQ(prim->m_riseSpeed, -3.0f);
    EXPECT_EQ(RandomDraws(), drawsBefore + 1);  // the coin sound's variant
    ASSERT_TRUE(Process(*prim));
    EXPECT_FLOAT_EQ(prim->m_pos.y, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_riseSpeed, -2.5f);
}

// The three coin sounds in the client folder and a 2D sound manager over the null mixer.
class SpriteTrailPrimsSoundTest : public SpriteTrailPrimsTest {
protected:
    void SetUp() override {
        SpriteTrailPrimsTest::SetUp();
        RegisterWaveResType(CResourceCache::GetInstance());
        for (const char* name : {"ef_coin1", "ef_coin2", "ef_coin3"})
            WriteData(std::string("wav/effect/") + name + ".wav", testkit::PcmWave16(1, 22050, {1000, 2000}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    }
    void TearDown() override {
        CSoundMgr::DestroyInstance();
        SpriteTrailPrimsTest::TearDown();
    }

    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
};

TEST_F(SpriteTrailPrimsSoundTest, CoinRingsAtEveryBounceOnlyWhenAskedTo) {
    for (const int32_t soundDone : {1, 0}) {
        m_mixer.ClearPlayed();
        CEffectPrim* prim = MakePrim(6);
        prim->m_relPos = C3dVector{0.0f, -20.0f, 0.0f};
        prim->m_riseAccel = 0.5f;
        prim->m_soundDone = soundDone;
        ASSERT_TRUE(Process(*prim, 8));
        EXPECT_TRUE(m_mixer.Played().empty()) << soundDone;
        ASSERT_TRUE(Process(*prim));  // the first bounce
        EXPECT_EQ(m_mixer.Played().size(), soundDone == 1 ? 1u : 0u) << soundDone;
    }
}

TEST_F(SpriteTrailPrimsTest, CoinSpeedNeverTurnsNegative) {
    CEffectPrim* prim = MakePrim(6);
    prim->m_speed = 1.0f;
    prim->m_speedAccel = -0.75f;
    ASSERT_TRUE(Process(*prim, 3));
    EXPECT_FLOAT_EQ(prim->m_speed, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 0.25f);
}

TEST_F(SpriteTrailPrimsTest, LightCirclesTheOwnerAndClimbs) {
    CEffectPrim* prim = MakePrim(7);
    prim->m_radius = 10.0f;
    prim->m_yawSpeed = 90.0f;
    prim->m_riseSpeed = -1.0f;
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(prim->m_pos.x, 10.0f, 0.0001f);
    EXPECT_NEAR(prim->m_pos.y, -1.0f, 0.0001f);
    EXPECT_NEAR(prim->m_pos.z, 0.0f, 0.0001f);
    ASSERT_TRUE(Process(*prim));
    EXPECT_NEAR(prim->m_pos.x, 0.0f, 0.0001f);
    EXPECT_NEAR(prim->m_pos.y, -2.0f, 0.0001f);
    EXPECT_NEAR(prim->m_pos.z, -10.0f, 0.0001f);
}

// The light's heading is the turn about y by its yaw's whole degrees, bit for
// bit as the matrix builder makes it from the radians, for yaws on both
// sides of zero, past a full turn and beyond what an integer holds.
TEST_F(SpriteTrailPrimsTest, LightHeadingIsTheTurnByTheWholeDegreesOfItsYaw) {
    const float yaws[] = {0.0f, 1.0f, 45.9f, 90.0f, 179.0f, 180.0f, 271.5f, 359.0f, 360.0f, 361.0f,
                          725.0f, -0.5f, -1.0f, -90.0f, -180.0f, -359.0f, -360.0f, -725.0f, 1.0e10f, -1.0e10f};
    for (const float yaw : yaws) {
        CEffectPrim* prim = MakePrim(7);
        prim->m_yaw = yaw;
        ASSERT_TRUE(Process(*prim));
        ASSERT_EQ(prim->m_yaw, yaw);  // no yaw speed: the step turns by the yaw as set
        const int32_t degrees = yaw > -2147483520.0f && yaw < 2147483520.0f ? static_cast<int32_t>(yaw) : 0;
        C3dMatrix expected;
        expected.MakeRotateY(DegToRad(degrees));
        for (size_t row = 0; row < 4; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                EXPECT_EQ(std::bit_cast<uint32_t>(prim->m_matrix.m[row][column]),
                          std::bit_cast<uint32_t>(expected.m[row][column]))
                    << "yaw " << yaw << " at " << row << "," << column;
            }
        }
    }
}

TEST_F(SpriteTrailPrimsTest, LightRadiusKeysSetTheRadiusSpeedOnTheirFrame) {
    CEffectPrim* prim = MakePrim(7);
    prim->m_radius = 10.0f;
    prim->m_keyFrame = {1.0f, 2.5f};
    prim->m_keyValueA = {4.0f, 100.0f};
    prim->m_keyValueB = {1.0f, 100.0f};
    prim->m_useRadiusKeys = 1;
    ASSERT_TRUE(Process(*prim, 2));  // the key of frame 1 applies after that frame's growth
    EXPECT_FLOAT_EQ(prim->m_radius, 10.0f);
    EXPECT_FLOAT_EQ(prim->m_radiusSpeed, 4.0f);
    ASSERT_TRUE(Process(*prim, 2));  // speeds 5 and 6; the key at 2.5 is never hit
    EXPECT_FLOAT_EQ(prim->m_radius, 21.0f);
    EXPECT_EQ(prim->m_keyIndex, 1);
}

TEST_F(SpriteTrailPrimsTest, SpiralCirclesItsAxisWhileItFlies) {
    CEffectPrim* prim = MakePrim(8);
    prim->m_axis = C3dVector{0.0f, 1.0f, 0.0f};
    prim->m_roll = 90.0f;
    prim->m_pitchSpeed = 2.0f;
    prim->m_speed = 3.0f;
    ASSERT_TRUE(Process(*prim));
    // Radius 2 about the vertical axis, turned a quarter: off the x axis onto z.
    EXPECT_NEAR(prim->m_drift.x, 0.0f, 0.0001f);
    EXPECT_FLOAT_EQ(prim->m_drift.y, 0.0f);
    EXPECT_NEAR(std::fabs(prim->m_drift.z), 2.0f, 0.0001f);
    EXPECT_FLOAT_EQ(prim->m_offset.z, -3.0f);
    EXPECT_NEAR(prim->m_pos.z, -3.0f + prim->m_drift.z, 0.0001f);
    EXPECT_FLOAT_EQ(prim->m_roll, 90.0f);
}

TEST_F(SpriteTrailPrimsTest, NonLoopingAnimationEndsEveryKindButTheSpiral) {
    struct Case {
        int32_t primId;
        bool endsAfterLastMotion;
    };
    const Case cases[] = {{5, true}, {6, true}, {7, true}, {8, false}};
    for (const Case& c : cases) {
        CEffectPrim* prim = MakeSprite(c.primId);
        prim->m_animDelay = 1;
        prim->m_animLoop = 0;
        ASSERT_TRUE(Process(*prim, kTrailTestMotions - 1)) << c.primId;
        EXPECT_EQ(prim->OnProcess(), !c.endsAfterLastMotion) << c.primId;
    }
    CEffectPrim* held = MakeSprite(5);
    held->m_animDelay = 1;
    held->m_animLoop = 0;
    held->m_flags = 0x800;  // holds its last motion instead
    ASSERT_TRUE(Process(*held, 5));
    EXPECT_EQ(held->m_curMotion, kTrailTestMotions - 1);
}

TEST_F(SpriteTrailPrimsTest, SpiralPastItsLastMotionDrawsMotionZero) {
    CEffectPrim* prim = MakeSprite(8);
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_pos = prim->m_relPos;
    prim->m_animDelay = 1;
    prim->m_animLoop = 0;
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim, kTrailTestMotions + 2));
    EXPECT_EQ(prim->m_curMotion, kTrailTestMotions + 2);  // the index keeps counting
    g_renderer->ClearRenderLists();
    prim->Render(View());
    EXPECT_EQ(TrailTestQuads().size(), 1u);
    g_renderer->ClearRenderLists();
}

TEST_F(SpriteTrailPrimsTest, TrailRecordsAreDrawnFainterAndSmallerAlongTheTrail) {
    CEffectPrim* prim = MakeTrailAhead();
    prim->m_alpha = 200.0f;
    prim->m_trailCount = 8;
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));
    g_renderer->ClearRenderLists();
    prim->Render(View());
    const std::vector<TrailTestQuad> quads = TrailTestQuads();
    g_renderer->ClearRenderLists();
    ASSERT_EQ(quads.size(), 8u);

    // At depth 100 straight ahead: screen point (320, 240), 1/w = 0.01.
    const float screenScale = g_renderer->ScaleToScreen(0.01f);
    const CSprClip& clip = prim->GetActRes()->GetMotion(0, 0).GetClip(0);
    struct Expected {
        size_t record;
        uint32_t alpha;
        float scale;
    };
    for (const Expected& e : {Expected{0, 200, 1.0f}, Expected{7, 25, 0.5625f}}) {
        const std::vector<TLVERTEX>& v = quads[e.record].vertices;
        const float s = screenScale * e.scale;
        EXPECT_EQ(v[0].diffuse >> 24, e.alpha) << e.record;
        EXPECT_EQ(v[0].diffuse & 0xFFFFFFu, 0xFFFFFFu) << e.record;
        EXPECT_NEAR(v[1].x - v[0].x, 8.0f * s + 1.0f, 0.001f) << e.record;
        EXPECT_NEAR(v[2].y - v[0].y, 4.0f * s + 1.0f, 0.001f) << e.record;
        const float top = static_cast<float>(clip.y) * s;
        const float bottom = (static_cast<float>(clip.y) + 4.0f) * s + 1.0f;
        EXPECT_NEAR(v[0].rhw, 1.0f / (top * 0.16f + 100.0f) + 0.0001f, 1e-7f) << e.record;
        EXPECT_NEAR(v[2].rhw, 1.0f / (bottom * 0.16f + 100.0f) + 0.0001f, 1e-7f) << e.record;
    }
}

// Every record of the trail draws the clips of the primitive's current motion.
TEST_F(SpriteTrailPrimsTest, EveryTrailRecordDrawsTheCurrentMotion) {
    // Motion k's clip stands 10 k pixels further right: its centre at -4 + 10 k,
    // its left edge at -8 + 10 k.
    std::vector<testkit::ActionFileMotion> motions;
    for (int32_t k = 0; k < kTrailTestMotions; ++k) {
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.clip.x = -4 + 10 * k;
        clip.clip.y = -2;
        clip.width = 8;
        clip.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {clip};
        motions.push_back(motion);
    }
    WriteData("sprite/trailshift.act", testkit::ActionWriter(0x0205).Action(motions).Bytes());
    CEffectPrim* prim = MakeTrailAhead();
    prim->SetActRes("trailshift.act");
    ASSERT_NE(prim->GetActRes(), nullptr);
    prim->m_trailCount = 3;
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));

    for (const int32_t current : {2, 1}) {
        prim->m_curMotion = current;
        g_renderer->ClearRenderLists();
        prim->Render(View());
        const std::vector<TrailTestQuad> quads = TrailTestQuads();
        g_renderer->ClearRenderLists();
        ASSERT_EQ(quads.size(), 3u) << current;
        // Left edge 320 + x s and right edge 320 + (x + 8) s + 1, moved half a
        // pixel, for the left edge x of the clip.
        for (const TrailTestQuad& quad : quads) {
            const std::vector<TLVERTEX>& v = quad.vertices;
            const float pixelsPerUnit = (v[1].x - v[0].x - 1.0f) / 8.0f;
            EXPECT_NEAR((v[0].x - 320.5f) / pixelsPerUnit, static_cast<float>(-8 + 10 * current), 1e-3f)
                << current;
        }
    }
}

// The trail places its clips as the render object does: the hop lifts the
// clip by its share of the clip's height, and a record off the screen draws
// nothing.
TEST_F(SpriteTrailPrimsTest, TrailClipsHopAsTheObjectsDoAndNoneIsDrawnOffTheScreen) {
    CEffectPrim* prim = MakeTrailAhead();
    prim->m_trailCount = 1;
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));
    const auto drawn = [&] {
        g_renderer->ClearRenderLists();
        prim->Render(View());
        const std::vector<TrailTestQuad> quads = TrailTestQuads();
        g_renderer->ClearRenderLists();
        return quads;
    };
    const std::vector<TrailTestQuad> still = drawn();
    prim->m_drawFlags = CRenderObject::kDrawHop;
    prim->m_effectStep = 18;  // the highest hop: 0.3 of the height
    const std::vector<TrailTestQuad> hopping = drawn();
    ASSERT_EQ(still.size(), 1u);
    ASSERT_EQ(hopping.size(), 1u);
    const float height = still[0].vertices[2].y - still[0].vertices[0].y;
    EXPECT_NEAR(hopping[0].vertices[0].y, still[0].vertices[0].y - 0.3f * height, 1e-3f);
    EXPECT_NEAR(hopping[0].vertices[2].y, still[0].vertices[2].y - 0.3f * height, 1e-3f);
    EXPECT_FLOAT_EQ(hopping[0].vertices[0].x, still[0].vertices[0].x);

    prim->m_trail[0].pos.x += 5000.0f;
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SpriteTrailPrimsTest, ClipColourFlagDrawsTheClipsOwnColour) {
    CEffectPrim* prim = MakeSprite(5);
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_moveStartFrame = 100;
    prim->m_flags = 0x200;
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));
    g_renderer->ClearRenderLists();
    prim->Render(View());
    const std::vector<TrailTestQuad> quads = TrailTestQuads();
    g_renderer->ClearRenderLists();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].vertices[0].diffuse, 0x800A141Eu);
}

TEST_F(SpriteTrailPrimsTest, TrailDrawingIsSharedByTheOtherSpriteKinds) {
    for (const int32_t primId : {21, 40, 46, 51, 84, 85, 124}) {
        EXPECT_NE(GetPrimKindTable().GetDrawing(primId), nullptr) << primId;
        EXPECT_EQ(GetPrimKindTable().GetDrawing(primId), GetPrimKindTable().GetDrawing(5)) << primId;
    }
}

TEST_F(SpriteTrailPrimsTest, AnOversizedTrailCountDrawsNoMoreThanTheTrailRecords) {
    CEffectPrim* prim = MakeSprite(8);
    prim->m_relPos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->m_trailCount = 500;
    prim->m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    prim->FillTrail();
    ASSERT_TRUE(Process(*prim));
    g_renderer->ClearRenderLists();
    prim->Render(View());
    EXPECT_EQ(TrailTestQuads().size(), static_cast<size_t>(CEffectPrim::kTrailRecords));
    g_renderer->ClearRenderLists();
}

}  // namespace
