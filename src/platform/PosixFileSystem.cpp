/*
 * Maps game paths to paths on disk and carries out file operations there with POSIX calls. Parse
 * splits and checks a game path, ResolveParts walks it down the disk with FindOnDisk, and Resolve
 * joins the two; the public methods start from that result and fail or come back empty when Parse
 * refuses. The object holds only its root and code page and caches no lookups, so a path is
 * searched again on each call.
 */
#include "platform/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/HostFiles.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Compares two names of a code page with ASCII letters folded. Double-byte
// characters compare exactly: their second byte may look like an ASCII letter.
bool SameNameIgnoringCase(uint32_t codePage, std::string_view a, std::string_view b) {
    // Folding keeps the length, so unequal sizes can't match. Equal sizes also keep the offsets
    // found in `a` within `b`.
    if (a.size() != b.size()) return false;
    size_t offset = 0;
    while (offset < a.size()) {
        const size_t next = NextCharOffset(codePage, a, offset);
        if (next - offset == 1) {
            if (FoldAscii(a[offset]) != FoldAscii(b[offset])) return false;
        } else if (a.substr(offset, next - offset) != b.substr(offset, next - offset)) {
            return false;
        }
        offset = next;
    }
    return true;
}

// Offset of the last separator of a game path, or npos.
size_t LastSeparator(uint32_t codePage, std::string_view path) {
    size_t last = std::string_view::npos;
    // Steps by whole characters, because a plain reverse search could stop at the second byte of a
    // double-byte character.
    for (size_t offset = 0; offset < path.size(); offset = NextCharOffset(codePage, path, offset)) {
        if (IsSeparator(path[offset])) last = offset;
    }
    return last;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// Works on host paths, where only '/' separates: "a/b" gives "a", "/a" gives "/", and a bare "a"
// gives ".", so the result can always be opened as a folder name.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The names in a folder, without "." and "..".
std::vector<std::string> ReadNames(DIR* dir) {
    // The names are copied out before the caller acts on them. An entry is valid only until the
    // next readdir, and removing files while reading may change what readdir returns.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

// A folder that can't be opened looks the same as an empty one.
std::vector<std::string> ReadNames(const std::string& folder) {
    const DirHandle dir(opendir(folder.c_str()));
    return dir ? ReadNames(dir.get()) : std::vector<std::string>{};
}

// Device and inode together identify a file, whatever its path looks like. stat follows links, so
// a link and its target count as the same file; if either path is missing the answer is false.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Declared ahead because the two removal functions call each other, one level deeper for each
// nested folder.
bool RemoveEntryAt(int parent, const std::string& name);

// Removes the folder `name` inside the open folder `parent` with everything
// in it. Every step goes through the open folder handles and O_NOFOLLOW, so a
// symbolic link met on the way is removed itself and never followed, even if
// it replaces a folder while the removal runs.
bool RemoveFolderAt(int parent, const std::string& name) {
    const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // On success the DIR owns the descriptor and closes it; only when fdopendir fails must it be
    // closed by hand.
    DirHandle dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return false;
    }
    bool removed = true;
    for (const std::string& child : ReadNames(dir.get())) {
        // The call stands left of && so that the remaining children are still removed after one
        // has failed.
        removed = RemoveEntryAt(dirfd(dir.get()), child) && removed;
    }
    dir.reset();
    // The folder can only go once it is empty, so one child that stayed makes the whole removal
    // fail.
    return removed && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

bool RemoveEntryAt(int parent, const std::string& name) {
    struct stat info {};
    // An entry that is already gone counts as removed, since the goal is met.
    if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) return RemoveFolderAt(parent, name);
    return unlinkat(parent, name.c_str(), 0) == 0;
}

// A file open through a POSIX descriptor, closed with the object.
class PosixHostFile final : public HostFile {
public:
    // Takes over the descriptor. Copying is deleted because two objects would close the same one.
    explicit PosixHostFile(int fd) : m_fd(fd) {}
    ~PosixHostFile() override { close(m_fd); }

    PosixHostFile(const PosixHostFile&) = delete;
    PosixHostFile& operator=(const PosixHostFile&) = delete;

    // Repeats read until the buffer is full, since one call may deliver less. It stops at the end
    // of the file or on an error and goes on after an interrupting signal. A result below `size`
    // doesn't tell which of the two it was; the bytes counted are valid in both cases.
    size_t Read(void* buffer, size_t size) override {
        char* bytes = static_cast<char*>(buffer);
        size_t done = 0;
        while (done < size) {
            const ssize_t count = read(m_fd, bytes + done, size - done);
            if (count > 0) {
                done += static_cast<size_t>(count);
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
        return done;
    }

    // Same loop as Read: a partial write continues from where it stopped, and a short result means
    // that the rest was not written.
    size_t Write(const void* data, size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        size_t done = 0;
        while (done < size) {
            const ssize_t count = write(m_fd, bytes + done, size - done);
            if (count > 0) {
                done += static_cast<size_t>(count);
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
        return done;
    }

    std::optional<uint64_t> Seek(int64_t offset, Origin origin) override {
        int whence = SEEK_SET;
        if (origin == Origin::Current) whence = SEEK_CUR;
        if (origin == Origin::End) whence = SEEK_END;
        // Gives the new position from the start of the file. A target before the start fails and
        // leaves the position alone; one past the end is allowed.
        const off_t position = lseek(m_fd, static_cast<off_t>(offset), whence);
        if (position < 0) return std::nullopt;
        return static_cast<uint64_t>(position);
    }

    uint64_t Tell() const override {
        // Moving by 0 from the current position only reports it. A failure reads as 0.
        const off_t position = lseek(m_fd, 0, SEEK_CUR);
        return position < 0 ? 0 : static_cast<uint64_t>(position);
    }

    uint64_t Size() const override {
        struct stat info {};
        return fstat(m_fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    }

    // fsync waits until the system has passed the data to the storage device, so this can be slow.
    bool Flush() override { return fsync(m_fd) == 0; }

    bool Truncate(uint64_t size) override {
        // Only shrinks: ftruncate would fill a larger size with zeros. With 100 bytes, 40 is
        // accepted and 150 refused. The read and write position does not move.
        if (size > Size()) return false;
        return ftruncate(m_fd, static_cast<off_t>(size)) == 0;
    }

private:
    int m_fd;
};

// A whole file mapped with mmap, unmapped with the object.
class PosixMappedFile final : public MappedFile {
public:
    // Takes over the view. An empty file is a null view with size 0, which has nothing to unmap.
    PosixMappedFile(void* view, size_t size) : m_view(view), m_size(size) {}
    ~PosixMappedFile() override {
        if (m_view) munmap(m_view, m_size);
    }

    PosixMappedFile(const PosixMappedFile&) = delete;
    PosixMappedFile& operator=(const PosixMappedFile&) = delete;

    const uint8_t* Data() const override { return static_cast<const uint8_t*>(m_view); }
    uint64_t Size() const override { return m_size; }

private:
    void* m_view;
    size_t m_size;
};

// Flags of the writing modes. O_NOFOLLOW: a link at the name is refused, so
// nothing is written through a link the program did not make.
int WriteFlags(FileMode mode) {
    switch (mode) {
        case FileMode::ReadWrite:
            return O_RDWR | O_NOFOLLOW;
        case FileMode::Create:
            return O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
        case FileMode::Append:
            return O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
        case FileMode::Read:
            break;
    }
    return O_RDONLY;
}

// Opens a file to write without blocking; anything but a regular file is
// refused. Gives the descriptor or -1.
int OpenRegularFileForWriting(const std::string& path, FileMode mode) {
    // O_NONBLOCK keeps the open from waiting on something like a named pipe without a reader. The
    // umask reduces the 0666 given to new files.
    const int fd = open(path.c_str(), WriteFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat info {};
    // The check uses the open descriptor and not the path, so it is about the very file that will
    // be written. O_NONBLOCK is then cleared, as it was only wanted for the open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Turns "/data//" into "/data", keeps "/" and makes "" into ".". RemoveDirectoryTree compares
// paths with the root as text and relies on this single form.
std::string NormalizeRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string clientFolder, uint32_t codePage)
    : m_root(NormalizeRoot(std::move(clientFolder))), m_codePage(codePage) {}

// Gives nothing for a path that must be refused. The parts act as a stack: `data\x\..\y` leaves
// data and y, while `data\..\..\y` finds the stack empty at the second ".." and is refused. In an
// absolute path a ".." at the top is ignored, so `\..\y` is just y.
std::optional<PosixFileSystem::GamePath> PosixFileSystem::Parse(std::string_view gamePath) const {
    GamePath path;
    path.absolute = !gamePath.empty() && IsSeparator(gamePath.front());
    for (const std::string_view part : SplitGamePath(m_codePage, gamePath)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!path.parts.empty()) {
                path.parts.pop_back();
            } else if (!path.absolute) {
                return std::nullopt;  // would leave the client folder
            }
            continue;
        }
        // The system calls take zero-terminated strings, so a zero byte would make them act on a
        // shorter path.
        if (part.find('\0') != std::string_view::npos) return std::nullopt;
        path.parts.emplace_back(part);
    }
    return path;
}

// The spelling on disk of `part` inside `folder`: the name as given when it
// exists, else the first name (in byte order) that matches it with ASCII
// letters folded; nothing when no entry matches.
std::optional<std::string> PosixFileSystem::FindOnDisk(const std::string& folder,
                                                       const std::string& part) const {
    const std::string asGiven = CodePageToUtf8(m_codePage, part);
    struct stat info {};
    // This spares reading the folder in the common case. lstat also finds a link whose target is
    // missing.
    if (lstat(JoinPath(folder, asGiven).c_str(), &info) == 0) return asGiven;

    std::optional<std::string> folded;
    for (const std::string& diskName : ReadNames(folder)) {
        const std::string gameName = Utf8ToCodePage(m_codePage, diskName);
        // Another UTF-8 spelling may convert to the same game name. That is an exact match, so it
        // wins even over a folded one found earlier.
        if (gameName == part) return diskName;
        // readdir has no fixed order, so the smallest name is taken to make the choice repeatable:
        // for "data.txt", "DATA.TXT" wins over "Data.txt".
        if (SameNameIgnoringCase(m_codePage, gameName, part) && (!folded || diskName < *folded)) {
            folded = diskName;
        }
    }
    return folded;
}

// Succeeds even when nothing is on disk, because new files need a path too. With "data" on disk,
// `Data\New\a.txt` becomes "data/New/a.txt" below the root: the existing part takes its disk
// spelling, the others stay as given.
std::string PosixFileSystem::ResolveParts(const GamePath& path) const {
    std::string hostPath = path.absolute ? std::string("/") : m_root;
    bool onDisk = true;
    for (const std::string& part : path.parts) {
        std::optional<std::string> name;
        if (onDisk) name = FindOnDisk(hostPath, part);
        if (!name) {
            // Nothing below a missing part can exist either.
            onDisk = false;
            name = CodePageToUtf8(m_codePage, part);
        }
        hostPath = JoinPath(hostPath, *name);
    }
    return hostPath;
}

std::optional<std::string> PosixFileSystem::Resolve(std::string_view gamePath) const {
    const std::optional<GamePath> path = Parse(gamePath);
    if (!path) return std::nullopt;
    return ResolveParts(*path);
}

std::string PosixFileSystem::HostPath(std::string_view gamePath) const {
    return Resolve(gamePath).value_or(std::string());
}

// stat follows links, so a link with a missing target does not exist here, though IsSymbolicLink
// still reports it.
bool PosixFileSystem::Exists(std::string_view gamePath) const {
    const std::optional<std::string> path = Resolve(gamePath);
    struct stat info {};
    return path && stat(path->c_str(), &info) == 0;
}

bool PosixFileSystem::IsDirectory(std::string_view gamePath) const {
    const std::optional<std::string> path = Resolve(gamePath);
    struct stat info {};
    return path && stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::IsSymbolicLink(std::string_view gamePath) const {
    const std::optional<std::string> path = Resolve(gamePath);
    struct stat info {};
    return path && lstat(path->c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::optional<uint64_t> PosixFileSystem::FileSize(std::string_view gamePath) const {
    const std::optional<std::string> path = Resolve(gamePath);
    struct stat info {};
    // Folders and other special files have no size here, just like missing ones.
    if (!path || stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

bool PosixFileSystem::CreateDirectories(std::string_view gamePath) {
    const std::optional<std::string> path = Resolve(gamePath);
    if (!path) return false;
    std::error_code error;
    // The return value is ignored because it is also false when the folder was already there. The
    // check below decides.
    std::filesystem::create_directories(*path, error);
    return std::filesystem::is_directory(*path, error);
}

bool PosixFileSystem::RemoveFile(std::string_view gamePath) {
    const std::optional<std::string> path = Resolve(gamePath);
    // unlink removes a symbolic link itself and leaves its target.
    return path && unlink(path->c_str()) == 0;
}

bool PosixFileSystem::RemoveDirectoryTree(std::string_view gamePath) {
    const std::optional<std::string> path = Resolve(gamePath);
    // A game path such as `data\..` resolves to exactly m_root and stops here.
    if (!path || *path == m_root || *path == "/") return false;
    struct stat info {};
    // lstat does not follow, so a link to a folder is refused and not emptied.
    if (lstat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;

    // The removal works relative to this handle, which must stay open until the folder's own entry
    // is gone.
    const int parent = open(ParentOf(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return false;
    const bool removed = RemoveFolderAt(parent, BaseNameOf(*path));
    close(parent);
    return removed;
}

bool PosixFileSystem::Rename(std::string_view from, std::string_view to) {
    const std::optional<std::string> fromPath = Resolve(from);
    // The target is kept in parts because its last name may be needed as the caller spelled it,
    // which Resolve would lose.
    const std::optional<GamePath> toGamePath = Parse(to);
    if (!fromPath || !toGamePath) return false;
    std::string toPath = ResolveParts(*toGamePath);
    // Renaming "Save.dat" to "SAVE.DAT" resolves both to "Save.dat", and a rename onto the same
    // path would change nothing. The test for empty parts guards the back() below.
    if (!toGamePath->parts.empty() && SameFile(*fromPath, toPath)) {
        // The target name found the source itself, spelled another way:
        // a change of case, which keeps the spelling asked for.
        toPath = JoinPath(ParentOf(toPath), CodePageToUtf8(m_codePage, toGamePath->parts.back()));
    }
    // An existing target file is replaced, and keeps its spelling on disk when that differs only
    // in case.
    return std::rename(fromPath->c_str(), toPath.c_str()) == 0;
}

std::vector<DirectoryEntry> PosixFileSystem::List(std::string_view gamePattern) const {
    const size_t separator = LastSeparator(m_codePage, gamePattern);
    const bool hasFolder = separator != std::string_view::npos;
    // The folder keeps its last separator, so that "\\*" stays absolute.
    const std::string_view folder = hasFolder ? gamePattern.substr(0, separator + 1) : std::string_view();
    // The pattern applies to the last part only; wildcards in the folder part are not expanded.
    const std::string_view pattern = hasFolder ? gamePattern.substr(separator + 1) : gamePattern;

    std::vector<DirectoryEntry> entries;
    const std::optional<std::string> folderPath = Resolve(folder);
    if (!folderPath) return entries;
    for (const std::string& diskName : ReadNames(*folderPath)) {
        DirectoryEntry entry;
        entry.name = Utf8ToCodePage(m_codePage, diskName);
        if (!MatchesWildcard(pattern, entry.name)) continue;
        struct stat info {};
        // An entry that can't be examined, such as a link without a target, is still listed with
        // the default fields. A link to a folder is listed as a folder.
        if (stat(JoinPath(*folderPath, diskName).c_str(), &info) == 0) {
            entry.isDirectory = S_ISDIR(info.st_mode);
            entry.size = entry.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
        }
        entries.push_back(std::move(entry));
    }
    // Gives a stable order by the bytes of the game name, which readdir does not promise.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

std::unique_ptr<HostFile> PosixFileSystem::Open(std::string_view gamePath, FileMode mode) {
    const std::optional<std::string> path = Resolve(gamePath);
    if (!path) return nullptr;
    const int fd =
        mode == FileMode::Read ? OpenRegularFileForReading(*path) : OpenRegularFileForWriting(*path, mode);
    if (fd < 0) return nullptr;
    // From here the returned object owns the descriptor.
    return std::make_unique<PosixHostFile>(fd);
}

bool PosixFileSystem::WriteFileAtomically(std::string_view gamePath, const void* data, size_t size) {
    const std::optional<std::string> path = Resolve(gamePath);
    if (!path) return false;
    // The error text is dropped, so the caller learns only whether the write succeeded.
    std::string error;
    return WriteHostFileAtomically(*path, data, size, 0644, error);
}

std::unique_ptr<MappedFile> PosixFileSystem::MapReadOnly(std::string_view gamePath) {
    const std::optional<std::string> path = Resolve(gamePath);
    if (!path) return nullptr;
    const int fd = OpenRegularFileForReading(*path);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        close(fd);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    void* view = nullptr;
    // mmap refuses a length of 0, so an empty file keeps the null view and still gives a valid
    // object.
    if (size > 0) {
        view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping keeps the file's pages reachable without the descriptor.
    close(fd);
    // MAP_FAILED is not null, so it needs its own test; a null view here means an empty file.
    if (view == MAP_FAILED) return nullptr;
    return std::make_unique<PosixMappedFile>(view, size);
}

}  // namespace platform
