/*
 * Reads whole files under a size cap and replaces files in one step. Reading opens the file
 * through OpenRegularFileForReading, whose errno values ReadHostFile sorts into a status. The
 * writing functions all end in ReplaceFileAt, which fills a temporary file in the target's folder
 * and renames it over the target, so that other processes find either the old content or the new.
 * They differ in who opens the folder and in whether the data is synced to disk.
 */
#include "platform/HostFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// A write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers the last
// 4.
bool HostWriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Gives "a" for "a/b", "/" for "/b" and "." for a bare "b", so the result can always be opened as
// a folder.
std::string HostFolderOf(const std::string& filePath) {
    const size_t slash = filePath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : filePath.substr(0, slash);
}

// Six letters and digits for a temporary name. The exclusive create is what
// makes the file ours; the randomness only keeps two writers from meeting.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t random = 0;
    // GRND_NONBLOCK avoids waiting for the system's random source. The fallback mixes the clock
    // and process id with a counter that differs between calls of this process.
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        static std::atomic<uint64_t> counter{0};
        random = static_cast<uint64_t>(now.tv_nsec) * 2654435761u ^ static_cast<uint64_t>(getpid()) << 32 ^
                 ++counter;
    }
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        // Takes base-62 digits, lowest first: 63 gives 'b' (63 % 62 = 1), then 'b' again (63 / 62
        // = 1), then four times 'a'.
        suffix += kLetters[random % (sizeof kLetters - 1)];
        random /= sizeof kLetters - 1;
    }
    return suffix;
}

// Creates a new temporary file beside `name` in `folder`; gives its
// descriptor and name, or -1 with errno set.
int CreateTemporaryBeside(int folder, const std::string& name, unsigned mode, std::string& tempName) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        tempName = name + ".tmp-" + RandomSuffix();
        const int fd = openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name already in use is worth another suffix; other errors, such as a missing
        // permission, would come back each time.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

int OpenRegularFileForReading(const std::string& hostPath) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before its type could be
    // checked. The flag is removed again once the file proves regular.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    int refusal = 0;
    if (fstat(fd, &info) != 0) {
        refusal = errno;
    } else if (S_ISDIR(info.st_mode)) {
        refusal = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        refusal = EINVAL;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        refusal = errno;
    }
    if (refusal != 0) {
        close(fd);
        // Restored after close, which may change errno. ReadHostFile relies on EISDIR and EINVAL
        // to recognise what is not a regular file.
        errno = refusal;
        return -1;
    }
    return fd;
}

FileReadResult ReadHostFile(const std::string& hostPath, uint64_t maxBytes, std::string& bytes) {
    FileReadResult result;
    bytes.clear();
    const int fd = OpenRegularFileForReading(hostPath);
    if (fd < 0) {
        result.error = errno;
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = FileReadStatus::Missing;
        } else if (errno == EISDIR || errno == EINVAL) {
            result.status = FileReadStatus::NotRegular;
        } else {
            result.status = FileReadStatus::Failed;
        }
        return result;
    }
    struct stat info {};
    fstat(fd, &info);
    result.size = static_cast<uint64_t>(info.st_size);
    // Refused before the buffer is sized, so a huge file costs no memory.
    if (result.size > maxBytes) {
        close(fd);
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // Reads up to one byte past the cap, so that a file that grows while it
    // is read is caught as well.
    const uint64_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    // The spare byte lets the end be found without growing the buffer: a 10-byte file with a cap
    // of 100 gets 11 bytes, one read fills 10 and the next returns 0.
    bytes.resize(static_cast<size_t>(result.size < limit ? result.size + 1 : limit));
    size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (done >= limit) break;
            // Reached when the file holds more than its reported size. The buffer has at least one
            // byte, so doubling always makes progress until the limit.
            bytes.resize(static_cast<size_t>(done * 2 < limit ? done * 2 : limit));
        }
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
            result.status = FileReadStatus::Failed;
            close(fd);
            bytes.clear();
            return result;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(done);
    // Reports the bytes actually read, which may differ from the size seen at opening.
    result.size = done;
    if (done > maxBytes) {
        bytes.clear();
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    result.status = FileReadStatus::Read;
    return result;
}

