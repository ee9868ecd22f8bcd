/*
 * Plays sound effects and background music through the platform mixer on behalf of one shared
 * manager object. CreateInstance opens the driver and allocates a pool of voices; PlayWave looks
 * up a wave and starts it on the first voice that has finished, or drops it when none has. The
 * music is a single stream guarded by m_bgmLock, since a fade thread changes its volume while
 * other calls open, close or query it. Starting a new fade or destroying the manager first stops
 * and joins the running one.
 */
#include "framework/CSoundMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/C3dMath.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Thread.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"

// Null until a start has fully succeeded. The static volume calls test it, and the fade thread
// compares it with its own object.
CSoundMgr* CSoundMgr::s_instance = nullptr;

namespace {

int32_t ClampVolume(int32_t volume) { return std::clamp(volume, 0, CSoundMgr::kMaxVolume); }

// A volume computed in floating point, truncated and kept inside 0..127.
int32_t TruncateVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also catches NaN
    // Compared before the cast, because converting a float too large for int32_t is undefined.
    if (volume >= static_cast<float>(CSoundMgr::kMaxVolume)) return CSoundMgr::kMaxVolume;
    return static_cast<int32_t>(volume);
}

// The argument is a setup code, not a count: 0 asks for the most voices, and values other than 0
// and 1, negative ones included, get the fewest. SampleRateOf follows the same pattern.
int32_t VoiceCountOf(int32_t numSampleType) {
    if (numSampleType == 0) return 48;
    if (numSampleType == 1) return 32;
    return 16;
}

int32_t SampleRateOf(int32_t digitalRateType) {
    if (digitalRateType == 0) return 22050;
    if (digitalRateType == 1) return 11025;
    return 8000;
}

}  // namespace

bool CSoundMgr::CreateInstance(const SoundSetup& setup) {
    // A second call reports failure and leaves the running manager and its settings alone.
    if (s_instance != nullptr) return false;
    std::unique_ptr<CSoundMgr> manager(new CSoundMgr());
    if (!manager->Start(setup)) return false;  // the half-made manager shuts down what it opened
    // Published only after a successful start, so the rest of the program never sees a manager
    // that is partly open.
    s_instance = manager.release();
    return true;
}

void CSoundMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CSoundMgr::~CSoundMgr() {
    // The fade thread works on this object: it is stopped and joined before
    // anything goes away.
    StopFade();
    Shutdown();
}

bool CSoundMgr::Start(const SoundSetup& setup) {
    m_soundMode = setup.soundMode;
    if (m_soundMode == kModeNone) {
        // Silent mode counts as a successful start. No driver is opened, so Shutdown later has
        // nothing to do.
        return true;
    }

    m_voiceCount = VoiceCountOf(setup.numSampleType);
    m_3dVoiceCount = m_voiceCount;
    m_channels = m_soundMode == kMode2D ? 1 : 2;
    m_sampleRate = SampleRateOf(setup.digitalRateType);
    m_sampleBits = setup.digitalBitsType == 0 ? 16 : 8;

    platform::SoundMixer& mixer = platform::GetSoundMixer();
    if (!mixer.OpenDigitalDriver(m_sampleRate, m_sampleBits, m_channels)) return false;
    // Set right after the open: if a later step fails, the destructor relies on this flag to close
    // the driver.
    m_driverOpen = true;
    StopBgm();

    if (m_soundMode == kMode2D) {
        for (int32_t i = 0; i < m_voiceCount; ++i) {
            const platform::SampleHandle voice = mixer.AllocateSampleHandle();
            // Getting fewer voices than asked for is not an error; the pool just ends up smaller.
            if (voice == platform::kNoSample) break;
            m_2dVoices.push_back(voice);
        }
    } else if (m_soundMode == kMode3D) {
        if (!Start3D(setup)) return false;
    }
    return true;
}

