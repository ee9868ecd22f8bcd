#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PosixFileSystem.h"

// A read-only disk on which every game path names the file of its last part
// in one host folder: "data\sprite\a.spr" and "data\a.spr" are both
// <folder>/a.spr. The dump tool reads a file from wherever it lies with the
// loaders, which put their names below the data folder and the folder of
// their extension; a companion file (an action file's sprite) is found
// beside the file. Nothing can be created, changed or removed, and a path
// whose last part is empty, "." or ".." names nothing.
class FlatFolderFileSystem final : public platform::FileSystem {
public:
    FlatFolderFileSystem(std::string hostFolder, uint32_t codePage);

    std::string HostPath(std::string_view gamePath) const override;
    bool Exists(std::string_view gamePath) const override;
    bool IsDirectory(std::string_view gamePath) const override;
    bool IsSymbolicLink(std::string_view gamePath) const override;
    std::optional<uint64_t> FileSize(std::string_view gamePath) const override;

    bool CreateDirectories(std::string_view gamePath) override;
    bool RemoveFile(std::string_view gamePath) override;
    bool RemoveDirectoryTree(std::string_view gamePath) override;
    bool Rename(std::string_view from, std::string_view to) override;

    std::vector<platform::DirectoryEntry> List(std::string_view gamePattern) const override;
    // Read mode only.
    std::unique_ptr<platform::HostFile> Open(std::string_view gamePath, platform::FileMode mode) override;
    bool WriteFileAtomically(std::string_view gamePath, const void* data, size_t size) override;

private:
    // The last part of a game path, or nothing when it names no file.
    std::optional<std::string> LastPart(std::string_view gamePath) const;

    platform::PosixFileSystem m_folder;
    uint32_t m_codePage;
};
