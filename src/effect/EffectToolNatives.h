#pragma once

#include <lua.hpp>

// The natives that the effect-tool scripts of the maps call, registered as
// globals of the main script state (MainStateNatives). Each finds a placed
// effect by its tool kind and index (CEffectMgr::GetToolEffect) and sets one
// property on it. The index and the property come first; the values after
// them are read, with Lua's argument checks, only for the properties that
// use them and only once the effect was found. A kind and index that name no
// effect, and a property that a function does not list, do nothing. Each
// returns no value.

// (index, property, values...) on the emitter (tool kind 974).
int EffectToolSetEmitterInfo(lua_State* state);
// (index, property, values...) on the animated emitter (tool kind 1073).
int EffectToolSetAnimatedEmitterInfo(lua_State* state);
// (index, property, value) on the magic floor (tool kind 1025).
int EffectToolSetMagicFloorInfo(lua_State* state);
// (index, property, values...) on the evil's paw (tool kind 1039).
int EffectToolSetEvilsPawInfo(lua_State* state);
// (index, property, value) on the clip effect (tool kind 1412).
int EffectToolSetEZ2STRInfo(lua_State* state);
// (kind, index, property, value) on the effect of any tool kind.
int EffectToolSetOtherEffectInfo(lua_State* state);
