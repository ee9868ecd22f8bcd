/*
 * Checks what a player character leaves on the screen: trail marks, the robe pass, head turns,
 * headgears left out while riding, the disguised and single body, and the effects on each layer.
 * The first fixture records effect launches. The second writes a small sprite and action file in
 * which an image's height identifies it, draws with them and reads the submitted quads back from
 * the renderer's lists. The third builds on the second and hands DrawLayerEffects one quad with
 * known corners. Render lists keep their content between draws, so a test with several cases
 * clears them or counts on the total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <utility>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "actor/CPc.h"
#include "actor/CameraAngles.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/GraphicsFixture.h"
#include "support/PlayerStatuses.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

struct Launch {
    int32_t effect;
    int32_t duration;
    int32_t value;
    float x;
    float z = 0.0f;

    // Lets whole launch lists be compared at once. Floats are compared exactly, which holds
    // because the walked positions are whole numbers.
    bool operator==(const Launch&) const = default;
};

class RecordingLaunch : public SkillEffectLaunch {
public:
    // Records the launch instead of making it; the y coordinate is not kept.
    void MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t duration,
                                 int32_t value) override {
        launches.push_back({effectId, duration, value, position.x, position.z});
    }
    std::vector<Launch> launches;
};

class CPcDrawingTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        InitDegreeTables();
        SetSkillEffectLaunch(&m_launch);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the global hook must not keep pointing at
        // it.
        SetSkillEffectLaunch(nullptr);
        // Tests set this to a bridge that lives in the test body, so the global must not carry it
        // into the next test.
        GetClientState().m_luaState = nullptr;
        GraphicsFixture::TearDown();
    }

    RecordingLaunch m_launch;
    CPc m_pc;
};

struct TrailCase {
    int32_t mode;
    uint8_t blink;
    int32_t period;
    int32_t firstEffect;
    int32_t secondEffect;
    bool marks;
};

TEST_F(CPcDrawingTest, TrailMarksAreLeftOnStepsPAnd2PInTurnWhereTheCharacterWalkedOn) {
    // Mode 2 marks only while the accessory blink counter is above its period 7.
    const TrailCase cases[] = {
        {1, 0, 12, 326, 327, true},
        {2, 8, 7, 447, 448, true},
        {2, 7, 7, 447, 448, false},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " blink " << int{c.blink});
        m_launch.launches.clear();
        m_pc.m_trailStep = 0;
        m_pc.m_trailLast = C3dVector();
        m_pc.m_secondEffectStep = c.blink;
        // In mode 1 the period is 12, so marks come at steps 12, 24 and 36 with effects 326, 327
        // and 326. The counter starts over after two periods, which is why 36 steps leave it at
        // 12.
        for (int32_t step = 1; step <= 3 * c.period; ++step) {
            m_pc.m_pos.x = static_cast<float>(step);
            m_pc.DropTrailEffect(c.mode);
        }
        // Walking toward +x: heading 0, passed on as 0 + 135.
        std::vector<Launch> expected;
        if (c.marks) {
            // Mark number k lies at x = k x period, because the character moves one unit per step.
            const auto at = [&c](int32_t steps) { return static_cast<float>(steps * c.period); };
            expected = {{c.firstEffect, 333, 135, at(1)},
                        {c.secondEffect, 333, 135, at(2)},
                        {c.firstEffect, 333, 135, at(3)}};
        }
        EXPECT_EQ(m_launch.launches, expected);
        EXPECT_EQ(m_pc.m_trailStep, c.period);
        // The last position moves on whether or not a mark is left.
        EXPECT_EQ(m_pc.m_trailLast.x, static_cast<float>(3 * c.period));
    }
}

TEST_F(CPcDrawingTest, TrailMarksAreTurnedToTheWholeDegreeHeadingPlus135) {
    // The heading is the first whole degree whose cosine the x part reaches,
    // mirrored to 360 - d when z is negative.
    const struct {
        float dx;
        float dz;
        int32_t angle;
    } cases[] = {
        {1.0f, 0.0f, 135},   // heading 0
        {-1.0f, 0.0f, 315},  // heading 180
        {3.0f, -4.0f, 81},   // cos d <= 0.6 first at 54: 306 + 135 - 360
        {-3.0f, 4.0f, 262},  // cos d <= -0.6 first at 127
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
        m_launch.launches.clear();
        // One short of mode 1's period of 12, so the single call below leaves the mark.
        m_pc.m_trailStep = 11;
        // Away from the origin, so that the heading can come only from the difference between the
        // two positions.
        m_pc.m_trailLast = C3dVector(10.0f, 0.0f, 20.0f);
        m_pc.m_pos = C3dVector(10.0f + c.dx, 0.0f, 20.0f + c.dz);
        m_pc.DropTrailEffect(1);
        ASSERT_EQ(m_launch.launches.size(), 1u);
        EXPECT_EQ(m_launch.launches[0].value, c.angle);
        EXPECT_EQ(m_launch.launches[0].effect, 326);
        EXPECT_FLOAT_EQ(m_launch.launches[0].x, 10.0f + c.dx);
        EXPECT_FLOAT_EQ(m_launch.launches[0].z, 20.0f + c.dz);
    }
}

TEST_F(CPcDrawingTest, ANegativeTrailCounterRestartsFromZeroAtTheCurrentPosition) {
    m_pc.m_trailStep = -40;
    m_pc.m_trailLast = C3dVector(-100.0f, 0.0f, -100.0f);
    m_pc.m_pos = C3dVector(5.0f, 0.0f, 5.0f);
    // A negative counter makes this call a restart: it sets the counter to 0, takes over the
    // current position and leaves no mark.
    m_pc.DropTrailEffect(1);
    EXPECT_EQ(m_pc.m_trailStep, 0);
    EXPECT_EQ(m_pc.m_trailLast, m_pc.m_pos);
    // Twelve steps on, the mark measures the walk from there: one unit toward -x.
    m_pc.m_pos.x = 4.0f;
    for (int32_t step = 0; step < 12; ++step) m_pc.DropTrailEffect(1);
    ASSERT_EQ(m_launch.launches.size(), 1u);
    // Moving from x 5 to 4 is heading 180, and 180 + 135 = 315. Measured from the old point at
    // -100, -100 the heading would be another.
    EXPECT_EQ(m_launch.launches[0].value, 315);
}

TEST_F(CPcDrawingTest, StandingStillLeavesNoTrail) {
    m_pc.m_pos = C3dVector(5.0f, 0.0f, 5.0f);
    m_pc.m_trailLast = m_pc.m_pos;
    // The counter runs on without movement: 30 steps are one full round of 24 and 6 more. The
    // marks are left out because the position equals the last one.
    for (int32_t step = 0; step < 30; ++step) m_pc.DropTrailEffect(1);
    EXPECT_TRUE(m_launch.launches.empty());
    EXPECT_EQ(m_pc.m_trailStep, 6);
}

TEST_F(CPcDrawingTest, RenderStepsTheTrailOfTheStateBitAndTheDrawFlagEvenWhenInvisible) {
    m_pc.m_visible = 0;
    // State bit 14 and draw flag 0x8000 each switch on one trail mode, and a single Render runs
    // both. Two steps are below the periods 7 and 12, so the counter alone shows that they ran.
    m_pc.m_effectState = 1u << 14;
    m_pc.m_drawFlags = 0x8000;
    m_pc.m_pos.x = 3.0f;
    m_pc.Render(C3dMatrix());
    // One step of each mode shares the one counter.
    EXPECT_EQ(m_pc.m_trailStep, 2);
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
    // The script answers false for every robe, which puts the robe behind the character whatever
    // the action or frame.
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
        // Starts at 0 for each row, so a 1 afterwards means that this call took one slot.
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
    // The frames that turn the head depend on the sex. In action 88, sex 0 gets action 6 at frame
    // 4 and 5 at frame 5, while sex 1 already gets 6 at frame 3 and nothing at frame 5.
    const RiderCase cases[] = {
        {88, 4, 0, 6}, {88, 5, 0, 5},  {89, 3, 0, -1}, {90, 4, 0, 6},  {91, 5, 0, 7},
        {92, 4, 0, 2}, {93, 5, 0, 1},  {94, 4, 0, 2},  {95, 5, 0, 3},  {88, 3, 1, 6},
        {89, 4, 1, 5}, {88, 5, 1, -1}, {95, 3, 1, 2},  {96, 1, 0, 0},  {97, 1, 1, 0},
        {98, 1, 0, 6}, {99, 1, 0, 6},  {100, 1, 0, 2}, {96, 2, 0, -1}, {87, 4, 0, -1},
    };
    // An act with nothing loaded is enough, since a motion still comes back for it; only a null
    // act yields null, as the next test shows.
    CActRes act;
    m_pc.m_job = 4047;
    // Guards the table: with another display job the rows would no longer test the job they are
    // meant for.
    ASSERT_EQ(m_pc.GetDisplayJob(), 4047);
    for (const RiderCase& c : cases) {
        m_pc.m_curAction = c.action;
        m_pc.m_curFrame = c.frame;
        m_pc.m_sex = c.sex;
        for (int32_t layer = LAYER_BODY; layer <= LAYER_WEAPON; ++layer) {
            int32_t altAction = -1;
            int32_t altMotion = -1;
            // Starts as true, so a layer that keeps its own motion has to clear it.
            bool useAlt = true;
            EXPECT_NE(m_pc.PickLayerMotion(layer, &act, &altAction, &altMotion, &useAlt), nullptr);
            // Only the head and headgear layers are turned; the other layers in the loop have to
            // stay on the character's own action.
            const bool headLayer = layer >= LAYER_HEAD && layer <= LAYER_HEADGEAR3;
            const int32_t expected = headLayer ? c.substitute : -1;
            EXPECT_EQ(useAlt, expected != -1) << c.action << " " << c.frame << " " << c.sex << " " << layer;
            if (expected != -1) {
                EXPECT_EQ(altAction, expected) << c.action << " " << c.frame << " " << c.sex;
                // The substitute changes the action only and keeps the current frame.
                EXPECT_EQ(altMotion, c.frame);
            }
        }
    }
}

TEST_F(CPcDrawingTest, MountedRidersAndOtherJobsKeepTheirOwnMotion) {
    CActRes act;
    // Action 88 at frame 4 with sex 0 gives a substitute in the table above, so its absence here
    // comes from the job or from riding.
    m_pc.m_curAction = 88;
    m_pc.m_curFrame = 4;
    m_pc.m_sex = 0;
    bool useAlt = true;
    m_pc.m_job = 4001;
    m_pc.PickLayerMotion(LAYER_HEAD, &act, nullptr, nullptr, &useAlt);
    EXPECT_FALSE(useAlt);
    m_pc.m_job = 4047;
    m_pc.m_riding = 1;
    // The first call has cleared the flag, so it is set again for the second one to clear.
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
    ASSERT_EQ(
        luaL_dostring(lua.GetState(),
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
        // All rows share one character, so each row sets every field the answer depends on.
        m_pc.m_riding = c.riding;
        m_pc.m_effectState = c.effectState;
        m_pc.m_baseAction = c.baseAction;
        // The layer numbers do not follow the order of the names: LAYER_HEADGEAR1 goes with the
        // bottom headgear, LAYER_HEADGEAR2 with the top one and LAYER_HEADGEAR3 with the middle
        // one.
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
    // No Lua bridge is set in this test, so 1705 is found in the built-in list, while 777, which
    // only a script would name, is not left out.
    m_pc.m_headgearMid = 1705;
    EXPECT_TRUE(m_pc.IsIgnoredRidingState(LAYER_HEADGEAR3));
    m_pc.m_headgearBottom = 777;
    EXPECT_FALSE(m_pc.IsIgnoredRidingState(LAYER_HEADGEAR1));
}

TEST_F(CPcDrawingTest, OnlyHeadgearsLeftOutOfTheRidingPoseSitOnTheUnmountedBody) {
    m_pc.m_riding = 1;
    m_pc.m_baseAction = 0;
    m_pc.m_headgearBottom = 1582;
    m_pc.m_headgearTop = 1582;
    m_pc.m_headgearMid = 1582;  // left out on the middle layer only
    const std::pair<int32_t, bool> cases[] = {
        {LAYER_HEADGEAR3, true}, {LAYER_HEADGEAR1, false}, {LAYER_HEADGEAR2, false},
        {LAYER_HEAD, false},     {LAYER_ROBE, false},
    };
    for (const auto& [kind, sitsOnUnmountedBody] : cases) {
        EXPECT_EQ(m_pc.UsesMountHeadOffset(kind), sitsOnUnmountedBody) << kind;
    }
    // The headgear stays the same, so getting off the mount is what ends the use of the offset.
    m_pc.m_riding = 0;
    EXPECT_FALSE(m_pc.UsesMountHeadOffset(LAYER_HEADGEAR3));
}

// ---- The body drawings ----

constexpr int32_t kPcDrawingActions = 72;
// The last frame is therefore 3, and 4 is the first number beyond the action.
constexpr int32_t kPcDrawingFrames = 4;
constexpr float kPcDrawingRhw = 0.01f;  // the character stands 100 units before the eye

// The image a body motion shows: actions 0-7 images 4 + frame, the monster's
// dead actions 32-39 images 8 + frame, actions 16-23 nothing, every other
// action image frame. Image i is 10 pixels wide and 1 + i high, so a drawn
// quad's height tells its image.
int32_t PcDrawingBodyImage(int32_t action, int32_t frame) {
    // The highest result is 8 + 3 = 11, the last of the twelve images that WriteBody stores. A new
    // action range has to stay within them.
    if (action < 8) return 4 + frame;
    if (action >= 16 && action < 24) return -1;
    if (action >= 32 && action < 40) return 8 + frame;
    return frame;
}

class CPcBodyDrawingTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        // Pixels per sprite pixel at the character's depth; it turns quad sizes back into image
        // sizes.
        m_scale = g_renderer->ScaleToScreen(kPcDrawingRhw);
        m_pc.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        // The files have to exist before the two layers below are set to them by name.
        WriteBody();
        m_pc.SetLayerAct(LAYER_BODY, "body.act");
        m_pc.SetLayerSpr(LAYER_BODY, "body.spr");
        ASSERT_NE(m_pc.GetLayerAct(LAYER_BODY), nullptr);
        ASSERT_NE(m_pc.GetLayerSpr(LAYER_BODY), nullptr);
    }
    void TearDown() override {
        SetLiveGameMode(nullptr);
        testkit::SetPlayerStatusTypes({});
        // Empty names make the character let go of the act and the sprite before the base class
        // takes its part down.
        m_pc.SetLayerAct(LAYER_BODY, "");
        m_pc.SetLayerSpr(LAYER_BODY, "");
        SpriteFilesFixture::TearDown();
    }

    // Two clips per motion, both of the motion's image, the second 20 pixels lower.
    void WriteBody() {
        testkit::SpriteWriter sprite(0x0101);
        for (int32_t i = 0; i < 12; ++i) {
            const auto height = static_cast<uint16_t>(1 + i);
            // Every pixel has index 1, the one palette entry that is given a colour below.
            sprite.RawImage(10, height, std::vector<uint8_t>(size_t{10} * height, 1));
        }
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/body.spr", sprite.Bytes());
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kPcDrawingActions; ++a) {
            std::vector<testkit::ActionFileMotion> motions(kPcDrawingFrames);
            for (int32_t m = 0; m < kPcDrawingFrames; ++m) {
                const int32_t image = PcDrawingBodyImage(a, m);
                // The motion stays in the action without clips, which the disguise test needs for
                // its fallback to action 0.
                if (image == -1) continue;
                for (int32_t y : {0, 20}) {
                    testkit::ActionFileClip clip;
                    clip.clip.y = y;
                    clip.clip.spriteIndex = image;
                    clip.width = 10;
                    // Follows the rule for the stored images, where image i is 1 + i pixels high.
                    clip.height = 1 + image;
                    motions[static_cast<size_t>(m)].clips.push_back(clip);
                }
            }
            action.Action(motions);
        }
        WriteData("sprite/body.act", action.Bytes());
    }

    // Every submitted sprite quad, from every render list.
    static std::vector<const RPRIM*> Prims() {
        // The entries belong to the renderer, so they have to be read before the lists are
        // cleared.
        std::vector<const RPRIM*> prims;
        // Goes through the lists by number, so quads from different lists come in list order and
        // not in the order they were drawn.
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto id = static_cast<RenderListId>(list);
            for (size_t i = 0; i < g_renderer->GetListSize(id); ++i)
                prims.push_back(g_renderer->GetListEntry(id, i));
        }
        return prims;
    }
    // The image a submitted quad shows, from its height.
    int32_t ImageOf(const RPRIM& prim) const {
        const TLVERTEX* v = prim.vertices;
        // A quad is one pixel higher than its scaled image. Image 3 gives 4 x scale + 1: less 1
        // and divided by the scale that is 4, and less 1 again it is 3. This holds only for quads
        // drawn at the body's scale.
        return static_cast<int32_t>(std::lround((v[2].y - v[0].y - 1.0f) / m_scale)) - 1;
    }
    std::vector<int32_t> DrawnImages() const {
        std::vector<int32_t> images;
        for (const RPRIM* prim : Prims()) images.push_back(ImageOf(*prim));
        return images;
    }

    void DrawDisguised(int32_t slot = 0) {
        m_pc.DrawDisguisedBody(C3dMatrix(), slot, m_pc.m_pos, 320.0f, 240.0f, m_scale, 1.0f, kPcDrawingRhw);
    }

    // The depths (bottom, top) that clip `index` of the body motion (action,
    // frame) of `pc` gets in drawing slot `slot`.
    std::pair<float, float> PlainDepths(const CPc& pc, int32_t action, int32_t frame, size_t index,
                                        int32_t slot) const {
        // Builds the quad for this clip directly and returns its depths without any bias, so a
        // test can add the bias it expects and compare.
        const CSprClip& clip = pc.GetLayerAct(LAYER_BODY)->GetMotion(action, frame).clips[index];
        ClipPlacement placement;
        placement.layer = slot;
        placement.layer2 = slot;
        placement.scale = m_scale;
        placement.screenX = 320.0f;
        placement.screenY = 240.0f;
        placement.viewZ = m_pc.m_pos.z;
        ScreenQuad quad;
        ClipRect rect;
        // The quad is filled in by the call inside this expectation, so the call cannot be taken
        // out of it without losing the result.
        EXPECT_TRUE(BuildClipQuad(pc, placement, clip,
                                  *pc.GetLayerSpr(LAYER_BODY)->GetImage(clip.spriteType, clip.spriteIndex),
                                  quad, rect));
        return {quad.rhwBottom, quad.rhwTop};
    }

    float m_scale = 0.0f;
    CPc m_pc;
};

struct PcDrawingDisguiseCase {
    int32_t disguiseJob;
    int32_t state;
    int32_t locked;
    int32_t action;
    int32_t frame;
    // In drawing order, one entry per clip; an empty list means that nothing may be drawn.
    std::vector<int32_t> images;
};

TEST_F(CPcBodyDrawingTest, DisguisedBodyShowsTheMonsterPoseOfItsState) {
    m_pc.m_rotation = 0.0f;
    // The direction is asked of the character, because the dead action is 32 plus this number.
    const int32_t facing = m_pc.GetDirIndex(0.0f);
    // The images follow from PcDrawingBodyImage, doubled for the two clips: action 9 at frame 2
    // shows image 2, the locked stand action at its last frame 4 + 3 = 7, and the fallback to
    // action 0 at frame 2 shows 4 + 2 = 6.
    const std::vector<PcDrawingDisguiseCase> cases = {
        // The current motion.
        {1002, 0, 0, 9, 2, {2, 2}},
        // Dead: the monster's dead action at its last frame.
        {1002, 3, 0, 9, 1, {PcDrawingBodyImage(32 + facing, 3), PcDrawingBodyImage(32 + facing, 3)}},
        // Locked while standing: the stand action at its last frame.
        {1002, 0, 1, 9, 1, {7, 7}},
        // A motion without clips: action 0 at the same frame.
        {1002, 1, 0, 17, 2, {6, 6}},
        // Not disguised: nothing.
        {-1, 0, 0, 9, 2, {}},
    };
    for (const PcDrawingDisguiseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "disguise " << c.disguiseJob << " state " << c.state << " locked "
                                        << c.locked << " action " << c.action);
        g_renderer->ClearRenderLists();
        m_pc.m_disguiseJob = c.disguiseJob;
        m_pc.m_state = c.state;
        m_pc.m_stateLocked = c.locked;
        m_pc.m_curAction = c.action;
        m_pc.m_curFrame = c.frame;
        // Reset for each row, because the counter goes up by one for a drawn body and not for each
        // clip.
        m_pc.m_layersDrawn = 0;
        DrawDisguised();
        EXPECT_EQ(DrawnImages(), c.images);
        EXPECT_EQ(m_pc.m_layersDrawn, c.images.empty() ? 0 : 1);
    }
}

struct PcDrawingDisguiseDepthCase {
    int32_t disguiseJob;
    int32_t state;
    int32_t slots[2];  // the drawing slot of each clip
    float biasA[2];    // added to the bottom depth of each clip
    float biasB[2];    // added to the top depth of each clip
};

TEST_F(CPcBodyDrawingTest, DisguisedBodyDepthsByDisguiseAndState) {
    // Without a game mode the camera stands at 300: near.
    const PcDrawingDisguiseDepthCase cases[] = {
        {1708, 0, {2, 3}, {0.0f, 8e-6f}, {0.0f, 8e-5f}},
        {1708, 1, {2, 3}, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {1002, 0, {2, 2}, {-2.5e-6f, -2.5e-6f}, {-2.5e-6f, -2.5e-6f}},
    };
    for (const PcDrawingDisguiseDepthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "disguise " << c.disguiseJob << " state " << c.state);
        g_renderer->ClearRenderLists();
        m_pc.m_disguiseJob = c.disguiseJob;
        m_pc.m_state = c.state;
        m_pc.m_curAction = 9;
        m_pc.m_curFrame = 1;
        DrawDisguised(2);
        const std::vector<const RPRIM*> prims = Prims();
        ASSERT_EQ(prims.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto [bottom, top] = PlainDepths(m_pc, 9, 1, i, c.slots[i]);
            // Vertex 2 carries the bottom depth and vertex 0 the top depth. The tolerance of 1e-7
            // is well below the smallest bias in the table.
            EXPECT_NEAR(prims[i]->vertices[2].rhw, bottom + c.biasA[i], 1e-7f) << "clip " << i;
            EXPECT_NEAR(prims[i]->vertices[0].rhw, top + c.biasB[i], 1e-7f) << "clip " << i;
        }
    }
}

TEST_F(CPcBodyDrawingTest, DisguisedBodyRegistersWhatItDrewForPicking) {
    m_pc.m_disguiseJob = 1002;
    m_pc.m_pickable = 1;
    m_pc.m_curAction = 9;
    m_pc.m_curFrame = 3;
    DrawDisguised();
    ASSERT_TRUE(m_pc.HasPickRect());
    const LayerDrawParam& pick = m_pc.GetPickRect();
    // Both clips of image 3 (4 pixels high), the second 20 pixels lower, at
    // their offsets as the loaded action file gives them.
    const std::vector<CSprClip>& clips = m_pc.GetLayerAct(LAYER_BODY)->GetMotion(9, 3).clips;
    ASSERT_EQ(clips.size(), 2u);
    // Left and top are the scaled clip offsets from the screen point 320, 240. Right and bottom
    // lie one pixel further, hence 321 and 241.
    EXPECT_NEAR(pick.top, static_cast<float>(clips[0].y) * m_scale + 240.0f, 1e-3f);
    EXPECT_NEAR(pick.bottom, static_cast<float>(clips[1].y + 4) * m_scale + 241.0f, 1e-3f);
    EXPECT_NEAR(pick.left, static_cast<float>(clips[0].x) * m_scale + 320.0f, 1e-3f);
    EXPECT_NEAR(pick.right, static_cast<float>(clips[0].x + 10) * m_scale + 321.0f, 1e-3f);
}

struct PcDrawingSingleBodyCase {
    int32_t frame;
    bool named;
    size_t drawn;
};

TEST_F(CPcBodyDrawingTest, SingleBodyDrawsEveryClipInFrontOfTheOneBefore) {
    const PcDrawingSingleBodyCase cases[] = {
        {1, true, 2},
        {kPcDrawingFrames, true, 0},  // beyond the action's frames
        {1, false, 0},                // no body files named
    };
    for (const PcDrawingSingleBodyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " named " << c.named);
        g_renderer->ClearRenderLists();
        // A new character for each row, so that a pick rectangle from an earlier row cannot pass
        // for a new one.
        CPc pc;
        pc.m_pos = m_pc.m_pos;
        pc.m_pickable = 1;
        pc.m_curAction = 9;
        pc.m_curFrame = c.frame;
        if (c.named) {
            pc.SetLayerAct(LAYER_BODY, "body.act");
            pc.SetLayerSpr(LAYER_BODY, "body.spr");
        }
        pc.DrawSingleBody(C3dMatrix());
        const std::vector<const RPRIM*> prims = Prims();
        ASSERT_EQ(prims.size(), c.drawn);
        // A body that drew nothing must not be pickable, even though the pickable flag is set.
        EXPECT_EQ(pc.HasPickRect(), c.drawn > 0);
        // Clip i is built in drawing slot i.
        for (size_t i = 0; i < prims.size(); ++i) {
            // Action 9 lies outside the special ranges, so frame 1 shows image 1.
            EXPECT_EQ(ImageOf(*prims[i]), 1);
            const auto [bottom, top] = PlainDepths(pc, 9, c.frame, i, static_cast<int32_t>(i));
            EXPECT_NEAR(prims[i]->vertices[2].rhw, bottom, 1e-7f) << "clip " << i;
            EXPECT_NEAR(prims[i]->vertices[0].rhw, top, 1e-7f) << "clip " << i;
        }
        pc.SetLayerAct(LAYER_BODY, "");
        pc.SetLayerSpr(LAYER_BODY, "");
    }
}

// ---- The per-layer draw effects ----

// A quad of body image 3 (10 x 4) drawn 40 x 40 at (200, 100).
struct PcDrawingEffectQuad {
    ScreenQuad quad;
    // Points into the palette of the loaded sprite and is valid only while the body layer keeps
    // that sprite.
    const uint32_t* palette = nullptr;
};

class CPcLayerEffectsTest : public CPcBodyDrawingTest {
protected:
    PcDrawingEffectQuad MakeQuad() const {
        PcDrawingEffectQuad made;
        CSprRes* spr = m_pc.GetLayerSpr(LAYER_BODY);
        made.quad.top = 100.0f;
        made.quad.left = 200.0f;
        made.quad.bottom = 140.0f;
        made.quad.right = 240.0f;
        // Top and bottom depths differ, so that mixing them up would show in the copies.
        made.quad.rhwBottom = 0.01f;
        made.quad.rhwTop = 0.011f;
        made.quad.image = spr->GetImage(0, 3);
        made.palette = spr->GetPalette().data();
        return made;
    }
    // The quads the effects drew besides the clip, by colour.
    static std::vector<const RPRIM*> CopiesOfColour(uint32_t colour) {
        // The expected copies differ in colour, and the first vertex is enough to tell them apart.
        std::vector<const RPRIM*> copies;
        for (const RPRIM* prim : Prims()) {
            if (prim->vertices[0].diffuse == colour) copies.push_back(prim);
        }
        return copies;
    }

    // Camera at its start distance 300: 400 / 300 pixels per effect unit.
    static constexpr float kUnit = 400.0f / 300.0f;
};

struct PcDrawingEffectCase {
    const char* name;
    uint32_t flags;
    uint32_t effectState;
    int32_t kind;
    // This step drives the fade of flag 0x10000, while the rise step below drives flag 0x20000.
    int16_t effectStep;
    uint8_t riseStep;
    float sinkOffset;
    uint32_t renderMode;  // after the effects; 257 before
    float dx;
    float dy;
    uint32_t colour;  // 0xFFFFFFFF before
};

TEST_F(CPcLayerEffectsTest, EffectsMoveRecolourAndReblendTheClip) {
    // Fading moves the clip up 20 units and takes 20 from the alpha per step: step 3 gives -60 and
    // 255 - 60 = 0xC3. Rising fits 20 units and 17 of alpha for each step short of 25: step 18 is
    // 7 short, which gives -140 and 255 - 119 = 0x88. Alpha stops at 0. The sink offset is in
    // pixels, so it is not multiplied by kUnit.
    const PcDrawingEffectCase cases[] = {
        {"additive head layer", 0x1, 0, LAYER_HEADGEAR1, 0, 0, 0.0f, 5, 0.0f, 0.0f, 0xFFFFFFFF},
        {"additive weapon", 0x1, 0, LAYER_WEAPON, 0, 0, 0.0f, 257, 0.0f, 0.0f, 0xFFFFFFFF},
        {"blue weapon", 0x2, 0, LAYER_WEAPON, 0, 0, 0.0f, 5, 0.0f, 0.0f, 0xFFFFFFFF},
        {"blue body", 0x2, 0, LAYER_BODY, 0, 0, 0.0f, 257, 0.0f, 0.0f, 0xFFFFFFFF},
        {"fade step 3", 0x10000, 0, LAYER_BODY, 3, 0, 0.0f, 257, 0.0f, -60.0f * kUnit, 0xC3FFFFFF},
        {"faded out", 0x10000, 0, LAYER_BODY, 20, 0, 0.0f, 257, 0.0f, -400.0f * kUnit, 0x00FFFFFF},
        {"rise step 5", 0x20000, 0, LAYER_BODY, 0, 5, 0.0f, 257, 0.0f, -400.0f * kUnit, 0x00FFFFFF},
        {"rise step 10", 0x20000, 0, LAYER_BODY, 0, 10, 0.0f, 257, 0.0f, -300.0f * kUnit, 0x00FFFFFF},
        {"rise step 18", 0x20000, 0, LAYER_BODY, 0, 18, 0.0f, 257, 0.0f, -140.0f * kUnit, 0x88FFFFFF},
        {"rise step 25", 0x20000, 0, LAYER_BODY, 0, 25, 0.0f, 257, 0.0f, 0.0f, 0xFFFFFFFF},
        {"risen", 0x20000, 0, LAYER_BODY, 0, 30, 0.0f, 257, 0.0f, 0.0f, 0xFFFFFFFF},
        {"sinking", 0, 1u << 15, LAYER_HEAD, 0, 0, 7.0f, 257, 0.0f, -7.0f, 0xFFFFFFFF},
        {"sink offset without the state", 0, 0, LAYER_HEAD, 0, 0, 7.0f, 257, 0.0f, 0.0f, 0xFFFFFFFF},
        {"rotated shadow body", 0x100000, 0, LAYER_BODY, 0, 0, 0.0f, 5, 60.0f * kUnit, 60.0f * kUnit,
         0x1E373737},
        {"rotated shadow head", 0x100000, 0, LAYER_HEAD, 0, 0, 0.0f, 257, 60.0f * kUnit, 60.0f * kUnit,
         0xFFFFFFFF},
    };
    for (const PcDrawingEffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pc.m_drawFlags = c.flags;
        m_pc.m_effectState = c.effectState;
        m_pc.m_effectStep = c.effectStep;
        m_pc.m_riseStep = c.riseStep;
        m_pc.m_sinkOffset = c.sinkOffset;
        // Built anew for each row, because the effects change the quad in place.
        PcDrawingEffectQuad made = MakeQuad();
        // Goes in as 257 and may come back changed; an effect that blends additively leaves 5.
        uint32_t renderMode = kSpriteBlendDefault;
        m_pc.DrawLayerEffects(made.quad, CSprClip{}, c.kind, made.palette, &renderMode, 0, 0);
        EXPECT_EQ(renderMode, c.renderMode);
        EXPECT_NEAR(made.quad.left, 200.0f + c.dx, 1e-3f);
        EXPECT_NEAR(made.quad.right, 240.0f + c.dx, 1e-3f);
        EXPECT_NEAR(made.quad.top, 100.0f + c.dy, 1e-3f);
        EXPECT_NEAR(made.quad.bottom, 140.0f + c.dy, 1e-3f);
        EXPECT_EQ(made.quad.color, c.colour);
    }
}

struct PcDrawingPulseCase {
    uint32_t flags;
    int32_t kind;
    bool pulses;
};

TEST_F(CPcLayerEffectsTest, PulseDrawsTwoWhiteCopiesBehindTheHeadLayers) {
    const PcDrawingPulseCase cases[] = {
        {0x8, LAYER_HEAD, true},
        {0x8, LAYER_HEADGEAR3, true},
        {0x8, LAYER_WEAPON, false},
        {0x8 | 0x10000, LAYER_HEAD, false},
        {0x8 | 0x20000, LAYER_HEAD, false},
    };
    for (const PcDrawingPulseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " kind " << c.kind);
        g_renderer->ClearRenderLists();
        // Either of the flags 0x10000 and 0x20000 switches the pulse off, as the last two rows
        // show.
        m_pc.m_drawFlags = c.flags;
        m_pc.m_outlinePhase = 29;  // the call steps it to 30: sin 30 = 0.5
        PcDrawingEffectQuad made = MakeQuad();
        uint32_t renderMode = kSpriteBlendDefault;
        m_pc.DrawLayerEffects(made.quad, CSprClip{}, c.kind, made.palette, &renderMode, 0, 0);
        // The two copies are the same white and differ only in alpha, 0x64 for the smaller and
        // 0x78 for the larger one.
        const std::vector<const RPRIM*> inner = CopiesOfColour(0x64FFFFFF);
        const std::vector<const RPRIM*> outer = CopiesOfColour(0x78FFFFFF);
        ASSERT_EQ(inner.size(), c.pulses ? 1u : 0u);
        ASSERT_EQ(outer.size(), c.pulses ? 1u : 0u);
        if (!c.pulses) continue;
        // Grown by (sin + 3) and (2 sin + 5) units on every side, 5e-5 behind the clip.
        const std::pair<const RPRIM*, float> copies[] = {{inner[0], 3.5f * kUnit}, {outer[0], 6.0f * kUnit}};
        for (const auto& [prim, grow] : copies) {
            // Submitted vertices lie half a pixel right of and below the quad's corners, hence the
            // + 0.5 on every side.
            EXPECT_NEAR(prim->vertices[0].x, 200.0f - grow + 0.5f, 1e-3f);
            EXPECT_NEAR(prim->vertices[0].y, 100.0f - grow + 0.5f, 1e-3f);
            EXPECT_NEAR(prim->vertices[3].x, 240.0f + grow + 0.5f, 1e-3f);
            EXPECT_NEAR(prim->vertices[3].y, 140.0f + grow + 0.5f, 1e-3f);
            EXPECT_NEAR(prim->vertices[0].rhw, 0.011f - 5e-5f, 1e-7f);
            EXPECT_NEAR(prim->vertices[3].rhw, 0.01f - 5e-5f, 1e-7f);
        }
    }
}

struct PcDrawingTintCase {
    uint32_t flags;
    uint32_t colour;  // 0: no copies
};

TEST_F(CPcLayerEffectsTest, HaloAndGreenGlowDrawTwoSlightlyLargerTintedCopies) {
    // The glow alpha becomes the top byte of the copies' colour. With both flags set the halo
    // colour is used and there are still only two copies; flag 0x20000 leaves them out.
    const PcDrawingTintCase cases[] = {
        {0x800, 0x403737FF},
        {0x80000, 0x40056405},
        {0x800 | 0x80000, 0x403737FF},
        {0x800 | 0x20000, 0},
    };
    for (const PcDrawingTintCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        g_renderer->ClearRenderLists();
        m_pc.m_drawFlags = c.flags;
        m_pc.m_glowAlpha = 0x40;
        PcDrawingEffectQuad made = MakeQuad();
        uint32_t renderMode = kSpriteBlendDefault;
        m_pc.DrawLayerEffects(made.quad, CSprClip{}, LAYER_BODY, made.palette, &renderMode, 0, 0);
        if (c.colour == 0) {
            EXPECT_TRUE(Prims().empty());
            continue;
        }
        const std::vector<const RPRIM*> copies = CopiesOfColour(c.colour);
        ASSERT_EQ(copies.size(), 2u);
        // Copy n = 3 scaled by 1.01, n = 6 by 1.02, about the quad's centre and 1e-5 + n x 5e-6 in front.
        const float scales[2] = {1.01f, 1.02f};
        const float steps[2] = {3.0f, 6.0f};
        for (size_t i = 0; i < 2; ++i) {
            // Half of the 40 pixel side, scaled: 20.2 for the first copy and 20.4 for the second.
            const float half = 20.0f * scales[i];
            EXPECT_NEAR(copies[i]->vertices[0].x, 220.0f - half + 0.5f, 1e-3f) << i;
            EXPECT_NEAR(copies[i]->vertices[3].y, 120.0f + half + 0.5f, 1e-3f) << i;
            // The depth steps come to 2.5e-5 for the first copy and 4e-5 for the second, so the
            // larger one lies nearer.
            EXPECT_NEAR(copies[i]->vertices[3].rhw, 0.01f + 1e-5f + steps[i] * 5e-6f, 1e-7f) << i;
        }
    }
}

TEST_F(CPcLayerEffectsTest, WeaponBlendFlagCopiesEverySecondWeaponClip) {
    m_pc.m_drawFlags = 0x4;
    // The character counts weapon clips from call to call: the second and the fourth get a copy,
    // and the body clip in between does not count. The render lists are not cleared here, so the
    // sizes add up.
    const std::pair<int32_t, size_t> calls[] = {
        {LAYER_WEAPON, 0}, {LAYER_WEAPON, 1}, {LAYER_BODY, 1}, {LAYER_WEAPON, 1}, {LAYER_WEAPON, 2},
    };
    for (const auto& [kind, copiesSoFar] : calls) {
        PcDrawingEffectQuad made = MakeQuad();
        uint32_t renderMode = kSpriteBlendDefault;
        m_pc.DrawLayerEffects(made.quad, CSprClip{}, kind, made.palette, &renderMode, 0, 0);
        EXPECT_EQ(Prims().size(), copiesSoFar) << kind;
    }
}

TEST_F(CPcLayerEffectsTest, SilhouettesGetNoEffects) {
    CGameMode mode;
    // With this status and a live mode, a character that is not visible is drawn as a silhouette.
    testkit::SetPlayerStatusTypes({184});
    SetLiveGameMode(&mode);
    // Each flag leaves its own trace: 0x1 changes the blend mode, 0x8 adds copies and 0x100000
    // moves the quad, so the three checks below cover one effect each.
    m_pc.m_drawFlags = 0x1 | 0x8 | 0x100000;
    const std::pair<uint8_t, bool> cases[] = {{0, false}, {1, true}};  // visible: effects drawn
    for (const auto& [visible, affected] : cases) {
        g_renderer->ClearRenderLists();
        m_pc.m_visible = visible;
        PcDrawingEffectQuad made = MakeQuad();
        uint32_t renderMode = kSpriteBlendDefault;
        m_pc.DrawLayerEffects(made.quad, CSprClip{}, LAYER_HEAD, made.palette, &renderMode, 0, 0);
        EXPECT_EQ(renderMode, affected ? 5u : 257u) << int{visible};
        EXPECT_EQ(made.quad.top != 100.0f, affected) << int{visible};
        EXPECT_EQ(Prims().empty(), !affected) << int{visible};
    }
    // The mode is a local of this test, so the global pointer is cleared before the mode goes out
    // of scope.
    SetLiveGameMode(nullptr);
}

}  // namespace