bool CSoundMgr::Start3D(const SoundSetup& setup) {
    platform::SoundMixer& mixer = platform::GetSoundMixer();
    std::vector<std::string> providers = mixer.Enumerate3DProviders();
    // Cut before the search, so a provider listed beyond the limit counts as not found.
    if (providers.size() > static_cast<size_t>(kMaxProviders)) providers.resize(kMaxProviders);
    const bool found = std::find(providers.begin(), providers.end(), kProviderName) != providers.end();
    if (!found) return true;  // the start succeeds without 3D sound

    if (!mixer.Open3DProvider(kProviderName)) return false;
    // Each flag is set as soon as its part is open, so a failure further down lets Shutdown close
    // just what was opened.
    m_3dProviderOpen = true;
    if (mixer.Get3DSpeakerType() != -1) mixer.Set3DSpeakerType(setup.speakerType);
    if (!mixer.Open3DListener()) return false;
    m_3dListenerOpen = true;
    for (int32_t i = 0; i < m_3dVoiceCount; ++i) {
        const platform::Sample3DHandle voice = mixer.Allocate3DSampleHandle();
        if (voice == platform::kNo3DSample) break;
        m_3dVoices.push_back(voice);
    }
    return true;
}

// Takes things down from the inside out: 3D voices before the listener and provider, then the
// stream and 2D voices before the driver. The flags and lists are reset on the way, so a second
// call returns at once.
void CSoundMgr::Shutdown() {
    if (!m_driverOpen) return;
    platform::SoundMixer& mixer = platform::GetSoundMixer();
    for (const platform::Sample3DHandle voice : m_3dVoices) mixer.Release3DSampleHandle(voice);
    m_3dVoices.clear();
    if (m_3dListenerOpen) mixer.Close3DListener();
    m_3dListenerOpen = false;
    if (m_3dProviderOpen) mixer.Close3DProvider();
    m_3dProviderOpen = false;
    StopBgm();
    for (const platform::SampleHandle voice : m_2dVoices) mixer.ReleaseSampleHandle(voice);
    m_2dVoices.clear();
    mixer.CloseDigitalDriver();
    m_driverOpen = false;
}

void CSoundMgr::PlayWave(const char* waveName, float x, float y, float z, int32_t farDistance,
                         int32_t nearDistance, float volumeScale) {
    if (m_soundMode == kModeNone || m_effectsOn == 0 || waveName == nullptr) return;
    if (m_buttonSoundOnly != 0 && std::strcmp(waveName, kButtonSoundName) != 0) return;

    // The cast yields null for a null pointer as well as for a resource that is not a wave; either
    // way the request is silently ignored.
    auto* wave = dynamic_cast<CWave*>(CResourceCache::GetInstance().GetRes(waveName));
    if (wave == nullptr || wave->GetData() == nullptr) return;

    if (m_soundMode == kMode2D) {
        PlayWave2D(wave->GetData(), wave->GetSize(), x, y, z, farDistance, nearDistance, volumeScale);
    } else if (!m_3dProviderOpen) {
        PlayWave2D(wave->GetData(), wave->GetSize(), x, y, z, m_defaultFarDistance, m_defaultNearDistance,
                   1.0f);
    } else {
        PlayWave3D(wave->GetData(), wave->GetSize(), x, y, z, farDistance, nearDistance, volumeScale);
    }
}

bool CSoundMgr::PlayWave2D(const uint8_t* data, size_t size, float x, float y, float z, int32_t farDistance,
                           int32_t nearDistance, float volumeScale) {
    // The position is measured from the origin, so x, y and z have to be relative to the listener.
    const float horizontal = std::sqrt(x * x + z * z);
    const float distance = std::sqrt(y * y + horizontal * horizontal);
    // Sounds at or beyond the far distance return before a voice is looked for.
    if (distance >= static_cast<float>(farDistance)) return false;

    int32_t volume = m_effectVolume;
    if (distance > static_cast<float>(nearDistance)) {
        // Full volume up to the near distance, then falling in inverse proportion: effect volume
        // 100, near distance 200 and distance 400 give 100 * 200 / 400 = 50. A scale of 1.5 then
        // raises that to 75, and the result is capped at the maximum.
        volume = TruncateVolume(static_cast<float>(m_effectVolume * nearDistance) / distance);
    }
    volume = TruncateVolume(static_cast<float>(volume) * volumeScale);

    platform::SoundMixer& mixer = platform::GetSoundMixer();
    for (const platform::SampleHandle voice : m_2dVoices) {
        // Takes the first finished voice; one that is still playing is never cut off.
        if (mixer.GetSampleStatus(voice) != platform::SoundStatus::Done) continue;
        mixer.InitSample(voice);
        if (!mixer.SetSampleFile(voice, data, size)) return false;
        mixer.SetSampleVolume(voice, volume);
        mixer.StartSample(voice);
        return true;
    }
    return false;  // every voice is busy: the sound is dropped
}

