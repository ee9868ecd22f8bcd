#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The process-wide list of unwanted chat words. Stand-in: it notes which word
// file it was asked to load; the chat subsystem adds reading the words and
// the text test and masking.
class CMannerFilter {
public:
    static CMannerFilter& GetInstance();

    // Loads the word list of `fileName`.
    bool Load(std::string_view fileName);

    // Stand-in: no word file is read yet; a text holds a listed word when it
    // contains one given to AddWord. Filtering leaves every text as it is.
    bool HasBadWord(std::string_view text) const;
    void AddWord(std::string_view word) { m_words.emplace_back(word); }
    void ClearWords() { m_words.clear(); }
    std::string FilterText(std::string_view text) const;

    const std::string& GetLoadedFileName() const { return m_loadedFileName; }
    int32_t GetLoadCount() const { return m_loadCount; }

private:
    std::string m_loadedFileName;
    std::vector<std::string> m_words;
    int32_t m_loadCount = 0;
};
