/*
 * Turns the player's world position into a map cell and prints it to standard error when it
 * differs from the remembered cell, which one log object shared by the whole process keeps.
 */
#include "mode/PlayerCellLog.h"

#include <cstdio>

#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "mode/CGameMode.h"

void PlayerCellLog::Note(const CGameMode& mode) {
    if (mode.m_world == nullptr || mode.m_world->GetAttr() == nullptr) return;
    const CPlayer* player = mode.m_world->GetPlayer();
    if (player == nullptr) return;
    std::pair<int32_t, int32_t> cell;
    mode.WorldToCell(player->m_pos.x, player->m_pos.z, cell.first, cell.second);
    if (cell == m_cell) return;
    m_cell = cell;
    std::fprintf(stderr, "morvania: player at %d,%d\n", cell.first, cell.second);
}

PlayerCellLog& GetPlayerCellLog() {
    static PlayerCellLog log;
    return log;
}
