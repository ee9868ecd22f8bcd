#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/native/FfmpegMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 6;

struct Rgb {
    int r, g, b;
};
const Rgb kColours[kFrames] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                               {255, 255, 0}, {0, 255, 255}, {255, 255, 255}};

struct MemoryOutput {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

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
    if (whence & AVSEEK_SIZE) return static_cast<int64_t>(out->bytes.size());
    if (whence == SEEK_CUR) offset += static_cast<int64_t>(out->position);
    if (whence == SEEK_END) offset += static_cast<int64_t>(out->bytes.size());
    if (offset < 0) return -1;
    out->position = static_cast<size_t>(offset);
    return offset;
}

// Fills a YUV 4:2:0 frame with one colour (BT.601 limited range).
void FillFrame(AVFrame* frame, Rgb c) {
    const int y = ((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16;
    const int u = ((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128;
    const int v = ((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128;
    for (int row = 0; row < kHeight; ++row) std::memset(frame->data[0] + row * frame->linesize[0], y, kWidth);
    for (int row = 0; row < kHeight / 2; ++row) {
        std::memset(frame->data[1] + row * frame->linesize[1], u, kWidth / 2);
        std::memset(frame->data[2] + row * frame->linesize[2], v, kWidth / 2);
    }
}

void WritePackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
    ASSERT_GE(avcodec_send_frame(codec, frame), 0);
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) >= 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        ASSERT_GE(av_interleaved_write_frame(format, packet), 0);
    }
    av_packet_free(&packet);
}

// A short MPEG-4 Visual movie in an AVI container, made in memory: one solid
// colour per frame, 10 frames a second.
std::vector<uint8_t> EncodeMovie() {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    EXPECT_NE(encoder, nullptr);
    if (encoder == nullptr) return {};
    MemoryOutput output;
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, "avi", nullptr);
    auto* buffer = static_cast<uint8_t*>(av_malloc(4096));
    format->pb = avio_alloc_context(buffer, 4096, 1, &output, nullptr, WriteOutput, SeekOutput);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = kWidth;
    codec->height = kHeight;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, 10};
    codec->framerate = AVRational{10, 1};
    codec->gop_size = 3;
    codec->max_b_frames = 0;
    codec->global_quality = FF_QP2LAMBDA * 2;
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    EXPECT_GE(avcodec_open2(codec, encoder, nullptr), 0);
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    EXPECT_GE(avformat_write_header(format, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    for (int i = 0; i < kFrames; ++i) {
        av_frame_make_writable(frame);
        FillFrame(frame, kColours[i]);
        frame->pts = i;
        WritePackets(codec, format, stream, frame);
    }
    WritePackets(codec, format, stream, nullptr);
    av_write_trailer(format);

    av_frame_free(&frame);
    avcodec_free_context(&codec);
    av_freep(&format->pb->buffer);
    avio_context_free(&format->pb);
    avformat_free_context(format);
    return output.bytes;
}

// The pixel at (x, y) of a BGRA frame as 0xAARRGGBB.
uint32_t PixelAt(const std::vector<uint8_t>& frame, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, frame.data() + (static_cast<size_t>(y) * kWidth + x) * 4, 4);
    return value;
}

void ExpectColour(uint32_t argb, Rgb expected) {
    EXPECT_EQ(argb >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((argb >> 16) & 0xFF), expected.r, 12);
    EXPECT_NEAR(static_cast<int>((argb >> 8) & 0xFF), expected.g, 12);
    EXPECT_NEAR(static_cast<int>(argb & 0xFF), expected.b, 12);
}

class FfmpegMovieDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_movie = EncodeMovie(); }
    static std::vector<uint8_t> s_movie;
};
std::vector<uint8_t> FfmpegMovieDecoderTest::s_movie;

TEST_F(FfmpegMovieDecoderTest, DecodesSizeFrameCountAndColoursFromMemory) {
    ASSERT_FALSE(s_movie.empty());
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(s_movie.data(), s_movie.size(), error);
    ASSERT_NE(movie, nullptr) << error;
    EXPECT_EQ(movie->GetInfo().width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(movie->GetInfo().height, static_cast<uint32_t>(kHeight));
    EXPECT_EQ(movie->GetInfo().frameCount, static_cast<uint32_t>(kFrames));
    EXPECT_EQ(movie->GetInfo().frameRateNumerator / movie->GetInfo().frameRateDenominator, 10u);

    std::vector<uint8_t> frame(kWidth * kHeight * 4);
    EXPECT_FALSE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));  // nothing decoded yet
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(movie->DecodeNextFrame()) << i;
        ASSERT_TRUE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));
        ExpectColour(PixelAt(frame, 10, 10), kColours[i]);
        ExpectColour(PixelAt(frame, kWidth - 1, kHeight - 1), kColours[i]);
    }
    EXPECT_FALSE(movie->DecodeNextFrame());

    // Rewinding plays the movie again from its first frame.
    ASSERT_TRUE(movie->Rewind());
    ASSERT_TRUE(movie->DecodeNextFrame());
    ASSERT_TRUE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));
    ExpectColour(PixelAt(frame, 5, 5), kColours[0]);
}

TEST_F(FfmpegMovieDecoderTest, CopiesOnlyWhatTheDestinationHolds) {
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(s_movie.data(), s_movie.size(), error);
    ASSERT_NE(movie, nullptr) << error;
    ASSERT_TRUE(movie->DecodeNextFrame());
    // A smaller destination with a guard byte after it: nothing is written past it.
    std::vector<uint8_t> small(8 * 4 * 4 + 1, 0xAB);
    EXPECT_TRUE(movie->CopyFrame(small.data(), 8 * 4, 8, 4));
    EXPECT_EQ(small.back(), 0xAB);
    EXPECT_FALSE(movie->CopyFrame(small.data(), 4, 8, 4));  // pitch shorter than the row
}

TEST_F(FfmpegMovieDecoderTest, DamagedImagesFailToOpenWithAReason) {
    std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(1000, 0x5A),
        std::vector<uint8_t>(s_movie.begin(), s_movie.begin() + 200),  // cut inside the header
    };
    for (const auto& image : damaged) {
        std::string error;
        // Copies of exactly the image's size, so AddressSanitizer sees any read past it.
        uint8_t* copy = static_cast<uint8_t*>(std::malloc(image.size() + 1));
        if (!image.empty()) std::memcpy(copy, image.data(), image.size());
        auto movie = platform::FfmpegMovieDecoder::Open(image.empty() ? nullptr : copy, image.size(), error);
        EXPECT_EQ(movie, nullptr) << image.size();
        EXPECT_FALSE(error.empty());
        std::free(copy);
    }
}

TEST_F(FfmpegMovieDecoderTest, ATruncatedMovieStopsEarlyWithoutReadingPastTheImage) {
    const size_t keep = s_movie.size() * 2 / 3;
    std::vector<uint8_t> cut(s_movie.begin(), s_movie.begin() + static_cast<ptrdiff_t>(keep));
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(cut.data(), cut.size(), error);
    if (movie == nullptr) {
        EXPECT_FALSE(error.empty());
        return;
    }
    uint32_t decoded = 0;
    while (movie->DecodeNextFrame()) ++decoded;
    EXPECT_LE(decoded, movie->GetInfo().frameCount);
    EXPECT_LT(movie->GetInfo().frameCount, static_cast<uint32_t>(kFrames));
}

}  // namespace
