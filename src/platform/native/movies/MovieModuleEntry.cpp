// The entry of the movie module (see MovieModule.h).

#include <type_traits>

#include "platform/native/movies/MovieModule.h"

// C linkage and default visibility keep the symbol findable under the plain name in
// kMovieModuleEntryName.
extern "C" __attribute__((visibility("default"))) platform::MovieDecoder* morvania_open_movie(
    const uint8_t* image, size_t size, std::string* error, platform::SoundMixerSource soundMixer) {
    std::string reason;
    std::unique_ptr<platform::FfmpegMovieDecoder> movie =
        platform::FfmpegMovieDecoder::Open(image, size, reason, soundMixer);
    // The caller may pass no error string; a successful open leaves it unchanged.
    if (movie == nullptr && error != nullptr) *error = reason;
    return movie.release();
}

// A look-up by name checks no types, so a differing signature must fail here.
static_assert(std::is_same_v<decltype(&morvania_open_movie), platform::MovieModuleEntry>);
