#pragma once

#include <cstdint>
#include <span>

// The per-skill tables of the attack and skill actions of an actor.

// Skills whose hits the skill's own effects queue: a type 5 or 14 skill act
// of theirs queues no hit at once.
std::span<const int32_t> GetLateHitSkills();

// The effects a skill act puts into its first hit record, over the default
// (first effect -1 for skills 411..472 and 493 up, else 0; second effect
// from the skill's hit effect).
struct SkillHitEffects {
    int32_t skill = 0;
    bool setsFirst = false;
    int32_t first = 0;
    bool setsSecond = false;
    int32_t second = 0;
};
std::span<const SkillHitEffects> GetSkillHitEffectTable();
// The row of a skill, or null.
const SkillHitEffects* FindSkillHitEffects(int32_t skillId);

// What a skill used on a ground cell starts at the cell.
enum class GroundAction : uint8_t {
    Launcher,       // the game mode's dummy effect launcher of kind `id` for `durationMs`
    ManagerEffect,  // effect `id` of the effect manager, without owner
    OwnedEffect,    // effect `id` launched on the actor
    Sound,          // `sound` near the player
};
// The rows that hang on the effect-style switch.
enum class StyleSwitch : uint8_t { Any, On, Off };

struct GroundSkillStep {
    int32_t skill = 0;
    GroundAction action = GroundAction::Launcher;
    int32_t id = 0;
    int32_t durationMs = 0;
    const char* sound = nullptr;
    StyleSwitch style = StyleSwitch::Any;
};
// Every step of every listed ground skill, a skill's steps in the order
// they run. Skill 478 (kind by level) is not in the table.
std::span<const GroundSkillStep> GetGroundSkillSteps();
