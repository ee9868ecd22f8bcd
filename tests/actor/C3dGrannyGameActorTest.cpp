/*
 * Runs the 3D model actor and its corpse against a fake model runtime, a clock the tests advance
 * by hand and a recording renderer. Model descriptions are registered with the runtime and written
 * into a temporary client folder, from which the actor loads them by name through the resource
 * cache and the animation store. The runtime counts its live objects, which shows whether a motion
 * plays and whether anything is left over. After the clock moves, Render, CalcFrame or OnProcess
 * has to be called before an actor reacts to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "actor/C3dGrannyGameActor.h"
#include "actor/HitRecord.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "resource/C3dGrannyModelRes.h"
#include "resource/CArchiveSet.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/FakeSkinnedModelRuntime.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::FakeSkinnedFileDesc;

// One rigid triangle on a one-bone skeleton; model number 3. The file also
// holds the stand animation, which the animation store takes from the model
// file itself.
FakeSkinnedFileDesc GrannyActorModelFile(float standSeconds, const std::array<float, 3>& normal = {0, 0, 1},
                                         const std::array<float, 3>& position = {0, 0, 0}) {
    FakeSkinnedFileDesc file;
    file.textures = {{"body.tga", platform::kSkinnedColourMapTexture, 1, 1, 1, false, {1, 2, 3, 0}}};
    file.materials = {{"skin", 0}};
    file.skeletons = {{"skeleton", {{"root", -1, {0, 0, 0}}}}};
    testkit::FakeSkinnedMeshDesc mesh;
    mesh.name = "body";
    mesh.boneNames = {"root"};
    mesh.materials = {0};
    mesh.triangleGroups = {{0, 0, 3}};
    mesh.indices = {0, 1, 2};
    mesh.vertices.resize(3);
    // All three vertices share one normal and one position, so each corner of the drawn mesh has
    // to come out with the same colour and place, and a test can compare every corner with a
    // single expected value.
    for (testkit::FakeSkinnedVertexDesc& vertex : mesh.vertices) {
        std::copy(normal.begin(), normal.end(), vertex.normal);
        std::copy(position.begin(), position.end(), vertex.position);
    }
    file.meshes = {mesh};
    file.models = {{"mob", 0, {0}}};
    file.animations = {{"stand", standSeconds, {}}};
    return file;
}

// A file with a single animation of the skeleton, as the animation folder holds them.
FakeSkinnedFileDesc GrannyActorAnimationFile(const std::string& name, float seconds) {
    FakeSkinnedFileDesc file;
    file.skeletons = {{"skeleton", {{"root", -1, {0, 0, 0}}}}};
    file.models = {{"mob", 0, {}}};
    file.animations = {{name, seconds, {{"root", {0, 1, 0}}}}};
    return file;
}

// The model "m_3.gr2" with its five animations, each lasting one second, in
// a client folder, and a recording renderer.
class GrannyActorFixture : public testkit::GraphicsFixture {
protected:
    static constexpr const char* kModelName = "m_3.gr2";

    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        testkit::WriteDiskFile(m_client.File(std::string("data/model/3dmob/") + kModelName),
                               m_runtime.RegisterFile(GrannyActorModelFile(1.0f)));
        for (const char* name : {"move", "attack", "dead", "damage"}) {
            testkit::WriteDiskFile(m_client.File(std::string("data/model/3dmob_bone/3_") + name + ".gr2"),
                                   m_runtime.RegisterFile(GrannyActorAnimationFile(name, 1.0f)));
        }
        // Any job gets the same model name here, so actors of different jobs find the same
        // animation files.
        CGrannyAnimStore::SetJobNameProvider([](int32_t, int32_t) { return std::string(kModelName); });
        RegisterGrannyModelResType(CResourceCache::GetInstance());
    }

    // The order matters: actors hold models and playing motions, so they go before the cache and
    // the animation store let go of what they loaded. Only then can the live count be zero. The
    // name provider is static and is emptied so that it does not reach into later tests.
    void TearDown() override {
        m_actors.clear();
        CResourceCache::GetInstance().ReleaseAll();
        CGrannyAnimStore::DestroyInstance();
        CGrannyAnimStore::SetJobNameProvider({});
        EXPECT_EQ(m_runtime.LiveObjectCount(), 0) << "objects of the runtime were not freed";
        testkit::GraphicsFixture::TearDown();
    }

    // The fixture owns the actor. The reference survives further calls, since a growing vector
    // moves only the pointers, and it ends with m_actors.clear(). The id is left unset, so a test
    // that wants vertices drawn has to set m_id itself.
    C3dGrannyGameActor& MakeActor(int32_t job = 1002, const char* model = kModelName) {
        m_actors.push_back(std::make_unique<C3dGrannyGameActor>(model));
        C3dGrannyGameActor& actor = *m_actors.back();
        actor.InitLook(job, 0, 0);
        return actor;
    }

    void Seconds(double seconds) { m_clock.AdvanceMilliseconds(seconds * 1000.0); }

    // Declaration order counts: the file system needs the folder's path, and the services hold the
    // addresses of the file system and the runtime. Destruction runs backwards, so the actors go
    // first and the folder last.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeSkinnedModelRuntime m_runtime;
    testkit::ScopedServices m_services{platform::Services{.files = &m_files, .skinnedModels = &m_runtime}};
    ScopedArchiveSet m_archives;
    std::vector<std::unique_ptr<C3dGrannyGameActor>> m_actors;
};

// One SetAction call and what must follow from it. In the table motions 0 to 4 are animated, one
// for each of the five animations; motions 5, 11 and 12 have none, so `animated` is false there.
struct GrannyActionCase {
    int32_t action;
    int32_t playMode;
    int32_t motion;
    bool animated;
};

TEST_F(GrannyActorFixture, AnActionSetsStateAndMotionAndPlaysThatMotionAlone) {
    const GrannyActionCase cases[] = {
        {0, 0, 0, true},    {8, 0, 1, true},  {16, 0, 0, true}, {24, 0, 5, false}, {32, 0, 11, false},
        {40, 0, 12, false}, {48, 1, 4, true}, {64, 1, 3, true}, {80, 1, 2, true},  {88, 0, 2, true},
    };
    C3dGrannyGameActor& actor = MakeActor();
    // One actor goes through all rows, so each action starts on top of the one before. The control
    // count shows that the earlier motion was freed at once and not left to run out.
    for (const GrannyActionCase& c : cases) {
        SCOPED_TRACE(c.action);
        actor.SetAction(c.action, 0, c.playMode);
        EXPECT_EQ(actor.m_state, c.motion);
        EXPECT_EQ(actor.GetMotion(), c.motion);
        EXPECT_EQ(actor.IsMotionPlaying(c.motion), c.animated);
        EXPECT_EQ(m_runtime.LiveCount("control"), c.animated ? 1 : 0);
        EXPECT_EQ(actor.GetLook().GetAnimClock(), 0.0f);
    }
}

TEST_F(GrannyActorFixture, APlayedOutAttackFallsBackToStandingWhileTheStateStays) {
    C3dGrannyGameActor& actor = MakeActor();
    actor.SetAction(88, 0, 1);
    const C3dMatrix view;
    Seconds(0.25);  // the model clock runs at twice real time: half of the attack
    actor.Render(view);
    EXPECT_EQ(actor.GetMotion(), C3dGrannyGameActor::kMotionAttack);
    // Half a second has now passed, which is 1.0 on the model clock: exactly the attack's length,
    // and that already counts as played out. The actor has no id and is not drawn, but Render
    // still moves its motion on.
    Seconds(0.25);
    actor.Render(view);
    EXPECT_EQ(actor.GetMotion(), C3dGrannyGameActor::kMotionStand);
    EXPECT_TRUE(actor.IsMotionPlaying(C3dGrannyGameActor::kMotionStand));
    EXPECT_EQ(actor.m_state, 2);
    // The runtime freed the played-out attack; only the stand motion lives.
    EXPECT_EQ(m_runtime.LiveCount("control"), 1);
}

TEST_F(GrannyActorFixture, AFastAttackAdvancesTheClockFasterAndResetsItsSpeed) {
    C3dGrannyGameActor& actor = MakeActor();
    actor.SetAction(80, 0, 1);
    actor.m_attackSpeedFactor = 0.5f;
    // 0.125 s doubled for the model clock and divided by the factor 0.5 gives 0.5, half of the
    // attack. These numbers are exact in binary, so the float can be compared without a tolerance.
    Seconds(0.125);
    actor.CalcFrame();
    EXPECT_EQ(actor.GetLook().GetAnimClock(), 0.5f);  // four times the time passed
    EXPECT_EQ(actor.m_motionFinished, 0);
    // The second step brings the clock to 1.0 and ends the attack. The factor goes back to 1 with
    // it, so a later attack does not inherit the speed.
    Seconds(0.125);
    actor.CalcFrame();
    EXPECT_EQ(actor.GetMotion(), C3dGrannyGameActor::kMotionStand);
    EXPECT_EQ(actor.m_attackSpeedFactor, 1.0f);

    // No time passes before this frame, yet the flag has to read 1 while the actor stands, unlike
    // in the middle of the attack.
    actor.SetAction(0, 0, 0);
    actor.CalcFrame();
    EXPECT_EQ(actor.m_motionFinished, 1);
}

// A facing to start from and the facing expected after each further frame.
struct GrannyTurnCase {
    float facing;
    std::vector<float> steps;
};

// With a rotation of 90 the goal is 180 - 90 = 90. The range in which the model rests is not even
// on both sides: 100 and 102 stay as they are, whereas 86 takes one more step past the goal to 92.
// From 120 the steps are 114, 108 and 102, and there the turning ends.
TEST_F(GrannyActorFixture, TheModelTurnsSixDegreesAFrameTheShorterWay) {
    const GrannyTurnCase cases[] = {
        {90.0f, {90.0f, 90.0f}},        {100.0f, {100.0f}}, {120.0f, {114.0f, 108.0f, 102.0f, 102.0f}},
        {80.0f, {86.0f, 92.0f, 92.0f}}, {-30.0f, {336.0f}},  // below 0 counts from 360, then turns the short
                                                             // way up
    };
    C3dGrannyGameActor& actor = MakeActor();
    actor.m_rotation = 90.0f;
    actor.TurnTowardRotation();
    EXPECT_EQ(actor.GetFacing(), 90.0f);  // the first frame faces 180 - rotation at once
    for (const GrannyTurnCase& c : cases) {
        SCOPED_TRACE(c.facing);
        // The call before the loop used up the first frame's direct jump, so from the facing set
        // here the model has to turn step by step.
        actor.SetFacing(c.facing);
        for (float expected : c.steps) {
            actor.TurnTowardRotation();
            EXPECT_EQ(actor.GetFacing(), expected);
        }
    }
}

struct GrannyLookCase {
    int32_t job;
    // Goes with the drawing kind: job 722, which draws the emblem kind, has 2. The two jobs with 1
    // also have the larger pick size.
    int32_t grannyValue;
    float pickSize;
};

TEST_F(GrannyActorFixture, TheJobChoosesTheBodySizeAndDrawingKind) {
    const GrannyLookCase cases[] = {{1181, 1, 30.0f}, {1284, 1, 30.0f}, {722, 2, 10.0f}, {1002, 0, 10.0f}};
    for (const GrannyLookCase& c : cases) {
        SCOPED_TRACE(c.job);
        C3dGrannyGameActor& actor = MakeActor(c.job);
        EXPECT_EQ(actor.m_grannyValue, c.grannyValue);
        EXPECT_EQ(actor.m_job, c.job);
        ASSERT_NE(actor.GetLook().GetRes(), nullptr);
        EXPECT_EQ(actor.GetLook().GetRes()->GetPickNearSize(), c.pickSize);
        // The rows load the same model file, and the pick size is read from the loaded model, so a
        // model left in the cache could carry over the previous job's size. The actor goes first
        // because it still uses the model.
        m_actors.clear();
        CResourceCache::GetInstance().ReleaseAll();
    }
}

TEST_F(GrannyActorFixture, AMissingModelDrawsNothingAndFailsNothing) {
    C3dGrannyGameActor& actor = MakeActor(1002, "m_9.gr2");
    EXPECT_EQ(actor.GetLook().GetRes(), nullptr);
    actor.SetAction(88, 0, 1);
    // Two seconds of model time, twice the length of an attack. Without a model there is no motion
    // to play out, so the actor stays in the attack instead of falling back to standing.
    Seconds(1.0);
    actor.Render(C3dMatrix());
    actor.CalcFrame();
    EXPECT_EQ(actor.GetMotion(), C3dGrannyGameActor::kMotionAttack);
    EXPECT_EQ(m_runtime.LiveCount("instance"), 0);
}

// One lighting case: the normal goes into the model file, and the colour is what each corner must
// get. The job is not used for a corpse.
struct GrannyShadeCase {
    const char* name;
    int32_t job;  // 722 draws the emblem kind, lit from the view
    bool corpse;
    std::array<float, 3> normal;
    uint32_t colour;
};

// Up is negative y here, so {0, -1, 0} faces the light from above. A normal in line with its light
// gives full white; one at right angles to it keeps a base brightness, 0x7F (127) under the map
// light and 0x9B (155) under the view and corpse lights.
TEST_F(GrannyActorFixture, VerticesAreShadedByTheirNormalAndTheDrawingKind) {
    const GrannyShadeCase cases[] = {
        {"map light from above, normal up", 1002, false, {0, -1, 0}, 0xFFFFFFFF},
        {"map light from above, normal sideways", 1002, false, {0, 0, 1}, 0xFF7F7F7F},
        {"view light, normal along the view", 722, false, {0, 0, 1}, 0xFFFFFFFF},
        {"view light, normal across the view", 722, false, {0, -1, 0}, 0xFF9B9B9B},
        {"corpse light from above, normal up", 0, true, {0, -1, 0}, 0xFFFFFFFF},
        {"corpse light from above, normal sideways", 0, true, {0, 0, 1}, 0xFF9B9B9B},
    };
    for (const GrannyShadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same file name with its own normal, which is why the cache has to
        // be emptied at the end of the round.
        testkit::WriteDiskFile(m_client.File("data/model/3dmob/m_4.gr2"),
                               m_runtime.RegisterFile(GrannyActorModelFile(1.0f, c.normal)));
        const GrannyModelLook* look = nullptr;
        std::unique_ptr<CGrannyCorpse3d> corpse;
        if (c.corpse) {
            corpse = std::make_unique<CGrannyCorpse3d>("m_4.gr2");
            corpse->Render(C3dMatrix());
            look = &corpse->GetLook();
        } else {
            C3dGrannyGameActor& actor = MakeActor(c.job, "m_4.gr2");
            actor.Render(C3dMatrix());  // an actor without an id (-1) is not drawn
            // The corners still hold a diffuse of 0 after the first Render, so the colour checked
            // below has to come from the second one, made with an id.
            for (const TLVERTEX& corner : actor.GetLook().GetMeshCorners(0)) EXPECT_EQ(corner.diffuse, 0u);
            actor.m_id = 5;
            actor.Render(C3dMatrix());
            look = &actor.GetLook();
        }
        ASSERT_EQ(look->GetMeshCount(), 1);
        for (const TLVERTEX& corner : look->GetMeshCorners(0)) EXPECT_EQ(corner.diffuse, c.colour);
        // `look` points into the corpse or the actor, so it must not be used past here. Both go
        // before the cache drops the model.
        corpse.reset();
        m_actors.clear();
        CResourceCache::GetInstance().ReleaseAll();
    }
}

TEST_F(GrannyActorFixture, AModelNamedWith90IsStoodUpByAQuarterTurn) {
    // A point one unit along y ends on the ground plane's height (the
    // screen's middle row) only after the quarter turn; the half turn
    // mirrors it to the other side.
    C3dMatrix view;
    // Moves the model 100 units along the view's z axis, so that its points lie in front of the
    // eye and can be projected.
    view.MakeTranslate(0.0f, 0.0f, 100.0f);
    float middleX = 0.0f;
    float middleY = 0.0f;
    float rhw = 0.0f;
    // The middle row is taken from the projection of the origin, so the test does not depend on
    // the screen size.
    ASSERT_TRUE(g_renderer->ProjectPoint(C3dVector(0.0f, 0.0f, 0.0f), view, middleX, middleY, rhw));
    // Both files hold the same mesh, so the name alone decides about the quarter turn.
    const struct {
        const char* model;
        bool onMiddleRow;
    } cases[] = {{"m_90.gr2", true}, {"m_5.gr2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        testkit::WriteDiskFile(m_client.File(std::string("data/model/3dmob/") + c.model),
                               m_runtime.RegisterFile(GrannyActorModelFile(1.0f, {0, 0, 1}, {0, 10, 0})));
        C3dGrannyGameActor& actor = MakeActor(1002, c.model);
        actor.m_id = 5;
        actor.Render(view);
        for (const TLVERTEX& corner : actor.GetLook().GetMeshCorners(0))
            EXPECT_EQ(std::abs(corner.y - middleY) < 0.5f, c.onMiddleRow) << corner.y << " " << middleY;
        m_actors.clear();
        CResourceCache::GetInstance().ReleaseAll();
    }
}

// ---- The corpse ----

TEST_F(GrannyActorFixture, TheCorpsePlaysDeathOnceFadesAndGoesAfter601Frames) {
    CGrannyCorpse3d corpse(kModelName);
    // The death motion starts in the constructor: its control lives before any frame has run.
    EXPECT_EQ(m_runtime.LiveCount("control"), 1);
    struct FrameCase {
        int32_t frame;
        uint8_t alpha;
    };
    // Up to frame 355 the corpse is opaque. From 356 on the expected alpha is 600 minus the frame:
    // 600 - 356 = 244, a drop of 11 at once, then 243 at 357 and 0 at 600.
    const FrameCase checks[] = {{0, 255}, {355, 255}, {356, 244}, {357, 243}, {600, 0}};
    size_t next = 0;
    // Frames 0 to 600 are 601 calls that keep the corpse, and the call after the loop ends it. The
    // clock stands still meanwhile, so lifetime and fading count calls, not time.
    for (int32_t frame = 0; frame <= 600; ++frame) {
        ASSERT_TRUE(corpse.OnProcess()) << frame;
        if (next < std::size(checks) && checks[next].frame == frame) {
            EXPECT_EQ(corpse.GetAlpha(), checks[next].alpha) << frame;
            ++next;
        }
    }
    // Proves that no check was skipped, since the table is walked in frame order.
    EXPECT_EQ(next, std::size(checks));
    EXPECT_FALSE(corpse.OnProcess());

    Seconds(0.6);  // 1.2 s of model time: the death motion has played out
    // Unlike an actor, the corpse does not go back to standing, so no control is left.
    corpse.Render(C3dMatrix());
    EXPECT_EQ(m_runtime.LiveCount("control"), 0);
}

TEST_F(GrannyActorFixture, TheActorsCorpseIsMadeAtItsPlaceAndFacing) {
    CGameMode mode;
    CWorld world{&mode};
    mode.m_world = &world;
    CGameMode* savedMode = g_liveGameMode;
    SetLiveGameMode(&mode);
    C3dGrannyGameActor& actor = MakeActor();
    actor.m_pos = {10.0f, -2.0f, 30.0f};
    actor.SetFacing(45.0f);
    // The new corpse is not handed back: the call returns null, and the object is found as the
    // last one in the world of the live game mode.
    EXPECT_EQ(actor.MakeCorpse(), nullptr);
    // Put back before the first ASSERT, which may leave the test early; the global would then
    // point at a local mode that no longer exists.
    SetLiveGameMode(savedMode);
    ASSERT_FALSE(world.GetObjects().empty());
    auto* corpse = dynamic_cast<CGrannyCorpse3d*>(world.GetObjects().back());
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->m_pos, C3dVector(10.0f, -2.0f, 30.0f));
    EXPECT_EQ(corpse->m_facing, 45.0f);
    EXPECT_NE(corpse->GetLook().GetRes(), nullptr);
    world.ClearObjects();
}

// A 3D model actor that counts the hit messages it gets.
class GrannyHitCounter : public C3dGrannyGameActor {
public:
    static constexpr int32_t kHitMsg = 26;
    using C3dGrannyGameActor::C3dGrannyGameActor;
    // Counts first and then passes each message on, so the base class still queues and handles
    // hits as usual.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override {
        if (message == kHitMsg) ++hits;
        return C3dGrannyGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }
    int32_t hits = 0;
};

TEST_F(GrannyActorFixture, TheFrameStepDeliversDueHitsAndKeepsLaterOnes) {
    constexpr int32_t kQueueHitMsg = 27;
    GrannyHitCounter actor(kModelName);
    actor.InitLook(1002, 0, 0);
    const auto now = static_cast<int32_t>(GetObjectTime());
    HIT_RECORD due;
    due.message = GrannyHitCounter::kHitMsg;
    // A tick equal to the current time has to count as due.
    due.dueTick = now;
    HIT_RECORD later = due;
    later.dueTick = now + 500;
    // The message carries the record's address as a number in its first value.
    actor.SendMsg(nullptr, kQueueHitMsg, reinterpret_cast<intptr_t>(&due), 0, 0, 0);
    actor.SendMsg(nullptr, kQueueHitMsg, reinterpret_cast<intptr_t>(&later), 0, 0, 0);

    actor.OnProcess();
    EXPECT_EQ(actor.hits, 1);
    EXPECT_TRUE(actor.HasQueuedHits());
    // Moves the clock by the 500 ms that the second record lies ahead, so that it falls due
    // exactly now.
    Seconds(0.5);
    actor.OnProcess();
    EXPECT_EQ(actor.hits, 2);
    EXPECT_FALSE(actor.HasQueuedHits());
}

}  // namespace
