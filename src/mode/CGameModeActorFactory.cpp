#include "actor/CGameActor.h"
#include "mode/CGameMode.h"

CGameActor* CGameMode::NewNpcActor(int32_t job) {
    // The NPC classes draw monsters, NPCs and companions; until they exist
    // the plain actor stands for every one of them.
    auto* actor = new CGameActor();
    actor->m_job = job;
    return actor;
}
