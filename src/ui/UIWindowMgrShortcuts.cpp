/*
 * Keeps the shortcut slots and skill use levels of the current character in the settings store,
 * and turns numbers into display text. Loading and saving the slots build the key path and value
 * names with the same helpers, so a change to a helper loses the values already stored. Those
 * helpers take the server name, service type and character id from the client state, which must be
 * filled in before a call. Use levels live under a separate key and are only read here. The two
 * thousands formatters share one grouping routine.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CSkillInfo.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "ui/UIWindowMgr.h"

namespace {

using platform::RegistryRoot;

constexpr char kShortcutSubkey[] = "\\ShortcutItem\\";
constexpr char kSkillUseLevelSubkey[] = "\\SkillUseLevelInfo";
// Servers of the test flavour share one subkey named in Hangul.
constexpr char kTestServerName[] = "테스트";
constexpr char kItemValueStem[] = "SITEM";
constexpr char kLevelValueStem[] = "S_SKILL_USE_LEVEL";
// Name given to a slot that has no usable stored text.
constexpr char kNoItem[] = "nothing";
constexpr char kSkillItemMark = '#';
// Item texts are stored as fixed 32-byte string values.
constexpr size_t kItemTextSize = 32;
constexpr int32_t kSlotsPerPage = 9;

// Inclusive bounds of the skill ids that LoadSkillUseLevels reads; the player range starts at 1,
// and ids between the ranges are not looked up.
constexpr int32_t kLastPlayerSkill = 5389;
constexpr int32_t kFirstHomunSkill = 8000;
constexpr int32_t kLastHomunSkill = 8044;
constexpr int32_t kFirstCompanionSkill = 8200;
constexpr int32_t kLastCompanionSkill = 8457;

// A server whose name merely contains the test name also gets the shared subkey.
std::string ShortcutKeyPath() {
    const std::string& server = GetClientState().m_serverName;
    const bool testServer = server.find(kTestServerName) != std::string::npos;
    return std::string(kProductRegistryKey) + kShortcutSubkey + (testServer ? kTestServerName : server);
}

std::string SkillUseLevelKeyPath() { return std::string(kProductRegistryKey) + kSkillUseLevelSubkey; }

// Stem + slot, service type and character id, in decimal without separators.
std::string SlotValueName(const char* stem, int32_t slot) {
    // Slot 4, service type 1 and character id 150000 give SITEM41150000 for the item stem.
    const CClientState& state = GetClientState();
    return stem + std::to_string(slot) + std::to_string(state.m_serviceType) + std::to_string(state.m_gid);
}

// A stored item text; a value longer than the 32-byte field counts as missing.
std::optional<std::string> ReadItemText(const platform::SettingsStore& store, const std::string& path,
                                        const std::string& name) {
    const std::optional<platform::RegistryValue> value =
        store.QueryValue(RegistryRoot::LocalMachine, path, name);
    if (!value || value->data.size() > kItemTextSize) return std::nullopt;
    // The text ends at the first zero byte, or at the end of the data when the text fills the
    // whole field.
    const auto end = std::find(value->data.begin(), value->data.end(), uint8_t{0});
    return std::string(value->data.begin(), end);
}

// Pads with zeros to 32 bytes and cuts a longer text there. A text of 32 bytes or more leaves no
// terminator, which ReadItemText accepts.
platform::RegistryValue ItemTextValue(const std::string& text) {
    platform::RegistryValue value{platform::REG_SZ, std::vector<uint8_t>(kItemTextSize, 0)};
    std::copy_n(text.begin(), std::min(text.size(), kItemTextSize), value.data.begin());
    return value;
}

// A missing level reads as 0, the same as a stored 0.
int32_t ReadLevel(const platform::SettingsStore& store, const std::string& path, const std::string& name) {
    return static_cast<int32_t>(
        platform::ReadDword(store, RegistryRoot::LocalMachine, path, name).value_or(0));
}

// The digits of `magnitude` in groups of three, joined by ",".
std::string GroupDigits(uint64_t magnitude) {
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits left, this one included, is a
        // multiple of three: 1234567 gets commas at i = 1 and i = 4 and becomes 1,234,567. The
        // test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string SignedGroups(bool negative, uint64_t magnitude, bool plusSign) {
    const std::string grouped = GroupDigits(magnitude);
    if (negative) return "-" + grouped;
    // Zero gets no plus sign.
    if (plusSign && magnitude != 0) return "+" + grouped;
    return grouped;
}

}  // namespace

// Without a stored key the slots in memory stay as they are.
void UIWindowMgr::LoadShortcutItems() {
    const platform::SettingsStore& store = platform::GetSettings();
    const std::string path = ShortcutKeyPath();
    if (!store.KeyExists(RegistryRoot::LocalMachine, path)) return;

    CClientState& state = GetClientState();
    // All slots are emptied before the first is filled, so that entries from before the load
    // cannot count as repeats of loaded ones.
    for (int32_t slot = 0; slot < CClientState::kShortcutSlotCount; ++slot)
        state.SetShortcutItemName(kNoItem, slot);
    state.ClearShortcutSkillLevels();
    // The division puts slot 8 on page 0 and slot 9 on page 1.
    for (int32_t slot = 0; slot < CClientState::kShortcutSlotCount; ++slot) {
        // The page decides which slots the setters clear of a repeated entry.
        state.m_shortcutPage = static_cast<uint8_t>(slot / kSlotsPerPage);
        const std::optional<std::string> text =
            ReadItemText(store, path, SlotValueName(kItemValueStem, slot));
        const int32_t level = ReadLevel(store, path, SlotValueName(kLevelValueStem, slot));
        // A text beginning with '#' is set together with its level in one call; another text, or
        // none, is set by name and its level separately. The test for an empty text must come
        // before front().
        if (text && !text->empty() && text->front() == kSkillItemMark) {
            state.SetShortcutItem(text->c_str(), level, slot);
        } else {
            state.SetShortcutItemName(text ? text->c_str() : kNoItem, slot);
            state.SetShortcutSkillLevel(level, slot);
        }
    }
    state.m_shortcutPage = 0;
}

// Writes each slot, including those without an item, so that older values are overwritten. If the
// key cannot be created, nothing is written.
void UIWindowMgr::SaveShortcutItems() {
    platform::SettingsStore& store = platform::GetSettings();
    const std::string path = ShortcutKeyPath();
    if (!store.CreateKey(RegistryRoot::LocalMachine, path)) return;

    const CClientState& state = GetClientState();
    for (int32_t slot = 0; slot < CClientState::kShortcutSlotCount; ++slot) {
        store.SetValue(RegistryRoot::LocalMachine, path, SlotValueName(kItemValueStem, slot),
                       ItemTextValue(state.GetShortcutItemName(slot)));
        platform::WriteDword(store, RegistryRoot::LocalMachine, path, SlotValueName(kLevelValueStem, slot),
                             static_cast<uint32_t>(state.GetShortcutSkillLevel(slot)));
    }
}

// Each value name is the skill's id name followed by the character id; neither the name nor the
// path holds the server, unlike those of the shortcut slots.
void UIWindowMgr::LoadSkillUseLevels() {
    const platform::SettingsStore& store = platform::GetSettings();
    const std::string path = SkillUseLevelKeyPath();
    if (!store.KeyExists(RegistryRoot::LocalMachine, path)) return;

    CClientState& state = GetClientState();
    const std::string character = std::to_string(state.m_gid);
    const auto read = [&](int32_t skillId) {
        return platform::ReadDword(store, RegistryRoot::LocalMachine, path,
                                   GetSkillIdNameById(skillId) + character);
    };
    for (int32_t skillId = 1; skillId <= kLastPlayerSkill; ++skillId) {
        const std::optional<uint32_t> level = read(skillId);
        // A stored level counts only for a skill that IsLevelUseSkillById accepts. For the others
        // the level is set to 0, which also clears one held from before.
        const bool chosen = level.has_value() && IsLevelUseSkillById(skillId);
        state.m_skillBundle.SetUseLevel(skillId, chosen ? static_cast<int32_t>(*level) : 0);
    }
    // These two ranges take a stored level without that test; a missing one becomes 0.
    for (int32_t skillId = kFirstHomunSkill; skillId <= kLastHomunSkill; ++skillId)
        state.SetHomunSkillLevel(skillId, static_cast<int32_t>(read(skillId).value_or(0)));
    for (int32_t skillId = kFirstCompanionSkill; skillId <= kLastCompanionSkill; ++skillId)
        state.SetMercenarySkillLevel(skillId, static_cast<int32_t>(read(skillId).value_or(0)));
}

// plusSign matters only when separate is set: 1500 with both gives +1,500, and without separate it
// gives 1500.
std::string UIWindowMgr::FormatThousands(int32_t value, bool separate, bool plusSign) {
    if (!separate) return std::to_string(value);
    // Widened before negation, because the smallest 32-bit value has no positive counterpart in 32
    // bits; here it becomes 2147483648.
    const int64_t wide = value;
    return SignedGroups(wide < 0, static_cast<uint64_t>(wide < 0 ? -wide : wide), plusSign);
}

std::string UIWindowMgr::FormatThousands64(int64_t value, bool plusSign) {
    // Negated in unsigned arithmetic so that the smallest value has a magnitude too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return SignedGroups(value < 0, magnitude, plusSign);
}

// Takes the last digits of the value padded with zeros to ten: 42 with digits 4 gives 0042, and
// 12345 with digits 3 gives 345. With digits 0 or less the plain number is returned, and above ten
// no further zeros are added.
std::string IntToStr(int32_t value, int32_t digits) {
    if (digits <= 0) return std::to_string(value);
    char text[16];
    std::snprintf(text, sizeof(text), "%.10d", value);
    const std::string padded = text;
    const size_t keep = static_cast<size_t>(digits);
    return padded.size() > keep ? padded.substr(padded.size() - keep) : padded;
}
