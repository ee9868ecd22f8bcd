/*
 * Makes a sine tone and encodes it to MPEG audio, returning the raw packets joined end to end with
 * no container around them. EncodeMpegTone picks an encoder and a sample format that PutSample can
 * write, fills one frame after another, and drains the encoder after each. An empty result means
 * that no usable encoder or format was found or that the encoder did not open.
 */
#include "MpegToneEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>

namespace testkit {

namespace {

const AVCodec* FindEncoder() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    return codec ? codec : avcodec_find_encoder(AV_CODEC_ID_MP2);
}

// A sample format of the encoder that the tone writer below can fill.
AVSampleFormat ChooseSampleFormat(const AVCodec* codec) {
    if (!codec->sample_fmts) return AV_SAMPLE_FMT_S16;
    // The outer loop runs over the wanted formats, so this order of preference wins over the
    // encoder's: one that offers S16P before FLTP still gets FLTP.
    for (const AVSampleFormat wanted :
         {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16P, AV_SAMPLE_FMT_S16}) {
        for (const AVSampleFormat* offered = codec->sample_fmts; *offered != AV_SAMPLE_FMT_NONE; ++offered) {
            if (*offered == wanted) return wanted;
        }
    }
    return AV_SAMPLE_FMT_NONE;
}

// Writes one value of a sample in the frame's format: planar formats keep a
// plane per channel, packed ones interleave the channels.
void PutSample(AVFrame* frame, int channels, int index, int channel, double value) {
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    uint8_t* plane = frame->data[planar ? channel : 0];
    // For stereo, sample 3 of channel 1 is at position 3 of plane 1 when planar, and at 3 * 2 + 1
    // = 7 of plane 0 when packed.
    const int position = planar ? index : index * channels + channel;
    if (format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT) {
        reinterpret_cast<float*>(plane)[position] = static_cast<float>(value);
    } else {
        reinterpret_cast<int16_t*>(plane)[position] = static_cast<int16_t>(value * 32767);
    }
}

}  // namespace

std::vector<uint8_t> EncodeMpegTone(int rate, int channels, int toneHz) {
    std::vector<uint8_t> bytes;
    const AVCodec* codec = FindEncoder();
    if (!codec) return bytes;
    const AVSampleFormat sampleFormat = ChooseSampleFormat(codec);
    if (sampleFormat == AV_SAMPLE_FMT_NONE) return bytes;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = rate;
    context->bit_rate = 64000 * channels;
    av_channel_layout_default(&context->ch_layout, channels);
    context->sample_fmt = sampleFormat;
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
    // Whole frames are encoded, so the tone may run a little past one second: at 22050 Hz, frames
    // of 1152 samples need 20 passes, or 23040 samples. The fields are set anew in each pass
    // because av_frame_unref clears them.
    for (int start = 0; start < rate; start += frameSize) {
        frame->nb_samples = frameSize;
        frame->format = context->sample_fmt;
        frame->sample_rate = rate;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        av_frame_get_buffer(frame, 0);
        for (int i = 0; i < frameSize; ++i) {
            // The phase counts from the start of the tone and not of the frame, so the wave has no
            // jump between frames.
            const double wave = std::sin(2.0 * M_PI * toneHz * (start + i) / rate);
            for (int channel = 0; channel < channels; ++channel) {
                PutSample(frame, channels, i, channel, 0.5 / (channel + 1) * wave);
            }
        }
        avcodec_send_frame(context, frame);
        drain();
        av_frame_unref(frame);
    }
    // The null frame makes the encoder release its delayed packets, which the last drain collects.
    avcodec_send_frame(context, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return bytes;
}

}  // namespace testkit
