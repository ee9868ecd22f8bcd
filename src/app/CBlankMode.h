#pragma once

#include "app/CMode.h"

// The mode that runs while no login or game mode is plugged into the mode
// host: each frame it takes the window messages and shows a cleared screen,
// until the mode is stopped or the player closes the window.
class CBlankMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;
};
