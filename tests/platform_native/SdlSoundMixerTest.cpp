/*
 * Plays a short generated tone through the mixer on a headless audio driver and checks the
 * sample's status as it moves from playing to done, then to free once the driver is closed. A
 * second test opens a low output format and reads it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "OffscreenVideo.h"
#include "platform/ByteStream.h"
#include "platform/native/SdlSoundMixer.h"

namespace {

// Builds a mono 16-bit PCM WAV in memory: 2205 frames at 22050 Hz last 0.1 s and take 4410 data
// bytes.
std::vector<uint8_t> ToneWave() {
    platform::ByteWriter writer;
    const uint32_t frames = 2205;
    writer.Bytes().insert(writer.Bytes().end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining headers plus 4410 of
    // data make 4446.
    writer.U32(36 + frames * 2);
    writer.Bytes().insert(writer.Bytes().end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    writer.U32(16);
    writer.U16(1);
    writer.U16(1);
    writer.U32(22050);
    writer.U32(44100);
    writer.U16(2);
    writer.U16(16);
    writer.Bytes().insert(writer.Bytes().end(), {'d', 'a', 't', 'a'});
    writer.U32(frames * 2);
    // The sign flips every 25 frames, giving a square wave of 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < frames; ++i) writer.U16(static_cast<uint16_t>((i / 25) % 2 == 0 ? 8000 : -8000));
    return writer.Bytes();
}

TEST(SdlSoundMixerTest, PlaysASampleToTheEndOnTheDummyDriver) {
    testkit::UseHeadlessSdlDrivers();
    platform::SdlSoundMixer mixer;
    ASSERT_TRUE(mixer.OpenDigitalDriver(22050, 16, 2));
    const auto image = ToneWave();
    const auto sample = mixer.AllocateSampleHandle();
    ASSERT_NE(sample, platform::kNoSample);
    ASSERT_TRUE(mixer.SetSampleFile(sample, image.data(), image.size()));
    mixer.StartSample(sample);
    // A tenth of a second of sound: the audio thread has played it well within two seconds.
    for (int i = 0; i < 200 && mixer.GetSampleStatus(sample) == platform::SoundStatus::Playing; ++i) {
        // Polling ends as soon as the status leaves Playing; after 200 rounds the check below
        // fails instead of the test hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(mixer.GetSampleStatus(sample), platform::SoundStatus::Done);
    mixer.CloseDigitalDriver();
    EXPECT_FALSE(mixer.IsDigitalDriverOpen());
    // Closing the driver also releases the sample, so the old handle now reads as Free.
    EXPECT_EQ(mixer.GetSampleStatus(sample), platform::SoundStatus::Free);
}

TEST(SdlSoundMixerTest, EightBitMonoOutputOpens) {
    testkit::UseHeadlessSdlDrivers();
    platform::SdlSoundMixer mixer;
    ASSERT_TRUE(mixer.OpenDigitalDriver(8000, 8, 1));
    EXPECT_EQ(mixer.OutputBits(), 8);
    EXPECT_EQ(mixer.OutputChannels(), 1);
}

}  // namespace
