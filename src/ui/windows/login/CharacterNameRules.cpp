/*
 * Checks a character name against reserved words, using one code-page-aware search and two plain
 * searches on a lowercased copy.
 */
#include "ui/windows/login/CharacterNameRules.h"

#include <cstddef>
#include <cstdint>

#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/StringUtils.h"

namespace {

constexpr std::string_view kReservedLatinName = "kestrel";
constexpr std::string_view kBracketGm = "[gm";
constexpr size_t kBracketGmStarts = 3;

}  // namespace

bool ContainsAtCharStart(std::string_view text, std::string_view needle) {
    const uint32_t codePage = GetLanguageSettings().codePage;
    for (size_t offset = 0; offset < text.size(); offset = platform::NextCharOffset(codePage, text, offset)) {
        // Near the end of the text compare sees only the bytes left, so a shorter remainder just
        // fails to match.
        if (text.compare(offset, needle.size(), needle) == 0) return true;
    }
    return false;
}

bool IsReservedCharacterName(const std::string& name) {
    if (ContainsAtCharStart(name, kReservedHangulCharacterName)) return true;
    std::string lower = name;
    MakeLowerString(lower);
    if (lower.find(kReservedLatinName) != std::string::npos) return true;
    // Only starts 0 to 2 count: "ab[GM" is refused, while "abc[GM" passes this check.
    for (size_t start = 0; start < kBracketGmStarts && start < lower.size(); ++start) {
        if (lower.compare(start, kBracketGm.size(), kBracketGm) == 0) return true;
    }
    return false;
}
