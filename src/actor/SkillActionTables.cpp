/*
 * Holds the constant per-skill tables of the attack and skill actions and hands them out as
 * read-only views. The arrays live for the whole program, so a returned span or row pointer stays
 * valid and is never freed by a caller. The late-hit list and the ground steps are meant to be
 * walked, while the hit effects can also be asked for by skill number. All three are fixed at
 * compile time and nothing here changes them.
 */
#include "actor/SkillActionTables.h"

#include <algorithm>
#include <array>

namespace {

// The size must match the list: an extra number does not compile, while a missing one leaves a 0
// at the end, which would list skill 0.
constexpr std::array<int32_t, 20> kLateHitSkills{11,   47,   273,  413,  732,  2258, 2284, 2307, 2317, 2328,
                                                 2329, 2332, 2337, 2476, 2519, 2576, 3006, 3007, 5026, 5046};

// Skill 54 (only when the hit damages) and skill 2323 (only on another
// target than the player) are checked by the caller.
constexpr SkillHitEffects kHitEffects[] = {
    {7, true, 49, false, 0},      {17, true, 49, false, 0},       {19, true, 49, false, 0},
    {14, true, 51, false, 0},     {15, true, 51, false, 0},       {20, true, 52, false, 0},
    {136, true, 0, false, 0},     {54, true, 152, true, -1},      {56, true, -1, false, 0},
    {57, true, -1, false, 0},     {58, true, -1, false, 0},       {59, true, -1, false, 0},
    {129, true, -1, false, 0},    {184, true, -1, false, 0},      {185, true, -1, false, 0},
    {186, true, -1, false, 0},    {187, true, -1, false, 0},      {188, true, -1, false, 0},
    {189, true, -1, false, 0},    {347, true, -1, false, 0},      {397, true, -1, false, 0},
    {654, true, -1, false, 0},    {90, true, 147, false, 0},      {91, true, 147, false, 0},
    {770, true, 147, false, 0},   {190, true, 180, false, 0},     {2600, true, 180, false, 0},
    {2602, true, 180, false, 0},  {467, true, 549, false, 0},     {468, true, 549, false, 0},
    {2022, true, 1567, false, 0}, {2202, true, 1591, true, 1592}, {2307, false, 0, true, 1411},
    {2317, true, 1689, false, 0}, {2519, true, 1689, false, 0},   {2323, true, 1708, false, 0},
    {2414, true, 1593, false, 0}, {2446, true, 1623, false, 0},
};

using enum GroundAction;

// Fields left off keep the struct's defaults: no duration, no sound, and StyleSwitch::Any, so the
// row runs under either style. Skill 83, for example, starts manager effect 1163 with the switch
// on and launcher 92 for 10009 ms with it off. Skill 2447 plays its sound either way, then starts
// 1450 and 1451, or 1282 and 1283. A switched skill needs rows for both settings, or one of them
// shows nothing.
constexpr GroundSkillStep kGroundSteps[] = {
    {21, Launcher, 30, 114},
    {69, Launcher, 91, 10009},
    {694, Launcher, 91, 10009},
    {70, Launcher, 83, 1009},
    {79, Launcher, 113, 10009},
    {83, ManagerEffect, 1163, 0, nullptr, StyleSwitch::On},
    {83, Launcher, 92, 10009, nullptr, StyleSwitch::Off},
    {85, ManagerEffect, 1162, 0, nullptr, StyleSwitch::On},
    {85, Launcher, 90, 10009, nullptr, StyleSwitch::Off},
    {87, Launcher, 74, 260},
    {89, Launcher, 708, 10009, nullptr, StyleSwitch::On},
    {89, Launcher, 89, 10009, nullptr, StyleSwitch::Off},
    {723, Launcher, 708, 10009, nullptr, StyleSwitch::On},
    {723, Launcher, 89, 10009, nullptr, StyleSwitch::Off},
    {91, Launcher, 142, 260},
    {92, ManagerEffect, 1161, 0, nullptr, StyleSwitch::On},
    {92, Launcher, 95, 160, nullptr, StyleSwitch::Off},
    {110, Launcher, 102, 10009},
    {733, Launcher, 102, 10009},
    {5006, Launcher, 102, 10009},
    {111, Launcher, 98, 260},
    {459, Launcher, 98, 260},
    {115, Launcher, 69, 10009},
    {130, Launcher, 119, 260},
    {140, Launcher, 124, 10009},
    {285, Launcher, 225, 310},
    {286, Launcher, 236, 1009},
    {287, Launcher, 237, 1009},
    {288, Launcher, 238, 1009},
    {483, Sound, 0, 0, "effect\\EF_FireWall.wav"},
    {483, Launcher, 223, 310},
    {484, Sound, 0, 0, "effect\\wizard_earthspike.wav"},
    {484, Launcher, 522, 260},
    {491, OwnedEffect, 58},
    {521, Sound, 0, 0, "effect\\그라운드.wav"},
    {538, Sound, 0, 0, "effect\\수둔.wav"},
    {710, OwnedEffect, 135},
    {710, Sound, 0, 0, "effect\\ef_frostdiver.wav"},
    {717, OwnedEffect, 1032},
    {737, ManagerEffect, 1424},
    {737, Sound, 0, 0, "effect\\LG_RAYOFGENESIS.wav"},
    {2321, ManagerEffect, 1424},
    {2321, Sound, 0, 0, "effect\\LG_RAYOFGENESIS.wav"},
    {769, ManagerEffect, 1255},
    {769, ManagerEffect, 1254},
    {769, Sound, 0, 0, "effect\\wizard_meteor.wav"},
    {770, Launcher, 1399, 85},
    {774, ManagerEffect, 1062},
    {2260, OwnedEffect, 791},
    {2447, Sound, 0, 0, "effect\\wl_jackfrost.wav"},
    {2447, ManagerEffect, 1450, 0, nullptr, StyleSwitch::On},
    {2447, ManagerEffect, 1451, 0, nullptr, StyleSwitch::On},
    {2447, ManagerEffect, 1282, 0, nullptr, StyleSwitch::Off},
    {2447, ManagerEffect, 1283, 0, nullptr, StyleSwitch::Off},
    {2571, ManagerEffect, 1062},
    {5028, ManagerEffect, 1106},
    {5042, ManagerEffect, 1112},
};

}  // namespace

std::span<const int32_t> GetLateHitSkills() { return kLateHitSkills; }

std::span<const SkillHitEffects> GetSkillHitEffectTable() { return kHitEffects; }

// Walks the rows from the top and stops at the first match, so a second row for the same skill
// would never be found. The rows are not sorted by skill (19 stands before 14), which rules out a
// binary search.
const SkillHitEffects* FindSkillHitEffects(int32_t skillId) {
    const auto row = std::find_if(std::begin(kHitEffects), std::end(kHitEffects),
                                  [skillId](const SkillHitEffects& entry) { return entry.skill == skillId; });
    return row != std::end(kHitEffects) ? &*row : nullptr;
}

// A skill may own several rows here, so a reader has to go on past the first match.
std::span<const GroundSkillStep> GetGroundSkillSteps() { return kGroundSteps; }
