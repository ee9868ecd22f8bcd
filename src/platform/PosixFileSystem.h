#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace platform {

// The disk through POSIX calls, rooted at the client folder.
//
// A game path is split at '\' and '/' (stepping over double-byte characters,
// whose second byte may be a '\'), "." and ".." parts are resolved lexically,
// and each part that exists is looked up case-insensitively on disk: the
// name on disk, converted to the game's code page, is compared with ASCII
// letters folded; an exact match wins over a folded one. Parts that do not
// exist are converted to UTF-8 as given.
//
// A relative path that climbs above the client folder with ".." is refused:
// it does not exist, cannot be created or opened, and HostPath gives "".
class PosixFileSystem final : public FileSystem {
public:
    // `clientFolder` is a path on disk (UTF-8); relative game paths start there.
    explicit PosixFileSystem(std::string clientFolder, uint32_t codePage = kCodePageKorean);

    std::string HostPath(std::string_view gamePath) const override;

    bool Exists(std::string_view gamePath) const override;
    bool IsDirectory(std::string_view gamePath) const override;
    bool IsSymbolicLink(std::string_view gamePath) const override;
    std::optional<uint64_t> FileSize(std::string_view gamePath) const override;

    bool CreateDirectories(std::string_view gamePath) override;
    bool RemoveFile(std::string_view gamePath) override;
    // Symbolic links inside the folder are removed, never followed; the
    // client folder itself is never removed.
    bool RemoveDirectoryTree(std::string_view gamePath) override;
    bool Rename(std::string_view from, std::string_view to) override;

    std::vector<DirectoryEntry> List(std::string_view gamePattern) const override;

    std::unique_ptr<HostFile> Open(std::string_view gamePath, FileMode mode) override;
    bool WriteFileAtomically(std::string_view gamePath, const void* data, size_t size) override;
    // Maps the file with mmap.
    std::unique_ptr<MappedFile> MapReadOnly(std::string_view gamePath) override;

private:
    // A game path split into parts, "." and ".." resolved.
    struct GamePath {
        bool absolute = false;
        std::vector<std::string> parts;  // in the code page
    };

    std::optional<GamePath> Parse(std::string_view gamePath) const;
    std::string ResolveParts(const GamePath& path) const;
    std::optional<std::string> Resolve(std::string_view gamePath) const;
    std::optional<std::string> FindOnDisk(const std::string& folder, const std::string& part) const;

    std::string m_root;
    uint32_t m_codePage;
};

}  // namespace platform
