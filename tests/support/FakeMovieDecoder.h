#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"

namespace testkit {

// What a fake movie was asked to do; it outlives the decoder, so tests can
// look after the player has closed the movie.
struct FakeMovieLog {
    std::string image;           // the bytes the movie was opened from
    uint32_t framesDecoded = 0;  // every DecodeNextFrame that gave a frame
    uint32_t rewinds = 0;
    int32_t volume = -1;  // last SetVolume, -1 before any
    bool paused = false;
    bool destroyed = false;
};

// A movie of solid-coloured frames: frame n (1-based) is filled with
// colours[n - 1].
class FakeMovieDecoder final : public platform::MovieDecoder {
public:
    FakeMovieDecoder(const platform::MovieInfo& info, std::vector<uint32_t> colours,
                     std::shared_ptr<FakeMovieLog> log);
    ~FakeMovieDecoder() override;

    const platform::MovieInfo& GetInfo() const override { return m_info; }
    bool DecodeNextFrame() override;
    bool Rewind() override;
    bool CopyFrame(uint8_t* destination, uint32_t pitch, uint32_t columns, uint32_t rows) const override;
    void SetVolume(int32_t volume) override { m_log->volume = volume; }
    void SetPaused(bool paused) override { m_log->paused = paused; }

private:
    platform::MovieInfo m_info;
    std::vector<uint32_t> m_colours;
    std::shared_ptr<FakeMovieLog> m_log;
    uint32_t m_current = 0;  // 0 before the first frame
};

// Opens the movies it was given, recognised by their image bytes; any other
// image fails with the text kNotAMovie.
class FakeMovieDecoderFactory final : public platform::MovieDecoderFactory {
public:
    static constexpr const char* kNotAMovie = "not a movie";

    // A movie of `colours.size()` frames of width x height at `framesPerSecond`.
    void AddMovie(const std::string& image, uint32_t width, uint32_t height, std::vector<uint32_t> colours,
                  uint32_t framesPerSecond = 10);

    std::unique_ptr<platform::MovieDecoder> OpenMemory(const uint8_t* image, size_t size,
                                                       std::string& error) override;

    // Every movie opened so far, in order.
    const std::vector<std::shared_ptr<FakeMovieLog>>& Opened() const { return m_opened; }

private:
    struct Movie {
        std::string image;
        platform::MovieInfo info;
        std::vector<uint32_t> colours;
    };
    std::vector<Movie> m_movies;
    std::vector<std::shared_ptr<FakeMovieLog>> m_opened;
};

}  // namespace testkit
