#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGameActor;
struct lua_State;

// The natives of the homunculus and mercenary AI scripts and the rules they
// share. CMercenaryAI registers them; the rules are public so that the
// natives' building blocks can be checked one by one.
namespace mercenary_ai {

// The TraceAI file of the client folder, and the size it may reach: the
// lines of a long trace stop at 1 MB so that a chatty script cannot fill
// the disk.
inline constexpr const char* kTraceFileName = "TraceAI.txt";
inline constexpr uint64_t kTraceFileCap = 1024u * 1024;

// Sets the fourteen globals of a script of `kind` (0 homunculus, 1 mercenary).
void RegisterNatives(lua_State* state, int32_t kind);

// Whether a target may be the homunculus's: the player or the homunculus
// (when `ownUnitsPass`), a tracked actor, a team mate on a battleground, an
// online party member elsewhere, or on a guild-war map an actor of the
// player's guild or of an allied guild. A target id of 0 never passes.
bool PassesHomunTargetRule(uint32_t targetId, bool ownUnitsPass);

// Whether an actor's effect state hides it from the scripts.
bool IsHiddenFromScripts(const CGameActor& actor);

// The larger of `range` and the body radius of the actor that the unit's
// current command targets, while both are in the world.
int32_t GetUnitSkillRange(uint32_t unitId, int32_t range);

// Pulls the cell (x, y) of `actor` toward the unit so that the unit stops at
// the skill's range.
void ApplySkillRangeToPosition(uint32_t unitId, CGameActor* actor, int32_t& x, int32_t& y, int32_t skillId,
                               int32_t level);

// Appends one time-stamped line to the trace file while the AI trace switch
// is on and the text differs from the last traced one.
void TraceLine(std::string_view text);

}  // namespace mercenary_ai
