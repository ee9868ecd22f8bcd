#include <algorithm>
#include <string>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/CRenewQuestMgr.h"
#include "data/QuestInfoEntry.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIActorMarker.h"

namespace {

// The effect-state bits that hide an actor: hidden, cloaked and invisible.
constexpr uint32_t kHidingStates = (1u << 1) | (1u << 2) | (1u << 6);
constexpr int32_t kMsgStrHuntDone = 2030;

struct CountBand {
    uint16_t upTo;
    int32_t text;
};
constexpr CountBand kUserCountBands[] = {{1000, 825}, {3000, 826}, {6000, 827}, {10000, 828}};
constexpr int32_t kMsgStrCrowded = 829;

bool IsHidden(const CGameActor& actor) { return (actor.m_effectState & kHidingStates) != 0; }

bool IsAdministratorActor(const CGameActor& actor) { return IsAdminAid(static_cast<int>(actor.m_id)); }

bool PlayerIsAdministrator() { return IsAdminAid(GetClientState().m_aid); }

}  // namespace

void CGameMode::MakeActorEmblemWnd(CGameActor* actor, int32_t guildId, int32_t /*version*/) {
    if (actor == nullptr || actor->m_emblemWnd != nullptr || IsAdministratorActor(*actor)) return;
    if (IsHidden(*actor) && !PlayerIsAdministrator()) return;
    auto* window = new UIEmblemWnd();
    window->SendMsg(nullptr, UIEmblemWnd::kMsgSetActor, actor->m_id, guildId);
    g_windowMgr.AddWindow(window);
    actor->m_emblemWnd = window;
    m_emblemWnds.push_back(window);
}

void CGameMode::ForgetEmblemWnd(UIWindow* window) { std::erase(m_emblemWnds, window); }

void CGameMode::RefreshActorEmblems(int32_t guildId) {
    for (UIWindow* window : m_emblemWnds) window->SendMsg(nullptr, UIEmblemWnd::kMsgEmblemChanged, guildId);
}

void CGameMode::MakeActorWordWnd(CGameActor* actor) {
    if (actor == nullptr || actor->m_wordWnd != nullptr || IsAdministratorActor(*actor) || IsHidden(*actor)) return;
    auto* window = new UIWordDisplayWnd();
    window->SendMsg(nullptr, UIWordDisplayWnd::kMsgSetActor, actor->m_id);
    g_windowMgr.AddWindow(window);
    actor->m_wordWnd = window;
}

const CGameMode::NpcMark* CGameMode::FindNpcMark(int32_t npcId) const {
    const auto found = m_npcMarks.find(npcId);
    return found != m_npcMarks.end() ? &found->second : nullptr;
}

void CGameMode::CopyChatRoomRecord(ChatRoomInfo& out) const { out = m_currentChatRoom; }

void CGameMode::RemoveGroundItemId(int32_t itemId) { std::erase(m_groundItemIds, itemId); }

void CGameMode::RemoveMiniMapMark(int32_t index) {
    if (index < 0 || index > UINT8_MAX) return;
    m_miniMapMarks.erase(static_cast<uint8_t>(index));
}

void CGameMode::ResolvePendingName(int32_t actorId, const std::string& name) {
    const auto found = m_pendingNameIds.find(actorId);
    if (found == m_pendingNameIds.end()) return;
    const intptr_t value = found->second;
    m_pendingNameIds.erase(found);
    SendMsg(kFirstUpperMessage, reinterpret_cast<intptr_t>(name.c_str()), value);
}

std::string CGameMode::UserCountBandText(int32_t count) {
    const auto users = static_cast<uint16_t>(count);
    for (const CountBand& band : kUserCountBands)
        if (users <= band.upTo) return MsgStr(band.text);
    return MsgStr(kMsgStrCrowded);
}

std::string CGameMode::MakeHuntLine(const QuestInfoEntry& entry, int32_t index) {
    if (index < 0 || index >= entry.HuntsInUse()) return {};
    const QuestHunt& hunt = entry.hunts[static_cast<size_t>(index)];
    const char* nameEnd = std::find(hunt.monsterName, hunt.monsterName + QuestHunt::kNameSize, '\0');
    const std::string monsterName(hunt.monsterName, nameEnd);
    const std::string name = monsterName.empty()
                                 ? CRenewQuestMgr::MakeConditionText(hunt.conditionFlags, hunt.minLevel, hunt.maxLevel)
                                 : monsterName;
    if (hunt.currentCount == hunt.requiredCount) return name + " [ " + MsgStr(kMsgStrHuntDone) + " ]";
    return name + " [ " + std::to_string(hunt.currentCount) + " / " + std::to_string(hunt.requiredCount) + " ]";
}
