#pragma once

#include <cstdint>

// What one run of a user script may spend before it is stopped: steps (Lua
// instructions, the work of the string library's pattern functions and the
// bytes the run allocates all draw from one count) and milliseconds of the
// clock. Outside a run nothing is counted.
class ScriptRunBudget {
public:
    // The error a stopped run ends with.
    static constexpr const char* kStoppedMessage = "the AI script ran too long and was stopped";
    // The clock is read once per this many steps.
    static constexpr int64_t kStepsPerClockCheck = 100;

    // Starts a run that may take `steps` steps and `milliseconds` of the clock.
    void Start(int64_t steps, uint32_t milliseconds);
    // Ends the run: nothing is counted until the next Start.
    void Stop();
    // Takes `steps` from the run; false once the steps or the time are spent
    // (and from then on until the run ends).
    bool Spend(int64_t steps);
    bool IsSpent() const { return m_spent; }

private:
    bool m_running = false;
    bool m_spent = false;
    int64_t m_stepsLeft = 0;
    int64_t m_stepsToClockCheck = 0;
    uint32_t m_startTime = 0;
    uint32_t m_timeLimit = 0;
};
