/*
 * Creates a corpse actor, sets its position and facing and adds it to the world, or returns null
 * without a world.
 */
#include "world/CWorld.h"
#include "actor/C3dGrannyGameActor.h"
#include "mode/CGameMode.h"

CGameObject* CGameMode::MakeGrannyCorpse(float x, float y, float z, float facing, const char* modelName) {
    if (m_world == nullptr) return nullptr;
    auto* corpse = new CGrannyCorpse3d(modelName);
    corpse->m_pos = {x, y, z};
    corpse->m_facing = facing;
    m_world->AddObject(corpse);
    return corpse;
}
