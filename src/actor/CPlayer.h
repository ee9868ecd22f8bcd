#pragma once

#include "actor/CPc.h"

// The player's own character. The actor subsystem adds its input-driven
// movement and state; the world's map load makes one.
class CPlayer : public CPc {
public:
    CPlayer() = default;
    ~CPlayer() override = default;
};
