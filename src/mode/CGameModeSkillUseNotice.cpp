// The skill-use notices: an actor in view used a skill on an actor, on a
// cell or on itself. Every notice announces the skill over the caster, gives
// the caster its motion and turns it toward its aim; a notice with its show
// flag set then plays the skill's own recipe, nothing, or what the
// skill-effect scripts list for the skill.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CSkill.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/SkillUseEffects.h"
#include "mode/SkillUseRecipe.h"
#include "mode/packets/PacketFieldReader.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint16_t kSkillUseNotice = 0x011A;
constexpr uint16_t kSkillUseNotice32 = 0x09CB;

constexpr PacketHandlerEntry kSkillUseNoticePacketHandlers[] = {
    {kSkillUseNotice, &CGameMode::OnSkillUseNoticePacket},
    {kSkillUseNotice32, &CGameMode::OnSkillUseNoticePacket},
};

constexpr size_t kSkillUseNoticeLength = 15;
constexpr size_t kSkillUseNotice32Length = 17;

// Game mode message: the skill's announcement over its caster.
constexpr int32_t kMsgSkillAnnouncement = 86;

// Skills with their own rules in the common path.
constexpr uint16_t kSkillShowsNumber = 9;  // no announcement from a non-monster; level not capped
constexpr uint16_t kSkillsStandingFirst[] = {249, 8220};
constexpr uint16_t kSkillsAnnouncingTarget[] = {334, 335};
constexpr uint16_t kSkillsWithoutMotionState[] = {263, 272, 273, 371, 2327, 2328, 2329, 2579, 5203};
constexpr uint16_t kSkillsOnCell[] = {12,  18,  21,  70,  79,  83,   85,   89,
                                      110, 478, 723, 733, 769, 5006, 5028, 5042};
constexpr uint16_t kSkillsOnGroundSkill[] = {124, 131};
constexpr uint16_t kSkillCallsHomunculusBack = 244;
constexpr uint16_t kSkillsShowingNothing[] = {12, 15, 18, 24, 264, 601, 2222, 2223, 2224, 2229, 2304};

// The state change that comes before the motion of kSkillsStandingFirst.
constexpr int32_t kSkillUseStandingState = 2;
// The motion states: a skill whose state is kSkillUseMotionState makes a caster that
// is not in that state take kSkillUseStartState.
constexpr int32_t kSkillUseMotionState = 1;
constexpr int32_t kSkillUseStartState = 7;
// The job name of the display job in the caster's own sex.
constexpr int32_t kSkillUseOwnSex = -1;
// The homunculus windows that kSkillCallsHomunculusBack closes.
constexpr int32_t kSkillUseHomunInfoWnd = 113;
constexpr int32_t kSkillUseHomunSkillWnd = 114;

constexpr int32_t kSkillUseMinLevel = 1;
constexpr int32_t kSkillUseMaxLevel = 10;

bool IsSkillIn(uint16_t skillId, const auto& ids) {
    return std::find(std::begin(ids), std::end(ids), skillId) != std::end(ids);
}

int32_t SkillUseLevel(uint16_t skillId, int32_t value) {
    const int32_t level = std::max(value, kSkillUseMinLevel);
    return skillId == kSkillShowsNumber ? level : std::min(level, kSkillUseMaxLevel);
}

}  // namespace

PacketHandlerList SkillUseNoticePacketHandlers() { return kSkillUseNoticePacketHandlers; }

void CGameMode::OnSkillUseNoticePacket(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < 2) return;
    const bool wideValue = (packet[0] | (packet[1] << 8)) == kSkillUseNotice32;
    auto fields =
        PacketFieldReader::Of(packet, length, wideValue ? kSkillUseNotice32Length : kSkillUseNoticeLength);
    if (!fields) {
        CountDroppedPacket();
        return;
    }
    const uint16_t skillId = fields->U16();
    const int32_t value = wideValue ? fields->I32() : fields->I16();
    const uint32_t targetId = fields->U32();
    const uint32_t casterId = fields->U32();
    const uint8_t show = fields->U8();
    OnSkillUseNotice(skillId, value, casterId, targetId, show);
}

