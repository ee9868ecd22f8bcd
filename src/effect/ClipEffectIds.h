#pragma once

#include <cstdint>
#include <span>

// The effect ids that the clip effect (CEZ2STREffect) treats in their own
// way: which clips sit on their owner's head, which loop, which live as long
// as their owner, where on the head they sit, and what sounds and render
// flags a launch brings. Constant data compiled into the program.

// Hat effects from this id on come from the data scripts' hat table; the
// hat index of an id is the id minus this.
constexpr int32_t kFirstScriptHatEffectId = 1934;

// Status and headgear effects that sit on the owner's head: a fixed list
// and every id from kFirstScriptHatEffectId on.
bool IsHatEffectId(int32_t effectId);
// Skill clips that are placed on their owner's head like hat effects.
bool IsOwnerAnchoredClipId(int32_t effectId);
// Clips that loop and that a new launch for the same owner gets back (hat effects included).
bool IsPersistentLoopingClipId(int32_t effectId);
// Clips that loop without being persistent.
bool IsLoopingOnlyClipId(int32_t effectId);
// Clips that live exactly as long as their owner (hat effects included).
bool IsOwnerBoundClipId(int32_t effectId);

// The horizontal head offset of an id before the clip name and the script are asked.
float HatOffsetXForId(int32_t effectId);
// What an id adds to the vertical head offset.
int32_t HatOffsetYForId(int32_t effectId);

// One timed event of a clip launch: a sound (kind 0) or a screen shake
// (kind 1, no sound) at a frame count.
struct ClipLaunchEvent {
    int32_t kind;
    const char* soundName;
    int32_t frame;
};

// What the launch of a clip brings: its events and the clip's render flags.
struct ClipLaunchCue {
    // Render flags of the clip; kKeepRenderFlags leaves them as they are.
    static constexpr int32_t kKeepRenderFlags = -1;

    std::span<const ClipLaunchEvent> events;
    int32_t renderFlags;
};

// The launch cue of an id, or null for the ids without one. Effect 1161
// (a sound by chance) and the script hat effects (flags by script) are not
// in the table: the clip effect handles them itself.
const ClipLaunchCue* FindClipLaunchCue(int32_t effectId);
