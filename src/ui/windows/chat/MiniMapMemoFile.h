#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One memo pinned on the mini map: a pixel position inside the mini-map
// window and its text.
struct MiniMapMemo {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
};

// The memos of one map, kept in "Memo\$$<map>.txt" under the client folder,
// one memo a line: "x<tab>y<tab>text" ended by CR LF.
class MiniMapMemoFile {
public:
    static constexpr size_t kMaxMemos = 20;
    // Lines read at most (a line longer than the buffer counts once per piece).
    static constexpr int32_t kMaxLines = 39;
    static constexpr size_t kLineBuffer = 1024;
    // Words are appended to a text while it holds at most this many bytes.
    static constexpr size_t kTextGrowLimit = 30;

    // The file of a map (its name without extension); empty for a name that
    // is not a plain file name part, which then has no memos.
    static std::string PathFor(const std::string& mapName);
    // The memos that the file's text gives for a window of w x h: a line
    // with fewer than two words is skipped, and one whose position lies
    // outside 1..w, 1..h ends the reading.
    static std::vector<MiniMapMemo> Parse(const std::string& bytes, int32_t w, int32_t h);
    // One line as it is written.
    static std::string FormatLine(int32_t x, int32_t y, const std::string& text);

    // The memos of the file; none when it is missing or refused.
    static std::vector<MiniMapMemo> Load(const std::string& path, int32_t w, int32_t h);
    // Adds one line at the end of the file (made with its folder when
    // missing); false when it could not be written, the file then unchanged.
    static bool Append(const std::string& path, int32_t x, int32_t y, const std::string& text);
    // Replaces the file by these memos; false when it could not be written.
    static bool Rewrite(const std::string& path, const std::vector<MiniMapMemo>& memos);
};
