/*
 * Checks word lookup and text segmentation of CThaiWordBreak with dictionary files written into a
 * temporary folder. The bytes come either from DictionaryFile, which puts a header before
 * hand-made and sometimes broken data, or from CThaiDictionaryBuilder; the fixture stores them as
 * ftwrk.lex and installs the file service that reads them. LoadDictionary() returns true even when
 * there is no usable dictionary, so IsLoaded() tells the outcome. Segment() writes one byte per
 * segment length and closes the list with a 0. Lengths count bytes of code page 874, not visible
 * characters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/CThaiDictionaryBuilder.h"
#include "framework/CThaiWordBreak.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// Thai words in code page 874.
const std::string kKa = "\xA1\xD2";         // ka: ko kai, sara aa
const std::string kNam = "\xB9\xE9\xD3";    // nam: no nu, mai tho, sara am
const std::string kKo = "\xA1";             // ko kai
const std::string kKoKhai = "\xA1\xA2";     // ko kai, kho khai
const std::string kKhaiKhwai = "\xA2\xA4";  // kho khai, kho khwai
const std::string kKhwai = "\xA4";          // kho khwai
const std::string kNgu = "\xA7";            // ngo ngu
const std::string kChan = "\xA8";           // cho chan

// A dictionary file around hand-made data; the check value is right unless
// `check` says otherwise.
std::vector<uint8_t> DictionaryFile(uint32_t words, uint32_t nodes, const std::vector<uint8_t>& data,
                                    int64_t check = -1) {
    // The header is 280 bytes long; all fields not set below stay 0.
    std::vector<uint8_t> file(CThaiWordBreak::kHeaderSize, 0);
    file[256] = 0xFF;  // 767
    file[257] = 0x02;
    file[258] = 2;
    file[276] = 1;
    // Writes a 32-bit value with its lowest byte first, whatever the byte order of the machine.
    const auto put = [&file](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(260, words);
    put(264, nodes);
    // The check value is nodes + 2 * words, so 3 nodes and 2 words give 7. The parameter is 64
    // bits wide so that -1 can mean "not given" while every 32-bit value can still be passed.
    put(268, check >= 0 ? static_cast<uint32_t>(check) : nodes + 2 * words);
    put(272, static_cast<uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// "ab" and "abc": one chain of three characters.
const std::vector<uint8_t> kChainData = {0x00, 0x00, 0x04, 0x40, 0x03, 'a', 'b', 0x02, 'c', 0x02};
// "ab" and "ac": single-character nodes; the leaves have the empty list 0xC0.
const std::vector<uint8_t> kSiblingData = {0x00, 0x00, 0x04, 0x40, 'a', 0x00, 0x00, 0x0C,
                                           0x00, 0x00, 0x0E, 0x40, 'b', 0xC0, 'c',  0xC0};

class CThaiWordBreakTest : public ::testing::Test {
protected:
    void WriteDictionary(const std::vector<uint8_t>& bytes) {
        // Opening the stream this way replaces an earlier dictionary completely, and leaving the
        // function closes the file, so a load right afterwards sees all bytes.
        std::ofstream out(folder.File("ftwrk.lex"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void LoadWords(const std::vector<std::string>& words) {
        CThaiDictionaryBuilder builder;
        for (const std::string& word : words) ASSERT_TRUE(builder.AddWord(word));
        WriteDictionary(builder.Build());
        ASSERT_TRUE(wordBreak.LoadDictionary());
        // This is the check that counts, since LoadDictionary() returns true for a missing or
        // damaged file too.
        ASSERT_TRUE(wordBreak.IsLoaded());
    }

    // The segment lengths of a text, up to the closing 0.
    std::vector<int> Segments(const std::string& text, uint32_t flags = 0, int capacity = 32) {
        // One byte more than the capacity, because the closing 0 comes after the last length. The
        // 0xEE filling makes sure that the 0 found below was written by Segment().
        std::vector<uint8_t> output(static_cast<size_t>(capacity) + 1, 0xEE);
        const int count =
            wordBreak.Segment(text.data(), static_cast<int>(text.size()), output.data(), capacity, flags);
        EXPECT_EQ(output[static_cast<size_t>(count)], 0) << "the lengths are closed by a 0";
        return std::vector<int>(output.begin(), output.begin() + count);
    }

    // The order matters: the file system takes the folder's path, the service entry points to the
    // file system, and the word breaker is destroyed before all of them.
    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    testkit::ScopedServices services{platform::Services{.files = &files}};
    CThaiWordBreak wordBreak;
};

TEST_F(CThaiWordBreakTest, LooksUpWordsInChainsAndSiblingLists) {
    // The same object loads both files in turn, so the second round also shows that a new load
    // replaces the old words: "abc" is no longer found and "ac" is.
    for (const auto* data : {&kChainData, &kSiblingData}) {
        WriteDictionary(DictionaryFile(2, 3, *data));
        ASSERT_TRUE(wordBreak.LoadDictionary());
        ASSERT_TRUE(wordBreak.IsLoaded());
        EXPECT_EQ(wordBreak.GetWordCount(), 2u);
        EXPECT_EQ(wordBreak.GetNodeCount(), 3u);
        EXPECT_TRUE(wordBreak.IsWord("ab"));
        EXPECT_EQ(wordBreak.IsWord("abc"), data == &kChainData);
        EXPECT_EQ(wordBreak.IsWord("ac"), data == &kSiblingData);
        // A prefix of a word is not a word, and neither is a word with something added or its tail
        // alone.
        EXPECT_FALSE(wordBreak.IsWord("a"));
        EXPECT_FALSE(wordBreak.IsWord("abcd"));
        EXPECT_FALSE(wordBreak.IsWord("b"));
        EXPECT_FALSE(wordBreak.IsWord(""));
    }
}

TEST_F(CThaiWordBreakTest, BuilderWritesTheFormat) {
    CThaiDictionaryBuilder chain;
    chain.AddWord("abc");
    chain.AddWord("ab");
    // Words arrive unsorted and one arrives twice. The result still equals the file for two words,
    // so the builder orders them and counts a duplicate once.
    chain.AddWord("ab");
    EXPECT_EQ(chain.Build(), DictionaryFile(2, 3, kChainData));

    CThaiDictionaryBuilder siblings;
    siblings.AddWord("ac");
    siblings.AddWord("ab");
    const std::vector<uint8_t> file = siblings.Build();
    const std::vector<uint8_t> header(file.begin(), file.begin() + 280);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 280, file.end()), kSiblingData);
    // The shift binds tighter than the bitwise or: 0x02 << 8 is 512, and with 0xFF that makes 767.
    EXPECT_EQ(header[256] | header[257] << 8, 767);
    EXPECT_EQ(header[258], 2);
    EXPECT_EQ(header[276], 1);

    // Empty words and words with a control character are refused.
    EXPECT_FALSE(siblings.AddWord(""));
    EXPECT_FALSE(siblings.AddWord("a\tb"));
}

TEST_F(CThaiWordBreakTest, BuiltDictionariesAnswerEveryWord) {
    // Long chains (past the 31 characters of one chain), shared prefixes
    // and words inside words.
    const std::vector<std::string> words = {kKa,
                                            kNam,
                                            kKo,
                                            kKoKhai,
                                            kKhaiKhwai,
                                            std::string(40, '\xA1'),
                                            std::string(40, '\xA1') + "\xA2",
                                            "\xA1\xA2\xA3\xA4\xA5"};
    LoadWords(words);
    for (const std::string& word : words) EXPECT_TRUE(wordBreak.IsWord(word)) << word.size();
    // One character less or more than the stored 40 must fail, which shows that the exact length
    // survives the split into several chains.
    EXPECT_FALSE(wordBreak.IsWord(std::string(39, '\xA1')));
    EXPECT_FALSE(wordBreak.IsWord(std::string(41, '\xA1')));
    // The start of the five-character word, not added as a word itself. The next lookup is a
    // character that occurs inside stored words but not as a word of its own.
    EXPECT_FALSE(wordBreak.IsWord("\xA1\xA2\xA3"));
    EXPECT_FALSE(wordBreak.IsWord(kKhwai));
}

TEST_F(CThaiWordBreakTest, MissingOrDamagedDictionariesStayEmpty) {
    EXPECT_TRUE(wordBreak.LoadDictionary());  // no file at all
    EXPECT_FALSE(wordBreak.IsLoaded());

    std::vector<uint8_t> cutData = DictionaryFile(2, 3, kChainData);
    // The size in the header now promises one byte more than the file holds.
    cutData.pop_back();
    const std::vector<uint8_t> whole = DictionaryFile(2, 3, kChainData);
    // 200 bytes end inside the 280-byte header.
    const std::vector<uint8_t> cutHeader(whole.begin(), whole.begin() + 200);
    std::vector<uint8_t> hugeSize = DictionaryFile(2, 3, kChainData);
    // The data size becomes 0xFFFFFFFF, while the check value, which covers words and nodes alone,
    // stays right. The load has to notice the size itself.
    hugeSize[272] = hugeSize[273] = hugeSize[274] = hugeSize[275] = 0xFF;
    const std::vector<std::vector<uint8_t>> damaged = {
        DictionaryFile(2, 3, kChainData, 8),  // wrong check value
        cutData,
        cutHeader,
        hugeSize,
        {},
    };
    for (const std::vector<uint8_t>& file : damaged) {
        // A good dictionary is loaded in every round, so the later misses prove that it was
        // dropped and not that it had never been there.
        WriteDictionary(DictionaryFile(2, 3, kChainData));
        ASSERT_TRUE(wordBreak.LoadDictionary());
        ASSERT_TRUE(wordBreak.IsWord("ab"));
        // Loading a damaged file drops the dictionary loaded before.
        WriteDictionary(file);
        EXPECT_TRUE(wordBreak.LoadDictionary());
        EXPECT_FALSE(wordBreak.IsLoaded());
        EXPECT_FALSE(wordBreak.IsWord("ab"));
        uint8_t output[4] = {9, 9, 9, 9};
        // Without a dictionary even the closing 0 is left out, so a caller must look at the
        // returned count before reading the output.
        EXPECT_EQ(wordBreak.Segment("ab", 0, output, 3, 0), 0);
        EXPECT_EQ(output[0], 9) << "nothing is written";
    }
}

TEST_F(CThaiWordBreakTest, BrokenTrieDataNeverReadsOutside) {
    // Offsets past the end, chains that run off the data, lists without a
    // terminator: lookups answer false and segmenting still ends.
    const std::vector<std::vector<uint8_t>> broken = {
        {0x3F, 0xFF, 0xFF, 0x40},
        {0x00, 0x00, 0x04, 0x40, 0x1F, 'a', 'b'},
        {0x00, 0x00, 0x04, 0x40, 'a', 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x40},
        {0x00, 0x00, 0x04, 0x40, 0x00, 'a'},
        {0x00},
    };
    for (const std::vector<uint8_t>& data : broken) {
        // The header matches the data in size and check value, so the load succeeds and the damage
        // is met during lookup.
        WriteDictionary(DictionaryFile(1, 1, data));
        ASSERT_TRUE(wordBreak.LoadDictionary());
        EXPECT_FALSE(wordBreak.IsWord("abab"));
        EXPECT_FALSE(wordBreak.IsWord("\xA1\xA1"));
        const std::vector<int> segments = Segments("\xA1\xA1\xA1 ab\xA1");
        int total = 0;
        for (const int length : segments) total += length;
        // The text has 3 + 1 + 2 + 1 = 7 bytes. Whatever the split, the segments must cover each
        // of them once.
        EXPECT_EQ(total, 7);
    }
}

TEST_F(CThaiWordBreakTest, SegmentsThaiWordsLatinRunsAndLineBreaks) {
    LoadWords({kKa, kNam, kKo, kKoKhai, kKhaiKhwai, kKoKhai + kKhwai, kKhwai + kNgu + kChan});
    const struct {
        const char* name;
        std::string text;
        uint32_t flags;
        std::vector<int> expected;
    } cases[] = {
        {"Latin letters and their space", "abc ", 0, {4}},
        {"two Latin words", "abc def", 0, {4, 3}},
        {"punctuation runs with letters", "a,b", 0, {3}},
        {"punctuation grouped apart", "a,b", CThaiWordBreak::kGroupPunctuation, {1, 1, 1}},
        {"two Thai words", kKa + kNam, 0, {2, 3}},
        {"CR LF between Thai words", kKa + "\r\n" + kNam, 0, {2, 2, 3}},
        // ko-khai | khwai-ngu-chan covers the text; the longest word,
        // ko-khai-khwai, would leave ngu and chan out of the dictionary.
        {"the better cover wins", kKoKhai + kKhwai + kNgu + kChan, 0, {2, 3}},
        // ko | khai-khwai is the better cover, but a one-byte segment takes
        // the word after it.
        {"one byte joins the next word", kKo + kKhaiKhwai, 0, {3}},
        {"Thai word and its space", kNam + " " + kKa, 0, {4, 2}},
    };
    // A space counts toward the segment before it, so "abc def" gives 4 and 3, while CR LF forms a
    // segment of two bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Segments(c.text, c.flags), c.expected);
    }
}

// When the output is full, segmenting stops and the rest of the text is not covered: one slot
// gives 4 for "abc ", two give 4 and 4. With no capacity or a null text the result is 0 and the
// output stays untouched.
TEST_F(CThaiWordBreakTest, CapacityLimitsTheSegments) {
    LoadWords({kKa});
    EXPECT_EQ(Segments("abc def ghi", 0, 1), std::vector<int>{4});
    EXPECT_EQ(Segments("abc def ghi", 0, 2), (std::vector<int>{4, 4}));
    uint8_t output[2] = {7, 7};
    EXPECT_EQ(wordBreak.Segment("abc", 0, output, 0, 0), 0);
    EXPECT_EQ(wordBreak.Segment(nullptr, 0, output, 1, 0), 0);
    EXPECT_EQ(output[0], 7);
}

TEST_F(CThaiWordBreakTest, LongRunsAreSplitAt255Bytes) {
    LoadWords({kKa});
    // Each length has to fit into one byte, so 600 letters become 255 + 255 + 90.
    EXPECT_EQ(Segments(std::string(600, 'x')), (std::vector<int>{255, 255, 90}));
}

TEST_F(CThaiWordBreakTest, SegmentLoadsTheDictionaryFirst) {
    WriteDictionary(CThaiDictionaryBuilder().Build());
    CThaiDictionaryBuilder builder;
    builder.AddWord(kKa);
    // Takes the place of the empty dictionary written above, so kKa is the one word known.
    WriteDictionary(builder.Build());
    EXPECT_FALSE(wordBreak.IsLoaded());
    // No explicit load comes before this call. The split into 2 and 2 needs the word kKa, so
    // Segment() must have read the file itself.
    EXPECT_EQ(Segments(kKa + kKa), (std::vector<int>{2, 2}));
    EXPECT_TRUE(wordBreak.IsLoaded());
}

// The classes come from a static function, so no dictionary or file service is needed. A class is
// a set of bits and can combine several: '.' has the 0x400 of '!' and 4 as well.
TEST(CThaiWordBreakClassTest, CharacterClasses) {
    const struct {
        uint8_t byte;
        uint32_t expected;
    } cases[] = {
        {0xA1, 0x20001},   {0xCE, 0x20001}, {0xE0, 0x1001},  {0xD3, 0x2001},   {0xD4, 0x101},
        {0xE7, 0x4101},    {0xE8, 0x8101},  {0xCF, 0x201},   {0xE6, 0x1},      {0xF0, 0x10001},
        {'5', 0x10002},    {'Q', 0x100002}, {'q', 0x200002}, {' ', 0x1000000}, {0xA0, 0x1000000},
        {0xDB, 0x2000000}, {'!', 0x400},    {'.', 0x404},    {0x91, 0x414},    {0x94, 0x424},
        {'[', 0x10},       {'}', 0x20},     {'?', 0x40},     {0x00, 0},        {0x7F, 0},
        {0xDD, 0},         {0xFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(CThaiWordBreak::GetCharClass(c.byte), c.expected);
    }
    // Counts over all 256 values, so a byte outside the table that gains or loses its class
    // changes the total of 219.
    int classified = 0;
    for (int byte = 0; byte < 256; ++byte)
        classified += CThaiWordBreak::GetCharClass(static_cast<uint8_t>(byte)) != 0;
    EXPECT_EQ(classified, 256 - 32 - 5);  // all but 00-1F, 7F, DD, DE, FE, FF
}

}  // namespace
