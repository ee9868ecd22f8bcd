/*
 * Checks the in-memory MP3 decoder against tones made by FFmpeg. Each test encodes one second
 * through EncodeOrFail, decodes it or a damaged or shortened copy, and looks at the rate, the
 * channels, the length or the loudness. Samples are not compared with the source wave, since the
 * coding is lossy; ChannelRms measures the level instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MpegToneEncoder.h"
#include "platform/native/Mpg123Decode.h"
#include "platform/native/SdlSoundMixer.h"

namespace {

// One cycle is a whole number of samples at both rates used here: 50 at 22050 Hz and 100 at 44100
// Hz.
constexpr int kToneHz = 441;

// The root mean square of one channel over the second quarter of a second,
// well clear of the encoder's start-up.
double ChannelRms(const platform::PcmSound& sound, int channel) {
    // The sound must hold at least half a second, as the samples are read without a bounds check.
    // At 22050 Hz this reads frames 5512 to 11024.
    const size_t first = static_cast<size_t>(sound.rate) / 4;
    const size_t last = static_cast<size_t>(sound.rate) / 2;
    double energy = 0.0;
    for (size_t frame = first; frame < last; ++frame) {
        const double value = sound.samples[frame * static_cast<size_t>(sound.channels) + channel];
        energy += value * value;
    }
    return std::sqrt(energy / static_cast<double>(last - first));
}

// An ASSERT cannot be used in a function that returns a value, so the callers repeat the check
// with ASSERT_FALSE to stop the test.
std::vector<uint8_t> EncodeOrFail(int rate, int channels) {
    std::vector<uint8_t> encoded = testkit::EncodeMpegTone(rate, channels, kToneHz);
    EXPECT_FALSE(encoded.empty()) << "FFmpeg has neither an MP3 nor an MP2 encoder";
    return encoded;
}

TEST(Mpg123DecodeTest, DecodesAMonoToneHeldInMemory) {
    constexpr int kRate = 22050;
    const std::vector<uint8_t> encoded = EncodeOrFail(kRate, 1);
    ASSERT_FALSE(encoded.empty());

    platform::PcmSound sound;
    ASSERT_TRUE(platform::DecodeMp3Memory(encoded.data(), encoded.size(), sound));
    EXPECT_EQ(sound.rate, kRate);
    EXPECT_EQ(sound.channels, 1);
    // About one second (encoders add a little padding) of a loud tone.
    EXPECT_GT(sound.FrameCount(), static_cast<size_t>(kRate * 9 / 10));
    // The bounds are 19845 and 26460 frames around the 22050 of one second.
    EXPECT_LT(sound.FrameCount(), static_cast<size_t>(kRate * 12 / 10));
    // A sine's root mean square is its peak divided by the square root of 2, here about 11585.
    EXPECT_NEAR(ChannelRms(sound, 0), 0.5 * 32767 / std::sqrt(2.0), 2500.0);
}

TEST(Mpg123DecodeTest, KeepsStereoChannelsInOrder) {
    constexpr int kRate = 44100;
    const std::vector<uint8_t> encoded = EncodeOrFail(kRate, 2);
    ASSERT_FALSE(encoded.empty());

    platform::PcmSound sound;
    ASSERT_TRUE(platform::DecodeMp3Memory(encoded.data(), encoded.size(), sound));
    EXPECT_EQ(sound.rate, kRate);
    ASSERT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples.size() % 2, 0u);
    // The left channel is twice as loud as the right one.
    EXPECT_NEAR(ChannelRms(sound, 0), 0.5 * 32767 / std::sqrt(2.0), 2500.0);
    // About 5792. The two accepted ranges, 9085 to 14085 on the left and 4292 to 7292 here, do not
    // overlap, so swapped channels fail.
    EXPECT_NEAR(ChannelRms(sound, 1), 0.25 * 32767 / std::sqrt(2.0), 1500.0);
}

// Calls through the SoundMixer interface and expects exactly the samples of the direct call.
TEST(Mpg123DecodeTest, TheDeviceMixerDecodesThroughLibmpg123) {
    const std::vector<uint8_t> encoded = EncodeOrFail(22050, 1);
    ASSERT_FALSE(encoded.empty());

    platform::SdlSoundMixer mixer;
    platform::SoundMixer& asMixer = mixer;
    platform::PcmSound sound;
    ASSERT_TRUE(asMixer.DecodeMp3(encoded.data(), encoded.size(), sound));
    platform::PcmSound direct;
    ASSERT_TRUE(platform::DecodeMp3Memory(encoded.data(), encoded.size(), direct));
    EXPECT_EQ(sound.rate, direct.rate);
    EXPECT_EQ(sound.channels, direct.channels);
    EXPECT_EQ(sound.samples, direct.samples);
}

TEST(Mpg123DecodeTest, DamagedDataFailsAndLeavesTheOutputAlone) {
    const std::vector<uint8_t> encoded = EncodeOrFail(22050, 1);
    ASSERT_FALSE(encoded.empty());
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}},
        {"a lone ID3 tag", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0}},
        {"a frame header without its frame", {0xFF, 0xFB, 0x90, 0x00}},
        {"the first bytes of a stream", std::vector<uint8_t>(encoded.begin(), encoded.begin() + 6)},
        {"zeros", std::vector<uint8_t>(4096, 0)},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // Marker values that a successful decode would replace; finding them unchanged shows that
        // a failed call wrote nothing to its output.
        platform::PcmSound sound{.rate = 1, .channels = 1, .samples = {42}};
        EXPECT_FALSE(platform::DecodeMp3Memory(damaged.data.data(), damaged.data.size(), sound));
        EXPECT_EQ(sound.rate, 1);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.samples, std::vector<int16_t>{42});
    }
}

TEST(Mpg123DecodeTest, AStreamCutShortDecodesTheFramesItHolds) {
    const std::vector<uint8_t> encoded = EncodeOrFail(22050, 1);
    ASSERT_FALSE(encoded.empty());
    const std::vector<uint8_t> half(encoded.begin(), encoded.begin() + encoded.size() / 2);

    platform::PcmSound whole;
    platform::PcmSound cut;
    ASSERT_TRUE(platform::DecodeMp3Memory(encoded.data(), encoded.size(), whole));
    ASSERT_TRUE(platform::DecodeMp3Memory(half.data(), half.size(), cut));
    // Half the bytes should give about half the samples. The bounds of one and two thirds leave
    // room for the frame cut in the middle and for the encoder's padding.
    EXPECT_GT(cut.samples.size(), whole.samples.size() / 3);
    EXPECT_LT(cut.samples.size(), whole.samples.size() * 2 / 3);
}

}  // namespace
