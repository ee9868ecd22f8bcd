/*
 * Answers questions about skills from two sources: functions of the Lua data scripts, and fixed id
 * ranges compiled in here. The name methods of a record pass its id to the free functions, so both
 * ways give the same text. Each script query has a fixed answer for a missing Lua state or a
 * failed call, which lets callers use the result without checking. The list lookups search in
 * order and stop at the first matching record.
 */
#include "data/CSkillInfo.h"

#include "app/CClientState.h"
#include "script/CLuaBridge.h"

namespace {

constexpr const char* kZeroSkillName = "Zero Skill";

// An inclusive range of skill ids.
struct SkillIdRange {
    // Both ends belong to the range, so a single skill is written with its id twice, as in {4, 4}.
    int32_t first;
    int32_t last;
};

// The two Shift tables are independent and overlap: 28 is in both, 4 only in this one and 30 only
// in the other. A change to one does not carry over.
constexpr SkillIdRange kShiftTargetSkills[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},
    {138, 139},   {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},
    {445, 458},   {460, 465},   {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},
    {593, 593},   {621, 622},   {626, 626},   {636, 637},   {641, 643},   {645, 646},   {688, 691},
    {694, 694},   {729, 729},   {1015, 1015}, {2001, 2001}, {2012, 2012}, {2026, 2026}, {2041, 2043},
    {2050, 2053}, {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348},
    {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515}, {2537, 2537},
    {2596, 2599}, {2608, 2608}, {2612, 2612}, {3025, 3027}, {3031, 3034}, {5035, 5035}, {5038, 5041},
    {5064, 5064}, {8021, 8021}, {8226, 8231}, {8238, 8240},
};

constexpr SkillIdRange kShiftOnlyTargetSkills[] = {
    {28, 30},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {77, 78},     {138, 139},
    {231, 231},   {234, 237},   {255, 255},   {280, 283},   {286, 286},   {289, 289},   {374, 374},
    {402, 402},   {463, 472},   {479, 479},   {1015, 1015}, {2001, 2001}, {2020, 2020}, {2026, 2027},
    {2050, 2053}, {2341, 2341}, {2344, 2348}, {2451, 2451}, {2515, 2515}, {8221, 8221},
};

// Skills whose use shows no use effect; every other id shows one.
constexpr SkillIdRange kSkillsWithoutUseEffect[] = {
    {11, 21},   {27, 27},   {29, 30},     {32, 33},     {77, 77},     {86, 86},     {340, 340},
    {690, 690}, {731, 731}, {2008, 2008}, {2533, 2534}, {2536, 2536}, {5004, 5004},
};

// Takes the array by reference so that its length is deduced and a table can grow without a
// separate count. The scan is linear and does not rely on sorted ranges.
template <size_t N>
bool IsInRanges(const SkillIdRange (&ranges)[N], int32_t skillId) {
    for (const SkillIdRange& range : ranges) {
        if (skillId >= range.first && skillId <= range.last) return true;
    }
    return false;
}

CLuaBridge* SkillInfoScriptState() { return GetClientState().m_luaState; }

// Asks a "d>s" script function for the text of a skill id; `fallback` when the call fails.
std::string AskSkillText(const char* function, int32_t skillId, const char* fallback) {
    CLuaBridge* lua = SkillInfoScriptState();
    const char* text = nullptr;
    // The null test on the state must come first, as the call goes through it. A call that
    // succeeds but leaves the text null also gets the fallback.
    if (lua == nullptr || !lua->CallFunc(function, "d>s", skillId, &text) || text == nullptr) return fallback;
    // The return type copies the text, so the caller does not depend on the lifetime of the
    // script's string.
    return text;
}

// Two skills share the display names of the skills they stand in for.
int32_t NameSourceSkill(int32_t skillId) {
    // Used for display names only; GetSkillIdNameById passes 5042 and 5043 on unchanged.
    if (skillId == 5042) return 5028;
    if (skillId == 5043) return 5036;
    return skillId;
}

}  // namespace

CSkillInfo::CSkillInfo() : m_idName(kUnknownSkillName) {}

CSkillInfo CSkillInfo::MakeFull() {
    CSkillInfo skill;
    skill.m_isValid = 1;
    // The constructor has just stored the unknown-skill name, which a valid record must not carry.
    skill.m_idName.clear();
    return skill;
}

std::string CSkillInfo::GetSkillName() const { return GetSkillNameById(m_id); }

std::string CSkillInfo::GetSkillIdName() const { return GetSkillIdNameById(m_id); }

int32_t CSkillInfo::GetLevelUseSpAmount(int32_t level) const {
    CLuaBridge* lua = SkillInfoScriptState();
    int32_t amount = 0;
    // The cost depends on the level passed in, not on m_level. A failed call gives 0, so 0 does
    // not prove that the skill is free.
    if (lua == nullptr || !lua->CallFunc("GetLevelUseSpAmount", "dd>d", m_id, level, &amount)) return 0;
    return amount;
}

// Changes to the result do not reach the list; use Find to edit a record in place.
CSkillInfo CSkillInfoList::FindCopy(int32_t skillId) const {
    const CSkillInfo* skill = Find(skillId);
    return skill != nullptr ? *skill : CSkillInfo();
}

// The pointer leads into a list node, so it survives adding or removing other records but not the
// removal of its own.
CSkillInfo* CSkillInfoList::Find(int32_t skillId) {
    for (CSkillInfo& skill : *this) {
        if (skill.m_id == skillId) return &skill;
    }
    return nullptr;
}

const CSkillInfo* CSkillInfoList::Find(int32_t skillId) const {
    for (const CSkillInfo& skill : *this) {
        if (skill.m_id == skillId) return &skill;
    }
    return nullptr;
}

std::string GetSkillNameById(int32_t skillId) {
    return AskSkillText("GetSkillName", NameSourceSkill(skillId), CSkillInfo::kUnknownSkillName);
}

std::string GetSkillIdNameById(int32_t skillId) {
    return AskSkillText("GetSkillIdName", skillId, kZeroSkillName);
}

bool IsLevelUseSkillById(int32_t skillId) {
    CLuaBridge* lua = SkillInfoScriptState();
    bool levelUse = false;
    if (lua == nullptr || !lua->CallFunc("IsLevelUseSkill", "d>b", skillId, &levelUse)) return false;
    return levelUse;
}

bool IsShiftTargetSkill(int32_t skillId) { return IsInRanges(kShiftTargetSkills, skillId); }

bool IsShiftOnlyTargetSkill(int32_t skillId) { return IsInRanges(kShiftOnlyTargetSkills, skillId); }

// The table lists the exceptions, so an id it does not contain answers true: 29 lies in a range
// and shows no effect, while 28 shows one.
bool LaunchesSkillUseEffect(int32_t skillId) { return !IsInRanges(kSkillsWithoutUseEffect, skillId); }
