/*
 * Checks the effects that send sprites to a target (spears and a spirit) and those that keep them
 * at or around their owner (a root, marbles and a fish). The fixture writes the sprite files the
 * effects load, then Start places and initialises an effect, Steps advances it frame by frame, and
 * Render followed by DrawFrame gives the quads to count. As each picture frame has one layer, one
 * quad stands for one visible sprite. The last test runs the same effects through the manager,
 * which does the starting and ending itself. Up is negative y throughout.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CPc.h"
#include "effect/CEffectMgr.h"
#include "effect/CRootTwistEffect.h"
#include "effect/CSpriteMableEffect.h"
#include "effect/CSpriteParticle.h"
#include "effect/CStemSpearEffect.h"
#include "effect/MapEffectFixture.h"
#include "platform/CodePage.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;

// The effects start at (0, 0, 100), the player at the origin. Every sprite
// file of these effects exists: one 4 x 4 picture, an action of twelve frames
// with one layer each.
class FlyingSpriteTest : public MapEffectTest {
protected:
    static constexpr float kFlyingZ = 100.0f;
    static constexpr int32_t kFlyingTargetId = 7501;
    static constexpr int32_t kFlyingFrames = 12;

    // The files have to be on disk before an effect is started, and the base SetUp comes first
    // because WriteData belongs to it.
    void SetUp() override {
        MapEffectTest::SetUp();
        const char* const names[] = {
            "이팩트/sv_stemspear/sv_stemspear",         "몬스터/svg_spirit",
            "이팩트/su_sv_roottwist/su_sv_roottwist",   "이팩트/su_spritemable/su_spritemable_green",
            "이팩트/su_spritemable/su_spritemable_red", "이팩트/su_spritemable/su_spritemable_blue",
            "이팩트/su_tunaparty/su_tunaparty"};
        testkit::SpriteWriter sprite(0x0101);
        // All 16 pixels use palette entry 1, which is given its colour just below.
        sprite.RawImage(4, 4, std::vector<uint8_t>(16, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        testkit::ActionFileClip layer;
        layer.clip.spriteIndex = 0;
        layer.width = 4;
        layer.height = 4;
        testkit::ActionFileMotion motion;
        motion.clips = {layer};
        // The motion is repeated twelve times, enough for the highest frame number that the
        // marbles pick, 11.
        const std::string action = testkit::ActionWriter(0x0205)
                                       .Action(std::vector<testkit::ActionFileMotion>(kFlyingFrames, motion))
                                       .Bytes();
        // The game's names are code-page strings; the client folder holds them in UTF-8.
        for (const char* name : names) {
            const std::string onDisk = "sprite/" + platform::CodePageToUtf8(platform::kCodePageKorean, name);
            WriteData(onDisk + ".spr", sprite.Bytes());
            WriteData(onDisk + ".act", action);
        }
    }

    // Position and target are set before Init, which already works out direction and speed from
    // them. An effect or target id that a test needs has to be set before this call as well.
    template <typename Effect>
    static void Start(Effect& effect, const C3dVector& target) {
        effect.m_pos = C3dVector{0.0f, 0.0f, kFlyingZ};
        effect.m_targetPos = target;
        effect.Init();
        effect.PlaySound();
    }
    static void Steps(CEffect& effect, int32_t count) {
        for (int32_t step = 0; step < count; ++step) effect.Update(0);
    }
    // The direction is an integer stored bit for bit in a float slot, so it is read back by its
    // bits; a numeric conversion would give another number.
    static int32_t Direction(const CSpriteParticle& sprite) {
        return std::bit_cast<int32_t>(sprite.userData[0]);
    }
    // Puts an actor into the world under the id that effects take as their target id, so that they
    // can look up where it is.
    CPc* AddFlyingTarget(const C3dVector& position) {
        auto* target = new CPc();
        target->m_id = kFlyingTargetId;
        target->m_pos = position;
        m_world.AddActor(target);
        return target;
    }
};

// ---- Flying sprites ----

TEST_F(FlyingSpriteTest, StemSpearsAimAtTheTargetAndStartFourFramesApart) {
    struct StemSpearAimCase {
        C3dVector target;
        int32_t direction;
        // The distance on the ground divided by the 16 frames of flight: 32 / 16 = 2. The last
        // case has a height difference of 5, which does not count, so 16 / 16 is exactly 1.
        float speed;
    };
    // direction = 180 - atan2(dx, -dz) in degrees (each brought into 0..360), truncated. Radians
    // become degrees through pi = 3.141592, a hair below pi, so a bearing of 180 comes out as
    // 180.00005 and 90 as 90.00002: straight ahead truncates to 359 and to the right to 89.
    const StemSpearAimCase cases[] = {
        {{0.0f, 0.0f, 132.0f}, 359, 2.0f},
        {{32.0f, 0.0f, 100.0f}, 89, 2.0f},
        {{0.0f, 0.0f, 68.0f}, 180, 2.0f},
        {{-16.0f, 5.0f, 100.0f}, 270, 1.0f},
    };
    for (const StemSpearAimCase& c : cases) {
        SCOPED_TRACE(c.direction);
        CStemSpearEffect spears;
        Start(spears, c.target);
        ASSERT_EQ(spears.GetSprites().size(), 4u);
        EXPECT_EQ(spears.m_duration, 16);
        int32_t i = 0;
        for (const CSpriteParticle* spear : spears.GetSprites()) {
            EXPECT_EQ(Direction(*spear), c.direction);
            EXPECT_FLOAT_EQ(spear->frameDelay, c.speed);
            // Spear i starts at age -4 * i, so the four begin at 0, -4, -8 and -12 and set off
            // four frames apart.
            EXPECT_EQ(spear->age, -4 * i);
            EXPECT_EQ(spear->renderFlags, 257);
            EXPECT_NE(spear->sprite, nullptr);
            EXPECT_NE(spear->action, nullptr);
            ++i;
        }
        spears.Release();
    }
}

// After n steps spear i has age n - 4 * i. At step 13 the ages are 13, 9, 5 and 1, so all four are
// drawn; at step 16 spear 0 has reached 16 and drops out. The fade follows the effect's frames,
// not the spear's: spear 3 loses its first 40 at step 13, on its first move. The effect ends at
// step 28, when spear 3 reaches age 16.
TEST_F(FlyingSpriteTest, StemSpearFlightTraceOverTwentyEightFrames) {
    CStemSpearEffect spears;
    Start(spears, C3dVector{0.0f, 0.0f, 132.0f});
    const std::vector<CSpriteParticle*>& sprites = spears.GetSprites();
    struct StemSpearFrame {
        int32_t step;       // steps run so far
        size_t drawn;       // sprites with 0 < age < 16, one layer each
        float firstOffset;  // spear 0's travelled distance
        int32_t firstAlpha;
        int32_t lastAlpha;  // spear 3
    };
    // Spear 0 is drawn in steps 1-15, spear 3 in steps 13-27; a started spear keeps moving (unseen)
    // after its 16 frames; from frame 10 every started spear fades by 40 a frame.
    const StemSpearFrame frames[] = {
        {1, 1, 2.0f, 255, 255},   {5, 2, 10.0f, 255, 255}, {10, 3, 20.0f, 255, 255}, {11, 3, 22.0f, 215, 255},
        {13, 4, 26.0f, 135, 215}, {16, 3, 32.0f, 15, 95},  {17, 3, 34.0f, 0, 55},    {28, 0, 56.0f, 0, 0},
    };
    int32_t done = 0;
    for (const StemSpearFrame& frame : frames) {
        SCOPED_TRACE(frame.step);
        // The rows hold running totals, so just the difference to the previous row is stepped.
        Steps(spears, frame.step - done);
        done = frame.step;
        EXPECT_FLOAT_EQ(sprites[0]->userVec.z, frame.firstOffset);
        EXPECT_EQ(sprites[0]->alpha, frame.firstAlpha);
        EXPECT_EQ(sprites[3]->alpha, frame.lastAlpha);
        spears.Render();
        const std::vector<DrawnQuad> drawn = DrawFrame();
        EXPECT_EQ(drawn.size(), frame.drawn);
        EXPECT_EQ(spears.IsAlive(), frame.step < 28);
        if (frame.step == 16) {
            // After its 16 moves spear 0 is at the target's distance, 10 units above the effect.
            EXPECT_EQ(sprites[0]->pos, (C3dVector{0.0f, -10.0f, 132.0f}));
        }
    }
    spears.Release();
}

TEST_F(FlyingSpriteTest, StemSpearsFollowAMovingTargetAtTheirLaunchSpeedAndStayPutAtIt) {
    AddFlyingTarget(C3dVector{0.0f, 0.0f, 132.0f});
    CStemSpearEffect spears;
    // Set before Start, so that the spears follow the actor and not just the fixed target
    // position.
    spears.m_targetId = kFlyingTargetId;
    Start(spears, C3dVector{0.0f, 0.0f, 132.0f});
    Steps(spears, 1);
    // The new distance of 40 would give a speed of 40 / 16 = 2.5, so the 2 checked below shows
    // that the speed is not worked out again.
    m_world.GetActor(kFlyingTargetId)->m_pos = C3dVector{40.0f, 0.0f, 100.0f};
    Steps(spears, 1);
    const CSpriteParticle& first = *spears.GetSprites()[0];
    // One step of 2 towards z, then one of 2 towards +x: the speed stays as launched.
    EXPECT_NEAR(first.userVec.z, 2.0f, 1e-5f);
    EXPECT_NEAR(first.userVec.x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(spears.m_targetPos.x, 40.0f);
    spears.Release();

    // A target on the effect's own place: the way is a zero vector and the spears do not move.
    CStemSpearEffect still;
    // The distance is zero here, and dividing by it would turn the positions into NaN, which the
    // isfinite check would catch.
    Start(still, C3dVector{0.0f, 0.0f, kFlyingZ});
    Steps(still, 3);
    const CSpriteParticle& spear = *still.GetSprites()[0];
    EXPECT_TRUE(std::isfinite(spear.pos.x) && std::isfinite(spear.pos.z));
    EXPECT_EQ(spear.pos, (C3dVector{0.0f, -10.0f, kFlyingZ}));
    EXPECT_FLOAT_EQ(spear.frameDelay, 0.0f);
    still.Release();
}

TEST_F(FlyingSpriteTest, SvgSpiritFliesSixteenFramesAndWithoutASpiritIsOver) {
    CSvgSpiritEffect spirit;
    EXPECT_FALSE(spirit.IsAlive());  // nothing taken yet: nothing to wait for
    spirit.m_effectId = 1128;
    Start(spirit, C3dVector{32.0f, 0.0f, kFlyingZ});
    ASSERT_NE(spirit.GetSpirit(), nullptr);
    EXPECT_EQ(Direction(*spirit.GetSpirit()), 89);
    Steps(spirit, 1);
    spirit.Render();
    EXPECT_EQ(DrawFrame().size(), 1u);
    EXPECT_FLOAT_EQ(spirit.GetSpirit()->pos.x, 2.0f);
    // With the first step this makes 15, the last frame on which the spirit is alive; the 16th
    // step ends it.
    Steps(spirit, 14);
    EXPECT_TRUE(spirit.IsAlive());
    Steps(spirit, 1);
    EXPECT_FALSE(spirit.IsAlive());
    spirit.Render();
    EXPECT_TRUE(DrawFrame().empty());
    spirit.Release();
    EXPECT_EQ(spirit.GetSpirit(), nullptr);
}

// ---- Sprites on and around the owner ----

TEST_F(FlyingSpriteTest, RootTwistLoopsThreeUnitsBelowItsOwnerWithItsSound) {
    CRootTwistEffect root;
    root.m_effectId = 1110;
    Start(root, C3dVector{});
    ASSERT_EQ(root.GetSprites().size(), 1u);
    const CSpriteParticle& sprite = *root.GetSprites()[0];
    EXPECT_EQ(root.m_duration, 9999);
    EXPECT_NE(sprite.flags & CParticle::kFlagLayerColour, 0);
    EXPECT_FLOAT_EQ(sprite.frameDelay, 8.0f);
    EXPECT_FLOAT_EQ(sprite.depthBias, 0.00015f);
    ASSERT_EQ(root.GetEvents().size(), 1u);
    EXPECT_EQ(root.GetEvents()[0].soundName, "effect\\su_roottwist.wav");
    EXPECT_EQ(root.GetEvents()[0].frame, 0);
    Steps(root, 1);
    // Below means a larger y, so the sprite sits at +3.
    EXPECT_EQ(sprite.pos, (C3dVector{0.0f, 3.0f, kFlyingZ}));
    // Looping every 8 frames of age through 12 frames: back to frame 0 after 96.
    for (int32_t step = 0; step < 96; ++step) {
        Steps(root, 1);
        root.Render();
        EXPECT_EQ(DrawFrame().size(), 1u);
    }
    EXPECT_EQ(sprite.frame, 0);
    EXPECT_TRUE(root.IsAlive());
    // The effect counts as over at once, without another step, as its owner cannot be found.
    root.SetOwner(kFlyingTargetId);  // nobody has this id
    EXPECT_FALSE(root.IsAlive());
    root.Release();
}

// The view rotation is taken off the angle first, and the result is brought into 0 to 360: 0
// degrees seen at 90 is 270, so the marble gets (270 - 75) / 30 = 6.5, frame 6. The fish at 150
// degrees gives -0.17, which truncates to 0; the 8 is not added, since that would leave the frames
// 0 to 7.
TEST_F(FlyingSpriteTest, MarbleAndFishPicturesFollowTheViewingDirection) {
    struct OrbitFrameCase {
        float degrees;
        float viewRotation;
        int32_t marbleFrame;
        int32_t fishFrame;
    };
    // Marble: (deg - 75) / 30 truncated, plus 12 when negative; fish: (deg - 157.5) / 45, plus 8.
    const OrbitFrameCase cases[] = {
        {0.0f, 0.0f, 10, 5},  {100.0f, 0.0f, 0, 7},  {150.0f, 0.0f, 2, 0},
        {45.0f, 0.0f, 11, 6}, {200.0f, 0.0f, 4, 0},  {350.0f, 0.0f, 9, 4},
        {0.0f, 90.0f, 6, 2},  {200.0f, 90.0f, 1, 7}, {400.0f, 0.0f, 11, 6},
    };
    for (const OrbitFrameCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        SCOPED_TRACE(c.viewRotation);
        // The angle is passed in radians, the view rotation in degrees.
        const float radians = c.degrees / 180.0f * kPi;
        EXPECT_EQ(CSpriteMableEffect::DirectionFrame(radians, c.viewRotation), c.marbleFrame);
        EXPECT_EQ(CTunaPartyEffect::DirectionFrame(radians, c.viewRotation), c.fishFrame);
    }
}

TEST_F(FlyingSpriteTest, MarblesCircleAndBobAndHideWithTheOption) {
    CSpriteMableEffect marbles;
    marbles.m_effectId = 1096;
    Start(marbles, C3dVector{});
    ASSERT_EQ(marbles.GetSprites().size(), 3u);
    Steps(marbles, 1);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CSpriteParticle& marble = *marbles.GetSprites()[static_cast<size_t>(i)];
        // The marbles stand a third of a circle apart, 2.0943947 radians, and have turned 0.02
        // after one step.
        const float angle = static_cast<float>(i) * 2.0943947f + 0.02f;
        EXPECT_NEAR(marble.pos.x, std::sin(angle) * 6.0f, 1e-4f);
        EXPECT_NEAR(marble.pos.y, std::sin(0.05f) * 3.0f - 6.0f, 1e-4f);
        EXPECT_NEAR(marble.pos.z, kFlyingZ + std::cos(angle) * 6.0f, 1e-4f);
        EXPECT_FLOAT_EQ(marble.scale, 0.3f);
        EXPECT_EQ(marble.alpha, 200);
        EXPECT_EQ(marble.endMode, CSpriteParticle::kEndFrozen);
    }
    // Marble 0 at 1 degree: frame 10; marble 1 at 121: frame 1; marble 2 at 241: frame 5.
    EXPECT_EQ(marbles.GetSprites()[0]->frame, 10);
    EXPECT_EQ(marbles.GetSprites()[1]->frame, 1);
    EXPECT_EQ(marbles.GetSprites()[2]->frame, 5);
    marbles.Render();
    EXPECT_EQ(DrawFrame().size(), 3u);

    // Hidden marbles are not drawn but still circle: the angle goes on from 0.02 to 0.04.
    g_spriteMableOption = 0;
    Steps(marbles, 1);
    marbles.Render();
    EXPECT_TRUE(DrawFrame().empty());
    EXPECT_NEAR(GetOrbitingSpriteAngle(*marbles.GetSprites()[0]), 0.04f, 1e-6f);
    // The option is a global that outlives the test, so it is put back. The checks in between are
    // EXPECTs, which do not leave the test early and skip this line.
    g_spriteMableOption = 1;
    marbles.Release();
}

TEST_F(FlyingSpriteTest, FishCirclesTenUnitsUp) {
    CTunaPartyEffect fish;
    fish.m_effectId = 1097;
    Start(fish, C3dVector{});
    ASSERT_EQ(fish.GetSprites().size(), 1u);
    const CSpriteParticle& sprite = *fish.GetSprites()[0];
    EXPECT_EQ(sprite.index, 1);
    EXPECT_EQ(sprite.renderFlags, 257);
    Steps(fish, 2);
    // The fish turns 0.05 radians a step, hence 0.1 after two, on a circle of radius 10. Unlike
    // the marbles it keeps its height.
    EXPECT_NEAR(sprite.pos.x, std::sin(0.1f) * 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.pos.y, -10.0f);
    EXPECT_NEAR(sprite.pos.z, kFlyingZ + std::cos(0.1f) * 10.0f, 1e-4f);
    // 0.1 radians are 5.7 degrees: (5.7 - 157.5) / 45 = -3.4, truncated -3, plus 8.
    EXPECT_EQ(sprite.frame, 5);
    fish.Render();
    EXPECT_EQ(DrawFrame().size(), 1u);
    fish.Release();
}

TEST_F(FlyingSpriteTest, LaunchedThroughTheManagerTheyFlyOrbitAndEnd) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffectMgr& manager = *CEffectMgr::GetInstance();
    // The actor has to be in the world before the launch. It is 32 units away, which gives the
    // spears the speed of 2 checked below.
    AddFlyingTarget(C3dVector{0.0f, 0.0f, 132.0f});
    const int32_t ids[] = {1100, 1128, 1110, 1096, 1097};
    for (const int32_t id : ids) {
        ASSERT_NE(manager.LaunchEffect(0, id, 0.0f, 0.0f, kFlyingZ, kFlyingTargetId, -1, false), nullptr)
            << id;
    }
    auto* spears = dynamic_cast<CStemSpearEffect*>(manager.FindEffect(0, 1100));
    ASSERT_NE(spears, nullptr);
    EXPECT_FLOAT_EQ(spears->GetSprites()[0]->frameDelay, 2.0f);
    ASSERT_NE(dynamic_cast<CSvgSpiritEffect*>(manager.FindEffect(0, 1128)), nullptr);
    ASSERT_NE(dynamic_cast<CRootTwistEffect*>(manager.FindEffect(0, 1110)), nullptr);
    ASSERT_NE(dynamic_cast<CSpriteMableEffect*>(manager.FindEffect(0, 1096)), nullptr);
    ASSERT_NE(dynamic_cast<CTunaPartyEffect*>(manager.FindEffect(0, 1097)), nullptr);
    // After a single pass just the first spear has a positive age, so one of the four is drawn.
    manager.ProcessAll();
    manager.RenderAll();
    // A spear, the spirit, the root, three marbles and the fish.
    EXPECT_EQ(DrawFrame().size(), 1u + 1u + 1u + 3u + 1u);
    // The 29th pass finds the flights over.
    for (int32_t step = 1; step <= 28; ++step) manager.ProcessAll();
    manager.FlushDeletes();
    // The spears are over after 28 updates and the spirit after 16, while the root and the fish
    // have no flight to finish and are still found.
    EXPECT_EQ(manager.FindEffect(0, 1100), nullptr);
    EXPECT_EQ(manager.FindEffect(0, 1128), nullptr);
    EXPECT_NE(manager.FindEffect(0, 1110), nullptr);
    EXPECT_NE(manager.FindEffect(0, 1097), nullptr);
    CEffectMgr::DestroyInstance();
}

}  // namespace
