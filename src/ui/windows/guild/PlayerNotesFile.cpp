/*
 * Loads and saves the notes as one block of bytes through the platform's file system. Load reports
 * its outcome in the status, with text filled only for Loaded and a reason only for Damaged. Save
 * answers false with a reason at the first step that fails.
 */
#include "ui/windows/guild/PlayerNotesFile.h"

#include <cstdint>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Services.h"

PlayerNotesFile::Contents PlayerNotesFile::Load(const std::string& path) {
    Contents contents;
    platform::FileSystem& files = platform::GetFileSystem();
    std::vector<uint8_t> bytes;
    const platform::FileReadResult result = platform::ReadWholeFile(files, path, kMaxBytes, bytes);
    switch (result.status) {
        case platform::FileReadStatus::Missing:
            // Contents starts as Missing with empty text, so it is returned untouched.
            return contents;
        case platform::FileReadStatus::Read:
            break;
        default:
            contents.status = Status::Damaged;
            contents.reason = platform::DescribeRefusedRead(path, result, kMaxBytes);
            return contents;
    }
    // The scan comes before the text is assigned, so a damaged result carries no partial notes.
    for (const uint8_t byte : bytes) {
        if (byte == 0) {
            contents.status = Status::Damaged;
            contents.reason = path + " is not read: it holds a zero byte, which no note has";
            return contents;
        }
    }
    contents.status = Status::Loaded;
    contents.text.assign(bytes.begin(), bytes.end());
    return contents;
}

bool PlayerNotesFile::Save(const std::string& path, const std::string& text, std::string& reason) {
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kFolder) && !files.CreateDirectories(kFolder)) {
        reason = std::string("the folder ") + kFolder + " cannot be made";
        return false;
    }
    if (files.IsDirectory(path)) {
        reason = path + " is a folder";
        return false;
    }
    if (!files.WriteFileAtomically(path, text.data(), text.size())) {
        reason = path + " cannot be written";
        return false;
    }
    // Clears a reason left in the caller's string by an earlier failure.
    reason.clear();
    return true;
}
