/*
 * Builds an AVI file image in memory with FFmpeg. EncodeMovie opens the encoders, writes the
 * header, then for each colour fills one picture and, with sound, one chunk of samples, and passes
 * them to WritePackets, which hands the encoded packets to the muxer. The muxer's bytes reach a
 * MemoryOutput through the write and seek callbacks. The encoders must be open before the header
 * is written and flushed before the trailer, and the image is complete only after the trailer.
 */
#include "platform_native/MovieEncoder.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace testkit {

namespace {

constexpr int kIoBufferSize = 4096;

// The growing file image and the muxer's place in it, which may lie before the end (to patch a
// header) or past it after a seek.
struct MemoryOutput {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// Overwrites what lies at the position and grows the vector only when the block runs past the end:
// with 100 bytes held and the position at 90, a block of 20 grows it to 110. A gap left by a seek
// past the end is filled with zeros by resize.
int WriteOutput(void* opaque, uint8_t* buffer, int size) {
    auto* out = static_cast<MemoryOutput*>(opaque);
    if (out->position + static_cast<size_t>(size) > out->bytes.size())
        out->bytes.resize(out->position + static_cast<size_t>(size));
    std::memcpy(out->bytes.data() + out->position, buffer, static_cast<size_t>(size));
    out->position += static_cast<size_t>(size);
    return size;
}

int64_t SeekOutput(void* opaque, int64_t offset, int whence) {
    auto* out = static_cast<MemoryOutput*>(opaque);
    // AVSEEK_SIZE asks for the total size and must not move the position, so it is answered first.
    if (whence & AVSEEK_SIZE) return static_cast<int64_t>(out->bytes.size());
    if (whence == SEEK_CUR) offset += static_cast<int64_t>(out->position);
    if (whence == SEEK_END) offset += static_cast<int64_t>(out->bytes.size());
    if (offset < 0) return -1;
    out->position = static_cast<size_t>(offset);
    return offset;
}

// Fills a YUV 4:2:0 frame with one colour (BT.601 limited range).
void FillFrame(AVFrame* frame, MovieColour c) {
    // Integer arithmetic scaled by 256, where adding 128 rounds before the shift. Pure red (255,
    // 0, 0) gives y = 82, u = 90 and v = 240.
    const int y = ((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16;
    const int u = ((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128;
    const int v = ((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128;
    // Rows are filled one at a time because linesize may be wider than the picture.
    for (int row = 0; row < frame->height; ++row)
        std::memset(frame->data[0] + row * frame->linesize[0], y, static_cast<size_t>(frame->width));
    for (int row = 0; row < frame->height / 2; ++row) {
        std::memset(frame->data[1] + row * frame->linesize[1], u, static_cast<size_t>(frame->width / 2));
        std::memset(frame->data[2] + row * frame->linesize[2], v, static_cast<size_t>(frame->width / 2));
    }
}

// Fills a sound frame (interleaved 16-bit samples) with the constant levels.
void FillSound(AVFrame* frame, const std::vector<int16_t>& levels) {
    auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
    const size_t channels = levels.size();
    for (int i = 0; i < frame->nb_samples; ++i) {
        for (size_t c = 0; c < channels; ++c) samples[static_cast<size_t>(i) * channels + c] = levels[c];
    }
}

void WritePackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
    // A null frame makes the encoder give out what it still holds; it takes no more frames after
    // that.
    ASSERT_GE(avcodec_send_frame(codec, frame), 0);
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) >= 0) {
        // The muxer may choose its own stream time base in avformat_write_header, so timestamps
        // are converted from the encoder's units.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the next receive
        // needs no unref.
        EXPECT_GE(av_interleaved_write_frame(format, packet), 0);
    }
    av_packet_free(&packet);
}

AVCodecContext* OpenVideoEncoder(const MovieSpec& movieSpec, const AVFormatContext* format,
                                 AVStream* stream) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    EXPECT_NE(encoder, nullptr);
    if (encoder == nullptr) return nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = movieSpec.width;
    codec->height = movieSpec.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, movieSpec.framesPerSecond};
    codec->framerate = AVRational{movieSpec.framesPerSecond, 1};
    // Key frames come at most three pictures apart, and without B-frames the packets leave in
    // display order.
    codec->gop_size = 3;
    codec->max_b_frames = 0;
    codec->global_quality = FF_QP2LAMBDA * 2;
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    // Has to be set before avcodec_open2, which then puts the codec headers into extradata for the
    // stream parameters copied below.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    EXPECT_GE(avcodec_open2(codec, encoder, nullptr), 0);
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    return codec;
}

AVCodecContext* OpenSoundEncoder(const MovieSpec& movieSpec, AVStream* stream) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    EXPECT_NE(encoder, nullptr);
    if (encoder == nullptr) return nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->sample_fmt = AV_SAMPLE_FMT_S16;
    codec->sample_rate = movieSpec.soundRate;
    av_channel_layout_default(&codec->ch_layout, static_cast<int>(movieSpec.soundLevels.size()));
    // One tick is one sample frame, so a chunk's pts is a count of sample frames.
    codec->time_base = AVRational{1, movieSpec.soundRate};
    EXPECT_GE(avcodec_open2(codec, encoder, nullptr), 0);
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    return codec;
}

AVFrame* AllocateVideoFrame(const MovieSpec& movieSpec) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = movieSpec.width;
    frame->height = movieSpec.height;
    av_frame_get_buffer(frame, 0);
    return frame;
}

// One video frame's worth of sound.
AVFrame* AllocateSoundFrame(const MovieSpec& movieSpec) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = movieSpec.soundRate;
    av_channel_layout_default(&frame->ch_layout, static_cast<int>(movieSpec.soundLevels.size()));
    frame->nb_samples = movieSpec.soundRate / movieSpec.framesPerSecond;
    av_frame_get_buffer(frame, 0);
    return frame;
}

}  // namespace