bool CSoundMgr::PlayWave3D(const uint8_t* data, size_t size, float x, float y, float z, int32_t farDistance,
                           int32_t nearDistance, float volumeScale) {
    // Distance does not enter this volume; the two distances go to the mixer along with the
    // position.
    const int32_t volume = TruncateVolume(static_cast<float>(m_3dEffectVolume) * volumeScale);
    platform::SoundMixer& mixer = platform::GetSoundMixer();
    for (const platform::Sample3DHandle voice : m_3dVoices) {
        if (mixer.Get3DSampleStatus(voice) != platform::SoundStatus::Done) continue;
        if (!mixer.Set3DSampleFile(voice, data, size)) return false;
        mixer.Set3DSampleEffectsLevel(voice, m_3dEffectsLevelOn ? 1.0f : 0.0f);
        mixer.Set3DSamplePosition(voice, x, y, z);
        // The negated position is the vector from the sound back to the origin, so a sound at (3,
        // 0, 4) gets (-3, 0, -4), with the y axis as up.
        mixer.Set3DSampleOrientation(voice, -x, -y, -z, 0.0f, 1.0f, 0.0f);
        mixer.Set3DSampleVolume(voice, volume);
        mixer.Set3DSampleDistances(voice, static_cast<float>(farDistance), static_cast<float>(nearDistance));
        mixer.Start3DSample(voice);
        return true;
    }
    return false;
}

void CSoundMgr::PlayBgm(const char* name, int32_t loopCount) {
    if (m_soundMode == kModeNone) return;
    // A null name falls back to the one last given to PlayBgmByName.
    const std::string bgmName = name != nullptr ? std::string(name) : m_requestedBgmName;
    // A tune that has played to its end still counts as current, so asking for it again does
    // nothing until StopBgm clears the name or another tune takes over.
    if (bgmName == m_currentBgmName) return;
    OpenBgmStream(bgmName, loopCount);
}

void CSoundMgr::PlayBgmByName(const char* name) {
    // Remembered even while music is switched off, so that a later PlayBgm with a null name can
    // start it.
    m_requestedBgmName = name != nullptr ? name : "";
    if (m_bgmOn != 0 && m_soundMode != kModeNone && m_requestedBgmName != m_currentBgmName) {
        OpenBgmStream(m_requestedBgmName, 0);
    }
    if (m_3dProviderOpen) {
        platform::SoundMixer& mixer = platform::GetSoundMixer();
        m_roomTypesSupported = mixer.Get3DRoomType() != -1;
        if (m_roomTypesSupported) mixer.Set3DRoomType(0);
    }
}

void CSoundMgr::OpenBgmStream(const std::string& name, int32_t loopCount) {
    platform::SoundMixer& mixer = platform::GetSoundMixer();
    // Held from the close to the start of the new stream; otherwise a fade step could set the
    // volume on a handle that has just been closed.
    m_bgmLock.Enter();
    if (m_bgmStream != platform::kNoStream) mixer.CloseStream(m_bgmStream);
    m_currentBgmName = name;
    m_bgmStream = mixer.OpenStream(name);
    if (m_bgmStream != platform::kNoStream) {
        // A new stream takes over the stored volume, including changes made while no stream was
        // open.
        mixer.SetStreamVolume(m_bgmStream, m_bgmVolume.load());
        mixer.SetStreamLoopCount(m_bgmStream, loopCount);
        mixer.StartStream(m_bgmStream);
    }
    m_bgmLock.Leave();
}

void CSoundMgr::StopBgm() {
    m_bgmLock.Enter();
    // Clearing the name lets the same tune be opened again, as the play calls skip a name equal to
    // the current one.
    m_currentBgmName.clear();
    if (m_bgmStream != platform::kNoStream) platform::GetSoundMixer().CloseStream(m_bgmStream);
    m_bgmStream = platform::kNoStream;
    m_bgmLock.Leave();
}

bool CSoundMgr::IsBgmFinished() {
    if (m_soundMode == kModeNone) return false;
    m_bgmLock.Enter();
    // False both while a tune is playing and when no stream is open at all.
    const bool finished =
        m_bgmStream != platform::kNoStream &&
        platform::GetSoundMixer().GetStreamStatus(m_bgmStream) == platform::SoundStatus::Done;
    m_bgmLock.Leave();
    return finished;
}

