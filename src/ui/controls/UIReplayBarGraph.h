#pragma once

#include <cstdint>

#include "ui/controls/UIBarGraph.h"

// The position bar of the replay play-back: the pointed position shows as a
// time in the hover balloon, and a click asks the parent to seek there
// (message 125 with the clicked and the current position in per mille).
// Replays shorter than the seek threshold cannot be sought.
class UIReplayBarGraph : public UIBarGraph4 {
public:
    static constexpr int32_t kMsgSeek = 125;
    static constexpr int32_t kMsgSeekablePosition = 1975;
    static constexpr int32_t kMsgFixedPosition = 1976;

    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    uint32_t m_seekThreshold = 0;
};
