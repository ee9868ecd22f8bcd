#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One hunt objective of an ongoing quest.
struct QuestHunt {
    // The monster id that stands for "any monster matching conditionFlags".
    static constexpr int32_t kAnyMonster = 31999;
    static constexpr size_t kNameSize = 51;

    int32_t monsterId = kAnyMonster;
    int16_t currentCount = 0;
    char monsterName[kNameSize] = {};  // zero-terminated
    int16_t requiredCount = 0;         // 0 or less: no count is shown
    int64_t huntIdent = 0;             // the server's id of the objective
    int32_t conditionFlags = 0;
    int16_t minLevel = -1;  // 0: no lower bound; negative: no level shown
    int16_t maxLevel = -1;  // 0: no upper bound; negative: no level shown
};

struct QuestReward {
    int32_t itemId = 0;
    int32_t count = 0;
};

// One ongoing quest: what the server sent plus the texts of the quest scripts.
struct QuestInfoEntry {
    static constexpr int kMaxHunts = 3;

    uint8_t active = 1;
    std::string title;
    std::string iconName;
    std::string kindText;
    std::string summary;
    std::string auxText;
    std::string npcSpriteName;
    int32_t npcSpriteValue1 = 0;
    int32_t npcSpriteValue2 = 0;
    uint8_t simpleView = 1;
    std::vector<std::string> descriptions;
    // Local end time; a year of 1970 or less means none.
    int16_t endYear = 0;
    int16_t endMonth = 0;
    int16_t endDay = 0;
    int16_t endHour = 0;
    int16_t endMinute = 0;
    int8_t huntCount = 0;  // hunts in use, 0 to 3
    std::array<QuestHunt, kMaxHunts> hunts{};
    std::string infoText1;
    std::string infoText2;
    std::vector<QuestReward> rewards;
    // 1 when the quest scripts know the quest; the tracker shows only those.
    uint8_t inScript = 0;

    // huntCount limited to the hunts the entry holds.
    int HuntsInUse() const;
};

// One quest of the recommended-quest catalogue.
struct RecommendedQuestEntry {
    static constexpr int kLineListCount = 3;

    uint8_t inactive = 1;
    std::string title;
    std::string iconName;
    std::string kindText;
    std::string summary;
    std::string auxText;
    std::string npcSpriteName;
    int32_t npcSpriteValue1 = 0;
    int32_t npcSpriteValue2 = 0;
    std::string imageName;  // shown from the "renew_questui" interface folder
    std::array<std::vector<std::string>, kLineListCount> lines;
};

// The kind caption of a quest's icon word ("ico_ep" gives "EPISODE QUEST").
std::string QuestKindText(const std::string& iconName);
