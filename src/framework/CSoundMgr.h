#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundMixer.h"
#include "platform/Sync.h"

namespace platform {
class Thread;
}  // namespace platform

// The sound settings that the setup program leaves in the registry and the
// start-up reads before the sound manager starts.
struct SoundSetup {
    int32_t soundMode = 0;        // "SOUNDMODE": 0 no sound, 1 2D sound, 2 3D sound
    int32_t speakerType = 0;      // "SPEAKERTYPE"
    int32_t digitalRateType = 0;  // "DIGITALRATETYPE": 0 22050 Hz, 1 11025 Hz, else 8000 Hz
    int32_t digitalBitsType = 0;  // "DIGITALBITSTYPE": 0 16 bits, else 8 bits
    int32_t numSampleType = 2;    // "NUMSAMPLETYPE": 0 48 voices, 1 32, else 16
};

// The process-wide sound manager: short effect sounds (wave resources) as 2D
// samples with distance attenuation or, with a 3D provider, as positioned 3D
// samples, and one streamed music track whose volume a small worker thread
// can fade in or out. Every sound goes through the platform's sound mixer.
class CSoundMgr {
public:
    enum SoundMode : int32_t {
        kModeNone = 0,
        kMode2D = 1,
        kMode3D = 2,
    };

    static constexpr int32_t kMaxVoices = 48;
    static constexpr int32_t kMaxVolume = 127;
    static constexpr int32_t kMaxProviders = 64;
    // The 3D provider the manager asks for, whatever the setup chose.
    static constexpr const char* kProviderName = "Miles Fast 2D Positional Audio";
    // The one sound that plays while "button sound only" is set.
    static constexpr const char* kButtonSoundName = "버튼소리.wav";
    // A fade changes the volume by 1 at most this many times, sleeping kFadeStepMs between steps.
    static constexpr int32_t kFadeMaxSteps = 1000;
    static constexpr uint32_t kFadeStepMs = 10;
    // How long a new fade waits for the previous fade thread to end.
    static constexpr uint32_t kFadeStopWaitMs = 30;

    // Starts the manager with the setup's sound settings. False when the
    // manager exists already or the start fails (nothing is left behind then).
    static bool CreateInstance(const SoundSetup& setup);
    // Stops the fade thread, shuts the sound down and deletes the manager.
    static void DestroyInstance();
    // The manager, or nullptr outside its lifetime.
    static CSoundMgr* GetInstance() { return s_instance; }

    virtual ~CSoundMgr();

    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    // Plays the effect sound `waveName` at (x, y, z) relative to the listener;
    // silent beyond `farDistance`, full volume within `nearDistance`, then
    // scaled by `volumeScale`. Interface sounds pass (0, 0, 0), 250, 40, 1.0.
    void PlayWave(const char* waveName, float x, float y, float z, int32_t farDistance, int32_t nearDistance,
                  float volumeScale);
    // Plays the music file `name` (null: the requested music name) with
    // `loopCount` plays (0 = endless) unless it is the current music.
    void PlayBgm(const char* name, int32_t loopCount);
    // Remembers `name` as the requested music and, while music is on, plays it endlessly.
    void PlayBgmByName(const char* name);
    void StopBgm();
    // True when an open music stream has played to its end.
    bool IsBgmFinished();
    void StopAllSamples();

    // The music volume; 0 without a manager.
    static int32_t GetBgmVolume();
    // Stores the music volume clamped to 0..127 and applies it to the open
    // stream; does nothing without a manager.
    static void SetBgmVolume(int32_t volume);
    void SetEffectVolume(int32_t volume);
    void Set3DEffectVolume(int32_t volume);
    void SetBgmFadeVolume(int32_t volume);
    // Turns the 3D listener to face the camera angle `angleDegrees`.
    void SetListenerAngle(float angleDegrees);
    // Start the fade thread, which raises the music volume to the fade target
    // or lowers it to 0 by one step every 10 ms; a running fade is stopped first.
    void FadeInBgm();
    void FadeOutBgm();

