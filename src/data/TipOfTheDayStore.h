#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The short tips of the tip-of-the-day window, read from a plain text file
// the first time they are needed: a line feed ends a line, "#" ends a line
// and the tip; text after the last "#" is dropped.
class TipOfTheDayStore {
public:
    using Tip = std::vector<std::string>;

    // The process-wide store.
    static TipOfTheDayStore& GetInstance();

    // The tip at the index; the first tip when the index is negative or not
    // below the count; an empty tip when the store is empty.
    const Tip& GetTip(int32_t index);
    int32_t GetCount();

    // For service type 19: set while the player has chosen language 1 at
    // login, which picks "tipoftheday.txt" over "tipOfTheday_Eng.txt".
    void SetLanguageOneChosen(bool chosen) { m_languageOneChosen = chosen; }
    // Empties the store so that the next use loads again (start-up and tests).
    void Reset();

    // The tips of a file's bytes.
    static std::vector<Tip> ParseTips(std::string_view text);

private:
    void Load();
    // The file's bytes; false when the service's file is missing.
    bool ReadServiceFile(std::string& text) const;

    uint8_t m_loaded = 0;
    std::vector<Tip> m_tips;
    bool m_languageOneChosen = false;
};
