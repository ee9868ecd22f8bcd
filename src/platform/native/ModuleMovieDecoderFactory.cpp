/*
 * Loads the movie module on the first open and passes every open on to its entry function. The
 * outcome of that single attempt is kept in m_entry and m_loadError, so later opens neither retry
 * nor lose the reason for a failure.
 */
#include "platform/native/ModuleMovieDecoderFactory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <utility>

#include "platform/Services.h"

namespace platform {

namespace {

// The folder of the running executable, with a trailing '/'; empty when it
// cannot be read.
std::string ExecutableFolder() {
    std::array<char, 4096> path{};
    // readlink does not terminate the text, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string executable(path.data(), static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash + 1);
}

// Handed to the module as a function, so the mixer is looked up when the module asks for it.
SoundMixer* InstalledSoundMixer() { return GetServices().sound; }

}  // namespace

ModuleMovieDecoderFactory::ModuleMovieDecoderFactory()
    : ModuleMovieDecoderFactory(ExecutableFolder() + kMovieModuleFileName) {}

ModuleMovieDecoderFactory::ModuleMovieDecoderFactory(std::string modulePath)
    : m_modulePath(std::move(modulePath)) {}

bool ModuleMovieDecoderFactory::LoadModule() {
    // After a failed attempt m_entry is still null, so this answers false and the stored reason is
    // reported again.
    if (m_loadTried) return m_entry != nullptr;
    m_loadTried = true;
    // Never closed: the movies it made may still be alive.
    void* module = dlopen(m_modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        m_loadError =
            "The movie player could not be loaded: " + std::string(reason != nullptr ? reason : m_modulePath);
        return false;
    }
    m_entry = reinterpret_cast<MovieModuleEntry>(dlsym(module, kMovieModuleEntryName));
    if (m_entry == nullptr) {
        m_loadError = "The movie player " + m_modulePath + " has no entry " + kMovieModuleEntryName;
        return false;
    }
    return true;
}

std::unique_ptr<MovieDecoder> ModuleMovieDecoderFactory::OpenMemory(const uint8_t* image, size_t size,
                                                                    std::string& error) {
    if (!LoadModule()) {
        error = m_loadError;
        return nullptr;
    }
    // The decoder the module returns is owned by the caller from here on.
    return std::unique_ptr<MovieDecoder>(m_entry(image, size, &error, &InstalledSoundMixer));
}

}  // namespace platform
