/*
 * Limits a script run by steps and by elapsed time, reading the clock only after every
 * kStepsPerClockCheck steps or so.
 */
#include "actor/ScriptRunBudget.h"

#include "platform/Clock.h"
#include "platform/Services.h"

void ScriptRunBudget::Start(int64_t steps, uint32_t milliseconds) {
    m_running = true;
    m_spent = false;
    m_stepsLeft = steps;
    m_stepsToClockCheck = kStepsPerClockCheck;
    m_startTime = platform::GetClock().TimeGetTime();
    m_timeLimit = milliseconds;
}

void ScriptRunBudget::Stop() {
    m_running = false;
    m_spent = false;
}

bool ScriptRunBudget::Spend(int64_t steps) {
    if (!m_running) return true;
    // Once spent, the budget keeps refusing until Start or Stop clears the flag.
    if (m_spent) return false;
    m_stepsLeft -= steps;
    m_stepsToClockCheck -= steps;
    if (m_stepsToClockCheck <= 0) {
        m_stepsToClockCheck = kStepsPerClockCheck;
        if (platform::GetClock().TimeGetTime() - m_startTime >= m_timeLimit) m_spent = true;
    }
    // Reaching exactly zero already counts as spent.
    if (m_stepsLeft <= 0) m_spent = true;
    return !m_spent;
}
