/*
 * Follows the game mode, its world and the player in turn, returns false with `place` untouched if
 * one is missing, and otherwise turns the player's x and z into a cell.
 */
#include "ui/windows/navigation/NaviPlayerSource.h"

#include "3dlib/C3dGround15.h"
#include "actor/CPlayer.h"
#include "ui/UIGameModeLink.h"
#include "world/CWorld.h"

bool NaviPlayerSource::Read(NaviPlayerPlace& place) const {
    UIGameModeLink* game = GetGameModeLink();
    CWorld* world = game != nullptr ? game->GetWorld() : nullptr;
    if (world == nullptr || world->GetPlayer() == nullptr) return false;
    const CPlayer* player = world->GetPlayer();
    world->WorldToCell(player->m_pos.x, player->m_pos.z, place.x, place.y);
    place.attr = world->GetAttr();
    place.ground = world->GetGround();
    return true;
}
