#include "script/ServiceTypeFunctions.h"

#include <algorithm>
#include <array>

#include "framework/CLanguage.h"
#include "platform/CodePage.h"

namespace {

constexpr int kMainServiceType = 0;

constexpr std::array<uint32_t, 5> kSpecialLookAccounts = {100001, 100002, 100003, 100004, 100005};

bool IsMainService() { return GetLanguageSettings().serviceType == kMainServiceType; }

// Letters move 13 places within their case and digits d become 9 - d: each
// pair swaps, so applying the substitution twice gives the byte back.
char SubstituteByte(char byte) {
    if (byte >= 'a' && byte <= 'z') return static_cast<char>('a' + (byte - 'a' + 13) % 26);
    if (byte >= 'A' && byte <= 'Z') return static_cast<char>('A' + (byte - 'A' + 13) % 26);
    if (byte >= '0' && byte <= '9') return static_cast<char>('9' - (byte - '0'));
    return byte;
}

}  // namespace

char* ScrambleName(char* text) {
    if (text == nullptr || !IsMainService()) return text;
    for (char* at = text; *at != '\0'; ++at) {
        // The second byte of a double-byte character may look like a letter.
        if (platform::IsLeadByte(platform::kCodePageKorean, static_cast<uint8_t>(*at))) {
            if (at[1] == '\0') break;
            ++at;
            continue;
        }
        *at = SubstituteByte(*at);
    }
    return text;
}

bool IsSpecialLookAid(uint32_t accountId) {
    if (!IsMainService()) return false;
    return std::find(kSpecialLookAccounts.begin(), kSpecialLookAccounts.end(), accountId) !=
           kSpecialLookAccounts.end();
}
