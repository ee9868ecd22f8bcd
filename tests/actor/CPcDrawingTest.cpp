#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/CPc.h"
#include "actor/CameraAngles.h"
#include "actor/LayerDrawing.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "resource/CActRes.h"
#include "script/CLuaBridge.h"
#include "support/GraphicsFixture.h"

namespace {

struct Launch {
    int32_t effect;
    int32_t duration;
    int32_t value;
    float x;

    bool operator==(const Launch&) const = default;
};

class RecordingLaunch : public SkillEffectLaunch {
public:
    void MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t duration,
                                 int32_t value) override {
        launches.push_back({effectId, duration, value, position.x});
    }
    std::vector<Launch> launches;
};

class CPcDrawingTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        SetSkillEffectLaunch(&m_launch);
    }
    void TearDown() override {
        SetSkillEffectLaunch(nullptr);
        GetClientState().m_luaState = nullptr;
        GraphicsFixture::TearDown();
    }

    // The direction the footprint of a step from (x0, 0) to (x1, 0) carries.
    static int32_t Direction(float x0, float x1) {
        const float heading = AngleBetween(x0, 0.0f, x1, 0.0f);
        return static_cast<int32_t>(heading > 224.0f ? heading + 135.0f - 360.0f : heading + 135.0f);
    }

    RecordingLaunch m_launch;
    CPc m_pc;
};

struct FootprintCase {
    int32_t kind;
    uint8_t secondEffectStep;
    int32_t firstStep;
    int32_t roundSteps;
    int32_t firstEffect;
    int32_t secondEffect;
    bool marks;
};

TEST_F(CPcDrawingTest, FootprintsAreLeftTwiceARoundWhereTheCharacterWalkedOn) {
    // The second kind marks only while the second draw-effect step is above 7.
    const FootprintCase cases[] = {
        {1, 0, 12, 24, 326, 327, true},
        {2, 8, 7, 14, 447, 448, true},
        {2, 7, 7, 14, 447, 448, false},
    };
    for (const FootprintCase& c : cases) {
        m_launch.launches.clear();
        m_pc.m_footprintStep = 0;
        m_pc.m_footprintPos = C3dVector();
        m_pc.m_secondEffectStep = c.secondEffectStep;
        for (int32_t step = 1; step <= c.roundSteps + c.firstStep; ++step) {
            m_pc.m_pos.x = static_cast<float>(step);
            m_pc.FootprintStep(c.kind);
        }
        // Each mark heads from the last marked place to the current one.
        std::vector<Launch> expected;
        if (c.marks) {
            expected = {
                {c.firstEffect, 333, Direction(0.0f, 1.0f), static_cast<float>(c.firstStep)},
                {c.secondEffect, 333, Direction(0.0f, 1.0f), static_cast<float>(c.roundSteps)},
                {c.firstEffect, 333, Direction(0.0f, 1.0f), static_cast<float>(c.roundSteps + c.firstStep)},
            };
        }
        EXPECT_EQ(m_launch.launches, expected) << "kind " << c.kind << " step " << int{c.secondEffectStep};
        EXPECT_EQ(m_pc.m_footprintStep, c.firstStep);
        // The marked place moves on whether or not a mark is left.
        EXPECT_EQ(m_pc.m_footprintPos.x, static_cast<float>(c.roundSteps + c.firstStep));
    }
}

TEST_F(CPcDrawingTest, StandingStillLeavesNoFootprint) {
    m_pc.m_pos = C3dVector(5.0f, 0.0f, 5.0f);
    m_pc.m_footprintPos = m_pc.m_pos;
    for (int32_t step = 0; step < 30; ++step) m_pc.FootprintStep(1);
    EXPECT_TRUE(m_launch.launches.empty());
    EXPECT_EQ(m_pc.m_footprintStep, 6);
}

TEST_F(CPcDrawingTest, RenderStepsTheFootprintsOfTheStateBitAndTheDrawFlagEvenWhenInvisible) {
    m_pc.m_visible = 0;
    m_pc.m_effectState = 1u << 14;
    m_pc.m_drawFlags = 0x8000;
    m_pc.m_pos.x = 3.0f;
    m_pc.Render(C3dMatrix());
    // One step of each kind shares the one counter.
    EXPECT_EQ(m_pc.m_footprintStep, 2);
}

