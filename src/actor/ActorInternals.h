#pragma once

// Message numbers, state numbers and small helpers that several source files
// of the actor classes share. Only the actors' own source files include it.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "world/CWorld.h"
#include "world/LiveScene.h"

inline bool Bit(uint32_t word, int32_t bit) { return ((word >> bit) & 1u) != 0; }

inline bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

inline bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The model value that marks a five-cell (large) body.
inline constexpr int32_t kLargeBodyGrannyValue = 1;

// Actor messages (SendMsg).
inline constexpr int32_t kMsgDie = 12;
inline constexpr int32_t kMsgHit = 26;
inline constexpr int32_t kMsgQueueHit = 27;
inline constexpr int32_t kMsgHitNoFlinch = 39;
inline constexpr int32_t kMsgAttachToSender = 50;
inline constexpr int32_t kMsgRemoveAura = 52;
inline constexpr int32_t kMsgEndSprEffect = 53;
inline constexpr int32_t kMsgRemoveCastGauge = 83;
inline constexpr int32_t kMsgOneShotKind12 = 92;
inline constexpr int32_t kMsgCriticalHit = 93;
inline constexpr int32_t kMsgBlocked = 94;
inline constexpr int32_t kMsgOneShotKind13 = 95;
inline constexpr int32_t kMsgSkillHit = 96;
inline constexpr int32_t kMsgSkillHitNoFlinch = 97;
inline constexpr int32_t kMsgAttackMotion = 108;
// Level aura requests by level group.
inline constexpr int32_t kMsgLevelAura = 125;
inline constexpr int32_t kMsgEffect336 = 126;
inline constexpr int32_t kMsgQueueTotalHit = 130;
inline constexpr int32_t kMsgOneShotKind22 = 131;
inline constexpr int32_t kMsgQueuePlainTotalHit = 133;
inline constexpr int32_t kMsgRemoveJobSprite = 138;
inline constexpr int32_t kMsgDoubleHit = 148;

// Messages to effects and sprites.
inline constexpr int32_t kObjMsgFollowTarget = 14;
inline constexpr int32_t kObjMsgParams = 44;

// Actor states.
inline constexpr int32_t kStand = 0;
inline constexpr int32_t kWalk = 1;
inline constexpr int32_t kAttack = 2;
inline constexpr int32_t kDead = 3;
inline constexpr int32_t kPose = 7;
inline constexpr int32_t kStateStand = kStand;
inline constexpr int32_t kStateAttack = kAttack;
inline constexpr int32_t kDeadState = kDead;

// Damage shown as nothing, and the effect of a turn.
inline constexpr int32_t kSilentHit = -2;
inline constexpr int32_t kTurnEffect = 122;

// Distances of the hit sounds' volume.
inline constexpr int32_t kSoundFar = 250;
inline constexpr int32_t kSoundNear = 40;

// Overlays above the actor.
inline constexpr int32_t kCastGaugeHalfWidth = 30;
inline constexpr int32_t kTitleHalfWidth = 70;
inline constexpr int32_t kGaugeOffsetX = 30;
inline constexpr int32_t kGaugeWidth = 60;
inline constexpr uint32_t kFlashMs = 100;

// The status that draws an actor as a silhouette.
inline constexpr int32_t kSilhouetteStatus = 184;
