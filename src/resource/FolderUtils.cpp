#include "resource/FolderUtils.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

// The names matching folder + pattern, in the order the file system lists them.
std::vector<std::string> ListNames(std::string_view folder, std::string_view pattern) {
    std::string search(folder);
    search += (pattern == "*.*") ? std::string_view("*") : pattern;
    std::vector<std::string> names;
    for (platform::DirectoryEntry& entry : platform::GetFileSystem().List(search)) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

// Makes `folder` unless it already is one.
bool EnsureFolder(std::string_view folder) {
    platform::FileSystem& files = platform::GetFileSystem();
    return files.IsDirectory(folder) || files.CreateDirectories(folder);
}

}  // namespace

bool MakeFolderPath(std::string_view path) {
    if (path.empty()) return false;
    const uint32_t codePage = platform::GetServices().codePage;
    // Every prefix that ends before a '\', stepping over double-byte
    // characters, whose second byte may be a '\'.
    for (size_t i = 0; i < path.size(); i = platform::NextCharOffset(codePage, path, i)) {
        if (path[i] != '\\' || i == 0) continue;
        if (!EnsureFolder(path.substr(0, i))) return false;
    }
    return EnsureFolder(path);
}

void DeleteFolderTree(std::string_view path) { platform::GetFileSystem().RemoveDirectoryTree(path); }

void FindFilesToList(std::list<std::string>& out, std::string_view folder, std::string_view pattern) {
    for (std::string& name : ListNames(folder, pattern)) out.push_back(std::move(name));
}

void FindFilesToVector(std::vector<std::string>& out, std::string_view folder, std::string_view pattern) {
    for (std::string& name : ListNames(folder, pattern)) out.push_back(std::move(name));
}
