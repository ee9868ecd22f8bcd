#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/SoundMixing.h"

namespace platform {

// A sound mixer without an audio device: for machines that have none and for
// tests. It runs the full mixing core (tests pull mixed frames with Mix) and
// records every sound that starts.
class NullSoundMixer : public SoundMixing {
public:
    // What started, in order.
    struct PlayRecord {
        enum class Kind { Sample, Sample3D, Stream };
        Kind kind = Kind::Sample;
        int32_t handle = -1;
        bool playing = false;  // it had a sound and plays now
        std::string gamePath;  // streams only
    };

    // Decodes MP3 data held in memory, as SoundMixer::DecodeMp3 does.
    using Mp3Decoder = std::function<bool(const uint8_t* data, size_t size, DecodedPcm& out)>;

    // Without an opener, streams open when their file exists on the platform
    // file system and play as silence until they are closed. Without a
    // decoder, DecodeMp3 refuses every input.
    explicit NullSoundMixer(StreamOpener opener = nullptr, Mp3Decoder decoder = nullptr);

    void StartSample(SampleHandle sample) override;
    void Start3DSample(Sample3DHandle sample) override;
    StreamHandle OpenStream(std::string_view gamePath) override;
    void CloseStream(StreamHandle stream) override;
    void StartStream(StreamHandle stream) override;
    bool DecodeMp3(const uint8_t* data, size_t size, DecodedPcm& out) override;

    const std::vector<PlayRecord>& Played() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }

private:
    Mp3Decoder m_mp3Decoder;
    std::vector<PlayRecord> m_played;
    std::vector<std::string> m_streamPaths;  // by stream handle
};

}  // namespace platform
