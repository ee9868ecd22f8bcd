#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SoundMixer.h"

namespace platform {

// The name of the one 3D provider the mixer offers: positioned voices mixed
// in software with distance attenuation and panning from the listener.
inline constexpr std::string_view kPositionalProviderName = "Miles Fast 2D Positional Audio";

// A decoded sound: 16-bit frames, channels interleaved.
struct PcmSound {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The result of reading a RIFF WAV image: the sound, or the reason it failed.
struct WaveParseResult {
    std::optional<PcmSound> sound;
    std::string error;
};

// Reads a RIFF WAV image of PCM (8 or 16 bits) or IMA ADPCM, mono or stereo.
// Every size and count is checked against the image; a damaged image gives
// an error, never a read past its end.
WaveParseResult ParseWave(const uint8_t* image, size_t size);

// Decodes IMA ADPCM blocks of `blockAlign` bytes (a shorter last block is
// decoded as far as it goes). Nothing when the layout is impossible (block
// too small for its headers, a step index above 88).
std::optional<std::vector<int16_t>> DecodeImaAdpcm(const uint8_t* data, size_t size, int channels,
                                                   int blockAlign);

// A source of 16-bit frames for a music stream.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // Up to `frames` frames into `out` (Channels() values each); 0 at the end.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first frame for the next pass; false when that fails.
    virtual bool Rewind() = 0;
};

// Opens a music stream by its game path; null when it cannot.
using StreamOpener = std::function<std::unique_ptr<PcmStream>(std::string_view gamePath)>;

// The mixing core: the voice and stream tables of a SoundMixer and the mix
// of everything playing into the output format. Back-ends derive from it and
// either pull Mix() from an audio callback or call it themselves.
class SoundMixing : public SoundMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxStreams = 4;

    explicit SoundMixing(StreamOpener opener);
    ~SoundMixing() override;

    bool OpenDigitalDriver(int rate, int bits, int channels) override;
    void CloseDigitalDriver() override;
    bool IsDigitalDriverOpen() const override;

    SampleHandle AllocateSampleHandle() override;
    void ReleaseSampleHandle(SampleHandle sample) override;
    void InitSample(SampleHandle sample) override;
    bool SetSampleFile(SampleHandle sample, const uint8_t* image, size_t size) override;
    void SetSampleVolume(SampleHandle sample, int volume) override;
    void SetSamplePan(SampleHandle sample, int pan) override;
    void SetSampleLoopCount(SampleHandle sample, int loops) override;
    void StartSample(SampleHandle sample) override;
    void EndSample(SampleHandle sample) override;
    SoundStatus GetSampleStatus(SampleHandle sample) const override;

    std::vector<std::string> Enumerate3DProviders() const override;
    bool Open3DProvider(std::string_view name) override;
    void Close3DProvider() override;
    int Get3DSpeakerType() const override;
    void Set3DSpeakerType(int type) override;
    int Get3DRoomType() const override;
    void Set3DRoomType(int type) override;
    bool Open3DListener() override;
    void Close3DListener() override;
    void Set3DListenerOrientation(float faceX, float faceY, float faceZ, float upX, float upY,
                                  float upZ) override;

    Sample3DHandle Allocate3DSampleHandle() override;
    void Release3DSampleHandle(Sample3DHandle sample) override;
    bool Set3DSampleFile(Sample3DHandle sample, const uint8_t* image, size_t size) override;
    void Set3DSampleEffectsLevel(Sample3DHandle sample, float level) override;
    void Set3DSamplePosition(Sample3DHandle sample, float x, float y, float z) override;
    void Set3DSampleOrientation(Sample3DHandle sample, float faceX, float faceY, float faceZ, float upX,
                                float upY, float upZ) override;
    void Set3DSampleVolume(Sample3DHandle sample, int volume) override;
    void Set3DSampleDistances(Sample3DHandle sample, float maxDistance, float minDistance) override;
    void Set3DSampleLoopCount(Sample3DHandle sample, int loops) override;
    void Start3DSample(Sample3DHandle sample) override;
    void End3DSample(Sample3DHandle sample) override;
    SoundStatus Get3DSampleStatus(Sample3DHandle sample) const override;

    StreamHandle OpenStream(std::string_view gamePath) override;
    void CloseStream(StreamHandle stream) override;
    void StartStream(StreamHandle stream) override;
    void PauseStream(StreamHandle stream, bool paused) override;
    void SetStreamVolume(StreamHandle stream, int volume) override;
    int GetStreamVolume(StreamHandle stream) const override;
    void SetStreamLoopCount(StreamHandle stream, int loops) override;
    SoundStatus GetStreamStatus(StreamHandle stream) const override;

    // The output format given to OpenDigitalDriver (0 while closed).
    int OutputRate() const;
    int OutputBits() const;
    int OutputChannels() const;

    // Mixes the next `frames` output frames (OutputChannels() values each)
    // of everything playing; silence while the output is closed.
    void Mix(int16_t* out, size_t frames);
    // The same into raw output bytes: signed 16-bit native order, or
    // unsigned 8-bit when the output has 8 bits.
    void MixBytes(uint8_t* out, size_t byteCount);

private:
    struct Voice;
    struct Stream;

    Voice* FindVoice(std::vector<Voice>& table, int32_t handle);
    const Voice* FindVoice(const std::vector<Voice>& table, int32_t handle) const;
    Stream* FindStream(StreamHandle stream);
    const Stream* FindStream(StreamHandle stream) const;
    int32_t AllocateVoice(std::vector<Voice>& table);
    bool AssignSound(std::vector<Voice>& table, int32_t handle, const uint8_t* image, size_t size);
    void WithVoice(std::vector<Voice>& table, int32_t handle, const std::function<void(Voice&)>& change);
    void MixVoice(Voice& voice, int32_t* accumulator, size_t frames);
    void MixStream(Stream& stream, int32_t* accumulator, size_t frames);
    float VoiceLevel(const Voice& voice) const;
    int VoicePan(const Voice& voice) const;
    void MixLocked(int16_t* out, size_t frames);
    void ResetLocked();

    mutable std::mutex m_mutex;
    StreamOpener m_opener;
    int m_rate = 0;
    int m_bits = 0;
    int m_channels = 0;
    bool m_providerOpen = false;
    bool m_listenerOpen = false;
    int m_speakerType = 0;
    float m_listenerFace[3] = {0.0f, 0.0f, 1.0f};
    float m_listenerUp[3] = {0.0f, 1.0f, 0.0f};
    std::vector<Voice> m_voices;
    std::vector<Voice> m_voices3D;
    std::vector<Stream> m_streams;
    std::vector<int32_t> m_accumulator;
    std::vector<int16_t> m_mixed;
};

}  // namespace platform
