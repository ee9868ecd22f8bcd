#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"
#include "platform/SoundMixer.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// The sound mixer a movie plays its sound through, asked each time the
// movie's voice starts, changes or stops; null for none.
using SoundMixerSource = SoundMixer* (*)();

// A movie decoded by FFmpeg from a memory image (any container and codec
// FFmpeg knows). Frames come out as 32-bit BGRA of the movie's size; the
// sound track is decoded whole when the movie opens and played through the
// sound mixer of `soundMixer` as one voice.
//
// It is built into the movie module (see MovieModule.h) with the FFmpeg
// libraries and reaches nothing of the rest of the program but the mixer
// it is given.
class FfmpegMovieDecoder final : public MovieDecoder {
public:
    // The largest movie side accepted; anything larger is taken as damage.
    static constexpr int kMaxSide = 8192;

    ~FfmpegMovieDecoder() override;

    FfmpegMovieDecoder(const FfmpegMovieDecoder&) = delete;
    FfmpegMovieDecoder& operator=(const FfmpegMovieDecoder&) = delete;

    // The open movie, or null with the reason in `error`.
    static std::unique_ptr<FfmpegMovieDecoder> Open(const uint8_t* image, size_t size, std::string& error,
                                                    SoundMixerSource soundMixer);

    const MovieInfo& GetInfo() const override { return m_info; }
    bool DecodeNextFrame() override;
    bool Rewind() override;
    bool CopyFrame(uint8_t* destination, uint32_t pitch, uint32_t columns, uint32_t rows) const override;
    void SetVolume(int32_t volume) override;
    void SetPaused(bool paused) override;

    // The reads over the memory image, for FFmpeg's I/O callbacks.
    struct MemoryImage {
        const uint8_t* data = nullptr;
        size_t size = 0;
        size_t position = 0;
    };

private:
    FfmpegMovieDecoder(const uint8_t* image, size_t size, SoundMixerSource soundMixer);
    SoundMixer* Mixer() const { return m_soundMixer != nullptr ? m_soundMixer() : nullptr; }

    bool OpenStreams(std::string& error);
    bool OpenAudioDecoder();
    // Reads the whole movie once: counts the video frames and decodes the
    // sound track into m_soundImage.
    bool ScanMovie(std::string& error);
    void DecodeAudioPacket(AVPacket* packet, std::vector<int16_t>& pcm);
    bool ConvertFrame();
    void BuildSoundImage(const std::vector<int16_t>& pcm);
    // The movie's sound through the mixer: started with the first frame.
    void StartSound();
    void StopSound();
    void ApplyVolume();

    MemoryImage m_image;
    SoundMixerSource m_soundMixer = nullptr;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_videoStream = -1;
    int m_audioStream = -1;
    bool m_draining = false;

    MovieInfo m_info;
    std::vector<uint8_t> m_pixels;  // the current frame, BGRA rows of m_info.width
    bool m_hasFrame = false;

    std::vector<uint8_t> m_soundImage;  // RIFF WAV of the whole sound track
    SampleHandle m_voice = kNoSample;
    int32_t m_volume = kMovieVolumeNormal;
    bool m_paused = false;
};

}  // namespace platform
