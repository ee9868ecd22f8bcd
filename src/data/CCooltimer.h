#pragma once

#include <cstdint>

// The clock of one cooldown: drawn over a shortcut slot, a quick slot or a
// status icon while the re-use time runs. Times are milliseconds of the game
// clock (the replay clock while a replay plays).
class CCooltimer {
public:
    // `slot` is the slot number as the bar window gives it (or the key of a
    // status timer); (x, y) the place of the slot in its window; `start` the
    // time at which `elapsed` of `total` milliseconds had already gone.
    explicit CCooltimer(int32_t slot, int32_t x = 0, int32_t y = 0, int32_t total = 0, uint32_t start = 0,
                        int32_t elapsed = 0, int32_t kind = 0);
    virtual ~CCooltimer() = default;

    CCooltimer(const CCooltimer&) = delete;
    CCooltimer& operator=(const CCooltimer&) = delete;

    // The slot number (as the bar window gives it) that the clock is drawn on.
    int32_t GetSlotPosition() const { return m_slotPosition; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    void SetPosition(int32_t x, int32_t y) {
        m_x = x;
        m_y = y;
    }
    void SetSlotPosition(int32_t slot) { m_slotPosition = slot; }
    int32_t GetTotal() const { return m_total; }
    uint32_t GetStart() const { return m_start; }
    int32_t GetElapsed() const { return m_elapsed; }
    int32_t GetKind() const { return m_kind; }

    // The part of the cooldown gone at `now`, 0 to 1: (now - start + elapsed)
    // / total. A time before the start counts as the start; a timer without
    // a total has run out (1).
    float GetElapsedFraction(uint32_t now) const;

private:
    int32_t m_slotPosition = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_total = 0;
    uint32_t m_start = 0;
    int32_t m_elapsed = 0;
    int32_t m_kind = 0;
};
