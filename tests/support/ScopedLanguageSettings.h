#pragma once

#include "framework/CLanguage.h"

namespace testkit {

// Sets the process-wide language settings for a scope and puts the previous
// ones back afterwards.
class ScopedLanguageSettings {
public:
    ScopedLanguageSettings(int languageKind, int serviceType, bool charsetTags, CLanguage* current = nullptr)
        : m_saved(GetLanguageSettings()) {
        LanguageSettings& settings = GetLanguageSettings();
        settings.languageKind = languageKind;
        settings.serviceType = serviceType;
        settings.layoutCodePage = charsetTags;
        settings.current = current;
    }
    ~ScopedLanguageSettings() { GetLanguageSettings() = m_saved; }

    ScopedLanguageSettings(const ScopedLanguageSettings&) = delete;
    ScopedLanguageSettings& operator=(const ScopedLanguageSettings&) = delete;

private:
    LanguageSettings m_saved;
};

}  // namespace testkit
