#pragma once

#include <cstddef>
#include <string>

// The player's own notes, kept as plain text in "SaveData\Notes.txt" under
// the client folder and written whole through the atomic writer, so that a
// crash while saving leaves the old notes. A file that cannot be shown and
// saved back whole (unreadable, longer than the note holds, or holding a
// zero byte) counts as damaged: it is left as it is.
class PlayerNotesFile {
public:
    static constexpr const char* kPath = "SaveData\\Notes.txt";
    static constexpr const char* kFolder = "SaveData";
    // The most the note's edit field holds.
    static constexpr size_t kMaxBytes = 4000;

    enum class Status {
        Missing,  // no notes yet: the note starts empty
        Loaded,
        Damaged,
    };
    struct Contents {
        Status status = Status::Missing;
        std::string text;    // the notes when loaded
        std::string reason;  // why the file counts as damaged, for the player
    };

    static Contents Load(const std::string& path);
    // Replaces the file by `text` (its folder made when missing); false,
    // with the reason, when it could not be written (the file unchanged).
    static bool Save(const std::string& path, const std::string& text, std::string& reason);
};
