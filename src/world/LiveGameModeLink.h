#pragma once

#include <cstdint>

// Named seam: what effects and actors ask of the game mode on the map beyond
// its scene (world/LiveScene.h) goes through here, so that they need not
// include the game mode's header. Each call does nothing and answers 0 while
// no game mode is on a map.

// The numbers of the game mode messages that effects and actors send.
struct GameModeMsgIds {
    // A camera shake of v ms (122); the view's three shake values given by
    // pointers to floats (135).
    static constexpr int32_t kMsgCameraShake = 122;
    static constexpr int32_t kMsgCameraShakeValues = 135;
    // The message that an emotion of id 93 or above is sent as.
    static constexpr int32_t kMsgHighEmotion = 33;
    // Messages the own character sends to the game mode.
    static constexpr int32_t kMsgPlayerDying = 5;
    static constexpr int32_t kMsgIntentCancelled = 26;
    static constexpr int32_t kMsgSkillOnTarget = 69;      // skill, target id, level
    static constexpr int32_t kMsgSkillOnCell = 70;        // const GroundSkillRequest*, walking distance
    static constexpr int32_t kMsgAttackStopped = 73;
    static constexpr int32_t kMsgGroundObjectQuery = 95;  // the answer is a flag
    static constexpr int32_t kMsgPickUpItem = 136;        // item id
    static constexpr int32_t kMsgAction = 137;            // action, target id
    static constexpr int32_t kMsgWalkTo = 138;            // cell x, cell y
    static constexpr int32_t kMsgTurn = 139;              // direction, head direction
};

// Sends `message` to the live game mode.
intptr_t SendLiveGameModeMsg(int32_t message, intptr_t value1 = 0, intptr_t value2 = 0, intptr_t value3 = 0,
                             intptr_t value4 = 0);
// Has the live game mode place an invisible effect launcher at the point
// (see CGameMode::MakeDummyEffectLauncher); the launcher's object serial.
uint64_t MakeLiveDummyEffectLauncher(float x, float y, float z, int32_t effectId, int32_t life, int32_t extra);
