#pragma once

#include <cstdint>

// The records that the packet handlers fill and send to an actor as the
// first argument of an actor message (by pointer, cast to intptr_t). Each
// lives on the sender's stack and is valid only during the call. Every
// record is value-initialised before it is filled, so a field that a packet
// does not carry reads 0.

// Appear record of an actor that stands (messages 3, 4, 121 and 124).
struct STAND_ENTRY_INFO {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t x = 0;  // cell
    int32_t y = 0;
    int32_t dir = 0;          // 0..7
    int32_t speed = 0;        // ms per cell
    int32_t entryValueA = 0;  // becomes the actor's areaWidth
    int32_t entryValueB = 0;  // becomes the actor's areaHeight
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t leftHand = 0;
    int32_t headgearBottom = 0;
    int32_t standState = 0;  // 0 standing, 1 dead, 2 seated
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;
    int32_t entryValueD = 0;  // becomes the actor's petAction
    int32_t shield = 0;
    int32_t headgearTop = 0;
    int32_t headgearMid = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t markValue = 0;
    int32_t markFlags = 0;
    int32_t robe = 0;
    int32_t charId = 0;
    int32_t costume = 0;  // the body style; only the newer stand packets carry it
};

// Appear record of an actor that walks (messages 5, 6, 122 and 123).
struct MOVE_ENTRY_INFO {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t moveStartTime = 0;  // server ms
    int32_t srcX = 0;           // start cell
    int32_t srcY = 0;
    int32_t subX = 0;  // start sub-cell, 0..15 (8 is the cell centre)
    int32_t subY = 0;
    int32_t dstX = 0;  // destination cell
    int32_t dstY = 0;
    int32_t speed = 0;  // ms per cell
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t leftHand = 0;
    int32_t headgearBottom = 0;
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;
    int32_t entryValueD = 0;
    int32_t shield = 0;
    int32_t headgearTop = 0;
    int32_t headgearMid = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t markValue = 0;
    int32_t markFlags = 0;
    int32_t robe = 0;
    int32_t charId = 0;
    int32_t costume = 0;
};

// The move of message 0, decoded from the packed six-byte move.
struct MOVE_INFO {
    int32_t startTime = 0;  // server tick at which the move starts
    int32_t srcX = 0;       // start cell
    int32_t srcY = 0;
    int32_t subX = 0;  // start sub-cell in sixteenths of a cell
    int32_t subY = 0;
    int32_t dstX = 0;  // destination cell
    int32_t dstY = 0;
};

// A change of an actor's condition (message 43).
struct ACTOR_STATE_INFO {
    int32_t bodyState = 0;
    int32_t effectState = 0;  // the effect-state word
    int32_t healthState = 0;
    int32_t petAction = 0;
};

// An attack or other action of an actor (message 11). Action types 0, 4, 8,
// 9, 10, 11 and 13 are attacks; 1 picks up an item; 2 sits down; 3 stands
// up; 5, 6, 7 and 12 do nothing in the actor.
class ACTSTRUCT {
public:
    ACTSTRUCT() = default;
    virtual ~ACTSTRUCT() = default;
    ACTSTRUCT(const ACTSTRUCT&) = default;
    ACTSTRUCT& operator=(const ACTSTRUCT&) = default;

    int32_t damage = 0;
    int32_t leftDamage = 0;  // damage of the second hand
    int32_t action = 0;      // action type
    int32_t targetId = 0;
    int32_t serverTick = 0;  // not read by the actor
    int32_t count = 0;       // hit count
    int32_t hitX = 0;        // hit cell
    int32_t hitY = 0;
    int32_t attackMotion = 0;  // ms
    int32_t damageMotion = 0;  // ms, of the target
    uint8_t blueNumber = 0;    // the damage is shown in blue digits
};

// A skill used on a target (message 37).
struct SKILL_ACT_INFO {
    int32_t skillId = 0;
    int32_t damage = 0;
    int32_t action = 0;  // action type
    int32_t targetId = 0;
    int32_t unused = 0;  // carried by the packets, not read by the actor
    int32_t level = 0;
    int32_t count = 0;  // hit count
    int32_t hitX = 0;   // hit cell
    int32_t hitY = 0;
    int32_t attackMotion = 0;  // ms
    int32_t damageMotion = 0;  // ms, of the target
};

// A skill used on a cell (message 38).
struct GROUND_SKILL_INFO {
    int32_t skillId = 0;
    int32_t unused = 0;  // carried by the packets, not read by the actor
    int32_t x = 0;       // cell
    int32_t y = 0;
    int32_t level = 0;
};

// One player command for a homunculus or mercenary, kept by the actor.
struct AI_COMMAND {
    int32_t command = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t skillLevel = 0;
    int32_t skillId = 0;
    int32_t targetId = 0;
};
