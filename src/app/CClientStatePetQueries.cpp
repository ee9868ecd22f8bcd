// Pet, hotkey, title and emotion queries of the client state: each wraps one
// function of the main script state and keeps its preset answer when the
// call fails.

#include <cstring>
#include <iterator>
#include <string>

#include "app/CClientState.h"
#include "resource/CResourceCache.h"
#include "resource/StringUtils.h"
#include "script/CLuaBridge.h"

namespace {

// The hotkey set whose script list has reserved positions, and those positions.
constexpr int32_t kReservedHotKeySet = 1;
constexpr int32_t kFirstReservedHotKeyPos = 30;
constexpr int32_t kReservedHotKeyPositions[] = {30, 33, 34, 36, 43, 45, 53, 58};

bool IsReservedHotKeyPos(int32_t set, int32_t position) {
    if (set != kReservedHotKeySet) return false;
    for (int32_t reserved : kReservedHotKeyPositions) {
        if (position == reserved) return true;
    }
    return false;
}

// The longest word that the chat splitter keeps.
constexpr size_t kClientStatePetQueriesMaxWordLength = 1023;

bool IsWhiteSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// The first word of a chat text, as the chat command splitter gives it:
// false when the text has no word, when the first word begins with "//" or
// when it is longer than a word may be.
bool FirstWord(const char* text, std::string& word) {
    const char* at = text;
    while (*at != '\0' && IsWhiteSpace(*at)) ++at;
    if (*at == '\0' || (at[0] == '/' && at[1] == '/')) return false;
    const char* end = at;
    while (*end != '\0' && !IsWhiteSpace(*end)) ++end;
    if (static_cast<size_t>(end - at) > kClientStatePetQueriesMaxWordLength) return false;
    word.assign(at, end);
    return true;
}

// Copies `text` into `buffer` of `bufferSize` bytes, cut to fit, always terminated.
void CopyBounded(const char* text, char* buffer, size_t bufferSize) {
    if (buffer == nullptr || bufferSize == 0) return;
    const size_t length = strnlen(text, bufferSize - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// A condition bucket: values from `first` to `last` get `level` and `text`.
struct PetBucket {
    int32_t first;
    int32_t last;
    int32_t level;
    const char* text;
};

constexpr PetBucket kHungerBuckets[] = {
    {0, 10, 0, "배고픔"},  {11, 25, 1, "출출함"},       {26, 75, 2, "보통"},
    {76, 90, 3, "배부름"}, {91, 100, 4, "아주 배부름"},
};
constexpr const char* kUnknownHungerText = "몰라요.";

// The intimacy texts go by the raw value (0-1000).
constexpr PetBucket kIntimacyTextBuckets[] = {
    {0, 100, 0, "서먹서먹함"}, {101, 250, 1, "어색함"},  {251, 750, 2, "보통"},
    {751, 900, 3, "친함"},     {901, 1000, 4, "절친함"},
};
constexpr const char* kUnknownIntimacyText = "저는 모릅니다아아아.";

const PetBucket* FindBucket(const PetBucket* buckets, size_t count, int32_t value) {
    for (size_t i = 0; i < count; ++i) {
        if (value >= buckets[i].first && value <= buckets[i].last) return &buckets[i];
    }
    return nullptr;
}

int32_t HungerBucketLevel(int32_t value) {
    const PetBucket* bucket = FindBucket(kHungerBuckets, std::size(kHungerBuckets), value);
    return bucket != nullptr ? bucket->level : 0;
}

constexpr const char* kDefaultPetAccActName = "몬스터\\chocho_방독면.act";
constexpr const char* kDefaultPetIllustName = "UserInterface\\illust\\PET_NOIMAGE.bmp";

}  // namespace

bool CClientState::GetEmotionByText(const char* text) {
    if (text == nullptr) return false;
    std::string word;
    if (!FirstWord(text, word)) return false;
    MakeLowerString(word);
    int32_t emotion = -1;
    if (m_luaState == nullptr) return false;
    if (!m_luaState->CallFunc("ReqEmotionByMsgStr", "s>d", word.c_str(), &emotion)) return false;
    return emotion >= 0;
}

CClientState::HOTKEY_RECORD CClientState::GetHotKey(int32_t set, int32_t index) {
    HOTKEY_RECORD record;
    if (m_luaState == nullptr) return record;
    int32_t keyCode = 0;
    int32_t modifier = 0;
    const char* keyName = nullptr;
    const char* description = nullptr;
    if (!m_luaState->CallFunc("GetHotKey", "dd>ddss", set + 1, index, &keyCode, &modifier, &keyName,
                              &description)) {
        return record;
    }
    record.keyCode = keyCode;
    record.modifier = modifier;
    if (keyName != nullptr) record.keyName = keyName;
    if (description != nullptr) record.description = description;
    return record;
}

int32_t CClientState::GetOriginalHotKeyListSize(int32_t set) {
    int32_t size = 0;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetOriginalHotKeyListSize", "d>d", set + 1, &size);
    return size - CountReservedHotKeys(set, size);
}

int32_t CClientState::GetHotKeyListPos(int32_t set, int32_t index) {
    int32_t position = index + CountReservedHotKeys(set, index);
    while (IsReservedHotKeyPos(set, position)) ++position;
    int32_t size = 0;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetOriginalHotKeyListSize", "d>d", set + 1, &size);
    return position < size ? position : -1;
}

// Each reserved position below the count is skipped, and the list grows by
// one for it, so a later reserved position may fall below the grown count.
int32_t CClientState::CountReservedHotKeys(int32_t set, int32_t count) const {
    if (set != kReservedHotKeySet) return 0;
    int32_t reserved = 0;
    for (int32_t position = kFirstReservedHotKeyPos; position < count; ++position) {
        if (IsReservedHotKeyPos(set, position)) {
            ++reserved;
            ++count;
        }
    }
    return reserved;
}

const char* CClientState::GetPetName(int32_t petClass) {
    const char* name = nullptr;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetPetName", "d>s", petClass, &name);
    return name;
}

const char* CClientState::GetPetString(int32_t petClass) {
    const char* text = nullptr;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetPetString", "d>s", petClass, &text);
    return text;
}

int32_t CClientState::GetPetFood(int32_t petClass) {
    int32_t food = -1;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetPetFood", "d>d", petClass, &food);
    return food;
}

int32_t CClientState::GetPetJobByEggItem(int32_t eggItemId) {
    int32_t petClass = -1;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetPetJTID_by_PetEggITID", "d>d", eggItemId, &petClass);
    return petClass;
}

const char* CClientState::GetPetAccActName(int32_t accessoryId) {
    const char* name = nullptr;
    if (m_luaState == nullptr || !m_luaState->CallFunc("GetPetAccActName", "d>s", accessoryId, &name)) {
        return kDefaultPetAccActName;
    }
    if (name == nullptr || !CResourceCache::GetInstance().IsExist(name)) return kDefaultPetAccActName;
    return name;
}

void CClientState::GetPetIllustName(int32_t petClass, int32_t /*unused*/, char* buffer, size_t bufferSize) {
    const char* name = nullptr;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetPetIllustName_V3", "db>s", petClass, 1, &name);
    CopyBounded(name != nullptr ? name : kDefaultPetIllustName, buffer, bufferSize);
}

bool CClientState::IsPetAccessory(int32_t itemId) {
    bool accessory = false;
    if (m_luaState != nullptr) m_luaState->CallFunc("IsPetAccessory", "d>b", itemId, &accessory);
    return accessory;
}

std::string CClientState::GetTitleString(int32_t titleId) {
    const char* title = nullptr;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetTitleString", "d>s", titleId, &title);
    return title != nullptr ? std::string(title) : std::string();
}

int32_t CClientState::GetPetHungerLevel(int32_t hunger) const { return HungerBucketLevel(hunger); }

// The intimacy level buckets the raw intimacy divided by 10 like the hunger.
int32_t CClientState::GetPetIntimacyLevel(int32_t intimacy) const { return HungerBucketLevel(intimacy / 10); }

void CClientState::GetPetHungerText(int32_t hunger, char* buffer, size_t bufferSize) const {
    const PetBucket* bucket = FindBucket(kHungerBuckets, std::size(kHungerBuckets), hunger);
    CopyBounded(bucket != nullptr ? bucket->text : kUnknownHungerText, buffer, bufferSize);
}

void CClientState::GetPetIntimacyText(int32_t intimacy, char* buffer, size_t bufferSize) const {
    const PetBucket* bucket = FindBucket(kIntimacyTextBuckets, std::size(kIntimacyTextBuckets), intimacy);
    CopyBounded(bucket != nullptr ? bucket->text : kUnknownIntimacyText, buffer, bufferSize);
}

// Runs once while the data scripts load: the script rebuilds the hotkeys of
// two fixed entries.
void CClientState::ResetTheHotKey() {
    if (m_luaState == nullptr) return;
    m_luaState->CallFunc("ResetTheHotKey", "dddd", 1, 132, 192, 18);
    m_luaState->CallFunc("ResetTheHotKey", "dddd", 1, 135, 36, 18);
}
