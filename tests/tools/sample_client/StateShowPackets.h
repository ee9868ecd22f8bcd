#pragma once

#include <cstdint>
#include <vector>

// The packets a map server sends to show states, level-ups and effects on
// actors, for runs that put every state the client draws on the screen.
namespace state_show {

using Packet = std::vector<uint8_t>;

// Every status id the client acts on (2 to 1167), started (or ended) on
// the actor with the value `value` (0x0983).
std::vector<Packet> StatusChanges(uint32_t actorId, bool on, int32_t value);

// The actor's condition (0x0229) going through every effect-state bit, then
// every body state and every health-state bit, one at a time, with the
// transitions announced; it ends with all of them clear.
std::vector<Packet> ConditionWalk(uint32_t actorId);

// The actor's condition with only the effect-state bit `bit` set (0x0229).
Packet EffectStateBit(uint32_t actorId, int32_t bit);

// The actor's job shown as `job` (0x01D7).
Packet JobLook(uint32_t actorId, int32_t job);

// Every effect-state bit in turn, each followed by the actor's job `job`
// (0x01D7), which dresses the body as the bit says (a costume, a mount);
// then all bits clear and the job once more.
std::vector<Packet> DressWalk(uint32_t actorId, int32_t job);

// The level-up kinds of 0x019B on the player, then a base level and a job
// level up (low and high) through the status values.
std::vector<Packet> LevelUps(uint32_t playerId);

// What the demo server sends when its skills and items are used: the mend
// on the player (0x011A), the bolt from the player at `targetId` (0x01DE)
// and the potion's burst on the player (0x01F3).
std::vector<Packet> DemoSkillAndItemEffects(uint32_t playerId, uint32_t targetId);

}  // namespace state_show
