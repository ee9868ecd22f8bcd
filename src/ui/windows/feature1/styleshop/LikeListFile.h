#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// One saved look of the favourites file, as the file names its values.
struct LikeListRecord {
    static constexpr size_t kNameSize = 24;  // 23 bytes and the terminator

    std::string characterName;
    int32_t slotNum = 0;
    int32_t headPaletteNum = 0;
    int32_t headStyle = 0;
    int32_t bodyStyle = 0;
    int32_t bodyPaletteNum = 0;
    int32_t topAccNum = 0;
    int32_t midAccNum = 0;
    int32_t bottomAccNum = 0;
    int32_t robe = 0;

    // The numbers become 0 and the slot number 4, so that a following record
    // without a slot line is not taken.
    void ResetNumbers();
    // The record belongs to a character whose name it contains.
    bool BelongsTo(const std::string& name) const;
};

// The favourites file "savedata\LikeListInfoFile.lua": the saved looks of
// every character that used the styling shop on this computer, as lines of
// "key:value" ended by CR LF, a record closed by a "*" line. It is read
// leniently (unknown keys and lines without a colon are passed over) and
// written whole through the atomic writer. A file that cannot be read as
// text (unreadable, far too large, holding zero bytes) counts as damaged:
// nothing is taken from it and it is never overwritten.
class LikeListFile {
public:
    static constexpr const char* kPath = "savedata\\LikeListInfoFile.lua";
    static constexpr const char* kFolder = "savedata";

    enum class Status { Missing, Loaded, Damaged };
    struct Contents {
        Status status = Status::Missing;
        std::string text;
        std::string reason;  // why the file counts as damaged, for the player
    };

    static Contents Read();
    // Walks the text and calls `atRecordEnd` at each "*" with the record read
    // so far; the callback answers whether it took the record. Values of a
    // record that was not taken carry over into the next one.
    static void Scan(const std::string& text, const std::function<bool(LikeListRecord&)>& atRecordEnd);
    // The record's text with CR LF line ends.
    static std::string Format(const LikeListRecord& record);
    // Replaces the file by `text` (its folder made when missing); false, with
    // the reason, when it could not be written (the old file stays).
    static bool Write(const std::string& text, std::string& reason);
};
