#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// Reading and writing files by their path on disk, with the rules every file
// that comes from outside the program needs: a FIFO or a device never blocks
// or feeds the reader without end, only regular files are read, whole-file
// reads stop at a size cap, and a write never goes through a symbolic link
// that the program did not make.

// Opens a regular file for reading. The open itself does not block (a FIFO
// without a writer would), and anything but a regular file is refused with
// EINVAL, or EISDIR for a folder. Gives the descriptor (close-on-exec), or -1
// with errno set.
int OpenRegularFileForReading(const std::string& hostPath);

// Reads the whole regular file at `hostPath`, refusing one larger than `maxBytes`.
FileReadResult ReadHostFile(const std::string& hostPath, uint64_t maxBytes, std::string& bytes);

// Replaces the file at `hostPath` with `size` bytes, all or nothing: they go
// to a new temporary file beside it, made with a fresh name by an exclusive
// create that follows no link, which is synced and renamed over the target,
// and the folder is synced so that the rename lasts. A symbolic link at the
// target's name is replaced, never written through. The folder must exist.
// `mode` is the new file's permission bits (before the umask).
// On failure gives false, leaves the target as it was, removes the temporary
// file and puts a sentence in `error`. `beforeRename`, when set, runs after
// the temporary file is complete and synced (tests stop the process there).
bool WriteHostFileAtomically(const std::string& hostPath, const void* data, size_t size, unsigned mode,
                             std::string& error, const std::function<void()>& beforeRename = {});

// The same replacement without waiting for the disk: a reader still never
// sees the file half written, but a power loss may lose the new bytes. For
// files that are made again from their source on every run (generated data).
bool ReplaceHostFileWithoutSync(const std::string& hostPath, const void* data, size_t size, unsigned mode,
                                std::string& error);

// The same inside the open folder `folder`, for `name` without a slash:
// nothing on the way to the folder is looked up again, so a link put in
// place of the folder meanwhile is not followed either. The message in
// `error` names the file as `shownName`.
bool WriteFileAtomicallyAt(int folder, const std::string& name, const void* data, size_t size, unsigned mode,
                           const std::string& shownName, std::string& error,
                           const std::function<void()>& beforeRename = {});

}  // namespace platform
