#pragma once

#include <cstdint>

// The cooldown overlay drawn over one shortcut slot while its skill's re-use
// time runs. Stand-in: the game mode adds the drawing.
class CCooltimer {
public:
    explicit CCooltimer(int32_t slotPosition) : m_slotPosition(slotPosition) {}
    virtual ~CCooltimer() = default;

    CCooltimer(const CCooltimer&) = delete;
    CCooltimer& operator=(const CCooltimer&) = delete;

    // The slot number (as the bar window gives it) that the overlay is drawn on.
    int32_t GetSlotPosition() const { return m_slotPosition; }

private:
    int32_t m_slotPosition = 0;
};
