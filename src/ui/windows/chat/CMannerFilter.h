#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The process-wide list of unwanted chat words. Stand-in: it notes which word
// file it was asked to load; the chat subsystem adds reading the words and
// the text test and masking.
class CMannerFilter {
public:
    static CMannerFilter& GetInstance();

    // Loads the word list of `fileName`.
    bool Load(std::string_view fileName);

    // Stand-in: no word list is read yet, so no text holds a listed word and
    // filtering leaves every text as it is.
    bool HasBadWord(std::string_view text) const;
    std::string FilterText(std::string_view text) const;

    const std::string& GetLoadedFileName() const { return m_loadedFileName; }
    int32_t GetLoadCount() const { return m_loadCount; }

private:
    std::string m_loadedFileName;
    int32_t m_loadCount = 0;
};
