/*
 * Splits Thai text in code page 874 into segments and writes their byte lengths to the caller's
 * buffer. Segment moves from left to right: ScanCandidate finds the next piece or the dictionary
 * words that start there, ChooseLength picks among those words by looking ahead with Measure, and
 * Joins helps decide whether the piece extends the previous segment or starts a new one. Step
 * alone walks the trie, with its place kept in the caller's Cursor, so separate walks do not
 * disturb each other. Segment loads the dictionary when it is first needed; IsWord does not load
 * it.
 */
#include "framework/CThaiWordBreak.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "resource/CFile.h"

// Dictionary data: a character trie.
//
// A sibling list is a run of 3-byte entries closed by a terminator byte. An
// entry's first byte holds in bit 7 the word-end flag of the node owning the
// list (the same in every entry and in the terminator) and in bits 0-5 the
// top of a 22-bit offset into the data; the next two bytes are the offset's
// middle and low bytes. A first byte with bit 6 set is the terminator (0xC0
// is the empty list of a word-final leaf). The root list is at offset 0 and
// siblings are in ascending order.
//
// A node is either one character (0x20 or above) followed by its child
// list, or a chain: a count byte below 0x20 and that many characters, each
// optionally followed by a flag byte below 0x20: 2 = a word ends here, 4 =
// the chain ends here and a child list follows the flag byte. A chain
// without a final 4 ends the branch.

