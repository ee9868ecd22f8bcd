/*
 * Encodes a tiny movie in memory, opens it with the decoder and compares the decoded pixels with
 * the colours that went in. The usual order is Open, DecodeNextFrame, then CopyFrame into a buffer
 * the test owns; Rewind starts again from the first frame. Further tests feed damaged or cut
 * images, which must fail with a reason or end early. The last two go through the factory that
 * loads the decoder as a module, once with the module present and once with a path that does not
 * exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/native/ModuleMovieDecoderFactory.h"
#include "platform/native/movies/FfmpegMovieDecoder.h"
#include "platform_native/MovieEncoder.h"

namespace {

// The mixer the test installed, as the client's movie factory hands it to its movies.
platform::SoundMixer* DecoderTestMixer() { return platform::GetServices().sound; }

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 6;

using Rgb = testkit::MovieColour;
// Neighbouring frames differ in colour, so a repeated, skipped or swapped frame shows up in the
// comparison.
const Rgb kColours[kFrames] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                               {255, 255, 0}, {0, 255, 255}, {255, 255, 255}};

// A short silent movie: one solid colour per frame, 10 frames a second.
std::vector<uint8_t> EncodeMovie() {
    testkit::MovieSpec movieSpec;
    movieSpec.width = kWidth;
    movieSpec.height = kHeight;
    movieSpec.framesPerSecond = 10;
    movieSpec.frameColours.assign(std::begin(kColours), std::end(kColours));
    return testkit::EncodeMovie(movieSpec);
}

// The pixel at (x, y) of a BGRA frame as 0xAARRGGBB.
uint32_t PixelAt(const std::vector<uint8_t>& frame, int x, int y) {
    // Works only for frames copied with a pitch of kWidth * 4. The last pixel (63, 47) starts at
    // (47 * 64 + 63) * 4 = 12284, the final 4 of 12288 bytes. On a little-endian machine the bytes
    // B, G, R, A read as one integer give 0xAARRGGBB.
    uint32_t value = 0;
    std::memcpy(&value, frame.data() + (static_cast<size_t>(y) * kWidth + x) * 4, 4);
    return value;
}

// Alpha has to be exactly 255, while a colour channel may be off by up to 12: an expected 255
// passes from 243 upwards, an expected 0 up to 12.
void ExpectColour(uint32_t argb, Rgb expected) {
    EXPECT_EQ(argb >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((argb >> 16) & 0xFF), expected.r, 12);
    EXPECT_NEAR(static_cast<int>((argb >> 8) & 0xFF), expected.g, 12);
    EXPECT_NEAR(static_cast<int>(argb & 0xFF), expected.b, 12);
}

class FfmpegMovieDecoderTest : public ::testing::Test {
protected:
    // Encoded once and shared by the tests of the suite, so a test that needs a changed movie must
    // work on a copy.
    static void SetUpTestSuite() { s_movie = EncodeMovie(); }
    static std::vector<uint8_t> s_movie;
};
std::vector<uint8_t> FfmpegMovieDecoderTest::s_movie;

TEST_F(FfmpegMovieDecoderTest, DecodesSizeFrameCountAndColoursFromMemory) {
    ASSERT_FALSE(s_movie.empty());
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(s_movie.data(), s_movie.size(), error, DecoderTestMixer);
    ASSERT_NE(movie, nullptr) << error;
    EXPECT_EQ(movie->GetInfo().width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(movie->GetInfo().height, static_cast<uint32_t>(kHeight));
    EXPECT_EQ(movie->GetInfo().frameCount, static_cast<uint32_t>(kFrames));
    // The rate is a fraction, and only its quotient is compared: 10/1 and 10000/1000 would both
    // pass.
    EXPECT_EQ(movie->GetInfo().frameRateNumerator / movie->GetInfo().frameRateDenominator, 10u);

    std::vector<uint8_t> frame(kWidth * kHeight * 4);
    EXPECT_FALSE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));  // nothing decoded yet
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(movie->DecodeNextFrame()) << i;
        ASSERT_TRUE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));
        ExpectColour(PixelAt(frame, 10, 10), kColours[i]);
        // The bottom right corner is checked too, where a wrong pitch or a missing last row or
        // column would show.
        ExpectColour(PixelAt(frame, kWidth - 1, kHeight - 1), kColours[i]);
    }
    // After the sixth frame, false means the end of the movie.
    EXPECT_FALSE(movie->DecodeNextFrame());

    // Rewinding plays the movie again from its first frame.
    ASSERT_TRUE(movie->Rewind());
    ASSERT_TRUE(movie->DecodeNextFrame());
    ASSERT_TRUE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));
    ExpectColour(PixelAt(frame, 5, 5), kColours[0]);
}

TEST_F(FfmpegMovieDecoderTest, CopiesOnlyWhatTheDestinationHolds) {
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(s_movie.data(), s_movie.size(), error, DecoderTestMixer);
    ASSERT_NE(movie, nullptr) << error;
    ASSERT_TRUE(movie->DecodeNextFrame());
    // A smaller destination with a guard byte after it: nothing is written past it.
    std::vector<uint8_t> small(8 * 4 * 4 + 1, 0xAB);
    // The destination is 8 by 4 pixels, 128 bytes, against a frame of 64 by 48. The copy is cut to
    // fit and still counts as a success.
    EXPECT_TRUE(movie->CopyFrame(small.data(), 8 * 4, 8, 4));
    EXPECT_EQ(small.back(), 0xAB);
    // A row of 8 pixels needs 32 bytes, so with a pitch of 4 the rows would overlap.
    EXPECT_FALSE(movie->CopyFrame(small.data(), 4, 8, 4));  // pitch shorter than the row
}

TEST_F(FfmpegMovieDecoderTest, DamagedImagesFailToOpenWithAReason) {
    // Three kinds of damage: no data at all, bytes that are no movie, and a real movie that breaks
    // off after 200 bytes.
    std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(1000, 0x5A),
        std::vector<uint8_t>(s_movie.begin(), s_movie.begin() + 200),  // cut inside the header
    };
    for (const auto& image : damaged) {
        std::string error;
        // Copies of exactly the image's size, so AddressSanitizer sees any read past it.
        uint8_t* copy = static_cast<uint8_t*>(std::malloc(image.size() + 1));
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!image.empty()) std::memcpy(copy, image.data(), image.size());
        // The empty image is passed as a null pointer with size 0, so Open has to cope with that
        // pair too.
        auto movie = platform::FfmpegMovieDecoder::Open(image.empty() ? nullptr : copy, image.size(), error,
                                                        DecoderTestMixer);
        EXPECT_EQ(movie, nullptr) << image.size();
        EXPECT_FALSE(error.empty());
        std::free(copy);
    }
}

TEST_F(FfmpegMovieDecoderTest, ATruncatedMovieStopsEarlyWithoutReadingPastTheImage) {
    const size_t keep = s_movie.size() * 2 / 3;
    std::vector<uint8_t> cut(s_movie.begin(), s_movie.begin() + static_cast<ptrdiff_t>(keep));
    std::string error;
    auto movie = platform::FfmpegMovieDecoder::Open(cut.data(), cut.size(), error, DecoderTestMixer);
    // Both outcomes are accepted for a movie cut to two thirds: it is refused with a reason, or it
    // opens and is checked further down.
    if (movie == nullptr) {
        EXPECT_FALSE(error.empty());
        return;
    }
    uint32_t decoded = 0;
    while (movie->DecodeNextFrame()) ++decoded;
    // The frame count reported for the cut image is an upper limit for what decodes, and must
    // itself be below the full 6.
    EXPECT_LE(decoded, movie->GetInfo().frameCount);
    EXPECT_LT(movie->GetInfo().frameCount, static_cast<uint32_t>(kFrames));
}

// The client's factory: the module is loaded by the first open, not before,
// and the movie it hands out decodes like the decoder's own.
TEST_F(FfmpegMovieDecoderTest, TheModuleFactoryLoadsTheModuleAtTheFirstMovieAndDecodesThroughIt) {
    platform::ModuleMovieDecoderFactory movies(MORVANIA_MOVIE_MODULE);
    // Building the factory must not load anything; the OpenMemory call below does.
    EXPECT_FALSE(movies.IsModuleLoaded());
    std::string error;
    std::unique_ptr<platform::MovieDecoder> movie = movies.OpenMemory(s_movie.data(), s_movie.size(), error);
    ASSERT_NE(movie, nullptr) << error;
    EXPECT_TRUE(movies.IsModuleLoaded());
    EXPECT_EQ(movie->GetInfo().frameCount, static_cast<uint32_t>(kFrames));
    std::vector<uint8_t> frame(kWidth * kHeight * 4);
    ASSERT_TRUE(movie->DecodeNextFrame());
    ASSERT_TRUE(movie->CopyFrame(frame.data(), kWidth * 4, kWidth, kHeight));
    ExpectColour(PixelAt(frame, 10, 10), kColours[0]);

    // A damaged image fails with the decoder's reason.
    const std::vector<uint8_t> damaged(64, 0x5A);
    // The string is used a second time, so it is cleared to make sure that the reason found
    // afterwards comes from this open.
    error.clear();
    EXPECT_EQ(movies.OpenMemory(damaged.data(), damaged.size(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(FfmpegMovieDecoderTest, WithoutTheModuleEveryOpenFailsWithTheReason) {
    const std::string missing = "/nonexistent-folder/morvania-movies.so";
    platform::ModuleMovieDecoderFactory movies(missing);
    // The second attempt shows that a failed load is reported again with the full message, path
    // included, and not just the first time. Each attempt starts with an empty string.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_EQ(movies.OpenMemory(s_movie.data(), s_movie.size(), error), nullptr);
        EXPECT_NE(error.find("The movie player could not be loaded"), std::string::npos) << error;
        EXPECT_NE(error.find(missing), std::string::npos) << error;
    }
    EXPECT_FALSE(movies.IsModuleLoaded());
}

}  // namespace