int SoundFramesOf(const MovieSpec& movieSpec) {
    if (movieSpec.soundRate == 0) return 0;
    // Divides first, as AllocateSoundFrame does, so the count matches the chunks written: 22050 /
    // 10 * 2 = 4410.
    return movieSpec.soundRate / movieSpec.framesPerSecond * static_cast<int>(movieSpec.frameColours.size());
}

std::vector<uint8_t> EncodeMovie(const MovieSpec& movieSpec) {
    const bool withSound = movieSpec.soundRate > 0;
    // With a rate that is no multiple, the division in AllocateSoundFrame would drop the remainder
    // and the sound would run shorter than the video.
    EXPECT_TRUE(!withSound ||
                (!movieSpec.soundLevels.empty() && movieSpec.soundRate % movieSpec.framesPerSecond == 0));
    MemoryOutput output;
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, "avi", nullptr);
    // Has to come from av_malloc, since avio may replace the buffer; the clean-up therefore frees
    // pb->buffer and not this pointer.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    format->pb = avio_alloc_context(buffer, kIoBufferSize, 1, &output, nullptr, WriteOutput, SeekOutput);
    AVStream* videoStream = avformat_new_stream(format, nullptr);
    AVCodecContext* video = OpenVideoEncoder(movieSpec, format, videoStream);
    AVStream* soundStream = withSound ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* sound = withSound ? OpenSoundEncoder(movieSpec, soundStream) : nullptr;
    // Freeing a null codec context does nothing, so this path serves whichever encoder is missing.
    if (video == nullptr || (withSound && sound == nullptr)) {
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        av_freep(&format->pb->buffer);
        avio_context_free(&format->pb);
        avformat_free_context(format);
        return {};
    }
    EXPECT_GE(avformat_write_header(format, nullptr), 0);

    AVFrame* picture = AllocateVideoFrame(movieSpec);
    AVFrame* chunk = withSound ? AllocateSoundFrame(movieSpec) : nullptr;
    for (size_t i = 0; i < movieSpec.frameColours.size(); ++i) {
        // The encoder may still hold a reference to the last picture's data; this gives the frame
        // its own copy before it is overwritten.
        av_frame_make_writable(picture);
        FillFrame(picture, movieSpec.frameColours[i]);
        picture->pts = static_cast<int64_t>(i);
        WritePackets(video, format, videoStream, picture);
        if (chunk != nullptr) {
            av_frame_make_writable(chunk);
            FillSound(chunk, movieSpec.soundLevels);
            chunk->pts = static_cast<int64_t>(i) * chunk->nb_samples;
            WritePackets(sound, format, soundStream, chunk);
        }
    }
    WritePackets(video, format, videoStream, nullptr);
    if (sound != nullptr) WritePackets(sound, format, soundStream, nullptr);
    av_write_trailer(format);

    av_frame_free(&chunk);
    av_frame_free(&picture);
    avcodec_free_context(&sound);
    avcodec_free_context(&video);
    // avformat_free_context leaves a caller's pb alone, so the buffer and its context are freed
    // first, while format still points to them.
    av_freep(&format->pb->buffer);
    avio_context_free(&format->pb);
    avformat_free_context(format);
    return output.bytes;
}

}  // namespace testkit
