/*
 * Plays a movie held in memory: FFmpeg reads it through two callbacks, video is decoded one frame
 * at a time into a BGRA buffer, and the sound track goes to the mixer as one WAV image. Open sets
 * up the streams, reads the whole movie once for its frame count and sound, then rewinds so that
 * decoding begins at the start. The first frame decoded after a rewind starts the sound; Rewind
 * and the destructor end it. The scan and the playback share the demuxer, m_packet and m_frame, so
 * they must follow one another.
 */
#include "platform/native/movies/FfmpegMovieDecoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/ByteStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

constexpr int kIoBufferSize = 32 * 1024;
// The sound track is kept as 16-bit PCM in at most two channels.
constexpr int kMaxSoundChannels = 2;

// FFmpeg's read callback. The end is reported as AVERROR_EOF, since a custom reader must not
// answer 0 there. With 100 bytes, position 90 and size 32 it gives 10 bytes, then AVERROR_EOF.
// SeekImage keeps position within size, so the subtraction cannot wrap.
int ReadImage(void* opaque, uint8_t* buffer, int size) {
    auto* image = static_cast<FfmpegMovieDecoder::MemoryImage*>(opaque);
    if (size <= 0) return 0;
    const size_t left = image->size - image->position;
    const size_t count = std::min(left, static_cast<size_t>(size));
    if (count == 0) return AVERROR_EOF;
    std::memcpy(buffer, image->data + image->position, count);
    image->position += count;
    return static_cast<int>(count);
}

// FFmpeg's seek callback. AVSEEK_SIZE asks for the image's size and must leave the position alone;
// AVSEEK_FORCE is a mere hint and is masked off before the switch.
int64_t SeekImage(void* opaque, int64_t offset, int whence) {
    auto* image = static_cast<FfmpegMovieDecoder::MemoryImage*>(opaque);
    const auto size = static_cast<int64_t>(image->size);
    if (whence & AVSEEK_SIZE) return size;
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<int64_t>(image->position);
            break;
        case SEEK_END:
            base = size;
            break;
        default:
            return AVERROR(EINVAL);
    }
    // Bounding the offset first keeps base + offset from overflowing: for 100 bytes the sum lies
    // between -100 and 200. A target equal to size is allowed, and the next read then reports the
    // end.
    if (offset > size || offset < -size) return AVERROR(EINVAL);
    const int64_t target = base + offset;
    if (target < 0 || target > size) return AVERROR(EINVAL);
    image->position = static_cast<size_t>(target);
    return target;
}

// A four-character chunk tag as the little-endian word that writes it.
uint32_t FourCc(const char (&tag)[5]) {
    // "RIFF" gives 0x46464952, which a little-endian write turns back into the four letters in
    // order. The cast to uint8_t comes first so that a negative char cannot spread its sign into
    // the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(tag[3])) << 24;
}

std::string ErrorText(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return std::string(what) + ": " + text;
}

// Gives an opened decoder context that the caller must free, or null when there is no decoder or
// it does not open. The parameters have to be copied before avcodec_open2, as many codecs need
// their extra data to start.
AVCodecContext* OpenCodec(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

}  // namespace

// Keeps the pointer without copying the data, so the image must outlive the decoder. FFmpeg is
// later given the address of m_image, so the object must also stay where it was built.
FfmpegMovieDecoder::FfmpegMovieDecoder(const uint8_t* image, size_t size, SoundMixerSource soundMixer)
    : m_soundMixer(soundMixer) {
    m_image.data = image;
    m_image.size = size;
}

// Also cleans up after an Open that failed halfway, as the FFmpeg free calls accept members that
// are still null. The voice ends first, while m_soundImage still exists, and the demuxer is closed
// before the I/O context it reads through.
FfmpegMovieDecoder::~FfmpegMovieDecoder() {
    StopSound();
    sws_freeContext(m_scaler);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_audio);
    avcodec_free_context(&m_video);
    avformat_close_input(&m_format);
    // FFmpeg may have replaced the buffer given to avio_alloc_context, so the current one is taken
    // from the context. avio_context_free does not free it.
    if (m_io != nullptr) av_freep(&m_io->buffer);
    avio_context_free(&m_io);
}

std::unique_ptr<FfmpegMovieDecoder> FfmpegMovieDecoder::Open(const uint8_t* image, size_t size,
                                                             std::string& error,
                                                             SoundMixerSource soundMixer) {
    if (image == nullptr || size == 0) {
        error = "The movie file is empty";
        return nullptr;
    }
    std::unique_ptr<FfmpegMovieDecoder> decoder(new FfmpegMovieDecoder(image, size, soundMixer));
    // The order matters: the scan needs the open streams and leaves the demuxer at the end of the
    // data, which is why Rewind follows.
    if (!decoder->OpenStreams(error) || !decoder->ScanMovie(error)) return nullptr;
    if (!decoder->Rewind()) {
        error = "The movie cannot go back to its start";
        return nullptr;
    }
    return decoder;
}

