/*
 * Plays back solid-colour movies from memory and logs what was done to them. The factory matches
 * an image against its registered movies and hands out a decoder; decoder and factory share the
 * log, which is why it stays readable after the decoder is gone.
 */
#include "FakeMovieDecoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace testkit {

FakeMovieDecoder::FakeMovieDecoder(const platform::MovieInfo& info, std::vector<uint32_t> colours,
                                   std::shared_ptr<FakeMovieLog> log)
    : m_info(info), m_colours(std::move(colours)), m_log(std::move(log)) {}

FakeMovieDecoder::~FakeMovieDecoder() { m_log->destroyed = true; }

bool FakeMovieDecoder::DecodeNextFrame() {
    // At the end m_current stays put, so CopyFrame still gives the last frame.
    if (m_current >= m_colours.size()) return false;
    ++m_current;
    ++m_log->framesDecoded;
    return true;
}

bool FakeMovieDecoder::Rewind() {
    // Back before the first frame: CopyFrame fails until the next DecodeNextFrame.
    m_current = 0;
    ++m_log->rewinds;
    return true;
}

bool FakeMovieDecoder::CopyFrame(uint8_t* destination, uint32_t pitch, uint32_t columns,
                                 uint32_t rows) const {
    if (destination == nullptr || m_current == 0) return false;
    // The product is taken in 64 bits; in 32 bits, 0x40000000 columns would wrap to 0 and pass.
    if (static_cast<uint64_t>(columns) * 4 > pitch) return false;
    const uint32_t colour = m_colours[m_current - 1];
    // Pixels of the destination beyond the movie's own size are left untouched.
    const uint32_t width = std::min(columns, m_info.width);
    const uint32_t height = std::min(rows, m_info.height);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = destination + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) std::memcpy(row + static_cast<size_t>(x) * 4, &colour, 4);
    }
    return true;
}

void FakeMovieDecoderFactory::AddMovie(const std::string& image, uint32_t width, uint32_t height,
                                       std::vector<uint32_t> colours, uint32_t framesPerSecond) {
    platform::MovieInfo info;
    info.width = width;
    info.height = height;
    // Must be read before `colours` is moved away below.
    info.frameCount = static_cast<uint32_t>(colours.size());
    info.frameRateNumerator = framesPerSecond;
    info.frameRateDenominator = 1;
    m_movies.push_back({image, info, std::move(colours)});
}

std::unique_ptr<platform::MovieDecoder> FakeMovieDecoderFactory::OpenMemory(const uint8_t* image, size_t size,
                                                                            std::string& error) {
    const std::string bytes = image != nullptr ? std::string(reinterpret_cast<const char*>(image), size) : "";
    // If two movies share the same image bytes, the first one added wins.
    for (const Movie& movie : m_movies) {
        if (movie.image != bytes) continue;
        auto log = std::make_shared<FakeMovieLog>();
        log->image = bytes;
        m_opened.push_back(log);
        return std::make_unique<FakeMovieDecoder>(movie.info, movie.colours, log);
    }
    error = kNotAMovie;
    return nullptr;
}

}  // namespace testkit
