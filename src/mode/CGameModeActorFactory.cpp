#include <cstring>

#include "actor/CCharacterNpc.h"
#include "actor/CNpc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"

namespace {

// A job whose sprite name names a 3D model.
bool IsModelJob(int32_t job) { return std::strstr(GetClientState().GetJobName(job, -1), ".gr2") != nullptr; }

}  // namespace

CGameActor* CGameMode::NewNpcActor(int32_t job) {
    if (GetClientState().IsPcJob(job)) return new CCharacterNpc();
    if (IsModelJob(job)) {
        // 3D model actors are drawn as sprite NPCs until the model actor class is linked in.
        return new CNpc();
    }
    return new CNpc();
}