bool FfmpegMovieDecoder::OpenStreams(std::string& error) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) {
        error = "Out of memory";
        return false;
    }
    m_io = avio_alloc_context(buffer, kIoBufferSize, 0, &m_image, ReadImage, nullptr, SeekImage);
    m_format = avformat_alloc_context();
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_io == nullptr || m_format == nullptr || m_frame == nullptr || m_packet == nullptr) {
        // Without an I/O context nothing else owns the buffer. Otherwise the destructor frees it
        // through m_io.
        if (m_io == nullptr) av_free(buffer);
        error = "Out of memory";
        return false;
    }
    // With a custom pb, avformat_close_input leaves the I/O context to the destructor. No file
    // name is needed, as the reads go through ReadImage.
    m_format->pb = m_io;
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    int result = avformat_open_input(&m_format, nullptr, nullptr, nullptr);
    if (result < 0) {
        error = ErrorText("Cannot open the movie", result);
        return false;  // avformat_open_input freed the context
    }
    result = avformat_find_stream_info(m_format, nullptr);
    if (result < 0) {
        error = ErrorText("Cannot read the movie's streams", result);
        return false;
    }
    m_videoStream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream < 0) {
        error = "The movie has no video";
        return false;
    }
    const AVStream* video = m_format->streams[m_videoStream];
    m_video = OpenCodec(video);
    if (m_video == nullptr) {
        error = "The movie's video cannot be decoded";
        return false;
    }
    const int width = m_video->width;
    const int height = m_video->height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "The movie has an impossible size";
        return false;
    }
    m_info.width = static_cast<uint32_t>(width);
    m_info.height = static_cast<uint32_t>(height);
    AVRational rate = video->avg_frame_rate;
    // Falls back from the average rate to the stream's base rate and then to 25 frames a second,
    // so both parts handed out are positive.
    if (rate.num <= 0 || rate.den <= 0) rate = video->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = AVRational{25, 1};
    m_info.frameRateNumerator = static_cast<uint32_t>(rate.num);
    m_info.frameRateDenominator = static_cast<uint32_t>(rate.den);
    // One buffer for the whole playback: 640 x 480 takes 1,228,800 bytes, and the kMaxSide check
    // above limits it to 268,435,456.
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // The result is ignored on purpose: a movie without usable sound still opens and plays
    // silently.
    OpenAudioDecoder();
    return true;
}

// Leaves m_audio and m_audioStream either both set or null and -1. ScanMovie relies on this
// pairing when it decodes packets by their stream index alone.
bool FfmpegMovieDecoder::OpenAudioDecoder() {
    m_audioStream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, m_videoStream, nullptr, 0);
    if (m_audioStream < 0) return false;
    m_audio = OpenCodec(m_format->streams[m_audioStream]);
    if (m_audio == nullptr || m_audio->sample_rate <= 0 || m_audio->ch_layout.nb_channels <= 0) {
        avcodec_free_context(&m_audio);
        m_audioStream = -1;
        return false;
    }
    return true;
}

bool FfmpegMovieDecoder::ScanMovie(std::string& error) {
    uint32_t frames = 0;
    std::vector<int16_t> pcm;
    while (av_read_frame(m_format, m_packet) >= 0) {
        // Counts packets of the video stream without decoding them, so the pictures cost nothing
        // in this pass.
        if (m_packet->stream_index == m_videoStream && frames < std::numeric_limits<uint32_t>::max())
            ++frames;
        if (m_packet->stream_index == m_audioStream) DecodeAudioPacket(m_packet, pcm);
        av_packet_unref(m_packet);
    }
    // A null packet drains the decoder, which may still hold the last samples.
    if (m_audio != nullptr) DecodeAudioPacket(nullptr, pcm);
    if (frames == 0) {
        error = "The movie has no frames";
        return false;
    }
    m_info.frameCount = frames;
    // BuildSoundImage may leave the image empty, so hasSound is taken from the image and not from
    // the presence of an audio stream.
    if (!pcm.empty()) BuildSoundImage(pcm);
    m_info.hasSound = !m_soundImage.empty();
    return true;
}

