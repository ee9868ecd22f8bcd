#pragma once

#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"

// Named seam: the services that actors ask of the game mode on the map
// (corpses, sprite effects, cells to walk to, the own character's request
// state), so that they need not include the game mode's header. Each call
// does nothing and answers null, 0 or false while no game mode is on a map;
// see CGameMode for what each service does.

class CGameActor;
class CGameObject;
class CRenderObject;
class UIWindow;

// Picking: exactly one of the Shift key and a Shift-target skill is active.
bool LiveIsShiftPickMode();
// Resets the own character's two follow timers.
void ResetLiveFollowTimers();

// Objects the game mode makes in the world.
CRenderObject* MakeLiveCorpse(float x, float y, float z, const char* actName, const char* sprName,
                              int32_t baseAction, int32_t frame, float rotation);
CGameObject* MakeLiveGrannyCorpse(float x, float y, float z, float facing, const char* modelName);
CGameObject* MakeLiveSpriteEffect(int32_t kind, const C3dVector& pos, int32_t actorId, int32_t visible);
CGameObject* MakeLiveEmotion(int32_t emotion, CGameActor& actor);
CGameObject* MakeLiveMsgEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId);
CGameObject* MakeLiveNumberEffect(uint32_t colour);
void AddToLiveWorld(CGameObject* object);
void LaunchLiveAttackArrow(const C3dVector& position, int32_t targetId, float delay, int32_t job);
void LaunchLiveMandraAttack(int32_t targetId, int32_t job);

// The guild emblem window over an actor.
void MakeLiveActorEmblemWnd(CGameActor* actor, int32_t guildId, int32_t version);
void ForgetLiveEmblemWnd(UIWindow* window);

// Names and marks the game mode keeps for actor ids.
std::string GetLiveActorName(int32_t actorId);
std::string GetLiveNameCardName(uint32_t actorId);
// The mark kept for an NPC id: false when there is none.
bool FindLiveNpcMark(int32_t npcId, int32_t& kind, int32_t& variant);
bool HasLiveIdMarker(int32_t actorId);

// Cells and ranges.
bool LiveIsValidMoveCell(int32_t x, int32_t y);
bool LiveAdjustMoveCell(int32_t& x, int32_t& y);
int32_t GetLiveSkillAttackRange(int32_t skillId, int32_t level);
void GetLiveRangeCell(float fromX, float fromZ, float toX, float toZ, int32_t& cellX, int32_t& cellY,
                      int32_t range);
void GetLiveApproachCell(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY, int32_t& cellX,
                         int32_t& cellY);
// Whether the two cells are within `n` cells of each other on each axis.
bool AreWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n);

// The own character's request state that the game mode keeps.
bool IsLivePickupPending(uint32_t itemId);
void MarkLivePickupPending(uint32_t itemId);
void ClearLiveRequestWait();
void ClearLivePendingWalk();
void ClearLiveDeathCamera();
void ClearLiveStandResetValue();
bool AreLiveStatusVisualsRestored();
void MarkLiveStatusVisualsRestored();
