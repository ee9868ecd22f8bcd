/*
 * Plays movies with a sound track into a mixer that records the calls it gets, and checks when the
 * voice starts, how loud it is and when it is freed. The decoder finds the mixer through the
 * callback given to Open, which reads the installed services, so the mixer has to be installed
 * beforehand. The voice starts with the first decoded frame, not at Open. Time passes for it when
 * a test pulls output through Mix, which makes the positions in the track exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/NullSoundMixer.h"
#include "platform/Services.h"
#include "platform/SoundMixing.h"
#include "platform/native/movies/FfmpegMovieDecoder.h"
#include "platform_native/MovieEncoder.h"
#include "support/ScopedServices.h"

namespace {

// The mixer the test installed, as the client's movie factory hands it to its movies.
platform::SoundMixer* SoundTestMixer() { return platform::GetServices().sound; }

using platform::FfmpegMovieDecoder;
using platform::SampleHandle;
using platform::SoundStatus;

// The shared movie uses this rate for its track as well, so one output frame uses up one frame of
// the track and lengths can be compared directly.
constexpr int kOutputRate = 22050;
constexpr int kFfmpegMovieSoundFrames = 6;

// The mixing core with a record of what the movie asked of it.
class RecordingMixer : public platform::NullSoundMixer {
public:
    bool SetSampleFile(SampleHandle sample, const uint8_t* image, size_t size) override {
        // Keeps a copy of the bytes, so a test can parse the image long after the call.
        lastImage.assign(image, image + size);
        return NullSoundMixer::SetSampleFile(sample, image, size);
    }
    void SetSampleVolume(SampleHandle sample, int volume) override {
        lastVolume = volume;
        NullSoundMixer::SetSampleVolume(sample, volume);
    }
    void EndSample(SampleHandle sample) override {
        ended.push_back(sample);
        NullSoundMixer::EndSample(sample);
    }
    void ReleaseSampleHandle(SampleHandle sample) override {
        released.push_back(sample);
        NullSoundMixer::ReleaseSampleHandle(sample);
    }

    std::vector<uint8_t> lastImage;
    // -1 means that no volume was ever set; the volumes the movie sets lie between 0 and 127.
    int lastVolume = -1;
    // Handles in call order with repeats kept, so comparing with a list of one handle also proves
    // that the call came just once.
    std::vector<SampleHandle> ended;
    std::vector<SampleHandle> released;
};

// The levels hold one value per channel and are repeated for each frame of the track: {8000,
// -8000} is a stereo track with a constant level on either side.
testkit::MovieSpec SpecWithSound(int rate, std::vector<int16_t> levels) {
    testkit::MovieSpec movieSpec;
    movieSpec.frameColours.assign(kFfmpegMovieSoundFrames, testkit::MovieColour{40, 80, 120});
    movieSpec.soundRate = rate;
    movieSpec.soundLevels = std::move(levels);
    return movieSpec;
}

// True when any mixed sample of the next `frames` output frames is not zero.
bool MixesSound(platform::SoundMixing& mixer, size_t frames) {
    // Two interleaved samples per frame, matching the two output channels. Mixing moves the
    // playing voices forward, so each call uses up part of the track and the order of calls
    // matters.
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return std::any_of(out.begin(), out.end(), [](int16_t sample) { return sample != 0; });
}

class FfmpegMovieSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The spec is kept beside the encoded movie because tests compute the length of the track
        // from it.
        s_spec = SpecWithSound(kOutputRate, {8000, -8000});
        s_movie = testkit::EncodeMovie(s_spec);
    }

    void SetUp() override {
        ASSERT_FALSE(s_movie.empty());
        // Opens a 16-bit stereo output. Without an open output the movie starts no voice, as a
        // later test shows by closing it again.
        ASSERT_TRUE(mixer.OpenDigitalDriver(kOutputRate, 16, 2));
    }

    // Reports a failed open but still returns the null pointer, because the ASSERT macros work
    // only in functions returning void. The callers therefore assert on the result before they use
    // it.
    std::unique_ptr<FfmpegMovieDecoder> OpenMovie(const std::vector<uint8_t>& image) {
        std::string error;
        auto movie = FfmpegMovieDecoder::Open(image.data(), image.size(), error, SoundTestMixer);
        EXPECT_NE(movie, nullptr) << error;
        return movie;
    }

    // The one voice the movie plays: the last one started.
    SampleHandle Voice() const {
        return mixer.Played().empty() ? platform::kNoSample : mixer.Played().back().handle;
    }

    // Fills in the sound service alone and leaves the others at their defaults.
    static platform::Services WithSound(platform::SoundMixer* sound) {
        platform::Services installed;
        installed.sound = sound;
        return installed;
    }

    static testkit::MovieSpec s_spec;
    static std::vector<uint8_t> s_movie;
    // Must stay declared before services, which takes its address: members are destroyed in
    // reverse order, so the mixer outlives its installation. A movie is local to a test body and
    // goes before both, so its closing calls still reach the mixer.
    RecordingMixer mixer;
    testkit::ScopedServices services{WithSound(&mixer)};
};
testkit::MovieSpec FfmpegMovieSoundTest::s_spec;
std::vector<uint8_t> FfmpegMovieSoundTest::s_movie;

TEST_F(FfmpegMovieSoundTest, TheTrackPlaysAsOneVoiceFromTheFirstFrame) {
    struct Case {
        int rate;
        std::vector<int16_t> levels;
        int expectedChannels;
        bool exactLevels;  // a down-mix changes the levels
    };
    // Stereo and mono tracks keep their channels, while six channels are mixed down to two, where
    // only rate, channel count and length can be compared.
    const Case cases[] = {
        {22050, {8000, -8000}, 2, true},
        {44100, {-12000}, 1, true},
        {48000, {1000, 2000, 3000, 4000, 5000, 6000}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Forgets the voice of the previous case, so the counts and index 0 below refer to this
        // movie.
        mixer.ClearPlayed();
        const testkit::MovieSpec movieSpec = SpecWithSound(c.rate, c.levels);
        const std::vector<uint8_t> image = testkit::EncodeMovie(movieSpec);
        auto movie = OpenMovie(image);
        ASSERT_NE(movie, nullptr);
        EXPECT_TRUE(movie->GetInfo().hasSound);
        EXPECT_TRUE(mixer.Played().empty());  // nothing plays before the first frame

        ASSERT_TRUE(movie->DecodeNextFrame());
        ASSERT_EQ(mixer.Played().size(), 1u);
        EXPECT_EQ(mixer.Played()[0].kind, platform::NullSoundMixer::PlayRecord::Kind::Sample);
        EXPECT_TRUE(mixer.Played()[0].playing);
        while (movie->DecodeNextFrame()) {
        }
        EXPECT_EQ(mixer.Played().size(), 1u);  // later frames start nothing more

        // The movie hands over its track as a wave image, which is parsed here to see what the
        // mixer was given.
        const platform::WaveParseResult wave =
            platform::ParseWave(mixer.lastImage.data(), mixer.lastImage.size());
        ASSERT_TRUE(wave.sound.has_value()) << wave.error;
        // The rate is that of the track and not the 22050 of the output, so the decoder itself
        // does not resample.
        EXPECT_EQ(wave.sound->rate, c.rate);
        EXPECT_EQ(wave.sound->channels, c.expectedChannels);
        EXPECT_EQ(wave.sound->FrameCount(), static_cast<size_t>(testkit::SoundFramesOf(movieSpec)));
        if (c.exactLevels) {
            const std::vector<int16_t>& samples = wave.sound->samples;
            for (size_t i = 0; i < samples.size(); ++i) {
                // Samples are interleaved, so the level repeats with the channel count: in the
                // stereo case sample 5 is compared with levels[1], -8000.
                ASSERT_EQ(samples[i], c.levels[i % c.levels.size()]) << i;
            }
        }
    }
}

TEST_F(FfmpegMovieSoundTest, TheTrackPlaysOncePassThenTheVoiceIsDone) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->DecodeNextFrame());
    const size_t length = static_cast<size_t>(testkit::SoundFramesOf(s_spec));
    // One decoded frame is enough to hear the whole track, since the voice receives all of it at
    // the start. The two mixes add up to exactly its length: with 64 frames left it still plays,
    // and after them it is silent and done.
    EXPECT_TRUE(MixesSound(mixer, length - 64));
    EXPECT_EQ(mixer.GetSampleStatus(Voice()), SoundStatus::Playing);
    EXPECT_TRUE(MixesSound(mixer, 64));
    EXPECT_FALSE(MixesSound(mixer, 64));
    EXPECT_EQ(mixer.GetSampleStatus(Voice()), SoundStatus::Done);
}

TEST_F(FfmpegMovieSoundTest, MovieVolumeIsScaledToTheMixerRange) {
    struct Case {
        int32_t movieVolume;
        int mixerVolume;
    };
    // The rows fit volume * 127 / 32768, rounded down: 16384 gives 63.5 and so 63, 32512 gives
    // 126, and 256 stays just below 1 and becomes 0. Values outside 0 to 32768 are held at the
    // ends, so 40000 gives 127 and -5 gives 0.
    const Case cases[] = {
        {32768, 127}, {16384, 63}, {32512, 126}, {256, 0}, {0, 0}, {40000, 127}, {-5, 0},
    };
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->DecodeNextFrame());
    EXPECT_EQ(mixer.lastVolume, 127);  // as recorded until told otherwise
    for (const Case& c : cases) {
        movie->SetVolume(c.movieVolume);
        EXPECT_EQ(mixer.lastVolume, c.mixerVolume) << c.movieVolume;
    }
}

TEST_F(FfmpegMovieSoundTest, AVolumeSetBeforeTheFirstFrameAppliesWhenTheVoiceStarts) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    // There is no voice to apply it to, so the movie has to remember the volume until the first
    // frame starts one.
    movie->SetVolume(16384);
    EXPECT_EQ(mixer.lastVolume, -1);  // no voice yet
    ASSERT_TRUE(movie->DecodeNextFrame());
    EXPECT_EQ(mixer.lastVolume, 63);
}

TEST_F(FfmpegMovieSoundTest, PausingSilencesTheVoiceUntilResumed) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->DecodeNextFrame());
    movie->SetVolume(16384);
    EXPECT_TRUE(MixesSound(mixer, 256));

    movie->SetPaused(true);
    // A pause reaches the mixer as volume 0. The movie keeps its own volume apart from that, which
    // is how the change made during the pause takes effect on resuming.
    EXPECT_EQ(mixer.lastVolume, 0);
    EXPECT_FALSE(MixesSound(mixer, 256));
    movie->SetVolume(32768);  // a volume change while paused stays silent
    EXPECT_EQ(mixer.lastVolume, 0);
    EXPECT_FALSE(MixesSound(mixer, 256));

    movie->SetPaused(false);
    EXPECT_EQ(mixer.lastVolume, 127);  // the volume set while paused
    EXPECT_TRUE(MixesSound(mixer, 256));
}

TEST_F(FfmpegMovieSoundTest, AMoviePausedBeforeItsFirstFrameStartsSilent) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    movie->SetPaused(true);
    ASSERT_TRUE(movie->DecodeNextFrame());
    // The voice is started even though the movie is paused, only with volume 0.
    ASSERT_EQ(mixer.Played().size(), 1u);
    EXPECT_EQ(mixer.lastVolume, 0);
    EXPECT_FALSE(MixesSound(mixer, 256));
}

TEST_F(FfmpegMovieSoundTest, RewindingEndsTheVoiceAndTheFirstFrameStartsItAgain) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->DecodeNextFrame());
    ASSERT_TRUE(movie->DecodeNextFrame());
    const SampleHandle first = Voice();
    // Moves the voice into the track, so that a later start from the beginning can be told from a
    // continuation.
    EXPECT_TRUE(MixesSound(mixer, 1000));

    ASSERT_TRUE(movie->Rewind());
    // The old voice is ended and its handle given back, each exactly once, so a rewound movie
    // holds no voice.
    EXPECT_EQ(mixer.ended, std::vector<SampleHandle>{first});
    EXPECT_EQ(mixer.released, std::vector<SampleHandle>{first});
    EXPECT_EQ(mixer.GetSampleStatus(first), SoundStatus::Free);
    EXPECT_FALSE(MixesSound(mixer, 256));  // silent until the first frame comes again

    movie->SetVolume(16384);
    ASSERT_TRUE(movie->DecodeNextFrame());
    ASSERT_EQ(mixer.Played().size(), 2u);
    EXPECT_TRUE(mixer.Played()[1].playing);
    EXPECT_EQ(mixer.lastVolume, 63);  // the volume carries over to the new pass
    // The new pass starts from the beginning of the track: it lasts the whole track.
    const size_t length = static_cast<size_t>(testkit::SoundFramesOf(s_spec));
    // Had the voice gone on from frame 1000, fewer than length - 64 frames would be left and the
    // status would already be Done.
    EXPECT_TRUE(MixesSound(mixer, length - 64));
    EXPECT_EQ(mixer.GetSampleStatus(Voice()), SoundStatus::Playing);
}

TEST_F(FfmpegMovieSoundTest, ClosingTheMovieEndsAndFreesItsVoice) {
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->DecodeNextFrame());
    // The handle is noted first, because the checks after the movie is gone are about this very
    // voice.
    const SampleHandle voice = Voice();
    ASSERT_EQ(mixer.GetSampleStatus(voice), SoundStatus::Playing);

    // Destroying the movie must end and free the voice by itself; no other call is made for it.
    movie.reset();
    EXPECT_EQ(mixer.ended, std::vector<SampleHandle>{voice});
    EXPECT_EQ(mixer.GetSampleStatus(voice), SoundStatus::Free);
    EXPECT_FALSE(MixesSound(mixer, 256));
}

TEST_F(FfmpegMovieSoundTest, AMovieWithoutSoundStartsNoVoice) {
    testkit::MovieSpec movieSpec;
    movieSpec.frameColours.assign(kFfmpegMovieSoundFrames, testkit::MovieColour{200, 10, 10});
    const std::vector<uint8_t> image = testkit::EncodeMovie(movieSpec);
    auto movie = OpenMovie(image);
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(movie->GetInfo().hasSound);
    uint32_t frames = 0;
    while (movie->DecodeNextFrame()) ++frames;
    EXPECT_EQ(frames, static_cast<uint32_t>(kFfmpegMovieSoundFrames));
    // Volume, pause and rewind are allowed without a track and must not reach the mixer, so its
    // volume is still -1 at the end.
    movie->SetVolume(32768);
    movie->SetPaused(true);
    ASSERT_TRUE(movie->Rewind());
    EXPECT_TRUE(movie->DecodeNextFrame());
    EXPECT_TRUE(mixer.Played().empty());
    EXPECT_EQ(mixer.lastVolume, -1);
}

TEST_F(FfmpegMovieSoundTest, WithoutAnOpenOutputTheMoviePlaysSilently) {
    // Closed before the movie is opened. hasSound describes the movie and not the output, so it
    // stays true although no voice can start.
    mixer.CloseDigitalDriver();
    auto movie = OpenMovie(s_movie);
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->GetInfo().hasSound);
    ASSERT_TRUE(movie->DecodeNextFrame());
    movie->SetVolume(16384);
    movie->SetPaused(true);
    EXPECT_TRUE(mixer.Played().empty());
    EXPECT_EQ(mixer.lastVolume, -1);
}

// Not built on the fixture, which would install a mixer. The callback returns null here, and the
// frames must still decode to the end.
TEST(FfmpegMovieSoundWithoutMixerTest, AMovieWithSoundPlaysItsFramesWhenNoMixerIsInstalled) {
    const testkit::MovieSpec movieSpec = SpecWithSound(kOutputRate, {4000});
    const std::vector<uint8_t> image = testkit::EncodeMovie(movieSpec);
    testkit::ScopedServices services{platform::Services{}};
    platform::GetServices().sound = nullptr;
    std::string error;
    auto movie = FfmpegMovieDecoder::Open(image.data(), image.size(), error, SoundTestMixer);
    ASSERT_NE(movie, nullptr) << error;
    uint32_t frames = 0;
    while (movie->DecodeNextFrame()) ++frames;
    EXPECT_EQ(frames, static_cast<uint32_t>(kFfmpegMovieSoundFrames));
    // Pause and rewind normally act on the voice, so they too have to work when there is no mixer.
    movie->SetPaused(true);
    EXPECT_TRUE(movie->Rewind());
}

}  // namespace
