#pragma once

#include "actor/CPc.h"

// The player's own character. The actor subsystem adds its input-driven
// movement and state; the world's map load makes one.
class CPlayer : public CPc {
public:
    CPlayer() = default;
    ~CPlayer() override = default;

    // The object the player's character stands for in target checks (the
    // client state compares pointers with it). The actor code decides which
    // object that is; until then there is none.
    virtual const void* GetOwnedObject() const { return nullptr; }
};
