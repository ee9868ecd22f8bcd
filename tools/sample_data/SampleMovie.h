#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SamplePictures.h"

namespace sample_data {

// The welcome movie that a new character sees at its first map entry: 160 x
// 90 at 10 frames a second for three seconds, a caption on a dark sky and a
// bar that grows along the bottom frame by frame.
inline constexpr int32_t kWelcomeMovieWidth = 160;
inline constexpr int32_t kWelcomeMovieHeight = 90;
inline constexpr int32_t kWelcomeMovieFramesPerSecond = 10;
inline constexpr int32_t kWelcomeMovieFrames = 30;
inline constexpr const char* kWelcomeMovieCaption = "Welcome to Morvania";

std::vector<Picture> WelcomeMovieFrames();

// The pictures (all of one even width and height) as MPEG-4 video in an AVI
// file, made with FFmpeg's encoder in its bit-exact mode, so that the same
// pictures always give the same bytes. Empty when the encoder cannot make it.
std::string EncodeMovie(const std::vector<Picture>& frames, int32_t framesPerSecond);

// "video/welcome.avi".
void AddWelcomeMovie(std::vector<GeneratedFile>& files);

}  // namespace sample_data