void CGameMode::OnSkillUseNotice(uint16_t skillId, int32_t value, uint32_t casterId, uint32_t targetId,
                                 uint8_t show) {
    CGameActor* caster = FindActorOrPlayer(static_cast<int32_t>(casterId));
    if (caster != nullptr) AnnounceSkillUse(*caster, skillId, value, targetId);
    CGameActor* target = FindActorOrPlayer(static_cast<int32_t>(targetId));
    TurnSkillCaster(caster, target, skillId, casterId, targetId);
    if (show == 0) return;

    CGameActor* player = m_world != nullptr ? m_world->GetPlayer() : nullptr;
    SkillUseRecipe recipe(*this, caster, target, player, skillId, SkillUseLevel(skillId, value), value,
                          casterId, targetId);
    if (PlaySkillUseEffectBelow2000(recipe)) return;
    if (PlaySkillUseEffectFrom2000(recipe)) return;
    if (IsSkillIn(skillId, kSkillsShowingNothing)) return;
    GetClientState().LaunchScriptSkillEffects(skillId, value, caster, target);
}

void CGameMode::AnnounceSkillUse(CGameActor& caster, uint16_t skillId, int32_t value, uint32_t targetId) {
    CClientState& state = GetClientState();
    if (IsSkillIn(skillId, kSkillsStandingFirst)) caster.ChangeState(kSkillUseStandingState, 1);

    const bool monster = state.IsMonsterActor(&caster);
    int32_t action = -1;
    if (!monster && skillId != kSkillShowsNumber) {
        const intptr_t announced = IsSkillIn(skillId, kSkillsAnnouncingTarget)
                                       ? static_cast<intptr_t>(targetId)
                                       : static_cast<intptr_t>(value);
        SendMsg(kMsgSkillAnnouncement, skillId, reinterpret_cast<intptr_t>(&caster), announced, 0);
    } else {
        int32_t loopType = 0;
        state.GetMonsterSkillInfo(state.GetJobName(caster.GetDisplayJob(), kSkillUseOwnSex), skillId, &action,
                                  &loopType);
        if (action != -1) caster.SetAction(action * 8 - 8, 1, loopType == 0 ? 1 : 0);
        if (monster) SendMsg(kMsgSkillAnnouncement, skillId, reinterpret_cast<intptr_t>(&caster), value, 0);
    }

    if (action != -1 || IsSkillIn(skillId, kSkillsWithoutMotionState)) return;
    int32_t casterEffectId = 0;
    int32_t motionState = 0;
    state.GetSkillEffectParams(skillId, &casterEffectId, &motionState);
    if (motionState == kSkillUseMotionState && caster.m_state != kSkillUseMotionState)
        motionState = kSkillUseStartState;
    caster.ChangeState(motionState, 1);
}

void CGameMode::TurnSkillCaster(CGameActor* caster, CGameActor* target, uint16_t skillId, uint32_t casterId,
                                uint32_t targetId) {
    if (IsSkillIn(skillId, kSkillsOnCell)) {
        if (caster == nullptr) return;
        float worldX = 0.0f;
        float worldZ = 0.0f;
        CellToWorld(static_cast<int32_t>(targetId >> 16), static_cast<int32_t>(targetId & 0xFFFF), worldX,
                    worldZ);
        caster->SetDirFromPos(worldX, worldZ);
        return;
    }
    if (IsSkillIn(skillId, kSkillsOnGroundSkill)) {
        const CSkill* groundSkill = m_world != nullptr ? m_world->GetSkillByID(targetId) : nullptr;
        if (groundSkill != nullptr && caster != nullptr)
            caster->SetDirFromPos(groundSkill->m_pos.x, groundSkill->m_pos.z);
        return;
    }
    if (skillId == kSkillCallsHomunculusBack && casterId == static_cast<uint32_t>(GetClientState().m_aid)) {
        g_windowMgr.DeleteWindow(kSkillUseHomunInfoWnd);
        g_windowMgr.DeleteWindow(kSkillUseHomunSkillWnd);
        GetClientState().ResetHomunInfo();
        GetClientState().m_homunPresent = 0;
    }
    if (caster != nullptr && target != nullptr && caster != target)
        caster->SetDirFromPos(target->m_pos.x, target->m_pos.z);
}
