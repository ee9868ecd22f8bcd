#include "ui/windows/guild/GuildRecords.h"

#include <algorithm>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Services.h"

namespace {

// The conversion buffer of each text holds this many UTF-16 code units.
constexpr size_t kGuildWideTextLimit = 260;

std::u16string GuildNameToWide(const std::string& text) {
    std::u16string wide = platform::CodePageToUtf16(platform::GetServices().codePage, text);
    if (wide.size() > kGuildWideTextLimit) wide.resize(kGuildWideTextLimit);
    return wide;
}

}  // namespace

uint32_t GUILD_POSITION_RECORD::ModeWord() const {
    uint32_t mode = 0;
    if (canInvite != 0) mode |= kInviteBit;
    if (canExpel != 0) mode |= kExpelBit;
    if (thirdRight != 0) mode |= kThirdRightBit;
    return mode;
}

void GUILD_POSITION_RECORD::SetModeWord(uint32_t mode) {
    canInvite = (mode & kInviteBit) != 0 ? 1 : 0;
    canExpel = (mode & kExpelBit) != 0 ? 1 : 0;
    thirdRight = (mode & kThirdRightBit) != 0 ? 1 : 0;
}

bool CompareWideLess(const std::string& first, const std::string& second) {
    const std::u16string a = GuildNameToWide(first);
    const std::u16string b = GuildNameToWide(second);
    // char16_t is unsigned, so the lexicographic order is the code unit order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}
