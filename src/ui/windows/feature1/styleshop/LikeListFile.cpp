#include "ui/windows/feature1/styleshop/LikeListFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

constexpr uint64_t kMaxFileBytes = platform::kMaxSavedFileBytes;
constexpr size_t kMaxRecordBytes = 511;

// The keys in the order a key text is tried against them: a key text is
// recognised when it occurs inside a key name, and the first hit wins.
enum class LikeListKey {
    CharacterName,
    SlotNum,
    HeadPaletteNum,
    HeadStyle,
    BodyPaletteNum,
    TopAccNum,
    MidAccNum,
    BottomAccNum,
    Robe,
    BodyStyle,
    Unknown,
};

struct KeyName {
    const char* name;
    LikeListKey key;
};

constexpr KeyName kKeyNames[] = {
    {"characterName", LikeListKey::CharacterName},
    {"slotNum", LikeListKey::SlotNum},
    {"headPaletteNum", LikeListKey::HeadPaletteNum},
    {"headStyle", LikeListKey::HeadStyle},
    {"bodyPaletteNum", LikeListKey::BodyPaletteNum},
    {"topAccNum", LikeListKey::TopAccNum},
    {"midAccNum", LikeListKey::MidAccNum},
    {"bottomAccNum", LikeListKey::BottomAccNum},
    {"Robe", LikeListKey::Robe},
    {"bodyStyle", LikeListKey::BodyStyle},
};

LikeListKey RecogniseKey(std::string_view text) {
    for (const KeyName& entry : kKeyNames) {
        if (std::string_view(entry.name).find(text) != std::string_view::npos) return entry.key;
    }
    return LikeListKey::Unknown;
}

int32_t* NumberOf(LikeListRecord& record, LikeListKey key) {
    switch (key) {
        case LikeListKey::SlotNum:
            return &record.slotNum;
        case LikeListKey::HeadPaletteNum:
            return &record.headPaletteNum;
        case LikeListKey::HeadStyle:
            return &record.headStyle;
        case LikeListKey::BodyPaletteNum:
            return &record.bodyPaletteNum;
        case LikeListKey::TopAccNum:
            return &record.topAccNum;
        case LikeListKey::MidAccNum:
            return &record.midAccNum;
        case LikeListKey::BottomAccNum:
            return &record.bottomAccNum;
        case LikeListKey::Robe:
            return &record.robe;
        case LikeListKey::BodyStyle:
            return &record.bodyStyle;
        default:
            return nullptr;
    }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void LikeListRecord::ResetNumbers() {
    headPaletteNum = headStyle = bodyStyle = bodyPaletteNum = 0;
    topAccNum = midAccNum = bottomAccNum = robe = 0;
    slotNum = 4;
}

bool LikeListRecord::BelongsTo(const std::string& name) const {
    return characterName.find(name) != std::string::npos;
}

LikeListFile::Contents LikeListFile::Read() {
    Contents contents;
    std::vector<uint8_t> bytes;
    const platform::FileReadResult result =
        platform::ReadWholeFile(platform::GetFileSystem(), kPath, kMaxFileBytes, bytes);
    if (result.status == platform::FileReadStatus::Missing) return contents;
    if (result.status != platform::FileReadStatus::Read) {
        contents.status = Status::Damaged;
        contents.reason = platform::DescribeRefusedRead(kPath, result, kMaxFileBytes);
        return contents;
    }
    for (const uint8_t byte : bytes) {
        if (byte == 0) {
            contents.status = Status::Damaged;
            contents.reason = std::string(kPath) + " holds a zero byte, which no saved style has";
            return contents;
        }
    }
    contents.status = Status::Loaded;
    contents.text.assign(bytes.begin(), bytes.end());
    return contents;
}

void LikeListFile::Scan(const std::string& text, const std::function<bool(LikeListRecord&)>& atRecordEnd) {
    // A key ends where its colon was: the colons read so far are put out as
    // zero bytes, and a key is read up to the first zero byte after the line start.
    std::string buffer = text;
    const size_t end = buffer.size();
    LikeListRecord record;
    size_t lineStart = 0;
    size_t i = 0;
    while (i < end) {
        const char c = buffer[i];
        if (IsLineEnd(c)) {
            lineStart = i + 1;
            ++i;
        } else if (c == ':') {
            buffer[i] = '\0';
            const LikeListKey key = RecogniseKey(std::string_view(buffer.c_str() + lineStart));
            if (key == LikeListKey::CharacterName) {
                size_t stop = i + 1;
                while (stop < end && !IsLineEnd(buffer[stop])) ++stop;
                // A longer name than the record holds is cut to its size.
                const size_t length = std::min(stop - (i + 1), LikeListRecord::kNameSize - 1);
                record.characterName = std::string(buffer.c_str() + i + 1, length);
                i = stop + 1;
            } else {
                if (int32_t* number = NumberOf(record, key)) *number = std::atoi(buffer.c_str() + i + 1);
                i += 2;
            }
        } else if (c == '*') {
            if (atRecordEnd(record)) lineStart = i + 1;
            ++i;
        } else {
            ++i;
        }
    }
}

std::string LikeListFile::Format(const LikeListRecord& record) {
    char text[kMaxRecordBytes + 1];
    std::snprintf(text, sizeof(text),
                  "characterName:%s\r\nslotNum:%d\r\nheadPaletteNum:%d\r\nheadStyle:%d\r\nbodyStyle:%d\r\n"
                  "bodyPaletteNum:%d\r\ntopAccNum:%d\r\nmidAccNum:%d\r\nbottomAccNum:%d\r\nRobe:%d\r\n*\r\n",
                  record.characterName.c_str(), record.slotNum, record.headPaletteNum, record.headStyle,
                  record.bodyStyle, record.bodyPaletteNum, record.topAccNum, record.midAccNum,
                  record.bottomAccNum, record.robe);
    return text;
}

bool LikeListFile::Write(const std::string& text, std::string& reason) {
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kFolder) && !files.CreateDirectories(kFolder)) {
        reason = std::string("the folder ") + kFolder + " cannot be made";
        return false;
    }
    if (files.IsDirectory(kPath)) {
        reason = std::string(kPath) + " is a folder";
        return false;
    }
    if (!files.WriteFileAtomically(kPath, text.data(), text.size())) {
        reason = std::string(kPath) + " cannot be written";
        return false;
    }
    reason.clear();
    return true;
}
