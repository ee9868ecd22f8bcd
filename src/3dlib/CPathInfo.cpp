#include "3dlib/CPathInfo.h"

#include <algorithm>

uint32_t CPathInfo::GetArrivalTime() const { return m_cells.empty() ? 0 : m_cells.back().arrivalTime; }

int32_t CPathInfo::GetLastDir() const { return m_cells.empty() ? -1 : m_cells.back().direction; }

uint32_t CPathInfo::GetDuration() const {
    if (m_cells.empty()) return 0;
    return m_cells.back().arrivalTime - m_cells.front().arrivalTime;
}

int32_t CPathInfo::GetNextStep(uint32_t time, uint32_t& arrival, int32_t& x, int32_t& y) const {
    if (m_cells.empty() || m_cells.front().arrivalTime == 0) return -1;

    if (time < m_cells.front().arrivalTime) {
        // The mover has not set off yet: it is headed for the second cell.
        const PATH_CELL& next = m_cells[std::min<size_t>(1, m_cells.size() - 1)];
        arrival = next.arrivalTime;
        x = next.x;
        y = next.y;
        return 0;
    }
    for (size_t i = 0; i + 1 < m_cells.size(); ++i) {
        if (m_cells[i].arrivalTime <= time && time < m_cells[i + 1].arrivalTime) {
            arrival = m_cells[i + 1].arrivalTime;
            x = m_cells[i + 1].x;
            y = m_cells[i + 1].y;
            return static_cast<int32_t>(i);
        }
    }
    arrival = m_cells.back().arrivalTime;
    x = m_cells.back().x;
    y = m_cells.back().y;
    return -1;
}

int32_t CPathInfo::GetPosAt(uint32_t time, float& x, float& y, int32_t& direction) {
    if (m_cells.empty()) {
        x = m_startX;
        y = m_startY;
        direction = -1;
        return -1;
    }
    if (time < m_cells.front().arrivalTime) {
        // Still on the start cell, already facing the first step.
        x = static_cast<float>(m_cells.front().x);
        y = static_cast<float>(m_cells.front().y);
        direction = m_cells[std::min<size_t>(1, m_cells.size() - 1)].direction;
        return 0;
    }

    // Movers only go forward, so the search resumes where the last one ended.
    for (size_t i = static_cast<size_t>(std::max(m_currentStep, 0)); i + 1 < m_cells.size(); ++i) {
        const PATH_CELL& to = m_cells[i + 1];
        if (!(m_cells[i].arrivalTime <= time && time < to.arrivalTime)) continue;

        // The first step leaves from the exact start position, not the cell.
        const float fromX = i == 0 ? m_startX : static_cast<float>(m_cells[i].x);
        const float fromY = i == 0 ? m_startY : static_cast<float>(m_cells[i].y);
        const uint32_t span = to.arrivalTime - m_cells[i].arrivalTime;
        const float done = static_cast<float>(time - m_cells[i].arrivalTime);
        x = fromX + done * (static_cast<float>(to.x) - fromX) / static_cast<float>(span);
        y = fromY + done * (static_cast<float>(to.y) - fromY) / static_cast<float>(span);
        // The mover turns halfway along the step.
        direction = time < m_cells[i].arrivalTime + span / 2 ? m_cells[i].direction : to.direction;
        m_currentStep = static_cast<int32_t>(i);
        return m_currentStep;
    }
    x = static_cast<float>(m_cells.back().x);
    y = static_cast<float>(m_cells.back().y);
    direction = m_cells.back().direction;
    return -1;
}
