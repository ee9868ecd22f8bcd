/*
 * Runs single effect cases of CMorEffect by hand and checks what each one leaves behind:
 * primitives on the effect, launches noted by the effect manager, objects in the world, messages
 * to the owner, or changed owner fields. A test launches an effect by id, places the owner, writes
 * the frame into m_stateCnt and calls the case method directly, so the frames are the ones the
 * test picks. The fixture's helpers pick out what a single call added, because the effect, the
 * world and the manager keep the results of earlier calls. Cases that launch through the manager
 * need it created first, and TearDown destroys it again after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../MapEffectFixture.h"
#include "SpriteScriptFixture.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CHalluNPC.h"
#include "actor/CHalluPC.h"
#include "actor/CNpc.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

constexpr double kHighRangeSpecialPi = 3.14159265358979;

// Takes degrees and works in double, so the expected places below carry less rounding than the
// float fields they are compared with.
double HighRangeSpecialSin(double degrees) { return std::sin(degrees * kHighRangeSpecialPi / 180.0); }
double HighRangeSpecialCos(double degrees) { return std::cos(degrees * kHighRangeSpecialPi / 180.0); }

// Effects of the high range launched on the player; the tests call a case at
// the frame they set.
class HighRangeSpecialCasesTest : public spritescripttest::SpriteScriptTest {
protected:
    // The manager goes first, while the base fixture is still up. Tests that never create it pass
    // through here too. Without this step, launches noted in one test would still be listed in the
    // next and break its counts.
    void TearDown() override {
        CEffectMgr::DestroyInstance();
        SpriteScriptTest::TearDown();
    }

    CPlayer& Owner() { return *m_world.GetPlayer(); }

    // Replaces the duration from the effect table with 500. Cases that hand their duration to a
    // primitive therefore show 500 as its m_lifeTime. Tests that depend on the table's duration
    // must use Launch instead.
    CMorEffect& LaunchLong(int32_t effectId) {
        CMorEffect& effect = Launch(effectId);
        effect.m_duration = 500;
        return effect;
    }
    // Gives the objects in the order of the world's list, which the callers rely on when they take
    // the first or last one. The cast also accepts classes derived from Object. The pointers are
    // borrowed.
    template <typename Object>
    std::vector<Object*> WorldObjects() const {
        std::vector<Object*> found;
        for (CGameObject* object : m_world.GetObjects()) {
            if (auto* typed = dynamic_cast<Object*>(object)) found.push_back(typed);
        }
        return found;
    }
    // Runs `routine` at `frame` and returns the primitives it launched.
    template <typename Routine>
    static std::vector<CEffectPrim*> RunCase(CMorEffect& effect, int32_t frame, Routine routine) {
        // The count before the call marks where the new primitives begin: with 3 held before and 4
        // after, only the one at index 3 is returned. This holds only for cases that append to the
        // list and remove nothing from it.
        const size_t before = effect.GetPrimList().size();
        effect.m_stateCnt = frame;
        (effect.*routine)();
        // Copied to a vector so that the start can be offset by a count, whatever container the
        // list is.
        const std::vector<CEffectPrim*> all(effect.GetPrimList().begin(), effect.GetPrimList().end());
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    static std::string TextureOf(const CEffectPrim& prim) {
        // A primitive without a texture gives an empty name, so a comparison fails with a readable
        // message instead of reading through a null pointer.
        return prim.m_texture.empty() || prim.m_texture[0] == nullptr ? "" : prim.m_texture[0]->GetName();
    }
};

// ---- 601: circling sight sprites ----

TEST_F(HighRangeSpecialCasesTest, SightSpritesFollowTheOwnerEveryFrameAndCircleEverySecondFrame) {
    WriteEffectSprite("Sight");
    CMorEffect& effect = LaunchLong(601);
    PlacePlayer(3.0f, -6.0f, 40.0f);
    // The z of 7 is a marker: it shows below whether the case overwrites the whole vector or only
    // part of it.
    effect.m_screenPos = C3dVector{0.0f, 0.0f, 7.0f};
    // On an odd frame no sprite is due, yet the place on the map and on the screen must still be
    // brought up to date.
    std::vector<CEffectPrim*> launched = RunCase(effect, 1, &CMorEffect::CircleSightSprites);
    EXPECT_TRUE(launched.empty());
    EXPECT_FLOAT_EQ(effect.m_pos.z, 40.0f);
    const mapeffecttest::ScreenVertex screen = mapeffecttest::Projected(3.0f, -6.0f, 40.0f);
    EXPECT_NEAR(effect.m_screenPos.x, screen.x, 0.01f);
    EXPECT_NEAR(effect.m_screenPos.y, screen.y, 0.01f);
    // Only x and y are taken from the projection.
    EXPECT_FLOAT_EQ(effect.m_screenPos.z, 7.0f);

    for (int32_t frame : {0, 2}) {
        SCOPED_TRACE(frame);
        launched = RunCase(effect, frame, &CMorEffect::CircleSightSprites);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& sprite = *launched[0];
        // The sprite moves back 5 degrees per frame on a circle of radius 15. Frame 0 gives x 0
        // and z -15; frame 2 gives -10 degrees, so x is about -2.60 and z about -14.77.
        const double angle = -5.0 * frame;
        EXPECT_EQ(sprite.m_primId, 5);
        EXPECT_EQ(sprite.m_lifeTime, 20);
        EXPECT_NEAR(sprite.m_relPos.x, 15.0 * HighRangeSpecialSin(angle), 1e-4);
        EXPECT_FLOAT_EQ(sprite.m_relPos.y, -20.0f);
        EXPECT_NEAR(sprite.m_relPos.z, -15.0 * HighRangeSpecialCos(angle), 1e-4);
        EXPECT_FLOAT_EQ(sprite.m_accel.y, 0.1f);
        EXPECT_EQ(sprite.m_animDelay, 3);
        EXPECT_FLOAT_EQ(sprite.m_scale, 2.5f);
        EXPECT_FLOAT_EQ(sprite.m_scaleSpeed, -0.1f);
        EXPECT_FLOAT_EQ(sprite.m_alpha, 50.0f);
        EXPECT_FLOAT_EQ(sprite.m_alphaSpeed, -3.0f);
        EXPECT_TRUE(HoldsEffectSprite(sprite, "Sight"));
        // The trail was filled after the settings.
        EXPECT_FLOAT_EQ(sprite.m_trail[0].scale, 2.5f);
        EXPECT_FLOAT_EQ(sprite.m_trail[0].alpha, 50.0f);
    }
}

// ---- 622: storm sprite ----

TEST_F(HighRangeSpecialCasesTest, TheStormSpriteIsLaunchedWithItsSoundAtFrameZeroOnly) {
    WriteEffectSprite("썬더스톰");
    CMorEffect& effect = LaunchLong(622);
    HearWaves({"effect\\EF_ThunderStorm.wav"});
    // The player is moved after the launch, so the effect's x of 2 checked below shows that the
    // effect was brought to its owner during the run.
    PlacePlayer(2.0f, 0.0f, 5.0f);
    const std::vector<int32_t> soundFrames = SoundFrames(effect, 0, 3, [&] { effect.StormSprite(); });
    EXPECT_EQ(soundFrames, (std::vector<int32_t>{0}));
    EXPECT_FLOAT_EQ(effect.m_pos.x, 2.0f);
    const std::vector<CEffectPrim*> prims = Prims(effect);
    // One primitive after all the frames run shows that the later frames launched none.
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& sprite = *prims[0];
    EXPECT_EQ(sprite.m_primId, 5);
    // The effect's own duration, as set by LaunchLong.
    EXPECT_EQ(sprite.m_lifeTime, 500);
    EXPECT_EQ(sprite.m_renderFlags, 0x201);
    EXPECT_EQ(sprite.m_flags, 0x200u);
    EXPECT_FLOAT_EQ(sprite.m_relPos.y, -4.5f);
    EXPECT_EQ(sprite.m_animDelay, 2);
    EXPECT_FLOAT_EQ(sprite.m_scale, 2.5f);
    EXPECT_TRUE(HoldsEffectSprite(sprite, "썬더스톰"));
    EXPECT_FLOAT_EQ(sprite.m_trail[0].scale, 2.5f);
}

// ---- 1051: four rotating textures ----

TEST_F(HighRangeSpecialCasesTest, FourRotatingTexturesStartAQuarterTurnApart) {
    CMorEffect& effect = LaunchLong(1051);
    const std::vector<CEffectPrim*> prims = RunCase(effect, 0, &CMorEffect::FourRotatingTextures);
    ASSERT_EQ(prims.size(), 4u);
    for (size_t k = 0; k < prims.size(); ++k) {
        SCOPED_TRACE(k);
        const CEffectPrim& prim = *prims[k];
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(prim.m_primId, 171);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_EQ(prim.m_lifeTime, 500);
        EXPECT_EQ(layer.state, 1);
        // The start angles are 0, 90, 180 and 270 for k from 0 to 3. The other values checked here
        // are the same for all four.
        EXPECT_FLOAT_EQ(layer.values[6], 90.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(layer.values[7], -8.0f);
        EXPECT_FLOAT_EQ(layer.values[5], 0.0f);
        EXPECT_FLOAT_EQ(layer.values[8], 0.0f);
        EXPECT_FLOAT_EQ(layer.fvalue, 8.0f);
        EXPECT_EQ(layer.bytes[0], 1);
        EXPECT_EQ(layer.alpha, 0);
        EXPECT_EQ(prim.m_numTexture, 1);
        EXPECT_EQ(TextureOf(prim), "effect\\lg_kings_grace.tga");
    }
    EXPECT_TRUE(RunCase(effect, 1, &CMorEffect::FourRotatingTextures).empty());
}

// ---- 1448: frost runes; 1286: storm rain ----

struct HighRangeManagerLaunchCase {
    // Written to the client's m_minEffect before the case runs; the case chooses the effect id by
    // it.
    int32_t minimalOption;
    // The id the case is expected to launch. The rain tests use this field too, for their rain
    // effect.
    int32_t shardEffect;
};

class HighRangeFrostRunesTest : public HighRangeSpecialCasesTest,
                                public ::testing::WithParamInterface<HighRangeManagerLaunchCase> {};

TEST_P(HighRangeFrostRunesTest, ShardsFallEvery40FramesAndTheRuneOnlyAtFrameZero) {
    // Must come before the case runs, since the shards are launched through the manager. A failure
    // ends the test here, before the instance is dereferenced.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    GetClientState().m_minEffect = GetParam().minimalOption;
    CMorEffect& effect = LaunchLong(1448);
    PlacePlayer(10.0f, -2.0f, 20.0f);
    // Distances below 5 are raised to 5.
    ScriptRandom({3, 10, 16});
    // A reference to the live list, not a copy, so its size grows from 3 to 6 as later frames are
    // run.
    const std::deque<CEffectMgr::LaunchedEffect>& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    const std::vector<CEffectPrim*> runes = RunCase(effect, 0, &CMorEffect::FrostRunes);
    ASSERT_EQ(launched.size(), 3u);
    // One scripted draw per shard, in launch order: 3 is raised to 5, while 10 and 16 stay as they
    // are.
    const float distances[] = {5.0f, 10.0f, 16.0f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The shards stand at 100, 200 and 300 degrees around the owner. The first, at distance 5,
        // has x = 10 + 5 * cos(100), about 9.13, and z = 20 - 5 * sin(100), about 15.08.
        const double angle = 100.0 * static_cast<double>(i + 1);
        EXPECT_EQ(launched[i].ownerId, CEffectMgr::kNoOwner);
        EXPECT_EQ(launched[i].effectId, GetParam().shardEffect);
        EXPECT_NEAR(launched[i].position.x, 10.0 + distances[i] * HighRangeSpecialCos(angle), 1e-3);
        EXPECT_FLOAT_EQ(launched[i].position.y, -2.0f);
        EXPECT_NEAR(launched[i].position.z, 20.0 - distances[i] * HighRangeSpecialSin(angle), 1e-3);
        EXPECT_EQ(launched[i].secondId, 0);
        EXPECT_EQ(launched[i].level, -1);
        EXPECT_EQ(launched[i].flag, 0);
    }
    ASSERT_EQ(runes.size(), 1u);
    const CEffectPrim& rune = *runes[0];
    EXPECT_EQ(rune.m_primId, 15);
    EXPECT_EQ(rune.m_lifeTime, 500);
    // Only this bit is checked; the other flags may have any value.
    EXPECT_EQ(rune.m_flags & 0x800u, 0x800u);
    EXPECT_FLOAT_EQ(rune.m_yawSpeed, 2.5f);
    EXPECT_FLOAT_EQ(rune.m_roll, 90.0f);
    EXPECT_FLOAT_EQ(rune.m_width, 40.0f);
    EXPECT_FLOAT_EQ(rune.m_height, 40.0f);
    EXPECT_FLOAT_EQ(rune.m_widthSpeed, -1.0f);
    EXPECT_FLOAT_EQ(rune.m_heightSpeed, -1.0f);
    EXPECT_EQ(rune.m_changeFrame, 20);
    EXPECT_FLOAT_EQ(rune.m_chgWidthSpeed, 0.0f);
    EXPECT_FLOAT_EQ(rune.m_chgHeightSpeed, 0.0f);
    EXPECT_FLOAT_EQ(rune.m_chgWidthAccel, 0.0f);
    EXPECT_FLOAT_EQ(rune.m_chgHeightAccel, 0.0f);
    EXPECT_EQ(rune.m_red, 254);
    EXPECT_EQ(rune.m_green, 254);
    EXPECT_EQ(rune.m_blue, 254);
    EXPECT_EQ(TextureOf(rune), "effect\\new_jackfrost\\new_jackfrost_magicrune\\jack_magic_rune.tga");

    // RunCase reports primitives only, so this loop rules out a second rune. The unchanged launch
    // count after it rules out shards between frames 0 and 40.
    for (int32_t frame = 1; frame <= 39; ++frame) {
        EXPECT_TRUE(RunCase(effect, frame, &CMorEffect::FrostRunes).empty());
    }
    EXPECT_EQ(launched.size(), 3u);
    // Frame 40 brings three more shards but no rune, so the two have separate conditions.
    EXPECT_TRUE(RunCase(effect, 40, &CMorEffect::FrostRunes).empty());
    ASSERT_EQ(launched.size(), 6u);
    EXPECT_EQ(launched[5].effectId, GetParam().shardEffect);
}

// Option 2 expects the same id as option 0. Only the value 1 selects the other shard effect, so a
// plain test for non-zero would fail here.
INSTANTIATE_TEST_SUITE_P(MinimalOption, HighRangeFrostRunesTest,
                         ::testing::Values(HighRangeManagerLaunchCase{0, 1447},
                                           HighRangeManagerLaunchCase{1, 1544},
                                           HighRangeManagerLaunchCase{2, 1447}));

class HighRangeStormRainTest : public HighRangeSpecialCasesTest,
                               public ::testing::WithParamInterface<HighRangeManagerLaunchCase> {};

TEST_P(HighRangeStormRainTest, RainIsLaunchedAtTheOwnerEvery30Frames) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    GetClientState().m_minEffect = GetParam().minimalOption;
    CMorEffect& effect = LaunchLong(1286);
    // The owner's place counts, not the effect's.
    effect.m_pos = C3dVector{-50.0f, 0.0f, -50.0f};
    PlacePlayer(7.0f, 1.0f, 8.0f);
    const std::deque<CEffectMgr::LaunchedEffect>& launched = CEffectMgr::GetInstance()->GetLaunchedEffects();
    // Notes the frames on which the manager's list grew. Together with the total of 3 checked
    // afterwards, this shows exactly one launch on each of frames 0, 30 and 60.
    std::vector<int32_t> launchFrames;
    for (int32_t frame = 0; frame <= 61; ++frame) {
        const size_t before = launched.size();
        effect.m_stateCnt = frame;
        effect.StormRain();
        if (launched.size() != before) launchFrames.push_back(frame);
    }
    EXPECT_EQ(launchFrames, (std::vector<int32_t>{0, 30, 60}));
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0].effectId, GetParam().shardEffect);
    EXPECT_FLOAT_EQ(launched[0].position.x, 7.0f);
    EXPECT_FLOAT_EQ(launched[0].position.y, 1.0f);
    EXPECT_FLOAT_EQ(launched[0].position.z, 8.0f);
    EXPECT_EQ(launched[0].level, -1);
}

INSTANTIATE_TEST_SUITE_P(MinimalOption, HighRangeStormRainTest,
                         ::testing::Values(HighRangeManagerLaunchCase{0, 1285},
                                           HighRangeManagerLaunchCase{1, 1533}));

// ---- 1004: after-image copies ----

TEST_F(HighRangeSpecialCasesTest, OneGreyCopyOfTheOwnerIsAddedBehindItEveryFrame) {
    CMorEffect& effect = LaunchLong(1004);
    PlacePlayer(10.0f, 0.0f, 20.0f);
    // The fraction is there on purpose. The copy is expected as if the rotation were a whole 90
    // degrees; with 90.7 kept, z would be off by about 0.06, far outside the tolerance of 1e-4.
    Owner().m_rotation = 90.7f;
    for (int32_t frame = 0; frame < 100; ++frame) {
        effect.m_stateCnt = frame;
        effect.OwnerAfterImageCopy();
    }
    const std::vector<CHalluPC2*> copies = WorldObjects<CHalluPC2>();
    // One copy for each of the 100 calls. Nothing else is processed in between, so the earlier
    // copies are still in the world.
    ASSERT_EQ(copies.size(), 100u);
    // Facing 90 degrees: five units toward -x.
    EXPECT_NEAR(copies[0]->m_pos.x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(copies[0]->m_pos.y, 0.0f);
    EXPECT_NEAR(copies[0]->m_pos.z, 20.0f, 1e-4f);
    // The three low bytes are equal, 0xC0 each, which makes the grey. The first and last copies
    // have the same value, so the colour does not depend on the frame.
    EXPECT_EQ(copies[0]->m_color, 0x64C0C0C0u);
    EXPECT_EQ(copies[99]->m_color, 0x64C0C0C0u);
}

TEST_F(HighRangeSpecialCasesTest, AnOwnerThatIsNoCharacterGetsNoAfterImageCopy) {
    auto* monster = new CNpc();
    monster->m_job = 1002;
    m_world.AddObject(monster);
    // Launched on the monster itself, so that the effect's owner is a CNpc and not the player the
    // other tests use.
    CMorEffect* effect = monster->LaunchEffect(1004, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(effect, nullptr);
    effect->OwnerAfterImageCopy();
    EXPECT_TRUE(WorldObjects<CHalluPC2>().empty());
}

// ---- 1602 to 1606: plant monsters ----

TEST_F(HighRangeSpecialCasesTest, EachPlantEffectLeavesItsPlantWhereTheEffectStandsAtFrameZero) {
    struct PlantCase {
        int32_t id;
        int32_t job;
    };
    // The jobs do not rise with the ids: 1602 gives 1080 but 1606 gives 1078. The pairs therefore
    // need a lookup and cannot be worked out from an offset.
    const PlantCase cases[] = {{1602, 1080}, {1603, 1079}, {1604, 1081}, {1605, 1082}, {1606, 1078}};
    PlacePlayer(1.0f, 0.0f, 1.0f);
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.id);
        CMorEffect& effect = LaunchLong(c.id);
        // The effect's own place, not the owner's.
        effect.m_pos = C3dVector{30.0f, -1.0f, static_cast<float>(c.id)};
        // Plants of the earlier rounds stay in the world, so each round checks for one more than
        // before. The z taken from the effect id differs in every round, so an older plant cannot
        // pass for the new one.
        const size_t before = WorldObjects<CHalluPlant>().size();
        for (int32_t frame = 0; frame <= 3; ++frame) {
            effect.m_stateCnt = frame;
            effect.PlantMonster();
        }
        const std::vector<CHalluPlant*> plants = WorldObjects<CHalluPlant>();
        ASSERT_EQ(plants.size(), before + 1);
        // Relies on the world adding new objects at the end of its list.
        const CHalluPlant& plant = *plants.back();
        EXPECT_EQ(plant.m_job, c.job);
        EXPECT_FLOAT_EQ(plant.m_pos.x, 30.0f);
        EXPECT_FLOAT_EQ(plant.m_pos.z, static_cast<float>(c.id));
    }
}

// ---- 605, 652 to 654: owner messages ----

// An owner that notes the messages it is sent.
class HighRangeMessageOwner : public CAbleToMakeEffect {
public:
    struct Message {
        int32_t id;
        intptr_t values[4];
    };
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        // Notes only messages without a sender, the way the effect's message is expected to
        // arrive. Every message, noted or not, still goes on to the base class, so the owner
        // behaves as usual.
        if (sender == nullptr) m_messages.push_back({message, {value1, value2, value3, value4}});
        return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    }
    std::vector<Message> m_messages;
};

TEST_F(HighRangeSpecialCasesTest, Effect605EndsTheOwnersEffect604AtFrameZero) {
    CMorEffect& removed = LaunchLong(604);
    CMorEffect& effect = LaunchLong(605);
    ASSERT_TRUE(Owner().HasEffect(604));
    effect.m_stateCnt = 0;
    effect.RemoveOwnerEffect();
    EXPECT_FALSE(Owner().HasEffect(604));
    // The effect object is still there after its removal from the owner; it has only lost its
    // owner pointer.
    EXPECT_EQ(removed.m_owner, nullptr);

    // Launched again so that there is something to remove: on frame 1 the case must leave it
    // alone.
    LaunchLong(604);
    effect.m_stateCnt = 1;
    effect.RemoveOwnerEffect();
    EXPECT_TRUE(Owner().HasEffect(604));
}

TEST_F(HighRangeSpecialCasesTest, Effects652To654SendTheOwnerAColouredNumberAtFrameZero) {
    auto* owner = new HighRangeMessageOwner();
    m_world.AddObject(owner);
    HearWaves({"effect\\EF_hit2.wav"});
    struct MessageCase {
        int32_t id;
        uint32_t colour;
        // The number of frames on which the sound is heard, not a sound id.
        size_t sounds;
    };
    const MessageCase cases[] = {{652, 0xFFFF0000u, 1}, {653, 0xFFFF0000u, 0}, {654, 0xFFFF00FFu, 0}};
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.id);
        owner->m_messages.clear();
        // The owner stands at the origin for the launch and is moved to (4, 0, 3) before the case
        // runs. The effect's x then tells whether it followed its owner: 4 if it did, 0 if not.
        owner->m_pos = C3dVector{0.0f, 0.0f, 0.0f};
        CMorEffect* effect = owner->LaunchEffect(c.id, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr);
        owner->m_pos = C3dVector{4.0f, 0.0f, 3.0f};
        const std::vector<int32_t> soundFrames =
            SoundFrames(*effect, 0, 2, [&] { effect->SendOwnerColourMessage(); });
        EXPECT_EQ(soundFrames.size(), c.sounds);
        // Only 652 moves to the owner before its sound.
        EXPECT_FLOAT_EQ(effect->m_pos.x, c.id == 652 ? 4.0f : 0.0f);
        ASSERT_EQ(owner->m_messages.size(), 1u);
        const HighRangeMessageOwner::Message& message = owner->m_messages[0];
        EXPECT_EQ(message.id, 88);
        EXPECT_EQ(message.values[0], 1);
        // Compared as 32 bits, because a colour with its top bit set may be sign-extended or
        // negative when carried in an intptr_t.
        EXPECT_EQ(static_cast<uint32_t>(message.values[1]), c.colour);
        EXPECT_EQ(message.values[2], 114);
        EXPECT_EQ(message.values[3], 0);
    }
}

// ---- 812: the late colour ----

struct HighRangeLateColourCase {
    int32_t frame;
    int32_t isCharacter;
    int32_t healthState;
    bool coloured;
};

TEST_F(HighRangeSpecialCasesTest, APoisonedCharacterTurnsPaleVioletFromFrame61) {
    // The first two rows fix the limit between frames 60 and 61. The health states 1 and 3 count
    // and 2 does not, which fits a test of the lowest bit and not a comparison with 1. In the last
    // row the state fits, but the owner is no character.
    const HighRangeLateColourCase cases[] = {
        {60, 1, 1, false}, {61, 1, 1, true}, {500, 1, 3, true}, {61, 1, 2, false}, {61, 0, 1, false},
    };
    for (const HighRangeLateColourCase& c : cases) {
        SCOPED_TRACE(c.frame);
        CMorEffect& effect = LaunchLong(812);
        // All rounds share one player, and a coloured round leaves both the colour and the lock
        // changed, so both are set anew each time.
        Owner().m_color = 0xFF102030u;
        Owner().m_colorLocked = 0;
        Owner().m_isCharacter = c.isCharacter;
        Owner().m_healthState = c.healthState;
        effect.m_stateCnt = c.frame;
        effect.LateColour();
        EXPECT_EQ(Owner().m_colorLocked, c.coloured ? 1 : 0);
        EXPECT_EQ(Owner().m_color, c.coloured ? 0xFFFF80FFu : 0xFF102030u);
    }
}

// ---- 1122, 1131: frame loops ----

TEST_F(HighRangeSpecialCasesTest, FrameLoopsStartAgainOneFrameBeforeTheirTableDuration) {
    struct LoopCase {
        int32_t id;
        int32_t frame;
        int32_t after;
    };
    // The 1131 table duration is 99, so the restart comes at 98: frame 97 is kept and 98 becomes
    // 0. Frame 150 also becomes 0, so the limit is "at or above", not an exact match.
    const LoopCase cases[] = {
        {1131, 0, 0},        {1131, 97, 97}, {1131, 98, 0}, {1131, 150, 0}, {1122, 99999997, 99999997},
        {1122, 99999998, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at frame " + std::to_string(c.frame));
        // Launch and not LaunchLong, because a duration of 500 would hide the table value this
        // rule depends on.
        CMorEffect& effect = Launch(c.id);
        effect.m_stateCnt = c.frame;
        effect.FrameLoop();
        EXPECT_EQ(effect.m_stateCnt, c.after);
    }
}

TEST_F(HighRangeSpecialCasesTest, Effect1131NeverRunsOutWhileItsDurationIsTheTableValue) {
    CMorEffect& effect = Launch(1131);
    // The limits of 97 and 98 in both loop tests follow from this value; if the table changes,
    // they must change with it.
    ASSERT_EQ(effect.m_duration, 99);
    int32_t highest = 0;
    // A lap runs through the frames 0 to 97, which is 98 calls, so 300 calls cover several
    // restarts.
    for (int32_t call = 0; call < 300; ++call) {
        effect.FrameLoop();
        highest = std::max(highest, effect.m_stateCnt);
        // What the frame process does after the case.
        effect.m_stateCnt += 1;
        // The count reaches 98 at most after the step, one below the duration of 99, so the
        // effect's end is never reached.
        ASSERT_LT(effect.m_stateCnt, effect.m_duration) << call;
    }
    // The call that sees 98 starts again at 0 before the case goes on.
    EXPECT_EQ(highest, 97);
}

}  // namespace
