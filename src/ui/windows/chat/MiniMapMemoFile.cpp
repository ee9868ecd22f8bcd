/*
 * Turns memo lines into records and back, and keeps them on disk. Load reads the whole file and
 * hands it to Parse, which cuts it into pieces and each piece into words. Append and Rewrite build
 * the full new contents with FormatLine, and WriteMemoText then replaces the file in one go. The
 * empty path that PathFor gives for a refused name makes loading return no memos and writing fail.
 */
#include "ui/windows/chat/MiniMapMemoFile.h"

#include <cstdlib>
#include <cstring>

#include "platform/FileSystem.h"

namespace {

constexpr const char* kMemoFolder = "Memo";
constexpr const char* kMemoSeparators = "\t ,\r\n";

// The pieces the reader takes: up to and including a line feed, or
// kLineBuffer - 1 bytes of a longer line.
std::vector<std::string> SplitMemoPieces(const std::string& bytes) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        // A line of 2000 bytes gives pieces of 1023 and 977 bytes, and the second is then parsed
        // as a line of its own.
        while (end < bytes.size() && end - start < MiniMapMemoFile::kLineBuffer - 1) {
            // The index moves on before the test, so the line feed stays in its piece and the next
            // one starts after it.
            if (bytes[end++] == '\n') break;
        }
        pieces.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return pieces;
}

std::vector<std::string> SplitMemoWords(const std::string& piece) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < piece.size()) {
        // A run of separators counts as one, so commas and tabs inside a memo's text come back as
        // single blanks.
        start = piece.find_first_not_of(kMemoSeparators, start);
        if (start == std::string::npos) break;
        size_t end = piece.find_first_of(kMemoSeparators, start);
        if (end == std::string::npos) end = piece.size();
        words.push_back(piece.substr(start, end - start));
        start = end;
    }
    return words;
}

bool IsPlainNamePart(const std::string& name) {
    // Names that could lead the path out of the memo folder are refused, as is an empty one such
    // as ".rsw" leaves.
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
    }
    return true;
}

bool WriteMemoText(const std::string& path, const std::string& text) {
    platform::FileSystem& files = platform::GetFileSystem();
    // The path is tested before the folder is made, so a refused path does not leave a new folder
    // behind.
    if (path.empty() || files.HostPath(path).empty() || files.IsDirectory(path)) return false;
    if (!files.IsDirectory(kMemoFolder) && !files.CreateDirectories(kMemoFolder)) return false;
    return files.WriteFileAtomically(path, text.data(), text.size());
}

}  // namespace

std::string MiniMapMemoFile::PathFor(const std::string& mapName) {
    const std::string base = mapName.substr(0, mapName.find('.'));
    if (!IsPlainNamePart(base)) return "";
    return std::string(kMemoFolder) + "\\$$" + base + ".txt";
}

std::vector<MiniMapMemo> MiniMapMemoFile::Parse(const std::string& bytes, int32_t w, int32_t h) {
    std::vector<MiniMapMemo> memos;
    int32_t lines = 0;
    for (const std::string& piece : SplitMemoPieces(bytes)) {
        // Skipped lines count as well, so the 40th piece ends the reading even when few memos were
        // found.
        if (++lines > kMaxLines || memos.size() >= kMaxMemos) break;
        const std::vector<std::string> words = SplitMemoWords(piece);
        if (words.size() < 2) continue;
        MiniMapMemo memo;
        memo.x = std::atoi(words[0].c_str());
        memo.y = std::atoi(words[1].c_str());
        // atoi gives 0 for a word that is not a number, so such a line fails the range test and
        // ends the reading too.
        if (memo.x < 1 || memo.x > w || memo.y < 1 || memo.y > h) break;
        // The limit is tested before a word is added: a text of 30 bytes still takes one more word
        // of any length, one of 31 takes none.
        for (size_t i = 2; i < words.size() && memo.text.size() <= kTextGrowLimit; ++i) {
            // Each word gets a blank in front, so "hello" and "world" give " hello world". Written
            // out and parsed again, that text stays the same.
            memo.text += " ";
            memo.text += words[i];
        }
        memos.push_back(memo);
    }
    return memos;
}

std::string MiniMapMemoFile::FormatLine(int32_t x, int32_t y, const std::string& text) {
    // A line feed inside the text would split the memo into two lines when it is read back.
    return std::to_string(x) + "\t" + std::to_string(y) + "\t" + text + "\r\n";
}

std::vector<MiniMapMemo> MiniMapMemoFile::Load(const std::string& path, int32_t w, int32_t h) {
    std::vector<uint8_t> bytes;
    if (path.empty() || !platform::ReadSavedFile(platform::GetFileSystem(), path, bytes)) return {};
    return Parse(std::string(bytes.begin(), bytes.end()), w, h);
}

bool MiniMapMemoFile::Append(const std::string& path, int32_t x, int32_t y, const std::string& text) {
    if (path.empty()) return false;
    platform::FileSystem& files = platform::GetFileSystem();
    std::vector<uint8_t> bytes;
    // A file that is there but refused (too large, not a regular file) is
    // left alone rather than replaced by the one new line.
    if (files.Exists(path) && !platform::ReadSavedFile(files, path, bytes)) return false;
    // A missing file leaves the bytes empty, so the new line becomes the whole contents.
    const std::string contents(bytes.begin(), bytes.end());
    return WriteMemoText(path, contents + FormatLine(x, y, text));
}

bool MiniMapMemoFile::Rewrite(const std::string& path, const std::vector<MiniMapMemo>& memos) {
    std::string text;
    // An empty list gives an empty text: the file is emptied, not deleted.
    for (const MiniMapMemo& memo : memos) text += FormatLine(memo.x, memo.y, memo.text);
    return WriteMemoText(path, text);
}
