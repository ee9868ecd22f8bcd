/*
 * Checks the MP3 stream that reads from a file through the installed file system. The fixture sets
 * up a temporary folder, a file system over it and the services that point to that file system;
 * the tests write files to the folder and open them by game-style paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MpegToneEncoder.h"
#include "platform/PosixFileSystem.h"
#include "platform/native/Mpg123Stream.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRate = 22050;
constexpr int kMpg123StreamToneHz = 441;

class Mpg123StreamTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration: files needs the folder's path, and
    // MakeServices takes the address of files. Destruction runs the other way, so services goes
    // before the file system it points to.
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
    const std::vector<uint8_t> tone = testkit::EncodeMpegTone(kRate, 1, kMpg123StreamToneHz);
    ASSERT_FALSE(tone.empty()) << "FFmpeg has neither an MP3 nor an MP2 encoder";
    testkit::WriteDiskFile(folder.File("bgm/tone.mp3"), std::string(tone.begin(), tone.end()));

    // The backslash and the upper-case folder differ from the path on disk, so opening also
    // depends on the file system's path matching.
    auto stream = platform::Mpg123Stream::Open("BGM\\tone.mp3");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Rate(), kRate);
    EXPECT_EQ(stream->Channels(), 1);

    std::vector<int16_t> decoded;
    std::vector<int16_t> chunk(4096);
    // Read returns the number of samples it stored, and 0 at the end of the stream.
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

    // The loop above read to the end, so new samples can come only from a rewind that worked.
    ASSERT_TRUE(stream->Rewind());
    EXPECT_GT(stream->Read(chunk.data(), chunk.size()), 0u);
}

TEST_F(Mpg123StreamTest, MissingOrUndecodableFilesDoNotOpen) {
    EXPECT_FALSE(platform::Mpg123Stream::Open("bgm\\missing.mp3"));
    testkit::WriteDiskFile(folder.File("bgm/text.mp3"), "not audio at all");
    EXPECT_FALSE(platform::Mpg123Stream::Open("bgm\\text.mp3"));
}

}  // namespace
