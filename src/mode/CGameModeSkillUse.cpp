// Using a skill from the skill windows, the shortcut bar or a skill granted
// for one use (game-mode message 113): a skill on the caster goes out at
// once, a skill on an actor or a cell waits for the player's next click on
// the map.

#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"

namespace {

// The target kinds of a skill record's type word.
constexpr int32_t kSkillTargetEnemy = 1;
constexpr int32_t kSkillTargetCell = 2;
constexpr int32_t kSkillTargetSelf = 4;
constexpr int32_t kSkillTargetFriend = 16;
// The cursor mode of a skill that waits for its target.
constexpr int32_t kSkillUseTargetCursor = 2;

}  // namespace

void CGameMode::UseSkill(const CSkillInfo* skill, int32_t level) {
    if (skill == nullptr || CReplayMgr::GetInstance().IsInterfaceLocked()) return;
    // A passive skill (type 0) is never used.
    if (skill->m_type == 0 || skill->m_id <= 0) return;
    const int32_t castLevel = level > 0 ? level : skill->m_level;
    if (castLevel <= 0) return;
    if ((skill->m_type & kSkillTargetSelf) != 0) {
        CancelSkillTargeting();
        UseSkillOnTarget(skill->m_id, GetClientState().m_aid, castLevel);
        return;
    }
    if ((skill->m_type & (kSkillTargetEnemy | kSkillTargetFriend | kSkillTargetCell)) == 0) return;
    m_skillCursorMode = kSkillUseTargetCursor;
    m_targetingSkillId = skill->m_id;
    m_targetingSkillLevel = castLevel;
    m_targetingSkillOnCell = (skill->m_type & kSkillTargetCell) != 0;
}

bool CGameMode::IsAimingSkill() const {
    return m_skillCursorMode == kSkillUseTargetCursor && m_targetingSkillId != 0;
}

void CGameMode::CancelSkillTargeting() {
    m_skillCursorMode = 0;
    m_targetingSkillId = 0;
    m_targetingSkillLevel = 0;
    m_targetingSkillOnCell = false;
}

bool CGameMode::AimSkillAtActor(int32_t actorId) {
    if (!IsAimingSkill() || m_targetingSkillOnCell) return false;
    const int32_t skillId = m_targetingSkillId;
    const int32_t level = m_targetingSkillLevel;
    CancelSkillTargeting();
    UseSkillOnTarget(skillId, actorId, level);
    return true;
}

void CGameMode::ClickPartyMember(int32_t accountId) { AimSkillAtActor(accountId); }

bool CGameMode::AimSkillAtCell(int32_t cellX, int32_t cellY) {
    if (!IsAimingSkill()) return false;
    const bool onCell = m_targetingSkillOnCell;
    const GroundSkillRequest request{
        .skillId = m_targetingSkillId, .x = cellX, .y = cellY, .level = m_targetingSkillLevel};
    CancelSkillTargeting();
    // A skill on an actor that is aimed at the ground is given up.
    if (onCell) UseSkillOnGround(&request);
    return true;
}
