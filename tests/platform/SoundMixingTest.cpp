/*
 * Checks WAV parsing, IMA ADPCM decoding and sound mixing by feeding in tiny sounds built in
 * memory and comparing exact output samples. Wave images go either straight to the parser or into
 * a mixer voice, while streams reach the mixer through a factory function given to its
 * constructor. Nothing plays in real time: a test moves playback forward by asking for a number of
 * frames, so the frame counts decide when a sound ends. The fixtures hold their mixer as a member,
 * so no voice or setting carries over from one test to the next. Within a test, the output must be
 * open before a voice can be allocated, and 3D voices also need an open provider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/NullSoundMixer.h"
#include "platform/SoundMixing.h"
#include "support/WaveWriter.h"

namespace {

using platform::kNo3DSample;
using platform::kNoSample;
using platform::kNoStream;
using platform::NullSoundMixer;
using platform::ParseWave;
using platform::PcmStream;
using platform::SoundMixing;
using platform::SoundStatus;

// Converting each char to uint8_t keeps its bit pattern even where char is signed, so bytes of
// 0x80 and above survive.
std::vector<uint8_t> Bytes(const std::string& image) { return std::vector<uint8_t>(image.begin(), image.end()); }

// A RIFF WAV image with one format chunk and one data chunk.
std::vector<uint8_t> WaveImage(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign,
                               uint16_t bits, const std::vector<uint8_t>& data) {
    testkit::WaveFormat format;
    format.formatTag = tag;
    format.channels = channels;
    format.rate = rate;
    format.blockAlign = blockAlign;
    format.bitsPerSample = bits;
    return Bytes(testkit::WaveImage(format, data));
}

// Inserts a chunk at `offset` of a wave image and grows the RIFF size to match.
void InsertChunk(std::vector<uint8_t>& image, size_t offset, const std::vector<uint8_t>& chunk) {
    // The offset must fall on a chunk boundary, such as 12 (after "WAVE") or 36 (after a 16-byte
    // format chunk); anywhere else would split an existing chunk.
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(offset), chunk.begin(), chunk.end());
    platform::ByteWriter size;
    // The RIFF size counts everything after its own first 8 bytes, so it is taken after the
    // insertion, when the image has its final length.
    size.U32(static_cast<uint32_t>(image.size() - 8));
    std::copy(size.Bytes().begin(), size.Bytes().end(), image.begin() + 4);
}

// Samples are interleaved by channel: with two channels, {100, -100} is one frame, left then
// right.
std::vector<uint8_t> Pcm16Wave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    return Bytes(testkit::PcmWave16(channels, rate, samples));
}

// ---------------------------------------------------------------------------
// WAV images

TEST(ParseWaveTest, ReadsSixteenBitPcm) {
    const auto image = Pcm16Wave(2, 22050, {100, -100, 32767, -32768});
    const auto result = ParseWave(image.data(), image.size());
    ASSERT_TRUE(result.sound) << result.error;
    EXPECT_EQ(result.sound->rate, 22050);
    EXPECT_EQ(result.sound->channels, 2);
    EXPECT_EQ(result.sound->samples, (std::vector<int16_t>{100, -100, 32767, -32768}));
}

TEST(ParseWaveTest, WidensEightBitPcmAroundTheMiddle) {
    // Eight-bit WAV samples are unsigned with silence at 0x80, so the expected value is (byte -
    // 128) * 256: 0xFF gives 127 * 256 = 32512, and 0x00 gives -32768.
    const auto image = WaveImage(1, 1, 11025, 1, 8, {0x80, 0xFF, 0x00, 0x81});
    const auto result = ParseWave(image.data(), image.size());
    ASSERT_TRUE(result.sound) << result.error;
    EXPECT_EQ(result.sound->samples, (std::vector<int16_t>{0, 32512, -32768, 256}));
}

TEST(ParseWaveTest, SkipsUnknownChunksAndTheirPadByte) {
    auto image = Pcm16Wave(1, 8000, {7, 8});
    // An odd-sized "LIST" chunk (with its pad byte) before the format chunk.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 puts the chunk ahead of the format chunk. Its size field says 3 but it takes up 4
    // bytes of data; a parser that ignored the pad byte would read the next chunk header one byte
    // early.
    InsertChunk(image, 12, list);
    const auto result = ParseWave(image.data(), image.size());
    ASSERT_TRUE(result.sound) << result.error;
    EXPECT_EQ(result.sound->samples, (std::vector<int16_t>{7, 8}));
}

// One broken image; the name is printed on failure to tell which case of the loop went wrong.
struct DamagedWave {
    const char* name;
    std::vector<uint8_t> image;
};

// Most cases patch one byte of a valid image. Its layout is: RIFF header at 0, format chunk header
// at 12 with its size at 16, format fields at 20, data chunk header at 36 with its size at 40,
// samples from 44 to the end at 52.
std::vector<DamagedWave> DamagedWaves() {
    const auto good = Pcm16Wave(1, 22050, {1, 2, 3, 4});
    std::vector<DamagedWave> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut inside the RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
    auto notRiff = good;
    notRiff[3] = 'X';
    cases.push_back({"not RIFF", notRiff});
    auto notWave = good;
    notWave[8] = 'A';
    cases.push_back({"not WAVE", notWave});
    auto dataTooLong = good;
    // The size becomes 255 while only 8 bytes of samples follow.
    dataTooLong[40] = 0xFF;  // data chunk size low byte
    cases.push_back({"data chunk past the end", dataTooLong});
    auto hugeData = good;
    // The size becomes 0xFF000008. A bounds check that adds it to an offset in 32 bits could wrap
    // round and pass, which the smaller overrun above would not reveal.
    hugeData[43] = 0xFF;  // data chunk size high byte
    cases.push_back({"data size near 4 GB", hugeData});
    auto formatTooLong = good;
    formatTooLong[16] = 0xF0;  // format chunk size
    cases.push_back({"format chunk past the end", formatTooLong});
    auto shortFormat = good;
    shortFormat[16] = 8;  // format chunk of 8 bytes: the rest reads as a chunk header
    cases.push_back({"format chunk too short", shortFormat});
    // The cut at 36 falls exactly at the end of the format chunk, so what is left is well formed
    // but has no sound data.
    cases.push_back({"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36)});
    auto noFormat = good;
    // Changing the chunk's id makes it an unknown chunk to be skipped, so the data chunk arrives
    // with no format to interpret it.
    noFormat[12] = 'x';
    cases.push_back({"no format chunk", noFormat});
    cases.push_back({"three channels", WaveImage(1, 3, 22050, 6, 16, {0, 0, 0, 0, 0, 0})});
    cases.push_back({"rate zero", WaveImage(1, 1, 0, 2, 16, {0, 0})});
    cases.push_back({"twelve bits", WaveImage(1, 1, 22050, 2, 12, {0, 0})});
    cases.push_back({"MPEG in a wave", WaveImage(0x55, 1, 22050, 1, 0, {0, 0})});
    cases.push_back({"ADPCM block smaller than its header", WaveImage(0x11, 1, 22050, 4, 4, {0, 0, 0, 0})});
    // The third byte of a block header is the step index. The IMA step table has 89 entries, 0 to
    // 88, so 89 is the first value that would read past it.
    cases.push_back({"ADPCM step index 89", WaveImage(0x11, 1, 22050, 8, 4, {0, 0, 89, 0, 0, 0, 0, 0})});
    // One full 8-byte block is followed by 2 bytes, too few for the 4-byte header that a mono
    // block starts with.
    cases.push_back({"ADPCM tail shorter than a header",
                     WaveImage(0x11, 1, 22050, 8, 4, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2})});
    return cases;
}

TEST(ParseWaveTest, DamagedImagesFailWithAReason) {
    for (const DamagedWave& damaged : DamagedWaves()) {
        // A copy of exactly the image's size, so that ASan sees any read past it.
        const std::vector<uint8_t> copy(damaged.image);
        // The empty case passes a null pointer explicitly, since data() of an empty vector need
        // not be null. The parser must therefore check the size before it reads.
        const auto result = ParseWave(copy.empty() ? nullptr : copy.data(), copy.size());
        // EXPECT rather than ASSERT lets the loop go on to the remaining cases after a failure.
        EXPECT_FALSE(result.sound) << damaged.name;
        EXPECT_FALSE(result.error.empty()) << damaged.name;
    }
}

// ---------------------------------------------------------------------------
// IMA ADPCM

TEST(ImaAdpcmTest, DecodesAMonoBlockToKnownValues) {
    // Predictor 0, step index 0; nibbles 7, F, then zeros.
    const std::vector<uint8_t> block = {0, 0, 0, 0, 0xF7, 0x00, 0x00, 0x00};
    // The low nibble of each byte comes first. Nibble 7 at step 7 adds 0 + 7 + 3 + 1 = 11 and
    // raises the index to 8, where the step is 16; nibble F then subtracts 2 + 16 + 8 + 4 = 30,
    // giving -19. Each zero nibble adds an eighth of a shrinking step. The header's predictor is
    // itself the first sample, so 8 nibbles give 9 samples.
    const auto samples = platform::DecodeImaAdpcm(block.data(), block.size(), 1, 8);
    ASSERT_TRUE(samples);
    EXPECT_EQ(*samples, (std::vector<int16_t>{0, 11, -19, -15, -12, -9, -6, -4, -2}));
}

TEST(ImaAdpcmTest, InterleavesStereoGroups) {
    // Left starts at 100, right at -100 (0xFF9C); left's first nibble is 7, all else 0.
    const std::vector<uint8_t> block = {100, 0, 0, 0, 0x9C, 0xFF, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0};
    // A stereo block holds a 4-byte header per channel, then 4 bytes of nibbles for the left and 4
    // for the right. That is 1 + 8 samples per channel, 18 in all, which come out interleaved.
    const auto samples = platform::DecodeImaAdpcm(block.data(), block.size(), 2, 16);
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 18u);
    EXPECT_EQ((*samples)[0], 100);
    EXPECT_EQ((*samples)[1], -100);
    // Index 2 is the left channel's second sample: 100 + 11. The right channel stays at -100
    // because a zero nibble at step 7 adds 7 >> 3 = 0.
    EXPECT_EQ((*samples)[2], 111);
    EXPECT_EQ((*samples)[3], -100);
}

TEST(ImaAdpcmTest, ClampsAtTheSampleRange) {
    // Predictor 32767 at the largest step, nibble 7 pushes upwards.
    const std::vector<uint8_t> block = {0xFF, 0x7F, 88, 0, 0x77, 0, 0, 0};
    const auto samples = platform::DecodeImaAdpcm(block.data(), block.size(), 1, 8);
    ASSERT_TRUE(samples);
    // Two nibbles in a row push past the limit, so both the sample and the step index, already at
    // its maximum of 88, have to be clamped and not wrap.
    EXPECT_EQ((*samples)[1], 32767);
    EXPECT_EQ((*samples)[2], 32767);
}

TEST(ImaAdpcmTest, WaveWithFactChunkIsCutToItsSampleCount) {
    auto image = WaveImage(0x11, 1, 22050, 8, 4, {0, 0, 0, 0, 0xF7, 0, 0, 0});
    const std::vector<uint8_t> fact = {'f', 'a', 'c', 't', 4, 0, 0, 0, 3, 0, 0, 0};
    // Offset 36 places the chunk between format and data. The block alone would decode to 9
    // samples; the count of 3 in the "fact" chunk drops the rest.
    InsertChunk(image, 36, fact);
    const auto result = ParseWave(image.data(), image.size());
    ASSERT_TRUE(result.sound) << result.error;
    EXPECT_EQ(result.sound->samples, (std::vector<int16_t>{0, 11, -19}));
}

// ---------------------------------------------------------------------------
// Voices and mixing

class MixerTest : public ::testing::Test {
protected:
    // Opens a 16-bit output; the test's sounds use the same rate unless they say otherwise.
    void Open(int channels, int rate = 22050) { ASSERT_TRUE(mixer.OpenDigitalDriver(rate, 16, channels)); }

    // Mix counts in frames, not samples, so the buffer needs room for one value per output channel
    // in each frame.
    std::vector<int16_t> MixFrames(size_t frames) {
        std::vector<int16_t> out(frames * static_cast<size_t>(mixer.OutputChannels()));
        mixer.Mix(out.data(), frames);
        return out;
    }

    // Loads and starts a mono sound whose samples all have the same value, so any mixed frame
    // shows the applied gain directly. The wave image is destroyed on return, so the mixing done
    // afterwards depends on the voice not needing it any more. Checks here use EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    platform::SampleHandle PlayConstant(int16_t value, size_t frames, int volume, int pan) {
        const auto image = Pcm16Wave(1, 22050, std::vector<int16_t>(frames, value));
        const auto sample = mixer.AllocateSampleHandle();
        EXPECT_TRUE(mixer.SetSampleFile(sample, image.data(), image.size()));
        mixer.SetSampleVolume(sample, volume);
        mixer.SetSamplePan(sample, pan);
        mixer.StartSample(sample);
        return sample;
    }

    NullSoundMixer mixer;
};

TEST_F(MixerTest, NoVoicesWithoutAnOpenOutput) {
    EXPECT_EQ(mixer.AllocateSampleHandle(), kNoSample);
    // Each call has one bad argument: 12 bits, a rate of zero, then three channels. None of them
    // may leave the output open.
    EXPECT_FALSE(mixer.OpenDigitalDriver(22050, 12, 2));
    EXPECT_FALSE(mixer.OpenDigitalDriver(0, 16, 2));
    EXPECT_FALSE(mixer.OpenDigitalDriver(22050, 16, 3));
    EXPECT_FALSE(mixer.IsDigitalDriverOpen());
}

TEST_F(MixerTest, AllocatesUpToTheVoiceLimitAndReusesReleasedVoices) {
    Open(2);
    std::vector<platform::SampleHandle> handles;
    for (int i = 0; i < SoundMixing::kMaxVoices; ++i) handles.push_back(mixer.AllocateSampleHandle());
    EXPECT_EQ(handles.front(), 0);
    EXPECT_EQ(handles.back(), SoundMixing::kMaxVoices - 1);
    EXPECT_EQ(mixer.AllocateSampleHandle(), kNoSample);
    // A voice that is allocated but has no sound yet reports Done; Free is kept for handles that
    // are not allocated, including numbers out of range such as 999 below.
    EXPECT_EQ(mixer.GetSampleStatus(handles[5]), SoundStatus::Done);

    mixer.ReleaseSampleHandle(handles[5]);
    EXPECT_EQ(mixer.GetSampleStatus(handles[5]), SoundStatus::Free);
    EXPECT_EQ(mixer.AllocateSampleHandle(), handles[5]);
    EXPECT_EQ(mixer.GetSampleStatus(999), SoundStatus::Free);
}

TEST_F(MixerTest, ADamagedImageLeavesTheVoiceSilent) {
    Open(1);
    const auto sample = PlayConstant(1000, 8, 127, 64);
    const std::vector<uint8_t> damaged = {'R', 'I', 'F', 'F', 0, 0};
    // The voice is already playing a valid sound here. A failed load has to discard that sound
    // too, or the restart below would play it again.
    EXPECT_FALSE(mixer.SetSampleFile(sample, damaged.data(), damaged.size()));
    mixer.StartSample(sample);
    EXPECT_EQ(mixer.GetSampleStatus(sample), SoundStatus::Done);
    EXPECT_EQ(MixFrames(4), std::vector<int16_t>(4, 0));
}

TEST_F(MixerTest, VolumeScalesTheSamples) {
    Open(1);
    struct Case {
        int volume;
        int16_t expected;
    };
    // Volume runs from 0 to 127 and values outside are clamped. 16000 * 64 / 127 is 8062.99, which
    // is cut to 8062 rather than rounded.
    for (const Case& c : {Case{127, 16000}, Case{64, 8062}, Case{0, 0}, Case{500, 16000}, Case{-3, 0}}) {
        // Only one of the four frames is mixed per round, so the previous voice is still playing;
        // closing the output gets rid of it before it can add to the next result.
        mixer.CloseDigitalDriver();
        Open(1);
        PlayConstant(16000, 4, c.volume, 64);
        EXPECT_EQ(MixFrames(1)[0], c.expected) << "volume " << c.volume;
    }
}

TEST_F(MixerTest, PanMovesAMonoSoundBetweenTheSides) {
    struct Case {
        int pan;
        int16_t left;
        int16_t right;
    };
    // At the centre, 64, both sides are at full level, and moving away from it lowers only the
    // opposite side. Pan 32 leaves the left at 10000 and gives the right 10000 * 32 / 64 = 5000.
    for (const Case& c :
         {Case{0, 10000, 0}, Case{64, 10000, 10000}, Case{127, 0, 10000}, Case{32, 10000, 5000}}) {
        mixer.CloseDigitalDriver();
        Open(2);
        PlayConstant(10000, 4, 127, c.pan);
        const auto out = MixFrames(1);
        EXPECT_EQ(out[0], c.left) << "pan " << c.pan;
        EXPECT_EQ(out[1], c.right) << "pan " << c.pan;
    }
}

TEST_F(MixerTest, MonoOutputAveragesStereoAndIgnoresPan) {
    Open(1);
    const auto image = Pcm16Wave(2, 22050, {8000, 2000, 8000, 2000});
    const auto sample = mixer.AllocateSampleHandle();
    ASSERT_TRUE(mixer.SetSampleFile(sample, image.data(), image.size()));
    // Pan 0 would silence the right side on a stereo output. Here the result is still the plain
    // average, (8000 + 2000) / 2.
    mixer.SetSamplePan(sample, 0);
    mixer.StartSample(sample);
    EXPECT_EQ(MixFrames(1)[0], 5000);
}

TEST_F(MixerTest, VoicesAddUpAndClip) {
    Open(1);
    PlayConstant(20000, 4, 127, 64);
    PlayConstant(20000, 4, 127, 64);
    // The sum of 40000 must be held at the 16-bit maximum; wrapping would turn it negative.
    EXPECT_EQ(MixFrames(1)[0], 32767);
}

TEST_F(MixerTest, LoopCountGivesPassesAndZeroLoopsForever) {
    Open(1);
    const auto once = PlayConstant(1000, 4, 127, 64);
    const auto twice = PlayConstant(100, 4, 127, 64);
    // PlayConstant has already started the voice, so it is started again after the loop count is
    // set. The count is the total number of passes, not the number of repeats.
    mixer.SetSampleLoopCount(twice, 2);
    mixer.StartSample(twice);
    const auto endless = PlayConstant(10, 4, 127, 64);
    mixer.SetSampleLoopCount(endless, 0);
    mixer.StartSample(endless);

    const auto out = MixFrames(12);
    // The three levels differ by powers of ten, so each sum shows which voices are sounding: 1000
    // + 100 + 10 at first, 110 once the single pass ends after 4 frames, and 10 after the second
    // voice's 8 frames.
    EXPECT_EQ(out[0], 1110);
    EXPECT_EQ(out[4], 110);
    EXPECT_EQ(out[8], 10);
    EXPECT_EQ(out[11], 10);
    EXPECT_EQ(mixer.GetSampleStatus(once), SoundStatus::Done);
    EXPECT_EQ(mixer.GetSampleStatus(twice), SoundStatus::Done);
    EXPECT_EQ(mixer.GetSampleStatus(endless), SoundStatus::Playing);
    mixer.EndSample(endless);
    EXPECT_EQ(mixer.GetSampleStatus(endless), SoundStatus::Done);
    EXPECT_EQ(MixFrames(1)[0], 0);
}

TEST_F(MixerTest, ResamplesToTheOutputRateByInterpolation) {
    Open(1, 22050);
    const auto image = Pcm16Wave(1, 11025, {0, 1000, 2000, 3000});
    const auto sample = mixer.AllocateSampleHandle();
    ASSERT_TRUE(mixer.SetSampleFile(sample, image.data(), image.size()));
    mixer.StartSample(sample);
    const auto out = MixFrames(8);
    // At half the output rate each output frame moves 0.5 source frames, so odd frames fall midway
    // between two samples. The last one, at position 3.5, has no following sample and holds 3000.
    EXPECT_EQ(out, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}));
    // All 8 frames have been delivered, but the voice turns Done only when a later mix finds
    // nothing left to play.
    EXPECT_EQ(mixer.GetSampleStatus(sample), SoundStatus::Playing);
    MixFrames(1);
    EXPECT_EQ(mixer.GetSampleStatus(sample), SoundStatus::Done);
}

TEST_F(MixerTest, EightBitOutputIsUnsigned) {
    ASSERT_TRUE(mixer.OpenDigitalDriver(22050, 8, 1));
    PlayConstant(-32768, 2, 127, 64);
    // The 0x55 filler shows that the whole buffer is overwritten, including the part after the
    // sound ends.
    std::vector<uint8_t> bytes(4, 0x55);
    mixer.MixBytes(bytes.data(), bytes.size());
    // Unsigned output puts -32768 at 0 and silence at 128: two frames of sound, then two of
    // silence.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 128, 128}));
}

TEST_F(MixerTest, ClosedOutputMixesSilence) {
    std::vector<uint8_t> bytes(8, 0x55);
    mixer.MixBytes(bytes.data(), bytes.size());
    // With no output open the buffer is filled with zero bytes, not with the 128 that stands for
    // silence on an open 8-bit output.
    EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));
}

// ---------------------------------------------------------------------------
// 3D

class Mixer3DTest : public MixerTest {
protected:
    // Adds the 3D setup to the stereo output: a provider is opened by the name it was listed
    // under, then the listener. Tests start with the listener in its default orientation.
    void SetUp() override {
        Open(2);
        ASSERT_EQ(mixer.Enumerate3DProviders(),
                  std::vector<std::string>{std::string(platform::kPositionalProviderName)});
        ASSERT_TRUE(mixer.Open3DProvider(platform::kPositionalProviderName));
        ASSERT_TRUE(mixer.Open3DListener());
    }

    // Note the argument order: the far distance comes before the near one. The sound lasts 8
    // frames, so it is still playing after the single frames that the tests mix.
    platform::Sample3DHandle Play3D(float x, float y, float z, float maxDistance, float minDistance) {
        const auto image = Pcm16Wave(1, 22050, std::vector<int16_t>(8, 16000));
        const auto sample = mixer.Allocate3DSampleHandle();
        EXPECT_TRUE(mixer.Set3DSampleFile(sample, image.data(), image.size()));
        mixer.Set3DSamplePosition(sample, x, y, z);
        mixer.Set3DSampleDistances(sample, maxDistance, minDistance);
        mixer.Set3DSampleVolume(sample, 127);
        mixer.Start3DSample(sample);
        return sample;
    }
};

TEST_F(Mixer3DTest, DistanceAttenuatesBetweenNearAndFar) {
    struct Case {
        float z;
        int16_t expected;
    };
    // Full level holds up to the near distance of 40; beyond it the level is near / distance, so
    // 100 gives 16000 * 40 / 100 = 6400. From the far distance of 250 on, the sound is silent. The
    // sources lie straight ahead, which keeps both sides equal.
    for (const Case& c : {Case{0.0f, 16000}, Case{40.0f, 16000}, Case{100.0f, 6400}, Case{200.0f, 3200},
                          Case{250.0f, 0}, Case{400.0f, 0}}) {
        const auto sample = Play3D(0.0f, 0.0f, c.z, 250.0f, 40.0f);
        const auto out = MixFrames(1);
        EXPECT_EQ(out[0], c.expected) << "distance " << c.z;
        EXPECT_EQ(out[1], c.expected) << "distance " << c.z;
        // Without the release, this voice would go on playing and add to the next round's sum.
        mixer.Release3DSampleHandle(sample);
    }
}

TEST_F(Mixer3DTest, ListenerOrientationDecidesTheSide) {
    // Facing +z with +y up, a sound at +x is on the right.
    auto sample = Play3D(10.0f, 0.0f, 0.0f, 250.0f, 40.0f);
    auto out = MixFrames(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 16000);
    mixer.Release3DSampleHandle(sample);

    // Turned round (facing -z), the same sound is on the left.
    mixer.Set3DListenerOrientation(0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f);
    sample = Play3D(10.0f, 0.0f, 0.0f, 250.0f, 40.0f);
    out = MixFrames(1);
    EXPECT_EQ(out[0], 16000);
    EXPECT_EQ(out[1], 0);
}

TEST_F(Mixer3DTest, ProviderMustMatchAndOwnsThe3DVoices) {
    // The refused name must not disturb the provider opened in SetUp, which the rest of the test
    // goes on using.
    EXPECT_FALSE(mixer.Open3DProvider("Some Other Provider"));
    EXPECT_EQ(mixer.Get3DRoomType(), -1);
    mixer.Set3DSpeakerType(2);
    EXPECT_EQ(mixer.Get3DSpeakerType(), 2);
    const auto sample = Play3D(0.0f, 0.0f, 0.0f, 250.0f, 40.0f);
    EXPECT_EQ(mixer.Get3DSampleStatus(sample), SoundStatus::Playing);
    mixer.Close3DProvider();
    // Closing the provider frees its voices even while they play, and the speaker type set above
    // falls back to -1.
    EXPECT_EQ(mixer.Get3DSampleStatus(sample), SoundStatus::Free);
    EXPECT_EQ(mixer.Allocate3DSampleHandle(), kNo3DSample);
    EXPECT_EQ(mixer.Get3DSpeakerType(), -1);
}

// ---------------------------------------------------------------------------
// Streams

// A stream of a fixed list of mono frames; counts its rewinds.
class ListStream : public PcmStream {
public:
    // The counter is the caller's and must outlive the stream. It sits outside because the mixer
    // owns the stream, so the test keeps no pointer through which to ask it.
    ListStream(std::vector<int16_t> frames, int rate, int* rewinds)
        : m_frames(std::move(frames)), m_rate(rate), m_rewinds(rewinds) {}
    int Rate() const override { return m_rate; }
    int Channels() const override { return 1; }
    // Returns fewer frames than asked for when the list runs out, and 0 from then on until a
    // rewind.
    size_t Read(int16_t* out, size_t frames) override {
        size_t count = 0;
        while (count < frames && m_next < m_frames.size()) out[count++] = m_frames[m_next++];
        return count;
    }
    bool Rewind() override {
        ++*m_rewinds;
        m_next = 0;
        return true;
    }

private:
    std::vector<int16_t> m_frames;
    int m_rate;
    int* m_rewinds;
    size_t m_next = 0;
};

class StreamTest : public ::testing::Test {
protected:
    // The factory copies the current frame list into each stream it makes, so a test that wants
    // other frames must change the list before calling OpenStream.
    StreamTest()
        : mixer([this](std::string_view path) -> std::unique_ptr<PcmStream> {
              opened.emplace_back(path);
              if (path == "missing.mp3") return nullptr;
              // The factory succeeds here but the stream reports a rate of 0, so it is up to the
              // mixer to turn it down.
              if (path == "bad rate.mp3") return std::make_unique<ListStream>(frames, 0, &rewinds);
              return std::make_unique<ListStream>(frames, 22050, &rewinds);
          }) {
        EXPECT_TRUE(mixer.OpenDigitalDriver(22050, 16, 1));
    }

    std::vector<int16_t> MixFrames(size_t count) {
        std::vector<int16_t> out(count);
        mixer.Mix(out.data(), count);
        return out;
    }

    std::vector<int16_t> frames{1000, 2000, 3000};
    std::vector<std::string> opened;
    int rewinds = 0;
    // Declared last so that it is destroyed first: its factory uses the fixture's members, and its
    // open streams point to the rewind counter.
    NullSoundMixer mixer;
};

TEST_F(StreamTest, PlaysItsPassesAtItsVolumeThenIsDone) {
    const auto stream = mixer.OpenStream("bgm\\field.mp3");
    ASSERT_NE(stream, kNoStream);
    EXPECT_EQ(mixer.GetStreamStatus(stream), SoundStatus::Stopped);
    mixer.SetStreamLoopCount(stream, 2);
    mixer.SetStreamVolume(stream, 200);
    EXPECT_EQ(mixer.GetStreamVolume(stream), 127);
    mixer.StartStream(stream);
    // Two passes of three frames run together without a gap, then silence follows.
    EXPECT_EQ(MixFrames(7), (std::vector<int16_t>{1000, 2000, 3000, 1000, 2000, 3000, 0}));
    EXPECT_EQ(mixer.GetStreamStatus(stream), SoundStatus::Done);
    // The one rewind falls between the passes; the end of the last pass does not cause another.
    EXPECT_EQ(rewinds, 1);

    ASSERT_EQ(mixer.Played().size(), 1u);
    EXPECT_EQ(mixer.Played()[0].kind, NullSoundMixer::PlayRecord::Kind::Stream);
    EXPECT_EQ(mixer.Played()[0].gamePath, "bgm\\field.mp3");
}

TEST_F(StreamTest, VolumeAndPauseApplyWhilePlaying) {
    const auto stream = mixer.OpenStream("a.mp3");
    mixer.SetStreamLoopCount(stream, 0);
    mixer.StartStream(stream);
    mixer.SetStreamVolume(stream, 0);
    EXPECT_EQ(MixFrames(2), (std::vector<int16_t>{0, 0}));
    mixer.SetStreamVolume(stream, 127);
    // Volume 0 mutes but does not hold the stream: the first two frames were used up in silence,
    // so the third is heard next.
    EXPECT_EQ(MixFrames(1)[0], 3000);
    mixer.PauseStream(stream, true);
    EXPECT_EQ(mixer.GetStreamStatus(stream), SoundStatus::Stopped);
    EXPECT_EQ(MixFrames(1)[0], 0);
    mixer.PauseStream(stream, false);
    // Pausing does hold the position. The next frame after 3000 is 1000 because the endless stream
    // starts over.
    EXPECT_EQ(MixFrames(1)[0], 1000);
    EXPECT_EQ(mixer.GetStreamStatus(stream), SoundStatus::Playing);
}

TEST_F(StreamTest, UnopenableStreamsGiveNoHandle) {
    EXPECT_EQ(mixer.OpenStream("missing.mp3"), kNoStream);
    EXPECT_EQ(mixer.OpenStream("bad rate.mp3"), kNoStream);
    std::vector<platform::StreamHandle> handles;
    for (int i = 0; i < SoundMixing::kMaxStreams; ++i) handles.push_back(mixer.OpenStream("a.mp3"));
    EXPECT_EQ(mixer.OpenStream("a.mp3"), kNoStream);
    // Closing a stream while all slots are taken makes its slot available, and the next open gets
    // the same handle back.
    mixer.CloseStream(handles[1]);
    EXPECT_EQ(mixer.GetStreamStatus(handles[1]), SoundStatus::Free);
    EXPECT_EQ(mixer.OpenStream("a.mp3"), handles[1]);
}

TEST_F(StreamTest, EmptyStreamFinishesEvenWhenEndless) {
    frames.clear();
    const auto stream = mixer.OpenStream("empty.mp3");
    // With endless looping, rewinding a stream that has no frames never yields any. The mixer has
    // to notice the empty pass and finish, or mixing would never return.
    mixer.SetStreamLoopCount(stream, 0);
    mixer.StartStream(stream);
    EXPECT_EQ(MixFrames(4), std::vector<int16_t>(4, 0));
    EXPECT_EQ(mixer.GetStreamStatus(stream), SoundStatus::Done);
}

TEST_F(MixerTest, NullMixerRecordsWhatStarts) {
    Open(2);
    const auto sample = PlayConstant(1, 2, 127, 64);
    const auto empty = mixer.AllocateSampleHandle();
    // This voice has no sound loaded. The start is still recorded, but marked as not playing.
    mixer.StartSample(empty);
    ASSERT_EQ(mixer.Played().size(), 2u);
    EXPECT_EQ(mixer.Played()[0].handle, sample);
    EXPECT_TRUE(mixer.Played()[0].playing);
    EXPECT_EQ(mixer.Played()[1].handle, empty);
    EXPECT_FALSE(mixer.Played()[1].playing);
}

}  // namespace