// Appends the packet's sound to pcm as interleaved 16-bit samples. Mono stays mono and 5.1 is
// mixed down to stereo. A packet the decoder refuses is skipped, so damage costs a piece of the
// sound and not the movie.
void FfmpegMovieDecoder::DecodeAudioPacket(AVPacket* packet, std::vector<int16_t>& pcm) {
    if (avcodec_send_packet(m_audio, packet) < 0) return;
    const int channels = std::min(m_audio->ch_layout.nb_channels, kMaxSoundChannels);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    while (avcodec_receive_frame(m_audio, m_frame) >= 0) {
        // The converter is built from each frame's own layout, format and rate, so a change in
        // mid-stream is still converted to the one output format.
        SwrContext* resampler = nullptr;
        if (swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, m_audio->sample_rate,
                                &m_frame->ch_layout, static_cast<AVSampleFormat>(m_frame->format),
                                m_frame->sample_rate, 0, nullptr) >= 0 &&
            swr_init(resampler) >= 0) {
            const int capacity = swr_get_out_samples(resampler, m_frame->nb_samples);
            if (capacity > 0) {
                std::vector<int16_t> out(static_cast<size_t>(capacity) * static_cast<size_t>(channels));
                auto* target = reinterpret_cast<uint8_t*>(out.data());
                const int produced =
                    swr_convert(resampler, &target, capacity,
                                const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
                // swr_convert counts samples per channel: 1024 produced in stereo are 2048 values.
                // The capacity is an upper bound, so only the produced part is appended.
                if (produced > 0) {
                    pcm.insert(pcm.end(), out.begin(),
                               out.begin() + static_cast<ptrdiff_t>(produced) * channels);
                }
            }
        }
        swr_free(&resampler);
        av_frame_unref(m_frame);
    }
    av_channel_layout_uninit(&outLayout);
}

// The channel count is clamped as in DecodeAudioPacket, so that the header matches the way the
// samples are interleaved.
void FfmpegMovieDecoder::BuildSoundImage(const std::vector<int16_t>& pcm) {
    const uint32_t channels =
        static_cast<uint32_t>(std::min(m_audio->ch_layout.nb_channels, kMaxSoundChannels));
    const uint32_t rate = static_cast<uint32_t>(m_audio->sample_rate);
    const uint64_t dataBytes = static_cast<uint64_t>(pcm.size()) * 2;
    // The sizes in a WAV header are 32-bit. A longer track leaves m_soundImage empty, and the
    // movie plays without sound.
    if (dataBytes > std::numeric_limits<uint32_t>::max() - 44) return;  // too long for one WAV image
    ByteWriter writer;
    writer.Bytes().reserve(44 + static_cast<size_t>(dataBytes));
    writer.U32(FourCc("RIFF"));
    // The RIFF size leaves out its own 8 leading bytes, hence 36 and not 44. One second of 44,100
    // Hz stereo has 176,400 data bytes and writes 176,436 here.
    writer.U32(static_cast<uint32_t>(36 + dataBytes));
    writer.U32(FourCc("WAVE"));
    writer.U32(FourCc("fmt "));
    writer.U32(16);
    writer.U16(1);  // PCM
    writer.U16(static_cast<uint16_t>(channels));
    writer.U32(rate);
    writer.U32(rate * channels * 2);
    writer.U16(static_cast<uint16_t>(channels * 2));
    writer.U16(16);
    writer.U32(FourCc("data"));
    writer.U32(static_cast<uint32_t>(dataBytes));
    for (int16_t sample : pcm) writer.U16(static_cast<uint16_t>(sample));
    m_soundImage = std::move(writer.Bytes());
}

// Asks the decoder for a frame first and feeds it packets only while it wants more, since one
// packet may yield no frame or several. False means the end of the movie or an error.
bool FfmpegMovieDecoder::DecodeNextFrame() {
    while (true) {
        const int received = avcodec_receive_frame(m_video, m_frame);
        if (received >= 0) {
            const bool converted = ConvertFrame();
            av_frame_unref(m_frame);
            if (!converted) return false;
            if (!m_hasFrame) StartSound();
            m_hasFrame = true;
            return true;
        }
        // AVERROR(EAGAIN) means that the decoder needs input. Once it is draining there is none
        // left to give.
        if (received != AVERROR(EAGAIN) || m_draining) return false;

        const int read = av_read_frame(m_format, m_packet);
        if (read < 0) {
            // End of the data: let the decoder give out the frames it holds.
            m_draining = true;
            if (avcodec_send_packet(m_video, nullptr) < 0) return false;
            continue;
        }
        int sent = 0;
        // Packets of other streams are dropped here, as the sound was decoded in ScanMovie. The
        // unref is needed for them too.
        if (m_packet->stream_index == m_videoStream) sent = avcodec_send_packet(m_video, m_packet);
        av_packet_unref(m_packet);
        // A damaged packet is dropped; the decoder carries on with the next.
        if (sent < 0 && sent != AVERROR_INVALIDDATA) return false;
    }
}

