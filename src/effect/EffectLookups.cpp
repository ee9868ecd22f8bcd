/*
 * Lookups that effects share: random draws, angles, objects by id, and the player's position and
 * live view held for a scope. The two frame classes count their open instances in statics: the
 * outermost one does the lookup and nested ones reuse its result, so a change made meanwhile shows
 * only after all have closed and a new one opens.
 */
#include "effect/EffectLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actor/ActorInternals.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CSkill.h"
#include "effect/RandomRangeDraw.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The effects' value of pi.
constexpr double kEffectPi = 3.141592;
}  // namespace

int32_t EffectRandom() {
    platform::RandomSource* random = platform::GetServices().random;
    return random != nullptr ? random->Rand() : 0;
}

float RandomRange(float a, float b) { return RandomRangeDraw::DrawOnce(a, b); }

float VectorAngleDeg(float x, float y) {
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    // A zero vector has no direction and would divide by zero below.
    if (length == 0.0) return 0.0f;
    // Rounding may push the quotient just past 1, where acos gives NaN.
    const double cosine = std::clamp(static_cast<double>(x) / length, -1.0, 1.0);
    const double degrees = std::acos(cosine) / kEffectPi * 180.0;
    // acos covers only 0 to 180 degrees, so the sign of y picks the half: (0, -1) gives about 360
    // - 90 = 270.
    return static_cast<float>(y < 0.0f ? 360.0 - degrees : degrees);
}

CGameObject* FindActorOrSkill(int32_t id) {
    // Id 0 is nobody: answered before the world is asked for.
    if (id == 0) return nullptr;
    const CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    // Without a player object, the own id is searched for like any other.
    if (id == GetClientState().m_aid && world->GetPlayer() != nullptr) return world->GetPlayer();
    const auto worldId = static_cast<uint32_t>(id);
    // An actor wins over a skill with the same id.
    if (CGameActor* actor = world->GetActor(worldId)) return actor;
    return world->GetSkillByID(worldId);
}

std::optional<C3dVector> GetActorOrSkillPos(const CGameObject* object) {
    if (const auto* actor = dynamic_cast<const CGameActor*>(object)) return actor->m_pos;
    return std::nullopt;
}

std::optional<C3dVector> PlayerPosFrame::LookUp() {
    const CWorld* world = LiveWorld();
    if (world == nullptr) return std::nullopt;
    if (const CPlayer* player = world->GetPlayer()) return player->m_pos;
    const CClientState& state = GetClientState();
    C3dVector position;
    GetLiveScene()->CellToWorld(state.m_playerStartCellX, state.m_playerStartCellY, position.x, position.z);
    // The height is read at x and z, so the cell must be converted first.
    if (const C3dAttr* attr = world->GetAttr()) position.y = attr->GetHeight(position.x, position.z);
    return position;
}

int32_t PlayerPosFrame::s_openCount = 0;
std::optional<C3dVector> PlayerPosFrame::s_position;

PlayerPosFrame::PlayerPosFrame() {
    // An empty result is shared by nested frames too, not looked up again.
    if (s_openCount == 0) s_position = LookUp();
    ++s_openCount;
}

PlayerPosFrame::~PlayerPosFrame() { --s_openCount; }

int32_t LiveViewFrame::s_openCount = 0;
CView* LiveViewFrame::s_view = nullptr;
bool LiveViewFrame::s_timedViewKind2 = false;

LiveViewFrame::LiveViewFrame() {
    if (s_openCount == 0) {
        s_view = LiveView();
        s_timedViewKind2 = IsTimedViewEffectKind2();
    }
    ++s_openCount;
}

LiveViewFrame::~LiveViewFrame() { --s_openCount; }
