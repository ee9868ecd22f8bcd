/*
 * Checks CRenderObject in three areas: its colour, angle and distance helpers, the way CalcFrame
 * turns elapsed time or a running sequence into a pose, and the sounds of the frames it passes.
 * The screen direction functions of CameraAngles.h are tested beside them. The helpers run over
 * tables of small cases. The two fixtures write an act file into the client folder, load it into a
 * CActRes, hang it on the object and then set the object's public fields before they call
 * CalcFrame or PlayFrameSounds. The camera tests replace the global g_liveGameMode and must put it
 * back before they end.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "actor/CRenderObject.h"
#include "actor/CameraAngles.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "platform/NullSoundMixer.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"

namespace {

using testkit::ActionFileMotion;
using testkit::ActionWriter;

// One generator numbers both classes, so a plain CGameObject continues the count of the render
// objects before it. The steps of exactly 1 hold only while nothing else creates a game object in
// between.
TEST(CGameObjectTest, EveryNewObjectTakesTheNextSerial) {
    CRenderObject first;
    CRenderObject second;
    CGameObject third;
    EXPECT_GT(first.GetSerial(), 0u);
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    EXPECT_EQ(third.GetSerial(), second.GetSerial() + 1);
    EXPECT_EQ(GetGameObjectIDGenerator().GetLastSerial(), third.GetSerial());
}

TEST(CRenderObjectTest, ConstructionDefaults) {
    CRenderObject object;
    EXPECT_EQ(object.m_color, 0xFFFFFFFFu);
    EXPECT_EQ(object.m_fixedColor, 0xFFFF0000u);
    EXPECT_EQ(object.m_zoom, 1.0f);
    EXPECT_EQ(object.m_shadowFactor, 1.0f);
    EXPECT_EQ(object.m_motionSpeed, 1.0f);
    EXPECT_EQ(object.m_holdCycles, 1.0f);
    // SetAction multiplies the act's delay by this factor, so it has to start at 1 for the first
    // action to run at the act's own delay.
    EXPECT_EQ(object.m_nextSpeedFactor, 1.0f);
    EXPECT_EQ(object.m_visible, 1);
    EXPECT_EQ(object.m_shown, 1);
    EXPECT_EQ(object.m_groundLit, 1);
    EXPECT_EQ(object.m_seqTicksPerFrame, 10);
    EXPECT_EQ(object.m_hasShadow, 0);
    EXPECT_EQ(object.m_pickable, 0);
    EXPECT_EQ(object.m_id, 0);
    EXPECT_FALSE(object.OnProcess());  // a plain render object asks to be removed
}

// Both colour tests use this row, but a -1 differs between them: SetARGB keeps the byte, AddARGB
// subtracts one from it. The order is alpha, red, green, blue, from the top byte down.
struct ArgbCase {
    std::array<int32_t, 4> argb;
    uint32_t expected;
};

TEST(CRenderObjectTest, SetArgbReplacesOnlyTheBytesNotGivenAsMinusOne) {
    const std::vector<ArgbCase> cases = {
        {{-1, 255, -1, -1}, 0x11FF3344}, {{0x80, -1, -1, -1}, 0x80223344}, {{-1, -1, 0, 0}, 0x11220000},
        {{1, 2, 3, 4}, 0x01020304},      {{-1, -1, -1, -1}, 0x11223344},
    };
    for (const ArgbCase& c : cases) {
        CRenderObject object;
        object.m_color = 0x11223344;
        object.SetARGB(c.argb[0], c.argb[1], c.argb[2], c.argb[3]);
        EXPECT_EQ(object.m_color, c.expected) << c.argb[0] << "," << c.argb[1] << "," << c.argb[2];
    }
}

// The bytes must not carry or borrow. In the third case 0x11 + 1 = 0x12, 0x22 - 1 = 0x21, 0x33 +
// 0x10 = 0x43, and 0x44 - 0x45 = -1 clamps to 0 without taking one from its neighbour.
TEST(CRenderObjectTest, AddArgbClampsEachByteAndDoesNothingWhileLocked) {
    const std::vector<ArgbCase> cases = {
        {{-0x20, 0, 0, 0}, 0x00223344},      // 0x11 - 0x20 clamps to 0
        {{0, 0x300, 0, 0}, 0x11FF3344},      // clamps to 255
        {{1, -1, 0x10, -0x45}, 0x12214300},  // each byte on its own
        {{-1000, 1000, -1000, 1000}, 0x00FF00FF},
    };
    for (const ArgbCase& c : cases) {
        CRenderObject object;
        object.m_color = 0x11223344;
        object.AddARGB(c.argb[0], c.argb[1], c.argb[2], c.argb[3]);
        EXPECT_EQ(object.m_color, c.expected) << c.argb[0] << "," << c.argb[1];
    }
    // No byte would clamp here (0x11 + 10 is 0x1B), so an unchanged colour can only come from the
    // lock.
    CRenderObject locked;
    locked.m_color = 0x11223344;
    locked.m_colorLocked = 1;
    locked.AddARGB(10, 10, 10, 10);
    EXPECT_EQ(locked.m_color, 0x11223344u);
}

struct RenderObjectTurnCase {
    float x;
    float z;
    float expected;
};

// Angles are in degrees and grow from -z through +x. From (10, 10) the point (11, 9) lies at dx =
// 1, dz = -1, halfway between 0 and 90, hence 45.
TEST(CRenderObjectTest, SetDirFromPosTurnsTowardThePointAndKeepsTheAngleForItsOwnPlace) {
    const std::vector<RenderObjectTurnCase> cases = {
        {10.0f, 9.0f, 0.0f},  // -z is angle 0
        {11.0f, 10.0f, 90.0f}, {10.0f, 11.0f, 180.0f}, {9.0f, 10.0f, 270.0f}, {11.0f, 9.0f, 45.0f},
    };
    for (const RenderObjectTurnCase& c : cases) {
        CRenderObject object;
        object.m_pos = {10.0f, 0.0f, 10.0f};
        object.m_rotation = 123.0f;
        object.SetDirFromPos(c.x, c.z);
        EXPECT_NEAR(object.m_rotation, c.expected, 0.01f) << c.x << "," << c.z;
    }
    // A point at the object's own x and z gives no direction, so the old angle must survive. The
    // height of 5 plays no part.
    CRenderObject object;
    object.m_pos = {10.0f, 5.0f, 10.0f};
    object.m_rotation = 123.0f;
    object.SetDirFromPos(10.0f, 10.0f);
    EXPECT_EQ(object.m_rotation, 123.0f);
    EXPECT_NEAR(AngleBetween(0.0f, 0.0f, -1.0f, -1.0f), 315.0f, 0.01f);
}

// On the ground the offsets 3 and 4 give 5 and the height is ignored; in space 3, 12 and 4 give
// the root of 169, which is 13.
TEST(CRenderObjectTest, DistancesOnTheGroundAndInSpace) {
    CRenderObject object;
    object.m_pos = {1.0f, 2.0f, 3.0f};
    EXPECT_FLOAT_EQ(object.GetDistanceTo(4.0f, 7.0f), 5.0f);
    EXPECT_FLOAT_EQ(object.GetDistance3D(4.0f, 14.0f, 7.0f), 13.0f);
}

// For negative values truncation differs from rounding down: -3.7 becomes -3, not -4.
TEST(CRenderObjectTest, ScreenPositionIsTruncatedTowardZero) {
    CRenderObject object;
    object.SetScreenPos(12.9f, -3.7f);
    EXPECT_EQ(object.GetScreenX(), 12);
    EXPECT_EQ(object.GetScreenY(), -3);
}

struct DirCase {
    float angle;
    bool nearest;
    int32_t expected;
};

TEST(CameraAnglesTest, ScreenDirectionsAgainstACameraAtZero) {
    CGameMode mode;
    CGameMode* const saved = g_liveGameMode;
    SetLiveGameMode(&mode);
    // With the camera at 0 the screen angle is minus the world angle.
    const std::vector<DirCase> cases = {
        {22.4f, true, 0},                                                                 // a = 337.6
        {337.5f, true, 1},                                                                // a = 22.5
        {0.0f, true, 0},                                                                  // a = 0
        {-100.0f, true, 2},                                                               // a = 100
        {-100.0f, false, 2}, {-44.9f, false, 0},  {-45.0f, false, 1}, {10.0f, false, 7},  // a = 350
        {-350.0f, true, 0},  {-719.0f, false, 7},  // a = 359 after a wrap
    };
    for (const DirCase& c : cases) {
        EXPECT_EQ(GetScreenDirIndex(c.angle, c.nearest), c.expected) << c.angle << " nearest " << c.nearest;
    }
    // The result is rounded to whole degrees: minus 10.5 wraps to 349.5, which becomes 350.
    EXPECT_EQ(GetCameraRelativeAngle(10.5f), 350);
    EXPECT_EQ(GetCameraRelativeAngle(-370.0f), 10);
    CRenderObject object;
    EXPECT_EQ(object.GetDirIndex(-100.0f), 2);
    // The mode is a local of this test, so the global must stop pointing at it before it is
    // destroyed.
    SetLiveGameMode(saved);
}

namespace {

// The wrap into [0, 360) as the remainder defines it, taken for every angle.
float WrappedByRemainder(float angle) {
    // fmod keeps the sign of its first operand, so a negative angle comes out between -360 and 0
    // and needs one turn added.
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder such as -1e-7 rounds to exactly 360 in a float,
    // which lies outside the range. This step brings it back to 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

TEST(CameraAnglesTest, ScreenAngleIsTheRemainderWrapBitForBit) {
    CGameMode mode;
    CGameMode* const saved = g_liveGameMode;
    SetLiveGameMode(&mode);
    std::vector<float> angles = {0.0f,       -0.0f,       360.0f,      -360.0f,    359.99997f, -359.99997f,
                                 1e-7f,      -1e-7f,      720.0f,      -720.0f,    1e7f,       -1e7f,
                                 std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The step of 0.37 has no exact float form, so the sweep meets many uneven values over a
    // little more than three turns on either side.
    for (float angle = -1100.0f; angle <= 1100.0f; angle += 0.37f) angles.push_back(angle);
    // The expected value below subtracts from -0.0f because that also flips the sign of a zero: an
    // angle of 0.0f gives -0.0f, whereas 0.0f - 0.0f would give +0.0f.
    for (const float angle : angles) {
        // With the camera at 0 the wrapped value is minus the world angle.
        const float expected = WrappedByRemainder(-0.0f - angle);
        // A NaN's sign bit is left to the library: only its being NaN counts.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(GetScreenAngle(angle))) << angle;
            continue;
        }
        // Comparing the bits tells -0.0f from 0.0f and shows a difference in the last place;
        // comparing floats would let the two zeros pass as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(GetScreenAngle(angle)), std::bit_cast<uint32_t>(expected)) << angle;
    }
    SetLiveGameMode(saved);
}

// The angle of -100 gives direction 2 when a mode is live, so the zeros here come from the missing
// mode and not from the angle.
TEST(CameraAnglesTest, WithoutAGameModeEveryDirectionIsZero) {
    CGameMode* const saved = g_liveGameMode;
    SetLiveGameMode(nullptr);
    EXPECT_EQ(GetScreenDirIndex(-100.0f, false), 0);
    EXPECT_EQ(GetCameraRelativeAngle(-100.0f), 0);
    CRenderObject object;
    EXPECT_EQ(object.GetDirIndex(-100.0f), 0);
    SetLiveGameMode(saved);
}

struct SoundFramesCase {
    int32_t soundFrame;
    int32_t curFrame;
    int32_t lastFrame;
    std::vector<int32_t> expected;
};

// The frames passed start after `soundFrame` and include `curFrame`. When `curFrame` is the
// smaller one the action has looped: from 5 to 0 with last frame 7 that means 6, 7, then 0. Equal
// frames mean that nothing was passed.
TEST(CRenderObjectTest, SoundFramesPassedIncludingAWrappedLoop) {
    const std::vector<SoundFramesCase> cases = {
        {7, 1, 7, {0, 1}},  // wrapped loop: frames 0 and 1 once each
        {1, 4, 7, {2, 3, 4}}, {3, 3, 7, {}}, {5, 0, 7, {6, 7, 0}},
        {9, 1, 7, {0, 1}},  // a sound frame beyond the action is taken as its last frame
        {0, 2, 7, {1, 2}},
    };
    for (const SoundFramesCase& c : cases) {
        std::vector<int32_t> passed;
        // The frames are collected in the order of the calls, so the comparison checks the order
        // as well as the set.
        ForEachSoundFramePassed(c.soundFrame, c.curFrame, c.lastFrame,
                                [&passed](int32_t frame) { passed.push_back(frame); });
        EXPECT_EQ(passed, c.expected) << c.soundFrame << " -> " << c.curFrame;
    }
}

// The frame sounds of an object over a 2D sound manager whose mixer records
// every sample started, with one wave in the client folder.
class CRenderObjectFrameSoundTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        RegisterWaveResType(CResourceCache::GetInstance());
        WriteDataFile("wav/step.wav", testkit::PcmWave16(1, 22050, {5, 6}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        ASSERT_TRUE(CSoundMgr::CreateInstance(setup));
    }
    void TearDown() override {
        // The sound manager goes first, so that it no longer exists when the cache unloads the
        // waves.
        CSoundMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
    }

    // Loads an act file of one action of four frames, frame `n` naming event
    // `eventIds[n]`, with the given event names.
    void LoadAct(const std::array<int32_t, 4>& eventIds, const std::vector<std::string>& eventNames) {
        std::vector<ActionFileMotion> motions(4);
        for (size_t i = 0; i < motions.size(); ++i) motions[i].eventId = eventIds[i];
        ActionWriter writer(0x0205);
        writer.Action(motions);
        for (const std::string& name : eventNames) writer.EventName(name);
        WriteDataFile("sprite/sounds.act", writer.Bytes());
        ASSERT_TRUE(m_act.Load("sprite\\sounds.act"));
        m_act.AddRef();  // the object gives its use back
        m_object.m_actRes = &m_act;
    }

    // Moves the object to `frame` and plays the sounds of the frames passed.
    size_t PlayedAfterMovingTo(int32_t frame) {
        // The mixer is emptied first, so the count covers this one move.
        m_mixer.ClearPlayed();
        m_object.m_curFrame = frame;
        m_object.PlayFrameSounds();
        // The frame noted here is where the next call starts from, so the results depend on the
        // order in which a test makes its moves.
        EXPECT_EQ(m_object.m_soundFrame, frame);
        return m_mixer.Played().size();
    }

    // The mixer is declared before the services that hold its address, and the act before the
    // object that points to it. Members are destroyed in reverse order, so each outlives its user.
    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
    CActRes m_act;
    CRenderObject m_object;
};

TEST_F(CRenderObjectFrameSoundTest, EachPassedFrameWithAWaveEventPlaysItOnce) {
    // Frames 1 and 3 name the wave, frame 2 an event that is no wave, frame 0 none.
    LoadAct({-1, 0, 1, 0}, {"step.wav", "shake"});
    EXPECT_EQ(PlayedAfterMovingTo(1), 1u);
    EXPECT_EQ(PlayedAfterMovingTo(1), 0u);  // the frame has not moved on
    EXPECT_EQ(PlayedAfterMovingTo(2), 0u);
    EXPECT_EQ(PlayedAfterMovingTo(3), 1u);
    EXPECT_EQ(PlayedAfterMovingTo(1), 1u);  // wrapped: frames 0 and 1
    EXPECT_EQ(PlayedAfterMovingTo(0), 1u);  // wrapped: frames 2, 3 and 0
}

TEST_F(CRenderObjectFrameSoundTest, FramesOfAnActWithoutEventNamesPlayNothingButAreNoted) {
    // The frames name event 0, which the file does not hold.
    LoadAct({0, 0, 0, 0}, {});
    EXPECT_EQ(PlayedAfterMovingTo(2), 0u);
    EXPECT_EQ(PlayedAfterMovingTo(1), 0u);
    // The action is noted along with the frame even though no sound could be found.
    EXPECT_EQ(m_object.m_soundAction, m_object.m_baseAction);
}

// Frame timing over an action file of the client folder.
class CRenderObjectFrameTest : public testkit::ClientFolderTest {
protected:
    // Loads an act file with one action of `motions` frames and the given delay.
    void LoadAct(int32_t motions, float delay) {
        ActionWriter writer(0x0205);
        writer.Action(std::vector<ActionFileMotion>(static_cast<size_t>(motions)));
        // The act holds a single action, so it takes a single delay.
        writer.Delays({delay});
        WriteDataFile("sprite/frames.act", writer.Bytes());
        ASSERT_TRUE(m_act.Load("sprite\\frames.act"));
        m_act.AddRef();  // the object gives its use back
        m_object.m_actRes = &m_act;
    }

    // The frame `ms` milliseconds after the action started.
    int32_t FrameAt(uint32_t ms) {
        // The start time is moved back instead of the clock forward. Calls can therefore ask for
        // times in any order, and a sequence's end time comes no closer.
        m_object.m_actionStartTime = m_clock.TimeGetTime() - ms;
        m_object.CalcFrame();
        return m_object.m_curFrame;
    }

    CActRes m_act;
    CRenderObject m_object;
};

// One time unit is 24 ms. With a motion speed of 2 a frame lasts 48 ms: 47 ms still shows frame 0,
// and 192 ms is 8 units, which is frame 4 and wraps to 0.
TEST_F(CRenderObjectFrameTest, LoopingFramesFollowTheTimeOverTheMotionSpeed) {
    LoadAct(4, 2.0f);
    m_object.m_motionSpeed = 2.0f;
    m_object.m_playMode = 0;
    EXPECT_EQ(FrameAt(480), 2);  // t = 20 units: (20 / 2) mod 4
    EXPECT_EQ(FrameAt(0), 0);
    EXPECT_EQ(FrameAt(47), 0);
    EXPECT_EQ(FrameAt(48), 1);
    EXPECT_EQ(FrameAt(48 * 4), 0);  // wraps after four frames
}

// At speed 1 a cycle of four frames takes 4 units. Unit 5 is past the first cycle, so frame 3
// stays; the motion counts as finished only at 3 x 4 = 12 units, not yet at 11.
TEST_F(CRenderObjectFrameTest, PlayOnceHoldsTheLastFrameAndFinishesAfterTheHoldCycles) {
    LoadAct(4, 1.0f);
    m_object.m_motionSpeed = 1.0f;
    m_object.m_playMode = 1;
    m_object.m_holdCycles = 3.0f;
    EXPECT_EQ(FrameAt(24 * 2), 2);
    EXPECT_EQ(m_object.m_motionFinished, 0);
    EXPECT_EQ(FrameAt(24 * 5), 3);  // one full cycle: the last frame is shown
    EXPECT_EQ(m_object.m_motionFinished, 0);
    EXPECT_EQ(FrameAt(24 * 11), 3);
    EXPECT_EQ(m_object.m_motionFinished, 0);
    EXPECT_EQ(FrameAt(24 * 12), 3);  // three cycles
    EXPECT_EQ(m_object.m_motionFinished, 1);
}

TEST_F(CRenderObjectFrameTest, HeldAndOtherPlayModesKeepTheFrame) {
    LoadAct(4, 1.0f);
    m_object.m_playMode = 2;
    m_object.m_curFrame = 1;
    // Three units at speed 1 would give frame 3 if the clock were followed in this play mode.
    EXPECT_EQ(FrameAt(24 * 3), 1);
    m_object.m_playMode = 0;
    m_object.m_holdFrame = 1;
    m_object.m_curFrame = 9;
    EXPECT_EQ(FrameAt(24 * 2), 3);  // clamped to the last frame
}

TEST_F(CRenderObjectFrameTest, WithoutAnActNothingChangesButTheAction) {
    m_object.m_baseAction = 16;
    m_object.m_curFrame = 5;
    EXPECT_EQ(FrameAt(24 * 3), 5);
    EXPECT_EQ(m_object.m_curAction, 16);
}

// The fields get leftover values first, so that each reset below can be seen. Clearing both
// sequence flags matters because a sequence still running would overwrite the new action in
// CalcFrame.
TEST_F(CRenderObjectFrameTest, SetActionTakesTheActDelayAndRestartsTheAction) {
    LoadAct(4, 3.0f);
    m_object.m_curFrame = 3;
    m_object.m_motionFinished = 1;
    m_object.m_holdCycles = 4.0f;
    m_object.m_nextSpeedFactor = 2.0f;
    m_object.m_seqRange = 1;
    m_object.m_seqSteps = 1;
    m_object.SetAction(0, 0, 1);
    EXPECT_FLOAT_EQ(m_object.m_motionSpeed, 6.0f);  // delay 3 times the next speed factor
    EXPECT_EQ(m_object.m_curFrame, 0);
    EXPECT_EQ(m_object.m_playMode, 1);
    EXPECT_EQ(m_object.m_motionFinished, 0);
    EXPECT_EQ(m_object.m_holdCycles, 1.0f);
    EXPECT_EQ(m_object.m_nextSpeedFactor, 1.0f);
    EXPECT_EQ(m_object.m_seqRange, 0);
    EXPECT_EQ(m_object.m_seqSteps, 0);

    m_object.SetAction(40, 0, 0);  // no such action: the act answers 4.0
    // This also shows that the speed factor of 2 was used up by the first call; otherwise the
    // result would be 8.
    EXPECT_FLOAT_EQ(m_object.m_motionSpeed, 4.0f);
    EXPECT_EQ(m_object.m_baseAction, 40);
    EXPECT_EQ(m_object.m_curAction, 40);
}

// CalcFrame divides the time by the motion speed, so the lower bound of 1 keeps a frame from
// lasting less than one time unit.
TEST_F(CRenderObjectFrameTest, SmallDelaysBecomeOne) {
    LoadAct(4, 0.25f);
    m_object.SetAction(0, 0, 0);
    EXPECT_FLOAT_EQ(m_object.m_motionSpeed, 1.0f);
}

TEST_F(CRenderObjectFrameTest, TimedStepSequenceAdvancesEveryTicksPerFrameAndEndsAtItsTime) {
    LoadAct(4, 1.0f);
    m_object.m_seqSteps = 1;
    m_object.m_seqTimed = 1;
    m_object.m_seqTicksPerFrame = 2;
    // With m_seqLast at 1 only the first two entries are played. Entries 2 and 3 are never shown,
    // and the last entry holds the end pose, action 5 with frame 50.
    m_object.m_seqStepActions = {1, 2, 3, 4, 5};
    m_object.m_seqStepFrames = {10, 20, 30, 40, 50};
    m_object.m_seqLast = 1;
    m_object.m_seqTick = 1;
    m_object.m_seqEndTime = m_clock.TimeGetTime() + 1000;

    std::vector<std::pair<int32_t, int32_t>> shown;
    // Each CalcFrame call counts as one tick, however much time has passed; the clock stands still
    // during this loop.
    for (int i = 0; i < 5; ++i) {
        FrameAt(10);
        shown.emplace_back(m_object.m_baseAction, m_object.m_curFrame);
    }
    // Ticks 1, 2 show step 0; tick 2 advances; step 1 is the last, then the end pose.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 10}, {1, 10}, {2, 20}, {2, 20}, {5, 50}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(m_object.m_seqDone, 1);
    EXPECT_EQ(m_object.m_seqSteps, 1);  // timed: held until the end time

    // The clock now stands exactly at the end time, which is already enough to end the sequence.
    // The object is left as a finished play-once motion.
    m_clock.AdvanceMilliseconds(1000);
    FrameAt(10);
    EXPECT_EQ(m_object.m_seqSteps, 0);
    EXPECT_EQ(m_object.m_seqEndTime, 0u);
    EXPECT_EQ(m_object.m_playMode, 1);
    EXPECT_EQ(m_object.m_motionFinished, 1);
}

// The range keeps its action and moves only the frame, by one per call here. It turns at index 2
// and again at index 0 without showing either end twice.
TEST_F(CRenderObjectFrameTest, LoopingRangeSequenceWithEndActionZeroRunsBackAndForth) {
    LoadAct(4, 1.0f);
    m_object.m_seqRange = 1;
    m_object.m_seqTimed = 1;
    m_object.m_seqLoop = 1;
    m_object.m_seqTicksPerFrame = 1;
    m_object.m_seqAction = 8;
    m_object.m_seqFrame = 0;
    m_object.m_seqIndex = 0;
    m_object.m_seqLast = 2;
    m_object.m_seqEndAction = 0;
    m_object.m_seqEndFrame = 0;
    m_object.m_seqEndTime = m_clock.TimeGetTime() + 1000;

    std::vector<int32_t> frames;
    for (int i = 0; i < 6; ++i) {
        FrameAt(10);
        frames.push_back(m_object.m_curFrame);
        EXPECT_EQ(m_object.m_baseAction, 8);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 1, 0, 1}));
}

// With one tick per frame three calls would move a timed sequence on. Without m_seqTimed the pose
// stays at action 3, frame 2, and the sequence remains active.
TEST_F(CRenderObjectFrameTest, UntimedSequencesStayOnTheirFirstPose) {
    LoadAct(4, 1.0f);
    m_object.m_seqRange = 1;
    m_object.m_seqAction = 3;
    m_object.m_seqFrame = 2;
    m_object.m_seqTicksPerFrame = 1;
    for (int i = 0; i < 3; ++i) FrameAt(10);
    EXPECT_EQ(m_object.m_baseAction, 3);
    EXPECT_EQ(m_object.m_curFrame, 2);
    EXPECT_EQ(m_object.m_seqRange, 1);
}

}  // namespace
