/*
 * Serves game paths from one host folder by cutting each path down to its last part and handing
 * that name to a PosixFileSystem. Lookups go through LastPart first and report "not there" when it
 * yields no name. Calls that would change the disk, and listings, are answered without touching
 * the folder.
 */
#include "dump/FlatFolderFileSystem.h"

#include <utility>

#include "platform/CodePage.h"

FlatFolderFileSystem::FlatFolderFileSystem(std::string hostFolder, uint32_t codePage)
    : m_folder(std::move(hostFolder), codePage), m_codePage(codePage) {}

std::optional<std::string> FlatFolderFileSystem::LastPart(std::string_view gamePath) const {
    // Stepped character by character, so that the second byte of a
    // double-byte character is never taken for a '\'.
    size_t start = 0;
    // For "data\sprite\a.spr" the separators at 4 and 11 leave start at 12, giving "a.spr". For
    // "data\" start becomes 5, the length itself, which substr accepts and answers with an empty
    // part.
    for (size_t at = 0; at < gamePath.size(); at = platform::NextCharOffset(m_codePage, gamePath, at)) {
        if (gamePath[at] == '\\' || gamePath[at] == '/') start = at + 1;
    }
    const std::string_view part = gamePath.substr(start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    return std::string(part);
}

std::string FlatFolderFileSystem::HostPath(std::string_view gamePath) const {
    const std::optional<std::string> part = LastPart(gamePath);
    // An empty string stands for "no host path", as the return type has no other way to say it.
    return part ? m_folder.HostPath(*part) : std::string();
}

bool FlatFolderFileSystem::Exists(std::string_view gamePath) const {
    const std::optional<std::string> part = LastPart(gamePath);
    return part && m_folder.Exists(*part);
}

// A folder inside the game path is not known as such: "data\sprite" is a directory only if the
// host folder has a subdirectory "sprite".
bool FlatFolderFileSystem::IsDirectory(std::string_view gamePath) const {
    const std::optional<std::string> part = LastPart(gamePath);
    return part && m_folder.IsDirectory(*part);
}

bool FlatFolderFileSystem::IsSymbolicLink(std::string_view gamePath) const {
    const std::optional<std::string> part = LastPart(gamePath);
    return part && m_folder.IsSymbolicLink(*part);
}

std::optional<uint64_t> FlatFolderFileSystem::FileSize(std::string_view gamePath) const {
    const std::optional<std::string> part = LastPart(gamePath);
    if (!part) return std::nullopt;
    return m_folder.FileSize(*part);
}

bool FlatFolderFileSystem::CreateDirectories(std::string_view /*gamePath*/) { return false; }

bool FlatFolderFileSystem::RemoveFile(std::string_view /*gamePath*/) { return false; }

bool FlatFolderFileSystem::RemoveDirectoryTree(std::string_view /*gamePath*/) { return false; }

bool FlatFolderFileSystem::Rename(std::string_view /*from*/, std::string_view /*to*/) { return false; }

bool FlatFolderFileSystem::WriteFileAtomically(std::string_view /*gamePath*/, const void* /*data*/,
                                               size_t /*size*/) {
    return false;
}

// Empty whatever the folder holds, so a caller has to know the file's name and cannot find it by
// pattern.
std::vector<platform::DirectoryEntry> FlatFolderFileSystem::List(std::string_view /*gamePattern*/) const {
    return {};
}

std::unique_ptr<platform::HostFile> FlatFolderFileSystem::Open(std::string_view gamePath,
                                                               platform::FileMode mode) {
    // Refused before the path is looked at, so no writing mode gets through to m_folder.
    if (mode != platform::FileMode::Read) return nullptr;
    const std::optional<std::string> part = LastPart(gamePath);
    if (!part) return nullptr;
    return m_folder.Open(*part, mode);
}