    // The switches that the options set.
    void SetEffectsOn(bool on) { m_effectsOn = on ? 1 : 0; }
    bool IsEffectsOn() const { return m_effectsOn != 0; }
    void SetButtonSoundOnly(bool on) { m_buttonSoundOnly = on ? 1 : 0; }
    bool IsButtonSoundOnly() const { return m_buttonSoundOnly != 0; }
    void SetBgmOn(bool on) { m_bgmOn = on ? 1 : 0; }
    bool IsBgmOn() const { return m_bgmOn != 0; }
    // Set while music the server put on plays instead of the map's own; the
    // game mode returns to the map's music when that track has ended.
    void SetBgmOverride(bool on) { m_bgmOverride = on ? 1 : 0; }
    bool IsBgmOverride() const { return m_bgmOverride != 0; }
    // Effects level 1.0 instead of 0 for 3D samples.
    void Set3DEffectsLevelOn(bool on) { m_3dEffectsLevelOn = on; }

    int32_t GetSoundMode() const { return m_soundMode; }
    int32_t GetEffectVolume() const { return m_effectVolume; }
    int32_t Get3DEffectVolume() const { return m_3dEffectVolume; }
    int32_t GetBgmFadeVolume() const { return m_bgmFadeVolume; }
    int32_t GetVoiceCount() const { return m_voiceCount; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int32_t GetSampleBits() const { return m_sampleBits; }
    int32_t GetChannels() const { return m_channels; }
    bool Has3DProvider() const { return m_3dProviderOpen; }
    bool AreRoomTypesSupported() const { return m_roomTypesSupported; }
    const std::string& GetCurrentBgmName() const { return m_currentBgmName; }
    const std::string& GetRequestedBgmName() const { return m_requestedBgmName; }
    // True while a fade thread is running.
    bool IsFading() const;

private:
    enum class FadeDirection { kUp, kDown };

    CSoundMgr() = default;

    bool Start(const SoundSetup& setup);
    bool Start3D(const SoundSetup& setup);
    void Shutdown();
    bool PlayWave2D(const uint8_t* data, size_t size, float x, float y, float z, int32_t farDistance,
                    int32_t nearDistance, float volumeScale);
    bool PlayWave3D(const uint8_t* data, size_t size, float x, float y, float z, int32_t farDistance,
                    int32_t nearDistance, float volumeScale);
    void OpenBgmStream(const std::string& name, int32_t loopCount);
    void ApplyBgmVolume(int32_t volume);
    void StartFade(FadeDirection direction);
    void StopFade();
    uint32_t RunFade(FadeDirection direction);

    static CSoundMgr* s_instance;

    std::unique_ptr<platform::Thread> m_fadeThread;
    std::atomic<bool> m_fadeStopRequested{false};
    int32_t m_effectsOn = 1;
    int32_t m_buttonSoundOnly = 0;
    int32_t m_bgmOn = 1;
    int32_t m_bgmOverride = 0;
    int32_t m_soundMode = kModeNone;
    bool m_driverOpen = false;
    // Guards the music stream, which the fade thread also sets the volume of.
    platform::CriticalSection m_bgmLock;
    platform::StreamHandle m_bgmStream = platform::kNoStream;
    std::vector<platform::SampleHandle> m_2dVoices;
    std::atomic<int32_t> m_bgmFadeVolume{100};
    std::atomic<int32_t> m_bgmVolume{100};
    int32_t m_effectVolume = 100;
    int32_t m_defaultFarDistance = 250;
    int32_t m_defaultNearDistance = 40;
    int32_t m_sampleRate = 0;
    int32_t m_sampleBits = 0;
    int32_t m_channels = 0;
    int32_t m_voiceCount = 0;
    std::string m_currentBgmName;
    std::string m_requestedBgmName;
    int32_t m_3dEffectVolume = 100;
    bool m_3dProviderOpen = false;
    std::vector<platform::Sample3DHandle> m_3dVoices;
    bool m_3dListenerOpen = false;
    bool m_roomTypesSupported = false;
    bool m_3dEffectsLevelOn = false;
    int32_t m_3dVoiceCount = 0;
};
