/*
 * Steps the fading copies of a character frame by frame and checks how long they live, what their
 * messages do to colour and alpha, and what they take from their source. A test puts a source into
 * the fixture's world, builds a copy from it, sends it messages and calls OnProcess until it
 * answers false. The world hangs on the live game mode, where copies look for their source and
 * launch effects. Copies built in a test belong to that test; spawned illusions stand in the world
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CBlurPC.h"
#include "actor/CHalluNPC.h"
#include "actor/CHalluPC.h"
#include "actor/CNpc.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// A world on a live game mode: copies find their sources in it and launch
// their effects into it.
class CHalluCopyTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Goes on top of the services of the base fixture, so it has to come after the base SetUp,
        // and TearDown takes it off before the base is torn down.
        m_halluFileServices =
            std::make_unique<testkit::ScopedServices>(platform::Services{.files = &m_halluFiles});
        ResetClientStateForTests();
        InitDegreeTables();
        m_clock.AdvanceMilliseconds(20000);
        m_savedMode = g_liveGameMode;
        m_mode.m_world = &m_world;
        SetLiveGameMode(&m_mode);
    }
    void TearDown() override {
        m_world.ClearObjects();
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
        m_halluFileServices.reset();
        GraphicsFixture::TearDown();
    }

    // A character in the world, posed and placed.
    CPc& AddSource(int32_t id) {
        // The world takes the pointer and no test deletes it. The pose values differ from one
        // another so that a mixed-up field shows in the copy tests.
        auto* source = new CPc();
        source->m_id = id;
        source->m_pos = C3dVector(12.0f, 3.0f, 40.0f);
        source->m_curAction = 19;
        source->m_baseAction = 16;
        source->m_curFrame = 5;
        source->m_zoom = 1.25f;
        source->m_headgearTop = 17;
        m_world.AddActor(source);
        return *source;
    }

    CGameMode m_mode;
    // Built with the address of m_mode, so the mode has to be declared first; it is then also
    // destroyed after the world.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;

    // An empty client folder: every sprite load fails quietly.
    testkit::TempFolder m_halluClient;
    platform::PosixFileSystem m_halluFiles{m_halluClient.Path()};
    std::unique_ptr<testkit::ScopedServices> m_halluFileServices;
};

// Calls OnProcess until it answers false (at most `limit` calls) and gives
// the number of the call that did, 0 when none did.
int32_t HalluCallThatEnds(CGameObject& copy, int32_t limit) {
    for (int32_t call = 1; call <= limit; ++call) {
        if (!copy.OnProcess()) return call;
    }
    return 0;
}

struct HalluFadeCase {
    std::string name;
    std::function<std::unique_ptr<CGameObject>(CPc&)> make;
    std::function<void(CGameObject&)> prepare;
    int32_t endingCall;  // 0: never ends
};

// A copy ends on the call where its alpha is smaller than the step. Untinted: 255 less 15 times 16
// leaves 15, so call 16 ends it. Tinted: alpha 180 and step 8 leave 4 after 22 calls, so call 23
// does. Alpha 0 ends at once, and a step of 0 takes nothing away, so 1000 calls pass without an
// end.
TEST_F(CHalluCopyTest, FadingCopiesLastAsLongAsTheirAlphaAllowsTheStep) {
    const auto blur = [](CPc& source) { return std::make_unique<CBlurPC>(source); };
    const auto red = [](CPc& source) { return std::make_unique<CHalluPC2>(source); };
    const auto none = [](CGameObject&) {};
    const auto tint = [](CGameObject& copy) { copy.SendMsg(nullptr, 0, 90, 90, 90, 0); };
    // Message 1 carries an alpha mask and then a new step: mask 0 clears the alpha here, while
    // mask 0xFF in the next lambda keeps it and sets the step to 0.
    const auto vanish = [](CGameObject& copy) { copy.SendMsg(nullptr, 1, 0, 16, 0, 0); };
    const auto frozen = [](CGameObject& copy) { copy.SendMsg(nullptr, 1, 0xFF, 0, 0, 0); };
    const std::vector<HalluFadeCase> cases = {
        {"after-image", blur, none, 16},        {"tinted after-image", blur, tint, 23},
        {"masked to nothing", blur, vanish, 1}, {"step 0", blur, frozen, 0},
        {"red after-image", red, none, 16},     {"tinted red after-image", red, tint, 23},
    };
    CPc& source = AddSource(3001);
    for (const HalluFadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGameObject> copy = c.make(source);
        c.prepare(*copy);
        EXPECT_EQ(HalluCallThatEnds(*copy, 1000), c.endingCall);
    }
}

TEST_F(CHalluCopyTest, AfterImageLosesSixteenAlphaPerFrameAndKeepsItsColour) {
    CPc& source = AddSource(3002);
    CBlurPC copy(source);
    copy.SetARGB(255, 10, 20, 30);
    for (int32_t fade = 1; fade <= 15; ++fade) {
        ASSERT_TRUE(copy.OnProcess());
        EXPECT_EQ(copy.GetAlpha(), 255 - 16 * fade);
    }
    EXPECT_EQ(copy.GetAlpha(), 15);
    EXPECT_EQ(copy.GetRed(), 10);
    EXPECT_EQ(copy.GetBlue(), 30);
}

struct HalluTimerCase {
    std::string name;
    std::function<std::unique_ptr<CAbleToMakeEffect>(CPc&)> make;
    bool tinted;
};

// The first 107 calls leave the alpha alone, then one step goes every fourth call from 108 on.
// Untinted: 255 / 16 gives 15 fades, the last on 108 + 14 * 4 = 164, and call 165 ends. Tinted:
// 180 / 8 gives 22 fades, the last on 108 + 21 * 4 = 192, and call 193 ends, within the limit of
// 400.
TEST_F(CHalluCopyTest, IllusionsStayOpaqueThenFadeEveryFourthFrameWithOneEffect) {
    const std::vector<HalluTimerCase> cases = {
        {"character illusion", [](CPc& source) { return std::make_unique<CHalluPC>(source); }, false},
        {"monster illusion", [](CPc& source) { return std::make_unique<CHalluNPC>(source); }, false},
        {"tinted character illusion", [](CPc& source) { return std::make_unique<CHalluPC>(source); }, true},
    };
    CPc& source = AddSource(3003);
    for (const HalluTimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAbleToMakeEffect> copy = c.make(source);
        if (c.tinted) copy->SendMsg(nullptr, 0, 255, 255, 255, 0);
        const uint8_t startAlpha = copy->GetAlpha();
        const int32_t step = c.tinted ? 8 : 16;
        std::vector<int32_t> fadeCalls;
        int32_t effectCall = 0;
        int32_t endingCall = 0;
        for (int32_t call = 1; call <= 400 && endingCall == 0; ++call) {
            const uint8_t before = copy->GetAlpha();
            // Effects are launched into the world, so a change in its object count across
            // OnProcess marks the call that launched one.
            const size_t objects = m_world.GetObjects().size();
            if (!copy->OnProcess()) {
                endingCall = call;
                break;
            }
            if (copy->GetAlpha() != before) {
                EXPECT_EQ(before - copy->GetAlpha(), step);
                fadeCalls.push_back(call);
            }
            if (m_world.GetObjects().size() != objects) {
                EXPECT_EQ(effectCall, 0) << "a second effect on call " << call;
                effectCall = call;
            }
        }
        EXPECT_EQ(effectCall, 110);
        EXPECT_TRUE(copy->HasEffect(793));
        ASSERT_FALSE(fadeCalls.empty());
        EXPECT_EQ(fadeCalls.front(), 108);
        for (size_t i = 1; i < fadeCalls.size(); ++i) EXPECT_EQ(fadeCalls[i] - fadeCalls[i - 1], 4);
        const int32_t fades = startAlpha / step;
        EXPECT_EQ(static_cast<int32_t>(fadeCalls.size()), fades);
        EXPECT_EQ(endingCall, fadeCalls.back() + 1);
        if (!c.tinted) {
            EXPECT_EQ(endingCall, 165);
        }
    }
}

TEST_F(CHalluCopyTest, PlantLivesSixtyFramesWhateverItsMessages) {
    CHalluPlant plant;
    plant.SendMsg(nullptr, 0, 1, 2, 3, 0);
    EXPECT_EQ(plant.m_color, 0xB4010203u);
    plant.SendMsg(nullptr, 1, 0x0F, 0x10, 0, 0);
    EXPECT_EQ(plant.GetAlpha(), 0xB4 & 0x0F);
    // The mask left alpha 4 and the step is 16, which would end a fading copy on its first call.
    // The plant counts 60 frames instead and ends on the 61st.
    EXPECT_EQ(HalluCallThatEnds(plant, 1000), 61);
}

TEST_F(CHalluCopyTest, PlantIsAFixedMonsterPlacedAtTheOrigin) {
    CHalluPlant plant;
    EXPECT_EQ(plant.m_job, CHalluPlant::kPlantJob);
    EXPECT_EQ(plant.m_curAction, 4);
    EXPECT_EQ(plant.m_isIllusion, 1);
    EXPECT_EQ(plant.m_hasShadow, 0);
    EXPECT_EQ(plant.m_id, 0);
    EXPECT_FLOAT_EQ(plant.m_pos.z, 0.0f);
}

TEST_F(CHalluCopyTest, CopyMessagesTintMaskKeepAndFreeze) {
    CPc& source = AddSource(3004);
    CHalluPC copy(source);
    copy.SendMsg(nullptr, 0, 10, 20, 30, 0);
    // The packed colour is alpha, red, green, blue: 0xB4 is the tint's alpha 180, and 10, 20, 30
    // are 0x0A, 0x14, 0x1E. The step sits in the same top byte as the alpha, so 0x08000000 means
    // 8.
    EXPECT_EQ(copy.m_color, 0xB40A141Eu);
    EXPECT_EQ(copy.m_alphaStep, 0x08000000u);
    copy.SendMsg(nullptr, 1, 0x1F0, 3, 0, 0);  // only the low byte masks
    EXPECT_EQ(copy.GetAlpha(), 0xB4 & 0xF0);
    EXPECT_EQ(copy.m_alphaStep, 0x03000000u);
    // Message 2 carries the bits of a float in an integer argument: 0x40490FDB read as a float is
    // 3.14159274, not 1078530011 converted.
    copy.SendMsg(nullptr, 2, 0x40490FDB, 0, 0, 0);
    EXPECT_FLOAT_EQ(copy.m_msgValue, 3.14159274f);
    copy.SendMsg(nullptr, 3, 0, 0, 0, 0);
    EXPECT_EQ(copy.m_holdFrame, 1);

    CHalluPC2 redCopy(source);
    redCopy.SendMsg(nullptr, 0, 10, 20, 30, 0);
    // A red copy takes the tint's alpha and step but keeps its own colour instead of 10, 20, 30.
    EXPECT_EQ(redCopy.m_color, 0xB4FF3737u);
    EXPECT_EQ(redCopy.m_alphaStep, 0x08000000u);
}

TEST_F(CHalluCopyTest, CharacterCopiesTakeTheSourcesPlacePoseAndId) {
    CPc& source = AddSource(3005);
    CBlurPC blur(source);
    CHalluPC illusion(source);
    for (CPc* copy : std::vector<CPc*>{&blur, &illusion}) {
        EXPECT_EQ(copy->m_id, 3005);
        EXPECT_FLOAT_EQ(copy->m_pos.x, 12.0f);
        EXPECT_FLOAT_EQ(copy->m_pos.z, 40.0f);
        EXPECT_EQ(copy->m_curAction, 19);
        EXPECT_EQ(copy->m_baseAction, 16);
        EXPECT_EQ(copy->m_curFrame, 5);
        EXPECT_FLOAT_EQ(copy->m_zoom, 1.25f);
        EXPECT_EQ(copy->m_hasShadow, 0);
        // The source wears 17, so this 0 shows that the headgear is dropped and not copied.
        EXPECT_EQ(copy->m_headgearTop, 0);
    }
    EXPECT_EQ(blur.m_isIllusion, 0);
    EXPECT_EQ(illusion.m_isIllusion, 1);

    CHalluNPC monster(source);
    EXPECT_EQ(monster.m_id, 0);
    EXPECT_EQ(monster.m_isIllusion, 1);
    EXPECT_EQ(monster.m_curFrame, 5);
    EXPECT_EQ(monster.m_job, source.GetDisplayJob());
}

TEST_F(CHalluCopyTest, CopyFollowsTheSourcesShrinkPulseUntilTheSourceLeaves) {
    CPc& source = AddSource(3006);
    CBlurPC copy(source);
    copy.m_drawFlags = CRenderObject::kDrawAdditive;
    ASSERT_TRUE(copy.OnProcess());
    EXPECT_EQ(copy.m_drawFlags, CRenderObject::kDrawAdditive);

    // The copy takes over the pulse flag alone: the source's hop flag is left out, and the copy's
    // own additive flag is overwritten.
    source.m_drawFlags = CRenderObject::kDrawShrinkPulse | CRenderObject::kDrawHop;
    ASSERT_TRUE(copy.OnProcess());
    EXPECT_EQ(copy.m_drawFlags, CRenderObject::kDrawShrinkPulse);
    EXPECT_EQ(copy.m_shrinkPulse, 45);

    // The test does not touch source after this. The copy has to cope with a lookup that finds
    // nothing: it takes no flag and goes on fading.
    ASSERT_TRUE(m_world.RemoveActor(3006));
    copy.m_drawFlags = 0;
    const uint8_t alpha = copy.GetAlpha();
    ASSERT_TRUE(copy.OnProcess());
    EXPECT_EQ(copy.m_drawFlags, 0u);
    EXPECT_EQ(copy.GetAlpha(), alpha - 16);
}

TEST_F(CHalluCopyTest, AnotherActorWithTheSourcesIdIsNotTheSource) {
    CPc& source = AddSource(3007);
    CBlurPC copy(source);
    ASSERT_TRUE(m_world.RemoveActor(3007));
    CPc& stranger = AddSource(3007);
    // The newcomer has the same id and the flag a copy would take over, so a match by id alone
    // would show up in m_drawFlags.
    stranger.m_drawFlags = CRenderObject::kDrawShrinkPulse;
    copy.OnProcess();
    EXPECT_EQ(copy.m_drawFlags, 0u);
}

TEST_F(CHalluCopyTest, HidingEffectStatesStoreNoScreenPosition) {
    CPc& source = AddSource(3008);
    CBlurPC copy(source);
    // -77 is a marker that survives if Render stores no screen position. A cleared m_visible does
    // not stop the storing; an effect state with bit 2 or, for the monster copy, bit 6 does.
    copy.m_screenX = -77;
    copy.m_effectState = 1u << 2;
    copy.Render(C3dMatrix());
    EXPECT_EQ(copy.m_screenX, -77);

    copy.m_effectState = 0;
    copy.m_visible = 0;
    copy.Render(C3dMatrix());
    EXPECT_NE(copy.m_screenX, -77);

    CHalluNPC monster(source);
    monster.m_screenX = -77;
    monster.m_effectState = 1u << 6;
    monster.Render(C3dMatrix());
    EXPECT_EQ(monster.m_screenX, -77);
}

TEST_F(CHalluCopyTest, SpawnedIllusionStandsInTheWorldWithTheRecordsAlpha) {
    CGameActor::IllusionSpawn record;
    record.sex = 3;
    record.job = 7;
    record.pos = C3dVector(5.0f, 0.0f, 9.0f);
    record.alpha = 120;
    CGameActor* illusion = CGameActor::SpawnIllusionOf(record);
    ASSERT_NE(dynamic_cast<CHalluPC*>(illusion), nullptr);
    EXPECT_EQ(m_world.GetActors().back(), illusion);
    EXPECT_EQ(illusion->m_color, 0x78FFFFFFu);
    EXPECT_FLOAT_EQ(illusion->m_pos.x, 5.0f);
    EXPECT_EQ(illusion->m_sex, 1);
    EXPECT_EQ(illusion->m_isIllusion, 1);

    record.alpha = -1;
    EXPECT_EQ(CGameActor::SpawnIllusionOf(record)->GetAlpha(), 255);

    m_mode.m_world = nullptr;
    EXPECT_EQ(CGameActor::SpawnIllusionOf(record), nullptr);
    m_mode.m_world = &m_world;
}

}  // namespace