namespace {

// Whether a replacement waits for the disk: the new file's bytes before the
// rename, and the folder after it.
enum class Sync { ToDisk, None };

// The temporary file shares the target's folder because a rename cannot cross file systems. The
// folder descriptor stays the caller's to close, and shownName serves only the error messages.
bool ReplaceFileAt(int folder, const std::string& name, const void* data, size_t size, unsigned mode,
                   const std::string& shownName, std::string& error, const std::function<void()>& beforeRename,
                   Sync sync) {
    std::string tempName;
    const int fd = CreateTemporaryBeside(folder, name, mode, tempName);
    if (fd < 0) {
        error = "cannot create a temp file next to " + shownName + ": " + std::strerror(errno);
        return false;
    }
    int writeError = 0;
    // The bytes must reach the disk before the rename; otherwise a system crash could leave the
    // name on a file whose content was never stored.
    if (!HostWriteAll(fd, static_cast<const char*>(data), size) || (sync == Sync::ToDisk && fsync(fd) != 0)) {
        writeError = errno;
    }
    // Closing can report a late write error, but an earlier error is the one kept.
    if (close(fd) != 0 && writeError == 0) writeError = errno;
    if (writeError != 0) {
        error = "cannot write the temp file of " + shownName + ": " + std::strerror(writeError);
        unlinkat(folder, tempName.c_str(), 0);
        return false;
    }

    // At this point the new file is complete and closed while the old one still has its name.
    if (beforeRename) beforeRename();

    // Replaces the name itself, so a symbolic link there is replaced and its target left alone.
    if (renameat(folder, tempName.c_str(), folder, name.c_str()) != 0) {
        error = "cannot replace " + shownName + ": " + std::strerror(errno);
        unlinkat(folder, tempName.c_str(), 0);
        return false;
    }

    // Makes the rename itself durable. The new file is in place whatever this
    // gives, so a failure here does not fail the write.
    if (sync == Sync::ToDisk) fsync(folder);
    return true;
}

bool ReplaceHostFile(const std::string& hostPath, const void* data, size_t size, unsigned mode, std::string& error,
                     const std::function<void()>& beforeRename, Sync sync) {
    const size_t slash = hostPath.rfind('/');
    const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    // Creating and renaming both go through this descriptor, so they act on the same folder even
    // if its path changes meanwhile.
    const int folder = open(HostFolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        error = "cannot open the folder of " + hostPath + ": " + std::strerror(errno);
        return false;
    }
    const bool written = ReplaceFileAt(folder, name, data, size, mode, hostPath, error, beforeRename, sync);
    close(folder);
    return written;
}

}  // namespace

bool WriteHostFileAtomically(const std::string& hostPath, const void* data, size_t size, unsigned mode,
                             std::string& error, const std::function<void()>& beforeRename) {
    return ReplaceHostFile(hostPath, data, size, mode, error, beforeRename, Sync::ToDisk);
}

bool ReplaceHostFileWithoutSync(const std::string& hostPath, const void* data, size_t size, unsigned mode,
                                std::string& error) {
    // Other processes still never see a half-written file, but the new content may be lost if the
    // system crashes soon afterwards.
    return ReplaceHostFile(hostPath, data, size, mode, error, {}, Sync::None);
}

bool WriteFileAtomicallyAt(int folder, const std::string& name, const void* data, size_t size, unsigned mode,
                           const std::string& shownName, std::string& error,
                           const std::function<void()>& beforeRename) {
    return ReplaceFileAt(folder, name, data, size, mode, shownName, error, beforeRename, Sync::ToDisk);
}

}  // namespace platform
