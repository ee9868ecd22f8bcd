// Monster skill animations, monster and pet talk lines and the pet emotion
// table of the client state. The three XML tables store their element names
// and texts through the name transform (ScrambleName), so every key is
// transformed before it is looked up and every text after it is read.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "resource/StringUtils.h"
#include "script/ServiceTypeFunctions.h"

namespace {

constexpr const char* kPetTalkFile = "PetTalkTable.xml";
constexpr const char* kMonsterSkillFile = "MonsterSkillInfo.xml";
constexpr const char* kMonsterTalkFile = "MonsterTalkTable.xml";

constexpr const char* kPetTalkRoot = "monster_talk_table";
constexpr const char* kMonsterActionRoot = "Monster_Action_Table";
constexpr const char* kEnemyTalkRoot = "enemy_monster_talk_table";

// Skill ids and numbers in the action table are at most 7 characters long.
constexpr size_t kMaxShortKeyLength = 7;
// A picked enemy line is cut to this many bytes before it is formatted.
constexpr size_t kMaxTalkLineLength = 255;

constexpr const char* kSkillInfoErrorTitle = "메시지";
constexpr const char* kSkillInfoErrorText =
    "에러발생. 클라이언트 담당자 에게 에러 사실을 통보 하세요. 위치 - CPlayer :: GetMonsterSkillInfo";
constexpr const char* kSkillInfoMissingText = "action 또는 loopType 이 존재하지 않음.";
// The account right that sees the action table's errors.
constexpr int32_t kTableErrorRight = 1;

// Word replacements for a female owner, applied in this order.
struct WordReplacement {
    const char* word;
    const char* replacement;
};
constexpr WordReplacement kWordReplacements[] = {
    {"아빠", "엄마"},   {"형님", "누님"},         {"오빠", "언니"},         {"도련님", "아가씨"},
    {"형씨", "아가씨"}, {"도련님은", "아가씨는"}, {"도련님을", "아가씨를"}, {"도련님과", "아가씨와"},
    {"아빠", "엄마"},   {"아빠", "엄마"},         {"아빠", "엄마"},         {"아빠", "엄마"},
    {"아빠", "엄마"},
};

constexpr int32_t kHungerLevels = 5;
constexpr int32_t kIntimacyLevels = 5;
constexpr int32_t kSituations = 7;
// The entries that the table does not set keep their value.
constexpr int32_t kKeep = -2;

// Emotion ids by hunger level, intimacy level and situation; -1 is none.
constexpr int32_t kPetEmotions[kHungerLevels][kIntimacyLevels][kSituations] = {
    {{32, 32, 29, 29, 6, 23, kKeep},
     {32, 32, 29, 29, 6, 6, 4},
     {20, 32, -1, 32, 4, 20, 9},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5}},
    {{20, 32, 29, 29, 32, 32, kKeep},
     {20, 32, -1, 32, 29, 32, 32},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5},
     {15, -1, -1, 19, 3, 2, 21}},
    {{32, 32, -1, 32, 29, 4, kKeep},
     {20, -1, -1, 9, 9, 9, 20},
     {33, -1, -1, 20, 33, 2, 5},
     {18, -1, -1, 19, 18, 2, 21},
     {15, 21, -1, 23, 14, 33, 21}},
    {{32, -1, -1, 9, 9, 9, kKeep},
     {32, -1, -1, 20, 20, 20, 9},
     {20, -1, -1, 19, 21, 2, 5},
     {33, 21, 19, 23, 3, 33, 21},
     {18, 21, 26, 28, 30, 22, 18}},
    {{23, -1, -1, 20, 20, 20, kKeep},
     {32, -1, -1, 19, 20, 0, 0},
     {32, 21, 19, 23, 18, 33, 21},
     {20, 21, 26, 28, 3, 18, 18},
     {20, 21, 26, 28, 30, 18, 30}},
};

// `text` passed through the name transform of the data tables.
std::string Scrambled(std::string text) {
    ScrambleName(text.data());
    return text;
}

CXmlNode* FindScrambledChild(const CXmlNode* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    return node->FindChild(Scrambled(name));
}

// The text of `node` and of every following sibling with the same name,
// each passed through the name transform.
std::vector<std::string> CollectTexts(CXmlNode* node) {
    std::vector<std::string> texts;
    for (; node != nullptr; node = node->FindSibling(node->GetName())) {
        texts.push_back(Scrambled(node->GetText()));
    }
    return texts;
}

const std::string& PickRandom(const std::vector<std::string>& texts) {
    const unsigned draw = static_cast<unsigned>(platform::GetRandom().Rand());
    return texts[draw % texts.size()];
}

