/*
 * Draws the frames of a short welcome movie, encodes them as MPEG-4 in an AVI container with
 * FFmpeg and appends the result to the generated files. The pictures are converted from RGB to YUV
 * 4:2:0 one at a time and sent through the encoder, whose packets go to the muxer. The muxer
 * writes through two callbacks into a string, so no file on disk is needed. The container header
 * must be written before the first packet and the trailer after the encoder is drained. A failed
 * step gives an empty string, and then no movie is added.
 */
#include "sample_data/SampleMovie.h"

#include <cstring>

#include "sample_data/SampleCaptions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace sample_data {

namespace {

constexpr int kIoBufferSize = 4096;
// Sharp text: the finest quantiser.
constexpr int kQuantiser = 2;
constexpr int kKeyFrameDistance = 10;

constexpr uint32_t kSkyTop = 0xFF101830;
constexpr uint32_t kSkyBottom = 0xFF304878;
constexpr uint32_t kBarColour = 0xFFF0C040;
constexpr int32_t kBarHeight = 4;
constexpr int32_t kBarGap = 6;

// A growing file in memory. `position` can lie before the end, because the muxer goes back to fill
// in header fields.
struct MemoryOutput {
    std::string bytes;
    size_t position = 0;
};

int WriteOutput(void* opaque, uint8_t* buffer, int size) {
    auto* out = static_cast<MemoryOutput*>(opaque);
    // The string grows only when the write passes its end: with 100 bytes and position 40, writing
    // 10 replaces bytes 40 to 49 and the size stays 100.
    const size_t end = out->position + static_cast<size_t>(size);
    if (end > out->bytes.size()) out->bytes.resize(end);
    std::memcpy(out->bytes.data() + out->position, buffer, static_cast<size_t>(size));
    out->position = end;
    return size;
}

int64_t SeekOutput(void* opaque, int64_t offset, int whence) {
    auto* out = static_cast<MemoryOutput*>(opaque);
    // A question for the size, which must leave the position where it is.
    if (whence & AVSEEK_SIZE) return static_cast<int64_t>(out->bytes.size());
    if (whence == SEEK_CUR) offset += static_cast<int64_t>(out->position);
    if (whence == SEEK_END) offset += static_cast<int64_t>(out->bytes.size());
    if (offset < 0) return -1;
    out->position = static_cast<size_t>(offset);
    return offset;
}

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// `step` runs from 0 (`from`) to `steps` (`to`), and `steps` must not be 0. The arithmetic is
// signed so that a channel can also fall. A channel going from 48 to 120 is 66 at step 1 of 4.
uint32_t Blend(uint32_t from, uint32_t to, int32_t step, int32_t steps) {
    uint32_t result = 0xFF000000;
    for (const int shift : {0, 8, 16}) {
        const auto a = static_cast<int32_t>(Channel(from, shift));
        const auto b = static_cast<int32_t>(Channel(to, shift));
        result |= static_cast<uint32_t>(a + (b - a) * step / steps) << shift;
    }
    return result;
}

// BT.601 limited range, as the decoder reads it back.
uint8_t LumaOf(uint32_t pixel) {
    const auto r = static_cast<int>(Channel(pixel, 16));
    const auto g = static_cast<int>(Channel(pixel, 8));
    const auto b = static_cast<int>(Channel(pixel, 0));
    // Black gives 16 and white 235, so the sum fits a byte.
    return static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}

// The chroma pair of the 2 x 2 block at (x, y).
void ChromaOf(const Picture& picture, int32_t x, int32_t y, uint8_t& u, uint8_t& v) {
    // The block reaches to (x + 1, y + 1), so both sides of the picture have to be even.
    int r = 0;
    int g = 0;
    int b = 0;
    for (int32_t dy = 0; dy < 2; ++dy) {
        for (int32_t dx = 0; dx < 2; ++dx) {
            const uint32_t pixel = picture.pixels[static_cast<size_t>((y + dy) * picture.width + x + dx)];
            r += static_cast<int>(Channel(pixel, 16));
            g += static_cast<int>(Channel(pixel, 8));
            b += static_cast<int>(Channel(pixel, 0));
        }
    }
    r /= 4;
    g /= 4;
    b /= 4;
    // The weights of each line add up to zero, so a grey block gives 128 for both.
    u = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
    v = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

void FillFrame(AVFrame* frame, const Picture& picture) {
    for (int32_t y = 0; y < picture.height; ++y) {
        // Rows lie `linesize` bytes apart, which can be more than the width because FFmpeg pads
        // them.
        uint8_t* row = frame->data[0] + y * frame->linesize[0];
        for (int32_t x = 0; x < picture.width; ++x)
            row[x] = LumaOf(picture.pixels[static_cast<size_t>(y * picture.width + x)]);
    }
    for (int32_t y = 0; y < picture.height / 2; ++y) {
        for (int32_t x = 0; x < picture.width / 2; ++x) {
            ChromaOf(picture, x * 2, y * 2, frame->data[1][y * frame->linesize[1] + x],
                     frame->data[2][y * frame->linesize[2] + x]);
        }
    }
}

// Sends one frame, or null to drain the encoder, and writes the packets that are ready. A frame
// may give no packet yet; receiving then returns a negative code, which ends the loop without
// counting as a failure.
bool WritePackets(AVCodecContext* codec, AVFormatContext* format, const AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool written = packet != nullptr;
    while (written && avcodec_receive_packet(codec, packet) >= 0) {
        // The encoder counts in frames; the muxer may have chosen another unit for the stream
        // while writing the header.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        written = av_interleaved_write_frame(format, packet) >= 0;
    }
    av_packet_free(&packet);
    return written;
}

// The open encoder of the pictures, or null.
AVCodecContext* OpenEncoder(const Picture& first, int32_t framesPerSecond, const AVFormatContext* format,
                            AVStream* stream) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) return nullptr;
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    if (codec == nullptr) return nullptr;
    codec->width = first.width;
    codec->height = first.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so a frame's index serves as its time stamp.
    codec->time_base = AVRational{1, framesPerSecond};
    codec->framerate = AVRational{framesPerSecond, 1};
    codec->gop_size = kKeyFrameDistance;
    codec->max_b_frames = 0;
    codec->global_quality = FF_QP2LAMBDA * kQuantiser;
    // QSCALE makes the encoder hold `global_quality` instead of aiming at a bit rate; BITEXACT
    // keeps library version text out of the output.
    codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // Must be set before opening, when the encoder prepares its headers. The parameters are copied
    // to the stream after opening so that they include them.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, encoder, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, codec) < 0) {
        avcodec_free_context(&codec);
        return nullptr;
    }
    stream->time_base = codec->time_base;
    return codec;
}

