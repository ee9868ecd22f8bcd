#pragma once

#include "framework/CLanguage.h"
#include "framework/CThaiWordBreak.h"

// The language object of the Thai service: CLanguage with the Thai word-break
// dictionary, which it loads when it is made.
class CLanguageTH final : public CLanguage {
public:
    CLanguageTH();

    CThaiWordBreak& GetWordBreak() { return m_wordBreak; }

private:
    CThaiWordBreak m_wordBreak;
};
