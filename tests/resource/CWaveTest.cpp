/*
 * Checks what CWave keeps in memory for a sound file. Plain files stay as they are, byte for byte,
 * while IMA ADPCM and MPEG audio are decoded into a 16-bit PCM wave image that CWave builds
 * itself, which IsLibraryOwned reports. The tests write a file into the client folder, load it
 * into m_wave and compare either the raw image or the fields that ReadPcmImage takes from it. MPEG
 * audio goes through the decoder of the installed sound mixer, so a second fixture installs one
 * with scripted answers. A failed load must leave the sound held before untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/NullSoundMixer.h"
#include "platform/SoundMixing.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/ClientFolderTest.h"
#include "support/ScopedServices.h"
#include "support/WaveWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::AdpcmBlock;
using testkit::AdpcmChannelHeader;

class CWaveTest : public testkit::ClientFolderTest {
protected:
    // The resource cache and the pending chat lines are global and outlive the fixture, so they
    // are emptied here to keep one test from affecting the next.
    ~CWaveTest() override {
        CResourceCache::GetInstance().ReleaseAll();
        g_windowMgr.TakePendingChatLines();
    }

    // Writes data/wav/<name> and loads it into m_wave.
    bool Load(const std::string& bytes, const std::string& name = "a.wav") {
        WriteDataFile("wav/" + name, bytes);
        return m_wave.Load("wav\\" + name);
    }

    // Copies by size and not up to a zero byte, since wave data is full of zeros.
    std::string Image() const {
        return std::string(reinterpret_cast<const char*>(m_wave.GetData()), m_wave.GetSize());
    }

    CWave m_wave;
};

// The format fields and samples of a 16-bit PCM image as CWave builds it.
struct PcmImage {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
};

// Reads at fixed offsets, which fits only the 44-byte header that CWave writes for decoded sound,
// not wave files in general. A field missing from a short image reads as 0 and then fails the
// comparison in the test.
PcmImage ReadPcmImage(const CWave& wave) {
    platform::ByteReader reader(wave.GetData(), wave.GetSize());
    PcmImage image;
    reader.Skip(20);  // "RIFF", size, "WAVE", "fmt ", chunk size
    image.formatTag = reader.U16().value_or(0);
    image.channels = reader.U16().value_or(0);
    image.rate = reader.U32().value_or(0);
    reader.Skip(6);  // bytes per second, block align
    image.bits = reader.U16().value_or(0);
    reader.Skip(4);  // "data"
    const uint32_t dataBytes = reader.U32().value_or(0);
    // The data size counts bytes and a sample takes two.
    for (uint32_t i = 0; i < dataBytes / 2; ++i) image.samples.push_back(reader.I16().value_or(0));
    // Nothing may follow the samples, so the data size in the header must match the real length of
    // the image.
    EXPECT_TRUE(reader.AtEnd());
    return image;
}

// Loading does not validate plain files: even text that is no wave at all succeeds and is kept.
TEST_F(CWaveTest, KeepsPlainFilesByteForByte) {
    const std::vector<std::string> files = {
        testkit::PcmWave16(2, 22050, {1, -2, 300, -400}), testkit::PcmWave8(1, 11025, {0, 128, 255}),
        std::string("not a wave at all"),  // the mixer judges it when it plays
    };
    for (const std::string& file : files) {
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(Image(), file);
        EXPECT_FALSE(m_wave.IsLibraryOwned());
    }
}

// A mono block of 8 bytes has a 4-byte header, whose predictor is the first sample, and 4 bytes
// with two codes each. That is 1 + 8 = 9 samples a block and 18 for the two.
TEST_F(CWaveTest, DecodesImaAdpcmToSixteenBitPcm) {
    // Code 0 at step index 0 adds nothing: every sample stays at the predictor.
    const std::vector<uint8_t> quiet = AdpcmBlock({{.predictor = 1000, .stepIndex = 0}}, {0, 0, 0, 0});
    // Rising codes change the samples, so a wrong order of nibbles shows.
    const std::vector<uint8_t> rising =
        AdpcmBlock({{.predictor = -20, .stepIndex = 10}}, {0x10, 0x32, 0x74, 0x7F});
    std::vector<uint8_t> blocks = quiet;
    blocks.insert(blocks.end(), rising.begin(), rising.end());

    ASSERT_TRUE(Load(testkit::ImaAdpcmWave(1, 11025, 8, blocks)));
    EXPECT_TRUE(m_wave.IsLibraryOwned());
    const PcmImage image = ReadPcmImage(m_wave);
    EXPECT_EQ(image.formatTag, 1);
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.rate, 11025u);
    EXPECT_EQ(image.bits, 16);
    ASSERT_EQ(image.samples.size(), 18u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(image.samples[i], 1000) << i;
    // The second block starts again from its own predictor instead of going on from the last
    // sample of the first.
    EXPECT_EQ(image.samples[9], -20);
    EXPECT_EQ(image.samples, platform::DecodeImaAdpcm(blocks.data(), blocks.size(), 1, 8));
}

// Two channels need two 4-byte headers, so the 16-byte block leaves 8 bytes of codes, 4 for each
// channel. Each channel gets 9 samples, and left and right must alternate in the output. The
// opposite predictors make a swap or a missing interleave visible.
TEST_F(CWaveTest, DecodesStereoImaAdpcmInterleaved) {
    const std::vector<uint8_t> block = AdpcmBlock(
        {{.predictor = 500, .stepIndex = 0}, {.predictor = -500, .stepIndex = 0}}, {0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Load(testkit::ImaAdpcmWave(2, 22050, 16, block)));
    const PcmImage image = ReadPcmImage(m_wave);
    EXPECT_EQ(image.channels, 2);
    ASSERT_EQ(image.samples.size(), 18u);
    for (size_t i = 0; i < image.samples.size(); i += 2) {
        EXPECT_EQ(image.samples[i], 500);
        EXPECT_EQ(image.samples[i + 1], -500);
    }
}

struct WaveDamagedCase {
    const char* what;
    std::string file;
};

// The step index may be 0 to 88, so 89 is the first bad one. A stereo block of 6 bytes cannot hold
// its two 4-byte headers. The strings with zero bytes are given their length, as they would
// otherwise end early.
std::vector<WaveDamagedCase> DamagedFiles() {
    const std::vector<uint8_t> block = AdpcmBlock({{.predictor = 0, .stepIndex = 0}}, {0, 0, 0, 0});
    std::string truncated = testkit::ImaAdpcmWave(1, 22050, 8, block);
    truncated.resize(truncated.size() - 3);  // the data chunk now runs past the end
    testkit::WaveFormat noBits;
    noBits.formatTag = 0x11;
    noBits.blockAlign = 8;
    noBits.bitsPerSample = 0;
    testkit::WaveFormat mpeg;
    mpeg.formatTag = 0x55;
    return {
        {"step index above 88", testkit::ImaAdpcmWave(1, 22050, 8, AdpcmBlock({{0, 89}}, {0, 0, 0, 0}))},
        {"block smaller than its header", testkit::ImaAdpcmWave(2, 22050, 6, {1, 2, 3, 4, 5, 6})},
        {"data chunk past the end", truncated},
        {"ADPCM with a wrong sample size", testkit::WaveImage(noBits, block)},
        // No sound mixer is installed here, so MPEG audio has no decoder.
        {"MPEG layer-3 inside a wave, no mixer", testkit::WaveImage(mpeg, {0xFF, 0xFB, 0x90, 0x00})},
        {"bare MPEG layer-3 with a tag, no mixer", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10)},
        {"bare MPEG layer-3 frame, no mixer", std::string("\xFF\xFB\x90\x00", 4)},
    };
}

TEST_F(CWaveTest, RefusesDamagedOrUndecodableFilesAndKeepsWhatItHeld) {
    const std::string held = testkit::PcmWave16(1, 22050, {7, 8, 9});
    for (const WaveDamagedCase& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged.what);
        // Loaded anew in each round and under another name, so each damaged file meets a known
        // good sound and not what an earlier case left.
        ASSERT_TRUE(Load(held, "held.wav"));
        EXPECT_FALSE(Load(damaged.file));
        EXPECT_EQ(Image(), held);
        EXPECT_FALSE(m_wave.IsLibraryOwned());
    }
    // Refusing a damaged file is silent; a box appears only for a file that cannot be found.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CWaveTest, AChunkThatClaimsTheLargestSizeHidesTheChunksBehindIt) {
    // An ADPCM wave behind a chunk of 0xFFFFFFFF bytes: its padded size must
    // not wrap to 0, which would read the ADPCM chunks as if the big chunk
    // were empty. The file is kept as it is, for the mixer to judge.
    const std::string adpcm =
        testkit::ImaAdpcmWave(1, 11025, 8, AdpcmBlock({{.predictor = 5}}, {1, 2, 3, 4}));
    // The first 12 bytes are "RIFF", the size and "WAVE", so the new chunk lands in front of the
    // format chunk. Chunks are padded to an even size, and 0xFFFFFFFF is odd: adding the pad byte
    // in 32 bits would give 0.
    const std::string file = adpcm.substr(0, 12) + std::string("junk\xFF\xFF\xFF\xFF", 8) + adpcm.substr(12);
    ASSERT_TRUE(Load(file));
    EXPECT_FALSE(m_wave.IsLibraryOwned());
    EXPECT_EQ(Image(), file);
}

// A sound mixer whose MP3 decoder is scripted: it records the bytes it is
// given and answers with `result`, or refuses when `decodes` is false.
class CWaveMp3Test : public CWaveTest {
protected:
    bool FakeDecode(const uint8_t* data, size_t size, platform::DecodedPcm& out) {
        // Recorded before the answer is chosen, so a refused input is listed too. An empty list
        // therefore proves that the decoder was not called.
        m_decoded.emplace_back(reinterpret_cast<const char*>(data), size);
        if (!m_decodes) return false;
        out = m_result;
        return true;
    }

    bool m_decodes = true;
    platform::PcmSound m_result{.rate = 44100, .channels = 2, .samples = {1, -1, 2000, -2000, 32767, -32768}};
    std::vector<std::string> m_decoded;  // the inputs the decoder saw
    platform::NullSoundMixer m_mixer{nullptr,
                                     [this](const uint8_t* data, size_t size, platform::DecodedPcm& out) {
                                         return FakeDecode(data, size, out);
                                     }};
    // Declared after the mixer and so destroyed before it; the installed services never point to a
    // mixer that is gone.
    testkit::ScopedServices m_soundServices{platform::Services{.sound = &m_mixer}};
};

// The two files begin in the two ways by which a bare stream is recognised: with the bytes of an
// MPEG frame, or with an ID3 tag. The tag is not stripped; the decoder gets it along with the
// rest.
TEST_F(CWaveMp3Test, DecodesBareMpegStreamsThroughTheMixer) {
    const std::vector<std::string> files = {
        std::string("\xFF\xFB\x90\x00frame bytes", 15),
        std::string("ID3\x03\x00\x00\x00\x00\x00\x00\xFF\xFB", 12),
    };
    for (const std::string& file : files) {
        // Inputs pile up over the loads, so the list is emptied to compare one file at a time.
        m_decoded.clear();
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(m_decoded, std::vector<std::string>{file});  // the whole file
        EXPECT_TRUE(m_wave.IsLibraryOwned());
        const PcmImage image = ReadPcmImage(m_wave);
        EXPECT_EQ(image.formatTag, 1);
        EXPECT_EQ(image.channels, 2);
        EXPECT_EQ(image.rate, 44100u);
        EXPECT_EQ(image.bits, 16);
        EXPECT_EQ(image.samples, m_result.samples);
    }
}

// Here the wave header is only a wrapper: the decoder sees just the frames, and channels and rate
// come from its answer. The header says 8000, the decoder 22050, and the image must say 22050.
TEST_F(CWaveMp3Test, DecodesOnlyTheDataChunkOfAnMpegWave) {
    testkit::WaveFormat mpeg;
    mpeg.formatTag = 0x55;
    mpeg.rate = 8000;  // the decoded audio's own format wins
    mpeg.extra = {1, 0, 2, 0, 0, 0, 0x20, 0x01, 1, 0, 0x71, 0x05};
    const std::vector<uint8_t> frames = {0xFF, 0xFB, 0x90, 0x00, 7, 8, 9};
    m_result = {.rate = 22050, .channels = 1, .samples = {5, 6, 7}};

    ASSERT_TRUE(Load(testkit::WaveImage(mpeg, frames)));
    EXPECT_EQ(m_decoded, std::vector<std::string>{std::string(frames.begin(), frames.end())});
    const PcmImage image = ReadPcmImage(m_wave);
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.rate, 22050u);
    EXPECT_EQ(image.samples, m_result.samples);
}

// A decoder that reports success is not believed blindly. Its result must have samples, one or two
// channels, a rate above 0 and whole frames: three samples on two channels leave half a frame and
// are refused.
TEST_F(CWaveMp3Test, RefusesWhatTheMixerCannotDecodeOrWrite) {
    struct Case {
        const char* what;
        bool decodes;
        platform::PcmSound result;
    };
    const std::vector<Case> cases = {
        {"the decoder refuses", false, {}},
        {"no samples", true, {.rate = 22050, .channels = 1, .samples = {}}},
        {"three channels", true, {.rate = 22050, .channels = 3, .samples = {1, 2, 3}}},
        {"no channels", true, {.rate = 22050, .channels = 0, .samples = {1}}},
        {"no rate", true, {.rate = 0, .channels = 1, .samples = {1}}},
        {"half a stereo frame", true, {.rate = 22050, .channels = 2, .samples = {1, 2, 3}}},
    };
    const std::string held = testkit::PcmWave16(1, 22050, {7, 8, 9});
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.what);
        ASSERT_TRUE(Load(held, "held.wav"));
        m_decodes = refused.decodes;
        m_result = refused.result;
        // Starts like an MPEG frame, so the load reaches the scripted decoder in each case.
        EXPECT_FALSE(Load(std::string("\xFF\xFB\x90\x00", 4)));
        EXPECT_EQ(Image(), held);
        EXPECT_FALSE(m_wave.IsLibraryOwned());
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CWaveMp3Test, RefusesAnMpegWaveWhoseDataRunsPastTheEnd) {
    testkit::WaveFormat mpeg;
    mpeg.formatTag = 0x55;
    std::string cut = testkit::WaveImage(mpeg, {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3, 4});
    // The data chunk still claims 8 bytes while only 6 are left. The load is refused before
    // anything reaches the decoder, and since nothing was held before, GetData stays null.
    cut.resize(cut.size() - 2);
    EXPECT_FALSE(Load(cut));
    EXPECT_TRUE(m_decoded.empty());
    EXPECT_EQ(m_wave.GetData(), nullptr);
}

TEST_F(CWaveTest, MissingFileShowsOneBoxAndKeepsWhatItHeld) {
    const std::string held = testkit::PcmWave16(1, 22050, {7, 8, 9});
    ASSERT_TRUE(Load(held));
    // Uses m_wave.Load directly, because the helper would create the file first.
    EXPECT_FALSE(m_wave.Load("wav\\none.wav"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Wave :: Cannot find File : wav\\none.wav"});
    EXPECT_EQ(Image(), held);
}

// Goes from a decoded image to a plain one, so the flag has to fall back to false together with
// the data. The second Reset finds nothing held and must do no harm.
TEST_F(CWaveTest, ReloadReplacesDecodedDataAndResetFreesOnce) {
    ASSERT_TRUE(Load(testkit::ImaAdpcmWave(1, 22050, 8, AdpcmBlock({{1, 0}}, {0, 0, 0, 0}))));
    ASSERT_TRUE(m_wave.IsLibraryOwned());
    const std::string plain = testkit::PcmWave16(1, 22050, {5});
    ASSERT_TRUE(Load(plain));
    EXPECT_FALSE(m_wave.IsLibraryOwned());
    EXPECT_EQ(Image(), plain);

    m_wave.Reset();
    EXPECT_EQ(m_wave.GetData(), nullptr);
    EXPECT_EQ(m_wave.GetSize(), 0u);
    m_wave.Reset();
    EXPECT_EQ(m_wave.GetData(), nullptr);
}

TEST_F(CWaveTest, TheCacheLoadsWavesFromTheWaveFolder) {
    // The type is registered with the global cache, and GetRes then adds the wave folder to the
    // bare name. The wave stays with the cache, which the fixture's destructor empties.
    RegisterWaveResType(CResourceCache::GetInstance());
    const std::string file = testkit::PcmWave16(1, 22050, {1, 2});
    WriteDataFile("wav/click.wav", file);
    auto* wave = dynamic_cast<CWave*>(CResourceCache::GetInstance().GetRes("click.wav"));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave->GetData()), wave->GetSize()), file);
}

}  // namespace
