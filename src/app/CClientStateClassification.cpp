// Yes/no questions of the client state about skill ids, actors, the
// player's own companion units and the player's status effects.

#include <algorithm>
#include <vector>

#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Both ends belong to the range: with 8000 and 8044, the id 8044 passes and 8045 does not.
bool InRange(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

// -1 is "no such unit", so it never matches, not even a member that is -1.
bool IsSameUnit(int32_t actorId, int32_t memberId) { return actorId != -1 && actorId == memberId; }

}  // namespace

bool CClientState::IsHomunSkill(int32_t skillId) const { return InRange(skillId, 8000, 8044); }

// Two separate blocks count, so an id in the gap between them, such as 8300, gives false.
bool CClientState::IsMercenarySkill(int32_t skillId) const {
    return InRange(skillId, 8200, 8241) || InRange(skillId, 8400, 8457);
}

bool CClientState::IsTooltipSpecialSkill(int32_t skillId) const { return skillId == 2039 || skillId == 2464; }

bool CClientState::IsCastNameHiddenSkill(int32_t skillId) const {
    // The split leaves out exactly one id: 295 and 297 match, 296 does not.
    return InRange(skillId, 291, 295) || InRange(skillId, 297, 303);
}

bool CClientState::IsActionKind0Or4(int32_t actionKind) const { return actionKind == 0 || actionKind == 4; }

bool CClientState::IsMyHomunId(int32_t actorId) const { return IsSameUnit(actorId, m_homunId); }

bool CClientState::IsMyMercenaryId(int32_t actorId) const { return IsSameUnit(actorId, m_mercenaryId); }

bool CClientState::IsMyPetId(int32_t actorId) const { return IsSameUnit(actorId, m_petId); }

// Besides the three units with their own question above, this also accepts m_companionUnitId. An
// actorId of -1 gives false even while some of these members are -1.
bool CClientState::IsMyUnitId(int32_t actorId) const {
    return IsSameUnit(actorId, m_homunId) || IsSameUnit(actorId, m_mercenaryId) ||
           IsSameUnit(actorId, m_petId) || IsSameUnit(actorId, m_companionUnitId);
}

bool CClientState::IsMonsterActor(const CGameActor* actor) const {
    if (actor == nullptr) return false;
    const int32_t job = actor->GetDisplayJob();
    // Both ranges are inclusive, so jobs 1001 and 3998 match, while 1000, 3999 and 20020 do not.
    return InRange(job, 1001, 3998) || InRange(job, 20021, 31999);
}

bool CClientState::IsPlayerOwnedObject(const void* object) const {
    // The null test on object must stay: a null object would otherwise equal a null result of
    // GetOwnedObject() and count as owned.
    if (object == nullptr || LiveWorld() == nullptr) return false;
    const CPlayer* player = LiveWorld()->GetPlayer();
    // Only the addresses are compared; object itself is never dereferenced.
    return player != nullptr && object == player->GetOwnedObject();
}

bool CClientState::HasStatus(int32_t statusId) const { return m_playerStatusList.Contains(statusId); }

bool CClientState::HasStatus107() const { return HasStatus(107); }

bool CClientState::HasStatus29() const { return HasStatus(29); }
