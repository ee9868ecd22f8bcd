/*
 * Mixes sound with no audio device behind it and logs what starts. The start methods let
 * SoundMixing act first and then read back the status, so a record holds the outcome and not just
 * the request. OpenStream files the game path under the stream's handle, StartStream copies it
 * into the log, and CloseStream blanks it.
 */
#include "platform/NullSoundMixer.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace platform {

namespace {

// Endless silence in the place of a music file.
class SilentStream : public PcmStream {
public:
    int Rate() const override { return 22050; }
    int Channels() const override { return 2; }
    size_t Read(int16_t* out, size_t frames) override {
        // A frame is one int16_t per channel, so 100 frames clear 200 values; the factor must
        // match Channels().
        std::fill(out, out + frames * 2, static_cast<int16_t>(0));
        return frames;
    }
    bool Rewind() override { return true; }
};

// Gives null without a file system service, for a missing file and for a folder. The file's
// contents are not read.
std::unique_ptr<PcmStream> OpenSilentStream(std::string_view gamePath) {
    FileSystem* files = GetServices().files;
    if (!files || !files->Exists(gamePath) || files->IsDirectory(gamePath)) return nullptr;
    return std::make_unique<SilentStream>();
}

}  // namespace

NullSoundMixer::NullSoundMixer(StreamOpener opener, Mp3Decoder decoder)
    : SoundMixing(opener ? std::move(opener) : StreamOpener(OpenSilentStream)),
      m_mp3Decoder(std::move(decoder)) {}

void NullSoundMixer::StartSample(SampleHandle sample) {
    SoundMixing::StartSample(sample);
    // The status is read after the base call, so a start that had no effect is still logged, with
    // playing false.
    m_played.push_back(
        {PlayRecord::Kind::Sample, sample, GetSampleStatus(sample) == SoundStatus::Playing, {}});
}

void NullSoundMixer::Start3DSample(Sample3DHandle sample) {
    SoundMixing::Start3DSample(sample);
    m_played.push_back(
        {PlayRecord::Kind::Sample3D, sample, Get3DSampleStatus(sample) == SoundStatus::Playing, {}});
}

StreamHandle NullSoundMixer::OpenStream(std::string_view gamePath) {
    const StreamHandle stream = SoundMixing::OpenStream(gamePath);
    if (stream != kNoStream) {
        // The handle is the index: handle 3 on an empty list makes four slots, the first three
        // blank.
        if (m_streamPaths.size() <= static_cast<size_t>(stream))
            m_streamPaths.resize(static_cast<size_t>(stream) + 1);
        m_streamPaths[static_cast<size_t>(stream)] = std::string(gamePath);
    }
    return stream;
}

void NullSoundMixer::CloseStream(StreamHandle stream) {
    SoundMixing::CloseStream(stream);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (stream >= 0 && static_cast<size_t>(stream) < m_streamPaths.size()) {
        m_streamPaths[static_cast<size_t>(stream)].clear();
    }
}

void NullSoundMixer::StartStream(StreamHandle stream) {
    SoundMixing::StartStream(stream);
    const bool known = stream >= 0 && static_cast<size_t>(stream) < m_streamPaths.size();
    m_played.push_back({PlayRecord::Kind::Stream, stream, GetStreamStatus(stream) == SoundStatus::Playing,
                        known ? m_streamPaths[static_cast<size_t>(stream)] : std::string()});
}

bool NullSoundMixer::DecodeMp3(const uint8_t* data, size_t size, DecodedPcm& out) {
    return m_mp3Decoder && m_mp3Decoder(data, size, out);
}

}  // namespace platform
