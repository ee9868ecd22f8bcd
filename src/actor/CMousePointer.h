#pragma once

#include <cstdint>

#include "actor/CRenderObject.h"

// The animated marker on the ground of the world, for example at the cell
// the player clicked. The game mode shows it at a world point and hides it
// at once or after a number of frames; it never removes itself.
class CMousePointer : public CRenderObject {
public:
    // SendMsg messages: show at a point (value1 points at two floats x and
    // z, value2 non-zero draws it red), and hide (value1 frames, 0 at once).
    static constexpr int32_t kMsgShowAt = 1;
    static constexpr int32_t kMsgHide = 2;
    // The looping action of the cursor sprite that the marker shows.
    static constexpr int32_t kMarkerAction = 3;
    static constexpr uint32_t kRedColor = 0xFFFF0000;
    static constexpr uint32_t kWhiteColor = 0xFFFFFFFF;

    CMousePointer();
    ~CMousePointer() override = default;

    // Keeps the action and loops its frames; counts a hide countdown down.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // Process steps until the marker hides itself; 0 = no countdown.
    int32_t m_hideCountdown = 0;

private:
    void ShowAt(const float* point, bool red);
};
