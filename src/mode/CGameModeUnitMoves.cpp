/*
 * Decides whether the player can walk to a map cell and searches for a closer one. IsValidMoveCell
 * requires a passable cell other than the player's own and a path to it; AdjustMoveCell tries
 * cells toward the player with that test and takes the first that passes. Both fail without a
 * world, attributes or player.
 */
#include <algorithm>
#include <cstdlib>

#include "3dlib/CPathFinder.h"
#include "world/CWorld.h"
#include "actor/CPlayer.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"

namespace {

// The cell the player stands on; false without a world, attributes or player.
bool PlayerCell(const CGameMode& mode, int32_t& cellX, int32_t& cellY) {
    if (mode.m_world == nullptr || mode.m_world->GetAttr() == nullptr) return false;
    const CPlayer* player = mode.m_world->GetPlayer();
    if (player == nullptr) return false;
    mode.WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
    return true;
}

}  // namespace

bool CGameMode::IsValidMoveCell(int32_t x, int32_t y) {
    int32_t playerX = 0;
    int32_t playerY = 0;
    if (!PlayerCell(*this, playerX, playerY)) return false;
    if (!m_world->GetAttr()->IsPassable(x, y)) return false;
    if (x == playerX && y == playerY) return false;
    CPathInfo path;
    return GetPathFinder().FindPath(0, playerX, playerY, 8, 8, x, y, 1, path, 0);
}

bool CGameMode::AdjustMoveCell(int32_t& x, int32_t& y) {
    int32_t playerX = 0;
    int32_t playerY = 0;
    if (!PlayerCell(*this, playerX, playerY)) return false;
    // Steps from the cell toward the player along the straight line between them.
    const int32_t dx = playerX - x;
    const int32_t dy = playerY - y;
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    // Leaves out the given cell and the player's, so an equal or adjacent cell fails with x and y
    // unchanged. From (10,10) to (4,7) there are 6 steps; step 2 tests (8,9).
    for (int32_t step = 1; step < steps; ++step) {
        const int32_t candidateX = x + dx * step / steps;
        const int32_t candidateY = y + dy * step / steps;
        if (IsValidMoveCell(candidateX, candidateY)) {
            x = candidateX;
            y = candidateY;
            return true;
        }
    }
    return false;
}
