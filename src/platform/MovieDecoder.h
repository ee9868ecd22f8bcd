#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What a movie holds, known once it is open.
struct MovieInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    // Number of video frames; at least 1 for an open movie.
    uint32_t frameCount = 0;
    // Frames per second as a fraction; both at least 1.
    uint32_t frameRateNumerator = 1;
    uint32_t frameRateDenominator = 1;
    bool hasSound = false;
};

// Volume scale of a movie's sound track: 0 silent, 32768 as recorded.
inline constexpr int32_t kMovieVolumeNormal = 32768;

// One open movie. Frames come in stream order: every frame is decoded, even
// one that is not shown, because later frames build on earlier ones. Timing
// is the caller's business. The decoder plays the movie's sound itself
// (through the sound mixer when one is installed), starting it with the first
// frame after opening or rewinding.
class MovieDecoder {
public:
    virtual ~MovieDecoder() = default;

    virtual const MovieInfo& GetInfo() const = 0;

    // Decodes the next frame (the first after opening or Rewind) and makes it
    // the current one. False, keeping the current frame, after the last
    // frame or when the data is damaged.
    virtual bool DecodeNextFrame() = 0;
    // Goes back to the start: the next DecodeNextFrame gives the first frame
    // again. False when the movie cannot go back.
    virtual bool Rewind() = 0;

    // Copies the current frame as 32-bit pixels 0xAARRGGBB (bytes B, G, R, A
    // in memory, alpha 0xFF) into `destination`: `rows` rows of `columns`
    // pixels, `pitch` bytes apart, the top-left corner at the movie's (0, 0).
    // Only the part the movie covers is written. False before the first
    // frame, for a null destination or a pitch shorter than `columns`.
    virtual bool CopyFrame(uint8_t* destination, uint32_t pitch, uint32_t columns, uint32_t rows) const = 0;

    // Volume of the sound track, 0..kMovieVolumeNormal (larger values are
    // taken as kMovieVolumeNormal).
    virtual void SetVolume(int32_t volume) = 0;
    // A paused movie keeps its sound silent until it is resumed.
    virtual void SetPaused(bool paused) = 0;
};

// Opens movies. The image is borrowed: it must stay unchanged and alive
// while the decoder exists.
class MovieDecoderFactory {
public:
    virtual ~MovieDecoderFactory() = default;

    // The open movie, or null with a readable reason in `error` when the
    // image is not a movie this decoder can play (damaged, unknown format,
    // no video).
    virtual std::unique_ptr<MovieDecoder> OpenMemory(const uint8_t* image, size_t size,
                                                     std::string& error) = 0;
};

}  // namespace platform
