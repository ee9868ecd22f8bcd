#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CLanguage;

// What interface bitmap paths resolved to, found on disk or not, so that a
// frame does not probe the disk for the same bitmap again. The paths hold
// for the sources they were resolved against; when any of them changes, the
// cache forgets everything.
class UIResPathCache {
public:
    // Everything a path's resolution depends on besides the path.
    struct Sources {
        uint64_t fileSystemId = 0;
        uint64_t archiveVersion = 0;
        uint64_t skinVersion = 0;
        bool skinApplies = false;
        int serviceType = 0;
        const CLanguage* language = nullptr;

        bool operator==(const Sources&) const = default;
    };

    // So many paths at most; past that the cache starts afresh (names from
    // the server can make the set of paths grow without end).
    static constexpr size_t kMaxPaths = 4096;

    // What `path` resolved to under `sources`; null when not known. Paths
    // remembered under other sources are forgotten first.
    const std::string* Find(const Sources& sources, std::string_view path);
    // Remembers what `path` resolved to under `sources`.
    void Remember(const Sources& sources, std::string_view path, std::string resolved);

private:
    // Forgets every path unless they were resolved under `sources`.
    void UseSources(const Sources& sources);

    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };

    Sources m_sources;
    std::unordered_map<std::string, std::string, PathHash, std::equal_to<>> m_paths;
};
