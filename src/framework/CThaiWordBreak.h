#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Thai word dictionary and character classes of code page 874, used to split
// Thai text (written without spaces between words) into words, Latin runs,
// punctuation and spaces. The Thai language object owns one and loads the
// dictionary when it is made.
//
// Dictionary file: a 280-byte little-endian header (word count at 260, node
// count at 264, check value at 268 = node count + 2 x word count, data size
// at 272) followed by the data: a character trie (see CThaiWordBreak.cpp).
class CThaiWordBreak {
public:
    // Character class bits (entries of the class table, by byte value).
    static constexpr uint32_t kThai = 0x1;
    static constexpr uint32_t kLatinOrDigit = 0x2;
    static constexpr uint32_t kOpeningBracket = 0x10;
    static constexpr uint32_t kClosingBracket = 0x20;
    static constexpr uint32_t kQuestionMark = 0x40;
    static constexpr uint32_t kNonSpacing = 0x100;
    static constexpr uint32_t kAbbreviation = 0x200;
    static constexpr uint32_t kPunctuation = 0x400;
    static constexpr uint32_t kLeadingVowel = 0x1000;
    static constexpr uint32_t kFollowingVowel = 0x2000;
    static constexpr uint32_t kCombiningMark = 0x4000;
    static constexpr uint32_t kToneMark = 0x8000;
    static constexpr uint32_t kDigit = 0x10000;
    static constexpr uint32_t kConsonant = 0x20000;
    static constexpr uint32_t kUpperLatin = 0x100000;
    static constexpr uint32_t kLowerLatin = 0x200000;
    static constexpr uint32_t kSpace = 0x1000000;

    // Segment flag: group punctuation with brackets and question marks
    // instead of running it together with Latin letters.
    static constexpr uint32_t kGroupPunctuation = 0x2;

    // The dictionary file, relative to the data folder.
    static constexpr const char* kDictionaryFile = "..\\ftwrk.lex";
    static constexpr size_t kHeaderSize = 280;

    CThaiWordBreak() = default;

    // Frees the dictionary and reads it again from the dictionary file. A
    // missing, damaged or short file leaves the dictionary empty. True when
    // the dictionary object exists, which it always does afterwards (even
    // when the file was missing); IsLoaded tells whether words were read.
    bool LoadDictionary();
    bool IsLoaded() const { return m_dictionary.loaded; }
    uint32_t GetWordCount() const { return m_dictionary.wordCount; }
    uint32_t GetNodeCount() const { return m_dictionary.nodeCount; }

    // True when the text is a word of the dictionary; false for an empty
    // text or an empty dictionary.
    bool IsWord(std::string_view text) const;

    // Splits `text` (code page 874; `length` 0 means up to its terminating 0)
    // into Thai words, Latin runs, punctuation and spaces, and writes their
    // byte lengths to `output`, closed by a 0: `output` holds `capacity` + 1
    // bytes. A segment longer than 255 bytes is written as several. Returns
    // the number of segments; 0, with nothing written, when there is no
    // text, no output, no capacity or no dictionary (an empty dictionary is
    // loaded first).
    int Segment(const char* text, int length, uint8_t* output, int capacity, uint32_t flags);

    // The class bits of a byte of code page 874.
    static uint32_t GetCharClass(uint8_t byte);

private:
    struct Dictionary {
        uint32_t wordCount = 0;
        uint32_t nodeCount = 0;
        uint32_t dataSize = 0;
        std::vector<uint8_t> data;
        bool loaded = false;
        std::array<uint8_t, kHeaderSize> header{};
    };

    // A place in the trie: a sibling list to choose the next character from,
    // or the rest of a chain node.
    struct Cursor {
        size_t offset = 0;       // the sibling list, or the next chain character
        uint32_t chainLeft = 0;  // characters of the chain still to match
        bool ended = false;      // the branch has no more characters
    };

    enum class StepResult {
        Followed,
        ListRanOut,  // every entry of the sibling list is below the byte
        Stopped,     // a larger sibling, a chain mismatch, the end of a branch or damaged data
    };

    bool ReadDictionaryFile();

    StepResult Step(Cursor& cursor, uint8_t byte, bool& wordEnds) const;
    StepResult EnterChain(Cursor& cursor, size_t afterChar, uint32_t charsLeft, bool& wordEnds) const;

    // One candidate at `position`: its length, or with `inDictionary` set
    // the word ends it passed in `matches` (lengths from `position`).
    struct Candidate {
        size_t length = 0;
        bool inDictionary = false;
        bool opensSegment = false;
        std::vector<size_t> matches;
    };
    Candidate ScanCandidate(std::string_view text, size_t position, uint32_t runMask,
                            uint32_t groupMask) const;
    size_t ChooseLength(std::string_view text, size_t position, const std::vector<size_t>& matches) const;
    size_t GrowSingle(std::string_view text, size_t position) const;
    size_t Measure(std::string_view text, size_t position) const;
    static bool Joins(uint8_t before, uint8_t after, uint32_t flags);

    Dictionary m_dictionary;
};
