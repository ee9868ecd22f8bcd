/*
 * Checks and masks text against a list of words held in one shared object. Load fills the list in
 * lower case; IsCleanText and FilterTextInPlace then walk a lower-case copy of the text, stepping
 * over item links and trying the words at each position. The first stops at a match, the second
 * puts asterisks into the caller's string and goes on. Load has to come first, because an empty
 * list accepts every text and masks nothing.
 */
#include "ui/windows/chat/CMannerFilter.h"

#include <cstdint>

#include "platform/CodePage.h"
#include "platform/Services.h"
#include "resource/CCommonObject.h"

namespace {

// In lower case because the tags are sought in lowered text.
constexpr std::string_view kMannerLinkOpenTag = "<iteml>";
constexpr std::string_view kMannerLinkCloseTag = "</iteml>";
// Word-file lines: every non-empty line, comments dropped.
constexpr int kMannerLineMode = 1;

// The client's code page, which is also the ANSI code page of the text
// conversions.
uint32_t MannerCodePage() { return platform::GetServices().codePage; }

// Single-byte upper-case ASCII letters become lower case; double-byte
// characters stay as they are.
std::string MannerLowerCase(std::string_view text) {
    const uint32_t codePage = MannerCodePage();
    std::string lower(text);
    for (size_t offset = 0; offset < lower.size();) {
        const size_t next = platform::NextCharOffset(codePage, lower, offset);
        // Only one-byte characters are changed, since the second byte of a double-byte one can lie
        // in A to Z too. The length stays the same.
        if (next == offset + 1 && lower[offset] >= 'A' && lower[offset] <= 'Z') lower[offset] += 'a' - 'A';
        offset = next;
    }
    return lower;
}

size_t MannerCharCount(std::string_view text) {
    const uint32_t codePage = MannerCodePage();
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset = platform::NextCharOffset(codePage, text, offset)) ++count;
    return count;
}

size_t MannerAdvanceChars(std::string_view text, size_t offset, size_t count) {
    const uint32_t codePage = MannerCodePage();
    for (size_t i = 0; i < count && offset < text.size(); ++i) offset = platform::NextCharOffset(codePage, text, offset);
    return offset;
}

bool MannerIsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Replaces the first occurrence of `word` in `target`, compared exactly as
// Unicode text, by `stars` times '*'. False when `target` does not hold it.
bool MannerMaskFirstOccurrence(std::string& target, std::string_view word, size_t stars) {
    const uint32_t ansiCodePage = MannerCodePage();
    const std::u16string wideTarget = platform::CodePageToUtf16(ansiCodePage, target);
    const std::u16string wideWord = platform::CodePageToUtf16(ansiCodePage, word);
    const size_t found = wideTarget.find(wideWord);
    // An empty word would be found at 0, so it is refused here. Otherwise "a badword" with "bad"
    // and 3 stars becomes "a ***word".
    if (wideWord.empty() || found == std::u16string::npos) return false;
    std::u16string masked = wideTarget.substr(0, found);
    masked.append(stars, u'*');
    masked.append(wideTarget, found + wideWord.size());
    target = platform::Utf16ToCodePage(ansiCodePage, masked);
    return true;
}

}  // namespace

CMannerFilter& CMannerFilter::GetInstance() {
    static CMannerFilter filter;
    return filter;
}

bool CMannerFilter::Load(std::string_view fileName) {
    m_words.clear();
    CCommonObject reader;
    std::vector<char*> lines;
    const bool loaded = reader.LoadTextLines(lines, fileName, kMannerLineMode);
    for (const char* line : lines) {
        if (line != nullptr) AddWord(line);
    }
    return loaded;
}

void CMannerFilter::AddWord(std::string_view word) {
    // An empty word is a prefix of everything, so a stored one would match at every position.
    if (MannerIsBlankLine(word)) return;
    m_words.push_back(MannerLowerCase(word));
}

size_t CMannerFilter::SkipItemLink(std::string_view lowerText, size_t offset) {
    const size_t open = lowerText.find(kMannerLinkOpenTag, offset);
    const size_t close = lowerText.find(kMannerLinkCloseTag, offset);
    // A link counts only when it opens exactly at offset and is closed later; an unchanged offset
    // tells the caller there is none. For "<iteml>abc</iteml>" at 0 the close tag is at 10 and the
    // result is 18.
    if (open != offset || close == std::string_view::npos) return offset;
    return close + kMannerLinkCloseTag.size();
}

const std::string* CMannerFilter::WordAt(std::string_view lowerText, size_t offset) const {
    const std::string_view rest = lowerText.substr(offset);
    for (const std::string& word : m_words) {
        // The first match in list order wins, even if a longer word also fits.
        if (rest.starts_with(word)) return &word;
    }
    return nullptr;
}

bool CMannerFilter::IsCleanText(std::string_view text) const {
    if (m_words.empty()) return true;
    const std::string lower = MannerLowerCase(text);
    const uint32_t codePage = MannerCodePage();
    size_t offset = 0;
    while (offset < lower.size()) {
        const size_t afterLink = SkipItemLink(lower, offset);
        if (afterLink != offset) {
            offset = afterLink;
            continue;
        }
        if (WordAt(lower, offset) != nullptr) return false;
        // Whole-character steps keep a match from starting in the middle of a double-byte
        // character.
        offset = platform::NextCharOffset(codePage, lower, offset);
    }
    return true;
}

void CMannerFilter::FilterTextInPlace(std::string& text) const {
    if (m_words.empty()) return;
    // Cut before lowering, so both strings start with equal length; with an empty word list this
    // is not reached.
    if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
    const std::string lower = MannerLowerCase(text);
    const uint32_t codePage = MannerCodePage();
    size_t offset = 0;
    while (offset < lower.size()) {
        const size_t afterLink = SkipItemLink(lower, offset);
        if (afterLink != offset) {
            offset = afterLink;
            continue;
        }
        const std::string* word = WordAt(lower, offset);
        if (word == nullptr) {
            offset = platform::NextCharOffset(codePage, lower, offset);
            continue;
        }
        const size_t characters = MannerCharCount(*word);
        // One star per character, not per byte, can make text shorter than lower, so the word is
        // searched for again instead of being replaced at offset. In "badbad" the first pass
        // leaves "***bad" and the second finds the remaining one.
        if (MannerMaskFirstOccurrence(text, *word, characters)) {
            offset = MannerAdvanceChars(lower, offset, characters);
        } else {
            offset = platform::NextCharOffset(codePage, lower, offset);
        }
    }
}

std::string CMannerFilter::FilterText(std::string_view text) const {
    std::string copy(text);
    FilterTextInPlace(copy);
    return copy;
}
