#pragma once

#include "actor/CPc.h"

// The player's own character. The actor subsystem adds its input-driven
// movement and state; the world's map load makes one.
class CPlayer : public CPc {
public:
    CPlayer() = default;
    ~CPlayer() override = default;

    // The object the player's character stands for in target checks (the
    // client state compares pointers with it). Stand-in: the actor code
    // decides which object that is; until then whatever m_ownedObject holds.
    virtual const void* GetOwnedObject() const { return m_ownedObject; }

    const void* m_ownedObject = nullptr;
};
