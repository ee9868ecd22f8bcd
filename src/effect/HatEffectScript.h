#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CGameActor;

// What the data scripts say about hat effects, asked by hat index (the
// effect id minus kFirstScriptHatEffectId), and the head offsets of the clip
// effect built from it. Every question goes to the client's script state; a
// missing state or a failed call answers no, 0 or nothing.

// The clip of a hat ("GetHatEfResName"); nothing for a null answer.
std::optional<std::string> AskHatClipName(int32_t hatIndex);
// Added to the horizontal head offset ("GetHatEfPosX").
double AskHatOffsetX(int32_t hatIndex);
// Added to the vertical head offset ("GetHatEfPos").
int32_t AskHatOffsetY(int32_t hatIndex);
// The vertical offset leaves the owner's riding out ("IsIgnoredRidingState").
bool AskHatIgnoresRiding(int32_t hatIndex);
// The clip follows the owner's body scale ("IsAdjustSizeWhenShrinkState").
bool AskHatScalesWhenShrunk(int32_t hatIndex);
// The head offsets follow the owner's body scale ("IsAdjustPositionWhenShrinkState").
bool AskHatMovesWhenShrunk(int32_t hatIndex);
// The clip is drawn before the characters ("IsRenderBeforeCharacter").
bool AskHatRendersBeforeCharacter(int32_t hatIndex);

// The horizontal head offset of a clip: by effect id, replaced by the clip
// names with a known look ("strangelights" and "superstar" 5, "ljosalfar"
// 8), plus the script's value for the script hat ids.
float GetHatOffsetX(int32_t effectId, std::string_view clipName);
// The vertical head offset of a clip on `actor` (null: no actor): the
// actor's head height by body, job and riding, what the id adds, the
// script's value for the script hat ids, minus 7.
int32_t GetHatOffsetY(int32_t effectId, const CGameActor* actor);
