#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An open file on disk.
class HostFile {
public:
    enum class Origin { Begin, Current, End };

    virtual ~HostFile() = default;
    // Bytes read or written; fewer at the end of the file or on an error.
    virtual size_t Read(void* buffer, size_t size) = 0;
    virtual size_t Write(const void* data, size_t size) = 0;
    // New position, or nothing when the seek failed.
    virtual std::optional<uint64_t> Seek(int64_t offset, Origin origin) = 0;
    virtual uint64_t Tell() const = 0;
    virtual uint64_t Size() const = 0;
    virtual bool Flush() = 0;
    // Cuts the file to `size` bytes (never longer than it is); false when it
    // could not be done, which is also the answer of a back-end that cannot
    // shorten files.
    virtual bool Truncate(uint64_t /*size*/) { return false; }
};

// A file mapped read-only into memory, whole. The bytes stay valid while the
// object lives, even when the file is renamed or removed meanwhile.
class MappedFile {
public:
    virtual ~MappedFile() = default;
    // The file's bytes; null for an empty file.
    virtual const uint8_t* Data() const = 0;
    virtual uint64_t Size() const = 0;
};

enum class FileMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write
    Create,     // created or truncated, write only
    Append,     // created when missing, writes go to the end
};

struct DirectoryEntry {
    std::string name;  // in the game's code page
    bool isDirectory = false;
    uint64_t size = 0;
};

// The disk as the game sees it. Game paths use '\' or '/' between parts and
// are in the game's code page; relative paths start at the client folder.
// Each existing part of a path is found case-insensitively on disk, and
// names are stored on disk in UTF-8.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // A number no other file system of the process had or will have: what is
    // remembered about one disk is known not to hold for the next.
    uint64_t GetInstanceId() const { return m_instanceId; }

    // The path on disk for a game path: the existing parts as they are
    // spelled on disk, the rest converted as given. Used for files about to
    // be created as much as for existing ones. Empty when the game path may
    // not be reached (a relative path that climbs above the client folder).
    virtual std::string HostPath(std::string_view gamePath) const = 0;

    virtual bool Exists(std::string_view gamePath) const = 0;
    virtual bool IsDirectory(std::string_view gamePath) const = 0;
    // True when the name itself is a symbolic link on disk (whatever it
    // points to, if anything).
    virtual bool IsSymbolicLink(std::string_view gamePath) const = 0;
    // The size of a regular file; nothing for anything else.
    virtual std::optional<uint64_t> FileSize(std::string_view gamePath) const = 0;

    // Creates the folder and every missing folder above it; true when it
    // exists afterwards.
    virtual bool CreateDirectories(std::string_view gamePath) = 0;
    virtual bool RemoveFile(std::string_view gamePath) = 0;
    // Removes a folder with everything in it.
    virtual bool RemoveDirectoryTree(std::string_view gamePath) = 0;
    // Renames a file or folder; an existing file at `to` is replaced.
    virtual bool Rename(std::string_view from, std::string_view to) = 0;

    // Entries of a folder whose names match a pattern with '*' and '?',
    // compared case-insensitively, for example "PatchClient\\*.mvup"; the
    // last part of the path is the pattern. "." and ".." are not listed.
    // Sorted by name.
    virtual std::vector<DirectoryEntry> List(std::string_view gamePattern) const = 0;

    // Only regular files open, and opening never blocks (on a FIFO, say).
    // The writing modes refuse a symbolic link at the file's name rather than
    // write through it.
    virtual std::unique_ptr<HostFile> Open(std::string_view gamePath, FileMode mode) = 0;

    // Replaces the file with `size` bytes, all or nothing: they go to a new
    // temporary file made beside it, which then takes the file's name. A
    // symbolic link at that name is replaced, never written through. The
    // folder must exist. False when the bytes could not be written; the file
    // is then as it was.
    virtual bool WriteFileAtomically(std::string_view gamePath, const void* data, size_t size) = 0;

    // Maps an existing file read-only. Nothing when the file is missing, is
    // not a regular file or cannot be mapped (callers then read it through Open); this is
    // also the answer of back-ends that cannot map files at all.
    virtual std::unique_ptr<MappedFile> MapReadOnly(std::string_view /*gamePath*/) { return nullptr; }

protected:
    FileSystem();

private:
    uint64_t m_instanceId;
};

// What reading a whole file found.
enum class FileReadStatus {
    Read,        // the bytes were read
    Missing,     // no such file (or a part of the path is not a folder)
    NotRegular,  // a folder, FIFO, device or socket: never read
    TooLarge,    // larger than the cap: nothing was read
    Failed,      // could not be opened or read: see `error`
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    int error = 0;      // errno for Failed, when known
    uint64_t size = 0;  // the file's size for Read and TooLarge
};

// Opens a file to be read whole, refusing one larger than `maxBytes`. On
// Read, `file` is open at its start and `size` is its size; the caller reads.
FileReadResult OpenForWholeRead(FileSystem& files, std::string_view gamePath, uint64_t maxBytes,
                                std::unique_ptr<HostFile>& file);
// Reads a whole file of at most `maxBytes`.
FileReadResult ReadWholeFile(FileSystem& files, std::string_view gamePath, uint64_t maxBytes,
                             std::vector<uint8_t>& bytes);

// The most a file that the client saved itself (options, key bindings, chat
// layout, lists and logs of its own) may hold when it is read back: far more
// than any of them grows to, and checked before a byte is read, so that a
// damaged or planted file never sizes a buffer.
inline constexpr uint64_t kMaxSavedFileBytes = 1024 * 1024;

// Reads a file the client saved, of at most kMaxSavedFileBytes. False when
// it is missing or refused; a refusal is logged with the file's name.
bool ReadSavedFile(FileSystem& files, std::string_view gamePath, std::vector<uint8_t>& bytes);

// A sentence for a refused read, starting with `what`: "<what> cannot be
// read: it is not a regular file", "<what> is not read: it is larger than
// 4 MB, the most it may hold" and the like. Empty for Read and Missing.
std::string DescribeRefusedRead(std::string_view what, const FileReadResult& result, uint64_t maxBytes);

// Matches a name against a pattern of '*' (any run) and '?' (one byte),
// comparing ASCII letters without case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The parts of a game path between separators ('\' or '/'), empty parts
// dropped. The second byte of a double-byte character of the code page
// belongs to its character and never separates.
std::vector<std::string_view> SplitGamePath(uint32_t codePage, std::string_view gamePath);

// True when a relative game path, its "." and ".." parts resolved lexically,
// stays inside the folder it starts in: no ".." climbs above that folder,
// even on the way ("a\..\..\a\x" climbs out and back and is false).
bool StaysInsideFolder(uint32_t codePage, std::string_view relativePath);

}  // namespace platform
