#pragma once

#include "framework/CLanguage.h"

// The language object of the Arabic service: it edits and talks to the input
// method exactly as CLanguage does.
class CLanguageARB final : public CLanguage {
public:
    CLanguageARB() = default;
};