namespace {

constexpr size_t kWordCountOffset = 260;
constexpr size_t kNodeCountOffset = 264;
constexpr size_t kCheckOffset = 268;
constexpr size_t kDataSizeOffset = 272;

// These values are the ones CThaiDictionaryBuilder writes; the two sets must change together.
constexpr uint8_t kBreakListWordEnd = 0x80;
constexpr uint8_t kBreakListTerminator = 0x40;
constexpr uint8_t kFirstCharacter = 0x20;
constexpr uint8_t kBreakChainWordEnd = 0x2;
constexpr uint8_t kBreakChainHasChildren = 0x4;

constexpr size_t kMaxMatches = 100;
// Measure's answer at the end of the text. It is large so that a word which finishes the text
// outscores a shorter one that leaves something over.
constexpr size_t kMeasureAtEnd = 1000;
constexpr uint8_t kRepetitionMark = 0xE6;
constexpr uint8_t kThanthakhat = 0xEC;
// This byte has no class in the table, so Joins has to test for it by value.
constexpr uint8_t kAfterAbbreviation = 0xDD;
constexpr uint32_t kVowelOrMark = CThaiWordBreak::kFollowingVowel | CThaiWordBreak::kNonSpacing;
constexpr uint32_t kBracketsAndQuestion =
    CThaiWordBreak::kOpeningBracket | CThaiWordBreak::kClosingBracket | CThaiWordBreak::kQuestionMark;

struct ClassRange {
    uint32_t bits;
    uint8_t first;
    uint8_t last;
};

// Character classes of code page 874 by byte range; bytes not listed are 0.
constexpr ClassRange kClassRanges[] = {
    {0x20001, 0x80, 0x80},   {0x20001, 0x90, 0x90},   {0x20001, 0xA1, 0xCE},   {0x1001, 0xE0, 0xE4},
    {0x2001, 0xD0, 0xD0},    {0x2001, 0xD2, 0xD3},    {0x2001, 0xE5, 0xE5},    {0x101, 0x81, 0x84},
    {0x101, 0xD4, 0xD9},     {0x101, 0xFB, 0xFD},     {0x4101, 0x8A, 0x8A},    {0x4101, 0x8F, 0x8F},
    {0x4101, 0x98, 0x9A},    {0x4101, 0x9F, 0x9F},    {0x4101, 0xD1, 0xD1},    {0x4101, 0xDA, 0xDA},
    {0x4101, 0xE7, 0xE7},    {0x4101, 0xEC, 0xEE},    {0x8101, 0x86, 0x89},    {0x8101, 0x8B, 0x8E},
    {0x8101, 0x9B, 0x9E},    {0x8101, 0xE8, 0xEB},    {0x201, 0xCF, 0xCF},     {0x1, 0xE6, 0xE6},
    {0x10001, 0xF0, 0xF8},   {0x10002, 0x30, 0x39},   {0x100002, 0x41, 0x5A},  {0x200002, 0x61, 0x7A},
    {0x1000000, 0x20, 0x20}, {0x1000000, 0xA0, 0xA0}, {0x2000000, 0xDB, 0xDB}, {0x400, 0x21, 0x27},
    {0x400, 0x2A, 0x2D},     {0x400, 0x2F, 0x2F},     {0x400, 0x3A, 0x3B},     {0x400, 0x3D, 0x3D},
    {0x400, 0x40, 0x40},     {0x400, 0x5C, 0x5C},     {0x400, 0x5E, 0x60},     {0x400, 0x7C, 0x7C},
    {0x400, 0x7E, 0x7E},     {0x400, 0x85, 0x85},     {0x400, 0x95, 0x97},     {0x400, 0xDC, 0xDC},
    {0x400, 0xDF, 0xDF},     {0x400, 0xEF, 0xEF},     {0x400, 0xF9, 0xFA},     {0x404, 0x2E, 0x2E},
    {0x414, 0x91, 0x91},     {0x414, 0x93, 0x93},     {0x424, 0x92, 0x92},     {0x424, 0x94, 0x94},
    {0x10, 0x28, 0x28},      {0x10, 0x3C, 0x3C},      {0x10, 0x5B, 0x5B},      {0x10, 0x7B, 0x7B},
    {0x20, 0x29, 0x29},      {0x20, 0x3E, 0x3E},      {0x20, 0x5D, 0x5D},      {0x20, 0x7D, 0x7D},
    {0x40, 0x3F, 0x3F},
};

constexpr std::array<uint32_t, 256> MakeClassTable() {
    std::array<uint32_t, 256> table{};
    for (const ClassRange& range : kClassRanges) {
        for (int byte = range.first; byte <= range.last; ++byte) table[byte] = range.bits;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCharClassTable = MakeClassTable();

// The cast matters: plain char may be signed, and a Thai byte would then become a negative index.
// The position must lie inside the text.
uint32_t ClassOf(std::string_view text, size_t position) {
    return kCharClassTable[static_cast<uint8_t>(text[position])];
}

uint8_t ByteAt(std::string_view text, size_t position) { return static_cast<uint8_t>(text[position]); }

uint32_t ReadLittleEndian32(const std::array<uint8_t, CThaiWordBreak::kHeaderSize>& header, size_t offset) {
    return uint32_t{header[offset]} | uint32_t{header[offset + 1]} << 8 | uint32_t{header[offset + 2]} << 16 |
           uint32_t{header[offset + 3]} << 24;
}

// The segment lengths being written: `current` is the segment that grows;
// a slot of 0 is a segment opened but still empty. Lengths are bytes, so a
// segment that would pass 255 continues in a new one.
class SegmentWriter {
public:
    // Needs a capacity of at least 1, since the first slot is cleared at once.
    SegmentWriter(uint8_t* output, int capacity) : m_output(output), m_capacity(capacity) { m_output[0] = 0; }

    int Count() const { return m_output[m_current] == 0 ? m_current : m_current + 1; }
    bool Full() const { return Count() >= m_capacity; }

    // Opens a new, empty segment unless the current one is empty.
    void Open() {
        if (m_output[m_current] != 0 && m_current + 1 < m_capacity) m_output[++m_current] = 0;
    }

    // The length of the current segment, or of the one before it while the
    // current one is empty.
    int CurrentLength() const {
        if (m_output[m_current] != 0 || m_current == 0) return m_output[m_current];
        return m_output[m_current - 1];
    }

    // Adds to the last non-empty segment.
    void Add(size_t length) {
        // An empty slot opened in the meantime is skipped, so opening a segment does not by itself
        // prevent a join. Adding 10 bytes to a segment of 250 fills it to 255 and leaves 5 for the
        // next slot.
        const int target = (m_output[m_current] == 0 && m_current > 0) ? m_current - 1 : m_current;
        const size_t room = 255 - m_output[target];
        const size_t taken = std::min(room, length);
        m_output[target] = static_cast<uint8_t>(m_output[target] + taken);
        Start(length - taken);
    }

    // Starts a new segment (in the current slot while it is empty).
    void Start(size_t length) {
        // A length of 600 becomes 255, 255 and 90. When the slots run out, the rest of the length
        // is dropped.
        while (length > 0) {
            if (m_output[m_current] != 0) {
                if (m_current + 1 >= m_capacity) return;
                m_output[++m_current] = 0;
            }
            const size_t taken = std::min<size_t>(255, length);
            m_output[m_current] = static_cast<uint8_t>(taken);
            length -= taken;
        }
    }

    void Close() { m_output[Count()] = 0; }

private:
    uint8_t* m_output;
    int m_capacity;
    int m_current = 0;
};

}  // namespace

uint32_t CThaiWordBreak::GetCharClass(uint8_t byte) { return kCharClassTable[byte]; }

// Whether the load worked shows in m_dictionary.loaded, not in the result, which is true even
// without a file. The old dictionary is dropped first, so a failed reload leaves none.
bool CThaiWordBreak::LoadDictionary() {
    m_dictionary = Dictionary{};
    ReadDictionaryFile();
    return true;
}

// Fills a local Dictionary and moves it into m_dictionary only after every check and read has
// succeeded, so a half-read file never becomes visible. The size test comes before the subtraction
// below, which would otherwise wrap for a file shorter than the header.
bool CThaiWordBreak::ReadDictionaryFile() {
    // Through the file layer: the archives first, then the disk, the name
    // taken relative to the data folder.
    CFile file;
    if (!file.Open(kDictionaryFile, CFile::kModeRead)) return false;

    Dictionary dictionary;
    if (file.GetSize() < kHeaderSize || !file.Read(dictionary.header.data(), kHeaderSize)) return false;
    dictionary.wordCount = ReadLittleEndian32(dictionary.header, kWordCountOffset);
    dictionary.nodeCount = ReadLittleEndian32(dictionary.header, kNodeCountOffset);
    dictionary.dataSize = ReadLittleEndian32(dictionary.header, kDataSizeOffset);
    const uint32_t check = ReadLittleEndian32(dictionary.header, kCheckOffset);
    if (check != dictionary.nodeCount + 2 * dictionary.wordCount) return false;
    // The size comes from the file: never allocate more than the file holds.
    if (dictionary.dataSize > file.GetSize() - kHeaderSize) return false;
    dictionary.data.resize(dictionary.dataSize);
    if (!file.Read(dictionary.data.data(), dictionary.dataSize)) return false;

    dictionary.loaded = true;
    m_dictionary = std::move(dictionary);
    return true;
}

// Moves the cursor along one byte. The cursor stands at a sibling list, inside a chain with
// chainLeft characters to go, or past the end of a branch. ListRanOut means that the list's
// terminator was reached without a match; a larger sibling, a chain mismatch, an ended branch or
// unusable data gives Stopped. Measure depends on that difference. With only "AB" stored, A enters
// the chain with one character left, B reports a word end and ends the branch, and any further
// byte is Stopped.
CThaiWordBreak::StepResult CThaiWordBreak::Step(Cursor& cursor, uint8_t byte, bool& wordEnds) const {
    const std::vector<uint8_t>& data = m_dictionary.data;
    wordEnds = false;
    if (cursor.ended) return StepResult::Stopped;
    if (cursor.chainLeft > 0) {
        if (cursor.offset >= data.size() || data[cursor.offset] != byte) return StepResult::Stopped;
        return EnterChain(cursor, cursor.offset + 1, cursor.chainLeft - 1, wordEnds);
    }
    for (size_t entry = cursor.offset; entry < data.size(); entry += 3) {
        if ((data[entry] & kBreakListTerminator) != 0) return StepResult::ListRanOut;
        if (data.size() - entry < 3) return StepResult::Stopped;
        const size_t node =
            size_t{data[entry] & 0x3Fu} << 16 | size_t{data[entry + 1]} << 8 | data[entry + 2];
        // Both node shapes need a second byte, read below as the chain's first character or the
        // child list's first byte.
        if (node + 1 >= data.size()) return StepResult::Stopped;
        const uint8_t first = data[node];
        const bool chain = first < kFirstCharacter;
        const uint8_t character = chain ? data[node + 1] : first;
        // Siblings ascend, so no later entry can match.
        if (character > byte) return StepResult::Stopped;
        if (character < byte) continue;
        if (chain) {
            // A count of 0 would wrap around in the subtraction below.
            if (first == 0) return StepResult::Stopped;
            return EnterChain(cursor, node + 2, first - 1u, wordEnds);
        }
        // The node's own word-end flag sits in the first byte of its child list, whether that is
        // an entry or the terminator.
        wordEnds = (data[node + 1] & kBreakListWordEnd) != 0;
        cursor = Cursor{node + 1, 0, false};
        return StepResult::Followed;
    }
    return StepResult::Stopped;
}

// Takes the optional flag byte after a matched chain character and sets the cursor for the next
// Step. The lookahead works because characters are 0x20 or above and flags are below. The
// child-list flag is tested before charsLeft, so it ends the chain whatever the count says; flag 6
// both ends a word and leads to a list.
CThaiWordBreak::StepResult CThaiWordBreak::EnterChain(Cursor& cursor, size_t afterChar, uint32_t charsLeft,
                                                      bool& wordEnds) const {
    const std::vector<uint8_t>& data = m_dictionary.data;
    uint8_t flag = 0;
    size_t next = afterChar;
    if (next < data.size() && data[next] < kFirstCharacter) flag = data[next++];
    wordEnds = (flag & kBreakChainWordEnd) != 0;
    if ((flag & kBreakChainHasChildren) != 0) {
        cursor = Cursor{next, 0, false};
    } else if (charsLeft > 0) {
        cursor = Cursor{next, charsLeft, false};
    } else {
        cursor.ended = true;
    }
    return StepResult::Followed;
}

// Only the last Step's wordEnds counts: with just "AB" stored, "A" is followed but is no word, and
// "ABC" fails at its third byte.
bool CThaiWordBreak::IsWord(std::string_view text) const {
    if (text.empty() || m_dictionary.data.empty()) return false;
    Cursor cursor;
    bool wordEnds = false;
    for (const char c : text) {
        if (Step(cursor, static_cast<uint8_t>(c), wordEnds) != StepResult::Followed) return false;
    }
    return wordEnds;
}

// Returns the number of segments, or 0 for bad arguments or a missing dictionary. A length of 0
// means that the text ends at its null byte. While the dictionary is not loaded, each valid call
// tries to load it again.
int CThaiWordBreak::Segment(const char* text, int length, uint8_t* output, int capacity, uint32_t flags) {
    if (text == nullptr || output == nullptr || capacity <= 0 || length < 0) return 0;
    if (!m_dictionary.loaded) LoadDictionary();
    if (!m_dictionary.loaded) return 0;

    const std::string_view whole(text, length == 0 ? std::strlen(text) : static_cast<size_t>(length));
    const bool grouped = (flags & kGroupPunctuation) != 0;
    // Ungrouped, punctuation runs together with Latin letters and digits, so "abc..." is one
    // segment of 6. Grouped, punctuation forms runs of its own and the same text gives 3 and 3.
    const uint32_t runMask = grouped ? kLatinOrDigit : (kPunctuation | kLatinOrDigit);
    const uint32_t groupMask = grouped ? (kPunctuation | kBracketsAndQuestion) : kBracketsAndQuestion;

    SegmentWriter writer(output, capacity);
    size_t position = 0;
    while (position < whole.size() && !writer.Full()) {
        const Candidate candidate = ScanCandidate(whole, position, runMask, groupMask);
        if (candidate.opensSegment) writer.Open();
        size_t n =
            candidate.inDictionary ? ChooseLength(whole, position, candidate.matches) : candidate.length;
        // At least 1, so that the loop advances, and at most the bytes that are left.
        n = std::clamp<size_t>(n, 1, whole.size() - position);

        const uint32_t after = ClassOf(whole, position);
        if (position > 0 && Joins(ByteAt(whole, position - 1), ByteAt(whole, position), flags)) {
            writer.Add(n);
        } else if (position == 0 || (ClassOf(whole, position - 1) & after) == 0) {
            writer.Start(n);
        } else {
            const bool leadingVowelBeforeThai = (after & kLeadingVowel) != 0 && position + 1 < whole.size() &&
                                                (ClassOf(whole, position + 1) & kThai) != 0;
            // Reached when the bytes on both sides share a class but Joins refused. Single
            // leftover bytes are gathered here: two unknown Thai consonants become one segment of
            // 2, and a 3-byte word after them starts its own. After only one unknown consonant,
            // the word would be added to it, because that segment is 1 byte long.
            const bool attaches = n == 1 && (after & kOpeningBracket) == 0 && !leadingVowelBeforeThai;
            if (attaches || writer.CurrentLength() == 1) {
                writer.Add(n);
            } else {
                writer.Start(n);
            }
        }
        position += n;
    }
    writer.Close();
    return writer.Count();
}

// Finds what starts at position. If inDictionary is set, the caller chooses from matches, which
// hold word lengths in ascending order and may be empty; otherwise length is final and matches are
// ignored.
CThaiWordBreak::Candidate CThaiWordBreak::ScanCandidate(std::string_view text, size_t position,
                                                        uint32_t runMask, uint32_t groupMask) const {
    Candidate candidate;
    Cursor cursor;
    bool following = false;
    size_t i = position;
    const auto spacesFrom = [&](size_t from) {
        while (from < text.size() && (ClassOf(text, from) & kSpace) != 0) ++from;
        return from;
    };
    while (i < text.size()) {
        const uint8_t byte = ByteAt(text, i);
        const uint32_t cls = ClassOf(text, i);
        const bool pending = i > position;
        if (byte == kRepetitionMark) {
            // The mark and the spaces after it stay with what it repeats: three followed Thai
            // bytes, the mark and a space give 5.
            candidate.length = spacesFrom(i + 1) - position;
            return candidate;
        }
        // A full stop directly after a high byte is looked up too, so dictionary words can contain
        // it.
        if ((cls & kThai) != 0 || (byte == '.' && pending && ByteAt(text, i - 1) >= 0x80)) {
            bool wordEnds = false;
            if (Step(cursor, byte, wordEnds) != StepResult::Followed) {
                candidate.inDictionary = true;
                return candidate;
            }
            following = true;
            ++i;
            // A word end right before a nonspacing mark is not a possible cut, as it would part
            // the mark from its letter.
            const bool markFollows = i < text.size() && (ClassOf(text, i) & kNonSpacing) != 0;
            if (wordEnds && !markFollows && candidate.matches.size() < kMaxMatches) {
                candidate.matches.push_back(i - position);
            }
            continue;
        }
        following = false;
        if ((cls & (runMask | groupMask)) != 0) {
            // Thai bytes that the dictionary followed up to here are taken whole, even if no word
            // ends at this point.
            if (pending) {
                candidate.length = i - position;
                return candidate;
            }
            candidate.opensSegment = true;
            size_t end = i + 1;
            // A run may mix all classes of runMask, while a bracket or other group continues only
            // with bytes that share a class with its first.
            if ((cls & runMask) != 0) {
                while (end < text.size() && (ClassOf(text, end) & runMask) != 0) ++end;
            } else {
                while (end < text.size() && (ClassOf(text, end) & cls) != 0) ++end;
            }
            candidate.length = spacesFrom(end) - position;
            return candidate;
        }
        if ((cls & kSpace) != 0) {
            size_t end = spacesFrom(i + 1);
            // One space between Thai text and a repetition mark does not separate them, so the
            // mark is included.
            const bool repetitionAfterThai = i + 1 < text.size() && ByteAt(text, i + 1) == kRepetitionMark &&
                                             i > 0 && (ClassOf(text, i - 1) & kThai) != 0;
            if (repetitionAfterThai) ++end;
            candidate.length = end - position;
            return candidate;
        }
        if (byte < 0x20) {
            if (pending) {
                candidate.length = i - position;
                return candidate;
            }
            candidate.opensSegment = true;
            candidate.length = (byte == '\r' && i + 1 < text.size() && ByteAt(text, i + 1) == '\n') ? 2 : 1;
            return candidate;
        }
        ++i;
    }
    // At the end of the text, words found on the way still count if the last byte was followed in
    // the dictionary; otherwise the rest is one piece.
    candidate.inDictionary = following;
    candidate.length = text.size() - position;
    return candidate;
}

// Weighs each word length m against d, what Measure finds after it, from the longest word down.
// Take words of 5 and 3 bytes with nothing known after the 5: its score is stored as 5 + 1 = 6. If
// 3 more bytes are covered after the 3, the sum ties at 6 and the 3 wins, since its larger part is
// smaller; with only 2 covered, the 5 stays.
size_t CThaiWordBreak::ChooseLength(std::string_view text, size_t position,
                                    const std::vector<size_t>& matches) const {
    size_t n = 1;
    if (matches.size() == 1 && Measure(text, position + matches[0]) == 0) {
        // One word that leaves nothing the dictionary knows: split inside it
        // where the rest covers more.
        const size_t m = matches[0];
        n = m;
        for (size_t i = 1; i < m; ++i) {
            // With m = 5, a cut at 2 wins if the dictionary covers 4 bytes from there, since 2 + 4
            // passes 5.
            if (i + Measure(text, position + i) > m) {
                n = i;
                break;
            }
        }
    } else if (!matches.empty()) {
        size_t bestScore = 0;
        size_t bestLarger = 0;
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            const size_t m = *it;
            const size_t d = Measure(text, position + m);
            const size_t larger = std::max(m, d);
            if (m + d > bestScore || (m + d == bestScore && larger <= bestLarger)) {
                n = m;
                bestScore = m + std::max<size_t>(d, 1);
                bestLarger = larger;
            }
        }
    }
    // Covers both a one-byte word and no match at all.
    return n == 1 ? GrowSingle(text, position) : n;
}

size_t CThaiWordBreak::GrowSingle(std::string_view text, size_t position) const {
    if (ByteAt(text, position) == '\r' && position + 1 < text.size() && ByteAt(text, position + 1) == '\n') {
        return 2;
    }
    size_t n = 1;
    const bool thai = (ClassOf(text, position) & kThai) != 0;
    // Keeps the vowels and marks that follow a Thai letter in the same piece: a letter, a mark and
    // a following vowel give 3.
    if (thai && position + 1 < text.size() && ByteAt(text, position + 1) != kThanthakhat) {
        while (position + n < text.size() && (ClassOf(text, position + n) & kVowelOrMark) != 0) ++n;
    }
    return n;
}

// Tells how many bytes the dictionary covers from position, for ChooseLength to compare cuts. It
// is normally the end of the longest word found, or 0 if there is none.
size_t CThaiWordBreak::Measure(std::string_view text, size_t position) const {
    if (position >= text.size()) return kMeasureAtEnd;
    Cursor cursor;
    size_t followed = 0;
    size_t lastWordEnd = 0;
    while (position + followed < text.size()) {
        bool wordEnds = false;
        const StepResult result = Step(cursor, ByteAt(text, position + followed), wordEnds);
        // Here all followed bytes count, even if no word ends at the last of them.
        if (result == StepResult::ListRanOut) return followed;
        if (result == StepResult::Stopped) return lastWordEnd;
        ++followed;
        if (wordEnds) lastWordEnd = followed;
    }
    return lastWordEnd;
}

// Decides from the two bytes at a boundary whether the pieces belong together. For "ab (cd)?" the
// ungrouped rules give 3 and 5, the brackets and question mark holding on to "cd"; with
// kGroupPunctuation the lengths are 3, 1, 2 and 2.
bool CThaiWordBreak::Joins(uint8_t before, uint8_t after, uint32_t flags) {
    const uint32_t a = kCharClassTable[before];
    const uint32_t b = kCharClassTable[after];
    if (before == kAfterAbbreviation) return true;
    // A space joins whatever precedes it, another space included. This has to come before the next
    // test, which lets nothing else join after a space.
    if (((a & kThai) != 0 && (b & kVowelOrMark) != 0) || (b & kSpace) != 0) return true;
    if ((a & kSpace) != 0) return false;
    const bool leadingVowelThenThai = (a & kLeadingVowel) != 0 && (b & kThai) != 0;
    if ((flags & kGroupPunctuation) != 0) {
        const uint32_t grouped = kPunctuation | kBracketsAndQuestion;
        const bool aGrouped = (a & grouped) != 0;
        const bool bGrouped = (b & grouped) != 0;
        if (aGrouped != bGrouped) return false;
        return leadingVowelThenThai || (aGrouped && bGrouped) ||
               ((a & kLatinOrDigit) != 0 && (b & kLatinOrDigit) != 0);
    }
    // An opening bracket belongs to what follows, so it starts a new segment unless another
    // opening bracket stands before it.
    if ((b & kOpeningBracket) != 0 && (a & kOpeningBracket) == 0) return false;
    return (b & (kClosingBracket | kQuestionMark)) != 0 || (a & kOpeningBracket) != 0 ||
           leadingVowelThenThai || ((a & kPunctuation) != 0 && (b & (kDigit | kLatinOrDigit)) != 0) ||
           (b & kPunctuation) != 0;
}