// Ends the effects only; the music stream keeps playing.
void CSoundMgr::StopAllSamples() {
    if (!m_driverOpen) return;
    platform::SoundMixer& mixer = platform::GetSoundMixer();
    for (const platform::SampleHandle voice : m_2dVoices) mixer.EndSample(voice);
    if (!m_3dProviderOpen) return;
    for (const platform::Sample3DHandle voice : m_3dVoices) mixer.End3DSample(voice);
}

int32_t CSoundMgr::GetBgmVolume() { return s_instance != nullptr ? s_instance->m_bgmVolume.load() : 0; }

void CSoundMgr::SetBgmVolume(int32_t volume) {
    if (s_instance == nullptr) return;
    s_instance->ApplyBgmVolume(ClampVolume(volume));
}

void CSoundMgr::ApplyBgmVolume(int32_t volume) {
    m_bgmLock.Enter();
    // Stored under the same lock as the stream change, so the value and the open stream stay in
    // step when the fade thread and SetBgmVolume arrive together.
    m_bgmVolume = volume;
    if (m_bgmStream != platform::kNoStream) platform::GetSoundMixer().SetStreamVolume(m_bgmStream, volume);
    m_bgmLock.Leave();
}

void CSoundMgr::SetEffectVolume(int32_t volume) { m_effectVolume = ClampVolume(volume); }

void CSoundMgr::Set3DEffectVolume(int32_t volume) { m_3dEffectVolume = ClampVolume(volume); }

// Upper target of a fade-in; a fade-out heads for 0 and does not read it.
void CSoundMgr::SetBgmFadeVolume(int32_t volume) { m_bgmFadeVolume = ClampVolume(volume); }

void CSoundMgr::SetListenerAngle(float angleDegrees) {
    if (!m_3dListenerOpen) return;
    // Truncated to whole degrees: an angle of 45.5 gives 134.5 and then 134.
    const auto turned = static_cast<int32_t>(180.0f - angleDegrees);
    platform::GetSoundMixer().Set3DListenerOrientation(SinDeg(turned), 0.0f, -CosDeg(turned), 0.0f, 1.0f,
                                                       0.0f);
}

void CSoundMgr::FadeInBgm() { StartFade(FadeDirection::kUp); }

void CSoundMgr::FadeOutBgm() { StartFade(FadeDirection::kDown); }

// The thread object stays in place after a fade has run out, until StopFade removes it, so its
// presence alone does not mean a fade is running.
bool CSoundMgr::IsFading() const { return m_fadeThread != nullptr && !m_fadeThread->Ended().HasEnded(); }

void CSoundMgr::StartFade(FadeDirection direction) {
    // Ends any earlier fade first, so two threads never pull the volume in opposite directions.
    StopFade();
    m_fadeThread = platform::Thread::Start([this, direction] { return RunFade(direction); });
}

void CSoundMgr::StopFade() {
    if (m_fadeThread == nullptr) return;
    // The thread checks the request before every step and sleeps one step at
    // most, so joining it is quick; it never outlives the request.
    m_fadeStopRequested = true;
    m_fadeThread->Join();
    m_fadeThread.reset();
    // Cleared only after the join: earlier, the old thread could miss the request; left set, the
    // next fade would quit on its first step.
    m_fadeStopRequested = false;
}

uint32_t CSoundMgr::RunFade(FadeDirection direction) {
    // The step limit ends the fade even if other calls keep moving the volume away from its
    // target.
    for (int32_t step = 0; step < kFadeMaxSteps; ++step) {
        if (m_fadeStopRequested || s_instance != this) break;
        // Read afresh on each step, so a volume set during the fade becomes its new starting
        // point.
        const int32_t volume = m_bgmVolume.load();
        if (direction == FadeDirection::kUp) {
            // A fade-in never lowers the volume: at 100 with a target of 80 it ends at once.
            if (volume >= m_bgmFadeVolume.load()) break;
            ApplyBgmVolume(ClampVolume(volume + 1));
        } else {
            if (volume <= 0) break;
            ApplyBgmVolume(ClampVolume(volume - 1));
        }
        platform::GetClock().Sleep(kFadeStepMs);
    }
    return 0;
}
