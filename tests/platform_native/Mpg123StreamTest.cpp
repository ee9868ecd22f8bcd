#include <gtest/gtest.h>

#include "platform/native/Mpg123Stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRate = 22050;
constexpr int kToneHz = 441;

// Encodes one second of a mono sine tone as a bare MPEG audio stream: layer 3
// when the FFmpeg build has an MP3 encoder, else layer 2 (libmpg123 reads both).
std::vector<uint8_t> EncodeTone() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!codec) return {};
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = kRate;
    context->bit_rate = 64000;
    av_channel_layout_default(&context->ch_layout, 1);
    context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    std::vector<uint8_t> bytes;
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return bytes;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const int frameSize = context->frame_size > 0 ? context->frame_size : 1152;
    auto drain = [&] {
        while (avcodec_receive_packet(context, packet) == 0) {
            bytes.insert(bytes.end(), packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    for (int start = 0; start < kRate; start += frameSize) {
        frame->nb_samples = frameSize;
        frame->format = context->sample_fmt;
        frame->sample_rate = kRate;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        av_frame_get_buffer(frame, 0);
        for (int i = 0; i < frameSize; ++i) {
            const double value = 0.5 * std::sin(2.0 * M_PI * kToneHz * (start + i) / kRate);
            if (context->sample_fmt == AV_SAMPLE_FMT_FLTP || context->sample_fmt == AV_SAMPLE_FMT_FLT) {
                reinterpret_cast<float*>(frame->data[0])[i] = static_cast<float>(value);
            } else {
                reinterpret_cast<int16_t*>(frame->data[0])[i] = static_cast<int16_t>(value * 32767);
            }
        }
        avcodec_send_frame(context, frame);
        drain();
        av_frame_unref(frame);
    }
    avcodec_send_frame(context, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return bytes;
}

class Mpg123StreamTest : public ::testing::Test {
protected:
    Mpg123StreamTest() : files(folder.Path()), services(MakeServices()) {}

    platform::Services MakeServices() {
        platform::Services installed;
        installed.files = &files;
        return installed;
    }

    testkit::TempFolder folder;
    platform::PosixFileSystem files;
    testkit::ScopedServices services;
};

TEST_F(Mpg123StreamTest, DecodesAnEncodedToneAndRewinds) {
    const std::vector<uint8_t> tone = EncodeTone();
    ASSERT_FALSE(tone.empty()) << "FFmpeg has neither an MP3 nor an MP2 encoder";
    testkit::WriteDiskFile(folder.File("bgm/tone.mp3"), std::string(tone.begin(), tone.end()));

    auto stream = platform::Mpg123Stream::Open("BGM\\tone.mp3");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Rate(), kRate);
    EXPECT_EQ(stream->Channels(), 1);

    std::vector<int16_t> decoded;
    std::vector<int16_t> chunk(4096);
    for (size_t read = 0; (read = stream->Read(chunk.data(), chunk.size())) > 0;) {
        decoded.insert(decoded.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read));
    }
    // About one second (encoders add a little padding) of a loud tone.
    EXPECT_GT(decoded.size(), static_cast<size_t>(kRate * 9 / 10));
    EXPECT_LT(decoded.size(), static_cast<size_t>(kRate * 12 / 10));
    double energy = 0.0;
    for (size_t i = kRate / 4; i < static_cast<size_t>(kRate / 2); ++i)
        energy += double(decoded[i]) * decoded[i];
    const double rms = std::sqrt(energy / (kRate / 4));
    EXPECT_NEAR(rms, 0.5 * 32767 / std::sqrt(2.0), 2500.0);

    ASSERT_TRUE(stream->Rewind());
    EXPECT_GT(stream->Read(chunk.data(), chunk.size()), 0u);
}

TEST_F(Mpg123StreamTest, MissingOrUndecodableFilesDoNotOpen) {
    EXPECT_FALSE(platform::Mpg123Stream::Open("bgm\\missing.mp3"));
    testkit::WriteDiskFile(folder.File("bgm/text.mp3"), "not audio at all");
    EXPECT_FALSE(platform::Mpg123Stream::Open("bgm\\text.mp3"));
}

}  // namespace
