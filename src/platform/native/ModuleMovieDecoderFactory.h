#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/MovieDecoder.h"
#include "platform/native/movies/MovieModule.h"

namespace platform {

// Opens movies through the movie module, which it loads when the first
// movie is opened. When the module cannot be loaded every open fails with
// the reason, and the caller goes on without the movie.
class ModuleMovieDecoderFactory final : public MovieDecoderFactory {
public:
    // The module kMovieModuleFileName in the folder of the running executable.
    ModuleMovieDecoderFactory();
    // The module at `modulePath`, a path the program fixes (never one read
    // from input).
    explicit ModuleMovieDecoderFactory(std::string modulePath);

    std::unique_ptr<MovieDecoder> OpenMemory(const uint8_t* image, size_t size, std::string& error) override;

    // True once the module is loaded.
    bool IsModuleLoaded() const { return m_entry != nullptr; }

private:
    // Loads the module on the first call; false with m_loadError set when
    // it cannot be had. The module stays loaded for the rest of the run.
    bool LoadModule();

    std::string m_modulePath;
    bool m_loadTried = false;
    std::string m_loadError;
    MovieModuleEntry m_entry = nullptr;
};

}  // namespace platform
