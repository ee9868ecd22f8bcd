#pragma once

#include <cstdint>
#include <vector>

// One cell of a walk: the cell, the direction code of the step that reached
// it and the time at which the mover arrives there.
//
// Direction codes (step from the previous cell, dx / dy): 0 (0, +1),
// 1 (-1, +1), 2 (-1, 0), 3 (-1, -1), 4 (0, -1), 5 (+1, -1), 6 (+1, 0),
// 7 (+1, +1). Odd codes are diagonal steps.
struct PATH_CELL {
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;
    uint32_t arrivalTime = 0;
};

// A timed walk filled by CPathFinder::FindPath and owned by its caller: the
// cells from the start (index 0) to the goal, the step at which position
// queries resume, and the exact start position in cell units.
class CPathInfo {
public:
    // The arrival time of the last cell; 0 for an empty path.
    uint32_t GetArrivalTime() const;
    // The direction of the last cell; -1 for an empty path.
    int32_t GetLastDir() const;
    // The arrival time of the last cell minus that of the first; 0 for an
    // empty path.
    uint32_t GetDuration() const;

    bool IsEmpty() const { return m_cells.empty(); }
    void Clear() { m_cells.clear(); }
    void ResetStep() { m_currentStep = 0; }

    const std::vector<PATH_CELL>& GetCells() const { return m_cells; }
    int32_t GetCurrentStep() const { return m_currentStep; }
    float GetStartX() const { return m_startX; }
    float GetStartY() const { return m_startY; }

    // The step the mover is on at `time`: the index i of the cell it left
    // last, with arrival, x and y of the cell it walks to. Before the first
    // arrival: the second cell and 0. At or after the last arrival: the last
    // cell and -1. An empty path, or one whose first arrival time is 0,
    // answers -1 and leaves the outputs alone.
    int32_t GetNextStep(uint32_t time, uint32_t& arrival, int32_t& x, int32_t& y) const;
    // The position at `time`, interpolated along the step the mover is on,
    // and the direction it faces. The search resumes at the current step and
    // never goes back; the step found becomes the current step and is
    // returned. Before the first arrival: the first cell and 0; at or after
    // the last arrival: the last cell and -1. An empty path answers -1 with
    // the start position and direction -1.
    int32_t GetPosAt(uint32_t time, float& x, float& y, int32_t& direction);

private:
    friend class CPathFinder;

    std::vector<PATH_CELL> m_cells;
    int32_t m_currentStep = 0;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};