struct RobeCase {
    int32_t robe;
    uint8_t helmRobe;
    int32_t action;
    int32_t phase;
    int32_t counterAfter;
};

TEST_F(CPcDrawingTest, RobePassCountsItsSlotOnlyWhenTheRobeBelongsToTheOtherPass) {
    CLuaBridge lua;
    lua.Init();
    ASSERT_EQ(
        luaL_dostring(lua.GetState(), "function DrawOnTop(robe, sex, job, action, frame) return false end"),
        0);
    GetClientState().m_luaState = &lua;
    GetClientState().m_bNewDrawOnTop = 0;
    // Behind the character (the script's answer): pass 1 only counts; pass 0
    // finds no robe files and draws nothing. No robe, a helm robe or a dead
    // action take no slot at all.
    const RobeCase cases[] = {
        {5, 0, 0, 1, 1}, {5, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {5, 1, 0, 1, 0}, {5, 0, 66, 1, 0},
    };
    for (const RobeCase& c : cases) {
        m_pc.m_robe = c.robe;
        m_pc.m_isHelmRobe = c.helmRobe;
        m_pc.m_curAction = c.action;
        int32_t counter = 0;
        m_pc.DrawRobe(c.phase, C3dMatrix(), &counter, C3dVector(0.0f, 0.0f, 100.0f), 320.0f, 240.0f, 1.0f,
                      1.0f, 0.01f);
        EXPECT_EQ(counter, c.counterAfter)
            << c.robe << " " << int{c.helmRobe} << " " << c.action << " " << c.phase;
    }
}

struct RiderCase {
    int32_t action;
    int32_t frame;
    int32_t sex;
    int32_t substitute;  // -1: none
};

TEST_F(CPcDrawingTest, RidersOutOfTheSaddleTurnTheHeadWithStandActionsDuringAttacks) {
    const RiderCase cases[] = {
        {88, 4, 0, 6}, {88, 5, 0, 5},  {89, 3, 0, -1}, {90, 4, 0, 6},  {91, 5, 0, 7},
        {92, 4, 0, 2}, {93, 5, 0, 1},  {94, 4, 0, 2},  {95, 5, 0, 3},  {88, 3, 1, 6},
        {89, 4, 1, 5}, {88, 5, 1, -1}, {95, 3, 1, 2},  {96, 1, 0, 0},  {97, 1, 1, 0},
        {98, 1, 0, 6}, {99, 1, 0, 6},  {100, 1, 0, 2}, {96, 2, 0, -1}, {87, 4, 0, -1},
    };
    CActRes act;
    m_pc.m_job = 4047;
    ASSERT_EQ(m_pc.GetDisplayJob(), 4047);
    for (const RiderCase& c : cases) {
        m_pc.m_curAction = c.action;
        m_pc.m_curFrame = c.frame;
        m_pc.m_sex = c.sex;
        for (int32_t layer = LAYER_BODY; layer <= LAYER_WEAPON; ++layer) {
            int32_t altAction = -1;
            int32_t altMotion = -1;
            bool useAlt = true;
            EXPECT_NE(m_pc.PickLayerMotion(layer, &act, &altAction, &altMotion, &useAlt), nullptr);
            const bool headLayer = layer >= LAYER_HEAD && layer <= LAYER_HEADGEAR3;
            const int32_t expected = headLayer ? c.substitute : -1;
            EXPECT_EQ(useAlt, expected != -1) << c.action << " " << c.frame << " " << c.sex << " " << layer;
            if (expected != -1) {
                EXPECT_EQ(altAction, expected) << c.action << " " << c.frame << " " << c.sex;
                EXPECT_EQ(altMotion, c.frame);
            }
        }
    }
}

TEST_F(CPcDrawingTest, MountedRidersAndOtherJobsKeepTheirOwnMotion) {
    CActRes act;
    m_pc.m_curAction = 88;
    m_pc.m_curFrame = 4;
    m_pc.m_sex = 0;
    bool useAlt = true;
    m_pc.m_job = 4001;
    m_pc.PickLayerMotion(LAYER_HEAD, &act, nullptr, nullptr, &useAlt);
    EXPECT_FALSE(useAlt);
    m_pc.m_job = 4047;
    m_pc.m_riding = 1;
    useAlt = true;
    m_pc.PickLayerMotion(LAYER_HEAD, &act, nullptr, nullptr, &useAlt);
    EXPECT_FALSE(useAlt);
    EXPECT_EQ(m_pc.PickLayerMotion(LAYER_HEAD, nullptr, nullptr, nullptr, &useAlt), nullptr);
}

struct IgnoredRidingCase {
    int32_t riding;
    uint32_t effectState;
    int32_t baseAction;
    int32_t kind;
    int32_t headgearBottom;
    int32_t headgearTop;
    int32_t headgearMid;
    bool ignored;
};

TEST_F(CPcDrawingTest, MountedPosesLeaveOutTheHeadgearsTheScriptOrTheListName) {
    CLuaBridge lua;
    lua.Init();
    ASSERT_EQ(luaL_dostring(lua.GetState(),
                            "TB_Layer_Priority = { IsIgnoredRidingState = function(id) return id == 777 end }"),
              0);
    GetClientState().m_luaState = &lua;
    const IgnoredRidingCase cases[] = {
        // The script answers for the headgear of the asked layer only.
        {1, 0, 0, LAYER_HEADGEAR1, 777, 0, 0, true},
        {1, 0, 0, LAYER_HEADGEAR2, 0, 777, 0, true},
        {1, 0, 0, LAYER_HEADGEAR3, 0, 0, 777, true},
        {1, 0, 0, LAYER_HEADGEAR2, 777, 0, 0, false},
        // Each mount bit counts as riding; other bits do not.
        {0, 1u << 5, 8, LAYER_HEADGEAR1, 777, 0, 0, true},
        {0, 1u << 22, 16, LAYER_HEADGEAR1, 777, 0, 0, true},
        {0, 1u << 26, 64, LAYER_HEADGEAR1, 777, 0, 0, true},
        {0, 1u << 20, 0, LAYER_HEADGEAR1, 777, 0, 0, false},
        {0, 0, 0, LAYER_HEADGEAR3, 0, 0, 1582, false},
        // Only the standing, walking, seated and dead poses.
        {1, 0, 24, LAYER_HEADGEAR1, 777, 0, 0, false},
        {1, 0, 88, LAYER_HEADGEAR3, 0, 0, 1818, false},
        // The built-in middle headgears, on the middle layer only.
        {1, 0, 0, LAYER_HEADGEAR3, 0, 0, 1582, true},
        {1, 0, 8, LAYER_HEADGEAR3, 0, 0, 1818, true},
        {1, 0, 0, LAYER_HEADGEAR2, 0, 0, 1582, false},
        {1, 0, 0, LAYER_HEADGEAR3, 0, 0, 1583, false},
    };
    for (const IgnoredRidingCase& c : cases) {
        m_pc.m_riding = c.riding;
        m_pc.m_effectState = c.effectState;
        m_pc.m_baseAction = c.baseAction;
        m_pc.m_headgearBottom = c.headgearBottom;
        m_pc.m_headgearTop = c.headgearTop;
        m_pc.m_headgearMid = c.headgearMid;
        EXPECT_EQ(m_pc.IsIgnoredRidingState(c.kind), c.ignored)
            << c.riding << " " << c.effectState << " " << c.baseAction << " " << c.kind;
    }
}

TEST_F(CPcDrawingTest, WithoutDataScriptsOnlyTheListedMiddleHeadgearsAreLeftOut) {
    m_pc.m_riding = 1;
    m_pc.m_baseAction = 0;
    m_pc.m_headgearMid = 1705;
    EXPECT_TRUE(m_pc.IsIgnoredRidingState(LAYER_HEADGEAR3));
    m_pc.m_headgearBottom = 777;
    EXPECT_FALSE(m_pc.IsIgnoredRidingState(LAYER_HEADGEAR1));
}

}  // namespace