// Scales to the size in m_info whatever the frame's own size, so a change of resolution in
// mid-stream still fits m_pixels. The cached scaler is replaced when the source size or format
// changes.
bool FfmpegMovieDecoder::ConvertFrame() {
    if (m_frame->width <= 0 || m_frame->height <= 0) return false;
    m_scaler = sws_getCachedContext(m_scaler, m_frame->width, m_frame->height,
                                    static_cast<AVPixelFormat>(m_frame->format),
                                    static_cast<int>(m_info.width), static_cast<int>(m_info.height),
                                    AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_scaler == nullptr) return false;
    uint8_t* planes[4] = {m_pixels.data(), nullptr, nullptr, nullptr};
    const int pitches[4] = {static_cast<int>(m_info.width * 4), 0, 0, 0};
    const int rows =
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, planes, pitches);
    return rows == static_cast<int>(m_info.height);
}

// Tries a seek in the video stream, then one over the whole file, then a plain return to the first
// byte. The old picture stays in m_pixels, but with m_hasFrame cleared CopyFrame refuses it until
// a new frame is decoded.
bool FfmpegMovieDecoder::Rewind() {
    StopSound();
    m_hasFrame = false;
    m_draining = false;
    const AVStream* video = m_format->streams[m_videoStream];
    const int64_t start = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    int result = av_seek_frame(m_format, m_videoStream, start, AVSEEK_FLAG_BACKWARD);
    if (result < 0) result = avformat_seek_file(m_format, -1, std::numeric_limits<int64_t>::min(), 0, 0, 0);
    if (result < 0) {
        // Some containers cannot seek: read them again from the first byte.
        if (avio_seek(m_io, 0, SEEK_SET) < 0) return false;
        // Packets the demuxer has already buffered belong to the old position and must go.
        avformat_flush(m_format);
    }
    // A drained decoder accepts no packets until it is flushed; frames kept from before the seek
    // are dropped as well.
    avcodec_flush_buffers(m_video);
    return true;
}

bool FfmpegMovieDecoder::CopyFrame(uint8_t* destination, uint32_t pitch, uint32_t columns,
                                   uint32_t rows) const {
    if (destination == nullptr || !m_hasFrame) return false;
    // The pitch must hold the columns asked for, even when the movie is narrower: 640 columns need
    // at least 2560 bytes. What lies beyond the movie's width or height is left untouched in the
    // destination.
    if (static_cast<uint64_t>(columns) * 4 > pitch) return false;
    const size_t rowBytes = static_cast<size_t>(std::min(columns, m_info.width)) * 4;
    const uint32_t height = std::min(rows, m_info.height);
    for (uint32_t y = 0; y < height; ++y) {
        std::memcpy(destination + static_cast<size_t>(y) * pitch,
                    m_pixels.data() + static_cast<size_t>(y) * m_info.width * 4, rowBytes);
    }
    return true;
}

// The volume is kept even without a voice; StartSound applies it when the sound begins.
void FfmpegMovieDecoder::SetVolume(int32_t volume) {
    m_volume = std::clamp(volume, 0, kMovieVolumeNormal);
    ApplyVolume();
}

// Pausing acts on the sound through its volume alone: 0 while paused, the kept volume afterwards.
void FfmpegMovieDecoder::SetPaused(bool paused) {
    m_paused = paused;
    ApplyVolume();
}

void FfmpegMovieDecoder::StartSound() {
    SoundMixer* mixer = Mixer();
    if (mixer == nullptr || m_soundImage.empty() || !mixer->IsDigitalDriverOpen()) return;
    // A voice left from an earlier start is used again, so the decoder holds at most one. If
    // SetSampleFile fails, the handle stays in m_voice for StopSound to release.
    if (m_voice == kNoSample) m_voice = mixer->AllocateSampleHandle();
    if (m_voice == kNoSample) return;
    mixer->InitSample(m_voice);
    if (!mixer->SetSampleFile(m_voice, m_soundImage.data(), m_soundImage.size())) return;
    mixer->SetSampleLoopCount(m_voice, 1);
    ApplyVolume();
    mixer->StartSample(m_voice);
}

void FfmpegMovieDecoder::StopSound() {
    SoundMixer* mixer = Mixer();
    if (m_voice == kNoSample || mixer == nullptr) return;
    mixer->EndSample(m_voice);
    mixer->ReleaseSampleHandle(m_voice);
    // Marks the handle as given back, so that a second call, such as the destructor's after
    // Rewind, does nothing.
    m_voice = kNoSample;
}

void FfmpegMovieDecoder::ApplyVolume() {
    SoundMixer* mixer = Mixer();
    if (m_voice == kNoSample || mixer == nullptr) return;
    // Multiplying before dividing keeps the integer division from cutting lower volumes to 0.
    // kMovieVolumeNormal maps to kMaxSoundVolume.
    const int volume = m_paused ? 0 : m_volume * kMaxSoundVolume / kMovieVolumeNormal;
    mixer->SetSampleVolume(m_voice, volume);
}

}  // namespace platform
