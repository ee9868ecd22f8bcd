#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Handles of the mixer's voices and streams: small numbers, -1 for none.
using SampleHandle = int32_t;
using Sample3DHandle = int32_t;
using StreamHandle = int32_t;
constexpr SampleHandle kNoSample = -1;
constexpr Sample3DHandle kNo3DSample = -1;
constexpr StreamHandle kNoStream = -1;

// A decoded sound: 16-bit frames, channels interleaved (PcmSound, defined in
// platform/SoundMixing.h, which callers of DecodeMp3 include).
struct PcmSound;
using DecodedPcm = PcmSound;

// Status numbers of a voice or stream, as the sound manager tests them.
enum class SoundStatus : int32_t {
    Free = 1,  // not allocated
    Done = 2,  // allocated and finished (or never started): may take a new sound
    Playing = 4,
    Stopped = 8,  // ended or paused before the end
};

// Volumes are 0..127; pans 0 (left) .. 127 (right), 64 in the middle.
constexpr int kMaxSoundVolume = 127;
constexpr int kCentrePan = 64;

// The sound output of the program: 2D voices and 3D voices that play RIFF
// WAV images from memory (PCM 8/16-bit or IMA ADPCM, mono or stereo), one 3D
// provider with its listener, and music streams read from files on disk.
// All calls come from the main thread (stream volumes also from the music
// fade thread); implementations lock around their mixing.
class SoundMixer {
public:
    virtual ~SoundMixer() = default;

    // --- output ---------------------------------------------------------
    // Opens the output with the given rate (Hz), bits (8 or 16) and
    // channels (1 mono, 2 stereo). False when no output can be opened.
    virtual bool OpenDigitalDriver(int rate, int bits, int channels) = 0;
    // Stops and frees every voice, stream, listener and provider.
    virtual void CloseDigitalDriver() = 0;
    virtual bool IsDigitalDriverOpen() const = 0;

    // --- 2D voices ------------------------------------------------------
    // A free voice, or kNoSample when the voice limit is reached or no
    // output is open.
    virtual SampleHandle AllocateSampleHandle() = 0;
    virtual void ReleaseSampleHandle(SampleHandle sample) = 0;
    // Stops the voice and restores its defaults (volume 127, centre pan,
    // one pass, no sound): status Done.
    virtual void InitSample(SampleHandle sample) = 0;
    // Gives the voice a complete RIFF WAV image; the mixer decodes it at
    // once and keeps its own copy of the samples. False (and the voice
    // keeps no sound) when the image is damaged or of an unknown format.
    virtual bool SetSampleFile(SampleHandle sample, const uint8_t* image, size_t size) = 0;
    virtual void SetSampleVolume(SampleHandle sample, int volume) = 0;
    virtual void SetSamplePan(SampleHandle sample, int pan) = 0;
    // 0 = endless, n = n passes.
    virtual void SetSampleLoopCount(SampleHandle sample, int loops) = 0;
    virtual void StartSample(SampleHandle sample) = 0;
    virtual void EndSample(SampleHandle sample) = 0;
    virtual SoundStatus GetSampleStatus(SampleHandle sample) const = 0;

    // --- 3D provider and listener --------------------------------------
    // Names of the providers this mixer offers, in order.
    virtual std::vector<std::string> Enumerate3DProviders() const = 0;
    // Opens the provider of that name; false when there is none.
    virtual bool Open3DProvider(std::string_view name) = 0;
    virtual void Close3DProvider() = 0;
    // Speaker and room types; Get answers -1 when the provider has none.
    virtual int Get3DSpeakerType() const = 0;
    virtual void Set3DSpeakerType(int type) = 0;
    virtual int Get3DRoomType() const = 0;
    virtual void Set3DRoomType(int type) = 0;
    // The one listener, at the origin; false without a provider.
    virtual bool Open3DListener() = 0;
    virtual void Close3DListener() = 0;
    virtual void Set3DListenerOrientation(float faceX, float faceY, float faceZ, float upX, float upY,
                                          float upZ) = 0;

    // --- 3D voices (need an open provider) -----------------------------
    virtual Sample3DHandle Allocate3DSampleHandle() = 0;
    virtual void Release3DSampleHandle(Sample3DHandle sample) = 0;
    virtual bool Set3DSampleFile(Sample3DHandle sample, const uint8_t* image, size_t size) = 0;
    virtual void Set3DSampleEffectsLevel(Sample3DHandle sample, float level) = 0;
    // Position relative to the listener's world axes.
    virtual void Set3DSamplePosition(Sample3DHandle sample, float x, float y, float z) = 0;
    virtual void Set3DSampleOrientation(Sample3DHandle sample, float faceX, float faceY, float faceZ,
                                        float upX, float upY, float upZ) = 0;
    virtual void Set3DSampleVolume(Sample3DHandle sample, int volume) = 0;
    // Full volume up to minDistance, falling as minDistance / distance
    // beyond it, silent from maxDistance on.
    virtual void Set3DSampleDistances(Sample3DHandle sample, float maxDistance, float minDistance) = 0;
    virtual void Set3DSampleLoopCount(Sample3DHandle sample, int loops) = 0;
    virtual void Start3DSample(Sample3DHandle sample) = 0;
    virtual void End3DSample(Sample3DHandle sample) = 0;
    virtual SoundStatus Get3DSampleStatus(Sample3DHandle sample) const = 0;

    // --- music streams --------------------------------------------------
    // Opens a compressed music file (MP3) by its game path (read through the
    // platform file system). kNoStream when it is missing or not decodable.
    virtual StreamHandle OpenStream(std::string_view gamePath) = 0;
    virtual void CloseStream(StreamHandle stream) = 0;
    virtual void StartStream(StreamHandle stream) = 0;
    virtual void PauseStream(StreamHandle stream, bool paused) = 0;
    virtual void SetStreamVolume(StreamHandle stream, int volume) = 0;
    virtual int GetStreamVolume(StreamHandle stream) const = 0;
    // 0 = endless, n = n passes.
    virtual void SetStreamLoopCount(StreamHandle stream, int loops) = 0;
    // Done once the last pass has played out.
    virtual SoundStatus GetStreamStatus(StreamHandle stream) const = 0;

    // --- decoding -------------------------------------------------------
    // Decodes MPEG audio (MP3) held in memory to 16-bit PCM: rate, channels
    // and every sample. False (and `out` untouched) when this mixer has no
    // decoder or the data holds no decodable audio.
    virtual bool DecodeMp3(const uint8_t* /*data*/, size_t /*size*/, DecodedPcm& /*out*/) { return false; }
};

}  // namespace platform
