#include "mode/CGameMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "3dlib/CView.h"
#include "3dlib/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CCorpse.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/GameSession.h"
#include "net/CMorConnection.h"
#include "resource/C3dAttr.h"

int32_t TrackingFlag = 0;
int32_t TrackedCellX = 0;
int32_t TrackedCellY = 0;
CellCursorState CellCursor;
int32_t InstantFollowFlag = 0;

CGameMode::CGameMode() : m_nameCards(std::make_unique<CActorNameCardHolder>()) {
    GetGameSession().lastReceiveTime = ClockNow();
}

CGameMode::~CGameMode() {
    // A mode destroyed on its map (no OnExit) still lets the world join its
    // loading thread and free the map before the world goes.
    if (m_ownedWorld != nullptr) m_ownedWorld->LeaveMap();
    if (g_liveGameMode == this) g_liveGameMode = nullptr;
}

int CGameMode::Run() { return RunFrameLoop(false); }

intptr_t CGameMode::SendMsg(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                            intptr_t value4) {
    intptr_t answer = 0;
    const bool handled = message < kFirstUpperMessage
                             ? HandleMessageBelow140(message, value1, value2, value3, value4, answer)
                             : HandleMessageFrom140(message, value1, value2, value3, value4, answer);
    if (handled) return answer;
    return CMode::SendMsg(message, value1, value2, value3, value4);
}

void CGameMode::SendPacket(const std::vector<uint8_t>& packet) {
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
}

void CGameMode::LogRequestNotImplemented(const char* requestName) {
    if (!m_requestsNotImplemented.insert(requestName).second) return;
    std::fprintf(stderr, "request not implemented: %s\n", requestName);
}

// ---- Party and chat-ban services ----

std::string CGameMode::GetActorName(int32_t actorId) {
    const auto id = static_cast<uint32_t>(actorId);
    return m_nameCards->HasCard(id) ? m_nameCards->GetName(id) : std::string();
}

bool CGameMode::ActorHasEffect(const CGameActor& actor, int32_t effectId) {
    return actor.HasEffect(effectId);
}

void CGameMode::LaunchActorEffect(CGameActor& actor, int32_t effectId) {
    actor.LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

int32_t CGameMode::GetActorLevel(const CGameActor& actor) { return actor.m_baseLevel; }

void CGameMode::PostMsg(int32_t message, intptr_t value1, intptr_t value2) {
    m_postedMessages.push_back({message, value1, value2});
}

// ---- Actor services ----

CRenderObject* CGameMode::MakeCorpse(float x, float y, float z, const char* actName, const char* sprName,
                                     int32_t baseAction, int32_t frame, float rotation) {
    if (m_world == nullptr) return nullptr;
    auto* corpse = new CCorpse();
    m_world->AddObject(corpse);
    corpse->m_pos = {x, y, z};
    corpse->SetActRes(actName);
    corpse->SetSprRes(sprName);
    corpse->m_baseAction = baseAction;
    corpse->m_curAction = baseAction;
    corpse->m_curFrame = frame;
    corpse->m_rotation = rotation;
    return corpse;
}

// ---- Own character services ----

void CGameMode::GetRangeCell(float /*fromX*/, float /*fromZ*/, float toX, float toZ, int32_t& cellX,
                             int32_t& cellY, int32_t /*range*/) {
    WorldToCell(toX, toZ, cellX, cellY);
}

void CGameMode::GetApproachCell(int32_t /*ownX*/, int32_t /*ownY*/, int32_t targetX, int32_t targetY,
                                int32_t& cellX, int32_t& cellY) {
    cellX = targetX;
    cellY = targetY;
}

bool CGameMode::IsWithinCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t n) {
    return std::abs(x1 - x2) <= n && std::abs(y1 - y2) <= n;
}

int32_t CGameMode::GetSkillAttackRange(int32_t skillId, int32_t /*level*/) {
    constexpr int32_t kFixedRangeSkill = 10000;
    constexpr int32_t kFixedRange = 5;
    if (skillId == kFixedRangeSkill) return kFixedRange;
    return GetClientState().GetSkillInfoById(skillId).m_range;
}

// ---- Actor message services (stand-ins) ----

CGameObject* CGameMode::MakeSpriteEffect(int32_t /*kind*/, const C3dVector& /*pos*/, int32_t /*actorId*/,
                                         int32_t /*visible*/) {
    return nullptr;
}

CGameObject* CGameMode::MakeEmotion(int32_t /*emotion*/, CGameActor& /*actor*/) { return nullptr; }

// ---- Hit services (stand-ins) ----

CGameObject* CGameMode::MakeMsgEffect(const C3dVector& /*pos*/, uint32_t /*colour*/, int32_t /*ownerId*/) {
    return nullptr;
}

CGameObject* CGameMode::MakeNumberEffect(uint32_t /*colour*/) { return nullptr; }

void CGameMode::AddToWorld(CGameObject* object) {
    if (object == nullptr) return;
    if (m_world == nullptr) {
        delete object;
        return;
    }
    m_world->AddObject(object);
}
