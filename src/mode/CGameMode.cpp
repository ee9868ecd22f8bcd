#include "mode/CGameMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "3dlib/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "resource/C3dAttr.h"

int32_t TrackingFlag = 0;
int32_t TrackedCellX = 0;
int32_t TrackedCellY = 0;
CellCursorState CellCursor;
int32_t InstantFollowFlag = 0;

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

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const {
    worldX = 0.0f;
    worldZ = 0.0f;
    if (m_world == nullptr || m_world->GetAttr() == nullptr) return;
    const C3dAttr& attr = *m_world->GetAttr();
    const float half = static_cast<float>(attr.GetCellSize()) / 2.0f;
    attr.CellToWorld(cellX, cellY, worldX, worldZ);
    worldX += half;
    worldZ += half;
}

// ---- Party and chat-ban services (stand-ins) ----

std::string CGameMode::GetActorName(int32_t actorId) {
    const auto found = m_actorNames.find(actorId);
    return found != m_actorNames.end() ? found->second : std::string();
}

bool CGameMode::ActorHasEffect(const CGameActor& actor, int32_t effectId) {
    return m_actorEffects.count({static_cast<uint32_t>(actor.m_id), effectId}) != 0;
}

void CGameMode::LaunchActorEffect(const CGameActor& actor, int32_t effectId) {
    m_actorEffects.insert({static_cast<uint32_t>(actor.m_id), effectId});
}

int32_t CGameMode::GetActorLevel(const CGameActor& actor) {
    const auto found = m_actorLevels.find(static_cast<uint32_t>(actor.m_id));
    return found != m_actorLevels.end() ? found->second : 0;
}

void CGameMode::PostMsg(int32_t message, intptr_t value1, intptr_t value2) {
    m_postedMessages.push_back({message, value1, value2});
}

// ---- Actor services ----

void CGameMode::WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const {
    cellX = 0;
    cellY = 0;
    if (m_world == nullptr || m_world->GetAttr() == nullptr) return;
    const C3dAttr& attr = *m_world->GetAttr();
    const float cellSize = static_cast<float>(attr.GetCellSize());
    if (cellSize <= 0.0f) return;
    cellX =
        static_cast<int32_t>(std::floor(static_cast<float>(attr.GetGridWidth()) / 2.0f + worldX / cellSize));
    cellY =
        static_cast<int32_t>(std::floor(static_cast<float>(attr.GetGridHeight()) / 2.0f + worldZ / cellSize));
}

CRenderObject* CGameMode::MakeCorpse(float /*x*/, float /*y*/, float /*z*/, const char* /*actName*/,
                                     const char* /*sprName*/, int32_t /*baseAction*/, int32_t /*frame*/,
                                     float /*rotation*/) {
    return nullptr;
}

// ---- Own character services ----

void CGameMode::WorldToCellSub(float worldX, float worldZ, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    cellX = 0;
    cellY = 0;
    subX = 0;
    subY = 0;
    if (m_world == nullptr || m_world->GetAttr() == nullptr) return;
    const C3dAttr& attr = *m_world->GetAttr();
    const float cellSize = static_cast<float>(attr.GetCellSize());
    if (cellSize <= 0.0f) return;
    const auto split = [cellSize](float gridSize, float coordinate, int32_t& cell, int32_t& sub) {
        const float cells = gridSize / 2.0f + coordinate / cellSize;
        const float whole = std::floor(cells);
        cell = static_cast<int32_t>(whole);
        sub = std::clamp(static_cast<int32_t>((cells - whole) * 16.0f), 0, 15);
    };
    split(static_cast<float>(attr.GetGridWidth()), worldX, cellX, subX);
    split(static_cast<float>(attr.GetGridHeight()), worldZ, cellY, subY);
}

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
