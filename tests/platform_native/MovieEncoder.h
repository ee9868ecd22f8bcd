#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

// Makes short movies in memory for the movie decoder tests: MPEG-4 Visual
// video in an AVI container, each frame one solid colour, and optionally a
// 16-bit PCM sound track that holds one constant level per channel.
//
//   MovieSpec movieSpec;
//   movieSpec.frameColours = {{255, 0, 0}, {0, 255, 0}};
//   movieSpec.soundRate = 22050;
//   movieSpec.soundLevels = {8000, -8000};  // stereo
//   std::vector<uint8_t> movie = EncodeMovie(movieSpec);
//
// Needs FFmpeg: only test programs that link it may call EncodeMovie.

struct MovieColour {
    int r, g, b;
};

struct MovieSpec {
    int width = 64;  // even, for the 4:2:0 chroma planes
    int height = 48;
    int framesPerSecond = 10;
    std::vector<MovieColour> frameColours;  // one frame each
    // The sound track: none while soundRate is 0. Its length is that of the
    // video, so soundRate must be a multiple of framesPerSecond.
    int soundRate = 0;
    std::vector<int16_t> soundLevels;  // one per channel
};

// The movie's file image; empty (with a test failure) when it cannot be made.
std::vector<uint8_t> EncodeMovie(const MovieSpec& movieSpec);

// Sound frames (one sample per channel) of a movie made from `movieSpec`.
int SoundFramesOf(const MovieSpec& movieSpec);

}  // namespace testkit