bool EncodeFrames(const std::vector<Picture>& frames, AVCodecContext* codec, AVFormatContext* format,
                  const AVStream* stream) {
    AVFrame* picture = av_frame_alloc();
    if (picture == nullptr) return false;
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = codec->width;
    picture->height = codec->height;
    bool encoded = av_frame_get_buffer(picture, 0) >= 0;
    for (size_t i = 0; encoded && i < frames.size(); ++i) {
        // The encoder may still hold the previous buffer. In that case the frame gets a new one,
        // so filling it does not alter a picture in use.
        encoded = av_frame_make_writable(picture) >= 0;
        if (!encoded) break;
        FillFrame(picture, frames[i]);
        picture->pts = static_cast<int64_t>(i);
        encoded = WritePackets(codec, format, stream, picture);
    }
    av_frame_free(&picture);
    return encoded && WritePackets(codec, format, stream, nullptr);
}

// FillFrame and ChromaOf index the pixels without checks and rely on these conditions: one size
// for the whole movie, even sides and a full pixel array.
bool SameSizeEvenPictures(const std::vector<Picture>& frames) {
    if (frames.empty()) return false;
    const Picture& first = frames.front();
    if (first.width <= 0 || first.height <= 0 || first.width % 2 != 0 || first.height % 2 != 0) return false;
    for (const Picture& frame : frames) {
        const bool sameSize = frame.width == first.width && frame.height == first.height;
        if (!sameSize || frame.pixels.size() != static_cast<size_t>(first.width * first.height)) return false;
    }
    return true;
}

}  // namespace

std::vector<Picture> WelcomeMovieFrames() {
    Picture sky;
    sky.width = kWelcomeMovieWidth;
    sky.height = kWelcomeMovieHeight;
    sky.pixels.resize(static_cast<size_t>(sky.width * sky.height));
    for (int32_t y = 0; y < sky.height; ++y) {
        // Dividing by the height less one makes the last row exactly `kSkyBottom`.
        const uint32_t colour = Blend(kSkyTop, kSkyBottom, y, sky.height - 1);
        for (int32_t x = 0; x < sky.width; ++x) sky.pixels[static_cast<size_t>(y * sky.width + x)] = colour;
    }
    DrawCaption(sky, kWelcomeMovieCaption);

    std::vector<Picture> frames;
    const int32_t barTop = sky.height - kBarGap - kBarHeight;
    // Counting from 1 makes the bar reach the full width in the last frame. With a width of 160
    // and 20 frames it would grow by 8 pixels a frame.
    for (int32_t frame = 1; frame <= kWelcomeMovieFrames; ++frame) {
        Picture picture = sky;
        const int32_t barWidth = sky.width * frame / kWelcomeMovieFrames;
        for (int32_t y = barTop; y < barTop + kBarHeight; ++y) {
            for (int32_t x = 0; x < barWidth; ++x)
                picture.pixels[static_cast<size_t>(y * picture.width + x)] = kBarColour;
        }
        frames.push_back(std::move(picture));
    }
    return frames;
}

std::string EncodeMovie(const std::vector<Picture>& frames, int32_t framesPerSecond) {
    if (!SameSizeEvenPictures(frames) || framesPerSecond <= 0) return {};
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", nullptr) < 0 || format == nullptr) return {};
    format->flags |= AVFMT_FLAG_BITEXACT;
    MemoryOutput output;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    // The context keeps a pointer to `output`, which therefore has to outlive it. There is no read
    // callback, as the muxer only writes and seeks.
    format->pb = avio_alloc_context(buffer, kIoBufferSize, 1, &output, nullptr, WriteOutput, SeekOutput);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = stream != nullptr && format->pb != nullptr
                                ? OpenEncoder(frames.front(), framesPerSecond, format, stream)
                                : nullptr;
    bool made = codec != nullptr && avformat_write_header(format, nullptr) >= 0;
    made = made && EncodeFrames(frames, codec, format, stream);
    made = made && av_write_trailer(format) >= 0;

    avcodec_free_context(&codec);
    if (format->pb != nullptr) {
        // Freed through the context, since FFmpeg may have replaced the buffer allocated above.
        // Freeing the context does not free its buffer.
        av_freep(&format->pb->buffer);
        avio_context_free(&format->pb);
    } else {
        av_free(buffer);
    }
    avformat_free_context(format);
    return made ? output.bytes : std::string();
}

void AddWelcomeMovie(std::vector<GeneratedFile>& files) {
    std::string movie = EncodeMovie(WelcomeMovieFrames(), kWelcomeMovieFramesPerSecond);
    if (!movie.empty()) files.push_back({"video/welcome.avi", std::move(movie)});
}

}  // namespace sample_data
