/*
 * Runs CSoundMgr against a recording null mixer and checks what reaches it: started voices,
 * volumes, positions, stream changes and fade steps. The fixture installs the mixer as the sound
 * service and writes small wave and music files; a test then creates the manager from a
 * SoundSetup, drives it and reads the records. There is one global manager, so it must be
 * destroyed before another can start. Fades run on their own thread, so tests wait for IsFading()
 * to turn false before reading stream volumes. GatedClock replaces the clock where a fade has to
 * be held halfway.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "framework/CSoundMgr.h"
#include "platform/NullSoundMixer.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ClientFolderTest.h"
#include "support/RealThreads.h"
#include "support/WaveWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using Kind = platform::NullSoundMixer::PlayRecord::Kind;

// The null mixer, also recording the volumes, positions and listener the
// manager sets, and able to refuse the output or the listener.
class RecordingMixer : public platform::NullSoundMixer {
public:
    // A refusal returns before the base class is called, so the null mixer's own driver state
    // stays closed and IsDigitalDriverOpen() can be used to check a failed start.
    bool OpenDigitalDriver(int rate, int bits, int channels) override {
        return !refuseDriver && NullSoundMixer::OpenDigitalDriver(rate, bits, channels);
    }
    bool Open3DListener() override { return !refuseListener && NullSoundMixer::Open3DListener(); }
    void SetSampleVolume(platform::SampleHandle sample, int volume) override {
        // 2D and 3D volumes go into the same list in call order. Comparing the whole list
        // therefore also proves how many volume calls a play made.
        volumes.push_back(volume);
        NullSoundMixer::SetSampleVolume(sample, volume);
    }
    void Set3DSampleVolume(platform::Sample3DHandle sample, int volume) override {
        volumes.push_back(volume);
        NullSoundMixer::Set3DSampleVolume(sample, volume);
    }
    void Set3DSamplePosition(platform::Sample3DHandle sample, float x, float y, float z) override {
        // Unlike the volumes, this keeps the last value alone. It stays empty until the first
        // call, which is why the tests check a size or a whole vector.
        position = {x, y, z};
        NullSoundMixer::Set3DSamplePosition(sample, x, y, z);
    }
    void Set3DSampleOrientation(platform::Sample3DHandle sample, float faceX, float faceY, float faceZ,
                                float upX, float upY, float upZ) override {
        // The up vector is passed on but not recorded; the tests check the facing direction alone.
        sampleFace = {faceX, faceY, faceZ};
        NullSoundMixer::Set3DSampleOrientation(sample, faceX, faceY, faceZ, upX, upY, upZ);
    }
    void Set3DSampleDistances(platform::Sample3DHandle sample, float maxDistance,
                              float minDistance) override {
        distances = {maxDistance, minDistance};
        NullSoundMixer::Set3DSampleDistances(sample, maxDistance, minDistance);
    }
    void Set3DListenerOrientation(float faceX, float faceY, float faceZ, float upX, float upY,
                                  float upZ) override {
        listenerFace = {faceX, faceY, faceZ};
        NullSoundMixer::Set3DListenerOrientation(faceX, faceY, faceZ, upX, upY, upZ);
    }
    // Called by the fade thread as well.
    void SetStreamVolume(platform::StreamHandle stream, int volume) override {
        // The list has no lock. Tests clear it before they start a fade and read it after
        // IsFading() has turned false, so the fade thread and the test do not touch it at the same
        // time.
        streamVolumes.push_back(volume);
        NullSoundMixer::SetStreamVolume(stream, volume);
    }

    bool refuseDriver = false;
    bool refuseListener = false;
    std::vector<int> volumes;
    std::vector<float> position;
    std::vector<float> sampleFace;
    std::vector<float> distances;
    std::vector<float> listenerFace;
    std::vector<int> streamVolumes;
};

// Sets the two fields most tests care about and leaves the others at the defaults of SoundSetup.
SoundSetup SetupOf(int32_t mode, int32_t numSampleType = 2) {
    SoundSetup setup;
    setup.soundMode = mode;
    setup.numSampleType = numSampleType;
    return setup;
}

// Puts the recording mixer in place for the whole life of a test. The client folder and the
// default clock, m_client and m_clock, come from the base class.
class CSoundMgrTest : public testkit::ClientFolderTest {
protected:
    CSoundMgrTest() {
        InitDegreeTables();
        RegisterWaveResType(CResourceCache::GetInstance());
        // Four frames are enough to start a voice and short enough for one MixAway() to finish it.
        WriteDataFile("wav/hit.wav", testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
        // Names on disk are UTF-8; the game names the file in code page 949.
        WriteDataFile(std::string("wav/") + reinterpret_cast<const char*>(u8"버튼소리.wav"),
                      testkit::PcmWave16(1, 22050, {5, 6}));
        // The contents are plain text, not MP3 data. Music is checked by path, volume and stream
        // status, so nothing has to be decoded.
        testkit::WriteDiskFile(m_client.File("bgm/01.mp3"), "music");
        testkit::WriteDiskFile(m_client.File("bgm/02.mp3"), "music");
    }
    // The manager goes first, while m_mixer and the service entry still exist, since members are
    // destroyed after this body. The wave cache and the window manager are global and outlive the
    // test, so they are emptied to keep state out of the next one. DestroyInstance() also runs
    // here when a test has no manager left.
    ~CSoundMgrTest() override {
        CSoundMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        g_windowMgr.TakePendingChatLines();
    }

    CSoundMgr& Create(const SoundSetup& setup) {
        EXPECT_TRUE(CSoundMgr::CreateInstance(setup));
        return *CSoundMgr::GetInstance();
    }

    // Plays at the origin with maximum distance 250, minimum distance 40 and scale 1, so distance
    // does not lower the volume.
    void PlayInterfaceSound(const char* name = "hit.wav") {
        CSoundMgr::GetInstance()->PlayWave(name, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    }

    // Lets every started sample of a few frames play out.
    void MixAway() {
        // Mix takes frames while the buffer holds single values: 4096 values are 2048 stereo
        // frames or 4096 mono ones, far more than the short test waves need.
        std::vector<int16_t> out(4096);
        m_mixer.Mix(out.data(), out.size() / static_cast<size_t>(m_mixer.OutputChannels()));
    }

    // Declared before m_sound, which holds its address: members are destroyed in reverse order, so
    // the service entry is gone before the mixer is.
    RecordingMixer m_mixer;
    testkit::ScopedServices m_sound{platform::Services{.sound = &m_mixer}};
};

TEST_F(CSoundMgrTest, ModeNoneStartsWithoutADeviceAndPlaysNothing) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kModeNone));
    // The refused second call leaves the first manager in place, and the rest of the test goes on
    // using it.
    EXPECT_FALSE(CSoundMgr::CreateInstance(SetupOf(CSoundMgr::kModeNone)));  // one manager only
    EXPECT_FALSE(m_mixer.IsDigitalDriverOpen());

    PlayInterfaceSound();
    manager.PlayBgm("bgm\\01.mp3", 0);
    manager.PlayBgmByName("bgm\\01.mp3");
    EXPECT_TRUE(m_mixer.Played().empty());
    // Without a device no music ever starts, and that does not count as finished music. The
    // requested name is still remembered.
    EXPECT_FALSE(manager.IsBgmFinished());
    EXPECT_EQ(manager.GetRequestedBgmName(), "bgm\\01.mp3");
}

struct FormatCase {
    SoundSetup setup;
    int32_t voices;
    int rate;
    int bits;
    int channels;
};

// Each selector in the setup is checked through what the mixer was opened with. speakerType is 0
// in all three cases, yet soundMode 1 gives one channel and soundMode 2 gives two, so the channel
// count here follows the mode.
TEST_F(CSoundMgrTest, SetupChoosesFormatVoicesAndMonoFor2D) {
    const std::vector<FormatCase> cases = {
        {{.soundMode = 1, .speakerType = 0, .digitalRateType = 0, .digitalBitsType = 0, .numSampleType = 0},
         48,
         22050,
         16,
         1},
        {{.soundMode = 1, .speakerType = 0, .digitalRateType = 1, .digitalBitsType = 1, .numSampleType = 1},
         32,
         11025,
         8,
         1},
        {{.soundMode = 2, .speakerType = 0, .digitalRateType = 7, .digitalBitsType = 3, .numSampleType = 5},
         16,
         8000,
         8,
         2},
    };
    for (const FormatCase& c : cases) {
        ASSERT_TRUE(CSoundMgr::CreateInstance(c.setup));
        EXPECT_EQ(CSoundMgr::GetInstance()->GetVoiceCount(), c.voices);
        EXPECT_EQ(m_mixer.OutputRate(), c.rate);
        EXPECT_EQ(m_mixer.OutputBits(), c.bits);
        EXPECT_EQ(m_mixer.OutputChannels(), c.channels);
        // Needed inside the loop, because CreateInstance refuses to run while a manager exists.
        CSoundMgr::DestroyInstance();
        EXPECT_FALSE(m_mixer.IsDigitalDriverOpen());
    }
}

// Fails the start at two stages. With the driver refused there is nothing to undo; with the
// listener refused the driver is already open, so the last check shows that the failed start
// closed it again. The second attempt also shows that the first one left nothing behind that
// blocks a new start.
TEST_F(CSoundMgrTest, FailedStartLeavesNoManagerAndClosesTheOutput) {
    m_mixer.refuseDriver = true;
    EXPECT_FALSE(CSoundMgr::CreateInstance(SetupOf(CSoundMgr::kMode2D)));
    EXPECT_EQ(CSoundMgr::GetInstance(), nullptr);

    m_mixer.refuseDriver = false;
    m_mixer.refuseListener = true;
    EXPECT_FALSE(CSoundMgr::CreateInstance(SetupOf(CSoundMgr::kMode3D)));
    EXPECT_EQ(CSoundMgr::GetInstance(), nullptr);
    EXPECT_FALSE(m_mixer.IsDigitalDriverOpen());
}

TEST_F(CSoundMgrTest, BusyVoicesDropNewEffectsUntilOneFinishes) {
    Create(SetupOf(CSoundMgr::kMode2D, 1));  // 32 voices
    // One play more than there are voices. The 33rd is dropped: it neither waits in a queue nor
    // takes over a running voice, so 32 records remain.
    for (int i = 0; i < 33; ++i) PlayInterfaceSound();
    ASSERT_EQ(m_mixer.Played().size(), 32u);
    for (const auto& record : m_mixer.Played()) EXPECT_TRUE(record.playing);

    // Nothing has been mixed up to here, which is what keeps all 32 voices busy. Mixing ends them,
    // and the next play finds a free voice again.
    MixAway();
    m_mixer.ClearPlayed();
    PlayInterfaceSound();
    ASSERT_EQ(m_mixer.Played().size(), 1u);
    EXPECT_EQ(m_mixer.Played()[0].handle, 0);  // the first finished voice
}

struct AttenuationCase {
    float x, y, z;
    int32_t effectVolume;
    float scale;
    int expected;  // -1: not played
};

// Up to the minimum distance of 40 the volume is full; beyond it, it is effect volume * scale * 40
// / distance, and from 250 on nothing is played. (30, 0, 40) is 50 away: 100 * 40 / 50 = 80. At
// 249 the result is 16.06, stored as 16. Height counts like the other axes, and 127 * 2 is held at
// 127.
TEST_F(CSoundMgrTest, TwoDimensionalSoundsFadeWithDistance) {
    const std::vector<AttenuationCase> cases = {
        {0, 0, 0, 100, 1.0f, 100},  {100, 0, 0, 100, 1.0f, 40},  {0, 100, 0, 100, 1.0f, 40},
        {60, 0, 80, 100, 1.0f, 40}, {30, 0, 40, 100, 1.0f, 80},  {40, 0, 0, 100, 1.0f, 100},
        {100, 0, 0, 100, 0.5f, 20}, {0, 0, 0, 127, 2.0f, 127},   {0, 0, 249, 100, 1.0f, 16},
        {250, 0, 0, 100, 1.0f, -1}, {0, 0, -300, 100, 1.0f, -1},
    };
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    for (const AttenuationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " scale " << c.scale);
        // Cleared before SetEffectVolume(), so the single expected entry also shows that changing
        // the setting alone sends no volume to a sample.
        m_mixer.volumes.clear();
        m_mixer.ClearPlayed();
        manager.SetEffectVolume(c.effectVolume);
        manager.PlayWave("hit.wav", c.x, c.y, c.z, 250, 40, c.scale);
        if (c.expected < 0) {
            EXPECT_TRUE(m_mixer.Played().empty());
        } else {
            ASSERT_EQ(m_mixer.Played().size(), 1u);
            EXPECT_EQ(m_mixer.volumes, std::vector<int>{c.expected});
        }
        // Ends the sample so that the next case starts with idle voices.
        MixAway();
    }
}

TEST_F(CSoundMgrTest, SwitchesAndMissingWavesSilenceEffects) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    PlayInterfaceSound("missing.wav");
    EXPECT_TRUE(m_mixer.Played().empty());

    manager.SetEffectsOn(false);
    PlayInterfaceSound();
    EXPECT_TRUE(m_mixer.Played().empty());

    // Effects have to be on again first, or the silence below would come from that switch and not
    // from the button-only one.
    manager.SetEffectsOn(true);
    manager.SetButtonSoundOnly(true);
    PlayInterfaceSound();
    EXPECT_TRUE(m_mixer.Played().empty());
    // The play also depends on the file name: the wave must be found on disk under the UTF-8 name
    // written by the fixture's constructor.
    PlayInterfaceSound(CSoundMgr::kButtonSoundName);
    EXPECT_EQ(m_mixer.Played().size(), 1u);
}

TEST_F(CSoundMgrTest, VolumesAreClampedAndMusicVolumeNeedsAManager) {
    // With no manager the value is dropped, not kept for later: the getter gives 0, and the
    // manager created next starts at 100, not at 50.
    CSoundMgr::SetBgmVolume(50);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);

    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 100);
    // Each of the four volumes is held to 0 through 127, both ends included: 200 becomes 127 and
    // -5 becomes 0.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{200, 127}, {-5, 0}, {64, 64}, {127, 127}};
    for (const auto& [given, stored] : cases) {
        CSoundMgr::SetBgmVolume(given);
        manager.SetEffectVolume(given);
        manager.Set3DEffectVolume(given);
        manager.SetBgmFadeVolume(given);
        EXPECT_EQ(CSoundMgr::GetBgmVolume(), stored);
        EXPECT_EQ(manager.GetEffectVolume(), stored);
        EXPECT_EQ(manager.Get3DEffectVolume(), stored);
        EXPECT_EQ(manager.GetBgmFadeVolume(), stored);
    }
}

TEST_F(CSoundMgrTest, ThreeDimensionalSoundsGoToPositionedVoices) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode3D));
    ASSERT_TRUE(manager.Has3DProvider());
    manager.Set3DEffectVolume(90);
    manager.PlayWave("hit.wav", 3.0f, 4.0f, -5.0f, 300, 20, 0.5f);

    ASSERT_EQ(m_mixer.Played().size(), 1u);
    EXPECT_EQ(m_mixer.Played()[0].kind, Kind::Sample3D);
    // The 3D effect volume times the scale: 90 * 0.5 = 45.
    EXPECT_EQ(m_mixer.volumes, std::vector<int>{45});
    EXPECT_EQ(m_mixer.position, (std::vector<float>{3.0f, 4.0f, -5.0f}));
    // The negated position: the sample faces the origin, and the vector is not brought to length
    // 1.
    EXPECT_EQ(m_mixer.sampleFace, (std::vector<float>{-3.0f, -4.0f, 5.0f}));
    EXPECT_EQ(m_mixer.distances, (std::vector<float>{300.0f, 20.0f}));
}

TEST_F(CSoundMgrTest, ListenerFacesTheCamera) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode3D));
    const std::vector<std::pair<float, std::vector<float>>> cases = {
        {0.0f, {0.0f, 0.0f, 1.0f}},     // a' = 180
        {90.0f, {1.0f, 0.0f, 0.0f}},    // a' = 90
        {180.5f, {0.0f, 0.0f, -1.0f}},  // a' = -0.5, truncated to 0
    };
    for (const auto& [angle, face] : cases) {
        manager.SetListenerAngle(angle);
        ASSERT_EQ(m_mixer.listenerFace.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(m_mixer.listenerFace[i], face[i], 1e-5f) << angle;
    }
}

TEST_F(CSoundMgrTest, MusicSwitchesOnlyWhenTheNameChanges) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    CSoundMgr::SetBgmVolume(70);
    manager.PlayBgm("bgm\\01.mp3", 1);
    // The same name again leaves the running stream alone, so there is still one record
    // afterwards.
    manager.PlayBgm("bgm\\01.mp3", 1);
    ASSERT_EQ(m_mixer.Played().size(), 1u);
    EXPECT_EQ(m_mixer.Played()[0].gamePath, "bgm\\01.mp3");
    EXPECT_EQ(m_mixer.GetStreamVolume(m_mixer.Played()[0].handle), 70);

    // With music switched off, PlayBgmByName() stores the request without changing the current
    // music. PlayBgm() with a null name then plays that stored request, even though the switch is
    // still off.
    manager.SetBgmOn(false);
    manager.PlayBgmByName("bgm\\02.mp3");
    EXPECT_EQ(manager.GetCurrentBgmName(), "bgm\\01.mp3");
    manager.PlayBgm(nullptr, 0);  // the requested music
    ASSERT_EQ(m_mixer.Played().size(), 2u);
    EXPECT_EQ(m_mixer.Played()[1].gamePath, "bgm\\02.mp3");
    EXPECT_FALSE(manager.IsBgmFinished());

    manager.StopBgm();
    EXPECT_EQ(manager.GetCurrentBgmName(), "");
    // The name is cleared and the stream is handed back to the mixer as well, so its handle
    // reports Free.
    EXPECT_EQ(m_mixer.GetStreamStatus(m_mixer.Played()[1].handle), platform::SoundStatus::Free);
}

TEST_F(CSoundMgrTest, FadesStepOncePerTenMilliseconds) {
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    manager.PlayBgm("bgm\\01.mp3", 0);
    CSoundMgr::SetBgmVolume(0);
    manager.SetBgmFadeVolume(100);
    // Drops what starting the music and setting its volume may have recorded, so that the list
    // holds fade steps alone.
    m_mixer.streamVolumes.clear();

    manager.FadeInBgm();
    ASSERT_TRUE(testkit::WaitUntil([&] { return !manager.IsFading(); }));
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 100);
    // From 0 to the fade volume of 100 in steps of one: the first step sets 1, the last sets 100,
    // and each is followed by one sleep.
    ASSERT_EQ(m_mixer.streamVolumes.size(), 100u);
    EXPECT_EQ(m_mixer.streamVolumes.front(), 1);
    EXPECT_EQ(m_mixer.streamVolumes.back(), 100);
    EXPECT_EQ(m_clock.Sleeps(), std::vector<uint32_t>(100, CSoundMgr::kFadeStepMs));

    m_clock.ClearSleeps();
    // A fade-out ends at 0, not at the fade volume, so it takes 100 steps again from the level
    // just reached.
    manager.FadeOutBgm();
    ASSERT_TRUE(testkit::WaitUntil([&] { return !manager.IsFading(); }));
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);
    EXPECT_EQ(m_clock.Sleeps().size(), 100u);
}

// A clock whose sleeps wait for a permit from the test, so a fade can be
// held in the middle.
class GatedClock final : public platform::Clock {
public:
    // The clock readings are passed to the inner clock; Sleep() is the one call with behaviour of
    // its own.
    uint32_t TimeGetTime() override { return m_inner.TimeGetTime(); }
    bool QueryPerformanceFrequency(int64_t& ticksPerSecond) override {
        return m_inner.QueryPerformanceFrequency(ticksPerSecond);
    }
    bool QueryPerformanceCounter(int64_t& ticks) override { return m_inner.QueryPerformanceCounter(ticks); }
    int64_t UnixTime() override { return m_inner.UnixTime(); }
    // The count goes up before the wait, so a test can see that the fade thread has arrived here.
    // The requested time is ignored.
    void Sleep(uint32_t) override {
        ++m_sleepsEntered;
        if (!m_open) m_permits->Wait(platform::kInfinite);
    }

    // Lets one sleep return. Permits given in advance add up, so four of them let the next four
    // sleeps pass without waiting.
    void Permit() { m_permits->Release(); }
    // Lets every sleep through from now on.
    void Open() {
        // The flag is set before the release. A thread that still read false goes on to wait and
        // is let through by one of the 1000 permits.
        m_open = true;
        m_permits->Release(1000);
    }
    int SleepsEntered() const { return m_sleepsEntered; }

private:
    testkit::ManualClock m_inner;
    // Starts without permits, so the very first sleep blocks.
    std::unique_ptr<platform::Semaphore> m_permits = platform::Semaphore::Create(0, 100000);
    std::atomic<bool> m_open{false};
    std::atomic<int> m_sleepsEntered{0};
};

TEST_F(CSoundMgrTest, ANewFadeStopsTheRunningOneAndGoesOnFromItsVolume) {
    // The clock is local, while the manager lives on until the fixture is destroyed. The fade must
    // therefore have ended before the test body is left.
    GatedClock clock;
    testkit::ScopedServices gated{platform::Services{.clock = &clock}};
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    manager.PlayBgm("bgm\\01.mp3", 0);
    CSoundMgr::SetBgmVolume(0);
    m_mixer.streamVolumes.clear();

    manager.FadeInBgm();
    // Each step sets the volume and then sleeps. Four permits pass the sleeps at volumes 1 to 4,
    // and the fifth sleep holds the fade at 5.
    for (int i = 0; i < 4; ++i) clock.Permit();
    ASSERT_TRUE(testkit::WaitUntil([&] { return clock.SleepsEntered() == 5; }));  // held at volume 5

    // The fade-out waits for the fade-in to end, which needs its sleep to return.
    std::atomic<bool> switched{false};
    // Runs on a second thread because FadeOutBgm() blocks until the fade-in has ended. On the test
    // thread no one would be left to give the permit that ends it.
    auto fadeOut = platform::Thread::Start([&] {
        manager.FadeOutBgm();
        switched = true;
        return 0u;
    });
    ASSERT_TRUE(testkit::WaitUntil([&] {
        // Permits are handed out one at a time with real pauses between them. Opening the clock
        // here could let the fade-in run to its target before it notices the request to stop.
        if (!switched) clock.Permit();
        testkit::RealClock().Sleep(20);
        return switched.load();
    }));
    fadeOut->Join();
    clock.Open();
    ASSERT_TRUE(testkit::WaitUntil([&] { return !manager.IsFading(); }));

    // Up by one from 1 to the level reached, then down by one to 0.
    const std::vector<int>& volumes = m_mixer.streamVolumes;
    // Finds the last step of the rise. In 1, 2, 3, 4, 5, 6, 5, 4 the peak is index 5 with volume
    // 6. How many permits are used before the fade-in stops depends on timing, so the checks give
    // a range, not a fixed level.
    size_t peak = 0;
    while (peak + 1 < volumes.size() && volumes[peak + 1] == volumes[peak] + 1) ++peak;
    EXPECT_GE(volumes[peak], 5);
    EXPECT_LT(volumes[peak], 100);
    for (size_t i = 0; i <= peak; ++i) EXPECT_EQ(volumes[i], static_cast<int>(i) + 1);
    // The first value after the peak is one below it, so the fade-out neither repeats the level
    // reached nor jumps to another.
    for (size_t i = peak + 1; i < volumes.size(); ++i) EXPECT_EQ(volumes[i], volumes[i - 1] - 1);
    EXPECT_EQ(volumes.back(), 0);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);
}

TEST_F(CSoundMgrTest, DestroyingTheManagerStopsARunningFade) {
    GatedClock clock;
    testkit::ScopedServices gated{platform::Services{.clock = &clock}};
    CSoundMgr& manager = Create(SetupOf(CSoundMgr::kMode2D));
    manager.PlayBgm("bgm\\01.mp3", 0);
    CSoundMgr::SetBgmVolume(0);
    manager.FadeInBgm();
    ASSERT_TRUE(testkit::WaitUntil([&] { return clock.SleepsEntered() == 1; }));

    // Each held step goes on only with a permit; the destruction must end the
    // fade at its next step instead of letting it run to the target.
    std::atomic<bool> destroyed{false};
    // Destroying waits for the held fade thread, so it needs its own thread while the test hands
    // out permits.
    auto destroy = platform::Thread::Start([&] {
        CSoundMgr::DestroyInstance();
        destroyed = true;
        return 0u;
    });
    ASSERT_TRUE(testkit::WaitUntil([&] {
        if (!destroyed) clock.Permit();
        testkit::RealClock().Sleep(20);
        return destroyed.load();
    }));
    destroy->Join();
    EXPECT_EQ(CSoundMgr::GetInstance(), nullptr);
    EXPECT_FALSE(m_mixer.IsDigitalDriverOpen());
    // Leaves room for a few permits given before the stop is noticed, but far too little for a
    // full fade.
    EXPECT_LT(clock.SleepsEntered(), 5);
}

}  // namespace