// Leading digits after optional blanks and a sign, as atoi reads them; 0
// when there are none. Values too large for 32 bits stop growing.
int32_t DecimalValue(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (value < INT32_MAX) value = value * 10 + (text[at] - '0');
    }
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(negative ? -value : value);
}

// Reads `name` through the file layer into `document`; a file that cannot
// be opened leaves the document as it was.
void LoadXmlTable(const std::string& name, CXmlNode& document) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return;
    const uint32_t size = file.GetSize();
    const char* begin = reinterpret_cast<const char*>(file.Advance(size));
    if (begin == nullptr) return;
    document.Parse(begin, begin + size);
}

}  // namespace

void CClientState::LoadTalkTables() {
    std::string petTalkFile = kPetTalkFile;
    if (const CLanguage* language = GetLanguageSettings().current)
        petTalkFile = language->GetLangFilePath(petTalkFile);
    LoadXmlTable(petTalkFile, m_xmlDoc1);
    LoadXmlTable(kMonsterSkillFile, m_xmlDoc2);
    LoadXmlTable(kMonsterTalkFile, m_xmlDoc3);
}

void CClientState::InitPetEmotionTable() {
    for (int32_t hunger = 0; hunger < kHungerLevels; ++hunger) {
        for (int32_t intimacy = 0; intimacy < kIntimacyLevels; ++intimacy) {
            for (int32_t situation = 0; situation < kSituations; ++situation) {
                const int32_t emotion = kPetEmotions[hunger][intimacy][situation];
                if (emotion != kKeep) m_petEmotionTable[hunger][intimacy][situation] = emotion;
            }
        }
    }
}

void CClientState::GetMonsterSkillInfo(const char* monsterName, int32_t skillId, int32_t* action,
                                       int32_t* loopType) {
    if (action == nullptr || loopType == nullptr) return;
    *action = -1;
    if (monsterName == nullptr) return;
    std::string monsterKey = monsterName;
    MakeLowerString(monsterKey);
    std::string skillKey = "_" + std::to_string(skillId);
    skillKey.resize(std::min(skillKey.size(), kMaxShortKeyLength));

    const CXmlNode* table = FindScrambledChild(&m_xmlDoc2, kMonsterActionRoot);
    const CXmlNode* monster = FindScrambledChild(table, monsterKey);
    const CXmlNode* skill = FindScrambledChild(monster, skillKey);
    if (skill == nullptr) return;

    CXmlNode* actionNode = FindScrambledChild(skill, "action");
    CXmlNode* loopTypeNode = FindScrambledChild(skill, "loopType");
    if (actionNode == nullptr || loopTypeNode == nullptr) {
        *action = 0;
        *loopType = 0;
        if (CheckAidRight(kTableErrorRight)) {
            platform::GetMessageBoxes().Show(kSkillInfoErrorText, kSkillInfoErrorTitle, platform::MB_OK,
                                             platform::kCodePageKorean);
            platform::GetMessageBoxes().Show(kSkillInfoMissingText, kSkillInfoErrorTitle, platform::MB_OK,
                                             platform::kCodePageKorean);
        }
        return;
    }
    std::string actionText = Scrambled(actionNode->GetText());
    std::string loopTypeText = Scrambled(loopTypeNode->GetText());
    actionText.resize(std::min(actionText.size(), kMaxShortKeyLength));
    loopTypeText.resize(std::min(loopTypeText.size(), kMaxShortKeyLength));
    *action = DecimalValue(actionText);
    *loopType = DecimalValue(loopTypeText);
}

void CClientState::GetEnemyMonsterTalk(int32_t job, int32_t talkKind, int32_t skillId, std::string& out,
                                       int32_t speakerId) {
    out.clear();
    const char* kindWord = MonsterTalkConditionName(talkKind);
    if (kindWord == nullptr) return;
    if (job < 0 || static_cast<size_t>(job) >= m_jobNames.size()) return;
    std::string monsterKey = m_jobNames[static_cast<size_t>(job)];
    MakeLowerString(monsterKey);

    const CXmlNode* table = FindScrambledChild(&m_xmlDoc3, kEnemyTalkRoot);
    const CXmlNode* monster = FindScrambledChild(table, monsterKey);
    CXmlNode* kind = FindScrambledChild(monster, kindWord);
    if (kind == nullptr) return;

    const bool skillRelated = talkKind >= 1 && talkKind <= 3;
    CXmlNode* first = skillRelated ? FindScrambledChild(kind, std::to_string(skillId)) : kind;
    const std::vector<std::string> lines = CollectTexts(first);
    if (lines.empty()) return;
    std::string line = PickRandom(lines);
    line.resize(std::min(line.size(), kMaxTalkLineLength));
    FormatTalkLine(line.c_str(), out, speakerId, false);
}

