#include "data/TipOfTheDayStore.h"

#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "resource/CFile.h"

namespace {

constexpr int32_t kServiceMain = 0;
constexpr int32_t kServiceWithLanguageChoice = 19;

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& name, bool inDataFolder, bool diskOnly, std::string& text) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead, inDataFolder, diskOnly)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* bytes = size > 0 ? file.Advance(size) : nullptr;
    text.assign(reinterpret_cast<const char*>(bytes), bytes != nullptr ? size : 0);
    return true;
}

}  // namespace

TipOfTheDayStore& TipOfTheDayStore::GetInstance() {
    static TipOfTheDayStore store;
    return store;
}

const TipOfTheDayStore::Tip& TipOfTheDayStore::GetTip(int32_t index) {
    Load();
    static const Tip kEmptyTip;
    if (m_tips.empty()) return kEmptyTip;
    if (index < 0 || static_cast<size_t>(index) >= m_tips.size()) return m_tips.front();
    return m_tips[static_cast<size_t>(index)];
}

int32_t TipOfTheDayStore::GetCount() {
    Load();
    return static_cast<int32_t>(m_tips.size());
}

void TipOfTheDayStore::Reset() {
    m_loaded = 0;
    m_tips.clear();
}

void TipOfTheDayStore::Load() {
    if (m_loaded) return;
    // A failed load is not retried.
    m_loaded = 1;
    std::string text;
    if (ReadServiceFile(text)) m_tips = ParseTips(text);
}

bool TipOfTheDayStore::ReadServiceFile(std::string& text) const {
    const int32_t serviceType = GetClientState().m_serviceType;
    if (serviceType == kServiceMain) return ReadWholeFile("tipOfTheday.txt", false, true, text);
    if (serviceType == kServiceWithLanguageChoice) {
        const char* name = m_languageOneChosen ? "tipoftheday.txt" : "tipOfTheday_Eng.txt";
        return ReadWholeFile(name, false, true, text);
    }
    const CLanguage* language = GetLanguageSettings().current;
    const std::string name = language != nullptr ? language->GetLangFilePath("tipofday.txt") : "tipofday.txt";
    if (!CFile::IsExist(name)) return false;
    return ReadWholeFile(name, true, false, text);
}

std::vector<TipOfTheDayStore::Tip> TipOfTheDayStore::ParseTips(std::string_view text) {
    std::vector<Tip> tips;
    Tip tip;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '#') continue;
        tip.emplace_back(text.substr(lineStart, i - lineStart));
        lineStart = i + 1;
        if (text[i] == '#') {
            tips.push_back(std::move(tip));
            tip.clear();
        }
    }
    return tips;
}
