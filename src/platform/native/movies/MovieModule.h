#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/native/movies/FfmpegMovieDecoder.h"

namespace platform {

// The movie module: FfmpegMovieDecoder with the FFmpeg libraries, built as a
// shared module of its own that the client opens when it plays its first
// movie, so that a start-up loads none of them. It lies next to the
// executable under this name.
inline constexpr const char* kMovieModuleFileName = "morvania-movies.so";

// The module's one entry, by this name: the open movie (the caller owns it
// and deletes it through MovieDecoder's virtual destructor), or null with the
// reason in *error.
inline constexpr const char* kMovieModuleEntryName = "morvania_open_movie";
using MovieModuleEntry = MovieDecoder* (*)(const uint8_t* image, size_t size, std::string* error,
                                           SoundMixerSource soundMixer);

}  // namespace platform