void CClientState::GetPetTalk(int32_t petClass, int32_t hungerIndex, int32_t talkKind, std::string& out) {
    out.clear();
    const CXmlNode* table = FindScrambledChild(&m_xmlDoc1, kPetTalkRoot);
    if (table == nullptr) return;
    const char* petName = GetPetName(petClass);
    if (petName == nullptr) return;
    const CXmlNode* pet = FindScrambledChild(table, petName);
    const CXmlNode* hunger = FindScrambledChild(pet, GetPetHungerName(hungerIndex));
    CXmlNode* kind = FindScrambledChild(hunger, GetPetTalkKindName(talkKind));
    const std::vector<std::string> lines = CollectTexts(kind);
    if (lines.empty()) return;
    out = PickRandom(lines);
}

void CClientState::FormatTalkLine(const char* line, std::string& out, int32_t speakerId, bool replaceWords) {
    if (line == nullptr) line = "";
    if (*line == '\t') ++line;
    std::string text = line;

    if (replaceWords) {
        // Each round replaces the first occurrence, from the current position
        // on, of the first word in table order that still occurs there.
        size_t position = 0;
        bool replaced = true;
        while (replaced) {
            replaced = false;
            for (const WordReplacement& pair : kWordReplacements) {
                const size_t found = text.find(pair.word, position);
                if (found == std::string::npos) continue;
                text.replace(found, std::strlen(pair.word), pair.replacement);
                position = found + std::strlen(pair.replacement);
                replaced = true;
                break;
            }
        }
    }

    std::string name = GetSpeakerName(speakerId);
    if (name.empty()) {
        if (speakerId != m_petId) {
            out.clear();
            return;
        }
        name = m_petName;
    }
    FormatString(out, "%s : ", name.c_str());
    out += text;
    if (!out.empty() && out.back() == '\t') out.pop_back();
}

int32_t CClientState::GetPetTalkEntry(int32_t petClass, int32_t talkKind, int32_t hungerLevel) {
    const int32_t sex = GetSex();
    // The code is 32-bit arithmetic that wraps, whatever a packet carries.
    const uint32_t code = static_cast<uint32_t>(petClass) * 1000u + static_cast<uint32_t>(talkKind) * 100u +
                          static_cast<uint32_t>(hungerLevel) * 10u + static_cast<uint32_t>(sex);
    return static_cast<int32_t>(code);
}

int32_t CClientState::GetPetEmotion(int32_t hungerLevel, int32_t intimacyLevel, int32_t situation) const {
    if (hungerLevel < 0 || hungerLevel >= kHungerLevels || intimacyLevel < 0 ||
        intimacyLevel >= kIntimacyLevels || situation < 0 || situation >= kSituations) {
        return -1;
    }
    const int32_t emotion = m_petEmotionTable[hungerLevel][intimacyLevel][situation];
    return emotion == -1 ? -1 : emotion * 10 + 2;
}

const char* CClientState::GetPetTalkKindName(int32_t kind) {
    static constexpr const char* kWords[] = {"feeding",  "hunting",  "danger",  "dead",
                                             "stand",    "perfor_s", "levelup", "perfor_1",
                                             "perfor_2", "perfor_3", "connect"};
    if (kind < 0 || static_cast<size_t>(kind) >= std::size(kWords)) return "normal";
    return kWords[kind];
}

const char* CClientState::GetPetHungerName(int32_t hungerIndex) {
    static constexpr const char* kWords[] = {"hungry", "bit_hungry", "noting", "full", "so_full"};
    if (hungerIndex < 0 || static_cast<size_t>(hungerIndex) >= std::size(kWords)) return "hungry";
    return kWords[hungerIndex];
}

const char* CClientState::MonsterTalkConditionName(int32_t kind) {
    static constexpr const char* kWords[] = {"attack", "castskill", "useskill", "skillattacked",
                                             "hp50",   "hp25",      "dead"};
    if (kind < 0 || static_cast<size_t>(kind) >= std::size(kWords)) return nullptr;
    return kWords[kind];
}

// Outside the game there are no name cards, so no speaker has a name.
std::string CClientState::GetSpeakerName(int32_t actorId) const {
    return g_liveGameMode != nullptr ? g_liveGameMode->GetActorName(actorId) : std::string();
}
