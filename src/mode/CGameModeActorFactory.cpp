#include <cstring>

#include "actor/C3dGrannyGameActor.h"
#include "actor/CCharacterNpc.h"
#include "actor/CNpc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"

CGameActor* CGameMode::NewNpcActor(int32_t job) {
    if (GetClientState().IsPcJob(job)) return new CCharacterNpc();
    const char* name = GetClientState().GetJobName(job, -1);
    if (std::strstr(name, ".gr2") != nullptr) return new C3dGrannyGameActor(name);
    return new CNpc();
}
