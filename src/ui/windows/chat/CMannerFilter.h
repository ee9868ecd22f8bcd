#pragma once

#include <string>
#include <string_view>
#include <vector>

// The process-wide list of unwanted words, read from a word file, with a test
// for them and their masking with '*'. Texts are in the client's code page;
// a double-byte character counts as one character. Letter case is ignored
// when looking for a word (ASCII letters only), but masking replaces only an
// occurrence with the word's own case. Words inside item links
// ("<ITEML>...</ITEML>") are not looked at.
class CMannerFilter {
public:
    // Texts longer than this are cut to it before masking.
    static constexpr size_t kMaxTextLength = 2047;

    static CMannerFilter& GetInstance();

    // Replaces the word list with the lines of the word file `fileName`.
    // Lines starting with "//" and lines of only blanks are skipped; a word
    // keeps its leading blanks. False, with an empty list, when the file
    // cannot be read.
    bool Load(std::string_view fileName);

    // False when a listed word starts anywhere in `text` outside item links.
    bool IsCleanText(std::string_view text) const;
    bool HasBadWord(std::string_view text) const { return !IsCleanText(text); }

    // Masks the listed words of `text` in place, one '*' per character of
    // the word.
    void FilterTextInPlace(std::string& text) const;
    std::string FilterText(std::string_view text) const;
    // `text` with its listed words masked; a clean text comes back whole
    // (not cut to the masking limit).
    std::string MaskedText(std::string_view text) const {
        return HasBadWord(text) ? FilterText(text) : std::string(text);
    }

    // Adds one word to the list (lower-cased like the words of the file).
    void AddWord(std::string_view word);
    void ClearWords() { m_words.clear(); }
    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    // The listed word that starts at `offset` of the lower-cased text, or
    // null.
    const std::string* WordAt(std::string_view lowerText, size_t offset) const;
    // `offset`, or the end of the item link that starts there.
    static size_t SkipItemLink(std::string_view lowerText, size_t offset);

    std::vector<std::string> m_words;
};
