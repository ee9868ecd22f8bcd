#pragma once

#include <cstdint>
#include <utility>

class CGameMode;

// One line "morvania: player at X,Y" on standard error each time the own
// character stands on another cell, so that a scripted run can follow the
// player's walks from the outside.
class PlayerCellLog {
public:
    // Writes the player's cell when it differs from the one written last.
    void Note(const CGameMode& mode);
    // A new map: its first cell is written whatever the last one was.
    void Reset() { m_cell = {-1, -1}; }

private:
    std::pair<int32_t, int32_t> m_cell{-1, -1};
};

PlayerCellLog& GetPlayerCellLog();
