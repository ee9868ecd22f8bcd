#pragma once

#include <cstdint>
#include <span>

// The built-in skill effect tables of the client state: which effects,
// actions and sounds a skill shows when no data script describes it, the
// listed entries of the skinned-model skill tables and the status icon
// images. The rows are constant data compiled into the program.

// How a skill attack row's hit effect is chosen beyond its listed value.
enum class SkillAttackVariant : uint8_t {
    kPlain,
    kMinEffect,  // 1430 in place of the listed 1260 while the minimal effects are on
    kCasterJob,  // the listed 328 for caster jobs below 4016, else 510
};

struct SkillAttackEffectRow {
    int32_t skillId;
    int32_t hitEffectId;
    int32_t action;
    const char* sound;  // played at lookup; null: none
    SkillAttackVariant variant;
};

struct SkillUseEffectRow {
    int32_t skillId;
    int32_t casterEffectId;
    int32_t action;
};

// One step of a skill target effect row.
enum class TargetStepKind : uint8_t {
    kOnTarget,       // effect launched on the target actor
    kOnCaster,       // effect launched on the caster actor
    kOnPlayer,       // effect launched on the player's own actor
    kManagerTarget,  // effect manager effect owned by the target's id
    kManagerCaster,  // effect manager effect owned by the caster's id
    kSound,          // the step's wave file is played
    kCamera,         // the game mode's camera effect message
};

// A message sent to the effect that its step just made.
enum class TargetMark : uint8_t {
    kNone,
    kAimTarget,    // message 14 with the target's position
    kAimCaster,    // message 14 with the caster's position
    kAimTargetId,  // message 14 with (0, target id, 0)
    kLevel,        // message 44 with the skill level
    kValue1,       // message 44 with 1
    kValue3,       // message 44 with 3
};

struct SkillTargetStep {
    int32_t skillId;
    TargetStepKind kind;
    int32_t effectId;
    const char* sound;  // kSound only
    TargetMark marks[2];
};

struct SkillValueEntry {
    int32_t skillId;
    int32_t value;
};

struct StatusIconRow {
    int32_t iconType;
    int32_t statusId;
    // The image name; null when the image comes from the data script only.
    const char* name;
    // Set for the pairs that depend on the mount: `name` is shown while the
    // player rides one of the mounted jobs, this one otherwise.
    const char* unmountedName;
};

// The rows, sorted by skill id (status icons by type, then status id).
std::span<const SkillAttackEffectRow> GetSkillAttackEffectRows();
std::span<const SkillUseEffectRow> GetSkillUseEffectRows();
// The steps of the plain skill target rows, grouped by skill id in their order.
std::span<const SkillTargetStep> GetSkillTargetSteps();
// Every skill id that the skill target effect table handles (plain rows and
// the rows with their own logic).
std::span<const int32_t> GetSkillTargetEffectKeys();
std::span<const SkillValueEntry> GetSkillValueBEntries();
std::span<const SkillValueEntry> GetSkillValueAEntries();
std::span<const StatusIconRow> GetStatusIconRows();

// Lookups; null when the key is not in the table.
const SkillAttackEffectRow* FindSkillAttackEffectRow(int32_t skillId);
const SkillUseEffectRow* FindSkillUseEffectRow(int32_t skillId);
const StatusIconRow* FindStatusIconRow(int32_t iconType, int32_t statusId);
// The plain steps of one skill; empty when the skill has no plain row.
std::span<const SkillTargetStep> FindSkillTargetSteps(int32_t skillId);
